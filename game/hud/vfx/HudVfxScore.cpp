/*
 * Runs three short HUD effects that fix their texts at construction and end themselves from update
 * once their time is used up; the two score effects also play a sound when added.
 */
#include "game/hud/vfx/HudVfxScore.hpp"

#include "game/SoundSystemProxy.hpp"
#include "game/utils/StringOperations.hpp"

namespace game {

HudVfxWinScore::HudVfxWinScore(std::int64_t score)
    : text_(StringOperations::separateScoreString(std::to_string(score))) {}

// The sound belongs to being added, not to construction, so an effect that is made but not added
// stays silent.
void HudVfxWinScore::onAdded() {
    SoundSystemProxy::playSound("sfx_win_points");
}

void HudVfxWinScore::update(double dt) {
    time_ += dt;
    if (time_ >= DURATION) die();
}

HudVfxLoseScore::HudVfxLoseScore(std::int64_t score, bool withSound)
    : text_(StringOperations::separateScoreString(std::to_string(score))), withSound_(withSound) {}

void HudVfxLoseScore::onAdded() {
    if (withSound_) SoundSystemProxy::playSound("sfx_lose_points");
}

void HudVfxLoseScore::update(double dt) {
    time_ += dt;
    if (time_ >= DURATION) die();
}

HudVfxBossName::HudVfxBossName(std::string title, std::string subTitle, double duration)
    : title_(std::move(title)), subTitle_(std::move(subTitle)), timeLeft_(duration) {}

void HudVfxBossName::update(double dt) {
    // Counts down from the given duration, so a duration of zero or less ends the banner at its
    // first update.
    timeLeft_ -= dt;
    if (timeLeft_ <= 0) die();
}

}  // namespace game
