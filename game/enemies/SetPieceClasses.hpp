#pragma once

namespace game {

/// Registers the runaway villain, the sniffers, the whale, the suicide robot, the fireball spot, the
/// sarcophagus, the factory's walls and doors and the disguised villain by class name, for spawn and the
/// class look-ups.
class SetPieceClasses {
  public:
    static void registerClasses();
};

}  // namespace game
