/*
 * Turns the stage's pointer rounds into a trigger and draws a box whose fill follows the same
 * flags. pointerNotice and setEnabled change the flags, and state() works the look out from them
 * at each draw, so there is no stored look to keep in step. The label is an ordinary child node,
 * so the tree's render paints it over the box after drawSelf returns.
 */
#include "engine/device/OverlayButton.hpp"

#include "engine/device/OverlayRect.hpp"
#include "engine/device/OverlayText.hpp"

namespace eng {

OverlayButton::OverlayButton(double width, double height, const std::string& label)
    : width_(width),
      height_(height),
      label_(std::make_shared<OverlayText>(label, "Verdana", height * kLabelSizeRatio)) {
    label_->setAlign(OverlayText::Align::Center);
    label_->setVerticalAlign(OverlayText::VerticalAlign::Middle);
    label_->setBoxSize(width, height);
    add(label_);
}

void OverlayButton::setSize(double width, double height) {
    width_ = width;
    height_ = height;
    // Only the label's box follows; its font size stays as constructed. A button built 50 high
    // keeps 20 px text at any later height.
    label_->setBoxSize(width, height);
}

void OverlayButton::setColors(std::uint32_t normal, std::uint32_t over, std::uint32_t pressed) {
    colors_[0] = normal & 0xFFFFFF;
    colors_[1] = over & 0xFFFFFF;
    colors_[2] = pressed & 0xFFFFFF;
}

std::uint32_t OverlayButton::colorOf(State s) const {
    return colors_[static_cast<int>(s)];
}

void OverlayButton::setBorder(std::uint32_t rgb, double width) {
    borderColor_ = rgb & 0xFFFFFF;
    borderWidth_ = width > 0 ? width : 0;
}

void OverlayButton::setEnabled(bool on) {
    enabled_ = on;
    // Dropping armed_ here stops a press that was under way from firing after the button is
    // enabled again, unless any-end triggering is on.
    if (!on) over_ = armed_ = false;
}

OverlayButton::State OverlayButton::state() const {
    if (!enabled_) return State::Normal;
    // A held press dragged off the button looks normal and looks pressed again on return, since
    // armed_ survives moves.
    if (armed_) return over_ ? State::Pressed : State::Normal;
    return over_ ? State::Over : State::Normal;
}

void OverlayButton::pointerNotice(OverlayPhase phase, const OverlayNode* target) {
    if (!enabled_) return;
    const bool hit = target == this;
    over_ = hit;
    switch (phase) {
        case OverlayPhase::Began:
            armed_ = hit;
            break;
        case OverlayPhase::Moved:
            break;
        case OverlayPhase::Ended: {
            const bool fire = hit && (armed_ || anyEnd_);
            // Cleared before the dispatch, so a handler that reads state() no longer sees the
            // press.
            armed_ = false;
            if (fire) triggered.dispatch();
            break;
        }
    }
}

void OverlayButton::drawSelf(Renderer& renderer, double gx, double gy, double alpha) {
    OverlayRect::drawBox(renderer, {gx, gy, width_, height_}, colorOf(state()), 1, borderColor_, borderWidth_,
                         alpha);
}

}  // namespace eng
