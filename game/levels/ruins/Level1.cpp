/*
 * Scripts the ruins level as twenty bursts, each written by its own method in playing order. A
 * burst method adds delayed entries to the timeline: plain classes by position, or functions that
 * run later and build robots, altars and crowds through the helpers at the end. Things passed to
 * addBurstMinion belong to the burst, and entries that create them are marked holdsBurst. Waves
 * are shared among their members and started by an entry of their own. Values computed in a burst
 * method are fixed when the timeline is written, while those inside an entry's function are read
 * when it fires.
 */
#include "game/levels/ruins/Level1.hpp"

#include <utility>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/Finger.hpp"
#include "game/GameplayWorld.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/Thing.hpp"
#include "game/adornments/AdornTemplePillar.hpp"
#include "game/adornments/people/Dude.hpp"
#include "game/background/ThemeTemple.hpp"
#include "game/enemies/bosses/rock/DaddyRockMachine.hpp"
#include "game/enemies/intro/Sarcophagus.hpp"
#include "game/enemies/minions/BrawnyRoboto.hpp"
#include "game/enemies/minions/RobotoPizza.hpp"
#include "game/enemies/minions/RobotoPizzaRunner.hpp"
#include "game/enemies/minions/RobotoSniffer.hpp"
#include "game/enemies/minions/SuicideRoboto.hpp"
#include "game/hud/GodEye.hpp"
#include "game/hud/HUD.hpp"
#include "game/items/AltarBase.hpp"
#include "game/items/AltarButton.hpp"
#include "game/items/AltarItemButton.hpp"
#include "game/levels/Wave.hpp"
#include "game/levels/challenge/KillInBurstChallenge.hpp"
#include "game/levels/challenge/PressButtonChallenge.hpp"
#include "game/levels/ruins/PizzaGenerator.hpp"
#include "game/vfxs/VFXMessage.hpp"
#include "game/weapons/HoldYellow.hpp"
#include "game/weapons/TapBlue.hpp"
#include "game/weapons/TapGreen.hpp"
#include "game/weapons/TapRed.hpp"
#include "game/weapons/TapYellow.hpp"

