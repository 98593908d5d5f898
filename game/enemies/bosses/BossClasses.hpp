#pragma once

namespace game {

/// The bosses and the villain's puppet as the runner's spawn verb and the class look-ups make them, by their
/// class names, each with its default arguments.
class BossClasses final {
  public:
    BossClasses() = delete;

    /// Registers every class under its name (again: replaces).
    static void registerClasses();
};

}  // namespace game
