#pragma once

#include <cstddef>
#include <map>
#include <memory>

#include "app/AudioRecord.hpp"
#include "app/DumpProvider.hpp"
#include "app/GameplayRecord.hpp"
#include "app/History.hpp"
#include "app/RunOptions.hpp"
#include "engine/core/SignalGuard.hpp"

namespace eng {
class Engine;
class FakeGameService;
class SoundManager;
}  // namespace eng

namespace app {

/// What the headless runner observes of a run, kept here and not in the game: it listens to the signals and
/// hooks the game has from its construction on, keeps each history bounded, and writes the dump's fields.
/// Built by the host after the session starts; it must end before the session does.
class Recorder final : public DumpProvider {
  public:
    /// `sound` is observed only when `recordSound` (the headless run; a window build builds no records).
    Recorder(eng::Engine& engine, eng::SoundManager& sound, bool recordSound, ServiceKind service,
             std::shared_ptr<eng::FakeGameService> fakeService);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    /// A frame begins (events are stamped with its number from now on) and ends.
    void frameBegun(long frame);
    void frameEnded();

    Json screen() const override;
    Json ui() const override;
    Json game() const override { return gameplay_.game(); }
    Json hud() const override { return gameplay_.hud(); }
    Json input() const override;
    Json audio() const override;
    Json store() const override;
    Json report() const override;
    Json http() const override { return http_.json(); }
    Json service() const override;
    Json notices() const override { return notices_.json(); }
    Json dialogs() const override;

  private:
    void stampServiceCalls() const;

    eng::Engine& engine_;
    long frame_ = 0;
    AudioRecord audio_;
    GameplayRecord gameplay_;
    History notices_;
    History http_;
    std::map<int, Json> dialogs_;  // by id, in the order they opened
    ServiceKind serviceKind_;
    std::shared_ptr<eng::FakeGameService> fakeService_;
    mutable std::size_t serviceCallsSeen_ = 0;
    mutable History serviceCalls_;
    eng::SignalGuard guard_;
};

}  // namespace app
