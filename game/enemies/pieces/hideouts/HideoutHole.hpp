#pragma once

#include "game/ISwimmable.hpp"
#include "game/enemies/pieces/hideouts/Hideout.hpp"

namespace game {

/// The hole in the ground that pizza robots hide in. While occupied it throws a grenade at the avatar every
/// 2.5 s (just after the first guest has been in for 2.5 s); flooded it lets its guest out and takes no
/// contacts until it dries.
class HideoutHole final : public Hideout, public ISwimmable {
  public:
    static constexpr double GRANADE_DELAY = 2.5;
    /// The grenade lands this far around the avatar: x in [-15, 15), y in [-20, 10).
    static constexpr double AIM_SPREAD_X = 30;
    static constexpr double AIM_LEFT = -15;
    static constexpr double AIM_SPREAD_Y = 30;
    static constexpr double AIM_UP = -20;
    static constexpr double THROW_SQUASH = 0.1;
    static constexpr unsigned GROUP = 3;

    explicit HideoutHole(Key key, double x = 0, double y = 0);

    /// The hideout's step, then the fall clip and its sound, whether a guest was taken or not.
    void hideGuy(Thing& guy) override;
    void update(double dt) override;
    /// The guest comes out and the hole takes no contacts.
    void onWet() override;
    /// Contacts again.
    void onDry() override;

    double granadeTimer() const { return granadeTimer_; }

  protected:
    void afterConstruct() override;

  private:
    void throwGranade();

    double granadeTimer_ = 0;
};

}  // namespace game
