#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Signal.hpp"
#include "game/enemies/pieces/behaviours/IBehaviour.hpp"
#include "game/utils/Vector2D.hpp"

namespace eng {
class Tween;
}

namespace game {

/// Takes a thing from point to point of the screen, one eased tween of tweenTime per leg on the game clock:
/// once through the list (which it consumes) or over and over. Made with make: a running leg keeps the
/// behaviour alive, so an endless cycle that its owner merely drops goes on until the thing is removed.
class BehaviourCycle final : public IBehaviour, public std::enable_shared_from_this<BehaviourCycle> {
  public:
    static constexpr const char* DEFAULT_TRANSITION = "easeInOut";

    static std::shared_ptr<BehaviourCycle> make(bool infinite, std::vector<Vector2D> destinations,
                                                double tweenTime = 1,
                                                std::string transition = DEFAULT_TRANSITION);
    BehaviourCycle(bool infinite, std::vector<Vector2D> destinations, double tweenTime,
                   std::string transition);
    ~BehaviourCycle() override;
    BehaviourCycle(const BehaviourCycle&) = delete;
    BehaviourCycle& operator=(const BehaviourCycle&) = delete;

    void startBehaviour(Thing& thing) override;
    void behave(double /*dt*/) override {}
    /// The running leg comes off the clock (the thing stays where it is) and no leg follows.
    void finishBehaviour() override;
    Thing* controlled() const override;
    bool isOnlyStart() const override { return false; }

    /// The index of the point the running leg heads for.
    int indexSettingOffTo() const { return goingTo_; }
    /// The points still to visit; none once a one-way list is used up or the behaviour is finished.
    const std::optional<std::vector<Vector2D>>& destinations() const { return destinations_; }
    bool infinite() const { return infinite_; }
    /// Whether a leg tween is held.
    bool running() const { return tweenNow_ != nullptr; }

  private:
    void nextLeg();
    void release();

    eng::Ref<Thing> controlled_;
    std::optional<std::vector<Vector2D>> destinations_;
    double tweenTime_;
    bool infinite_;
    int goingTo_ = 0;
    int destinationNow_ = 0;
    std::shared_ptr<eng::Tween> tweenNow_;
    std::string transition_;
    eng::Signal<>::Id removalListener_ = 0;
};

}  // namespace game
