#pragma once

#include <cstdint>
#include <memory>

#include "engine/framework/GameObject.hpp"
#include "game/weapons/HoldWeapon.hpp"

namespace eng {
class Image;
class Sprite;
}  // namespace eng

namespace game {

/// The small turret a green tap plants: a hold weapon that holds itself (the finger neither moves nor stops
/// it), keeps its place on the screen while the camera scrolls and fires pairs of wavy leaves upward four
/// times a second until its budget is spent; a spinning leaf marker shows where it stands.
class HoldTapGreenAuxiliary final : public HoldWeapon {
  public:
    static constexpr std::uint32_t COLOR = 0x51FF1A;
    static constexpr std::uint32_t PALETTE_COLOR = 0x51EF58;
    static constexpr double SHOTS_PER_SECOND = 4;
    static constexpr double LEVEL_LENGTH = 3;
    static constexpr double LEAF_SPEED = 150;
    static constexpr double LEAF_AMPLITUDE = 10;
    static constexpr double LEAF_FREQUENCY = 10;

    /// The marker over the turret: a faint base that shimmers and leaves that spin; once told to die they
    /// spin down while it fades out over a second, and it removes itself.
    class Marker final : public eng::GameObject {
      public:
        static constexpr int GROUP = 7;
        static constexpr double BASE_ALPHA = 0.25;
        static constexpr double SPIN = 4 * 3.141592653589793;
        static constexpr double SHIMMER_LOW = 0.95;
        static constexpr double SHIMMER_HIGH = 1.05;

        Marker();
        void update(double dt) override;
        void die() { dead_ = true; }

        bool dead() const { return dead_; }
        /// Radians per second.
        double velocityRotation() const { return velocityRotation_; }
        const std::shared_ptr<eng::Image>& base() const { return base_; }
        const std::shared_ptr<eng::Image>& leaves() const { return leaves_; }
        const std::shared_ptr<eng::Sprite>& sprite() const { return sprite_; }

      private:
        std::shared_ptr<eng::Sprite> sprite_;
        std::shared_ptr<eng::Image> base_;
        std::shared_ptr<eng::Image> leaves_;
        double velocityRotation_ = SPIN;
        bool dead_ = false;
    };

    /// A budget of leaves; the marker joins the gameplay state at once.
    explicit HoldTapGreenAuxiliary(int numberOfProjectiles);

    std::uint32_t itemColor() const override { return COLOR; }
    std::uint32_t itemPaletteColor() const override { return PALETTE_COLOR; }
    /// The hold-weapon step, then back to its screen point, the marker with it.
    void update(double dt) override;
    /// Two leaves, amplitudes 10 and -10; the kill flag once the budget is spent.
    void generatePower() override;
    void stopHold() override { HoldWeapon::stopHold(); }
    /// The marker fades out, then the base removal.
    void destroy() override;

    int numberOfProjectiles() const { return numberOfProjectiles_; }
    const std::shared_ptr<Marker>& marker() const { return marker_; }

    /// Random spread of the leaves' starting point (0: none).
    double xVariance = 0;
    double yVariance = 0;
    /// The turret's place on the screen, set by the planter.
    double xInScreen = 0;
    double yInScreen = 0;

  private:
    void shoot(double x, double y, double amplitude, double frequence = LEAF_FREQUENCY);

    int numberOfProjectiles_;
    std::shared_ptr<Marker> marker_;
};

}  // namespace game
