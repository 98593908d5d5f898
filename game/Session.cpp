/*
 * Starts the game-wide services in a fixed order and takes them down in reverse. Each startIn
 * hands its service back through start, which appends it to services_, while gameplay_ holds what
 * belongs to the current world. Both lists are emptied by the same routine, gameplay first, so a
 * world's services can still use the game-wide ones while they end.
 */
#include "game/Session.hpp"

#include <stdexcept>

#include "engine/framework/Engine.hpp"
#include "game/App.hpp"
#include "game/ClassFamilies.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/FingerState.hpp"
#include "game/GameplayWorld.hpp"
#include "game/NotificationSystem.hpp"
#include "game/ReportSystem.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/database/Database.hpp"
#include "game/input/ExtendedScreenTouch.hpp"
#include "game/levels/LevelsManager.hpp"
#include "game/menu/MenuDefaults.hpp"
#include "game/online/OnlineServices.hpp"

namespace game {

namespace {
Session* running = nullptr;
}

Session::Session(Platform platform) {
    if (running) throw std::logic_error("a game session runs already");
    // Set before the first startIn, so a service can already reach the session through current()
    // or require() while it starts.
    running = this;
    ClassFamilies::registerAll();
    // In the order they depend on each other; the teardown goes the other way.
    Platform::startIn(*this, std::move(platform));
    CustomRenderer::startIn(*this);
    Database::startIn(*this);
    FingerAssets::startIn(*this);
    SoundSystemProxy::startIn(*this);
    ReportSystem::startIn(*this);
    NotificationSystem::startIn(*this);
    OnlineServices::startIn(*this);
    LevelsManager::startIn(*this);
    MenuDefaults::startIn(*this);
    App::startIn(*this);
    ExtendedScreenTouch::startIn(*this);
    FingerState::startIn(*this);
}

Session::~Session() {
    // The screen is left first, while every service it may call on its way out is there.
    if (auto* platform = Platform::find(); platform && platform->engine) platform->engine->end();
    end(gameplay_);
    world_ = nullptr;
    end(services_);
    running = nullptr;
}

Session* Session::current() {
    return running;
}

Session& Session::require() {
    if (!running) throw std::logic_error("no game session runs");
    return *running;
}

void Session::beginGameplay(GameplayWorld& world) {
    // The old services end while world_ still names their own world.
    end(gameplay_);
    world_ = &world;
}

void Session::endGameplay(const GameplayWorld& world) {
    // A world that has been replaced may call this late; its successor's services must stay.
    if (world_ != &world) return;
    end(gameplay_);
    world_ = nullptr;
}

bool Session::inGameplay() const {
    return world_ != nullptr;
}

GameplayWorld* Session::world() const {
    return world_;
}

Session::Services& Session::gameplay() {
    if (!world_) throw std::logic_error("no gameplay world runs");
    return gameplay_;
}

void Session::end(Services& services) {
    // Started A, B, C ends as C, B, A. Each entry leaves the list before it is destroyed, so its
    // destructor never meets itself there.
    while (!services.empty()) {
        auto last = std::move(services.back());
        services.pop_back();
        const auto name = last->name();
        last.reset();
        if (endObserver_) endObserver_(name);
    }
}

std::vector<std::string> Session::services() const {
    std::vector<std::string> names;
    for (const auto& s : services_) names.push_back(s->name());
    return names;
}

}  // namespace game
