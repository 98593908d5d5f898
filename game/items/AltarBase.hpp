#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/Signal.hpp"
#include "game/Thing.hpp"

namespace eng {
class Image;
}

namespace game {

class AltarButton;

/// A platform carried by two townspeople with an altar button riding on it: it walks straight to its target
/// and stops there, slower while the avatar rests on it. When any base's button charges, that base dies and
/// every base made to sprint hurries on for good. A dead base shows its wreck with its two carriers lying
/// dead beside it, fades and goes.
class AltarBase : public Thing {
  public:
    static constexpr unsigned STATE_MOVING = 0;
    static constexpr unsigned STATE_STOPPED = 1;
    static constexpr double FADE_OUT_TIME = 2;
    static constexpr double SPRINT_VELOCITY = 100;
    static constexpr double DEFAULT_SPEED = 30;
    static constexpr double DEFAULT_SPEED_PRESSED = 10;
    static constexpr double CLIP_FPS = 12;
    static constexpr double SHADOW_HEIGHT = 3;
    /// Where the two carriers lie, along x and along y of the heading.
    static constexpr double CARRIER_OFFSET_X = 30;
    static constexpr double CARRIER_OFFSET_Y = 35;

    /// What a base does when another base's button charges.
    enum class OnOtherCharged { Sprint, Stay };

    /// Where a base starts and goes, by name; the whole family takes it.
    struct Settings {
        /// Its world point.
        double x = 0;
        double y = 0;
        /// Where it walks to, when both are given.
        std::optional<double> toX{};
        std::optional<double> toY{};
        /// Replaces the untouched speed.
        std::optional<double> speed{};
        /// Replaces the speed while the avatar rests on it.
        std::optional<double> speedPressed{};
        /// The wish, boss and random-item altars always stay.
        OnOtherCharged onOtherCharged = OnOtherCharged::Sprint;
    };

    AltarBase(Key key, const Settings& settings);

    /// The sprint signal every base of the running gameplay shares (see GlobalSignals).
    static eng::Signal<>& signalShouldRun();

    /// Puts the button on the base; when it charges the base dies and the others sprint. Returns the base.
    AltarBase& attachAltarButton(const std::shared_ptr<AltarButton>& button);
    void update(double dt) override;
    /// A hit of 0 to the base itself (flash, shake, a charge of the tap meter), the hit to its button; true
    /// when the button's life is gone, and then the base dies.
    bool hit(double value, double chargeValue = 1) override;
    /// The reward is ignored: wreck, carriers, fade; the button explodes if it is still there.
    void die(bool reward) override;
    void destroy() override;
    /// The walking clip stops; the base stands.
    void stop();
    /// Every speed becomes SPRINT_VELOCITY.
    void sprint();
    /// Every other base made to sprint sprints.
    void everyAltarShouldSprint();

    /// The button's signalOnCharged, or null without a button.
    eng::Signal<>* signalOnCharged() const;
    /// The button riding on the base, or null once it is gone.
    std::shared_ptr<AltarButton> altarButton() const;
    unsigned currentState() const { return currentState_; }
    bool dead() const { return dead_; }
    double movingSpeed() const { return movingSpeed_; }
    std::optional<double> moveToX() const { return moveToX_; }
    std::optional<double> moveToY() const { return moveToY_; }
    bool sprintWhenSomeoneIsPressed() const { return sprintWhenSomeoneIsPressed_; }
    /// Whether the base hears the sprint signal now.
    bool listensToSprint() const;
    double speedPressed() const { return movingSpeedPressed; }
    double speedUnpressed() const { return movingSpeedUnpressed; }

  protected:
    /// The record with OnOtherCharged::Stay, for the altars that never sprint.
    static Settings staying(Settings settings) {
        settings.onOtherCharged = OnOtherCharged::Stay;
        return settings;
    }

    double movingSpeedPressed = DEFAULT_SPEED_PRESSED;
    double movingSpeedUnpressed = DEFAULT_SPEED;

    void initCollisionInfo() override;
    void handleBeginContactWithFinger(Finger& finger) override;
    void handleEndContactWithFinger(Finger& finger) override;
    void initViews() override;
    void initThing() override;
    void afterConstruct() override;
    /// Two dead carriers beside the base.
    virtual void leaveDeadStuff();

    std::string animNameMoving;
    std::string animNameDestroyed;

  private:
    eng::Ref<Thing> altarButton_;
    unsigned currentState_ = STATE_STOPPED;
    std::shared_ptr<eng::Image> movingMC_;
    std::size_t animIDMoving_ = 0;
    std::size_t animIDDestroyed_ = 0;
    std::optional<double> moveToX_;
    std::optional<double> moveToY_;
    double movingSpeed_ = DEFAULT_SPEED;
    bool dead_ = false;
    double x1_;
    double y1_;
    std::optional<double> speed_;
    std::optional<double> speedPressed_;
    bool sprintWhenSomeoneIsPressed_;
    eng::Signal<>::Id sprintId_ = 0;
};

}  // namespace game
