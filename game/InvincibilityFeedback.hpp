#pragma once

namespace game {

/// What the avatar shows of a running invincibility: a ratio of the time left and a shine at each blocked
/// hit. This plain one shows nothing and only keeps them (worlds without a HUD); the HUD's cracked glass
/// draws them.
class InvincibilityFeedback {
  public:
    virtual ~InvincibilityFeedback() = default;
    /// The time left over the whole; a ratio of 0 or less ends the feedback.
    virtual void setInvincibilityDurationRatio(double ratio);
    /// Damage was ignored.
    virtual void shineInvincibility() { ++shines_; }
    /// Set once the feedback has ended.
    virtual bool killed() const { return killed_; }
    double ratio() const { return ratio_; }
    int shines() const { return shines_; }

  protected:
    bool killed_ = false;
    double ratio_ = 1;
    int shines_ = 0;
};

}  // namespace game
