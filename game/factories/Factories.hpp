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

/// The twelve pools of the running gameplay state, rebuilt at each set-up.
class Factories final {
  public:
    Factories() = delete;

    /// The classes the pools make. The subsystems that own them register their classes here; until then a
    /// pool makes bare stand-ins under the same class name.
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
    /// The registry of pooled classes, stand-ins at first.
    static PooledClasses& pooledClasses();

    static std::unique_ptr<ProjectileFactory> smallPlasmaShotFactory;
    static std::unique_ptr<ProjectileFactory> blueShotFactory;
    static std::unique_ptr<ProjectileFactory> redShotFactory;
    static std::unique_ptr<ProjectileFactory> yellowShotFactory;
    static std::unique_ptr<ProjectileFactory> greenShotFactory;
    static std::unique_ptr<VFXFactory> vfxExplosionFactory;
    static std::unique_ptr<VFXFactory> vfxScoreFactory;
    static std::unique_ptr<VFXFactory> vfxHitFactory;
    static std::unique_ptr<VFXFactory> vfxTapFeedbackFactory;
    static std::unique_ptr<VariousTexturesFactory> shadowFactory;
    static std::unique_ptr<VariousTexturesFactory> foregroundFactory;
    static std::unique_ptr<VariousSafeGroundsFactory> safeGroundFactory;

    /// Makes the twelve pools for the state, in the order of the fields above. Needs the physics space and
    /// the collision categories (the shot pools build bodies ahead).
    static void initStaticFactories(eng::State& stateToAdd);
    /// Clears the four colour shot pools (not the enemies' plasma shots).
    static void disposeWeaponFactories();
    /// Drops every pool (the state that owned them is gone).
    static void reset();
    /// Calls fn(name, draws, free) for each of the twelve pools that exists, in order, for the state dump.
    static void forEachPool(const std::function<void(const std::string&, std::size_t, std::size_t)>& fn);
};

}  // namespace game
