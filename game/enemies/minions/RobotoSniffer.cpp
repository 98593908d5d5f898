/*
 * Steers a swarm drone by adding small pushes to one speed vector that moves it every frame. The
 * contact handlers keep a list of the drones it touches, and update() turns each entry into a push
 * away. An active finger then pulls the drone after a random wait, and without one the speed
 * fades. Touching the finger leads to explode(), which leaves a blast and kills the drone.
 */
#include "game/enemies/minions/RobotoSniffer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "game/Finger.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/Shadow.hpp"
#include "game/powers/Power1SquareExplosion.hpp"

namespace game {

RobotoSniffer::RobotoSniffer(Key key, double initialXSpeed, double initialYSpeed)
    : Piece(key, "robotoSniffer"),
      currentSpeed_(initialXSpeed, initialYSpeed),
      randomActivationDelay_(eng::random01() * ACTIVATION_DELAY_MAX),
      floatingAuxiliarTime_(eng::random01() * FLOATING_PHASE_MAX) {}

void RobotoSniffer::initCollisionInfo() {
    Piece::initCollisionInfo();
    // Being both in the group and in the mask makes drones collide with one another, which fills
    // the list of touching drones.
    addCollisionGroup("snif");
    addCollisionMask("snif");
}

void RobotoSniffer::initThing() {
    Piece::initThing();
    setPeName("pe_roboto_sniffer");
    setLifePoints(1);
    setGroup(GROUP);
}

void RobotoSniffer::initViews() {
    Piece::initViews();
    viewOff_ = addView(FingerAssets::getImageOrClip("img_roboto_sniffer_off", 12, true));
    viewOn_ = addView(FingerAssets::getImageOrClip("img_roboto_sniffer_on", 12, true));
}

void RobotoSniffer::afterConstruct() {
    Piece::afterConstruct();
    setScorePoints(POINTS);
    if (auto s = enableShadow()) {
        s->setObjectDistFromGround(SHADOW_HEIGHT);
        // As wide as the drone is tall, and a little more.
        const auto v = shownView();
        if (const auto& pic = s->picture(); v && pic) pic->setWidth(v->height() + SHADOW_EXTRA_WIDTH);
    }
    setGroup(GROUP);
}

// Entries of destroyed drones may stay in the list until the next contact ends, so only live ones
// are counted.
std::size_t RobotoSniffer::numTouching() const {
    return static_cast<std::size_t>(std::count_if(swarmSniffersColliding_.begin(),
                                                  swarmSniffersColliding_.end(),
                                                  [](const auto& r) { return r.alive(); }));
}

void RobotoSniffer::handleBeginContact(Thing& other) {
    Piece::handleBeginContact(other);
    if (dynamic_cast<RobotoSniffer*>(&other)) swarmSniffersColliding_.push_back(other.ref());
}

void RobotoSniffer::handleEndContact(Thing& other) {
    Piece::handleEndContact(other);
    const auto gone = other.ref();
    // Takes out every entry of the drone that left, and clears dead references on the same pass.
    std::erase_if(swarmSniffersColliding_, [&](const auto& r) { return !r.alive() || r.sameAs(gone); });
}

void RobotoSniffer::handleBeginContactWithFinger(Finger& finger) {
    Piece::handleBeginContactWithFinger(finger);
    explode();
}

void RobotoSniffer::explode() {
    // A drone already killed leaves no second blast, however many contacts arrive.
    if (killed()) return;
    auto blast = Thing::create<Power1SquareExplosion>(x(), y());
    blast->setGroup(group());
    kill();
}

void RobotoSniffer::capSpeed() {
    if (currentSpeed_.length() > MAX_SPEED) currentSpeed_.setLength(MAX_SPEED);
}

void RobotoSniffer::update(double dt) {
    Piece::update(dt);
    if (killed()) return;
    // The move uses the speed left by the last frame; the pushes below count from the next one.
    setPosition(x() + currentSpeed_.x * dt, y() + currentSpeed_.y * dt);

    floatingAuxiliarTime_ += dt;
    // Only the picture bobs, by 2 units either way about every 0.9 s; the drone's own position is
    // untouched.
    if (auto v = shownView()) v->setY(HOVER_HEIGHT * std::sin(HOVER_PULSE * floatingAuxiliarTime_));

    if (!swarmSniffersColliding_.empty()) {
        for (auto it = swarmSniffersColliding_.rbegin(); it != swarmSniffersColliding_.rend(); ++it) {
            const Thing* other = it->get();
            if (!other) continue;
            Vector2D away(x() - other->x(), y() - other->y());
            // Two drones on the same point give no direction to scale, so the push goes left.
            if (away.squaredLength() == 0) away = Vector2D(-1, 0);
            // Scaled by the frame time: at dt 0.02 each neighbour adds 100 * 0.02 = 2 to the
            // speed.
            away.setLength(REPELL_FORCE * dt);
            currentSpeed_.x += away.x;
            currentSpeed_.y += away.y;
        }
        capSpeed();
    }

    auto* world = GameplayWorld::current();
    Finger* finger = world ? world->finger() : nullptr;
    if (finger && finger->isActive()) {
        // While the wait runs there is neither pull nor braking, so the drone coasts. The random
        // length keeps a swarm from turning all at once.
        if (randomActivationDelay_ > 0) {
            randomActivationDelay_ -= dt;
            return;
        }
        if (currentView() != viewOn_) changeView(viewOn_);
        Vector2D toward(finger->x() - x(), finger->y() - y());
        toward.setLength(ATTRACTION_FORCE * dt);
        currentSpeed_.x += toward.x;
        currentSpeed_.y += toward.y;
        capSpeed();
    } else {
        if (currentView() != viewOff_) {
            // A new wait is drawn only on going from on to off; a drone that never switched on
            // keeps what is left of its old one.
            changeView(viewOff_);
            randomActivationDelay_ = eng::random01() * ACTIVATION_DELAY_MAX;
        }
        // Loses a share dt of the speed: at dt 0.1, a speed of 50 drops to 45.
        currentSpeed_.setLength(currentSpeed_.length() * (1 - dt));
    }
}

}  // namespace game
