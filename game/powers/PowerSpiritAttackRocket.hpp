#pragma once

#include <memory>

#include "engine/core/Ref.hpp"
#include "engine/framework/GameObject.hpp"
#include "game/powers/Power.hpp"

namespace eng {
class Quad;
}

namespace game {

/// The rocket of a spirit attack that was not cancelled in time: the screen darkens but for the enemy that
/// launched it, and the rocket grows from the attack's marker toward the middle of the screen, spinning,
/// then strikes: the avatar loses a life wherever it is (unless invincible) and the city shakes. It touches
/// nothing; it is a power for its screen lock and its life.
class PowerSpiritAttackRocket final : public Power {
  public:
    static constexpr double TIME_TO_GET_TO_SCREEN = 0.5;
    static constexpr double FINAL_SCALE = 2;
    static constexpr double TIME_TO_STRIKE = 0.2;
    /// Degrees per second of spin, at most, either way.
    static constexpr double MAX_SPIN = 100;
    /// The share of its distance to the screen centre the rocket keeps each update.
    static constexpr double APPROACH_KEEP = 0.9;
    static constexpr int ROCKET_GROUP = 13;
    static constexpr int MASTER_GROUP = 12;
    static constexpr int HIGHLIGHT_GROUP = 11;
    static constexpr double CITY_HIT = 5;
    static constexpr double SHAKE_FORCE = 4;
    static constexpr double SHAKE_TIME = 1;
    static constexpr double CLIP_FPS = 30;

    /// The darkening of the screen that all rockets of a gameplay state share: a black quad over the
    /// stage, fixed on the screen, under the master and the rocket.
    class BlackHighlight final : public eng::GameObject {
      public:
        static constexpr double DARK_ALPHA = 0.8;
        static constexpr double DARKEN_TIME = 0.25;
        static constexpr double LIGHTEN_TIME = 0.125;

        BlackHighlight();
        ~BlackHighlight() override;
        void update(double dt) override;
        /// Unless it is darkening: the lightening stops and the quad grows dark.
        void darken();
        /// Unless it is lightening: the darkening stops and the quad fades out, then hides.
        void lighten();
        bool getToBeVisible() const;
        bool getToBeInvisible() const;
        double alpha() const;

      private:
        std::shared_ptr<eng::Quad> quad_;
        // Keys of the two tweens on the game clock.
        char darkening_ = 0;
        char lightening_ = 0;
    };

    /// x, y: the spirit attack's screen position.
    PowerSpiritAttackRocket(Key key, eng::Ref<Thing> master, double x, double y);

    void update(double dt) override;
    void destroy() override;

    /// The shared highlight of the running gameplay, or null.
    static BlackHighlight* highlight();
    /// Forgets the shared highlight: the next rocket makes a new one.
    static void flushHighlight();

    double growthTime() const { return growthTime_; }
    double timeToStrike() const { return timeToStrike_; }
    double rotationSpeed() const { return rotationSpeed_; }
    int mastersOldGroup() const { return mastersOldGroup_; }

  protected:
    void initThing() override;
    void initCollisionInfo() override {}
    void initViews() override;
    void afterConstruct() override;

  private:
    eng::Ref<Thing> master_;
    double startX_, startY_;
    double timeToStrike_ = TIME_TO_STRIKE;
    double growthTime_ = 0;
    double rotationSpeed_ = 0;
    int mastersOldGroup_ = 0;
};

}  // namespace game
