#pragma once

#include <string>

#include "game/adornments/people/Dude.hpp"

namespace game {

/// The prologue's skip figure: when the avatar stops touching it, the prologue counts as won and the next
/// chapter starts.
class SkipDude final : public Dude {
  public:
    SkipDude(Key key, double X, double Y, double rotation = 0, const std::string& name = "skipper");

  protected:
    void initViews() override;
    void afterConstruct() override;
    void handleEndContactWithFinger(Finger& finger) override;
};

}  // namespace game
