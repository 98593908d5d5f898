#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace game {

class Finger;
class FingerState;
class HoldWeapon;
class TapWeapon;
class Theme;

/// The base of every level as the gameplay state drives it: one burst held by its lock until the lock is
/// released, then the win.
class Level {
  public:
    /// The frozen flag, shared by all levels.
    static bool freezedLevelTimeline;

    /// A new level of the class registered under the name ("Level" for now), or null.
    static std::shared_ptr<Level> make(const std::string& className);

    Level() = default;
    virtual ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    std::shared_ptr<Theme> theme;
    bool lockedBurst = true;
    bool isGroundSafe = true;

    virtual std::shared_ptr<HoldWeapon> standardHoldWeapon() const { return nullptr; }
    virtual std::shared_ptr<TapWeapon> standardTapWeapon() const { return nullptr; }
    /// One frame with the slowed time: an unlocked burst ends; with none left the level is won.
    virtual void update(FingerState& state, double dt);
    bool isInfinityRun() const { return isInfintyRun_; }
    void setInfinityRun(bool on) { isInfintyRun_ = on; }

    void unlockBurstPass() { lockedBurst = false; }
    void forceEndOfChallenge() {}
    void interruptChallenge() {}
    void leaveSafeGroundEffect(Finger& finger);
    static void freezeTimeline() { freezedLevelTimeline = true; }
    static void unfreezeTimeline() { freezedLevelTimeline = false; }

    std::size_t burstsLeft() const { return burstsLeft_; }
    int burstsEnded() const { return burstsEnded_; }
    double timeNowSeconds() const { return timeNow_; }
    bool isBurstLocked() const { return lockedBurst; }
    const std::shared_ptr<Theme>& levelTheme() const { return theme; }

  private:
    std::size_t burstsLeft_ = 1;
    int burstsEnded_ = 0;
    double timeNow_ = 0;
    bool isInfintyRun_ = false;
};

}  // namespace game
