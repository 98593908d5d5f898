/*
 * Checks the effects that tell the player something: text messages, the pointing sign, the danger
 * marker and the warning blinker. Messages share a remembered screen y, which moves a new message
 * out of the way of the last one, so the order in which a test makes them matters. The danger
 * marker depends on another object and is driven by the ratio its owner sets, while the others run
 * on time. Several tests pause or slow the state to show that this is game time, not real time.
 * The blinker belongs to the HUD, so its removal is looked for in the HUD's list.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Sprite.hpp"
#include "game/hud/HUD.hpp"
#include "game/utils/ColorOperations.hpp"
#include "game/utils/FingerTextField.hpp"
#include "game/vfxs/VFXDangerIncoming.hpp"
#include "game/vfxs/VFXMessage.hpp"
#include "game/vfxs/VFXPointingSign.hpp"
#include "game/vfxs/VFXWarning.hpp"
#include "tests/game/vfxs/VfxFixture.hpp"

namespace {

using game::VFX;
using game::VFXMessage;
using vfxtest::VfxFixture;

class Messages : public VfxFixture {
  protected:
    // Only place, duration and locking vary between the tests; the text and colour are fixed so
    // that they can be compared with constants.
    std::shared_ptr<VFXMessage> message(double x, double y, double duration = 4, bool locked = false) {
        return VFX::make<VFXMessage>(VFXMessage::Settings{.x = x,
                                                          .y = y,
                                                          .message = "ACQUIRED TAP AMMO!",
                                                          .color = 0xFFFF12,
                                                          .duration = duration,
                                                          .lockedInScreen = locked});
    }
};

// Only the last message's y is remembered. The first takes 50; the second wants 50 too and goes to
// 50 + 40 = 90; the third finds 90 remembered, so 50 counts as free again.
TEST_F(Messages, AMessageAtTheSameScreenYAsTheLastIsPutFortyPixelsLower) {
    auto first = message(80, 50);
    auto second = message(80, 50);
    auto third = message(80, 50);
    EXPECT_EQ(first->y(), 50);
    EXPECT_EQ(second->y(), 90);
    EXPECT_EQ(third->y(), 50) << "the remembered y is the second's";
    EXPECT_EQ(VFXMessage::lastY(), 50);
    EXPECT_EQ(first->group(), 12);
    EXPECT_EQ(first->text()->color(), 0xFFFF12u);
    EXPECT_EQ(first->text()->fontSize(), 12);
    EXPECT_DOUBLE_EQ(first->text()->alpha(), 0);
    const auto& messages = shown.messages;
    ASSERT_EQ(messages.size(), 3u) << "announced for the dump";
    EXPECT_EQ(messages[0].text, "ACQUIRED TAP AMMO!");
    EXPECT_EQ(messages[0].color, 0xFFFF12u);

    // Ending while its y is the remembered one frees the place.
    third->die();
    EXPECT_EQ(VFXMessage::lastY(), -1);
    // The first message still stands at 50, but it is the remembered y that counts, and that is -1
    // now, so the fourth is not moved.
    auto fourth = message(80, 50);
    EXPECT_EQ(fourth->y(), 50);
}

TEST_F(Messages, ANewGameplayStateForgetsTheLastMessagesPlace) {
    // Leaves 50 as the remembered y. Were it still valid in the new state, the next message would
    // be put at 90.
    auto before = message(80, 50);
    auto keep = state;  // the old state stays alive, so the new one has another address
    state = std::make_shared<game::FingerState>(keep->levelEntry());
    engine.setState(state);
    auto after = message(80, 50);
    EXPECT_EQ(after->y(), 50);
}

TEST_F(Messages, AMessageFadesInAndOutOverItsDurationInGameTime) {
    auto m = message(80, 50, 1);
    runFor(0.5);
    // Half of the duration has passed, and this is where the fade in has finished and the fade out
    // has yet to take effect.
    EXPECT_NEAR(m->text()->alpha(), 1, 0.01);
    const int n = runWhile([&] { return inState(*m); });
    // The 32 added to the count stands for the half second already run before counting began.
    EXPECT_NEAR((n + 32) * DT, 1, DT);

    auto paused = message(80, 60, 1);
    state->pause(false);
    runFor(3);
    EXPECT_TRUE(inState(*paused));
    state->unpause();
    setSlowDown(0.5);
    runFor(1.5);
    EXPECT_TRUE(inState(*paused)) << "1.5 s at half speed is 0.75 s of game time";
    // Another 0.6 s at half speed brings the game time to 0.75 + 0.3 = 1.05 s, just past the
    // duration of 1 s.
    runFor(0.6);
    EXPECT_FALSE(inState(*paused));
}

// Screen y is world y minus the camera's y. With the camera at -100, the locked message must move
// to world y -50 to stay at screen y 50, while the loose one keeps 120 and appears at 220.
TEST_F(Messages, ALockedMessageKeepsItsScreenPlaceWhileTheViewScrollsAndAnUnlockedOneScrollsAway) {
    auto locked = message(80, 50, 4, true);
    auto loose = message(80, 120, 4, false);
    moveCamera(0, -100);
    run(2);
    EXPECT_DOUBLE_EQ(locked->screenY(), 50);
    EXPECT_DOUBLE_EQ(locked->y(), -50);
    EXPECT_DOUBLE_EQ(loose->y(), 120);
    EXPECT_DOUBLE_EQ(loose->screenY(), 220);
    runFor(30);
    EXPECT_FALSE(inState(*loose)) << "never removed by the view, only by its fade";
}

TEST_F(Messages, ThePointingSignBobsPulsesAndFadesOutOnceToldTo) {
    auto sign = VFX::make<game::VFXPointingSign>(40, 60);
    EXPECT_EQ(sign->group(), 9);
    EXPECT_EQ(sign->text()->text(), "HOLD");
    EXPECT_EQ(sign->text()->color(), 0xFFFF12u);
    ASSERT_NE(sign->arrow, nullptr);
    EXPECT_DOUBLE_EQ(sign->arrow->y(), 10);
    EXPECT_DOUBLE_EQ(sign->arrow->x(), -1);
    EXPECT_DOUBLE_EQ(sign->arrow->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(sign->spr()->alpha(), 0.999);
    run(1);
    // The bob is a cosine of one pixel's height with a period of 0.2 s, taken here after a single
    // frame.
    EXPECT_NEAR(sign->spr()->y(), std::cos(DT * 10 * M_PI), 1e-9);
    EXPECT_GT(sign->arrow->tint() & 0xFF, 0xE0u) << "the pulse starts near white";
    moveCamera(0, -2000);
    runFor(2);
    EXPECT_TRUE(inState(*sign)) << "never removed by the view";
    // The sign has no duration of its own: it stays until this flag is set and then takes about a
    // quarter of a second to fade.
    sign->slowlyDie = true;
    const int n = runWhile([&] { return inState(*sign); });
    EXPECT_NEAR(n * DT, 0.25, 2 * DT);
}

// The number shown is the remaining time rounded up, total * (1 - ratio). A beep belongs to a
// change of that number, not to each call that sets the ratio.
TEST_F(Messages, TheDangerMarkerCountsDownWithBeepsAtEachNewNumber) {
    auto rocket = std::make_shared<eng::GameObject>("rocket");
    state->add(rocket);
    auto marker = VFX::make<game::VFXDangerIncoming>(rocket, 3);
    marker->setGroup(9);
    marker->setPosition(90, 100);
    EXPECT_EQ(marker->counter()->text(), "3");
    ASSERT_NE(marker->leftUpperCorner(), nullptr);
    EXPECT_DOUBLE_EQ(marker->rightUpperCorner()->scaleX(), -1);
    EXPECT_DOUBLE_EQ(marker->leftDownCorner()->scaleY(), -1);
    EXPECT_EQ(marker->container()->getChildAt(0), marker->leftDownCorner());
    struct Step {
        double ratio;
        const char* shown;
        int beeps;
    };
    // The rows must run in this order, because each is judged against the number left by the one
    // before. For a total of 3, ratio 0.2 leaves 2.4 and still shows 3, 0.34 leaves 1.98 and shows
    // 2, and 0.7 leaves 0.9 and shows 1.
    const Step steps[] = {{0, "3", 0},   {0.2, "3", 0}, {0.34, "2", 1},
                          {0.5, "2", 0}, {0.7, "1", 1}, {0.99, "1", 0}};
    for (const auto& s : steps) {
        marker->setClosedRatio(s.ratio);
        // Taking the plays empties the record, so the count belongs to this row alone.
        auto plays = takePlays();
        EXPECT_EQ(marker->counter()->text(), s.shown) << s.ratio;
        EXPECT_EQ(static_cast<int>(plays.size()), s.beeps) << s.ratio;
        for (const auto& p : plays) {
            EXPECT_EQ(p.name, "sfx_suicide_roboto_bip");
            EXPECT_DOUBLE_EQ(p.volume, 0.3);
            EXPECT_DOUBLE_EQ(p.pan, 90.0 / 180);
        }
    }
    marker->setClosedRatio(0.5);
    EXPECT_DOUBLE_EQ(marker->leftUpperCorner()->x(), -15);
    EXPECT_DOUBLE_EQ(marker->rightDownCorner()->y(), 15);
    EXPECT_DOUBLE_EQ(marker->counter()->scaleX(), 1.375);
    // The blend weight 2 / 3 equals the number now shown, 2, over the total of 3.
    EXPECT_EQ(marker->counter()->color(), game::ColorOperations::compose(0xFF4477, 0xFFEEFF, 2.0 / 3));
    // The marker is not told of the end; it finds its dependent gone during the next frames and
    // leaves too.
    rocket->kill();
    run(2);
    EXPECT_FALSE(inState(*marker));
}

// 3.2 s rounds up to 4, which is a new number for the counter even at ratio 0. A whole time such
// as 3 is already on show from the start and stays silent there.
TEST_F(Messages, ADangerMarkerOfAFractionalTimeBeepsAtItsFirstRatio) {
    auto rocket = std::make_shared<eng::GameObject>("rocket");
    state->add(rocket);
    auto marker = VFX::make<game::VFXDangerIncoming>(rocket, 3.2);
    marker->setClosedRatio(0);
    EXPECT_EQ(marker->counter()->text(), "4");
    EXPECT_EQ(countPlays("sfx_suicide_roboto_bip"), 1);
}

// The burst is only a part of the marker. After one second it has made half a turn at half size,
// and past 1.5 s it is hidden while the marker carries on.
TEST_F(Messages, TheDangerBurstSpinsShrinksAndFadesOutInOneAndAHalfSeconds) {
    auto rocket = std::make_shared<eng::GameObject>("rocket");
    state->add(rocket);
    auto marker = VFX::make<game::VFXDangerIncoming>(rocket);
    const auto& burst = marker->omgLookAtMe();
    EXPECT_EQ(burst->numChildren(), 5u);
    EXPECT_DOUBLE_EQ(burst->alpha(), 0.75);
    runFor(1);
    EXPECT_NEAR(burst->rotation(), M_PI, 0.05);
    EXPECT_NEAR(burst->scaleX(), 0.5, 0.02);
    EXPECT_TRUE(burst->visible());
    runFor(0.6);
    EXPECT_FALSE(burst->visible());
    EXPECT_TRUE(inState(*marker)) << "it lives as long as its dependent";
}

TEST_F(Messages, TheWarningBlinkerBeepsThreeTimesAndGoesAfterHalfASecondOfGameTime) {
    auto warning =
        game::HUDVFX::make<game::VFXWarning>(game::VFXWarning::Settings{.screenX = 120, .screenY = 30});
    EXPECT_FALSE(warning->isInFront());
    EXPECT_TRUE(warning->visible());
    // No frame has been run yet, so this first beep comes from making the blinker. It sits at 120
    // of 160 px, hence the pan of 0.5.
    auto plays = takePlays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_DOUBLE_EQ(plays[0].pan, 0.5);
    EXPECT_DOUBLE_EQ(plays[0].volume, 1);

    state->pause(false);
    runFor(2);
    EXPECT_EQ(warning->beeps(), 1) << "a pause holds it";
    EXPECT_FALSE(warning->kill());
    state->unpause();
    // Clears the record so that the count below holds only the beeps after the pause: two of them,
    // making three with the first.
    takePlays();
    const int n = runWhile([&] { return !warning->kill(); });
    // Five steps of 0.1 s, each due in the first frame at or past it.
    EXPECT_GE(n * DT, 0.5);
    // Each of the five steps can come up to one frame late and the delays add up, hence the slack
    // of five frames.
    EXPECT_LE(n * DT, 0.5 + 5 * DT);
    EXPECT_EQ(warning->beeps(), 3);
    EXPECT_EQ(countPlays("sfx_suicide_roboto_bip"), 2);
    // kill() here only reports that the blinker is finished; the HUD needs a frame of its own to
    // drop it from its list.
    run(2);
    const auto& live = state->headsUpDisplay().effects();
    EXPECT_EQ(std::find(live.begin(), live.end(), warning), live.end()) << "the HUD's pass took it off";
}

}  // namespace
