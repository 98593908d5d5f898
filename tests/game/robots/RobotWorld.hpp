#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/framework/State.hpp"
#include "game/FingerAssets.hpp"
#include "game/Shadow.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "tests/game/fight/FightWorld.hpp"

namespace robottest {

/// The fight tests' small world with the generated pictures loaded, so that clips run and end as in the game
/// (the brawny robot wakes at the end of its clip, the catapult despairs at the end of its throw).
class RobotWorld : public fighttest::FightWorld {
  public:
    RobotWorld() {
        auto& assets = game::FingerAssets::instance();
        assets.manager().setRootFolder(std::filesystem::path(FINGER_BUILD_DIR).string());
        assets.manager().enqueue("assets/sprites/1x");
        assets.manager().loadAll();
    }

    using FightWorld::tickFor;
    void tickFor(int n, double dt) {
        for (int i = 0; i < n; ++i) tick(dt);
    }
    void chargeTap(double charge) override { charges.push_back(charge); }
    /// Every charge of the avatar's tap weapon that a hit asked for.
    std::vector<double> charges;

    /// Frames for that long (rounded to whole frames).
    void runFor(double seconds, double dt = DT) {
        const int n = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < n; ++i) tick(dt);
    }
    /// The live objects of a class, in order.
    template <typename T>
    std::vector<T*> live() {
        std::vector<T*> out;
        state.forEach<T>([&](T& t) {
            if (!t.killed()) out.push_back(&t);
        });
        return out;
    }
    /// The points of every score addition so far.
    std::vector<std::int32_t> points() const {
        std::vector<std::int32_t> out;
        for (const auto& s : scores) out.push_back(std::get<0>(s));
        return out;
    }
    std::int32_t totalPoints() const {
        const auto p = points();
        return std::accumulate(p.begin(), p.end(), 0);
    }
    /// How often a sound was played so far.
    int plays(const std::string& name) const {
        int n = 0;
        for (const auto& c : audio.calls())
            if (c.kind == eng::AudioCall::Kind::Play && c.name == name) ++n;
        return n;
    }
};

}  // namespace robottest
