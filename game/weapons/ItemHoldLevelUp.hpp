#pragma once

#include <cstdint>
#include <string>

#include "game/weapons/IItem.hpp"

namespace game {

/// An altar's item that raises the level of the hold weapon the avatar carries.
class ItemHoldLevelUp : public IItem {
  public:
    static constexpr double MESSAGE_DURATION = 2;
    std::string itemIcon() const override { return {}; }
    std::uint32_t itemColor() const override { return 0xFFFF12; }
    std::uint32_t itemPaletteColor() const override { return 0xFFFF12; }
    std::string itemName() const override { return "hold_level_up"; }
};

}  // namespace game
