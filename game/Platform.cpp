#include "game/Platform.hpp"

namespace game {

Platform& Platform::get() {
    static Platform platform;
    return platform;
}

void Platform::reset() {
    get() = Platform{};
}

}  // namespace game
