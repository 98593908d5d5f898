#include "game/background/Foreground.hpp"

#include "game/background/Theme.hpp"

namespace game {

Foreground::Foreground(std::shared_ptr<Theme> initialTheme)
    : eng::GameObject("Foreground"), generator(std::move(initialTheme)) {
    setClassName("Foreground");
}

void Foreground::flush() {
    ++flushes_;
}

void Foreground::hit(double value) {
    damage_ += value;
}

}  // namespace game
