#pragma once

#include <memory>
#include <vector>

#include "game/FingerState.hpp"
#include "game/GlobalSignals.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/levels/forest/Level2.hpp"
#include "tests/game/levels/LevelFixture.hpp"

namespace foresttest {

/// The Forest with only the bursts a test names (none: one burst held open by its lock), no title and no
/// fade, and its entry functions within reach.
class ForestProbe final : public game::Level2 {
  public:
    static std::vector<int>& bursts() {
        static std::vector<int> b;
        return b;
    }

    void initLevel() override {
        Level2::initLevel();
        appearWithLevelTitle = false;
        startWithFade = false;
    }
    void fillMinionTimeline() override {
        Level::fillMinionTimeline();
        for (std::size_t i = 0; i < bursts().size(); ++i) {
            if (i > 0) nextBurst();
            writeBurst(bursts()[i]);
        }
        if (bursts().empty()) lockBurstPass();
    }
};

class ForestFixture : public leveltest::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        game::Level::Registry::instance().add(game::Level::classOf<ForestProbe>("ForestProbe"));
    }
    void TearDown() override {
        ForestProbe::bursts().clear();
        LevelFixture::TearDown();
    }

    /// A gameplay state playing the probe with those bursts.
    ForestProbe& forest(std::vector<int> bursts = {}) {
        ForestProbe::bursts() = std::move(bursts);
        start(std::make_shared<game::LevelEntry>("Forest", "ForestProbe", "img", 2, nullptr, 0, 0,
                                                 game::LevelEntry::NO_PAR_TIME));
        return dynamic_cast<ForestProbe&>(*state->level());
    }
    ForestProbe& probe() { return dynamic_cast<ForestProbe&>(*state->level()); }
    void clearTheField() { state->globalSignals()->clearTheField(); }
    /// Challenge events of the level as they come: "start", "won", "lost", with the score then.
    struct Judged {
        std::string event;
        double score;
        double bonus;
    };
};

}  // namespace foresttest
