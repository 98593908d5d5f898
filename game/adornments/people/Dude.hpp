#pragma once

#include <cstddef>
#include <limits>
#include <string>

#include "game/adornments/Adornment.hpp"
#include "game/hud/vfx/IHudVfxChatBoxResponder.hpp"

namespace game {

/// A townsperson: strolls, panics at shots, cheers at the avatar's touch and dies when a robot reaches it or
/// a hit takes its life, with one of five cries; the body fades and goes 3 s later, never for points. Its
/// heading is its rotation: 0 faces and walks down the screen, 90 to the left. Enemy guns look for the
/// townspeople in view among the state's objects of this class.
class Dude : public Adornment, public IHudVfxChatBoxResponder {
  public:
    static constexpr unsigned STATE_IDLE = 0;
    static constexpr unsigned STATE_CHEERING = 1;
    static constexpr unsigned STATE_PANIC = 2;
    static constexpr unsigned STATE_WALKING = 3;
    static constexpr unsigned STATE_RUNNING = 4;
    /// Seconds from death to removal.
    static constexpr double DELAY_DYING = 3;
    /// Opacity lost per second once dead: invisible after 2 s.
    static constexpr double FADE_SPEED = 0.5;
    static constexpr double CLIP_FPS = 12;
    static constexpr double DEATH_FPS = 20;
    static constexpr double SHADOW_SCALE = 0.6;
    static constexpr double SHADOW_HEIGHT = 1;
    static constexpr double TALK_BOUNCE_FORCE = 0.2;
    static constexpr double TALK_BOUNCE_TIME = 0.6;
    static constexpr int NUM_DEATH_SOUNDS = 5;

    /// The pictures of a look: the five clips and a small shadow.
    struct Look {
        const char* idle;
        const char* walking;
        const char* cheering;
        const char* panic;
        const char* death;
    };
    static constexpr Look PLAIN_LOOK = {"img_dude1_stopped", "img_dude1_walking", "img_dude1_cheer",
                                        "img_dude1_panic", "img_dude1_default_death"};
    static constexpr Look CLEAN_LOOK = {"img_dude_clean_stopped", "img_dude_clean_walking",
                                        "img_dude_clean_cheer", "img_dude_clean_panic",
                                        "img_dude_clean_default_death"};

    Dude(Key key, double X, double Y, double rotation = 0, const std::string& name = "dude1");

    void update(double dt) override;
    void handleBeginContact(Thing& other) override;
    /// Panic, then the plain hit; nothing once dead.
    bool hit(double value, double chargeValue = 1) override;
    /// The first time only: a cry, the death clip, no more contacts; removed DELAY_DYING seconds later.
    void die(bool reward) override;
    void reactToTalk() override;

    void idle();
    void panic();
    /// Cheers for `time` seconds when given (0: without end), else for its own cheer time.
    virtual void cheer(double time = std::numeric_limits<double>::quiet_NaN());
    void walk(double rotation);
    void run(double rotation);
    void stop(double rotation);

    unsigned currentState() const { return currentState_; }
    /// Ignored once dead: the state's view (from its first frame), speed and turning.
    void setCurrentState(unsigned state);

    bool dead() const { return dead_; }
    double timeSinceChangedState() const { return timeSinceChangedState_; }
    double cheerTime() const { return cheerTime_; }
    double deadTime() const { return deadTime_; }
    unsigned stateBeforeCheer() const { return stateBeforeCheer_; }
    /// The view of a state (the panic clip for running).
    std::size_t viewOf(unsigned state) const;

    // Speeds in pixels per second, turning in degrees added to the heading every frame.
    double currentSpeed = 0;
    double currentRotationSpeed = 0;
    double panicSpeed;
    double panicRotationAcceleration;
    double walkSpeed;
    double walkRotationAcceleration;

  protected:
    void initThing() override;
    void initViews() override;
    void initCollisionInfo() override;
    void afterConstruct() override;
    /// Adds the views of a look (only inside initViews).
    void addLook(const Look& look);

  private:
    unsigned currentState_ = STATE_WALKING;
    double timeSinceChangedState_ = 0;
    std::size_t animIDCheering_ = 0;
    std::size_t animIDIdle_ = 0;
    std::size_t animIDPanic_ = 0;
    std::size_t animIDWalking_ = 0;
    std::size_t animIDDeath_default_ = 0;
    double cheerTime_;
    unsigned stateBeforeCheer_ = STATE_IDLE;
    double deadTime_ = DELAY_DYING;
    bool dead_ = false;
    double startRotation_;
};

}  // namespace game
