/*
 * Builds grids of pooled tiles and keeps them rigid around an origin. The matrix builders all end
 * in the makeMatrixWithMoles() that takes a Grid, which calls attachGround() once per cell; each
 * tile's distance from the origin is fixed there, and later moves write origin plus that distance.
 * Tiles are held by references that can become empty, so they are checked before use, while their
 * entries stay in place and indexes do not shift.
 */
#include "game/objects/grounds/GroundSet.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/framework/State.hpp"
#include "game/GameplayWorld.hpp"
#include "game/Thing.hpp"
#include "game/enemies/pieces/MoleHole.hpp"
#include "game/enemies/pieces/MoleHoleSet.hpp"
#include "game/factories/Factories.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "game/objects/grounds/SafeGround.hpp"
#include "game/objects/grounds/SmallGround.hpp"

namespace game {

GroundSet::GroundSet(double x, double y) : eng::GameObject("groundSet") {
    setClassName("GroundSet");
    // Calls the base setters directly: there are no tiles to move yet, only the origin to store.
    eng::GameObject::setX(x);
    eng::GameObject::setY(y);
    // Bookkeeping only: it moves when its origin is written, never by the frame loop.
    setUpdatesOn(false);
}

GroundSet::~GroundSet() = default;

std::shared_ptr<GroundSet> GroundSet::make(double x, double y) {
    auto set = std::make_shared<GroundSet>(x, y);
    // Without a running world the set is still returned, but then only the caller holds it.
    if (auto* world = GameplayWorld::current()) world->objectState().add(set);
    return set;
}

std::shared_ptr<GroundSet> GroundSet::makeMatrix(double x, double y, int cols, int rows, double pivotCol,
                                                 double pivotRow, const eng::ClassRef& type) {
    return makeMatrix(x, y, Grid{.cols = cols, .rows = rows, .pivotCol = pivotCol, .pivotRow = pivotRow},
                      type);
}

std::shared_ptr<GroundSet> GroundSet::makeMatrix(double x, double y, const Grid& grid,
                                                 const eng::ClassRef& type) {
    // A null mole set means a plain grid without holes.
    return makeMatrixWithMoles(nullptr, x, y, grid, type);
}

std::shared_ptr<GroundSet> GroundSet::makeMatrixWithMoles(const std::shared_ptr<MoleHoleSet>& mole, double x,
                                                          double y, int cols, int rows, double pivotCol,
                                                          double pivotRow, const eng::ClassRef& type) {
    return makeMatrixWithMoles(
        mole, x, y, Grid{.cols = cols, .rows = rows, .pivotCol = pivotCol, .pivotRow = pivotRow}, type);
}

std::shared_ptr<GroundSet> GroundSet::makeMatrixWithMoles(const std::shared_ptr<MoleHoleSet>& mole, double x,
                                                          double y, const Grid& grid,
                                                          const eng::ClassRef& type) {
    auto set = make(x, y);
    // Column by column: the tile of column c and row r has index c x rows + r.
    for (int c = 0; c < grid.cols; ++c)
        for (int r = 0; r < grid.rows; ++r) {
            const auto before = set->length();
            // The pivot shifts the grid around the origin: with 6 columns and pivotCol 2.5, the
            // columns lie at -2.5 to 2.5 tile widths, so the grid is centred horizontally.
            set->attachGround(type, c - grid.pivotCol, r - grid.pivotRow);
            // attachGround() returns the set even when it adds nothing, so an unchanged length is
            // the sign of a failed draw. Without this test, back() would be the previous tile,
            // which would get a second hole, or there would be no tile at all.
            if (!mole || set->length() == before) continue;
            // The hole rides its tile wherever the set goes.
            auto* tile = set->grounds.back().ground.get();
            if (tile) tile->attachThing(mole->attachHole(tile->x(), tile->y()));
        }
    return set;
}

// Draws one tile and turns its offset from tile counts into a distance, using that tile's own
// size: -2.5 at a width of 40 becomes -100. When the factory is absent or gives no tile, the set
// stays as it was and no entry is added, so a later tile takes that index.
GroundSet& GroundSet::attachGround(const eng::ClassRef& type, double ox, double oy) {
    if (!Factories::safeGroundFactory) return *this;
    PoolObjectParams record;
    record.type = type ? type : SmallGround::classRef();
    auto ground = Factories::safeGroundFactory->getAs<SafeGround>(record);
    if (!ground) {
        eng::log::debug("WARNING: GroundSet: the safe-ground pool gave no tile of " +
                        (type ? type.name() : std::string("SmallGround")));
        return *this;
    }
    _lastGroundWidth = ground->width();
    _lastGroundHeight = ground->height();
    const double offsetX = ground->width() * ox;
    const double offsetY = ground->height() * oy;
    ground->setPosition(x() + offsetX, y() + offsetY);
    // The extents are counted in tiles, not distances, and start at 0, so they always include the
    // origin: offsets 1 to 3 alone give a range of 0 to 3.
    _maxOffsetX = std::max(_maxOffsetX, ox);
    _minOffsetX = std::min(_minOffsetX, ox);
    _maxOffsetY = std::max(_maxOffsetY, oy);
    _minOffsetY = std::min(_minOffsetY, oy);
    grounds.push_back({offsetX, offsetY, eng::Ref<SafeGround>(ground)});
    ++_length;
    return *this;
}

void GroundSet::updatePositions() {
    for (const auto& g : grounds)
        if (auto* tile = g.ground.get()) tile->setPosition(x() + g.offsetX, y() + g.offsetY);
}

// Half the extent is measured from the first tile, which in a matrix is the corner with the
// smallest offsets. Columns from -2.5 to 2.5 at a width of 40 span 200, so the thing sits 100
// beyond the first tile, level with the origin.
void GroundSet::attachThingInTheMiddle(const std::shared_ptr<Thing>& thing) {
    if (!thing) return;
    const double mx = (_maxOffsetX - _minOffsetX) * _lastGroundWidth / 2;
    const double my = (_maxOffsetY - _minOffsetY) * _lastGroundHeight / 2;
    auto* first = grounds.empty() ? nullptr : grounds.front().ground.get();
    if (!first) {
        thing->setPosition(x() + mx, y() + my);
        return;
    }
    first->attachThing(thing, mx, my);
    // The tile places what it carries only in its update(), so the thing is put in position now
    // instead of waiting for the next frame.
    thing->setPosition(first->x() + mx, first->y() + my);
}

void GroundSet::setX(double v) {
    eng::GameObject::setX(v);
    // Each tile is set from its stored offset rather than shifted by the difference, so rounding
    // errors do not build up over many moves.
    for (const auto& g : grounds)
        if (auto* tile = g.ground.get()) tile->setX(v + g.offsetX);
}

void GroundSet::setY(double v) {
    eng::GameObject::setY(v);
    for (const auto& g : grounds)
        if (auto* tile = g.ground.get()) tile->setY(v + g.offsetY);
}

std::shared_ptr<SafeGround> GroundSet::at(std::size_t index) const {
    return index < grounds.size() ? grounds[index].ground.lock() : nullptr;
}

}  // namespace game
