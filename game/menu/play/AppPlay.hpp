#pragma once

#include <memory>
#include <string>

#include "game/menu/MenuScreen.hpp"

namespace eng {
class Label;
}

namespace game {

class AppIcon;
class LevelEntry;

/// The chapter picker: an icon per chapter in rows of three with its name and stars; an unlocked icon starts
/// its level on touch-down. After the game is finished it also shows a closing line.
class AppPlay final : public MenuScreen {
  public:
    static constexpr int LEVELS_PER_ROW = 3;
    static constexpr double APPEAR_STEP = 0.1;

    std::string screenName() const override { return "AppPlay"; }
    void onBackKeyPressed() override { backToMainMenu(); }

    int nIcons() const { return nIcons_; }
    /// The closing line for two coin flips (heads = true).
    static std::string closingLine(bool firstHeads, bool secondHeads);
    /// The closing line shown, or null.
    eng::Label* closing() const { return closing_.get(); }

  protected:
    void initialize() override;

  private:
    void addLvlIcon(const std::shared_ptr<AppIcon>& icon);
    std::shared_ptr<AppIcon> makeIcon(const std::shared_ptr<LevelEntry>& entry, bool showStars);

    int nIcons_ = 0;
    std::shared_ptr<eng::Label> closing_;
};

}  // namespace game
