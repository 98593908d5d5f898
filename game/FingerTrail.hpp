#pragma once

#include <memory>
#include <string>

namespace eng {
class SoundInstance;
}

namespace game {

/// The avatar's movement trail: dust on the ground, a wake in water, each with its looping sound. The world
/// effects library supplies the drawn trails; this base only runs the sound.
class FingerTrail {
  public:
    /// sound: the looping sound while the trail plays; group: the draw group of its particles.
    FingerTrail(std::string sound, int group);
    virtual ~FingerTrail();
    virtual void play();
    virtual void stop();
    /// The avatar is gone: stop for good.
    virtual void die();
    virtual void setPosition(double x, double y);
    bool playing() const { return playing_; }
    bool killed() const { return killed_; }
    int group() const { return group_; }
    double x() const { return x_; }
    double y() const { return y_; }
    /// The looping sound while playing, else null.
    const std::shared_ptr<eng::SoundInstance>& soundInstance() const { return sound_; }

  private:
    std::string soundName_;
    int group_;
    std::shared_ptr<eng::SoundInstance> sound_;
    bool playing_ = false;
    bool killed_ = false;
    double x_ = 0;
    double y_ = 0;
};

}  // namespace game
