#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/SdlRenderer.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/TextField.hpp"
#include "engine/display/Texture.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "tests/engine/display/AreaRenderer.hpp"
#include "tests/engine/display/Fixtures.hpp"

using namespace eng;

namespace {

constexpr double kW = 160, kH = 240;
using testfx::AreaRenderer;

// Whether any part of a quad lies inside the stage.
bool reaches(const std::array<Point, 4>& c) {
    double l = c[0].x, t = c[0].y, r = l, b = t;
    for (const Point& p : c)
        l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    return r > 0 && b > 0 && l < kW && t < kH;
}

bool sameQuad(const AreaRenderer::Sent& a, const AreaRenderer::Sent& b) {
    for (std::size_t i = 0; i < 4; ++i)
        if (a.corners[i].x != b.corners[i].x || a.corners[i].y != b.corners[i].y) return false;
    return a.color == b.color;
}

// Every quad the unlimited tree sends that reaches the stage is sent with the area too, in the same order.
void expectEverythingSeenDrawn(Stage& stage, AreaRenderer& renderer, const std::string& what) {
    renderer.area.reset();
    const auto all = renderer.frame(stage);
    renderer.area = Rect{0, 0, kW, kH};
    const auto culled = renderer.frame(stage);
    std::size_t next = 0;
    for (const auto& q : all) {
        if (!reaches(q.corners)) continue;
        while (next < culled.size() && !sameQuad(culled[next], q)) ++next;
        ASSERT_LT(next, culled.size())
            << what << ": a quad that reaches the stage was skipped, colour " << q.color;
        ++next;
    }
}

std::shared_ptr<Sprite> holder(double x, double y) {
    auto s = std::make_shared<Sprite>();
    s->setPosition(x, y);
    return s;
}

std::shared_ptr<Quad> box(double x, double y, double w, double h, std::uint32_t rgb) {
    auto q = std::make_shared<Quad>(w, h, rgb);
    q->setPosition(x, y);
    return q;
}

}  // namespace

// Random nested trees, turned, scaled, mirrored and pivoted at every level, many of them off the stage: the
// tree skips whole containers, yet every quad that reaches the stage still comes, in order.
TEST(OffStage, SkippedContainersHideNothingThatReachesTheStage) {
    std::mt19937 rng(33);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    std::size_t skipped = 0;
    for (int round = 0; round < 40; ++round) {
        Stage stage{{kW, kH}};
        std::uint32_t colour = 1;
        std::function<void(Sprite&, int)> fill = [&](Sprite& parent, int depth) {
            const int n = 1 + static_cast<int>(uniform(0, 4));
            for (int i = 0; i < n; ++i) {
                std::shared_ptr<DisplayObject> child;
                if (depth < 3 && uniform(0, 1) < 0.5) {
                    auto s = std::make_shared<Sprite>();
                    fill(*s, depth + 1);
                    child = s;
                } else {
                    child = std::make_shared<Quad>(uniform(1, 30), uniform(1, 30), colour++);
                }
                child->setPosition(uniform(-250, 400), uniform(-250, 500));
                if (uniform(0, 1) < 0.4) child->setRotation(uniform(-std::numbers::pi, std::numbers::pi));
                if (uniform(0, 1) < 0.4) child->setScaleX(uniform(0.3, 2.5) * (uniform(0, 1) < 0.5 ? -1 : 1));
                if (uniform(0, 1) < 0.4) child->setScaleY(uniform(0.3, 2.5) * (uniform(0, 1) < 0.5 ? -1 : 1));
                if (uniform(0, 1) < 0.3)
                    child->setPivotX(uniform(-40, 40)), child->setPivotY(uniform(-40, 40));
                parent.addChild(child);
            }
        };
        fill(stage, 0);
        AreaRenderer renderer;
        expectEverythingSeenDrawn(stage, renderer, "round " + std::to_string(round));
        renderer.area.reset();
        const std::size_t all = renderer.frame(stage).size();
        renderer.area = Rect{0, 0, kW, kH};
        skipped += all - renderer.frame(stage).size();
    }
    EXPECT_GT(skipped, 50u) << "the trees put many containers off the stage: they should cost no quad";
}

