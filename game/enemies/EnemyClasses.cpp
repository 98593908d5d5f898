/*
 * Fills the name registry behind Thing with the ordinary enemies, their guns and the hideout hole,
 * so that code holding just a name can make the object. A single static function does it all in
 * one pass and keeps no state of its own. It has to run before the first look-up by name, because
 * a name means nothing until its line has run.
 */
#include "game/enemies/EnemyClasses.hpp"

#include "game/Thing.hpp"
#include "game/enemies/minions/BasePizza.hpp"
#include "game/enemies/minions/RobotoPizza.hpp"
#include "game/enemies/minions/RobotoPizzaGunless.hpp"
#include "game/enemies/minions/RobotoPizzaPointless.hpp"
#include "game/enemies/minions/RobotoPizzaPointlessGun.hpp"
#include "game/enemies/minions/RobotoPizzaRunner.hpp"
#include "game/enemies/minions/RobotoPizzaStopped.hpp"
#include "game/enemies/minions/SpaceRoboto.hpp"
#include "game/enemies/minions/SpaceTrespassers.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/enemies/pieces/hideouts/HideoutHole.hpp"
#include "game/enemies/pieces/weapons/Gun.hpp"
#include "game/enemies/pieces/weapons/RobotoPizzaExplodableGun.hpp"
#include "game/enemies/pieces/weapons/RobotoPizzaGun.hpp"

namespace game {

void EnemyClasses::registerClasses() {
    // Piece goes through its own static function, so the name it is known by is set there. In the
    // lines below type and text are given separately, and the compiler does not check that they
    // match.
    Piece::registerClass();
    Thing::registerClass<Gun>("Gun");
    Thing::registerClass<RobotoPizzaGun>("RobotoPizzaGun");
    Thing::registerClass<RobotoPizzaExplodableGun>("RobotoPizzaExplodableGun");
    Thing::registerClass<BasePizza>("BasePizza");
    Thing::registerClass<RobotoPizza>("RobotoPizza");
    Thing::registerClass<RobotoPizzaStopped>("RobotoPizzaStopped");
    Thing::registerClass<RobotoPizzaGunless>("RobotoPizzaGunless");
    Thing::registerClass<RobotoPizzaRunner>("RobotoPizzaRunner");
    Thing::registerClass<RobotoPizzaPointless>("RobotoPizzaPointless");
    Thing::registerClass<RobotoPizzaPointlessGun>("RobotoPizzaPointlessGun");
    Thing::registerClass<HideoutHole>("HideoutHole");
    Thing::registerClass<SpaceTrespassers>("SpaceTrespassers");
    // Its type has no default: a spawned one is of the bottom row's type 0.
    Thing::registerClass<SpaceRoboto>("SpaceRoboto");
}

}  // namespace game
