/*
 * Starts watching the avatar when a button is charged and finishes the challenge as lost on the
 * first frame the avatar is inactive. The lift rule is a free function, so the timed variant can
 * apply it to its own flags.
 */
#include "game/levels/challenge/DontLiftYourFingerChallenge.hpp"

#include "game/Finger.hpp"
#include "game/GameplayWorld.hpp"
#include "game/items/AltarButton.hpp"

namespace game {

void loseIfFingerLifted(Challenge& challenge, bool started, bool& lost) {
    if (!started || challenge.kill || challenge.ended()) return;
    auto* world = GameplayWorld::current();
    auto* finger = world ? world->finger() : nullptr;
    if (finger && !finger->isActive()) {
        // Refers to the caller's flag and must be set before finish(), whose win check reads it.
        lost = true;
        challenge.finish();
    }
}

DontLiftYourFingerChallenge::DontLiftYourFingerChallenge(const std::string& instruction) : Challenge(0) {
    _instruction = instruction;
}

void DontLiftYourFingerChallenge::setStartButton(const std::shared_ptr<AltarButton>& button) {
    if (!button) return;
    // Held weakly so the undo does not keep the button alive; if the button is already gone there
    // is nothing to remove.
    std::weak_ptr<AltarButton> b = button;
    const auto id = button->signalOnCharged.add(guard(), [this] {
        if (!ended()) started_ = true;
    });
    keepSubscription([b, id] {
        if (auto s = b.lock()) s->signalOnCharged.remove(id);
    });
}

void DontLiftYourFingerChallenge::update(double dt) {
    Challenge::update(dt);
    loseIfFingerLifted(*this, started_, lost_);
}

}  // namespace game
