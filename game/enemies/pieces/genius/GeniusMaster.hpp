#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/enemies/pieces/genius/NoteTrio.hpp"

namespace game {

class GeniusButton;

/// The colour-memory game: it plays a tune of colour notes on its buttons, then waits for the player to
/// touch buttons of the same colours in the same order, and tells its owner of a win or a miss. Each new
/// game's tune is the last one with notes added at its end. It has no clock: the owner calls update every
/// frame. Made with std::make_shared (its buttons reach it through a weak reference).
class GeniusMaster final : public std::enable_shared_from_this<GeniusMaster> {
  public:
    enum class State { Game = 0, PlayingNotes = 1, Idle = 2 };
    using Callback = std::function<void()>;

    static constexpr double NOTE_DELTA_TIME = 1;
    static constexpr double NOTE_DURATION = 0.5;
    /// Seconds after the tune's last note before it plays again.
    static constexpr double DELAY_TO_REPEAT = 5;

    GeniusMaster(Callback onPlayerWinFunction, Callback onPlayerMissFunction, Callback playerMayPlayCallback);

    /// A new button of the colour, wired to this game; the owner mounts it.
    std::shared_ptr<GeniusButton> generateButton(std::uint32_t color);
    /// A game of that many notes: new random notes fill the tune up to it (a shorter game plays the tune's
    /// first notes), then the tune plays.
    void playRandomSong(int numberOfNotes);
    void update(double timeDelta);
    /// Every button of the colour lit for that long, each sounding unless lit already.
    void playButtons(std::uint32_t color, double duration);
    /// Every button electrified, or freed.
    void setShocks(bool on = true);
    /// Idle; the shocks stay as they are.
    void stop();

    State state() const { return state_; }
    const std::vector<NoteTrio>& notesToPlayList() const { return notesToPlayList_; }
    int notesToPlayAmount() const { return notesToPlayAmount_; }
    int waitingButtonPressCurrent() const { return waitingButtonPressCurrent_; }
    int currentNoteToPlay() const { return currentNoteToPlay_; }
    double timeSinceLastNote() const { return timeSinceLastNote_; }
    /// The live buttons of a colour, in the order they were made.
    std::vector<GeniusButton*> buttons(std::uint32_t color) const;
    /// A button was touched (the buttons call it).
    void onButtonPressed(std::uint32_t color);

  private:
    void setState(State state);
    std::vector<eng::Ref<GeniusButton>>* listOf(std::uint32_t color);
    const std::vector<eng::Ref<GeniusButton>>* listOf(std::uint32_t color) const;

    Callback onPlayerWinFunction_;
    Callback onPlayerMissFunction_;
    Callback playerMayPlayCallback_;
    State state_ = State::Idle;
    std::vector<eng::Ref<GeniusButton>> buttonsYellow_;
    std::vector<eng::Ref<GeniusButton>> buttonsGreen_;
    std::vector<eng::Ref<GeniusButton>> buttonsRed_;
    std::vector<eng::Ref<GeniusButton>> buttonsBlue_;
    std::vector<NoteTrio> notesToPlayList_;
    int notesToPlayAmount_ = 0;
    int waitingButtonPressCurrent_ = 0;
    int currentNoteToPlay_ = 0;
    double timeSinceLastNote_ = 0;
};

}  // namespace game
