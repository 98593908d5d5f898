/*
 * Checks the life of a Thing from its construction hooks to its removal, using Probe, which logs
 * its hooks and counts its contacts. Each test makes a TestWorld, creates its things through
 * Thing::create and then steps frames, because contacts, deaths caused by hits, off-screen removal
 * and effects move on with the world's updates. The construction and body tests cover hook order,
 * starting position and the choice of shape. The later ones cover collision filters, life and
 * rewards, the screen border, colour and size effects, views and shadows.
 */
#include "game/Thing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Texture.hpp"
#include "engine/physics/Body.hpp"
#include "game/Shadow.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "game/physics/PhysicsData.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using game::PoolObjectParams;
using game::Thing;
using testsupport::TestWorld;

// The radius is set in each record made here, so a probe without a body name gets a circle. A test
// that wants a box has to fill a record by hand. Position (0, 0) counts as unplaced.
std::shared_ptr<const PoolObjectParams> at(double x, double y, double radius = 4) {
    auto p = std::make_shared<PoolObjectParams>();
    p->x = x;
    p->y = y;
    p->radius = radius;
    return p;
}

/// A Thing that records its hooks and takes its categories, mask, body name and view from its arguments.
class Probe : public Thing {
  public:
    // An empty peName leaves the default body in place, and a view is made as soon as one of the
    // two sizes is above 0.
    struct Setup {
        Setup(std::vector<std::string> g = {}, std::vector<std::string> m = {}, std::string pe = {},
              double w = 0, double h = 0)
            : groups(std::move(g)), masks(std::move(m)), peName(std::move(pe)), viewW(w), viewH(h) {}
        std::vector<std::string> groups;
        std::vector<std::string> masks;
        std::string peName;
        double viewW, viewH;
    };
    // setup_ and calls come to life only after the Thing constructor has returned. The hooks read
    // and write both, so they have to run after construction, from Thing::create, and not from the
    // base constructor, where the overrides would not be reached either.
    explicit Probe(Key key, std::shared_ptr<const PoolObjectParams> params = nullptr, Setup setup = {},
                   Adding adding = Adding::ToState)
        : Thing(key, "probe", std::move(params), adding), setup_(std::move(setup)) {}

    std::vector<std::string> calls;
    int begins = 0, ends = 0, firstAppearances = 0;

  protected:
    void initThing() override {
        Thing::initThing();
        calls.push_back("initThing");
        // The name has to be set here because this hook runs before defineBody, where the body is
        // built from it.
        if (!setup_.peName.empty()) setPeName(setup_.peName);
    }
    void initCollisionInfo() override {
        calls.push_back("initCollisionInfo");
        for (auto& g : setup_.groups) addCollisionGroup(g);
        for (auto& m : setup_.masks) addCollisionMask(m);
    }
    void initViews() override {
        calls.push_back("initViews");
        if (setup_.viewW > 0 || setup_.viewH > 0)
            addView(std::make_shared<eng::Image>(eng::Texture::solid(setup_.viewW, setup_.viewH, 0xFFFFFF)));
    }
    // The entry tells whether the object already has a state at this point, which separates things
    // that add themselves from those made with Adding::Later.
    void afterConstruct() override { calls.push_back(added() ? "afterConstruct(added)" : "afterConstruct"); }
    // The name is logged before the base runs, so the list shows the order in which the hooks are
    // entered, even if a base hook were to call another. The overrides below do the same.
    void defineBody() override { calls.push_back("defineBody"), Thing::defineBody(); }
    void createBody() override { calls.push_back("createBody"), Thing::createBody(); }
    void createMaterial() override { calls.push_back("createMaterial"), Thing::createMaterial(); }
    void createShape() override { calls.push_back("createShape"), Thing::createShape(); }
    // This hook is logged as createFilter, and the expected list in the construction test uses
    // that word. Change both together.
    void createFixture() override { calls.push_back("createFilter"), Thing::createFixture(); }
    void createConstraint() override { calls.push_back("createConstraint"), Thing::createConstraint(); }
    void handleBeginContact(Thing& other) override { ++begins, Thing::handleBeginContact(other); }
    void handleEndContact(Thing& other) override { ++ends, Thing::handleEndContact(other); }
    void onFirstAppearanceToScreen() override { ++firstAppearances; }

