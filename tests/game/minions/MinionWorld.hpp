#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.hpp"
#include "engine/core/Random.hpp"
#include "game/FingerAssets.hpp"
#include "game/ISwimmable.hpp"
#include "game/Thing.hpp"
#include "game/adornments/people/Dude.hpp"
#include "game/physics/CollisionGroups.hpp"
#include "tests/game/fight/FightWorld.hpp"

namespace miniontest {

/// A townsperson that stands where it is put and that nothing touches (no shot, no robot), so that it stays
/// a gun's target for as long as a test needs.
class Bystander final : public game::Dude {
  public:
    Bystander(Key key, double x, double y) : Dude(key, x, y) {}

  protected:
    void initCollisionInfo() override {}
    void afterConstruct() override {
        Dude::afterConstruct();
        idle();
        setOutOfScreenDestructionEnabledWhenEnterScreen(false);
    }
};

/// Something the tsunami soaks, recording when it got wet and dry (in frames of its world).
class Swimmer final : public game::Thing, public game::ISwimmable {
  public:
    Swimmer(Key key, const long* clock) : Thing(key, "swimmer"), clock_(clock) {}
    void onWet() override { wet.push_back(*clock_); }
    void onDry() override { dry.push_back(*clock_); }
    std::vector<long> wet, dry;

  protected:
    void initCollisionInfo() override {
        addCollisionGroup(game::CollisionGroups::ADORNMENT);
        addCollisionMask(game::CollisionGroups::ADORNMENT);
    }

  private:
    const long* clock_;
};

/// The fight tests' world with the generated pictures loaded (clips have their frames, so their ends come),
/// the minions' sounds known, the edge warnings and the Survival flag of a level.
class MinionWorld : public fighttest::FightWorld {
  public:
    MinionWorld() {
        eng::seedRandom(7);
        auto& assets = game::FingerAssets::instance();
        assets.manager().setRootFolder(std::filesystem::path(FINGER_BUILD_DIR).string());
        assets.manager().enqueue("assets/sprites/1x");
        assets.manager().loadAll();
        hear({"sfx_hole_fall", "sfx_tsunami_wave", "sfx_vfx_medium_explosion", "sfx_hit_finger",
              "sfx_power_damaging_explosion", "sfx_finger_move_ground", "sfx_finger_move_water"});
    }

    void addToHudWarning(game::Thing& thing) override { warned.push_back(thing.className()); }
    bool isInfinityRun() override { return infinity; }

    /// How many times a sound was played so far.
    int plays(const std::string& name) const { return static_cast<int>(pansOf(name).size()); }
    /// A swimmer at world (x, y).
    std::shared_ptr<Swimmer> swimmer(double x, double y) {
        auto s = game::Thing::create<Swimmer>(&ticks);
        s->setPosition(x, y);
        return s;
    }
    template <typename T>
    std::vector<std::shared_ptr<T>> live() const {
        return state.all<T>();
    }

    std::vector<std::string> warned;
    bool infinity = false;
};

}  // namespace miniontest
