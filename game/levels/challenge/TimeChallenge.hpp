#pragma once

#include "game/levels/challenge/Challenge.hpp"

namespace game {

/// A challenge against a countdown: the panel shows the time left, and running out judges it. It outlives the
/// burst in which it started.
class TimeChallenge : public Challenge {
  public:
    /// Throws std::invalid_argument for a par or a time the panel cannot show (see checkedSeconds).
    TimeChallenge(double par, double timeToFinish);

    void update(double dt) override;
    void updateTime(double seconds) override;
    std::string className() const override { return "TimeChallenge"; }

    double timeToFinish;
    bool canCountTime = true;
};

}  // namespace game
