#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/Thing.hpp"

namespace game {

/// A lava spot that lobs a fireball at one of its destinations every period, glowing for the last second
/// before each launch; it touches nothing itself.
class FireBallSpot final : public Thing {
  public:
    static constexpr double PRE_TIME = 1;
    static constexpr int GROUP = 1;

    FireBallSpot(Key key, double X = 0, double Y = 0, double launchBallTime = 4);

    void update(double dt) override;
    /// Adds a destination; this spot, so that calls chain.
    FireBallSpot& addFireBallDestiny(const std::shared_ptr<FireBallSpot>& spot);
    /// A fireball to the spot and a splash here; nothing when the spot is gone.
    void launchBall(FireBallSpot* to);
    /// The landing splash here.
    void receiveBall();
    /// The landing splash at a point (a destination that is gone).
    static void splashAt(double x, double y);

    bool glowing() const { return currentView() == viewIDPre_; }
    double timeCount() const { return timeCount_; }
    std::size_t numDestinies() const { return destinies_.size(); }

  protected:
    void initViews() override;
    void afterConstruct() override;

  private:
    std::vector<eng::Ref<Thing>> destinies_;
    double timeCount_ = 0;
    double launchBallTime_;
    std::size_t viewIDNormal_ = 0;
    std::size_t viewIDPre_ = 0;
};

}  // namespace game