  public:
    void initialize(const eng::Params* p) override {
        calls.push_back("initialize");
        Thing::initialize(p);
    }

  private:
    bool added() const { return state() != nullptr; }
    Setup setup_;
};

TEST(ThingConstruction, HooksRunInOrderWithTheDerivedOverrides) {
    TestWorld world;
    // The 8 x 8 view gives the probe a view to show, which is why the current view is 0 below.
    auto probe = Thing::create<Probe>(at(10, 10), Probe::Setup{{"p"}, {"f"}, "", 8, 8});
    const std::vector<std::string> expected = {"initThing",        "initCollisionInfo",    "initViews",
                                               "initialize",       "defineBody",           "createBody",
                                               "createMaterial",   "createShape",          "createFilter",
                                               "createConstraint", "afterConstruct(added)"};
    EXPECT_EQ(probe->calls, expected);
    EXPECT_EQ(probe->group(), 5);
    EXPECT_EQ(probe->className(), "Probe");
    EXPECT_EQ(world.added, std::vector<std::string>{"Probe"});
    EXPECT_EQ(probe->currentView(), 0u);
    EXPECT_TRUE(probe->isActive());
}

TEST(ThingConstruction, AnUnplacedObjectStartsLeftOfTheView) {
    TestWorld world;
    struct Case {
        std::shared_ptr<const PoolObjectParams> params;
        double x, y;
    };
    // Only (0, 0) or a null record sends the object to x = -200. One coordinate other than zero is
    // enough to count as placed, so (0, 7) stays at x = 0.
    const std::vector<Case> cases = {
        {nullptr, -200, 0}, {at(0, 0), -200, 0}, {at(5, 0), 5, 0}, {at(0, 7), 0, 7}};
    for (const auto& c : cases) {
        auto probe = Thing::create<Probe>(c.params);
        EXPECT_EQ(probe->x(), c.x);
        EXPECT_EQ(probe->y(), c.y);
        ASSERT_NE(probe->body(), nullptr);
        // The body stores its position as float, so the double is narrowed before the comparison.
        EXPECT_FLOAT_EQ(probe->body()->x(), static_cast<float>(c.x));
    }
}

TEST(ThingConstruction, PooledObjectsDoNotAddThemselves) {
    TestWorld world;
    auto probe = Thing::create<Probe>(at(1, 1), Probe::Setup{}, Thing::Adding::Later);
    EXPECT_TRUE(world.added.empty());
    EXPECT_EQ(probe->state(), nullptr);
}

TEST(ThingBody, CatalogueBodyAndAnchorOrMissingName) {
    TestWorld world;
    auto copter = Thing::create<Probe>(at(50, 60), Probe::Setup{{"p"}, {"f"}, "pe_roboto_copter", 16, 20});
    EXPECT_EQ(copter->anchor().x, 7.4);
    EXPECT_EQ(copter->anchor().y, 9.6);
    ASSERT_EQ(copter->body()->shapeCount(), 1u);
    EXPECT_FLOAT_EQ(copter->body()->circleRadius(0), 6);
    // The circle sits at (0.2, 2.4) from the anchor: the point (50.2, 62.4) is inside, (50, 54) is not.
    EXPECT_TRUE(copter->body()->testPoint({50.2f + 5.9f, 62.4f}));
    // The point lies about 8.4 from the circle's centre, beyond the radius of 6. With the circle
    // centred on the anchor the distance would be exactly 6, on the edge, so this also checks the
    // offset.
    EXPECT_FALSE(copter->body()->testPoint({50.f, 54.f}));
    // The view is pivoted on the anchor.
    ASSERT_NE(copter->shownView(), nullptr);
    EXPECT_EQ(copter->shownView()->pivotX(), 7.4);
    EXPECT_EQ(copter->shownView()->pivotY(), 9.6);

    // A catalogue entry may have no shapes: the body is still made and the anchor still applies,
    // but there is nothing to collide with.
    auto shapeless = Thing::create<Probe>(at(5, 5), Probe::Setup{{"p"}, {"f"}, "pe_daddy"});
    EXPECT_EQ(shapeless->body()->shapeCount(), 0u);
    EXPECT_EQ(shapeless->anchor().y, 36.5);

    try {
        // The error has to pass out through Thing::create. FAIL records a failure and returns
        // without throwing, so the handler below sees only the error of the lookup.
        Thing::create<Probe>(at(5, 5), Probe::Setup{{}, {}, "pe_nope"});
        FAIL() << "a missing body name must raise";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Error: Body with name 'pe_nope' does not exist");
    }
}

