#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/anim/Phases.hpp"
#include "engine/core/Ref.hpp"
#include "game/enemies/pieces/Piece.hpp"

namespace eng {
class Clock;
}

namespace game {

class ZavFingerGhost;

/// One of Zav's four giant fingers. It drops in from above the screen to its rest point, hovers there firing
/// fans of plasma, and once its wait has run out with the avatar in the world it beeps three times while it
/// turns to where the avatar was, then stabs: a blade about 240 px long is live for a tenth of a second,
/// drawn as five fading after-images, and the finger drops in again. Nothing of the player's hurts it; it
/// hurts the avatar by contact. The steps of a mode run on its own clock, which every change of mode empties.
class ZavFinger final : public Piece {
  public:
    /// Its modes; Nan before the first and while it trembles.
    enum class Mode { Nan = -1, Wait = 0, Prepare = 1, Shoot = 2, Reappear = 3, Dead = 4 };

    static constexpr const char* TEXTURE_INDEX = "img_zav_finger_index_";
    static constexpr const char* TEXTURE_FINGER = "img_zav_finger1_";
    static constexpr const char* BODY = "pe_zav_finger";
    static constexpr double TIME_MIN_WAIT = 2;
    static constexpr double TIME_MAX_WAIT = 6;
    static constexpr double TIME_PREPARE = 1;
    static constexpr int N_BIPS = 3;
    static constexpr double TIME_BIP = 0.1;
    static constexpr double TIME_SHOOT_BODY_DELAY = 0.1;
    static constexpr double TIME_SHOOT_BODY_STAY = 0.1;
    static constexpr double TIME_GHOST_WAIT = 0.05;
    static constexpr double TIME_GHOST_DISAPPEAR = 0.2;
    static constexpr double DISTANCE_SHOOT = 240;
    static constexpr std::size_t N_GHOSTS = 5;
    static constexpr double TIME_REAPPEAR_OUTSIDE = 1;
    static constexpr double TIME_REAPPEAR_COMMING = 2;
    /// Above the top edge, where it drops in from.
    static constexpr double REAPPEAR_Y = -50;
    /// The sway of the wait, in pixels.
    static constexpr double WAIT_SWAY_X = 15;
    static constexpr double WAIT_SWAY_Y = 10;
    /// The fans: every 3 to 5 s while it waits.
    static constexpr double FAN_DELAY = 3;
    static constexpr double FAN_DELAY_SPREAD = 2;
    static constexpr std::array<double, 7> FAN_DIRECTIONS = {-45, -30, -15, 0, 15, 30, 45};
    static constexpr double TREMBLE_FORCE = 0.25;
    static constexpr double TREMBLE_TIME = 100;
    static constexpr const char* BIP_SOUND = "sfx_suicide_roboto_bip";
    static constexpr const char* STAB_SOUND = "sfx_daddy_rock_machine_shotgun";
    static constexpr std::size_t VIEW_WAIT = 0;
    static constexpr std::size_t VIEW_BIP = 1;

    ZavFinger(Key key, std::string textures = TEXTURE_FINGER, double centerX = 80, double centerY = 0);

    void update(double dt) override;
    /// Once: the death show without light show or closing flash, its body out; it goes when the show ends.
    void die(bool reward) override;
    void destroy() override;

    /// Asks for the mode; ignored when it is the current one or the avatar is missing or gone.
    void changeMode(Mode newMode);
    void wait() { changeMode(Mode::Wait); }
    void prepare() { changeMode(Mode::Prepare); }
    void shoot() { changeMode(Mode::Shoot); }
    /// The bip view with its beep, and the wait view again 0.1 s later.
    void bip();
    /// It stops where it is and shakes; nothing more happens until it dies.
    void tremble();

    // ---- what tests read ----------------------------------------------------------------------------------
    Mode mode() const { return phases_.current(); }
    double timeSinceChanged() const { return phases_.timeInPhase(); }
    double timer() const { return timer_; }
    double centerX() const { return centerX_; }
    double centerY() const { return centerY_; }
    /// The turn the stab points along, taken when the turn begins.
    double aimAngle() const { return aimAngle_; }
    bool hasEnabledBody() const { return hasEnabledBody_; }
    int fans() const { return fans_; }
    const std::array<std::shared_ptr<ZavFingerGhost>, N_GHOSTS>& ghosts() const { return ghosts_; }
    /// Its own clock.
    const std::shared_ptr<eng::Clock>& fingerClock() const { return fingerClock_; }

  protected:
    void initThing() override;
    void initCollisionInfo() override;
    void initViews() override;
    void afterConstruct() override;

  private:
    void enterReappear();
    void enterWait();
    void enterPrepare();
    void enterShoot();
    void enterDead();
    void fan();
    /// The avatar while it is in the game, else null.
    Thing* target() const;

    std::string textures_;
    double centerX_;
    double centerY_;
    double movementRandomnessX_ = 0;
    double movementRandomnessY_ = 0;
    double timer_ = 0;
    double aimAngle_ = 0;
    bool hasEnabledBody_ = false;
    int fans_ = 0;
    std::shared_ptr<eng::Clock> fingerClock_;
    std::array<std::shared_ptr<ZavFingerGhost>, N_GHOSTS> ghosts_;
    eng::Ref<Thing> target_;
    eng::Ref<eng::GameObject> vfxDead_;
    eng::Phases<Mode> phases_{Mode::Nan};
};

}  // namespace game
