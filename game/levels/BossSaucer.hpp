#pragma once

#include <memory>

#include "game/levels/Level.hpp"

namespace game {

/// A test level: the flying saucer rises over the forest while four catapults come down; then the field is
/// cleared and the saucer starts its fight. The blue weapons at full power.
class BossSaucer final : public Level {
  public:
    static constexpr int WEAPON_LEVEL = 3;
    static constexpr double CAMERA_AT = 2;
    static constexpr double CAMERA_MOVE = -300;
    static constexpr double CAMERA_TIME = 3;
    static constexpr double BOSS_Y = -200;

    void initLevel() override;
    std::shared_ptr<HoldWeapon> standardHoldWeapon() const override;
    std::shared_ptr<TapWeapon> standardTapWeapon() const override;
    void fillClasses() override;
    void fillThemes() override;
    void fillMinionTimeline() override;

  private:
    /// Sweeps the field and starts the saucer.
    void startTheFight();
};

}  // namespace game
