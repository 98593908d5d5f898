#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/RecyclingAllocator.hpp"
#include "engine/core/Signal.hpp"
#include "engine/physics/BodyDef.hpp"
#include "engine/physics/InteractionFilter.hpp"
#include "engine/physics/PhysicsVec.hpp"

class b2Body;
class b2Fixture;

namespace eng {

class Space;

/// A body of sensor shapes in a `Space`, moved only by setting its transform. Made by `Space::createBody`.
/// Angles are in degrees, clockwise on screen: with y growing downwards this is Box2D's positive rotation.
/// Contacts are per body pair: `onBegin` when the first pair of shapes starts to overlap, `onEnd` when the
/// last stops.
class Body final {
  public:
    using Id = std::uint64_t;
    using ShapeIndex = std::size_t;

    static constexpr std::size_t kMinPolygonVertices = 3;
    static constexpr std::size_t kMaxPolygonVertices = 8;
    /// Closest two polygon vertices may be (Box2D welds closer ones), in pixels.
    static constexpr float kMinVertexDistance = 0.005f;
    /// Smallest polygon area accepted, in square pixels.
    static constexpr float kMinPolygonArea = 1e-3f;

    /// Only a `Space` can make the key.
    class Key {
        Key() = default;
        friend class Space;
    };
    Body(Key, Space& space, Id id, const BodyDef& def);
    ~Body();
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    /// Unique within its space, never reused; later bodies have larger ids.
    Id id() const { return id_; }
    /// The space the body belongs to.
    Space& space() const { return space_; }
    /// False once the space destroyed it (the object stays readable until the current dispatch ends).
    bool alive() const { return alive_; }

    PhysicsVec position() const { return position_; }
    float x() const { return position_.x; }
    float y() const { return position_.y; }
    /// Degrees, clockwise on screen.
    float angle() const { return angle_; }
    void setPosition(float x, float y) { setTransform(x, y, angle_); }
    void setAngle(float degrees) { setTransform(position_.x, position_.y, degrees); }
    /// Moves the body; overlaps are found in the next step.
    void setTransform(float x, float y, float degrees);

    /// Adds a sensor circle centred at the offset from the body's origin; returns its index.
    ShapeIndex addCircle(float radius, PhysicsVec offset = {});
    /// Adds a convex sensor polygon of 3 to 8 vertices in either winding; throws std::invalid_argument
    /// otherwise.
    ShapeIndex addPolygon(std::span<const PhysicsVec> vertices);
    /// Adds a w x h box centred at the offset.
    ShapeIndex addBox(float width, float height, PhysicsVec centre = {});
    /// Removes every shape; the end of each contact is reported at once.
    void removeShapes();
    std::size_t shapeCount() const { return fixtures_.size(); }
    bool isCircle(ShapeIndex shape) const;
    /// Radius of a circle shape; throws for other shapes.
    float circleRadius(ShapeIndex shape) const;
    /// Resizes a live circle in place, so ongoing contacts go on without an end and a begin.
    void setCircleRadius(ShapeIndex shape, float radius);
    /// Whether a shape of the body contains the point (world pixels).
    bool testPoint(PhysicsVec point) const;
    /// Throws std::invalid_argument with the reason when the vertices do not make a valid convex polygon.
    static void checkPolygon(std::span<const PhysicsVec> vertices);

    InteractionFilter filter() const { return filter_; }
    std::uint32_t categories() const { return filter_.categories; }
    std::uint32_t mask() const { return filter_.mask; }
    /// Changes the filter; contacts it allows or forbids begin or end in the next step.
    void setFilter(InteractionFilter filter);
    void setCategories(std::uint32_t bits) { setFilter({bits, filter_.mask}); }
    void setMask(std::uint32_t bits) { setFilter({filter_.categories, bits}); }

    bool enabled() const { return enabled_; }
    /// Disabling reports the end of each contact at once; enabling begins contacts at the next step.
    void setEnabled(bool enabled);

    /// The game's handle to its object (not owned).
    void* userData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

    /// The bodies it overlaps now, by id.
    std::vector<Body*> touching() const;
    bool isTouching(const Body& other) const;

    /// Called with the other body when a contact begins.
    Signal<Body&> onBegin;
    /// Called with the other body when a contact ends.
    Signal<Body&> onEnd;

  private:
    friend class Space;
    b2Fixture& fixture(ShapeIndex shape) const;
    void requireAlive() const;
    ShapeIndex addFixture(const void* shape);
    ShapeIndex addCheckedPolygon(std::span<const PhysicsVec> vertices);
    void resync();

    Space& space_;
    Id id_;
    b2Body* body_ = nullptr;
    // Bodies come and go with the things they carry: their lists' memory is recycled.
    template <typename T>
    using List = std::vector<T, RecyclingAllocator<T>>;
    List<b2Fixture*> fixtures_;
    PhysicsVec position_;
    float angle_ = 0;
    InteractionFilter filter_;
    bool enabled_ = true;
    bool alive_ = true;
    void* userData_ = nullptr;
    // Few bodies touch many others: flat lists beat hashing here.
    struct Pair {
        Body* other;
        int count;            // overlapping shape pairs
        int before;           // count when the current step first changed it
        std::uint64_t stamp;  // step that last changed it
    };
    Pair* pairWith(const Body& other);
    const Pair* pairWith(const Body& other) const;
    Pair& pairFor(Body& other);
    void erasePair(const Body& other);
    bool wasToldOf(const Body& other) const;

    List<Pair> pairs_;
    List<Body*> reported_;  // bodies whose begin this body was told and whose end not yet
};

}  // namespace eng
