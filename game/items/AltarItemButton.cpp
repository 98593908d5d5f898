#include "game/items/AltarItemButton.hpp"

#include <utility>

#include "game/Finger.hpp"
#include "game/weapons/IItem.hpp"

namespace game {

AltarItemButton::AltarItemButton(Key key, std::shared_ptr<IItem> item)
    : AltarButton(key), item_(std::move(item)) {}

void AltarItemButton::initThing() {
    AltarButton::initThing();
    // The pad and its glow take the item's colour.
    if (item_) setUserColor(item_->itemPaletteColor());
}

void AltarItemButton::afterConstruct() {
    AltarButton::afterConstruct();
    if (item_) createIcon(item_->itemIcon());
}

void AltarItemButton::onCharged() {
    if (auto* finger = holdingFinger(); finger && item_) {
        // From here on the avatar owns it.
        auto given = std::move(item_);
        finger->receiveItem(given);
    }
    kill();
}

void AltarItemButton::destroy() {
    AltarButton::destroy();
    item_.reset();
}

}  // namespace game
