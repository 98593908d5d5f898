#pragma once

#include <memory>
#include <string>

#include "game/menu/MenuScreen.hpp"

namespace eng {
class Button;
class ScrollContainer;
}  // namespace eng

namespace game {

/// The local best of every listed chapter with its stars and, with a game service, its leaderboards (one
/// chapter at a time, chosen with "-" and "+") and achievements.
class AppHighscores final : public MenuScreen {
  public:
    static constexpr double ROW_FADE_TIME = 0.3;
    static constexpr double ROW_STEP = 0.2;

    std::string screenName() const override { return "AppHighscores"; }
    void onBackKeyPressed() override { backToMainMenu(); }

    void onLeaderboardsPressed();
    void onLeftPressed();
    void onRightPressed();
    void onAchievementsPressed();

    /// Index + step brought into [0, count) by adding count while negative, then the remainder.
    static int wrapIndex(int index, int count);

    int currentLeaderboardsLevelID() const { return current_; }
    eng::Button* leaderboardsButton() const { return leaderboards_.get(); }
    eng::Button* achievementsButton() const { return achievements_.get(); }
    eng::Button* leftButton() const { return left_.get(); }
    eng::Button* rightButton() const { return right_.get(); }

  protected:
    void initialize() override;

  private:
    void updateLeaderboardsButtonIDandText();
    std::shared_ptr<eng::Button> serviceButton(const std::string& label, double width, double x, double y,
                                               std::function<void()> onClick);

    int current_ = -1;
    std::shared_ptr<eng::ScrollContainer> list_;
    std::shared_ptr<eng::Button> leaderboards_, achievements_, left_, right_;
};

}  // namespace game
