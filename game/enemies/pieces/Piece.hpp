#pragma once

#include <memory>
#include <string>

#include "engine/core/Signal.hpp"
#include "engine/framework/ClassRef.hpp"
#include "game/Thing.hpp"
#include "game/enemies/pieces/effects/IEffect.hpp"

namespace eng {
class State;
}

namespace game {

/// The base of every enemy and enemy part: category "p", hurting the avatar through its contact timer, and
/// dying without reward when everyone should die.
class Piece : public Thing {
  public:
    explicit Piece(Key key, std::string name = "piece", std::shared_ptr<const eng::Params> params = nullptr,
                   Adding adding = Adding::ToState);

    void destroy() override;
    void die(bool reward) override;
    /// Gives the piece a status effect unless it has one already; its world effect starts at the piece.
    void addEffect(std::shared_ptr<IEffect> effect);
    const std::shared_ptr<IEffect>& effect() const { return effect_; }
    /// Registers the class for spawn ("Piece").
    static void registerClass();

  protected:
    void initCollisionInfo() override;
    void afterConstruct() override;
    void handleBeginContactWithFinger(Finger& finger) override;
    void handleEndContactWithFinger(Finger& finger) override;
    /// The answer to everyoneShouldDieSignal: death without reward.
    virtual void onEveryoneShouldDie();

  private:
    eng::Signal<>::Id everyoneShouldDieId_ = 0;
    std::shared_ptr<IEffect> effect_;
};

/// The in-game piece (of the class, when one is given) nearest to (x, y) by squared distance, over the
/// state's objects in order; the first found wins ties. Null when there is none.
Piece* searchNearestPiece(const eng::State& state, double x, double y, const eng::ClassRef& type = {});

}  // namespace game
