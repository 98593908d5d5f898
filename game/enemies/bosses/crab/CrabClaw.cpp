/*
 * Draws the claw, rocks it and answers hits with a flash alone. Its visible flag doubles as a
 * signal: DaddyCrab throws just while the claw shows, and ends its attack run once it shows again.
 */
#include "game/enemies/bosses/crab/CrabClaw.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/Log.hpp"
#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/Shadow.hpp"

namespace game {

namespace {

constexpr const char* VIEW = "img_boss_crab_claw";

}  // namespace

CrabClaw::CrabClaw(Key key) : Piece(key, "daddy_crab_claw") {}

void CrabClaw::initThing() {
    Piece::initThing();
    setSize(WIDTH, HEIGHT);
    setPeName("pe_boss_crab_claw");
}

void CrabClaw::initViews() {
    Piece::initViews();
    addView(FingerAssets::getImageOrClip(VIEW));
}

void CrabClaw::afterConstruct() {
    Piece::afterConstruct();
    if (auto s = enableShadow(VIEW)) {
        s->setObjectDistFromGround(SHADOW_HEIGHT);
        s->rotating = true;
    }
    // The attack run carries the crab past the screen's edge, and the claw must survive that with
    // it.
    setOutOfScreenDestroyEnabled(false);
    setOutOfScreenDestructionEnabledWhenEnterScreen(false);
}

void CrabClaw::update(double dt) {
    Piece::update(dt);
    rotationCount_ += dt;
    // The cosine starts the swing at its end: 10 degrees at 0 s, 0 at 0.25 s, -10 at 0.5 s.
    setInternalRotation(SWING * std::cos(2 * std::numbers::pi * rotationCount_));
}

bool CrabClaw::hit(double /*value*/, double /*chargeValue*/) {
    effectFlash(HIT_COLOR, HIT_FLASH_TIME);
    return false;
}

void CrabClaw::vanish() {
    // Hiding alone would leave an unseen claw still catching shots.
    disableCollisions();
    setVisible(false);
    if (shadow()) shadow()->setVisible(false);
    eng::log::debug(VANISH_LINE);
}

void CrabClaw::reappear() {
    enableCollisions();
    setVisible(true);
    if (shadow()) shadow()->setVisible(true);
    eng::log::debug(REAPPEAR_LINE);
}

}  // namespace game