namespace game {

namespace {

// A plain function for each item type, so an altar's description can name its item by address and
// the item is made when the altar is.
template <typename T>
std::shared_ptr<IItem> makeItem() {
    return std::make_shared<T>();
}

eng::ClassRef runner() {
    return Thing::classOf<RobotoPizzaRunner>();
}

eng::ClassRef suicide() {
    return Thing::classOf<SuicideRoboto>();
}

eng::ClassRef pizzaClass() {
    return Thing::classOf<RobotoPizza>();
}

// The result can be null, so the entry functions test it when they fire instead of keeping a
// pointer from writing time.
GameplayWorld* world() {
    return GameplayWorld::current();
}

/// A uniform draw in [from, from + span), taken while the timeline is written.
double drawn(double from, double span) {
    // The second argument is a width, not an upper end: drawn(0.2, 0.6) with a draw of 0.5 gives
    // 0.5.
    return from + span * eng::random01();
}

}  // namespace

// The base class runs first, so the flags set here have the last word.
void Level1::initLevel() {
    Level::initLevel();
    // The script brings the HUD and its own title in burst 2; the chapter opens without a fade.
    appearWithHUD = false;
    appearWithLevelTitle = false;
    startWithFade = false;
}

void Level1::fillClasses() {
    Level::fillClasses();
    // Burst 20 asks for the boss without naming a class; this is where the level names it.
    bossClass = Thing::classOf<DaddyRockMachine>();
}

void Level1::fillThemes() {
    theme = std::make_shared<ThemeTemple>();
}

// The order of these calls is the order of play. nextBurst stands between two bursts, so a new
// burst needs its own call and a separator, and the last one has none after it.
void Level1::fillMinionTimeline() {
    Level::fillMinionTimeline();
    burst1Sarcophagus();
    nextBurst();
    burst2CrowdAndTemple();
    nextBurst();
    burst3PizzaDestroyer();
    nextBurst();
    burst4FirstTapWeapon();
    nextBurst();
    burst5BrawnyAndCopters();
    nextBurst();
    burst6PizzasAndRunners();
    nextBurst();
    burst7RunnerChallenge();
    nextBurst();
    burst8WeaponChoice();
    nextBurst();
    burst9BackToTheTop();
    nextBurst();
    burst10Sniffers();
    nextBurst();
    burst11PizzaGenerators();
    nextBurst();
    burst12TwoTapWeapons();
    nextBurst();
    burst13ButtonChallenge();
    nextBurst();
    burst14NoSuicidesToday();
    nextBurst();
    burst15GreenTapWeapon();
    nextBurst();
    burst16UniDuniTeh();
    nextBurst();
    burst17LasersAndBombs();
    nextBurst();
    burst18LastCrowd();
    nextBurst();
    burst19Calm();
    nextBurst();
    burst20RockMachine();
}

// ---- bursts 1 to 4: the awakening and the first fights
// ------------------------------------------------------

void Level1::burst1Sarcophagus() {
    // The jump shows from the next frame: the sarcophagus below is placed against the view top of 0.
    addTimelineCameraTarget(0, SARCOPHAGUS_CAMERA_POSITION, 0, "linear");
    addTimelineEntry(0, {.cls = Thing::classOf<Sarcophagus>(), .xRatio = 0.5, .y = 470});
    addTimelineEntryFunction(0, {[] {
                                     auto* w = world();
                                     if (!w) return;
                                     // The eye is shut at once before the slow opening is asked
                                     // for, so the opening starts from closed lids. The music is
                                     // started between the two.
                                     if (auto* hud = w->headsUpDisplay()) hud->godEye().instantClose();
                                     SoundSystemProxy::playBGM("bgm_level1_intro");
                                     if (auto* hud = w->headsUpDisplay())
                                         hud->godEye().dramaOpen(EYELIDS_OPEN_TIME);
                                     if (auto* finger = w->finger()) {
                                         // The life and its display are set separately; changing
                                         // one call alone would let the shown number differ from
                                         // the real one.
                                         finger->setLife(START_LIVES);
                                         w->displayFingerHealth(static_cast<int>(START_LIVES));
                                     }
                                 },
                                 {.label = "awakening"}});
}

void Level1::burst2CrowdAndTemple() {
    addTimelineEntryFunction(0, {[] {
                                     if (auto* w = world(); w && w->finger()) w->finger()->disableHold();
                                     SoundSystemProxy::stopBGM(1);
                                 },
                                 {.label = "quietIntro"}});
    addTimelineEntryFunction(0, {[this] { crowdScene(); }, {.label = "crowdScene"}});
    addTimelineCameraTarget(2, FIRST_WAVES_CAMERA_POSITION, 3, "easeInOut");
    addTimelineKillAllPowers(1);
    addTimelineEntryFunction(1.75, {[] {
                                        if (auto* w = world(); w && w->headsUpDisplay())
                                            w->headsUpDisplay()->appearEverything();
                                        SoundSystemProxy::playBGM("bgm_level1", "bgm_level1_attack");
                                    },
                                    {.label = "hudAndMusic"}});
    addTimelineShowLevelTitle(0.25);
    addTimelineEntryFunction(3.5,
                             {[this](double, double y) {
                                  // The outer pair walks 110 and the inner pair 80, which bends
                                  // the row. Each robot leaves one successor at its own x, and the
                                  // entry uses the same SUCCESSOR_Y as the successors do.
                                  for (const auto& [ratio, distance] : std::vector<std::pair<double, double>>{
                                           {0.2, 110}, {0.4, 80}, {0.6, 80}, {0.8, 110}}) {
                                      const double x = ratio * w;
                                      pizza({.x = x, .y = y, .distance = distance}, SuccessorOn::Death,
                                            {.x = x, .distance = distance});
                                  }
                              },
                              {.label = "pizzaRobots", .holdsBurst = true}},
                             {.y = SUCCESSOR_Y});

    auto wave1 = std::make_shared<Wave>(100);
    // The trail is computed from w now, while the timeline is written. It starts 20 left of the
    // view, drops from 30 to 100 at the middle and leaves 20 past the right edge.
    const Copter copter{.originX = -20,
                        .originY = 30,
                        .trail = {{0.5 * w, 30}, {0.5 * w, 100}, {w + 20, 100}},
                        .wave = wave1};
    // The first copter waits 4 seconds and the other four follow 0.3 apart. All five share wave1,
    // which is started after the last of them.
    addTimelineEntryFunction(4, createAHelicopterFunction(copter));
    for (int i = 1; i < 5; ++i) addTimelineEntryFunction(0.3, createAHelicopterFunction(copter));
    addTimelineWaveStart(0, wave1);
}

void Level1::burst3PizzaDestroyer() {
    auto wave2 = std::make_shared<Wave>(200, "PIZZA DESTROYER");
    // Each side is a chain of four robots: the first, then a successor with newguy 2, then 1, then
    // 0. The first link hangs on removal and the later ones on death. The wave is handed to the
    // first robot and its direct successor, so it gathers two members a side and four in all.
    addTimelineEntryFunction(1,
                             {[this, wave2](double, double y) {
                                  for (double ratio : {0.2, 0.8}) {
                                      const double x = ratio * w;
                                      pizza({.x = x, .y = y, .distance = 80, .wave = wave2},
                                            SuccessorOn::Removal,
                                            {.x = x, .distance = 80, .newguy = 2, .wave = wave2});
                                  }
                              },
                              {.label = "pizzaChains", .holdsBurst = true, .wave = wave2}},
                             {.y = -10});
    addTimelineWaveStart(0, wave2);
    // The robot halts 50 below its entry point and sweeps from 30 to -30 degrees. The speeds are
    // multiples of the class's own constant, so they scale with it.
    addTimelineEntryFunction(0.25,
                             {[this](double x, double y) {
                                  auto robot =
                                      laserRobot(x, y,
                                                 {.startAngle = 30,
                                                  .stopAngle = -30,
                                                  .laserRotationSpeed = 2 * LaseRoboto::ROTATION_SPEED,
                                                  .rearmingRotationSpeed = 5 * LaseRoboto::ROTATION_SPEED,
                                                  .durationCharge = 0.75,
                                                  .yToStopAndFire = y + 50});
                                  // Life is set on the returned robot because it is not part of
                                  // the settings given here.
                                  robot->setLifePoints(8);
                              },
                              {.label = "laserRobot", .holdsBurst = true}},
                             {.xRatio = 0.5});
}

void Level1::burst4FirstTapWeapon() {
    addTimelineEntryFunction(
        1,
        {[this](double x, double y) {
             auto& altar =
                 itemAltar(x, y, {.item = &makeItem<TapBlue>, .from = {-30, 160}, .to = {400, 160}});
             // The signal is reached through a pointer that may be null, so it is tested. The
             // button is already attached when itemAltar returns, which is why the hook can be
             // added here.
             if (auto* charged = altar.signalOnCharged())
                 charged->addOnce(guard(), [this] { onFirstTapButton(); });
         },
         {.label = "altarTapBlue", .holdsBurst = true}},
        {.y = 0});
}

// ---- bursts 5 to 12: the middle fights
// ------------------------------------------------------------------------

void Level1::burst5BrawnyAndCopters() {
    auto wave9 = std::make_shared<Wave>(500, "ROBOTOCOPTER AVENGER");
    addTimelineEntryFunction(0, {[this] { runningCrowd(); }, {.label = "runningCrowd"}});
    addTimelineEntry(1.5, {.cls = Thing::classOf<BrawnyRoboto>(), .xRatio = 0.5});
    const Copter straightRight{.originX = -20, .originY = 90, .trail = {{w + 20, 90}}, .wave = wave9};
    // Seven copters follow the same straight line half a second apart and count for one wave.
    for (int i = 0; i < 7; ++i) addTimelineEntryFunction(0.5, createAHelicopterFunction(straightRight));
    addTimelineWaveStart(0, wave9);
}

void Level1::burst6PizzasAndRunners() {
    auto wave3 = std::make_shared<Wave>(100);
    auto wave4 = std::make_shared<Wave>(100);
    auto wave5 = std::make_shared<Wave>(500);
    auto wave6 = std::make_shared<Wave>(200);
    // Writes one row of runners: the first carries the delay and the others get 0, so the row
    // enters abreast. It is called right here while the timeline is written, so nothing of it is
    // kept.
    const auto runners = [this](double delay, std::initializer_list<double> ratios,
                                const std::shared_ptr<Wave>& wave) {
        double d = delay;
        for (double r : ratios) {
            addTimelineEntry(d, {.cls = runner(), .xRatio = r, .wave = wave});
            d = 0;
        }
    };
    addTimelineEntryFunction(1.5,
                             {[this](double, double y) {
                                  for (double ratio : {0.15, 0.85}) {
                                      const double x = ratio * w;
                                      // The successor walks farther than the robot it replaces.
                                      pizza({.x = x, .y = y, .distance = 100}, SuccessorOn::Death,
                                            {.x = x, .distance = 140});
                                  }
                              },
                              {.label = "pizzaRobots", .holdsBurst = true}},
                             {.y = -10});
    // Three pairs fan outwards, from 0.4 and 0.6 to 0.3 and 0.7, and the next three close in
    // again.
    runners(1, {0.4, 0.6}, wave3);
    runners(1, {0.35, 0.65}, wave3);
    runners(1, {0.3, 0.7}, wave3);
    addTimelineWaveStart(0, wave3);
    // wave4 holds just this outer pair; the two pairs behind it belong to wave3. Its start comes
    // after the whole fan, which gives the pair time to enter. wave6 below is built the same way.
    runners(1.5, {0.3, 0.7}, wave4);
    runners(1, {0.35, 0.65}, wave3);
    runners(1, {0.4, 0.6}, wave3);
    addTimelineWaveStart(0, wave4);
    // Comes in from the right at height 60, climbs to 30 while crossing the middle half and leaves
    // on the left.
    const Copter zigzagLeft{.originX = w + 20,
                            .originY = 60,
                            .trail = {{0.75 * w, 60}, {0.25 * w, 30}, {-20, 30}},
                            .wave = wave5};
    for (int i = 0; i < 5; ++i) addTimelineEntryFunction(0.5, createAHelicopterFunction(zigzagLeft));
    addTimelineWaveStart(0, wave5);
    runners(0.5, {0.3, 0.7}, wave6);
    runners(1, {0.4, 0.6}, wave3);
    runners(1, {0.5}, wave3);
    addTimelineWaveStart(0, wave6);
}

void Level1::burst7RunnerChallenge() {
    auto wave8 = std::make_shared<Wave>(200);
    addTimelineChallenge(2, std::make_shared<KillInBurstChallenge>(runner(), 15));
    delayTimeline(2);
    // Each round writes two lines of three and two lines of two, 10 runners. Both rounds together
    // give 20, against the 15 handed to the challenge, so five can be missed. Changing the ratios
    // or line counts changes that margin.
    for (int twice = 0; twice < 2; ++twice) {
        createEnemyLinesHelper(
            {.cls = runner(), .xRatios = {0.15, 0.5, 0.85}, .timeSpace = 0.8, .numLines = 2});
        createEnemyLinesHelper({.cls = runner(), .xRatios = {0.325, 0.675}, .timeSpace = 0.8, .numLines = 2});
    }
    // The copters dip in at 120, rise to 30 over the middle half and come back down to 120 before
    // leaving, so they pass both low and high.
    const Copter loopLeft{
        .originX = w + 20,
        .originY = 120,
        .trail = {{0.75 * w, 120}, {0.75 * w, 30}, {0.25 * w, 30}, {0.25 * w, 120}, {-20, 120}},
        .wave = wave8};
    addTimelineEntryFunction(0, createAHelicopterFunction(loopLeft));
    for (int i = 1; i < 5; ++i) addTimelineEntryFunction(0.5, createAHelicopterFunction(loopLeft));
    addTimelineWaveStart(0, wave8);
}

void Level1::burst8WeaponChoice() {
    addTimelineEntryFunction(
        0,
        {[this](double x, double y) {
             // The two altars travel side by side, 40 apart, from left to right. Each is a burst
             // minion of its own.
             itemAltar(x, y, {.item = &makeItem<TapRed>, .from = {-30, 160}, .to = {400, 160}});
             itemAltar(x, y, {.item = &makeItem<HoldYellow>, .from = {-30, 200}, .to = {400, 200}});
         },
         {.label = "altarTapRedHoldYellow", .holdsBurst = true}},
        {.y = 0});
}

void Level1::burst9BackToTheTop() {
    // Made and never started: it never pays.
    auto kamikaze = std::make_shared<Wave>(200, "KAMIKAZE WHAT?");
    auto wave7 = std::make_shared<Wave>(1000, "GOT THEM ALL!");
    addTimelineCameraTarget(0, 0, 1, "easeIn");
    addTimelineKillAllPowers(0.5);
    addTimelineEntry(1, {.cls = suicide(), .xRatio = 0.5, .wave = kamikaze});
    addTimelineEntry(1, {.cls = suicide(), .xRatio = 0.3, .wave = kamikaze});
    addTimelineEntry(1, {.cls = suicide(), .xRatio = 0.7, .wave = kamikaze});
    addTimelineEntry(0.4, {.cls = suicide(), .xRatio = 0.5, .wave = kamikaze});
    // Two pairs and a single runner make up wave7, five members for its 1000 points.
    addTimelineEntry(1, {.cls = runner(), .xRatio = 0.4, .wave = wave7});
    addTimelineEntry(0, {.cls = runner(), .xRatio = 0.6, .wave = wave7});
    addTimelineEntry(1, {.cls = runner(), .xRatio = 0.4, .wave = wave7});
    addTimelineEntry(0, {.cls = runner(), .xRatio = 0.6, .wave = wave7});
    addTimelineEntry(1, {.cls = runner(), .xRatio = 0.5, .wave = wave7});
    addTimelineWaveStart(0, wave7);
    // These robots are created by class and not through pizza(), so they carry no distance from
    // here and leave no successor. The last four share one moment, since the three in the loop
    // have a delay of 0.
    addTimelineEntry(1, {.cls = pizzaClass(), .xRatio = 0.4, .y = 0});
    addTimelineEntry(0, {.cls = pizzaClass(), .xRatio = 0.6, .y = 0});
    addTimelineEntry(1, {.cls = pizzaClass(), .xRatio = 0.4});
    for (double r : {0.6, 0.2, 0.8}) addTimelineEntry(0, {.cls = pizzaClass(), .xRatio = r});
}

void Level1::burst10Sniffers() {
    // Fifteen sniffers are added at the same moment. The rows are told apart by their start
    // heights, 10 apart, and not by delays.
    for (double y : {-20.0, -30.0, -40.0})
        for (double r : {0.1, 0.3, 0.5, 0.7, 0.9})
            addTimelineEntry(0, {.cls = Thing::classOf<RobotoSniffer>(), .xRatio = r, .y = y});
}

void Level1::burst11PizzaGenerators() {
    // Each side gets a generator object of its own, so the two do not share any state.
    for (double r : {0.15, 0.85})
        addTimelineGenerator(0,
                             std::make_shared<ruins::PizzaGenerator>(
                                 ruins::PizzaGenerator::Settings{.timeToGenerate = 0.5, .velocityY = 25}),
                             {.xRatio = r});
    // The row that walks 140 goes first and the one that walks 120 follows, so the second ends up
    // behind the first. Comparing the double with 140 is exact because the value comes straight
    // from the list.
    for (double distance : {140.0, 120.0}) {
        addTimelineEntryFunction(distance == 140 ? 0.5 : 2,
                                 {[this, distance](double, double y) {
                                      for (double ratio : {0.4, 0.6})
                                          pizza({.x = ratio * w, .y = y, .distance = distance});
                                  },
                                  {.label = "pizzaRobots", .holdsBurst = true}},
                                 {.y = -10});
    }
    addTimelineEntryFunction(2,
                             {[this](double x, double y) {
                                  laserRobot(x, y,
                                             {.startAngle = 30,
                                              .stopAngle = -30,
                                              .rearmingRotationSpeed = 2 * LaseRoboto::ROTATION_SPEED,
                                              .yToStopAndFire = y + 50});
                              },
                              {.label = "laserRobot", .holdsBurst = true}},
                             {.xRatio = 0.5});
    // The bombs alternate between the right and the left side, so the finger has to cross the view
    // each time.
    addTimelineEntry(2, {.cls = suicide(), .xRatio = 0.7});
    addTimelineEntry(1, {.cls = suicide(), .xRatio = 0.3});
    addTimelineEntry(1, {.cls = suicide(), .xRatio = 0.7});
    addTimelineEntry(1, {.cls = suicide(), .xRatio = 0.3});
}

void Level1::burst12TwoTapWeapons() {
    delayTimeline(2);
    addTimelineEntryFunction(
        0,
        {[this](double x, double y) {
             // These altars pass from right to left, the other way from those of the earlier
             // weapon bursts.
             itemAltar(x, y, {.item = &makeItem<TapYellow>, .from = {180, 160}, .to = {-100, 160}});
             itemAltar(x, y, {.item = &makeItem<TapRed>, .from = {180, 200}, .to = {-100, 200}});
         },
         {.label = "altarTapYellowTapRed", .holdsBurst = true}},
        {.y = 0});
}

// ---- bursts 13 to 20: the second challenge and the boss
// ---------------------------------------------------------

void Level1::burst13ButtonChallenge() {
    // Takes any callable that places buttons and moves it into the entry, so what it captures must
    // outlive this method. The callables below capture just the level.
    const auto buttons = [this](double delay, auto place) {
        addTimelineEntryFunction(delay,
                                 {std::move(place), {.label = "challengeButtons", .holdsBurst = true}});
    };
    const auto sniffers = [this](std::vector<Point> offsets) {
        // The offsets are copied into the entry because the parameter is gone by the time it
        // fires. The sniffers are left out of the burst, so the entry has no holdsBurst.
        addTimelineEntryFunction(0, {[this, offsets](double x, double y) {
                                         for (const auto& p : offsets) sniffer(x + p.x, y + p.y);
                                     },
                                     {.label = "sniffers"}});
    };
    // The five groups below bring 5, 4, 5, 4 and 5 buttons, 23 in all, against the 8 given to the
    // challenge.
    addTimelineChallenge(0.5, std::make_shared<PressButtonChallenge>(8));
    buttons(2.5, [this](double x, double Y) {
        for (int i = 0; i < 5; ++i) {
            // The rows lie at 0.3, 0.46, 0.62, 0.78 and 0.94 of the height. Each button starts 70
            // farther out than the one before, so they enter one after another as a slanting line.
            const double y = Y + h * (0.3 + i * 0.8 / 5);
            createChallengeButton(x - 30 - 70 * i, y, x + 1000, y);
        }
    });
    // Each sniffer group arrives together with its buttons and from the opposite side: here the
    // buttons come from the left and the sniffers from the right.
    sniffers({{w + 20, 0.25 * h}, {w + 20, 0.5 * h}, {w + 20, 0.75 * h}});
    buttons(3, [this](double x0, double Y) {
        for (int i = 0; i < 4; ++i) {
            // The columns lie at 0.2, 0.425, 0.65 and 0.875 of the width, and the buttons come
            // down from above.
            const double x = x0 + w * (0.2 + i * 0.9 / 4);
            createChallengeButton(x, Y - 30 - 70 * i, x, Y + 1000);
        }
    });
    sniffers({{0.25 * w, h + 20}, {0.5 * w, h + 20}, {0.75 * w, h + 20}});
    buttons(3, [this](double x, double Y) {
        for (int i = 0; i < 5; ++i) {
            const double y = Y + h * (0.3 + i * 0.8 / 5);
            createChallengeButton(x + w + 30 + 70 * i, y, x - 1000, y);
        }
    });
    sniffers({{-20, 0.25 * h}, {-20, 0.5 * h}, {-20, 0.75 * h}});
    buttons(3, [this](double x0, double Y) {
        for (int i = 0; i < 4; ++i) {
            // Counting down from 4 puts the first button at 0.9 of the width and the last at
            // 0.225, so this group runs from right to left while rising from below.
            const double x = x0 + w * (4 - i) * 0.9 / 4;
            createChallengeButton(x, Y + h + 30 + 70 * i, x, Y - 1000);
        }
    });
    sniffers({{0.25 * w, -10}, {0.5 * w, -10}, {0.75 * w, -10}});
    buttons(3, [this](double x, double Y) {
        for (int i = 0; i < 5; ++i) {
            // For i from 0 to 4, k is 0, 5, 2, 3, 4. The rows are then 0.2, 1.0, 0.52, 0.68 and
            // 0.84 of the height, so consecutive buttons do not simply step downwards. Odd ones
            // come from the left and even ones from the right.
            const int k = i % 2 == 0 ? i : 6 - i;
            const double y = Y + h * (0.2 + k * 0.8 / 5);
            if (i % 2 == 1)
                createChallengeButton(x - 30 - 70 * i, y, x + w + 30 + 70 * i + 1000, y);
            else
                createChallengeButton(x + w + 30 + 70 * i, y, x - 30 - 70 * i - 1000, y);
        }
    });
}

void Level1::burst14NoSuicidesToday() {
    auto bombs = std::make_shared<Wave>(1000, "NO SUICIDES TODAY");
    std::vector<std::shared_ptr<Wave>> pairs;
    // The loop runs seven times; its numbers serve as a count. The waves are reached by index 0 to
    // 6 below.
    for (int i = 10; i <= 16; ++i) pairs.push_back(std::make_shared<Wave>(50));
    // Neither trail names a wave: copter() copies one and sets the wave on the copy, so the same
    // path serves several pairs.
    const Copter trailA{
        .originX = -20,
        .originY = 50,
        .trail = {{0.25 * w, 50}, {0.25 * w, 100}, {0.75 * w, 100}, {0.75 * w, 50}, {w + 20, 50}}};
    const Copter trailB{
        .originX = w + 20,
        .originY = 120,
        .trail = {{0.35 * w, 120}, {0.35 * w, 75}, {0.65 * w, 75}, {0.65 * w, 30}, {-20, 30}}};
    // Copter pair n (waves 10 to 16) alternates the trails, A first.
    const auto copter = [&](double delay, std::size_t n) {
        Copter c = n % 2 == 0 ? trailA : trailB;
        c.wave = pairs[n];
        addTimelineEntryFunction(delay, createAHelicopterFunction(std::move(c)));
    };
    const auto bomb = [&](double delay, double r) {
        addTimelineEntry(delay, {.cls = suicide(), .xRatio = r, .wave = bombs});
    };
    const auto run = [&](double delay, double r) { addTimelineEntry(delay, {.cls = runner(), .xRatio = r}); };

    delayTimeline(2);
    addTimelineEntry(0, {.cls = pizzaClass(), .xRatio = 0.1});
    addTimelineEntry(0, {.cls = pizzaClass(), .xRatio = 0.9});
    delayTimeline(1);
    // Every copter pair is written as two calls with the same index, followed by its wave start,
    // sometimes with a bomb or a runner in between. Those runners belong to no wave.
    bomb(0, 0.2);
    copter(0.3, 0);
    copter(0.3, 0);
    bomb(0.2, 0.4);
    addTimelineWaveStart(0, pairs[0]);
    copter(0.1, 1);
    copter(0.3, 1);
    run(0.4, 0.8);
    addTimelineWaveStart(0, pairs[1]);
    copter(0.3, 2);
    copter(0.3, 2);
    run(0.4, 0.6);
    addTimelineWaveStart(0, pairs[2]);
    copter(0.3, 3);
    copter(0.3, 3);
    bomb(0.4, 0.2);
    addTimelineWaveStart(0, pairs[3]);
    copter(0.3, 4);
    copter(0.3, 4);
    run(0.4, 0.3);
    bomb(0.2, 0.7);
    addTimelineWaveStart(0, pairs[4]);
    copter(0.3, 5);
    copter(0.3, 5);
    bomb(0.4, 0.8);
    bomb(0.4, 0.5);
    addTimelineWaveStart(0, pairs[5]);
    copter(0.3, 6);
    copter(0.3, 6);
    addTimelineWaveStart(0, pairs[6]);
    // The six bombs are spread over the whole burst, so their wave is started at the very end,
    // after the last of them is written.
    addTimelineWaveStart(0, bombs);
}

void Level1::burst15GreenTapWeapon() {
    addTimelineEntryFunction(
        0,
        {[this](double x, double y) {
             itemAltar(x, y, {.item = &makeItem<TapRed>, .from = {180, 160}, .to = {-100, 160}});
             itemAltar(x, y, {.item = &makeItem<TapGreen>, .from = {180, 200}, .to = {-100, 200}});
         },
         {.label = "altarTapRedTapGreen", .holdsBurst = true}},
        {.y = 0});
}

void Level1::burst16UniDuniTeh() {
    addTimelineEntryFunction(1, {[this](double x, double y) { createLaserobotoPair(x, y); },
                                 {.label = "laserPair", .holdsBurst = true}});
    // Each group becomes one wave named after its word: four lines of two runners, eight members.
    // The third group stands wider apart than the first two.
    const std::array<std::pair<const char*, std::pair<double, double>>, 3> groups = {
        {{"UNI", {0.4, 0.6}}, {"DUNI", {0.4, 0.6}}, {"TEH", {0.35, 0.65}}}};
    const std::array<double, 3> firstDelay = {0.5, 1.75, 2};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        auto wave = std::make_shared<Wave>(500, groups[g].first);
        for (int line = 0; line < 4; ++line) {
            // The first line of a group waits that group's own delay and the others follow a
            // second apart. The partner added next has a delay of 0, so the two enter together.
            addTimelineEntry(line == 0 ? firstDelay[g] : 1,
                             {.cls = runner(), .xRatio = groups[g].second.first, .wave = wave});
            addTimelineEntry(0, {.cls = runner(), .xRatio = groups[g].second.second, .wave = wave});
        }
        addTimelineWaveStart(0, wave);
    }
}

