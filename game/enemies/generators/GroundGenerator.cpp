/*
 * Makes a matrix of ground tiles on each tick of Generator's clock. The base gets no generation
 * function; the override of generate() counts its calls and chooses between a plain set and one
 * with moles. Items queued by addAnItem or addARandomTap wait in nextButtons until a plain set
 * takes the front one. The fixed screen point becomes x and y in Generator::update before
 * generate() runs.
 */
#include "game/enemies/generators/GroundGenerator.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Random.hpp"
#include "game/Thing.hpp"
#include "game/enemies/pieces/MoleHoleSet.hpp"
#include "game/items/AltarItemButton.hpp"
#include "game/objects/grounds/GroundSet.hpp"
#include "game/weapons/TapBlue.hpp"
#include "game/weapons/TapGreen.hpp"
#include "game/weapons/TapRed.hpp"
#include "game/weapons/TapYellow.hpp"

namespace game {

GroundGenerator::GroundGenerator(Settings settings)
    : Generator(settings.generationsPerSecond, nullptr),
      afterFunc(std::move(settings.afterFunc)),
      cols(settings.cols),
      rows(settings.rows),
      rowPivot(settings.rowPivot),
      colPivot(settings.colPivot),
      generationsToMole(settings.generationsToMole) {
    setClassName("GroundGenerator");
    // Every generationsToMole-th set has moles: 0 would divide by zero.
    if (generationsToMole <= 0 && generationsToMole != NO_MOLES)
        throw std::runtime_error(
            "Error: a GroundGenerator needs generationsToMole above 0, or -1 for no moles, not " +
            std::to_string(generationsToMole));
    // Generator::hit lowers this first and tests it afterwards, so even a start of 0 lasts until
    // the first dispatch.
    numOfBurstsAliveLeft = settings.numOfBursts;
    isFixed = true;
    fixedX = settings.fixedX;
    fixedY = settings.fixedY;
}

void GroundGenerator::addARandomTap() {
    // One draw is compared with rising limits, a quarter of the range for each tap: 0.6 queues
    // TapYellow.
    const double r = eng::random01();
    if (r < 0.25)
        addAnItem(eng::ClassRef::of<TapBlue>("TapBlue"));
    else if (r < 0.5)
        addAnItem(eng::ClassRef::of<TapRed>("TapRed"));
    else if (r < 0.75)
        addAnItem(eng::ClassRef::of<TapYellow>("TapYellow"));
    else
        addAnItem(eng::ClassRef::of<TapGreen>("TapGreen"));
}

void GroundGenerator::generate() {
    // Counted before the test, so the first set is number 1: with generationsToMole at 3, sets 3,
    // 6 and 9 have moles.
    ++generationsCount;
    if (generationsToMole != NO_MOLES && generationsCount % generationsToMole == 0) {
        // A mole set never carries an altar: a queued item waits for the next plain set.
        auto moles = MoleHoleSet::make(1);
        auto set = GroundSet::makeMatrixWithMoles(
            moles, x, y, {.cols = cols, .rows = rows, .pivotCol = colPivot, .pivotRow = rowPivot});
        if (afterFunc) afterFunc(set);
        return;
    }
    auto set =
        GroundSet::makeMatrix(x, y, {.cols = cols, .rows = rows, .pivotCol = colPivot, .pivotRow = rowPivot});
    // Runs before the button is attached, so afterFunc sees a plain set without its altar button.
    if (afterFunc) afterFunc(set);
    if (nextButtons.empty()) return;
    // Copied, because pop_front destroys the element in the queue.
    const auto itemClass = nextButtons.front();
    nextButtons.pop_front();
    auto item = std::dynamic_pointer_cast<Weapon>(itemClass.create());
    set->attachThingInTheMiddle(Thing::create<AltarItemButton>(item));
}

}  // namespace game
