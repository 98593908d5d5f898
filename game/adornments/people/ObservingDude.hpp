#pragma once

#include "engine/core/Signal.hpp"
#include "game/adornments/Adornment.hpp"

namespace game {

/// A spectator: walks from its start in a direction (0 down the screen, 90 to the left) until it is
/// distanceWalking pixels away, then stands and watches; cheers at every cheeringSignal.
class ObservingDude : public Adornment {
  public:
    static constexpr double WALK_SPEED = 30;

    /// Class-level: every spectator cheers.
    static eng::Signal<>& cheeringSignal();

    /// The townspeople's two looks.
    enum class Look { Plain, Clean };

    ObservingDude(Key key, double x, double y, double direction, double distanceWalking,
                  Look look = Look::Clean);
    ~ObservingDude() override;

    void update(double dt) override;
    void destroy() override;

    double direction() const { return direction_; }
    double distanceWalking() const { return distanceWalking_; }
    bool clean() const { return clean_; }
    bool walking() const { return walked_ < distanceWalking_; }
    int cheers() const { return cheers_; }

  protected:
    void initThing() override;
    void initCollisionInfo() override {}
    void afterConstruct() override;

  private:
    double startX_;
    double startY_;
    double direction_;
    double distanceWalking_;
    bool clean_;
    double walked_ = 0;
    int cheers_ = 0;
    eng::Signal<>::Id cheerId_ = 0;
};

}  // namespace game
