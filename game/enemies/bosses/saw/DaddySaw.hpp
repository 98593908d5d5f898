#pragma once

#include <string>

#include "game/enemies/pieces/Piece.hpp"

namespace game {

/// A blade that cannot be hurt and cuts what it touches: an enemy piece dies without reward, the avatar takes
/// the hit of any piece's touch, unless the thing carries the safe-from-saw mark when the contact begins. It
/// meets only pieces and the avatar (category "ad" alone), so no shot, prop, ground or other saw ever touches
/// it. Made only as one of its kinds; the saw line that spawns it drives its movement.
class DaddySaw : public Piece {
  public:
    /// The lowest background layer: saws pass under ground and air objects.
    static constexpr int GROUP = 1;
    static constexpr const char* NAME = "Saw";

    void update(double dt) override;
    /// Nothing: no flash, no shake, no tap charge, never dead.
    bool hit(double value, double chargeValue = 1) override;

    /// Degrees per second; a saw that does not spin takes no per-frame update at all.
    double rotationSpeed() const { return rotationSpeed_; }
    virtual void setRotationSpeed(double degreesPerSecond);

  protected:
    DaddySaw(Key key, double rotationSpeed, std::string peName, std::string clip, double fps);

    void initThing() override;
    void initCollisionInfo() override;
    void initViews() override;
    void afterConstruct() override;
    /// The mark is read here only: what was safe when the contact began stays unharmed while it lasts.
    void handleBeginContact(Thing& other) override;

    /// For the kinds whose spin is fixed: stores the value and switches the update on or off.
    void storeRotationSpeed(double degreesPerSecond);

  private:
    double rotationSpeed_;
    std::string peName_;
    std::string clip_;
    double fps_;
};

}  // namespace game
