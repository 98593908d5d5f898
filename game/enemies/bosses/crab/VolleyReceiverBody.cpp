/*
 * Keeps a small box above the crab on each update and passes a received ball on to it, killing the
 * box once the crab takes one.
 */
#include "game/enemies/bosses/crab/VolleyReceiverBody.hpp"

#include "game/enemies/bosses/crab/DaddyCrab.hpp"

namespace game {

VolleyReceiverBody::VolleyReceiverBody(Key key, const std::shared_ptr<DaddyCrab>& crab)
    : Piece(key, "daddy_volley_receiver"), crab_(crab) {}

DaddyCrab* VolleyReceiverBody::crab() const {
    return crab_.get();
}

void VolleyReceiverBody::initThing() {
    Piece::initThing();
    setSize(SIZE, SIZE);
    setScorePoints(0);
}

void VolleyReceiverBody::update(double dt) {
    Piece::update(dt);
    // World y grows downwards, so the subtraction lifts the box; without a crab it is not
    // repositioned.
    if (auto* c = crab_.get()) setPosition(c->x(), c->y() - ABOVE_CRAB);
}

bool VolleyReceiverBody::receive(VolleyBall& ball) {
    auto* c = crab_.get();
    if (!c || !c->receive(ball)) return false;
    kill();
    return true;
}

}  // namespace game
