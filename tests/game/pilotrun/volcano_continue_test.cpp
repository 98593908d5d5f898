// From the Volcano's results into the final level and on to the credits: "Continue" carries the lives and
// the weapons over, beating Zav marks the game finished and the credits follow.
#include <gtest/gtest.h>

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

/// What the avatar carried at the first frame in play of a chapter.
struct Arrival {
    std::string entry{};
    int lives = -1;
    std::string hold{};
    int holdLevel = 0;
    std::string tap{};
};

/// The pilot, which on a results screen presses "Continue" once its buttons are up, and notes what each
/// chapter starts with.
testsupport::PilotHost::Brain continuer(testsupport::Pilot& pilot, std::vector<Arrival>& arrivals) {
    return [&pilot, &arrivals, shown = 0L, pressed = false,
            last = std::string()](const PilotSenses& senses) mutable {
        std::vector<PilotTouch> out;
        const auto* state = game::FingerState::state();
        if (senses.playing && state && state->levelEntry() && state->levelEntry()->levelName != last) {
            last = state->levelEntry()->levelName;
            Arrival a{.entry = last};
            if (const auto* finger = state->finger()) {
                a.lives = static_cast<int>(finger->life());
                if (const auto& hold = finger->holdWeapon()) {
                    a.hold = game::ClassOperations::getClass(*hold).name();
                    a.holdLevel = hold->weaponLevel();
                }
                if (const auto& tap = finger->tapWeapon())
                    a.tap = game::ClassOperations::getClass(*tap).name();
            }
            arrivals.push_back(a);
            // The runner's empty field stands in for the Volcano only: the next level plays its own class.
            game::FingerState::setLevelMaker({});
        }
        if (!senses.results) {
            shown = 0;
            return pilot.decide(senses);
        }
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

// The Volcano's field held open and won at once (its own bursts are played elsewhere); the results lead to
// the final level, which the pilot plays to the credits.
TEST_F(PilotRun, ContinueFromTheVolcanoStartsTheFinalLevelWithTheLivesAndWeaponsAndEndsInTheCredits) {
    testsupport::Pilot pilot;
    std::vector<Arrival> arrivals;
    // The run goes on past the results screen: the pilot presses "Continue" there.
    script("1.0 win\n");
    const std::vector<std::string> args = {
        "--headless", "--input", path("in.txt"),  "--save-dir", path("save"), "--state",  path("end.json"),
        "--level",    "5",       "--level-class", "Empty",      "--lives",    "2",        "--hold",
        "HoldBlue:2", "--tap",   "TapBlue:3",     "--seed",     "1",          "--frames", "60000"};
    ASSERT_EQ(app::run(args, testsupport::PilotHost::factory(continuer(pilot, arrivals), &flight, 1000000)),
              0);
    const auto end = read(path("end.json"));
    ASSERT_GE(arrivals.size(), 2u) << end.substr(0, 3000);
    EXPECT_EQ(arrivals[0].entry, "Volcano");
    EXPECT_EQ(arrivals[1].entry, "Zav");
    EXPECT_EQ(arrivals[1].lives, 2) << "the lives the Volcano ended with";
    EXPECT_EQ(arrivals[1].hold, "HoldBlue");
    EXPECT_EQ(arrivals[1].holdLevel, 2);
    EXPECT_EQ(arrivals[1].tap, "TapBlue");
    EXPECT_GE(flight.resultsFrame, 0);
    EXPECT_TRUE(has(end, R"("screen":"AppCredits")")) << "the credits follow: " << end.substr(0, 3000);
    EXPECT_TRUE(has(end, R"("finished":true)")) << "the game is marked finished";
}

}  // namespace
