#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/enemies/pieces/Piece.hpp"
#include "game/enemies/pieces/weapons/OffsetAssistant.hpp"

namespace game {

class ILaserBeam;
class LaseRobotoWheel;
class PieceSlot;
class VFXLaserCharging;

/// What the three laser robots share: a laser head of life 3 worth 200 whose beam sits at an offset from its
/// centre and turns with it, a charging glow made paused in its group, the head clips, an optional wheel
/// drawn behind it, and a beam that goes with the robot.
class LaserHeadPiece : public Piece {
  public:
    static constexpr double LIFE = 3;
    static constexpr std::int32_t POINTS = 200;
    static constexpr double FPS = 12;
    static constexpr double SHADOW_HEIGHT = 3;
    static constexpr double MAX_HEAD_SIZE = 1.2;
    static constexpr const char* BODY = "pe_roboto_laser";
    static constexpr const char* CLIP_MOVING = "img_roboto_laser_head_moving";
    static constexpr const char* CLIP_CHARGING = "img_roboto_laser_head_charging";
    static constexpr const char* CLIP_AFTER = "img_roboto_laser_head_after";
    static constexpr const char* CLIP_FIRING = "img_roboto_laser_head_firing";

    void setX(double v) override;
    void setY(double v) override;
    void setRotation(double degrees) override;
    /// The glow ends gracefully, then the Piece death (the wheel dies with the same reward).
    void die(bool reward) override;
    /// The Piece removal, then the beam dies without reward.
    void destroy() override;

    ILaserBeam& laserBeam() const { return *beam_; }
    const std::shared_ptr<VFXLaserCharging>& vfxCharging() const { return vfxCharging_; }
    LaseRobotoWheel* wheel() const;

  protected:
    /// beamOffsetY: the beam's distance below the centre at rotation 0.
    LaserHeadPiece(Key key, std::string name, double beamOffsetY);

    void initThing() override;
    /// The after, charging and firing clips (the walking robot puts its moving clip first).
    void initViews() override;
    /// The glow, the shadow (from that texture), life and points, then the beam placed.
    void afterConstructWith(std::shared_ptr<ILaserBeam> beam, std::string_view shadowTexture);
    /// The beam of a standing robot: the always-firing one, already firing, or a driven one.
    static std::shared_ptr<ILaserBeam> makeBeam(bool immediate, bool blinksWhenFired);
    /// Mounts a wheel behind the head.
    void mountWheel(bool rolling);
    /// The head a random size between 1 and 1.2.
    void trembleHead();
    /// The glow on the robot, playing.
    void playCharging();
    /// The head's beam phases, clip, beam and glow switched together: charging, firing, and the rest after.
    void showCharging();
    void showFiring();
    void showAfter();
    void placeCharging();

    std::size_t viewAfter_ = 0;
    std::size_t viewCharging_ = 0;
    std::size_t viewFiring_ = 0;

  private:
    void placeBeam();

    OffsetAssistant laserOffsetAssistant_;
    std::shared_ptr<ILaserBeam> beam_;
    std::shared_ptr<VFXLaserCharging> vfxCharging_;
    std::shared_ptr<PieceSlot> slotWheel_;
    eng::Ref<LaseRobotoWheel> wheel_;
};

}  // namespace game
