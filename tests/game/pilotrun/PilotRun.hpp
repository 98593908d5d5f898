#pragma once

#include <cstdint>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/Runner.hpp"
#include "tests/support/Pilot.hpp"
#include "tests/support/PilotHost.hpp"
#include "tests/support/RunFixture.hpp"

namespace pilottest {

/// Headless runs played by the pilot, or by a simpler player to compare it with.
class PilotRun : public testsupport::RunFixture {
  protected:
    PilotRun() : RunFixture("pilot") {}

    /// Runs with the brain; the end dump. The run's options follow the save folder and the end dump.
    std::string fly(const testsupport::PilotHost::Brain& brain, std::vector<std::string> options,
                    const std::string& lines = "") {
        script(lines);
        std::vector<std::string> args = {"--headless", "--input", path("in.txt"),  "--save-dir",
                                         path("save"), "--state", path("end.json")};
        args.insert(args.end(), options.begin(), options.end());
        EXPECT_EQ(app::run(args, testsupport::PilotHost::factory(brain, &flight)), 0);
        return read(path("end.json"));
    }
    static testsupport::PilotHost::Brain pilotBrain(testsupport::Pilot& pilot) {
        return [&pilot](const testsupport::PilotSenses& senses) { return pilot.decide(senses); };
    }
    /// Never touches.
    static testsupport::PilotHost::Brain idle() {
        return [](const testsupport::PilotSenses&) { return std::vector<testsupport::PilotTouch>{}; };
    }
    /// Touches down at one point once play starts and stays there, again after each hit.
    static testsupport::PilotHost::Brain sitter(double x, double y) {
        return [x, y, down = false](const testsupport::PilotSenses& s) mutable {
            std::vector<testsupport::PilotTouch> out;
            if (!s.playing) return out;
            if (down && !s.fingerIn) {
                out.push_back({testsupport::PilotTouch::Verb::Up, x, y});
                down = false;
            } else if (!down) {
                out.push_back({testsupport::PilotTouch::Verb::Down, x, y});
                down = true;
            }
            return out;
        };
    }
    /// Touches down at a random point, holds for a random while, lifts, and again (its own seeded source).
    static testsupport::PilotHost::Brain randomToucher(std::uint32_t seed) {
        return
            [rng = std::mt19937(seed), down = false, left = 0L](const testsupport::PilotSenses& s) mutable {
                std::vector<testsupport::PilotTouch> out;
                if (!s.playing || --left > 0) return out;
                std::uniform_real_distribution<double> x(6, s.width - 6), y(30, s.height - 6);
                std::uniform_int_distribution<long> frames(5, 90);
                out.push_back({down ? testsupport::PilotTouch::Verb::Up : testsupport::PilotTouch::Verb::Down,
                               x(rng), y(rng)});
                down = !down;
                left = frames(rng);
                return out;
            };
    }
    /// The number after the first match of `before` in the dump.
    static double number(const std::string& dump, const std::string& before) {
        std::smatch m;
        const std::regex re(before + R"((-?[0-9.e+-]+))");
        EXPECT_TRUE(std::regex_search(dump, m, re)) << before;
        return m.empty() ? 0 : std::stod(m[1]);
    }
    static double score(const std::string& dump) { return number(dump, R"("score":\{"level":)"); }
    /// How many of the class are alive in the dump (0 when none is).
    static int live(const std::string& dump, const std::string& className) {
        const auto from = dump.find(R"("live":{)");
        const auto to = dump.find('}', from);
        const auto at = dump.find('"' + className + R"(":)", from);
        if (from == std::string::npos || at == std::string::npos || at > to) return 0;
        return std::stoi(dump.substr(at + className.size() + 3));
    }

    testsupport::PilotHost::Flight flight;
};

}  // namespace pilottest
