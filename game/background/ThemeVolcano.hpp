#pragma once

#include <vector>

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
    std::string generateNextForegroundLeft() override { return {}; }
    void returnBackgroundImage(const std::shared_ptr<eng::Image>& image) override;
    std::string className() const override { return "ThemeVolcano"; }

  private:
    std::vector<std::shared_ptr<eng::Image>> _bgImages;
};

}  // namespace game
