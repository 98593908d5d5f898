#pragma once

#include "game/background/Theme.hpp"

namespace game {

/// The Forest: its strips are one stock of images, one per forest texture, taken out while shown and put
/// back when dropped, so no strip is on the background twice; random forest props in both columns.
class ThemeForest final : public Theme {
  public:
    static constexpr const char* STRIPS = "img_theme_forest_bg";
    static constexpr const char* PROPS = "img_theme_forest_fg";

    ThemeForest();
    ~ThemeForest() override;

    std::shared_ptr<eng::Image> generateNextBottomImage() override;
    eng::Name generateNextForegroundLeft() override;
    std::string className() const override { return "ThemeForest"; }

    /// Images in the stock now.
    std::size_t stockSize() const { return stock().size(); }
};

}  // namespace game
