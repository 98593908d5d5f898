#include <gtest/gtest.h>

#include <functional>

#include "engine/display/SdlRenderer.hpp"
#include "engine/ui/AnchorRow.hpp"
#include "engine/ui/HorizontalGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/ScrollContainer.hpp"
#include "tests/engine/display/AreaRenderer.hpp"
#include "tests/engine/ui/UiFixtures.hpp"

using namespace eng;
using uifx::quad;

TEST(HorizontalGroupLayout, GapOfTwoAndCentredVertically) {
    HorizontalGroup row;
    auto a = quad(50, 50, 10, 4), b = quad(0, 0, 6, 8), c = quad(0, 0, 3, 2);
    c->setPivotX(1.5);  // pivots and scales count: the bounds are placed
    c->setPivotY(1);
    b->setScale(1.5);  // 9 x 12
    row.addChild(a);
    row.addChild(b);
    row.addChild(c);
    EXPECT_DOUBLE_EQ(row.width(), 10 + 2 + 9 + 2 + 3);  // reading the size lays out first
    EXPECT_DOUBLE_EQ(row.height(), 12);
    const Rect ra = a->bounds(), rb = b->bounds(), rc = c->bounds();
    EXPECT_EQ(ra, (Rect{0, 4, 10, 4}));
    EXPECT_EQ(rb, (Rect{12, 0, 9, 12}));
    EXPECT_EQ(rc, (Rect{23, 5, 3, 2}));
}

namespace {

// Makes its children at the first layout, as the star rows do.
class Stars final : public HorizontalGroup {
  public:
    int made = 0;

  protected:
    void initialize() override {
        ++made;
        for (int i = 0; i < 3; ++i) addChild(quad(0, 0, 7, 7));
    }
};

}  // namespace

TEST(HorizontalGroupLayout, ChildrenMadeAtTheFirstLayout) {
    Stars stars;
    EXPECT_EQ(stars.numChildren(), 0u);
    EXPECT_DOUBLE_EQ(stars.width(), 25);
    EXPECT_DOUBLE_EQ(stars.width(), 25);
    EXPECT_EQ(stars.made, 1);
    EXPECT_EQ(stars.numChildren(), 3u);
}

TEST(AnchorRowLayout, PositionsForAnchorsAndSizes) {
    struct Child {
        double w, h;
    };
    struct Case {
        const char* what;
        std::optional<Child> left, middle, right;
        double rowH;
        Rect wantLeft, wantMiddle, wantRight;
    };
    const Case cases[] = {
        {"all three",
         Child{40, 8},
         Child{30, 12},
         Child{25, 7},
         12,
         {15, 2, 40, 8},
         {65, 0, 30, 12},
         {120, 2.5, 25, 7}},
        {"short row grows to 10",
         Child{20, 4},
         std::nullopt,
         Child{10, 6},
         10,
         {15, 3, 20, 4},
         {},
         {135, 2, 10, 6}},
        {"tall child held to 25", std::nullopt, Child{60, 40}, std::nullopt, 25, {}, {50, -7.5, 60, 40}, {}},
        {"empty", std::nullopt, std::nullopt, std::nullopt, 10, {}, {}, {}},
    };
    for (const Case& c : cases) {
        AnchorRow row{160};
        std::shared_ptr<Quad> l, m, r;
        if (c.left) row.setLeftChild(l = quad(0, 0, c.left->w, c.left->h));
        if (c.middle) row.setMiddleChild(m = quad(7, 7, c.middle->w, c.middle->h));
        if (c.right) row.setRightChild(r = quad(0, 0, c.right->w, c.right->h));
        EXPECT_DOUBLE_EQ(row.height(), c.rowH) << c.what;
        EXPECT_DOUBLE_EQ(row.width(), 160) << c.what;
        if (l) {
            EXPECT_EQ(l->bounds(), c.wantLeft) << c.what;
        }
        if (m) {
            EXPECT_EQ(m->bounds(), c.wantMiddle) << c.what;
        }
        if (r) {
            EXPECT_EQ(r->bounds(), c.wantRight) << c.what;
        }
    }
}

TEST(AnchorRowLayout, ReplacingAChildRemovesTheOldOne) {
    AnchorRow row{160};
    auto a = quad(0, 0, 10, 10), b = quad(0, 0, 20, 10);
    row.setLeftChild(a);
    row.setLeftChild(b);
    EXPECT_EQ(row.numChildren(), 1u);
    EXPECT_EQ(a->parent(), nullptr);
    row.setLeftChild(nullptr);
    EXPECT_EQ(row.numChildren(), 0u);
}

namespace {

// A 160-wide list of `n` rows of height `h`, 200 px of viewport, at y 50.
std::shared_ptr<ScrollContainer> list(int n, double h) {
    auto s = std::make_shared<ScrollContainer>(160, 200);
    s->setY(50);
    for (int i = 0; i < n; ++i) s->addItem(quad(0, 0, 160, h, 0xFF0000));
    return s;
}

}  // namespace

TEST(ScrollContainerLayout, StacksItemsTwoPixelsApart) {
    auto s = list(3, 20);
    s->addItem(std::make_shared<AnchorRow>(160));  // a row reads as its box: 10 high
    s->addItem(quad(0, 0, 160, 5));
    const double want[] = {0, 22, 44, 66, 78};
    for (std::size_t i = 0; i < s->numItems(); ++i) EXPECT_DOUBLE_EQ(s->itemAt(i)->bounds().y, want[i]) << i;
    EXPECT_DOUBLE_EQ(s->contentHeight(), 83);
    EXPECT_DOUBLE_EQ(s->height(), 200);  // its size is the viewport's
}

