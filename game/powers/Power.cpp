/*
 * Keeps a list of the powers in play and turns contacts into damage. A power joins the list after
 * construction, or at each draw from its pool, and leaves it when it is removed or destroyed.
 * Sweeps walk a separate copy of the list that owns its powers, so a death during the sweep can
 * change the list without upsetting the walk. Contacts with the avatar are recorded with it as
 * hits begun and ended, while another thing is hit at once.
 */
#include "game/powers/Power.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/display/Image.hpp"
#include "game/Finger.hpp"
#include "game/FingerAssets.hpp"
#include "game/RenderOrderGroup.hpp"
#include "game/Session.hpp"
#include "game/factories/Factories.hpp"
#include "game/physics/CollisionGroups.hpp"

namespace game {
namespace {

// The powers in play of the running gameplay: a service of it, started with its first power and ended with
// it.
struct PowerList {
    // Room for a screen full of shots, made when play starts, so firing does not allocate.
    PowerList() { all.reserve(512); }
    // These references do not keep a power alive, so each one is checked or locked before use.
    std::vector<eng::Ref<Power>> all;
};

ServiceSlot<PowerList> list("Power");

// Only a call with start set can create the list, and only during gameplay. Other callers must
// expect null, which means that no power has joined yet or that play is over.
std::vector<eng::Ref<Power>>* registry(bool start = false) {
    auto* session = Session::current();
    if (start && !list.find() && session && session->inGameplay())
        session->startGameplay(list, std::make_unique<PowerList>());
    auto* found = list.find();
    return found ? &found->all : nullptr;
}

// The powers registered when a sweep starts (those made or drawn during it are left alone), and only those a
// state holds: a draw that a left state refused never came into play.
std::vector<std::shared_ptr<Power>> snapshot() {
    std::vector<std::shared_ptr<Power>> out;
    auto* all = registry();
    if (!all) return out;
    // Dead references are dropped from the real list first, so it does not grow with powers that
    // went without leaving.
    std::erase_if(*all, [](const eng::Ref<Power>& r) { return !r.alive(); });
    out.reserve(all->size());
    for (const auto& r : *all)
        if (auto p = r.lock(); p && p->state()) out.push_back(std::move(p));
    return out;
}

}  // namespace

Power::Power(Key key, std::string name, std::shared_ptr<const eng::Params> params, Adding adding)
    : Thing(key, std::move(name), std::move(params), adding), addToState_(adding == Adding::ToState) {}

Power::~Power() = default;

void Power::initThing() {
    Thing::initThing();
    setDamage(1);
    unstoppable = true;
}

void Power::initCollisionInfo() {
    Thing::initCollisionInfo();
    // The side is read here, so a subclass has to call chooseSide() before this runs. Later
    // changes need setAlly(), which also swaps the groups.
    addCollisionGroup(ally_ ? CollisionGroups::POWER_ALLY : CollisionGroups::POWER_ENEMY);
    addCollisionMask(CollisionGroups::PIECE);
    addCollisionMask(CollisionGroups::FINGER);
    addCollisionMask(CollisionGroups::ALTAR);
    addCollisionMask(CollisionGroups::ADORNMENT);
}

void Power::afterConstruct() {
    Thing::afterConstruct();
    // A pooled power joins when its pool hands it out.
    if (addToState_) join();
    setGroup(static_cast<int>(RenderOrderGroup::POWER_DEFAULT));
    setEffectsUpdateEnabled(false);
}

void Power::initialize(const eng::Params* params) {
    Thing::initialize(params);
    // Each draw from a pool is a new life: registered afresh under its new generation.
    if (pool()) {
        // The flag may still be set from the previous life, and join() does nothing while it is.
        // Leaving first clears it and erases the old entry, so the power is listed once.
        leave();
        join();
    }
}

void Power::update(double dt) {
    Thing::update(dt);
    // Runs after the base update, so the pinned screen point wins over any movement made there.
    if (lockedInScreen_) fixItselfInScreen();
}

void Power::setAlly(bool on) {
    ally_ = on;
    addCollisionGroup(on ? CollisionGroups::POWER_ALLY : CollisionGroups::POWER_ENEMY);
    removeCollisionGroup(on ? CollisionGroups::POWER_ENEMY : CollisionGroups::POWER_ALLY);
}

void Power::lockInScreen(double x, double y) {
    fixedX = x;
    fixedY = y;
    lockedInScreen_ = true;
}

void Power::fixItselfInScreen() {
    setScreenX(fixedX);
    setScreenY(fixedY);
}

void Power::reactToHit() {
    if (!unstoppable) die(false);
}

void Power::handleBeginContact(Thing& other) {
    Thing::handleBeginContact(other);
    // The avatar has its own pair of contact hooks. Without this return it would also take the
    // direct hit meant for other things.
    if (dynamic_cast<Finger*>(&other)) return;
    handleBeginContactWithThing(other);
}

void Power::handleEndContact(Thing& other) {
    Thing::handleEndContact(other);
    if (dynamic_cast<Finger*>(&other)) return;
    handleEndContactWithThing(other);
}

void Power::handleBeginContactWithFinger(Finger& finger) {
    finger.beginHit(*this, instantFingerHitter ? 1 : 0);
}

void Power::handleEndContactWithFinger(Finger& finger) {
    finger.endHit(*this);
}

void Power::handleBeginContactWithThing(Thing& thing) {
    // The hit is dealt before the power reacts, so a stoppable power still delivers its damage
    // before dying.
    thing.hit(damage(), chargePerHit);
    reactToHit();
    onHitVfx(thing.x(), thing.y());
}

void Power::drawHitMark(double x, double y, std::uint32_t color, int imageType) {
    if (!Factories::vfxHitFactory) return;
    PoolObjectParams record;
    record.x = x;
    record.y = y;
    record.color = color;
    record.imageType = imageType;
    Factories::vfxHitFactory->get(record);
}

void Power::onRemoved() {
    leave();
    Thing::onRemoved();
}

void Power::destroy() {
    leave();
    Thing::destroy();
}

void Power::join() {
    if (registered_) return;
    auto self = std::static_pointer_cast<Power>(ref().lock());
    auto* all = registry(true);
    // Without an owning pointer or a running gameplay the flag stays false, so a later join() can
    // still succeed.
    if (!self || !all) return;
    all->emplace_back(self);
    registered_ = true;
}

void Power::leave() {
    // Removal and destruction both end up here; the flag turns the second call into a no-op.
    if (!registered_) return;
    registered_ = false;
    if (auto* all = registry())
        std::erase_if(*all, [this](const eng::Ref<Power>& r) {
            auto* p = r.get();
            return !p || p == this;
        });
}

void Power::killAll(bool reward) {
    for (const auto& p : snapshot())
        if (p && !p->immuneToKillAll) p->die(reward);
}

void Power::destroyAll() {
    for (const auto& p : snapshot())
        if (p && !p->immuneToKillAll) p->kill();
}

void Power::collideOnlyWhile(bool colliding) {
    // Acts only when the wanted state differs from the present one, so it can be called every
    // frame.
    if (colliding && !isActive())
        enableCollisions();
    else if (!colliding && isActive())
        disableCollisions();
}

void Power::addOneSecondClip(const std::string& name) {
    // The frame count doubles as the frame rate: 12 frames at 12 a second last one second. With no
    // frames the rate is 1 rather than 0.
    const auto frames = FingerAssets::getTextureNames(name).size();
    addView(FingerAssets::getImageOrClip(name, static_cast<double>(std::max<std::size_t>(frames, 1)), false,
                                         false));
}

std::size_t Power::numRegistered() {
    return snapshot().size();
}

void Power::clearRegistry() {
    // Flags are cleared before the list, so a later leave() by these powers returns at once and
    // they can join again.
    for (const auto& p : snapshot())
        if (p) p->registered_ = false;
    if (auto* all = registry()) all->clear();
}

}  // namespace game
