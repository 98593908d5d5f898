#pragma once

#include <memory>
#include <string>

#include "game/Thing.hpp"

namespace game {

/// The base of props and townspeople: category "ad", drawn at group 4; touching one switches the hold weapon
/// off until the avatar moves off it. Objects of its kinds made by timeline entries do not hold a burst.
class Adornment : public Thing {
  public:
    explicit Adornment(Key key, std::string name = "adornment",
                       std::shared_ptr<const eng::Params> params = nullptr, Adding adding = Adding::ToState);

  protected:
    void initThing() override;
    void initCollisionInfo() override;
    void handleBeginContactWithFinger(Finger& finger) override;
    void handleEndContactWithFinger(Finger& finger) override;
};

}  // namespace game
