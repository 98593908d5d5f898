/*
 * Stones share one meter kept in a session slot, and they hear about it through three signals they
 * join when constructed. A hit on a stone that is not showing full feeds the meter: below capacity
 * the stones are retinted, while reaching capacity empties the meter, makes a wave if none is
 * alive and switches the stones to their full view. The way back is refresh(), reached from the
 * wave's dead signal or from update() once the full time has run out.
 */
#include "game/objects/TsunamiStone.hpp"

#include <memory>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/RenderOrderGroup.hpp"
#include "game/ServiceSlot.hpp"
#include "game/Session.hpp"
#include "game/Shadow.hpp"
#include "game/objects/Tsunami.hpp"
#include "game/physics/CollisionGroups.hpp"
#include "game/utils/ColorOperations.hpp"

namespace game {

namespace {

// One meter for every stone of the game's run: it outlives the gameplay states, so a replayed chapter starts
// where the last attempt left it.
struct TsunamiMeter {
    double filled = 0;
    std::uint32_t allColor = TsunamiStone::EMPTY_COLOR;
    double fullTime = 0;
    eng::Ref<Tsunami> tsunami;
    // The stone showing full that counts the full time, so that it grows once a frame however many show it.
    eng::Ref<Thing> timekeeper;
    eng::Signal<> fillSignal;
    eng::Signal<> fullSignal;
    eng::Signal<> refreshSignal;
};

ServiceSlot<TsunamiMeter> meterSlot("TsunamiStone.meter");

// Creates the meter on first use, which needs a running session; without one the result is null
// and callers must check. Code that only reads goes to meterSlot.find() instead, so asking for a
// value never creates a meter.
TsunamiMeter* meter() {
    auto* session = Session::current();
    if (!meterSlot.find() && session) session->start(meterSlot, std::make_unique<TsunamiMeter>());
    return meterSlot.find();
}

}  // namespace

TsunamiStone::TsunamiStone(Key key, double x, double y)
    : Thing(key, "TsunamiStone"), startX_(x), startY_(y) {}

void TsunamiStone::initThing() {
    Thing::initThing();
    setPeName("pe_tsunami_stone");
}

void TsunamiStone::initCollisionInfo() {
    Thing::initCollisionInfo();
    // Only the player's powers touch it: it hurts nobody and the wave and enemy shots pass by.
    addCollisionGroup(CollisionGroups::PIECE);
    addCollisionMask(CollisionGroups::POWER_ALLY);
}

void TsunamiStone::initViews() {
    fillingView_ = addView(FingerAssets::getImageOrClip("img_tsunami_stone_filling", FPS));
    fullView_ = addView(FingerAssets::getImageOrClip("img_tsunami_stone_full", FPS));
}

void TsunamiStone::afterConstruct() {
    Thing::afterConstruct();
    setGroup(static_cast<int>(RenderOrderGroup::MIDDLE_GROUND_OBJECT));
    setPosition(startX_, startY_);
    if (auto s = enableShadow()) {
        s->setScale(SHADOW_SCALE);
        s->setObjectDistFromGround(SHADOW_HEIGHT);
    }
    // The ids are kept so that destroy() can leave the three signals again.
    if (auto* m = meter()) {
        fullListener_ = m->fullSignal.add(guard(), [this] { showFull(); });
        fillListener_ = m->fillSignal.add(guard(), [this] { showFilled(); });
        refreshListener_ = m->refreshSignal.add(guard(), [this] { showRefreshed(); });
    }
    // A new stone takes the tint already reached, for example that of 3 out of 5 left by an
    // earlier attempt.
    showFilled();
}

bool TsunamiStone::showsFull() const {
    // The shown view is itself the state; there is no separate flag, so changing views also
    // decides whether hits count.
    return currentView() == fullView_;
}

bool TsunamiStone::hit(double value, double /*chargeValue*/) {
    if (showsFull()) return false;
    effectDistort(HIT_DISTORT_FORCE, HIT_EFFECT_TIME, EFFECT_DISTORT_BOUNCE);
    fill(value);
    // After the fill, so that the flash fades back to the tint the fill gave.
    effectFlash(HIT_FLASH_COLOR, HIT_EFFECT_TIME);
    return false;
}

// Only one full stone advances the shared clock. With three stones full, the first to update
// becomes timekeeper and the other two return early, so fullTime grows by dt and not by three
// times dt. If the keeper is gone or no longer shows full, the next full stone takes over and the
// count continues.
void TsunamiStone::update(double dt) {
    Thing::update(dt);
    auto* m = meterSlot.find();
    if (!m || !showsFull()) return;
    const auto* keeper = dynamic_cast<const TsunamiStone*>(m->timekeeper.get());
    if (keeper && keeper != this && keeper->showsFull()) return;
    m->timekeeper = ref();
    m->fullTime += dt;
    if (m->fullTime >= FULL_DURATION) refresh();
}

void TsunamiStone::destroy() {
    Thing::destroy();
    // Uses find(), not meter(), so that removing a stone cannot create a new meter.
    if (auto* m = meterSlot.find()) {
        m->fillSignal.remove(fillListener_);
        m->fullSignal.remove(fullListener_);
        m->refreshSignal.remove(refreshListener_);
    }
    fillListener_ = fullListener_ = refreshListener_ = 0;
}

void TsunamiStone::showFilled() {
    if (const auto* m = meterSlot.find()) setUserColor(m->allColor);
}

void TsunamiStone::showFull() {
    // Clears the blue gathered while filling, so the full view is drawn without it.
    setUserColor(EMPTY_COLOR);
    changeView(fullView_);
}

void TsunamiStone::showRefreshed() {
    changeView(fillingView_);
    showFilled();
}

double TsunamiStone::filled() {
    const auto* m = meterSlot.find();
    return m ? m->filled : 0;
}

std::uint32_t TsunamiStone::allColor() {
    const auto* m = meterSlot.find();
    return m ? m->allColor : EMPTY_COLOR;
}

double TsunamiStone::fullTime() {
    const auto* m = meterSlot.find();
    return m ? m->fullTime : 0;
}

Tsunami* TsunamiStone::tsunami() {
    const auto* m = meterSlot.find();
    return m ? m->tsunami.get() : nullptr;
}

// Adds to the shared total and then takes one of two paths. From 4, a value of 3 gives 7, which
// reaches the capacity of 5: the total restarts at 0 and the surplus 2 is dropped, not carried
// over.
void TsunamiStone::fill(double value) {
    auto* m = meter();
    if (!m) return;
    m->filled += value;
    if (m->filled >= CAPACITY) {
        m->filled = 0;
        m->fullTime = 0;
        m->allColor = EMPTY_COLOR;
        const auto* wave = m->tsunami.get();
        // A wave that is still referenced but already killed counts as none. A living one is kept,
        // and only the full time starts again.
        if (!wave || wave->killed()) {
            auto made = Thing::create<Tsunami>();
            m->tsunami = eng::Ref<Tsunami>(made);
            // refresh() is static, so the callback captures nothing and works even if the stone
            // that was hit no longer exists.
            made->signalDead().addOnce([] { refresh(); });
        }
        m->fullSignal.dispatch();
    } else {
        // The tint follows the filled share: 2 out of 5 passes 0.4. It must be stored before the
        // dispatch, because showFilled() reads it from the meter.
        m->allColor = ColorOperations::compose(FULL_COLOR, EMPTY_COLOR, m->filled / CAPACITY);
        m->fillSignal.dispatch();
    }
}

void TsunamiStone::refresh() {
    auto* m = meterSlot.find();
    if (!m) return;
    m->filled = 0;
    m->fullTime = 0;
    m->allColor = EMPTY_COLOR;
    m->tsunami.reset();
    // Comes last: showRefreshed() reads allColor, which has to be the empty tint by then.
    m->refreshSignal.dispatch();
}

}  // namespace game
