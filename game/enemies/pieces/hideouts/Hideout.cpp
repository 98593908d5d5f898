/*
 * Holds one guest at a time behind two views. A contact leads to hideGuy, which takes the guest
 * out of play, moves it onto the hideout and shows the closed view; releaseHidingGuy undoes this.
 * The guest reference and the shown view together form the state: the reference tells whether the
 * hideout is occupied, the view whether a contact may bring a guest in. The listener added in
 * afterConstruct is removed in destroy.
 */
#include "game/enemies/pieces/hideouts/Hideout.hpp"

#include <utility>

#include "engine/display/Image.hpp"
#include "engine/framework/State.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/enemies/pieces/hideouts/IHideable.hpp"
#include "game/physics/CollisionGroups.hpp"

namespace game {

namespace {

GlobalSignals* gameplaySignals() {
    auto* world = GameplayWorld::current();
    return world ? world->globalSignals() : nullptr;
}

/// Whether the gameplay still runs: once its state is left, a removal is the teardown and no one dies.
bool inPlay() {
    auto* world = GameplayWorld::current();
    return world && !world->objectState().isLeft();
}

}  // namespace

Hideout::Hideout(Key key, double x, double y, std::string mcOpenName, std::string mcClosedName,
                 std::string peBodyName)
    : Piece(key, "hideout"),
      startX_(x),
      startY_(y),
      mcOpenName_(std::move(mcOpenName)),
      mcClosedName_(std::move(mcClosedName)),
      peBodyName_(std::move(peBodyName)) {}

void Hideout::initThing() {
    Piece::initThing();
    setPeName(peBodyName_);
}

void Hideout::initCollisionInfo() {
    // In place of the piece's: it meets the avatar and the pieces, and the player's powers pass over it.
    addCollisionGroup(CollisionGroups::ADORNMENT);
    addCollisionMask(CollisionGroups::FINGER);
    addCollisionMask(CollisionGroups::PIECE);
}

void Hideout::initViews() {
    // Both ids are kept because isOpen compares the current view with the open one, and taking or
    // releasing a guest switches between them.
    viewIDOpen_ = addView(FingerAssets::getImageOrClip(mcOpenName_, FPS));
    viewIDClosed_ = addView(FingerAssets::getImageOrClip(mcClosedName_, FPS));
}

void Hideout::afterConstruct() {
    Piece::afterConstruct();
    setPosition(startX_, startY_);
    if (auto* signals = gameplaySignals())
        explodeGuestListener_ =
            signals->allHideoutsShouldExplodeTheirGuestsSignal.add(guard(), [this] { dieHidingGuy(); });
}

// Null when there is no guest, so callers use it as the test for an occupied hideout.
IHideable* Hideout::guest() const {
    return dynamic_cast<IHideable*>(hidingGuy_.get());
}

void Hideout::handleBeginContact(Thing& other) {
    Piece::handleBeginContact(other);
    if (isOpen() && dynamic_cast<IHideable*>(&other)) hideGuy(other);
}

void Hideout::handleBeginContactWithFinger(Finger& finger) {
    // An empty hideout is harmless.
    if (guest()) Piece::handleBeginContactWithFinger(finger);
}

void Hideout::hideGuy(Thing& guy) {
    auto* hideable = dynamic_cast<IHideable*>(&guy);
    // A refused guy leaves everything as it was: no view change and no signal.
    if (guest() || !hideable || !hideable->isValidForHide()) return;
    hideable->startHiding();
    hideable->hideableSetX(x());
    hideable->hideableSetY(y());
    hidingGuy_ = guy.ref();
    changeView(viewIDClosed_);
    // Dispatched last, so listeners find the hideout closed and the guest already stored.
    signalOnHide_.dispatch();
}

void Hideout::releaseHidingGuy() {
    auto* hideable = guest();
    if (!hideable) return;
    hideable->stopHiding();
    hideable->hideableSetX(x());
    hideable->hideableSetY(y());
    hidingGuy_.reset();
    changeView(viewIDOpen_);
}

void Hideout::dieHidingGuy() {
    // Fetched before the release, which clears the reference. The guest is back in play when it
    // dies, unlike in die, where it dies still hidden.
    auto* hideable = guest();
    releaseHidingGuy();
    if (hideable) hideable->die(false);
}

void Hideout::die(bool reward) {
    Piece::die(reward);
    auto* inside = hidingGuy_.get();
    // A guest that dies by itself at the same moment (at a boss's death every piece does) dies once.
    if (auto* hideable = guest(); hideable && !inside->killed()) hideable->die(reward);
}

void Hideout::destroy() {
    Piece::destroy();
    signalOnHide_.removeAll();
    if (explodeGuestListener_) {
        if (auto* signals = gameplaySignals())
            signals->allHideoutsShouldExplodeTheirGuestsSignal.remove(explodeGuestListener_);
        // Zero means no listener, so a repeated call does not try to remove it again.
        explodeGuestListener_ = 0;
    }
    auto* inside = hidingGuy_.get();
    if (auto* hideable = guest(); hideable && !inside->killed() && inPlay()) hideable->die(false);
    hidingGuy_.reset();
}

}  // namespace game
