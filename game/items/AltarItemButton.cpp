#include "game/items/AltarItemButton.hpp"

#include <utility>

#include "game/Finger.hpp"
#include "game/GameplayWorld.hpp"
#include "game/weapons/Weapon.hpp"

namespace game {

AltarItemButton::AltarItemButton(Key key, std::shared_ptr<Weapon> item)
    : AltarButton(key, "altarItemButton"), item_(std::move(item)) {}

void AltarItemButton::onCharged() {
    auto* world = GameplayWorld::current();
    if (auto* finger = world ? world->finger() : nullptr; finger && item_) finger->receiveItem(item_);
    kill();
}

}  // namespace game
