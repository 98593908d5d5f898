#include "game/enemies/minions/RobotoSnakeRingHead.hpp"

#include "game/enemies/minions/MinionParts.hpp"

namespace game {

RobotoSnakeRingHead::RobotoSnakeRingHead(Key key, double x, double y, double startDir, double startTime,
                                         std::uint32_t tailSize)
    : RobotoSnakeRing(key, x, y, startDir, startTime, tailSize) {}

void RobotoSnakeRingHead::initialize(const eng::Params* params) {
    RobotoSnakeRing::initialize(params);
    addToHudWarning();
}

void RobotoSnakeRingHead::takeLifeAndPoints() {
    setLifePoints(LIFE);
    setScorePoints(POINTS);
}

void RobotoSnakeRingHead::takeShadow() {
    enableShadow(MinionParts::firstTexture(clipName()));
}

}  // namespace game
