#pragma once

namespace game {

/// The powers and shots as the runner's spawn verb makes them: each at the spawn point, with its default
/// arguments, and the arguments it has no default for chosen to show it at work.
class PowerClasses final {
  public:
    PowerClasses() = delete;

    /// The grenade's throw when spawned: straight down by this many pixels.
    static constexpr double SPAWN_THROW = 100;
    /// The party shot's centre when spawned: the screen point the disguised villain gives it.
    static constexpr double SPAWN_PARTY_CENTER_X = 80;
    static constexpr double SPAWN_PARTY_CENTER_Y = 140;
    /// The thunder rat's leap when spawned: this far down the screen.
    static constexpr double SPAWN_RAT_LEAP = 40;
    /// A spawned leaf swings as the green weapons' wavy leaves do.
    static constexpr double SPAWN_LEAF_AMPLITUDE = 10;
    static constexpr double SPAWN_LEAF_FREQUENCY = 10;
    static constexpr double SPAWN_LEAF_SPEED = 200;

    /// Registers every power class under its name (again: replaces).
    static void registerClasses();
};

}  // namespace game
