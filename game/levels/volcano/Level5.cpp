/*
 * Fills the timeline of a level of 26 bursts, from a climb up a ground path to a boss. The methods
 * that fillMinionTimeline calls mostly register closures, which do their work later, when the
 * timeline reaches them. Entries therefore pass data on through members: one closure stores a
 * height, a ground or a mole set and a later one reads it, so their order matters. State that
 * lasts over several bursts sits in shared blocks such as Ring and LavaWave, and each burst that
 * needs the per-frame motion registers it again.
 */
#include "game/levels/volcano/Level5.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>
#include <utility>

#include "engine/core/Random.hpp"
#include "game/CameraDirector.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerState.hpp"
#include "game/GameplayWorld.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/Thing.hpp"
#include "game/background/ThemeVolcano.hpp"
#include "game/enemies/bosses/hand/BattleGround.hpp"
#include "game/enemies/bosses/hand/DaddyHand.hpp"
#include "game/enemies/generators/Generator.hpp"
#include "game/enemies/generators/GroundGenerator.hpp"
#include "game/enemies/hazards/FireBallSpot.hpp"
#include "game/enemies/minions/BrawnyRoboto.hpp"
#include "game/enemies/minions/LaseRoboto.hpp"
#include "game/enemies/minions/LaseRobotoStopped.hpp"
#include "game/enemies/minions/RobotoCatapult.hpp"
#include "game/enemies/minions/RobotoConveyer1x1.hpp"
#include "game/enemies/minions/RobotoConveyer3x1.hpp"
#include "game/enemies/minions/RobotoPizza.hpp"
#include "game/enemies/minions/RobotoPizzaRunner.hpp"
#include "game/enemies/minions/RobotoPizzaStopped.hpp"
#include "game/enemies/minions/SuicideRoboto.hpp"
#include "game/enemies/pieces/MoleHole.hpp"
#include "game/enemies/pieces/MoleHoleSet.hpp"
#include "game/items/AltarBase.hpp"
#include "game/items/AltarBaseRandomItem.hpp"
#include "game/items/AltarItemButton.hpp"
#include "game/levels/Wave.hpp"
#include "game/levels/challenge/ComboChallenge.hpp"
#include "game/levels/challenge/WhackamoleChallenge.hpp"
#include "game/objects/grounds/GroundSet.hpp"
#include "game/objects/grounds/SafeGround.hpp"
#include "game/weapons/HoldBlue.hpp"
#include "game/weapons/HoldGreen.hpp"
#include "game/weapons/HoldRed.hpp"
#include "game/weapons/HoldYellow.hpp"
#include "game/weapons/IItem.hpp"
#include "game/weapons/TapBlue.hpp"
#include "game/weapons/TapGreen.hpp"
#include "game/weapons/TapRed.hpp"
#include "game/weapons/TapYellow.hpp"

