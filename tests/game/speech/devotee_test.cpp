// The devotee: when it starts to speak, and how wishes and interruptions change what it says.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/Finger.hpp"
#include "game/adornments/people/GoodDude.hpp"
#include "game/hud/vfx/HudVfxChatBox.hpp"
#include "game/items/WishButton.hpp"
#include "tests/game/speech/SpeechFixture.hpp"

namespace {

using game::GoodDude;
using game::Thing;

// Puts a real devotee where the plain speaker stands, and uses the chat box it makes for itself
// instead of one made by the test. A failed assertion in SetUp keeps the test body from running,
// so box() is not reached without a chat box.
class Devotee : public speechtest::Bubble {
  protected:
    void SetUp() override {
        Bubble::SetUp();
        devotee = Thing::create<GoodDude>(80, 120);
        devotee->idle();
        run(1);
        ASSERT_TRUE(devotee->chatBox());
    }
    game::HudVfxChatBox& box() { return *devotee->chatBox(); }
    /// Runs until the introduction has gone by.
    void hearItAll() {
        // The cap is 3840 frames, so a bubble that keeps talking ends in a failed expectation
        // instead of a hang.
        for (int i = 0; i < 64 * 60 && box().isShowingText(); ++i) run(1);
    }
    // The phrase is drawn from a list, so the tests check membership and not one fixed text.
    static bool isCongratulation(const std::string& line) {
        const auto& all = GoodDude::congratulationsPhrases;
        return std::find(all.begin(), all.end(), line) != all.end();
    }
    std::shared_ptr<GoodDude> devotee;
};

TEST_F(Devotee, ItSpeaksAfterTwoSecondsInViewCountedAcrossVisits) {
    // Kept when it leaves the view, to come back.
    devotee->setOutOfScreenDestructionEnabledWhenEnterScreen(false);
    devotee->setOutOfScreenDestroyEnabled(false);
    devotee->setPosition(80, 400);
    runFor(3);
    EXPECT_FALSE(devotee->introductionStarted()) << "out of view it never speaks";
    EXPECT_EQ(devotee->onScreenCount(), GoodDude::ON_SCREEN_TIME - DT) << "its first frame was in view";
    devotee->setPosition(80, 120);
    // Only time in view counts: one frame from SetUp, 1.25 s here and 0.7 s below make about 1.97
    // s, just short of two. The last 0.05 s crosses the limit, while the 3 s and 2 s spent outside
    // add nothing.
    runFor(1.25);

    devotee->setPosition(80, 400);
    runFor(2);
    EXPECT_FALSE(devotee->introductionStarted());
    devotee->setPosition(80, 255);  // within the 20 px margin below the view
    runFor(0.7);
    EXPECT_FALSE(devotee->introductionStarted());
    runFor(0.05);
    EXPECT_TRUE(devotee->introductionStarted());
    EXPECT_EQ(box().queuedLines(), GoodDude::INTRODUCTION.size());
    EXPECT_TRUE(box().skippable);
    EXPECT_EQ(devotee->currentState(), game::Dude::STATE_CHEERING);
}

TEST_F(Devotee, TheFirstWishCutsTheIntroductionShortOrFollowsItWhenItIsOver) {
    runFor(2.1);
    ASSERT_TRUE(devotee->introductionStarted());
    runFor(1);
    ASSERT_TRUE(box().isShowingText());
    devotee->wishLineAppears();
    EXPECT_EQ(box().currentLine(), GoodDude::CUT_IN);
    // The line being shown counts as queued, hence the cut-in plus the whole ceremony.
    EXPECT_EQ(box().queuedLines(), 1 + GoodDude::CEREMONY.size());

    // This waits out the cut-in and the ceremony, not the introduction, so that the second wish
    // meets a silent bubble.
    hearItAll();
    devotee->wishLineAppears();
    EXPECT_EQ(box().currentLine(), GoodDude::CEREMONY[0]) << "no cut-in into silence";
    EXPECT_EQ(box().queuedLines(), GoodDude::CEREMONY.size());
}

TEST_F(Devotee, TheIntroductionCheersAtItsCueLines) {
    runFor(2.1);
    int cheeringLines = 0;
    std::string last;
    for (int i = 0; i < 64 * 60 && box().isShowingText(); ++i) {
        run(1);
        // A first character can stay up for several frames; comparing with the last line counts
        // each line once.
        if (box().characters() == 1 && box().currentLine() != last) {
            last = box().currentLine();
            // The age limit accepts only a cheer that began with this line. One left over from an
            // earlier line, or from the start of the introduction, is too old to count.
            cheeringLines += devotee->currentState() == game::Dude::STATE_CHEERING &&
                             devotee->timeSinceChangedState() < 0.05;
        }
    }
    EXPECT_EQ(cheeringLines, 3) << "the second, seventh and ninth lines";
}

TEST_F(Devotee, WishesDrawACongratulationUntilItIsBlocked) {
    runFor(2.1);
    devotee->madeAWish();
    EXPECT_FALSE(box().skippable);
    EXPECT_EQ(box().queuedLines(), 1u);
    EXPECT_TRUE(isCongratulation(box().currentLine())) << box().currentLine();

    // These two lines set up a state that an unblocked wish would visibly undo: it would make the
    // box unskippable again and replace both lines with a single congratulation.
    box().skippable = true;
    box().addText("more");
    devotee->dontSayAnythingAnymore();
    devotee->madeAWish();
    EXPECT_TRUE(box().skippable) << "a blocked devotee changes nothing";
    EXPECT_EQ(box().queuedLines(), 2u);
}

TEST_F(Devotee, AnInterruptionOnlyCutsARunningLine) {
    // Nothing has been said yet, so there is no line to cut. Once the introduction runs, the same
    // call replaces its whole queue with the single interjection.
    devotee->interruptSpeak();
    EXPECT_FALSE(box().isShowingText()) << "a silent devotee stays silent";
    runFor(2.1);
    devotee->interruptSpeak();
    EXPECT_EQ(box().currentLine(), GoodDude::INTERJECTION);
    EXPECT_EQ(box().queuedLines(), 1u);
}

TEST_F(Devotee, TheFingersTouchSkipsALineEvenWhenTapsDoNot) {
    runFor(2.1);
    devotee->madeAWish();
    box().addText("after");
    ASSERT_FALSE(box().skippable);
    auto& finger = *state->finger();
    // Both the screen position and the world position are set onto the devotee, so the finger
    // overlaps it whichever one is read; the frames that follow let the touch take effect.
    finger.screenPos = {80, 120};
    finger.setPosition(80, 120);
    finger.enterScreen();
    run(2);
    EXPECT_EQ(box().currentLine(), "after");
    EXPECT_FALSE(finger.holdEnabled()) << "the devotee is a prop";
}

TEST_F(Devotee, AChargedWishButtonCarryingItDrawsACongratulation) {
    runFor(2.1);
    auto wish = Thing::create<game::WishButton>(devotee.get());
    wish->setPosition(40, 200);
    // With no charge time the button completes as soon as it is updated, so two frames are enough
    // for it to be used up and for the devotee it carries to react.
    wish->chargeDuration = 0;
    wish->setChargingState(game::AltarButton::STATE_CHARGING);
    run(2);
    EXPECT_TRUE(wish->killed());
    EXPECT_TRUE(isCongratulation(box().currentLine())) << box().currentLine();
    EXPECT_FALSE(box().skippable);
}

}  // namespace
