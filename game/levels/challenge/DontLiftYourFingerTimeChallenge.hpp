#pragma once

#include <memory>

#include "engine/core/Signal.hpp"
#include "game/levels/challenge/TimeChallenge.hpp"

namespace eng {
class DelayedCall;
}

namespace game {

struct GlobalSignals;

/// Keep the finger in the world until the time runs out. The watch starts 2.5 s (game time) after it is
/// made, or at the avatar's next entry when it is out of the world then.
class DontLiftYourFingerTimeChallenge final : public TimeChallenge {
  public:
    static constexpr double START_DELAY = 2.5;

    explicit DontLiftYourFingerTimeChallenge(double seconds);
    ~DontLiftYourFingerTimeChallenge() override;

    void update(double dt) override;
    bool checkWinCondition() const override { return !lost_; }
    double bonusPoints() const override { return 0; }
    std::string className() const override { return "DontLiftYourFingerTimeChallenge"; }
    bool started() const { return started_; }

  private:
    void tryStart();
    void start();

    bool started_ = false;
    bool lost_ = false;
    std::shared_ptr<eng::DelayedCall> delayed_;
};

}  // namespace game
