/*
 * Finds the running world through the session and supplies the base behaviour that worlds may
 * override. The static lookups chain from session to world to signals, and each link may be null;
 * requireSignals() turns that null into an exception.
 */
#include "game/GameplayWorld.hpp"

#include <stdexcept>

#include "engine/framework/State.hpp"
#include "game/CameraView.hpp"
#include "game/Finger.hpp"
#include "game/Session.hpp"

namespace game {

GameplayWorld::~GameplayWorld() {
    // The derived part is already destroyed here, so the session must not call the world's pure
    // virtual methods.
    if (auto* session = Session::current()) session->endGameplay(*this);
}

GameplayWorld* GameplayWorld::current() {
    auto* session = Session::current();
    return session ? session->world() : nullptr;
}

GlobalSignals* GameplayWorld::currentSignals() {
    auto* world = current();
    return world ? world->globalSignals() : nullptr;
}

GlobalSignals& GameplayWorld::requireSignals() {
    auto* signals = currentSignals();
    if (!signals) throw std::logic_error("gameplay signals used outside a running gameplay");
    return *signals;
}

bool GameplayWorld::addObject(std::shared_ptr<eng::GameObject> object) {
    return objectState().add(std::move(object));
}

bool GameplayWorld::isInCamera(double x, double y, double margin) {
    return CameraView::contains(cameraPosition(), x, y, margin);
}

Vector2D GameplayWorld::screenToWorld(double sx, double sy) {
    // With the camera at (100, 50), screen point (20, 30) gives world point (120, 80).
    const Vector2D c = cameraPosition();
    return {sx + c.x, sy + c.y};
}

Finger* GameplayWorld::fingerOf(const Thing& thing) {
    Finger* avatar = finger();
    // Compares identity, with both pointers as Thing, so another object equal in content does not
    // match.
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
