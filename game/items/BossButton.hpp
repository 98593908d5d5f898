#pragma once

#include "game/items/AltarButton.hpp"

namespace game {

/// The villain's red button: held 1.5 s it ends every wish altar and blows up with its altar. Also the start
/// button of some challenges, on a plain base.
class BossButton final : public AltarButton {
  public:
    static constexpr std::uint32_t TINT = 0xFF1212;
    static constexpr double CHARGE_DURATION = 1.5;
    static constexpr int GROUP = 6;
    static constexpr int ICON_GROUP = 7;
    static constexpr const char* ICON = "img_altar_button_icon_boss";

    explicit BossButton(Key key);

  protected:
    void initThing() override;
    void afterConstruct() override;
    /// It goes, every wish altar dies, and it explodes.
    void onCharged() override;
};

}  // namespace game
