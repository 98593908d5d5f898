#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/FingerState.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/levels/infinity/InfinityCast.hpp"
#include "game/levels/infinity/LevelInfinityRun.hpp"
#include "tests/game/levels/LevelFixture.hpp"

namespace survivaltest {

/// Whatever the Survival level asks for, in these tests: an enemy piece that keeps its order and, given a
/// lifetime, is destroyed when it is over: it dies, or it leaves the game alive (off screen, fled).
class Standin final : public game::Piece {
  public:
    Standin(Key key, game::InfinityCast::Order order, double lifetime = -1, bool leaves = false)
        : Piece(key, "standin"), order(std::move(order)), lifetime_(lifetime), leaves_(leaves) {}
    game::InfinityCast::Order order;

    void update(double dt) override {
        Piece::update(dt);
        age_ += dt;
        if (lifetime_ < 0 || age_ <= lifetime_ || killed()) return;
        if (leaves_)
            kill();
        else
            die(true);
    }

  protected:
    void afterConstruct() override {
        Piece::afterConstruct();
        setClassName(order.className);
    }

  private:
    double lifetime_;
    bool leaves_;
    double age_ = 0;
};

/// An order as it was carried out: what was asked, when on the playing burst's clock, and what was made.
struct Made {
    game::InfinityCast::Order order;
    double burstTime;
    std::shared_ptr<Standin> thing;
};

/// The Survival level on a gameplay state whose every enemy and altar is a stand-in that notes its order.
class SurvivalFixture : public leveltest::LevelFixture {
  protected:
    static constexpr const char* CLASSES[] = {"RobotoPizza",         "RobotoCatapult",
                                              "RobotoSniffer",       "LaseRoboto",
                                              "BrawnyRoboto",        "Turret",
                                              "RunawayMan",          "RobotoConveyer1x1",
                                              "RobotoSnakeRingHead", "RobotoConveyerTsunamiStone",
                                              "AltarBaseRandomItem"};

    /// The brawny robot's fight, in these tests.
    static constexpr double BRAWNY_LIFETIME = 6;

    void SetUp() override {
        LevelFixture::SetUp();
        eng::seedRandom(7);
        for (const char* name : CLASSES)
            game::InfinityCast::setMaker(name, [this](const game::InfinityCast::Order& order) {
                const bool brawny = order.className == "BrawnyRoboto";
                auto thing = game::Thing::create<Standin>(order, brawny ? BRAWNY_LIFETIME : -1);
                thing->setPosition(order.x, order.y);
                made.push_back(
                    {order, state && state->level() ? state->level()->timeNowSeconds() : -1, thing});
                return thing;
            });
    }
    void TearDown() override {
        game::InfinityCast::resetMakers();
        made.clear();
        LevelFixture::TearDown();
    }

    /// Starts the level with that many lives.
    game::LevelInfinityRun& survival(int lives = 3) {
        auto e = std::make_shared<game::LevelEntry>("Survival", "LevelInfinityRun", "img", -1, nullptr, 0, 0,
                                                    game::LevelEntry::NO_PAR_TIME);
        state = std::make_shared<game::FingerState>(e, lives);
        engine.setState(state);
        return level();
    }
    game::LevelInfinityRun& level() { return dynamic_cast<game::LevelInfinityRun&>(*state->level()); }

    /// The level started with its timeline held after the opening (the burst of its pizzas never ends, so
    /// no fill comes) and its screen clock stopped: only what a test calls happens.
    game::LevelInfinityRun& quietSurvival() {
        auto& l = survival();
        l.lockBurstPass();
        l.timeWithoutScreenRun = -1e9;
        run(1);
        return l;
    }

    /// The orders of that class carried out so far.
    std::vector<Made> madeOf(const std::string& className) const {
        std::vector<Made> out;
        for (const auto& m : made)
            if (m.order.className == className) out.push_back(m);
        return out;
    }
    /// The sum of every slot's count.
    static int occupied(const game::LevelInfinityRun& l) {
        int sum = 0;
        for (const auto& column : l.screenStaySlots())
            for (const auto count : column) sum += count;
        return sum;
    }

    std::vector<Made> made;
};

}  // namespace survivaltest
