#pragma once

#include <memory>

#include "engine/core/Ref.hpp"
#include "engine/framework/ClassRef.hpp"
#include "engine/framework/GameObject.hpp"

namespace game {

class MoleHoleSet;
class Thing;

/// A matrix of safe-ground tiles that moves as one, with things attached to its middle.
class GroundSet : public eng::GameObject {
  public:
    /// Tile size in pixels.
    static constexpr double TILE_SIZE = 16;

    GroundSet(double x, double y, int cols, int rows, double pivotCol, double pivotRow);

    /// A new set at (x, y), added to the gameplay state; tile (c, r) lies (c - pivotCol, r - pivotRow) tiles
    /// from (x, y).
    static std::shared_ptr<GroundSet> makeMatrix(double x, double y, int cols, int rows, double pivotCol,
                                                 double pivotRow, const eng::ClassRef& type = {});
    /// The same set with a mole hole of the mole set on every tile.
    static std::shared_ptr<GroundSet> makeMatrixWithMoles(const std::shared_ptr<MoleHoleSet>& moleSet,
                                                          double x, double y, int cols, int rows,
                                                          double pivotCol, double pivotRow,
                                                          const eng::ClassRef& type = {});

    /// The thing moves with the set's centre.
    void attachThingInTheMiddle(const std::shared_ptr<Thing>& thing);
    void update(double dt) override;

    int cols;
    int rows;
    double pivotCol;
    double pivotRow;
    const std::shared_ptr<MoleHoleSet>& moleSet() const { return moleSet_; }
    Thing* attached() const { return attached_.get(); }
    /// The world centre of the matrix.
    double centreX() const;
    double centreY() const;

  private:
    std::shared_ptr<MoleHoleSet> moleSet_;
    eng::Ref<Thing> attached_;
};

}  // namespace game
