#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "game/adornments/Adornment.hpp"

namespace eng {
class Image;
}

namespace game {

/// A prop with a standing view and a wrecked one: its death shows the wreck, switches its collisions off,
/// runs its death effect and announces signalDestroyed, and the wreck stays in the world (no kill flag, no
/// points, no signalDead) until it scrolls out of view.
class DeadOrAliveAdornment : public Adornment {
  public:
    static constexpr double CLIP_FPS = 12;

    DeadOrAliveAdornment(Key key, std::string aliveTexturesName, std::string deadTexturesName, double x = 0,
                         double y = 0, std::string name = "deadOrAliveAdorn");

    /// The first time only: the wreck, the death effect, signalDestroyed.
    void die(bool reward) override;
    /// Shows the wreck and switches collisions off at once, firing nothing.
    DeadOrAliveAdornment& instantDead();
    /// Whether the wreck is the view shown.
    bool isDead() const;

    const std::string& aliveTexturesName() const { return aliveTexturesName_; }
    const std::string& deadTexturesName() const { return deadTexturesName_; }

  protected:
    void initViews() override;

    std::shared_ptr<eng::Image> mcDead;
    std::shared_ptr<eng::Image> mcAlive;
    std::size_t viewIdDead = 0;
    std::size_t viewIdAlive = 0;

  private:
    std::string deadTexturesName_;
    std::string aliveTexturesName_;
};

}  // namespace game
