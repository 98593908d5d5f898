#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/powers/Power.hpp"
#include "game/utils/Vector2D.hpp"

namespace game {

class VFXYellowThunder;

/// The yellow tap weapon's storm eye: it chases the nearest enemy and, four times a second, strikes every
/// object it covers for 1, spending a unit of its size budget per object struck (one when it covers none);
/// it is gone once the budget is spent. Five thunders shrink with the budget. It cannot be hurt.
class PowerYellowTempest final : public Power {
  public:
    static constexpr int NUMBER_THUNDERS = 5;
    static constexpr double PULSE_DELAY = 0.25;
    static constexpr int DEFAULT_SIZE = 30;
    static constexpr std::uint32_t HIT_COLOR = 0xFEFECC;

    /// Where it starts, its budget and its chasing speed, by name.
    struct Settings {
        /// World point.
        double x = 0;
        double y = 0;
        int size = DEFAULT_SIZE;
        /// px/s.
        double speed = 0;
    };

    PowerYellowTempest(Key key, const Settings& settings);

    void update(double dt) override;
    void destroy() override;
    /// The tempest takes no hits.
    bool hit(double value, double chargeValue = 1) override;
    void handleBeginContact(Thing& other) override;

    int size() const { return size_; }
    double pulseCountdown() const { return countdown_; }
    const Vector2D& velocity() const { return velocity_; }
    Piece* target() const { return target_.get(); }
    std::size_t numTouching() const { return touching_.size(); }
    const std::vector<std::shared_ptr<VFXYellowThunder>>& thunders() const { return thunders_; }

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    /// Joins the touching list; the first one brings the next pulse forward to the next update.
    void handleBeginContactWithThing(Thing& thing) override;
    void handleEndContactWithThing(Thing& thing) override;
    void onHitVfx(double xEnemy, double yEnemy) override;

  private:
    std::vector<eng::Ref<Thing>> touching_;
    eng::Ref<Piece> target_;
    bool hasTarget_ = false;
    Vector2D velocity_;
    double speed_;
    int size_ = DEFAULT_SIZE;
    int startSize_;
    double countdown_ = 0;
    std::vector<std::shared_ptr<VFXYellowThunder>> thunders_;
};

}  // namespace game
