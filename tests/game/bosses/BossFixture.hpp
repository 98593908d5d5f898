#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioCall.hpp"
#include "engine/core/Random.hpp"
#include "engine/framework/State.hpp"
#include "game/FingerState.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/enemies/bosses/BossClasses.hpp"
#include "tests/game/hud/HudFixture.hpp"

namespace bosstest {

/// A running gameplay state of the bare level (its burst held, the HUD shown) with the generated assets and
/// the sounds the bosses play heard, so the bosses run with their speech bubbles, the boss show and the
/// camera as in the game.
class BossFixture : public hudtest::HudFixture {
  public:
    using HudFixture::run;
    using HudFixture::runFor;

  protected:
    void SetUp() override {
        setUpBoss(7,
                  {"sui_std_error", "sfx_daddy_rock_machine_shotgun_before", "sfx_daddy_rock_machine_shotgun",
                   "sfx_power_laser_std_charging", "sfx_power_laser_std_firing", "sfx_pillar_of_light",
                   "sfx_vfx_medium_explosion", "sfx_tree_hit"});
    }
    /// The state with the random source seeded and these short sounds heard (with the boss music).
    void setUpBoss(unsigned seed, std::initializer_list<const char*> sounds) {
        eng::seedRandom(seed);
        loadAssets();
        setUpWorld(sounds, {"bgm_pause", "bgm_boss", "bgm_boss_attack"});
        game::Level::make("Level");
        game::Level::Registry::instance().add(game::Level::classOf<hudtest::BareLevel>("HudBare"));
        game::BossClasses::registerClasses();
        start();
        run(1);
        state->headsUpDisplay().appearEverything();
        run(1);
    }

    /// How often the game asked for a sound so far.
    int requests(const std::string& name) const {
        int n = 0;
        for (const auto& c : audio.calls()) n += c.kind == eng::AudioCall::Kind::Play && c.name == name;
        return n;
    }
    /// The live objects of a class, in order.
    template <typename T>
    std::vector<T*> live() {
        std::vector<T*> out;
        state->forEach<T>([&](T& t) {
            if (!t.killed()) out.push_back(&t);
        });
        return out;
    }
    /// Frames until the predicate holds, at most limit; the number run, or -1.
    template <typename Pred>
    int runUntil(Pred pred, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            run(1);
            if (pred()) return i;
        }
        return -1;
    }
};

}  // namespace bosstest
