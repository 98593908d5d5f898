#include "game/enemies/minions/RobotoSnakeRing.hpp"

#include <cmath>
#include <limits>

#include "engine/display/Image.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/Shadow.hpp"
#include "game/enemies/minions/LaseRobotoStopped.hpp"
#include "game/enemies/minions/MinionParts.hpp"
#include "game/enemies/minions/RobotoSnakeRingGunner.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"

namespace game {

RobotoSnakeRing::RobotoSnakeRing(Key key, const Settings& settings)
    : PieceFunctionFollower(
          key,
          {.x = settings.x, .y = settings.y, .startDir = settings.startDir, .startTime = settings.startTime}),
      settings_(settings) {}

void RobotoSnakeRing::initThing() {
    PieceFunctionFollower::initThing();
    setPeName(bodyName());
    rotationFollowsMovement = true;
}

void RobotoSnakeRing::initViews() {
    addView(FingerAssets::getImageOrClip(clipName(), FPS));
}

void RobotoSnakeRing::takeLifeAndPoints() {
    setLifePoints(LIFE);
    setScorePoints(POINTS);
}

void RobotoSnakeRing::takeShadow() {
    enableShadow();
}

void RobotoSnakeRing::afterConstruct() {
    PieceFunctionFollower::afterConstruct();
    setGroup(GROUP);
    takeLifeAndPoints();
    takeShadow();
    if (shadow()) {
        shadow()->rotating = true;
        shadow()->setObjectDistFromGround(START_SHADOW_HEIGHT);
    }
    if (settings_.tailSize > 0) {
        const eng::Ref<Thing> self = ref();
        // The next ring runs behind this one on the same path, with one ring less behind it.
        Settings next = settings_;
        next.startTime -= RING_TIME_GAP;
        next.tailSize -= 1;
        CustomRenderer::instance().gameClock().delayedCall(GROWTH_DELAY, [self, next] {
            if (auto* ring = dynamic_cast<RobotoSnakeRing*>(self.get())) ring->increase(next);
        });
    }
}

void RobotoSnakeRing::increase(const Settings& settings) {
    if (killed()) return;
    auto ring = Thing::create<RobotoSnakeRingGunner>(settings);
    std::shared_ptr<Piece> mounted;
    if (settings.tailSize > 0) {
        mounted = MinionParts::standardGun();
    } else {
        // The tail's end: a laser head that, once it fires, never stops.
        mounted = Thing::create<LaseRobotoStopped>(LaseRobotoStopped::Settings{
            .hasWheel = false, .immediateLaser = false, .durationFire = std::numeric_limits<double>::max()});
    }
    mounted->disableShadow();
    ring->slotGun->attachPiece(mounted);
    addNextTailRing(ring);
}

void RobotoSnakeRing::addNextTailRing(const std::shared_ptr<RobotoSnakeRing>& nextRing) {
    nextRing_ = eng::Ref<RobotoSnakeRing>(nextRing);
    const eng::Ref<Thing> self = ref();
    nextRingListener_ = nextRing->addDestroyEvent([self] {
        if (auto* ring = self.get()) ring->setOutOfScreenDestroyEnabled(true);
    });
}

void RobotoSnakeRing::followedFunction(double /*dt*/, double time, Vector2D& result) {
    result.x = SWAY * std::sin(time);
    result.y = PATH_SPEED * time;
}

void RobotoSnakeRing::update(double dt) {
    timeSinceCreated_ += dt;
    const double k = 1 + RUSH * std::exp(-timeSinceCreated_);
    PieceFunctionFollower::update(dt * k);
    if (shadow()) shadow()->setObjectDistFromGround(10 + 2 * std::sin(1.5 * currentTime()));
}

void RobotoSnakeRing::die(bool reward) {
    if (killed()) return;
    PieceFunctionFollower::die(reward);
    auto* next = nextRing_.get();
    if (!next || next->killed()) return;
    const eng::Ref<RobotoSnakeRing> ref = nextRing_;
    CustomRenderer::instance().gameClock().delayedCall(DEATH_DELAY, [ref] {
        if (auto* ring = ref.get(); ring && !ring->killed()) ring->die(false);
    });
}

void RobotoSnakeRing::destroy() {
    PieceFunctionFollower::destroy();
    if (auto* next = nextRing_.get(); next && nextRingListener_) next->removeDestroyEvent(nextRingListener_);
    nextRingListener_ = 0;
}

}  // namespace game
