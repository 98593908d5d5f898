/*
 * Moves a quad's opacity towards clear or opaque a little on each update. fadeIn and fadeOut only
 * choose the direction and the rate; the opacity continues from wherever it stands, so reversing a
 * fade causes no jump.
 */
#include "game/ScreenFade.hpp"

#include "engine/display/Quad.hpp"
#include "game/RenderOrderGroup.hpp"

namespace game {

ScreenFade::ScreenFade(std::uint32_t color, double width, double height)
    : eng::GameObject("ScreenFade"), quad_(std::make_shared<eng::Quad>(width, height, color)) {
    setClassName("ScreenFade");
    quad_->setAlpha(0);
    quad_->setTouchable(false);
    setView(quad_);
    setGroup(static_cast<int>(RenderOrderGroup::FRONTMOST_FRONTGROUND));
}

ScreenFade::~ScreenFade() = default;

// Leaves direction and rate as they are: while the cover is not covering, an opaque colour set
// here starts clearing at the next update.
void ScreenFade::setColor(std::uint32_t color, double alpha) {
    quad_->setColor(color);
    quad_->setAlpha(alpha);
}

void ScreenFade::fadeOut(double duration) {
    covering_ = false;
    fadeTime_ = duration;
}

void ScreenFade::fadeIn(double duration) {
    covering_ = true;
    fadeTime_ = duration;
}

void ScreenFade::update(double timeDelta) {
    eng::GameObject::update(timeDelta);
    // The display clamps the opacity to 0..1, so the cover stops exactly clear or exactly opaque.
    if (!covering_ && quad_->alpha() > 0)
        quad_->setAlpha(quad_->alpha() - timeDelta / fadeTime_);
    else if (covering_ && quad_->alpha() < 1)
        quad_->setAlpha(quad_->alpha() + timeDelta / fadeTime_);
}

double ScreenFade::alpha() const {
    return quad_->alpha();
}
std::uint32_t ScreenFade::color() const {
    return quad_->color();
}

}  // namespace game
