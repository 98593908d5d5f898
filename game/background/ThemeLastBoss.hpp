#pragma once

#include "game/background/Theme.hpp"

namespace game {

/// The final level: every strip a new stage-sized picture of transparent black, which the background draws
/// without blending, so it shows black. No side props.
class ThemeLastBoss final : public Theme {
  public:
    std::shared_ptr<eng::Image> generateNextBottomImage() override;
    eng::Name generateNextForegroundLeft() override { return {}; }
    std::string className() const override { return "ThemeLastBoss"; }
};

}  // namespace game
