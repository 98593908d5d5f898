#pragma once

namespace game {

/// The robot minions of the laser, carrier, brawny, copter, catapult and snake families as the runner's
/// spawn verb and the class look-ups make them, by their class names, each with its default arguments.
class MinionClasses final {
  public:
    MinionClasses() = delete;

    /// Registers every class under its name (again: replaces).
    static void registerClasses();
};

}  // namespace game
