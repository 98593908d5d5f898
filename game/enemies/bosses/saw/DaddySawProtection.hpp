#pragma once

#include "game/enemies/pieces/Piece.hpp"

namespace game {

/// The translucent field over the saw boss's cockpit: it touches the avatar alone and hurts it as any piece
/// does; powers pass through it and saws ignore it. It cannot be hurt, and goes when the field is cleared.
class DaddySawProtection final : public Piece {
  public:
    /// In front of ground and air objects.
    static constexpr int GROUP = 10;
    static constexpr double X = 80;
    static constexpr double ALPHA = 0.5;
    static constexpr const char* NAME = "sawProtection";
    static constexpr const char* IMAGE = "img_daddy_saw_protection";
    static constexpr const char* BODY = "pe_daddy_saw_protection";

    DaddySawProtection(Key key, double y);

    bool hit(double /*value*/, double /*chargeValue*/ = 1) override { return false; }

  protected:
    void initThing() override;
    void initCollisionInfo() override;
    void initViews() override;
    void afterConstruct() override;

  private:
    double y_;
};

}  // namespace game
