/*
 * A piece that absorbs hits without passing them to the base class, drawn with additive blending.
 * activate() and deactivate() change opacity and collisions together, so after either call the
 * look matches the body.
 */
#include "game/enemies/bosses/rock/DaddyRockMachineShield.hpp"

#include "engine/display/BlendMode.hpp"
#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"

namespace game {

DaddyRockMachineShield::DaddyRockMachineShield(Key key) : Piece(key, "DaddyRockMachineShield") {}

void DaddyRockMachineShield::initThing() {
    Piece::initThing();
    setPeName("pe_daddy_rock_machine_shield");
}

void DaddyRockMachineShield::initViews() {
    Piece::initViews();
    auto view = FingerAssets::getImageOrClip("img_daddy_rock_machine_shield");
    view->setBlendMode(eng::BlendMode::Add);
    view->setAlpha(START_OPACITY);
    addView(view);
}

bool DaddyRockMachineShield::hit(double /*value*/, double /*chargeValue*/) {
    return false;
}

void DaddyRockMachineShield::activate() {
    // The view may be missing; collisions are switched all the same.
    if (auto view = shownView()) view->setAlpha(ACTIVE_OPACITY);
    enableCollisions();
}

void DaddyRockMachineShield::deactivate() {
    if (auto view = shownView()) view->setAlpha(0);
    disableCollisions();
}

// Zero without a view, the same answer as when deactivated.
double DaddyRockMachineShield::opacity() const {
    const auto view = shownView();
    return view ? view->alpha() : 0;
}

}  // namespace game
