#include "game/GameplayWorld.hpp"

#include "game/CameraView.hpp"
#include "game/Finger.hpp"
#include "game/Session.hpp"

namespace game {

void InvincibilityFeedback::setInvincibilityDurationRatio(double ratio) {
    ratio_ = ratio;
    if (ratio <= 0) killed_ = true;
}

GameplayWorld::~GameplayWorld() {
    if (auto* session = Session::current()) session->endGameplay(*this);
}

GameplayWorld* GameplayWorld::current() {
    auto* session = Session::current();
    return session ? session->world() : nullptr;
}

bool GameplayWorld::isInCamera(double x, double y, double margin) {
    return CameraView::contains(cameraPosition(), x, y, margin);
}

Vector2D GameplayWorld::screenToWorld(double sx, double sy) {
    const Vector2D c = cameraPosition();
    return {sx + c.x, sy + c.y};
}

void GameplayWorld::leaveSafeGroundEffect(Finger& finger) {
    finger.hit(1, 0);
}

std::shared_ptr<FingerTrail> GameplayWorld::makeFingerTrail(bool water) {
    return water ? std::make_shared<FingerTrail>("sfx_finger_move_water", 7)
                 : std::make_shared<FingerTrail>("sfx_finger_move_ground", 6);
}

std::shared_ptr<InvincibilityFeedback> GameplayWorld::makeInvincibilityFeedback() {
    return std::make_shared<InvincibilityFeedback>();
}

}  // namespace game
