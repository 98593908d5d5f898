#pragma once

#include <memory>

#include "game/levels/Level.hpp"

namespace game {

/// A test level: the rock machine alone in the ruins, with the blue weapons at full power.
class BossRockMachine final : public Level {
  public:
    static constexpr int WEAPON_LEVEL = 3;
    static constexpr double BOSS_AT = 1;

    void initLevel() override;
    std::shared_ptr<HoldWeapon> standardHoldWeapon() const override;
    std::shared_ptr<TapWeapon> standardTapWeapon() const override;
    void fillClasses() override;
    void fillThemes() override;
    void fillMinionTimeline() override;
};

}  // namespace game
