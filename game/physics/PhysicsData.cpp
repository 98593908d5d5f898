/*
 * Turns a table of bodies drawn in image pixels into a catalogue that is looked up by name. The
 * first call to catalogue() runs build(), which settles each row's anchor and moves the row's
 * shapes so that the anchor becomes their origin. getBody and getAnchor both go through find, so
 * the first look-up of either kind pays for the whole build. The catalogue is constant afterwards
 * and lasts until the program exits, so references into it can be kept.
 */
#include "game/physics/PhysicsData.hpp"

#include <atomic>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <optional>

#include "game/physics/MissingBodyError.hpp"

namespace game {

namespace {

// Counts the runs of build(): 0 before the first look-up and 1 after it. A build that throws is
// counted as well, and the next call tries again.
std::atomic<std::size_t> builds{0};

// A table row as drawn; build() moves its shapes in place and then takes them out of the row.
struct Definition {
    const char* name;
    std::vector<BodyShape> shapes;
    // Absent: the anchor is the centre of mass of the shapes.
    std::optional<Vector2D> anchor;
};

// The radius comes first: circle(12, 12.93, 11.8) has radius 12 and its centre at (12.93, 11.8).
BodyShape circle(double radius, double cx, double cy) {
    return CircleShape{{cx, cy}, radius};
}

// The vertices go round the outline in order, and the last joins the first without being repeated.
BodyShape polygon(std::initializer_list<Vector2D> vertices) {
    return PolygonShape{vertices};
}

// An axis-aligned box, in the catalogue's winding (counter-clockwise on screen).
BodyShape box(double x0, double y0, double x1, double y1) {
    // box(31, 8, 89, 28) gives (89, 28), (89, 8), (31, 8), (31, 28): bottom right, top right, top
    // left, bottom left. It needs x0 < x1 and y0 < y1, as swapping one pair would reverse the
    // winding.
    return polygon({{x1, y1}, {x1, y0}, {x0, y0}, {x0, y1}});
}

// The empty anchor, which build() replaces with a computed one. A row without shapes needs an
// explicit anchor, because its centre of mass would come out as (0, 0).
constexpr std::optional<Vector2D> CENTRE_OF_MASS = std::nullopt;

// Image pixels, y down. The odd radii are the distances to a point on the rim, as the shapes were drawn.
std::vector<Definition> definitions() {
    // 197 is 14² + 1², the length of a step of 14 px on one axis and 1 px on the other; likewise
    // 53 is 7² + 2² and 8 is 2² + 2².
    const double r197 = std::sqrt(197.0);  // 14.04
    const double r82 = std::sqrt(82.0);    // 9.06
    const double r2501 = std::sqrt(2501.0);
    const double r145 = std::sqrt(145.0);
    const double r626 = std::sqrt(626.0);
    const double r53 = std::sqrt(53.0);
    const double r8 = std::sqrt(8.0);
    // About 16.03. The whale's row also sets a centre at y = 53 - r257, about 36.97, which keeps
    // the circle's lowest point at y = 53 whatever the radius.
    const double r257 = std::sqrt(257.0);
    // The square root of 260, written out to 13 decimals.
    const double r260 = 16.1245154965971;
    // Two rows copy this outline with different anchors, so their stored vertices differ after
    // build() although the drawn shape is the same.
    const BodyShape crabClaw = polygon({{30, 92}, {86, 70}, {42.5, 31}, {13, 69.92}, {13, 80}});
    // An outline that one convex polygon can't follow is made of several shapes, such as the three
    // boxes of pe_daddy_saw_wall. A row with an empty list, such as pe_daddy, still gives a body,
    // one with an anchor and no shapes.
    return {
        {"pe_adorn_factory_door", {box(31, 8, 89, 28)}, CENTRE_OF_MASS},
        {"pe_adorn_stone", {circle(12, 12.93, 11.8)}, CENTRE_OF_MASS},
        {"pe_adorn_temple_pillar", {circle(10, 9.5, 20.7)}, CENTRE_OF_MASS},
        {"pe_adorn_tree", {circle(16, 20.29, 20.13)}, Vector2D{21.24, 31.33}},
        {"pe_altar_base", {box(15, 0, 53, 30)}, CENTRE_OF_MASS},
        {"pe_altar_button", {circle(r197, 13, 15.5)}, Vector2D{13.16, 15.33}},
        {"pe_bombballfloating", {circle(10, 11, 11)}, CENTRE_OF_MASS},
        {"pe_boss_crab",
         {circle(16, 47.49, 28.98), polygon({{44, 40}, {40, 20}, {16, 11}}),
          polygon({{88, 11}, {64, 20}, {60, 49}})},
         CENTRE_OF_MASS},
        {"pe_boss_crab_claw", {crabClaw}, Vector2D{33.96, 29.86}},
        {"pe_boss_crab_cockpit", {}, Vector2D{15, 18}},
        {"pe_boss_crab_projectile_claw", {crabClaw}, CENTRE_OF_MASS},
        {"pe_daddy", {}, Vector2D{20, 36.5}},
        {"pe_daddy_flying_saucer_base1", {circle(33, 38.14, 38.14)}, Vector2D{38, 38}},
        {"pe_daddy_flying_saucer_base2", {circle(60, 65.5, 65.5)}, Vector2D{65, 65}},
        {"pe_daddy_flying_saucer_base3", {circle(106, 106.5, 106.5)}, CENTRE_OF_MASS},
        {"pe_daddy_flying_saucer_cockpit",
         {polygon({{15, 52}, {30, 32}, {30, 0}, {0, 0}, {0, 32}})},
         Vector2D{15, 25.5}},
        {"pe_daddy_flying_saucer_engine", {circle(r82, 9.512, 9.5)}, CENTRE_OF_MASS},
        {"pe_daddy_flying_saucer_runaway",
         {polygon({{16.09, 0}, {0, 14.48}, {0, 51}, {30, 51}, {30, 14.48}})},
         CENTRE_OF_MASS},
        {"pe_daddy_hand_finger", {circle(16, 266.0 / 3, 556.0 / 3)}, Vector2D{89.5, 187}},
        {"pe_daddy_hand_punch", {circle(r2501, 88, 538.0 / 3)}, Vector2D{89.5, 187}},
        {"pe_daddy_rock_machine_base",
         {polygon({{32, 10}, {38, 57}, {61, 57}, {66, 10}}), polygon({{39, 10}, {11, 24}, {36, 38}}),
          polygon({{61, 10}, {64, 37}, {90, 25}})},
         Vector2D{50, 24.5}},
        {"pe_daddy_rock_machine_laser_gun", {circle(6, 5.56, 6.33)}, CENTRE_OF_MASS},
        {"pe_daddy_rock_machine_shield",
         {polygon({{88, 26}, {22, 26}, {41, 47}, {65, 47}})},
         Vector2D{55, 24.5}},
        {"pe_daddy_rock_machine_wheel", {box(1, 0, 14, 19)}, Vector2D{8, 9.5}},
        {"pe_daddy_saw_circle", {circle(18, 21.7777777777778, 22.2222222222222)}, Vector2D{22, 22}},
        {"pe_daddy_saw_cockpit", {polygon({{23, 22}, {25, 58}, {65, 58}, {67, 22}})}, Vector2D{45, 0}},
        {"pe_daddy_saw_long",
         {polygon({{68, 10}, {43, 6}, {43, 15}}), polygon({{31, 6}, {8, 10}, {31, 15}})},
         Vector2D{37, 10}},
        {"pe_daddy_saw_protection", {box(15, 3, 75, 61)}, Vector2D{45, 0}},
        {"pe_daddy_saw_safeground",
         {box(0, 0, 52, 81), box(108, 0, 160, 81), box(52, 0, 108, 63)},
         Vector2D{80, 0}},
        {"pe_daddy_saw_short", {polygon({{42, 10}, {13, 5}, {13, 15}})}, Vector2D{7, 10}},
        {"pe_daddy_saw_wall", {box(4, 0, 15, 86), box(75, 0, 86, 86), box(15, 0, 75, 13)}, Vector2D{45, 0}},
        {"pe_dude1", {circle(6, 10.75, 26.25)}, CENTRE_OF_MASS},
        {"pe_genius_button_shield", {circle(18, 18, 18.4)}, CENTRE_OF_MASS},
        {"pe_hideout_hole", {circle(8, 15.5, 15.8)}, CENTRE_OF_MASS},
        {"pe_zav", {circle(9, 22.89, 26.44)}, Vector2D{22.5, 24}},
        // The far end is cut at a slant: 363 px below the anchor on one side, 410 on the other.
        {"pe_zav_finger", {polygon({{32, 473}, {32, 36}, {1, 36}, {1, 520}})}, Vector2D{17.5, 110}},
        {"pe_laser_vase", {circle(10, 10, 17.78)}, CENTRE_OF_MASS},
        {"pe_mole", {circle(9, 23, 21.8)}, Vector2D{22.8, 21.8}},
        {"pe_power_red_explosion", {circle(67, 66.6, 67.6)}, CENTRE_OF_MASS},
        {"pe_power_red_missile", {circle(r145, 12.22, 12.22)}, CENTRE_OF_MASS},
        {"pe_power_square_explosion", {circle(r626, 26, 26.25)}, CENTRE_OF_MASS},
        {"pe_power_std_laser", {box(9, 0, 14, 281)}, Vector2D{11.5, 0}},
        {"pe_power_thunder_rat", {circle(7, 10, 13.4)}, Vector2D{9.93, 12}},
        {"pe_power_yellow_tempest", {circle(10, 10, 9.78)}, CENTRE_OF_MASS},
        {"pe_projectile_blue_light_bolt", {circle(3, 2.5, 12.6)}, CENTRE_OF_MASS},
        {"pe_projectile_blue_light_wave",
         {polygon({{50, 25}, {35.02, 1}, {13.97, 1}, {0, 25}})},
         CENTRE_OF_MASS},
        {"pe_projectile_green_leaf", {circle(3, 2.52, 6.46)}, CENTRE_OF_MASS},
        {"pe_projectile_medium_plasma_shot", {circle(r53, 7.45, 7.55)}, CENTRE_OF_MASS},
        {"pe_projectile_red_flame", {circle(3, 5, 6.95)}, CENTRE_OF_MASS},
        {"pe_projectile_small_plasma_shot", {circle(r8, 2.57, 2.43)}, CENTRE_OF_MASS},
        {"pe_projectile_yellow_electric_bolt", {circle(3, 2.45, 10.55)}, CENTRE_OF_MASS},
        {"pe_roboto_brawny", {polygon({{59, 58}, {59, 1}, {1, 1}, {1, 58}})}, CENTRE_OF_MASS},
        // The left arm mirrors the right one about x = 33.5, its outer plate kept inside the image.
        {"pe_roboto_brawny_arm_left",
         {circle(16, 31, 16.4), circle(13, 53.6, 52.4), polygon({{32, 29}, {44, 48}, {56, 42}, {45, 20}}),
          polygon({{41, 52}, {1, 69}, {3, 78}, {59, 64}})},
         Vector2D{31, 16}},
        {"pe_roboto_brawny_arm_right",
         {circle(r260, 36, 16.4), circle(13, 14, 52.4), polygon({{22, 20}, {11, 42}, {23, 48}, {35, 29}}),
          polygon({{8, 64}, {64, 78}, {67, 69}, {26, 52}})},
         Vector2D{36, 16}},
        {"pe_roboto_catapult", {polygon({{19, 37}, {20, 4}, {2, 4}, {3, 37}})}, CENTRE_OF_MASS},
        {"pe_roboto_conveyer_1x1", {box(0, 0, 23, 22)}, CENTRE_OF_MASS},
        {"pe_roboto_conveyer_1x2", {box(0, 0, 46, 22)}, CENTRE_OF_MASS},
        {"pe_roboto_conveyer_3x1", {box(0, 0, 23, 69)}, CENTRE_OF_MASS},
        {"pe_roboto_copter", {circle(6, 7.6, 12)}, Vector2D{7.4, 9.6}},
        {"pe_roboto_laser", {box(4, 3, 19, 24)}, Vector2D{11.5, 8.7}},
        {"pe_roboto_pizza", {circle(9, 9.9, 10.11)}, Vector2D{10, 10}},
        {"pe_roboto_pizza_gun", {circle(4, 10, 8.41)}, Vector2D{10, 10}},
        {"pe_roboto_snake_ring_gunner", {circle(7, 7.45, 7.45)}, CENTRE_OF_MASS},
        {"pe_roboto_snake_ring_head", {polygon({{17, 22}, {8.5, 10}, {0, 22}, {8.5, 34}})}, CENTRE_OF_MASS},
        {"pe_roboto_sniffer", {circle(7, 6.5, 8.67)}, CENTRE_OF_MASS},
        {"pe_roboto_suicide", {circle(8, 9.87, 21.67)}, CENTRE_OF_MASS},
        {"pe_roboto_turret", {circle(12, 12.6, 13.8)}, CENTRE_OF_MASS},
        {"pe_roboto_whale",
         {circle(15, 16, 38), circle(r257, 46, 53 - r257), polygon({{56, 46}, {139.75, 36}, {96, 8}})},
         Vector2D{44.14, 40}},
        {"pe_sarcophagus",
         {polygon({{186, 60}, {140, -13}, {40, -13}, {-4, 60}}), polygon({{90, 120}, {186, 60}, {-4, 60}}),
          polygon({{176, 220}, {186, 60}, {-4, 60}, {4, 220}}),
          polygon({{160, 290}, {176, 220}, {4, 220}, {20, 290}}),
          polygon({{130, 314}, {160, 290}, {20, 290}, {50, 314}})},
         Vector2D{90, 175}},
        {"pe_sarcophagus_prologue",
         {polygon({{150, 200}, {130, 161}, {50, 161}, {30, 200}}), polygon({{30, 230}, {30, 200}, {24, 215}}),
          polygon({{156, 215}, {150, 200}, {150, 230}}), box(30, 200, 150, 250),
          polygon({{140, 280}, {150, 250}, {30, 250}, {40, 280}}),
          polygon({{120, 294}, {140, 280}, {40, 280}, {60, 294}})},
         Vector2D{90, 175}},
        {"pe_sarcophagus_wall", {box(0, 0, 29, 22)}, CENTRE_OF_MASS},
        {"pe_space_trespasser", {circle(6, 7.75, 5)}, CENTRE_OF_MASS},
        {"pe_std_gun", {polygon({{5, 16}, {6, 0}, {1, 0}, {2, 16}})}, Vector2D{3.5, 3.5}},
        {"pe_tsunami_stone", {polygon({{17, 39}, {20, 20}, {10, 8.8}, {0, 20}, {3, 39}})}, Vector2D{10, 36}},
        {"pe_volcano_hole", {}, Vector2D{22.8, 21.8}},
        {"pe_volcano_safeground_small", {box(8, 7, 38, 37)}, Vector2D{23, 22.5}},
    };
}

// Shifts a shape in place; a circle's radius and a polygon's winding stay as they are.
void moveShape(BodyShape& shape, const Vector2D& by) {
    if (auto* c = std::get_if<CircleShape>(&shape)) {
        c->centre.x += by.x;
        c->centre.y += by.y;
        return;
    }
    // Whatever is not a circle must be a polygon here: with a third kind of shape, std::get would
    // throw std::bad_variant_access.
    for (Vector2D& v : std::get<PolygonShape>(shape).vertices) {
        v.x += by.x;
        v.y += by.y;
    }
}

PhysicsData::Catalogue build() {
    ++builds;
    PhysicsData::Catalogue catalogue;
    // The loop keeps the returned table alive to its end, and the non-const reference lets the
    // body edit the rows and move from them.
    for (Definition& def : definitions()) {
        // Must be settled before the shapes move, since both the given anchors and the computed
        // ones are in image pixels. The door's box(31, 8, 89, 28) gets (60, 18).
        const Vector2D anchor = def.anchor ? *def.anchor : PhysicsData::centreOfMass(def.shapes);
        // The tree's circle at (20.29, 20.13) with anchor (21.24, 31.33) ends up at (-0.95,
        // -11.2), so it lies above the object's position on screen.
        for (BodyShape& shape : def.shapes) moveShape(shape, {-anchor.x, -anchor.y});
        catalogue.emplace(def.name, BodyPair{ShapeBody{{0, 0}, std::move(def.shapes)}, anchor});
    }
    return catalogue;
}

}  // namespace

const PhysicsData::Catalogue& PhysicsData::catalogue() {
    // A function-local static is initialised once even if several threads make the first call
    // together; the others wait for it.
    static const Catalogue built = build();
    return built;
}

std::size_t PhysicsData::buildCount() {
    return builds;
}

// Throws for an unknown name and never returns an empty body, so a misspelt name shows at the
// first look-up.
const BodyPair& PhysicsData::find(std::string_view name) {
    const Catalogue& all = catalogue();
    const auto it = all.find(name);
    if (it == all.end()) throw MissingBodyError(std::string(name));
    return it->second;
}

const ShapeBody& PhysicsData::getBody(std::string_view name) {
    return find(name).body;
}

Vector2D PhysicsData::getAnchor(std::string_view name) {
    return find(name).anchor;
}

// Averages the centres of the shapes, each weighted by its area, as if all had the same density.
// Where shapes overlap, the common area counts once for each of them, so splitting an outline
// differently can move the result.
Vector2D PhysicsData::centreOfMass(const std::vector<BodyShape>& shapes) {
    double mass = 0;
    double mx = 0;
    double my = 0;
    for (const BodyShape& shape : shapes) {
        if (const auto* c = std::get_if<CircleShape>(&shape)) {
            const double area = std::numbers::pi * c->radius * c->radius;
            mass += area;
            mx += area * c->centre.x;
            my += area * c->centre.y;
            continue;
        }
        // Shoelace sums of the polygon; the sign of the area cancels in the centroid.
        const auto& v = std::get<PolygonShape>(shape).vertices;
        double a2 = 0;
        double cx = 0;
        double cy = 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const Vector2D& p = v[i];
            // The remainder joins the last vertex to the first, which closes the outline.
            const Vector2D& q = v[(i + 1) % v.size()];
            // For box(0, 0, 23, 22) the four cross products are -506, 0, 0 and -506, so a2 is
            // -1012, twice the area with a minus sign from the winding. cx becomes -34914 and cy
            // -33396.
            const double cross = p.x * q.y - q.x * p.y;
            a2 += cross;
            cx += (p.x + q.x) * cross;
            cy += (p.y + q.y) * cross;
        }
        // Fewer than three vertices, or vertices all on one line, enclose no area; skipping them
        // avoids a division by zero.
        if (a2 == 0) continue;
        // The weight has to be positive, or polygons of opposite winding would cancel each other
        // in mass.
        const double area = std::abs(a2) / 2;
        mass += area;
        // In the box above, -34914 / (3 * -1012) = 11.5 and -33396 / (3 * -1012) = 11, the middle
        // of the box, weighted by its area of 506.
        mx += area * cx / (3 * a2);
        my += area * cy / (3 * a2);
    }
    // Reached with no shapes or only shapes without area, where the division below would give NaN.
    if (mass == 0) return {0, 0};
    return {mx / mass, my / mass};
}

}  // namespace game
