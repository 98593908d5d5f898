#pragma once

#include <memory>

#include "game/levels/Level.hpp"

namespace game {

/// A test level: two turrets on the volcano under the base's chapter title, won when both are gone.
class Yavik final : public Level {
  public:
    /// The turrets' places: ratios of the stage width and pixels below the view's top.
    static constexpr double LEFT_TURRET_X = 0.25;
    static constexpr double RIGHT_TURRET_X = 0.75;
    static constexpr double TURRET_Y = 60;

    std::shared_ptr<HoldWeapon> standardHoldWeapon() const override;
    std::shared_ptr<TapWeapon> standardTapWeapon() const override;
    void fillThemes() override;
    void fillMinionTimeline() override;
};

}  // namespace game
