#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.hpp"
#include "game/enemies/pieces/Piece.hpp"

namespace game {

class DaddyHimself;

/// The seat on the crab's back that carries the villain. Nothing touches it and the clearing of the field
/// spares it; when the crab dives it floats off, bobbing, to the middle of the screen and lets the villain
/// serve, and when the crab surfaces it settles back.
class CrabCockpit final : public Piece {
  public:
    static constexpr int GROUP = 8;
    static constexpr double SHADOW_HEIGHT = 10;
    /// Released, it jumps this far up at once.
    static constexpr double RELEASE_RISE = 15;
    /// The bob starts this late and goes this far down and back, each way in BOB_TIME.
    static constexpr double BOB_DELAY = 0.2;
    static constexpr double BOB_DEPTH = 3;
    static constexpr double BOB_TIME = 0.2;
    /// The drift to the middle of the screen (0.75 x 1.5 s).
    static constexpr double DRIFT_TIME = 1.125;
    static constexpr double DRIFT_SCREEN_X = 80;
    /// Locked, it settles this far down.
    static constexpr double LOCK_DROP = 7;

    /// Carries the puppet in its one slot.
    CrabCockpit(Key key, const std::shared_ptr<DaddyHimself>& attachedPiece);

    void update(double dt) override;
    /// Its shadow shows, it rises, bobs and drifts to the middle of the screen; at the drift's end the call.
    void release(std::function<void()> finalPositionCallback);
    /// Its shadow hides, bobbing and drift stop, and it settles down.
    void lock();

    bool floating() const { return floating_; }
    bool drifting() const { return drifting_; }
    DaddyHimself* daddy() const;

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    /// It outlives the clearing of the field: the crab decides when it goes.
    void onBossDie() override {}

  private:
    std::shared_ptr<DaddyHimself> daddyAtStart_;
    eng::Ref<DaddyHimself> daddy_;
    bool floating_ = false;
    bool drifting_ = false;
    double floatTime_ = 0;
    /// The y the bob swings below, and the drift's start on the screen.
    double bobBaseY_ = 0;
    double driftFromScreenX_ = 0;
    std::function<void()> onDriftEnd_;
};

}  // namespace game
