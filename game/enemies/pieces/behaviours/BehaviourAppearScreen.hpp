#pragma once

#include "engine/core/Ref.hpp"
#include "game/enemies/pieces/behaviours/IBehaviour.hpp"

namespace game {

/// Brings a thing to one point of the screen in one linear tween on the game clock, then lets it be.
class BehaviourAppearScreen final : public IBehaviour {
  public:
    BehaviourAppearScreen(double toX, double toY, double tweenTime = 1);

    void startBehaviour(Thing& thing) override;
    void behave(double /*dt*/) override {}
    /// Nothing: the glide runs to its end.
    void finishBehaviour() override {}
    Thing* controlled() const override;
    bool isOnlyStart() const override { return true; }

    double toX() const { return toX_; }
    double toY() const { return toY_; }
    double tweenTime() const { return tweenTime_; }

  private:
    double toX_;
    double toY_;
    double tweenTime_;
    eng::Ref<Thing> controlled_;
};

}  // namespace game
