#pragma once

#include <limits>

#include "engine/core/Signal.hpp"
#include "game/adornments/people/Dude.hpp"
#include "game/utils/Vector2D.hpp"

namespace game {

/// A spectator: walks in along its heading for its walking distance, stops facing down, then looks about
/// within 20 degrees of its heading and bobs as if talking. It cheers for 1 s at every cheeringSignal, and at
/// runAwaySignal runs back the way it came and vanishes after its walking distance. It meets nothing.
class ObservingDude final : public Dude {
  public:
    /// Seconds a spectator cheers, whatever it is asked.
    static constexpr double CHEER_TIME = 1;
    /// Degrees it looks about its entry heading, either way.
    static constexpr double LOOK_ABOUT = 20;
    static constexpr double TALK_BOUNCE_FORCE = 0.25;
    static constexpr double TALK_BOUNCE_TIME = 1;

    /// The running gameplay's (see GlobalSignals): every spectator cheers, or runs away.
    static eng::Signal<>& cheeringSignal();
    static eng::Signal<>& runAwaySignal();

    /// The townspeople's two looks.
    enum class Look { Plain, Clean };

    /// Where a spectator stands and walks, by name.
    struct Settings {
        /// Its world point.
        double x = 0;
        double y = 0;
        /// Degrees: 0 down the screen, 90 to the left.
        double direction = 0;
        /// Pixels it walks along its direction.
        double distanceWalking = 0;
        Look look = Look::Clean;
    };

    ObservingDude(Key key, const Settings& settings);

    void cheer(double time = std::numeric_limits<double>::quiet_NaN()) override;
    void update(double dt) override;
    void destroy() override;
    /// The start point becomes the current position; it runs back along its entry heading.
    void runAway();

    double direction() const { return direction_; }
    double distanceWalking() const { return distanceWalkingUp_; }
    const Vector2D& startPoint() const { return startPoint_; }
    bool clean() const { return clean_; }
    /// Still on its way in.
    bool walking() const { return currentState() == STATE_WALKING; }

  protected:
    void initViews() override;
    void afterConstruct() override;

  private:
    double distanceWalkingUp_;
    Vector2D startPoint_;
    double direction_;
    double toTurnCount_ = 0;
    double toTalkCount_ = 0;
    bool clean_;
    eng::Signal<>::Id cheerId_ = 0;
    eng::Signal<>::Id runAwayId_ = 0;
};

}  // namespace game
