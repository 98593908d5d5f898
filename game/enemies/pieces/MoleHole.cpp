/*
 * Runs one hole through its cycle: empty, mole appearing, mole staying, mole going in, empty
 * again. The set starts a cycle with comeOut; after that the ends of the clips and a countdown in
 * update drive it. Collisions are on only while a mole can be hit or touched, and that same switch
 * makes hiding and dying happen once per mole. The set hears of each mole's end, either back in or
 * destroyed.
 */
#include "game/enemies/pieces/MoleHole.hpp"

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "game/Finger.hpp"
#include "game/FingerAssets.hpp"
#include "game/enemies/pieces/MoleHoleSet.hpp"
#include "game/enemies/pieces/effects/VulnerableEffect.hpp"
#include "game/powers/projectiles/ProjectileMediumPlasmaShot.hpp"

namespace game {

namespace {

// Every view plays once: their ends drive the mole.
std::shared_ptr<eng::Image> clipOf(const char* name, double fps) {
    return FingerAssets::getImageOrClip(name, fps, false, false);
}

}  // namespace

MoleHole::MoleHole(Key key, std::weak_ptr<MoleHoleSet> moles, std::string name,
                   std::shared_ptr<const eng::Params> params)
    : Piece(key, std::move(name), std::move(params)), master(std::move(moles)) {}

MoleHole::~MoleHole() = default;

void MoleHole::initThing() {
    Piece::initThing();
    setGroup(GROUP);
    setPeName("pe_mole");
    setScorePoints(POINTS);
    setLifePoints(1);
}

void MoleHole::initViews() {
    Piece::initViews();
    img_nothing = addView(clipOf("img_volcano_hole", 12));
    img_redComingIn = addView(clipOf("img_mole_disappearing_red", 24));
    img_redStay = addView(clipOf("img_mole_outside_red", 12));
    // Both colours share one appearing view, so only moleType_ tells them apart until showItself
    // picks the stay view.
    img_redComingOut = img_greenComingOut = addView(clipOf("img_mole_appearing", 24));
    img_greenComingIn = addView(clipOf("img_mole_disappearing_green", 24));
    img_greenStay = addView(clipOf("img_mole_outside_green", 12));
}

void MoleHole::afterConstruct() {
    Piece::afterConstruct();
    // Set again because Piece::afterConstruct has just put the piece in the default group.
    setGroup(GROUP);
    // An empty hole can be neither hit nor touched.
    disableCollisions();
}

// The step is bound to a raw this, so the weak pointer is checked first: a clip may end after the
// hole is gone.
std::function<void()> MoleHole::guarded(void (MoleHole::*step)()) {
    std::weak_ptr<Thing> guard = ref().lock();
    return [guard, this, step] {
        if (guard.lock()) (this->*step)();
    };
}

bool MoleHole::hasNoMoles() const {
    return currentView() == img_nothing;
}

void MoleHole::comeOut(std::int32_t type) {
    moleType_ = type;
    setLife(maxLife());
    const double r = eng::random01();
    // A weighted mean of the two limits: r = 0.25 gives 0.2125 + 1.125 = 1.3375 seconds. The
    // countdown starts with the appearing clip, so that clip uses up part of the stay.
    timeCount_ = TIME_TO_HIDE_MIN * r + TIME_TO_HIDE_MAX * (1 - r);
    enableCollisions();
    changeView(type == TYPE_RED ? img_redComingOut : img_greenComingOut, guarded(&MoleHole::showItself));
}

void MoleHole::showItself() {
    if (moleType_ == TYPE_RED) {
        changeView(img_redStay);
    } else {
        addEffect(std::make_shared<VulnerableEffect>());
        changeView(img_greenStay);
    }
}

void MoleHole::update(double dt) {
    Piece::update(dt);
    if (moleType_ == TYPE_NOTHING) return;
    timeCount_ -= dt;
    // The count stays at or below 0 while the mole goes in, so hide is called again each frame;
    // its isActive check keeps the shots and the report to the set from repeating.
    if (timeCount_ <= 0) hide();
}

void MoleHole::hide() {
    if (!isActive()) return;
    disableCollisions();
    // The mole counts as hidden from here, though this hole is not free until its clip ends; the
    // set may meanwhile use another hole.
    if (auto set = master.lock()) set->moleIsAlive();
    if (moleType_ == TYPE_RED) {
        fireShots();
        changeView(img_redComingIn, guarded(&MoleHole::reallyHide));
    } else {
        changeView(img_greenComingIn, guarded(&MoleHole::reallyHide));
    }
}

void MoleHole::fireShots() {
    for (const double direction : SHOT_DIRECTIONS)
        Thing::create<ProjectileMediumPlasmaShot>(x(), y(), direction);
}

void MoleHole::reallyHide() {
    // Piece::addEffect ignores a new effect while one is set, so the next green mole would get
    // none without this.
    removeEffect();
    moleType_ = TYPE_NOTHING;
    changeView(img_nothing);
}

void MoleHole::handleBeginContactWithFinger(Finger& finger) {
    if (moleType_ == TYPE_RED)
        finger.hit(1, 0);
    else if (moleType_ == TYPE_GREEN)
        die(true);
}

void MoleHole::die(bool reward) {
    // Only a mole out can die; the hole itself stays.
    if (moleType_ == TYPE_NOTHING || !isActive()) return;
    if (reward) score();
    disableCollisions();
    onDieVFX();
    effectDistort(0.25, 0.25, EFFECT_DISTORT_BOUNCE);
    // Reported before the hole is emptied, so listeners of the set's signals still find this hole
    // occupied.
    if (auto set = master.lock()) set->moleIsDead();
    reallyHide();
}

}  // namespace game
