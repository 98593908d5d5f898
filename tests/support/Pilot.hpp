#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/PilotCatapults.hpp"
#include "tests/support/PilotSenses.hpp"
#include "tests/support/PilotTiles.hpp"
#include "tests/support/PilotTouch.hpp"

namespace testsupport {

/// A careful player for end-to-end fights: each frame it turns what it sees and hears into touch events.
///
/// The decision runs in a fixed order, each move a function of its own: leave the screen when the game is
/// not in play or the avatar was thrown out; pick a goal (an altar button to charge, else the point below
/// the target it fires at); finish or start a tap at a boss; then either touch down at the best clear point
/// or slide toward the goal through the safest step, lifting the finger when every step would touch an
/// enemy or a shot. The hold weapon fires upwards on its own while the finger is down on a clear point.
/// Nothing is random: the same senses give the same touches.
class Pilot final {
  public:
    struct Settings {
        /// Pixels a second the finger slides at most.
        double speed = 300;
        /// How far below the target's picture the finger holds fire from.
        double standOff = 45;
        /// Pixels kept between the avatar's body and any enemy or shot.
        double margin = 4;
        /// Seconds ahead the pilot follows a moving thing.
        double lookAhead = 0.35;
        /// Rest on the altar buttons it sees until they are charged.
        bool chargeAltars = true;
        /// Tap the tap weapon at a target while the boss bar shows.
        bool tapBosses = true;
        /// Seconds between two taps.
        double tapPause = 1;
        /// A target fired at this long without once flashing hurt is left alone for `ignoreFor` seconds (a
        /// shield, a shut part): the pilot fires at the next one.
        double unhurtFor = 1.5;
        double ignoreFor = 3;
        /// The prizes of a won challenge it presses, the first offered of these (else the first button).
        std::vector<std::string> preferredChoices{"+ LIFE", "+ POWER"};
        /// Classes of things a player learns to treat otherwise (a boss's toys), by their looks:
        /// touching them does no harm, so they are no danger;
        std::vector<std::string> harmlessClasses{};
        /// they are never fired at;
        std::vector<std::string> neverTarget{};
        /// they are touched as soon as they flash, and while one is seen not flashing the finger stays off
        /// the screen (no fire that could spoil the game they play).
        std::vector<std::string> touchWhenFlashing{};
        /// A thing that cannot touch and whose picture is faded out wholly (a laser's beam at rest) is not
        /// there: no danger, nothing to fire at or to keep off. Off, such a beam is avoided as if charging.
        bool ignoreFadedOut = false;
        /// Kinds fired at only while no other enemy can be (the beach's tsunami stones: a tsunami when
        /// nothing else is left to shoot).
        std::vector<std::string> lastResort{};
        /// On ground that burns (the senses say so): touch down only on a safe tile's stone, slide only over
        /// stone (seams of touching tiles included), follow a tile that moves and lift off one that leaves;
        /// rest only on altar buttons that lie on stone; faded-out things are not there (as
        /// `ignoreFadedOut`).
        bool keepToTiles = true;
        /// Pixels of stone kept round the touch point while it slides, and where it touches down.
        double tileFooting = 3;
        double tileLanding = 5;
        /// A tile this many pixels nearer the goal than the finger can be reached by lifting and touching
        /// down there.
        double tileHop = 30;
        /// Fire first at a thing under a danger marker (a loaded catapult), by lifting and touching down
        /// under it when sliding there is slow: hurt in time, its strike is cancelled; let through, it costs
        /// a life wherever the avatar is. Then at catapults that have not loaded yet.
        bool cancelSpiritAttacks = false;
    };
    /// What the pilot did, for the tests' checks and for tuning.
    struct Log {
        long downs = 0;
        /// Lifts to escape a shot or an enemy no slide could avoid.
        long escapes = 0;
        /// Lifts after the avatar was thrown out (a hit).
        long thrownOut = 0;
        long taps = 0;
        /// Buttons pressed while the game stood still (a won challenge's prizes).
        long choices = 0;
        /// Frames spent on an altar button.
        long framesOnButtons = 0;
        /// Frames with the avatar in the world.
        long framesIn = 0;
        /// Touches of a thing of `touchWhenFlashing`.
        long flashTouches = 0;
        /// Lifts off a tile that no step could stay on (it sank, turned away or left the screen).
        long tileLifts = 0;
        /// Lifts to touch down on another tile nearer the goal.
        long tileHops = 0;
        /// Frames off the screen while the hand's fist hung over burning ground, about to shake the tiles.
        long framesBraced = 0;
        /// Frames the target was a thing under a danger marker (`cancelSpiritAttacks`).
        long framesOnMarked = 0;
        /// Lifts to touch down again near a marked thing's fire point.
        long hops = 0;
    };

    Pilot();
    explicit Pilot(Settings settings);

