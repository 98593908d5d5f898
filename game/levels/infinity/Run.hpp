#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/infinity/ScreenRunFunctionInfo.hpp"

namespace game {

class Level;
class Theme;

/// One phase of the Survival level: a theme and two weighted lists of functions, one position per weight
/// unit. A timeline function writes one attack into the burst being written; a screen function places one
/// enemy that stays on screen, or nothing when the grid has no room. The run also writes the start and end
/// of its phase and the interlude's altar.
class Run {
  public:
    /// A run change needs more than minTime in the run and is certain at a fill from maxTime on.
    static constexpr double MIN_TIME = 30;
    static constexpr double MAX_TIME = 60;
    /// The camera start: 20 px/s upwards, reached over 3 s.
    static constexpr double CAMERA_VELOCITY = -20;
    static constexpr double CAMERA_VELOCITY_TIME = 3;
    /// The start of a phase: the camera 600 px up, and the new theme halfway through.
    static constexpr double PHASE_CAMERA_MOVE = -600;
    static constexpr double PHASE_CAMERA_TIME = 3;
    static constexpr const char* PHASE_CAMERA_TRANSITION = "easeInOut";
    static constexpr double PHASE_THEME_DELAY = 1.5;
    /// The interlude's altar: it comes in from just beside the view at about the view's top.
    static constexpr double ALTAR_LEFT_X_RATIO = -0.2;
    static constexpr double ALTAR_RIGHT_X_RATIO = 1.2;
    static constexpr double ALTAR_Y_SPREAD = 5;
    static constexpr double ALTAR_MIN_TRAVEL = 0.4;
    static constexpr double ALTAR_TRAVEL_SPREAD = 0.4;

    using TimelineFunction = std::function<void(double difficulty)>;
    using ScreenFunction = std::function<std::optional<ScreenRunFunctionInfo>(
        double difficulty, const ScreenRunFunctionInfo::Grid& grid)>;
    /// A list position: the function and the name the catalogue gives it.
    template <typename F>
    struct Named {
        std::string name;
        F function;
    };
    using TimelineEntry = Named<TimelineFunction>;
    using ScreenEntry = Named<ScreenFunction>;

    explicit Run(Level& level, std::shared_ptr<Theme> theme = nullptr);
    virtual ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    void setLevel(Level& level) { runningLevel_ = &level; }
    void setTheme(std::shared_ptr<Theme> theme) { runningTheme_ = std::move(theme); }
    const std::shared_ptr<Theme>& theme() const { return runningTheme_; }

    /// Writes the camera start at the current point of the burst being written.
    virtual void kickstartCamera();
    /// The start of the phase: when the level shows another theme, everyone dies and every power goes at
    /// once, then the camera moves on and the theme changes behind a flash; then the camera start.
    virtual void fillInitialMinionTimeline();
    /// The end of the phase.
    virtual void fillFinalMinionTimeline() {}
    /// The interlude's entry: an altar with a random weapon that slides in from one side.
    void interlude();

    void add(std::string name, TimelineFunction function);
    void addScreen(std::string name, ScreenFunction function);
    /// Draws a timeline function (never the position drawn last) and calls it with the difficulty.
    void fillMinionTimeline(double difficulty = 0);
    /// Draws a screen function (never the position drawn last); null when the list is empty.
    const ScreenEntry* getScreenFunction();

    const std::vector<TimelineEntry>& fillMinionTimelineFunctions() const { return timelineFunctions_; }
    const std::vector<ScreenEntry>& screenFunctions() const { return screenFunctions_; }
    std::int32_t lastIndex() const { return lastIndex_; }
    std::int32_t lastScreenIndex() const { return lastScreenIndex_; }

    double minTime = MIN_TIME;
    double maxTime = MAX_TIME;

  protected:
    Level& runningLevel() const { return *runningLevel_; }

  private:
    /// A position of a list of that size other than the last one drawn, remembered; -1 for an empty list.
    static std::int32_t draw(std::size_t size, std::int32_t& last);

    Level* runningLevel_;
    std::shared_ptr<Theme> runningTheme_;
    std::vector<TimelineEntry> timelineFunctions_;
    std::vector<ScreenEntry> screenFunctions_;
    std::int32_t lastIndex_ = -1;
    std::int32_t lastScreenIndex_ = -1;
};

}  // namespace game
