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

    /// The devotee, when given, is handed to the wish button (the base keeps no hold on him).
    WishAltarBase(Key key, const Settings& settings, GoodDude* goodGuy = nullptr);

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
