#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/support/PilotHost.hpp"
#include "tests/support/PilotSenses.hpp"
#include "tests/support/PilotTouch.hpp"

namespace testsupport {

/// A player for the whole game from start-up: it walks the screens between the levels by touching their
/// buttons in the middle of their boxes on screen, and hands each level to the player given for it.
///
/// The way: "Play" on the main menu, the first level's icon in the picker, then every results screen's
/// "Continue"; after the credits ("Back") it opens the picker once more to read what it shows, goes back
/// and ends the game with "Exit Game". A game-over screen is given up ("Give up") and the game ended the
/// same way. A button is touched once it has stood still and fully shown for a moment (menus slide theirs
/// in), and again a second later if the screen did not change. Nothing is random.
class PilotMenus final {
  public:
    struct Settings {
        /// The picker's icon the game starts at.
        std::string firstLevel = "Prologue";
        /// Frames a button stands still, fully shown and enabled, before it is touched.
        long settle = 32;
        /// Frames a screen is looked at before it is left without a button to wait for (the picker's last
        /// look, the credits).
        long lookFor = 128;
        /// Frames before a touched button that is still there is touched again.
        long retryAfter = 64;
    };
    /// One button touched: the frame, the screen, its text, and the labels the screen showed then.
    struct Press {
        long frame = 0;
        std::string screen{};
        std::string text{};
        std::vector<std::string> labels{};
    };
    struct Log {
        std::vector<Press> presses;
        /// Levels entered, in order (a level once per gameplay state).
        std::vector<std::string> levels;
        bool creditsSeen = false;
        bool gaveUp = false;
    };

    /// Each level is played by the player of its name, else by `others` (none: the finger stays up).
    explicit PilotMenus(std::map<std::string, PilotHost::Brain> players, PilotHost::Brain others = {});
    PilotMenus(std::map<std::string, PilotHost::Brain> players, PilotHost::Brain others, Settings settings);

    std::vector<PilotTouch> decide(const PilotSenses& senses);
    const Log& log() const { return log_; }

  private:
    using Control = PilotSenses::Control;
    /// The button of this screen to touch next, empty when the screen is only looked at.
    std::string wanted(const PilotSenses& senses) const;
    /// Plays the level on screen with its player.
    std::vector<PilotTouch> play(const PilotSenses& senses);
    /// Touches the button once it has settled; empty while it has not.
    std::vector<PilotTouch> touch(const PilotSenses& senses, const std::string& text);
    void pressed(const PilotSenses& senses, const std::string& text);

    std::map<std::string, PilotHost::Brain> players_;
    PilotHost::Brain others_;
    Settings settings_;
    Log log_;
    /// The screen of the last frame and since when it shows.
    std::string screen_;
    long screenSince_ = 0;
    /// The level of the last frame in a gameplay state.
    std::string level_;
    /// The level's player left a touch down.
    bool playerDown_ = false;
    /// The first level's icon was touched; the picker was looked at again after the game.
    bool begun_ = false;
    bool lookedBack_ = false;
    /// The button being waited on: where it was last frame and since when it stands still.
    std::string watched_;
    Control last_;
    long stillSince_ = 0;
    long lastPress_ = -1000000;
    /// A touch is down on a button: it is lifted on the next frame.
    bool down_ = false;
    double downX_ = 0, downY_ = 0;
};

}  // namespace testsupport
