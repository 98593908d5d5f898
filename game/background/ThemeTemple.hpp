#pragma once

#include <vector>

#include "game/background/Theme.hpp"

namespace game {

/// The Ruins: the very first bottom strip is the destroyed temple, every other strip a random temple strip;
/// no side props.
class ThemeTemple final : public Theme {
  public:
    static constexpr const char* FIRST_STRIP = "img_bg_temple_destroyed";
    static constexpr const char* INFINITY_STRIPS = "img_bg_temple_infinity";

    ThemeTemple();
    ~ThemeTemple() override;

    std::shared_ptr<eng::Image> generateNextBottomImage() override;
    std::shared_ptr<eng::Image> generateNextTopImage() override;
    eng::Name generateNextForegroundLeft() override { return {}; }
    std::string className() const override { return "ThemeTemple"; }

  private:
    std::vector<std::shared_ptr<eng::Texture>> _infinityTextures;
    bool _firstImageCall = false;
};

}  // namespace game
