/*
 * Dresses the figure in its own look, idles it frontmost among the ground objects, and turns the
 * end of a finger's contact into the current world's endWinContinue.
 */
#include "game/adornments/people/SkipDude.hpp"

#include "game/GameplayWorld.hpp"
#include "game/RenderOrderGroup.hpp"

namespace game {

namespace {

constexpr Dude::Look SKIPPER_LOOK = {"img_dudeskip_stopped", "img_dude1_walking", "img_dudeskip_cheer",
                                     "img_dude1_panic", "img_dude1_default_death"};

}  // namespace

SkipDude::SkipDude(Key key, double X, double Y, double rotation, const std::string& name)
    : Dude(key, X, Y, rotation, name) {}

void SkipDude::initViews() {
    // Goes past Dude to Adornment's initViews, so the look added here is SKIPPER_LOOK.
    Adornment::initViews();
    addLook(SKIPPER_LOOK);
}

void SkipDude::afterConstruct() {
    Dude::afterConstruct();
    idle();
    setGroup(RenderOrderGroup::FRONTMOST_GROUND_OBJECT);
}

void SkipDude::handleEndContactWithFinger(Finger& finger) {
    Dude::handleEndContactWithFinger(finger);
    if (auto* world = GameplayWorld::current()) world->endWinContinue();
}

}  // namespace game