void Level1::burst17LasersAndBombs() {
    auto waveB = std::make_shared<Wave>(500);
    // The bombs' places are drawn now, once for the run.
    const auto bomb = [&](double delay, double from, double span) {
        addTimelineEntry(delay, {.cls = suicide(), .xRatio = drawn(from, span), .wave = waveB});
    };
    const auto robotopizza = [this](double delay, double ratio) {
        // The inner function is stored and runs later, so it captures just the level; the ratio
        // goes into the entry's place and comes back as x.
        addTimelineEntryFunction(delay,
                                 {[this](double x, double y) { aRobotopizza(x, y); },
                                  {.label = "aRobotopizza", .holdsBurst = true}},
                                 {.xRatio = ratio});
    };
    addTimelineEntryFunction(0,
                             {[this](double x, double y) { createLaserobotoPair(x, y); },
                              {.label = "laserPair", .holdsBurst = true}},
                             {.y = 20});
    bomb(0.5, 0.2, 0.6);
    bomb(1, 0.2, 0.6);
    addTimelineEntryFunction(2,
                             {[this](double x, double y) { createLaserobotoPairDuo(x, y); },
                              {.label = "laserPairDuo", .holdsBurst = true}},
                             {.y = 0});
    bomb(1, 0.325, 0.2);
    robotopizza(0.5, 0.4);
    bomb(1, 0.55, 0.15);
    bomb(1, 0.55, 0.15);
    bomb(1.5, 0.55, 0.15);
    robotopizza(0.5, 0.6);
    addTimelineWaveStart(0, waveB);
}

