#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/hud/vfx/HUDVFX.hpp"

namespace eng {
class Button;
}

namespace game {

/// The win of a challenge: "GOOD JOB!", the world slowed to 0.2, then the prizes whose condition holds; the
/// chosen one is applied and, 0.75 s later, the world runs at normal speed again and the bonus is paid.
class HudVfxChallengeWin final : public HUDVFX {
  public:
    static constexpr double SLOW_DOWN = 0.2;
    static constexpr double SLOW_DOWN_TIME = 0.5;
    static constexpr double OFFER_DELAY = 0.5;
    static constexpr double AFTER_CHOICE = 0.75;
    static constexpr const char* BONUS_MESSAGE = "CHALLENGE BONUS";
    /// The prize buttons: centred, one under the other.
    static constexpr double BUTTON_WIDTH = 100;
    static constexpr double BUTTON_HEIGHT = 17;
    static constexpr double BUTTON_TOP = 130;
    static constexpr double BUTTON_STEP = 22;

    HudVfxChallengeWin(Key key, double score, double par, double bonus);

    void update(double dt) override;
    /// The player picks the offered prize of that table index; -1 (or nothing offered) goes on empty-handed.
    void choose(int prizeIndex);

    std::string className() const override { return "HudVfxChallengeWin"; }
    std::string text1() const override { return "GOOD JOB!"; }
    std::string text2() const override { return scoreText_; }
    /// The prize table indexes offered, in order (empty until the offer is made).
    const std::vector<int>& offered() const { return offered_; }
    bool offering() const { return phase_ == Phase::Offering; }
    int chosen() const { return chosen_; }
    /// The buttons shown, with the prize index each chooses.
    const std::vector<std::pair<int, std::shared_ptr<eng::Button>>>& buttons() const { return buttons_; }
    double bonus() const { return bonus_; }

  protected:
    void onAdded() override;

  private:
    void offer();

    enum class Phase { Slowing, Offering, Chosen, Done };

    double score_;
    double par_;
    double bonus_;
    std::string scoreText_;
    std::vector<int> offered_;
    Phase phase_ = Phase::Slowing;
    double time_ = 0;
    int chosen_ = -1;
    std::vector<std::pair<int, std::shared_ptr<eng::Button>>> buttons_;
};

}  // namespace game
