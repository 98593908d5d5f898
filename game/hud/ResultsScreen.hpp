#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Sprite.hpp"

namespace eng {
class Image;
}

namespace game {

class HudText;
class HudVfxMenuButtons;
class LevelEntry;
class LifeBarResultsScreen;
class Score;

/// The close of a won chapter: "STAGE CLEARED" slides up over a panel whose rows count up the points, show
/// the stored best, the hearts left, the play time and the par; near the end of the count the verdict comes
/// ("NO POINTS" when too slow, else stars and perhaps a new high score), and three buttons lead on. A first
/// touch skips to the buttons, a second ends the count. Driven by the HUD with the real frame time.
class ResultsScreen final : public eng::Sprite {
  public:
    static constexpr double TITLE_START_Y = 150;
    static constexpr double TITLE_REST_Y = 13;
    /// Pixels per second the title rises.
    static constexpr double TITLE_SPEED = 80;
    static constexpr double TITLE_SIZE = 15;
    static constexpr std::uint32_t TEXT_COLOR = 0xEDEDCD;
    static constexpr std::uint32_t VALUE_COLOR = 0xFFFF12;
    static constexpr std::uint32_t SLOW_COLOR = 0xFF1212;
    static constexpr std::uint32_t HIGHSCORE_COLOR = 0x12FF12;
    static constexpr std::uint32_t HIGHSCORE_FLASH = 0x00FF00;
    static constexpr std::uint32_t HEART_COLOR = 0x0064FF;
    static constexpr double ROW_SIZE = 12;
    static constexpr double ROW_HEIGHT = 20;
    /// The rows' tops: Score, Best, Health, Time, Par.
    static constexpr std::array<double, 5> ROW_Y = {53, 73, 93, 113, 133};
    /// Labels and values stand this far inside the panel's edges.
    static constexpr double ROW_INSET = 12;
    /// The panel's size when its picture is missing.
    static constexpr double PANEL_WIDTH = 144;
    static constexpr double PANEL_ALPHA = 0.75;
    /// The rows fade in until the "Score" label is this opaque; the counters run past half of it.
    static constexpr double ROWS_SHOWN = 0.99;
    static constexpr double COUNTERS_FROM = 0.5;
    /// Seconds of play the time row adds per second.
    static constexpr double TIME_SPEED = 150;
    /// The count's share that brings the verdict, and the share (or shown value) past which the tally ends.
    static constexpr double VERDICT_RATIO = 0.95;
    static constexpr double BONUS_RATIO = 0.5;
    static constexpr std::int32_t BONUS_SHOWN = 100000;
    static constexpr double STAR_GAP = 1;
    static constexpr double STAR_SCALE = 10;
    static constexpr double STAR_TIME = 0.6;
    static constexpr double GLOW_SCALE = 1.5;
    static constexpr double GLOW_TIME = 3;
    static constexpr double HIGHSCORE_DELAY = 1.2;
    static constexpr double BEST_SCALE = 1.5;
    static constexpr double BEST_TIME = 0.5;
    static constexpr double HIGHSCORE_FLASH_TIME = 1;
    static constexpr double CHEERS_VOLUME = 2;
    static constexpr const char* TITLE = "STAGE CLEARED";
    static constexpr const char* NEW_HIGHSCORE = "NEW HIGHSCORE";
    static constexpr const char* SLOW_SOUND = "sfx_dude_die-03";
    static constexpr const char* FINAL_LEVEL_CLASS = "LevelZav";

    /// Everything built invisible; time in whole seconds; currentHighscore as stored before this run's save.
    ResultsScreen(std::shared_ptr<LevelEntry> lvlEntry, std::int32_t points, int life, std::int32_t time,
                  std::function<void()> retryFunction, std::function<void()> continueFunction,
                  std::function<void()> leaveFunction, std::int32_t currentHighscore);
    ~ResultsScreen() override;

    /// One frame of the sequence.
    void update(double timeDelta);
    /// The title has fully faded in.
    bool isReady() const;
    /// The first skip: the title in place, the panel shown, the buttons made.
    void getReady();
    /// The count shows its full target and the tally is over.
    bool isShowingPoints() const;
    /// The second skip: the count jumps to its end.
    void showPoints();

    /// "XmYYs".
    static std::string timeText(std::int64_t seconds);

    // What it shows, for the dump and the tests.
    const HudText& title() const { return *stageCleared_; }
    const Score& scoreValue() const { return *scoreImg_; }
    const Score& bestValue() const { return *highscoreImg_; }
    const HudText& timeValue() const { return *timeImg_; }
    /// Null without a par time.
    const HudText* parValue() const { return parTimeImg_.get(); }
    const LifeBarResultsScreen& lifeValue() const { return *lifeImg_; }
    const eng::Image& panel() const { return *bg_; }
    /// The row labels in order, "Par" only with a par time.
    std::vector<const HudText*> labels() const;
    const eng::Image& star(int i) const { return *stars_.at(static_cast<std::size_t>(i)); }
    /// Stars scheduled, and stars whose appearance has begun.
    int showingNStars() const { return showingNStars_; }
    int starsShown() const { return starsShown_; }
    bool tooSlowShown() const { return tooSlowShown_; }
    bool showedHighscore() const { return showedHighscore_; }
    bool showedButtons() const { return showedButtons_; }
    /// The two button effects once made (left and right, then top).
    std::vector<const HudVfxMenuButtons*> buttonEffects() const;
    std::int32_t points() const { return points_; }
    int life() const { return life_; }
    std::int32_t time() const { return time_; }
    std::int32_t currentHighscore() const { return currentHighscore_; }

  private:
    std::shared_ptr<HudText> rowText(const std::string& text, bool value) const;
    std::vector<eng::DisplayObject*> rowItems() const;
    bool isTooSlow() const;
    void verdict();
    void scheduleStars();
    void appearStar(int index);
    void checkHighscore();
    void showHighscore();
    void showButtons();

    std::shared_ptr<LevelEntry> lvlEntry_;
    std::int32_t points_;
    int life_;
    std::int32_t time_;
    std::int32_t currentHighscore_;
    std::function<void()> retryFunction_;
    std::function<void()> continueFunction_;
    std::function<void()> leaveFunction_;

    std::shared_ptr<eng::Image> bg_;
    std::shared_ptr<HudText> stageCleared_;
    std::shared_ptr<HudText> scoreTxt_, highscoreTxt_, lifeTxt_, timeTxt_, parTimeTxt_;
    std::shared_ptr<Score> scoreImg_, highscoreImg_;
    std::shared_ptr<HudText> timeImg_, parTimeImg_;
    std::shared_ptr<LifeBarResultsScreen> lifeImg_;
    std::array<std::shared_ptr<eng::Image>, 3> stars_;
    std::int32_t targetTime_;
    std::int32_t nowTime_ = 0;
    int showingNStars_ = 0;
    int starsShown_ = 0;
    bool showingBonus_ = false;
    bool alreadyShownAllBonus_ = false;
    double nextStarDelay_ = 0;
    bool showedButtons_ = false;
    bool showedHighscore_ = false;
    bool tooSlowShown_ = false;
    std::shared_ptr<HudVfxMenuButtons> pairButtons_;
    std::shared_ptr<HudVfxMenuButtons> topButton_;
};

}  // namespace game
