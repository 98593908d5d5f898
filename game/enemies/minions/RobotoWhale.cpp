/*
 * Waits until onWet() is called for the first time, which starts a single tweened swim along x and
 * unlocks the rest of update(). From then on, each frame plays a series of shrinking hops as a
 * change of scale. The shown view doubles as the wet or dry state: onWet() and onDry() switch it,
 * and update() reads it to decide whether to release sniffers.
 */
#include "game/enemies/minions/RobotoWhale.hpp"

#include <cmath>
#include <numbers>

#include "engine/anim/Tween.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/enemies/minions/RobotoSniffer.hpp"

namespace game {

RobotoWhale::RobotoWhale(Key key, double distanceX, double timeToGetThere)
    : Piece(key, "robotoWhale"), distanceX_(distanceX), timeToGetThere_(timeToGetThere) {}

void RobotoWhale::initThing() {
    Piece::initThing();
    setPeName("pe_roboto_whale");
    setLifePoints(LIFE);
}

void RobotoWhale::initViews() {
    Piece::initViews();
    img_desperate = addView(FingerAssets::getImageOrClip("img_roboto_whale_desperate", 12, true));
    img_idle = addView(FingerAssets::getImageOrClip("img_roboto_whale_idle", 12, true));
}

void RobotoWhale::afterConstruct() {
    Piece::afterConstruct();
    setScorePoints(POINTS);
    enableShadow("img_roboto_whale_shadow");
}

void RobotoWhale::initialize(const eng::Params* params) {
    Piece::initialize(params);
    setOutOfScreenDestructionDistance(WAITING_MARGIN);
    addToHudWarning();
}

// Returns true once the life is used up. The tap charge is passed on only if there is a current
// world.
bool RobotoWhale::hit(double value, double chargeValue) {
    setLife(life() - value);
    effectFlash(HIT_COLOR, HIT_FLASH);
    effectDistort(HIT_SHAKE_FORCE, HIT_SHAKE, EFFECT_DISTORT_SHAKE);
    if (auto* world = GameplayWorld::current()) world->chargeTap(chargeValue);
    return life() <= 0;
}

void RobotoWhale::onWet() {
    changeView(img_idle);
    // Later soakings change only the view; the swim, the wider margin and the sound happen once.
    if (moved_) return;
    moved_ = true;
    setOutOfScreenDestructionDistance(SWIMMING_MARGIN);
    auto tween = CustomRenderer::instance().gameClock().tween(this, timeToGetThere_, "easeOut");
    tween->bindTo(guard());
    // The end is relative to where the whale is now: from x 200, the default distance of -160
    // leads to 40.
    tween->to([this](double v) { setX(v); }, [this] { return x(); }, x() + distanceX_);
    SoundSystemProxy::playSound(SOUND, SOUND_VOLUME, SOUND_PAN);
}

void RobotoWhale::onDry() {
    changeView(img_desperate);
}

void RobotoWhale::update(double dt) {
    Piece::update(dt);
    if (!moved_ || killed()) return;

    // The count starts at 0.25 of an arc of 0.5, so the first hop begins at its top, with a scale
    // near 1.2.
    if (countZ_ < arcTime_) {
        countZ_ += dt;
        if (countZ_ > arcTime_) countZ_ = arcTime_;
    }
    // A hop that has run its time is over: sin(pi) is not exactly 0.
    heightZ_ = countZ_ >= arcTime_ ? 0 : std::sin(countZ_ * std::numbers::pi / arcTime_) * pinnacleZ_;
    if (heightZ_ > 0) {
        setUserScale(1 + heightZ_, 1 + heightZ_);
    } else {
        setUserScale(1, 1);
        // Each landing halves height and time: 0.2 over 0.5 s, then 0.1 over 0.25 s, then 0.05
        // over 0.125 s. That last height is not above the minimum, so the hops end there.
        if (pinnacleZ_ > PINNACLE_MINIMUM) {
            pinnacleZ_ /= 2;
            arcTime_ /= 2;
            countZ_ = 0;
        }
    }

    // Time in the water clears both counters, so the next stranding has a full batch of ten to
    // release.
    if (currentView() == img_idle) {
        timeSinceGeneratedSniffer_ = 0;
        numberOfGeneratedSniffers_ = 0;
    } else {
        timeSinceGeneratedSniffer_ += dt;
        if (timeSinceGeneratedSniffer_ > SNIFFER_PERIOD && numberOfGeneratedSniffers_ < MAX_SNIFFERS) {
            timeSinceGeneratedSniffer_ = 0;
            ++numberOfGeneratedSniffers_;
            // Each axis gets its own speed from -50 up to 50, so the sniffers scatter in all
            // directions.
            const double vx = eng::random01() * SNIFFER_SPEED_SPREAD - SNIFFER_SPEED_SPREAD / 2;
            const double vy = eng::random01() * SNIFFER_SPEED_SPREAD - SNIFFER_SPEED_SPREAD / 2;
            auto sniffer = Thing::create<RobotoSniffer>(vx, vy);
            sniffer->setPosition(x(), y() - SNIFFER_RISE);
        }
    }
}

}  // namespace game
