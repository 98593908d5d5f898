/*
 * Compares the game's catalogue of physics bodies with a table of published values and checks the
 * lookups by name. The catalogue keeps shapes relative to each body's anchor, while the table
 * gives boxes and anchors in image pixels, so the tests add or subtract the anchor before
 * comparing. The helpers cross() and signedArea() judge the winding and convexity of polygons. The
 * lookup tests cover copies, unknown names and the rule that the catalogue is built once per
 * process, whichever call comes first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "game/physics/MissingBodyError.hpp"
#include "game/physics/PhysicsData.hpp"

namespace {

using game::BodyShape;
using game::CircleShape;
using game::PhysicsData;
using game::PolygonShape;
using game::ShapeBody;
using game::Vector2D;

// The published values are rounded to two decimals.
constexpr double ROUNDED = 0.005 + 1e-9;

// One row for each body. Circles and polygons are listed apart, so the row fixes the order within
// each kind but not how the two are mixed in the body.
struct Expected {
    const char* name;
    std::vector<double> radii;       // circles, in order
    std::vector<std::size_t> sides;  // polygons, in order
    std::vector<double> box;         // x0, y0, x1, y1 in image pixels; empty without shapes
    // In image pixels, like the box; subtracting it from an image position gives the stored
    // position.
    Vector2D anchor;
    // True if the anchor is the area centroid of the shapes, which is then checked closely. False
    // leaves the relation unchecked.
    bool centreOfMass;
};

const std::vector<Expected>& expectedBodies() {
    // A row can be checked by hand. For pe_roboto_copter the box runs from 1.6 to 13.6 and from 6
    // to 18, so the circle has radius 6 and centre (7.6, 12). With the anchor at (7.4, 9.6) the
    // stored centre is (0.2, 2.4). Rows without shapes, such as pe_daddy, have three empty lists
    // but still an anchor.
    static const std::vector<Expected> table = {
        {"pe_adorn_factory_door", {}, {4}, {31, 8, 89, 28}, {60, 18}, true},
        {"pe_adorn_stone", {12}, {}, {0.93, -0.2, 24.93, 23.8}, {12.93, 11.8}, true},
        {"pe_adorn_temple_pillar", {10}, {}, {-0.5, 10.7, 19.5, 30.7}, {9.5, 20.7}, true},
        {"pe_adorn_tree", {16}, {}, {4.29, 4.13, 36.29, 36.13}, {21.24, 31.33}, false},
        {"pe_altar_base", {}, {4}, {15, 0, 53, 30}, {34, 15}, true},
        {"pe_altar_button", {14.04}, {}, {-1.04, 1.46, 27.04, 29.54}, {13.16, 15.33}, false},
        {"pe_bombballfloating", {10}, {}, {1, 1, 21, 21}, {11, 11}, true},
        {"pe_boss_crab", {16}, {3, 3}, {16, 11, 88, 49}, {50.81, 27.55}, true},
        {"pe_boss_crab_claw", {}, {5}, {13, 31, 86, 92}, {33.96, 29.86}, false},
        {"pe_boss_crab_cockpit", {}, {}, {}, {15, 18}, false},
        {"pe_boss_crab_projectile_claw", {}, {5}, {13, 31, 86, 92}, {44.66, 64.93}, true},
        {"pe_daddy", {}, {}, {}, {20, 36.5}, false},
        {"pe_daddy_flying_saucer_base1", {33}, {}, {5.14, 5.14, 71.14, 71.14}, {38, 38}, false},
        {"pe_daddy_flying_saucer_base2", {60}, {}, {5.5, 5.5, 125.5, 125.5}, {65, 65}, false},
        {"pe_daddy_flying_saucer_base3", {106}, {}, {0.5, 0.5, 212.5, 212.5}, {106.5, 106.5}, true},
        {"pe_daddy_flying_saucer_cockpit", {}, {5}, {0, 0, 30, 52}, {15, 25.5}, false},
        {"pe_daddy_flying_saucer_engine", {9.06}, {}, {0.46, 0.44, 18.57, 18.56}, {9.51, 9.5}, true},
        {"pe_daddy_flying_saucer_runaway", {}, {5}, {0, 0, 30, 51}, {15.06, 28.92}, true},
        {"pe_daddy_hand_finger", {16}, {}, {72.67, 169.33, 104.67, 201.33}, {89.5, 187}, false},
        {"pe_daddy_hand_punch", {50.01}, {}, {37.99, 129.32, 138.01, 229.34}, {89.5, 187}, false},
        {"pe_daddy_rock_machine_base", {}, {4, 3, 3}, {11, 10, 90, 57}, {50, 24.5}, false},
        {"pe_daddy_rock_machine_laser_gun", {6}, {}, {-0.44, 0.33, 11.56, 12.33}, {5.56, 6.33}, true},
        {"pe_daddy_rock_machine_shield", {}, {4}, {22, 26, 88, 47}, {55, 24.5}, false},
        {"pe_daddy_rock_machine_wheel", {}, {4}, {1, 0, 14, 19}, {8, 9.5}, false},
        {"pe_daddy_saw_circle", {18}, {}, {3.78, 4.22, 39.78, 40.22}, {22, 22}, false},
        {"pe_daddy_saw_cockpit", {}, {4}, {23, 22, 67, 58}, {45, 0}, false},
        {"pe_daddy_saw_long", {}, {3, 3}, {8, 6, 68, 15}, {37, 10}, false},
        {"pe_daddy_saw_protection", {}, {4}, {15, 3, 75, 61}, {45, 0}, false},
        {"pe_daddy_saw_safeground", {}, {4, 4, 4}, {0, 0, 160, 81}, {80, 0}, false},
        {"pe_daddy_saw_short", {}, {3}, {13, 5, 42, 15}, {7, 10}, false},
        {"pe_daddy_saw_wall", {}, {4, 4, 4}, {4, 0, 86, 86}, {45, 0}, false},
        {"pe_dude1", {6}, {}, {4.75, 20.25, 16.75, 32.25}, {10.75, 26.25}, true},
        {"pe_genius_button_shield", {18}, {}, {0, 0.4, 36, 36.4}, {18, 18.4}, true},
        {"pe_hideout_hole", {8}, {}, {7.5, 7.8, 23.5, 23.8}, {15.5, 15.8}, true},
        {"pe_zav", {9}, {}, {13.89, 17.44, 31.89, 35.44}, {22.5, 24}, false},
        {"pe_zav_finger", {}, {4}, {1, 36, 32, 520}, {17.5, 110}, false},
        {"pe_laser_vase", {10}, {}, {0, 7.78, 20, 27.78}, {10, 17.78}, true},
        {"pe_mole", {9}, {}, {14, 12.8, 32, 30.8}, {22.8, 21.8}, false},
        {"pe_power_red_explosion", {67}, {}, {-0.4, 0.6, 133.6, 134.6}, {66.6, 67.6}, true},
        {"pe_power_red_missile", {12.04}, {}, {0.18, 0.18, 24.26, 24.26}, {12.22, 12.22}, true},
        {"pe_power_square_explosion", {25.02}, {}, {0.98, 1.23, 51.02, 51.27}, {26, 26.25}, true},
        {"pe_power_std_laser", {}, {4}, {9, 0, 14, 281}, {11.5, 0}, false},
        {"pe_power_thunder_rat", {7}, {}, {3, 6.4, 17, 20.4}, {9.93, 12}, false},
        {"pe_power_yellow_tempest", {10}, {}, {0, -0.22, 20, 19.78}, {10, 9.78}, true},
        {"pe_projectile_blue_light_bolt", {3}, {}, {-0.5, 9.6, 5.5, 15.6}, {2.5, 12.6}, true},
        {"pe_projectile_blue_light_wave", {}, {4}, {0, 1, 50, 25}, {24.78, 14.63}, true},
        {"pe_projectile_green_leaf", {3}, {}, {-0.48, 3.46, 5.52, 9.46}, {2.52, 6.46}, true},
        {"pe_projectile_medium_plasma_shot", {7.28}, {}, {0.17, 0.27, 14.73, 14.83}, {7.45, 7.55}, true},
        {"pe_projectile_red_flame", {3}, {}, {2, 3.95, 8, 9.95}, {5, 6.95}, true},
        {"pe_projectile_small_plasma_shot", {2.83}, {}, {-0.26, -0.4, 5.4, 5.26}, {2.57, 2.43}, true},
        {"pe_projectile_yellow_electric_bolt", {3}, {}, {-0.55, 7.55, 5.45, 13.55}, {2.45, 10.55}, true},
        {"pe_roboto_brawny", {}, {4}, {1, 1, 59, 58}, {30, 29.5}, true},
        {"pe_roboto_brawny_arm_left", {16, 13}, {4, 4}, {1, 0.4, 66.6, 78}, {31, 16}, false},
        {"pe_roboto_brawny_arm_right", {16.12, 13}, {4, 4}, {1, 0.28, 67, 78}, {36, 16}, false},
        {"pe_roboto_catapult", {}, {4}, {2, 4, 20, 37}, {11, 20.18}, true},
        {"pe_roboto_conveyer_1x1", {}, {4}, {0, 0, 23, 22}, {11.5, 11}, true},
        {"pe_roboto_conveyer_1x2", {}, {4}, {0, 0, 46, 22}, {23, 11}, true},
        {"pe_roboto_conveyer_3x1", {}, {4}, {0, 0, 23, 69}, {11.5, 34.5}, true},
        {"pe_roboto_copter", {6}, {}, {1.6, 6, 13.6, 18}, {7.4, 9.6}, false},
        {"pe_roboto_laser", {}, {4}, {4, 3, 19, 24}, {11.5, 8.7}, false},
        {"pe_roboto_pizza", {9}, {}, {0.9, 1.11, 18.9, 19.11}, {10, 10}, false},
        {"pe_roboto_pizza_gun", {4}, {}, {6, 4.41, 14, 12.41}, {10, 10}, false},
        {"pe_roboto_snake_ring_gunner", {7}, {}, {0.45, 0.45, 14.45, 14.45}, {7.45, 7.45}, true},
        {"pe_roboto_snake_ring_head", {}, {4}, {0, 10, 17, 34}, {8.5, 22}, true},
        {"pe_roboto_sniffer", {7}, {}, {-0.5, 1.67, 13.5, 15.67}, {6.5, 8.67}, true},
        {"pe_roboto_suicide", {8}, {}, {1.87, 13.67, 17.87, 29.67}, {9.87, 21.67}, true},
        {"pe_roboto_turret", {12}, {}, {0.6, 1.8, 24.6, 25.8}, {12.6, 13.8}, true},
        {"pe_roboto_whale", {15, 16.03}, {3}, {1, 8, 139.75, 53}, {44.14, 40}, false},
        {"pe_sarcophagus", {}, {4, 3, 4, 4, 4}, {-4, -13, 186, 314}, {90, 175}, false},
        {"pe_sarcophagus_prologue", {}, {4, 3, 3, 4, 4, 4}, {24, 161, 156, 294}, {90, 175}, false},
        {"pe_sarcophagus_wall", {}, {4}, {0, 0, 29, 22}, {14.5, 11}, true},
        {"pe_space_trespasser", {6}, {}, {1.75, -1, 13.75, 11}, {7.75, 5}, true},
        {"pe_std_gun", {}, {4}, {1, 0, 6, 16}, {3.5, 3.5}, false},
        {"pe_tsunami_stone", {}, {5}, {0, 8.8, 20, 39}, {10, 36}, false},
        {"pe_volcano_hole", {}, {}, {}, {22.8, 21.8}, false},
        {"pe_volcano_safeground_small", {}, {4}, {8, 7, 38, 37}, {23, 22.5}, false},
    };
    return table;
}

// The sign tells which way the path o, a, b turns, and zero means that the three lie on one line.
// For (2, 2), (2, 0), (0, 0) the result is 0 * -2 - (-2 * -2) = -4, the negative turn that the
// catalogue's polygons must have.
double cross(const Vector2D& o, const Vector2D& a, const Vector2D& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Half the sum of the edge products (shoelace formula), with the modulo closing the last edge back
// to the first vertex. The box (2, 2), (2, 0), (0, 0), (0, 2) gives (-4 + 0 + 0 - 4) / 2 = -4:
// area 4, negative winding. The allocator is spelled out because it is part of the vector's type.
double signedArea(const std::vector<Vector2D, eng::RecyclingAllocator<Vector2D>>& v) {
    double a2 = 0;
    for (std::size_t i = 0; i < v.size(); ++i)
        a2 += v[i].x * v[(i + 1) % v.size()].y - v[(i + 1) % v.size()].x * v[i].y;
    return a2 / 2;
}

// Compares the names in both directions and the totals, so a body that is missing, added or
// renamed shows up even where the per-body check would not look.
TEST(PhysicsDataCatalogue, HoldsEveryBodyOfTheGameWithTheirShapeCounts) {
    const auto& all = PhysicsData::catalogue();
    ASSERT_EQ(all.size(), 76u);
    std::set<std::string> expectedNames;
    // The self check goes through the table only, so a catalogue entry without a row would escape
    // it; comparing the two sets closes that gap.
    for (const Expected& e : expectedBodies()) expectedNames.insert(e.name);
    std::set<std::string> names;
    std::size_t circles = 0;
    std::size_t polygons = 0;
    std::size_t massAnchored = 0;
    for (const auto& [name, pair] : all) {
        names.insert(name);
        // The conditional yields one of the two counters itself, not a copy, so the increment acts
        // on the chosen one. Whatever is not a circle counts as a polygon.
        for (const BodyShape& s : pair.body.shapes)
            (std::holds_alternative<CircleShape>(s) ? circles : polygons)++;
    }
    // Each flag adds 0 or 1. This counts the table's own rows, so it guards against a flag changed
    // by accident; whether the anchors really are centroids is tested per body below.
    for (const Expected& e : expectedBodies()) massAnchored += e.centreOfMass;
    EXPECT_EQ(names, expectedNames);
    EXPECT_EQ(circles, 45u);
    EXPECT_EQ(polygons, 54u);
    EXPECT_EQ(massAnchored, 38u);
}

// Every body keeps the kind, counts, radii, bounding box and anchor it is published with, and every polygon
// is a proper convex polygon in the catalogue's winding.
TEST(PhysicsDataCatalogue, SelfCheckOfEveryBody) {
    for (const Expected& e : expectedBodies()) {
        // Adds the body's name to any failure inside this pass of the loop.
        SCOPED_TRACE(e.name);
        const auto it = PhysicsData::catalogue().find(e.name);
        // Has to be fatal, because the iterator is dereferenced next.
        ASSERT_NE(it, PhysicsData::catalogue().end());
        const ShapeBody& body = it->second.body;
        const Vector2D anchor = it->second.anchor;
        // Catalogue bodies are templates lying at the origin.
        EXPECT_EQ(body.position, Vector2D(0, 0));
        // The tolerance is half a unit of the second decimal plus a tiny allowance for
        // floating-point error.
        EXPECT_NEAR(anchor.x, e.anchor.x, ROUNDED);
        EXPECT_NEAR(anchor.y, e.anchor.y, ROUNDED);

        std::vector<double> radii;
        std::vector<std::size_t> sides;
        std::vector<BodyShape> inImage;  // the shapes back in image pixels
        // Starting from the infinities lets the first shape set all four limits without a special
        // case.
        double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        // Taken by value on purpose: the shape is moved back to image pixels below, and the
        // catalogue must stay as it is.
        for (BodyShape shape : body.shapes) {
            if (auto* c = std::get_if<CircleShape>(&shape)) {
                radii.push_back(c->radius);
                EXPECT_GT(c->radius, 1.0);
                // Undoes the shift to the anchor. The copter's stored centre (0.2, 2.4) plus its
                // anchor (7.4, 9.6) is (7.6, 12) again.
                c->centre = {c->centre.x + anchor.x, c->centre.y + anchor.y};
                // A circle reaches its radius beyond the centre on each side, whereas a polygon's
                // limits are simply those of its vertices.
                x0 = std::min(x0, c->centre.x - c->radius);
                y0 = std::min(y0, c->centre.y - c->radius);
                x1 = std::max(x1, c->centre.x + c->radius);
                y1 = std::max(y1, c->centre.y + c->radius);
            } else {
                auto& v = std::get<PolygonShape>(shape).vertices;
                sides.push_back(v.size());
                for (Vector2D& p : v) {
                    p = {p.x + anchor.x, p.y + anchor.y};
                    x0 = std::min(x0, p.x);
                    y0 = std::min(y0, p.y);
                    x1 = std::max(x1, p.x);
                    y1 = std::max(y1, p.y);
                }
                ASSERT_GE(v.size(), 3u);
                ASSERT_LE(v.size(), 5u);
                // Counter-clockwise on screen with y down is a negative shoelace area in these coordinates.
                EXPECT_LT(signedArea(v), -1.0);
                for (std::size_t i = 0; i < v.size(); ++i) {
                    // Every three neighbouring vertices must turn the same way. The corner being
                    // judged is the middle one, which is why the message names i + 1. A value near
                    // zero would mean three vertices on one line.
                    EXPECT_LT(cross(v[i], v[(i + 1) % v.size()], v[(i + 2) % v.size()]), -1e-6)
                        << "not strictly convex at vertex " << (i + 1) % v.size();
                }
            }
            inImage.push_back(shape);
        }
        // Fatal, since the loop below indexes both lists with the same i.
        ASSERT_EQ(radii.size(), e.radii.size());
        for (std::size_t i = 0; i < radii.size(); ++i) EXPECT_NEAR(radii[i], e.radii[i], ROUNDED);
        EXPECT_EQ(sides, e.sides);
        // Without shapes the limits are still infinite and cannot be compared, so the pass ends
        // here. The anchor has been checked already.
        if (e.box.empty()) {
            EXPECT_TRUE(body.shapes.empty());
            continue;
        }
        EXPECT_NEAR(x0, e.box[0], ROUNDED);
        EXPECT_NEAR(y0, e.box[1], ROUNDED);
        EXPECT_NEAR(x1, e.box[2], ROUNDED);
        EXPECT_NEAR(y1, e.box[3], ROUNDED);
        if (e.centreOfMass) {
            // Computed from the shapes in image pixels, because about the anchor the result would
            // be near zero instead of the anchor itself.
            const Vector2D com = PhysicsData::centreOfMass(inImage);
            // Much stricter than the rounded comparison above: both sides come from the unrounded
            // shapes, so only calculation error may remain.
            EXPECT_NEAR(anchor.x, com.x, 1e-9);
            EXPECT_NEAR(anchor.y, com.y, 1e-9);
        }
    }
}

TEST(PhysicsDataCatalogue, CentreOfMassWeighsShapesByArea) {
    // A 2 x 2 box (area 4) at x 0..2 and a unit circle (area pi) at x 10: the centroid lies between, nearer
    // the box.
    const std::vector<BodyShape> shapes = {PolygonShape{{{2, 2}, {2, 0}, {0, 0}, {0, 2}}},
                                           CircleShape{{10, 1}, 1}};
    const Vector2D com = PhysicsData::centreOfMass(shapes);
    // (4 * 1 + 31.42) / (4 + 3.14) is about 4.96, below the plain midpoint of 5.5 because the box
    // has the larger area.
    EXPECT_NEAR(com.x, (4 * 1 + M_PI * 10) / (4 + M_PI), 1e-12);
    // Both shapes are centred on y = 1, so the weights have no influence here.
    EXPECT_NEAR(com.y, 1, 1e-12);
    // No shapes means no area to divide by; the result is the origin, not a NaN.
    EXPECT_EQ(PhysicsData::centreOfMass({}), Vector2D(0, 0));
}

// The four bodies published in full, exactly: shapes about the anchor.
TEST(PhysicsDataCatalogue, BodiesGivenInFull) {
    // Returns a copy of the vertices. An index out of range or a shape that is not a polygon
    // throws, which fails the test.
    const auto vertices = [](const ShapeBody& b, std::size_t i) {
        return std::get<PolygonShape>(b.shapes.at(i)).vertices;
    };
    // Takes the wanted vertices in image pixels and subtracts the anchor itself, so the published
    // numbers can be written down unchanged. Order matters, as vertices are compared index by
    // index. A wrong count leaves only this lambda.
    const auto near = [](const auto& got, std::vector<Vector2D> want, Vector2D anchor) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, want[i].x - anchor.x, 1e-12) << "vertex " << i;
            EXPECT_NEAR(got[i].y, want[i].y - anchor.y, 1e-12) << "vertex " << i;
        }
    };

    EXPECT_EQ(PhysicsData::getAnchor("pe_roboto_copter"), Vector2D(7.4, 9.6));
    // Must be a named object, because the circle below is a reference into it.
    const ShapeBody copter = PhysicsData::getBody("pe_roboto_copter");
    ASSERT_EQ(copter.shapes.size(), 1u);
    const auto& rotor = std::get<CircleShape>(copter.shapes[0]);
    EXPECT_EQ(rotor.radius, 6);
    // The image centre (7.6, 12) minus the anchor (7.4, 9.6).
    EXPECT_NEAR(rotor.centre.x, 0.2, 1e-12);
    EXPECT_NEAR(rotor.centre.y, 2.4, 1e-12);

    const Vector2D brawnyAnchor = PhysicsData::getAnchor("pe_roboto_brawny");
    // This anchor is a centre of mass and thus a calculated value, so it gets a tolerance. For a
    // rectangle it is the middle: (1 + 59) / 2 = 30 and (1 + 58) / 2 = 29.5.
    EXPECT_NEAR(brawnyAnchor.x, 30, 1e-12);
    EXPECT_NEAR(brawnyAnchor.y, 29.5, 1e-12);
    const ShapeBody brawny = PhysicsData::getBody("pe_roboto_brawny");
    ASSERT_EQ(brawny.shapes.size(), 1u);
    near(vertices(brawny, 0), {{59, 58}, {59, 1}, {1, 1}, {1, 58}}, {30, 29.5});

    const Vector2D rockAnchor = PhysicsData::getAnchor("pe_daddy_rock_machine_base");
    // Compared exactly, as this anchor is given directly and not derived from the shapes.
    EXPECT_EQ(rockAnchor, Vector2D(50, 24.5));
    const ShapeBody rock = PhysicsData::getBody("pe_daddy_rock_machine_base");
    ASSERT_EQ(rock.shapes.size(), 3u);
    near(vertices(rock, 0), {{32, 10}, {38, 57}, {61, 57}, {66, 10}}, rockAnchor);
    near(vertices(rock, 1), {{39, 10}, {11, 24}, {36, 38}}, rockAnchor);
    near(vertices(rock, 2), {{61, 10}, {64, 37}, {90, 25}}, rockAnchor);

    const Vector2D armAnchor = PhysicsData::getAnchor("pe_roboto_brawny_arm_right");
    EXPECT_EQ(armAnchor, Vector2D(36, 16));
    const ShapeBody arm = PhysicsData::getBody("pe_roboto_brawny_arm_right");
    ASSERT_EQ(arm.shapes.size(), 4u);
    const auto& shoulder = std::get<CircleShape>(arm.shapes[0]);
    // The full value behind the 16.12 in the table; it must be stored without rounding.
    EXPECT_EQ(shoulder.radius, 16.1245154965971);
    EXPECT_NEAR(shoulder.centre.x, 0, 1e-12);
    EXPECT_NEAR(shoulder.centre.y, 0.4, 1e-12);
    const auto& fist = std::get<CircleShape>(arm.shapes[1]);
    EXPECT_EQ(fist.radius, 13);
    // The fist lies at (14, 52.4) in the image, which is (-22, 36.4) from the anchor.
    EXPECT_NEAR(fist.centre.x, 14 - 36, 1e-12);
    EXPECT_NEAR(fist.centre.y, 52.4 - 16, 1e-12);
    // The two circles occupy the first places, so the polygons start at index 2.
    near(vertices(arm, 2), {{22, 20}, {11, 42}, {23, 48}, {35, 29}}, armAnchor);
    near(vertices(arm, 3), {{8, 64}, {64, 78}, {67, 69}, {26, 52}}, armAnchor);
}

// Extremes of one body's shapes about its origin: x0, y0, x1, y1.
std::vector<double> extent(const ShapeBody& body) {
    // Meant for bodies made of polygons: a circle would make std::get throw, and a body without
    // shapes returns the infinities unchanged.
    std::vector<double> e = {INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const BodyShape& s : body.shapes) {
        for (const Vector2D& p : std::get<PolygonShape>(s).vertices) {
            e = {std::min(e[0], p.x), std::min(e[1], p.y), std::max(e[2], p.x), std::max(e[3], p.y)};
        }
    }
    return e;
}

TEST(PhysicsDataLookup, EdgeCases) {
    // A body without shapes still has its anchor.
    EXPECT_TRUE(PhysicsData::getBody("pe_daddy").shapes.empty());
    EXPECT_EQ(PhysicsData::getAnchor("pe_daddy"), Vector2D(20, 36.5));

    // A centre-of-mass anchor puts a single circle on the origin.
    const ShapeBody bomb = PhysicsData::getBody("pe_bombballfloating");
    ASSERT_EQ(bomb.shapes.size(), 1u);
    // The comparison is exact, so the centroid of a lone circle must be its own centre without any
    // rounding error.
    EXPECT_EQ(std::get<CircleShape>(bomb.shapes[0]), (CircleShape{{0, 0}, 10}));
    EXPECT_EQ(PhysicsData::getAnchor("pe_bombballfloating"), Vector2D(11, 11));

    // Anchors outside every shape: the cockpit hangs 22 px below its anchor, the laser 281 px down from it.
    EXPECT_EQ(PhysicsData::getAnchor("pe_daddy_saw_cockpit"), Vector2D(45, 0));
    // Index 1 is the smallest y. The image box starts at y = 22 and the anchor has y = 0, so 22
    // remains.
    EXPECT_EQ(extent(PhysicsData::getBody("pe_daddy_saw_cockpit"))[1], 22);
    // In the image the laser spans x 9 to 14 with its anchor at 11.5, which gives 2.5 to either
    // side.
    EXPECT_EQ(extent(PhysicsData::getBody("pe_power_std_laser")), (std::vector<double>{-2.5, 0, 2.5, 281}));

    // The claw on the boss and the thrown claw share their polygon in image pixels, not their anchors.
    const Vector2D onBoss = PhysicsData::getAnchor("pe_boss_crab_claw");
    const Vector2D thrown = PhysicsData::getAnchor("pe_boss_crab_projectile_claw");
    // Exact for the claw on the boss, whose anchor is given; the thrown claw's anchor is a
    // centroid and is known here only to two decimals.
    EXPECT_EQ(onBoss, Vector2D(33.96, 29.86));
    EXPECT_NEAR(thrown.x, 44.66, ROUNDED);
    EXPECT_NEAR(thrown.y, 64.93, ROUNDED);
    // Has to be a copy: the body returned by getBody() is a temporary that is gone after this
    // statement.
    const auto a = std::get<PolygonShape>(PhysicsData::getBody("pe_boss_crab_claw").shapes.at(0)).vertices;
    const auto b =
        std::get<PolygonShape>(PhysicsData::getBody("pe_boss_crab_projectile_claw").shapes.at(0)).vertices;
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Adding each claw's own anchor brings both back to the same image position.
        EXPECT_NEAR(a[i].x + onBoss.x, b[i].x + thrown.x, 1e-9);
        EXPECT_NEAR(a[i].y + onBoss.y, b[i].y + thrown.y, 1e-9);
    }
}

// Changes one copy at every depth and then looks at another copy, at a new lookup and at the
// catalogue itself. Sharing at any level would show in one of them.
TEST(PhysicsDataLookup, CopiesShareNothing) {
    const ShapeBody pristine = PhysicsData::getBody("pe_roboto_brawny_arm_left");
    ShapeBody first = PhysicsData::getBody("pe_roboto_brawny_arm_left");
    const ShapeBody second = PhysicsData::getBody("pe_roboto_brawny_arm_left");
    // The copies must be equal before the changes, or the comparisons afterwards would prove
    // little.
    ASSERT_EQ(first, second);

    first.position = {100, 200};
    std::get<CircleShape>(first.shapes[0]).radius = 99;
    // The deepest level. If copies shared their vertex storage, this change would reach the
    // others; index 2 is the first polygon after two circles.
    std::get<PolygonShape>(first.shapes[2]).vertices[0].x += 5;
    first.shapes.pop_back();

    EXPECT_EQ(second, pristine);
    EXPECT_EQ(PhysicsData::getBody("pe_roboto_brawny_arm_left"), pristine);
    EXPECT_EQ(PhysicsData::catalogue().at("pe_roboto_brawny_arm_left").body, pristine);

    // Anchors are handed out as copies too, so changing one leaves the next lookup alone.
    Vector2D anchor = PhysicsData::getAnchor("pe_roboto_brawny_arm_left");
    anchor.x = -1;
    EXPECT_NE(anchor, PhysicsData::getAnchor("pe_roboto_brawny_arm_left"));
    EXPECT_EQ(PhysicsData::getAnchor("pe_roboto_brawny_arm_left"), Vector2D(31, 16));
}

TEST(PhysicsDataLookup, MissingNamesRaiseTheirError) {
    // Under ctest each case runs in a fresh process, so this may also be the very first lookup.
    EXPECT_LE(PhysicsData::buildCount(), 1u);
    // Lookup is by exact name: different case, a trailing blank, a bare prefix, an empty string
    // and a missing prefix must all fail.
    const std::vector<std::string> missing = {"pe_nothing", "PE_DADDY", "pe_Daddy", "pe_daddy ",
                                              "pe_",        "",         "daddy"};
    for (const std::string& name : missing) {
        SCOPED_TRACE(name);
        const std::string text = "Error: Body with name '" + name + "' does not exist";
        try {
            PhysicsData::getBody(name);
            // Reached only if nothing was thrown; without it, a lookup that wrongly succeeds would
            // pass unnoticed.
            ADD_FAILURE() << "getBody did not throw";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), text);
        }
        try {
            PhysicsData::getAnchor(name);
            ADD_FAILURE() << "getAnchor did not throw";
        } catch (const game::MissingBodyError& e) {
            EXPECT_EQ(e.what(), text);
        }
    }
    // The failed lookups built the catalogue once and changed nothing in it.
    EXPECT_EQ(PhysicsData::buildCount(), 1u);
    EXPECT_EQ(PhysicsData::catalogue().size(), 76u);
}

TEST(PhysicsDataLookup, BuildsOnceWhicheverLookupComesFirst) {
    PhysicsData::getAnchor("pe_mole");
    // Holds in a fresh process, where the anchor lookup triggers the build, and equally after
    // other tests, since the count does not grow again.
    EXPECT_EQ(PhysicsData::buildCount(), 1u);
    // Another 152 lookups, two for each of the 76 bodies, must not build anything again.
    for (const Expected& e : expectedBodies()) {
        PhysicsData::getBody(e.name);
        PhysicsData::getAnchor(e.name);
    }
    EXPECT_EQ(PhysicsData::buildCount(), 1u);
}

}  // namespace
