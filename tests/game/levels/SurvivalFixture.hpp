#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerState.hpp"
#include "game/Thing.hpp"
#include "game/enemies/minions/BrawnyRoboto.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/levels/infinity/LevelInfinityRun.hpp"
#include "tests/game/levels/LevelFixture.hpp"

namespace survivaltest {

/// An enemy or altar the level made: its class, its world point once placed, when on the playing burst's
/// clock, and the object itself.
struct Made {
    std::string className;
    double x, y;
    double burstTime;
    std::shared_ptr<game::Thing> thing;

    /// The object as its class, or null.
    template <typename T>
    T* as() const {
        return dynamic_cast<T*>(thing.get());
    }
};

/// The Survival level on a gameplay state, every enemy and altar it makes noted as it is placed.
class SurvivalFixture : public leveltest::LevelFixture {
  protected:
    /// The brawny robot's fight, in these tests: it dies for its points this long after it came.
    static constexpr double BRAWNY_LIFETIME = 6;

    void SetUp() override {
        LevelFixture::SetUp();
        eng::seedRandom(7);
    }
    void TearDown() override {
        made.clear();
        LevelFixture::TearDown();
    }

    /// Starts the level with that many lives.
    game::LevelInfinityRun& survival(int lives = 3) {
        auto e = std::make_shared<game::LevelEntry>("Survival", "LevelInfinityRun", "img", -1, nullptr, 0, 0,
                                                    game::LevelEntry::NO_PAR_TIME);
        state = std::make_shared<game::FingerState>(e, lives);
        engine.setState(state);
        level().made.add([this](game::Thing& thing) { note(thing); });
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

    /// What the level made of that class so far.
    std::vector<Made> madeOf(const std::string& className) const {
        std::vector<Made> out;
        for (const auto& m : made)
            if (m.className == className) out.push_back(m);
        return out;
    }
    /// Whether the object is still one of the state's.
    bool isLive(const game::Thing& thing) const {
        for (const auto& o : state->objects())
            if (o.get() == &thing) return true;
        return false;
    }
    /// What the level made that is still in the game.
    std::size_t madeAlive() const {
        std::size_t n = 0;
        for (const auto& m : made) n += m.thing->isInGame() ? 1 : 0;
        return n;
    }
    /// The sum of every slot's count.
    static int occupied(const game::LevelInfinityRun& l) {
        int sum = 0;
        for (const auto& column : l.screenStaySlots())
            for (const auto count : column) sum += count;
        return sum;
    }

    std::vector<Made> made;

  private:
    void note(game::Thing& thing) {
        auto shared = std::static_pointer_cast<game::Thing>(thing.ref().lock());
        made.push_back({thing.className(), thing.x(), thing.y(),
                        state && state->level() ? state->level()->timeNowSeconds() : -1, shared});
        if (dynamic_cast<game::BrawnyRoboto*>(&thing)) {
            const eng::Ref<game::Thing> robot = thing.ref();
            game::CustomRenderer::instance().gameClock().delayedCall(BRAWNY_LIFETIME, [robot] {
                if (auto* r = robot.get(); r && !r->killed()) r->die(true);
            });
        }
    }
};

}  // namespace survivaltest
