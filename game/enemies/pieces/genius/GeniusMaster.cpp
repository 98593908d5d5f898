/*
 * Plays a sequence of coloured notes on the buttons and checks the player's touches against it.
 * playRandomSong fills the list and enters PlayingNotes; update then lights one note at a time,
 * turns the shocks off after the last and repeats the tune until a button reports a touch. That
 * touch arrives in onButtonPressed through the callback bound in generateButton, moves the state
 * to Game and is judged as the first note. A completed sequence or a wrong colour returns the
 * state to Idle.
 */
#include "game/enemies/pieces/genius/GeniusMaster.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "game/Thing.hpp"
#include "game/enemies/pieces/genius/GeniusButton.hpp"

namespace game {

GeniusMaster::GeniusMaster(Callback onPlayerWinFunction, Callback onPlayerMissFunction,
                           Callback playerMayPlayCallback)
    : onPlayerWinFunction_(std::move(onPlayerWinFunction)),
      onPlayerMissFunction_(std::move(onPlayerMissFunction)),
      playerMayPlayCallback_(std::move(playerMayPlayCallback)) {}

std::vector<eng::Ref<GeniusButton>>* GeniusMaster::listOf(std::uint32_t color) {
    switch (color) {
        case GeniusButton::COLOR_YELLOW:
            return &buttonsYellow_;
        case GeniusButton::COLOR_GREEN:
            return &buttonsGreen_;
        case GeniusButton::COLOR_RED:
            return &buttonsRed_;
        case GeniusButton::COLOR_BLUE:
            return &buttonsBlue_;
        default:
            return nullptr;
    }
}

const std::vector<eng::Ref<GeniusButton>>* GeniusMaster::listOf(std::uint32_t color) const {
    return const_cast<GeniusMaster*>(this)->listOf(color);
}

std::vector<GeniusButton*> GeniusMaster::buttons(std::uint32_t color) const {
    std::vector<GeniusButton*> out;
    // Killed and vanished buttons are skipped here, not erased from the list.
    if (const auto* list = listOf(color))
        for (const auto& b : *list)
            if (auto* button = b.get(); button && !button->killed()) out.push_back(button);
    return out;
}

std::shared_ptr<GeniusButton> GeniusMaster::generateButton(std::uint32_t color) {
    // Weak, so a button does not keep the master alive and its touches do nothing once the master
    // is gone.
    std::weak_ptr<GeniusMaster> weak = weak_from_this();
    auto button = Thing::create<GeniusButton>(
        [weak](std::uint32_t c) {
            if (auto master = weak.lock()) master->onButtonPressed(c);
        },
        color);
    if (auto* list = listOf(color)) list->emplace_back(button);
    return button;
}

void GeniusMaster::setState(State state) {
    // No same-value guard: a tune asked for while one plays starts over.
    state_ = state;
    if (state == State::Game) waitingButtonPressCurrent_ = 0;
    if (state == State::PlayingNotes) {
        currentNoteToPlay_ = 0;
        timeSinceLastNote_ = 0;
    }
}

void GeniusMaster::playRandomSong(int numberOfNotes) {
    notesToPlayAmount_ = std::max(numberOfNotes, 0);
    // 0 blue, 1 green, 2 red, 3 yellow.
    static constexpr std::uint32_t COLORS[] = {GeniusButton::COLOR_BLUE, GeniusButton::COLOR_GREEN,
                                               GeniusButton::COLOR_RED, GeniusButton::COLOR_YELLOW};
    // Earlier notes stay, so asking for 3 and then 4 replays the same three and adds one. After 4,
    // asking for 2 uses only the first two.
    while (static_cast<int>(notesToPlayList_.size()) < notesToPlayAmount_)
        notesToPlayList_.push_back({COLORS[eng::randomIndex(4)], NOTE_DELTA_TIME, NOTE_DURATION});
    setState(State::PlayingNotes);
}

void GeniusMaster::update(double timeDelta) {
    if (state_ != State::PlayingNotes) return;
    timeSinceLastNote_ += timeDelta;
    if (currentNoteToPlay_ >= notesToPlayAmount_) {
        if (timeSinceLastNote_ >= DELAY_TO_REPEAT) {
            currentNoteToPlay_ = 0;
            timeSinceLastNote_ = 0;
        }
        return;
    }
    const auto& note = notesToPlayList_[static_cast<std::size_t>(currentNoteToPlay_)];
    if (note.deltaTime > timeSinceLastNote_) return;
    playButtons(note.noteColor, note.duration);
    ++currentNoteToPlay_;
    // Reset to 0 rather than reduced by deltaTime: a long frame plays one note and delays the rest
    // instead of bunching them.
    timeSinceLastNote_ = 0;
    // Reached at the end of each repeat too, so the callback can come more than once per tune.
    if (currentNoteToPlay_ == notesToPlayAmount_) {
        setShocks(false);
        if (playerMayPlayCallback_) playerMayPlayCallback_();
    }
}

void GeniusMaster::playButtons(std::uint32_t color, double duration) {
    for (auto* button : buttons(color)) button->pressFor(duration);
}

void GeniusMaster::setShocks(bool on) {
    for (const std::uint32_t color : {GeniusButton::COLOR_BLUE, GeniusButton::COLOR_GREEN,
                                      GeniusButton::COLOR_RED, GeniusButton::COLOR_YELLOW})
        for (auto* button : buttons(color)) on ? button->shockOn() : button->shockOff();
}

void GeniusMaster::stop() {
    setState(State::Idle);
}

void GeniusMaster::onButtonPressed(std::uint32_t color) {
    if (state_ == State::PlayingNotes) setState(State::Game);
    if (state_ != State::Game) return;
    const auto index = static_cast<std::size_t>(waitingButtonPressCurrent_);
    if (notesToPlayAmount_ > 0 && index < notesToPlayList_.size() &&
        notesToPlayList_[index].noteColor == color) {
        ++waitingButtonPressCurrent_;
        // With 3 notes, the third right touch raises the index from 2 to 3 and wins.
        if (waitingButtonPressCurrent_ == notesToPlayAmount_) {
            if (onPlayerWinFunction_) onPlayerWinFunction_();
            // Set after the callback, so Idle replaces any state the callback chose.
            setState(State::Idle);
        }
        return;
    }
    if (onPlayerMissFunction_) onPlayerMissFunction_();
    setState(State::Idle);
    // The next tune's last note turns the shocks off again.
    setShocks(true);
}

}  // namespace game
