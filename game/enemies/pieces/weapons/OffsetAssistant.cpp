/*
 * Rotates a fixed offset with its piece to get a world point and a direction, which hold until the
 * next update.
 */
#include "game/enemies/pieces/weapons/OffsetAssistant.hpp"

#include <cmath>
#include <numbers>

#include "game/enemies/pieces/Piece.hpp"

namespace game {

OffsetAssistant::OffsetAssistant(const Piece& basePiece, double offsetX, double offsetY, double startAngle)
    : basePiece_(basePiece),
      originalOffsetX_(offsetX),
      originalOffsetY_(offsetY),
      offsetX_(offsetX),
      offsetY_(offsetY),
      startAngle_(startAngle) {}

void OffsetAssistant::update(Thing* thing) {
    const double r = basePiece_.rotation();
    const double radians = r * std::numbers::pi / 180;
    const double s = std::sin(radians), c = std::cos(radians);
    // Starts from the original offset each time, so rounding errors do not build up. An offset of
    // (0, 12) at rotation 90 becomes (-12, 0).
    offsetX_ = originalOffsetX_ * c - originalOffsetY_ * s;
    offsetY_ = originalOffsetX_ * s + originalOffsetY_ * c;
    x_ = basePiece_.x() + offsetX_;
    y_ = basePiece_.y() + offsetY_;
    direction_ = startAngle_ + r;
    if (thing) {
        thing->setPosition(x_, y_);
        thing->setRotation(direction_);
    }
}

}  // namespace game