void Level1::burst18LastCrowd() {
    addTimelineCameraTarget(0, 0, 0.5, "easeOut");
    addTimelineKillAllPowers(0.25);
    addTimelineEntryFunction(1, {[this] { runningCrowd(); }, {.label = "runningCrowd"}});
    addTimelineEntry(1.5, {.cls = Thing::classOf<BrawnyRoboto>(), .xRatio = 0.5});
    // The two generators stand a tenth of the width outside the view and drive their output
    // inwards, at 100 from the right and at 130 from the left. The streams cross at different
    // heights, and neither generator can be broken.
    addTimelineGenerator(0.25,
                         std::make_shared<ruins::PizzaGenerator>(ruins::PizzaGenerator::Settings{
                             .timeToGenerate = 1, .velocityX = -30, .breakable = false}),
                         {.xRatio = 1.1, .y = 100});
    addTimelineGenerator(0,
                         std::make_shared<ruins::PizzaGenerator>(ruins::PizzaGenerator::Settings{
                             .timeToGenerate = 1, .velocityX = 30, .breakable = false}),
                         {.xRatio = -0.1, .y = 130});
}

void Level1::burst19Calm() {
    addTimelineEntryFunction(0, {[] { SoundSystemProxy::stopBGM(2); }, {.label = "musicFade"}});
    // Five bombs fall in all, each with its own draw between 0.1 and 0.9 of the width, while the
    // music stops.
    addTimelineEntry(0, {.cls = suicide(), .xRatio = drawn(0.1, 0.8)});
    for (int i = 0; i < 4; ++i) addTimelineEntry(0.6, {.cls = suicide(), .xRatio = drawn(0.1, 0.8)});
}

