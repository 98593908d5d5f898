#pragma once

namespace game {

class Piece;
class Thing;

/// A muzzle on a turning piece: an offset in the piece's own frame (at rotation 0) and a start angle, turned
/// with the piece at each update into a world point and a direction. It belongs to its piece and lives no
/// longer than it.
class OffsetAssistant final {
  public:
    OffsetAssistant(const Piece& basePiece, double offsetX, double offsetY, double startAngle);

    /// Turns the offset by the piece's rotation; a given thing is put on the point, turned to the direction.
    void update(Thing* thing = nullptr);

    /// World pixels and degrees of the last update.
    double x() const { return x_; }
    double y() const { return y_; }
    double direction() const { return direction_; }
    /// The turned offset of the last update.
    double offsetX() const { return offsetX_; }
    double offsetY() const { return offsetY_; }

  private:
    const Piece& basePiece_;
    double originalOffsetX_;
    double originalOffsetY_;
    double offsetX_;
    double offsetY_;
    double startAngle_;
    double x_ = 0;
    double y_ = 0;
    double direction_ = 0;
};

}  // namespace game
