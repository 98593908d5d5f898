#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Phases.hpp"
#include "engine/core/Ref.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerBaseEngines.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerBaseGenius.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerBaseShield.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerPiece.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerShield.hpp"
#include "game/enemies/pieces/DaddyHimself.hpp"

namespace eng {
class GameObject;
}

namespace game {

class GeniusMaster;
class VFXBossDeath;

/// The Forest boss: the villain's flying saucer. Made with no arguments where the level's boss entry puts it,
/// its cockpit rises alone and waits; start() raises the shield ring, the engines ring and the memory ring
/// one after the other, and then it fights near the top of the screen: volleys of zig-zag sparks down five
/// lanes, now and then a dive with its spinning outer ring. No weapon hurts it. With its four engines shot
/// off it plays a tune on its eight colour buttons; repeated in time, the tune breaks it for 6 s, in which
/// every touch of the avatar on the cockpit costs it one of its 70 life points; then it mends and the next
/// tune is one note longer. At no life it plays the boss death show and goes, which ends its burst.
class DaddyFlyingSaucer final : public DaddyFlyingSaucerPiece {
  public:
    enum class State {
        Off = 0,
        Positioning = 1,
        Genius = 2,
        SpinningWait = 3,
        SpinningAtack = 4,
        Broken = 5,
        Unbreaking = 6,
        Choosing = 7,
        Shooting = 8,
        Dead = 9,
    };

    /// One volley pattern: rows of lanes, step k firing the k-th lane of every row long enough (-1: none).
    class ShootPattern {
      public:
        static constexpr double DEFAULT_DURATION = 0.7;
        ShootPattern(std::vector<std::vector<int>> shotsOrder, double duration = DEFAULT_DURATION)
            : shotsOrder_(std::move(shotsOrder)), duration_(duration) {}
        /// The lanes of step whichShot, in row order.
        std::vector<int> get(std::size_t whichShot) const;
        /// The number of steps: the first row's length.
        std::size_t length() const { return shotsOrder_.empty() ? 0 : shotsOrder_.front().size(); }
        double duration() const { return duration_; }

      private:
        std::vector<std::vector<int>> shotsOrder_;
        double duration_;
    };

    static constexpr double LIFE = 70;
    static constexpr double DURATION_BROKEN = 5;
    static constexpr double DURATION_UNBREAKING = 1;
    static constexpr double DURATION_SPINNING_WAIT = 2;
    static constexpr double DURATION_ATACKING = 1;
    static constexpr double DURATION_CHOOSING = 3;
    static constexpr int SHOT_LINE_SIZE = 5;
    static constexpr double SHOOTING_CHANCE = 0.1;
    static constexpr double POSITION_X = 80;
    static constexpr double POSITION_Y = 40;
    static constexpr double POSITIONING_TIME = 1;
    static constexpr double DIVE_Y = 200;
    /// The boss show starts once the saucer is positioning above this world y.
    static constexpr double SHOW_BELOW_Y = 70;
    static constexpr double SHOT_DROP = 10;
    static constexpr double BROKEN_DROP = 20;
    static constexpr double ZOOM_DELAY = 0.3;
    static constexpr double ZOOM = 3;
    static constexpr double ZOOM_IN_TIME = 2;
    static constexpr double ZOOM_OUT_TIME = 0.5;
    static constexpr double SPIRIT_ATTACK_DELAY = 20;
    static constexpr double SPIRIT_CANCEL_DAMAGE = 1;
    static constexpr int FIRST_GENIUS_DIFFICULTY = 3;
    static constexpr double TOUCH_DAMAGE = 1;
    static constexpr double TOUCH_DAMAGE_BEFORE_SHOW = 0.33;
    static constexpr double SIT_TALK_DELAY = 2;
    static constexpr double DEATH_SEC_PER_LETTER = 0.008;
    static constexpr double DEATH_TALK_DELAY = 3;
    static constexpr double ENTRY_TALK_DELAY = 3.2;
    static constexpr double SIT_TALK_HOLD = 2;
    static constexpr int FALL_FPS = 12;
    static constexpr const char* TITLE = "ZAV BRINGS TODAY";
    static constexpr const char* SUBTITLE = "The Flying Saucer";
    static constexpr const char* DEATH_TALK = "DAMMIIIIT!!!";
    static constexpr const char* SHIELD_TALK = "Heheh...";
    static constexpr const char* SPIN_TALK = "Take this!";
    static constexpr const char* HOLE_CLIP = "img_daddy_flying_saucer_hole";
    static constexpr const char* FALL_CLIP = "img_daddy_flying_saucer_fall";
    static constexpr const char* FALL_SOUND = "sfx_daddy_flying_saucer_fall";
    static constexpr const char* SPIN_SOUND = "sfx_daddy_flying_saucer_spin";

