/*
 * Runs a boss fight whose stages follow from life lost and time passed. Construction builds the
 * arena, the villain and two saw lines; each update then retunes both lines from one running time
 * and compares the life with a falling threshold, which replaces the side enemies. Death is split
 * in two: die ends the fight, and reallyDie shows the wreck when the death show ends or a delayed
 * call fires. The flags dead_ and wreck_ let each half run once. Delayed calls are kept in calls_
 * so that destroy can remove them.
 */
#include "game/enemies/bosses/saw/DaddySawCommandCenter.hpp"

#include <cmath>
#include <numbers>

#include "engine/anim/Clock.hpp"
#include "engine/anim/DelayedCall.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/enemies/bosses/saw/CircleSaw.hpp"
#include "game/enemies/bosses/saw/DaddySawSafeGround.hpp"
#include "game/enemies/bosses/saw/DaddySawWall.hpp"
#include "game/enemies/bosses/saw/LongSaw.hpp"
#include "game/enemies/bosses/saw/PizzaLineGenerator.hpp"
#include "game/enemies/bosses/saw/SawLine.hpp"
#include "game/enemies/bosses/saw/ShortSaw.hpp"
#include "game/enemies/generators/Generator.hpp"
#include "game/enemies/minions/LaseRoboto.hpp"
#include "game/enemies/minions/RobotoCatapult.hpp"
#include "game/enemies/minions/Turret.hpp"
#include "game/utils/ColorOperations.hpp"
#include "game/vfxs/VFXBossDeath.hpp"

