#pragma once

namespace game {

/// Every family of game objects that can be made by name (weapons, enemies and their parts, bosses, powers,
/// props, altars, set pieces, the tsunami), registered once when the session starts, so a level started from
/// the main menu makes by name what the runner's levels make.
class ClassFamilies final {
  public:
    /// Registers every family (again: a name registered twice keeps the last value, the same one).
    static void registerAll();
};

}  // namespace game