    static const std::vector<std::string> sitTalk;
    static const std::vector<std::string> entryTalks;
    static const std::vector<std::string> geniusTalks;
    static const std::vector<std::string> geniusCompleteTalks;
    static const std::vector<std::string> vulnerableTalks;
    static const std::vector<std::string> hitSounds;
    /// The colours of the memory ring's slots 0 to 7.
    static const std::array<std::uint32_t, 4> BUTTON_COLORS;
    static const std::vector<ShootPattern> patterns;

    explicit DaddyFlyingSaucer(Key key);

    void update(double dt) override;
    /// The death show once (not while off or dead); the saucer itself goes at the show's end, without points.
    void die(bool reward) override;
    void destroy() override;
    /// The shield ring rises and the assembly runs by itself. Called once, by the level.
    void start();
    /// The cockpit, then the three rings.
    void turnOn() override;
    void turnOff() override;

    /// The x of a shot lane on the stage.
    static double laneX(int lane);

    // ---- what tests and the pilot's checks read -----------------------------------------------------------
    State state() const { return phases_.current(); }
    double timeSinceChangedState() const { return phases_.timeInPhase(); }
    bool showed() const { return showed_; }
    int geniusDificulty() const { return geniusDificulty_; }
    std::size_t patternNow() const { return patternNow_; }
    std::size_t shotNow() const { return shotNow_; }
    double lockedX() const { return lockedX_; }
    double lockedY() const { return lockedY_; }
    DaddyFlyingSaucerBaseShield* baseShield() const { return baseShield_.get(); }
    DaddyFlyingSaucerBaseEngines* baseEngines() const { return baseEngines_.get(); }
    DaddyFlyingSaucerBaseGenius* baseGenius() const { return baseGenius_.get(); }
    DaddyFlyingSaucerShield* shield() const { return shield_.get(); }
    DaddyHimself* daddy() const { return daddy_.get(); }
    GeniusMaster& geniusMaster() const { return *geniusMaster_; }
    /// The pending spirit attack, or null.
    Piece* spiritAttack() const;
    /// The running death show, or null.
    VFXBossDeath* deathShow() const;

  protected:
    void initThing() override;
    void initCollisionInfo() override;
    void afterConstruct() override;
    void handleBeginContactWithFinger(Finger& finger) override;

  private:
    /// Asks for the state; the one it is in (or is about to enter) changes nothing.
    void setState(State next);
    void wirePhases();
    void step(State state, double dt);
    void raiseShield();
    void leaveTheGround();
    void shootStep();
    void shoot(int lane);
    /// Tweens the screen position to the point; at the end, when still in `during`, goes to `next`.
    void tweenScreenTo(double sx, double sy, double time, State during, State next);
    void stopTweens();
    void enterBroken();
    void exitBroken();
    void exitUnbreaking();
    void startDeath();
    void allRingsHarmless();
    void onPlayerWinGenius();
    void onPlayerMissGenius();
    void playerMayPlayGenius();
    void spiritAttacked();

    eng::Ref<DaddyFlyingSaucerBaseShield> baseShield_;
    eng::Ref<DaddyFlyingSaucerBaseEngines> baseEngines_;
    eng::Ref<DaddyFlyingSaucerBaseGenius> baseGenius_;
    eng::Ref<DaddyHimself> daddy_;
    eng::Ref<DaddyFlyingSaucerShield> shield_;
    std::shared_ptr<PieceSlot> spiritSlot_;
    std::shared_ptr<GeniusMaster> geniusMaster_;
    int geniusDificulty_ = FIRST_GENIUS_DIFFICULTY;
    eng::Phases<State> phases_{State::Off};
    bool showed_ = false;
    bool toldEntryTalk_ = false;
    bool started_ = false;
    bool dying_ = false;
    bool gone_ = false;
    double lockedX_ = 0;
    double lockedY_ = 0;
    std::size_t patternNow_ = 0;
    std::size_t shotNow_ = 0;
    eng::Ref<eng::GameObject> vfxDead_;
};

}  // namespace game
