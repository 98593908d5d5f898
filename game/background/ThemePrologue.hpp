#pragma once

#include "game/background/Theme.hpp"

namespace game {

/// The prologue's temple: a new image of its one picture for every strip, no side props.
class ThemePrologue final : public Theme {
  public:
    static constexpr const char* STRIP = "img_bg_temple_prologue";

    std::shared_ptr<eng::Image> generateNextBottomImage() override;
    eng::Name generateNextForegroundLeft() override { return {}; }
    std::string className() const override { return "ThemePrologue"; }
};

}  // namespace game