namespace game {

namespace {

// Formats a number for the entry labels without trailing zeros: 80.0 gives 80 and 0.25 gives 0.25.
std::string num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

template <typename T>
eng::ClassRef weapon(const char* name) {
    return eng::ClassRef::of<T>(name);
}

// Null when no world is current or it has no camera director; callers test this and skip just the
// camera move.
CameraDirector* runningCamera() {
    auto* world = GameplayWorld::current();
    return world ? world->cameraDirector() : nullptr;
}

/// A laser robot walking down from its start to world y stopY; it holds the burst.
struct LaserAt {
    double x = 0;
    double stopY = 0;
    double startAngle = 0;
    double stopAngle = 0;
    // Empty keeps the robot's default speeds; a value replaces both its sweeping and its rearming
    // speed.
    std::optional<double> rotationSpeed{};
};

}  // namespace

// ---- hooks ----------------------------------------------------------------------------------------------

std::shared_ptr<HoldWeapon> Level5::standardHoldWeapon() const {
    return std::make_shared<HoldBlue>();
}

void Level5::initLevel() {
    Level::initLevel();
    appearWithHUD = true;
    isGroundSafe = false;
    // The title comes from an entry of the opening, not at 0.
    appearWithLevelTitle = false;
}

void Level5::fillClasses() {
    Level::fillClasses();
    bossClass = Thing::classOf<DaddyHand>();
}

void Level5::fillThemes() {
    theme = std::make_shared<ThemeVolcano>();
}

// Some burst methods call nextBurst themselves, but each leaves its last burst open for the
// separator here to close. Between burstRotatingGrounds(false) and burstMolesIntroduction there is
// none, so the first ring's fourth burst and the mole lanes share burst 6.
void Level5::fillMinionTimeline() {
    Level::fillMinionTimeline();
    addTimelineEntryFunction(0, {[] { SoundSystemProxy::stopBGM(0); }, {.label = "musicStop"}}, {.y = 0});
    burstVolcanoIntro();
    nextBurst();
    burstRotatingGrounds(false);
    burstMolesIntroduction();
    nextBurst();
    challengeMoles(20, 10, 20);
    nextBurst();
    burstGroundFall();
    nextBurst();
    burstSideFall();
    nextBurst();
    challengeSideFall();
    nextBurst();
    burstSuicidalLava();
    nextBurst();
    burstRotatingGrounds(true);
    nextBurst();
    burstHand();
    // The last burst is empty: the level is won as soon as the hand is gone.
    nextBurst();
}

// Angles are in radians and y grows downwards, so a rising angle turns clockwise: around (160,
// 100) with radius 50, angle 0 gives (210, 100) and pi / 2 gives (160, 150).
void Level5::setInCircle(eng::GameObject& object, double angle, double radius, double centerX,
                         double centerY) {
    object.setPosition(centerX + radius * std::cos(angle), centerY + radius * std::sin(angle));
}

// ---- the opening (bursts 1 and 2) ---------------------------------------------------------------------

const std::vector<Level5::OpeningAltar>& Level5::openingAltars() {
    // Built on the first call and shared by every Level5 after that. The numbers are offsets from
    // the entry's point, which burstOpening puts at y 90, so the rows run at 30, 70, 110 and 150,
    // each starting 5 px further left.
    static const std::vector<OpeningAltar> altars = {
        {.weapon = weapon<TapGreen>("TapGreen"), .fromX = 0, .fromY = -60, .toX = 1000, .toY = -60},
        {.weapon = weapon<TapBlue>("TapBlue"), .fromX = -5, .fromY = -20, .toX = 1000, .toY = -20},
        {.weapon = weapon<TapYellow>("TapYellow"), .fromX = -10, .fromY = 20, .toX = 1000, .toY = 20},
        {.weapon = weapon<TapRed>("TapRed"), .fromX = -15, .fromY = 60, .toX = 1000, .toY = 60},
    };
    return altars;
}

void Level5::burstVolcanoIntro() {
    burstOpening();
    nextBurst();
    burstHeavyRobot();
}

// The path entry goes first because the climb, the fire ball spots and the pizzas read heights it
// stores; the climb has the same delay of 0.
void Level5::burstOpening() {
    addTimelineEntryFunction(0, volcanoPathEntry());
    addTimelineEntryFunction(0, openingClimbEntry(), {.y = 0});
    addTimelineEntryFunction(2, openingAltarsEntry(), {.xRatio = -0.2, .y = 90});
    addTimelineEntryFunction(1, openingFireBallSpotsEntry(), {.y = 0});
    // The entries above use up 0 + 0 + 2 + 1 = 3 s, so this delay puts the title at TITLE_AT.
    addTimelineShowLevelTitle(TITLE_AT - 3);
    addTimelineEntryFunction(0, {[] { SoundSystemProxy::playBGM(MUSIC, MUSIC_INTRO); }, {.label = "music"}},
                             {.y = 0});
    addTimelineEntryFunction(0, openingPizzasEntry(), {.y = 0});
}

void Level5::burstHeavyRobot() {
    addTimelineEntry(0, {.cls = Thing::classOf<BrawnyRoboto>(), .xRatio = 0.5});
}

Level::Action Level5::volcanoPathEntry() {
    return Action(
        [this](double, double y) {
            // Three sets made at one point, touching each other row to row: 23 rows in all.
            const double x = W / 2;
            const double at = y + 240;
            // A row lies at at + TILE * (row - pivot). The base thus fills 9 to 0 tiles above the
            // point, the neck 17 to 10 and the top block 22 to 18. Changing a row count means
            // changing the pivots above it too, or the sets part or overlap.
            auto base = GroundSet::makeMatrix(x, at, 6, 10, 2.5, 9);
            auto neck = GroundSet::makeMatrix(x, at, 3, 8, 1, 17);
            auto top = GroundSet::makeMatrix(x, at, 6, 5, 2.5, 22);
            volcanoPath_ = {eng::Ref<GroundSet>(base), eng::Ref<GroundSet>(neck), eng::Ref<GroundSet>(top)};
            neckTopY_ = at + TILE * (0 - 17);
            topBlockTopY_ = at + TILE * (0 - 22);
        },
        {.label = "volcanoPath"});
}

Level::Action Level5::openingClimbEntry() {
    return Action(
        [this] {
            // The height is read when the entry runs, not when the timeline is filled, so it is
            // the one the path entry has just stored.
            if (auto* camera = runningCamera())
                camera->tweenTo(camera->x(), topBlockTopY_ - TILE, OPENING_CLIMB_TIME, "easeInOut");
        },
        {.label = "cameraClimb"});
}

Level::Action Level5::openingAltarsEntry() {
    return Action(
        [](double x, double y) {
            for (const auto& route : openingAltars()) {
                auto altar = Thing::create<AltarBase>(AltarBase::Settings{
                    .x = x + route.fromX, .y = y + route.fromY, .toX = x + route.toX, .toY = y + route.toY});
                // The item is created here from its class, so each altar gets its own; the cast
                // gives null for a class that is not an IItem.
                altar->attachAltarButton(
                    Thing::create<AltarItemButton>(std::dynamic_pointer_cast<IItem>(route.weapon.create())));
            }
        },
        {.label = "tapAltars"});
}

Level::Action Level5::openingFireBallSpotsEntry() {
    return Action(
        [this] {
            auto s1 = Thing::create<FireBallSpot>(0.1 * W, neckTopY_ + 120, FIREBALL_PERIOD);
            auto s2 = Thing::create<FireBallSpot>(0.9 * W, neckTopY_ + 40, FIREBALL_PERIOD);
            auto s3 = Thing::create<FireBallSpot>(0.89 * W, neckTopY_ + 180, FIREBALL_PERIOD);
            // Spots 1 and 3 target each other, while spot 2 targets spot 1 and is itself no
            // target. All three must exist first.
            s1->addFireBallDestiny(s3);
            s2->addFireBallDestiny(s1);
            s3->addFireBallDestiny(s1);
        },
        {.label = "fireBallSpots"});
}

Level::Action Level5::openingPizzasEntry() {
    return Action(
        [this] {
            // The outer two walk further down; disarmed, all flee to the nearer side.
            for (const auto& [ratio, walk] :
                 std::vector<std::pair<double, double>>{{0.2, 110}, {0.4, 80}, {0.6, 80}, {0.8, 110}}) {
                auto pizza =
                    Thing::create<RobotoPizza>(RobotoPizza::Settings{.distance = walk, .runUp = false});
                pizza->setPosition(ratio * W, topBlockTopY_ - 80);
                addBurstMinion(*pizza);
            }
        },
        {.label = "fourPizzas", .holdsBurst = true});
}

// ---- laser robots --------------------------------------------------------------------------------------

namespace {

void makeLaser(Level& level, double topY, const LaserAt& at) {
    LaseRoboto::Settings settings{
        .startAngle = at.startAngle, .stopAngle = at.stopAngle, .yToStopAndFire = at.stopY};
    // One value sets both speeds, so the robot rearms at the rate it sweeps; without it the
    // Settings defaults stay.
    if (at.rotationSpeed) {
        settings.laserRotationSpeed = *at.rotationSpeed;
        settings.rearmingRotationSpeed = *at.rotationSpeed;
    }
    auto robot = Thing::create<LaseRoboto>(settings);
    robot->setPosition(at.x, topY - 20);
    level.addBurstMinion(*robot);
}

}  // namespace

Level::Action Level5::createLaserobotoPair() {
    return Action(
        [this](double, double y) {
            // Read when the entry runs, so the robots start just above a view that may still be
            // moving. The two calls mirror each other in x and in the angle's sign.
            const double top = Level::cameraPosition().y;
            makeLaser(*this, top, {.x = 0.125 * W, .stopY = y + 30, .startAngle = 0, .stopAngle = -30});
            makeLaser(*this, top, {.x = 0.875 * W, .stopY = y + 30, .startAngle = 0, .stopAngle = 30});
        },
        {.label = "createLaserobotoPair", .holdsBurst = true});
}

Level::Action Level5::createLaserobotoPairDuo() {
    return Action(
        [this](double, double y) {
            const double top = Level::cameraPosition().y;
            makeLaser(
                *this, top,
                {.x = 0.25 * W, .stopY = y + 20, .startAngle = -40, .stopAngle = 0, .rotationSpeed = 20});
            makeLaser(
                *this, top,
                {.x = 0.75 * W, .stopY = y + 20, .startAngle = 40, .stopAngle = 0, .rotationSpeed = 20});
        },
        {.label = "createLaserobotoPairDuo", .holdsBurst = true});
}

// ---- the turning rings (bursts 3 to 6 and 21 to 24) ----------------------------------------------------

namespace {

// A hair under 2 pi / 3 and a hair over 4 pi / 3: the first ring's pairs are not quite evenly spread.
constexpr double FIRST_RING_B = 2.094185662882956;
constexpr double FIRST_RING_C = 4.18899964429663;

}  // namespace

Level5::Ring Level5::ringPieces(bool insane) {
    Ring ring;
    ring.insane = insane;
    if (insane) {
        ring.pairAngles = {0, M_PI / 2, M_PI, 3 * M_PI / 2};
    } else {
        ring.pairAngles = {0, FIRST_RING_B, FIRST_RING_C};
        // Each spot lies halfway between two pairs: pi / 3 between the first and second, pi
        // between the second and third, -pi / 3 between the third and the first.
        ring.spotAngles = {M_PI / 3, M_PI, -M_PI / 3};
    }
    return ring;
}

// Places each piece from one running angle instead of nudging it from its last position, so the
// spacing holds. The angle belongs to the level, not the ring: the second ring goes on from where
// the first stopped. With dt 0 the pieces are put in place without turning.
void Level5::rotationUpdate(Ring& ring, double dt) {
    rotater += (ring.insane ? INSANE_RING_SPEED : RING_SPEED) * dt;
    // Index i ties a piece to its angle, so a piece that is gone leaves a gap and the others keep
    // their places.
    for (std::size_t i = 0; i < ring.pairs.size() && i < ring.pairAngles.size(); ++i)
        if (auto* set = ring.pairs[i].get())
            setInCircle(*set, rotater + ring.pairAngles[i], RING_RADIUS, ring.centerX, ring.centerY);
    for (std::size_t i = 0; i < ring.spots.size() && i < ring.spotAngles.size(); ++i)
        if (auto* spot = ring.spots[i].get(); spot && !spot->killed())
            setInCircle(*spot, rotater + ring.spotAngles[i], RING_RADIUS, ring.centerX, ring.centerY);
}

Level::Action Level5::ringBuildEntry(const std::shared_ptr<Ring>& ring) {
    return Action(
        [this, ring](double x, double y) {
            ring->centerX = x;
            ring->centerY = y + RING_CENTER_DOWN;
            if (!ring->insane) {
                GroundSet::makeMatrix(ring->centerX, ring->centerY, 2, 2, 0.5, 0.5);
                auto altar = Thing::create<AltarBaseRandomItem>(
                    AltarBase::Settings{.x = ring->centerX, .y = ring->centerY},
                    std::vector<eng::ClassRef>{weapon<HoldBlue>("HoldBlue"), weapon<HoldRed>("HoldRed")});
                ring->altar = eng::Ref<AltarBaseRandomItem>(altar);
            }
            ring->pairs.clear();
            // These positions are temporary: the rotationUpdate call at the end puts the pairs,
            // and the first ring's spots, on the circle.
            for (std::size_t i = 0; i < ring->pairAngles.size(); ++i)
                ring->pairs.emplace_back(GroundSet::makeMatrix(x, y, 2, 1, 0.5, 0));
            ring->spots.clear();
            if (!ring->insane) {
                for (const auto& [sx, sy] : std::vector<std::pair<double, double>>{
                         {0.12 * W, y + 80}, {0.85 * W, y + 80}, {0.15 * W, y + 200}})
                    ring->spots.emplace_back(Thing::create<FireBallSpot>(sx, sy, FIREBALL_PERIOD));
            } else {
                for (int i = 0; i < 5; ++i) {
                    // Drawn in two statements to fix which draw is x and which is y; the
                    // evaluation order of call arguments is unspecified.
                    const double r1 = eng::random01();
                    const double r2 = eng::random01();
                    auto spot = Thing::create<FireBallSpot>(ring->centerX - 20 + 40 * r1,
                                                            ring->centerY - 20 + 40 * r2, FIREBALL_PERIOD);
                    if (i == 0)
                        spot->addFireBallDestiny(
                            Thing::create<FireBallSpot>(W - 10, y + 240, FIREBALL_PERIOD));
                    if (i == 2)
                        spot->addFireBallDestiny(Thing::create<FireBallSpot>(10, y + 240, FIREBALL_PERIOD));
                    // Kept out of spots, the list rotationUpdate walks, so these stay where they
                    // were made.
                    ring->lavaSpots.emplace_back(spot);
                }
            }
            GroundSet::makeMatrix(x, y, 6, 3, 2.5, 0.5);
            rotationUpdate(*ring, 0);
        },
        {.label = ring->insane ? "secondRing" : "firstRing"});
}

void Level5::addRingUpdate(double delay, const std::shared_ptr<Ring>& ring) {
    addTimelineUpdate(delay, [this, ring](double dt) { rotationUpdate(*ring, dt); });
}

Level::Action Level5::returningCarrier(Carrier carrier) {
    return Action([this, carrier] { madeReturningCarrier(carrier, HoldsBurst::Yes); },
                  {.label = "returningCarrier (" + num(carrier.x) + ", " + num(carrier.y) + ")->(" +
                            num(carrier.toX) + ", " + num(carrier.toY) + ")",
                   .holdsBurst = true});
}

// Makes at most two carriers per path. The first, with Yes, holds the burst and hooks its death;
// the hook passes No, and that second carrier does neither, which ends the chain.
void Level5::madeReturningCarrier(const Carrier& carrier, HoldsBurst holds) {
    auto made = Thing::create<RobotoConveyer3x1>(RobotoConveyer::Glide{
        .x = carrier.x, .y = carrier.y, .toX = carrier.toX, .toY = carrier.toY, .tweenTime = CARRIER_GLIDE});
    for (int line = 0; line < 3; ++line) made->attachPiece(line, 0, Thing::create<RobotoPizzaStopped>());
    if (holds == HoldsBurst::Yes) {
        addBurstMinion(*made);
        // Its death (not its flight) brings one more along the same path, once.
        made->signalDead().addOnce(guard(),
                                   [this, carrier] { madeReturningCarrier(carrier, HoldsBurst::No); });
    }
}

// One Ring serves all four bursts. The method ends without nextBurst, so whatever the caller adds
// next lands in the fourth burst.
void Level5::burstRotatingGrounds(bool insane) {
    auto ring = std::make_shared<Ring>(ringPieces(insane));
    rings_.push_back(ring);
    ringFirstBurst(ring);
    nextBurst();
    ringSecondBurst(ring);
    nextBurst();
    ringThirdBurst(ring);
    nextBurst();
    ringFourthBurst(ring);
}

void Level5::ringFirstBurst(const std::shared_ptr<Ring>& ring) {
    const auto pizza = Thing::classOf<RobotoPizza>();
    addTimelineCameraMove(0, -300, 8, "easeInOut");
    addTimelineEntryFunction(0, ringBuildEntry(ring), {.xRatio = 0.5, .y = -300});
    addRingUpdate(3, ring);
    // Comes at 3 + 6 = 9 s, one second after the 8 s camera move has ended; the last of the five
    // comes at 15 s.
    addTimelineEntry(6, {.cls = pizza, .xRatio = 0.1});
    for (double x : {0.3, 0.5, 0.7, 0.9}) addTimelineEntry(1.5, {.cls = pizza, .xRatio = x});
}

void Level5::ringSecondBurst(const std::shared_ptr<Ring>& ring) {
    const auto pizza = Thing::classOf<RobotoPizza>();
    const auto catapult = Thing::classOf<RobotoCatapult>();
    addRingUpdate(0, ring);
    addTimelineEntryFunction(1, returningCarrier({.x = -0.2 * W, .y = -40, .toX = 0.2 * W, .toY = 80}));
    addTimelineEntryFunction(0, returningCarrier({.x = 1.2 * W, .y = -40, .toX = 0.8 * W, .toY = 80}));
    // The left half comes first and its mirror image 2 s later: 0.25, 0.1 and 0.4 against 0.6,
    // 0.75 and 0.9.
    addTimelineEntry(2, {.cls = pizza, .xRatio = 0.25});
    addTimelineEntry(0, {.cls = pizza, .xRatio = 0.1});
    addTimelineEntry(0, {.cls = catapult, .xRatio = 0.4});
    addTimelineEntry(2, {.cls = catapult, .xRatio = 0.6});
    addTimelineEntry(0, {.cls = pizza, .xRatio = 0.75});
    addTimelineEntry(0, {.cls = pizza, .xRatio = 0.9});
}

void Level5::ringThirdBurst(const std::shared_ptr<Ring>& ring) {
    const auto pizza = Thing::classOf<RobotoPizza>();
    const auto catapult = Thing::classOf<RobotoCatapult>();
    addRingUpdate(0, ring);
    if (!ring->insane) {
        addTimelineEntry(0.5, {.cls = pizza, .xRatio = 0.1});
        addTimelineEntry(0, {.cls = catapult, .xRatio = 0.4});
        addTimelineEntry(0, {.cls = catapult, .xRatio = 0.6});
        addTimelineEntry(0, {.cls = pizza, .xRatio = 0.9});
        return;
    }
    addTimelineEntryFunction(0, createLaserobotoPair(), {.y = 20});
    addTimelineEntry(1, {.cls = pizza, .xRatio = 0.4});
    addTimelineEntry(0, {.cls = pizza, .xRatio = 0.6});
    addTimelineEntryFunction(1, createLaserobotoPairDuo(), {.y = 0});
    addTimelineEntry(1, {.cls = pizza, .xRatio = 0.4, .y = -35});
    addTimelineEntry(0, {.cls = pizza, .xRatio = 0.6, .y = -35});
    addTimelineEntry(3, {.cls = pizza, .xRatio = 0.1, .y = -35});
    addTimelineEntry(0, {.cls = pizza, .xRatio = 0.9, .y = -35});
}

// Adds no enemies, just the turning. For the first ring, burstMolesIntroduction then fills this
// same burst, so the ring still turns while the lanes are built.
void Level5::ringFourthBurst(const std::shared_ptr<Ring>& ring) {
    addRingUpdate(0, ring);
}

// Null for a lane out of range, before moleLanesEntry has filled the list, and once the set is
// gone; callers must test it.
MoleHoleSet* Level5::laneMoles(std::size_t lane) const {
    return lane < laneMoles_.size() ? laneMoles_[lane].get() : nullptr;
}

MoleHoleSet* Level5::platformMoles() const {
    return platformMoles_.get();
}

MoleHoleSet* Level5::challengeMoleSet() const {
    return challengeMoles_.get();
}

// ---- the mole lanes and the whack-a-mole challenge (bursts 6 to 8) -------------------------------------

void Level5::burstMolesIntroduction() {
    addTimelineEntryFunction(0, moleLanesEntry(), {.xRatio = 0.5, .y = 0});
    delayTimeline(1);
    // One wave covers both groups of runners, 2 lines and then 8 quicker ones, and is started
    // after both have been added, as in the other wave bursts.
    auto wave = std::make_shared<Wave>(LANE_WAVE_AWARD, LANE_WAVE_MESSAGE);
    const auto runner = Thing::classOf<RobotoPizzaRunner>();
    createEnemyLinesHelper(
        {.cls = runner, .xRatios = {0.4, 0.6}, .timeSpace = 2, .numLines = 2, .wave = wave});
    createEnemyLinesHelper(
        {.cls = runner, .xRatios = {0.4, 0.6}, .timeSpace = 1.5, .numLines = 8, .wave = wave});
    addTimelineWaveStart(0, wave);
    nextBurst();
    addTimelineEntryFunction(0, molePlatformEntry(), {.xRatio = 0.5, .y = 0});
}

Level::Action Level5::moleLanesEntry() {
    return Action(
        [this](double x, double y) {
            // Ten rows each: a two-tile path in the middle and one column along each side. The
            // column pivots of -0.5 and 0.5 put the side columns half a tile inside the view's
            // edges.
            auto middle = GroundSet::makeMatrix(x, y, 2, 10, 0.5, 9.5);
            lastGround_ = eng::Ref<SafeGround>(middle->at(0));
            if (auto* camera = runningCamera()) camera->tweenTo(x, y - H, 5, "easeInOut");
            auto left = GroundSet::makeMatrix(x - 0.5 * W, y, 1, 10, -0.5, 9.5);
            GroundSet::makeMatrix(x + 0.5 * W, y, 1, 10, 0.5, 9.5);
            const auto first = left->at(0);
            // The lanes' length from y up to their first tile, or 285 if that tile is missing.
            // Holes and buttons are placed by fractions of it: 0.1 of 285 is 28.5 px above y.
            const double d = y - (first ? first->y() : y - 285);
            const std::vector<std::int32_t> green = {MoleHole::TYPE_GREEN};
            auto m1 = MoleHoleSet::make(8, green, 1);
            for (double f : {0.18, 0.35, 0.42, 0.5, 0.66, 0.78, 0.89}) m1->attachHole(15, y - d * f);
            auto m2 = MoleHoleSet::make(8, green, 1);
            for (double f : {0.1, 0.22, 0.41, 0.56, 0.71, 0.93}) m2->attachHole(145, y - d * f);
            laneMoles_ = {eng::Ref<MoleHoleSet>(m1), eng::Ref<MoleHoleSet>(m2)};
            // Two buttons at the lanes' foot: taking one takes the other away.
            auto red = Thing::create<AltarItemButton>(std::make_shared<HoldRed>());
            red->setPosition(0.4 * W, y - 0.05 * d);
            auto yellow = Thing::create<AltarItemButton>(std::make_shared<TapYellow>());
            yellow->setPosition(0.6 * W, y - 0.05 * d);
            // addOnce lets each hook fire a single time, so two buttons destroying each other
            // cannot go round in a circle.
            red->signalDestroyed().addOnce(guard(), destroyAThingFunction(yellow));
            yellow->signalDestroyed().addOnce(guard(), destroyAThingFunction(red));
        },
        {.label = "moleLanes"});
}

Level::Action Level5::molePlatformEntry() {
    return Action(
        [this](double x, double) {
            const auto* last = lastGround_.get();
            if (!last) return;
            const double top = last->y();
            if (auto* camera = runningCamera()) camera->tweenTo(x, top - 120, 4, "easeInOut");
            // A row pivot of 2 puts the two rows 2 tiles and 1 tile above the lane's first row, so
            // the platform continues the path without overlapping it.
            GroundSet::makeMatrix(x, top, 6, 2, 2.5, 2);
            auto platform = MoleHoleSet::make(1, {}, 4);
            platformMoles_ = eng::Ref<MoleHoleSet>(platform);
            // Hands the lanes' moles to the platform's set, so the award below depends on them
            // too; a lane set already gone is skipped.
            for (const auto& lane : laneMoles_)
                if (auto* set = lane.get()) set->transferMoles(*platform);
            for (double f : {0.1, 0.3, 0.5, 0.7, 0.9})
                for (double row : {60.0, 30.0}) platform->attachHole(f * W, top - row);
            for (double px : {0.4 * W, 0.6 * W})
                for (double py : {0.0, 20.0, 40.0}) {
                    auto pizza = Thing::create<RobotoPizzaStopped>();
                    pizza->setPosition(px, top + py);
                    addBurstMinion(*pizza);
                }
            platform->signalAllMolesDead.addOnce(
                guard(), [] { FingerState::addScoreMessage(WHACK_AWARD, WHACK_MESSAGE); });
        },
        {.label = "molePlatform", .holdsBurst = true});
}

// The block entry comes first because it stores the mole set the challenge needs. Its camera move
// takes 4 s, so the challenge is added during the last second of that move.
void Level5::challengeMoles(int numMoles, int par, double challengeTime) {
    addTimelineEntryFunction(0, moleBlockEntry(numMoles), {.xRatio = 0.5, .y = 0});
    addTimelineEntryFunction(3, moleChallengeEntry(par, challengeTime), {.y = 0});
}

Level::Action Level5::moleBlockEntry(int numMoles) {
    return Action(
        [this, numMoles](double x, double y) {
            auto moles = MoleHoleSet::make(numMoles, {}, 5);
            challengeMoles_ = eng::Ref<MoleHoleSet>(moles);
            // The three parts share one mole set. This one spans columns -1 to 1, and the next two
            // add single columns at -2 and 2, touching its sides.
            GroundSet::makeMatrixWithMoles(moles, x, y - H, 3, 4, 1, 1.5);
            GroundSet::makeMatrixWithMoles(moles, x, y - H, 1, 2, 2, 0.5);
            GroundSet::makeMatrixWithMoles(moles, x, y - H, 1, 2, -2, 0.5);
            if (auto* camera = runningCamera()) camera->tweenTo(x, y - 360, 4, "easeInOut");
            // This entry registers no minions, so the lock is what keeps the burst from passing
            // during the challenge; moleChallengeEntry lifts it when time is up.
            lockBurstPass();
        },
        {.label = "moleBlock " + std::to_string(numMoles)});
}

Level::Action Level5::moleChallengeEntry(int par, double challengeTime) {
    return Action(
        [this, par, challengeTime] {
            auto moles = challengeMoles_.lock();
            if (!moles) return;
            addBurstChallenge(std::make_shared<WhackamoleChallenge>(par, challengeTime, moles));
            // The clock may call back after this level is gone, so the weak token is tested before
            // the raw this is used.
            std::weak_ptr<const void> alive = guard();
            CustomRenderer::instance().gameClock().delayedCall(challengeTime, [this, alive] {
                if (!alive.expired()) unlockBurstPass();
            });
        },
        {.label = "WhackamoleChallenge(" + std::to_string(par) + ", " + num(challengeTime) + ")"});
}

// ---- the scrolling climb (bursts 9 to 12) --------------------------------------------------------------

std::shared_ptr<GroundGenerator> Level5::makeClimbGenerator(double x, int molesEvery) {
    // One 2 by 2 block every 3 s, centred on x and made above the view. Its three bursts are 9 to
    // 11, as burstGroundFall adds it in burst 9; burst 12 then stops the camera.
    return std::make_shared<GroundGenerator>(GroundGenerator::Settings{.generationsPerSecond = 1.0 / 3,
                                                                       .numOfBursts = 3,
                                                                       .fixedX = x,
                                                                       .fixedY = -40,
                                                                       .cols = 2,
                                                                       .rows = 2,
                                                                       .rowPivot = 0.5,
                                                                       .colPivot = 0.5,
                                                                       .generationsToMole = molesEvery});
}

Level::Action Level5::fullCarriers(std::vector<Carrier> carriers, CarrierLoad load) {
    std::string label = load == CarrierLoad::Catapult ? "catapultCarriers" : "fullCarriers";
    for (const auto& c : carriers)
        label += " (" + num(c.x) + ", " + num(c.y) + ")->(" + num(c.toX) + ", " + num(c.toY) + ")";
    return Action(
        [this, carriers, load] {
            for (std::size_t i = 0; i < carriers.size(); ++i) {
                const auto& c = carriers[i];
                auto made = Thing::create<RobotoConveyer3x1>(RobotoConveyer::Glide{
                    .x = c.x, .y = c.y, .toX = c.toX, .toY = c.toY, .tweenTime = CARRIER_GLIDE});
                if (load == CarrierLoad::Catapult) {
                    // It does not walk; once in view it arms after a draw, the right one later.
                    const double arm = (i == 0 ? 0.25 : 0.85) + eng::random01();
                    // The catapult rides alone on the middle line. Its delay runs from 0.25 to
                    // 1.25 s on the first carrier, from 0.85 to 1.85 s on a later one.
                    made->attachPiece(1, 0, Thing::create<RobotoCatapult>(0, arm));
                } else {
                    for (int line = 0; line < 3; ++line)
                        made->attachPiece(line, 0, Thing::create<RobotoPizzaStopped>());
                }
                addBurstMinion(*made);
            }
        },
        {.label = label, .holdsBurst = true});
}

Level::Action Level5::laserCarrierTo(double toX) {
    return Action(
        [this, toX] {
            auto robot = Thing::create<LaseRobotoStopped>(
                LaseRobotoStopped::Settings{.hasWheel = false, .immediateLaser = false});
            auto made = Thing::create<RobotoConveyer1x1>(RobotoConveyer::Glide{
                .x = 0.5 * W, .y = -80, .toX = toX, .toY = 60, .tweenTime = CARRIER_GLIDE});
            made->attachPiece(0, 0, robot);
            addBurstMinion(*made);
        },
        {.label = "laserCarrier to (" + num(toX) + ", 60)", .holdsBurst = true});
}

// Delays add up, so the six copters come at 0.3, 0.45, 0.75, 0.9, 1.2 and 1.35 s, left and right
// by turns. Each side has its own wave and award, made anew on each call: the two calls in burst
// 11 make four waves.
void Level5::copterWave() {
    auto left = std::make_shared<Wave>(COPTER_WAVE_AWARD);
    auto right = std::make_shared<Wave>(COPTER_WAVE_AWARD);
    for (int i = 0; i < 3; ++i) {
        addTimelineEntryFunction(0.3, createAHelicopterFunction({.originX = -20,
                                                                 .originY = 20,
                                                                 .trail = cloneTrail({{250, 20}}),
                                                                 .wave = left,
                                                                 .kind = CopterKind::Gunner}));
        addTimelineEntryFunction(
            0.15, createAHelicopterFunction(
                      {.originX = W + 20, .originY = 35, .trail = cloneTrail({{-100, 35}}), .wave = right}));
    }
    addTimelineWaveStart(0, left);
    addTimelineWaveStart(0, right);
}

void Level5::burstGroundFall() {
    // Drawn once, while the timeline is filled. The number passed on counts the blocks from mole
    // to mole, so 5 means more moles than 7: for true, the right side gets 5.
    const bool rightMoreMoles = eng::random01() < 0.5;
    climbLeft_ = makeClimbGenerator(0.25 * W, rightMoreMoles ? 7 : 5);
    climbRight_ = makeClimbGenerator(0.75 * W, rightMoreMoles ? 5 : 7);
    const std::vector<Carrier> corners = {{.x = -0.2 * W, .y = -40, .toX = 0.2 * W, .toY = 80},
                                          {.x = 1.2 * W, .y = -40, .toX = 0.8 * W, .toY = 80}};
    // Burst 9: the climb begins.
    addTimelineCameraSetVelocity(0, CLIMB_VELOCITY, 3);
    addTimelineGenerator(0, climbLeft_, {});
    // Half of the 3 s period later, so the right side's blocks come between the left side's.
    addTimelineGenerator(1.5, climbRight_, {});
    addTimelineEntryFunction(0,
                             queueWeapons({{Side::Left, weapon<HoldYellow>("HoldYellow")},
                                           {Side::Left, weapon<TapBlue>("TapBlue")},
                                           {Side::Right, weapon<TapRed>("TapRed")},
                                           {Side::Right, weapon<HoldGreen>("HoldGreen")}}),
                             {.y = 0});
    addTimelineEntryFunction(7, fullCarriers(corners, CarrierLoad::Pizzas));

    nextBurst();
    addTimelineEntryFunction(2, fullCarriers(corners, CarrierLoad::Catapult));
    addTimelineEntryFunction(0,
                             queueWeapons({{Side::Left, weapon<TapBlue>("TapBlue")},
                                           {Side::Right, weapon<TapGreen>("TapGreen")},
                                           {Side::Left, weapon<TapYellow>("TapYellow")},
                                           {Side::Right, weapon<TapRed>("TapRed")}}),
                             {.y = 0});
    addTimelineEntryFunction(3, laserCarrierTo(0.3 * W));
    addTimelineEntryFunction(2, laserCarrierTo(0.7 * W));

    nextBurst();
    addTimelineEntryFunction(2, fullCarriers(corners, CarrierLoad::Pizzas));
    addTimelineEntryFunction(
        0,
        {[this] {
             (eng::random01() < 0.5 ? climbLeft_ : climbRight_)->addAnItem(weapon<HoldBlue>("HoldBlue"));
             climbLeft_->addARandomTap();
             climbRight_->addARandomTap();
         },
         {.label = "queue HoldBlue and random taps"}},
        {.y = 0});
    addTimelineEntryFunction(2, fullCarriers({{.x = 0.35 * W, .y = -100, .toX = 0.35 * W, .toY = 60},
                                              {.x = 0.65 * W, .y = -100, .toX = 0.65 * W, .toY = 60}},
                                             CarrierLoad::Pizzas));
    copterWave();
    // Counts from the last copter of the first flight, so the second flight's first copter comes
    // 0.6 + 0.3 = 0.9 s after it.
    delayTimeline(0.6);
    copterWave();

    nextBurst();
    addTimelineCameraSetVelocity(0, 0, 2);
}

Level::Action Level5::queueWeapons(std::vector<QueuedWeapon> queue) {
    std::string label = "queue";
    for (const auto& q : queue)
        label += std::string(q.side == Side::Left ? " left " : " right ") + q.weapon.name();
    return Action(
        [this, queue] {
            // The generators are looked up when the entry runs; burstGroundFall has made them by
            // then. Items for one side are added in list order: in burst 9, HoldYellow goes in
            // before TapBlue.
            for (const auto& q : queue)
                (q.side == Side::Left ? climbLeft_ : climbRight_)->addAnItem(q.weapon);
        },
        {.label = label});
}

// ---- the drifting platforms and the combo challenge (bursts 13 to 16) ---------------------------------

std::shared_ptr<GroundGenerator> Level5::makeDriftGenerator(double yRatio, int molesEvery) {
    // A strip of one column and two rows every 5 s, made beyond the right edge, over bursts 13 to
    // 16. afterFunc is what makes it drift: driftUpdate moves just the sets found in
    // groundsFalling.
    return std::make_shared<GroundGenerator>(GroundGenerator::Settings{
        .generationsPerSecond = 1.0 / 5,
        .numOfBursts = 4,
        .fixedX = 1.2 * W,
        .fixedY = yRatio * H,
        .cols = 1,
        .rows = 2,
        .rowPivot = 0.5,
        .colPivot = 0,
        .afterFunc = [this](const std::shared_ptr<GroundSet>& set) { groundsFalling.emplace_back(set); },
        .generationsToMole = molesEvery});
}

void Level5::driftUpdate(double dt) {
    for (auto& ref : groundsFalling)
        if (auto* set = ref.get()) set->setX(set->x() - groundFallingVelocity * dt);
    // At most one set a frame leaves the list: the last found past the left edge.
    const double edge = Level::cameraPosition().x - 0.2 * W;
    for (auto it = groundsFalling.rbegin(); it != groundsFalling.rend(); ++it) {
        const auto* set = it->get();
        if (set && set->x() < edge) {
            // A reverse iterator's base() points one past its element, so next(it).base() is the
            // element itself: for index 1, it.base() is index 2 and next(it).base() is index 1.
            // Erasing can invalidate the iterators, hence the break.
            groundsFalling.erase(std::next(it).base());
            break;
        }
    }
}

void Level5::addDriftUpdate(double delay) {
    addTimelineUpdate(delay, [this](double dt) { driftUpdate(dt); });
}

Level::Action Level5::giveARandomTap() {
    // The side is drawn on each run, so two calls in a row may feed the same stream.
    return Action([this] { (eng::random01() < 0.5 ? driftTop_ : driftBottom_)->addARandomTap(); },
                  {.label = "giveARandomTap"});
}

Level::Action Level5::aCatapultThatWalksToTheEdge() {
    return Action(
        [this](double x, double y) {
            // The first argument is the walking distance, which fullCarriers sets to 0 for its
            // riders; the second, the arming delay, is drawn from 0.25 to 0.5 s.
            auto catapult = Thing::create<RobotoCatapult>(90, 0.25 + 0.25 * eng::random01());
            catapult->setPosition(x, y);
            addBurstMinion(*catapult);
        },
        {.label = "aCatapultThatWalksToTheEdge", .holdsBurst = true});
}

void Level5::burstSideFall() {
    driftTop_ = makeDriftGenerator(0.6, 4);
    driftBottom_ = makeDriftGenerator(0.8, GroundGenerator::NO_MOLES);
    // Burst 13: the field, the drift begins, the heavy robot.
    addTimelineEntryFunction(2,
                             {[this](double x, double y) {
                                  // Runs before the generators start, so a set left in the list
                                  // from earlier is not moved with the new ones.
                                  groundFallingVelocity = DRIFT_VELOCITY;
                                  groundsFalling.clear();
                                  // The row pivot of -0.5 puts the three rows 0.5, 1.5 and 2.5
                                  // tiles below y, inside the view the camera moves to.
                                  GroundSet::makeMatrix(x, y, 6, 3, 2.5, -0.5);
                              },
                              {.label = "driftField"}},
                             {.xRatio = 0.5, .y = -290});
    addDriftUpdate(0);
    addTimelineCameraMove(1, -290, 4, "easeInOut");
    addTimelineGenerator(3, driftTop_, {});
    // Half of the 5 s period after the upper stream, so the two streams alternate.
    addTimelineGenerator(2.5, driftBottom_, {});
    addTimelineEntry(0, {.cls = Thing::classOf<BrawnyRoboto>(), .xRatio = 0.5});

    nextBurst();
    addDriftUpdate(0);
    addTimelineEntryFunction(1, aCatapultThatWalksToTheEdge(), {.xRatio = 0.5});
    addTimelineEntryFunction(1, giveARandomTap(), {.y = 0});
    addTimelineEntryFunction(2, aCatapultThatWalksToTheEdge(), {.xRatio = 0.25});
    addTimelineEntryFunction(0, aCatapultThatWalksToTheEdge(), {.xRatio = 0.75});
    addTimelineEntryFunction(1, aCatapultThatWalksToTheEdge(), {.xRatio = 0.5});
    addTimelineEntryFunction(0, giveARandomTap(), {.y = 0});

    nextBurst();
    const auto pizza = Thing::classOf<RobotoPizza>();
    addDriftUpdate(0);
    addTimelineEntryFunction(0, giveARandomTap(), {.y = 0});
    addTimelineEntryFunction(0, giveARandomTap(), {.y = 0});
    addTimelineEntryFunction(1, createLaserobotoPair(), {.y = 20});
    addTimelineEntry(1, {.cls = pizza, .xRatio = 0.4, .y = 0});
    addTimelineEntry(0, {.cls = pizza, .xRatio = 0.6, .y = 0});
    addTimelineEntryFunction(1, createLaserobotoPairDuo(), {.y = 0});
    addTimelineEntry(1, {.cls = pizza, .xRatio = 0.4, .y = -30});
    addTimelineEntry(0, {.cls = pizza, .xRatio = 0.6, .y = -30});
}

void Level5::pizzaUpdate(PizzaLanes& lanes, double dt) {
    lanes.clock += dt;
    // What exceeds the period stays on the clock, so a long frame can make several robots and the
    // rate holds.
    while (lanes.clock > PIZZA_LANE_PERIOD) {
        lanes.clock -= PIZZA_LANE_PERIOD;
        // With five lanes and a draw of 3, the lanes are tried in the order 4, 0, 1, 2 and the
        // first free one is used. If those are all taken, no robot comes and the period is still
        // spent.
        const std::size_t drawn = eng::randomIndex(lanes.taken.size());
        // The drawn lane itself is never taken: the search starts after it and stops before it.
        for (std::size_t step = 1; step < lanes.taken.size(); ++step) {
            const std::size_t k = (drawn + step) % lanes.taken.size();
            if (lanes.taken[k]) continue;
            // Taken until its robot is destroyed, so a lane holds one robot at a time. Lane 2 lies
            // at 0.1 + 0.4 = 0.5 of the width.
            lanes.taken[k] = true;
            auto made = Thing::create<RobotoPizza>();
            made->setPosition((0.1 + 0.2 * static_cast<double>(k)) * W, Level::cameraPosition().y - 30);
            // Weak, so that living robots do not keep the lanes alive; a hook firing after they
            // are gone does nothing. The member is the same object as lanes.
            auto shared = std::weak_ptr<PizzaLanes>(pizzaLanes_);
            made->signalDestroyed().addOnce(guard(), [shared, k] {
                if (auto l = shared.lock()) l->taken[k] = false;
            });
            break;
        }
    }
}

Level::Action Level5::conveyerAcross(bool fromLeft) {
    return Action(
        [fromLeft] {
            // Drawn on each run, so each carrier picks its load anew: from the left, the middle
            // line or the two outer ones; from the right, one of two neighbouring pairs.
            const bool first = eng::random01() < 0.5;
            const std::vector<int> lines = fromLeft
                                               ? (first ? std::vector<int>{1} : std::vector<int>{0, 2})
                                               : (first ? std::vector<int>{1, 2} : std::vector<int>{0, 1});
            const double y = fromLeft ? 100 : 50;
            auto made = Thing::create<RobotoConveyer3x1>(RobotoConveyer::Glide{.x = fromLeft ? -20 : W + 20,
                                                                               .y = y,
                                                                               .toX = fromLeft ? W + 20 : -20,
                                                                               .toY = y,
                                                                               .tweenTime = 6});
            for (int line : lines) made->attachPiece(line, 0, Thing::create<RobotoPizzaStopped>());
        },
        {.label = fromLeft ? "generateConveyerFromLeft" : "generateConveyerFromRight"});
}

void Level5::challengeSideFall() {
    pizzaLanes_ = std::make_shared<PizzaLanes>();
    // The update closures own the lanes through this copy, while the robots' hooks in pizzaUpdate
    // hold weak ones.
    const auto lanes = pizzaLanes_;
    addDriftUpdate(0);
    addTimelineUpdate(2, [this, lanes](double dt) { pizzaUpdate(*lanes, dt); });
    const auto carriers = [this](bool fromLeft) {
        // The first argument is a rate: 1.0 / 3 makes one carrier every 3 s. The right stream
        // starts 1.5 s after the left, so their carriers come by turns.
        auto generator = std::make_shared<Generator>(
            1.0 / 3, [action = conveyerAcross(fromLeft)](double x, double y) { action(x, y); });
        return generator;
    };
    addTimelineGenerator(2, carriers(true), {});
    addTimelineGenerator(1.5, carriers(false), {});
    addTimelineChallenge(3, std::make_shared<ComboChallenge>(COMBO_PAR));
    // Registered a second time as the burst's last entry: the burst holds nothing and ends in this frame,
    // so it never runs.
    addTimelineUpdate(16, [this, lanes](double dt) { pizzaUpdate(*lanes, dt); });
}

// ---- the lava wave (bursts 17 to 20) -----------------------------------------------------------------

void Level5::burstSuicidalLava() {
    // Shared by the closures of bursts 17 to 20, so the islands, their phase and the stream's
    // interval carry over between bursts.
    auto lava = std::make_shared<LavaWave>();
    lava_ = lava;
    const auto suicide = Thing::classOf<SuicideRoboto>();
    auto wave = std::make_shared<Wave>(SUICIDE_WAVE_AWARD, SUICIDE_WAVE_MESSAGE);
    addTimelineEntryFunction(0, lavaWaveEntry(lava), {.xRatio = 0.5, .y = -245});
    addLavaWaveUpdate(0, lava);
    addTimelineCameraMove(0.1, -245, 4, "easeInOut");
    // originOffset is added to the islands' y, so shrinking it lifts them to their line: 200 px
    // would take 2.5 s at this speed. The max stops it at 0.
    addTimelineUpdate(3, [this](double dt) { originOffset = std::max(0.0, originOffset - 80 * dt); });
    addTimelineEntry(0.25, {.cls = suicide, .xRatio = 0.3, .wave = wave});
    for (double x : {0.3, 0.7, 0.7, 0.3, 0.7})
        addTimelineEntry(1, {.cls = suicide, .xRatio = x, .wave = wave});
    addTimelineWaveStart(0, wave);

    nextBurst();
    addSuicideStream(0, lava);
    addLavaWaveUpdate(0, lava);
    addTimelineEntryFunction(0, conveyerPizzas(), {.xRatio = 0.15});
    addTimelineEntryFunction(0, conveyerPizzas(), {.xRatio = 0.85});

    for (const auto& lasers : {std::pair{0.15, 0.85}, std::pair{0.4, 0.6}}) {
        nextBurst();
        // Halves the current value, so the effect builds up: an interval of 4 s would become 2 s
        // in burst 19 and 1 s in burst 20.
        addTimelineEntryFunction(0, {[lava] { lava->interval /= 2; }, {.label = "halveDistance"}}, {.y = 0});
        addSuicideStream(0, lava);
        addLavaWaveUpdate(0, lava);
        // True in the first pass, burst 19, where the lasers take the outer places and the pizza
        // carriers the inner ones; burst 20 swaps them.
        const bool second = lasers.first == 0.15;
        addTimelineEntryFunction(0, conveyerPizzas(), {.xRatio = second ? 0.4 : 0.15});
        addTimelineEntryFunction(0, conveyerPizzas(), {.xRatio = second ? 0.6 : 0.85});
        addTimelineEntryFunction(2, conveyerDiagonalLasers(), {.xRatio = lasers.first});
        addTimelineEntryFunction(0, conveyerDiagonalLasers(), {.xRatio = lasers.second});
    }
}

Level::Action Level5::lavaWaveEntry(const std::shared_ptr<LavaWave>& lava) {
    return Action(
        [this, lava](double, double y) {
            // These two columns are the suicide robots' paths: the robots start at the same 0.3
            // and 0.7 of the width.
            for (double f : {0.3, 0.7}) GroundSet::makeMatrix(f * W, y, 1, 8, 0, -0.5);
            auto red = Thing::create<AltarItemButton>(std::make_shared<HoldRed>());
            red->setPosition(0.3 * W, y + 210);
            auto blue = Thing::create<AltarItemButton>(std::make_shared<HoldBlue>());
            blue->setPosition(0.7 * W, y + 210);
            lava->islands.clear();
            // Left, middle, right: the order in which updateWave hands out its phases. The y given
            // here is temporary, as the call below replaces it.
            for (double f : {0.1, 0.5, 0.9})
                lava->islands.emplace_back(GroundSet::makeMatrix(f * W, y + 200, 1, 2, 0, -0.5));
            updateWave(*lava, 0);
        },
        {.label = "lavaWave"});
}

void Level5::updateWave(LavaWave& lava, double dt) {
    // The cosine repeats when tau grows by 2, so a phase of 0.5 is a quarter period. At tau 0 the
    // left island is LAVA_BOB below the base line, the middle one on it and the right one about
    // 0.71 of LAVA_BOB below.
    lava.tau += LAVA_WAVE_SPEED * dt;
    const double base = Level::cameraPosition().y + LAVA_BASE_LINE + originOffset;
    // Left, middle, right: the right an eighth of a period ahead of the left, the middle a quarter.
    const double phases[] = {0, 0.5, 0.25};
    for (std::size_t i = 0; i < lava.islands.size() && i < 3; ++i)
        if (auto* island = lava.islands[i].get())
            island->setY(base + LAVA_BOB * std::cos(M_PI * (lava.tau + phases[i])));
}

void Level5::generateSuicides(LavaWave& lava, double dt) {
    // The remainder carries over, also between bursts: at an interval of 2 s, 1.9 s plus a frame
    // of 0.2 s makes one robot and leaves 0.1 s. The interval must stay above 0, or the loop would
    // not end.
    suicideTimeCount += dt;
    while (suicideTimeCount > lava.interval) {
        suicideTimeCount -= lava.interval;
        auto robot = Thing::create<SuicideRoboto>();
        // Either column at even odds. The robot is not registered with the burst here, unlike the
        // carriers of these bursts.
        robot->setPosition(eng::random01() < 0.5 ? 0.3 * W : 0.7 * W, Level::cameraPosition().y - 20);
        ++lava.streamed;
    }
}

void Level5::addLavaWaveUpdate(double delay, const std::shared_ptr<LavaWave>& lava) {
    addTimelineUpdate(delay, [this, lava](double dt) { updateWave(*lava, dt); });
}

void Level5::addSuicideStream(double delay, const std::shared_ptr<LavaWave>& lava) {
    addTimelineUpdate(delay, [this, lava](double dt) { generateSuicides(*lava, dt); });
}

Level::Action Level5::conveyerPizzas() {
    return Action(
        [this](double x, double) {
            auto made = Thing::create<RobotoConveyer3x1>(
                RobotoConveyer::Glide{.x = x, .y = -50, .toX = x, .toY = 80, .tweenTime = 4});
            for (int line = 0; line < 3; ++line)
                made->attachPiece(line, 0, Thing::create<RobotoPizzaStopped>());
            addBurstMinion(*made);
        },
        {.label = "createConveyerPizzas", .holdsBurst = true});
}

Level::Action Level5::conveyerDiagonalLasers() {
    return Action(
        [this](double x, double) {
            // The carrier enters from the side its target lies on and the robot leans to match: a
            // target of 0.15 W starts at -50 with rotation -30, 0.85 W at W + 50 with 30.
            const bool fromLeft = x < 0.5 * W;
            auto robot = Thing::create<LaseRobotoStopped>(LaseRobotoStopped::Settings{
                .hasWheel = false, .immediateLaser = false, .durationCharge = 2.5});
            robot->setRotation(x > 0.5 * W ? 30 : -30);
            auto made = Thing::create<RobotoConveyer1x1>(RobotoConveyer::Glide{
                .x = fromLeft ? -50 : W + 50, .y = -20, .toX = x, .toY = 60, .tweenTime = 3});
            made->attachPiece(0, 0, robot);
            addBurstMinion(*made);
        },
        {.label = "createConveyerDiagonalLasers", .holdsBurst = true});
}

// ---- the boss (burst 25) ------------------------------------------------------------------------------

void Level5::burstHand() {
    // The arena is made at ARENA_Y, the height the camera moves to next, so it stands ready when
    // the view arrives.
    addTimelineEntryFunction(0, {[](double, double y) { BattleGround::make(y); }, {.label = "BattleGround"}},
                             {.y = ARENA_Y});
    addTimelineCameraMove(0, ARENA_Y, ARENA_CLIMB_TIME, "easeInOut");
    addTimelineBoss(HAND_AT);
}

}  // namespace game
