/*
 * Switches the dome between raised and dropped by pairing its opacity with its collisions. Raising
 * shows it fully opaque, then fades it to its resting opacity on the game clock; dropping makes it
 * transparent and removes the body. Because the fade outlives the call that starts it, each later
 * change of state first removes the running tween.
 */
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerShield.hpp"

#include "engine/anim/Clock.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/display/Image.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"

namespace game {

DaddyFlyingSaucerShield::DaddyFlyingSaucerShield(Key key) : Piece(key, "DaddyFlyingSaucerShield") {}

void DaddyFlyingSaucerShield::initThing() {
    Piece::initThing();
    // The same body name as the saucer's top ring.
    setPeName("pe_daddy_flying_saucer_base1");
    setScorePoints(0);
}

void DaddyFlyingSaucerShield::initViews() {
    Piece::initViews();
    auto view = FingerAssets::getImageOrClip("img_daddy_flying_saucer_shield");
    view->setAlpha(REST_ALPHA);
    addView(view);
}

void DaddyFlyingSaucerShield::afterConstruct() {
    Piece::afterConstruct();
    setGroup(GROUP);
}

void DaddyFlyingSaucerShield::initialize(const eng::Params* params) {
    Piece::initialize(params);
    // Leaving the screen must not destroy it, whether or not it has entered before.
    setOutOfScreenDestroyEnabled(false);
    setOutOfScreenDestructionEnabledWhenEnterScreen(false);
}

bool DaddyFlyingSaucerShield::hit(double /*value*/, double /*chargeValue*/) {
    return false;
}

double DaddyFlyingSaucerShield::alpha() const {
    const auto view = shownView();
    return view ? view->alpha() : 0;
}

void DaddyFlyingSaucerShield::activate() {
    if (auto view = shownView()) {
        view->setAlpha(1);
        auto& clock = CustomRenderer::instance().gameClock();
        // A second activation during a fade would otherwise leave two tweens writing the same
        // alpha.
        clock.removeTweens(view.get());
        // The tween's setter holds the view weakly, so the callback itself does not keep it alive
        // and does nothing once it is gone.
        std::weak_ptr<eng::DisplayObject> weak = view;
        clock.tween(view, ACTIVATE_FADE, "easeOut")
            ->fromTo(
                [weak](double a) {
                    if (auto v = weak.lock()) v->setAlpha(a);
                },
                1, REST_ALPHA);
    }
    if (auto* world = GameplayWorld::current()) world->screenFlash(FLASH_COLOR);
    // Outside the view check: the dome blocks even if it has no view to show.
    enableCollisions();
}

void DaddyFlyingSaucerShield::deactivate() {
    if (auto view = shownView()) {
        // A fade still running would overwrite the 0 set next and make the dropped dome visible
        // again.
        CustomRenderer::instance().gameClock().removeTweens(view.get());
        view->setAlpha(0);
    }
    disableCollisions();
}

void DaddyFlyingSaucerShield::destroy() {
    // Done before the base teardown, while the view can still be reached.
    if (auto view = shownView()) CustomRenderer::instance().gameClock().removeTweens(view.get());
    Piece::destroy();
}

}  // namespace game
