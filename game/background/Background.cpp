#include "game/background/Background.hpp"

#include "engine/display/Sprite.hpp"
#include "game/background/Theme.hpp"

namespace game {

Background::Background(std::shared_ptr<Theme> initialTheme)
    : eng::GameObject("Background"), generator(std::move(initialTheme)) {
    setClassName("Background");
    auto view = std::make_shared<eng::Sprite>();
    view->setTouchable(false);
    setView(view);
    setGroup(0);
}

void Background::flush() {
    ++flushes_;
}

void Background::reset() {
    ++resets_;
}

}  // namespace game