    /// The touches for the gap after the frame these senses show.
    std::vector<PilotTouch> decide(const PilotSenses& senses);
    const Log& log() const { return log_; }
    const Settings& settings() const { return settings_; }

  private:
    using Sight = PilotSenses::Sight;
    struct Point {
        double x = 0, y = 0;
    };
    struct Goal {
        Point at;
        /// The enemy fired at, or null.
        const Sight* target = nullptr;
        /// The altar button charged, or null.
        const Sight* button = nullptr;
    };
    enum class TapPhase { None, Lifted, Pressed };

    /// The decision on the senses as the settings let the pilot see them.
    std::vector<PilotTouch> decideOn(const PilotSenses& senses);
    /// Learns how far the hold weapon's shots fan out (their sideways per upward pixels) from its own shots.
    void watchOwnShots(const PilotSenses& senses);
    /// The button to press while the game stands still, if one is offered.
    std::optional<PilotSenses::Choice> chooseChoice(const PilotSenses& senses) const;
    Goal chooseGoal(const PilotSenses& senses);
    const Sight* chooseTarget(const PilotSenses& senses);
    /// Where the finger fires at the target from: below it and below whatever machine hangs under it.
    Point aimPoint(const PilotSenses& senses, const Sight& target) const;
    /// Counts the time the target takes fire without flashing and leaves it alone past unhurtFor.
    void watchTarget(const PilotSenses& senses, const Goal& goal);
    /// How badly the avatar's body at the touch point would meet enemies and shots over the next moments:
    /// 0 when far from all.
    double danger(const PilotSenses& senses, Point p) const;
    /// An enemy or a shot that touching costs a life.
    bool hazard(const Sight& s) const;
    static bool listed(const std::vector<std::string>& names, const Sight& s);
    /// Touches a flashing thing of `touchWhenFlashing`, or keeps off while one is seen; none when neither.
    std::optional<std::vector<PilotTouch>> playAlong(const PilotSenses& senses);
    /// Whether an enemy or a shot touches the body at p within the next `seconds`.
    bool touches(const PilotSenses& senses, Point p, double seconds) const;
    /// Whether nothing lies under the touch point (but the button charged), so the weapons come on.
    bool clear(const PilotSenses& senses, Point p, const Sight* button) const;
    bool onScreen(const PilotSenses& senses, Point p) const;
    std::optional<Point> touchDownPoint(const PilotSenses& senses, const Goal& goal) const;
    std::optional<PilotTouch> tapAtBoss(const PilotSenses& senses, const Goal& goal);
    /// Whether to lift now and touch down near the goal: the target is marked, its fire point far and a
    /// clear point next to it or under it.
    bool hopUnderCatapult(const PilotSenses& senses, const Goal& goal);
    std::vector<PilotTouch> slide(const PilotSenses& senses, const Goal& goal);
    /// On burning ground: the aim point, else the stone under the target in its column nearest to it.
    Point stoneBelow(const PilotSenses& senses, const Sight& target, Point aim) const;
    /// On burning ground: whether the hand's fist is up and has not punched yet (its punch moves the tiles
    /// all at once: off the screen until it has).
    bool braceForPunch(const PilotSenses& senses);
    /// What resting on empty mole holes costs at the point (a mole may come out under the finger).
    double holes(const PilotSenses& senses, Point p) const;
    /// On burning ground: whether the point can take a touch-down (stone round it now and a moment on).
    bool canLand(Point p) const;
    /// On burning ground: whether a slide to p keeps the finger on stone.
    bool canStep(const PilotTiles& floor, Point p) const;
    /// On burning ground: whether another tile is so much nearer the goal that a hop there pays.
    bool hopPays(const PilotSenses& senses, const Goal& goal) const;
    PilotTouch press(const PilotSenses& senses, Point p);
    PilotTouch lift();

    Settings settings_;
    Log log_;
    bool down_ = false;
    /// The avatar has been in the world since the last touch-down.
    bool entered_ = false;
    long downFrame_ = 0;
    long lastChoiceFrame_ = -1000;
    Point at_;
    long targetId_ = 0;
    /// The catapult fired at before all else (`cancelSpiritAttacks`), or 0.
    long firstId_ = 0;
    PilotCatapults catapults_;
    /// Seconds fired at the target without a flash; targets left alone, until when.
    double unhurt_ = 0;
    std::map<long, double> ignored_;
    /// Enemies seen flashing hurt lately, when last.
    std::map<long, double> hurt_;
    TapPhase tapPhase_ = TapPhase::None;
    double lastTap_ = -1e9;
    double lastTime_ = 0;
    long lastFrame_ = 0;
    double dt_ = 1.0 / 64;
    double spread_ = 0;
    /// The safe tiles of this frame, on burning ground only.
    std::optional<PilotTiles> floor_;
    /// The fist seen now has punched.
    bool punched_ = false;
};

}  // namespace testsupport
