/*
 * Writes a level's timeline as a numbered series of bursts and supplies the factories for what
 * appears in them. The burst methods run once, while the timeline is filled, and only append
 * entries; the lambdas inside their actions run later, when the timeline reaches them, so they
 * capture their parameters by value. What an action makes joins the burst through addBurstMinion
 * when it is meant to hold it. Two pieces of state cross from one action to another: markY, set by
 * the first part of the trail and read by the second, and bastard, the runaway man made in one
 * burst and looked up again in a later one.
 */
#include "game/levels/forest/Level2.hpp"

#include <cstdio>
#include <utility>

#include "game/CustomRenderer.hpp"
#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/Thing.hpp"
#include "game/adornments/AdornTree.hpp"
#include "game/background/ThemeForest.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucer.hpp"
#include "game/enemies/minions/BrawnyRoboto.hpp"
#include "game/enemies/minions/LaseRobotoStopped.hpp"
#include "game/enemies/minions/RobotoCatapult.hpp"
#include "game/enemies/minions/RobotoConveyer1x1.hpp"
#include "game/enemies/minions/RobotoConveyer3x1.hpp"
#include "game/enemies/minions/RobotoPizza.hpp"
#include "game/enemies/minions/RobotoPizzaGunless.hpp"
#include "game/enemies/minions/RobotoPizzaRunner.hpp"
#include "game/enemies/minions/RobotoPizzaStopped.hpp"
#include "game/enemies/minions/RobotoSnakeRingHead.hpp"
#include "game/enemies/minions/RunawayMan.hpp"
#include "game/enemies/minions/SpaceTrespassers.hpp"
#include "game/items/AltarBase.hpp"
#include "game/items/AltarItemButton.hpp"
#include "game/levels/Wave.hpp"
#include "game/levels/challenge/KillInBurstChallenge.hpp"
#include "game/levels/challenge/LetThemPassChallenge.hpp"
#include "game/levels/forest/PizzaLineGenerator.hpp"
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

// %g drops trailing zeros and keeps six significant digits, so 2.0 gives "2" and 1.9375 stays
// "1.9375". Its longest output fits well within the 32 characters. The result goes into labels,
// not into any calculation.
std::string num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string point(double x, double y) {
    return "(" + num(x) + ", " + num(y) + ")";
}

// For a carrier gliding from x -20 to 20 at height 80 this gives "(-20, 80)->(20, 80)".
std::string path(double x, double y, double toX, double toY) {
    return point(x, y) + "->" + point(toX, toY);
}

// The name travels with the class because altarPair reads it back for its label. No weapon is made
// here; that happens when create() is called on the result.
template <typename T>
eng::ClassRef weapon(const char* name) {
    return eng::ClassRef::of<T>(name);
}

// A type other than the two listed is also written as "TYPE_NONE", so a new type needs its own
// case to be told apart in the labels.
const char* typeName(std::int32_t type) {
    switch (type) {
        case RunawayMan::TYPE_TREE:
            return "TYPE_TREE";
        case RunawayMan::TYPE_LASER:
            return "TYPE_LASER";
        default:
            return "TYPE_NONE";
    }
}

// Does nothing when there is no current signals object. Things that must survive the sweep are
// made after this call, or must be able to outlive it.
void clearTheField() {
    if (auto* signals = GameplayWorld::currentSignals()) signals->clearTheField();
}

using Kind = Level2::TrailKind;

}  // namespace

// ---- the trail ------------------------------------------------------------------------------------------

const std::vector<Level2::TrailObject>& Level2::trailFirstPart() {
    // Each object's place is f, a fraction of the view's width from its left side, and k, a number
    // of rows up from markY. The list is in order of creation and not sorted by k: the button at
    // row 6.8 follows the pizza at row 9. The table is built on the first call and shared by later
    // ones.
    static const std::vector<TrailObject> part = {
        {.kind = Kind::Pizza, .f = 0.2, .k = 1},
        {.kind = Kind::Tree, .f = 0.65, .k = 0.4},
        {.kind = Kind::Pizza, .f = 0.8, .k = 2},
        {.kind = Kind::Tree, .f = 0.15, .k = 2.1},
        {.kind = Kind::Pizza, .f = 0.4, .k = 3},
        {.kind = Kind::Pizza, .f = 0.6, .k = 3},
        {.kind = Kind::Catapult, .f = 0.8, .k = 4},
        {.kind = Kind::Tree, .f = 0.5, .k = 4.5},
        {.kind = Kind::Pizza, .f = 0.2, .k = 5},
        {.kind = Kind::Pizza, .f = 0.8, .k = 6},
        {.kind = Kind::Tree, .f = 0.65, .k = 7},
        {.kind = Kind::Pizza, .f = 0.21, .k = 7},
        {.kind = Kind::Catapult, .f = 0.8, .k = 7.5},
        {.kind = Kind::Pizza, .f = 0.35, .k = 8},
        {.kind = Kind::Pizza, .f = 0.5, .k = 9},
        {.kind = Kind::WeaponButton, .f = 0.45, .k = 6.8, .weapon = weapon<TapBlue>("TapBlue")},
        {.kind = Kind::WeaponButton, .f = 0.8, .k = 8.1, .weapon = weapon<TapYellow>("TapYellow")},
        {.kind = Kind::Tree, .f = 0.65, .k = 9.5},
    };
    return part;
}

