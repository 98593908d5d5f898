#pragma once

namespace game {

/// The enemies as the runner's spawn verb and the level scripts' class look-ups make them, by their class
/// names, each with its default arguments.
class EnemyClasses final {
  public:
    EnemyClasses() = delete;

    /// Registers every enemy class under its name (again: replaces).
    static void registerClasses();
};

}  // namespace game