// A container's extent is kept from frame to frame: a change anywhere below brings it on the stage at once.
TEST(OffStage, EveryChangeBelowAKeptContainerShowsOnTheNextFrame) {
    const auto base = Texture::fromBitmap(Bitmap(10, 10, 0xFFFFFFFF));
    // A frame whose stored pixels sit low in a 10 x 10 frame (as trimmed clip frames do).
    const auto low = Texture::region(base, {0, 0, 10, 10}, Rect{0, -90, 10, 10});
    // Everything lies above the stage: outer at y -100, the quad 10 to 30 below it, the image 20 px above
    // the stage, the text 70 px above, the particles' emitter 100 px above.
    struct Scene {
        Stage stage{{kW, kH}};
        std::shared_ptr<Sprite> outer = holder(0, -100);
        std::shared_ptr<Sprite> inner = holder(0, 0);
        std::shared_ptr<Quad> quad = box(10, 10, 20, 20, 0xFF0000);
        std::shared_ptr<Quad> extra = box(0, 120, 5, 5, 0x00FF00);  // on the stage when added
        std::shared_ptr<Image> image;
        std::shared_ptr<TextField> text;
        std::shared_ptr<ParticleSystem> particles;
    };
    using Step = std::function<void(Scene&)>;
    struct Case {
        const char* name;
        Step setup, change;
    };
    const Step none = [](Scene&) {};
    const Case cases[] = {
        {"the container moves", none, [](Scene& s) { s.outer->setY(-20); }},
        {"a nested container moves", none, [](Scene& s) { s.inner->setY(85); }},
        {"the quad moves", none, [](Scene& s) { s.quad->setPosition(10, 90); }},
        {"the quad grows", none, [](Scene& s) { s.quad->setSize(20, 100); }},
        {"the container scales", none, [](Scene& s) { s.outer->setScaleY(4); }},
        {"the quad mirrors about its pivot", none,
         [](Scene& s) { s.quad->setPivotY(30), s.quad->setScaleY(-5); }},
        {"the quad turns about its pivot", [](Scene& s) { s.quad->setPivotX(-90); },
         [](Scene& s) { s.quad->setRotation(std::numbers::pi / 2); }},
        {"the container turns about its pivot",
         [](Scene& s) { s.outer->setPosition(50, 0), s.outer->setPivotX(50), s.outer->setPivotY(200); },
         [](Scene& s) { s.outer->setRotation(std::numbers::pi); }},
        {"the container's pivot moves", none, [](Scene& s) { s.outer->setPivotY(-90); }},
        {"a child joins on the stage", none,
         [](Scene& s) { s.inner->addChild(box(0, 120, 5, 5, 0x00FF00)); }},
        {"a child moves in from elsewhere", none,
         [](Scene& s) {
             auto other = holder(0, 150);
             s.stage.addChild(other);
             other->addChild(s.quad);
             s.outer->addChild(other);  // the whole group moves under the kept container
         }},
        {"a hidden child shows", [](Scene& s) { s.extra->setVisible(false), s.inner->addChild(s.extra); },
         [](Scene& s) { s.extra->setVisible(true); }},
        {"a transparent child shows", [](Scene& s) { s.extra->setAlpha(0), s.inner->addChild(s.extra); },
         [](Scene& s) { s.extra->setAlpha(0.5); }},
        {"an image shows a frame trimmed lower", none, [low](Scene& s) { s.image->setTexture(low); }},
        {"an image grows", none, [](Scene& s) { s.image->setSize(10, 300); }},
        {"the text gets more lines", none,
         [](Scene& s) { s.text->setText("A\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK\nL"); }},
        {"particles fly in", none, [](Scene& s) { s.particles->start(), s.particles->advanceTime(0.5); }},
    };
    for (const Case& c : cases) {
        Scene s;
        s.stage.addChild(s.outer);
        s.outer->addChild(s.inner);
        s.inner->addChild(s.quad);
        s.image = std::make_shared<Image>(base);
        s.image->setPosition(0, 80);
        s.inner->addChild(s.image);
        s.text = std::make_shared<TextField>(100, 10, "A", testfx::makeFont());
        s.text->setVAlign(TextField::VAlign::Top);
        s.text->setY(30);
        s.inner->addChild(s.text);
        ParticleConfig config;
        config.maxParticles = 10;
        config.particleLifespan = 5;
        config.startParticleSize = 4;
        config.speed = 400;
        config.angle = 90;  // down, onto the stage
        s.particles = std::make_shared<ParticleSystem>(config, nullptr);
        s.inner->addChild(s.particles);
        c.setup(s);
        AreaRenderer renderer;
        EXPECT_TRUE(renderer.frame(s.stage).empty()) << c.name << ": all of it lies above the stage";
        EXPECT_TRUE(renderer.frame(s.stage).empty()) << c.name << ": kept";
        c.change(s);
        EXPECT_FALSE(renderer.frame(s.stage).empty()) << c.name << ": now part of it reaches the stage";
        expectEverythingSeenDrawn(s.stage, renderer, c.name);
    }
}

