#include "game/hud/HUD.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/Clock.hpp"
#include "engine/core/Log.hpp"
#include "game/CustomRenderer.hpp"
#include "game/database/DBLevelInfo.hpp"
#include "game/hud/vfx/HUDVFX.hpp"
#include "game/levels/LevelEntry.hpp"

namespace game {

namespace {

std::string padded(std::int64_t value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%07lld", static_cast<long long>(std::max<std::int64_t>(value, 0)));
    return buf;
}

std::string clockText(double seconds) {
    const auto whole = static_cast<long long>(std::floor(seconds));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", whole / 60, whole % 60);
    return buf;
}

}  // namespace

HUD::HUD() {
    setName("HUD");
    if (auto* old = CustomRenderer::hudClock()) old->purge();
    clock_ = std::make_shared<eng::Clock>();
    CustomRenderer::setHudClock(clock_);
    backLayer_ = std::make_shared<eng::Sprite>();
    frontLayer_ = std::make_shared<eng::Sprite>();
    addChild(backLayer_);
    addChild(frontLayer_);
}

HUD::~HUD() = default;

eng::Clock* HUD::clock() {
    return CustomRenderer::hudClock();
}

void HUD::update(double timeDelta) {
    // Last added first; an effect marked killed leaves right after its own update.
    for (std::size_t i = effects_.size(); i-- > 0;) {
        if (i >= effects_.size()) continue;
        auto effect = effects_[i];
        effect->update(timeDelta);
        if (effect->kill) {
            effect->removeFromParent();
            auto it = std::find(effects_.begin(), effects_.end(), effect);
            if (it != effects_.end()) effects_.erase(it);
        }
    }
    if (combo_.fading) {
        combo_.alpha -= 10 * timeDelta;
        if (combo_.alpha <= 0) {
            combo_.alpha = 0;
            combo_.visible = false;
            combo_.fading = false;
        }
    }
}

void HUD::appearEverything() {
    setVisible(true);
}

void HUD::deleteStuff() {
    removeChildren();
    effects_.clear();
}

void HUD::addHudVFX(std::shared_ptr<HUDVFX> effect) {
    (effect->isInFront() ? frontLayer_ : backLayer_)->addChild(effect);
    announceEvent(effect->className(), effect->text1(), effect->text2());
    effects_.push_back(std::move(effect));
}

void HUD::setDisplayScore(std::int64_t value) {
    if (score_.isTooSlow) return;
    score_.text = padded(value);
}

void HUD::tooSlow() {
    score_.text = padded(0);
    score_.text = "NO POINTS";
    score_.color = TOO_SLOW_COLOR;
    score_.isTooSlow = true;
}

void HUD::setDisplayScoreBuffer(double value, double multiplier) {
    if (!combo_.visible) return;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%lld x%.1f", static_cast<long long>(value), multiplier);
    combo_.text = buf;
    combo_.disappearing = false;
}

void HUD::setDisplayScoreBufferVisible(bool on) {
    combo_.visible = on;
    if (on) {
        combo_.alpha = 1;
        combo_.fading = false;
    }
}

void HUD::setDisplayScoreBufferDisappearing(bool on) {
    combo_.disappearing = on;
}

void HUD::fadeComboScore() {
    combo_.fading = true;
}

void HUD::updateTime(double time, bool redMark) {
    if (time < 0) {
        watch_.text = "00:00";
        watch_.color = WATCH_RED;
        return;
    }
    if (redMark && time < 30) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(time),
                      static_cast<int>(time * 100) % 100);
        watch_.text = buf;
        watch_.color = WATCH_RED;
        return;
    }
    watch_.text = clockText(time);
    watch_.color = 0xFFFFFF;
}

void HUD::updateWeaponMeter(int, std::uint32_t, int, int, double) {}
void HUD::disableMeter(int) {}
void HUD::powerUpAcquired(int, double, double, std::uint32_t) {}
void HUD::appearBossBar(double) {}
void HUD::dramaHurt(double) {}
void HUD::dramaLose(double) {}
void HUD::addWarningThing(const std::shared_ptr<eng::GameObject>&) {}

void HUD::resultsScreen(const LevelEntry& lvlEntry, double points, double life, std::int64_t time,
                        std::function<void()> retryFunc, std::function<void()> continueFunc,
                        std::function<void()> leaveFunc, std::int32_t currentHighscore) {
    if (isShowingAnEndScreen()) return;
    end_.kind = EndKind::Results;
    end_.title = "Results";
    end_.points = points;
    end_.life = life;
    end_.time = time;
    end_.highscore = currentHighscore;
    end_.par = lvlEntry.parTime;
    end_.stars = lvlEntry.getNStarsFor(DBLevelInfo::toHighscore(points));
    end_.retry = std::move(retryFunc);
    end_.next = std::move(continueFunc);
    end_.leave = std::move(leaveFunc);
    announceEvent("ResultsScreen", end_.title, "");
}

void HUD::gameOverScreen(std::function<void()> retryFunc, std::function<void()> leaveFunc) {
    if (isShowingAnEndScreen()) return;
    end_.kind = EndKind::GameOver;
    end_.title = "Game Over";
    end_.retry = std::move(retryFunc);
    end_.leave = std::move(leaveFunc);
    announceEvent("GameOverScreen", end_.title, "");
}

void HUD::getResultsReady() {
    if (end_.kind != EndKind::Results) {
        eng::log::debug("WARNING: results are not being shown");
        return;
    }
    end_.resultsReady = true;
}

void HUD::getResultsScoreReady() {
    if (end_.kind == EndKind::Results) end_.scoreReady = true;
}

void HUD::pressRetry() {
    if (end_.retry) end_.retry();
}

void HUD::pressContinue() {
    if (end_.next) end_.next();
}

void HUD::pressLeave() {
    if (end_.leave) end_.leave();
}

void HUD::announceEvent(const std::string& className, const std::string& text1, const std::string& text2) {
    eventShown.dispatch(className, text1, text2);
}

void HUD::announceMessage(const std::string& text, std::uint32_t color) {
    messageShown.dispatch(text, color);
}

}  // namespace game
