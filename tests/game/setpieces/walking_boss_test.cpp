// The disguised villain in a running gameplay state: his walk to screen y 60 and his steps towards the
// altar, his begging and rejoicing, the gift, and the unmasking that ends the prologue as won.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/CameraDirector.hpp"
#include "game/adornments/people/ObservingDude.hpp"
#include "game/adornments/people/bossIntro/WalkingBoss.hpp"
#include "game/enemies/intro/Sarcophagus.hpp"
#include "game/hud/GodEye.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/vfx/HudVfxChatBox.hpp"
#include "game/items/AltarButton.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/powers/projectiles/ProjectileCircularParty.hpp"
#include "game/vfxs/VFXMessage.hpp"
#include "tests/game/state/StateFixture.hpp"

namespace {

using game::FingerState;
using game::Thing;
using game::WalkingBoss;

// Adds the villain and two counters to the running state: the bubbles seen on the HUD and the
// living objects of a type. Frames are 1/64 s long, so run(64) is one second.
class WalkingBossTest : public statetest::StateFixture {
  protected:
    std::shared_ptr<WalkingBoss> villainAbove() {
        auto boss = Thing::create<WalkingBoss>();
        // The height is set on the screen, not in the world, because his walk is measured against
        // the view.
        boss->setScreenY(-20);
        return boss;
    }
    std::vector<std::string> lines() const { return hudEvents("HudVfxChatBox"); }
    template <typename T>
    std::vector<std::shared_ptr<T>> live() const {
        std::vector<std::shared_ptr<T>> out;
        // The cast also finds types derived from T. Killed objects still in the list are left out,
        // so a count of 1 means one that is still alive.
        for (const auto& o : state->objects())
            if (auto t = std::dynamic_pointer_cast<T>(o); t && !t->killed()) out.push_back(t);
        return out;
    }
};

TEST_F(WalkingBossTest, MadeAboveTheViewHeWalksDownAt50PxPerSecondStandsAtScreenY60AndBegs) {
    start();
    auto boss = villainAbove();
    EXPECT_DOUBLE_EQ(boss->x(), 80);
    // 0.5 s at 50 px/s is 25 px.
    run(32);
    EXPECT_NEAR(boss->screenY(), -20 + 25, 1e-9);
    EXPECT_EQ(boss->currentView(), boss->viewWalking);
    EXPECT_EQ(lines(), std::vector<std::string>{}) << "the begging line comes after 0.75 s";
    // This makes 48 frames, exactly 0.75 s: the line is queued by now but its bubble hasn't
    // opened.
    run(16);
    EXPECT_EQ(lines().size(), 0u);
    run(48);
    ASSERT_EQ(lines().size(), 1u) << "queued at 0.75 s, it begins once the bubble has grown";
    // The 80 px from -20 to 60 take 1.6 s, and by here 3.5 s have passed, so he must have stopped
    // on the mark without overshooting.
    run(64 * 2);
    EXPECT_DOUBLE_EQ(boss->screenY(), 60);
    EXPECT_EQ(boss->currentView(), boss->viewIdle);

    // The altar's button charging: up to 20 px lower, and the rejoicing line once.
    boss->positionYExtra = 20;
    boss->yesYesYes();
    boss->yesYesYes();
    // 20 px at 50 px/s take 0.4 s, about 26 frames, so 32 are enough for the way down and, below,
    // for the way back.
    run(32);
    EXPECT_DOUBLE_EQ(boss->screenY(), 80);
    boss->positionYExtra = 0;
    boss->yesYesYes();
    run(32);
    EXPECT_DOUBLE_EQ(boss->screenY(), 60) << "released: he walks back up";
    EXPECT_EQ(lines().size(), 2u) << "the rejoicing line only once";

    boss->beg();
    // 47 frames stop one short of the 0.75 s delay.
    run(47);
    EXPECT_EQ(lines().size(), 2u);
    run(64);
    EXPECT_EQ(lines().size(), 3u) << "a second altar: he begs again 0.75 s later";
}

TEST_F(WalkingBossTest, TheGiftWaitsForTheFingerAndItsHitUnmasksHimAndEndsThePrologueAsWon) {
    // The next chapter is made first because the prologue's entry links to it; winning the
    // prologue has to unlock it through that link.
    auto next = entry(1);
    auto prologue = entry(0, game::LevelEntry::NO_PAR_TIME, next);
    start(prologue);
    auto boss = villainAbove();
    run(64 * 2);
    // The begging line has already been counted by now, so the later checks compare with this
    // number and not with 0.
    const auto before = lines().size();
    boss->hereTakeThis();
    run(64 * 12);
    ASSERT_GE(lines().size(), before + 4);
    const auto gifts = live<game::ProjectileCircularParty>();
    ASSERT_EQ(gifts.size(), 1u) << "thrown when the fourth line begins";
    ASSERT_NE(boss->giftSound(), nullptr);
    EXPECT_TRUE(boss->giftSound()->isPlaying());

    // A whole minute shows that he doesn't go on by himself: the line count stands still, the gift
    // stays alive and the player keeps control.
    run(64 * 60);
    EXPECT_EQ(lines().size(), before + 14) << "the fourteen lines, and then he waits";
    EXPECT_FALSE(boss->unmasked());
    EXPECT_EQ(live<game::ProjectileCircularParty>().size(), 1u);
    EXPECT_FALSE(state->playerControllerDisabled());

    // The gift is spent on the finger: its removal is what he waits for.
    const auto hum = boss->giftSound();
    int fled = 0;
    game::ObservingDude::runAwaySignal().add([&] { ++fled; });
    live<game::ProjectileCircularParty>()[0]->kill();
    // Steps frame by frame and stops in the very frame of the unmasking, so the checks that follow
    // see what that frame did. It gives -1 when a second passes without it.
    const int hit = [&] {
        for (int i = 1; i <= 64; ++i) {
            run(1);
            if (boss->unmasked()) return i;
        }
        return -1;
    }();
    ASSERT_GT(hit, 0);
    EXPECT_EQ(boss->giftSound(), nullptr) << "the hum stops with the music";
    EXPECT_FALSE(hum->isPlaying());
    EXPECT_TRUE(boss->takeThis());
    EXPECT_TRUE(state->playerControllerDisabled());
    EXPECT_EQ(fled, 1) << "the spectators flee";
    bool veiled = false;
    for (const auto& o : state->objects())
        if (o->className() == "redQuad") {
            veiled = true;
            EXPECT_EQ(o->group(), WalkingBoss::VEIL_GROUP);
            // Multiply colours the scene under the quad instead of covering it.
            EXPECT_EQ(o->view()->blendMode(), eng::BlendMode::Multiply);
        }
    EXPECT_TRUE(veiled);
    // Taken in world coordinates, since the zoom that follows changes his place on the screen.
    const double standing = boss->y();

    const auto unmaskedAt = lines().size();
    run(64 * 6);
    EXPECT_GE(lines().size(), unmaskedAt + 3);
    EXPECT_NEAR(state->cameraDirector().zoom(), 3, 1e-6) << "zoomed in over 3 s";
    EXPECT_DOUBLE_EQ(boss->y(), standing) << "he no longer walks";
    EXPECT_TRUE(called(eng::AudioCall::Kind::Play, WalkingBoss::LAUGH_MUSIC));
    ASSERT_NE(boss->dialogBox(), nullptr);
    // The bubble lives on the HUD and he lives in the world, so his place has to go through the
    // camera before the two can be compared.
    const auto onScreen = state->cameraDirector().worldToScreen(boss->x(), boss->y());
    EXPECT_NEAR(boss->dialogBox()->x(), onScreen.x, 1e-6) << "the bubble stays over him in the zoom";
    EXPECT_NEAR(onScreen.x, 80, 5);
    const double lids = state->headsUpDisplay().godEye().upperClosed();
    EXPECT_GT(lids, 0) << "the eyelids tremble half shut";
    EXPECT_LT(lids, 1);

    // Two seconds after the long laugh begins the next chapter starts, unlocked.
    const std::shared_ptr<eng::State> first = state;
    std::size_t said = 0;
    for (int i = 0; i < 64 * 20 && engine.currentState() == first; ++i) {
        // Counted before each frame: once the state has changed, the last value still belongs to
        // the old one.
        said = lines().size();
        run(1);
    }
    ASSERT_NE(engine.currentState(), first);
    EXPECT_EQ(said, unmaskedAt + 9) << "the nine lines of the unmasking";
    EXPECT_TRUE(next->unlocked());
}

TEST_F(WalkingBossTest, TheSarcophagusButtonsChargeShowsTheHoldHintForNineSeconds) {
    start();
    // With the view's top at 340, the sarcophagus at 470 stands 130 px down the screen, and the
    // hint's place on the screen differs from its place in the world.
    state->cameraDirector().setY(340);
    run(1);
    auto sarcophagus = Thing::create<game::Sarcophagus>();
    sarcophagus->setPosition(80, 470);
    run(1);
    ASSERT_NE(sarcophagus->button(), nullptr);
    // Dispatching the signal stands for a full charge, without holding the finger on the button.
    sarcophagus->button()->signalOnCharged.dispatch();
    run(1);
    ASSERT_EQ(shown.messages.size(), 1u);
    EXPECT_EQ(shown.messages[0].text, "Just HOLD your finger to SHOOT.");
    EXPECT_EQ(shown.messages[0].color, 0xD7D8FDu);
    const auto hints = live<game::VFXMessage>();
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_DOUBLE_EQ(hints[0]->x(), 80);
    EXPECT_NEAR(hints[0]->y(), 340 + 50, 1) << "50 px below the top of the view, in the world";
    // The 8 extra frames, an eighth of a second, leave room for the removal after the 9 s.
    run(64 * 9 + 8);
    EXPECT_TRUE(live<game::VFXMessage>().empty()) << "gone after its 9 s";
}

}  // namespace
