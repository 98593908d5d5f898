#pragma once

#include <cstddef>
#include <memory>

#include "engine/audio/SoundInstance.hpp"
#include "game/Thing.hpp"
#include "game/hud/vfx/IHudVfxChatBoxResponder.hpp"

namespace game {

class HudVfxChatBox;

/// The villain disguised as a townsman, who ends the prologue: he walks down into view, begs for the boss
/// altar's button, steps towards it and rejoices while it charges, thanks the player and throws a gift; once
/// the gift has hurt the finger he drops the disguise, gloats under a red veil with the camera zoomed in on
/// him, and the prologue ends as won. He touches nothing.
class WalkingBoss final : public Thing, public IHudVfxChatBoxResponder {
  public:
    static constexpr double BASE_Y = 60;
    static constexpr double VELOCITY = 50;
    static constexpr double BEG_DELAY = 0.75;
    static constexpr int GROUP = 12;
    static constexpr int VEIL_GROUP = 11;
    static constexpr std::uint32_t VEIL_COLOR = 0xFF0000;
    static constexpr double OFFSET_UP = 25;
    static constexpr double OFFSET_UP_ZOOMED = 50;
    static constexpr double OFFSET_DOWN = 35;
    static constexpr double GIFT_CENTRE_X = 80;
    static constexpr double GIFT_CENTRE_Y = 140;
    static constexpr double GIFT_REVOLUTIONS = 0.2;
    static constexpr double GIFT_RADIUS_VARIANCE = 2;
    static constexpr double ZOOM = 3;
    static constexpr double ZOOM_TIME = 3;
    static constexpr double END_DELAY = 2;
    static constexpr const char* GIFT_SOUND = "sfx_power_laser_std_charging";
    static constexpr const char* LAUGH_MUSIC = "bgm_boss_attack";

    explicit WalkingBoss(Key key);

    void update(double dt) override;
    /// The begging line comes again 0.75 s later.
    void beg();
    /// Once: the rejoicing line in place of whatever he says.
    void yesYesYes();
    /// The thanks and the gift.
    void hereTakeThis();
    /// A bounce at every line he begins.
    void reactToTalk() override;

    /// Extra screen y below his standing place, set by the boss altar.
    double positionYExtra = 0;

    bool yessed() const { return yessed_; }
    bool takeThis() const { return takeThis_; }
    bool unmasked() const { return unmasked_; }
    /// His speech bubble (null without a gameplay state's HUD).
    const std::shared_ptr<HudVfxChatBox>& dialogBox() const { return dialogBox_; }
    /// The gift's humming while it circles, or null.
    const std::shared_ptr<eng::SoundInstance>& giftSound() const { return giftSound_; }

    std::size_t viewWalking = 0;
    std::size_t viewIdle = 0;
    std::size_t viewTalking = 0;
    std::size_t viewShooting = 0;
    std::size_t viewCheering = 0;
    std::size_t viewGloating = 0;
    std::size_t viewZooming = 0;

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;

  private:
    void temporaryMcChange(std::size_t view, double duration, bool endWithAnimation = false);
    void animateWithBetween(std::size_t before, std::size_t after, double duration,
                            bool endWithAnimation = false);
    void throwGift();
    void mwahaha();
    void triumph();
    void lastLaugh();
    std::function<void()> guarded(void (WalkingBoss::*step)());

    /// Queues a line, when there is a bubble.
    void say(const char* text, double letter, double wait, std::function<void()> onBegin = {});

    std::shared_ptr<HudVfxChatBox> dialogBox_;
    bool yessed_ = false;
    bool takeThis_ = false;
    bool unmasked_ = false;
    double begCount_ = BEG_DELAY;
    bool begged_ = false;
    std::size_t backToId_ = 0;
    double backToCount_ = 0;
    bool endWithAnimation_ = false;
    std::shared_ptr<eng::SoundInstance> giftSound_;
};

}  // namespace game
