// From the Volcano's results into the final level and on to the credits: "Continue" carries the lives and
// the weapons over, beating Zav marks the game finished and the credits follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/Finger.hpp"
#include "game/FingerState.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/utils/ClassOperations.hpp"
#include "game/weapons/HoldWeapon.hpp"
#include "game/weapons/TapWeapon.hpp"
#include "tests/game/pilotrun/PilotRun.hpp"

namespace {

using pilottest::PilotRun;
using testsupport::PilotSenses;
using testsupport::PilotTouch;

/// The results' "Continue" button, in the middle of its box.
constexpr double kContinueX = 112, kContinueY = 226;

/// What the avatar carried at the first frame in play of a chapter, or when its results showed.
struct Arrival {
    std::string entry{};
    int lives = -1;
    std::string hold{};
    int holdLevel = 0;
    std::string tap{};
};

/// What the avatar of the running chapter carries now.
Arrival carried(const game::FingerState& state) {
    Arrival a{.entry = state.levelEntry() ? state.levelEntry()->levelName : std::string()};
    if (const auto* finger = state.finger()) {
        a.lives = static_cast<int>(finger->life());
        if (const auto& hold = finger->holdWeapon()) {
            a.hold = game::ClassOperations::getClass(*hold).name();
            a.holdLevel = hold->weaponLevel();
        }
        if (const auto& tap = finger->tapWeapon()) a.tap = game::ClassOperations::getClass(*tap).name();
    }
    return a;
}

/// The pilots (one for the Volcano, one for the final level), which on a results screen press "Continue" once
/// its buttons are up, and note what each chapter starts with and what it ends with.
testsupport::PilotHost::Brain continuer(testsupport::Pilot& volcano, testsupport::Pilot& final,
                                        std::vector<Arrival>& arrivals, std::vector<Arrival>& results) {
    return [&volcano, &final, &arrivals, &results, shown = 0L, pressed = false,
            last = std::string()](const PilotSenses& senses) mutable {
        std::vector<PilotTouch> out;
        const auto* state = game::FingerState::state();
        if (senses.playing && state && state->levelEntry() && state->levelEntry()->levelName != last) {
            last = state->levelEntry()->levelName;
            arrivals.push_back(carried(*state));
        }
        if (!senses.results) {
            shown = 0;
            return (arrivals.size() < 2 ? volcano : final).decide(senses);
        }
        if (shown == 0 && state) results.push_back(carried(*state));
        ++shown;
        if (pressed) {
            out.push_back({PilotTouch::Verb::Up, kContinueX, kContinueY});
            pressed = false;
        } else if (shown > 5 * 64 && shown % 64 == 0) {
            out.push_back({PilotTouch::Verb::Down, kContinueX, kContinueY});
            pressed = true;
        }
        return out;
    };
}

// The pilot plays the Volcano through the hand on its tiles; the results lead to the final level, which it
// plays to the credits. Without the altars' weapons the Volcano's own three hearts are not always enough: it
// starts with ten (what it is left with is what the final level must start with). It leaves the altars alone:
// it meets Zav with the blue weapon it came with, which beats him well within the run. Zav is fought by a
// pilot of the plain settings, as in his own run.
TEST_F(PilotRun, ContinueFromTheVolcanoStartsTheFinalLevelWithTheLivesAndWeaponsAndEndsInTheCredits) {
    testsupport::Pilot volcano({.chargeAltars = false, .cancelSpiritAttacks = true});
    testsupport::Pilot final;
    std::vector<Arrival> arrivals, results;
    // The run goes on past the results screen: the pilot presses "Continue" there.
    const std::vector<std::string> args = {
        "--headless", "--save-dir", path("save"), "--state",  path("end.json"), "--level",
        "5",          "--lives",    "10",         "--hold",   "HoldBlue:2",     "--tap",
        "TapBlue:3",  "--seed",     "1",          "--frames", "150000"};
    ASSERT_EQ(app::run(args, testsupport::PilotHost::factory(continuer(volcano, final, arrivals, results),
                                                             &flight, 1000000)),
              0);
    const auto end = read(path("end.json"));
    ASSERT_GE(arrivals.size(), 2u) << end.substr(0, 3000);
    ASSERT_GE(results.size(), 1u);
    EXPECT_EQ(arrivals[0].entry, "Volcano");
    EXPECT_EQ(results[0].entry, "Volcano");
    EXPECT_EQ(arrivals[1].entry, "Zav");
    EXPECT_EQ(arrivals[1].lives, std::max(1, results[0].lives)) << "the lives the Volcano ended with";
    EXPECT_FALSE(results[0].hold.empty());
    EXPECT_EQ(arrivals[1].hold, results[0].hold);
    EXPECT_EQ(arrivals[1].holdLevel, results[0].holdLevel);
    EXPECT_EQ(arrivals[1].tap, results[0].tap);
    EXPECT_GE(flight.resultsFrame, 0);
    EXPECT_TRUE(has(end, R"("screen":"AppCredits")")) << "the credits follow: " << end.substr(0, 3000);
    EXPECT_TRUE(has(end, R"("finished":true)")) << "the game is marked finished";
}

}  // namespace