// A particle is drawn as tall as its texture and turned: its corners reach past its size.
TEST(OffStage, TallAndTurnedParticlesReachingTheStageAreDrawn) {
    const auto tall = Texture::fromBitmap(Bitmap(10, 40, 0xFFFFFFFF));
    struct Case {
        const char* name;
        double x, y, rotation;
    };
    // Size 10: 10 x 40 upright, 40 x 10 turned a quarter.
    const Case cases[] = {{"tall, its top in", 50, -15, 0}, {"turned, its end in", -15, 100, 90}};
    for (const Case& c : cases) {
        ParticleConfig config;
        config.maxParticles = 1;
        config.particleLifespan = 10;
        config.startParticleSize = config.finishParticleSize = 10;
        config.rotationStart = config.rotationEnd = c.rotation;
        auto particles = std::make_shared<ParticleSystem>(config, tall);
        particles->setEmitterPosition(c.x, c.y);
        particles->start();
        particles->advanceTime(0.01);
        ASSERT_EQ(particles->numParticles(), 1u) << c.name;
        Stage stage{{kW, kH}};
        auto group = holder(0, 0);
        group->addChild(particles);
        stage.addChild(group);
        AreaRenderer renderer;
        EXPECT_EQ(renderer.frame(stage).size(), 1u) << c.name;
        expectEverythingSeenDrawn(stage, renderer, c.name);
    }
}

// And the other way: once nothing it holds reaches the stage any more, a container is skipped again.
TEST(OffStage, AContainerLeftWithNothingOnTheStageIsSkippedAgain) {
    struct Case {
        const char* name;
        std::function<void(Quad&)> change;
    };
    const Case cases[] = {
        {"it leaves", [](Quad& q) { q.removeFromParent(); }},
        {"it moves into another container", [](Quad& q) { holder(0, 0)->addChild(q.shared_from_this()); }},
        {"it hides", [](Quad& q) { q.setVisible(false); }},
        {"it turns transparent", [](Quad& q) { q.setAlpha(0); }},
        {"it shrinks to nothing", [](Quad& q) { q.setScale(0); }},
        {"it moves off", [](Quad& q) { q.setY(-200); }},
        {"it becomes smaller", [](Quad& q) { q.setSize(5, 5); }},
    };
    for (const Case& c : cases) {
        Stage stage{{kW, kH}};
        auto group = holder(0, -50);
        group->addChild(box(0, 0, 10, 10, 0x0000FF));  // off the stage
        auto onStage = box(0, 0, 10, 100, 0xFF0000);   // reaches 50 px in
        group->addChild(onStage);
        stage.addChild(group);
        AreaRenderer renderer;
        EXPECT_EQ(renderer.frame(stage).size(), 2u) << c.name;
        c.change(*onStage);
        EXPECT_TRUE(renderer.frame(stage).empty()) << c.name;
    }
}

// What is kept is worked out once: a frame that changes nothing works out no extent, and a change works out
// only the containers above it again.
TEST(OffStage, AFrameThatChangesNothingWorksOutNoExtent) {
    Stage stage{{kW, kH}};
    std::vector<std::shared_ptr<Sprite>> groups;
    std::vector<std::shared_ptr<Sprite>> inner;
    std::vector<std::shared_ptr<Quad>> quads;
    for (int i = 0; i < 4; ++i) {
        groups.push_back(holder(i * 300.0 - 300, 0));  // one on the stage, three off it
        inner.push_back(holder(0, 0));
        for (int k = 0; k < 3; ++k) {
            quads.push_back(box(k * 10.0, 10, 5, 5, 0xFFFFFF));
            inner.back()->addChild(quads.back());
        }
        groups.back()->addChild(inner.back());
        stage.addChild(groups.back());
    }
    AreaRenderer renderer;
    renderer.frame(stage);
    auto counts = [&] {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < groups.size(); ++i)
            out.push_back(groups[i]->extentCount()), out.push_back(inner[i]->extentCount());
        return out;
    };
    const auto first = counts();
    for (std::size_t c : first) EXPECT_LE(c, 1u);
    for (int f = 0; f < 5; ++f) EXPECT_EQ(renderer.frame(stage).size(), 3u);
    EXPECT_EQ(counts(), first) << "nothing changed";

    // A tint, a blend or an alpha that stays above 0 changes no extent.
    quads[3]->setTint(0x808080), quads[4]->setBlendMode(BlendMode::Add), groups[0]->setAlpha(0.5);
    quads[6]->setPosition(quads[6]->x(), quads[6]->y());  // the same place
    renderer.frame(stage);
    EXPECT_EQ(counts(), first);

    quads[4]->setX(11);  // in group 1, off the stage
    renderer.frame(stage);
    auto after = first;
    after[2] += 1, after[3] += 1;
    EXPECT_EQ(counts(), after) << "only group 1 and its inner container work theirs out again";
}

