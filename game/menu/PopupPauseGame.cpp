#include "game/menu/PopupPauseGame.hpp"

#include "engine/display/Quad.hpp"

namespace game {

PopupPauseGame::PopupPauseGame(std::function<void()> unpauseFunction, std::function<void()> leaveGameFunction,
                               std::function<void()> restartFunction)
    : unpause_(std::move(unpauseFunction)),
      leave_(std::move(leaveGameFunction)),
      restart_(std::move(restartFunction)) {
    setName("PopupPauseGame");
    cover_ = std::make_shared<eng::Quad>(160, 240, 0x000000);
    cover_->setAlpha(COVER_ALPHA);
    addChild(cover_);
}

void PopupPauseGame::pressReturn() {
    if (unpause_) unpause_();
}

void PopupPauseGame::pressRestart() {
    if (restart_) restart_();
}

void PopupPauseGame::pressLeave() {
    if (leave_) leave_();
}

}  // namespace game
