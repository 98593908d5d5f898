#pragma once

#include <cstdint>
#include <string>

#include "game/weapons/IItem.hpp"

namespace game {

/// An altar's item that raises the level of the hold weapon the avatar carries.
class ItemHoldLevelUp final : public IItem {
  public:
    static constexpr double MESSAGE_DURATION = 2;
    static constexpr std::uint32_t COLOR = 0xFFFFFF;

    std::string itemIcon() const override { return "img_button_icon_hold"; }
    std::uint32_t itemColor() const override { return COLOR; }
    std::uint32_t itemPaletteColor() const override { return COLOR; }
    std::string itemName() const override { return "item_thumb"; }
};

}  // namespace game
