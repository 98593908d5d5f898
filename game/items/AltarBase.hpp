#pragma once

#include <memory>
#include <optional>

#include "game/Thing.hpp"

namespace game {

class AltarButton;

/// An altar at (x1, y1) that moves towards (x2, y2) and carries a button; it dies when its button is charged,
/// and then every altar with the sprint flag sprints away.
class AltarBase : public Thing {
  public:
    static constexpr double DEFAULT_SPEED = 30;
    static constexpr double DEFAULT_SPEED_PRESSED = 10;
    static constexpr double SPRINT_SPEED = 150;

    /// What an altar does when another altar's button is charged.
    enum class OnOtherCharged { Sprint, Stay };

    AltarBase(Key key, double x1, double y1, std::optional<double> x2 = std::nullopt,
              std::optional<double> y2 = std::nullopt, OnOtherCharged onOtherCharged = OnOtherCharged::Sprint,
              std::optional<double> speed = std::nullopt);
    ~AltarBase() override;

    /// Puts the button on the altar.
    AltarBase& attachAltarButton(std::shared_ptr<AltarButton> button);
    void update(double dt) override;
    void destroy() override;

    std::shared_ptr<AltarButton> altarButton;
    double movingSpeed;
    double movingSpeedPressed = DEFAULT_SPEED_PRESSED;
    bool sprintWhenSomeoneIsPressed;
    bool sprinting() const { return sprinting_; }
    std::optional<double> targetX() const { return x2_; }
    std::optional<double> targetY() const { return y2_; }

  protected:
    void initCollisionInfo() override;
    void afterConstruct() override;

  private:
    void sprintAway();

    double x1_;
    double y1_;
    std::optional<double> x2_;
    std::optional<double> y2_;
    bool sprinting_ = false;
    std::uint64_t sprintId_ = 0;
    std::uint64_t chargedId_ = 0;
};

}  // namespace game
