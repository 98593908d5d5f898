/*
 * Keeps the prizes as a fixed table of text, effect and condition, reached by an index from 0.
 * Effects and conditions look up the current world and avatar when they are called, not when they
 * are fetched, so a stored one acts on whatever avatar is there by then. With no avatar the
 * effects do nothing.
 */
#include "game/levels/challenge/ChallengePrizes.hpp"

#include <array>

#include "game/Finger.hpp"
#include "game/GameplayWorld.hpp"
#include "game/weapons/HoldWeapon.hpp"

namespace game {
namespace {

Finger* runningFinger() {
    auto* world = GameplayWorld::current();
    return world ? world->finger() : nullptr;
}

struct Prize {
    const char* description;
    ChallengePrizes::Effect effect;
    ChallengePrizes::Condition condition;
};

// No world counts as not being in survival. The two life prizes test this in opposite ways, so
// exactly one of them can be offered at a given moment.
bool inSurvival() {
    auto* world = GameplayWorld::current();
    return world && world->isInfinityRun();
}

// Without a hold weapon there is no power to give or take: "+ POWER" is not offered, and
// "- POWER, + LIFE" only heals.
const std::array<Prize, 3>& prizes() {
    static const std::array<Prize, 3> table{{
        {"+ POWER",
         [] {
             auto* finger = runningFinger();
             if (finger && finger->holdWeapon()) finger->holdWeapon()->levelUp();
         },
         [] {
             // Refused at the top level too, where levelling up has nothing to add.
             auto* finger = runningFinger();
             return finger && finger->holdWeapon() && !finger->holdWeapon()->isAtMaxLevel();
         }},
        {"+ LIFE",
         [] {
             if (auto* finger = runningFinger()) finger->heal(1);
         },
         [] { return !inSurvival(); }},
        {"- POWER, + LIFE",
         [] {
             auto* finger = runningFinger();
             if (!finger) return;
             finger->heal(1);
             if (finger->holdWeapon()) finger->holdWeapon()->levelDown();
         },
         [] { return inSurvival(); }},
    }};
    return table;
}

}  // namespace

int ChallengePrizes::numberOfPrizes() {
    return static_cast<int>(prizes().size());
}

// at() throws std::out_of_range for an index outside the table; a negative one turns into a huge
// unsigned value and throws as well.
std::string ChallengePrizes::getDescription(int index) {
    return prizes().at(static_cast<std::size_t>(index)).description;
}

ChallengePrizes::Effect ChallengePrizes::getPrizeEffect(int index) {
    return prizes().at(static_cast<std::size_t>(index)).effect;
}

ChallengePrizes::Condition ChallengePrizes::getPrizeCondition(int index) {
    return prizes().at(static_cast<std::size_t>(index)).condition;
}

}  // namespace game
