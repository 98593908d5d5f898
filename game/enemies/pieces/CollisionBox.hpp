#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.hpp"
#include "game/enemies/pieces/Piece.hpp"

namespace game {

/// A piece without a view that only adds a further named body to a base: its hits and contacts count as the
/// base's. A base mounts its boxes in slots at (0, 0) and switches each one's collisions to choose which of
/// its shapes is live.
class CollisionBox final : public Piece {
  public:
    CollisionBox(Key key, const std::shared_ptr<Piece>& basePiece, std::string peName);

    /// The base's hit; the box itself loses no life.
    bool hit(double value, double chargeValue = 1) override;
    /// Handed to the base, which reacts as if the other body had touched it.
    void handleBeginContact(Thing& other) override;
    void handleEndContact(Thing& other) override;

    Piece* basePiece() const { return basePiece_.get(); }

  protected:
    void initThing() override;

  private:
    eng::Ref<Piece> basePiece_;
    std::string myPeName_;
};

}  // namespace game
