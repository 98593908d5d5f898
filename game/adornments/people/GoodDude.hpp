#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/adornments/people/Dude.hpp"

namespace game {

class HudVfxChatBox;

/// The prologue's devotee: walks into the temple and, once it has been in view for 2 s, stops and hails the
/// finger through its speech bubble, cheering at the high points. The first wish turns its talk to the last
/// ceremony; later wishes draw a cry of delight, until it is told to keep quiet.
class GoodDude final : public Dude {
  public:
    /// Seconds in view before it speaks, and the margin of "in view".
    static constexpr double ON_SCREEN_TIME = 2;
    static constexpr double IN_VIEW_MARGIN = 20;
    static constexpr double BUBBLE_OFFSET_UP = 35;
    /// Letter values of the bubble (a letter takes four times as long): 0.05 s, 0.1 s and 0.02 s a letter.
    static constexpr double SPEECH_LETTER = 0.0125;
    static constexpr double CUT_IN_LETTER = 0.025;
    static constexpr double QUICK_LETTER = 0.005;
    static constexpr double SPEECH_STAY = 2;
    static constexpr double LONG_STAY = 3;
    static constexpr double CUT_IN_STAY = 1;
    static constexpr double INTERJECTION_STAY = 0.5;
    static constexpr double CONGRATULATION_STAY = 1.75;

    /// One line of a speech: its text, how long it stays once typed, whether the devotee cheers as it begins.
    struct Line {
        const char* text;
        double stay;
        bool cheers;
    };
    static constexpr std::array<Line, 9> INTRODUCTION = {{
        {"Oh! What a magnificent lord!", SPEECH_STAY, false},
        {"We saw you come down from the sky!", SPEECH_STAY, true},
        {"A godly cycle is ending...", SPEECH_STAY, false},
        {"Today our hopes will be fulfilled!", SPEECH_STAY, false},
        {"Thank you, my lord!", SPEECH_STAY, false},
        {"And your most handsome...", SPEECH_STAY, false},
        {"...FINGER!", LONG_STAY, true},
        {"Now, to get started...", SPEECH_STAY, false},
        {"PRESS the first wish, my lord!", SPEECH_STAY, true},
    }};
    static constexpr const char* CUT_IN = "So eager, my lord!";
    static constexpr std::array<const char*, 5> CEREMONY = {
        "The last ceremony has begun!", "These are the last wishes", "before the next cycle.",
        "And again I will ask my lord", "for one last thing..."};
    static constexpr const char* INTERJECTION = "Huh?";
    static constexpr std::array<const char*, 6> congratulationsPhrases = {
        "Oh, how wonderful!",   "Marvellous, my lord!", "Praise the mighty finger!",
        "You are so generous!", "What a lovely wish!",  "Yes! Yes! Oh yes!"};

    GoodDude(Key key, double X, double Y, double rotation = 0, const std::string& name = "goodDude");

    void update(double dt) override;

    /// The first wish: a running line gives way to the cut-in; then the five lines of the ceremony.
    void wishLineAppears();
    /// A running line gives way to a puzzled word; a silent devotee stays silent.
    void interruptSpeak();
    /// Unless blocked: no more tap skips, and a cry of delight instead of whatever was queued.
    void madeAWish();
    /// No more cries of delight.
    void dontSayAnythingAnymore();

    /// The speech bubble, or null without a HUD.
    HudVfxChatBox* chatBox() const { return chatBox_.get(); }
    double onScreenCount() const { return onScreenCount_; }
    bool blocked() const { return blocked_; }
    bool introductionStarted() const { return introduced_; }

  protected:
    void initViews() override;
    void initThing() override;
    void afterConstruct() override;
    void handleBeginContactWithFinger(Finger& finger) override;

  private:
    void introduce();

    double onScreenCount_ = ON_SCREEN_TIME;
    std::shared_ptr<HudVfxChatBox> chatBox_;
    bool blocked_ = false;
    bool introduced_ = false;
};

}  // namespace game
