/*
 * Adds to the hideout a grenade timer that runs only while a guest is inside, a clip for the fall,
 * and a reaction to water. Each throw aims near the avatar's position at that moment and squashes
 * the hole.
 */
#include "game/enemies/pieces/hideouts/HideoutHole.hpp"

#include "engine/core/Random.hpp"
#include "game/Finger.hpp"
#include "game/GameplayWorld.hpp"
#include "game/powers/projectiles/ProjectileGrenade.hpp"
#include "game/vfxs/VFX.hpp"
#include "game/vfxs/VFXOneTimeClip.hpp"

namespace game {

HideoutHole::HideoutHole(Key key, double x, double y)
    : Hideout(key, x, y, "img_hideout_hole_open", "img_hideout_hole_closed", "pe_hideout_hole") {}

void HideoutHole::afterConstruct() {
    Hideout::afterConstruct();
    // Under the pizza robots' group 4.
    setGroup(static_cast<int>(GROUP));
}

void HideoutHole::hideGuy(Thing& guy) {
    Hideout::hideGuy(guy);
    VFX::make<VFXOneTimeClip>(VFXOneTimeClip::Settings{.x = x(),
                                                       .y = y(),
                                                       .clipName = "img_hideout_hole_hiding",
                                                       .renderGroup = static_cast<unsigned>(group() + 1),
                                                       .fps = FPS,
                                                       .soundName = "sfx_hole_fall"})
        ->play();
}

void HideoutHole::update(double dt) {
    Hideout::update(dt);
    if (!hidingGuy()) return;
    // Set back only by a throw: a new guest goes on from where the last one left the count.
    granadeTimer_ += dt;
    // If a guest leaves after 2 s, the next one needs just over 0.5 s for the first throw.
    if (granadeTimer_ > GRANADE_DELAY) throwGranade();
}

void HideoutHole::throwGranade() {
    // Cleared even when there is no avatar to aim at: that throw is skipped, the squash still
    // shows, and the next try comes a full delay later.
    granadeTimer_ = 0;
    auto* world = GameplayWorld::current();
    const Finger* finger = world ? world->finger() : nullptr;
    // Two draws of 0.5 give the offset (0, -5), the middle of the landing area.
    const double dx = AIM_LEFT + eng::random01() * AIM_SPREAD_X;
    const double dy = AIM_UP + eng::random01() * AIM_SPREAD_Y;
    if (finger)
        Thing::create<ProjectileGrenade>(ProjectileGrenade::Settings{
            .x = x(), .y = y(), .targetX = finger->x() + dx, .targetY = finger->y() + dy});
    effectDistort(THROW_SQUASH);
}

void HideoutHole::onWet() {
    // Does nothing when the hole is empty. With the guest out the grenade count stands still, and
    // with contacts off no guest can enter by touch.
    releaseHidingGuy();
    disableCollisions();
}

void HideoutHole::onDry() {
    enableCollisions();
}

}  // namespace game
