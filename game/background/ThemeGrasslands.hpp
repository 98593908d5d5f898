#pragma once

#include <vector>

#include "game/background/Theme.hpp"

namespace game {

/// Survival's grasslands: a random temple strip every time, no side props.
class ThemeGrasslands final : public Theme {
  public:
    static constexpr const char* STRIPS = "img_bg_temple_infinity";

    ThemeGrasslands();
    ~ThemeGrasslands() override;

    std::shared_ptr<eng::Image> generateNextBottomImage() override;
    eng::Name generateNextForegroundLeft() override { return {}; }
    std::string className() const override { return "ThemeGrasslands"; }

  private:
    std::vector<std::shared_ptr<eng::Texture>> _infinityTextures;
};

}  // namespace game
