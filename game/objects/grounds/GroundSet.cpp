#include "game/objects/grounds/GroundSet.hpp"

#include "engine/framework/State.hpp"
#include "game/GameplayWorld.hpp"
#include "game/Thing.hpp"

namespace game {

GroundSet::GroundSet(double x, double y, int c, int r, double pc, double pr)
    : eng::GameObject("groundSet"), cols(c), rows(r), pivotCol(pc), pivotRow(pr) {
    setClassName("GroundSet");
    setPosition(x, y);
}

std::shared_ptr<GroundSet> GroundSet::makeMatrix(double x, double y, int cols, int rows, double pivotCol,
                                                 double pivotRow, const eng::ClassRef& /*type*/) {
    auto set = std::make_shared<GroundSet>(x, y, cols, rows, pivotCol, pivotRow);
    if (auto* world = GameplayWorld::current()) world->objectState().add(set);
    return set;
}

std::shared_ptr<GroundSet> GroundSet::makeMatrixWithMoles(const std::shared_ptr<MoleHoleSet>& moleSet,
                                                          double x, double y, int cols, int rows,
                                                          double pivotCol, double pivotRow,
                                                          const eng::ClassRef& type) {
    auto set = makeMatrix(x, y, cols, rows, pivotCol, pivotRow, type);
    set->moleSet_ = moleSet;
    return set;
}

double GroundSet::centreX() const {
    return x() + ((cols - 1) / 2.0 - pivotCol) * TILE_SIZE;
}

double GroundSet::centreY() const {
    return y() + ((rows - 1) / 2.0 - pivotRow) * TILE_SIZE;
}

void GroundSet::attachThingInTheMiddle(const std::shared_ptr<Thing>& thing) {
    attached_ = thing;
    if (thing) thing->setPosition(centreX(), centreY());
}

void GroundSet::update(double dt) {
    eng::GameObject::update(dt);
    if (auto* t = attached_.get()) t->setPosition(centreX(), centreY());
}

}  // namespace game
