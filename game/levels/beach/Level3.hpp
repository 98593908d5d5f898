#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/framework/ClassRef.hpp"
#include "game/levels/Level.hpp"

namespace game {

class HoldWeapon;
class IItem;
class Thing;
class Wave;

/// The third chapter, up the tsunami beach to the crab. Pizza robots run for hideout holes, tsunami stones
/// raise the tsunami that floods the holes and washes the whales ashore, and two challenges wait on the way.
///
/// Each burst is written by a function of its own, in playing order; a test builds a level of one burst
/// alone through them.
class Level3 : public Level {
  public:
    static constexpr double PAR_TIME = 500;
    /// Where the whales wait: beside the screen's right edge, out of view.
    static constexpr double WHALE_X = 1.3;
    /// A row of the roads is this many pixels.
    static constexpr double ROAD_ROW = 40;
    /// The stage width the roads and the convoys are laid out in.
    static constexpr double STAGE_W = 160;
    /// The boss approach: the camera climbs this far while the crab is on its way.
    static constexpr double BOSS_CAMERA_MOVE = -220;
    static constexpr double BOSS_DELAY = 4;
    /// Seconds the two limited altars of the upward road last.
    static constexpr double LIMITED_ALTAR_TIME = 6;

    /// One altar of a convoy: its weapon class and its row below the convoy's point.
    struct ConvoyRow {
        eng::ClassRef item{};
        double dy = 0;
    };

    std::string chapterTitle() const override { return "Chapter 3"; }
    std::string chapterSubtitle() const override { return "Tsunami Beach"; }
    std::shared_ptr<HoldWeapon> standardHoldWeapon() const override;
    void initLevel() override;
    void fillClasses() override;
    void fillThemes() override;
    void fillMinionTimeline() override;
    /// Kills the level's conveyer stone, climbs the camera over `delay` seconds, then the base boss entry.
    void addTimelineBoss(double delay, BossAt at = BossAt{BOSS_X_RATIO, DEFAULT_Y}) override;

    /// The level's conveyer stone while it crosses the screen.
    Thing* conveyerStone() const { return tsunamiStone.get(); }
    double roadMark() const { return markY; }
    double roadRows() const { return howMuchTrailY; }

  protected:
    // ---- the bursts, in playing order; each writes into the burst being written ------------------------
    void burstOpening();
    void burstFirstRunners();
    void burstFirstWeapons();
    void burstFirstTsunamiStone();
    void burstInterlude();
    void burstPizzasOutOfHoles();
    void burstConveyers();
    void burstComboChallenge();
    void burstFirstWhale();
    void burstSecondWhale();
    void burstWhalesRoad();
    void burstHideChallenge();
    void burstUpwardRoad();
    void burstLastWeapons();
    void burstBoss();

    // ---- entry actions of the level, each at the entry's world point -----------------------------------
    void createHole(double x, double y);
    void createStone(double x, double y);
    /// A lone button without an altar holding a new item of the class.
    Action createButton(eng::ClassRef item);
    void createPizzaStoppedWithWave(double x, double y, const std::shared_ptr<Wave>& wave);
    /// Two laser robots at 0.4 and 0.6 of the width that stop 20 px below y and sweep inwards.
    void createLaserobotoPairDuo(double x, double y);
    /// Two laser robots at the edges of the view that stop 30 px below y and sweep outwards.
    void createLaserobotoPair(double x, double y);

    eng::Ref<Thing> tsunamiStone;
    double markY = 0;
    double howMuchTrailY = 0;

  private:
    // ---- placement patterns shared by several bursts ----------------------------------------------------
    void edgeHoleLeft(double delay);
    void edgeHoleRight(double delay);
    void rockGate(double delay);
    void runnerLines(int lines, double gap, std::vector<double> xRatios);
    void altarConvoy(double delay, double y, std::vector<ConvoyRow> rows);
    void snakePair(double delay);
    void tsunamiStoneAt(double delay, double xRatio, double y);
    /// One obstacle of the upward road, drawn when written.
    void randomObstacle();

    // ---- the whales road --------------------------------------------------------------------------------
    /// The world y of a road row, the row counter moved on to it.
    double roadRow(double row);
    void roadSegment1(double x, double y);
    void roadSegment2(double x, double y);
    void roadSegment3(double x, double y);
    void roadSegment4(double x, double y);
};

}  // namespace game
