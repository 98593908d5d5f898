#pragma once

#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/Signal.hpp"
#include "game/enemies/pieces/Piece.hpp"

namespace game {

class IHideable;

/// A hideout in the ground: the first guest (an IHideable piece) that touches it while it is open vanishes
/// into it and the hideout closes. Occupied it hurts the avatar on contact; empty it is harmless. The
/// player's powers pass over it and seeking powers never choose it. The gameplay signal to explode the guests
/// blows the guest up without points and opens the hideout again.
class Hideout : public Piece {
  public:
    static constexpr double FPS = 12;

    Hideout(Key key, double x, double y, std::string mcOpenName, std::string mcClosedName,
            std::string peBodyName);

    /// Never a target of the nearest-enemy search.
    bool isInGame() const override { return false; }
    /// The avatar's contact first; then an IHideable that touches the open hideout is taken.
    void handleBeginContact(Thing& other) override;
    /// Takes the guy when the hideout is empty and the guy may hide: out of play, on the hideout, the closed
    /// view, signalOnHide.
    virtual void hideGuy(Thing& guy);
    /// The guest comes out alive on the hideout, which opens.
    void releaseHidingGuy();
    /// The Piece death, then the guest's with the same reward.
    void die(bool reward) override;
    /// The Piece removal; the listeners go, and a guest still inside dies without reward.
    void destroy() override;

    /// Dispatched each time a guest is taken.
    eng::Signal<>& signalOnHide() { return signalOnHide_; }
    /// The guest while it is inside and not removed, else null.
    Thing* hidingGuy() const { return hidingGuy_.get(); }
    bool isOpen() const { return currentView() == viewIDOpen_; }

  protected:
    void initThing() override;
    void initCollisionInfo() override;
    void initViews() override;
    void afterConstruct() override;
    void handleBeginContactWithFinger(Finger& finger) override;

  private:
    /// The explode-guests signal: the guest dies on the hideout without points.
    void dieHidingGuy();
    IHideable* guest() const;

    double startX_;
    double startY_;
    std::string mcOpenName_;
    std::string mcClosedName_;
    std::string peBodyName_;
    std::size_t viewIDOpen_ = 0;
    std::size_t viewIDClosed_ = 0;
    eng::Ref<Thing> hidingGuy_;
    eng::Signal<>::Id explodeGuestListener_ = 0;
    eng::Signal<> signalOnHide_;
};

}  // namespace game
