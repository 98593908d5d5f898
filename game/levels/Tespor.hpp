#pragma once

#include <memory>

#include "engine/core/Ref.hpp"
#include "game/levels/Level.hpp"

namespace game {

class Zav;

/// A test level that rehearses the way from the Volcano's boss to the final one: the hand over its arena,
/// then, once it is destroyed, the zoom into black, the camera's jump and Zav. It ends as the final level
/// does, in the credits.
class Tespor final : public Level {
  public:
    static constexpr int WEAPON_LEVEL = 2;
    /// The first burst: the arena 400 px above the view's top and the camera's climb to it, the hand at 4 s,
    /// and an empty entry at 5 s so that the burst cannot end before.
    static constexpr double CLIMB = 400;
    static constexpr double CLIMB_TIME = 3;
    static constexpr double HAND_AT = 4;
    static constexpr double HOLD_UNTIL = 5;
    /// The second burst: the zoom into black, the jump, safe ground and Zav, the fade back, his speech.
    static constexpr double ZOOM = 10;
    static constexpr double ZOOM_TIME = 4;
    static constexpr double JUMP_AT = 4.1;
    static constexpr double JUMP = 600;
    static constexpr double ZAV_AT = 4.2;
    static constexpr double UNFADE_AT = 5.2;
    static constexpr double UNFADE_TIME = 2;
    static constexpr double START_AT = 7.2;

    void initLevel() override;
    std::shared_ptr<HoldWeapon> standardHoldWeapon() const override;
    std::shared_ptr<TapWeapon> standardTapWeapon() const override;
    void fillClasses() override;
    void fillThemes() override;
    void fillMinionTimeline() override;

    /// The Zav it made, or null.
    Zav* zav() const;

  private:
    void handBurst();
    void zavBurst();

    eng::Ref<Zav> zav_;
    double beforeZoomX_ = 0;
    double beforeZoomY_ = 0;
};

}  // namespace game
