#include "game/levels/volcano/Level5.hpp"

#include <cmath>

#include "game/CameraDirector.hpp"
#include "game/GameplayWorld.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/Thing.hpp"
#include "game/background/ThemeVolcano.hpp"
#include "game/enemies/bosses/hand/BattleGround.hpp"
#include "game/enemies/bosses/hand/DaddyHand.hpp"
#include "game/enemies/hazards/FireBallSpot.hpp"
#include "game/enemies/minions/BrawnyRoboto.hpp"
#include "game/enemies/minions/LaseRoboto.hpp"
#include "game/enemies/minions/RobotoPizza.hpp"
#include "game/items/AltarBase.hpp"
#include "game/items/AltarItemButton.hpp"
#include "game/objects/grounds/GroundSet.hpp"
#include "game/objects/grounds/SafeGround.hpp"
#include "game/weapons/HoldBlue.hpp"
#include "game/weapons/IItem.hpp"
#include "game/weapons/TapBlue.hpp"
#include "game/weapons/TapGreen.hpp"
#include "game/weapons/TapRed.hpp"
#include "game/weapons/TapYellow.hpp"

namespace game {

namespace {

template <typename T>
eng::ClassRef weapon(const char* name) {
    return eng::ClassRef::of<T>(name);
}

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

void Level5::setInCircle(eng::GameObject& object, double angle, double radius, double centerX,
                         double centerY) {
    object.setPosition(centerX + radius * std::cos(angle), centerY + radius * std::sin(angle));
}

// ---- the opening (bursts 1 and 2) ---------------------------------------------------------------------

const std::vector<Level5::OpeningAltar>& Level5::openingAltars() {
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

void Level5::burstOpening() {
    addTimelineEntryFunction(0, volcanoPathEntry());
    addTimelineEntryFunction(0, openingClimbEntry(), {.y = 0});
    addTimelineEntryFunction(2, openingAltarsEntry(), {.xRatio = -0.2, .y = 90});
    addTimelineEntryFunction(1, openingFireBallSpotsEntry(), {.y = 0});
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

// ---- the bursts between (written by their own steps) ---------------------------------------------------

void Level5::unwrittenBursts(int count) {
    for (int i = 0; i < count; ++i) {
        if (i > 0) nextBurst();
    }
}

void Level5::burstRotatingGrounds(bool insane) {
    // Four bursts: the first ring is 3 to 6 (6 is shared with the moles), the second 21 to 24.
    unwrittenBursts(insane ? 4 : 4);
}

void Level5::burstMolesIntroduction() {
    nextBurst();
}

void Level5::challengeMoles(int, int, double) {}

void Level5::burstGroundFall() {
    unwrittenBursts(4);
}

void Level5::burstSideFall() {
    unwrittenBursts(3);
}

void Level5::challengeSideFall() {}

void Level5::burstSuicidalLava() {
    unwrittenBursts(4);
}

// ---- the boss (burst 25) ------------------------------------------------------------------------------

void Level5::burstHand() {
    addTimelineEntryFunction(0, {[](double, double y) { BattleGround::make(y); }, {.label = "BattleGround"}},
                             {.y = ARENA_Y});
    addTimelineCameraMove(0, ARENA_Y, ARENA_CLIMB_TIME, "easeInOut");
    addTimelineBoss(HAND_AT);
}

}  // namespace game
