#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/framework/ClassRef.hpp"
#include "engine/framework/GameObject.hpp"

namespace game {

class MoleHoleSet;
class SafeGround;
class Thing;

/// A grid of safe-ground tiles built in one call and moved as one: it draws its tiles from the safe-ground
/// pool, remembers each tile's offset from its origin and places every tile at origin plus offset whenever
/// the origin changes. It joins the gameplay state's objects but is never updated. A tile that has gone back
/// to its pool is no longer the set's: the set leaves it alone, even once another set has drawn it again.
class GroundSet final : public eng::GameObject {
  public:
    /// A grid's shape, passed by name so the two pivots cannot be swapped:
    /// makeMatrix(x, y, {.cols = 6, .rows = 3, .pivotCol = 2.5, .pivotRow = 0.5}).
    struct Grid {
        int cols = 1;
        int rows = 1;
        /// The grid position that falls on the origin, in columns and in rows; may be fractional.
        double pivotCol = 0;
        double pivotRow = 0;
    };

    GroundSet(double x, double y);
    ~GroundSet() override;

    /// A new empty set at (x, y), added to the running gameplay state.
    static std::shared_ptr<GroundSet> make(double x, double y);
    /// A set at (x, y) of cols x rows tiles of the class; the tile of column c and row r lies at
    /// ((c - pivotCol) tile widths, (r - pivotRow) tile heights) from (x, y), stored column by column.
    static std::shared_ptr<GroundSet> makeMatrix(double x, double y, int cols, int rows, double pivotCol,
                                                 double pivotRow, const eng::ClassRef& type = {});
    static std::shared_ptr<GroundSet> makeMatrix(double x, double y, const Grid& grid,
                                                 const eng::ClassRef& type = {});
    /// The same grid, every tile carrying a new hole of the mole set.
    static std::shared_ptr<GroundSet> makeMatrixWithMoles(const std::shared_ptr<MoleHoleSet>& mole, double x,
                                                          double y, int cols, int rows, double pivotCol,
                                                          double pivotRow, const eng::ClassRef& type = {});
    static std::shared_ptr<GroundSet> makeMatrixWithMoles(const std::shared_ptr<MoleHoleSet>& mole, double x,
                                                          double y, const Grid& grid,
                                                          const eng::ClassRef& type = {});

    /// Adds one tile of the class (empty: the small tile) at that offset counted in tile widths and heights;
    /// returns the set, so calls chain.
    GroundSet& attachGround(const eng::ClassRef& type, double amountWidthsOffsetX,
                            double amountHeightsOffsetY);
    /// Places every tile at origin plus offset again.
    void updatePositions();
    /// The first tile carries the thing at half the set's extent from itself.
    void attachThingInTheMiddle(const std::shared_ptr<Thing>& thing);

    /// Moving the origin moves every tile to its offset plus the new origin.
    void setX(double v) override;
    void setY(double v) override;

    std::int32_t length() const { return _length; }
    double maxOffsetX() const { return _maxOffsetX; }
    double minOffsetX() const { return _minOffsetX; }
    double maxOffsetY() const { return _maxOffsetY; }
    double minOffsetY() const { return _minOffsetY; }
    double lastGroundWidth() const { return _lastGroundWidth; }
    double lastGroundHeight() const { return _lastGroundHeight; }
    /// The tile attached in that place while the set still owns it, or null (outside 0 to length - 1, or the
    /// tile went back to its pool).
    std::shared_ptr<SafeGround> at(std::size_t index) const;

  private:
    struct AttachedGround {
        double offsetX = 0;
        double offsetY = 0;
        eng::Ref<SafeGround> ground;
    };

    std::int32_t _length = 0;
    std::vector<AttachedGround> grounds;
    double _maxOffsetX = 0;
    double _minOffsetX = 0;
    double _maxOffsetY = 0;
    double _minOffsetY = 0;
    double _lastGroundWidth = 0;
    double _lastGroundHeight = 0;
};

}  // namespace game
