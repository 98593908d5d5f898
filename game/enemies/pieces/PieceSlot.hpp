#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Ref.hpp"
#include "engine/core/Signal.hpp"

namespace game {

class Piece;

/// One mounting point on a base piece. It holds at most one piece at a fixed offset from the base, turned
/// with the base, in the base's render group on a chosen side of it; forwards hits to it; makes it die when
/// the base dies and removes it with the base. The base owns the slot; the held piece is a game object of its
/// own that the slot only refers to.
class PieceSlot final : public std::enable_shared_from_this<PieceSlot> {
  public:
    /// Where and how the held piece sits on the base; fill it by name, e.g.
    /// `{.offsetX = 31, .offsetY = -10, .frontInGroup = false}`.
    struct Mount {
        /// The part's place relative to the base's position at rotation 0 (x right, y down).
        double offsetX = 0;
        double offsetY = 0;
        /// The held piece's base of rotation at the base's rotation 0.
        double startAngle = 0;
        /// Drawn in front of the base (else behind it) in the base's layer.
        bool frontInGroup = true;
        /// Keeps its own render group and drawing order.
        bool groupIndependent = false;
        /// Keeps its own rotation when the base turns.
        bool rotationIndependent = false;
        /// Keeps its own position when the base moves.
        bool positionIndependent = false;
    };

    /// A slot at the base's position, in front of it.
    explicit PieceSlot(Piece& basePiece);
    PieceSlot(Piece& basePiece, const Mount& mount);
    ~PieceSlot();
    PieceSlot(const PieceSlot&) = delete;
    PieceSlot& operator=(const PieceSlot&) = delete;

    /// Holds the piece (let go at its removal), then places, turns and layers it; the slot itself, so that
    /// mounting reads as one expression.
    std::shared_ptr<PieceSlot> attachPiece(const std::shared_ptr<Piece>& piece);
    /// Empties the slot; the piece itself is not touched.
    void releasePiece();
    /// The held piece's hit; false, and nothing, when empty.
    bool hit(double value, double charge = 1);
    /// The held piece takes the base's group and its side of the base in the layer's drawing order.
    void updateGroup();
    void updateX();
    void updateY();
    /// Turns the offset by the base's rotation, places the piece and hands it its base of rotation.
    void updateRotation();
    /// A piece is held, not killed, and its life is 0 or more.
    bool hasPiece() const;
    /// The held piece dies with that reward; the slot holds it until its removal.
    void dieAttachedPiece(bool reward);
    /// The held piece is removed silently (kill flag, no death) and the slot empties. The base's removal
    /// calls it.
    void destroy();

    /// The held piece, or null (also once it was removed).
    Piece* attachedPiece() const { return attached_.get(); }
    /// The offset as turned by the base's rotation.
    double offsetX() const { return offsetX_; }
    double offsetY() const { return offsetY_; }
    double startAngle() const { return mount_.startAngle; }
    const Mount& mount() const { return mount_; }

    static constexpr const char* GROUP_WARNING = "WARNING: problem on updating group";

  private:
    Piece* base() const;

    eng::Ref<Piece> attached_;
    eng::Signal<>::Id removalListener_ = 0;
    std::uint64_t attachments_ = 0;  // counts attachPiece calls: a removal listener acts for its own only
    eng::Ref<Piece> basePiece_;
    Mount mount_;
    double offsetX_;
    double offsetY_;
};

}  // namespace game