namespace game {

namespace {

/// Half the time a circle saw and a long one, else a short and a long one three times in four, else a long
/// one alone.
std::vector<eng::ClassRef> nextSawClasses() {
    // The second draw happens when the first fails, so the shares are 0.5, 0.5 * 0.75 = 0.375 and
    // 0.125. A long saw closes each batch.
    if (eng::random01() < 0.5) return {Thing::classOf<CircleSaw>(), Thing::classOf<LongSaw>()};
    if (eng::random01() < 0.75) return {Thing::classOf<ShortSaw>(), Thing::classOf<LongSaw>()};
    return {Thing::classOf<LongSaw>()};
}

}  // namespace

const std::vector<std::string> DaddySawCommandCenter::entryTalks = {
    "A little trim, kind sir?", "It's free manicure day!", "Manicure for free!"};
const std::vector<std::string> DaddySawCommandCenter::damageTalks = {
    "Oww! Get'im boys!", "Aww! Show'im robotos!", "Eww! Go, dudes!", "my hemorroids"};

DaddySawCommandCenter::DaddySawCommandCenter(Key key, double y) : Piece(key, NAME), y_(y) {}

void DaddySawCommandCenter::initThing() {
    Piece::initThing();
    setPeName(BODY);
    setLifePoints(LIFE);
    setScorePoints(0);
    setEffectDistortForceDefault(HIT_DISTORT_FORCE);
}

void DaddySawCommandCenter::initViews() {
    Piece::initViews();
    addView(FingerAssets::getImageOrClip(IMAGE));
    viewIDDead_ = addView(FingerAssets::getImageOrClip(WRECK_IMAGE));
}

void DaddySawCommandCenter::afterConstruct() {
    Piece::afterConstruct();
    setGroup(GROUP);
    setPosition(X, y_);
    // The platform would mark it at its first contact; saws may meet it in that same step.
    setSafeFromSaw(true);
    Thing::create<DaddySawSafeGround>(y_);
    Thing::create<DaddySawWall>(y_);
    auto daddy = Thing::create<DaddyHimself>();
    daddy_ = eng::Ref<DaddyHimself>(daddy);
    mountSlot({.offsetY = DADDY_OFFSET_Y}, daddy);
    sawLine1_ = eng::Ref<Thing>(createStraightSawLine(LINE_1_X, y_ + LINE_OFFSET_Y));
    // spawn reads rotateToRight for each saw, so changing it after the line is created still turns
    // this line's saws.
    auto line2 = createStraightSawLine(LINE_2_X, y_ + LINE_OFFSET_Y);
    line2->rotateToRight = false;
    sawLine2_ = eng::Ref<Thing>(line2);
    setLineDurations();
}

void DaddySawCommandCenter::setLineDurations() {
    const double t = timeSinceStarted_;
    if (auto* line = sawLine1()) line->setLineDuration(lineDurationAt(1, t, currentAverageLineDuration_));
    if (auto* line = sawLine2()) line->setLineDuration(lineDurationAt(2, t, currentAverageLineDuration_));
}

std::shared_ptr<SawLine> DaddySawCommandCenter::createStraightSawLine(double x, double y, double length) {
    // Path points are offsets that spawn adds to the line's own position, so the saws run straight
    // from (x, y) to (x, y + length).
    auto line = Thing::create<SawLine>(SawLine::Settings{.path = {{0, 0}, {0, length}},
                                                         .generationInterval = LINE_INTERVAL,
                                                         .returnNextSawClassVectorFunction = nextSawClasses});
    line->setPosition(x, y);
    return line;
}

// The reference is stored as a Thing, and the unchecked cast holds because afterConstruct stores
// nothing but a SawLine in it.
SawLine* DaddySawCommandCenter::sawLine1() const {
    return static_cast<SawLine*>(sawLine1_.get());
}

SawLine* DaddySawCommandCenter::sawLine2() const {
    return static_cast<SawLine*>(sawLine2_.get());
}

double DaddySawCommandCenter::lineDurationAt(int line, double t, double average) {
    const double phase = line == 2 ? std::numbers::pi / 2 : 0;
    return LINE_DURATION_VARIATION_AMPLITUDE * std::sin(phase + LINE_DURATION_VARIATION_FREQUENCY * t) +
           average;
}

// wreck_ is tested first because dead_ stays true in the wreck stage as well.
DaddySawCommandCenter::Phase DaddySawCommandCenter::phase() const {
    if (wreck_) return Phase::Wreck;
    return dead_ ? Phase::Dead : Phase::Fighting;
}

std::vector<eng::GameObject*> DaddySawCommandCenter::sideObjects() const {
    std::vector<eng::GameObject*> out;
    for (const auto& ref : sideObjects_)
        if (auto* o = ref.get(); o && !o->killed()) out.push_back(o);
    return out;
}

// Finished calls are dropped at each addition, which keeps the list short over a long fight.
// Pending ones must stay, as destroy can cancel only what is listed here.
void DaddySawCommandCenter::keepCall(std::shared_ptr<eng::DelayedCall> call) {
    std::erase_if(calls_, [](const std::shared_ptr<eng::DelayedCall>& c) { return c->isComplete(); });
    calls_.push_back(std::move(call));
}

void DaddySawCommandCenter::update(double dt) {
    Piece::update(dt);
    if (killed()) return;
    timeSinceStarted_ += dt;
    setLineDurations();
    // Falls by 3 / 60 = 0.05 per second, from 10 to 7 in a minute. The test comes before the step,
    // so the last step may end slightly below 7.
    if (currentAverageLineDuration_ > AVERAGE_LINE_DURATION_MIN)
        currentAverageLineDuration_ -= (AVERAGE_LINE_DURATION_MAX - AVERAGE_LINE_DURATION_MIN) * dt /
                                       TIME_TO_GET_TO_MIN_AVERAGE_LINE_DURATION;
    // One threshold a frame at most; none once the life is gone.
    if (!dead_ && lifeRatio() <= sideEnemiesAppearenceLifeMultipler_ && lifeRatio() > 0) passThreshold();
}

void DaddySawCommandCenter::passThreshold() {
    // The threshold goes 0.8, 0.6, 0.4, 0.2, which is 240, 180, 120 and 60 of 300 life. A single
    // blow from 300 to 100 leaves a ratio of 0.33 and passes three of them in three successive
    // updates, each set killing the one before it.
    sideEnemiesAppearenceLifeMultipler_ -= SIDE_ENEMIES_LIFE_STEP;
    killAllSideObjects();
    makeNewSideEnemies();
    if (auto* d = daddy_.get()) {
        d->saucerHurt();
        d->effectDistort(HURT_DISTORT_FORCE, HURT_DISTORT_TIME);
        d->shutUp();
        d->addRandomSpeak(damageTalks);
    }
    // The callback holds a reference to the villain and looks it up when it fires, since the
    // villain may be gone by then.
    keepCall(CustomRenderer::instance().gameClock().delayedCall(HURT_IDLE_DELAY, [puppet = daddy_] {
        if (auto* d = puppet.get()) d->idle();
    }));
}

void DaddySawCommandCenter::onFirstAppearanceToScreen() {
    makeNewSideEnemies();
    auto& clock = CustomRenderer::instance().gameClock();
    keepCall(clock.delayedCall(ENTRY_TALK_DELAY, [puppet = daddy_] {
        if (auto* d = puppet.get())
            d->addRandomSpeak(entryTalks, DaddyHimself::SEC_PER_LETTER, ENTRY_TALK_HOLD);
    }));
    // The world is looked up when the call fires, not captured now, so a gameplay that has ended
    // is not touched.
    keepCall(clock.delayedCall(BOSS_SHOW_DELAY, [] {
        if (auto* world = GameplayWorld::current()) world->startBossShow(TITLE, SUBTITLE);
    }));
}

void DaddySawCommandCenter::addSideObject(const std::shared_ptr<eng::GameObject>& object) {
    sideObjects_.push_back(eng::Ref<eng::GameObject>(object));
}

void DaddySawCommandCenter::addSideLaserRoboto(double x, double y, double beginAngle, double endAngle) {
    LaseRoboto::Settings settings;
    settings.startAngle = beginAngle;
    settings.stopAngle = endAngle;
    settings.laserRotationSpeed = LaseRoboto::ROTATION_SPEED * LASER_SWEEP_FACTOR;
    // The robot starts LASER_WALK above its firing height: for y = 60 it is placed at 10 and stops
    // at 60.
    settings.yToStopAndFire = y;
    auto robot = Thing::create<LaseRoboto>(settings);
    robot->setPosition(x, y - LASER_WALK);
    robot->setLifePoints(LASER_LIFE);
    robot->setSafeFromSaw(true);
    addSideObject(robot);
}

void DaddySawCommandCenter::makeNewSideEnemies() {
    // Counts calls, not life: the first appearance takes set 1 and the thresholds take the
    // following ones. Past set 5 nothing is made.
    ++burstIndex_;
    const double y = this->y();
    const auto catapult = [this](double x, double at) {
        auto made = Thing::create<RobotoCatapult>(CATAPULT_WALK);
        made->setPosition(x, at);
        // It stands on the platform, which marks it in the next step: a blade there may meet it first.
        made->setSafeFromSaw(true);
        addSideObject(made);
    };
    switch (burstIndex_) {
        case 1:
            for (const double dy : {20.0, 60.0})
                for (const double x : {SIDE_LEFT_X, SIDE_RIGHT_X})
                    addSideObject(Thing::create<Turret>(Turret::Settings{.x = x, .y = y + dy}));
            break;
        case 2:
            catapult(SIDE_LEFT_X, y);
            addSideLaserRoboto(SIDE_LEFT_X, y + 60, -5, -40);
            addSideLaserRoboto(SIDE_RIGHT_X, y + 60, 5, 40);
            break;
        case 3:
            addSideLaserRoboto(SIDE_LEFT_X, y + 60, -5, -40);
            addSideLaserRoboto(SIDE_RIGHT_X, y + 60, 5, 40);
            // This upper pair sweeps back to 0 while the lower pair sweeps away from it, so the
            // beams on each side turn in opposite directions.
            addSideLaserRoboto(SIDE_LEFT_X, y + 30, -25, 0);
            addSideLaserRoboto(SIDE_RIGHT_X, y + 30, 25, 0);
            break;
        case 4:
            for (const double x : {SIDE_LEFT_X, SIDE_RIGHT_X}) {
                auto generator = std::make_shared<saw::PizzaLineGenerator>(PIZZA_RATE, 0, PIZZA_VELOCITY);
                generator->setClassName("PizzaLineGenerator");
                generator->setPosition(x, y - PIZZA_ABOVE);
                // The generator is built directly rather than through Thing::create, so it has to
                // be added to the world here, and it is positioned before it begins.
                if (auto* world = GameplayWorld::current()) world->addObject(generator);
                generator->begin();
                addSideObject(generator);
            }
            break;
        case 5:
            // The callback uses this directly, and the copied catapult lambda does too. That is
            // valid because destroy removes pending calls; the height y is copied as it is now.
            keepCall(
                CustomRenderer::instance().gameClock().delayedCall(LAST_CATAPULTS_DELAY, [this, catapult, y] {
                    // Not after the death: the field stays clear.
                    if (dead_) return;
                    catapult(SIDE_LEFT_X, y);
                    catapult(SIDE_RIGHT_X, y);
                }));
            break;
        default:
            break;
    }
}

void DaddySawCommandCenter::killAllSideObjects() {
    // The list is moved out first, so that nothing set off by a death can change the vector being
    // walked.
    auto objects = std::move(sideObjects_);
    sideObjects_.clear();
    for (const auto& ref : objects) {
        auto* object = ref.get();
        if (!object || object->killed()) continue;
        if (auto* thing = dynamic_cast<Thing*>(object))
            thing->die(false);
        else
            object->kill();
    }
}

bool DaddySawCommandCenter::hit(double value, double chargeValue) {
    if (dead_) return false;
    SoundSystemProxy::playSound(HIT_SOUND);
    // Coloured before the base's hit, so the tint shows the life before this blow. Should that hit
    // lead to die, the white set there is applied last and stays.
    setUserColor(ColorOperations::compose(WHITE, RED, lifeRatio()));
    return Piece::hit(value, chargeValue);
}

void DaddySawCommandCenter::die(bool /*reward*/) {
    // Once: the base's update calls it again while life is 0, and the clearing of the field reaches it too.
    if (dead_) return;
    // Must be set before the field is cleared below, because that signal comes back to this method
    // and would otherwise start the death again.
    dead_ = true;
    setLife(0);
    auto* world = GameplayWorld::current();
    if (world) world->stopGameClock();
    if (auto* signals = world ? world->globalSignals() : nullptr) signals->clearTheField();
    setUserColor(WHITE);
    disableCollisions();
    auto show = VFXBossDeath::make(eng::Ref<eng::GameObject>(daddy_), {.leftX = x() - DEATH_BOX_HALF,
                                                                       .topY = y() + DEATH_BOX_TOP,
                                                                       .width = DEATH_BOX_SIZE,
                                                                       .height = DEATH_BOX_SIZE,
                                                                       .lightShow = true,
                                                                       .flashScreen = true});
    if (auto* d = daddy_.get()) {
        d->saucerHurt();
        d->effectDistort(HURT_DISTORT_FORCE, DEATH_DISTORT_TIME);
    }
    // Both the show and the delayed call use this callback, and either may fire after the boss is
    // gone; the lookup then gives null and nothing happens.
    const auto self = eng::Ref<Thing>(ref());
    const auto wreck = [self] {
        if (auto* boss = dynamic_cast<DaddySawCommandCenter*>(self.get())) boss->reallyDie();
    };
    if (show) show->signalOnDie.addOnce(wreck);
    // Covers a show that was not made or does not end in time; without it the wreck and the
    // destroyed signal might never come.
    keepCall(CustomRenderer::instance().gameClock().delayedCall(WRECK_AT_THE_LATEST, wreck));
    if (world && world->globalSignals()) Generator::generatorHitSignal().dispatch();
    // A killed line returns early from its update, so no new saw enters the cleared field.
    if (auto* line = sawLine1()) line->kill();
    if (auto* line = sawLine2()) line->kill();
}

void DaddySawCommandCenter::reallyDie() {
    // Whichever of the show's end and the latest time comes first.
    if (wreck_) return;
    wreck_ = true;
    if (auto* d = daddy_.get(); d && !d->killed()) d->kill();
    daddy_.reset();
    changeView(viewIDDead_);
    // Sent last, so that listeners find the villain gone, the wreck shown and phase() at Wreck.
    signalDestroyed().dispatch();
}

void DaddySawCommandCenter::destroy() {
    auto& clock = CustomRenderer::instance().gameClock();
    // Removed before the base tears the piece down, since a pending call may still point at this
    // object.
    for (const auto& call : calls_) clock.remove(call.get());
    calls_.clear();
    Piece::destroy();
}

}  // namespace game
