#pragma once

#include "game/enemies/generators/Generator.hpp"

namespace game::ruins {

/// The Ruins' stream of pointless pizza robots: at its rate (generations per second, not a period) it makes
/// one drifting robot at its world position, gunless first, then armed and gunless by turns.
class PizzaGenerator final : public Generator {
  public:
    /// The stream's rate, drift and gun, by name.
    struct Settings {
        /// Robots a second: 0.5 makes one every 2 s.
        double timeToGenerate = 1;
        /// Pixels a second the robots drift along each axis.
        double velocityX = 0;
        double velocityY = 0;
        /// The armed robots carry the gun that blows itself up low on the screen.
        bool breakable = true;
    };

    explicit PizzaGenerator(const Settings& settings);

    const Settings& settings() const { return settings_; }
    /// The next robot is the armed kind.
    bool withWeapon = false;

  protected:
    void generate() override;

  private:
    Settings settings_;
};

}  // namespace game::ruins
