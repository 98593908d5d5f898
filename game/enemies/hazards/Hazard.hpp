#pragma once

#include <memory>
#include <string>

#include "game/Thing.hpp"

namespace game {

/// A danger of the terrain: it meets only the avatar, which it hits at once; shots pass through it and it
/// gives no points.
class Hazard : public Thing {
  public:
    explicit Hazard(Key key, std::string name = "hazard", std::shared_ptr<const eng::Params> params = nullptr,
                    Adding adding = Adding::ToState);

  protected:
    void initCollisionInfo() override;
    void handleBeginContactWithFinger(Finger& finger) override;
};

}  // namespace game
