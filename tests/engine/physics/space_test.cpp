/*
 * Checks the physics space through the events its bodies receive. The fixture makes named bodies
 * whose begin and end listeners write into one log; a test moves or changes bodies, calls step and
 * compares the log with the expected lines, emptying it as it reads. Moves and filter changes show
 * up at the next step, whereas disabling, destroying or removing shapes reports ends at once.
 * Other tests cover what handlers may do during dispatch, queries, polygon validation and the
 * category names behind the filter bits.
 */
#include "engine/physics/Space.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Body.hpp"
#include "engine/physics/CollisionCategories.hpp"

namespace {

using eng::Body;
using eng::InteractionFilter;
using eng::PhysicsVec;
using eng::Space;

constexpr float kDt = 1.0f / 60;
// All bits set in both categories and mask, so two bodies with this filter accept each other.
constexpr InteractionFilter kAll{0xFFFFFFFFu, 0xFFFFFFFFu};

// A space whose bodies write every event they receive, as "begin A B" (A told of B), into one log.
class SpaceTest : public ::testing::Test {
  protected:
    // A radius of zero gives a body without shapes, to which a test adds its own. The listeners
    // are added here, before those of a test, so the log line is written before a test's handler
    // destroys or throws.
    Body& make(const std::string& name, float x, float y, float radius = 10,
               InteractionFilter filter = kAll) {
        // The body keeps the address of this string as its user data. A deque leaves its elements
        // in place when it grows at the end, where a vector could move them and leave earlier
        // bodies with dangling names.
        names_.push_back(name);
        Body& b = space.createBody({{x, y}, 0, true, filter, &names_.back()});
        if (radius > 0) b.addCircle(radius);
        listen(b);
        return b;
    }
    void listen(Body& b) {
        b.onBegin.add([this, &b](Body& other) { log.push_back("begin " + name(b) + " " + name(other)); });
        b.onEnd.add([this, &b](Body& other) { log.push_back("end " + name(b) + " " + name(other)); });
    }
    // Expects the user data to point to a std::string, so each body that reaches the log must have
    // been given a name.
    static std::string name(const Body& b) { return *static_cast<const std::string*>(b.userData()); }
    // Empties the log as it returns it, so each check sees only the events since the previous one.
    std::vector<std::string> take() { return std::exchange(log, {}); }
    static std::vector<std::string> names(const std::vector<Body*>& bodies) {
        std::vector<std::string> out;
        for (const Body* b : bodies) out.push_back(name(*b));
        return out;
    }

