#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/framework/ClassRef.hpp"
#include "game/factories/Factory.hpp"
#include "game/factories/ProjectileFactory.hpp"
#include "game/factories/VFXFactory.hpp"
#include "game/factories/VariousSafeGroundsFactory.hpp"
#include "game/factories/VariousTexturesFactory.hpp"

namespace eng {
class State;
}

namespace game {

/// The twelve pools of the running gameplay state, rebuilt at each set-up. They belong to the session's
/// running gameplay: the pointers below are null outside it and once it has ended.
class Factories final {
  public:
    Factories() = delete;

    /// The classes the pools make: the shots from the start; the effects register theirs here, and until
    /// then an effect pool makes bare stand-ins under the same class name.
    struct PooledClasses {
        eng::ClassRef smallPlasmaShot;
        eng::ClassRef blueShot;
        eng::ClassRef redShot;
        eng::ClassRef yellowShot;
        eng::ClassRef greenShot;
        eng::ClassRef explosion;
        eng::ClassRef score;
        eng::ClassRef hit;
        eng::ClassRef tapFeedback;
        eng::ClassRef foregroundProp;
    };
    /// The registry of pooled classes.
    static PooledClasses& pooledClasses();

    static ProjectileFactory* smallPlasmaShotFactory;
    static ProjectileFactory* blueShotFactory;
    static ProjectileFactory* redShotFactory;
    static ProjectileFactory* yellowShotFactory;
    static ProjectileFactory* greenShotFactory;
    static VFXFactory* vfxExplosionFactory;
    static VFXFactory* vfxScoreFactory;
    static VFXFactory* vfxHitFactory;
    static VFXFactory* vfxTapFeedbackFactory;
    static VariousTexturesFactory* shadowFactory;
    static VariousTexturesFactory* foregroundFactory;
    static VariousSafeGroundsFactory* safeGroundFactory;

    /// Makes the twelve pools for the state, in the order of the fields above, as services of the running
    /// gameplay (they replace the ones it had). Needs the physics space and the collision categories (the
    /// shot pools build bodies ahead).
    static void initStaticFactories(eng::State& stateToAdd);
    /// Clears the four colour shot pools (not the enemies' plasma shots).
    static void disposeWeaponFactories();
    /// Calls fn(name, draws, free) for each of the twelve pools that exists, in order, for the state dump.
    static void forEachPool(const std::function<void(const std::string&, std::size_t, std::size_t)>& fn);
};

}  // namespace game
