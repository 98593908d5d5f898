// The whole game from start-up as a player goes through it: the main menu, the picker, the prologue, the
// five chapters with each results screen's "Continue" into the next, the final level, the credits, and the
// picker once more.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "game/menu/play/AppPlay.hpp"
#include "tests/game/pilotrun/PilotRun.hpp"
#include "tests/support/PilotBeach.hpp"
#include "tests/support/PilotBrains.hpp"
#include "tests/support/PilotForest.hpp"
#include "tests/support/PilotMenus.hpp"

namespace {

using pilottest::PilotRun;
using testsupport::PilotHost;
using testsupport::PilotSenses;
using testsupport::PilotTouch;

/// The prologue's pilot: once the villain throws his gift (its hum starts) the finger waits on the gift's
/// circle until it hurts, the one enemy shot a player must touch.
PilotHost::Brain catchesTheGift(testsupport::Pilot& pilot) {
    return [&pilot, gift = 0](const PilotSenses& s) mutable -> std::vector<PilotTouch> {
        for (const auto& sound : s.heard)
            if (sound == "sfx_power_laser_std_charging" && gift == 0) gift = 1;
        if (gift == 0) return pilot.decide(s);
        if (++gift == 2) return {{PilotTouch::Verb::Up, 80, 180}};
        if (gift == 3) return {{PilotTouch::Verb::Down, 80, 180}};
        return {};
    };
}

/// The avatar's lives and weapons in a `game.finger` field of the dump: what "Continue" carries on.
std::string carried(const std::string& finger) {
    std::smatch life, hold, tap;
    std::regex_search(finger, life, std::regex(R"("life":(-?[0-9.]+))"));
    std::regex_search(finger, hold, std::regex(R"("hold":(null|\{[^}]*\}))"));
    std::regex_search(finger, tap, std::regex(R"("tap":(null|\{[^}]*\}))"));
    return "life " + life.str(1) + " hold " + hold.str(1) + " tap " + tap.str(1);
}

/// The lives in `carried`'s text, at least 1 as "Continue" gives them.
std::string atLeastOneLife(const std::string& carriedText) {
    std::smatch m;
    if (!std::regex_search(carriedText, m, std::regex(R"(^life ([0-9]+))"))) return carriedText;
    return "life " + std::to_string(std::max(1, std::stoi(m.str(1)))) + m.suffix().str();
}

/// The whole game with the levels' own lives: every level played by the pilot that knows it, the screens
/// between walked by the menu player.
class WholeGame : public pilottest::PilotRun {
  protected:
    WholeGame()
        : factory_({.cancelSpiritAttacks = true}),
          beach_(beachSettings()),
          volcano_({.cancelSpiritAttacks = true}),
          forest_({.ignoreFadedOut = true}),
          menus_(players()) {}

    static testsupport::Pilot::Settings beachSettings() {
        auto settings = testsupport::PilotBeach::settings();
        settings.cancelSpiritAttacks = true;
        return settings;
    }
    std::map<std::string, PilotHost::Brain> players() {
        const auto of = [](testsupport::Pilot& p) -> PilotHost::Brain {
            return [&p](const PilotSenses& s) { return p.decide(s); };
        };
        return {
            {"Prologue", catchesTheGift(prologue_)},
            {"Ruins", testsupport::PilotBrains::powerFirst(ruins_)},
            {"Forest", [this](const PilotSenses& s) { return forest_.decide(s); }},
            {"Beach", of(beach_)},
            {"Factory", testsupport::PilotBrains::doorBreaker(factory_)},
            {"Volcano", of(volcano_)},
            {"Zav", of(zav_)},
        };
    }
    /// Plays from start-up until the menu player ends the game with "Exit Game"; the end screens along the
    /// way do not end the run.
    int play(std::vector<std::string> options) {
        std::vector<std::string> args = {"--save-dir", path("save"), "--state", path("end.json")};
        args.insert(args.end(), options.begin(), options.end());
        return app::run(args, PilotHost::factory([this](const PilotSenses& s) { return menus_.decide(s); },
                                                 &flight, 1L << 40));
    }
    /// Where the run went: the buttons touched and each level's frames and what it carried in and out.
    std::string story() const {
        std::string out = "frames " + std::to_string(flight.frames) + ", presses:";
        for (const auto& p : menus_.log().presses) out += " " + p.screen + ":" + p.text;
        out += "\nlevels:\n";
        for (const auto& v : flight.visits)
            out += "  " + v.level + " " + std::to_string(v.startFrame) + ".." +
                   std::to_string(v.resultsFrame) + " [" + carried(v.start) + "] -> [" + carried(v.results) +
                   "]\n";
        return out;
    }

