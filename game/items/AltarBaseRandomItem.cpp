/*
 * Draws one weapon class at random and mounts a button carrying a new object of it on a base that
 * stays. The class list is filled from the registry in the constructor, narrowed by the exclusions
 * and drawn from in afterConstruct.
 */
#include "game/items/AltarBaseRandomItem.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/framework/ClassRegistry.hpp"
#include "engine/framework/GameObject.hpp"
#include "game/items/AltarItemButton.hpp"
#include "game/weapons/IItem.hpp"

namespace game {

AltarBaseRandomItem::AltarBaseRandomItem(Key key, const Settings& settings,
                                         std::vector<eng::ClassRef> impossibleItems)
    : AltarBase(key, staying(settings)),
      possibleItems_(allItems()),
      impossibleItems_(std::move(impossibleItems)) {}

std::vector<eng::ClassRef> AltarBaseRandomItem::allItems() {
    std::vector<eng::ClassRef> out;
    const auto& registry = eng::ClassRegistry<eng::GameObject>::instance();
    // An unregistered name is skipped, so the list can be shorter than eight or even empty.
    for (const char* name : POSSIBLE_ITEM_NAMES)
        if (const auto* cls = registry.find(name)) out.push_back(*cls);
    return out;
}

void AltarBaseRandomItem::afterConstruct() {
    // The parent goes first, because attaching a button reads the position and rotation set there.
    AltarBase::afterConstruct();
    attachAltarButton(Thing::create<AltarItemButton>(chooseRandomItem(impossibleItems_)));
}

std::shared_ptr<IItem> AltarBaseRandomItem::chooseRandomItem(
    const std::vector<eng::ClassRef>& impossibleItems) {
    if (!impossibleItems.empty()) {
        std::vector<eng::ClassRef> kept;
        for (const auto& cls : possibleItems_)
            if (std::find(impossibleItems.begin(), impossibleItems.end(), cls) == impossibleItems.end())
                kept.push_back(cls);
        if (kept.empty()) {
            eng::log::debug("WARNING: every item of a random altar is excluded; it draws from all of them");
            kept = allItems();
        }
        // The narrowed list is kept, so later draws start from it and exclusions add up.
        possibleItems_ = std::move(kept);
    }
    // With no class registered the result is null and chosenItem_ is unchanged.
    if (possibleItems_.empty()) return nullptr;
    // The cast rounds down: a draw of 0.5 over eight classes gives index 4, TapBlue. The index
    // stays in range as long as the draw is below 1.
    const auto& cls = possibleItems_[static_cast<std::size_t>(eng::random01() *
                                                              static_cast<double>(possibleItems_.size()))];
    chosenItem_ = cls;
    return std::dynamic_pointer_cast<IItem>(cls.create());
}

}  // namespace game
