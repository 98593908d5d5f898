#pragma once

#include <cstdint>
#include <memory>

namespace game {

class HUD;
struct GlobalSignals;

/// The score of a level. Points go to a buffer whose combo multiplier starts at 1 and grows with each further
/// addition; SCORE_BUFFER_TIME after the last one the buffer times the multiplier, rounded down, pays out
/// into the level score; a hurt avatar loses it. The HUD shows the buffer, the combo and the score.
class ScoreBuffer final {
  public:
    static constexpr double SCORE_BUFFER_TIME = 1.25;
    static constexpr double SCORE_MULTIPLIER_STEP = 0.1;

    /// `signals` is the state's, made later: the pay-outs dispatch its addPointsSignal once it exists.
    ScoreBuffer(HUD& hud, const std::shared_ptr<GlobalSignals>& signals);

    /// Points into the buffer: the multiplier grows, the countdown starts again, the combo text shows both.
    void add(double amount);
    /// Points straight into the level score: no buffer, no multiplier.
    void addImmediately(std::int32_t points);
    /// Every frame that is not paused: the combo text pulses in the last half of the countdown and shows
    /// while it runs.
    void showCombo();
    /// The countdown by the frame time; at its end the pay-out.
    void countDown(double timeDelta);
    /// The pay-out of the buffer into the level score.
    void payOut();
    /// The loss of the buffer; the countdown runs on and later pays out the empty buffer.
    void lose();
    /// A combo still in the buffer pays out now (the level is won).
    void settle();

    double level() const { return level_; }
    void setLevel(double value) { level_ = value; }
    double buffer() const { return buffer_; }
    double multiplier() const { return multiplier_; }
    double countdown() const { return countdown_; }
    /// Whether the HUD's score display was made too slow: pay-outs then show silently.
    bool tooSlow() const;

  private:
    HUD& hud_;
    const std::shared_ptr<GlobalSignals>& signals_;
    double level_ = 0;
    double buffer_ = 0;
    double multiplier_ = 0;
    double countdown_ = 0;
};

}  // namespace game
