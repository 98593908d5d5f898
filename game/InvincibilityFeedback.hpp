#pragma once

namespace game {

/// The HUD's cracked-glass overlay of a running invincibility, as the avatar drives it.
class InvincibilityFeedback {
  public:
    virtual ~InvincibilityFeedback() = default;
    /// The crack's opacity follows the ratio; 0 or less ends the effect.
    virtual void setInvincibilityDurationRatio(double ratio);
    /// A flash of white over the crack: damage was ignored.
    virtual void shineInvincibility() { ++shines_; }
    /// Set once the effect has ended.
    virtual bool killed() const { return killed_; }
    double ratio() const { return ratio_; }
    int shines() const { return shines_; }

  protected:
    bool killed_ = false;
    double ratio_ = 1;
    int shines_ = 0;
};

}  // namespace game
