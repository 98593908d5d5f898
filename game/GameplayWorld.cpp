#include "game/GameplayWorld.hpp"

#include "game/Finger.hpp"

namespace game {

namespace {
GameplayWorld* currentWorld = nullptr;
}

GameplayWorld::~GameplayWorld() {
    if (currentWorld == this) currentWorld = nullptr;
}

GameplayWorld* GameplayWorld::current() {
    return currentWorld;
}
void GameplayWorld::setCurrent(GameplayWorld* world) {
    currentWorld = world;
}

bool GameplayWorld::isInCamera(double x, double y, double margin) {
    const Vector2D c = cameraPosition();
    return x >= c.x - margin && x <= c.x + STAGE_WIDTH + margin && y >= c.y - margin &&
           y <= c.y + STAGE_HEIGHT + margin;
}

Vector2D GameplayWorld::screenToWorld(double sx, double sy) {
    const Vector2D c = cameraPosition();
    return {sx + c.x, sy + c.y};
}

Finger* GameplayWorld::fingerOf(const Thing& thing) {
    Finger* avatar = finger();
    return avatar && static_cast<const Thing*>(avatar) == &thing ? avatar : nullptr;
}

void GameplayWorld::chargeTap(double charge) {
    if (auto* avatar = finger()) avatar->chargeTap(charge);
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