void Level1::burst20RockMachine() {
    addTimelineBoss(1);
}

// ---- the script's own operations
// --------------------------------------------------------------------------------

std::function<void()> Level1::onKillThereIsAnother(Successor successor) {
    // The successor is copied into the function, which may run long after the caller has returned.
    // Inside it w is the world and hides the level's width.
    return [this, successor] {
        auto* w = world();
        // Removal also happens while a world is being left. Without this test the destroy event
        // would put new robots into it.
        if (!w || w->isLeaving()) return;
        auto robot = Thing::create<RobotoPizza>(RobotoPizza::Settings{.distance = successor.distance});
        // The camera is read when the successor appears, so it enters relative to the view of that
        // moment and not where its predecessor did.
        robot->setPosition(successor.x, w->cameraPosition().y + SUCCESSOR_Y);
        addBurstMinion(*robot);
        if (successor.wave) successor.wave->addThing(*robot);
        // The chain shortens by one each time: newguy 2 allows two more robots after this one and
        // 0 ends it. The wave is left out of the next link, so robots further down the chain do
        // not join it.
        if (successor.newguy > 0)
            robot->signalDead().addOnce(guard(), onKillThereIsAnother({.x = successor.x,
                                                                       .distance = successor.distance,
                                                                       .newguy = successor.newguy - 1}));
    };
}

