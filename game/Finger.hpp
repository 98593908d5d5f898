#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/FingerTrail.hpp"
#include "game/ISwimmable.hpp"
#include "game/Thing.hpp"
#include "game/utils/Vector2D.hpp"

namespace eng {
class SoundInstance;
}

namespace game {

class HoldWeapon;
class IItem;
class InvincibilityFeedback;
class TapWeapon;
class Weapon;

/// The player's avatar: enters the world where the touch begins, follows it, leaves when it ends. Carries the
/// hold and tap weapons, is hurt through a short contact timer, and applies the level's safe-ground rules.
class Finger final : public Thing, public ISwimmable {
  public:
    static constexpr double IMMUNE_TIME = 0.025;
    static constexpr double INVINCIBILITY_DELAY = 1.75;
    static constexpr double MAX_LIFE = 10;
    static constexpr double TIME_TO_STOP_MOVING = 0.2;
    static constexpr double HIT_FREEZE = 0.3;
    static constexpr std::uint32_t HURT_FLASH_COLOR = 0xB75052;
    static constexpr std::uint32_t MESSAGE_COLOR = 0xFFFF12;
    static constexpr double MESSAGE_DURATION = 4;
    /// Past this margin around the view the avatar leaves the world.
    static constexpr double LEAVE_MARGIN = 10;

    explicit Finger(Key key, int numLives = 3, std::shared_ptr<HoldWeapon> holdWeapon = nullptr,
                    std::shared_ptr<TapWeapon> tapWeapon = nullptr);

    /// Into the world at its point, with the entry rules of safe and unsafe ground.
    void enterScreen();
    /// Out of the world.
    void leaveScreen();
    /// Fires the tap weapon if the tap rules allow.
    void tap();
    /// A damaging contact began; the ratio shortens the contact timer by IMMUNE_TIME x ratio.
    void beginHit(Thing& thing, double initialTimeOffsetRatio = 0);
    /// A damaging contact ended.
    void endHit(Thing& thing);
    /// A hit from a contact or a hazard: throws the avatar out, costs a life when it was in the world.
    bool hit(double value, double chargeValue = 1) override;
    /// Costs exactly one life unless invincible.
    bool damageFinger(double value, double chargeValue = 1);
    void update(double dt) override;
    /// The first call only: out of the world, music faded, the game over or the end of the run.
    void die(bool reward) override;
    void destroy() override;
    void enableTap() { tapEnabled_ = true; }
    void disableTap() { tapEnabled_ = false; }
    void enableHold();
    void disableHold();
    void heal(double amount);
    void chargeTap(double amount);
    /// Takes what an altar gives: a tap or a hold weapon, or a level for the hold weapon.
    void receiveItem(const std::shared_ptr<IItem>& item);
    void onHurtVFX(double damage) override;
    bool isMoving() const { return isMoving_; }
    void setIsMoving(bool moving);
    void startHoldingPower();
    void stopHoldingPower();
    const std::shared_ptr<HoldWeapon>& holdWeapon() const { return holdWeapon_; }
    const std::shared_ptr<TapWeapon>& tapWeapon() const { return tapWeapon_; }
    void onWet() override;
    void onDry() override;
    void enteringSafeTerrain();
    void leavingSafeTerrain();

    bool tapEnabled() const { return tapEnabled_; }
    bool holdEnabled() const { return holdEnabled_; }
    bool dead() const { return dead_; }
    int touchingSafeGroundsCounter() const { return touchingSafeGroundsCounter_; }
    int numLives() const { return numLives_; }
    double hitTimeCount() const { return hitTimeCount_; }
    std::size_t numHittingThings() const { return hittingThings_.size(); }
    const std::shared_ptr<InvincibilityFeedback>& invincibilityFeedback() const {
        return invincibilityFeedback_;
    }
    const std::shared_ptr<FingerTrail>& trailInUse() const { return vfxOverMoving_; }
    const std::shared_ptr<FingerTrail>& groundTrail() const { return vfxOverMovingGround_; }
    const std::shared_ptr<FingerTrail>& waterTrail() const { return vfxOverMovingWater_; }

    /// The touch point in screen pixels; the player controller writes it at every touch event.
    Vector2D screenPos;
    double invincibilityTime = 0;
    double xBefore = 0;
    double yBefore = 0;
    /// Pixels moved since the previous update.
    double speed = 0;
    double timeToStopMoving = TIME_TO_STOP_MOVING;
    double timeSinceMoved = 0;
    /// Whether the level's ground is safe.
    bool groundIsSafe = true;

  protected:
    void initThing() override;
    void initCollisionInfo() override;
    void createShape() override;
    void createConstraint() override;
    void afterConstruct() override;

  private:
    /// The objects under the avatar's point that its filter admits (its own body not among them).
    std::vector<Thing*> thingsUnderPoint() const;
    /// Exactly one body, which is a safe-ground tile, the tsunami or the saw boss's platform.
    static bool isClearSingle(const std::vector<Thing*>& found);
    static bool onlySafeGround(const std::vector<Thing*>& found);
    void placeWeapon(Weapon& weapon);
    void dropGoneContacts();
    void switchTrail(const std::shared_ptr<FingerTrail>& next);

    std::shared_ptr<HoldWeapon> holdWeapon_;
    std::shared_ptr<TapWeapon> tapWeapon_;
    bool isMoving_ = false;
    bool trailRunning_ = false;
    bool tapEnabled_ = false;
    bool holdEnabled_ = true;
    std::shared_ptr<InvincibilityFeedback> invincibilityFeedback_;
    std::shared_ptr<FingerTrail> vfxOverMoving_;
    std::shared_ptr<FingerTrail> vfxOverMovingGround_;
    std::shared_ptr<FingerTrail> vfxOverMovingWater_;
    std::vector<eng::Ref<Thing>> hittingThings_;
    double hitTimeCount_ = IMMUNE_TIME;
    bool dead_ = false;
    int touchingSafeGroundsCounter_ = 0;
    int numLives_;
};

}  // namespace game