// The rows carry on the scale of the first part, from 10 up to 22, so both parts have to be laid
// from the same markY. The one object that holds the burst is the catapult in the highest row,
// which keeps the burst going until the player has dealt with the end of the trail.
const std::vector<Level2::TrailObject>& Level2::trailSecondPart() {
    static const std::vector<TrailObject> part = {
        {.kind = Kind::Pizza, .f = 0.1, .k = 11},
        {.kind = Kind::Tree, .f = 0.25, .k = 10},
        {.kind = Kind::Pizza, .f = 0.2, .k = 12},
        {.kind = Kind::Pizza, .f = 0.8, .k = 12},
        {.kind = Kind::Tree, .f = 0.3, .k = 13.2},
        {.kind = Kind::Tree, .f = 0.7, .k = 12.8},
        {.kind = Kind::WeaponButton, .f = 0.35, .k = 14, .weapon = weapon<HoldGreen>("HoldGreen")},
        {.kind = Kind::WeaponButton, .f = 0.75, .k = 14, .weapon = weapon<TapRed>("TapRed")},
        {.kind = Kind::Tree, .f = 0.3, .k = 14.8},
        {.kind = Kind::Tree, .f = 0.7, .k = 15.2},
        {.kind = Kind::LaserRight, .f = 0.1, .k = 16},
        {.kind = Kind::Tree, .f = 0.3, .k = 17},
        {.kind = Kind::Catapult, .f = 0.7, .k = 17},
        {.kind = Kind::Pizza, .f = 0.5, .k = 18},
        {.kind = Kind::LaserRight, .f = 0.1, .k = 19},
        {.kind = Kind::WeaponButton, .f = 0.2, .k = 21, .weapon = weapon<HoldBlue>("HoldBlue")},
        {.kind = Kind::Pizza, .f = 0.3, .k = 20},
        {.kind = Kind::Tree, .f = 0.9, .k = 20},
        {.kind = Kind::Pizza, .f = 0.6, .k = 20.5},
        {.kind = Kind::LaserLeft, .f = 0.9, .k = 21.25},
        {.kind = Kind::Tree, .f = 0.8, .k = 22},
        {.kind = Kind::Catapult, .f = 0.5, .k = 22, .holdsBurst = HoldsBurst::Yes},
        {.kind = Kind::Tree, .f = 0.2, .k = 22},
    };
    return part;
}

void Level2::layTrail(const std::vector<TrailObject>& part, double viewLeft) {
    for (const auto& object : part) {
        const double x = viewLeft + object.f * W;
        const double y = markY - TRAIL_ROW * object.k;
        std::shared_ptr<Thing> made;
        switch (object.kind) {
            case Kind::Pizza:
                made = Thing::create<RobotoPizzaStopped>();
                break;
            case Kind::Tree:
                made = Thing::create<AdornTree>(x, y);
                break;
            case Kind::Catapult:
                // It does not walk, and arms 2 s after it comes into view.
                made = Thing::create<RobotoCatapult>(0, 2);
                break;
            case Kind::WeaponButton:
                // create() returns a more general pointer, so the cast finds the item interface. A
                // weapon class that does not implement IItem would give the button an empty
                // pointer.
                made =
                    Thing::create<AltarItemButton>(std::dynamic_pointer_cast<IItem>(object.weapon.create()));
                break;
            case Kind::LaserRight:
            case Kind::LaserLeft:
                made = Thing::create<LaseRobotoStopped>();
                // The two laser kinds share this case and differ in rotation alone. In the table
                // the LaserRight objects stand at 0.1 of the width and the LaserLeft one at 0.9.
                made->setRotation(object.kind == Kind::LaserRight ? 270 : 90);
                break;
        }
        // The pointer starts empty and is used here without a test, so a new kind needs a case
        // above that fills it. Setting the position once here serves all kinds, including the
        // tree, which already got it in its constructor.
        made->setPosition(x, y);
        if (object.holdsBurst == HoldsBurst::Yes) addBurstMinion(*made);
    }
}

// ---- hooks ----------------------------------------------------------------------------------------------

std::shared_ptr<HoldWeapon> Level2::standardHoldWeapon() const {
    return std::make_shared<HoldBlue>();
}

// burstSaucer casts the level's boss to this same class before starting it. With another class
// here the cast would give null and the start would be skipped, so the two places have to change
// together.
void Level2::fillClasses() {
    Level::fillClasses();
    bossClass = Thing::classOf<DaddyFlyingSaucer>();
}

void Level2::fillThemes() {
    theme = std::make_shared<ThemeForest>();
}

// The base update runs first, so a man killed during it is forgotten in the same frame.
void Level2::update(FingerState& state, double dt) {
    Level::update(state, dt);
    if (const auto* man = bastard.get(); !man || man->killed()) bastard = eng::Ref<RunawayMan>();
}

// The kill flag is tested again because the man can be killed between two updates, while the
// reference still points to him. Callers get null in that case, just as when no man was made.
RunawayMan* Level2::bastardInGame() const {
    auto* man = bastard.get();
    return man && !man->killed() ? man : nullptr;
}

// nextBurst() stands between bursts and not before the first, which goes into the burst that is
// current after the base call. Calling it ahead of burst 1 as well would leave that one empty.
void Level2::fillMinionTimeline() {
    Level::fillMinionTimeline();
    writeBurst(1);
    for (int n = 2; n <= BURSTS; ++n) {
        nextBurst();
        writeBurst(n);
    }
}

// The numbers are the order of play, and BURSTS has to match the last case: a larger value would
// add empty bursts through the default, a smaller one would cut off the end. When reordering, keep
// the third chase ahead of the final carriers, which look for its runaway man, and the opening's
// music ahead of the saucer's fade-out.
void Level2::writeBurst(int n) {
    switch (n) {
        case 1:
            return burstOpening();
        case 2:
            return burstZavAndTrees();
        case 3:
            return burstSidePizzasAndCatapults();
        case 4:
            return challengeDontKillPizzas();
        case 5:
            return burstAltarsFromTheRight();
        case 6:
            return burstForestTrail();
        case 7:
            return burstSecondChase();
        case 8:
            return burstClearing();
        case 9:
            return burstPizzaLines();
        case 10:
            return burstAltarsBeforeTheChallenge();
        case 11:
            return burstTrespasserChallenge();
        case 12:
            return burstFarAltars();
        case 13:
            return burstCarriersWithPizzas();
        case 14:
            return burstPizzaCarriersPlusOrganizedLasers();
        case 15:
            return burstCarriersWithPizzasAlonsgsideDragons();
        case 16:
            return burstFiveOrganizedLasersOnCarriers();
        case 17:
            return burstThirdChase();
        case 18:
            return burstFourHarderOrganizedLasersOnCarriers();
        case 19:
            return burstLastAltars();
        case 20:
            return burstFinalCarriers();
        case 21:
            return burstSaucer();
        default:
            return;
    }
}

