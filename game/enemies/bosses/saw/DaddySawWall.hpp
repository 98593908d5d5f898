#pragma once

#include "game/adornments/Adornment.hpp"

namespace game {

/// The arch that frames the saw boss's cockpit: two posts and a bar, a prop that stops the player's shots and
/// the hold weapon like any other. It builds the door place below its bar with a closed factory door in it
/// (the player may break the door or leave it), then the protective field over the cockpit. It cannot be
/// hurt.
class DaddySawWall final : public Adornment {
  public:
    static constexpr double X = 80;
    /// The door place's top lies this far below the wall's.
    static constexpr double DOOR_PLACE_OFFSET = 61;
    static constexpr const char* NAME = "sawWall";
    static constexpr const char* IMAGE = "img_daddy_saw_wall";
    static constexpr const char* BODY = "pe_daddy_saw_wall";

    DaddySawWall(Key key, double y);

    bool hit(double /*value*/, double /*chargeValue*/ = 1) override { return false; }

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;

  private:
    double y_;
};

}  // namespace game
