/*
 * Runs a boss fight as a state machine. afterConstruct builds the nested rings, the mounted pieces
 * and the memory game; wirePhases sets what happens on entering and leaving states, and step()
 * decides when to move on. start() sets off a chain of ring signals that ends in leaveTheGround,
 * which takes the saucer from Off to Positioning. From there it goes through Choosing to a volley
 * or a dive and back, while dead engines divert it to Genius and a won tune to Broken and
 * Unbreaking. Mounted parts can vanish at different times, so they are held by refs and tested
 * before use.
 */
#include "game/enemies/bosses/saucer/DaddyFlyingSaucer.hpp"

#include <cmath>

#include "engine/anim/Clock.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/Random.hpp"
#include "game/CameraDirector.hpp"
#include "game/CustomRenderer.hpp"
#include "game/Finger.hpp"
#include "game/GameplayWorld.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerBaseEngines.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerBaseGenius.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerBaseShield.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerShield.hpp"
#include "game/enemies/pieces/DaddyHimself.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "game/enemies/pieces/effects/VulnerableEffect.hpp"
#include "game/enemies/pieces/genius/GeniusButton.hpp"
#include "game/enemies/pieces/genius/GeniusMaster.hpp"
#include "game/enemies/pieces/weapons/SpiritAttack.hpp"
#include "game/physics/CollisionGroups.hpp"
#include "game/powers/PowerThunderRat.hpp"
#include "game/vfxs/BackgroundVFX.hpp"
#include "game/vfxs/VFXBossDeath.hpp"
#include "game/vfxs/VFXOneTimeClip.hpp"

