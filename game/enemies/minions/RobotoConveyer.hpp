#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/RecyclingAllocator.hpp"
#include "engine/core/Ref.hpp"
#include "game/enemies/pieces/Piece.hpp"

namespace game {

class IBehaviour;
class PieceSlot;

/// A flying carrier that brings riders onto the screen on a grid of slots. It keeps a home point on the
/// screen (what its screen position reads and writes, and what its behaviour moves) and hovers about it.
/// While it carries riders it is out of the physics space; when the last one is gone it flashes green, comes
/// into the physics space and flees upwards faster and faster, and a touch of the avatar destroys it for its
/// points.
class RobotoConveyer : public Piece {
  public:
    static constexpr double SLOT_WIDTH = 23;
    static constexpr int GROUP = 8;
    static constexpr double RUN_AWAY_ACCELERATION = -10;
    static constexpr double HOVER_HEIGHT = 10;
    static constexpr double SHADOW_HEIGHT = 10;
    static constexpr double FPS = 12;
    static constexpr const char* BODY_1X1 = "pe_roboto_conveyer_1x1";
    static constexpr const char* CLIP_1X1 = "img_roboto_conveyer_1x1";

    /// A thing that rides without being a rider, at its offsets from the carrier.
    struct AttachedThing {
        eng::Ref<Thing> thing;
        double x;
        double y;
    };

    /// What a kind of carrier is made of, by name.
    struct Settings {
        /// The grid of rider slots.
        int lines = 1;
        int columns = 1;
        /// The home point on the screen at the start.
        double x = 0;
        double y = 0;
        /// What moves the home point; none keeps it where it is.
        std::shared_ptr<IBehaviour> behaviour{};
        const char* bodyName = BODY_1X1;
        const char* clipName = CLIP_1X1;
    };
    /// The carriers that glide in from screen (x, y) to (toX, toY) in tweenTime seconds and hover there.
    struct Glide {
        double x = 0;
        double y = 0;
        double toX = 0;
        double toY = 0;
        double tweenTime = 1;
    };

    RobotoConveyer(Key key, const Settings& settings);
    ~RobotoConveyer() override;

    /// The home point, not the drawn position.
    double screenX() const override { return shouldBeX_; }
    double screenY() const override { return shouldBeY_; }
    void setScreenX(double v) override { shouldBeX_ = v; }
    void setScreenY(double v) override { shouldBeY_ = v; }
    void update(double dt) override;
    /// The Piece death (riders first), then every attached thing with the same reward.
    void die(bool reward) override;

    /// Mounts a rider in the slot and counts it; its shadow goes. The carrier, for chaining.
    RobotoConveyer& attachPiece(int line, int column, const std::shared_ptr<Piece>& piece);
    /// A thing that rides at that slot's offsets without counting as a rider (drawn above the carrier).
    RobotoConveyer& attachThing(int line, int column, const std::shared_ptr<Thing>& thing);

    int lines() const { return lines_; }
    int columns() const { return columns_; }
    bool runAway() const { return runAway_; }
    double runAwaySpeed() const { return runAwaySpeed_; }
    int nPieces() const { return nPieces_; }
    double timeSinceBorn() const { return timeSinceBorn_; }
    IBehaviour* behaviour() const { return behaviour_.get(); }
    PieceSlot& slot(int line, int column) const;
    const std::vector<AttachedThing>& attachedThings() const { return attachedThings_; }
    /// The screen position drawn now.
    double drawnScreenX() const { return Thing::screenX(); }
    double drawnScreenY() const { return Thing::screenY(); }

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    void handleBeginContactWithFinger(Finger& finger) override;
    double getOffsetX(int column) const;
    double getOffsetY(int line) const;
    /// Stops the behaviour and drops it.
    void dropBehaviour();

  private:
    void onRiderGone();

    int lines_;
    int columns_;
    const char* bodyName_;
    const char* clipName_;
    bool runAway_ = false;
    double runAwayAcceleration_ = RUN_AWAY_ACCELERATION;
    double runAwaySpeed_ = 0;
    double shouldBeX_;
    double shouldBeY_;
    int nPieces_ = 0;
    double timeSinceBorn_ = 0;
    std::vector<AttachedThing> attachedThings_;
    // Conveyors are sent all the time: their slot lists take recycled blocks.
    using Line = std::vector<std::shared_ptr<PieceSlot>, eng::RecyclingAllocator<std::shared_ptr<PieceSlot>>>;
    std::vector<Line, eng::RecyclingAllocator<Line>> slots_;
    std::shared_ptr<IBehaviour> behaviour_;
};

}  // namespace game
