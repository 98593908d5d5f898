#pragma once

#include <memory>

#include "engine/core/Ref.hpp"
#include "game/items/AltarButton.hpp"

namespace game {

class GoodDude;

/// The prologue's wish: charged in 1 s, it flashes the screen white, makes the crowd cheer and lets the
/// devotee (when one was given) cry out in delight.
class WishButton final : public AltarButton {
  public:
    static constexpr double FLASH_DURATION = 1;
    static constexpr std::uint32_t FLASH_COLOR = 0xFFFFFF;
    static constexpr double CHEERS_VOLUME = 0.25;
    static constexpr const char* ICON = "img_altar_button_icon_wish";

    explicit WishButton(Key key, GoodDude* goodGuy = nullptr);

  protected:
    void initThing() override;
    void afterConstruct() override;
    void onChargedVFX() override;

  private:
    eng::Ref<Thing> goodGuy_;
};

}  // namespace game
