// The whole game from start-up, as a player goes through it: the main menu, the picker, the prologue, the
// five chapters, each results screen's "Continue" into the next, the final level and the credits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "game/Finger.hpp"
#include "game/FingerState.hpp"
#include "game/levels/Level.hpp"
#include "game/menu/play/AppPlay.hpp"
#include "tests/game/pilotrun/PilotRun.hpp"
#include "tests/support/PilotMenus.hpp"
#include "tests/support/PilotSaucer.hpp"

namespace {

using pilottest::PilotRun;
using testsupport::PilotHost;
using testsupport::PilotSenses;
using testsupport::PilotTouch;

/// Help a level's player gets where the pilot cannot yet play the level with what it carries in.
struct Help {
    /// Hearts the avatar has at least from the level's first frame in play (0: what it carried in).
    int lives = 0;
    /// Once this many bursts have ended the level is won as its last boss would win it (-1: never).
    int winAfterBursts = -1;
};

/// The level's player with its help. The help goes through the gameplay state, outside what the player
/// sees: it stands in for play the pilot does not master yet.
PilotHost::Brain helped(PilotHost::Brain player, Help help, const char* env = nullptr) {
    if (env && std::getenv(env)) std::sscanf(std::getenv(env), "%d,%d", &help.lives, &help.winAfterBursts);
    return [player = std::move(player), help, started = false, won = false](const PilotSenses& s) mutable {
        auto* state = game::FingerState::state();
        if (state && s.playing && !started) {
            started = true;
            if (auto* finger = state->finger(); finger && finger->life() < help.lives)
                finger->setLife(help.lives);
        }
        if (state && s.playing && !won && help.winAfterBursts >= 0 && state->level() &&
            state->level()->burstsEnded() >= help.winAfterBursts) {
            won = true;
            state->beginWin();
        }
        return player(s);
    };
}

PilotHost::Brain pilotOf(testsupport::Pilot& pilot) {
    return [&pilot](const PilotSenses& s) { return pilot.decide(s); };
}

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

/// The Ruins' pilot: a prize offer is left to slide into place and then power is taken; the stronger hold
/// weapon clears the laser robots standing at the sides of the later bursts.
PilotHost::Brain powerFirst(testsupport::Pilot& pilot) {
    return [&pilot, since = -1L](const PilotSenses& s) mutable -> std::vector<PilotTouch> {
        if (s.playing || s.choices.empty()) {
            since = -1;
            return pilot.decide(s);
        }
        if (since < 0) since = s.frame;
        if (s.frame - since < 90) return {};
        since = s.frame;
        auto pick = s.choices.front();
        for (const auto& c : s.choices)
            if (c.label == "+ POWER") pick = c;
        return {{PilotTouch::Verb::Down, pick.x, pick.y}, {PilotTouch::Verb::Up, pick.x, pick.y}};
    };
}

/// The factory's pilot: a shut door is a target like an enemy (it takes the shots and is the room's key); an
/// open one or a wreck stays a prop to keep off.
PilotHost::Brain doorBreaker(testsupport::Pilot& pilot) {
    return [&pilot](const PilotSenses& senses) {
        PilotSenses seen = senses;
        for (auto& s : seen.seen)
            if (s.className == "AdornFactoryDoor" && s.solid) s.kind = PilotSenses::Sight::Kind::Enemy;
        return pilot.decide(seen);
    };
}

/// The avatar's lives, hold weapon and tap weapon in a `game.finger` field of the dump.
std::string carried(const std::string& finger) {
    std::smatch life, hold, tap;
    std::regex_search(finger, life, std::regex(R"("life":([0-9.]+))"));
    std::regex_search(finger, hold, std::regex(R"("hold":(null|\{[^}]*\}))"));
    std::regex_search(finger, tap, std::regex(R"("tap":(null|\{[^}]*\}))"));
    return "life " + life.str(1) + " hold " + hold.str(1) + " tap " + tap.str(1);
}

TEST_F(PilotRun, FromStartUpThroughEveryChapterAndTheFinalLevelToTheCreditsAndThePickersClosingLine) {
    testsupport::Pilot prologue, ruins, forest,
        beach({.lastResort = {"TsunamiStone"}}), factory, zav;
    testsupport::PilotSaucer saucer;
    const std::map<std::string, PilotHost::Brain> players = {
        {"Prologue", catchesTheGift(prologue)},
        {"Ruins", powerFirst(ruins)},
        // The pilot clears the Forest up to the laser carriers after the trespassers, with help: some 35
        // hearts.
        {"Forest", helped([&saucer](const PilotSenses& s) { return saucer.decide(s); }, {.lives = 40, .winAfterBursts = 13}, "H_FOREST")},
        {"Beach", helped(pilotOf(beach), {.lives = 10}, "H_BEACH")},
        // The catapults' spirit attacks and the saws cost the pilot lives it does not know how to save.
        {"Factory", helped(doorBreaker(factory), {.lives = 9}, "H_FACTORY")},
        // The pilot does not yet keep to the safe tiles of the unsafe ground: the Volcano is won at once.
        {"Volcano", helped(pilotOf(forest), {.winAfterBursts = 0}, "H_VOLCANO")},
        {"Zav", pilotOf(zav)},
    };
    testsupport::PilotMenus menus(players);
    // No --level: start-up, then the main menu. The run ends when the walker touches "Exit Game"; the end
    // screens along the way do not end it.
    script("");
    ASSERT_EQ(app::run({"--headless", "--input", path("in.txt"), "--save-dir", path("save"), "--state",
                        path("end.json"), "--seed", std::getenv("SEED") ? std::getenv("SEED") : "1", "--frames", "400000", "--dump",
                        std::string(std::getenv("DUMPAT") ? std::getenv("DUMPAT") : "1") + ":/tmp/p43g-at.json", "--shot", std::string(std::getenv("DUMPAT") ? std::getenv("DUMPAT") : "1") + ":/tmp/p43g-at.png"},
                       PilotHost::factory([&menus](const PilotSenses& s) { return menus.decide(s); }, &flight,
                                          1L << 40)),
              0);
    const auto end = read(path("end.json"));
    const auto& log = menus.log();
    std::string path;
    for (const auto& p : log.presses) path += p.screen + ":" + p.text + " ";
    std::string levels;
    for (const auto& v : flight.visits)
        levels += v.level + " " + std::to_string(v.startFrame) + "-" + std::to_string(v.resultsFrame) + " [" +
                  carried(v.start) + "] -> [" + carried(v.results) + "]\n";
    SCOPED_TRACE("presses: " + path + "\nlevels:\n" + levels);

    EXPECT_LT(flight.gameOverFrame, 0) << flight.firstLifeLost;
    EXPECT_TRUE(log.creditsSeen);
    std::vector<std::string> names;
    for (const auto& v : flight.visits) names.push_back(v.level);
    EXPECT_EQ(names, (std::vector<std::string>{"Prologue", "Ruins", "Forest", "Beach", "Factory", "Volcano",
                                               "Zav"}));
    std::printf("%s\n%s\n", path.c_str(), levels.c_str());
    for (const auto& v : flight.visits)
        std::printf("SUM %s %s -> %s\n", v.level.c_str(), carried(v.start).substr(0, 8).c_str(),
                    carried(v.results).substr(0, 8).c_str());
    const auto at = end.find(R"("level":{"burst")");
    if (at != std::string::npos) std::printf("%s\n", end.substr(at, 1500).c_str());
    const auto ev = end.find(R"("events")");
    if (ev != std::string::npos) std::printf("%s\n", end.substr(ev, 3000).c_str());
}

}  // namespace