// ---- entry functions ------------------------------------------------------------------------------------

Level::Action Level2::createBastard(Chase chase) {
    // The label is put together while the timeline is written, so it shows the settings and
    // nothing of the running game. The chase in burst 2 reads "RunawayMan(TYPE_TREE, 30, 1.5)".
    const std::string label = std::string("RunawayMan(") + typeName(chase.type) + ", " + num(chase.life) +
                              ", " + num(chase.generationTime) + ")";
    return Action(
        [this, chase](double x, double y) {
            auto man = Thing::create<RunawayMan>(RunawayMan::Settings{
                .type = chase.type, .maxLife = chase.life, .generatingTimeMax = chase.generationTime});
            man->setPosition(x, y);
            // There is one reference for all chases, so a new man replaces the one before, even if
            // that one is still in the game.
            bastard = eng::Ref<RunawayMan>(man);
            // The choice is used twice, for the man himself here and in the entry's options below.
            // Both read chase.holdsBurst, so they cannot disagree.
            if (chase.holdsBurst == HoldsBurst::Yes) addBurstMinion(*man);
        },
        {.label = label, .holdsBurst = chase.holdsBurst == HoldsBurst::Yes});
}

// The walk is the signed difference between target and start. With the view's left at 0, a pizza
// made at -0.2 W for the target 0.35 W walks 0.55 W to the right, and one made at 1.1 W for 0.65 W
// walks 0.45 W to the left. The target is a world x, so it does not follow the entry's position.
Level::Action Level2::sidePizza(double targetX) {
    return Action(
        [this, targetX](double x, double y) {
            auto pizza =
                Thing::create<RobotoPizza>(RobotoPizza::Settings{.distance = 0, .distanceSide = targetX - x});
            pizza->setPosition(x, y);
            addBurstMinion(*pizza);
        },
        {.label = "sidePizza to " + num(targetX), .holdsBurst = true});
}

// The loops run over pointers to the two routes, which lets the label tell the first from the
// second and choose its separator. Burst 5 gives "altarPair TapBlue (180, 120)->(-1000, 120),
// TapGreen (180, 160)->(-1000, 160)".
Level::Action Level2::altarPair(AltarPair pair) {
    std::string label = "altarPair";
    for (const auto* route : {&pair.first, &pair.second})
        label += std::string(route == &pair.first ? " " : ", ") + route->weapon.name() + " " +
                 path(route->fromX, route->fromY, route->toX, route->toY);
    if (pair.lifetime > 0) label += " for " + num(pair.lifetime) + " s";
    const bool holds = pair.holdsBurst == HoldsBurst::Yes;
    return Action(
        [this, pair, holds](double x, double y) {
            // Both ends of a route are offsets from the entry's position, not world places. A
            // route from 180 to -1000 made at x = 0 therefore starts at 180 and heads for -1000,
            // while the same route made at x = 50 starts at 230 and heads for -950.
            for (const auto* route : {&pair.first, &pair.second}) {
                auto altar = Thing::create<AltarBase>(AltarBase::Settings{.x = x + route->fromX,
                                                                          .y = y + route->fromY,
                                                                          .toX = x + route->toX,
                                                                          .toY = y + route->toY});
                altar->attachAltarButton(
                    Thing::create<AltarItemButton>(std::dynamic_pointer_cast<IItem>(route->weapon.create())));
                // Both altars are added separately, so one of them being gone does not release the
                // burst.
                if (holds) addBurstMinion(*altar);
                // A lifetime of 0 or less sets no timer. Otherwise each altar gets its own delayed
                // call, which holds a reference and tests it when it runs, since the player may
                // have finished the altar before then.
                if (pair.lifetime > 0) {
                    eng::Ref<AltarBase> ref(altar);
                    CustomRenderer::instance().gameClock().delayedCall(pair.lifetime, [ref] {
                        if (auto* a = ref.get(); a && !a->killed()) a->die(false);
                    });
                }
            }
        },
        {.label = label, .holdsBurst = holds});
}

// Makes the carrier at once, so it has to be called from a running action and not while the
// timeline is written. The line numbers in carrier.lines say where the pizzas sit: {0, 2} loads
// the outer lines and leaves the middle one free.
void Level2::madeCarrier(const LoadedCarrier& carrier) {
    auto made = Thing::create<RobotoConveyer3x1>(RobotoConveyer::Glide{
        .x = carrier.x, .y = carrier.y, .toX = carrier.toX, .toY = carrier.toY, .tweenTime = CARRIER_GLIDE});
    for (int line : carrier.lines) made->attachPiece(line, 0, Thing::create<RobotoPizzaStopped>());
    if (carrier.holdsBurst == HoldsBurst::Yes) addBurstMinion(*made);
    if (carrier.replacement == Replacement::MiddleLineCarrier) {
        LoadedCarrier next = carrier;
        next.lines = {1};
        next.holdsBurst = HoldsBurst::No;
        next.replacement = Replacement::None;
        made->signalDead().addOnce(guard(), [this, next] { madeCarrier(next); });
    }
}

Level::Action Level2::loadedCarrier(LoadedCarrier carrier) {
    std::string label = "RobotoConveyer3x1 lines";
    for (std::size_t i = 0; i < carrier.lines.size(); ++i)
        label += (i ? "," : " ") + std::to_string(carrier.lines[i]);
    label += " " + path(carrier.x, carrier.y, carrier.toX, carrier.toY);
    if (carrier.replacement == Replacement::MiddleLineCarrier) label += " replaced";
    return Action([this, carrier] { madeCarrier(carrier); },
                  {.label = label, .holdsBurst = carrier.holdsBurst == HoldsBurst::Yes});
}

