/*
 * Lines both sides of the view with props at random gaps. Each side has two cursors, the ends of
 * the stretch already filled, and every update pushes them outward until they pass the view's
 * edges. Positions are in the foreground's own space, where the camera's height is scaled by the
 * theme's parallax. New props join the end of props_ they were placed at, and crop forgets killed
 * ones from both ends.
 */
#include "game/background/Foreground.hpp"

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "game/GameplayWorld.hpp"
#include "game/StageSize.hpp"
#include "game/background/ForegroundProp.hpp"
#include "game/background/Theme.hpp"
#include "game/factories/Factories.hpp"
#include "game/factories/PoolObjectParams.hpp"

namespace game {

namespace {

double cameraY() {
    auto* world = GameplayWorld::current();
    return world ? world->cameraPosition().y : 0;
}

}  // namespace

Foreground::Foreground(std::shared_ptr<Theme> initialTheme, std::string name)
    : eng::GameObject(std::move(name)), generator(std::move(initialTheme)) {
    setClassName("Foreground");
    setUpdatesOn(true);
}

Foreground::~Foreground() = default;

void Foreground::update(double timeDelta) {
    eng::GameObject::update(timeDelta);
    fillBelow();
    fillAbove();
    crop();
}

// Forgets the props without killing them, unlike flush.
void Foreground::destroy() {
    props_.clear();
    eng::GameObject::destroy();
}

// A gap between the theme's limits: 100 to 300 with a draw of 0.5 gives 200. It reads generator
// unchecked, so the callers test it first.
double Foreground::gap() const {
    const double lo = generator->emptyForegroundSizeMin, hi = generator->emptyForegroundSizeMax;
    return lo + (hi - lo) * eng::random01();
}

// Puts one prop at y, its top edge there when filling downward and its bottom edge when filling
// upward. Returns the picture's height for the cursor to move by, or 0 if no prop came.
double Foreground::place(const eng::Name& textureName, bool right, double y, bool below) {
    if (!Factories::foregroundFactory) return 0;
    PoolObjectParams record;
    record.textureName = textureName;
    record.parallax = generator->foregroundParallax;
    record.right = right;
    auto prop = Factories::foregroundFactory->getAs<ForegroundProp>(record);
    if (!prop) return 0;
    // A prop back in its pool may still sit in the middle of the list: it is placed anew, listed once.
    for (auto it = props_.begin(); it != props_.end();) it = *it == prop ? props_.erase(it) : it + 1;
    auto picture = prop->image();
    const double w = picture ? picture->width() : 0;
    const double h = picture ? picture->height() : 0;
    prop->setX(right ? StageSize::WIDTH - w : w);
    prop->setY(below ? y : y - h);
    // Keeps the list roughly from top to bottom, so the props at its ends are the outermost ones.
    if (below)
        props_.push_back(std::move(prop));
    else
        props_.push_front(std::move(prop));
    return h;
}

void Foreground::fillBelow() {
    if (!generator) return;
    // With the camera at -1000 and a parallax of 1.5, the view's bottom is the stage height less
    // 1500.
    const double limit = StageSize::HEIGHT + cameraY() * generator->foregroundParallax;
    while (leftBottom_ < limit) {
        const auto name = generator->generateNextForegroundLeft();
        if (!name.empty()) leftBottom_ += place(name, false, leftBottom_, true);
        // The gap is added even when there was no name or no prop. The loop relies on it to
        // advance and end.
        leftBottom_ += gap();
    }
    while (rightBottom_ < limit) {
        const auto name = generator->generateNextForegroundRight();
        if (!name.empty()) rightBottom_ += place(name, true, rightBottom_, true);
        rightBottom_ += gap();
    }
}

// Mirrors fillBelow: the cursors move up, past the prop and then the gap, until they reach the
// view's top.
void Foreground::fillAbove() {
    if (!generator) return;
    const double limit = cameraY() * generator->foregroundParallax;
    while (leftTop_ > limit) {
        const auto name = generator->generateNextForegroundLeft();
        if (!name.empty()) leftTop_ -= place(name, false, leftTop_, false);
        leftTop_ -= gap();
    }
    while (rightTop_ > limit) {
        const auto name = generator->generateNextForegroundRight();
        if (!name.empty()) rightTop_ -= place(name, true, rightTop_, false);
        rightTop_ -= gap();
    }
}

// Stops at the first live prop from either end, so a killed one in the middle stays listed until
// it becomes an end or is placed anew.
void Foreground::crop() {
    while (!props_.empty() && props_.front()->killed()) props_.pop_front();
    while (!props_.empty() && props_.back()->killed()) props_.pop_back();
}

// Props not shown take no damage, though they are still listed.
void Foreground::hit(double value) {
    for (const auto& prop : props_)
        if (prop->shown()) prop->damage(value);
}

void Foreground::flush() {
    // Killed before the list lets go of them, as nothing here could reach them afterwards.
    for (const auto& prop : props_) prop->kill();
    props_.clear();
    // The columns restart at the view's top, not at 0: far from the start (Survival climbs thousands of
    // pixels) props from 0 to the view would never be seen, so never go back to their pools.
    const double top = generator ? cameraY() * generator->foregroundParallax : 0;
    // With all four cursors at the view's top, fillBelow covers the view and fillAbove has nothing
    // to do until the camera climbs.
    rightBottom_ = rightTop_ = leftBottom_ = leftTop_ = top;
    fillBelow();
}

}  // namespace game
