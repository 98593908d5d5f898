#include "game/enemies/pieces/Piece.hpp"

#include <limits>

#include "engine/framework/State.hpp"
#include "game/Finger.hpp"
#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/physics/CollisionGroups.hpp"

namespace game {

Piece::Piece(Key key, std::string name, std::shared_ptr<const eng::Params> params, Adding adding)
    : Thing(key, std::move(name), std::move(params), adding) {}

void Piece::registerClass() {
    Thing::registerClass<Piece>("Piece");
}

void Piece::initCollisionInfo() {
    Thing::initCollisionInfo();
    addCollisionGroup(CollisionGroups::PIECE);
    addCollisionMask(CollisionGroups::FINGER);
    addCollisionMask(CollisionGroups::POWER_ALLY);
    addCollisionMask(CollisionGroups::ALTAR);
    addCollisionMask(CollisionGroups::ADORNMENT);
    addCollisionMask(CollisionGroups::VOLLEYBALL);
}

void Piece::afterConstruct() {
    Thing::afterConstruct();
    auto* world = GameplayWorld::current();
    auto* signals = world ? world->globalSignals() : nullptr;
    if (!signals) return;
    everyoneShouldDieId_ =
        signals->everyoneShouldDieSignal.addOnce(guard(), [this] { onEveryoneShouldDie(); });
}

void Piece::onEveryoneShouldDie() {
    die(false);
}

void Piece::die(bool reward) {
    if (reward && effect_) effect_->onDieEffect();
    Thing::die(reward);
}

void Piece::addEffect(std::shared_ptr<IEffect> effect) {
    if (effect_ || !effect) return;
    effect_ = std::move(effect);
    effect_->vfx(x(), y());
}

void Piece::destroy() {
    if (everyoneShouldDieId_) {
        if (auto* world = GameplayWorld::current())
            if (auto* signals = world->globalSignals())
                signals->everyoneShouldDieSignal.remove(everyoneShouldDieId_);
        everyoneShouldDieId_ = 0;
    }
    Thing::destroy();
}

void Piece::handleBeginContactWithFinger(Finger& finger) {
    finger.beginHit(*this);
}
void Piece::handleEndContactWithFinger(Finger& finger) {
    finger.endHit(*this);
}

Piece* searchNearestPiece(const eng::State& state, double x, double y, const eng::ClassRef& type) {
    Piece* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    state.forEach<Piece>([&](Piece& piece) {
        if (type && !type.isInstance(piece)) return;
        if (!piece.isInGame()) return;
        const double d = Vector2D::distanceBetweenPairOfNumbersSquared(x, y, piece.x(), piece.y());
        if (d < bestDistance) {
            bestDistance = d;
            best = &piece;
        }
    });
    return best;
}

}  // namespace game