// The rest after a shot is the one timing that a burst chooses; charge and fire are the same
// constants for all these robots. Carriers of a burst that share one rest therefore keep the time
// offset they were made with.
Level::Action Level2::laserCarrier(LaserCarrier carrier) {
    return Action(
        [this, carrier] {
            auto robot =
                Thing::create<LaseRobotoStopped>(LaseRobotoStopped::Settings{.hasWheel = false,
                                                                             .immediateLaser = false,
                                                                             .blinksWhenLaserIsFired = false,
                                                                             .durationAfter = carrier.rest,
                                                                             .durationCharge = LASER_CHARGE,
                                                                             .durationFire = LASER_FIRE});
            auto made = Thing::create<RobotoConveyer1x1>(RobotoConveyer::Glide{.x = carrier.x,
                                                                               .y = carrier.y,
                                                                               .toX = carrier.toX,
                                                                               .toY = carrier.toY,
                                                                               .tweenTime = CARRIER_GLIDE});
            made->attachPiece(0, 0, robot);
            // The carrier joins the burst, not the robot riding on it.
            addBurstMinion(*made);
        },
        {.label = "laserCarrier rest " + num(carrier.rest) + " " +
                  path(carrier.x, carrier.y, carrier.toX, carrier.toY),
         .holdsBurst = true});
}

// The dragon takes its place from the settings and ignores the entry's position. Its start time is
// fixed at 0, which is the plain 0 in the label: "RobotoSnakeRingHead(200, 160, 120, 0, 5)".
Level::Action Level2::snake(Snake snake) {
    return Action(
        [this, snake] {
            auto head =
                Thing::create<RobotoSnakeRingHead>(RobotoSnakeRing::Settings{.x = snake.x,
                                                                             .y = snake.y,
                                                                             .startDir = snake.heading,
                                                                             .startTime = 0,
                                                                             .tailSize = snake.tail});
            addBurstMinion(*head);
        },
        {.label = "RobotoSnakeRingHead(" + num(snake.x) + ", " + num(snake.y) + ", " + num(snake.heading) +
                  ", 0, " + std::to_string(snake.tail) + ")",
         .holdsBurst = true});
}

// Returns a function that makes one catapult and, while some are left, hooks the next function to
// its death. The chain is built link by link as catapults die, and ends with the one made at
// catapultsLeft 0. The walk grows toward walkingBase as the count falls: with base 100 and
// increase 12, counts 3, 2, 1 and 0 walk 64, 76, 88 and 100.
std::function<void()> Level2::catapultRepeater(double x, double y, double walkingBase, double walkingIncrease,
                                               int catapultsLeft) {
    return [this, x, y, walkingBase, walkingIncrease, catapultsLeft] {
        auto catapult = Thing::create<RobotoCatapult>(walkingBase - catapultsLeft * walkingIncrease);
        catapult->setPosition(x, y);
        addBurstMinion(*catapult);
        if (catapultsLeft > 0)
            catapult->signalDead().addOnce(
                guard(), catapultRepeater(x, y, walkingBase, walkingIncrease, catapultsLeft - 1));
    };
}

// numberOfCatapults counts the successors and not the first catapult, so 4 gives five in all,
// walking 100, 64, 76, 88 and 100 with the chain of burst 9. The repeater gets one less because
// its count is what remains after the catapult it makes. The world position is captured from the
// first, so successors appear there even if the camera has moved.
Level::Action Level2::catapultRepeaterStarter(CatapultChain chain) {
    return Action(
        [this, chain](double x, double y) {
            auto catapult = Thing::create<RobotoCatapult>(chain.walkDistance);
            catapult->setPosition(x, y);
            addBurstMinion(*catapult);
            if (chain.numberOfCatapults > 0)
                catapult->signalDead().addOnce(
                    guard(), catapultRepeater(x, y, chain.walkDistance, chain.differenceOfWalkDistance,
                                              chain.numberOfCatapults - 1));
        },
        {.label = "catapultRepeaterStarter(" + num(chain.walkDistance) + ", " +
                  std::to_string(chain.numberOfCatapults) + ", " + num(chain.differenceOfWalkDistance) + ")",
         .holdsBurst = true});
}

// A positive distance goes down or right, a negative one up or left. The returned action can be
// put into several entries, as the challenge does: every run makes a pizza of its own. The label
// leaves out a side distance of 0.
Level::Action Level2::crossingPizza(double down, double side) {
    const std::string label =
        "RobotoPizzaGunless(" + num(down) + (side != 0 ? ", " + num(side) : std::string()) + ")";
    return Action(
        [this, down, side](double x, double y) {
            auto pizza = Thing::create<RobotoPizzaGunless>(
                RobotoPizza::Settings{.distance = down, .distanceSide = side});
            pizza->setPosition(x, y);
            addBurstMinion(*pizza);
        },
        {.label = label, .holdsBurst = true});
}

// The copters share one wave object, which is how they count as one group. Each delay runs from
// the entry before, so the first copter comes at once and the others 0.7 s apart: five copters
// span 2.8 s and seven span 4.2 s.
void Level2::copterWave(const std::shared_ptr<Wave>& wave, double x0, double y0, const Trail& trail,
                        int copters) {
    for (int i = 0; i < copters; ++i)
        addTimelineEntryFunction(
            i == 0 ? 0 : 0.7,
            createAHelicopterFunction({.originX = x0, .originY = y0, .trail = trail, .wave = wave}));
    addTimelineWaveStart(0, wave);
}

// ---- bursts ---------------------------------------------------------------------------------------------

void Level2::burstOpening() {
    // Neither of these entries puts anything into the burst.
    addTimelineCameraSetVelocity(0, OPENING_VELOCITY, OPENING_VELOCITY_TIME);
    addTimelineEntryFunction(
        0, Action([] { SoundSystemProxy::playBGM(MUSIC, MUSIC_INTRO); }, {.label = "music"}), {.y = 0});
}