// The robot joins the burst, and the wave if there is one, before it is returned. Robots that
// should not hold the burst have to be created directly, as in crowdScene.
std::shared_ptr<Thing> Level1::pizza(const Pizza& p) {
    auto robot = Thing::create<RobotoPizza>(RobotoPizza::Settings{.distance = p.distance});
    robot->setPosition(p.x, p.y);
    addBurstMinion(*robot);
    if (p.wave) p.wave->addThing(*robot);
    return robot;
}

void Level1::pizza(const Pizza& p, SuccessorOn successorOn, const Successor& successor) {
    auto robot = pizza(p);
    // Death listens to the robot's dead signal and Removal to its destruction, so with Removal the
    // trigger does not depend on the dead signal. Both are hooked once the robot is placed and
    // counted.
    if (successorOn == SuccessorOn::Death)
        robot->signalDead().addOnce(guard(), onKillThereIsAnother(successor));
    else
        robot->addDestroyEvent(guard(), onKillThereIsAnother(successor));
}

// Returning the robot lets a caller adjust it further, as burst 3 does with its life points.
std::shared_ptr<LaseRoboto> Level1::laserRobot(double x, double y, const LaseRoboto::Settings& settings) {
    auto robot = Thing::create<LaseRoboto>(settings);
    robot->setPosition(x, y);
    addBurstMinion(*robot);
    return robot;
}

