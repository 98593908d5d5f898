#pragma once

#include "engine/core/Signal.hpp"
#include "game/Thing.hpp"

namespace game {

/// A hole in which minions hide.
class HideoutHole : public Thing {
  public:
    explicit HideoutHole(Key key);

    /// Dispatched each time a minion hides in the hole.
    eng::Signal<> signalOnHide;
    /// A minion hid here.
    void hide();
    int hidden() const { return hidden_; }

  private:
    int hidden_ = 0;
};

}  // namespace game
