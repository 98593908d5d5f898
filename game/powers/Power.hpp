#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/Thing.hpp"

namespace game {

/// The damage-carrying object of both sides: "pAl" while it is the player's, "pEn" while the enemies'. It
/// hits every Thing whose contact with it begins and registers the avatar as hurt by it. Powers in play (from
/// their construction or draw to their removal or return) are registered, so the level, the HUD and the
/// gameplay state can clear them all at once.
class Power : public Thing {
  public:
    explicit Power(Key key, std::string name = "power", std::shared_ptr<const eng::Params> params = nullptr,
                   Adding adding = Adding::ToState);
    ~Power() override;

    // ---- hooks --------------------------------------------------------------------------------------------
    void update(double dt) override;
    void initialize(const eng::Params* params) override;
    void handleBeginContact(Thing& other) override;
    void handleEndContact(Thing& other) override;
    void onRemoved() override;
    void destroy() override;
    /// Unless unstoppable, the power dies without reward.
    void reactToHit() override;

    // ---- queries ------------------------------------------------------------------------------------------
    bool ally() const { return ally_; }
    bool lockedInScreen() const { return lockedInScreen_; }
    /// Whether the power is in the registry now.
    bool registered() const { return registered_; }

    // ---- actions ------------------------------------------------------------------------------------------
    /// Changes the side: the new side's category in, the other's out.
    void setAlly(bool on);
    /// Pins the power to a screen point: after every update it is put back there (there is no unlock).
    void lockInScreen(double x, double y);
    /// Puts the power at (fixedX, fixedY) on the screen.
    void fixItselfInScreen();

    // ---- the registry -------------------------------------------------------------------------------------
    /// Every registered power (as registered when the sweep starts) not immune to it dies; the score event
    /// fires only with reward.
    static void killAll(bool reward = false);
    /// Every registered power (as registered when the sweep starts) not immune to it is removed after the
    /// frame, without death effects.
    static void destroyAll();
    /// Powers in the registry.
    static std::size_t numRegistered();
    /// Forgets every power: the gameplay state that held them was left.
    static void clearRegistry();

    // ---- settings -----------------------------------------------------------------------------------------
    /// The charge handed to the avatar's tap weapon with each hit dealt.
    double chargePerHit = 1;
    /// When false the power dies after a hit it deals, and when the avatar it touches takes a hit.
    bool unstoppable = true;
    /// A contact with the avatar hurts at its next update instead of after its contact time.
    bool instantFingerHitter = false;
    /// The screen point the power is pinned to while locked.
    double fixedX = 0;
    double fixedY = 0;
    /// Skipped by killAll and destroyAll.
    bool immuneToKillAll = false;

  protected:
    void initThing() override;
    void initCollisionInfo() override;
    void afterConstruct() override;
    void handleBeginContactWithFinger(Finger& finger) override;
    void handleEndContactWithFinger(Finger& finger) override;
    /// The default: the other loses the damage, a stoppable power dies, the hit mark plays.
    virtual void handleBeginContactWithThing(Thing& thing);
    virtual void handleEndContactWithThing(Thing& /*thing*/) {}
    /// The kind's hit mark at the enemy's position (none here).
    virtual void onHitVfx(double /*xEnemy*/, double /*yEnemy*/) {}
    /// Stores the side before the categories are declared (initThing); the categories come from
    /// initCollisionInfo.
    void chooseSide(bool isAlly) { ally_ = isAlly; }
    /// Built for a pool: its set-up at construction comes before any draw (and before the camera of a
    /// state being set up), so only a draw places it on the screen.
    bool madeForPool() const { return !addToState_; }
    /// A hit mark from the hit-effect pool: a clip of the image type (VFXPowerHit), tinted and turned.
    static void drawHitMark(double x, double y, std::uint32_t color, int imageType);
    /// Blasts hurt only in a window of their life: the body goes in and out as `colliding` changes.
    void collideOnlyWhile(bool colliding);
    /// A clip shown at as many frames a second as it has frames, so it lasts one second.
    void addOneSecondClip(const std::string& name);

  private:
    void join();
    void leave();

    bool ally_ = false;
    bool lockedInScreen_ = false;
    bool addToState_;
    bool registered_ = false;
};

}  // namespace game
