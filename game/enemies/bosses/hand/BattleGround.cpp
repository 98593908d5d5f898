/*
 * Breaks the arena's floor apart one earthquake at a time. Each onXPunch step runs its stage and
 * then registers the next step as a one-shot listener, so the stages can only come in order.
 * runStage() slides the tile sets to that stage's offsets on the game clock. The fourth step also
 * puts the arena in the world, turns its updates on and starts two generators, whose sets land in
 * groundsFalling_; update() then drifts that list, hands out taps and, after the fifth step, bends
 * it into a wave.
 */
#include "game/enemies/bosses/hand/BattleGround.hpp"

#include <cmath>
#include <numbers>

#include "engine/anim/Clock.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/Random.hpp"
#include "game/CustomRenderer.hpp"
#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/StageSize.hpp"
#include "game/enemies/generators/GroundGenerator.hpp"
#include "game/objects/grounds/GroundSet.hpp"

namespace game {

namespace {

// Each row names its own set, and the constructor files the result under that enum value, so the
// order of the rows does not decide which set is which.
struct SetShape {
    BattleGround::Set set;
    GroundSet::Grid grid;
};

// Together they cover the view from the top line down: six columns over rows 0 to 150, seven columns shifted
// by half a tile over rows 180 to 240.
constexpr SetShape SHAPES[BattleGround::SETS] = {
    {BattleGround::Set::Engs, {.cols = 4, .rows = 4, .pivotCol = 1.5, .pivotRow = 0}},
    {BattleGround::Set::Ulgs, {.cols = 2, .rows = 2, .pivotCol = 1.5, .pivotRow = -4}},
    {BattleGround::Set::Urgs, {.cols = 2, .rows = 2, .pivotCol = -0.5, .pivotRow = -4}},
    {BattleGround::Set::Dlgs, {.cols = 2, .rows = 3, .pivotCol = 2, .pivotRow = -6}},
    {BattleGround::Set::Dcgs, {.cols = 1, .rows = 3, .pivotCol = 0, .pivotRow = -6}},
    {BattleGround::Set::Drgs, {.cols = 2, .rows = 3, .pivotCol = -1, .pivotRow = -6}},
    {BattleGround::Set::Ags, {.cols = 1, .rows = 6, .pivotCol = 2.5, .pivotRow = 0}},
    {BattleGround::Set::Bgs, {.cols = 1, .rows = 3, .pivotCol = 3, .pivotRow = -6}},
    {BattleGround::Set::Cgs, {.cols = 1, .rows = 6, .pivotCol = -2.5, .pivotRow = 0}},
    {BattleGround::Set::Dgs, {.cols = 1, .rows = 3, .pivotCol = -3, .pivotRow = -6}},
};

}  // namespace

// Offsets count from the starting origin, not from the previous stage: Ulgs goes to top + 5 in
// stage 1 and top + 50 in stage 3, a further 45 down. A set missing from a stage gets no new
// target, and a stage without moves still uses up its earthquake.
std::vector<BattleGround::Move> BattleGround::movesOfStage(int stage) {
    switch (stage) {
        case 1:
            return {{Set::Engs, 0, -15},  {Set::Ulgs, 0, 5},   {Set::Urgs, 0, 5},    {Set::Dcgs, 0, 20},
                    {Set::Dlgs, -15, 20}, {Set::Drgs, 15, 20}, {Set::Ags, -30, -30}, {Set::Bgs, -30, 30},
                    {Set::Cgs, 30, -30},  {Set::Dgs, 30, 30}};
        case 3:
            return {{Set::Ulgs, -30, 50},
                    {Set::Urgs, 30, 50},
                    {Set::Dcgs, 0, 30},
                    {Set::Dlgs, -20, 70},
                    {Set::Drgs, 20, 70}};
        case 4:
            return {{Set::Ulgs, -100, 50},
                    {Set::Urgs, 100, 50},
                    {Set::Dcgs, 0, 80},
                    {Set::Dlgs, 0, 100},
                    {Set::Drgs, 0, 100}};
        case 5:
            return {{Set::Dcgs, 0, 100}};
        default:
            return {};
    }
}

std::shared_ptr<BattleGround> BattleGround::make(double y) {
    auto arena = std::make_shared<BattleGround>(y);
    arena->listen(&BattleGround::onFirstPunch);
    return arena;
}

BattleGround::BattleGround(double y) : eng::GameObject("battleGround"), top_(y) {
    setClassName("BattleGround");
    eng::GameObject::setX(CENTER_X);
    eng::GameObject::setY(y);
    // Nothing to do each frame before the floating platforms come.
    setUpdatesOn(false);
    for (const auto& shape : SHAPES)
        sets_[static_cast<std::size_t>(shape.set)] = GroundSet::makeMatrix(CENTER_X, y, shape.grid);
}

BattleGround::~BattleGround() = default;

// Without current signals nothing is registered, and as each step is what registers the next, the
// chain ends there.
void BattleGround::listen(void (BattleGround::*stage)()) {
    auto* signals = GameplayWorld::currentSignals();
    if (!signals) return;
    // Until the fourth stage adds it to the gameplay, the listener is what keeps the arena.
    signals->earthquakeLikeEvent.addOnce([self = shared_from_this(), stage] { ((*self).*stage)(); });
}

void BattleGround::runStage(int stage) {
    stage_ = stage;
    auto& clock = CustomRenderer::instance().gameClock();
    for (const auto& move : movesOfStage(stage)) {
        const auto& s = set(move.set);
        if (!s) continue;
        // The callbacks hold the set weakly, so they do not keep it alive; once it is gone the
        // setters do nothing and the getters answer 0.
        std::weak_ptr<GroundSet> weak = s;
        auto tween = clock.tween(s, MOVE_TIME, "easeInOut");
        tween->to(
            [weak](double v) {
                if (auto g = weak.lock()) g->setX(v);
            },
            [weak] {
                auto g = weak.lock();
                return g ? g->x() : 0.0;
            },
            CENTER_X + move.dx);
        tween->to(
            [weak](double v) {
                if (auto g = weak.lock()) g->setY(v);
            },
            [weak] {
                auto g = weak.lock();
                return g ? g->y() : 0.0;
            },
            top_ + move.dy);
    }
}

void BattleGround::onFirstPunch() {
    runStage(1);
    listen(&BattleGround::onSecondPunch);
}

void BattleGround::onSecondPunch() {
    runStage(2);
    listen(&BattleGround::onThirdPunch);
}

void BattleGround::onThirdPunch() {
    runStage(3);
    listen(&BattleGround::onFourthPunch);
}

void BattleGround::onFourthPunch() {
    runStage(4);
    listen(&BattleGround::onFifthPunch);
    if (auto* world = GameplayWorld::current()) world->addObject(shared_from_this());
    setUpdatesOn(true);
    // A full countdown, so the first tap comes 5 s after this punch.
    tapCount_ = TIME_TO_GIVE_TAP;
    genT_ = makeGenerator(TOP_LANE_Y_RATIO, MOLES_EVERY);
    std::weak_ptr<BattleGround> weak = shared_from_this();
    // 1.5 s is half of the 3 s between pairs, so the two lanes alternate. Until this call runs
    // genB_ is null, and the weak pointer drops the call if the arena is gone.
    CustomRenderer::instance().gameClock().delayedCall(BOTTOM_LANE_DELAY, [weak] {
        if (auto arena = weak.lock()) arena->genB_ = arena->makeGenerator(BOTTOM_LANE_Y_RATIO, 0);
    });
}

void BattleGround::onFifthPunch() {
    runStage(5);
    // Ends the taps as well as starting the wave: update() counts down only while this is false.
    crazy_ = true;
}

// The x ratio of -0.2 starts the pairs left of the view, from where update() carries them across.
// A molesEvery of 0 or less means no moles.
std::shared_ptr<GroundGenerator> BattleGround::makeGenerator(double yRatio, int molesEvery) {
    std::weak_ptr<BattleGround> weak = shared_from_this();
    auto generator = std::make_shared<GroundGenerator>(GroundGenerator::Settings{
        .generationsPerSecond = GENERATIONS_PER_SECOND,
        .numOfBursts = 1,
        .fixedX = GENERATOR_X_RATIO * StageSize::WIDTH,
        .fixedY = yRatio * StageSize::HEIGHT,
        .cols = 1,
        .rows = 2,
        .rowPivot = 0.5,
        .colPivot = 0,
        .afterFunc =
            [weak](const std::shared_ptr<GroundSet>& set) {
                // The arena owns the generator, so a shared pointer to the arena in here would
                // form a cycle that keeps both alive.
                if (auto arena = weak.lock()) arena->groundsFalling_.push_back(set);
            },
        .generationsToMole = molesEvery > 0 ? molesEvery : GroundGenerator::NO_MOLES});
    if (auto* world = GameplayWorld::current()) world->addObject(generator);
    generator->begin();
    return generator;
}

void BattleGround::giveTap() {
    // Either lane with equal chance; if the chosen generator does not exist yet, this tap is
    // skipped.
    auto& generator = eng::random01() < 0.5 ? genB_ : genT_;
    if (generator) generator->addARandomTap();
}

void BattleGround::update(double dt) {
    for (const auto& s : groundsFalling_) {
        s->setX(s->x() + GROUND_FALLING_VELOCITY * dt);
        // The wave replaces the lane heights, so both lanes merge on one line. It is 160 px long
        // and swings 30 px around top + 170, from top + 140 to top + 200.
        if (crazy_)
            s->setY(top_ + WAVE_LINE +
                    WAVE_HEIGHT * std::sin(crazyLocoNumber_ + s->x() * std::numbers::pi / WAVE_HALF_LENGTH));
    }
    if (!crazy_ && tapCount_ > 0) {
        tapCount_ -= dt;
        if (tapCount_ <= 0) {
            giveTap();
            tapCount_ = TIME_TO_GIVE_TAP;
        }
    }
    // A quarter turn a second, so the wave repeats every 4 s at a fixed x. It also advances before
    // the wave starts, which only shifts the phase it starts with.
    crazyLocoNumber_ += dt * std::numbers::pi / 2;
    // At most one a frame: the last one found beyond the limit.
    for (auto it = groundsFalling_.rbegin(); it != groundsFalling_.rend(); ++it)
        if ((*it)->x() > FALLING_LIMIT_X) {
            // base() of a reverse iterator points one past its element, so the step forward is
            // needed to erase the element just tested. The erase invalidates the iterators, hence
            // the break.
            groundsFalling_.erase(std::next(it).base());
            break;
        }
}

}  // namespace game
