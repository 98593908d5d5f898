#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/framework/State.hpp"
#include "game/CustomRenderer.hpp"
#include "game/Finger.hpp"
#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/Session.hpp"
#include "game/factories/Factories.hpp"
#include "game/physics/CollisionGroups.hpp"
#include "game/physics/EngineCategoryRegistry.hpp"
#include "game/physics/PhysicsSpace.hpp"
#include "game/weapons/HoldWeapon.hpp"
#include "game/weapons/TapWeapon.hpp"
#include "game/weapons/Weapon.hpp"

namespace testsupport {

/// A small gameplay world: a framework state whose first object is the physics space, the pools, a fixed
/// camera, and a record of every call the objects make into the state and the HUD. It runs in the test's
/// session, or in a session of its own when none runs.
class TestWorld : public game::GameplayWorld {
  public:
    static constexpr double DT = 0.015625;

    TestWorld() {
        game::Session::require().beginGameplay(*this);
        game::CollisionGroups::addGroups(game::EngineCategoryRegistry::instance());
        physics = std::make_shared<game::PhysicsSpace>();
        state.add(physics);
        game::Factories::initStaticFactories(state);
    }
    ~TestWorld() override {
        state.teardown();
        game::Session::require().endGameplay(*this);
    }

    /// One gameplay frame: the physics step, then every object in order.
    void frame(double dt = DT) { state.step(dt); }
    void frames(int n, double dt = DT) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    /// The avatar, made through the factory and kept as the world's.
    std::shared_ptr<game::Finger> makeFinger(int lives = 3, std::shared_ptr<game::HoldWeapon> hold = nullptr,
                                             std::shared_ptr<game::TapWeapon> tap = nullptr) {
        avatar = game::Thing::create<game::Finger>(lives, std::move(hold), std::move(tap));
        return avatar;
    }

    bool addThing(std::shared_ptr<game::Thing> thing) override {
        added.push_back(thing->className());
        return state.add(std::move(thing));
    }
    bool addWeapon(std::shared_ptr<game::Weapon> weapon) override { return state.add(std::move(weapon)); }
    eng::State& objectState() override { return state; }
    std::shared_ptr<eng::Space> space() override { return physics->space(); }
    game::Finger* finger() override { return avatar.get(); }
    game::Vector2D cameraPosition() override { return camera; }
    void addScore(std::int32_t points, double x, double y) override { scores.emplace_back(points, x, y); }
    void dontScoreFromBuffer() override { ++bufferLost; }
    void screenFlash(std::uint32_t color, double duration) override { flashes.emplace_back(color, duration); }
    void freezeScreen(double seconds) override { freezes.push_back(seconds); }
    void shakeScreen(double force, double duration) override { shakes.emplace_back(force, duration); }
    game::GlobalSignals* globalSignals() override { return &signals; }
    void leaveSafeGroundEffect(game::Finger& f) override {
        ++safeGroundPenalties;
        GameplayWorld::leaveSafeGroundEffect(f);
    }
    void handleFingerDeath() override { ++deaths; }
    void displayFingerHealth(int health) override { shownHealth = health; }
    void dramaHurt() override { ++hurtDramas; }
    void dramaLose() override { ++loseDramas; }
    void showMessage(double, double, const std::string& text, std::uint32_t, double) override {
        messages.push_back(text);
    }

    // First, so that it ends last.
    std::unique_ptr<game::Session> ownSession =
        game::Session::current() ? nullptr : std::make_unique<game::Session>();
    eng::State state;
    std::shared_ptr<game::PhysicsSpace> physics;
    game::GlobalSignals signals;
    game::Vector2D camera;
    std::shared_ptr<game::Finger> avatar;
    std::vector<std::string> added;
    std::vector<std::tuple<std::int32_t, double, double>> scores;
    std::vector<std::tuple<std::uint32_t, double>> flashes;
    std::vector<double> freezes;
    std::vector<std::tuple<double, double>> shakes;
    std::vector<std::string> messages;
    int bufferLost = 0;
    int safeGroundPenalties = 0;
    int deaths = 0;
    int shownHealth = -1;
    int hurtDramas = 0;
    int loseDramas = 0;
};

}  // namespace testsupport
