#pragma once

#include <string>

#include "game/weapons/Weapon.hpp"

namespace game {

/// A weapon that fires while the finger is held down: after the charge time it fires at its rate, and its
/// meter fills with the seconds of firing, one charge level per level length, up to the power level. Every
/// hold starts again at charge level 1. The countdown to the next shot runs only while firing and survives a
/// release, so touching again never fires faster than the rate.
class HoldWeapon : public Weapon {
  public:
    static constexpr const char* ICON = "img_button_icon_hold";

    /// The object is named `name` followed by "_hold_weapon"; charge level 1.
    explicit HoldWeapon(const std::string& name = "");

    std::string itemIcon() const override { return ICON; }
    void update(double dt) override;

    /// The finger holds.
    virtual void startHold();
    /// Not held, not firing, the meter back to charge level 1; the countdown to the next shot stays.
    virtual void stopHold();
    /// Firing begins.
    virtual void onCharged();

    bool isHolding() const { return holding_; }
    bool isGenerating() const { return generating_; }
    double holdTime() const { return holdTime_; }
    double timeToNextGeneration() const { return timeToNextGeneration_; }

    /// Seconds a hold lasts before firing starts.
    double chargeTime = 0;
    /// Shots per second.
    double generationsPerSecond = 1;

  protected:
    /// Charge level 1; the count full at power level 1, else empty.
    void resetMeter() override;

  private:
    double holdTime_ = 0;
    bool holding_ = false;
    bool generating_ = false;
    double timeBetweenGenerations_ = 0;
    double timeToNextGeneration_ = 0;
};

}  // namespace game
