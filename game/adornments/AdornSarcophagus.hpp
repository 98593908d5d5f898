#pragma once

#include "game/adornments/Adornment.hpp"

namespace game {

/// The prologue's sarcophagus: a plain prop with one picture; a hit of 1 or more removes it without points.
class AdornSarcophagus final : public Adornment {
  public:
    explicit AdornSarcophagus(Key key, double x = 0, double y = 0);

  protected:
    void initThing() override;
    void initViews() override;
};

}  // namespace game
