#pragma once

#include "game/enemies/bosses/saw/DaddySaw.hpp"

namespace game {

/// The round blade: it always spins at its own speed, whatever it is given.
class CircleSaw final : public DaddySaw {
  public:
    static constexpr double ROTATION_SPEED = 350;
    static constexpr double FPS = 12;
    static constexpr const char* CLIP = "img_daddy_saw_circle";
    static constexpr const char* BODY = "pe_daddy_saw_circle";

    /// The argument is ignored.
    explicit CircleSaw(Key key, double rotationSpeed = 0);

    /// Stores ROTATION_SPEED, whatever the value.
    void setRotationSpeed(double degreesPerSecond) override;
};

}  // namespace game