void Level2::burstZavAndTrees() {
    const auto tree = Thing::classOf<AdornTree>();
    addTimelineEntry(0, {.cls = tree, .xRatio = 0.25});
    addTimelineEntry(2, {.cls = tree, .xRatio = 0.75});
    addTimelineEntry(2, {.cls = tree, .xRatio = 0.3});
    addTimelineEntryFunction(
        2,
        altarPair({.first = {.weapon = weapon<TapYellow>("TapYellow"), .fromY = -60, .toX = 1000, .toY = -60},
                   .second = {.weapon = weapon<TapRed>("TapRed"), .fromY = -20, .toX = 1000, .toY = -20}}));
    addTimelineEntry(2, {.cls = tree, .xRatio = 0.75});
    // He appears 4 s after the last tree and just before the camera picks up speed, so the chase
    // starts in the view he was placed in.
    addTimelineEntryFunction(
        4, createBastard({.type = RunawayMan::TYPE_TREE, .life = 30, .generationTime = 1.5}),
        {.xRatio = 0.5});
    addTimelineCameraSetVelocity(0, -175, 4);
    // The outer lines alone carry pizzas on both carriers. They come in from opposite sides at the
    // same height, 1 s apart.
    addTimelineEntryFunction(3, loadedCarrier({.x = -20, .y = 80, .toX = 20, .toY = 80, .lines = {0, 2}}));
    addTimelineEntryFunction(1, loadedCarrier({.x = 200, .y = 80, .toX = 140, .toY = 80, .lines = {0, 2}}));
}

void Level2::burstSidePizzasAndCatapults() {
    const auto catapult = Thing::classOf<RobotoCatapult>();
    // The stop comes first because the pizzas walk to fixed targets.
    addTimelineCameraStop(0);
    // On each side the pizza that starts nearer to the view goes further in, so the two do not
    // cross: those from -0.2 W and -0.4 W end at 0.35 W and 0.2 W, those from 1.1 W and 1.3 W at
    // 0.65 W and 0.8 W.
    addTimelineEntryFunction(1, sidePizza(0.35 * W), {.xRatio = -0.2, .y = 90});
    addTimelineEntryFunction(0, sidePizza(0.2 * W), {.xRatio = -0.4, .y = 90});
    addTimelineEntryFunction(1, sidePizza(0.65 * W), {.xRatio = 1.1, .y = 90});
    addTimelineEntryFunction(0, sidePizza(0.8 * W), {.xRatio = 1.3, .y = 90});
    addTimelineEntry(1, {.cls = catapult, .xRatio = 0.275});
    addTimelineEntry(0.5, {.cls = catapult, .xRatio = 0.725});
}

void Level2::challengeDontKillPizzas() {
    const auto catapult = Thing::classOf<RobotoCatapult>();
    const auto down = crossingPizza(CROSSING, 0);
    const auto up = crossingPizza(-CROSSING, 0);
    const auto left = crossingPizza(0, -CROSSING);
    const auto right = crossingPizza(0, CROSSING);
    // The challenge is entered ahead of the first pizza, so it is in place before any of them
    // appears.
    addTimelineChallenge(1, std::make_shared<LetThemPassChallenge>(5, Thing::classOf<RobotoPizza>()));
    addTimelineEntryFunction(1, down, {.xRatio = 0.25});
    addTimelineEntryFunction(0, down, {.xRatio = 0.5});
    addTimelineEntryFunction(0, down, {.xRatio = 0.75});
    // The climbing pizzas start 20 px below the view, as their walk is upward. In the same way the
    // ones walking right start at -0.1 of the width and the ones walking left at 1.1.
    addTimelineEntryFunction(2, up, {.xRatio = 0.125, .y = H + 20});
    addTimelineEntryFunction(0, up, {.xRatio = 0.865, .y = H + 20});
    // The catapults come between the crossings, so there are targets to shoot among the pizzas,
    // five of them over the whole burst.
    addTimelineEntry(2.5, {.cls = catapult, .xRatio = 0.25});
    addTimelineEntry(0.5, {.cls = catapult, .xRatio = 0.75});
    addTimelineEntryFunction(1.5, right, {.xRatio = -0.1, .y = 0.4 * H});
    addTimelineEntryFunction(0, right, {.xRatio = -0.1, .y = 0.8 * H});
    addTimelineEntry(2, {.cls = catapult, .xRatio = 0.5});
    addTimelineEntryFunction(1, left, {.xRatio = 1.1, .y = 0.25 * H});
    addTimelineEntryFunction(0, left, {.xRatio = 1.1, .y = 0.5 * H});
    addTimelineEntryFunction(0, left, {.xRatio = 1.1, .y = 0.75 * H});
    addTimelineEntryFunction(1, right, {.xRatio = -0.1, .y = 0.375 * H});
    addTimelineEntryFunction(0, right, {.xRatio = -0.1, .y = 0.625 * H});
    addTimelineEntry(1, {.cls = catapult, .xRatio = 0.25});
    addTimelineEntry(0, {.cls = catapult, .xRatio = 0.75});
}

void Level2::burstAltarsFromTheRight() {
    // Both altars hold the burst and nothing else is in it, so its length depends on them alone.
    // They run level, 40 px apart, from right to left.
    addTimelineEntryFunction(0, altarPair({.first = {.weapon = weapon<TapBlue>("TapBlue"),
                                                     .fromX = 180,
                                                     .fromY = 120,
                                                     .toX = -1000,
                                                     .toY = 120},
                                           .second = {.weapon = weapon<TapGreen>("TapGreen"),
                                                      .fromX = 180,
                                                      .fromY = 160,
                                                      .toX = -1000,
                                                      .toY = 160},
                                           .holdsBurst = HoldsBurst::Yes}));
}