TEST(ThingBody, DefaultBodyIsACircleOfTheRadiusElseABox) {
    TestWorld world;
    auto round = Thing::create<Probe>(at(20, 20, 5));
    EXPECT_TRUE(round->body()->isCircle(0));
    EXPECT_FLOAT_EQ(round->body()->circleRadius(0), 5);
    // The radius is left unset here, which leads to the box.
    auto p = std::make_shared<PoolObjectParams>();
    p->x = 40, p->y = 40, p->width = 10, p->height = 4;
    auto box = Thing::create<Probe>(p);
    EXPECT_FALSE(box->body()->isCircle(0));
    // The box is centred on (40, 40) and spans x 35 to 45 and y 38 to 42. This point is just
    // inside a corner, and the next one is 0.5 below the bottom edge.
    EXPECT_TRUE(box->body()->testPoint({44.9f, 41.9f}));
    EXPECT_FALSE(box->body()->testPoint({40.f, 42.5f}));
}

TEST(ThingContacts, CategoriesMeetMasksBothWays) {
    struct Case {
        const char* what;
        Probe::Setup a, b;
        bool contact;
    };
    // Two things touch only when each one's mask holds a category of the other. In the second row
    // the shot accepts "p", but the enemy's mask lacks "pEn", so nothing happens. In the last row
    // the piece accepts "f", but the finger's empty mask refuses "p".
    const std::vector<Case> cases = {
        {"piece and finger",
         {{"p"}, {"f", "pAl", "al", "ad", "volley"}},
         {{"f"}, {"p", "pEn", "al", "ad"}},
         true},
        {"enemy shot passes an enemy",
         {{"pEn"}, {"p", "f", "al", "ad"}},
         {{"p"}, {"f", "pAl", "al", "ad"}},
         false},
        {"ally shot hits an enemy",
         {{"pAl"}, {"p", "f", "al", "ad"}},
         {{"p"}, {"f", "pAl", "al", "ad"}},
         true},
        {"ally shot passes the finger",
         {{"pAl"}, {"p", "f", "al", "ad"}},
         {{"f"}, {"p", "pEn", "al", "ad"}},
         false},
        {"enemy shot hits the finger",
         {{"pEn"}, {"p", "f", "al", "ad"}},
         {{"f"}, {"p", "pEn", "al", "ad"}},
         true},
        {"shot passes safe ground", {{"pEn"}, {"p", "f", "al", "ad"}}, {{"ad"}, {"f"}}, false},
        {"ally shot passes an altar", {{"pAl"}, {"p", "f", "al", "ad"}}, {{"al"}, {"f", "pEn", "ad"}}, false},
        {"enemy shot hits an altar", {{"pEn"}, {"p", "f", "al", "ad"}}, {{"al"}, {"f", "pEn", "ad"}}, true},
        {"two sniffers", {{"p", "snif"}, {"snif"}}, {{"p", "snif"}, {"snif"}}, true},
        {"nothing declared", {}, {}, false},
        {"mask on one side only", {{"p"}, {"f"}}, {{"f"}, {}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each row keeps the probes of the earlier rows out of the contacts.
        TestWorld world;
        // Two circles of radius 4 with centres 2 apart overlap from the start, so the filters
        // alone decide the result.
        auto a = Thing::create<Probe>(at(30, 30), c.a);
        auto b = Thing::create<Probe>(at(32, 30), c.b);
        world.frames(2);
        // The circles overlap in both frames, yet the count is 1: a contact is announced when it
        // begins and not again while it lasts.
        EXPECT_EQ(a->begins, c.contact ? 1 : 0);
        EXPECT_EQ(b->begins, c.contact ? 1 : 0);
        // Leaving the world ends the contact at once.
        a->disableCollisions();
        EXPECT_EQ(b->ends, c.contact ? 1 : 0);
    }
}

TEST(ThingContacts, FilterChangesAndTwiceAddedCategories) {
    TestWorld world;
    // a accepts b's "p", but b accepts only "pEn", which a does not have yet, so the first two
    // frames bring no contact.
    auto a = Thing::create<Probe>(at(30, 30), Probe::Setup{{"pAl"}, {"p"}});
    auto b = Thing::create<Probe>(at(30, 30), Probe::Setup{{"p"}, {"pEn"}});
    world.frames(2);
    EXPECT_EQ(a->begins, 0);
    a->addCollisionGroup("pEn");
    a->addCollisionGroup("pEn");
    // Removing a category the object never had changes nothing.
    a->removeCollisionGroup("snif");
    world.frame();
    // The new category works on bodies that already overlap; neither has to move apart and come
    // back.
    EXPECT_EQ(a->begins, 1);
    const auto& reg = game::EngineCategoryRegistry::instance();
    // Categories are bits, so adding "pEn" a second time leaves the same value.
    EXPECT_EQ(a->collisionGroup(), reg.bit("pAl") | reg.bit("pEn"));
    // A point query with b's filter finds a.
    auto found = world.space()->pointQuery({30, 30}, b->getCollisionFilter());
    // b lies at the same point but is not found, since its own mask does not hold its category
    // "p".
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->userData(), a.get());
}

TEST(ThingLife, HitThenDeathWithRewardAtTheNextUpdate) {
    TestWorld world;
    auto probe = Thing::create<Probe>(at(30, 40));
    probe->setLifePoints(2).setScorePoints(50);
    std::vector<std::string> order;
    // The entry holds the number of scores the world has at that moment. "score:0" therefore means
    // that the signal goes out before the points are added.
    probe->signalScore().add([&] { order.push_back("score:" + std::to_string(world.scores.size())); });
    // "dead:killed" shows that the object is already marked as killed when its death listeners
    // run, so they must not count on it being alive.
    probe->signalDead().add(
        [&] { order.push_back(std::string("dead:") + (probe->killed() ? "killed" : "alive")); });
    // Life goes 2, 1, 0, -1, and hit returns true from 0 downwards. The return value tells that
    // the life is used up, not that the death has taken place.
    EXPECT_FALSE(probe->hit(1));
    EXPECT_TRUE(probe->hit(1));
    EXPECT_TRUE(probe->hit(1));  // a further hit before the death takes life below 0
    EXPECT_EQ(probe->life(), -1);
    EXPECT_TRUE(order.empty());
    world.frame();
    // The death at the update sets the life of -1 back to 0.
    EXPECT_EQ(probe->life(), 0);
    EXPECT_EQ(order, (std::vector<std::string>{"score:0", "dead:killed"}));
    ASSERT_EQ(world.scores.size(), 1u);
    EXPECT_EQ(world.scores[0], std::make_tuple(50, 30.0, 40.0));
}

TEST(ThingLife, RewardedDeathWithoutPointsAddsNothing) {
    TestWorld world;
    auto probe = Thing::create<Probe>(at(30, 40));
    int scored = 0;
    // A listener added this way is dropped after its first call, unlike one added straight to a
    // signal, which can hear a second death.
    probe->addScoreEvent([&] { ++scored; });
    probe->die(true);
    probe->die(true);  // no guard: the one-shot listener is spent
    EXPECT_EQ(scored, 1);
    // The score event goes out for a rewarded death even with no score points set, but the world
    // is given no entry of zero points.
    EXPECT_TRUE(world.scores.empty());
    EXPECT_TRUE(probe->killed());
}

TEST(ThingLife, DestroyDispatchesOnceRemovedAndOneShotListenersGo) {
    TestWorld world;
    auto probe = Thing::create<Probe>(at(30, 40));
    int destroyed = 0, removedListener = 0;
    probe->addDestroyEvent([&] { ++destroyed; });
    auto id = probe->addDestroyEvent([&] { ++removedListener; });
    // Removal goes by the id returned from the add, so the first listener stays and still gets its
    // call.
    probe->removeDestroyEvent(id);
    auto ref = probe->ref();
    probe->kill();
    world.frame();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(removedListener, 0);
    // The test still holds the probe through its own pointer, so a reference reports whether the
    // thing is still in play, not whether its memory exists.
    EXPECT_FALSE(ref.alive());
}

TEST(ThingScreen, OffScreenRemovalAfterComingIntoView) {
    TestWorld world;
    // A 20 x 30 view: the automatic margin becomes 30 on the second update.
    auto probe = Thing::create<Probe>(at(-100, 100), Probe::Setup{{}, {}, "", 20, 30});
    world.frame();
    // The margin is still 0 after one update. On the second it takes the larger side of the view,
    // 30 out of 20 x 30.
    EXPECT_EQ(probe->outOfScreenDestructionDistance(), 0);
    world.frame();
    EXPECT_EQ(probe->outOfScreenDestructionDistance(), 30);
    world.frames(5);
    // At x = -100 the probe is beyond even the grown border. Removal needs an earlier appearance,
    // so things may wait outside before they come in.
    EXPECT_FALSE(probe->killed()) << "never in view, never removed";
    probe->setX(-30);  // on the border of the grown view counts as inside
    world.frame();
    EXPECT_TRUE(probe->hasBeenOnScreen());
    EXPECT_EQ(probe->firstAppearances, 1);
    // The second frame at -30 matters: the probe has now been seen, so it could be removed, and
    // the border itself must not count as outside.
    world.frame();
    EXPECT_FALSE(probe->killed());
    // Half a pixel beyond the 30 px margin is enough.
    probe->setX(-30.5);
    world.frame();
    EXPECT_TRUE(probe->killed());

    auto bare = Thing::create<Probe>(at(10, 10));
    world.frames(2);
    EXPECT_EQ(bare->outOfScreenDestructionDistance(), 0) << "no view keeps the bare camera view";
}

TEST(ThingScreen, ScreenCoordinatesFollowTheCamera) {
    TestWorld world;
    world.camera = {10, -100};
    auto probe = Thing::create<Probe>(at(30, 40));
    // Screen position is world position minus camera: 30 - 10 = 20 and 40 - (-100) = 140. Placing
    // the probe at screen (0, 0) therefore puts it on the camera's own position.
    EXPECT_EQ(probe->screenX(), 20);
    EXPECT_EQ(probe->screenY(), 140);
    probe->setScreenPosition(0, 0);
    EXPECT_EQ(probe->x(), 10);
    EXPECT_EQ(probe->y(), -100);
}

TEST(ThingEffects, FlashFadesBackToTheUserColour) {
    TestWorld world;
    auto probe = Thing::create<Probe>(at(30, 40), Probe::Setup{{}, {}, "", 10, 10});
    world.frames(2);
    probe->effectFlash();
    // The flash colour is there at once, before a frame has run.
    EXPECT_EQ(probe->colorNow(), 0xFF7079u);
    int frames = 0;
    // The limit of 100 ends the loop if the colour never gets back to white.
    while (probe->colorNow() != 0xFFFFFF && frames < 100) {
        world.frame();
        ++frames;
        if (frames == 1) {
            // Green rises by ceil(143 / 0.25 / 64) per frame, blue by ceil(134 / 0.25 / 64).
            EXPECT_EQ((probe->colorNow() >> 8) & 0xFF, 0x70u + 9);
            EXPECT_EQ(probe->colorNow() & 0xFF, 0x79u + 9);
        }
    }
    // Green needs 143 / 9, rounded up to 16 steps, and blue 134 / 9, rounded up to 15. Red is
    // already at 0xFF. One frame of slack is left below the shorter of the two.
    EXPECT_GE(frames, 14);
    EXPECT_LE(frames, 16);  // about 0.25 s at 64 frames a second
    EXPECT_EQ(probe->shownView()->tint(), 0xFFFFFFu);
}

struct DistortCase {
    const char* name;
    unsigned type;
    double force, duration;
};

class ThingDistortion : public ::testing::TestWithParam<DistortCase> {};

// A distorted view grows and shrinks about its centre: the centre of a 20 x 30 view stays where it was in
// every frame, while its size changes.
TEST_P(ThingDistortion, ViewStaysCentred) {
    const auto& c = GetParam();
    TestWorld world;
    auto probe = Thing::create<Probe>(at(30, 40), Probe::Setup{{}, {}, "", 20, 30});
    world.frames(2);
    const auto& view = *probe->shownView();
    // The bounds are taken before the effect starts and kept as a value, while view refers to the
    // live picture that changes in the loop.
    const auto before = view.bounds(nullptr);
    probe->effectDistort(c.force, c.duration, c.type);
    double widest = 0, tallest = 0;
    // Running 0.1 s past the duration also covers the end of the effect, where the view settles.
    // For 0.5 s that makes 39 frames.
    for (int frame = 0; frame * TestWorld::DT < c.duration + 0.1; ++frame) {
        world.frame();
        const auto now = view.bounds(nullptr);
        widest = std::max(widest, now.width);
        tallest = std::max(tallest, now.height);
        EXPECT_NEAR(now.x + now.width / 2, before.x + before.width / 2, 1e-9) << "frame " << frame;
        EXPECT_NEAR(now.y + now.height / 2, before.y + before.height / 2, 1e-9) << "frame " << frame;
    }
    // Without these limits a view that never changed size would pass the centre checks. For a
    // force of 0.5 the width has to go above 20 * 1.125 = 22.5 and the height above 33.75.
    EXPECT_GT(widest, 20 * (1 + c.force / 4));
    EXPECT_GT(tallest, 30 * (1 + c.force / 4));
}

// The last argument takes the test names from the cases. GoogleTest wants such names unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ThingDistortion,
                         ::testing::Values(DistortCase{"HitShake", Thing::EFFECT_DISTORT_SHAKE, 0.5, 0.5},
                                           DistortCase{"StrongShortShake", Thing::EFFECT_DISTORT_SHAKE, 2,
                                                       0.25},
                                           DistortCase{"Bounce", Thing::EFFECT_DISTORT_BOUNCE, 0.5, 0.5},
                                           DistortCase{"LongBounce", Thing::EFFECT_DISTORT_BOUNCE, 1, 1.5}),
                         [](const auto& info) { return info.param.name; });

