/*
 * Links the names of the bosses, and of many parts they are built from, to types that Thing can
 * then make on demand. All the work is one run of registrations with no state kept here. The names
 * all differ, so within one run no line replaces an earlier one.
 */
#include "game/enemies/bosses/BossClasses.hpp"

#include "game/Thing.hpp"
#include "game/enemies/bosses/crab/CrabClaw.hpp"
#include "game/enemies/bosses/crab/DaddyCrab.hpp"
#include "game/enemies/bosses/hand/DaddyHand.hpp"
#include "game/enemies/bosses/rock/DaddyRockMachine.hpp"
#include "game/enemies/bosses/rock/DaddyRockMachineLaserGun.hpp"
#include "game/enemies/bosses/rock/DaddyRockMachineShield.hpp"
#include "game/enemies/bosses/rock/DaddyRockMachineWheel.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucer.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerBaseEngines.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerBaseGenius.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerBaseShield.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerEngine.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerShield.hpp"
#include "game/enemies/bosses/saw/CircleSaw.hpp"
#include "game/enemies/bosses/saw/DaddySawCommandCenter.hpp"
#include "game/enemies/bosses/saw/LongSaw.hpp"
#include "game/enemies/bosses/saw/ShortSaw.hpp"
#include "game/enemies/bosses/zav/Zav.hpp"
#include "game/enemies/bosses/zav/ZavFinger.hpp"
#include "game/enemies/pieces/DaddyHimself.hpp"
#include "game/enemies/pieces/genius/GeniusShockArt.hpp"

namespace game {

// Parts such as the wheel, the shields and the claw have entries of their own, so a part can be
// made without its boss. A boss need not look its parts up here: DaddyCrab, for one, creates its
// claw directly by type.
void BossClasses::registerClasses() {
    Thing::registerClass<DaddyHimself>("DaddyHimself");
    Thing::registerClass<DaddyRockMachine>("DaddyRockMachine");
    Thing::registerClass<DaddyRockMachineWheel>("DaddyRockMachineWheel");
    Thing::registerClass<DaddyRockMachineShield>("DaddyRockMachineShield");
    Thing::registerClass<DaddyRockMachineLaserGun>("DaddyRockMachineLaserGun");
    Thing::registerClass<DaddyFlyingSaucer>("DaddyFlyingSaucer");
    Thing::registerClass<DaddyFlyingSaucerBaseShield>("DaddyFlyingSaucerBaseShield");
    Thing::registerClass<DaddyFlyingSaucerBaseEngines>("DaddyFlyingSaucerBaseEngines");
    Thing::registerClass<DaddyFlyingSaucerBaseGenius>("DaddyFlyingSaucerBaseGenius");
    Thing::registerClass<DaddyFlyingSaucerEngine>("DaddyFlyingSaucerEngine");
    Thing::registerClass<DaddyFlyingSaucerShield>("DaddyFlyingSaucerShield");
    Thing::registerClass<GeniusShockArt>("GeniusShockArt");
    Thing::registerClass<CircleSaw>("CircleSaw");
    Thing::registerClass<LongSaw>("LongSaw");
    Thing::registerClass<ShortSaw>("ShortSaw");
    Thing::registerClass<DaddyCrab>("DaddyCrab");
    // CrabBoomerang and CrabCockpit have no line beside this one, because their constructors need
    // a crab or a puppet, which a bare name cannot supply.
    Thing::registerClass<CrabClaw>("CrabClaw");
    Thing::registerClass<DaddyHand>("DaddyHand");
    Thing::registerClass<DaddySawCommandCenter>("DaddySawCommandCenter");
    Thing::registerClass<Zav>("Zav");
    Thing::registerClass<ZavFinger>("ZavFinger");
}

}  // namespace game
