#pragma once

#include <memory>

namespace game {
class AdornFactoryDoor;
}

namespace game::factory {

/// The factory's doorways across a room: a door place with wall to both screen edges and its door, or two
/// door places side by side with wall between and beside them.
class DoorGate final {
  public:
    /// The two doors' places, as fractions of the stage width.
    static constexpr double LEFT_DOOR_X = 0.25;
    static constexpr double RIGHT_DOOR_X = 0.75;

    struct Two {
        std::shared_ptr<AdornFactoryDoor> left;
        std::shared_ptr<AdornFactoryDoor> right;
    };

    DoorGate() = delete;

    /// One door place centred on x with its top at y, walled to both sides; its door starts open if asked.
    static std::shared_ptr<AdornFactoryDoor> single(double x, double y, bool open);
    /// Two door places at LEFT_DOOR_X and RIGHT_DOOR_X with their tops at y; both doors start closed.
    static Two two(double y);
};

}  // namespace game::factory
