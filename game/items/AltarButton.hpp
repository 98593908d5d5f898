#pragma once

#include <memory>
#include <string>

#include "engine/core/Signal.hpp"
#include "game/Thing.hpp"

namespace game {

/// A button the avatar charges by holding it: signalOnCharged fires once it has been held longer than
/// chargeDuration. Touching it switches the hold weapon off.
class AltarButton : public Thing {
  public:
    explicit AltarButton(Key key, std::string name = "altarButton");

    void update(double dt) override;
    /// The charge is complete: the signal, then the button's own reaction.
    virtual void charge();

    double chargeDuration = 1;
    eng::Signal<> signalOnCharged;
    bool pressed() const { return pressed_; }
    double chargeTime() const { return chargeTime_; }
    bool charged() const { return charged_; }

  protected:
    void initCollisionInfo() override;
    void handleBeginContactWithFinger(Finger& finger) override;
    void handleEndContactWithFinger(Finger& finger) override;
    virtual void onCharged() {}

  private:
    bool pressed_ = false;
    bool charged_ = false;
    double chargeTime_ = 0;
};

}  // namespace game
