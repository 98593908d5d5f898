#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/menu/MenuScreen.hpp"

namespace eng {
class Label;
}

namespace game {

/// The people who made the game, under three roles.
class AppCredits final : public MenuScreen {
  public:
    /// The five names: two for the first role, one for the second, two for the third.
    using Names = std::array<std::string, 5>;
    /// The lines keep this far from the screen's sides.
    static constexpr double EDGE_MARGIN = 1;

    std::string screenName() const override { return "AppCredits"; }
    void onBackKeyPressed() override { backToMainMenu(); }

    /// The names shown (placeholders until the shipping build names its people).
    static const Names& names();

    eng::Label* tesporName() const { return tesporName_.get(); }
    eng::Label* pilkorName() const { return pilkorName_.get(); }
    eng::Label* artName() const { return artName_.get(); }
    eng::Label* musicName() const { return musicName_.get(); }

  protected:
    void initialize() override;

  private:
    std::shared_ptr<eng::Label> tesporName_, pilkorName_, artName_, musicName_, musicName2_;
};

}  // namespace game
