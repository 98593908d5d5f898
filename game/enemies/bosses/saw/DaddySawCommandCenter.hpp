#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/enemies/pieces/DaddyHimself.hpp"
#include "game/enemies/pieces/Piece.hpp"

namespace eng {
class DelayedCall;
class GameObject;
}  // namespace eng

namespace game {

class SawLine;

/// The Factory's boss: a stationary cockpit at the top of its room with the villain in it, inside an arena it
/// builds around itself (a safe platform, a wall with a door, a protective field). Two saw lines beside it
/// send saws down the room, their speed swinging and rising over the first minute. It sends a set of side
/// enemies when it first comes into view and one more at each fifth of its life lost. At no life it gives no
/// points: it stops the play clock, clears the field, plays the death show over the villain and only at its
/// end (12 s at the latest) shows its wreck and tells the level that it is gone.
class DaddySawCommandCenter final : public Piece {
  public:
    enum class Phase { Fighting, Dead, Wreck };

    static constexpr double X = 80;
    static constexpr int GROUP = 4;
    static constexpr double LIFE = 300;
    static constexpr double HIT_DISTORT_FORCE = 0.1;
    static constexpr const char* NAME = "dMachinery";
    static constexpr const char* IMAGE = "img_daddy_saw_cockpit";
    static constexpr const char* WRECK_IMAGE = "img_daddy_saw_destroyed_cockpit";
    static constexpr const char* BODY = "pe_daddy_saw_cockpit";
    static constexpr const char* HIT_SOUND = "sfx_tree_hit";
    static constexpr std::uint32_t WHITE = 0xFFFFFF;
    static constexpr std::uint32_t RED = 0xFF3333;
    static constexpr const char* TITLE = "ZAV BRINGS TODAY";
    static constexpr const char* SUBTITLE = "The Nailbiter";
    /// The villain sits this far below the cockpit's anchor.
    static constexpr double DADDY_OFFSET_Y = 44;

    // The saw lines.
    static constexpr double LINE_1_X = 44;
    static constexpr double LINE_2_X = 116;
    static constexpr double LINE_OFFSET_Y = 30;
    static constexpr double LINE_LENGTH = 300;
    static constexpr double LINE_INTERVAL = 2;
    static constexpr double AVERAGE_LINE_DURATION_MAX = 10;
    static constexpr double AVERAGE_LINE_DURATION_MIN = 7;
    static constexpr double TIME_TO_GET_TO_MIN_AVERAGE_LINE_DURATION = 60;
    static constexpr double LINE_DURATION_VARIATION_AMPLITUDE = 3;
    static constexpr double LINE_DURATION_VARIATION_FREQUENCY = 0.5;

    // The side enemies.
    static constexpr double FIRST_SIDE_ENEMIES_LIFE_MULTIPLIER = 0.8;
    static constexpr double SIDE_ENEMIES_LIFE_STEP = 0.2;
    static constexpr double SIDE_LEFT_X = 20;
    static constexpr double SIDE_RIGHT_X = 140;
    static constexpr double CATAPULT_WALK = 20;
    static constexpr double LASER_WALK = 50;
    static constexpr double LASER_LIFE = 6;
    static constexpr double LASER_SWEEP_FACTOR = 0.5;
    static constexpr double PIZZA_RATE = 1;
    static constexpr double PIZZA_VELOCITY = 35;
    static constexpr double PIZZA_ABOVE = 20;
    static constexpr double LAST_CATAPULTS_DELAY = 2;

    // The show.
    static constexpr double ENTRY_TALK_DELAY = 1;
    static constexpr double ENTRY_TALK_HOLD = 3;
    static constexpr double BOSS_SHOW_DELAY = 2;
    static constexpr double HURT_DISTORT_FORCE = 0.15;
    static constexpr double HURT_DISTORT_TIME = 1.25;
    static constexpr double HURT_IDLE_DELAY = 0.75;
    static constexpr double DEATH_DISTORT_TIME = 1000;
    static constexpr double DEATH_BOX_HALF = 20;
    static constexpr double DEATH_BOX_TOP = 30;
    static constexpr double DEATH_BOX_SIZE = 40;
    static constexpr double WRECK_AT_THE_LATEST = 12;

    static const std::vector<std::string> entryTalks;
    static const std::vector<std::string> damageTalks;

    explicit DaddySawCommandCenter(Key key, double y = 0);

    void update(double dt) override;
    /// The hit sound and the reddening by the life before the hit, then the piece's hit.
    bool hit(double value, double chargeValue = 1) override;
    /// Once: the field cleared, the death show, the wreck at its end; no points, no piece death.
    void die(bool reward) override;
    void destroy() override;

    /// The next set of side enemies.
    void makeNewSideEnemies();
    /// The side objects still in the game die without reward (generators end).
    void killAllSideObjects();

    // ---- what tests and the pilot's checks read -----------------------------------------------------------
    Phase phase() const;
    bool isDead() const { return dead_; }
    double timeSinceStarted() const { return timeSinceStarted_; }
    double currentAverageLineDuration() const { return currentAverageLineDuration_; }
    double sideEnemiesAppearenceLifeMultipler() const { return sideEnemiesAppearenceLifeMultipler_; }
    int burstIndex() const { return burstIndex_; }
    std::size_t viewIDDead() const { return viewIDDead_; }
    /// The side objects of the current set still in the game.
    std::vector<eng::GameObject*> sideObjects() const;
    /// The parts, or null once gone.
    DaddyHimself* daddy() const { return daddy_.get(); }
    SawLine* sawLine1() const;
    SawLine* sawLine2() const;
    /// The duration a line of this index (1 or 2) is given at t seconds with the middle at average.
    static double lineDurationAt(int line, double t, double average);

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    void onFirstAppearanceToScreen() override;

  private:
    std::shared_ptr<SawLine> createStraightSawLine(double x, double y, double length = LINE_LENGTH);
    void addSideLaserRoboto(double x, double y, double beginAngle, double endAngle);
    void addSideObject(const std::shared_ptr<eng::GameObject>& object);
    /// Both lines' durations for the time since the start.
    void setLineDurations();
    void passThreshold();
    void reallyDie();
    void keepCall(std::shared_ptr<eng::DelayedCall> call);

    double y_;
    double currentAverageLineDuration_ = AVERAGE_LINE_DURATION_MAX;
    double timeSinceStarted_ = 0;
    bool dead_ = false;
    bool wreck_ = false;
    double sideEnemiesAppearenceLifeMultipler_ = FIRST_SIDE_ENEMIES_LIFE_MULTIPLIER;
    std::size_t viewIDDead_ = 0;
    int burstIndex_ = 0;
    eng::Ref<DaddyHimself> daddy_;
    eng::Ref<Thing> sawLine1_;
    eng::Ref<Thing> sawLine2_;
    std::vector<eng::Ref<eng::GameObject>> sideObjects_;
    std::vector<std::shared_ptr<eng::DelayedCall>> calls_;
};

}  // namespace game
