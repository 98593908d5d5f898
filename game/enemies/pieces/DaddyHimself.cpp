/*
 * Shows one clip at a time for the boss figure and tells the caller when it is over. Most clips
 * report their own end through changeView, while the laugh and the saucer hit run on a timer that
 * update counts down. Every change of view goes through show, which drops a waiting timed call, so
 * a callback never outlives the view it was set for. Speech is separate and goes to a chat box
 * that may be absent.
 */
#include "game/enemies/pieces/DaddyHimself.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/hud/vfx/HudVfxChatBox.hpp"

namespace game {

namespace {

// Ties a view id to its clip; initViews adds the rows in order and checks that the ids agree.
struct ClipRow {
    DaddyHimself::View view;
    const char* prefix;
    double fps;
    bool loop;
};

// In the order of the views' ids.
constexpr ClipRow CLIPS[] = {
    {DaddyHimself::View::Idle, "img_daddy_idle", DaddyHimself::CLIP_FPS, true},
    {DaddyHimself::View::Laugh, "img_daddy_laugh", DaddyHimself::CLIP_FPS, true},
    {DaddyHimself::View::Recharging, "img_daddy_recharging", DaddyHimself::CLIP_FPS, false},
    {DaddyHimself::View::Shoot, "img_daddy_shoot", DaddyHimself::QUICK_CLIP_FPS, false},
    {DaddyHimself::View::Throw, "img_daddy_throw", DaddyHimself::QUICK_CLIP_FPS, false},
    {DaddyHimself::View::Repair, "img_daddy_repair", DaddyHimself::CLIP_FPS, true},
    {DaddyHimself::View::Replace, "img_daddy_replace", DaddyHimself::CLIP_FPS, false},
    {DaddyHimself::View::RockDying, "img_daddy_rock_dying", DaddyHimself::CLIP_FPS, true},
    {DaddyHimself::View::RockJumping, "img_daddy_rock_jumping", DaddyHimself::CLIP_FPS, true},
    {DaddyHimself::View::SaucerVulnerable, "img_daddy_saucer_vulnerable", DaddyHimself::CLIP_FPS, true},
    {DaddyHimself::View::SaucerHurt, "img_daddy_saucer_hurt", DaddyHimself::HURT_CLIP_FPS, true},
};

// Each texture with this prefix becomes a view of its own, numbered after the table's views.
constexpr const char* SAUCER_HIT_PREFIX = "img_daddy_saucer_hit";

}  // namespace

DaddyHimself::DaddyHimself(Key key) : Piece(key, "daddy") {}

void DaddyHimself::initThing() {
    Piece::initThing();
    // The body only anchors the views.
    setPeName("pe_daddy");
    setScorePoints(0);
}

void DaddyHimself::initViews() {
    Piece::initViews();
    for (const auto& row : CLIPS) {
        const std::size_t id = addView(FingerAssets::getImageOrClip(row.prefix, row.fps, false, row.loop));
        // view() casts an id straight back to the enum, so a row out of step with it would report
        // the wrong view. Failing here shows the mistake at construction.
        if (id != static_cast<std::size_t>(row.view))
            throw std::logic_error("DaddyHimself: views out of order");
    }
    for (const auto& name : FingerAssets::getTextureNames(SAUCER_HIT_PREFIX))
        viewSaucerHit_.push_back(addView(FingerAssets::getImageOrClip(name)));
}

void DaddyHimself::afterConstruct() {
    Piece::afterConstruct();
    // Without a HUD (a bare test world) he is silent.
    if (auto* world = GameplayWorld::current(); world && world->headsUpDisplay())
        chatBox_ = HUDVFX::make<HudVfxChatBox>(*this, CHAT_OFFSET_UP, CHAT_OFFSET_DOWN, VOICE, false);
    // His machine carries him anywhere, in view or not.
    setOutOfScreenDestroyEnabled(false);
    // Both switches are turned off, so that neither leaving the view nor having once entered it
    // gets him removed.
    setOutOfScreenDestructionEnabledWhenEnterScreen(false);
    disableCollisions();
}

void DaddyHimself::update(double dt) {
    Piece::update(dt);
    // No call is waiting, so the timer stands still.
    if (!delayedCallFunction_) return;
    delayedCallTime_ -= dt;
    if (delayedCallTime_ < 0) {
        // Taken before the call: the call runs once even when it is no view change.
        auto call = std::move(delayedCallFunction_);
        delayedCallFunction_ = {};
        delayedCallTime_ = NO_CALL;
        // The callback may itself start a new timed view, such as another laugh. Clearing the
        // fields after this line would wipe out the call it has just set.
        call();
    }
}

// Ignores the damage and reports no hit, so nothing that strikes him costs him life.
bool DaddyHimself::hit(double /*value*/, double /*chargeValue*/) {
    return false;
}

// Clears the waiting call before the change. A method that wants a timed call must therefore set
// it after show, as laugh and saucerHit do.
void DaddyHimself::show(std::size_t id, Function onComplete) {
    delayedCallFunction_ = {};
    delayedCallTime_ = NO_CALL;
    changeView(id, std::move(onComplete));
}

DaddyHimself::View DaddyHimself::view() const {
    const std::size_t id = currentView();
    // The table fills ids 0 to 10; an id from 11 up is one of the hit pictures, which all count as
    // the same view.
    if (id < std::size(CLIPS)) return static_cast<View>(id);
    return View::SaucerHit;
}

void DaddyHimself::idle() {
    show(View::Idle);
}

void DaddyHimself::laugh(Function onComplete, double duration) {
    show(View::Laugh);
    // Without a callback no timer is set, and the laugh goes on until another view is shown.
    if (!onComplete) return;
    delayedCallFunction_ = std::move(onComplete);
    delayedCallTime_ = duration;
}

void DaddyHimself::recharge(Function onComplete) {
    show(View::Recharging, std::move(onComplete));
}

void DaddyHimself::shoot(Function onComplete) {
    show(View::Shoot, std::move(onComplete));
}

void DaddyHimself::animThrow(Function onComplete) {
    show(View::Throw, std::move(onComplete));
}

// Shares the throwing clip, so view() cannot tell a catch from a throw.
void DaddyHimself::receiveVolleyBall(Function onComplete) {
    show(View::Throw, std::move(onComplete));
}

void DaddyHimself::repair() {
    show(View::Repair);
}

void DaddyHimself::replace(Function onComplete) {
    show(View::Replace, std::move(onComplete));
}

void DaddyHimself::rockDying() {
    show(View::RockDying);
}

void DaddyHimself::rockJumping() {
    show(View::RockJumping);
}

void DaddyHimself::saucerVulnerable() {
    show(View::SaucerVulnerable);
}

void DaddyHimself::saucerHurt() {
    // Resets only the horizontal scale, so a flip or stretch set earlier does not carry into this
    // view.
    setUserScale(1, userScaleY());
    show(View::SaucerHurt);
}

void DaddyHimself::saucerHit(Function onComplete, double duration) {
    // With no hit pictures loaded the hurt clip stands in, and view() then reports SaucerHurt.
    if (viewSaucerHit_.empty()) {
        show(View::SaucerHurt);
    } else {
        // Relies on random01 staying below 1: with three pictures 0.7 gives 2.1, cut to index 2,
        // the last one.
        const auto pick = static_cast<std::size_t>(std::floor(eng::random01() * viewSaucerHit_.size()));
        show(viewSaucerHit_[pick]);
    }
    if (!onComplete) return;
    // Set after show, which would otherwise clear it.
    delayedCallFunction_ = std::move(onComplete);
    delayedCallTime_ = duration;
}

void DaddyHimself::addSpeak(const std::string& talk, double secPerLetter, double delay) {
    // Without a chat box the line is dropped silently, so callers need no check.
    if (chatBox_) chatBox_->addText(talk, secPerLetter, delay);
}

void DaddyHimself::addRandomSpeak(const std::vector<std::string>& talks, double secPerLetter, double delay) {
    // An empty list has no index to pick.
    if (talks.empty()) return;
    const auto pick = static_cast<std::size_t>(std::floor(talks.size() * eng::random01()));
    addSpeak(talks[pick], secPerLetter, delay);
}

void DaddyHimself::addMultipleSpeak(const std::vector<std::string>& talks, double secPerLetter,
                                    double delay) {
    // Lines are handed over in list order, each with the same delay and letter speed.
    for (const auto& talk : talks) addSpeak(talk, secPerLetter, delay);
}

void DaddyHimself::changeSpeak(const std::string& talk, double secPerLetter, double delay) {
    if (chatBox_) chatBox_->changeText(talk, secPerLetter, delay);
}

void DaddyHimself::shutUp() {
    if (chatBox_) chatBox_->flushTexts();
}

bool DaddyHimself::isTalking() const {
    // False as well when there is no chat box, so a caller waiting for silence is not held up.
    return chatBox_ && chatBox_->isShowingText();
}

}  // namespace game
