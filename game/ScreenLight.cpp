/*
 * Flashes a colour over the picture by setting an additive quad nearly opaque and letting a game
 * clock tween bring its alpha back to 0.
 */
#include "game/ScreenLight.hpp"

#include "engine/anim/Clock.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/display/Quad.hpp"
#include "game/CustomRenderer.hpp"
#include "game/RenderOrderGroup.hpp"

namespace game {

ScreenLight::ScreenLight(std::uint32_t color, double width, double height)
    : eng::GameObject("ScreenLight"), quad_(std::make_shared<eng::Quad>(width, height, color)) {
    setClassName("ScreenLight");
    quad_->setAlpha(0);
    // Additive blending brightens what lies below instead of covering it, so black would add
    // nothing.
    quad_->setBlendMode(eng::BlendMode::Add);
    quad_->setTouchable(false);
    setView(quad_);
    setGroup(static_cast<int>(RenderOrderGroup::FRONTMOST_FRONTGROUND));
}

ScreenLight::~ScreenLight() = default;

void ScreenLight::flash(std::uint32_t color, double duration) {
    quad_->setAlpha(FLASH_ALPHA);
    quad_->setColor(color);
    // An earlier flash keeps fading too; each writes the alpha while it runs, and the last to end leaves 0.
    auto* q = quad_.get();
    auto tween = CustomRenderer::instance().gameClock().tween(q, duration, "easeIn");
    // The tween's lambdas hold a raw pointer to the quad. guard_ is declared after quad_ and so
    // destroyed before it, ending the binding while the quad still exists.
    tween->bindTo(guard_);
    tween->to([q](double v) { q->setAlpha(v); }, [q] { return q->alpha(); }, 0.0);
    flashed.dispatch(color, duration);
}

double ScreenLight::alpha() const {
    return quad_->alpha();
}
std::uint32_t ScreenLight::color() const {
    return quad_->color();
}

}  // namespace game
