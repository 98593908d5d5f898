#include "game/enemies/pieces/hideouts/HideoutHole.hpp"

namespace game {

HideoutHole::HideoutHole() : Thing("hideoutHole") {}

void HideoutHole::hide() {
    ++hidden_;
    signalOnHide.dispatch();
}

}  // namespace game
