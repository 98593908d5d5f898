/*
 * Runs a spectator that walks in along a fixed direction, looks about, cheers on one world signal
 * and leaves on another. The distance from startPoint_ ends both trips: update stops the figure
 * when it has walked in far enough, and runAway moves that point so the same length measures the
 * way out. The signal listeners are added in afterConstruct and taken off in destroy.
 */
#include "game/adornments/people/ObservingDude.hpp"

#include "engine/core/Random.hpp"
#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/RenderOrderGroup.hpp"

namespace game {

eng::Signal<>& ObservingDude::cheeringSignal() {
    return GameplayWorld::requireSignals().cheeringSignal;
}

eng::Signal<>& ObservingDude::runAwaySignal() {
    return GameplayWorld::requireSignals().runAwaySignal;
}

ObservingDude::ObservingDude(Key key, const Settings& settings)
    : Dude(key, settings.x, settings.y, 0, "observingDude"),
      distanceWalkingUp_(settings.distanceWalking),
      startPoint_(settings.x, settings.y),
      direction_(settings.direction),
      clean_(settings.look == Look::Clean) {}

void ObservingDude::initViews() {
    // No Dude::initViews: the look is the spectator's own.
    Adornment::initViews();
    addLook(clean_ ? CLEAN_LOOK : PLAIN_LOOK);
}

void ObservingDude::afterConstruct() {
    Dude::afterConstruct();
    if (auto* signals = GameplayWorld::currentSignals()) {
        cheerId_ = signals->cheeringSignal.add(guard(), [this] { cheer(); });
        runAwayId_ = signals->runAwaySignal.add(guard(), [this] { runAway(); });
    }
    toTalkCount_ = 1 + 2 * eng::random01();
    toTurnCount_ = 1 + 2 * eng::random01();
    // Spectators never wander.
    walkRotationAcceleration = 0;
    panicRotationAcceleration = 0;
    // With a distance of 0 the figure is still in its initial walking state, so the first update
    // that moves it also stops it.
    if (distanceWalkingUp_ > 0) walk(direction_);
    setGroup(RenderOrderGroup::FRONTMOST_BACKGROUND);
    disableCollisions();
}

void ObservingDude::cheer(double /*time*/) {
    // A time passed in is ignored, so a cheer lasts equally long whoever asks for it.
    Dude::cheer(CHEER_TIME);
}

void ObservingDude::runAway() {
    startPoint_ = {x(), y()};
    // Half a turn from the way in: one that came at heading 0 leaves at 180, up the screen.
    run(direction_ + 180);
}

void ObservingDude::update(double dt) {
    Dude::update(dt);
    if (killed() || dead()) return;
    // Taken after Dude::update has moved the body, as a straight line from the start point and not
    // as the length of the path.
    const double walked = startPoint_.distance(Vector2D(x(), y()));
    switch (currentState()) {
        case STATE_IDLE:
            toTalkCount_ -= dt;
            if (toTalkCount_ <= 0) {
                effectDistort(TALK_BOUNCE_FORCE, TALK_BOUNCE_TIME, EFFECT_DISTORT_BOUNCE);
                // Picks a heading up to LOOK_ABOUT degrees to either side of direction_.
                setRotation(direction_ - LOOK_ABOUT + eng::random01() * 2 * LOOK_ABOUT);
                toTalkCount_ = 1 + 2 * eng::random01();
            }
            toTurnCount_ -= dt;
            if (toTurnCount_ <= 0) {
                setRotation(direction_ - LOOK_ABOUT + eng::random01() * 2 * LOOK_ABOUT);
                // Halved, so it turns every 0.5 to 1.5 s, while the talking bounces come 1 to 3 s
                // apart.
                toTurnCount_ = (1 + 2 * eng::random01()) / 2;
            }
            break;
        case STATE_WALKING:
            // Set again every frame, because a cheer in the middle of the walk leaves the heading
            // at 0.
            setRotation(direction_);
            if (walked > distanceWalkingUp_) stop(0);
            break;
        case STATE_RUNNING:
        case STATE_PANIC:
            // Gone without dying once it is back out.
            if (walked > distanceWalkingUp_) kill();
            break;
        default:
            break;
    }
}

void ObservingDude::destroy() {
    Dude::destroy();
    if (auto* signals = GameplayWorld::currentSignals()) {
        signals->cheeringSignal.remove(cheerId_);
        signals->runAwaySignal.remove(runAwayId_);
    }
}

}  // namespace game
