#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/BlockRecycler.hpp"
#include "engine/core/RecyclingAllocator.hpp"
#include "engine/display/Bitmap.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/SdlRenderer.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/TextField.hpp"
#include "engine/display/Texture.hpp"
#include "tests/engine/display/Fixtures.hpp"
#include "tests/support/CountingNew.hpp"

namespace {

// A spawn's views: a holder with two pictures filed into a layer on the stage and taken off again every
// frame. Each walk tells every view, and once the first holders gave their memory back a frame allocates
// nothing.
TEST(DisplayAllocation, ViewsFiledAndRemovedEveryFrameAllocateNothing) {
    eng::Stage stage({160, 240});
    auto layer = std::make_shared<eng::Sprite>();
    stage.addChild(layer);
    std::vector<std::shared_ptr<eng::Sprite>> parts(2);
    int added = 0, removed = 0;
    for (auto& p : parts) {
        p = std::make_shared<eng::Sprite>();
        p->addedToStage().add([&added] { ++added; });
        p->removedFromStage().add([&removed] { ++removed; });
    }
    auto frame = [&] {
        auto holder = std::allocate_shared<eng::Sprite>(eng::RecyclingAllocator<eng::Sprite>{});
        for (auto& p : parts) holder->addChild(p);
        layer->addChild(holder);
        layer->removeChild(*holder);
        holder->removeChildren();
    };
    countOnceWarm(frame, 4, 100);
    if (eng::BlockRecycler::kRecycles) {
        EXPECT_EQ(allocations, 0);
    }
    EXPECT_EQ(added, 208);
    EXPECT_EQ(removed, 208);
    EXPECT_EQ(layer->numChildren(), 0u);
}

// A tint that changes every frame (a colour tween on a line of text, a flash) on runs of quads of a small
// picture and of a region of an atlas, scaled and not, with black shadows of both: once every picture was
// seen, drawing allocates nothing, however many tints went by.
TEST(DisplayAllocation, TintsChangingEveryFrameAllocateNothingOnceThePicturesWereSeen) {
    auto renderer = eng::SdlRenderer::createHeadless({160, 240});
    eng::Stage stage({160, 240});
    const auto small = eng::Texture::fromBitmap(eng::Bitmap(12, 10, 0xC0E0FF80));
    const auto atlas = eng::Texture::fromBitmap(eng::Bitmap(512, 160, 0x80FF40C0));
    const auto cell = eng::Texture::region(atlas, {20, 30, 14, 9});
    std::vector<std::shared_ptr<eng::Image>> tinted, shadows;
    for (int i = 0; i < 8; ++i) {
        auto image = std::make_shared<eng::Image>(i < 4 ? small : cell);
        image->setPosition(10 + 18 * i, 40);
        image->setScale(i % 4 < 2 ? 1 : 2);
        stage.addChild(image);
        tinted.push_back(image);
        auto shadow = std::make_shared<eng::Image>(i % 2 ? cell : small);
        shadow->setPosition(10 + 18 * i, 100);
        shadow->setTint(0);
        shadow->setAlpha(0.5);
        shadow->setBlendMode(eng::BlendMode::Multiply);
        stage.addChild(shadow);
        shadows.push_back(shadow);
    }
    auto frame = [&](int n) {
        for (auto& t : tinted) t->setTint(static_cast<std::uint32_t>(0x102030 + 0x030507 * n) & 0xFFFFFF);
        for (auto& s : shadows) s->setAlpha(0.3 + 0.01 * (n % 50));
        renderer->clear();
        renderer->drawStage(stage);
    };
    countOnceWarm(frame, 2, 58);
    EXPECT_EQ(allocations, 0);
}

// Score pop-ups: a field made, given its text, laid out and dropped every frame, texts of changing lengths.
// Once the first fields gave their glyph lists back nothing is allocated, and each field lays out only its
// own text (nothing of the field before it in the same block).
TEST(DisplayAllocation, TextFieldsMadeLaidOutAndDroppedEveryFrameAllocateNothing) {
    const auto font = testfx::makeFont();
    const char* texts[] = {"AB", "ABAB", "A", "ABABAB"};
    int wrong = 0;
    auto frame = [&](int i) {
        const char* text = texts[i % 4];
        auto field = std::allocate_shared<eng::TextField>(eng::RecyclingAllocator<eng::TextField>{}, 100.0,
                                                          50.0, text, font);
        if (field->glyphs().size() != std::char_traits<char>::length(text)) ++wrong;
    };
    countOnceWarm(frame, 8, 100);
    if (eng::BlockRecycler::kRecycles) {
        EXPECT_EQ(allocations, 0);
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