TEST(ThingViews, ErrorsOfAddAndChange) {
    TestWorld world;
    // The using declarations make the protected view methods callable from the test, and the
    // inherited constructors let Thing::create build the type with Probe's arguments.
    struct Exposed : Probe {
        using Probe::addView;
        using Probe::changeView;
        using Probe::Probe;
    };
    auto probe = Thing::create<Exposed>(at(30, 40), Probe::Setup{{}, {}, "", 10, 10});
    auto* exposed = probe.get();
    try {
        exposed->changeView(3);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(
            e.what(),
            "Error: Trying to change to a view ID that is beyond views' length (which means it wasnt added)");
    }
    // The image from the setup has index 0, so the next view gets 1. This also shows that the
    // refused change left the list as it was.
    EXPECT_EQ(exposed->addView(std::make_shared<eng::Quad>(4, 4)), 1u);
}

TEST(ThingShadow, FollowsItsObjectAndGoesBackWithIt) {
    TestWorld world;
    struct Shadowed : Probe {
        using Probe::enableShadow;
        using Probe::Probe;
    };
    auto probe = Thing::create<Shadowed>(at(30, 40));
    auto shadow = probe->enableShadow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->x(), 30);
    EXPECT_EQ(shadow->picture()->pivotX(), 10);
    EXPECT_EQ(shadow->picture()->pivotY(), 5);
    // The shadow follows during the update, so a frame has to run before its position is compared.
    probe->setPosition(50, 70);
    world.frame();
    EXPECT_EQ(shadow->x(), 50);
    EXPECT_EQ(shadow->y(), 70);
    probe->die(false);
    // The object lets go of its shadow at once, but the shadow is counted as free only after the
    // next frame. Its pool starts empty, so the count of 1 is this shadow.
    EXPECT_EQ(probe->shadow(), nullptr);
    world.frame();
    EXPECT_EQ(game::Factories::shadowFactory->numFree(), 1u);
}