void Level2::burstForestTrail() {
    addTimelineCameraSetVelocity(0, -25, 2);
    addTimelineEntryFunction(0, Action(
                                    [this](double x, double y) {
                                        // This has to happen before layTrail, which measures its
                                        // rows from markY. The entry's x is the view's left side,
                                        // as no ratio is given.
                                        markY = y;
                                        layTrail(trailFirstPart(), x);
                                    },
                                    {.label = "trail first part"}));
    // The entry's y is ignored on purpose of the shared scale: the camera has been climbing for 15
    // s, and taking the new y as the mark would lift rows 10 to 22 by the distance climbed and
    // open a gap after row 9.5.
    addTimelineEntryFunction(15, Action([this](double x, double) { layTrail(trailSecondPart(), x); },
                                        {.label = "trail second part", .holdsBurst = true}));
    // Both paths end 20 px outside the view, on the side opposite to where their copters come in,
    // so a copter that is not shot flies out.
    const Trail first = {{0.4 * W, 70}, {0.4 * W, 20}, {0.6 * W, 20}, {0.6 * W, 70}, {W + 20, 70}};
    const Trail second = {{0.6 * W, 70}, {0.4 * W, 20}, {0.3 * W, 20}, {0.2 * W, 70}, {-20, 70}};
    // The wait separates the first copters from the laying of the second part; they fly while the
    // player is still working up the trail. The second wave follows 3 s after the first one's last
    // entry.
    delayTimeline(10);
    copterWave(std::make_shared<Wave>(200, "RAPID REFLEXES"), -20, 70, first, 5);
    delayTimeline(3);
    copterWave(std::make_shared<Wave>(200, "DESTROY ALL 'COPTERS"), W + 20, 70, second, 5);
}

void Level2::burstSecondChase() {
    addTimelineCameraSetVelocity(0, -90, 3);
    addTimelineEntryFunction(
        1, createBastard({.type = RunawayMan::TYPE_LASER, .life = 60, .generationTime = 2}), {.xRatio = 0.5});
    // The climb speeds up from 90 to 120 as the man appears, because a delay of 0 puts this at the
    // time of the entry before.
    addTimelineCameraSetVelocity(0, -120, 3);
}

void Level2::burstClearing() {
    // The camera stands still from here through the pizza lines, which set no speed of their own.
    addTimelineCameraStop(0);
    addTimelineEntryFunction(0.5, Action(
                                      [this] {
                                          clearTheField();
                                          // Made after the dispatch, so it is spared.
                                          addBurstMinion(*Thing::create<BrawnyRoboto>());
                                      },
                                      {.label = "everyoneShouldDie, BrawnyRoboto", .holdsBurst = true}));
    // The two dragons come from opposite sides at the same height, the second 4 s after the first
    // whether or not that one is still alive.
    addTimelineEntryFunction(1, snake({.x = 200, .y = 160, .heading = 120, .tail = 5}));
    addTimelineEntryFunction(4, snake({.x = -40, .y = 160, .heading = 230, .tail = 5}));
}

void Level2::burstPizzaLines() {
    const auto runner = Thing::classOf<RobotoPizzaRunner>();
    addTimelineGenerator(0, std::make_shared<forest::PizzaLineGenerator>(1, 0, 35), {.xRatio = 0.3});
    addTimelineGenerator(0.5, std::make_shared<forest::PizzaLineGenerator>(1, 0, 35), {.xRatio = 0.7});
    // The runners come in two rows of three, 1 s apart, in the same columns that the catapult
    // chains use below.
    addTimelineEntry(4, {.cls = runner, .xRatio = 0.15});
    addTimelineEntry(0, {.cls = runner, .xRatio = 0.5});
    addTimelineEntry(0, {.cls = runner, .xRatio = 0.85});
    addTimelineEntry(1, {.cls = runner, .xRatio = 0.15});
    addTimelineEntry(0, {.cls = runner, .xRatio = 0.5});
    addTimelineEntry(0, {.cls = runner, .xRatio = 0.85});
    // One description serves three independent chains. Each brings five catapults, one at a time,
    // and all of them join the burst, so the player faces at most three from these chains at once
    // and fifteen over the burst.
    const CatapultChain chain{.walkDistance = 100, .numberOfCatapults = 4, .differenceOfWalkDistance = 12};
    addTimelineEntryFunction(1.5, catapultRepeaterStarter(chain), {.xRatio = 0.5});
    addTimelineEntryFunction(1, catapultRepeaterStarter(chain), {.xRatio = 0.15});
    addTimelineEntryFunction(1, catapultRepeaterStarter(chain), {.xRatio = 0.85});
}

void Level2::burstAltarsBeforeTheChallenge() {
    addTimelineCameraStop(0);
    // The pair starts a tenth of the width beyond the right edge when the entry is at the view's
    // left, and both altars hold the burst.
    addTimelineEntryFunction(2, altarPair({.first = {.weapon = weapon<HoldYellow>("HoldYellow"),
                                                     .fromX = 1.1 * W,
                                                     .fromY = 140,
                                                     .toX = -1000,
                                                     .toY = 140},
                                           .second = {.weapon = weapon<TapBlue>("TapBlue"),
                                                      .fromX = 1.1 * W,
                                                      .fromY = 180,
                                                      .toX = -1000,
                                                      .toY = 180},
                                           .holdsBurst = HoldsBurst::Yes}));
}

