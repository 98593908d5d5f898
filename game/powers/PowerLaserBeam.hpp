#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/powers/PowerBeam.hpp"

namespace eng {
class SoundInstance;
}

namespace game {

/// The enemies' switched laser: off (invisible, harmless), charging (a pulsing warning with its sound,
/// harmless) or firing (solid, hurting the avatar at once and burning every button and prop it touches at 4
/// a second, with its sound and a screen flash). Its owner drives it; no sweep removes it.
class PowerLaserBeam final : public PowerBeam {
  public:
    static constexpr unsigned STATE_OFF = 0;
    static constexpr unsigned STATE_CHARGING = 1;
    static constexpr unsigned STATE_FIRING = 2;
    static constexpr double CHARGING_PULSES_PER_SECOND = 5;
    static constexpr const char* DEFAULT_FIRING_SOUND = "sfx_power_laser_std_firing";
    static constexpr const char* DEFAULT_CHARGING_SOUND = "sfx_power_laser_std_charging";
    static constexpr const char* DEFAULT_CHARGING_CLIP = "img_power_laser_std_charging";

    /// Made off.
    explicit PowerLaserBeam(Key key, bool blinkScreen = true, std::string bodyName = DEFAULT_BODY,
                            std::string firingSoundName = DEFAULT_FIRING_SOUND,
                            std::string chargingSoundName = DEFAULT_CHARGING_SOUND,
                            std::string firingClipName = DEFAULT_FIRING_CLIP,
                            std::string chargingClipName = DEFAULT_CHARGING_CLIP);

    void update(double dt) override;
    void destroy() override;

    void startCharging() override;
    void startFiring() override;
    void stop() override;

    unsigned currentState() const { return currentState_; }
    double pulsationTimer() const { return pulsationTimer_; }
    const std::shared_ptr<eng::SoundInstance>& firingSound() const { return firingSound_; }
    const std::shared_ptr<eng::SoundInstance>& chargingSound() const { return chargingSound_; }
    /// The beam's opacity.
    double alpha() const;

    double chargingPulsationPerSecond = CHARGING_PULSES_PER_SECOND;

  protected:
    void initViews() override;
    void afterConstruct() override;

  private:
    void setAlpha(double alpha);
    void show(std::size_t view);

    unsigned currentState_ = STATE_OFF;
    double pulsationTimer_ = 0;
    std::shared_ptr<eng::SoundInstance> firingSound_;
    std::shared_ptr<eng::SoundInstance> chargingSound_;
    std::string firingSoundName_;
    std::string chargingSoundName_;
    std::string firingClipName_;
    std::string chargingClipName_;
    std::size_t firingView_ = 0;
    std::size_t chargingView_ = 0;
    bool blinkScreen_;
};

}  // namespace game
