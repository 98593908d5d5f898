/*
 * Releases things along a path at a steady interval and kills each one at the path's end. The
 * countdown to the next release runs on plain frame time, while movement runs on the line's own
 * clock, scaled by lineVelocity. Changing that speed therefore affects saws already under way but
 * not how often new ones come.
 */
#include "game/enemies/bosses/saw/SawLine.hpp"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/anim/Clock.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/Random.hpp"
#include "game/enemies/bosses/saw/DaddySaw.hpp"

namespace game {

SawLine::SawLine(Key key, Settings settings)
    : Thing(key, NAME),
      generationInterval(settings.generationInterval),
      rotateToRight(settings.rotateToRight),
      path_(std::move(settings.path)),
      returnNextSawClassVectorFunction_(std::move(settings.returnNextSawClassVectorFunction)),
      lineClock_(std::make_shared<eng::Clock>()) {
    // Zero or less would keep the loop in update from ending. Written as a negation, the test also
    // rejects NaN.
    if (!(generationInterval > 0))
        throw std::runtime_error("Error: a SawLine needs a generation interval above 0 seconds, not " +
                                 std::to_string(generationInterval));
}

SawLine::~SawLine() = default;

void SawLine::initThing() {
    Thing::initThing();
    // No body worth having: it touches nothing.
    setSize(1, 1);
}

double SawLine::clockTime() const {
    return lineClock_->elapsed();
}

void SawLine::update(double dt) {
    Thing::update(dt);
    if (killed()) return;
    lineClock_->advanceTime(dt * lineVelocity);
    generationCount_ -= dt;
    // A long frame releases several at once and keeps the remainder: with interval 2, a count of
    // 0.5 and dt = 5 give -4.5, then three spawns bring it to 1.5.
    while (generationCount_ < 0) {
        spawn();
        generationCount_ += generationInterval;
    }
}

void SawLine::spawn() {
    assert(path_.size() >= 2 && "a saw line needs two path points at least");
    // The callback is asked for a new batch only when the queue is empty. If it returns nothing,
    // this turn passes without a saw.
    if (nextThings_.empty() && returnNextSawClassVectorFunction_)
        for (auto& cls : returnNextSawClassVectorFunction_()) nextThings_.push_back(std::move(cls));
    if (nextThings_.empty()) return;
    const eng::ClassRef cls = nextThings_.front();
    nextThings_.pop_front();
    auto thing = std::dynamic_pointer_cast<Thing>(cls.create());
    if (!thing) return;
    const Vector2D origin{x(), y()};
    thing->setPosition(origin.x + path_[0].x, origin.y + path_[0].y);
    double spin = eng::random01() < SPIN_CHANCE ? MAX_RANDOM_SPIN * eng::random01() : 0;
    if (!rotateToRight) {
        spin = -spin;
        thing->setRotation(LEFT_ROTATION);
    }
    if (auto* saw = dynamic_cast<DaddySaw*>(thing.get())) saw->setRotationSpeed(spin);
    startPath(thing->ref(), origin);
}

// The origin is fixed at release, so moving the line later does not shift saws already on their
// way.
void SawLine::startPath(const eng::Ref<Thing>& saw, Vector2D origin) {
    auto* thing = saw.get();
    if (!thing || thing->killed()) return;
    // One tween over the whole path, so that no time is lost where a segment ends and the next begins: its
    // value runs from 0 to n - 1, segment i taking the values from i to i + 1.
    const auto n = static_cast<double>(path_.size());
    const auto segments = path_.size() - 1;
    // The duration is in line clock seconds: 0.5 for two points, 0.75 for four.
    auto tween = lineClock_->tween(thing, (n - 1) / n);
    tween
        ->fromTo(
            [this, saw, origin, segments](double along) {
                auto* t = saw.get();
                if (!t || t->killed()) return;
                // At the very end along equals segments, which would index past the last segment.
                // With three points, along = 2 gives i = 1 and f = 1, exactly the last point.
                const auto i = std::min(static_cast<std::size_t>(along), segments - 1);
                const double f = along - static_cast<double>(i);
                const Vector2D& a = path_[i];
                const Vector2D& b = path_[i + 1];
                t->setPosition(origin.x + a.x + (b.x - a.x) * f, origin.y + a.y + (b.y - a.y) * f);
            },
            0, static_cast<double>(segments))
        .setOnComplete([saw] {
            if (auto* t = saw.get()) t->kill();
        });
}

}  // namespace game
