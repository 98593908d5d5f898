#pragma once

namespace game {

/// The altar buttons and bases as the runner's spawn verb makes them: each at the spawn point with its
/// default arguments; an item button, which has no default item, carries a weapon drawn as a random altar's.
class AltarClasses final {
  public:
    AltarClasses() = delete;

    /// Registers every class under its name (again: replaces).
    static void registerClasses();
};

}  // namespace game
