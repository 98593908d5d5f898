/*
 * Builds the timeline of a beach level: fillMinionTimeline calls one burst function after another,
 * and each appends timed entries that later spawn enemies, rocks, weapon altars and camera moves.
 * Delays are relative to the entry before, so the order of calls is the schedule, and a delay of 0
 * means together with the previous entry. Code inside an Action runs when its entry fires; code
 * around it, random draws included, runs once while the timeline is built. Actions that register
 * things with addBurstMinion are marked holdsBurst, and the two must stay in step. Bursts share
 * the camera's state, the road marker and the conveyer stone that the boss entry later removes.
 */
#include "game/levels/beach/Level3.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Random.hpp"
#include "game/CustomRenderer.hpp"
#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/adornments/AdornRock.hpp"
#include "game/adornments/people/Dude.hpp"
#include "game/background/ThemeBeach.hpp"
#include "game/enemies/bosses/crab/DaddyCrab.hpp"
#include "game/enemies/minions/LaseRoboto.hpp"
#include "game/enemies/minions/LaseRobotoStopped.hpp"
#include "game/enemies/minions/RobotoCatapult.hpp"
#include "game/enemies/minions/RobotoConveyer1x2.hpp"
#include "game/enemies/minions/RobotoConveyer3x1.hpp"
#include "game/enemies/minions/RobotoConveyerTsunamiStone.hpp"
#include "game/enemies/minions/RobotoPizza.hpp"
#include "game/enemies/minions/RobotoPizzaRunner.hpp"
#include "game/enemies/minions/RobotoPizzaStopped.hpp"
#include "game/enemies/minions/RobotoSnakeRingHead.hpp"
#include "game/enemies/minions/RobotoSniffer.hpp"
#include "game/enemies/minions/RobotoWhale.hpp"
#include "game/enemies/minions/SuicideRoboto.hpp"
#include "game/enemies/pieces/hideouts/HideoutHole.hpp"
#include "game/hud/vfx/HUDVFX.hpp"
#include "game/items/AltarBase.hpp"
#include "game/items/AltarItemButton.hpp"
#include "game/levels/Wave.hpp"
#include "game/levels/challenge/ComboChallenge.hpp"
#include "game/levels/challenge/DontLetThemHideChallenge.hpp"
#include "game/objects/TsunamiStone.hpp"
#include "game/utils/ArrayOperations.hpp"
#include "game/vfxs/VFXWarning.hpp"
#include "game/weapons/HoldBlue.hpp"
#include "game/weapons/HoldRed.hpp"
#include "game/weapons/HoldYellow.hpp"
#include "game/weapons/TapBlue.hpp"
#include "game/weapons/TapGreen.hpp"
#include "game/weapons/TapRed.hpp"
#include "game/weapons/TapYellow.hpp"

