#include "game/levels/Level.hpp"

#include "game/Finger.hpp"
#include "game/FingerState.hpp"

namespace game {

bool Level::freezedLevelTimeline = false;

std::shared_ptr<Level> Level::make(const std::string&) {
    return std::make_shared<Level>();
}

Level::~Level() = default;

void Level::update(FingerState& state, double dt) {
    if (freezedLevelTimeline || burstsLeft_ == 0) return;
    timeNow_ += dt;
    if (lockedBurst) return;
    --burstsLeft_;
    ++burstsEnded_;
    timeNow_ = 0;
    if (burstsLeft_ == 0) state.beginWin();
}

void Level::leaveSafeGroundEffect(Finger& finger) {
    finger.hit(1, 0);
}

}  // namespace game
