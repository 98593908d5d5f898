/*
 * Passes what happens to a piece on to the pieces in its slots: position, rotation, render group,
 * death and removal each go through the slots as well. It also times the flashes of the one
 * current effect and keeps that effect's world effect on the piece. In gameplay, afterConstruct
 * subscribes to the signal that kills everyone, and destroy must drop that subscription. The
 * search at the end finds the nearest piece in a state.
 */
#include "game/enemies/pieces/Piece.hpp"

#include <limits>

#include "engine/framework/State.hpp"
#include "game/Finger.hpp"
#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/RenderOrderGroup.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "game/factories/Factories.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "game/physics/CollisionGroups.hpp"
#include "game/vfxs/VFX.hpp"

namespace game {

namespace {

// Null when no gameplay world is running, so callers check it before use.
GlobalSignals* gameplaySignals() {
    auto* world = GameplayWorld::current();
    return world ? world->globalSignals() : nullptr;
}

}  // namespace

Piece::Piece(Key key, std::string_view name, std::shared_ptr<const eng::Params> params, Adding adding)
    : Thing(key, name, std::move(params), adding) {}

void Piece::registerClass() {
    Thing::registerClass<Piece>("Piece");
}

void Piece::initThing() {
    Thing::initThing();
    setDamage(CONTACT_DAMAGE);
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
    setGroup(static_cast<int>(RenderOrderGroup::GAME_OBJECT_DEFAULT));
    if (auto* signals = gameplaySignals())
        bossSignalSlot_ = signals->everyoneShouldDieSignal.addOnce(guard(), [this] { onBossDie(); });
    effect_.reset();
    effectTimeCount_ = EFFECT_WAIT_FLASH_TIME;
    slots_.clear();
}

void Piece::onBossDie() {
    // Goes through the virtual die, so a kind with its own die decides what this does: a MoleHole
    // loses only the mole that is out.
    die(false);
}

void Piece::handleBeginContactWithFinger(Finger& finger) {
    finger.beginHit(*this);
}

void Piece::handleEndContactWithFinger(Finger& finger) {
    finger.endHit(*this);
}

void Piece::update(double dt) {
    if (effect_) {
        effectTimeCount_ += dt;
        if (effectVFX_) effectVFX_->setPosition(x(), y());
        if (effectTimeCount_ > EFFECT_WAIT_FLASH_TIME) {
            // Subtracting, rather than setting to 0, keeps the rhythm even: a count of 0.716
            // flashes and goes on from 0.016. At most one flash starts per update.
            effectTimeCount_ -= EFFECT_WAIT_FLASH_TIME;
            effectFlash(effect_->flashColor(), EFFECT_FLASH_DURATION);
        }
    }
    Thing::update(dt);
    // Every frame: objects added to the layer since must not come between a part and its base.
    for (const auto& slot : slots_) slot->updateGroup();
}

void Piece::setGroup(int group) {
    Thing::setGroup(group);
    for (const auto& slot : slots_) slot->updateGroup();
}

void Piece::setX(double v) {
    Thing::setX(v);
    for (const auto& slot : slots_) slot->updateX();
}

void Piece::setY(double v) {
    Thing::setY(v);
    for (const auto& slot : slots_) slot->updateY();
}

void Piece::setRotation(double degrees) {
    Thing::setRotation(degrees);
    // With a base of 30, turning to 50 leaves an internal rotation of 20. A later
    // setBaseOfRotation(40) then turns the piece to 60, and this line works out the same 20 again.
    internalRotation_ = degrees - baseOfRotation_;
    for (const auto& slot : slots_) slot->updateRotation();
}

void Piece::setBaseOfRotation(double value) {
    baseOfRotation_ = value;
    setRotation(baseOfRotation_ + internalRotation_);
}

void Piece::setInternalRotation(double value) {
    internalRotation_ = value;
    setRotation(baseOfRotation_ + internalRotation_);
}

void Piece::addSlot(std::shared_ptr<PieceSlot> slot) {
    // Null slots are kept out here, so the loops over slots_ need no check.
    if (slot) slots_.push_back(std::move(slot));
}

std::shared_ptr<PieceSlot> Piece::mountSlot(const PieceSlot::Mount& mount, std::shared_ptr<Piece> piece) {
    auto slot = std::allocate_shared<PieceSlot>(eng::RecyclingAllocator<PieceSlot>{}, *this, mount);
    // Attached before the slot joins the list, so the list receives a slot that already holds its
    // piece. The list and the caller then share the slot.
    if (piece) slot->attachPiece(piece);
    addSlot(slot);
    return slot;
}

void Piece::addEffect(std::shared_ptr<IEffect> effect) {
    // The first effect wins: a second one is ignored until removeEffect clears the first.
    if (effect_ || !effect) return;
    effect_ = std::move(effect);
    effectVFX_ = effect_->vfx(x(), y());
    // Starting at the full wait makes the next update flash at once instead of 0.7 seconds later.
    effectTimeCount_ = EFFECT_WAIT_FLASH_TIME;
    // The piece keeps every effect it was given until it goes, so its death action runs even after a removal;
    // the listener holds only the pointer and fits in the function itself.
    givenEffects_.push_back(effect_);
    addScoreEvent([effect = effect_.get()] { effect->onDieEffect(); });
    if (effectVFX_) {
        effectVFX_->play();
        std::weak_ptr<VFX> shown = effectVFX_;
        // Ends the world effect if the piece is destroyed while still carrying it. The weak
        // pointer keeps this listener from holding the world effect alive.
        effectVFXRemoval_ = addDestroyEvent([shown] {
            if (auto vfx = shown.lock()) {
                vfx->stop();
                vfx->die();
            }
        });
    }
}

void Piece::removeEffect() {
    effect_.reset();
    stopEffectVFX();
}

void Piece::stopEffectVFX() {
    if (!effectVFX_) return;
    effectVFX_->stop();
    effectVFX_->die();
    // The listener belongs to this world effect only; dropping it keeps old ones from piling up
    // when a piece gets several effects in turn.
    removeDestroyEvent(effectVFXRemoval_);
    effectVFXRemoval_ = 0;
    effectVFX_.reset();
}

void Piece::die(bool reward) {
    // Outermost parts first: each slot's piece runs its own cascade before this piece dies.
    const auto slots = slots_;
    // Loops over a copy, so the slots stay alive and the loop stays valid even if a death changes
    // slots_.
    for (const auto& slot : slots) slot->dieAttachedPiece(reward);
    Thing::die(reward);
}

void Piece::destroy() {
    const auto slots = slots_;
    for (const auto& slot : slots) slot->destroy();
    if (bossSignalSlot_) {
        // Without a world there is no signal to remove from; the id is cleared in either case, so
        // a second call skips this block.
        if (auto* signals = gameplaySignals()) signals->everyoneShouldDieSignal.remove(bossSignalSlot_);
        bossSignalSlot_ = 0;
    }
    Thing::destroy();
}

void Piece::onDieVFX() {
    // No factory means no explosion, and the death goes on without it.
    if (!Factories::vfxExplosionFactory) return;
    PoolObjectParams record;
    record.x = x();
    record.y = y();
    record.group = group() + 1;
    Factories::vfxExplosionFactory->get(record);
}

Piece* searchNearestPiece(const eng::State& state, double x, double y, const eng::ClassRef& type) {
    Piece* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    state.forEach<Piece>([&](Piece& piece) {
        // An empty type lets any piece through.
        if (type && !type.isInstance(piece)) return;
        // Skips pieces that opt out of searches, such as MoleHole, whose isInGame returns false.
        if (!piece.isInGame()) return;
        // Squared distances rank the same as real ones and need no root: a piece 3 across and 4
        // down scores 25 and beats one 6 straight across at 36.
        const double d = Vector2D::distanceBetweenPairOfNumbersSquared(x, y, piece.x(), piece.y());
        if (d < bestDistance) {
            bestDistance = d;
            best = &piece;
        }
    });
    return best;
}

}  // namespace game