TEST(ThingShadow, TexturedShadowTakesTheAnchorForUnsetPivots) {
    TestWorld world;
    struct Shadowed : Probe {
        using Probe::enableShadow;
        using Probe::Probe;
    };
    auto probe = Thing::create<Shadowed>(at(30, 40), Probe::Setup{{}, {}, "pe_roboto_pizza"});
    auto shadow = probe->enableShadow("img_roboto_pizza_shadow");
    ASSERT_NE(shadow, nullptr);
    // No pivots are passed, so both come from the anchor of pe_roboto_pizza. The y of 10 also
    // tells this shadow from the basic picture, whose pivot is (10, 5).
    EXPECT_EQ(shadow->picture()->pivotX(), 10);
    EXPECT_EQ(shadow->picture()->pivotY(), 10);
}

}  // namespace

namespace {

TEST(ThingBody, EveryCatalogueBodyBuildsInThePhysicsWorld) {
    TestWorld world;
    // Going through the catalogue itself means that a newly added body is tested without a change
    // here. The trace names the entry that failed.
    for (const auto& [name, pair] : game::PhysicsData::catalogue()) {
        SCOPED_TRACE(name);
        auto probe = Thing::create<Probe>(at(80, 120), Probe::Setup{{"p"}, {"f"}, name});
        ASSERT_NE(probe->body(), nullptr);
        // Comparing the counts finds a shape that was lost on the way from the catalogue to the
        // physics body.
        EXPECT_EQ(probe->body()->shapeCount(), pair.body.shapes.size());
        EXPECT_EQ(probe->anchor(), pair.anchor);
    }
}

}  // namespace

namespace {

TEST(ThingBody, CustomShapePivotMovesViewAndBodyTogether) {
    TestWorld world;
    struct Pivoted : Probe {
        using Probe::Probe;
        using Probe::setCustomShapePivot;
    };
    auto probe = Thing::create<Pivoted>(at(50, 50, 4), Probe::Setup{{"p"}, {"f"}, "", 20, 10});
    // The centre of the 20 x 10 view is (10, 5). With the pivot at (15, 5) that centre lies 5 left
    // of the object, at x = 45, and the circle goes with it.
    probe->setCustomShapePivot(15, 5);
    EXPECT_EQ(probe->shownView()->pivotX(), 15);
    EXPECT_EQ(probe->shownView()->pivotY(), 5);
    // The moved circle spans x 41 to 49 and so holds 41.5. The point 53.5 below was inside the
    // circle before the move, when it spanned 46 to 54.
    EXPECT_TRUE(probe->body()->testPoint({45.f - 3.5f, 50.f}));
    EXPECT_FALSE(probe->body()->testPoint({53.5f, 50.f}));
}

}  // namespace
