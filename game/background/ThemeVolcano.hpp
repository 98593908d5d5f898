#pragma once

#include "game/background/Theme.hpp"

namespace game {

/// The Volcano: a looping lava clip per strip; dropped clips go onto a stack and are handed out again first,
/// still playing, so no more clips exist than the background ever held at once. No side props.
class ThemeVolcano final : public Theme {
  public:
    static constexpr const char* STRIP = "img_theme_volcano_bg";
    static constexpr double STRIP_FPS = 7;

    ThemeVolcano();
    ~ThemeVolcano() override;

    std::shared_ptr<eng::Image> generateNextBottomImage() override;
    eng::Name generateNextForegroundLeft() override { return {}; }
    std::string className() const override { return "ThemeVolcano"; }
};

}  // namespace game