void Level2::burstTrespasserChallenge() {
    const auto tree = Thing::classOf<AdornTree>();
    addTimelineCameraStop(0);
    addTimelineChallenge(1, std::make_shared<KillInBurstChallenge>(Thing::classOf<SpaceTrespassers>(), 1,
                                                                   "Don't let them invade from the space!"));
    // Cover between the formation and the lower view, 60 px above the view's top before the climb.
    addTimelineEntry(0, {.cls = tree, .xRatio = 0.2, .y = -60});
    addTimelineEntry(0, {.cls = tree, .xRatio = 0.5, .y = -60});
    addTimelineEntry(0, {.cls = tree, .xRatio = 0.8, .y = -60});
    // The trees are made before the climb, so the move carries the view past them: made 60 px
    // above the old top, they end up H - 60 px below the new one. The formation is made 1 s later,
    // while the 2 s climb is still under way.
    addTimelineCameraMove(0.5, -H, 2, "easeInOutBack");
    addTimelineEntry(1, {.cls = Thing::classOf<SpaceTrespassers>(), .xRatio = 0, .y = -300});
}

void Level2::burstFarAltars() {
    // As laid out, 1000 px right of the view: the pair never comes into view, and holds nothing.
    addTimelineEntryFunction(1, altarPair({.first = {.weapon = weapon<HoldRed>("HoldRed"),
                                                     .fromX = 1000,
                                                     .fromY = 100,
                                                     .toX = -1000,
                                                     .toY = -60},
                                           .second = {.weapon = weapon<TapGreen>("TapGreen"),
                                                      .fromX = 1000,
                                                      .fromY = 140,
                                                      .toX = -1000,
                                                      .toY = -20}}));
}

void Level2::burstCarriersWithPizzas() {
    addTimelineCameraSetVelocity(0, -140, 3);
    addTimelineEntryFunction(1, loadedCarrier({.x = -20, .y = 40, .toX = 20, .toY = 70}));
    addTimelineEntryFunction(0, loadedCarrier({.x = W + 20, .y = 40, .toX = W - 20, .toY = 70}));
    // This second couple is kept out of the burst, so the next burst can begin while its carriers
    // are still in play and add its own to them.
    addTimelineEntryFunction(
        2.2,
        loadedCarrier({.x = 0.3 * W, .y = -20, .toX = 0.4 * W, .toY = 70, .holdsBurst = HoldsBurst::No}));
    addTimelineEntryFunction(
        0, loadedCarrier({.x = 0.7 * W, .y = -20, .toX = 0.6 * W, .toY = 70, .holdsBurst = HoldsBurst::No}));
}

void Level2::burstPizzaCarriersPlusOrganizedLasers() {
    addTimelineEntryFunction(1, loadedCarrier({.x = -20, .y = 40, .toX = 20, .toY = 70}));
    addTimelineEntryFunction(0, loadedCarrier({.x = W + 20, .y = 40, .toX = W - 20, .toY = 70}));
    // The three lasers leave the same point at the middle of the top and fan out to 0.25, 0.5 and
    // 0.75 of the width. Made 0.75 s apart with equal rests, they keep that offset from left to
    // right.
    addTimelineEntryFunction(1.9375,
                             laserCarrier({.x = 0.5 * W, .y = -20, .toX = 0.25 * W, .toY = 40, .rest = 1.5}));
    addTimelineEntryFunction(0.75,
                             laserCarrier({.x = 0.5 * W, .y = -20, .toX = 0.5 * W, .toY = 40, .rest = 1.5}));
    addTimelineEntryFunction(0.75,
                             laserCarrier({.x = 0.5 * W, .y = -20, .toX = 0.75 * W, .toY = 40, .rest = 1.5}));
}

void Level2::burstCarriersWithPizzasAlonsgsideDragons() {
    // The carriers come straight down side by side, and the dragons then enter from opposite sides
    // at heights 20 and 80.
    addTimelineEntryFunction(0, loadedCarrier({.x = 0.4 * W, .y = -40, .toX = 0.4 * W, .toY = 90}));
    addTimelineEntryFunction(0, loadedCarrier({.x = 0.6 * W, .y = -40, .toX = 0.6 * W, .toY = 90}));
    addTimelineEntryFunction(1, snake({.x = -40, .y = 20, .heading = 270, .tail = 10}));
    addTimelineEntryFunction(0, snake({.x = 200, .y = 80, .heading = 90, .tail = 10}));
    // The copters come in at height 70, dip to 110 between 0.3 and 0.7 of the width, below the
    // ends of both carriers' glides at 90, and leave on the right.
    const Trail between = {{0.3 * W, 70}, {0.3 * W, 110}, {0.7 * W, 110}, {0.7 * W, 70}, {1.1 * W, 70}};
    delayTimeline(2);
    copterWave(std::make_shared<Wave>(200, "IN BETWEEN THE DRAGONS!"), -20, 70, between, 7);
}

void Level2::burstFiveOrganizedLasersOnCarriers() {
    // All five share one rest, so the 0.75 s between their entries stays as the offset between
    // them. They end at 0.1, 0.3, 0.5, 0.7 and 0.9 of the width, and the last is made 4 s into the
    // burst.
    const double rest = 2.25;
    addTimelineEntryFunction(1,
                             laserCarrier({.x = 0.5 * W, .y = -20, .toX = 0.1 * W, .toY = 40, .rest = rest}));
    addTimelineEntryFunction(0.75,
                             laserCarrier({.x = 0.3 * W, .y = -20, .toX = 0.3 * W, .toY = 40, .rest = rest}));
    addTimelineEntryFunction(0.75,
                             laserCarrier({.x = 0.7 * W, .y = -20, .toX = 0.5 * W, .toY = 40, .rest = rest}));
    addTimelineEntryFunction(0.75,
                             laserCarrier({.x = 0.7 * W, .y = -20, .toX = 0.7 * W, .toY = 40, .rest = rest}));
    addTimelineEntryFunction(0.75,
                             laserCarrier({.x = 0.7 * W, .y = -20, .toX = 0.9 * W, .toY = 40, .rest = rest}));
}

void Level2::burstThirdChase() {
    addTimelineCameraSetVelocity(0, -200, 3);
    // He does not hold this burst; the last carriers' burst waits for him if he is still there.
    addTimelineEntryFunction(
        0,
        createBastard(
            {.type = RunawayMan::TYPE_NONE, .life = 100, .generationTime = 3, .holdsBurst = HoldsBurst::No}),
        {.xRatio = 0.5});
    // These two dragons do hold the burst, so it can end with the man still running.
    addTimelineEntryFunction(1, snake({.x = -40, .y = 120, .heading = 270, .tail = 10}));
    addTimelineEntryFunction(0, snake({.x = 200, .y = 80, .heading = 90, .tail = 10}));
}