TEST(ScrollContainerLayout, ScrollIsClamped) {
    struct Case {
        int rows;
        double set, want;
    };
    // 5 rows of 50: 258 px of content, 58 beyond the viewport.
    const Case cases[] = {{5, 30, 30}, {5, 100, 58}, {5, -10, 0}, {3, 20, 0}, {0, 5, 0}};
    for (const Case& c : cases) {
        auto s = list(c.rows, 50);
        s->setScrollY(c.set);
        EXPECT_DOUBLE_EQ(s->scrollY(), c.want) << c.rows << " rows, " << c.set;
    }
}

TEST(ScrollContainerLayout, DraggingScrollsWithinTheContent) {
    uifx::Touches t;
    auto s = list(5, 50);
    t.stage.addChild(s);
    t.began(80, 200);
    t.moved(80, 170);
    EXPECT_DOUBLE_EQ(s->scrollY(), 30);
    t.moved(80, 20);  // far above: held at the end
    EXPECT_DOUBLE_EQ(s->scrollY(), 58);
    t.moved(80, 400);
    EXPECT_DOUBLE_EQ(s->scrollY(), 0);
    t.ended(80, 190);
    EXPECT_DOUBLE_EQ(s->scrollY(), 10);
    EXPECT_TRUE(t.atStage.empty());
    // Outside the viewport the list takes nothing, though content lies there when scrolled.
    t.tap(80, 255);
    EXPECT_EQ(t.atStage.size(), 2u);
}

TEST(ScrollContainerLayout, ClipsItsItemsToTheViewport) {
    auto renderer = SdlRenderer::createHeadless({160, 240});
    Stage stage{{160, 240}};
    auto s = list(5, 50);
    stage.addChild(s);
    s->setScrollY(20);
    stage.addChild(uifx::quad(0, 0, 10, 10, 0x00FF00));  // drawn after the list: not clipped
    renderer->clear();
    renderer->drawStage(stage);
    const Bitmap px = renderer->readPixels();
    EXPECT_EQ(px.pixel(80, 49) >> 8, 0u);         // above the viewport: the first row scrolled out
    EXPECT_EQ(px.pixel(80, 50) >> 8, 0xFF0000u);  // the first row's lower part
    EXPECT_EQ(px.pixel(80, 80) >> 8, 0u);         // the gap between rows 1 and 2 (y 30..32 in the list)
    EXPECT_EQ(px.pixel(80, 249 - 10) >> 8, 0xFF0000u);
    EXPECT_EQ(px.pixel(5, 5) >> 8, 0x00FF00u);
}

TEST(LabelControl, TakesNoTouchesAndFitsItsText) {
    uifx::Touches t;
    TextFormat f;
    f.font = testfx::makeFont();
    f.size = 20;  // twice the font's native size
    f.color = 0x00FF00;
    auto label = std::make_shared<Label>("AB", f);
    t.stage.addChild(label);
    ASSERT_NE(label->textField(), nullptr);
    EXPECT_DOUBLE_EQ(label->width(), 18);   // two 4 px glyphs advancing 5, doubled, the last without its gap
    EXPECT_DOUBLE_EQ(label->height(), 20);  // one line of height 10, doubled
    EXPECT_EQ(label->textField()->color(), 0x00FF00u);
    t.tap(5, 5);
    EXPECT_EQ(t.atStage.size(), 2u);
    EXPECT_EQ(t.router.capturedTarget(), nullptr);

    auto boxed = std::make_shared<Label>("AB", f, 160, 20);
    EXPECT_DOUBLE_EQ(boxed->width(), 160);
    boxed->setText("ABC");
    EXPECT_EQ(boxed->textField()->text(), "ABC");
    EXPECT_EQ(Label("x", TextFormat{}).textField(), nullptr);  // no font, no field
}

// A container off the stage is skipped by what it would draw: a layout, a gap or a viewport that moves what
// its groups draw onto the stage is taken into account, on the first frame and after a kept one.
TEST(LayoutOffStage, GroupsLaidOutOntoTheStageAreDrawn) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<DisplayObject>()> make;
        std::function<void(DisplayObject&)> change;  // none: drawn from the first frame
    };
    const Case cases[] = {
        {"laid out from far above",
         [] {
             auto row = std::make_shared<HorizontalGroup>();
             row->addChild(quad(0, -500, 8, 8));
             row->addChild(quad(0, -500, 8, 8));
             row->setPosition(10, 10);
             return row;
         },
         nullptr},
        {"a wider gap",
         [] {
             auto row = std::make_shared<HorizontalGroup>(2.0);
             row->addChild(quad(0, 0, 8, 8));
             row->addChild(quad(0, 0, 8, 8));
             row->setPosition(-20, 10);  // both quads left of the stage
             return row;
         },
         [](DisplayObject& o) { static_cast<HorizontalGroup&>(o).setGap(15); }},
        {"a taller viewport",
         [] {
             auto list = std::make_shared<ScrollContainer>(100, 50);
             for (int i = 0; i < 5; ++i) list->addItem(quad(0, 0, 20, 20));
             list->setPosition(0, -100);
             return list;
         },
         [](DisplayObject& o) { static_cast<ScrollContainer&>(o).setViewportSize(100, 150); }},
    };
    for (const Case& c : cases) {
        Stage stage{{160, 240}};
        auto holder = std::make_shared<Sprite>();
        auto group = c.make();
        holder->addChild(group);
        stage.addChild(holder);
        testfx::AreaRenderer renderer;
        if (c.change) {
            EXPECT_TRUE(renderer.frame(stage).empty()) << c.name;
            EXPECT_TRUE(renderer.frame(stage).empty()) << c.name;
            c.change(*group);
        }
        EXPECT_FALSE(renderer.frame(stage).empty()) << c.name;
    }
}
