#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/ISwimmable.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/enemies/pieces/hideouts/IHideable.hpp"

namespace game {

class PieceSlot;

/// The commonest minion: a small robot with a piece (its gun) in its nose. Armed it cannot be harmed (hits go
/// to the nose) and its touch hurts the avatar; unarmed one hit or one touch destroys it, and a moment later
/// it notices, panics and flees flashing green. It hides in hideouts and swims when the tsunami floods the
/// ground. The kinds add their own walk and flight after its update.
class BasePizza : public Piece, public IHideable, public ISwimmable {
  public:
    static constexpr double NOTICE_TIME = 0.8;
    static constexpr std::int32_t POINTS = 100;
    static constexpr unsigned GROUP = 4;
    /// Where a robot bobs on the water.
    static constexpr unsigned SWIMMING_GROUP = 7;
    static constexpr double FPS = 12;
    static constexpr double STOPPED_FPS = 24;
    /// How high the water lifts it, and how long lifting and lowering take.
    static constexpr double SWIM_LIFT = 20;
    static constexpr double SWIM_TWEEN_TIME = 0.2;
    /// The shadow's height on the water and on the ground.
    static constexpr double SWIM_SHADOW_HEIGHT = 20;
    static constexpr double GROUND_SHADOW_HEIGHT = 1;
    /// The bobbing: x 2 cos t, y 3 sin 2t around its place.
    static constexpr double BOB_X = 2;
    static constexpr double BOB_Y = 3;
    /// How much a fleeing robot trembles.
    static constexpr double TREMBLE_SCALE = 0.15;
    /// Each change of safeFromSaw moves it this far down; clearing the flag puffs dust for DUST_TIME.
    static constexpr double SAW_STEP = 5;
    static constexpr double DUST_TIME = 0.2;

    /// The object name is `name` followed by "_pizza_roboto"; a given piece goes into the nose.
    explicit BasePizza(Key key, std::string name = "normal", std::shared_ptr<Piece> attachedPiece = nullptr);

    void initialize(const eng::Params* params) override;
    /// To the nose while it holds a living piece, else the robot's own.
    bool hit(double value, double chargeValue = 1) override;
    void update(double dt) override;
    void die(bool reward) override { Piece::die(reward); }

    // IHideable
    void hideableSetX(double v) override { setX(v); }
    void hideableSetY(double v) override { setY(v); }
    bool isValidForHide() const override { return !killed(); }
    /// No collisions, no updates, hidden with its shadow, effects frozen; the nose piece is removed silently.
    void startHiding() override;
    void stopHiding() override;

    // ISwimmable
    /// Lifted 20 px over 0.2 s, then it bobs in group 7.
    void onWet() override;
    /// Lowered 20 px over 0.2 s, then back in group 4 and walking.
    void onDry() override;

    /// Every set moves the robot 5 px down; clearing a set flag puffs ground dust.
    void setSafeFromSaw(bool on) override;

    // ---- queries ------------------------------------------------------------------------------------------
    /// Whether the nose holds a living piece.
    bool armed() const;
    PieceSlot& noseHole() const { return *noseHole_; }
    bool happy() const { return happy_; }
    double noticeTime() const { return noticeTime_; }
    bool isSwimming() const { return isSwimming_; }
    bool isWaving() const { return isWaving_; }
    double desperationVelocityX() const { return desperationVelocityX_; }
    double desperationVelocityY() const { return desperationVelocityY_; }
    bool needsAttachedPiece() const { return needsAttachedPiece_; }

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    /// Armed, the piece's rule (the avatar is hurt); unarmed, the touch destroys the robot for its points.
    void handleBeginContactWithFinger(Finger& finger) override;
    /// The edge warnings the robot is handed to when it starts (pointless kinds register nothing).
    virtual void registerWarning() { addToHudWarning(); }
    /// The piece the kind puts in the nose, made once the robot is built.
    virtual std::shared_ptr<Piece> makeNosePiece() { return std::move(attachedPiece_); }

    /// Without a living nose piece the notice time runs down; at its end the robot panics (view 1).
    void noticeIfHasNose(double dt);
    /// A green flash effect, the flight speeds up by (ax, ay) and the robot trembles.
    void desperate(double ax, double ay);
    /// The stopped view, if it does not show yet, and no flight.
    void stop();

    std::shared_ptr<PieceSlot> noseHole_;
    double desperationVelocityX_ = 0;
    double desperationVelocityY_ = 0;
    double noticeTime_ = NOTICE_TIME;
    bool happy_ = true;
    bool isSwimming_ = false;
    bool isWaving_ = false;
    double timeSinceSwimming_ = 0;
    bool needsAttachedPiece_ = true;
    double lockedX_ = 0;
    double lockedY_ = 0;
    std::size_t stoppedView_ = 2;

  private:
    void tweenY(double by, double shadowHeight, std::function<void(BasePizza&)> done);

    std::shared_ptr<Piece> attachedPiece_;
};

}  // namespace game
