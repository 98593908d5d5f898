#pragma once

#include <optional>

#include "engine/core/Signal.hpp"
#include "game/items/AltarBase.hpp"

namespace game {

class GoodDude;

/// The prologue's wish altar: a base with a wish button that keeps its pace while touched, never sprints, and
/// dies when allWishAltarsShouldDieSignal goes out; its carriers are clean-looking townspeople.
class WishAltarBase final : public AltarBase {
  public:
    /// The running gameplay's (see GlobalSignals): every wish altar dies; the Boolean arrives as the reward.
    static eng::Signal<bool>& allWishAltarsShouldDieSignal();

    WishAltarBase(Key key, double x1, double y1, std::optional<double> x2 = std::nullopt,
                  std::optional<double> y2 = std::nullopt, GoodDude* goodGuy = nullptr);

    void destroy() override;

  protected:
    void initThing() override;
    void afterConstruct() override;
    void leaveDeadStuff() override;

  private:
    GoodDude* goodGuy_;
    eng::Signal<bool>::Id dieId_ = 0;
};

}  // namespace game
