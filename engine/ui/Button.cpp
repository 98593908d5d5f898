/*
 * Holds a fixed box that decides touches and size, and shows one skin and an optional label inside
 * it. Setters for state, skins and label store the change and call refresh, which picks the skin
 * and creates, updates or drops the label; setSize resizes the parts in place instead. Touches
 * pass through hitTest, which answers with the button itself, to handleTouch, where a press is
 * remembered until it ends and a release over the box dispatches the signal.
 */
#include "engine/ui/Button.hpp"

#include <stdexcept>

#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/ui/BoxBounds.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/SlicedImage.hpp"
#include "engine/ui/TouchEvent.hpp"

namespace eng {

namespace {

// Sized objects take the size itself; anything else is scaled to it.
void sizeSkin(DisplayObject& skin, double w, double h) {
    if (auto* s = dynamic_cast<SlicedImage*>(&skin)) return s->setSize(w, h);
    if (auto* i = dynamic_cast<Image*>(&skin)) return i->setSize(w, h);
    if (auto* q = dynamic_cast<Quad*>(&skin)) return q->setSize(w, h);
    skin.setWidth(w);
    skin.setHeight(h);
}

}  // namespace

Button::Button(std::shared_ptr<DisplayObject> upSkin, std::shared_ptr<DisplayObject> downSkin,
               std::shared_ptr<DisplayObject> disabledSkin)
    : up_(std::move(upSkin)), down_(std::move(downSkin)), disabled_(std::move(disabledSkin)) {
    if (!up_) throw std::invalid_argument("Button needs an up skin");
    labelFormat_.size = kLabelSize;
    const Rect b = up_->bounds(nullptr);
    w_ = b.width, h_ = b.height;
    refresh();
}

void Button::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // Forgetting the press means its later Ended returns early and triggers nothing.
    pressed_ = false;
    shownDown_ = false;
    refresh();
}

void Button::showDown(bool down) {
    shownDown_ = down;
    refresh();
}

void Button::setLabel(std::string text) {
    labelText_ = std::move(text);
    refresh();
}

void Button::setLabelFormat(TextFormat format) {
    labelFormat_ = std::move(format);
    if (label_) label_->setFormat(labelFormat_);
    refresh();
}

void Button::setLabelOffset(double dx, double dy) {
    labelDx_ = dx, labelDy_ = dy;
    refresh();
}

void Button::setSize(double width, double height) {
    w_ = width, h_ = height;
    // The skin on display is one of these, so it needs no refresh.
    for (const auto& skin : {up_, down_, disabled_})
        if (skin) sizeSkin(*skin, w_, h_);
    if (label_) label_->setBoxSize(w_, h_);
}

void Button::setUpSkin(std::shared_ptr<DisplayObject> skin) {
    if (!skin) throw std::invalid_argument("Button needs an up skin");
    // shown_ still owns a skin that was on display, so refresh can take it off after up_ lets go
    // of it.
    up_ = std::move(skin);
    sizeSkin(*up_, w_, h_);
    refresh();
}

void Button::setDownSkin(std::shared_ptr<DisplayObject> skin) {
    down_ = std::move(skin);
    if (down_) sizeSkin(*down_, w_, h_);
    refresh();
}

void Button::setDisabledSkin(std::shared_ptr<DisplayObject> skin) {
    disabled_ = std::move(skin);
    if (disabled_) sizeSkin(*disabled_, w_, h_);
    refresh();
}

void Button::refresh() {
    std::shared_ptr<DisplayObject> want = up_;
    if (!enabled_ && disabled_)
        want = disabled_;
    else if (enabled_ && shownDown_ && down_)
        want = down_;
    if (want != shown_) {
        // The old skin may have been given to another parent meanwhile; only one still here is
        // removed.
        if (shown_ && shown_->parent() == this) removeChild(*shown_);
        shown_ = want;
        // Index 0 keeps the skin behind the label.
        addChildAt(shown_, 0);
    }

    const bool wantLabel = !labelText_.empty() && labelFormat_.font;
    if (!wantLabel) {
        if (label_) removeChild(*label_);
        label_.reset();
        return;
    }
    if (!label_) {
        label_ = std::make_shared<Label>(labelText_, labelFormat_, w_, h_);
        addChild(label_);
    } else {
        label_->setText(labelText_);
        label_->setBoxSize(w_, h_);
    }
    label_->setPosition(labelDx_, labelDy_);
}

Rect Button::bounds(const DisplayObject* target) const {
    return boxBounds(*this, {0, 0, w_, h_}, target);
}

DisplayObject* Button::hitTest(Point local) {
    if (!visible() || !touchable() || !enabled_) return nullptr;
    return Rect{0, 0, w_, h_}.contains(local.x, local.y) ? this : nullptr;
}

bool Button::over(const TouchEvent& event) const {
    const Point p = event.positionIn(*this);
    return Rect{0, 0, w_, h_}.contains(p.x, p.y);
}

void Button::handleTouch(TouchEvent& event) {
    if (event.target() != this) return;
    switch (event.phase()) {
        case TouchPhase::Began:
            if (!enabled_) return;
            event.stop();
            // pressed_ stays false here, so the rest of this touch is ignored and it triggers
            // once.
            if (triggerOn_ == TriggerOn::Began) {
                triggered_.dispatch();
                return;
            }
            pressed_ = true;
            showDown(true);
            return;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!pressed_) return;
            event.stop();
            // Sliding off the box shows the button up but keeps the press, so sliding back shows
            // it down again.
            showDown(over(event));
            return;
        case TouchPhase::Ended: {
            if (!pressed_) return;
            event.stop();
            // The press is cleared and the up look restored before the dispatch, so a handler
            // finds the button at rest.
            pressed_ = false;
            // For a 100 x 30 box, letting go at (120, 10) is outside and triggers nothing.
            const bool released = over(event) && enabled_;
            showDown(false);
            if (released) triggered_.dispatch();
            return;
        }
        case TouchPhase::Hover:
            return;
    }
}

}  // namespace eng
