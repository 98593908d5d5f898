/*
 * Wraps one Box2D body made of sensor shapes and records which other bodies it overlaps. Getters
 * read copies of the transform, filter and enabled state held here; their setters update the copy
 * and the Box2D body together. The space counts overlapping shape pairs in pairs_ as Box2D reports
 * contacts, and touching and isTouching read those counts. Moves and new shapes show up at the
 * next step, while removing shapes or disabling ends contacts immediately.
 */
#include "engine/physics/Body.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "engine/physics/Space.hpp"

namespace eng {

namespace {

std::uintptr_t packFilter(InteractionFilter f) {
    static_assert(sizeof(std::uintptr_t) >= 8, "the filter is packed into a shape's 64-bit user data");
    // Categories take the high half, mask the low: categories 2 and mask 5 give 0x200000005, which
    // filterOf in Space.cpp splits again. The cast comes first because shifting a 32-bit value by
    // 32 is undefined.
    return (static_cast<std::uintptr_t>(f.categories) << 32) | f.mask;
}

float toRadians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// Twice the signed area of triangle o, a, b; the sign tells on which side of the line o-a point b
// lies.
float cross(PhysicsVec o, PhysicsVec a, PhysicsVec b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

void checkRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0)
        throw std::invalid_argument("physics body: circle radius must be a finite number >= 0, got " +
                                    std::to_string(radius));
}

}  // namespace

Body::Body(Key, Space& space, Id id, const BodyDef& def)
    : space_(space),
      id_(id),
      position_(def.position),
      angle_(def.angle),
      filter_(def.filter),
      enabled_(def.enabled),
      userData_(def.userData) {
    // Box2D makes no contact between two non-dynamic bodies, and skips sleepers: dynamic, awake, unmoved.
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position.Set(position_.x, position_.y);
    bd.angle = toRadians(angle_);
    bd.allowSleep = false;
    bd.awake = true;
    bd.gravityScale = 0;
    bd.enabled = enabled_;
    // The space's listener and queries get from a fixture back to its Body through this pointer,
    // so a Body must keep its address for life.
    bd.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = space_.world().CreateBody(&bd);
}

Body::~Body() = default;

void Body::requireAlive() const {
    if (!alive_) throw std::logic_error("physics body: used after it was destroyed");
}

void Body::setTransform(float x, float y, float degrees) {
    requireAlive();
    space_.checkUnlocked("move a body");
    // Objects sync their bodies every frame; setting the same transform again would change nothing in Box2D.
    if (x == position_.x && y == position_.y && degrees == angle_) return;
    position_ = {x, y};
    angle_ = degrees;
    body_->SetTransform(b2Vec2(x, y), toRadians(degrees));
}

// Re-applies the current transform after a shape or filter was edited in place; setTransform would
// return early on equal values.
void Body::resync() {
    // SetTransform refreshes the broad-phase boxes and makes the next step look for new pairs at its start.
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
}

Body::ShapeIndex Body::addFixture(const void* shape) {
    requireAlive();
    space_.checkUnlocked("add a shape");
    b2FixtureDef fd;
    fd.shape = static_cast<const b2Shape*>(shape);
    fd.isSensor = true;
    fd.density = 0;
    fd.userData.pointer = packFilter(filter_);
    // CreateFixture clones the shape, so callers may pass a local one. The index stays valid until
    // all shapes are removed together.
    fixtures_.push_back(body_->CreateFixture(&fd));
    return fixtures_.size() - 1;
}

Body::ShapeIndex Body::addCircle(float radius, PhysicsVec offset) {
    checkRadius(radius);
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y))
        throw std::invalid_argument("physics body: circle offset is not a finite number");
    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p.Set(offset.x, offset.y);
    return addFixture(&circle);
}

void Body::checkPolygon(std::span<const PhysicsVec> v) {
    const std::size_t n = v.size();
    if (n < kMinPolygonVertices || n > kMaxPolygonVertices)
        throw std::invalid_argument("physics polygon: needs 3 to 8 vertices, got " + std::to_string(n));
    // Must precede the distance, area and convexity tests: their comparisons are false for NaN, so
    // it would pass them.
    for (const auto& p : v)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            throw std::invalid_argument("physics polygon: a vertex is not a finite number");
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (std::hypot(v[i].x - v[j].x, v[i].y - v[j].y) < kMinVertexDistance)
                throw std::invalid_argument("physics polygon: vertices " + std::to_string(i) + " and " +
                                            std::to_string(j) + " coincide");
    // Shoelace sum: the square (0,0), (2,0), (2,2), (0,2) adds 0 + 4 + 4 + 0 = 8, twice its area
    // of 4. The sign gives the winding.
    float area2 = 0;
    for (std::size_t i = 0; i < n; ++i) area2 += cross({0, 0}, v[i], v[(i + 1) % n]);
    if (std::fabs(area2) * 0.5f < kMinPolygonArea)
        throw std::invalid_argument("physics polygon: degenerate, its area is zero");
    // Convex in the order given: every vertex on the inner side of every edge (collinear ones allowed).
    const float sign = area2 > 0 ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const PhysicsVec a = v[i];
        const PhysicsVec b = v[(i + 1) % n];
        const float len = std::hypot(b.x - a.x, b.y - a.y);
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i || j == (i + 1) % n) continue;
            // The cross product is the distance from the edge times len, so the tolerance is
            // scaled by len too: for an edge of length 10 the limit is -0.05, and a vertex 0.004
            // outside gives -0.04 and passes.
            if (sign * cross(a, b, v[j]) < -kMinVertexDistance * len)
                throw std::invalid_argument("physics polygon: not convex (vertex " + std::to_string(j) +
                                            " lies outside edge " + std::to_string(i) + ")");
        }
    }
}

