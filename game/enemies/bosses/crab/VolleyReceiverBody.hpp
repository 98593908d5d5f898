#pragma once

#include <memory>

#include "engine/core/Ref.hpp"
#include "game/enemies/bosses/crab/IVolleyballReceiver.hpp"
#include "game/enemies/pieces/Piece.hpp"

namespace game {

class DaddyCrab;

/// The invisible box that takes the volleyball's returns for the crab, 20 px above it wherever it is (over
/// the floating cockpit while the crab is under water). An ordinary piece otherwise: a shot destroys it and
/// it hurts the finger that touches it.
class VolleyReceiverBody final : public Piece, public IVolleyballReceiver {
  public:
    static constexpr double SIZE = 20;
    static constexpr double ABOVE_CRAB = 20;

    VolleyReceiverBody(Key key, const std::shared_ptr<DaddyCrab>& crab);

    void update(double dt) override;
    /// The crab's answer; a ball the crab used up takes the receiver with it.
    bool receive(VolleyBall& ball) override;
    /// Its death shows nothing.
    void onDieVFX() override {}

    DaddyCrab* crab() const;

  protected:
    void initThing() override;

  private:
    eng::Ref<DaddyCrab> crab_;
};

}  // namespace game
