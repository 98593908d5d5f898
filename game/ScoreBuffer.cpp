/*
 * Collects combo points in a buffer and moves them into the level score when a countdown ends.
 * Each add restarts the countdown and raises the multiplier, countDown runs it off and calls
 * payOut, and settle pays out early. A multiplier of 0 marks that no combo is running.
 */
#include "game/ScoreBuffer.hpp"

#include <cmath>
#include <string>

#include "game/GlobalSignals.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/vfx/HudVfxLoseScore.hpp"
#include "game/hud/vfx/HudVfxWinScore.hpp"

namespace game {

// signals_ refers to the caller's shared_ptr itself, so a pointer filled in later is seen here;
// that shared_ptr must outlive this object.
ScoreBuffer::ScoreBuffer(HUD& hud, const std::shared_ptr<GlobalSignals>& signals)
    : hud_(hud), signals_(signals) {}

void ScoreBuffer::add(double amount) {
    // Adding 100 and then 55 gives a buffer of 155 at 1.1, which raises the level score by
    // floor(170.5) = 170.
    multiplier_ = multiplier_ == 0 ? 1 : multiplier_ + SCORE_MULTIPLIER_STEP;
    countdown_ = SCORE_BUFFER_TIME;
    buffer_ += amount;
    hud_.setDisplayScoreBuffer(buffer_, multiplier_);
}

void ScoreBuffer::addImmediately(std::int32_t points) {
    level_ += points;
    if (signals_) signals_->addPointsSignal.dispatch(static_cast<double>(points));
    hud_.setDisplayScore(static_cast<std::int64_t>(std::floor(level_)));
}

void ScoreBuffer::showCombo() {
    if (countdown_ < SCORE_BUFFER_TIME * 0.5) hud_.setDisplayScoreBufferDisappearing(true);
    if (countdown_ > 0) hud_.setDisplayScoreBufferVisible(true);
}

void ScoreBuffer::countDown(double timeDelta) {
    if (countdown_ <= 0) return;
    countdown_ -= timeDelta;
    if (countdown_ <= 0) {
        // With the countdown at 0 the guard above returns, so one countdown pays out only once.
        countdown_ = 0;
        payOut();
    }
}

void ScoreBuffer::payOut() {
    const double product = buffer_ * multiplier_;
    const double floored = std::floor(product);
    level_ += floored;
    if (signals_) signals_->addPointsSignal.dispatch(product);
    // After lose the buffer is empty, so the pay-out adds 0 and makes no score effect.
    if (buffer_ != 0) {
        if (tooSlow())
            HUDVFX::make<HudVfxLoseScore>(std::to_string(static_cast<std::int64_t>(floored)), false);
        else
            HUDVFX::make<HudVfxWinScore>(std::to_string(static_cast<std::int64_t>(floored)));
    }
    hud_.fadeComboScore();
    hud_.setDisplayScore(static_cast<std::int64_t>(std::floor(level_)));
    buffer_ = 0;
    multiplier_ = 0;
}

void ScoreBuffer::lose() {
    if (buffer_ != 0)
        HUDVFX::make<HudVfxLoseScore>(
            std::to_string(static_cast<std::int64_t>(std::floor(buffer_ * multiplier_))), true);
    hud_.fadeComboScore();
    buffer_ = 0;
    multiplier_ = 0;
}

void ScoreBuffer::settle() {
    if (buffer_ == 0) return;
    // Stops the countdown so that the next countDown does not pay out a second time.
    countdown_ = 0;
    payOut();
}

bool ScoreBuffer::tooSlow() const {
    return hud_.isTooSlow();
}

}  // namespace game
