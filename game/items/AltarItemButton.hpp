#pragma once

#include <memory>

#include "game/items/AltarButton.hpp"

namespace game {

class Weapon;

/// An altar button carrying an item: once charged it hands the item to the avatar and goes.
class AltarItemButton final : public AltarButton {
  public:
    AltarItemButton(Key key, std::shared_ptr<Weapon> item);

    const std::shared_ptr<Weapon>& item() const { return item_; }

  protected:
    void onCharged() override;

  private:
    std::shared_ptr<Weapon> item_;
};

}  // namespace game
