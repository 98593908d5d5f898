#pragma once

#include "game/levels/Level.hpp"

namespace testsupport {

/// The base level without its title and fade, its one burst held by the lock: a quiet field for tests.
class HeldLevel : public game::Level {
  public:
    void initLevel() override {
        game::Level::initLevel();
        appearWithLevelTitle = false;
        startWithFade = false;
    }
    void fillMinionTimeline() override {
        game::Level::fillMinionTimeline();
        lockBurstPass();
    }
};

}  // namespace testsupport
