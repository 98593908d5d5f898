#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Tween.hpp"
#include "engine/core/Ref.hpp"
#include "game/hud/vfx/HUDVFX.hpp"

namespace eng {
class Image;
}

namespace game {

class FingerTextField;
class Thing;

/// The speech bubble of a speaker in the world: it hangs above the speaker's screen point (below it near the
/// top of the screen, the pointer flipped), sizes itself to the current line, types it letter by letter with
/// a voice sound on the vowels, holds it and goes on to the next. Where the speaker allows it, a tap
/// completes the line being typed or skips the rest of its hold. It dies in the first frame its speaker is
/// gone.
class HudVfxChatBox final : public HUDVFX {
  public:
    static constexpr double TWEEN_SCALE_TIME = 0.3;
    static constexpr double TWEEN_DISAPPEAR_TIME = 0.5;
    static constexpr double INDICATOR_SCALE_Y = 0.35;
    static constexpr std::uint32_t TINT = 0xFFEBB0;
    static constexpr double DEFAULT_OFFSET = 20;
    /// The letter value of addText: each letter takes LETTER_TIME_FACTOR times it.
    static constexpr double DEFAULT_SEC_PER_LETTER = 0.0125;
    static constexpr double LETTER_TIME_FACTOR = 4;
    static constexpr double DEFAULT_DELAY = 2;
    static constexpr double CHANGE_DELAY = 1.75;
    /// The text field's box and font size.
    static constexpr double FIELD_WIDTH = 100;
    static constexpr double FIELD_HEIGHT = 20;
    static constexpr double FONT_SIZE = 8;
    /// Sizing: pixels per letter and per row of LETTERS_PER_ROW letters, plus the margin; MAX_WIDTH at most.
    static constexpr double PIXELS_PER_LETTER = 8;
    static constexpr double MARGIN = 5;
    static constexpr double MAX_WIDTH = 100;
    static constexpr std::size_t LETTERS_PER_ROW = 20;
    /// A resize restarts only for a vertical change larger than this.
    static constexpr double RESIZE_THRESHOLD = 0.05;
    /// The share of the fade after which the bubble starts to resize.
    static constexpr double FADE_SHARE_BEFORE_RESIZE = 0.6;
    /// The opacity of shown text (never quite 1).
    static constexpr double TEXT_ALPHA = 0.999;
    static constexpr double DEFAULT_TENSENESS = 0.2;
    /// The pointer sits this far inside the bubble's edge.
    static constexpr double INDICATOR_INSET = 2;
    static constexpr int NUM_VOICE_SOUNDS = 5;
    static constexpr const char* TEXTURE = "img_hud_chat0000";
    static constexpr const char* INDICATOR_TEXTURE = "img_hud_chat_indicator0000";

    /// passable: whether taps skip at first.
    HudVfxChatBox(Key key, const Thing& master, double offsetUp = DEFAULT_OFFSET,
                  double offsetDown = DEFAULT_OFFSET, std::string voiceLabel = "std", bool passable = false);
    ~HudVfxChatBox() override;

    /// Queues a line typed at secPerLetter x 4 seconds a letter and held delayAfter seconds once complete;
    /// onBegin runs when it begins. A bubble with nothing queued sizes itself to it at once.
    void addText(const std::string& text, double secPerLetter = DEFAULT_SEC_PER_LETTER,
                 double delayAfter = DEFAULT_DELAY, std::function<void()> onBegin = {});
    /// Every queued line goes, then this one is queued without a callback.
    void changeText(const std::string& text, double secPerLetter = DEFAULT_SEC_PER_LETTER,
                    double delayAfter = CHANGE_DELAY);
    /// Empties the queue; the text fades and the bubble shrinks away.
    void flushTexts();
    /// Drops the current line and sizes the bubble for the next one (or for nothing).
    void nextWord();
    /// Whether a line is queued: being typed or held.
    bool isShowingText() const { return !targetTexts_.empty(); }
    void update(double dt) override;

    std::string className() const override { return "HudVfxChatBox"; }
    std::string text1() const override;
    /// Each line is listed as it begins, the bubble itself never.
    bool announcedOnAdd() const override { return false; }

    /// Whether taps skip.
    bool skippable;
    /// How far above (or, near the top of the screen, below) the speaker the bubble hangs.
    double offsetUp;
    double offsetDown;
    /// Strength of the text's tremble.
    double tenseness = DEFAULT_TENSENESS;

    // ---- what the bubble shows --------------------------------------------------------------------------
    const std::string& voiceLabel() const { return voiceLabel_; }
    /// The text shown now and its opacity.
    const std::string& shownText() const;
    double textAlpha() const;
    /// The queued lines, the current one first.
    std::size_t queuedLines() const { return targetTexts_.size(); }
    /// The current line, or "" with nothing queued.
    std::string currentLine() const;
    int characters() const { return characters_; }
    double timeCount() const { return timeCount_; }
    bool disappearing() const { return disappearing_; }
    double bgTargetW() const { return bgTargetW_; }
    double bgTargetH() const { return bgTargetH_; }
    /// The bubble's drawn size in pixels.
    double bubbleWidth() const;
    double bubbleHeight() const;
    const eng::Image& bubble() const { return *bg_; }
    const eng::Image& indicator() const { return *indicator_; }
    const FingerTextField& field() const { return *field_; }
    /// The bubble's target size in pixels for a line of n letters.
    static double widthFor(std::size_t letters);
    static double heightFor(std::size_t letters);
    /// The letters of a text in 16-bit units.
    static std::size_t lengthOf(const std::string& text);

  private:
    struct StringAndTime {
        std::string str;
        double timePerLetter;
        double delayTime;
        std::function<void()> onBegin;
        std::uint64_t serial;
    };

    void decideSize();
    void resetLine();
    void follow();
    void beginLine(const StringAndTime& line);
    void playVoice(int index) const;
    void playVowel(char letter) const;
    bool skipTapped() const;
    void showText(const std::string& text);

    eng::Ref<Thing> master_;
    std::string voiceLabel_;
    std::shared_ptr<FingerTextField> field_;
    std::shared_ptr<eng::Image> bg_;
    std::shared_ptr<eng::Image> indicator_;
    std::deque<StringAndTime> targetTexts_;
    std::uint64_t nextSerial_ = 1;
    int characters_ = 0;
    double timeCount_ = 0;
    bool disappearing_ = false;
    bool resizing_ = false;
    double bgTargetW_ = 0;
    double bgTargetH_ = 0;
    double textureW_ = 1;
    double textureH_ = 1;
    eng::Tween tweenDisappear_;
    eng::Tween tweenScale_;
};

}  // namespace game
