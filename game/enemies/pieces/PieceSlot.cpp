/*
 * Keeps one piece aligned with the base it is mounted on. attachPiece stores the reference,
 * listens for the piece's removal and runs the alignment steps once; later calls to the update
 * methods derive rotation, offset, position and layer order again from the base's current state.
 * Both pieces are held through references that may turn null, so the pointers are fetched and
 * checked at each use.
 */
#include "game/enemies/pieces/PieceSlot.hpp"

#include <cmath>
#include <exception>
#include <numbers>
#include <stdexcept>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/display/Sprite.hpp"
#include "game/enemies/pieces/Piece.hpp"

namespace game {

namespace {

eng::Ref<Piece> refOf(const Piece& piece) {
    return eng::Ref<Piece>(std::static_pointer_cast<Piece>(piece.ref().lock()));
}

}  // namespace

PieceSlot::PieceSlot(Piece& basePiece) : PieceSlot(basePiece, Mount{}) {}

PieceSlot::PieceSlot(Piece& basePiece, const Mount& mount)
    : basePiece_(refOf(basePiece)), mount_(mount), offsetX_(mount.offsetX), offsetY_(mount.offsetY) {}

PieceSlot::~PieceSlot() = default;

Piece* PieceSlot::base() const {
    return basePiece_.get();
}

// The slot must already be owned by a shared_ptr, or shared_from_this throws. A null piece just
// empties the slot.
std::shared_ptr<PieceSlot> PieceSlot::attachPiece(const std::shared_ptr<Piece>& piece) {
    attached_ = eng::Ref<Piece>(piece);
    // Counted as well, so the listener left on an earlier piece no longer matches.
    if (!piece) ++attachments_;
    if (piece) {
        // The removal empties the slot only while it still holds that piece: a piece mounted in the frame its
        // predecessor died stays mounted.
        // Bound to the slot's life, told which attachment it was made for: small enough for a listener that
        // allocates nothing.
        removalListener_ = piece->addDestroyEvent(weak_from_this(), [this, attachment = ++attachments_] {
            // If piece A was attachment 1 and B is attachment 2, A's removal compares 1 with 2 and
            // leaves B and its listener id alone.
            if (attachment == attachments_) {
                attached_.reset();
                removalListener_ = 0;
            }
        });
    }
    updateRotation();
    updateGroup();
    updateX();
    updateY();
    return shared_from_this();
}

void PieceSlot::releasePiece() {
    // Unsubscribes before the reset, since the piece is needed to reach its listener.
    if (auto* piece = attached_.get()) piece->removeDestroyEvent(removalListener_);
    removalListener_ = 0;
    attached_.reset();
}

bool PieceSlot::hit(double value, double charge) {
    auto* piece = attached_.get();
    return piece ? piece->hit(value, charge) : false;
}

void PieceSlot::updateGroup() {
    auto* piece = attached_.get();
    auto* b = base();
    if (!piece || !b || mount_.groupIndependent) return;
    piece->setGroup(b->group());
    try {
        const auto& pieceView = piece->view();
        const auto& baseView = b->view();
        if (!pieceView || !baseView) throw std::runtime_error("a piece without a view");
        auto* layer = pieceView->parent();
        if (!layer) throw std::runtime_error("the piece's view is in no layer");
        const auto pieceIndex = layer->getChildIndex(*pieceView);
        const auto baseIndex = layer->getChildIndex(*baseView);
        // A higher child index is drawn in front: with frontInGroup, a piece at 2 and a base at 5
        // trade places, while a piece already above the base is left alone.
        if ((mount_.frontInGroup && pieceIndex < baseIndex) ||
            (!mount_.frontInGroup && pieceIndex > baseIndex))
            layer->swapChildren(*pieceView, *baseView);
    } catch (const std::exception& e) {
        // The base tries again at its next update.
        eng::log::debug(std::string(GROUP_WARNING) + " " + e.what());
    }
}

void PieceSlot::updateX() {
    auto* piece = attached_.get();
    auto* b = base();
    if (piece && b && !mount_.positionIndependent) piece->setX(b->x() + offsetX_);
}

void PieceSlot::updateY() {
    auto* piece = attached_.get();
    auto* b = base();
    if (piece && b && !mount_.positionIndependent) piece->setY(b->y() + offsetY_);
}

void PieceSlot::updateRotation() {
    auto* piece = attached_.get();
    auto* b = base();
    if (!piece || !b) return;
    const double r = b->rotation();
    const double radians = r * std::numbers::pi / 180;
    const double s = std::sin(radians), c = std::cos(radians);
    // Computed from the mount's own offset, so rounding does not build up over repeated turns. An
    // offset of (31, -10) at 90 degrees becomes (10, 31).
    offsetX_ = mount_.offsetX * c - mount_.offsetY * s;
    offsetY_ = mount_.offsetX * s + mount_.offsetY * c;
    updateX();
    updateY();
    if (!mount_.rotationIndependent) piece->setBaseOfRotation(mount_.startAngle + r);
}

bool PieceSlot::hasPiece() const {
    auto* piece = attached_.get();
    return piece && !piece->killed() && piece->life() >= 0;
}

void PieceSlot::dieAttachedPiece(bool reward) {
    if (auto* piece = attached_.get()) piece->die(reward);
}

void PieceSlot::destroy() {
    // Killed before the release, which drops the reference needed to reach it.
    if (auto* piece = attached_.get()) piece->kill();
    releasePiece();
}

}  // namespace game
