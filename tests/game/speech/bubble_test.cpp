// The speech bubble: its size, where it hangs, the typing and the voice, skips, and its speaker's end.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioCall.hpp"
#include "engine/display/Image.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/hud/vfx/HUDVFX.hpp"
#include "game/hud/vfx/HudVfxChatBox.hpp"
#include "game/input/ExtendedScreenTouch.hpp"
#include "tests/game/speech/SpeechFixture.hpp"

namespace {

using game::HudVfxChatBox;
using speechtest::Bubble;

TEST_F(Bubble, ItSizesItselfToEachLine) {
    struct Row {
        std::string line;
        double w, h;
    };
    // The widths fit 8 px per character plus 5, capped at 100: 5 characters give 45, 11 give 93,
    // and 12 would give 101 but stop at 100. The heights fit 13 plus 8 for each full 20
    // characters: 19 give 13, 20 give 21, 39 still give 21 and 40 give 29.
    const std::vector<Row> table = {
        {"Hello", 45, 13},
        {"Eleven char", 93, 13},
        {"Twelve chars", 100, 13},
        {"Nineteen characters", 100, 13},
        {"Twenty characters!!", 100, 13},
        {"Twenty characters!!!", 100, 21},
        {std::string(39, 'x'), 100, 21},
        {std::string(40, 'x'), 100, 29},
    };
    // One bubble serves all rows, so each size is reached by changing from the previous line, not
    // from a new bubble. The delay of 100 s keeps a line from running out while it is measured.
    auto b = make();
    for (const auto& row : table) {
        SCOPED_TRACE(row.line);
        b->changeText(row.line, 0.0125, 100);
        settle(*b);
        EXPECT_NEAR(b->bubbleWidth(), row.w, 1e-9);
        EXPECT_NEAR(b->bubbleHeight(), row.h, 1e-9);
        EXPECT_NEAR(b->indicator().scaleX(), b->bubble().scaleX(), 1e-9) << "the pointer takes its width";
    }
    b->flushTexts();
    settle(*b);
    EXPECT_EQ(b->bubbleWidth(), 0) << "an empty bubble shrinks away";
}

TEST_F(Bubble, TheFirstLineWaitsForTheFadeAndTheOpeningThenTypesAndHolds) {
    struct Row {
        std::string line;
        double secPerLetter;  // a letter takes four times this
        double delay;
        int letters;  // typing steps that cost time: letters other than spaces
    };
    const std::vector<Row> table = {
        {"abcdef", 0.015625, 1, 6},
        {"ab cd", 0.015625, 0.5, 4},
        {"Hello there", 0.0078125, 2, 10},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.line);
        auto b = make();
        b->addText(row.line, row.secPerLetter, row.delay);
        // The second line is what ends the hold measured below: currentLine() can only move on if
        // something is queued behind the first.
        b->addText("next", row.secPerLetter, row.delay);
        // The fade of the (full) empty text to 40 % under "easeOut", then the 0.3 s opening.
        const int change = settle(*b);
        // Fading from full to 40 % covers 0.6 of the range, so a linear fade would take 0.6 of the
        // disappear time. An ease-out is ahead of linear and gets there sooner, which makes that
        // sum an upper bound; the opening alone is the lower one.
        EXPECT_GT(change * DT, HudVfxChatBox::TWEEN_SCALE_TIME);
        EXPECT_LT(change * DT, HudVfxChatBox::TWEEN_SCALE_TIME + HudVfxChatBox::TWEEN_DISAPPEAR_TIME * 0.6);
        const double perLetter = 4 * row.secPerLetter;
        int typing = 0;
        while (b->shownText() != row.line && typing < 400) run(1), ++typing;
        // For "ab cd" a letter takes 4 × 0.015625 = 0.0625 s and the space costs nothing, so four
        // letters and one extra step make 5 × 0.0625 = 0.3125 s, give or take two frames.
        EXPECT_NEAR(typing * DT, (row.letters + 1) * perLetter, 2 * DT);
        EXPECT_DOUBLE_EQ(b->textAlpha(), HudVfxChatBox::TEXT_ALPHA);
        int held = 0;
        while (b->currentLine() == row.line && held < 400) run(1), ++held;
        EXPECT_NEAR(held * DT, row.delay, 2 * DT) << "one more step, then the rest of the delay";
        EXPECT_TRUE(b->disappearing()) << "the next line's change has begun";
        b->die();
        run(1);
    }
}

