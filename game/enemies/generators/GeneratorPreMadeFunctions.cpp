/*
 * Builds a closure that a Generator calls with its position. Each call draws one item class, puts
 * its item on a charge button and sends an altar with that button from there to the target. The
 * closure holds its own list and numbers, so it can outlive the call that made it.
 */
#include "game/enemies/generators/GeneratorPreMadeFunctions.hpp"

#include <optional>
#include <utility>

#include "engine/core/Random.hpp"
#include "game/Thing.hpp"
#include "game/items/AltarBase.hpp"
#include "game/items/AltarItemButton.hpp"
#include "game/weapons/Weapon.hpp"

namespace game {

Generator::GenerationFunction GeneratorPreMadeFunctions::functionGenerateRandomAltars(
    std::vector<eng::ClassRef> itemClasses, double targetX, double targetY, double velocityUnpressed,
    double velocityPressed) {
    return [itemClasses = std::move(itemClasses), targetX, targetY, velocityUnpressed, velocityPressed](
               double x, double y) {
        // An empty list makes no altar, and there would be no element to index below.
        if (itemClasses.empty()) return;
        // With 4 classes, a draw of 0.6 gives 2.4, cut to index 2.
        const auto index =
            static_cast<std::size_t>(eng::random01() * static_cast<double>(itemClasses.size()));
        auto item = std::dynamic_pointer_cast<Weapon>(itemClasses[index].create());
        // Turns -1 into an empty optional, so that a speed of 0 still counts as given.
        const auto given = [](double v) { return v == -1 ? std::nullopt : std::optional<double>(v); };
        auto altar =
            Thing::create<AltarBase>(AltarBase::Settings{.x = x,
                                                         .y = y,
                                                         .toX = targetX,
                                                         .toY = targetY,
                                                         .speed = given(velocityUnpressed),
                                                         .speedPressed = given(velocityPressed),
                                                         .onOtherCharged = AltarBase::OnOtherCharged::Stay});
        auto button = Thing::create<AltarItemButton>(item);
        button->chargeDuration = 1;
        altar->attachAltarButton(button);
    };
}

}  // namespace game
