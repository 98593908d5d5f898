/*
 * Teaches the spawn registry how to make altar buttons and bases at a given point. Each maker
 * returns a finished object: buttons are created first and positioned afterwards, while bases get
 * the point in their settings and so know it during construction.
 */
#include "game/items/AltarClasses.hpp"

#include <memory>

#include "engine/core/Random.hpp"
#include "engine/framework/ClassRegistry.hpp"
#include "game/Thing.hpp"
#include "game/items/AltarBase.hpp"
#include "game/items/AltarBaseRandomItem.hpp"
#include "game/items/AltarButton.hpp"
#include "game/items/AltarItemButton.hpp"
#include "game/items/WishAltarBase.hpp"
#include "game/items/WishButton.hpp"
#include "game/weapons/IItem.hpp"

namespace game {

void AltarClasses::registerClasses() {
    Thing::registerMaker<AltarButton>("AltarButton", [](const Vector2D& p) {
        auto button = Thing::create<AltarButton>();
        button->setPosition(p.x, p.y);
        return button;
    });
    Thing::registerMaker<WishButton>("WishButton", [](const Vector2D& p) {
        auto button = Thing::create<WishButton>();
        button->setPosition(p.x, p.y);
        return button;
    });
    Thing::registerMaker<AltarItemButton>("AltarItemButton", [](const Vector2D& p) {
        const auto items = AltarBaseRandomItem::allItems();
        std::shared_ptr<IItem> item;
        // With an empty list the item stays null, and so it does if the drawn weapon is not an
        // IItem. The button then gets no item tint or icon and hands nothing over, but it still
        // goes once charged.
        if (!items.empty())
            item = std::dynamic_pointer_cast<IItem>(items[eng::randomIndex(items.size())].create());
        // The item has to go in through the constructor: the button reads it in initThing and
        // afterConstruct for its colour and icon, and has no setter for it.
        auto button = Thing::create<AltarItemButton>(item);
        button->setPosition(p.x, p.y);
        return button;
    });
    Thing::registerMaker<AltarBase>("AltarBase", [](const Vector2D& p) {
        return Thing::create<AltarBase>(AltarBase::Settings{.x = p.x, .y = p.y});
    });
    Thing::registerMaker<AltarBaseRandomItem>("AltarBaseRandomItem", [](const Vector2D& p) {
        return Thing::create<AltarBaseRandomItem>(AltarBase::Settings{.x = p.x, .y = p.y});
    });
    Thing::registerMaker<WishAltarBase>("WishAltarBase", [](const Vector2D& p) {
        return Thing::create<WishAltarBase>(AltarBase::Settings{.x = p.x, .y = p.y});
    });
}

}  // namespace game