TEST_F(Bubble, VowelsSpeakInTheirGroupsAndTheSpeakersVoice) {
    struct Row {
        const char* voice;
        std::string line;
        std::vector<std::string> sounds;
    };
    // Case does not matter, and some letters share a sound: a is 01, e is 02, i and y are 03, o is
    // 04, u and w are 05. "Ay, OwIEU" therefore gives 01 03, nothing for the comma and space, then
    // 04 05 03 02 05.
    const std::vector<Row> table = {
        {"std", "e", {"sfx_voice_std-02"}},
        {"std",
         "Ay, OwIEU",
         {"sfx_voice_std-01", "sfx_voice_std-03", "sfx_voice_std-04", "sfx_voice_std-05", "sfx_voice_std-03",
          "sfx_voice_std-02", "sfx_voice_std-05"}},
        {"boss", "bit", {"sfx_voice_boss-03"}},
        {"boss", "xkcd!", {}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.line);
        auto b = make(row.voice);
        b->addText(row.line, 0.0078125, 100);
        // The result is thrown away on purpose: it empties the log so that only this line's voices
        // are compared.
        voices();
        // Waiting until the count passes the line's length makes sure the last letter has had its
        // turn to speak.
        for (int i = 0; i < 200 && b->characters() <= static_cast<int>(row.line.size()); ++i) run(1);
        EXPECT_EQ(voices(), row.sounds);
        b->die();
        run(1);
    }
}

TEST_F(Bubble, ATapCompletesTheLineThenSkipsItOnlyWhenSkippable) {
    auto b = make("std", true);
    b->addText("abcdefghij", 0.0125, 100);
    b->addText("second", 0.0125, 100);
    settle(*b);
    // A letter takes 4 × 0.0125 = 0.05 s, so after four frames most of the ten letters are still
    // untyped and the tap has something to complete.
    run(4);
    voices();
    tap();
    run(1);
    EXPECT_EQ(b->shownText(), "abcdefghij") << "shown at once";
    EXPECT_EQ(voices().size(), 1u) << "one voice sound";
    tap();
    run(1);
    EXPECT_EQ(b->currentLine(), "abcdefghij") << "not complete yet: a tap completes it again";
    EXPECT_EQ(voices().size(), 1u);
    // Showing the whole text does not yet make the line complete; one more typing step has to pass
    // first, and these frames cover it.
    run(4);
    EXPECT_EQ(b->currentLine(), "abcdefghij") << "held";
    tap();
    run(1);
    EXPECT_EQ(b->currentLine(), "second") << "a tap on a complete line skips its delay";

    b->skippable = false;
    settle(*b);
    run(2);
    tap();
    run(1);
    EXPECT_NE(b->shownText(), "second") << "taps are ignored";
    b->flushTexts();
    b->skippable = true;
    settle(*b);
    tap();
    run(1);
    EXPECT_FALSE(b->isShowingText()) << "an empty bubble ignores taps";
}

TEST_F(Bubble, ItFollowsItsSpeakerHangsBelowItNearTheTopAndDiesWithIt) {
    auto b = make();
    b->addText("Hello", 0.0125, 100);
    settle(*b);
    run(5);
    EXPECT_NEAR(b->x(), 80, 1e-9);
    EXPECT_NEAR(b->y(), 100, 1e-9) << "20 px above";
    EXPECT_GT(b->indicator().scaleY(), 0);
    EXPECT_NEAR(b->indicator().y(), 13.0 / 2 - 2, 1e-9);
    // At y = 12, hanging 20 px above would put the bubble at -8, past the top edge, so it flips to
    // 12 + 20 = 32. The pointer moves to the opposite edge, from 13 / 2 - 2 = 4.5 to -4.5.
    speaker->setPosition(30, 12);
    run(1);
    EXPECT_NEAR(b->x(), 30, 1e-9);
    EXPECT_NEAR(b->y(), 32, 1e-9) << "20 px below";
    EXPECT_NEAR(b->indicator().scaleY(), -HudVfxChatBox::INDICATOR_SCALE_Y, 1e-9) << "pointing up";
    EXPECT_NEAR(b->indicator().y(), -13.0 / 2 + 2, 1e-9);
    speaker->kill();
    run(1);
    EXPECT_TRUE(b->kill());
    const auto lines = events("HudVfxChatBox");
    EXPECT_EQ(lines, std::vector<std::string>{"Hello"}) << "each line listed as it begins, nothing else";
}

TEST_F(Bubble, ChangeTextDropsTheWholeQueueAndItsCallbacks) {
    auto b = make();
    int begun = 0;
    b->addText("one", 0.0125, 0.1, [&] { ++begun; });
    b->addText("two", 0.0125, 0.1, [&] { ++begun; });
    // No frame has run yet, so neither queued line has begun; dropping them must drop their
    // callbacks too, and the 300 frames would expose one that survived.
    b->changeText("three");
    EXPECT_EQ(b->queuedLines(), 1u);
    run(300);
    EXPECT_EQ(begun, 0);
    EXPECT_FALSE(b->isShowingText());
}

}  // namespace
