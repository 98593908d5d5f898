/*
 * Plays a queue of spoken lines on one clock. A line added to an empty queue begins at once; the
 * others begin from update, when those before them have had their time. Callbacks run as a line
 * begins and may change the queue.
 */
#include "game/adornments/people/bossIntro/BossSpeech.hpp"

#include <utility>

#include "game/FingerState.hpp"
#include "game/hud/HUD.hpp"

namespace game {

// "Go on" at 0.01 with a wait of 1 takes 4 * 4 * 0.01 + 1 = 1.16 s.
double BossSpeech::lineTime(const std::string& text, double secPerLetter, double delayAfter) {
    std::size_t letters = 0;
    for (const char c : text)
        if (c != ' ') ++letters;
    return static_cast<double>(letters) * LETTER_TIME_FACTOR * secPerLetter + delayAfter;
}

void BossSpeech::addText(const std::string& text, double secPerLetter, double delayAfter,
                         std::function<void()> onBegin) {
    lines_.push_back({text, lineTime(text, secPerLetter, delayAfter), std::move(onBegin)});
    if (lines_.size() == 1) {
        elapsed_ = 0;
        beginFront();
    }
}

void BossSpeech::flushTexts() {
    lines_.clear();
    elapsed_ = 0;
}

void BossSpeech::beginFront() {
    while (!lines_.empty() && !lines_.front().begun) {
        auto& line = lines_.front();
        line.begun = true;
        if (auto* state = FingerState::state())
            state->headsUpDisplay().announceEvent(EVENT_CLASS, line.text, "");
        if (onLineBegins) onLineBegins();
        // The callbacks may drop or queue lines: read the front anew.
        if (line.onBegin) {
            // Moved out first: the callback may flush the queue and destroy the line holding it.
            auto once = std::move(line.onBegin);
            once();
        }
    }
}

void BossSpeech::update(double dt) {
    if (lines_.empty()) return;
    elapsed_ += dt;
    while (!lines_.empty() && elapsed_ >= lines_.front().time) {
        // The excess carries over: after a 1 s line, a dt of 1.2 starts the next one 0.2 s in.
        elapsed_ -= lines_.front().time;
        lines_.pop_front();
        beginFront();
    }
}

}  // namespace game
