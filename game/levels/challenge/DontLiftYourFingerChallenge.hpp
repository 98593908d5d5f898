#pragma once

#include <memory>

#include "game/levels/challenge/Challenge.hpp"

namespace game {

class AltarButton;

/// The rule both don't-lift challenges share, checked each frame: once the watch has started, the avatar out
/// of the world loses at once.
void loseIfFingerLifted(Challenge& challenge, bool started, bool& lost);

/// Keep the finger in the world once the start button is charged; lifting it loses at once.
class DontLiftYourFingerChallenge final : public Challenge {
  public:
    explicit DontLiftYourFingerChallenge(const std::string& instruction);

    /// The button whose charge starts the watch.
    void setStartButton(const std::shared_ptr<AltarButton>& button);
    void update(double dt) override;
    bool checkWinCondition() const override { return !lost_; }
    double bonusPoints() const override { return 0; }
    std::string className() const override { return "DontLiftYourFingerChallenge"; }
    bool started() const { return started_; }

  private:
    bool started_ = false;
    bool lost_ = false;
};

}  // namespace game
