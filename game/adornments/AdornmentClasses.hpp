#pragma once

namespace game {

/// The props, townspeople and the turret as the runner's spawn verb makes them: each at the spawn point,
/// with its default arguments, and those it has no default for chosen to show it at work.
class AdornmentClasses final {
  public:
    AdornmentClasses() = delete;

    /// A spawned spectator walks this far down the screen, then looks on.
    static constexpr double SPAWN_SPECTATOR_HEADING = 0;
    static constexpr double SPAWN_SPECTATOR_WALK = 30;

    /// Registers every class under its name (again: replaces).
    static void registerClasses();
};

}  // namespace game
