#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/History.hpp"
#include "app/Json.hpp"
#include "engine/core/SignalGuard.hpp"

namespace eng {
class Engine;
}

namespace game {
class Finger;
class FingerState;
class HUD;
class Level;
}  // namespace game

namespace app {

/// The dump's "game" and "hud" while a gameplay state runs: its live values, read at dump time, and what it
/// did, heard from its signals from the end of its initialisation on (flashes, objects made, the gameplay
/// signals, the challenges, the HUD's effects and messages). Each new gameplay state starts new records.
class GameplayRecord final {
  public:
    /// `frame` is the host's count of frames completed, read at each event.
    explicit GameplayRecord(const long& frame);
    GameplayRecord(const GameplayRecord&) = delete;
    GameplayRecord& operator=(const GameplayRecord&) = delete;

    /// Null outside a gameplay state.
    Json game() const;
    Json hud() const;
    /// The actions the touch layer raised.
    static Json input(const eng::Engine* engine);
    /// The avatar as the dump shows it.
    static Json finger(const game::Finger& finger);
    /// The end screen as the dump shows it; null without one.
    static Json endScreen(const game::HUD& hud);

  private:
    void begin(game::FingerState& state);
    Json stamped(std::initializer_list<Json> rest) const;
    /// The Survival level's part of the dump, or null for any other level.
    Json survival(const game::Level& level) const;

    const long& frame_;
    // Objects made per class, keyed by the class's kept name (one copy per name for the run) and sorted by
    // its address; room for a game's classes ahead, so a class first made late in play costs nothing.
    static constexpr std::size_t kMadeRoom = 256;
    std::vector<std::pair<const std::string*, std::size_t>> made_;
    History flashes_;
    std::size_t fingerEnterScreen_ = 0;
    std::size_t everyoneShouldDie_ = 0;
    History addPoints_;
    History challenges_;
    History runChanges_;
    History events_;
    History messages_;
    eng::SignalGuard guard_;
    // Bound to the state being recorded; a new state releases it.
    eng::SignalGuard stateGuard_;
};

}  // namespace app
