/*
 * Shows a number that counts up to a target in fixed time steps. updateScore() sets the target and
 * derives the step size; update() turns frame time into steps and also applies the width pulse and
 * the colour fade, so neither shows progress without it. tooSlow() replaces the number with a text
 * and locks out later score changes.
 */
#include "game/hud/Score.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/anim/Clock.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/Random.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/hud/HUD.hpp"
#include "game/utils/ColorOperations.hpp"

namespace game {

Score::Score(double width, double height, std::string text)
    : HudText({.width = width, .height = height, .text = std::move(text), .size = FONT_SIZE}) {
    // Centred so that the scaleX pulse widens the text evenly to both sides.
    setPivotX(width / 2);
}

// The minus sign is not counted in the width: -42 at width 5 gives "-00042". Longer numbers are
// kept whole. Negating as unsigned also handles the lowest 64-bit value.
std::string Score::zeroPad(std::int64_t number, int width) {
    std::string digits =
        std::to_string(number < 0 ? -static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number));
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return number < 0 ? "-" + digits : digits;
}

void Score::showNumber(std::int64_t value) {
    setText(zeroPad(value, DIGITS));
}

void Score::updateScore(std::int32_t amount, bool immediate) {
    if (isTooSlow_) return;
    targetScore_ = amount;
    // Taken in 64 bits, since the gap between two 32-bit scores can overflow 32.
    const std::int64_t difference = std::llabs(static_cast<std::int64_t>(targetScore_) - nowScore_);
    const double stepsToWin = SECONDS_TO_WIN / scoreDelay_;
    // If there were 50 steps, a gap of 1,230 would give 24 a step and a random range of 2. Small
    // gaps round down to 0, which update() makes up for.
    pointsGainMinimum_ = static_cast<std::int64_t>(std::floor(static_cast<double>(difference) / stepsToWin));
    pointsGainRandom_ = pointsGainMinimum_ / 10;
    if (immediate) {
        nowScore_ = targetScore_;
        showNumber(nowScore_);
        setScaleX(PULSE_SCALE);
    }
}

void Score::addScore(std::int32_t amount, bool immediate) {
    if (isTooSlow_) return;
    // Adds to the target, not to the number shown, so points gained during a count are not lost.
    const std::int64_t sum = static_cast<std::int64_t>(targetScore_) + amount;
    updateScore(static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX)), immediate);
}

void Score::update(double dt) {
    if (nowScore_ != targetScore_) {
        scoreCount_ += dt;
        // Unused time stays in scoreCount_, so a long frame takes several steps and the pace does
        // not depend on the frame rate.
        while (scoreCount_ > scoreDelay_ && nowScore_ != targetScore_) {
            scoreCount_ -= scoreDelay_;
            if (scoreDelayer_ % TICK_EVERY == 0) SoundSystemProxy::playSound(TICK_SOUND);
            ++scoreDelayer_;
            // Only gains are counted out; a lower target is taken in one step.
            if (nowScore_ > targetScore_) {
                nowScore_ = targetScore_;
            } else {
                const std::int64_t random =
                    pointsGainRandom_ > 0
                        ? static_cast<std::int64_t>(eng::random01() * static_cast<double>(pointsGainRandom_))
                        : 0;
                const std::int64_t left = static_cast<std::int64_t>(targetScore_) - nowScore_;
                // min() stops at the target and max() guarantees progress when the gain is 0. At
                // least 1 is left here, so that minimum cannot overshoot.
                nowScore_ = static_cast<std::int32_t>(
                    nowScore_ + std::max<std::int64_t>(1, std::min(random + pointsGainMinimum_, left)));
            }
        }
        showNumber(nowScore_);
    }
    if (scaleX() > 1) setScaleX(std::max(1.0, scaleX() - PULSE_SHRINK * dt));
    // Colours are mixed only while the tweener moves. Once it stands still endColor_ is enforced,
    // which undoes a setColor() made from outside.
    if (!colorTweenerBefore_ || *colorTweenerBefore_ != colorTweener_) {
        setColor(ColorOperations::compose(endColor_, beginColor_, colorTweener_));
        colorTweenerBefore_ = colorTweener_;
    } else if (color() != endColor_) {
        setColor(endColor_);
    }
}

void Score::tooSlow() {
    // Must precede the flag, which would make updateScore() return early. The lines after it undo
    // its pulse and replace the zeros it wrote.
    updateScore(0, true);
    setScaleX(1);
    changeColor(TOO_SLOW_COLOR, TOO_SLOW_FADE, "easeOut");
    isTooSlow_ = true;
    setText(TOO_SLOW_TEXT);
}

void Score::immediateUpdate() {
    nowScore_ = targetScore_;
    showNumber(nowScore_);
}

double Score::scoreCompletionRatio() const {
    // Counts as complete, which also avoids dividing by zero.
    if (targetScore_ <= 0) return 1;
    return static_cast<double>(nowScore_) / targetScore_;
}

// Fades from whatever colour shows now. Earlier tweens are removed so that two do not drive
// colorTweener_ together; without a clock the fade is finished at once.
void Score::changeColor(std::uint32_t newColor, double time, const char* transition) {
    colorTweener_ = 0;
    beginColor_ = color();
    endColor_ = newColor & 0xFFFFFF;
    auto* clock = HUD::clock();
    if (!clock) {
        colorTweener_ = 1;
        return;
    }
    clock->removeTweens(this);
    auto self = std::static_pointer_cast<Score>(shared_from_this());
    clock->tween(self, time, eng::Transition(transition))
        ->fromTo([this](double v) { colorTweener_ = v; }, 0, 1);
}

}  // namespace game