    // Declared before the space and therefore destroyed after it, so the names outlive the bodies
    // that point to them.
    std::deque<std::string> names_;
    Space space;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST(CollisionCategoriesTest, NamesKeepTheirBitsAndClearStartsOver) {
    eng::CollisionCategories cats;
    EXPECT_EQ(cats.add("p"), 1u);
    EXPECT_EQ(cats.add("f"), 2u);
    EXPECT_EQ(cats.add("p"), 1u);
    EXPECT_EQ(cats.bit("f"), 2u);
    EXPECT_EQ(cats.size(), 2u);
    EXPECT_THROW(cats.bit("nope"), std::invalid_argument);
    // With p and f holding the first two bits, c2 to c31 take the remaining 30 of 32. The last
    // gets bit 31, and one more name has no bit left.
    for (int i = 2; i < 32; ++i) cats.add("c" + std::to_string(i));
    EXPECT_EQ(cats.bit("c31"), 0x80000000u);
    EXPECT_THROW(cats.add("one too many"), std::length_error);
    // After clear the numbering begins anew, so f now gets bit 1 where it had 2 before.
    cats.clear();
    EXPECT_FALSE(cats.has("p"));
    EXPECT_EQ(cats.add("f"), 1u);
}

// Each filter is written as categories, then mask. A contact needs the categories of either body
// to share a bit with the mask of the other.
struct FilterCase {
    const char* label;
    InteractionFilter a;
    InteractionFilter b;
    bool contact;
};

TEST_F(SpaceTest, ContactsFollowTheFilterBothWays) {
    constexpr std::uint32_t P = 1, F = 2, HIGH = 1u << 20;  // a bit past Box2D's 16 filter bits
    const FilterCase cases[] = {
        {"both ways", {P, F}, {F, P}, true},
        {"same category both", {P, P}, {P, P}, true},
        {"high bits both ways", {HIGH, F}, {F, HIGH}, true},
        {"only a notices b", {P, F}, {F, 0}, false},
        {"only b notices a", {P, 0}, {F, P}, false},
        {"mask without category", {0, F}, {F, P}, false},
        {"no categories at all", {0, 0}, {0, 0}, false},
        {"disjoint", {P, P}, {F, F}, false},
    };
    float x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        make("a", x, 0, 10, c.a);
        make("b", x + 5, 0, 10, c.b);
        // Bodies of earlier cases stay in the space, so each pair is placed far from the last one.
        // Their contacts go on without new events and leave the log to the current pair.
        x += 1000;
        space.step(kDt);
        if (c.contact)
            EXPECT_EQ(take(), (Log{"begin a b", "begin b a"}));
        else
            EXPECT_EQ(take(), Log{});
    }
}

TEST_F(SpaceTest, MultiShapeBodyCrossingASeamBeginsAndEndsOnce) {
    // Two edge-to-edge boxes on one body, crossed by a small circle in small moves.
    Body& tiles = make("tiles", 0, 0, 0);
    // The boxes span x from 0 to 20 and from 20 to 40, so the dot meets both at the seam and
    // changes from one to the other.
    tiles.addBox(20, 20, {10, 0});
    tiles.addBox(20, 20, {30, 0});
    Body& dot = make("dot", -10, 0, 1);
    // Steps of 0.5 are exact in binary, so the loop does reach 50, well past the right edge at 40.
    for (float x = -10; x <= 50; x += 0.5f) {
        dot.setPosition(x, 0);
        space.step(kDt);
    }
    EXPECT_EQ(take(), (Log{"begin tiles dot", "begin dot tiles", "end tiles dot", "end dot tiles"}));
}

TEST_F(SpaceTest, JumpFromOneShapeToAnotherOfTheSameBodyKeepsTheContact) {
    // Box2D updates newer shape pairs first: with the pair of the far tile made before the near one, the jump
    // ends the near pair before it begins the far one. The body pair must not end and begin again.
    Body& tiles = make("tiles", 0, 0, 0);
    tiles.addBox(20, 20, {10, 10});
    tiles.addBox(20, 20, {30, 10});
    // The tile's corner at (40, 0) is about 3.11 away, just beyond the radius of 3, while the
    // bounding boxes already overlap.
    Body& dot = make("dot", 42.2f, -2.2f, 3);  // near the far tile's box, touching nothing
    space.step(kDt);
    EXPECT_EQ(take(), Log{});
    // The near tile's edge is 2 away, within the radius, and the corner at (20, 0) where the far
    // tile begins is about 3.6 away. At x = 23 the distances are the same with the tiles
    // exchanged.
    dot.setPosition(17, -2);  // on the near tile only
    space.step(kDt);
    EXPECT_EQ(take(), (Log{"begin tiles dot", "begin dot tiles"}));
    dot.setPosition(23, -2);  // on the far tile only
    space.step(kDt);
    EXPECT_EQ(take(), Log{});
    EXPECT_TRUE(dot.isTouching(tiles));
}

TEST_F(SpaceTest, BeginsComeBeforeEndsInOneStep) {
    Body& left = make("left", 0, 0, 10);
    make("right", 30, 0, 10);
    Body& dot = make("dot", 0, 0, 2, kAll);
    space.step(kDt);
    // Drops the begins between left and dot, so the next check sees just the jump.
    take();
    dot.setPosition(30, 0);
    (void)left;
    space.step(kDt);
    EXPECT_EQ(take(), (Log{"begin right dot", "begin dot right", "end left dot", "end dot left"}));
}

TEST_F(SpaceTest, DisableAndDestroyReportEndsAtOnceAndReenableBeginsNextStep) {
    // The neighbours are 8 from the middle body and their radii add up to 10, so a touches both.
    // They are 16 from each other and do not touch.
    Body& a = make("a", 0, 0, 5);
    Body& b = make("b", 8, 0, 5);
    Body& c = make("c", -8, 0, 5);
    space.step(kDt);
    take();

    // The ends arrive inside this call, without a step, and the step after it must not report them
    // again.
    b.setEnabled(false);
    EXPECT_EQ(take(), (Log{"end a b", "end b a"}));
    EXPECT_FALSE(a.isTouching(b));
    space.step(kDt);
    EXPECT_EQ(take(), Log{});
    // The point lies inside both circles, so b is missing from the answer only because it is
    // disabled.
    EXPECT_EQ(names(space.pointQuery({4, 0}, kAll)), (Log{"a"}));  // not the disabled b

    b.setEnabled(true);
    // Enabling alone is silent; the contact is found again by the next step.
    EXPECT_EQ(take(), Log{});
    space.step(kDt);
    EXPECT_EQ(take(), (Log{"begin a b", "begin b a"}));

    space.destroy(c);
    EXPECT_EQ(take(), (Log{"end a c"}));  // the destroyed body is told nothing
    EXPECT_EQ(names(a.touching()), (Log{"b"}));
    EXPECT_EQ(space.bodyCount(), 2u);
    space.step(kDt);
    EXPECT_EQ(take(), Log{});

    // A body made disabled gets its shapes while out of the space and begins only once enabled.
    names_.push_back("d");
    // Created directly because make always enables its bodies. It has to be given its name and its
    // listeners by hand.
    Body& d = space.createBody({{0, 0}, 0, false, kAll, &names_.back()});
    d.addCircle(5);
    listen(d);
    space.step(kDt);
    EXPECT_EQ(take(), Log{});
    d.setEnabled(true);
    space.step(kDt);
    // The new body overlaps both a and b. The order between the two pairs is left open, so the
    // check ignores it.
    EXPECT_THAT(take(), ::testing::UnorderedElementsAre("begin a d", "begin d a", "begin b d", "begin d b"));
}

TEST_F(SpaceTest, RemovingShapesEndsContactsAndAShapelessBodyTouchesNothing) {
    Body& a = make("a", 0, 0);
    make("b", 5, 0);
    // Stands at the same place as a but has no shape, so its name must not turn up in the log.
    make("empty", 0, 0, 0);
    space.step(kDt);
    EXPECT_EQ(take(), (Log{"begin a b", "begin b a"}));
    // The body stays in the space and can be given shapes again; the contact then begins anew at
    // the next step.
    a.removeShapes();
    EXPECT_EQ(take(), (Log{"end a b", "end b a"}));
    a.addCircle(3);
    space.step(kDt);
    EXPECT_EQ(take(), (Log{"begin a b", "begin b a"}));
}

TEST_F(SpaceTest, HandlersMayDestroyBodiesDuringDispatch) {
    // killer touches victim; in the next step it meets self and destroys itself; victim's end handler then
    // destroys a third body. self's begin of killer and killer's pending events must be skipped.
    Body& killer = make("killer", 0, 0, 10);
    Body& victim = make("victim", 14, 0, 5);
    Body& third = make("third", 2000, 0, 5);
    space.step(kDt);
    ASSERT_EQ(take(), (Log{"begin killer victim", "begin victim killer"}));

    // The third body is far from the rest and touches nothing, so its destruction adds no line to
    // the log.
    victim.onEnd.add([&](Body&) { space.destroy(third); });
    killer.onBegin.add([&](Body& other) {
        // Spares the contact with the victim, so only meeting another body sets off the
        // destruction.
        if (&other != &victim) space.destroy(killer);
    });
    // At a distance of 14 with radii of 10 and 5 it touches killer. The late body is 22 from
    // killer, out of reach, but 8 from self, so that pair must still get both its begins.
    Body& self = make("self", -14, 0, 5);
    make("late", -22, 0, 5);
    space.step(kDt);
    EXPECT_THAT(take(), ::testing::UnorderedElementsAre("begin killer self", "end victim killer",
                                                        "begin self late", "begin late self"));
    EXPECT_EQ(names(space.bodies()), (Log{"victim", "self", "late"}));
    EXPECT_EQ(names(self.touching()), (Log{"late"}));
    EXPECT_EQ(victim.touching().size(), 0u);
    // A further step must find no event left over from the destroyed bodies.
    space.step(kDt);
    EXPECT_EQ(take(), Log{});
}

TEST_F(SpaceTest, HandlerDestroyingTheOtherBodySkipsItsSide) {
    Body& a = make("a", 0, 0);
    Body& b = make("b", 5, 0);
    a.onBegin.add([&](Body& other) { space.destroy(other); });
    space.step(kDt);
    // The first body is told of the begin, and destroying the other gives it the end at once. The
    // second line that would have been for b is dropped.
    EXPECT_EQ(take(), (Log{"begin a b", "end a b"}));
    EXPECT_EQ(space.bodyCount(), 1u);
    (void)b;
}

TEST_F(SpaceTest, HandlersMayCreateDisableAndRefilterDuringDispatch) {
    Body& a = make("a", 0, 0);
    Body& b = make("b", 5, 0);
    a.onBegin.add([&](Body& other) {
        // The handler also runs for the body it makes. Without this check that body would be
        // disabled in turn and yet another one made.
        if (name(other) != "b") return;
        other.setEnabled(false);
        make("new", 0, 3);
    });
    space.step(kDt);
    // The disabled body gets neither event: its begin was still waiting, and it is not told of the
    // end of a contact it had not heard of.
    EXPECT_EQ(take(), (Log{"begin a b", "end a b"}));
    space.step(kDt);
    EXPECT_EQ(take(), (Log{"begin a new", "begin new a"}));
    EXPECT_FALSE(b.enabled());
    bool refused = false;
    a.onBegin.add([&](Body&) {
        try {
            // A step during dispatch must be refused. The exception is caught here, as it would
            // otherwise leave through the outer step.
            space.step(kDt);
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    // Brings b back into the space, so that a gets a new begin and the handler above has something
    // to run on.
    b.setEnabled(true);
    space.step(kDt);
    EXPECT_TRUE(refused);
}

TEST_F(SpaceTest, AThrowingHandlerLeavesTheRestForTheNextDispatch) {
    Body& a = make("a", 0, 0);
    make("b", 5, 0);
    bool thrown = false;
    a.onBegin.add([&](Body&) {
        // Exchange returns the old value, so the first call throws and later calls pass.
        if (!std::exchange(thrown, true)) throw std::runtime_error("Error: boom");
    });
    EXPECT_THROW(space.step(kDt), std::runtime_error);
    // The flag must be cleared even when a handler throws, or the next step would be refused as a
    // nested one. The begin meant for b stays queued and arrives with that step.
    EXPECT_FALSE(space.dispatching());
    EXPECT_EQ(take(), (Log{"begin a b"}));
    space.step(kDt);
    EXPECT_EQ(take(), (Log{"begin b a"}));
}

TEST_F(SpaceTest, GrowingCircleKeepsItsContact) {
    Body& punch = make("punch", 0, 0, 40);
    make("near", 45, 0, 10);
    make("far", 250, 0, 10);
    space.step(kDt);
    EXPECT_EQ(take(), (Log{"begin punch near", "begin near punch"}));
    // The far circle is reached when the radius passes about 240. The near one overlaps from the
    // beginning, and resizing must not make its contact end and begin again.
    for (float r = 40; r <= 300; r += 10) {
        punch.setCircleRadius(0, r);
        space.step(kDt);
    }
    EXPECT_EQ(take(), (Log{"begin punch far", "begin far punch"}));
    EXPECT_FLOAT_EQ(punch.circleRadius(0), 300);
    punch.setCircleRadius(0, 40);
    space.step(kDt);
    EXPECT_EQ(take(), (Log{"end punch far", "end far punch"}));
    // Index 1 is refused because the body has a single shape, and a negative radius is refused
    // even for a valid index.
    EXPECT_THROW(punch.setCircleRadius(1, 5), std::out_of_range);
    EXPECT_THROW(punch.setCircleRadius(0, -1), std::invalid_argument);
}

TEST_F(SpaceTest, RefilterAtRunTimeBeginsAndEndsAtTheNextStep) {
    // The masks agree in one direction only: piece has category 2, which power accepts, but power
    // has category 1, while piece accepts 4.
    Body& power = make("power", 0, 0, 10, {1, 2});
    make("piece", 5, 0, 10, {2, 4});
    space.step(kDt);
    EXPECT_EQ(take(), Log{});
    power.setCategories(4);  // changes side
    space.step(kDt);
    EXPECT_EQ(take(), (Log{"begin power piece", "begin piece power"}));
    // Unlike disabling, a filter change reports nothing until the next step.
    power.setMask(8);
    EXPECT_EQ(take(), Log{});
    space.step(kDt);
    EXPECT_EQ(take(), (Log{"end power piece", "end piece power"}));

    // Re-filtering from a handler ends the contact at the next step.
    power.onBegin.add([&](Body&) { power.setMask(0); });
    // A mask of 2 accepts piece again. The handler clears the mask during the begin, yet piece
    // still receives its own begin before the ends of the next step.
    power.setMask(2);
    space.step(kDt);
    EXPECT_EQ(take(), (Log{"begin power piece", "begin piece power"}));
    space.step(kDt);
    EXPECT_EQ(take(), (Log{"end power piece", "end piece power"}));
}

TEST_F(SpaceTest, PointQueriesReturnEachBodyOnceWithTheFilterBothWays) {
    Body& tiles = make("tiles", 0, 0, 0, {1, 2});
    // Both shapes cover the origin, so a query there meets the body twice and must list it once.
    tiles.addBox(20, 20, {0, 0});
    tiles.addCircle(5, {0, 0});
    // Its mask of 0 does not accept the finger's category, so it stays out of the results although
    // the finger's mask accepts it.
    make("listensOnly", 0, 0, 10, {1, 0});
    make("other", 0, 0, 10, {4, 2});
    make("away", 100, 0, 10, {1, 2});
    const InteractionFilter finger{2, 1 | 4};
    EXPECT_EQ(names(space.pointQuery({0, 0}, finger)), (Log{"tiles", "other"}));
    // The corner of the box reaches (10, 10), while this point is about 12.7 from the centre and
    // so outside the circles of radius 10.
    EXPECT_EQ(names(space.pointQuery({9, 9}, finger)), (Log{"tiles"}));
    EXPECT_EQ(names(space.pointQuery({0, 0}, {2, 4})), (Log{"other"}));
    EXPECT_EQ(names(space.pointQuery({0, 0}, {0, 0})), Log{});
    EXPECT_EQ(names(space.pointQuery({50, 0}, finger)), Log{});
    EXPECT_EQ(names(space.aabbQuery({-1, -1}, {101, 1}, finger)), (Log{"tiles", "other", "away"}));
}

TEST_F(SpaceTest, TransformUsesDegreesClockwiseOnScreen) {
    // A long thin box along x, turned 90 degrees clockwise with y downwards, points down the screen.
    Body& bar = make("bar", 0, 0, 0);
    // The box spans x from 0 to 100 and y from -2 to 2. Turned clockwise it covers y from 0 to
    // 100, so (0, 80) is inside; a turn the other way would put it at negative y.
    bar.addBox(100, 4, {50, 0});
    bar.setAngle(90);
    EXPECT_FLOAT_EQ(bar.angle(), 90);
    EXPECT_TRUE(bar.testPoint({0, 80}));
    EXPECT_FALSE(bar.testPoint({80, 0}));
}

struct PolygonCase {
    const char* label;
    std::vector<PhysicsVec> vertices;
    const char* message;  // empty for valid input
};

TEST_F(SpaceTest, PolygonsAreValidated) {
    // The pentagram turns the same way at each corner, so comparing the signs of the turns is not
    // enough to reject it. The dart and the self-crossing shape have turns of both signs.
    const PolygonCase cases[] = {
        {"triangle, screen winding", {{0, 0}, {10, 0}, {0, 10}}, ""},
        {"pentagon, other winding", {{0, 0}, {0, 10}, {5, 14}, {10, 10}, {10, 0}}, ""},
        {"collinear middle point", {{0, 0}, {5, 0}, {10, 0}, {10, 10}}, ""},
        {"two points", {{0, 0}, {1, 1}}, "3 to 8 vertices"},
        {"nine points", std::vector<PhysicsVec>(9, {0, 0}), "3 to 8 vertices"},
        {"not finite", {{0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {0, 1}}, "finite"},
        {"coincident", {{0, 0}, {10, 0}, {10, 0}, {0, 10}}, "coincide"},
        {"all on a line", {{0, 0}, {5, 5}, {10, 10}}, "degenerate"},
        {"dart", {{0, 0}, {10, 5}, {0, 10}, {3, 5}}, "not convex"},
        {"self-crossing", {{0, 0}, {10, 10}, {10, 0}, {0, 14}}, "not convex"},
        {"pentagram", {{0, -10}, {6, 8}, {-9.5f, -3}, {9.5f, -3}, {-6, 8}}, "not convex"},
    };
    Body& body = make("poly", 0, 0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (*c.message == 0) {
            EXPECT_NO_THROW(body.addPolygon(c.vertices));
            continue;
        }
        try {
            body.addPolygon(c.vertices);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            // Looks for a part of the text, so the rest of the wording may change. An exception of
            // another type is not caught and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Counts the three valid polygons, which shows that a refused one leaves no shape behind.
    EXPECT_EQ(body.shapeCount(), 3u);
}

TEST_F(SpaceTest, DestroyedBodyRefusesUseUntilFreed) {
    Body& a = make("a", 0, 0);
    Body& b = make("b", 5, 0);
    bool refused = false;
    a.onBegin.add([&](Body& other) {
        space.destroy(other);
        // The reference can still be asked whether the body is alive while the handler runs, but
        // changing the body throws.
        EXPECT_FALSE(other.alive());
        try {
            other.setPosition(1, 1);
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    space.step(kDt);
    EXPECT_TRUE(refused);
    EXPECT_THROW(a.setCircleRadius(3, 1), std::out_of_range);
    Space other;
    // Body a still lives in the first space, so a space that does not own it must refuse to
    // destroy it.
    EXPECT_THROW(other.destroy(a), std::invalid_argument);
    (void)b;
}

}  // namespace
