#pragma once

#include <memory>

#include "game/levels/Level.hpp"

namespace game {

/// A test level: the camera climbs the beach for 3 s and stops, then the crab comes, with the blue weapons at
/// full power.
class BossCrabberstein final : public Level {
  public:
    static constexpr int WEAPON_LEVEL = 3;
    static constexpr double CAMERA_VELOCITY = -400;
    static constexpr double CAMERA_RAMP = 1;
    static constexpr double CAMERA_STOP_AT = 3;
    /// After the stop.
    static constexpr double BOSS_AFTER_STOP = 1;

    void initLevel() override;
    std::shared_ptr<HoldWeapon> standardHoldWeapon() const override;
    std::shared_ptr<TapWeapon> standardTapWeapon() const override;
    void fillClasses() override;
    void fillThemes() override;
    void fillMinionTimeline() override;
};

}  // namespace game
