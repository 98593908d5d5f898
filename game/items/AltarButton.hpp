#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/Signal.hpp"
#include "game/Thing.hpp"

namespace eng {
class GameObject;
}

namespace game {

class VFX;
class VFXPointingSign;

/// A pad the avatar presses by resting on it: held without a break for longer than its charge duration, it
/// does its work, announces signalOnCharged and goes. Moving off or lifting the finger before that loses the
/// charge. While the avatar rests on it the hold weapon is off; a bobbing "HOLD" sign hangs above it, and the
/// kinds that give something show an icon on the pad.
class AltarButton : public Thing {
  public:
    static constexpr unsigned STATE_CHARGING = 0;
    static constexpr unsigned STATE_WAITING = 1;
    static constexpr unsigned STATE_CHARGED = 2;
    static constexpr double LIFE = 2;
    static constexpr double DEFAULT_CHARGE_DURATION = 1;
    static constexpr std::uint32_t DEFAULT_TINT = 0xFFFFFF;
    static constexpr double SHADOW_HEIGHT = 2;
    /// The sign hangs this far above the pad.
    static constexpr double SIGN_OFFSET_Y = -30;
    static constexpr double ICON_ALPHA = 0.5;
    static constexpr double ICON_HOLDING_OFFSET_Y = 0;
    static constexpr double ICON_NOT_HOLDING_OFFSET_Y = -3;
    /// While charging, the icon shrinks from about this much above 1 toward ICON_MIN_SCALE.
    static constexpr double ICON_MIN_SCALE = 0.2;

    explicit AltarButton(Key key);

    void update(double dt) override;
    void destroy() override;
    void onDieVFX() override;

    /// The avatar resting on it, or null.
    Finger* holdingFinger() const;
    void setHoldingFinger(Finger* finger);
    unsigned chargingState() const { return chargingState_; }
    void setChargingState(unsigned state) { chargingState_ = state; }
    /// The charge time over the duration; 0 while no charge runs.
    double chargedRatio() const;
    double chargingTime() const { return chargingTime_; }
    /// The charging glow (null without a gameplay state's effects); setting ends the previous one.
    const std::shared_ptr<VFX>& vfxCharging() const { return vfxCharging_; }
    void setVfxCharging(std::shared_ptr<VFX> effect);
    const std::shared_ptr<VFXPointingSign>& holdSign() const { return holdSign_; }
    /// The icon over the pad, or null.
    eng::GameObject* icon() const { return icon_.get(); }
    bool pressed() const { return holdingFinger() != nullptr; }

    /// Seconds of unbroken holding needed; may be set before the first charge.
    double chargeDuration = DEFAULT_CHARGE_DURATION;
    /// Once, when the charge completes.
    eng::Signal<> signalOnCharged;
    /// When a charge passes half its duration.
    eng::Signal<> signalOnHalfCharged;

  protected:
    virtual void initHoldSign();
    void initCollisionInfo() override;
    void initViews() override;
    void initThing() override;
    void afterConstruct() override;
    void handleBeginContactWithFinger(Finger& finger) override;
    void handleEndContactWithFinger(Finger& finger) override;
    virtual void beginHold(Finger& finger);
    virtual void endHold(Finger& finger);
    virtual void overWaiting(double /*dt*/) {}
    virtual void overCharging(double dt);
    /// The plain button's work: it goes.
    virtual void onCharged();
    virtual void onChargedVFX() {}
    /// Puts an icon on the pad: the texture at half opacity, offset by notHoldingOffsetY while free.
    void createIcon(const std::string& texture, double holdingOffsetY = ICON_HOLDING_OFFSET_Y,
                    double notHoldingOffsetY = ICON_NOT_HOLDING_OFFSET_Y);
    /// What the sign says it gives (the item kinds), or null.
    virtual const void* signItem() const { return nullptr; }

    std::shared_ptr<VFXPointingSign> holdSign_;

  private:
    void placeAttached();

    bool didSignalHalfCharged_ = false;
    eng::Ref<Thing> holdingFinger_;
    std::size_t animIDHolding_ = 0;
    std::size_t animIDNotHolding_ = 0;
    double chargingTime_ = 0;
    unsigned chargingState_ = STATE_WAITING;
    std::shared_ptr<eng::GameObject> icon_;
    double iconHoldingOffsetY_ = ICON_HOLDING_OFFSET_Y;
    double iconNotHoldingOffsetY_ = ICON_NOT_HOLDING_OFFSET_Y;
    double iconOffsetY_ = ICON_NOT_HOLDING_OFFSET_Y;
    std::shared_ptr<VFX> vfxCharging_;
};

}  // namespace game
