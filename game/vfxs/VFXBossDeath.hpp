#pragma once

#include <memory>

#include "engine/core/ConstructionKey.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Signal.hpp"
#include "engine/framework/GameObject.hpp"

namespace game {

/// A boss's death show: a shock, an optional light show on the boss and a pause, a storm of explosions over a
/// rectangle that come faster and faster, an optional white flash, then signalOnDie. A plain object of the
/// gameplay state, without a view; made and started by VFXBossDeath::make alone (its constructor takes a Key
/// only make issues), so no show exists that does not play.
class VFXBossDeath final : public eng::GameObject, public std::enable_shared_from_this<VFXBossDeath> {
  public:
    static constexpr double DEATH_ANIMATION_LIGHT_BEAM_INTERVAL = 0.3;
    static constexpr double SHOCK_TIME = 1;
    static constexpr double LIGHT_TIME = 3;
    static constexpr double PAUSE_TIME = 1;
    static constexpr double EXPLOSION_TIME = 4;
    static constexpr double EXPLOSION_SPEED_UP = 0.9;
    static constexpr double FINAL_FLASH_TIME = 0.8;
    static constexpr double SOUND_VOLUME = 1.2;
    static constexpr int EXPLOSION_GROUP = 11;

    using Key = eng::ConstructionKey<VFXBossDeath>;

    /// The area the explosions fill (world, from its top-left corner) and the show's parts, by name.
    struct Settings {
        double leftX = 0;
        double topY = 0;
        double width = 0;
        double height = 0;
        /// The pillars of light before the explosions.
        bool lightShow = true;
        /// The white flash at the end.
        bool flashScreen = true;
    };

    /// Makes the show and plays it: adds it to the gameplay state, fades the music out, flashes and bangs.
    static std::shared_ptr<VFXBossDeath> make(eng::Ref<eng::GameObject> boss, const Settings& settings);

    VFXBossDeath(Key key, eng::Ref<eng::GameObject> boss, const Settings& settings);
    void update(double dt) override;
    /// The time the show still runs, read right after play: 8 s with the light show, 5 s without.
    double delay() const;

    double shockDelay = SHOCK_TIME;
    double lightDelay;
    double explosionDelay = EXPLOSION_TIME;
    double deathExplosionCount = EXPLOSION_TIME;
    double betweenDeathPhasesDelay = 0;
    double leftX, topY, width, height;
    bool flashScreen;
    /// Dispatched once, when the explosions end.
    eng::Signal<> signalOnDie;

  private:
    std::shared_ptr<VFXBossDeath> play();

    eng::Ref<eng::GameObject> boss_;
};

}  // namespace game
