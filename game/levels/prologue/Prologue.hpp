#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.hpp"
#include "game/levels/Level.hpp"

namespace game {

class GoodDude;
class Thing;
class WalkingBoss;

/// The story level that opens the game: the camera pans down from the temple to the ceremony floor, the
/// devotee greets the finger, and the finger grants wishes by charging the buttons of altars carried across
/// on two rows while a crowd gathers. Among them comes the villain in disguise; granting his wish plays his
/// scene, whose end starts the Ruins. The skip figure ends it at once. Its one burst is held by the devotee,
/// whom nothing destroys: the prologue ends only by continuing to the next chapter.
class Prologue final : public Level {
  public:
    enum class State { Presentation, WishLine, BossShow };
    /// Seconds between two altars.
    static constexpr double ALTAR_GENERATION_DELAY = 3;
    static constexpr double PAN_TARGET = 340;
    static constexpr double PAN_TIME = 6;
    /// The rows the altars walk along, in world y, give or take ROW_JITTER; from x ALTAR_FROM to ALTAR_TO.
    static constexpr double LOWER_ROW = 438;
    static constexpr double UPPER_ROW = 375;
    static constexpr double ROW_JITTER = 2;
    static constexpr double ALTAR_FROM = 200;
    static constexpr double ALTAR_TO = -1000;
    static constexpr double START_CHANCE_DOWN = 0.5;
    static constexpr double CHANCE_DOWN_FALL = 0.025;
    static constexpr double CHANCE_DOWN_RISE = 0.05;
    static constexpr double START_CHANCE_BOSS = 0.6;
    /// The scene's places in world coordinates.
    static constexpr double SARCOPHAGUS_X = 80;
    static constexpr double SARCOPHAGUS_Y = 470;
    static constexpr double DEVOTEE_X = 110;
    static constexpr double DEVOTEE_Y = 480;
    static constexpr double DEVOTEE_HEADING = 75;
    static constexpr double FIRST_WISH_X = 80;
    static constexpr double FIRST_WISH_Y = 540;
    static constexpr double SKIP_X = 15;
    static constexpr double SKIP_Y = 572;
    /// Where the villain comes, pixels above the view's top.
    static constexpr double VILLAIN_ABOVE = 20;

    void initLevel() override;
    void fillThemes() override;
    void fillMinionTimeline() override;
    void update(FingerState& state, double dt) override;

    State currentState() const { return currentState_; }
    /// Setting the present state again does nothing; the wish line makes the devotee announce the ceremony,
    /// the boss show cuts him short and starts the villain's scene.
    void setCurrentState(State state);
    /// The next altar now: a wish altar on one of the two rows, or the villain's when it is due.
    void generateAltar();

    double chanceDown() const { return chanceDown_; }
    double chanceToAppearBoss() const { return chanceToAppearBoss_; }
    bool generateBossNext() const { return generateBossNext_; }
    bool isBossAlive() const { return isBossAlive_; }
    bool bossCanAppear() const { return bossCanAppear_; }
    double timeSinceGeneratedAltar() const { return timeSinceGeneratedAltar_; }
    GoodDude* goodGuy() const;
    WalkingBoss* walkingBoss() const;
    /// The uniform draws in [0, 1) of the altars and the crowd (the game's one source unless a test sets
    /// its own).
    std::function<double()> draw;

  private:
    void buildScene();
    /// One spectator from one of four sides while fewer than the most have come.
    void growCrowd(FingerState& state, double dt);
    void makeBossAltar(double y);
    void makeWishAltar(double y);
    double rowY(double row);

    State currentState_ = State::Presentation;
    double timeSinceGeneratedAltar_ = 0;
    double chanceDown_ = START_CHANCE_DOWN;
    bool generateBossNext_ = false;
    bool isBossAlive_ = false;
    bool bossCanAppear_ = false;
    double chanceToAppearBoss_ = START_CHANCE_BOSS;
    eng::Ref<Thing> walkingBoss_;
    eng::Ref<Thing> goodGuy_;
    double lastDistanceLeft_ = 0;
    double lastDistanceRight_ = 0;
    double lastDistanceUpLeft_ = 0;
    double lastDistanceUpRight_ = 0;
};

}  // namespace game
