#pragma once

#include <cstdint>
#include <string>

namespace game {

/// What an altar gives: its icon, colours and name.
class IItem {
  public:
    virtual ~IItem() = default;
    virtual std::string itemIcon() const = 0;
    virtual std::uint32_t itemColor() const = 0;
    virtual std::uint32_t itemPaletteColor() const = 0;
    virtual std::string itemName() const = 0;
};

}  // namespace game
