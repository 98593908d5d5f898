/*
 * Turns touches into a value between kMinimum and kMaximum and shows it as the thumb's x. Presses
 * and drags both go through setValue(), which clamps, snaps, moves the thumb and then tells the
 * listeners. pressed_ lasts from a began to its ended, while dragging_ is set only when the press
 * hit the thumb.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/ui/Button.hpp"
#include "engine/ui/TouchEvent.hpp"

namespace eng {

Slider::Slider(std::shared_ptr<Button> track, std::shared_ptr<Button> thumb)
    : track_(std::move(track)), thumb_(std::move(thumb)) {
    if (!track_ || !thumb_) throw std::invalid_argument("Slider needs a track and a thumb");
    addChild(track_);
    addChild(thumb_);
    // The lower part is centred on the taller: heights 10 and 16 put the track at y 3 and the
    // thumb at 0.
    const double h = std::max(track_->boxHeight(), thumb_->boxHeight());
    track_->setPosition(0, (h - track_->boxHeight()) / 2);
    thumb_->setY((h - thumb_->boxHeight()) / 2);
    placeThumb();
}

void Slider::setStep(double s) {
    // Written as a negation so that NaN is refused too. A step of 0 turns snapping off.
    if (!(s >= 0)) throw std::invalid_argument("Slider step must not be negative");
    step_ = s;
}

void Slider::setValue(double v) {
    if (std::isnan(v)) return;
    v = std::clamp(v, kMinimum, kMaximum);
    if (step_ > 0) {
        // With step 0.1, 0.26 rounds to 3 steps. The clamp after it matters for steps that do not
        // divide the range: with 0.4, a value of 1 snaps to 1.2 and comes back to 1.
        v = kMinimum + std::round((v - kMinimum) / step_) * step_;
        // Keep k * 0.1 as the double nearest the decimal, so values compare and print cleanly.
        v = std::clamp(std::round(v * 1e9) / 1e9, kMinimum, kMaximum);
    }
    // Compared after snapping, so a drag within one step fires nothing.
    if (v == value_) return;
    value_ = v;
    placeThumb();
    changed_.dispatch();
}

double Slider::thumbRange() const {
    return std::max(0.0, track_->boxWidth() - thumb_->boxWidth());
}

void Slider::placeThumb() {
    // A track of 100 and a thumb of 20 leave a range of 80, so 0.5 puts the thumb 40 from the
    // track's left edge.
    thumb_->setX(track_->x() + (value_ - kMinimum) / (kMaximum - kMinimum) * thumbRange());
}

DisplayObject* Slider::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // The slider takes the touches of its parts itself, so they never stop them first.
    return Sprite::hitTest(local) ? this : nullptr;
}

void Slider::handleTouch(TouchEvent& event) {
    if (event.target() != this) return;
    const Point p = event.positionIn(*this);
    switch (event.phase()) {
        case TouchPhase::Began: {
            event.stop();
            pressed_ = true;
            const Point onThumb = event.positionIn(*thumb_);
            if (thumb_->hitTest(onThumb)) {
                dragging_ = true;
                // Remembers the grip, so the thumb does not jump to the pointer on the first move.
                grabX_ = p.x - thumb_->x();
                thumb_->showDown(true);
                return;
            }
            track_->showDown(true);
            if (p.x < thumb_->x())
                setValue(value_ - page_);
            else if (p.x >= thumb_->x() + thumb_->boxWidth())
                setValue(value_ + page_);
            return;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!pressed_) return;
            event.stop();
            if (dragging_) {
                // The inverse of placeThumb(); a thumb as wide as its track has no range to divide
                // by.
                const double range = thumbRange();
                const double at = p.x - grabX_ - track_->x();
                setValue(range > 0 ? kMinimum + at / range * (kMaximum - kMinimum) : kMinimum);
            }
            return;
        case TouchPhase::Ended:
            if (!pressed_) return;
            event.stop();
            pressed_ = dragging_ = false;
            thumb_->showDown(false);
            track_->showDown(false);
            return;
        case TouchPhase::Hover:
            return;
    }
}

}  // namespace eng
