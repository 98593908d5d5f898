/*
 * Flies a screen-locked rocket toward the middle of the stage while its view grows from nothing,
 * then takes a life from the avatar, hits the foreground, shakes the screen and dies. The rockets
 * of one gameplay share a single black quad: afterConstruct creates it when there is none and
 * darkens it, destroy lightens it again. The rocket also moves its master to a group above the
 * quad for as long as it lives, and destroy gives the old group back. Growth must finish before
 * the strike countdown starts.
 */
#include "game/powers/PowerSpiritAttackRocket.hpp"

#include "engine/anim/Clock.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "game/CustomRenderer.hpp"
#include "game/Finger.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/Session.hpp"
#include "game/StageSize.hpp"

namespace game {

namespace {

// The highlight of one gameplay, shared by its rockets.
struct SharedHighlight {
    // Empty until a rocket needs the quad, and empty again after flushHighlight, so a holder
    // without a quad is a normal state.
    std::shared_ptr<PowerSpiritAttackRocket::BlackHighlight> quad;
};

ServiceSlot<SharedHighlight> shared("PowerSpiritAttackRocket");

eng::Clock& gameClock() {
    return CustomRenderer::instance().gameClock();
}

}  // namespace

// ---- the highlight ----------------------------------------------------------------------------------------

PowerSpiritAttackRocket::BlackHighlight::BlackHighlight()
    : eng::GameObject("spirit_rocket_black_quad_highlight"),
      quad_(std::make_shared<eng::Quad>(StageSize::WIDTH, StageSize::HEIGHT, 0x000000)) {
    setClassName("BlackHighlight");
    // Starts transparent and hidden, so the first darken fades in from alpha 0. It is not
    // touchable, because a quad as large as the stage would otherwise take the touches.
    quad_->setAlpha(0);
    quad_->setVisible(false);
    quad_->setTouchable(false);
    setView(quad_);
    setGroup(HIGHLIGHT_GROUP);
}

// Both tweens are keyed by addresses inside this object and write through a raw quad pointer, so
// they have to leave the clock before the members are gone.
PowerSpiritAttackRocket::BlackHighlight::~BlackHighlight() {
    gameClock().removeTweens(&darkening_);
    gameClock().removeTweens(&lightening_);
}

void PowerSpiritAttackRocket::BlackHighlight::update(double dt) {
    eng::GameObject::update(dt);
    // Fixed on the screen.
    if (auto* world = GameplayWorld::current()) {
        // Positions are in world coordinates, so following the camera every update is what holds
        // the quad still on the screen.
        const Vector2D camera = world->cameraPosition();
        setPosition(camera.x, camera.y);
    }
}

// Read from the clock instead of a flag: it tells whether the darkening tween is registered, not
// whether the quad is dark.
bool PowerSpiritAttackRocket::BlackHighlight::getToBeVisible() const {
    return gameClock().containsTweens(&darkening_);
}

bool PowerSpiritAttackRocket::BlackHighlight::getToBeInvisible() const {
    return gameClock().containsTweens(&lightening_);
}

double PowerSpiritAttackRocket::BlackHighlight::alpha() const {
    return quad_->alpha();
}

void PowerSpiritAttackRocket::BlackHighlight::darken() {
    if (getToBeVisible()) return;
    // The opposite tween goes first, or both would write the same alpha and its completion could
    // hide the quad in the middle of the darkening.
    gameClock().removeTweens(&lightening_);
    quad_->setVisible(true);
    auto* q = quad_.get();
    // The tween reads its start from the quad, so a half-faded quad darkens from its present alpha
    // without a jump.
    gameClock()
        .tween(&darkening_, DARKEN_TIME, "easeOut")
        ->to([q](double v) { q->setAlpha(v); }, [q] { return q->alpha(); }, DARK_ALPHA);
}

void PowerSpiritAttackRocket::BlackHighlight::lighten() {
    if (getToBeInvisible()) return;
    gameClock().removeTweens(&darkening_);
    auto* q = quad_.get();
    // Hiding waits for the end of the fade; darken has to make the quad visible again for that
    // reason.
    gameClock()
        .tween(&lightening_, LIGHTEN_TIME, "easeIn")
        ->to([q](double v) { q->setAlpha(v); }, [q] { return q->alpha(); }, 0.0)
        .setOnComplete([q] { q->setVisible(false); });
}

// ---- the rocket -------------------------------------------------------------------------------------------

PowerSpiritAttackRocket::PowerSpiritAttackRocket(Key key, eng::Ref<Thing> master, double x, double y)
    : Power(key, "SpiritAttackRocket"), master_(std::move(master)), startX_(x), startY_(y) {}

void PowerSpiritAttackRocket::initThing() {
    Power::initThing();
    // Maps the random share to either direction: 0.25 gives -50 degrees per second, 0.75 gives 50.
    rotationSpeed_ = (eng::random01() * 2 - 1) * MAX_SPIN;
}

void PowerSpiritAttackRocket::initViews() {
    auto clip = FingerAssets::getImageOrClip("img_rocket_coming", CLIP_FPS);
    // With the pivot in the middle, growth and spin leave the centre of the rocket in place.
    clip->setPivotX(clip->width() / 2);
    clip->setPivotY(clip->height() / 2);
    addView(clip);
}

PowerSpiritAttackRocket::BlackHighlight* PowerSpiritAttackRocket::highlight() {
    auto* found = shared.find();
    return found ? found->quad.get() : nullptr;
}

void PowerSpiritAttackRocket::flushHighlight() {
    if (auto* found = shared.find()) found->quad.reset();
}

// The shared quad has to exist before darken is called at the end. Outside a gameplay none is made
// here, so highlight may return null and the rocket then flies without darkening.
void PowerSpiritAttackRocket::afterConstruct() {
    Power::afterConstruct();
    auto* world = GameplayWorld::current();
    auto* session = Session::current();
    if (world && session && session->inGameplay()) {
        auto* holder = shared.find();
        if (!holder) holder = &session->startGameplay(shared, std::make_unique<SharedHighlight>());
        if (!holder->quad) {
            holder->quad = std::make_shared<BlackHighlight>();
            world->addObject(holder->quad);
        }
    }
    // From here on fixedX and fixedY hold the screen position that update moves.
    lockInScreen(startX_, startY_);
    fixItselfInScreen();
    if (Thing* master = master_.get()) {
        mastersOldGroup_ = master->group();
        master->setGroup(MASTER_GROUP);
    }
    setGroup(ROCKET_GROUP);
    if (auto* h = highlight()) h->darken();
    // Keeps the rocket from showing at full size before the first update sets its scale.
    if (const auto& view = shownView()) view->setScale(0);
}

void PowerSpiritAttackRocket::update(double dt) {
    // The step depends on the number of updates, not on dt. From x = 0 the rocket gets to 0.05 of
    // the width, then 0.095, closing in on 0.5 ever more slowly.
    fixedX = fixedX * APPROACH_KEEP + StageSize::WIDTH * (1 - APPROACH_KEEP) / 2;
    fixedY = fixedY * APPROACH_KEEP + StageSize::HEIGHT * (1 - APPROACH_KEEP) / 2;
    if (growthTime_ < TIME_TO_GET_TO_SCREEN) {
        growthTime_ += dt;
        setRotation(rotation() + dt * rotationSpeed_);
    } else {
        // The last growth step may overshoot the limit; this clamp brings the scale to exactly
        // FINAL_SCALE during the wait.
        growthTime_ = TIME_TO_GET_TO_SCREEN;
        timeToStrike_ -= dt;
    }
    // Linear in time: 0.25 s of growth gives scale 1, and 0.5 s gives 2.
    if (const auto& view = shownView()) view->setScale(FINAL_SCALE * growthTime_ / TIME_TO_GET_TO_SCREEN);
    if (timeToStrike_ < 0) {
        if (auto* world = GameplayWorld::current()) {
            // Wherever the avatar is: no contact, so lifting the finger does not help.
            if (Finger* finger = world->finger()) finger->damageFinger(1);
            world->hitForeground(CITY_HIT);
            world->shakeScreen(SHAKE_FORCE, SHAKE_TIME);
        }
        die(false);
    }
    Power::update(dt);
}

void PowerSpiritAttackRocket::destroy() {
    Power::destroy();
    if (auto* h = highlight()) h->lighten();
    // The master may be gone before its rocket, hence the check.
    if (Thing* master = master_.get()) master->setGroup(mastersOldGroup_);
}

}  // namespace game