void Level1::createLaserobotoPair(double /*X*/, double Y) {
    // The pair ignores the entry's x and stands at fixed fractions of the width, 20 above the
    // view. Y sets where it stops: the entry of burst 17 asks for 20, so it halts 50 below the
    // place an entry at 0 would give.
    const double top = Level::cameraPosition().y - 20;
    // The stop angles mirror each other, -30 on the left and 30 on the right. Keep the signs
    // opposed when changing them.
    laserRobot(0.125 * w, top, {.stopAngle = -30, .yToStopAndFire = Y + 30});
    laserRobot(0.875 * w, top, {.stopAngle = 30, .yToStopAndFire = Y + 30});
}

void Level1::createLaserobotoPairDuo(double /*X*/, double Y) {
    const double top = Level::cameraPosition().y - 20;
    const double speed = 2 * LaseRoboto::ROTATION_SPEED;
    // Here both the start angles and the positions are mirrored, and both beams end at 0. One
    // shared speed drives sweeping and rearming alike, twice the class's constant.
    laserRobot(0.25 * w, top,
               {.startAngle = -40,
                .stopAngle = 0,
                .laserRotationSpeed = speed,
                .rearmingRotationSpeed = speed,
                .yToStopAndFire = Y + 20});
    laserRobot(0.75 * w, top,
               {.startAngle = 40,
                .stopAngle = 0,
                .laserRotationSpeed = speed,
                .rearmingRotationSpeed = speed,
                .yToStopAndFire = Y + 20});
}

