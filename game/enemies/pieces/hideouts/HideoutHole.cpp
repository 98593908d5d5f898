#include "game/enemies/pieces/hideouts/HideoutHole.hpp"

namespace game {

HideoutHole::HideoutHole(Key key) : Thing(key, "hideoutHole") {}

void HideoutHole::hide() {
    ++hidden_;
    signalOnHide.dispatch();
}

}  // namespace game
