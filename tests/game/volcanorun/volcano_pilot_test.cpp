// The test pilot plays the Volcano on its burning ground: from the opening climb through the hand to the
// results screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/FingerState.hpp"
#include "game/levels/Level.hpp"
#include "tests/game/pilotrun/PilotRun.hpp"

namespace {

using pilottest::PilotRun;

TEST_F(PilotRun, ThePilotClimbsTheVolcanoOnItsTilesAndBeatsTheHand) {
    testsupport::Pilot pilot;
    std::vector<std::string> opts = {"--level", "5", "--seed", "1", "--lives", "40", "--frames", "50000"};
    if (const char* f = std::getenv("PILOT_FRAMES")) opts[7] = f;
    if (const char* f = std::getenv("PILOT_SEED")) opts[3] = f;
    if (const char* e = std::getenv("PILOT_EXTRA")) {
        std::istringstream in(e);
        for (std::string w; in >> w;) opts.push_back(w);
    }
    long from = std::getenv("PILOT_FROM") ? std::atol(std::getenv("PILOT_FROM")) : -1;
    long to = std::getenv("PILOT_TO") ? std::atol(std::getenv("PILOT_TO")) : -1;
    long every = std::getenv("PILOT_EVERY") ? std::atol(std::getenv("PILOT_EVERY")) : 16;
    int lastLives = -1;
    testsupport::PilotSenses prev;
    auto brain = [&](const testsupport::PilotSenses& s) {
        auto out = pilot.decide(s);
        if (std::getenv("PILOT_LIVES") && s.lives < lastLives && lastLives > 0) {
            const auto* st = game::FingerState::state();
            std::cout << "LOST " << s.frame << " burst " << (st && st->level() ? st->level()->burstsEnded() + 1 : -1)
                      << " lives " << s.lives << " at " << prev.fingerX << "," << prev.fingerY << " in "
                      << prev.fingerIn << " onStone " << testsupport::PilotTiles(prev).onStone({prev.fingerX, prev.fingerY}, 0) << "\n";
            for (const auto& x : prev.seen)
                if (x.distance(prev.fingerX, prev.fingerY) < 25 && x.kind != testsupport::PilotSenses::Sight::Kind::OwnShot)
                    std::cout << "     " << int(x.kind) << " " << x.className << " d " << x.distance(prev.fingerX, prev.fingerY)
                              << " v " << x.vx << "," << x.vy << " solid " << x.solid << "\n";
        }
        lastLives = s.lives;
        prev = s;
        if (s.frame >= from && s.frame <= to && (s.frame % every == 0 || !out.empty())) {
            std::cout << s.frame << " in " << s.fingerIn << " at " << s.fingerX << "," << s.fingerY << " lives "
                      << s.lives << " hold " << s.holdWeapon << " :";
            for (const auto& t : out) std::cout << " " << int(t.verb) << "@" << t.x << "," << t.y;
            std::cout << "\n";
            if (s.frame % every == 0)
                for (const auto& x : s.seen)
                    if (x.kind != testsupport::PilotSenses::Sight::Kind::OwnShot)
                        std::cout << "   " << int(x.kind) << " " << x.className << " " << x.cx << "," << x.cy
                                  << " [" << x.left << "," << x.top << "," << x.right << "," << x.bottom << "] v "
                                  << x.vx << "," << x.vy << " solid " << x.solid << " fl " << x.flashing << "\n";
        }
        return out;
    };
    const auto end = fly(brain, opts);
    std::ofstream("/tmp/p43v/end.json") << end;
    const auto& log = pilot.log();
    std::cout << "frames " << flight.frames << " lives " << flight.startLives << "->" << flight.lives
              << " firstLost " << flight.firstLifeLost << " results " << flight.resultsFrame << " over "
              << flight.gameOverFrame << " downs " << log.downs << " escapes " << log.escapes << " thrown "
              << log.thrownOut << " tileLifts " << log.tileLifts << " hops " << log.tileHops << "\n";
    EXPECT_GE(flight.resultsFrame, 0) << end.substr(0, 4000);
}

}  // namespace
