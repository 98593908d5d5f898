#include "engine/physics/Space.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>

#include "engine/core/BlockRecycler.hpp"

namespace eng {

namespace {

Body& bodyOf(b2Fixture* f) {
    return *reinterpret_cast<Body*>(f->GetBody()->GetUserData().pointer);
}

// Each shape carries its body's filter packed in its user data, so the broad phase reads no body.
InteractionFilter filterOf(b2Fixture* f) {
    const std::uint64_t packed = f->GetUserData().pointer;
    return {static_cast<std::uint32_t>(packed >> 32), static_cast<std::uint32_t>(packed)};
}

std::vector<Body*> sortedUnique(std::vector<Body*> found) {
    std::sort(found.begin(), found.end(), [](const Body* a, const Body* b) { return a->id() < b->id(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace

// Box2D's 16-bit filter bits are too narrow for the game's 32-bit sets, so the filter is ours.
class Space::Hooks final : public b2ContactListener, public b2ContactFilter {
  public:
    explicit Hooks(Space& space) : space_(space) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return filterOf(a).meets(filterOf(b)); }
    void BeginContact(b2Contact* c) override {
        space_.shapesBegan(bodyOf(c->GetFixtureA()), bodyOf(c->GetFixtureB()));
    }
    void EndContact(b2Contact* c) override {
        space_.shapesEnded(bodyOf(c->GetFixtureA()), bodyOf(c->GetFixtureB()));
    }

  private:
    Space& space_;
};

Space::Space() : world_(std::make_unique<b2World>(b2Vec2(0, 0))), hooks_(std::make_unique<Hooks>(*this)) {
    world_->SetAllowSleeping(false);
    world_->SetContinuousPhysics(false);
    world_->SetContactListener(hooks_.get());
    world_->SetContactFilter(hooks_.get());
    reserveBroadPhase();
}

void Space::reserveBroadPhase() {
    // Box2D grows its proxy tree by doubling as shapes come: grow it once now, so a crowd of shapes reaching
    // a new high does not allocate mid-game. The tree keeps its room when the proxies go.
    auto& broadPhase = const_cast<b2ContactManager&>(world_->GetContactManager()).m_broadPhase;
    std::vector<int> proxies;
    proxies.reserve(kShapesReserved);
    for (int i = 0; i < kShapesReserved; ++i) {
        const float x = static_cast<float>(i) * 4.0f;
        b2AABB box;
        box.lowerBound.Set(x, -1.0e6f);
        box.upperBound.Set(x + 1.0f, -1.0e6f + 1.0f);
        proxies.push_back(broadPhase.CreateProxy(box, nullptr));
    }
    for (auto it = proxies.rbegin(); it != proxies.rend(); ++it) broadPhase.DestroyProxy(*it);
}

Space::~Space() {
    // The world goes first and calls no listener on its way out; then the bodies.
    world_.reset();
    bodies_.clear();
}

void Space::checkUnlocked(const char* what) const {
    if (world_->IsLocked())
        throw std::logic_error(std::string("physics space: cannot ") + what + " during a step");
}

void Space::step([[maybe_unused]] float dt) {
    if (dispatching_) throw std::logic_error("physics space: step called from a contact handler");
    checkUnlocked("step");
    inStep_ = true;
    ++stepStamp_;
    try {
        // A step of zero time finds new pairs and updates every contact, as a full step does first. The rest
        // of a full step (islands, integration, their timers, a re-sync of every body's broad-phase box) does
        // nothing to bodies that never move by velocity, yet cost nine tenths of the time.
        world_->Step(0.0f, kVelocityIterations, kPositionIterations);
    } catch (...) {
        inStep_ = false;
        throw;
    }
    inStep_ = false;
    queueStepEvents();
    drain();
}

Body& Space::createBody(const BodyDef& def) {
    checkUnlocked("create a body");
    const Body::Id id = nextId_++;
    void* room = BlockRecycler::take(sizeof(Body));
    BodyHandle body;
    try {
        body = BodyHandle(new (room) Body(Body::Key{}, *this, id, def));
    } catch (...) {
        BlockRecycler::give(room, sizeof(Body));
        throw;
    }
    Body& ref = *body;
    bodies_.emplace(id, std::move(body));
    return ref;
}

void Space::RecycledBody::operator()(Body* body) const noexcept {
    body->~Body();
    BlockRecycler::give(body, sizeof(Body));
}

void Space::destroy(Body& body) {
    if (&body.space_ != this) throw std::invalid_argument("physics space: the body belongs to another space");
    if (!body.alive_) return;
    checkUnlocked("destroy a body");
    world_->DestroyBody(body.body_);  // ends its contacts through the listener
    body.body_ = nullptr;
    body.fixtures_.clear();
    body.alive_ = false;
    body.enabled_ = false;
    ++destroyedCount_;
    drain();
}

std::vector<Body*> Space::bodies() const {
    std::vector<Body*> out;
    out.reserve(bodies_.size());
    for (const auto& [id, body] : bodies_)
        if (body->alive_) out.push_back(body.get());
    return out;
}

std::size_t Space::bodyCount() const {
    return bodies_.size() - destroyedCount_;
}

std::vector<Body*> Space::pointQuery(PhysicsVec point, InteractionFilter filter) const {
    struct Query final : b2QueryCallback {
        b2Vec2 p;
        InteractionFilter filter;
        std::vector<Body*> found;
        bool ReportFixture(b2Fixture* f) override {
            Body& b = bodyOf(f);
            if (b.alive() && filter.meets(b.filter()) && f->TestPoint(p)) found.push_back(&b);
            return true;
        }
    } query;
    query.p.Set(point.x, point.y);
    query.filter = filter;
    b2AABB box;
    box.lowerBound.Set(point.x - kPointQueryMargin, point.y - kPointQueryMargin);
    box.upperBound.Set(point.x + kPointQueryMargin, point.y + kPointQueryMargin);
    world_->QueryAABB(&query, box);
    return sortedUnique(std::move(query.found));
}

std::vector<Body*> Space::aabbQuery(PhysicsVec lower, PhysicsVec upper, InteractionFilter filter) const {
    struct Query final : b2QueryCallback {
        b2AABB box;
        InteractionFilter filter;
        std::vector<Body*> found;
        bool ReportFixture(b2Fixture* f) override {
            Body& b = bodyOf(f);
            // The tree holds enlarged boxes: test the shape's own box.
            if (b.alive() && filter.meets(b.filter()) && b2TestOverlap(f->GetAABB(0), box))
                found.push_back(&b);
            return true;
        }
    } query;
    query.box.lowerBound.Set(std::min(lower.x, upper.x), std::min(lower.y, upper.y));
    query.box.upperBound.Set(std::max(lower.x, upper.x), std::max(lower.y, upper.y));
    query.filter = filter;
    world_->QueryAABB(&query, query.box);
    return sortedUnique(std::move(query.found));
}

void Space::noteStepChange(Body& a, Body& b, Body::Pair& pa, Body::Pair& pb) {
    if (pa.stamp == stepStamp_) return;
    pa.stamp = pb.stamp = stepStamp_;
    pa.before = pb.before = pa.count;
    stepChanges_.push_back({&a, &b});
}

void Space::shapesBegan(Body& a, Body& b) {
    Body::Pair& pa = a.pairFor(b);
    Body::Pair& pb = b.pairFor(a);
    if (inStep_) noteStepChange(a, b, pa, pb);
    ++pa.count;
    ++pb.count;
}

void Space::shapesEnded(Body& a, Body& b) {
    Body::Pair* pa = a.pairWith(b);
    Body::Pair* pb = b.pairWith(a);
    if (!pa || !pb) return;
    if (inStep_) {
        // Pairs that reach zero stay until the step's net change is known.
        noteStepChange(a, b, *pa, *pb);
        --pa->count;
        --pb->count;
        return;
    }
    if (--pa->count > 0) {
        --pb->count;
        return;
    }
    a.erasePair(b);
    b.erasePair(a);
    // Outside a step only removals end contacts: they are reported at once.
    queuePair(queue_, EventKind::End, a, b);
}

void Space::queueStepEvents() {
    // A step may end one shape pair of two bodies before it begins another (a seam): only the net change
    // counts.
    stepEnds_.clear();
    for (const StepChange& c : stepChanges_) {
        const Body::Pair* p = c.a->pairWith(*c.b);
        if (!p) continue;
        const int before = p->before;
        const int after = p->count;
        if (after == 0) {
            c.a->erasePair(*c.b);
            c.b->erasePair(*c.a);
        }
        if (before == 0 && after > 0) queuePair(queue_, EventKind::Begin, *c.a, *c.b);
        if (before > 0 && after == 0) queuePair(stepEnds_, EventKind::End, *c.a, *c.b);
    }
    queue_.insert(queue_.end(), stepEnds_.begin(), stepEnds_.end());
    stepChanges_.clear();
}

void Space::drain() {
    if (dispatching_) return;  // the running drain picks the new events up
    dispatching_ = true;
    struct Done {
        Space& space;
        ~Done() {
            space.dispatching_ = false;
            space.freeDestroyed();
        }
    } done{*this};
    while (queueHead_ < queue_.size()) {
        // A copy: a handler may queue more and move the storage.
        const Event event = queue_[queueHead_++];
        deliver(event);
    }
    queue_.clear();
    queueHead_ = 0;
}

void Space::queuePair(std::vector<Event>& queue, EventKind kind, Body& a, Body& b) {
    // One entry per side, so a handler that throws leaves the other side for the next dispatch.
    queue.push_back({kind, &a, &b});
    queue.push_back({kind, &b, &a});
}

void Space::deliver(const Event& event) {
    if (event.kind == EventKind::Begin)
        deliverBegin(*event.to, *event.other);
    else
        deliverEnd(*event.to, *event.other);
}

void Space::deliverBegin(Body& to, Body& other) {
    // Skipped when a handler already took one of the two out: its end would then never come.
    if (!to.alive_ || !other.alive_ || !to.isTouching(other)) return;
    if (to.wasToldOf(other)) return;
    to.reported_.push_back(&other);
    to.onBegin.dispatch(other);
}

void Space::deliverEnd(Body& to, Body& other) {
    // Only a body that was told of the begin is told of the end.
    auto it = std::find(to.reported_.begin(), to.reported_.end(), &other);
    if (!to.alive_ || it == to.reported_.end()) return;
    to.reported_.erase(it);
    to.onEnd.dispatch(other);
}

void Space::freeDestroyed() {
    if (destroyedCount_ == 0 || queueHead_ < queue_.size()) return;
    for (auto it = bodies_.begin(); it != bodies_.end();) {
        if (it->second->alive_) {
            ++it;
            continue;
        }
        Body* dead = it->second.get();
        for (Body* other : dead->reported_) std::erase(other->reported_, dead);
        it = bodies_.erase(it);
    }
    destroyedCount_ = 0;
}

}  // namespace eng
