#pragma once

#include "game/Thing.hpp"

namespace game {

/// The saw boss's platform across the top of its room: whatever piece or avatar touches it carries the
/// safe-from-saw mark until the contact ends, so no saw harms it. Its three boxes are one body, so a piece
/// sliding across their seams keeps the mark. Where it lies alone under the touch point, the avatar enters
/// with both weapons on, as over clear ground. Powers pass over it; it cannot be hurt.
class DaddySawSafeGround final : public Thing {
  public:
    /// Just above the saws, which come out from under it.
    static constexpr int GROUP = 2;
    static constexpr double X = 80;
    static constexpr const char* NAME = "MachinerySafeGround";
    static constexpr const char* IMAGE = "img_daddy_saw_safeground";
    static constexpr const char* BODY = "pe_daddy_saw_safeground";

    DaddySawSafeGround(Key key, double y);

    bool hit(double /*value*/, double /*chargeValue*/ = 1) override { return false; }
    bool isClearPlatform() const override { return true; }
    /// Whether the thing's point lies on a platform of the running gameplay: a saw whose contact begins in
    /// the same step as the thing's contact with the platform asks it, whichever is reported first.
    static bool holds(const Thing& thing);
    void handleBeginContact(Thing& other) override;
    void handleEndContact(Thing& other) override;

  protected:
    void initThing() override;
    void initCollisionInfo() override;
    void initViews() override;
    void afterConstruct() override;

  private:
    double y_;
};

}  // namespace game
