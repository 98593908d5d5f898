#pragma once

#include <vector>

#include "game/background/Theme.hpp"

namespace game {

/// The Beach: random beach strips, random beach props in the left column only.
class ThemeBeach final : public Theme {
  public:
    static constexpr const char* STRIPS = "img_theme_beach_bg";
    static constexpr const char* PROPS = "img_theme_beach_fg";

    ThemeBeach();
    ~ThemeBeach() override;

    std::shared_ptr<eng::Image> generateNextBottomImage() override;
    eng::Name generateNextForegroundLeft() override;
    eng::Name generateNextForegroundRight() override { return {}; }
    std::string className() const override { return "ThemeBeach"; }

  private:
    std::vector<std::shared_ptr<eng::Texture>> beachBackgrounds;
};

}  // namespace game
