#pragma once

#include "game/items/AltarButton.hpp"

namespace game {

/// The villain's red button: held 1.5 s it ends every wish altar and blows up with its altar.
class BossButton final : public AltarButton {
  public:
    static constexpr std::uint32_t TINT = 0xFF1212;
    static constexpr double CHARGE_DURATION = 1.5;
    static constexpr int GROUP = 6;

    explicit BossButton(Key key);

    /// The charge so far, 0 to 1.
    double chargedRatio() const;

  protected:
    void initThing() override;
    void afterConstruct() override;
    void onCharged() override;
};

}  // namespace game
