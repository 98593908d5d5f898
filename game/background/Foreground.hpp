#pragma once

#include <memory>

#include "engine/framework/GameObject.hpp"

namespace game {

class Theme;

/// The city props in front of the world: its props come from its theme.
class Foreground final : public eng::GameObject {
  public:
    explicit Foreground(std::shared_ptr<Theme> initialTheme);

    /// The theme from which the next props come.
    std::shared_ptr<Theme> generator;

    /// Kills every prop and fills the bottom of the view again.
    void flush();
    /// Every visible prop takes the damage.
    void hit(double value);

    int flushes() const { return flushes_; }
    /// The damage of every hit so far, summed.
    double damageTaken() const { return damage_; }

  private:
    int flushes_ = 0;
    double damage_ = 0;
};

}  // namespace game
