/*
 * Puts special figures, hazards and factory scenery into the name registry that Thing offers. Most
 * entries pair a type with its name and leave the making to Thing, while the doorway brings its
 * own maker and the boss altar registers through its own function.
 */
#include "game/enemies/SetPieceClasses.hpp"

#include "engine/framework/ClassRegistry.hpp"
#include "game/Thing.hpp"
#include "game/adornments/AdornFactoryDoor.hpp"
#include "game/adornments/AdornFactoryWall.hpp"
#include "game/adornments/AdornFactoryWallDoorPlace.hpp"
#include "game/adornments/people/bossIntro/WalkingBoss.hpp"
#include "game/enemies/hazards/FireBallSpot.hpp"
#include "game/enemies/intro/Sarcophagus.hpp"
#include "game/enemies/minions/RobotoSniffer.hpp"
#include "game/enemies/minions/RobotoWhale.hpp"
#include "game/enemies/minions/RunawayMan.hpp"
#include "game/enemies/minions/SuicideRoboto.hpp"
#include "game/items/BossAltar.hpp"

namespace game {

void SetPieceClasses::registerClasses() {
    Thing::registerClass<RunawayMan>("RunawayMan");
    Thing::registerClass<RobotoSniffer>("RobotoSniffer");
    Thing::registerClass<RobotoWhale>("RobotoWhale");
    Thing::registerClass<SuicideRoboto>("SuicideRoboto");
    Thing::registerClass<FireBallSpot>("FireBallSpot");
    Thing::registerClass<Sarcophagus>("Sarcophagus");
    // A door place spawned is a whole doorway, as the factory builds them: its walls and its closed door.
    Thing::registerMaker<AdornFactoryWallDoorPlace>("AdornFactoryWallDoorPlace", [](const Vector2D& at) {
        // The walls and the door are generated on the finished object, after create has returned,
        // and the same pointer is then handed out. A plain registerClass line would leave out
        // these three calls.
        auto place = Thing::create<AdornFactoryWallDoorPlace>(at.x, at.y);
        place->generateLeftWall().generateRightWall().generateDoor();
        return place;
    });
    Thing::registerClass<AdornFactoryDoor>("AdornFactoryDoor");
    Thing::registerClass<WalkingBoss>("WalkingBoss");
    BossAltar::registerClass();
}

}  // namespace game
