/*
 * Checks two HUD effects, the chapter title banner and the boss name band, by stepping frames and
 * reading their display objects at chosen moments. Both are expected to run on real time, so each
 * timed test is played once at normal pace and once with the game slowed to a tenth, against the
 * same numbers. A pass begins with start(), makes its effect in that new state and follows it
 * until the HUD's effect list drops it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "game/hud/HudText.hpp"
#include "game/hud/vfx/HudVfxBossName.hpp"
#include "game/hud/vfx/HudVfxExageratedTitleSubtitle.hpp"
#include "tests/game/hud/HudFixture.hpp"

namespace {

using game::FingerState;

class Banners : public hudtest::HudFixture {
  protected:
    // Looks the effect up by address in the HUD's list. The tests hold their own shared pointer,
    // so the object stays readable, and its address cannot be reused, after the HUD has let it go.
    bool live(const game::HUDVFX* effect) const {
        const auto& all = state->headsUpDisplay().effects();
        return std::any_of(all.begin(), all.end(), [effect](const auto& e) { return e.get() == effect; });
    }
};

// Real time: a slow-down leaves its pace alone.
TEST_F(Banners, TheChapterTitleLastsAbout43SecondsOfRealTime) {
    for (const double slowDown : {1.0, 0.1}) {
        SCOPED_TRACE(slowDown);
        start();
        state->setSlowDown(slowDown);
        auto banner =
            game::HUDVFX::make<game::HudVfxExageratedTitleSubtitle>("Chapter 1", "Ruins of a Promise");
        const long from = frames;
        EXPECT_EQ(events("HudVfxExageratedTitleSubtitle"), std::vector<std::string>{"Chapter 1"});
        EXPECT_EQ(banner->band().x(), 240);
        runFor(0.3);
        // By 0.3 s the band has moved from x 240 to 80 but is still a strip a tenth of its height;
        // it opens during the 0.85 s that follow.
        EXPECT_EQ(banner->band().x(), 80) << "slid in";
        EXPECT_NEAR(banner->band().scaleY(), 0.1, 1e-9) << "waiting";
        runFor(0.85);
        EXPECT_TRUE(banner->textPhase()) << "opened out of the white";
        EXPECT_FALSE(banner->bandWhite().visible());
        long subtitleFull = -1, leaving = -1;
        // The cap of 400 frames ends the loop if the banner never goes, and the live check after
        // it then fails. Each moment is recorded once, -1 meaning not yet seen.
        for (int i = 0; i < 400 && live(banner.get()); ++i) {
            run(1);
            if (subtitleFull < 0 && banner->subtitleText().alpha() >= 1) subtitleFull = frames;
            if (leaving < 0 && banner->textContainer().x() > 160) leaving = frames;
            EXPECT_EQ(banner->titleText().alpha(), 1);
        }
        EXPECT_FALSE(live(banner.get()));
        EXPECT_GT(subtitleFull, 0);
        // Fails too if the texts never left, since leaving would still be -1.
        EXPECT_LT(subtitleFull + 64, leaving) << "the subtitle is opaque well before the texts leave";
        const double lifetime = (frames - from) * DT;
        EXPECT_GT(lifetime, 4.2);
        EXPECT_LT(lifetime, 4.45);
    }
}

TEST_F(Banners, AtTheCentreTheTitleStartsAtTheLeftEdgeAndTheSubtitleIsCentred) {
    auto banner = game::HUDVFX::make<game::HudVfxExageratedTitleSubtitle>("Chapter 1", "Ruins of a Promise");
    ASSERT_TRUE(banner->titleText().field() && banner->subtitleText().field());
    EXPECT_EQ(banner->titleText().field()->hAlign(), game::HudText::HAlign::Left);
    EXPECT_EQ(banner->subtitleText().field()->hAlign(), game::HudText::HAlign::Center);
    EXPECT_EQ(banner->textContainer().x(), -160);
    EXPECT_EQ(banner->textContainer().y(), 20);
}

// The band keeps its own pace through the boss show's slow-down to a tenth.
TEST_F(Banners, TheBossBandOpensFlashesOnceAndClosesInItsLastHalfSecond) {
    struct Case {
        const char* name;
        bool show;  // through startBossShow, which slows the game
    };
    for (const Case& c : {Case{"plain", false}, Case{"boss show", true}}) {
        SCOPED_TRACE(c.name);
        start();
        // The plain pass leaves its flash in the record, which would spoil the count of one in the
        // second pass.
        shown.flashes.clear();
        if (c.show)
            state->startBossShow("ZAV BRINGS TODAY", "THE BOSS", 4);
        else
            game::HUDVFX::make<game::HudVfxBossName>("ZAV BRINGS TODAY", "THE BOSS", 4.0);
        std::shared_ptr<game::HudVfxBossName> band;
        // Either branch leaves the band to be found in the HUD's list; the copied pointer keeps it
        // readable after its removal.
        for (const auto& e : hud().effects())
            if (auto b = std::dynamic_pointer_cast<game::HudVfxBossName>(e)) band = b;
        ASSERT_TRUE(band);
        EXPECT_EQ(state->slowDown(), c.show ? 0.1 : 1);
        runFor(0.5);
        EXPECT_NEAR(band->title().alpha(), 1, 1e-9);
        EXPECT_EQ(band->subTitle().alpha(), 0) << "from the frame after the title is full";
        EXPECT_EQ(band->blackQuad().scaleY(), 1);
        const auto box = band->blackQuad().bounds(nullptr);
        EXPECT_EQ(box.y, 120);
        EXPECT_EQ(box.y + box.height, 170);
        ASSERT_EQ(shown.flashes.size(), 1u);
        EXPECT_EQ(shown.flashes[0].seconds, 0.05);
        runFor(0.25 + DT);
        EXPECT_NEAR(band->subTitle().alpha(), 1, 1e-9);
        runFor(2.75);  // 3.5 s: the closing begins
        EXPECT_GT(band->blackQuad().scaleY(), 0.9);
        // Halfway through the closing, at 3.75 s, the height is about half; the 0.07 leaves room
        // for the extra frame run above.
        runFor(0.25);
        EXPECT_NEAR(band->blackQuad().scaleY(), 0.5, 0.07);
        EXPECT_TRUE(live(band.get()));
        runFor(0.3);
        EXPECT_FALSE(live(band.get())) << "removed once its 4 s are over";
        EXPECT_EQ(shown.flashes.size(), 1u);
    }
}

}  // namespace
