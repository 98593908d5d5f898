#pragma once

namespace game {

/// Registers the runaway villain, the sniffers, the whale, the suicide robot, the fireball spot, the
/// sarcophagus and the factory's walls and doors by class name, for spawn and the class look-ups.
class SetPieceClasses {
  public:
    static void registerClasses();
};

}  // namespace game