// The prologue reads the same table, so an edit to it shows in both levels.
void Level1::addTempleAdorns() {
    for (const auto& p : TEMPLE_PILLARS) Thing::create<AdornTemplePillar>(p.x, p.y);
}

void Level1::onFirstTapButton() {
    // The button may be charged when no world is current, and then the hint is dropped. Its height
    // is taken from the camera, which places it within the present view.
    if (!world()) return;
    VFX::make<VFXMessage>(VFXMessage::Settings{.x = 0.5 * w,
                                               .y = Level::cameraPosition().y + TAP_HINT_Y,
                                               .message = TAP_HINT,
                                               .color = TAP_HINT_COLOR,
                                               .duration = TAP_HINT_TIME});
}

void Level1::crowdScene() {
    // Two armed robots stand guard; they hold nothing.
    for (double x : {30.0, 130.0})
        Thing::create<RobotoPizza>(RobotoPizza::Settings{.distance = 0})->setPosition(x, 380);
    // Three rows flee down out of the temple; a few stand frozen, two veer off to the sides.
    for (int i = 0; i < 8; ++i) {
        const double x = 20.0 * i;
        // Comparing x with a number is exact, since 20.0 * i is a whole number here. The one at 40
        // gets a heading between -30 and 30 and the others run straight.
        Thing::create<Dude>(x, 350)->run(x == 40 ? drawn(-30, 60) : 0);
    }
    for (int i = 0; i <= 8; ++i) {
        const double x = 20.0 * i;
        auto dude = Thing::create<Dude>(x, 390);
        // The skip comes after the creation, so these two exist but are given no run. Moving it up
        // would leave gaps in the row.
        if (x == 20 || x == 60) continue;
        dude->run(x == 100 ? 45 : 0);
    }
    for (int i = 0; i <= 8; ++i) {
        const double x = 20.0 * i;
        auto dude = Thing::create<Dude>(x, 430);
        if (x == 80) continue;
        dude->run(x == 100 ? -45 : 0);
    }
    addTempleAdorns();
}

void Level1::runningCrowd() {
    for (int i = 1; i <= 7; ++i) {
        const double x = 20.0 * i;
        // Two ragged ranks of seven: the rear one starts 10 to 20 above the top and the front one
        // 0 to 10, so no two of a column overlap in depth.
        Thing::create<Dude>(x, -10 - 10 * eng::random01())->run(0);
        Thing::create<Dude>(x, -10 * eng::random01())->run(0);
    }
}

// The places in the description are offsets from the given corner: with a corner at y = 100, an
// altar listed at 160 travels at 260. The button is attached before the altar is returned, so
// callers can hook its signal at once.
AltarBase& Level1::itemAltar(double cornerX, double cornerY, const ItemAltar& altar) {
    auto base = Thing::create<AltarBase>(AltarBase::Settings{.x = cornerX + altar.from.x,
                                                             .y = cornerY + altar.from.y,
                                                             .toX = cornerX + altar.to.x,
                                                             .toY = cornerY + altar.to.y});
    base->attachAltarButton(Thing::create<AltarItemButton>(altar.item()));
    addBurstMinion(*base);
    return *base;
}

void Level1::createChallengeButton(double beginX, double beginY, double endX, double endY) {
    auto base =
        Thing::create<AltarBase>(AltarBase::Settings{.x = beginX,
                                                     .y = beginY,
                                                     .toX = endX,
                                                     .toY = endY,
                                                     .speed = CHALLENGE_BUTTON_SPEED,
                                                     .onOtherCharged = AltarBase::OnOtherCharged::Stay});
    auto button = Thing::create<AltarButton>();
    // The duration is set before the button is attached, so it is in force from the first touch.
    button->chargeDuration = CHALLENGE_BUTTON_CHARGE;
    // The function captures nothing and asks for the world when it fires, so it does not depend on
    // this call's locals.
    button->signalOnCharged.addOnce(guard(), [] {
        if (auto* w = world()) w->screenFlash();
    });
    base->attachAltarButton(button);
    addBurstMinion(*base);
}

// No addBurstMinion here, so these sniffers do not keep the burst open.
void Level1::sniffer(double x, double y) {
    Thing::create<RobotoSniffer>()->setPosition(x, y);
}

void Level1::aRobotopizza(double x, double y) {
    // Starts 10 above the entry's place and walks 52. Its one successor takes the same x and
    // distance but enters at SUCCESSOR_Y.
    pizza({.x = x, .y = y - 10, .distance = 52}, SuccessorOn::Death, {.x = x, .distance = 52});
}

}  // namespace game
