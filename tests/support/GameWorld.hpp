#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/audio/SilentBackend.hpp"
#include "engine/audio/SoundManager.hpp"
#include "engine/device/Runtime.hpp"
#include "engine/display/Stage.hpp"
#include "engine/framework/Engine.hpp"
#include "game/App.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerState.hpp"
#include "game/Platform.hpp"
#include "game/Session.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/database/Database.hpp"
#include "tests/support/GameplayLog.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/SoundLog.hpp"
#include "tests/support/TestSession.hpp"

namespace testsupport {

/// What a gameplay state runs on in a test: a fresh session (every game service new) on a fresh engine,
/// stage, silent sound and save store, the platform pointing at them; frames driven with explicit dt. The
/// session ends with the test, leaving the engine's state first.
class GameWorld : public ::testing::Test {
  protected:
    static constexpr double DT = 0.015625;

    /// A fresh save store in the test's folder and the silent sound system knowing these sounds (the short
    /// ones 1 s long, the long ones 10 s); the platform, the renderer's clock and the frame counter on this
    /// world.
    void setUpWorld(std::initializer_list<const char*> shortSounds,
                    std::initializer_list<const char*> longSounds) {
        game::Database::reset();
        game::Database::setFolder(dir.path);
        game::Database::init();
        auto backend = std::make_unique<eng::SilentBackend>();
        silent = backend.get();
        sound = std::make_unique<eng::SoundManager>(std::move(backend));
        std::vector<game::SoundSystemProxy::NamedSound> sounds;
        for (const char* name : shortSounds) sounds.emplace_back(name, eng::SoundSource::ofLength(1));
        for (const char* name : longSounds) sounds.emplace_back(name, eng::SoundSource::ofLength(10));
        audio.observe(*sound);
        game::SoundSystemProxy::setUpSoundSystem(*sound, sounds);
        auto& p = game::Platform::get();
        p.runtime = &runtime;
        p.engine = &engine;
        p.stage = stage.get();
        p.sound = sound.get();
        engine.setAfterStepHook([](double dt) { game::CustomRenderer::instance().advanceTime(dt); });
    }

    /// n frames of dt each.
    void run(int n, double dt = DT) {
        for (int i = 0; i < n; ++i) {
            engine.update(dt);
            ++frames;
        }
    }
    /// Frames until `seconds` of frame time have passed (rounded to whole frames).
    void runFor(double seconds, double dt = DT) { run(static_cast<int>(seconds / dt + 0.5), dt); }

    TempDir dir;
    LogCapture log;
    eng::Runtime runtime;
    eng::Engine engine;
    std::shared_ptr<eng::Stage> stage =
        std::make_shared<eng::Stage>(eng::Size{game::StageSize::WIDTH, game::StageSize::HEIGHT});
    eng::SilentBackend* silent = nullptr;
    /// What the game asked of the sound manager.
    SoundLog audio;
    std::unique_ptr<eng::SoundManager> sound;
    // After the platform it points into; ends (the engine's state first) before it.
    TestSession session;
    long frames = 0;
    /// What the gameplay states showed: flashes, HUD events and messages, challenge events.
    GameplayLog shown{frames};
    std::shared_ptr<game::FingerState> state;
};

}  // namespace testsupport