void Level2::burstFourHarderOrganizedLasersOnCarriers() {
    // These carriers glide straight down to height 100, where the five before stopped at 40, and
    // come 0.5 s apart. The order of the columns is 0.2, 0.4, 0.8 and 0.6, so the last two do not
    // follow the sweep from left to right.
    const double rest = 2;
    addTimelineEntryFunction(
        0.9375, laserCarrier({.x = 0.2 * W, .y = -20, .toX = 0.2 * W, .toY = 100, .rest = rest}));
    addTimelineEntryFunction(
        0.5, laserCarrier({.x = 0.4 * W, .y = -20, .toX = 0.4 * W, .toY = 100, .rest = rest}));
    addTimelineEntryFunction(
        0.5, laserCarrier({.x = 0.8 * W, .y = -20, .toX = 0.8 * W, .toY = 100, .rest = rest}));
    addTimelineEntryFunction(
        0.5, laserCarrier({.x = 0.6 * W, .y = -20, .toX = 0.6 * W, .toY = 100, .rest = rest}));
}

void Level2::burstLastAltars() {
    // The climb slows from the 200 of the chase to 50 for the altars and goes back to 200 in the
    // next burst.
    addTimelineCameraSetVelocity(0, -50, 3);
    // The altars hold the burst, but each has a timer of 6 s that makes it die, so a player who
    // leaves them alone is not stuck here. The pair is made at 1.75 s, which puts that end at 7.75
    // s into the burst.
    addTimelineEntryFunction(1.75, altarPair({.first = {.weapon = weapon<TapRed>("TapRed"),
                                                        .fromX = -20,
                                                        .fromY = -60,
                                                        .toX = 1000,
                                                        .toY = -60},
                                              .second = {.weapon = weapon<TapGreen>("TapGreen"),
                                                         .fromX = -25,
                                                         .fromY = -20,
                                                         .toX = 1000,
                                                         .toY = -20},
                                              .holdsBurst = HoldsBurst::Yes,
                                              .lifetime = 6}));
}

void Level2::burstFinalCarriers() {
    addTimelineCameraSetVelocity(0, -200, 3);
    addTimelineEntryFunction(0, Action(
                                    [this] {
                                        // The man is looked up when the entry runs, since it
                                        // cannot be known while the timeline is written whether he
                                        // will survive that long. If he is gone, nothing is added
                                        // and the carriers alone hold the burst.
                                        if (auto* man = bastardInGame()) addBurstMinion(*man);
                                    },
                                    {.label = "RunawayMan if still there", .holdsBurst = true}));
    // When one of these two carriers dies, a single successor with a pizza on its middle line
    // follows on the same glide. The successor does not hold the burst, so the saucer's burst can
    // begin while it is still there.
    addTimelineEntryFunction(0, loadedCarrier({.x = -0.2 * W,
                                               .y = -40,
                                               .toX = 0.2 * W,
                                               .toY = 80,
                                               .replacement = Replacement::MiddleLineCarrier}));
    addTimelineEntryFunction(0, loadedCarrier({.x = 1.2 * W,
                                               .y = -40,
                                               .toX = 0.8 * W,
                                               .toY = 80,
                                               .replacement = Replacement::MiddleLineCarrier}));
    // The inner pair comes half a second later with its middle lines free and has no replacement.
    addTimelineEntryFunction(
        0.5, loadedCarrier({.x = 0.3 * W, .y = -20, .toX = 0.4 * W, .toY = 70, .lines = {0, 2}}));
    addTimelineEntryFunction(
        0, loadedCarrier({.x = 0.7 * W, .y = -20, .toX = 0.6 * W, .toY = 70, .lines = {0, 2}}));
}

void Level2::burstSaucer() {
    const auto catapult = Thing::classOf<RobotoCatapult>();
    addTimelineEntryFunction(
        0, Action([] { SoundSystemProxy::stopBGM(MUSIC_FADE); }, {.label = "musicFadeOut"}), {.y = 0});
    addTimelineCameraMove(2, -300, 3, "easeOut");
    // The saucer is made as the climb begins, 200 px above the view's top. The view then rises by
    // 300 px, which leaves a saucer that has not moved 100 px below the top.
    addTimelineBoss(0, {.xRatio = 0.5, .y = -200});
    // Once the move is over: a climb still being tweened in from a short burst 20 would otherwise carry the
    // camera on after the move and scroll the waiting saucer out of the view.
    addTimelineCameraStop(3);
    // Four catapults occupy the player while the saucer waits. Counted from the start of the
    // burst, the climb runs from 2 to 5 s, the catapults come at 5.5, 5.5, 7.5 and 8.5 s, and the
    // fight starts at 13.5 s.
    addTimelineEntry(0.5, {.cls = catapult, .xRatio = 0.15, .y = -15});
    addTimelineEntry(0, {.cls = catapult, .xRatio = 0.85, .y = -15});
    addTimelineEntry(2, {.cls = catapult, .xRatio = 0.3});
    addTimelineEntry(1, {.cls = catapult, .xRatio = 0.7});
    // The saucer and its pieces outlive the sweep; its engines are only made by the assembly start begins.
    addTimelineEntryFunction(5,
                             Action(
                                 [this] {
                                     clearTheField();
                                     // The cast gives null when there is no boss or it is of
                                     // another class, and the start is then skipped.
                                     if (auto* saucer = dynamic_cast<DaddyFlyingSaucer*>(boss.get()))
                                         saucer->start();
                                 },
                                 {.label = "everyoneShouldDie, start the saucer"}),
                             {.y = 0});
}

}  // namespace game