namespace game {

namespace {

/// A weapon class as the altar buttons carry it.
template <typename T>
eng::ClassRef weapon(std::string name) {
    return eng::ClassRef::of<T>(std::move(name));
}

// Runner lines, random obstacles and the hide challenge take their class from here, so changing it
// changes those together. The whales road creates its waiting runners directly and is not
// affected.
eng::ClassRef runner() {
    return Thing::classOf<RobotoPizzaRunner>();
}

// Makes a new instance on each call, so a button does not share its item with another. The class
// must implement IItem, since the dynamic cast gives null for anything else.
std::shared_ptr<IItem> newItem(const eng::ClassRef& cls) {
    return std::dynamic_pointer_cast<IItem>(cls.create());
}

/// A laser robot of the given walk and sweep at world (x, y).
void laseRoboto(double x, double y, const LaseRoboto::Settings& settings, Level& level) {
    // The robot is registered with the burst here, so an action that calls this helper must carry
    // holdsBurst. The stop height in the settings is a world y, like the position.
    auto robot = Thing::create<LaseRoboto>(settings);
    robot->setPosition(x, y);
    level.addBurstMinion(*robot);
}

/// A side laser of the roads: on its wheel, always firing, turned to the heading.
std::shared_ptr<Thing> sideLaser(double x, double y, double rotation) {
    // The laser is only returned, not registered: the first road segment passes it to
    // addBurstMinion, while the third leaves it free. Lasers at the left edge take heading 270 and
    // those at the right edge take 90.
    auto laser = Thing::create<LaseRobotoStopped>(LaseRobotoStopped::Settings{.hasWheel = true});
    laser->setPosition(x, y);
    laser->setRotation(rotation);
    return laser;
}

// Returns the pointer it was given, so a thing can be created, placed and handed to addBurstMinion
// in a single expression.
std::shared_ptr<Thing> at(std::shared_ptr<Thing> thing, double x, double y) {
    thing->setPosition(x, y);
    return thing;
}

}  // namespace

// ---- the level's frame
// --------------------------------------------------------------------------------------

std::shared_ptr<HoldWeapon> Level3::standardHoldWeapon() const {
    return std::make_shared<HoldBlue>();
}

// The flag is set after the base call so that nothing the base does to it can override the value
// chosen here.
void Level3::initLevel() {
    Level::initLevel();
    appearWithHUD = true;
}

// Records just the class; no boss is created at this point, unlike the theme below, which is built
// straight away.
void Level3::fillClasses() {
    bossClass = Thing::classOf<DaddyCrab>();
}

void Level3::fillThemes() {
    theme = std::make_shared<ThemeBeach>();
}

// The base part runs first, then the bursts are appended in playing order with nextBurst between
// neighbours and none after the boss. Moving a burst also moves its camera commands: the second
// whale, for instance, has none and takes the camera as the first whale left it. The hide
// challenge must stay ahead of the boss, because its action fills tsunamiStone.
void Level3::fillMinionTimeline() {
    Level::fillMinionTimeline();
    burstOpening();
    nextBurst();
    burstFirstRunners();
    nextBurst();
    burstFirstWeapons();
    nextBurst();
    burstFirstTsunamiStone();
    nextBurst();
    burstInterlude();
    nextBurst();
    burstPizzasOutOfHoles();
    nextBurst();
    burstConveyers();
    nextBurst();
    burstComboChallenge();
    nextBurst();
    burstFirstWhale();
    nextBurst();
    burstSecondWhale();
    nextBurst();
    burstWhalesRoad();
    nextBurst();
    burstHideChallenge();
    nextBurst();
    burstUpwardRoad();
    nextBurst();
    burstLastWeapons();
    nextBurst();
    burstBoss();
}

// Puts two steps in front of the base class's boss entry: removal of the conveyer stone left from
// the hide challenge, then the camera move. The stone is looked up when the entry fires, not when
// the timeline is built, because at build time it has not been created yet.
void Level3::addTimelineBoss(double delay, BossAt at) {
    addTimelineEntryFunction(0,
                             Action(
                                 [this] {
                                     // Gone already (slid away, destroyed) or never made: nothing to do.
                                     if (auto* conveyer = tsunamiStone.get(); conveyer && !conveyer->killed())
                                         conveyer->die(false);
                                 },
                                 {.label = "killConveyerStone"}),
                             {.y = 0});
    // The third argument is the length of the move, so the camera travels for the same delay that
    // the base call receives. Change the two together.
    addTimelineCameraMove(0, BOSS_CAMERA_MOVE, delay, "easeInOut");
    Level::addTimelineBoss(delay, at);
}

// ---- entry actions
// --------------------------------------------------------------------------------------------

void Level3::createHole(double x, double y) {
    // The result of create is dropped, here and in many actions below, so this code relies on
    // create itself to keep the thing in the world.
    Thing::create<HideoutHole>(x, y);
}

void Level3::createStone(double x, double y) {
    Thing::create<AdornRock>(x, y);
}

Level::Action Level3::createButton(eng::ClassRef item) {
    // The label has to be built before item is moved into the lambda, since the moved-from
    // reference may no longer have its name.
    const std::string label = "createButton " + item.name();
    return Action(
        [item = std::move(item)](double x, double y) {
            // The item is created when the action runs, not when it is built, so an action that
            // fires twice gives two separate items.
            auto button = Thing::create<AltarItemButton>(newItem(item));
            button->setPosition(x, y);
        },
        {.label = label});
}

// The wave is optional: with a null pointer the pizza is placed without belonging to one. When
// given, the pizza must join as it is created so that the wave can count it.
void Level3::createPizzaStoppedWithWave(double x, double y, const std::shared_ptr<Wave>& wave) {
    auto pizza = Thing::create<RobotoPizzaStopped>();
    pizza->setPosition(x, y);
    if (wave) wave->addThing(*pizza);
}

// Two inner laser robots, 64 and 96 px across a 160 px stage, with mirrored sweeps from -20 to 10
// and from 20 to -10. They start 20 px above the current camera top whatever the entry's y; y sets
// just the stop, so an entry at y 0 halts them 20 px below the top edge.
void Level3::createLaserobotoPairDuo(double x, double y) {
    const double top = cameraPosition().y - 20;
    const double stop = y + 20;
    laseRoboto(x + 0.4 * STAGE_W, top,
               {.startAngle = -20,
                .stopAngle = 10,
                .laserRotationSpeed = 20,
                .rearmingRotationSpeed = 20,
                .yToStopAndFire = stop},
               *this);
    laseRoboto(x + 0.6 * STAGE_W, top,
               {.startAngle = 20,
                .stopAngle = -10,
                .laserRotationSpeed = 20,
                .rearmingRotationSpeed = 20,
                .yToStopAndFire = stop},
               *this);
}

// The outer counterpart of the duo, at 20 and 140 px on a 160 px stage, stopping 10 px lower for
// the same y. No start angle is given, so the default of the settings applies and just the stop
// angles are mirrored.
void Level3::createLaserobotoPair(double x, double y) {
    const double top = cameraPosition().y - 20;
    const double stop = y + 30;
    laseRoboto(x + 0.125 * STAGE_W, top, {.stopAngle = -30, .yToStopAndFire = stop}, *this);
    laseRoboto(x + 0.875 * STAGE_W, top, {.stopAngle = 30, .yToStopAndFire = stop}, *this);
}

// ---- placement patterns
// ---------------------------------------------------------------------------------------

void Level3::edgeHoleLeft(double delay) {
    // The hole lands in the leftmost tenth of the stage, 0 to 16 px of 160. The position is drawn
    // while the timeline is built and stays the same if the entry fires again.
    addTimelineEntryFunction(
        delay, Action([this](double x, double y) { createHole(x, y); }, {.label = "createHole"}),
        {.xRatio = 0.1 * eng::random01(), .y = -20});
}

void Level3::edgeHoleRight(double delay) {
    addTimelineEntryFunction(
        delay, Action([this](double x, double y) { createHole(x, y); }, {.label = "createHole"}),
        {.xRatio = 0.9 + 0.1 * eng::random01(), .y = -20});
}

// Places two rocks side by side, at 48 and 112 px of a 160 px stage, leaving the middle open. The
// delay belongs to the first rock; the second has 0 so that both appear together.
void Level3::rockGate(double delay) {
    const Action stone([this](double x, double y) { createStone(x, y); }, {.label = "createStone"});
    addTimelineEntryFunction(delay, stone, {.xRatio = 0.3, .y = -20});
    addTimelineEntryFunction(0, stone, {.xRatio = 0.7, .y = -20});
}

// Every line waits its gap first, the opening one included, so the call lengthens the timeline by
// lines times gap: 4 lines at a gap of 1 fill 4 s, with the first after 1 s.
void Level3::runnerLines(int lines, double gap, std::vector<double> xRatios) {
    createEnemyLinesHelper(
        {.cls = runner(), .xRatios = std::move(xRatios), .timeSpace = gap, .numLines = lines});
}

// One altar per row slides from left to right, each with its own weapon button and each registered
// with the burst. The y parameter goes just into the entry; inside the action, y is the position
// the entry is given on firing, and row.dy shifts each altar from it.
void Level3::altarConvoy(double delay, double y, std::vector<ConvoyRow> rows) {
    addTimelineEntryFunction(
        delay,
        Action(
            [this, rows = std::move(rows)](double x, double y) {
                // From 30 px left of the screen to 120 px past its right edge.
                for (const auto& row : rows) {
                    // x comes from the entry's ratio 0.5, which is 80 px on a 160 px stage, so the
                    // end point is 280, or 120 px beyond the right edge. Changing that ratio would
                    // move the end point too.
                    auto altar = Thing::create<AltarBase>(
                        AltarBase::Settings{.x = -30, .y = y + row.dy, .toX = x + 200, .toY = y + row.dy});
                    altar->attachAltarButton(Thing::create<AltarItemButton>(newItem(row.item)));
                    addBurstMinion(*altar);
                }
            },
            {.label = "altarConvoy", .holdsBurst = true}),
        {.xRatio = 0.5, .y = y});
}

// Two snakes enter from opposite sides, 64 px outside a 160 px stage, with opposite start
// directions and their rows 30 px apart. Their positions are constants, so the entry's own
// position has no effect.
void Level3::snakePair(double delay) {
    addTimelineEntryFunction(
        delay,
        Action(
            [this] {
                addBurstMinion(Thing::create<RobotoSnakeRingHead>(RobotoSnakeRingHead::Settings{
                    .x = 224, .y = 100, .startDir = 90, .startTime = 0, .tailSize = 4}));
                addBurstMinion(Thing::create<RobotoSnakeRingHead>(RobotoSnakeRingHead::Settings{
                    .x = -64, .y = 70, .startDir = 270, .startTime = 0, .tailSize = 4}));
            },
            {.label = "snakePair", .holdsBurst = true}),
        {.y = 0});
}

void Level3::tsunamiStoneAt(double delay, double xRatio, double y) {
    addTimelineEntryFunction(
        delay,
        Action([](double x, double y) { Thing::create<TsunamiStone>(x, y); }, {.label = "TsunamiStone"}),
        {.xRatio = xRatio, .y = y});
}

// Appends one random piece of the upward road. The comparisons are cumulative: a runner pair has a
// chance of 50 percent, a rock 10, a catapult 30 and a whale 10. The choice is made during
// building, so a built timeline keeps its sequence.
void Level3::randomObstacle() {
    const double r = eng::random01();
    if (r < 0.5) {
        // The three draws are separate statements because C++ does not fix the order in which
        // function arguments are evaluated. The ranges, 0.6 to 0.9 and 0.1 to 0.4, keep the two
        // runners at least 0.2 of the stage apart, or 32 px of 160.
        const double wait = 0.75 + 0.25 * eng::random01();
        const double right = 0.6 + 0.3 * eng::random01();
        const double left = 0.1 + 0.3 * eng::random01();
        addTimelineEntry(wait, {.cls = runner(), .xRatio = right});
        addTimelineEntry(0, {.cls = runner(), .xRatio = left});
    } else if (r < 0.6) {
        addTimelineEntry(0.75, {.cls = Thing::classOf<AdornRock>(), .xRatio = 0.1 + 0.8 * eng::random01()});
    } else if (r < 0.9) {
        // Walks 25 px, then arms as soon as it is on screen; free.
        addTimelineEntryFunction(
            0.75,
            Action([](double x, double y) { at(Thing::create<RobotoCatapult>(25.0, 0.0), x, y); },
                   {.label = "RobotoCatapult"}),
            {.xRatio = 0.1 + 0.8 * eng::random01(), .y = -20});
    } else {
        addTimelineEntryFunction(1,
                                 Action([](double x, double y) { at(Thing::create<RobotoWhale>(), x, y); },
                                        {.label = "RobotoWhale"}),
                                 {.xRatio = WHALE_X, .y = -20});
        // Leaves extra room behind the whale: whatever follows waits another half second on top of
        // its own delay.
        delayTimeline(0.5);
    }
}

// ---- burst 1: the opening
// -------------------------------------------------------------------------------------

void Level3::burstOpening() {
    // Each draw splits a fixed span between a left and a right hole. With r1 = 0.25 the left hole
    // comes after 0.3 s and the right one 0.9 s later, and the sum is 1.2 s for every value, so
    // the rhythm of the rock gates does not depend on chance.
    const double r1 = eng::random01();
    const double r2 = eng::random01();
    const double r3 = eng::random01();
    const double r4 = eng::random01();
    const double r5 = eng::random01();
    // One wave object is shared by both calls of the lambda below, so the four stopped pizzas
    // count as a single group. The lambda may capture it by reference because it is called just
    // within this function.
    auto wave = std::make_shared<Wave>(1000, "BETWEEN THE ROCKS");
    const auto stoppedPizzas = [this, &wave](double delay) {
        const auto pizza =
            Action::withExtra([this](double x, double y,
                                     const std::shared_ptr<Wave>& w) { createPizzaStoppedWithWave(x, y, w); },
                              wave, {.label = "createPizzaStoppedWithWave", .wave = wave});
        addTimelineEntryFunction(delay, pizza, {.xRatio = 0.3, .y = -20});
        addTimelineEntryFunction(0, pizza, {.xRatio = 0.7, .y = -20});
    };

    addTimelineEntryFunction(
        0, Action([] { SoundSystemProxy::playBGM("bgm_level3", "bgm_level3_attack"); }, {.label = "music"}),
        {.y = 0});
    addTimelineCameraSetVelocity(0, -50, 2);
    addTimelineEntryFunction(0.5,
                             Action(
                                 [](double x, double y) {
                                     // Two rows of townspeople fleeing down the beach, placed in view pixels.
                                     for (double px : {20, 40, 60, 80, 100, 120, 140, 140})
                                         Thing::create<Dude>(x + px, y - 30)->run(0);
                                     for (double px : {20, 40, 60, 80, 100, 120, 120})
                                         Thing::create<Dude>(x + px, y)->run(0);
                                 },
                                 {.label = "fleeingDudes"}),
                             {.y = 0});
    rockGate(0.5);
    edgeHoleLeft(1.2 * r1);
    edgeHoleRight(1.2 * (1 - r1));
    rockGate(1);
    edgeHoleLeft(1.2 * r2);
    addTimelineEntryFunction(0, createButton(weapon<TapRed>("TapRed")), {.xRatio = 0.5, .y = -20});
    edgeHoleRight(1.2 * (1 - r2));
    rockGate(1);
    // The pizzas take 0.8 s out of the middle here, so the holes share 0.4 s. Together with the
    // next gate's 1 s this keeps the 2.2 s between gates.
    edgeHoleLeft(0.4 * r3);
    stoppedPizzas(0.8);
    edgeHoleRight(0.4 * (1 - r3));
    rockGate(1);
    edgeHoleLeft(1.2 * r4);
    addTimelineEntryFunction(0, createButton(weapon<TapGreen>("TapGreen")), {.xRatio = 0.5, .y = -20});
    edgeHoleRight(1.2 * (1 - r4));
    // A second set of holes follows without a gate between, adding 0.6 s for the holes and 0.6 s
    // for the pizzas. The last gate therefore comes 3.4 s after the one before it instead of 2.2
    // s.
    edgeHoleLeft(0.6 * r5);
    stoppedPizzas(0.6);
    edgeHoleRight(0.6 * (1 - r5));
    // Queued after the second pair, by which time the entries for all four members of the wave
    // have fired.
    addTimelineWaveStart(0, wave);
    rockGate(1);
}

// ---- burst 2: the first runners
// -------------------------------------------------------------------------------

void Level3::burstFirstRunners() {
    const auto catapult = Thing::classOf<RobotoCatapult>();
    addTimelineCameraSetVelocity(0, -50);
    // The length of a camera move does not advance the timeline. The move starts at 1 s and the
    // hole comes with it; the half second below leads to 1.5 s, and each line then waits its 1 s
    // gap, which gives the times noted there.
    addTimelineCameraMove(1, -240, 2, "easeInOut");
    addTimelineEntryFunction(
        0, Action([this](double x, double y) { createHole(x, y); }, {.label = "createHole"}),
        {.xRatio = 0.5, .y = -160});
    // The first lines come at 2.5 s and 3.5 s.
    delayTimeline(0.5);
    runnerLines(2, 1, {0.25, 0.75});
    addTimelineEntry(0, {.cls = catapult, .xRatio = 0.5});
    runnerLines(4, 1, {0.25, 0.75});
    snakePair(0);
    runnerLines(6, 1, {0.25, 0.75});
    addTimelineEntry(0, {.cls = catapult, .xRatio = 0.5});
    runnerLines(2, 1, {0.25, 0.75});
}

// ---- burst 3: the first weapons
// -------------------------------------------------------------------------------

void Level3::burstFirstWeapons() {
    addTimelineCameraStop(0);
    // The rows slide 40 px apart, at 120 and 160 px below the top of the stopped camera.
    altarConvoy(0, 120, {{weapon<TapBlue>("TapBlue"), 0}, {weapon<TapYellow>("TapYellow"), 40}});
}

// ---- burst 4: the first tsunami stone
// -------------------------------------------------------------------------

void Level3::burstFirstTsunamiStone() {
    addTimelineCameraMove(0, -240, 2, "easeInOut");
    // Placed off screen while the camera starts to climb: -140 plus the 240 px of the move leaves
    // the stone 100 px below the top edge.
    tsunamiStoneAt(0, 0.5, -140);
    delayTimeline(1.5);
    runnerLines(4, 1, {0.15, 0.35, 0.65, 0.85});
    // A single line of pizzas closes the burst in the same four columns, 1 s after the last
    // runners.
    createEnemyLinesHelper({.cls = Thing::classOf<RobotoPizza>(),
                            .xRatios = {0.15, 0.35, 0.65, 0.85},
                            .timeSpace = 1,
                            .numLines = 1});
}

// ---- burst 5: the interlude
// -----------------------------------------------------------------------------------

void Level3::burstInterlude() {
    const auto suicide = Thing::classOf<SuicideRoboto>();
    const auto sniffer = Thing::classOf<RobotoSniffer>();
    const Action laser(
        [this](double x, double y) {
            laseRoboto(x, y,
                       {.startAngle = -30,
                        .stopAngle = 30,
                        .laserRotationSpeed = 20,
                        .rearmingRotationSpeed = 100,
                        .yToStopAndFire = y + 40},
                       *this);
        },
        {.label = "LaseRoboto", .holdsBurst = true});
    const Action hole([this](double x, double y) { createHole(x, y); }, {.label = "createHole"});

    // Two moves joined end to end: the second starts after 2 s, just as the first ends, so easing
    // in and then out makes one climb of 420 px.
    addTimelineCameraMove(0, -180, 2, "easeIn");
    addTimelineCameraMove(2, -240, 2, "easeOut");
    // The holes fire at the start of the second move, so just its 240 px count for them: they come
    // to rest about 100 and 110 px below the top edge.
    addTimelineEntryFunction(0, hole, {.xRatio = 0.22, .y = -140});
    addTimelineEntryFunction(0, hole, {.xRatio = 0.22 + 0.53, .y = -130});
    // This delay of 2 s lets the second camera move finish before the first attackers appear.
    addTimelineEntry(2, {.cls = suicide, .xRatio = 0.5});
    addTimelineEntry(0.2, {.cls = suicide, .xRatio = 0.1});
    addTimelineEntry(0.2, {.cls = suicide, .xRatio = 0.9});
    addTimelineEntryFunction(2, laser, {.xRatio = 0.25, .y = -20});
    addTimelineEntryFunction(0, laser, {.xRatio = 0.75, .y = -20});
    // Ten sniffers arrive at once, since each has a delay of 0. The second row stands 10 px higher
    // and so trails the first.
    for (double y : {-20, -30})
        for (double x : {0.1, 0.3, 0.5, 0.7, 0.9}) addTimelineEntry(0, {.cls = sniffer, .xRatio = x, .y = y});
    runnerLines(4, 1, {0.4, 0.6});
}

// ---- burst 6: pizzas out of their holes
// -----------------------------------------------------------------------

void Level3::burstPizzasOutOfHoles() {
    const Action hole([this](double x, double y) { createHole(x, y); }, {.label = "createHole"});
    addTimelineCameraMove(0, -240, 2, "easeInOut");
    tsunamiStoneAt(0, 0.5, -140);
    addTimelineEntryFunction(0, hole, {.xRatio = 0.25, .y = -140});
    addTimelineEntryFunction(0, hole, {.xRatio = 0.75, .y = -140});
    // Waits out the camera move, so the runners start with the holes in place and in the same two
    // columns they come down.
    delayTimeline(2);
    runnerLines(3, 0.8, {0.25, 0.75});
    // The pause adds to the gap of the next group, so its first line comes 3.7 s after the last
    // one. The groups grow from 3 to 4 to 5 lines while the gaps shrink from 0.8 to 0.7 to 0.6 s.
    delayTimeline(3);
    runnerLines(4, 0.7, {0.25, 0.75});
    delayTimeline(3);
    runnerLines(5, 0.6, {0.25, 0.75});
}

// ---- burst 7: three weapons, then conveyers
// -------------------------------------------------------------------

void Level3::burstConveyers() {
    // A 1x2 conveyer with two stopped pizzas, from 10 px above the screen down to the entry's own point on
    // the screen in 5 s; the riders are free.
    const Action pizzaConveyer(
        [this](double x, double y) {
            // The glide is given in screen pixels while the action receives a world position, so
            // the camera is subtracted. It must be read here, when the entry fires, as the camera
            // is moving during this burst.
            const auto cam = cameraPosition();
            const double sx = x - cam.x;
            auto conveyer = Thing::create<RobotoConveyer1x2>(
                RobotoConveyer::Glide{.x = sx, .y = -10, .toX = sx, .toY = y - cam.y, .tweenTime = 5});
            conveyer->attachPiece(0, 0, Thing::create<RobotoPizzaStopped>())
                .attachPiece(0, 1, Thing::create<RobotoPizzaStopped>());
            // Just the conveyer is registered with the burst; the two riders are attached to it
            // but not registered themselves.
            addBurstMinion(*conveyer);
        },
        {.label = "makeNewPizzaConveyer", .holdsBurst = true});
    // Two 3x1 conveyers from the upper corners, each with a catapult that stands and arms 1 to 5 s after it
    // is on screen.
    const Action dualCatapultConveyer(
        [this] {
            const double w = STAGE_W;
            // The two glides mirror each other around the stage: one starts 50 px outside the left
            // edge and ends 20 px inside it, the other does the same on the right.
            for (const auto& glide :
                 {RobotoConveyer::Glide{.x = -50, .y = 20, .toX = 20, .toY = 50, .tweenTime = 2},
                  RobotoConveyer::Glide{.x = w + 50, .y = 20, .toX = w - 20, .toY = 50, .tweenTime = 2}}) {
                auto conveyer = Thing::create<RobotoConveyer3x1>(glide);
                // A 3x1 conveyer has slots 0 to 2 along its first index, so the catapult sits in
                // the middle. Its arming time is drawn for each conveyer as the action runs, so
                // the two seldom fire together.
                conveyer->attachPiece(1, 0, Thing::create<RobotoCatapult>(0.0, 1 + 4 * eng::random01()));
                addBurstMinion(*conveyer);
            }
        },
        {.label = "dualCatapultConveyer", .holdsBurst = true});
    const auto catapult = [this](double delay) {
        addTimelineEntry(delay,
                         {.cls = Thing::classOf<RobotoCatapult>(), .xRatio = 0.4 + 0.2 * eng::random01()});
    };

    addTimelineCameraStop(0);
    altarConvoy(1, 80,
                {{weapon<TapGreen>("TapGreen"), -40},
                 {weapon<HoldRed>("HoldRed"), 0},
                 {weapon<TapYellow>("TapYellow"), 70}});
    addTimelineCameraSetVelocity(0, -30, 2);
    // Each conveyer in the series stops 20 px higher than the last, from 140 up to 40, and the
    // sides alternate, so later ones park above those already on screen.
    addTimelineEntryFunction(2, pizzaConveyer, {.xRatio = 0.3, .y = 140});
    addTimelineEntryFunction(2, pizzaConveyer, {.xRatio = 0.7, .y = 120});
    catapult(1);
    addTimelineEntryFunction(1, pizzaConveyer, {.xRatio = 0.3, .y = 100});
    addTimelineEntryFunction(2, pizzaConveyer, {.xRatio = 0.7, .y = 80});
    catapult(1);
    catapult(2);
    addTimelineEntryFunction(0, pizzaConveyer, {.xRatio = 0.3, .y = 60});
    addTimelineEntryFunction(0, pizzaConveyer, {.xRatio = 0.7, .y = 40});
    catapult(2);
    addTimelineEntryFunction(1, dualCatapultConveyer, {.y = 0});
}

// ---- burst 8: the combo challenge
// -----------------------------------------------------------------------------

void Level3::burstComboChallenge() {
    addTimelineCameraMove(0, -240, 2, "easeInOut");
    tsunamiStoneAt(0, 0.5, -140);
    // The challenge is queued ahead of the runners, snakes and pizzas, so that it is already under
    // way when they arrive.
    addTimelineChallenge(1.5, std::make_shared<ComboChallenge>(11));
    runnerLines(2, 1, {0.25, 0.75});
    addTimelineEntryFunction(
        0,
        Action(
            [this] {
                // The snakes start at 32 and 128 px, just outside the runner columns at 40 and 120
                // px of a 160 px stage. They come together with the second runner line.
                for (double sx : {32, 128})
                    addBurstMinion(Thing::create<RobotoSnakeRingHead>(RobotoSnakeRingHead::Settings{
                        .x = sx, .y = -20, .startDir = 0, .startTime = 0, .tailSize = 3}));
            },
            {.label = "snakesDown", .holdsBurst = true}),
        {.y = 0});
    runnerLines(6, 1, {0.25, 0.75});
    createEnemyLinesHelper(
        {.cls = Thing::classOf<RobotoPizza>(), .xRatios = {0.25, 0.75}, .timeSpace = 1, .numLines = 1});
}

// ---- burst 9: the first whale
// ---------------------------------------------------------------------------------

void Level3::burstFirstWhale() {
    addTimelineCameraMove(1, -240, 2, "easeInOut");
    addTimelineEntryFunction(0,
                             Action(
                                 [this](double x, double y) {
                                     // The entry's x is the middle of the stage, so the stones
                                     // stand at 40 and 120 px with the hole at 80 on a 160 px
                                     // stage. The -170 of the entry leaves them 70 px below the
                                     // top after the climb.
                                     Thing::create<TsunamiStone>(x - 0.25 * STAGE_W, y);
                                     Thing::create<TsunamiStone>(x + 0.25 * STAGE_W, y);
                                     createHole(x, y);
                                 },
                                 {.label = "stonesAroundHole"}),
                             {.xRatio = 0.5, .y = -170});
    // The whale is queued at the start of the move as well, so its -120 becomes 120 px below the
    // top edge when the camera arrives.
    addTimelineEntry(0, {.cls = Thing::classOf<RobotoWhale>(), .xRatio = WHALE_X, .y = -120});
    delayTimeline(0.5);
    runnerLines(5, 0.65, {0.5});
}

// ---- burst 10: the second whale
// -------------------------------------------------------------------------------

void Level3::burstSecondWhale() {
    // This burst gives no camera command, so the whale appears directly within the view. The inner
    // lasers come with it, the outer ones and the warning 1.5 s later, and the first runner at
    // 2.15 s.
    addTimelineEntry(0, {.cls = Thing::classOf<RobotoWhale>(), .xRatio = WHALE_X, .y = 120});
    addTimelineEntryFunction(0,
                             Action([this](double x, double y) { createLaserobotoPairDuo(x, y); },
                                    {.label = "createLaserobotoPairDuo", .holdsBurst = true}),
                             {.xRatio = 0, .y = 0});
    addTimelineEntryFunction(1.5,
                             Action([this](double x, double y) { createLaserobotoPair(x, y); },
                                    {.label = "createLaserobotoPair", .holdsBurst = true}),
                             {.xRatio = 0, .y = 0});
    addTimelineEntryFunction(0,
                             Action(
                                 [](double x, double y) {
                                     // The whale's warning, 10 px left of the entry's point on the screen.
                                     const auto cam = cameraPosition();
                                     // The effect takes screen coordinates, so the camera position
                                     // is subtracted from the entry's world point: at ratio 0.5 of
                                     // 160 px this gives x 70 and y 30.
                                     HUDVFX::make<VFXWarning>(VFXWarning::Settings{.screenX = x - cam.x - 10,
                                                                                   .screenY = y - cam.y});
                                 },
                                 {.label = "VFXWarning"}),
                             {.xRatio = 0.5, .y = 30});
    runnerLines(8, 0.65, {0.5});
    addTimelineEntry(1, {.cls = Thing::classOf<RobotoCatapult>(), .xRatio = 0.5});
}

// ---- burst 11: the whales road
// --------------------------------------------------------------------------------

double Level3::roadRow(double row) {
    // Adds just the difference to the last row, so the trail ends at the requested row whatever it
    // was before: going from 5 to 7.2 adds 2.2. The returned y depends on markY and the row, and
    // higher rows lie further up the road.
    howMuchTrailY += row - howMuchTrailY;
    return markY - ROAD_ROW * howMuchTrailY;
}

// Sets the origin from which the whole road is measured, so this segment must fire before the
// other three. They ignore their own entry height and continue from markY, which makes the rows
// join up even though the camera has moved on by then.
void Level3::roadSegment1(double x, double y) {
    markY = y;
    howMuchTrailY = 0;
    const auto pizza = [x](double ratio, double rowY) {
        at(Thing::create<RobotoPizzaStopped>(), x + STAGE_W * ratio, rowY);
    };
    const auto rock = [x](double ratio, double rowY) { Thing::create<AdornRock>(x + STAGE_W * ratio, rowY); };
    // Shifts a rock to the right by up to 0.01 of the stage, or 1.6 px of 160, enough to break up
    // the pattern without closing a gap.
    const auto q = [] { return 0.01 * eng::random01(); };

    double rowY = roadRow(1);
    pizza(0.2, rowY);
    // A walk of 0 and an arming time of 3 make a catapult that stands still and arms 3 s after it
    // comes on screen.
    at(Thing::create<RobotoCatapult>(0.0, 3.0), x + STAGE_W * 0.5, rowY);
    pizza(0.8, rowY);
    rowY = roadRow(2);
    for (double ratio : {0.25, 0.5, 0.75}) rock(ratio, rowY);
    // The two side lasers are the things in this segment that hold the burst; pizzas, rocks and
    // the catapult are free. They stand half a row apart, so they do not face each other exactly.
    addBurstMinion(sideLaser(x + STAGE_W * 0.1, roadRow(3), 270));
    addBurstMinion(sideLaser(x + STAGE_W * 0.9, roadRow(3.5), 90));
    rowY = roadRow(5);
    pizza(0.15, rowY);
    rock(0.37 + q(), rowY);
    pizza(0.5, rowY);
    rock(0.67 + q(), rowY);
    pizza(0.85, rowY);
    rowY = roadRow(7.2);
    rock(0.14 + q(), rowY);
    pizza(0.375, rowY);
    rock(0.495 + q(), rowY);
    pizza(0.675, rowY);
    rock(0.85 + q(), rowY);
}

void Level3::roadSegment2(double x, double /*y*/) {
    const auto pizza = [x](double ratio, double rowY) {
        at(Thing::create<RobotoPizzaStopped>(), x + STAGE_W * ratio, rowY);
    };
    // The true passed to the runner sets it apart from those in the runner lines. These four are
    // registered with the burst, unlike the one in the next segment.
    const auto waitingRunner = [this, x](double ratio, double rowY) {
        addBurstMinion(at(Thing::create<RobotoPizzaRunner>(true), x + STAGE_W * ratio, rowY));
    };

    double rowY = roadRow(9.2);
    pizza(0.15, rowY);
    pizza(0.85, rowY);
    rowY = roadRow(10.2);
    // It fires where it stands once it has come into view.
    laseRoboto(x + STAGE_W * 0.5, rowY,
               {.startAngle = 45,
                .stopAngle = -45,
                .laserRotationSpeed = 50,
                .rearmingRotationSpeed = 100,
                .yToStopAndFire = rowY},
               *this);
    pizza(0.15, rowY);
    pizza(0.85, rowY);
    waitingRunner(0.12, roadRow(11.2));
    rowY = roadRow(11.7);
    Thing::create<TsunamiStone>(x + STAGE_W * 0.5, rowY);
    createHole(x + STAGE_W * 0.75, rowY);
    waitingRunner(0.12, roadRow(12.45));
    Thing::create<AdornRock>(x + STAGE_W * 0.12, roadRow(13.45));
    rowY = roadRow(14.2);
    at(Thing::create<RobotoWhale>(), x + STAGE_W * WHALE_X, rowY);
    waitingRunner(0.75, rowY);
    Thing::create<AdornRock>(x + STAGE_W * 0.75, roadRow(15.2));
    waitingRunner(0.12, roadRow(16.2));
    Thing::create<AdornRock>(x + STAGE_W * 0.25, roadRow(17.2));
    Thing::create<TsunamiStone>(x + STAGE_W * 0.15, roadRow(17.45));
}

// Nothing in this segment is registered with the burst, the laser and the runner included, which
// is why its entry has no holdsBurst. Registering something here would mean adding the flag there.
void Level3::roadSegment3(double x, double /*y*/) {
    const auto whale = [x](double rowY) {
        // The random part moves each whale to the right by up to 0.05 of the stage, or 8 px of
        // 160.
        at(Thing::create<RobotoWhale>(), x + STAGE_W * (WHALE_X + 0.05 * eng::random01()), rowY);
    };

    whale(roadRow(18.45));
    double rowY = roadRow(19.45);
    Thing::create<TsunamiStone>(x + STAGE_W * 0.55, rowY);
    // createButton returns an action meant for the timeline; here it is called at once with a
    // world position, so the button appears together with the rest of the segment.
    createButton(weapon<TapRed>("TapRed"))(x + STAGE_W * 0.85, rowY);
    createHole(x + STAGE_W * 0.3, roadRow(19.95));
    sideLaser(x + STAGE_W * 0.9, roadRow(20.65), 90);
    Thing::create<AdornRock>(x + STAGE_W * 0.75, roadRow(21.15));
    at(Thing::create<RobotoPizzaRunner>(true), x + STAGE_W * 0.3, roadRow(21.4));
    whale(roadRow(22.4));
    rowY = roadRow(23.9);
    for (double ratio : {0.25, 0.5, 0.75}) Thing::create<TsunamiStone>(x + STAGE_W * ratio, rowY);
}

void Level3::roadSegment4(double x, double /*y*/) {
    at(Thing::create<RobotoWhale>(), x + STAGE_W * (WHALE_X + 0.05 * eng::random01()), roadRow(25.9));
    double rowY = roadRow(28.9);
    for (double ratio : {0.375, 0.625})
        at(Thing::create<RobotoCatapult>(0.0, 3.0), x + STAGE_W * ratio, rowY);
    rowY = roadRow(29.9);
    // The start and stop heights are equal, so the robot has no way to walk. The pair mirrors its
    // sweep from 60 degrees on either side to 0, and both robots hold the burst at the far end of
    // the road.
    laseRoboto(x + STAGE_W * 0.1, rowY,
               {.startAngle = -60,
                .stopAngle = 0,
                .laserRotationSpeed = 20,
                .rearmingRotationSpeed = 50,
                .yToStopAndFire = rowY},
               *this);
    laseRoboto(x + STAGE_W * 0.9, rowY,
               {.startAngle = 60,
                .stopAngle = 0,
                .laserRotationSpeed = 20,
                .rearmingRotationSpeed = 50,
                .yToStopAndFire = rowY},
               *this);
}

void Level3::burstWhalesRoad() {
    auto wave = std::make_shared<Wave>(200, "RAPID REFLEXES");
    // The path enters 20 px left of the stage, loops up and back down in the middle and leaves 20
    // px past the right edge.
    const Trail trail = {{64, 70}, {64, 20}, {96, 20}, {96, 70}, {STAGE_W + 20, 70}};
    const auto copter =
        createAHelicopterFunction({.originX = -20, .originY = 70, .trail = trail, .wave = wave});

    addTimelineCameraSetVelocity(0, -20, 2);
    addTimelineEntryFunction(0,
                             Action([this](double x, double y) { roadSegment1(x, y); },
                                    {.label = "roadSegment1", .holdsBurst = true}),
                             {.xRatio = 0, .y = -20});
    // Five copters follow the same trail, 0.7 s apart, and share one wave. The wave start is
    // queued behind the last of them.
    addTimelineEntryFunction(5, copter);
    for (int i = 0; i < 4; ++i) addTimelineEntryFunction(0.7, copter);
    addTimelineWaveStart(0, wave);
    // The segments are placed by row, not by time, so these delays do not open gaps in the road.
    // They must still be short enough for a segment to be placed before the camera reaches its
    // rows.
    addTimelineEntryFunction(3,
                             Action([this](double x, double y) { roadSegment2(x, y); },
                                    {.label = "roadSegment2", .holdsBurst = true}),
                             {.xRatio = 0, .y = -20});
    addTimelineEntryFunction(
        8, Action([this](double x, double y) { roadSegment3(x, y); }, {.label = "roadSegment3"}),
        {.xRatio = 0, .y = -20});
    addTimelineEntryFunction(5,
                             Action([this](double x, double y) { roadSegment4(x, y); },
                                    {.label = "roadSegment4", .holdsBurst = true}),
                             {.xRatio = 0, .y = -20});
}

// ---- burst 12: the hide challenge
// -----------------------------------------------------------------------------

void Level3::burstHideChallenge() {
    std::vector<int> columns = {0, 1, 2, 3, 4};
    // The shuffled order is used twice, for the holes and then for the runners. The i-th hole
    // comes i seconds after the challenge starts and the i-th runner at 7 + i, so each runner
    // follows the hole of its own column by 7 s.
    ArrayOperations::randomSort(columns);

    addTimelineCameraSetVelocity(0, -30, 1);
    addTimelineChallenge(1, std::make_shared<DontLetThemHideChallenge>(5));
    for (int p : columns)
        addTimelineEntry(1, {.cls = Thing::classOf<HideoutHole>(), .xRatio = 0.1 + 0.2 * p});
    addTimelineCameraSetVelocity(1, -15, 1);
    delayTimeline(1);
    for (int p : columns) addTimelineEntry(1, {.cls = runner(), .xRatio = 0.1 + 0.2 * p});
    runnerLines(1, 1, {0.1, 0.3, 0.5, 0.7, 0.9});
    delayTimeline(4);
    addTimelineCameraMove(0, -160, 2, "easeOut");
    addTimelineEntryFunction(
        0,
        Action(
            [this](double x, double y) {
                // Offered to the challenge, not held.
                for (double ratio : {0.1, 0.3, 0.5, 0.7, 0.9}) {
                    const double hx = x + STAGE_W * ratio;
                    // Each column gets two holes: one within 10 px of the entry's height and one
                    // 35 to 55 px above it, so they cannot share a spot. The offsets are drawn
                    // when the action runs, and the camera's climb of 160 px carries the holes
                    // down into view.
                    addChallengeMinion(*Thing::create<HideoutHole>(hx, y - 10 + 20 * eng::random01()));
                    addChallengeMinion(*Thing::create<HideoutHole>(hx, y - 35 - 20 * eng::random01()));
                }
            },
            {.label = "challengeHoles"}),
        {.xRatio = 0, .y = 0});
    addTimelineEntryFunction(1,
                             Action([this] { tsunamiStone = Thing::create<RobotoConveyerTsunamiStone>(); },
                                    {.label = "conveyerStone"}),
                             {.y = 0});
    delayTimeline(0.75);
    const auto column = [] {
        // Multiplying by 5 and cutting off the fraction gives columns 0 to 4: a draw of 0.47
        // becomes 2.35, then 2, then ratio 0.5. The cap of 4 covers a draw of exactly 1, which
        // would otherwise land outside the stage at 1.1.
        return 0.1 + 0.2 * static_cast<double>(std::min(4, static_cast<int>(5 * eng::random01())));
    };
    for (int i = 0; i < 10; ++i) {
        const double wait = 0.5 + eng::random01();
        addTimelineEntry(wait, {.cls = runner(), .xRatio = column()});
    }
    // The second ten come closer together: waits of 0.5 to 1 s, against 0.5 to 1.5 s for the first
    // ten.
    for (int i = 0; i < 10; ++i) {
        const double wait = 0.5 + 0.5 * eng::random01();
        addTimelineEntry(wait, {.cls = runner(), .xRatio = column()});
    }
    addTimelineEntryFunction(4,
                             Action(
                                 [] {
                                     // The signals are fetched when the entry fires and may be
                                     // null, in which case nothing is dispatched. The entry comes
                                     // 4 s after the last runner, which leaves it time to reach a
                                     // hole.
                                     if (auto* signals = GameplayWorld::currentSignals())
                                         signals->allHideoutsShouldExplodeTheirGuestsSignal.dispatch();
                                 },
                                 {.label = "explodeHiddenGuests"}),
                             {.y = 0});
}

// ---- burst 13: the upward road
// --------------------------------------------------------------------------------

void Level3::burstUpwardRoad() {
    addTimelineCameraSetVelocity(0, -40);
    delayTimeline(2);
    // The pieces are chosen while the timeline is built and each adds its own delay, so the length
    // of this stretch varies from one build to the next.
    for (int i = 0; i < 15; ++i) randomObstacle();
    addTimelineEntryFunction(
        1.75,
        Action(
            [this](double x, double y) {
                // One altar's path and whether it is limited. A limited altar holds the burst and
                // is broken by a timer; the other is free and has no timer.
                struct Trip {
                    eng::ClassRef item;
                    double x1, y1, x2, y2;
                    bool limited;
                };
                // With the entry at 120 px the altars start at 20, 60 and 100 px below the top.
                // Their end points lie 1000 px to the right, far outside the stage, so the 40 px
                // drop of the first two is hardly seen: about 7 px by the right edge of a 160 px
                // stage.
                const Trip trips[] = {{weapon<TapGreen>("TapGreen"), x - 20, y - 100, x + 1000, y - 60, true},
                                      {weapon<HoldBlue>("HoldBlue"), x - 25, y - 60, x + 1000, y - 20, true},
                                      {weapon<TapBlue>("TapBlue"), x - 25, y - 20, x + 1000, y - 20, false}};
                for (const auto& trip : trips) {
                    auto altar = Thing::create<AltarBase>(
                        AltarBase::Settings{.x = trip.x1, .y = trip.y1, .toX = trip.x2, .toY = trip.y2});
                    altar->attachAltarButton(Thing::create<AltarItemButton>(newItem(trip.item)));
                    // Skips both the registration and the timer, so the third altar neither holds
                    // the burst nor is broken by it.
                    if (!trip.limited) continue;
                    addBurstMinion(*altar);
                    // Breaks after its time even while its button is held.
                    CustomRenderer::instance().gameClock().delayedCall(
                        LIMITED_ALTAR_TIME, [ref = eng::Ref<Thing>(altar)] {
                            if (auto* a = ref.get(); a && !a->killed()) a->die(false);
                        });
                }
            },
            {.label = "altarTrio", .holdsBurst = true}),
        {.xRatio = 0, .y = 120});
    delayTimeline(1);
    for (int i = 0; i < 3; ++i) randomObstacle();
    snakePair(0);
    for (int i = 0; i < 10; ++i) randomObstacle();
}

// ---- burst 14: the last weapons
// -------------------------------------------------------------------------------

void Level3::burstLastWeapons() {
    // The upward road leaves the camera moving, and the altars need a still view, so it is stopped
    // before the convoy is queued.
    addTimelineCameraStop(0);
    altarConvoy(1, 120, {{weapon<HoldYellow>("HoldYellow"), 0}, {weapon<TapRed>("TapRed"), 40}});
}

// ---- burst 15: the crab
// ---------------------------------------------------------------------------------------

void Level3::burstBoss() {
    addTimelineEntryFunction(0, Action([] { SoundSystemProxy::stopBGM(2); }, {.label = "musicFadeOut"}),
                             {.y = 0});
    // This reaches the override above, so the conveyer stone is removed and the camera move starts
    // before the base class adds the boss. The music begins to fade at the same moment, as none of
    // those steps has a delay of its own.
    addTimelineBoss(BOSS_DELAY);
}

}  // namespace game
