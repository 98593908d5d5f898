/*
 * Calls the registration function of each family of game classes, one after another, and keeps no
 * state of its own. A family added to the game needs its call in this list to be registered along
 * with the others, before a level asks for one of its names.
 */
#include "game/ClassFamilies.hpp"

#include "game/adornments/AdornmentClasses.hpp"
#include "game/enemies/EnemyClasses.hpp"
#include "game/enemies/SetPieceClasses.hpp"
#include "game/enemies/bosses/BossClasses.hpp"
#include "game/enemies/minions/MinionClasses.hpp"
#include "game/enemies/pieces/weapons/SpiritAttack.hpp"
#include "game/items/AltarClasses.hpp"
#include "game/objects/Tsunami.hpp"
#include "game/powers/PowerClasses.hpp"
#include "game/weapons/Weapon.hpp"

namespace game {

void ClassFamilies::registerAll() {
    Weapon::registerClasses();
    EnemyClasses::registerClasses();
    SpiritAttack::registerClass();
    PowerClasses::registerClasses();
    Tsunami::registerClasses();
    AdornmentClasses::registerClasses();
    AltarClasses::registerClasses();
    // The laser, carrier, brawny, copter, catapult and snake robots.
    MinionClasses::registerClasses();
    SetPieceClasses::registerClasses();
    BossClasses::registerClasses();
}

}  // namespace game
