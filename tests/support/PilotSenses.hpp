#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

/// What a player sees and hears of one gameplay frame, in screen pixels (headless: touch pixels too). The
/// pilot decides from this alone.
struct PilotSenses {
    /// One thing on screen, by its look: what kind of thing it is, where its picture is and how it moves.
    struct Sight {
        enum class Kind {
            Enemy,        ///< a robot or a boss part: touching it costs a life, the weapons hit it
            EnemyShot,    ///< a shot, blast or beam of the enemies
            AltarButton,  ///< a pad with a "HOLD" sign
            Obstacle,     ///< an altar's base, a prop: touching down on it switches the weapons off
            OwnShot,      ///< a shot or power of the avatar's weapons
            Ground,       ///< a safe tile of ground that burns: its stone bears the finger
            Hole,         ///< an empty mole hole on burning ground: a mole may come out of it (never solid)
        };
        Kind kind = Kind::Enemy;
        /// The same number for the same thing while it stays in sight.
        long id = 0;
        /// The thing's class as a look ("Turret", "RobotoPizza"), for pilots that know a level; on burning
        /// ground a mole hole looks "MoleHole" (empty, kind Hole), "MoleAppearing" (a mole on its way out),
        /// "MoleRed" or "MoleGreen" (a green mole is harmless: a touch whacks it).
        std::string className;
        /// The picture's box on screen (a turned picture: the box around it); an object without a picture
        /// takes its body's box.
        double left = 0, top = 0, right = 0, bottom = 0;
        /// The picture itself, turned as it is drawn: its centre, the unit direction of its width and its
        /// half width and half height.
        double cx = 0, cy = 0, ux = 1, uy = 0, halfU = 0, halfV = 0;
        /// Pixels per second of its centre and radians per second of its turn (clockwise on screen), from
        /// the last two frames (0 for a thing first seen now).
        double vx = 0, vy = 0, spin = 0;
        /// Whether it can touch now (an enemy closed in its shell, a charging beam cannot).
        bool solid = true;
        /// It flashes as a thing does when it is hurt.
        bool flashing = false;
        /// Its own colour as a 24-bit RGB tint (white for most things), without a flash.
        std::uint32_t tint = 0xFFFFFF;
        /// How opaque its picture is drawn (its alpha times its containers'): 0 for one faded out wholly
        /// (a beam at rest) or not shown.
        double opacity = 1;
        /// An enemy piece that never hurts at a touch (the sarcophagus and its walls): fired at, not avoided.
        bool harmless = false;
        /// Frames it has been in sight, 1 on its first.
        long framesSeen = 1;

        double centreX() const { return cx; }
        double centreY() const { return cy; }
        /// Pixels from the point to the picture where it will be in `t` seconds, moving and turning as it
        /// does now (0 inside).
        double distance(double x, double y, double t = 0) const {
            const double dx = x - (cx + vx * t), dy = y - (cy + vy * t);
            double u = ux, v = uy;
            if (spin != 0) {
                const double c = std::cos(spin * t), s = std::sin(spin * t);
                u = ux * c - uy * s;
                v = ux * s + uy * c;
            }
            const double along = std::abs(dx * u + dy * v), across = std::abs(dy * u - dx * v);
            return std::hypot(std::max(along - halfU, 0.0), std::max(across - halfV, 0.0));
        }
        bool contains(double x, double y) const { return distance(x, y) == 0; }
    };

    /// Seconds of the run after this frame (the touch timestamps).
    double time = 0;
    /// Frames of the run so far.
    long frame = 0;
    /// The screen's size.
    double width = 0, height = 0;
    /// A gameplay state runs, in play (not paused, no end screen, the controller listening).
    bool playing = false;
    /// The results screen shows.
    bool results = false;
    /// The game-over screen shows.
    bool gameOver = false;
    /// The avatar is in the world, at the touch point.
    bool fingerIn = false;
    double fingerX = 0, fingerY = 0;
    /// The ground burns (lava): the finger may stand only on its safe tiles.
    bool unsafeGround = false;
    /// The hearts shown.
    int lives = 0;
    /// Seconds of invincibility left after a hit (the avatar blinks).
    double invincible = 0;
    /// The tap weapon's charges shown (0 without one).
    int tapCharges = 0;
    /// Whether the avatar carries a hold weapon.
    bool holdWeapon = false;
    /// The boss bar shows.
    bool bossBar = false;
    /// A button the game waits on while play stands still (the prizes of a won challenge): its label and the
    /// centre of its box on screen.
    struct Choice {
        std::string label;
        double x = 0, y = 0;
    };
    std::vector<Choice> choices;
    /// Out of play (menus, end screens, popups): the screen shown, as the dump names it ("MainMenu",
    /// "AppPlay", "FingerState", "AppCredits"), and its controls in draw order with their boxes on screen.
    struct Control {
        std::string type;  ///< button, label, image, icon, slider
        std::string text;
        double x = 0, y = 0, w = 0, h = 0;
        double alpha = 1;
        bool enabled = true;
        double centreX() const { return x + w / 2; }
        double centreY() const { return y + h / 2; }
    };
    std::string screen;
    std::vector<Control> controls;
    /// The level played, by the name its icon and title show; empty outside a gameplay state.
    std::string level;
    /// A danger marker on screen: four corners closing in on a thing with a countdown between them.
    struct Mark {
        /// Its middle on screen.
        double x = 0, y = 0;
        /// The number the countdown shows (seconds left, rounded up).
        int count = 0;
    };
    std::vector<Mark> marks;
    /// Everything seen, in the game's update order.
    std::vector<Sight> seen;
    /// The safe tiles seen, each the box of its stone (kind Ground, never turned), in the game's update
    /// order; kept apart from `seen`, since a tile is neither a danger nor a prop.
    std::vector<Sight> ground;
    /// The sounds that started since the last frame, in order.
    std::vector<std::string> heard;
};

}  // namespace testsupport
