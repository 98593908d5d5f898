#pragma once

#include <memory>
#include <string>

#include "engine/display/Sprite.hpp"

namespace game {

class HudText;

/// A lives counter (a thumb icon, "x  " and the number) that slides in from the left edge when asked and
/// slides back out afterwards. Nothing in the game asks it to show, so it rests off screen.
class LivesShow final : public eng::Sprite {
  public:
    /// Where it rests, out of view.
    static constexpr double HIDDEN_X = -60;
    /// Where it stands while shown.
    static constexpr double SHOWN_X = 2;
    /// The share of the way it moves per second (an ease toward its goal).
    static constexpr double EASE = 8;

    LivesShow(const std::string& texture, int amount);

    /// Shows the amount for duration seconds.
    void displayLives(int livesAmount, double duration);
    void update(double dt);
    int amount() const { return amount_; }

  private:
    int amount_;
    double timeLeft_ = 0;
    std::shared_ptr<HudText> text_;
};

}  // namespace game
