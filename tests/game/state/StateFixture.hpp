#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioCall.hpp"
#include "engine/audio/SilentBackend.hpp"
#include "engine/audio/SoundManager.hpp"
#include "engine/device/DeviceEvent.hpp"
#include "engine/device/Runtime.hpp"
#include "engine/display/Stage.hpp"
#include "engine/framework/Engine.hpp"
#include "game/App.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerState.hpp"
#include "game/Platform.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/database/Database.hpp"
#include "game/factories/Factories.hpp"
#include "game/hud/HUD.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/online/IOnlineGameService.hpp"
#include "game/online/OnlineServices.hpp"
#include "tests/support/GameWorld.hpp"
#include "tests/support/HeldLevel.hpp"

namespace statetest {

/// A game service that records what the game reports.
class RecordingService final : public game::IOnlineGameService {
  public:
    explicit RecordingService(std::vector<std::string>* calls) : calls_(calls) {}
    std::string getServiceName() const override { return "Game Center"; }
    void authenticate() override {}
    bool isAuthenticated() const override { return true; }
    ListenerId addAuthEventCallback(AuthListener) override { return 1; }
    void removeAuthEventCallback(ListenerId) override {}
    void submitScore(std::int32_t score, int levelId) override {
        calls_->push_back("submit " + std::to_string(score) + " " + std::to_string(levelId));
    }
    void showAchievementsWindow() override {}
    void showLeaderboardsWindow(int) override {}
    void reportAchievementFinishLevel(int levelId) override {
        calls_->push_back("achievement " + std::to_string(levelId));
    }
    std::string getPlayerName() const override { return "Tester"; }

  private:
    std::vector<std::string>* calls_;
};

using QuietLevel = testsupport::HeldLevel;

/// A gameplay state on a fresh engine, stage, silent sound and save store; frames driven with explicit dt.
class StateFixture : public testsupport::GameWorld {
  protected:
    void SetUp() override {
        setUpWorld(
            {"sfx_elevator_bell", "sfx_pause_trigger", "sfx_win_points", "sfx_lose_points", "sui_std_error"},
            {"bgm_pause", "bgm_boss", "bgm_boss_attack"});
        game::Level::make("Level");  // the built-in classes first, so they do not replace ours
        game::Level::Registry::instance().add(game::Level::classOf<QuietLevel>("Quiet"));
    }

    /// The sounds started (a voice found) since the last call, by name and the volume the game gave the
    /// instance (the proxy sets it right after the play).
    std::vector<std::pair<std::string, double>> takePlays() {
        std::vector<std::pair<std::string, double>> out;
        std::vector<std::uint64_t> ids;
        for (const auto& c : audio.calls()) {
            if (c.kind == eng::AudioCall::Kind::Play && c.live) {
                out.emplace_back(c.name, c.volume);
                ids.push_back(c.instance);
            } else if (c.kind == eng::AudioCall::Kind::Volume) {
                for (std::size_t i = 0; i < ids.size(); ++i)
                    if (ids[i] == c.instance) out[i].second = c.volume;
            }
        }
        audio.clear();
        return out;
    }
    /// Whether a call of that kind was recorded for the named sound since the last clear.
    bool called(eng::AudioCall::Kind kind, const std::string& name) const {
        for (const auto& c : audio.calls())
            if (c.kind == kind && (name.empty() || c.name == name)) return true;
        return false;
    }
    /// Names of the HUD effects shown so far (the HUD's events).
    std::vector<std::string> hudEvents(const std::string& className) const {
        std::vector<std::string> out;
        if (state)
            for (const auto& e : shown.events)
                if (e.className == className) out.push_back(e.text1);
        return out;
    }
    /// A device key pressed and released.
    void key(int code) {
        runtime.handle({eng::DeviceEvent::Type::KeyDown, code, false});
        runtime.handle({eng::DeviceEvent::Type::KeyUp, code, false});
    }

    /// An entry of id playing the quiet level, with a par time and an optional next entry.
    std::shared_ptr<game::LevelEntry> entry(int id = 1, double par = game::LevelEntry::NO_PAR_TIME,
                                            std::shared_ptr<game::LevelEntry> next = nullptr,
                                            bool restart = true) {
        return std::make_shared<game::LevelEntry>("Test " + std::to_string(id), "Quiet", "img", id, next, 0,
                                                  0, par, "img_menu_icon_locker", restart);
    }

    /// Enters a new gameplay state for the entry.
    game::FingerState& start(std::shared_ptr<game::LevelEntry> e = nullptr) {
        state = std::make_shared<game::FingerState>(e ? e : entry());
        engine.setState(state);
        return *state;
    }
};

}  // namespace statetest
