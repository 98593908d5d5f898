#pragma once

#include <string>

#include "engine/core/Ref.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/enemies/pieces/weapons/OffsetAssistant.hpp"

namespace game {

/// The general enemy gun, a piece that machines carry in their slots. It turns by itself in one of five
/// movement modes and fires small plasma shots from its muzzle in one of three shooting modes, at most one
/// every 1 / shootsPerSecond seconds and never from farther than 20 px outside the view. Seeking, it aims at
/// the avatar while the avatar is in the world and otherwise at a townsperson in view. At rotation 0 it
/// points down the screen.
class Gun : public Piece {
  public:
    static constexpr unsigned MOVEMENT_KEEP_INTERNAL_ROTATION = 0;
    static constexpr unsigned MOVEMENT_KEEP_WORLD_ROTATION = 1;
    static constexpr unsigned MOVEMENT_SEEK_TARGET = 2;
    static constexpr unsigned MOVEMENT_ROTATE_LEFT = 3;
    static constexpr unsigned MOVEMENT_ROTATE_RIGHT = 4;
    static constexpr unsigned SHOOT_DISABLED = 0;
    static constexpr unsigned SHOOT_CONSTANT = 1;
    static constexpr unsigned SHOOT_ON_TARGET = 2;

    static constexpr double ROTATION_SPEED = 50;
    static constexpr double SHOOTS_PER_SECOND = 0.75;
    static constexpr double TARGET_TOLERANCE = 10;
    static constexpr std::int32_t POINTS = 20;
    /// How far outside the view a gun may still fire.
    static constexpr double SHOOTING_MARGIN = 20;
    static constexpr double FPS = 12;
    static constexpr const char* DEFAULT_BODY = "pe_std_gun";
    static constexpr const char* DEFAULT_TEXTURE = "img_std_gun";

    /// Empty names take the standard gun's body and picture; the muzzle lies (xShootingOffset,
    /// yShootingOffset) from the gun's position at rotation 0 (y first, as the machines write it).
    explicit Gun(Key key, std::string peName = {}, std::string textureName = {}, double yShootingOffset = 12,
                 double xShootingOffset = 0);

    /// The Piece update, then the turn, then the shot.
    void update(double dt) override;
    /// One small plasma shot from the muzzle in its direction.
    void shoot();

    /// The wanted angle W against the current one A, corrected once into -180..180 (a difference beyond a
    /// full turn stays beyond it, so such a gun turns the long way round).
    static double angleDifference(double current, double wanted);
    /// A townsperson of the gameplay state, drawn uniformly from all of them, if the one drawn is in view;
    /// null otherwise (and without drawing when there are none).
    static Thing* randomTownspersonInView();
    /// Whether a target is set, not killed and in the world.
    static bool isValidTarget(const Thing* target);

    // ---- settings -----------------------------------------------------------------------------------------
    /// Degrees per second of every turn.
    double rotationSpeed = ROTATION_SPEED;
    double shootsPerSecond = SHOOTS_PER_SECOND;
    /// Half the dead band of modes 0 and 1, and the bound of the on-target test.
    double targetTolerance = TARGET_TOLERANCE;

    Thing* seekTarget() const { return seekTarget_.get(); }
    void setSeekTarget(Thing* target);
    double rotationToKeep() const { return rotationToKeep_; }
    /// Stored modulo 360 with its sign: 370 reads 10, -30 stays -30.
    void setRotationToKeep(double degrees);
    unsigned movementMode() const { return movementMode_; }
    void setMovementMode(unsigned mode) { movementMode_ = mode; }
    unsigned shootingMode() const { return shootingMode_; }
    void setShootingMode(unsigned mode) { shootingMode_ = mode; }
    bool aimIsOnTarget() const { return aimIsOnTarget_; }
    double timeSinceLastShot() const { return timeSinceLastShot_; }
    const OffsetAssistant& offsetAssist() const { return offsetAssist_; }

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    virtual void updateMovementLogic(double dt);
    virtual void updateShootingLogic(double dt);

    OffsetAssistant offsetAssist_;

  private:
    unsigned movementMode_ = MOVEMENT_SEEK_TARGET;
    unsigned shootingMode_ = SHOOT_ON_TARGET;
    double timeSinceLastShot_ = 0;
    bool aimIsOnTarget_ = false;
    eng::Ref<Thing> seekTarget_;
    double rotationToKeep_ = 0;
    std::string peBodyName_;
    std::string textureName_;
};

}  // namespace game
