#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/RecyclingAllocator.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/BodyDef.hpp"
#include "engine/physics/InteractionFilter.hpp"
#include "engine/physics/PhysicsVec.hpp"

class b2World;

namespace eng {

/// A physics world without gravity, in pixels, whose bodies only report overlaps. Contact events met in a
/// step are queued and dispatched right after it (begins before ends); taking a body out reports its ends at
/// once. Handlers may create, move, re-filter, enable, disable or destroy bodies; they are never re-entered.
class Space final {
  public:
    /// Iterations handed to Box2D's step; its solver never runs, since a step takes no time (bodies move only
    /// by transform).
    static constexpr int kVelocityIterations = 1;
    static constexpr int kPositionIterations = 1;
    /// Half size of the box a point query searches, in pixels.
    static constexpr float kPointQueryMargin = 0.001f;

    Space();
    ~Space();
    Space(const Space&) = delete;
    Space& operator=(const Space&) = delete;

    /// Finds the contacts the moves since the last step made, then dispatches the events met. No body moves
    /// by itself, so dt changes nothing. Throws inside a dispatch.
    void step(float dt);
    /// A new body; it lives until destroy() or the end of the space.
    Body& createBody(const BodyDef& def = {});
    /// Takes the body out and reports the end of each of its contacts at once. The object is freed when no
    /// event is left to dispatch: at once outside a handler, after the current dispatch inside one.
    void destroy(Body& body);
    /// The living bodies, in creation order.
    std::vector<Body*> bodies() const;
    /// Number of living bodies.
    std::size_t bodyCount() const;
    /// Enabled bodies with a shape containing the point whose filter meets `filter` both ways; each once, by
    /// id.
    std::vector<Body*> pointQuery(PhysicsVec point, InteractionFilter filter) const;
    /// Enabled bodies with a shape whose bounding box overlaps the box and whose filter meets `filter`; by
    /// id.
    std::vector<Body*> aabbQuery(PhysicsVec lower, PhysicsVec upper, InteractionFilter filter) const;
    /// Whether contact handlers are running now.
    bool dispatching() const { return dispatching_; }

  private:
    friend class Body;
    class Hooks;
    enum class EventKind { Begin, End };
    // Bodies in the queue are freed only once it is empty, so it may hold pointers.
    struct Event {
        EventKind kind;
        Body* to;
        Body* other;
    };
    struct StepChange {
        Body* a;
        Body* b;
    };

    void shapesBegan(Body& a, Body& b);
    void shapesEnded(Body& a, Body& b);
    void noteStepChange(Body& a, Body& b, Body::Pair& pa, Body::Pair& pb);
    void queueStepEvents();
    void drain();
    static void queuePair(std::vector<Event>& queue, EventKind kind, Body& a, Body& b);
    void deliver(const Event& event);
    void deliverBegin(Body& to, Body& other);
    void deliverEnd(Body& to, Body& other);
    void freeDestroyed();
    b2World& world() const { return *world_; }
    void checkUnlocked(const char* what) const;
    // Shapes the broad phase has room for from the start.
    static constexpr int kShapesReserved = 1024;
    void reserveBroadPhase();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Hooks> hooks_;
    // A body and its entry come and go with the thing it carries: their memory is recycled.
    struct RecycledBody {
        void operator()(Body* body) const noexcept;
    };
    using BodyHandle = std::unique_ptr<Body, RecycledBody>;
    std::map<Body::Id, BodyHandle, std::less<>, RecyclingAllocator<std::pair<const Body::Id, BodyHandle>>>
        bodies_;
    Body::Id nextId_ = 1;
    std::size_t destroyedCount_ = 0;
    // Events not yet delivered are queue_[queueHead_..]; both vectors keep their storage between steps.
    std::vector<Event> queue_;
    std::size_t queueHead_ = 0;
    std::vector<Event> stepEnds_;
    std::vector<StepChange> stepChanges_;
    std::uint64_t stepStamp_ = 0;
    bool inStep_ = false;
    bool dispatching_ = false;
};

}  // namespace eng
