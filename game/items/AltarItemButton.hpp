#pragma once

#include <memory>

#include "game/items/AltarButton.hpp"

namespace game {

class IItem;

/// An altar button that carries an item (a weapon, or a level for the hold weapon): tinted in the item's
/// palette colour and showing its icon, it hands the item to the avatar resting on it once charged, and goes.
/// It owns the item until then; an uncharged button takes it along when it goes.
class AltarItemButton final : public AltarButton {
  public:
    AltarItemButton(Key key, std::shared_ptr<IItem> item);

    void destroy() override;
    /// The item it still carries, or null once given.
    const std::shared_ptr<IItem>& item() const { return item_; }

  protected:
    void initThing() override;
    void afterConstruct() override;
    void onCharged() override;
    const void* signItem() const override { return item_.get(); }

  private:
    std::shared_ptr<IItem> item_;
};

}  // namespace game