Body::ShapeIndex Body::addPolygon(std::span<const PhysicsVec> vertices) {
    return addCheckedPolygon(vertices);
}

Body::ShapeIndex Body::addCheckedPolygon(std::span<const PhysicsVec> vertices) {
    checkPolygon(vertices);
    std::array<b2Vec2, kMaxPolygonVertices> points;
    for (std::size_t i = 0; i < vertices.size(); ++i) points[i] = {vertices[i].x, vertices[i].y};
    b2PolygonShape polygon;
    polygon.Set(points.data(), static_cast<int32>(vertices.size()));
    return addFixture(&polygon);
}

Body::ShapeIndex Body::addBox(float width, float height, PhysicsVec c) {
    const float hw = width / 2;
    const float hh = height / 2;
    const std::array<PhysicsVec, 4> corners{
        {{c.x - hw, c.y - hh}, {c.x + hw, c.y - hh}, {c.x + hw, c.y + hh}, {c.x - hw, c.y + hh}}};
    return addCheckedPolygon(corners);
}

void Body::removeShapes() {
    requireAlive();
    space_.checkUnlocked("remove shapes");
    // Destroying a fixture ends its contacts through the listener, which queues the events. The
    // list is cleared before drain delivers them, so handlers find no dangling fixture pointers.
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
    space_.drain();
}

b2Fixture& Body::fixture(ShapeIndex shape) const {
    requireAlive();
    if (shape >= fixtures_.size())
        throw std::out_of_range("physics body: no shape " + std::to_string(shape) + " (it has " +
                                std::to_string(fixtures_.size()) + ")");
    return *fixtures_[shape];
}

bool Body::isCircle(ShapeIndex shape) const {
    return fixture(shape).GetType() == b2Shape::e_circle;
}

float Body::circleRadius(ShapeIndex shape) const {
    // Polygons have an m_radius too, the thin skin Box2D puts around them, so the type is checked
    // first.
    if (!isCircle(shape))
        throw std::invalid_argument("physics body: shape " + std::to_string(shape) + " is not a circle");
    return fixture(shape).GetShape()->m_radius;
}

void Body::setCircleRadius(ShapeIndex shape, float radius) {
    checkRadius(radius);
    if (!isCircle(shape))
        throw std::invalid_argument("physics body: shape " + std::to_string(shape) + " is not a circle");
    space_.checkUnlocked("resize a shape");
    fixture(shape).GetShape()->m_radius = radius;
    // The broad phase still holds a box for the old radius, so a grown circle could miss new
    // neighbours until it moved.
    resync();
}

bool Body::testPoint(PhysicsVec point) const {
    if (!alive_) return false;
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint(b2Vec2(point.x, point.y))) return true;
    return false;
}

void Body::setFilter(InteractionFilter filter) {
    requireAlive();
    if (filter.categories == filter_.categories && filter.mask == filter_.mask) return;
    space_.checkUnlocked("re-filter a body");
    filter_ = filter;
    for (b2Fixture* f : fixtures_) {
        // ShouldCollide reads this packed copy, not filter_, so each existing shape needs the new
        // value.
        f->GetUserData().pointer = packFilter(filter_);
        f->Refilter();
    }
    // Refilter alone lets the new pairs wait one step more than a move would.
    resync();
}

void Body::setEnabled(bool enabled) {
    requireAlive();
    if (enabled == enabled_) return;
    space_.checkUnlocked(enabled ? "enable a body" : "disable a body");
    enabled_ = enabled;
    body_->SetEnabled(enabled);
    if (!enabled) space_.drain();
}

std::vector<Body*> Body::touching() const {
    std::vector<Body*> out;
    for (const Pair& p : pairs_)
        if (p.count > 0 && p.other->alive_) out.push_back(p.other);
    std::sort(out.begin(), out.end(), [](const Body* a, const Body* b) { return a->id_ < b->id_; });
    return out;
}

bool Body::isTouching(const Body& other) const {
    const Pair* p = pairWith(other);
    return p && p->count > 0;
}

Body::Pair* Body::pairWith(const Body& other) {
    for (Pair& p : pairs_)
        if (p.other == &other) return &p;
    return nullptr;
}

const Body::Pair* Body::pairWith(const Body& other) const {
    return const_cast<Body*>(this)->pairWith(other);
}

// Growing pairs_ may move it, so earlier pointers into this body's list go stale. A new pair
// starts at zero and the caller raises the count.
Body::Pair& Body::pairFor(Body& other) {
    if (Pair* p = pairWith(other)) return *p;
    return pairs_.emplace_back(Pair{&other, 0, 0, 0});
}

void Body::erasePair(const Body& other) {
    for (auto it = pairs_.begin(); it != pairs_.end(); ++it)
        if (it->other == &other) {
            *it = pairs_.back();
            pairs_.pop_back();
            return;
        }
}

// reported_ outlasts pairs_: a pair is erased when its end is queued, while the entry here remains
// for deliverEnd to find.
bool Body::wasToldOf(const Body& other) const {
    return std::find(reported_.begin(), reported_.end(), &other) != reported_.end();
}

}  // namespace eng
