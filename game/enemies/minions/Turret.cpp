#include "game/enemies/minions/Turret.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "game/Finger.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/RenderOrderGroup.hpp"
#include "game/adornments/AdornClosedTrap.hpp"
#include "game/factories/Factories.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "game/factories/ProjectileFactory.hpp"

namespace game {

Turret::Turret(Key key) : Turret(key, Settings{}) {}

Turret::Turret(Key key, const Settings& settings)
    : Piece(key, "turret"), settings_(settings), changeModeCount_(2 * TIME_CLOSED * eng::random01()) {}

void Turret::initThing() {
    Piece::initThing();
    setPeName("pe_roboto_turret");
    setLifePoints(LIFE);
    setScorePoints(POINTS);
}

void Turret::initViews() {
    Piece::initViews();
    idClosed_ = addView(FingerAssets::getImageOrClip("img_roboto_turret_closed", CLIP_FPS));
    idClosing_ =
        addView(FingerAssets::getImageOrClip("img_roboto_turret_closing", CLOSING_FPS, false, false));
    idOpen_ = addView(FingerAssets::getImageOrClip("img_roboto_turret_opened", CLIP_FPS));
    idOpening_ =
        addView(FingerAssets::getImageOrClip("img_roboto_turret_opening", OPENING_FPS, false, false));
}

void Turret::afterConstruct() {
    Piece::afterConstruct();
    setPosition(settings_.x, settings_.y);
    setGroup(RenderOrderGroup::FRONTMOST_BACKGROUND);
    // Closed: no contacts, and no target for the nearest-enemy searches.
    disableCollisions();
    setSafeFromSaw(true);
}

void Turret::update(double dt) {
    Piece::update(dt);
    if (killed()) return;
    if (isOpen() && shootTimeCount_ >= 0 && numberOfShotsNow_ > 0) {
        shootTimeCount_ -= dt;
        if (shootTimeCount_ <= 0) shoot();
    }
    if (numberOfShotsNow_ <= 0) {
        // While a clip plays the toggle does nothing: it is tried again every frame until the clip ends.
        changeModeCount_ -= dt;
        if (changeModeCount_ <= 0) toggleMode();
    }
    auto* world = GameplayWorld::current();
    if (auto* finger = world ? world->finger() : nullptr; finger && finger->isActive())
        target_ = {finger->x(), finger->y()};
}

void Turret::toggleMode() {
    if (isOpen())
        close();
    else if (isClosed())
        open();
}

void Turret::open() {
    playThen(idOpening_, [this] { reallyOpen(); });
    changeModeCount_ = TIME_OPENED;
}

void Turret::close() {
    playThen(idClosing_, [this] { reallyClose(); });
    changeModeCount_ = TIME_CLOSED;
}

void Turret::playThen(std::size_t view, const std::function<void()>& then) {
    changeView(view, then);
    // A still picture in place of the clip has no length: it is over at once.
    if (!dynamic_cast<eng::MovieClip*>(shownView().get())) then();
}

void Turret::reallyOpen() {
    changeView(idOpen_);
    enableCollisions();
    numberOfShotsNow_ = settings_.numberOfShots;
    shootTimeCount_ = settings_.timeToShoot;
}

void Turret::reallyClose() {
    changeView(idClosed_);
    disableCollisions();
    numberOfShotsNow_ = 0;
}

void Turret::shoot() {
    if (numberOfShotsNow_ < 0) return;
    --numberOfShotsNow_;
    shootTimeCount_ = settings_.timeToShoot;
    if (!Factories::smallPlasmaShotFactory) return;
    PoolObjectParams record;
    record.x = x();
    record.y = y() + MUZZLE_OFFSET_Y;
    // Degrees of the power convention (0 down, 90 left): the heading from the turret to the aim point.
    record.direction = std::atan2(y() - target_.y, x() - target_.x) * 180 / std::numbers::pi + 90;
    Factories::smallPlasmaShotFactory->get(record);
}

void Turret::enableCollisions() {
    Piece::enableCollisions();
    // The saw boss's blades always spare an open turret.
    setSafeFromSaw(true);
}

void Turret::die(bool reward) {
    Piece::die(reward);
    if (wreckLeft_) return;
    wreckLeft_ = true;
    Thing::create<AdornClosedTrap>(x(), y(), true);
}

}  // namespace game
