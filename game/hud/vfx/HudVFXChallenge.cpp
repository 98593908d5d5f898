#include "game/hud/vfx/HudVFXChallenge.hpp"

#include <cmath>
#include <cstdio>
#include <utility>

#include "game/FingerState.hpp"
#include "game/SoundSystemProxy.hpp"

namespace game {
namespace {

std::string number(double v) {
    char buf[64];
    if (v == std::floor(v))
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

}  // namespace

HudVFXChallenge::HudVFXChallenge(Key key, std::string instruction, bool hasTimeCounter,
                                 std::optional<std::string> imgShowTextureName)
    : HUDVFX(key),
      instruction_(std::move(instruction)),
      hasTimeCounter_(hasTimeCounter),
      imgShowTextureName_(std::move(imgShowTextureName)) {}

void HudVFXChallenge::onAdded() {
    FingerState::shakeScreen(2, 0.5);
    FingerState::screenFlash(0xFFFFFF);
    SoundSystemProxy::playSound("sfx_vox_challenge");
}

void HudVFXChallenge::updatePoints(double score, double scorePar, bool winning) {
    pointsText_ = number(score) + " / " + number(scorePar);
    winning_ = winning;
}

void HudVFXChallenge::updateTime(double seconds) {
    if (!hasTimeCounter_) return;
    const int total = static_cast<int>(std::floor(std::max(0.0, seconds)));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", total / 60, total % 60);
    timeText_ = buf;
}

void HudVFXChallenge::update(double dt) {
    time_ += dt;
    if (time_ >= DO_IT_DELAY) title_ = "DO IT!";
}

}  // namespace game