namespace game {

const std::vector<std::string> DaddyFlyingSaucer::sitTalk = {"hey", "sup", "yo"};
const std::vector<std::string> DaddyFlyingSaucer::entryTalks = {
    "Prepare to die!", "Bow to the power of Zorvane!", "Kneel to the power of Zav!"};
// The last line twice: it is said half the time.
const std::vector<std::string> DaddyFlyingSaucer::geniusTalks = {
    "Can you remember THIS?", "How is your memory today?", "Now you activated my trap card!",
    "Now you activated my trap card!"};
const std::vector<std::string> DaddyFlyingSaucer::geniusCompleteTalks = {
    "Your turn! Heheh!", "Go ahead and try! Heheh!", "I wanna see you do this! Heheh!"};
const std::vector<std::string> DaddyFlyingSaucer::vulnerableTalks = {
    "Don't touch meeee~!", "...we're still pals, right?", "...we're still buds, right?"};
const std::vector<std::string> DaddyFlyingSaucer::hitSounds = {
    "sfx_daddy_flying_saucer_hit-01", "sfx_daddy_flying_saucer_hit-02", "sfx_daddy_flying_saucer_hit-03",
    "sfx_daddy_flying_saucer_hit-04"};
const std::array<std::uint32_t, 4> DaddyFlyingSaucer::BUTTON_COLORS = {
    GeniusButton::COLOR_YELLOW, GeniusButton::COLOR_GREEN, GeniusButton::COLOR_RED, GeniusButton::COLOR_BLUE};

// Rows run in parallel, one column per step. The fourth pattern fires lanes 0 and 4, then 1 and 3,
// then 2 alone, then 3 and 1, then 4 and 0. The first row sets the length, so it must be the
// longest or later steps of other rows are never fired.
const std::vector<DaddyFlyingSaucer::ShootPattern> DaddyFlyingSaucer::patterns = {
    ShootPattern({{0, 1, 2, 3, 4}}),
    ShootPattern({{0, 2, 4, 1, 3}}),
    ShootPattern({{0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4}}, 0.8),
    ShootPattern({{0, 1, 2, 3, 4}, {4, 3, -1, 1, 0}}),
    ShootPattern({{0, 4, 1, 3, 2, 4, 3, 4, 2, 2, 1, 0, 3, 4, 2},
                  {4, 0, -1, -1, -1, -1, -1, -1, 0, 4, -1, -1, -1, 0, 4}}),
    ShootPattern({{0, 1, 0, 1, 0, 0, 2, 2, 3, 2, 0, 0},
                  {2, 3, 2, 3, 2, 1, 3, -1, -1, 3, 1, 2},
                  {4, -1, 4, -1, 4, 2, 4, -1, -1, 4, 2, 4}}),
};

// A row that has ended, or holds -1 at this step, adds no lane. In the last pattern step 0 gives
// lanes 0, 2 and 4, step 1 gives 1 and 3, and step 7 gives lane 2 alone.
std::vector<int> DaddyFlyingSaucer::ShootPattern::get(std::size_t whichShot) const {
    std::vector<int> lanes;
    for (const auto& row : shotsOrder_)
        if (whichShot < row.size() && row[whichShot] != -1) lanes.push_back(row[whichShot]);
    return lanes;
}

double DaddyFlyingSaucer::laneX(int lane) {
    // Lane 4 lies at 0.74 of the width, not 0.9: the divisor is the lane count.
    return StageSize::WIDTH * (0.1 + 0.8 * lane / SHOT_LINE_SIZE);
}

namespace {

// Null when there is no current world, so callers test the result.
CameraDirector* camera() {
    auto* world = GameplayWorld::current();
    return world ? world->cameraDirector() : nullptr;
}

}  // namespace

DaddyFlyingSaucer::DaddyFlyingSaucer(Key key)
    : DaddyFlyingSaucerPiece(key, "daddyFlyingSaucerCockpit", "img_daddy_flying_saucer_cockpit_off",
                             "img_daddy_flying_saucer_cockpit_on") {}

void DaddyFlyingSaucer::initThing() {
    DaddyFlyingSaucerPiece::initThing();
    setPeName("pe_daddy_flying_saucer_cockpit");
    setLifePoints(LIFE);
    rotationNormalMaxSpeed = 50;
    rotationNormalAcceleration = 0;
    rotationUltraSpinMaxSpeed = 360;
    rotationUltraSpinAcceleration = 0;
}

void DaddyFlyingSaucer::initCollisionInfo() {
    DaddyFlyingSaucerPiece::initCollisionInfo();
    // The player's powers are spent on the cockpit, to no effect.
    addCollisionMask(CollisionGroups::POWER_ALLY);
}

void DaddyFlyingSaucer::afterConstruct() {
    DaddyFlyingSaucerPiece::afterConstruct();
    auto shieldRing = Thing::create<DaddyFlyingSaucerBaseShield>();
    auto enginesRing = Thing::create<DaddyFlyingSaucerBaseEngines>();
    auto geniusRing = Thing::create<DaddyFlyingSaucerBaseGenius>();
    baseShield_ = eng::Ref<DaddyFlyingSaucerBaseShield>(shieldRing);
    baseEngines_ = eng::Ref<DaddyFlyingSaucerBaseEngines>(enginesRing);
    baseGenius_ = eng::Ref<DaddyFlyingSaucerBaseGenius>(geniusRing);
    // The rings are nested, not side by side: the cockpit's slot holds the shield ring, whose slot
    // holds the engines ring, whose slot holds the memory ring.
    slot->attachPiece(shieldRing);
    shieldRing->slot->attachPiece(enginesRing);
    enginesRing->slot->attachPiece(geniusRing);

    const auto engines = baseEngines_;
    const auto genius = baseGenius_;
    // Two signals of a ring drive the next one: its appearance prepares the next ring, and its
    // finish makes that ring appear. The handlers capture refs, so a ring that has gone is
    // skipped.
    shieldRing->signalOnAppear.addOnce(guard(), [engines] {
        if (auto* e = engines.get()) e->prepare();
    });
    enginesRing->signalOnAppear.addOnce(guard(), [genius] {
        if (auto* g = genius.get()) g->prepare();
    });
    geniusRing->signalOnAppear.addOnce(guard(), [this] {
        VFX::make<BackgroundVFX>(BackgroundVFX::Settings{.clipName = HOLE_CLIP, .x = x(), .y = y()})->play();
    });
    shieldRing->signalFinished.addOnce(guard(), [engines] {
        if (auto* e = engines.get()) e->appear();
    });
    enginesRing->signalFinished.addOnce(guard(), [genius] {
        if (auto* g = genius.get()) g->appear();
    });
    // The last link of the chain: the fight begins when the memory ring has finished.
    geniusRing->signalFinished.addOnce(guard(), [this] { leaveTheGround(); });

    // The cockpit rises alone, silently.
    shakeScreenOnAppearance = false;
    appear();
    // No earlier ring prepares the first one, so it is done here; it then waits for start() to
    // make it appear.
    shieldRing->prepare();

    // The saucer owns the memory game, which keeps these callbacks. A strong pointer in them would
    // form an ownership cycle and keep both alive; the weak one also turns a late call into a
    // no-op.
    std::weak_ptr<Thing> weak = ref().lock();
    auto call = [weak](void (DaddyFlyingSaucer::*member)()) {
        return [weak, member] {
            if (auto self = std::static_pointer_cast<DaddyFlyingSaucer>(weak.lock())) ((*self).*member)();
        };
    };
    geniusMaster_ = std::make_shared<GeniusMaster>(call(&DaddyFlyingSaucer::onPlayerWinGenius),
                                                   call(&DaddyFlyingSaucer::onPlayerMissGenius),
                                                   call(&DaddyFlyingSaucer::playerMayPlayGenius));

    auto daddy = Thing::create<DaddyHimself>();
    daddy_ = eng::Ref<DaddyHimself>(daddy);
    mountSlot({.offsetY = 4}, daddy);
    // Stays empty until playerMayPlayGenius puts a spirit attack in it.
    spiritSlot_ = mountSlot({});
    shieldRing->signalOnAppear.addOnce(guard(), [this] { raiseShield(); });
    daddy->laugh();
    // This effect lasts until raiseShield removes it. Until then there is no shield, so touches
    // already cost life, at the smaller rate used before the boss show.
    addEffect(std::make_shared<VulnerableEffect>());
    phases_.after(SIT_TALK_DELAY, [this] {
        if (auto* d = daddy_.get()) d->addRandomSpeak(sitTalk, DaddyHimself::SEC_PER_LETTER, SIT_TALK_HOLD);
    });
    wirePhases();
}

void DaddyFlyingSaucer::wirePhases() {
    phases_.onEnter(State::Positioning, [this] {
        // Positioning is entered again after volleys, dives and repairs, but the entry line is
        // spoken on the first visit alone.
        if (!toldEntryTalk_) {
            toldEntryTalk_ = true;
            if (auto* d = daddy_.get())
                d->addRandomSpeak(entryTalks, DaddyHimself::SEC_PER_LETTER, ENTRY_TALK_DELAY);
        }
        tweenScreenTo(POSITION_X, POSITION_Y, POSITIONING_TIME, State::Positioning, State::Choosing);
    });
    // Leaving early, for example by dying, must not let the old tween go on moving the saucer.
    phases_.onExit(State::Positioning, [this] { stopTweens(); });
    phases_.onEnter(State::Choosing, [this] {
        // The point around which step() circles; the memory state stores its own in the same
        // fields.
        lockedX_ = x();
        lockedY_ = y();
    });
    phases_.onEnter(State::Shooting, [this] {
        // A new pattern is drawn for each volley, and the same one may come up twice running.
        patternNow_ = eng::randomIndex(patterns.size());
        shotNow_ = 0;
    });
    phases_.onEnter(State::SpinningWait, [this] {
        SoundSystemProxy::playSound(SPIN_SOUND);
        if (auto* d = daddy_.get()) d->changeSpeak(SPIN_TALK);
        // The spin starts with the wait and carries on into the dive; leaving SpinningAtack stops
        // it.
        if (auto* e = baseEngines_.get()) e->startUltraSpin();
        if (auto* g = baseGenius_.get()) g->startUltraSpin();
    });
    phases_.onEnter(State::SpinningAtack, [this] {
        if (auto* s = baseShield_.get()) s->enableToHitFinger = false;
        if (auto* e = baseEngines_.get()) e->enableToHitFinger = false;
        // The whole wide ring hurts now, for contacts that begin during the dive.
        if (auto* g = baseGenius_.get()) g->enableToHitFinger = true;
        // The dive keeps the current screen x and changes the height alone. Positioning then
        // brings the saucer back up.
        tweenScreenTo(screenX(), DIVE_Y, DURATION_ATACKING, State::SpinningAtack, State::Positioning);
    });
    phases_.onExit(State::SpinningAtack, [this] {
        stopTweens();
        if (auto* e = baseEngines_.get()) e->stopUltraSpin();
        if (auto* g = baseGenius_.get()) g->stopUltraSpin();
        allRingsHarmless();
    });
    phases_.onEnter(State::Genius, [this] {
        // The current count is used before it grows, so the first tune gets 3 and the next 4. It
        // grows on each entry, so a missed tune raises it as well.
        geniusMaster_->playRandomSong(geniusDificulty_);
        ++geniusDificulty_;
        if (auto* d = daddy_.get()) d->addRandomSpeak(geniusTalks);
        lockedX_ = x();
        lockedY_ = y();
    });
    phases_.onEnter(State::Broken, [this] { enterBroken(); });
    phases_.onExit(State::Broken, [this] { exitBroken(); });
    phases_.onEnter(State::Unbreaking, [this] { turnOn(); });
    phases_.onExit(State::Unbreaking, [this] { exitUnbreaking(); });
    phases_.onEnter(State::Dead, [this] { startDeath(); });
}

// While a change is pending, the request is compared with that target instead of the current
// state. Asking again for the pending state is dropped, but asking for the current state is passed
// on to go().
void DaddyFlyingSaucer::setState(State next) {
    const auto pending = phases_.pending();
    if (pending ? *pending == next : phases_.is(next)) return;
    phases_.go(next);
}

void DaddyFlyingSaucer::start() {
    // A second call would make the shield ring appear again and restart the chain.
    if (started_) return;
    started_ = true;
    if (auto* s = baseShield_.get()) s->appear();
}

void DaddyFlyingSaucer::raiseShield() {
    if (auto* d = daddy_.get()) d->addSpeak(SHIELD_TALK);
    auto shield = Thing::create<DaddyFlyingSaucerShield>();
    shield->activate();
    shield_ = eng::Ref<DaddyFlyingSaucerShield>(shield);
    mountSlot({.groupIndependent = true}, shield);
    // Ends the effect added in afterConstruct. With the active shield in place, finger contacts
    // now go to the base class.
    removeEffect();
    if (auto* d = daddy_.get()) d->laugh();
}

void DaddyFlyingSaucer::leaveTheGround() {
    if (auto* g = baseGenius_.get()) {
        const auto& slots = g->slotsGenius();
        // The four colours repeat around the ring: slot 5 takes index 5 % 4 = 1, green, the same
        // as slot 1.
        for (std::size_t i = 0; i < slots.size(); ++i)
            slots[i]->attachPiece(geniusMaster_->generateButton(BUTTON_COLORS[i % BUTTON_COLORS.size()]));
    }
    turnOn();
    setState(State::Positioning);
    if (auto* d = daddy_.get()) d->idle();
}

void DaddyFlyingSaucer::turnOn() {
    DaddyFlyingSaucerPiece::turnOn();
    if (auto* s = baseShield_.get()) s->turnOn();
    if (auto* e = baseEngines_.get()) e->turnOn();
    if (auto* g = baseGenius_.get()) g->turnOn();
}

void DaddyFlyingSaucer::turnOff() {
    DaddyFlyingSaucerPiece::turnOff();
    if (auto* s = baseShield_.get()) s->turnOff();
    if (auto* e = baseEngines_.get()) e->turnOff();
    if (auto* g = baseGenius_.get()) g->turnOff();
}

// Used when a dive ends, when the saucer breaks and when it has mended, so none of these leaves a
// ring hurtful from before.
void DaddyFlyingSaucer::allRingsHarmless() {
    if (auto* s = baseShield_.get()) s->enableToHitFinger = false;
    if (auto* e = baseEngines_.get()) e->enableToHitFinger = false;
    if (auto* g = baseGenius_.get()) g->enableToHitFinger = false;
}

void DaddyFlyingSaucer::tweenScreenTo(double sx, double sy, double time, State during, State next) {
    auto& clock = CustomRenderer::instance().gameClock();
    // Tweens are keyed by this object. Removing the old ones first keeps two moves from pulling at
    // the same position.
    clock.removeTweens(this);
    auto tween = clock.tween(static_cast<const void*>(this), time, "easeInOut");
    tween->bindTo(guard());
    tween->to([this](double v) { setScreenX(v); }, [this] { return screenX(); }, sx)
        .to([this](double v) { setScreenY(v); }, [this] { return screenY(); }, sy);
    tween->setOnComplete([this, during, next] {
        // The state may have changed, or a change may be waiting, by the time the tween ends.
        // Without the pending test, a death asked for late in a dive would be replaced by
        // Positioning.
        if (phases_.is(during) && !phases_.pending()) setState(next);
    });
}

void DaddyFlyingSaucer::stopTweens() {
    CustomRenderer::instance().gameClock().removeTweens(this);
}

void DaddyFlyingSaucer::update(double dt) {
    DaddyFlyingSaucerPiece::update(dt);
    // The base update can end the saucer's life, and nothing below may run after that.
    if (killed()) return;
    // The memory game advances in all states, not just Genius, which is why the win and miss
    // callbacks check the state themselves.
    geniusMaster_->update(dt);
    phases_.update(dt, [&](State state) { step(state, dt); });
}

void DaddyFlyingSaucer::step(State state, double /*dt*/) {
    const double t = phases_.timeInPhase();
    switch (state) {
        case State::Off:
            break;
        case State::Positioning:
            // The world y, whatever the screen position: the camera has only climbed.
            if (!showed_ && y() < SHOW_BELOW_Y) {
                // Set once, so the title is shown a single time. It also raises the cost of a
                // touch from 0.33 to 1.
                showed_ = true;
                if (auto* world = GameplayWorld::current()) world->startBossShow(TITLE, SUBTITLE, 4);
            }
            break;
        case State::Choosing: {
            auto* engines = baseEngines_.get();
            // Tested before the circling and the timer, so with dead engines the tune comes at
            // once instead of after the 3 s of choosing.
            if (engines && engines->areEnginesDead()) {
                setState(State::Genius);
                break;
            }
            // The radius starts at 0 and nears 10, about 6.3 after one second, so the saucer eases
            // from its anchor into a circle without a jump.
            const double r = 10 - 10 * std::exp(-t);
            setPosition(lockedX_ + std::sin(4 * t) * r, lockedY_ + std::cos(4 * t) * r);
            if (t > DURATION_CHOOSING)
                setState(eng::random01() > SHOOTING_CHANCE ? State::Shooting : State::SpinningWait);
            break;
        }
        case State::Shooting:
            shootStep();
            break;
        case State::SpinningWait:
            if (t > DURATION_SPINNING_WAIT) setState(State::SpinningAtack);
            break;
        case State::SpinningAtack:
            // Nothing to do per frame: the tween started on entry moves the saucer, and its
            // completion ends the state.
            break;
        case State::Genius: {
            // The same easing from the anchor, towards 30. The vertical swing runs at twice the
            // sideways rate, which gives a looping path instead of a circle. There is no time
            // limit here; the state ends by a win, a miss, the spirit attack or death.
            const double r = 30 - 30 * std::exp(-t);
            setPosition(lockedX_ + std::sin(t) * r, lockedY_ + std::cos(2 * t) * r);
            break;
        }
        case State::Broken:
            // The shield stays down through Unbreaking too, so the cockpit can be touched for 5 +
            // 1 = 6 s in all.
            if (t > DURATION_BROKEN) setState(State::Unbreaking);
            break;
        case State::Unbreaking:
            if (t > DURATION_UNBREAKING) setState(State::Positioning);
            break;
        case State::Dead: {
            if (gone_) break;
            const auto* show = vfxDead_.get();
            // A show that is missing counts as finished, so the saucer cannot get stuck in this
            // state.
            if (!show || show->killed()) {
                gone_ = true;
                // Every mounted piece first, each with its explosion; no points.
                Piece::die(false);
            }
            break;
        }
    }
}

// Step k is due once the time in the state passes k times the duration: with 0.7 s, step 0 goes on
// the first update past zero and step 2 after 1.4 s. One call fires at most one step, so after a
// long frame the overdue steps follow one per update.
void DaddyFlyingSaucer::shootStep() {
    const auto& pattern = patterns[patternNow_];
    if (!(phases_.timeInPhase() > pattern.duration() * static_cast<double>(shotNow_))) return;
    for (const int lane : pattern.get(shotNow_)) shoot(lane);
    ++shotNow_;
    auto* engines = baseEngines_.get();
    // Losing the last engine cuts the volley short; the next Choosing then leads to the tune.
    if (shotNow_ >= pattern.length() || (engines && engines->areEnginesDead())) setState(State::Positioning);
}

void DaddyFlyingSaucer::shoot(int lane) {
    if (auto* d = daddy_.get()) {
        // The throw may finish after the puppet has gone, so the callback holds a ref and not the
        // raw pointer.
        const auto puppet = daddy_;
        d->animThrow([puppet] {
            if (auto* p = puppet.get()) p->idle();
        });
    }
    // The target is given in screen coordinates, hence the subtraction below: a saucer at y 100
    // with the camera at 60 aims at 100 + 10 - 60 = 50. Without a world the camera counts as being
    // at the origin.
    Vector2D camera{0, 0};
    if (auto* world = GameplayWorld::current()) camera = world->cameraPosition();
    Thing::create<PowerThunderRat>(PowerThunderRat::Settings{.x = x(),
                                                             .y = y(),
                                                             .xDestScreen = laneX(lane) - camera.x,
                                                             .yDestScreen = y() + SHOT_DROP - camera.y});
}

void DaddyFlyingSaucer::enterBroken() {
    setY(y() + BROKEN_DROP);
    // This is what opens the cockpit: with the shield inactive, handleBeginContactWithFinger takes
    // its damage branch.
    if (auto* s = shield_.get()) s->deactivate();
    if (auto* d = daddy_.get()) {
        d->saucerVulnerable();
        d->shutUp();
        d->addRandomSpeak(vulnerableTalks);
    }
    VFX::make<VFXOneTimeClip>(VFXOneTimeClip::Settings{.x = x(),
                                                       .y = y(),
                                                       .clipName = FALL_CLIP,
                                                       .renderGroup = static_cast<unsigned>(group() + 1),
                                                       .fps = FALL_FPS,
                                                       .soundName = std::string(FALL_SOUND)})
        ->play();
    turnOff();
    // Stays on through Broken and Unbreaking; exitUnbreaking removes it.
    addEffect(std::make_shared<VulnerableEffect>());
    allRingsHarmless();
    // Cancelled with the state: a death (or any exit) within the delay must not zoom in after the zoom out.
    phases_.afterInPhase(ZOOM_DELAY, [this] {
        if (auto* c = camera()) c->zoomIn(x(), y(), ZOOM, ZOOM_IN_TIME, "easeInOut");
    });
}

// Runs on every way out of Broken, death included, so the camera does not stay zoomed in.
void DaddyFlyingSaucer::exitBroken() {
    if (auto* e = baseEngines_.get()) e->enginesOn();
    geniusMaster_->setShocks();
    if (auto* c = camera()) c->zoomOut(ZOOM_OUT_TIME, "easeOut");
}

// Closes what enterBroken opened: the effect goes and the shield is active again, so touches stop
// costing life.
void DaddyFlyingSaucer::exitUnbreaking() {
    if (auto* d = daddy_.get()) d->idle();
    allRingsHarmless();
    removeEffect();
    if (auto* s = shield_.get()) s->activate();
}

void DaddyFlyingSaucer::handleBeginContactWithFinger(Finger& finger) {
    // A shield that does not exist yet counts as down, so the waiting cockpit can be hurt before
    // raiseShield.
    if (auto* s = shield_.get(); s && s->isActive()) {
        DaddyFlyingSaucerPiece::handleBeginContactWithFinger(finger);
        return;
    }
    // Further touches while the death is pending or playing must not cost life or replace the
    // puppet's death pose.
    if (dying_) return;
    if (auto* d = daddy_.get()) {
        d->shutUp();
        const auto puppet = daddy_;
        d->saucerHit([puppet] {
            if (auto* p = puppet.get()) p->saucerHurt();
        });
    }
    SoundSystemProxy::playRandomSound(hitSounds);
    // The cost is per contact begun, not per second held: from full life, 70 touches at the full
    // rate.
    setLife(life() - (showed_ ? TOUCH_DAMAGE : TOUCH_DAMAGE_BEFORE_SHOW));
    effectFlash();
}

Piece* DaddyFlyingSaucer::spiritAttack() const {
    return spiritSlot_ && spiritSlot_->hasPiece() ? spiritSlot_->attachedPiece() : nullptr;
}

VFXBossDeath* DaddyFlyingSaucer::deathShow() const {
    return dynamic_cast<VFXBossDeath*>(vfxDead_.get());
}

void DaddyFlyingSaucer::playerMayPlayGenius() {
    // An attack already waiting in the slot is kept, with its delay still running, instead of
    // being replaced.
    if (spiritSlot_->hasPiece()) return;
    auto self = std::static_pointer_cast<Piece>(ref().lock());
    std::weak_ptr<Thing> weak = self;
    spiritSlot_->attachPiece(
        Thing::create<SpiritAttack>(self, SPIRIT_CANCEL_DAMAGE, SPIRIT_ATTACK_DELAY, [weak] {
            if (auto saucer = std::static_pointer_cast<DaddyFlyingSaucer>(weak.lock()))
                saucer->spiritAttacked();
        }));
    if (auto* d = daddy_.get()) {
        d->shutUp();
        d->addRandomSpeak(geniusCompleteTalks);
    }
}

void DaddyFlyingSaucer::onPlayerWinGenius() {
    if (!phases_.is(State::Genius)) return;
    // The waiting attack is removed first, so it cannot strike while the saucer is broken.
    spiritSlot_->dieAttachedPiece(true);
    setState(State::Broken);
    geniusMaster_->stop();
}

// Unlike spiritAttacked, this does not switch the engines back on. While they stay dead, the next
// Choosing returns straight to Genius with a longer tune.
void DaddyFlyingSaucer::onPlayerMissGenius() {
    if (!phases_.is(State::Genius)) return;
    if (auto* world = GameplayWorld::current())
        if (auto* finger = world->finger()) finger->leaveScreen();
    setState(State::Positioning);
}

void DaddyFlyingSaucer::spiritAttacked() {
    // Keeps a late attack from replacing the Dead state with Positioning.
    if (dying_) return;
    // With the engines running again, the player has to shoot them off once more before another
    // tune.
    if (auto* e = baseEngines_.get()) e->enginesOn();
    geniusMaster_->stop();
    geniusMaster_->setShocks();
    setState(State::Positioning);
}

void DaddyFlyingSaucer::die(bool /*reward*/) {
    if (dying_ || phases_.is(State::Off) || phases_.is(State::Dead)) return;
    // Set at once because the change of state may still be pending; touches and spirit attacks are
    // refused from this moment. The reward argument is ignored, and the final removal gives no
    // points.
    dying_ = true;
    phases_.go(State::Dead);
}

void DaddyFlyingSaucer::startDeath() {
    auto* world = GameplayWorld::current();
    if (world) world->stopGameClock();
    if (auto* d = daddy_.get()) {
        d->changeSpeak(DEATH_TALK, DEATH_SEC_PER_LETTER, DEATH_TALK_DELAY);
        d->saucerHurt();
    }
    if (world) world->screenFlash();
    // The box is twice the saucer's size around its position: at x 80 with a width of 40 it spans
    // 40 to 120. step() watches this ref to learn when the show is over.
    vfxDead_ = eng::Ref<eng::GameObject>(std::static_pointer_cast<eng::GameObject>(VFXBossDeath::make(
        eng::Ref<eng::GameObject>(ref()),
        {.leftX = x() - width(), .topY = y() - height(), .width = 2 * width(), .height = 2 * height()})));
    disableCollisions();
}

void DaddyFlyingSaucer::destroy() {
    // The tween's setters and completion use this object, so they are removed before the base
    // class takes it down.
    stopTweens();
    DaddyFlyingSaucerPiece::destroy();
}

}  // namespace game