// An invisible or fully transparent container, or one that holds nothing drawn, sends nothing; one that pokes
// a pixel into the picture draws that pixel, however it is turned or mirrored.
TEST(OffStage, PixelsAtTheEdgeOfThePictureAreDrawn) {
    struct Case {
        const char* name;
        double x, y, rotation, scaleX;
        bool drawn;
        int px, py;  // a device pixel it covers when drawn
    };
    // A 10 x 10 red quad at (0, 0) in a container placed (and turned about its origin) as given.
    const Case cases[] = {
        {"left of the picture", -10, 50, 0, 1, false, 0, 0},
        {"a pixel in from the left", -9.5, 50, 0, 1, true, 0, 100},
        {"a pixel in from the right", 159.5, 50, 0, 1, true, 319, 100},
        {"below the picture", 50, 240, 0, 1, false, 0, 0},
        {"mirrored in from the left", 0.5, 50, 0, -1, true, 0, 100},
        {"mirrored out", 0, 50, 0, -1, false, 0, 0},
        {"turned in from the top", 50, 0.5, std::numbers::pi, 1, true, 90, 0},
        {"turned out", 50, 0, std::numbers::pi, 1, false, 0, 0},
    };
    // Two device px a logical one; the second device letterboxes the picture 40 px in from the left.
    for (const int deviceWidth : {320, 400}) {
        auto renderer = SdlRenderer::createHeadless({kW, kH}, deviceWidth, 480);
        const int left = (deviceWidth - 320) / 2;
        for (const Case& c : cases) {
            const std::string name =
                std::string(c.name) + " on a device " + std::to_string(deviceWidth) + " px wide";
            Stage stage{{kW, kH}};
            auto outer = holder(c.x, c.y);
            outer->setRotation(c.rotation);
            outer->setScaleX(c.scaleX);
            auto inner = holder(0, 0);
            inner->addChild(box(0, 0, 10, 10, 0xFF0000));
            outer->addChild(inner);
            stage.addChild(outer);
            renderer->clear();
            renderer->drawStage(stage);
            const Bitmap px = renderer->readPixels();
            int red = 0;
            for (int y = 0; y < px.height(); ++y)
                for (int x = 0; x < px.width(); ++x) red += (px.pixel(x, y) >> 24) > 200;
            if (c.drawn) {
                EXPECT_GT(red, 0) << name;
                EXPECT_GT(px.pixel(left + c.px, c.py) >> 24, 200u) << name;
            } else {
                EXPECT_EQ(red, 0) << name;
            }
        }
    }
}

TEST(OffStage, HiddenTransparentAndEmptyContainersSendNothing) {
    struct Case {
        const char* name;
        std::function<void(Sprite&)> make;
    };
    const Case cases[] = {
        {"invisible", [](Sprite& s) { s.setVisible(false); }},
        {"transparent", [](Sprite& s) { s.setAlpha(0); }},
        {"its only child transparent", [](Sprite& s) { s.getChildAt(0)->setAlpha(0); }},
        {"its only child hidden", [](Sprite& s) { s.getChildAt(0)->setVisible(false); }},
        {"an empty container inside instead",
         [](Sprite& s) { s.removeChildren(), s.addChild(holder(0, 0)); }},
    };
    for (const Case& c : cases) {
        Stage stage{{kW, kH}};
        auto s = holder(10, 10);
        s->addChild(box(0, 0, 10, 10, 0xFFFFFF));
        stage.addChild(s);
        c.make(*s);
        AreaRenderer renderer;
        EXPECT_TRUE(renderer.frame(stage).empty()) << c.name;
        renderer.area.reset();
        EXPECT_TRUE(renderer.frame(stage).empty()) << c.name << ", with no area known";
    }
}
