#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/SilentBackend.hpp"
#include "engine/audio/SoundManager.hpp"
#include "engine/device/Runtime.hpp"
#include "engine/display/Stage.hpp"
#include "engine/framework/Engine.hpp"
#include "game/App.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerState.hpp"
#include "game/Platform.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/database/Database.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/online/OnlineServices.hpp"
#include "tests/game/database/GameTestSupport.hpp"

namespace statetest {

/// A gameplay state on a fresh engine, stage, silent sound and save store; frames driven with explicit dt.
class StateFixture : public ::testing::Test {
  protected:
    static constexpr double DT = 0.015625;

    void SetUp() override {
        game::App::resetStatics();
        game::FingerState::resetStatics();
        game::CustomRenderer::instance().reset();
        game::Database::reset();
        game::Database::setFolder(dir.path);
        game::Database::init();
        auto backend = std::make_unique<eng::SilentBackend>();
        silent = backend.get();
        sound = std::make_unique<eng::SoundManager>(std::move(backend));
        game::SoundSystemProxy::setUpSoundSystem(*sound, {});
        auto& p = game::Platform::get();
        p.runtime = &runtime;
        p.engine = &engine;
        p.stage = stage.get();
        p.sound = sound.get();
        engine.setAfterStepHook([](double dt) { game::CustomRenderer::instance().advanceTime(dt); });
        game::FingerState::setFrameCounter([this] { return frames; });
    }

    void TearDown() override {
        engine.setState(std::make_shared<game::App>());
        game::FingerState::resetStatics();
        game::Platform::reset();
        game::App::resetStatics();
        game::CustomRenderer::instance().reset();
        game::SoundSystemProxy::reset();
        game::OnlineServices::reset();
        game::Database::reset();
    }

    /// An entry of id, with a par time and an optional next entry.
    std::shared_ptr<game::LevelEntry> entry(int id = 1, double par = game::LevelEntry::NO_PAR_TIME,
                                            std::shared_ptr<game::LevelEntry> next = nullptr,
                                            bool restart = true) {
        return std::make_shared<game::LevelEntry>("Test " + std::to_string(id), "Level", "img", id, next, 0,
                                                  0, par, "img_menu_icon_locker", restart);
    }

    /// Enters a new gameplay state for the entry.
    game::FingerState& start(std::shared_ptr<game::LevelEntry> e = nullptr) {
        state = std::make_shared<game::FingerState>(e ? e : entry());
        engine.setState(state);
        return *state;
    }

    /// n frames of dt each.
    void run(int n, double dt = DT) {
        for (int i = 0; i < n; ++i) {
            engine.update(dt);
            ++frames;
        }
    }
    /// Frames until about `seconds` have passed.
    void runFor(double seconds, double dt = DT) { run(static_cast<int>(seconds / dt + 0.5), dt); }

    gametest::TempDir dir;
    gametest::LogCapture log;
    eng::Runtime runtime;
    eng::Engine engine;
    std::shared_ptr<eng::Stage> stage = std::make_shared<eng::Stage>();
    eng::SilentBackend* silent = nullptr;
    std::unique_ptr<eng::SoundManager> sound;
    std::shared_ptr<game::FingerState> state;
    long frames = 0;
};

}  // namespace statetest