    testsupport::Pilot prologue_, ruins_, factory_, beach_, volcano_, zav_;
    testsupport::PilotForest forest_;
    testsupport::PilotMenus menus_;
};

const std::vector<std::string> kClosingLines = {
    game::AppPlay::closingLine(false, false), game::AppPlay::closingLine(false, true),
    game::AppPlay::closingLine(true, false), game::AppPlay::closingLine(true, true)};

bool showsAClosingLine(const testsupport::PilotMenus::Press& press) {
    for (const auto& label : press.labels)
        for (const auto& line : kClosingLines)
            if (label == line) return true;
    return false;
}

// Every level played by its pilot, none won for it, and none given more than the lives it is handed: the
// prologue's three, from then on what the last results screen showed (at least one). Seed 4 (seeds 7, 8 and 9
// go through too; on 1, 3 and 5 the Volcano starts with one heart and is lost, on 2 the Factory is, and on 6
// the pilot cannot reach the Ruins' laser robots at the sides).
TEST_F(WholeGame, FromStartUpThroughEveryChapterAndTheFinalLevelToTheCreditsAndThePickersClosingLine) {
    ASSERT_EQ(play({"--headless", "--seed", "4", "--frames", "300000", "--dump", "1:" + path("first.json")}),
              0);
    const auto end = read(path("end.json"));
    SCOPED_TRACE(story());
    std::printf("%s", story().c_str());

    // Start-up: the loading screen's steps ran before the first frame, which shows the main menu.
    const auto first = read(path("first.json"));
    EXPECT_TRUE(has(first, R"("screen":"MainMenu")")) << first.substr(0, 2000);
    EXPECT_TRUE(has(first, R"("Preloader finish ok")")) << first.substr(0, 2000);

    // The way a player takes, touched on the screens' own buttons.
    std::vector<std::string> way;
    for (const auto& p : menus_.log().presses) way.push_back(p.screen + ":" + p.text);
    EXPECT_EQ(way, (std::vector<std::string>{
                       "MainMenu:Play", "AppPlay:Prologue", "FingerState:Continue", "FingerState:Continue",
                       "FingerState:Continue", "FingerState:Continue", "FingerState:Continue",
                       "AppCredits:Back", "MainMenu:Play", "AppPlay:Back", "MainMenu:Exit Game"}));
    EXPECT_LT(flight.gameOverFrame, 0);

    // Each gameplay state in order; the prologue leads straight into the Ruins, the final level into the
    // credits, every other level through its results screen.
    const auto& visits = flight.visits;
    std::vector<std::string> levels;
    for (const auto& v : visits) levels.push_back(v.level);
    ASSERT_EQ(levels, (std::vector<std::string>{"Prologue", "Ruins", "Forest", "Beach", "Factory", "Volcano",
                                                "Zav"}));
    EXPECT_LT(visits.front().resultsFrame, 0);
    EXPECT_EQ(carried(visits.front().start), "life 3 hold null tap null");
    EXPECT_LT(visits.back().resultsFrame, 0);
    // "Continue": the next level starts with the lives (at least one) and the weapons of the results screen.
    for (std::size_t i = 1; i + 1 < visits.size(); ++i) {
        SCOPED_TRACE(visits[i].level + " into " + visits[i + 1].level);
        ASSERT_GE(visits[i].resultsFrame, 0);
        ASSERT_GE(visits[i + 1].startFrame, visits[i].resultsFrame);
        EXPECT_EQ(carried(visits[i + 1].start), atLeastOneLife(carried(visits[i].results)));
    }
    // The hold weapon's power won in the Ruins is still held in the final level (its class is that of the
    // last weapon altar charged, which depends on the pilot's way).
    EXPECT_TRUE(has(visits.back().start, R"("weaponLevel":3)")) << visits.back().start;

    // The final level beaten: the game is finished, the credits come, and the picker shows its closing line
    // then (and not before).
    EXPECT_TRUE(menus_.log().creditsSeen);
    EXPECT_TRUE(has(end, R"("finished":true)")) << end.substr(0, 2000);
    const auto& presses = menus_.log().presses;
    ASSERT_EQ(presses.size(), 11u);
    EXPECT_FALSE(showsAClosingLine(presses[1]));
    EXPECT_TRUE(showsAClosingLine(presses[9])) << ::testing::PrintToString(presses[9].labels);
}

// Not run with the suite: the same way in a window, paced as the window paces it (some 40 minutes for the
// whole game; a window's frames are not the headless run's, so the pilot's game differs in its details).
// scripts/pilot-window runs it, under a virtual X server where there is no display.
TEST_F(WholeGame, DISABLED_TheSameWayInAWindow) {
    std::vector<std::string> options = {"--windowed", "--seed", "1"};
    if (const char* frames = std::getenv("FINGER_PILOT_FRAMES")) {
        options.push_back("--frames");
        options.push_back(frames);
    }
    if (const char* shot = std::getenv("FINGER_PILOT_SHOT")) {
        options.push_back("--shot");
        options.push_back(shot);
    }
    EXPECT_EQ(play(options), 0);
    std::printf("%s", story().c_str());
}

// A lost level ends the way quickly: the menu player gives up on the game-over screen, looks at the picker,
// goes back and ends the game, instead of waiting out the run's frames.
TEST_F(PilotRun, AMenuPlayerGivesUpALostLevelAndEndsTheGameFromTheMainMenu) {
    testsupport::PilotMenus menus({}, {}, {.firstLevel = "Ruins"});
    // The Ruins unlocked; its three lives taken by the fixture once it plays (the picker is left near 11 s).
    script("20 damage\n25 damage\n30 damage\n");
    ASSERT_EQ(app::run({"--headless", "--input", path("in.txt"), "--save-dir", path("save"), "--state",
                        path("end.json"), "--preset", "1=0:1", "--frames", "20000"},
                       PilotHost::factory([&menus](const PilotSenses& s) { return menus.decide(s); }, &flight,
                                          1L << 40)),
              0);
    const auto end = read(path("end.json"));
    std::vector<std::string> way;
    for (const auto& p : menus.log().presses) way.push_back(p.screen + ":" + p.text);
    EXPECT_EQ(way, (std::vector<std::string>{"MainMenu:Play", "AppPlay:Ruins", "FingerState:Give up",
                                             "AppPlay:Back", "MainMenu:Exit Game"}));
    EXPECT_TRUE(menus.log().gaveUp);
    EXPECT_FALSE(menus.log().creditsSeen);
    EXPECT_EQ(menus.log().levels, std::vector<std::string>{"Ruins"});
    EXPECT_GE(flight.gameOverFrame, 0);
    EXPECT_LT(flight.frames, 20000) << "the game ended it";
    EXPECT_TRUE(has(end, R"("screen":"MainMenu")")) << end.substr(0, 2000);
}

}  // namespace
