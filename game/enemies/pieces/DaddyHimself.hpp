#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/enemies/pieces/Piece.hpp"

namespace game {

class HudVfxChatBox;

/// The villain in person as he rides his machines: a piece that nothing touches, hurts or targets. It only
/// shows his animations, speaks through a speech bubble above him and offers one delayed call on the game
/// clock, with which the machines chain his animations. The machine decides everything; any view change drops
/// the pending call, so a later animation always wins over an older plan.
class DaddyHimself final : public Piece {
  public:
    using Function = std::function<void()>;

    static constexpr double CLIP_FPS = 12;
    static constexpr double QUICK_CLIP_FPS = 16;
    static constexpr double HURT_CLIP_FPS = 24;
    /// The bubble hangs this far above him, or below him near the top edge.
    static constexpr double CHAT_OFFSET_UP = 30;
    static constexpr double CHAT_OFFSET_DOWN = 20;
    static constexpr const char* VOICE = "boss";
    /// His speech: seconds per letter (typed at four times that) and the hold after a line.
    static constexpr double SEC_PER_LETTER = 0.006;
    static constexpr double SPEAK_DELAY = 1;
    static constexpr double LAUGH_DURATION = 2;
    static constexpr double SAUCER_HIT_DURATION = 0.1;
    /// No delayed call pending.
    static constexpr double NO_CALL = -1;

    explicit DaddyHimself(Key key);

    void update(double dt) override;
    /// Changes nothing: he cannot be hurt, and a hit forwarded through his slot is lost.
    bool hit(double value, double chargeValue = 1) override;

    // ---- animations: each drops the pending delayed call
    // ---------------------------------------------------
    void idle();
    /// The laugh loops; onComplete is called after duration seconds unless another view comes first.
    void laugh(Function onComplete = {}, double duration = LAUGH_DURATION);
    void recharge(Function onComplete);
    void shoot(Function onComplete);
    void animThrow(Function onComplete);
    void receiveVolleyBall(Function onComplete);
    void repair();
    void replace(Function onComplete);
    void rockDying();
    /// Kept for the machines to come, though none calls it yet.
    void rockJumping();
    void saucerVulnerable();
    /// Also undoes a horizontal flip of the view.
    void saucerHurt();
    /// One hit still at random; onComplete after duration seconds unless another view comes first.
    void saucerHit(Function onComplete = {}, double duration = SAUCER_HIT_DURATION);

    // ---- speech -------------------------------------------------------------------------------------------
    void addSpeak(const std::string& talk, double secPerLetter = SEC_PER_LETTER, double delay = SPEAK_DELAY);
    void addRandomSpeak(const std::vector<std::string>& talks, double secPerLetter = SEC_PER_LETTER,
                        double delay = SPEAK_DELAY);
    void addMultipleSpeak(const std::vector<std::string>& talks, double secPerLetter = SEC_PER_LETTER,
                          double delay = SPEAK_DELAY);
    /// The queue is emptied, then the line queued.
    void changeSpeak(const std::string& talk, double secPerLetter = SEC_PER_LETTER,
                     double delay = SPEAK_DELAY);
    /// The queue is emptied and the bubble shrinks away.
    void shutUp();
    /// A line is queued: being typed or held.
    bool isTalking() const;

    // ---- what tests and the dump read ---------------------------------------------------------------------
    enum class View {
        Idle,
        Laugh,
        Recharging,
        Shoot,
        Throw,
        Repair,
        Replace,
        RockDying,
        RockJumping,
        SaucerVulnerable,
        SaucerHurt,
        SaucerHit,
    };
    /// The animation shown (every hit still reads as SaucerHit).
    View view() const;
    double delayedCallTime() const { return delayedCallTime_; }
    bool hasDelayedCall() const { return static_cast<bool>(delayedCallFunction_); }
    /// His bubble, or null where no HUD runs.
    const std::shared_ptr<HudVfxChatBox>& chatBox() const { return chatBox_; }

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    /// He outlives the clearing of the field: his machine decides when he goes.
    void onBossDie() override {}

  private:
    void show(std::size_t id, Function onComplete = {});
    void show(View view, Function onComplete = {}) {
        show(static_cast<std::size_t>(view), std::move(onComplete));
    }

    std::vector<std::size_t> viewSaucerHit_;
    double delayedCallTime_ = NO_CALL;
    Function delayedCallFunction_;
    std::shared_ptr<HudVfxChatBox> chatBox_;
};

}  // namespace game
