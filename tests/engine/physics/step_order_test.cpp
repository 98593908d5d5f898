// The space steps no time: its events must be the ones a full Box2D step gives, in the same order. A raw
// world stepped with the solver, as the space once was, is the reference for a long random scene.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/Space.hpp"

namespace {

// Runs one seeded random scene through two engines at once, an eng::Space and a plain Box2D world,
// and compares the texts of the events each has reported. Whatever is done to one is done to the
// other with the same numbers and in the same order, since the order of contacts depends on it.
// The reference collects raw contact callbacks during a step and turns them into net events
// afterwards. Ids come from the space and name the same body on both sides.
constexpr float kDt = 1.0f / 60;
constexpr int kBodies = 160;
constexpr int kSteps = 400;
// Circles of radius 2 to 9 cover about 108 square units on average, so 160 of them add up to some
// 17,000 of the field's 19,600 and overlap often.
constexpr float kField = 140;

using Events = std::vector<std::string>;

// The body that hears the event comes first, so one contact gives two different texts: "begin 3 7"
// and "begin 7 3".
std::string event(const char* kind, std::uint64_t to, std::uint64_t other) {
    return std::string(kind) + " " + std::to_string(to) + " " + std::to_string(other);
}

// The old space: a full step, the same 32-bit filter, and the same per-pair net change of a step, begins
// queued before ends and each reaching both bodies.
class ReferenceWorld final : public b2ContactListener, public b2ContactFilter {
  public:
    ReferenceWorld() : world_(b2Vec2(0, 0)) {
        world_.SetAllowSleeping(false);
        world_.SetContinuousPhysics(false);
        world_.SetContactListener(this);
        world_.SetContactFilter(this);
    }

    void create(std::uint64_t id, float x, float y, float radius, eng::InteractionFilter filter) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(x, y);
        bd.allowSleep = false;
        bd.gravityScale = 0;
        bd.userData.pointer = id;
        b2Body* b = world_.CreateBody(&bd);
        b2CircleShape circle;
        circle.m_radius = radius;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.isSensor = true;
        // Categories go in the high 32 bits and the mask in the low 32: {0x1, 0x6} packs to
        // 0x100000006. The user data must be 64 bits wide to hold both, and filterOf() unpacks
        // them in the same layout.
        fd.userData.pointer = (std::uint64_t{filter.categories} << 32) | filter.mask;
        b->CreateFixture(&fd);
        bodies_[id] = b;
    }
    void move(std::uint64_t id, float x, float y) { bodies_.at(id)->SetTransform(b2Vec2(x, y), 0); }
    void refilter(std::uint64_t id, eng::InteractionFilter filter) {
        b2Body* b = bodies_.at(id);
        b->GetFixtureList()->GetUserData().pointer = (std::uint64_t{filter.categories} << 32) | filter.mask;
        b->GetFixtureList()->Refilter();
        // Place and angle stay as they were, so only the new filter can change which pairs touch.
        b->SetTransform(b->GetPosition(), b->GetAngle());
    }
    void destroy(std::uint64_t id) {
        // DestroyBody calls EndContact while it runs, and change() reads this id to leave out the
        // body that goes. It must be set before the call and cleared after it.
        removing_ = id;
        world_.DestroyBody(bodies_.at(id));
        removing_ = 0;
        bodies_.erase(id);
    }
    void step() {
        inStep_ = true;
        world_.Step(kDt, eng::Space::kVelocityIterations, eng::Space::kPositionIterations);
        inStep_ = false;
        Events ends;
        // The pairs are walked in the order they first changed, not in the sorted order of the
        // sets, because the event order is what the test compares.
        for (const auto& [a, b] : changes_) {
            // Only the state before and after the step counts. A pair that begins and ends within
            // one step is in neither set and gives no event; one that ends and begins again is in
            // both and gives none either.
            const bool before = touching_.count(keyOf(a, b)) > 0;
            const bool after = now_.count(keyOf(a, b)) > 0;
            if (!before && after)
                events.push_back(event("begin", a, b)), events.push_back(event("begin", b, a));
            if (before && !after) ends.push_back(event("end", a, b)), ends.push_back(event("end", b, a));
        }
        events.insert(events.end(), ends.begin(), ends.end());
        // The state after this step is the "before" of the next one.
        touching_ = now_;
        changes_.clear();
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return filterOf(a).meets(filterOf(b)); }
    void BeginContact(b2Contact* c) override { change(c, true); }
    void EndContact(b2Contact* c) override { change(c, false); }

    Events events;

  private:
    using Pair = std::pair<std::uint64_t, std::uint64_t>;
    // Box2D may hand over a pair either way round, so 7, 3 and 3, 7 both become {3, 7} for the
    // sets. The events keep the order of the fixtures instead.
    static Pair keyOf(std::uint64_t a, std::uint64_t b) { return a < b ? Pair{a, b} : Pair{b, a}; }
    static eng::InteractionFilter filterOf(b2Fixture* f) {
        const std::uint64_t packed = f->GetUserData().pointer;
        return {static_cast<std::uint32_t>(packed >> 32), static_cast<std::uint32_t>(packed)};
    }
    void change(b2Contact* c, bool begin) {
        const std::uint64_t a = c->GetFixtureA()->GetBody()->GetUserData().pointer;
        const std::uint64_t b = c->GetFixtureB()->GetBody()->GetUserData().pointer;
        const Pair key = keyOf(a, b);
        if (!inStep_) {
            // Outside a step only a removal ends a contact, reported at once to the body that stays.
            if (!begin && a != removing_) events.push_back(event("end", a, b));
            if (!begin && b != removing_) events.push_back(event("end", b, a));
            // Both sets forget the pair, or the next step could report the same end a second time.
            now_.erase(key), touching_.erase(key);
            return;
        }
        // A pair is listed once, at its first change and with the fixture order it had then; later
        // changes in the step only update now_.
        if (std::none_of(changes_.begin(), changes_.end(),
                         [&](const Pair& p) { return keyOf(p.first, p.second) == key; }))
            changes_.emplace_back(a, b);
        if (begin)
            now_.insert(key);
        else
            now_.erase(key);
    }

    b2World world_;
    std::map<std::uint64_t, b2Body*> bodies_;
    std::vector<Pair> changes_;
    std::set<Pair> touching_, now_;
    bool inStep_ = false;
    std::uint64_t removing_ = 0;
};

TEST(SpaceStepOrder, EventsMatchAFullSolverStepThroughMovesSpawnsRemovalsAndFilters) {
    eng::Random rnd(11);
    // The bounds used for indexes stop just short of the count: for draws from 0 to 1, r(0, 2.999)
    // cuts to 0, 1 or 2, and with 160 bodies the top value 159.99 cuts to 159.
    auto r = [&](double lo, double hi) { return static_cast<float>(lo + (hi - lo) * rnd.next01()); };
    eng::Space space;
    ReferenceWorld reference;
    Events events;
    std::map<std::uint64_t, eng::Body*> bodies;
    // Each mask holds the categories of the other two kinds and not its own: 0x6 is 0x2 | 0x4,
    // beside category 0x1.
    const eng::InteractionFilter kinds[] = {{0x1, 0x6}, {0x2, 0x5}, {0x4, 0x3}};
    auto spawn = [&] {
        const float x = r(0, kField), y = r(0, kField), radius = r(2, 9);
        const eng::InteractionFilter f = kinds[static_cast<int>(r(0, 2.999))];
        eng::Body& b = space.createBody({{x, y}, 0, true, f, nullptr});
        b.addCircle(radius);
        // Capturing b by reference binds to the body itself, not to the local name, so the
        // listener still works after spawn() returns, for as long as the body lives.
        b.onBegin.add([&events, &b](eng::Body& o) { events.push_back(event("begin", b.id(), o.id())); });
        b.onEnd.add([&events, &b](eng::Body& o) { events.push_back(event("end", b.id(), o.id())); });
        bodies[b.id()] = &b;
        reference.create(b.id(), x, y, radius, f);
    };
    for (int i = 0; i < kBodies; ++i) spawn();
    for (int step = 0; step < kSteps; ++step) {
        // The map walks the ids in rising order, so both worlds get their moves in one repeatable
        // order.
        for (auto& [id, b] : bodies) {
            const float roll = r(0, 1);
            float x = b->x(), y = b->y();
            // Every third id drifts by a fixed amount for 40 steps, then takes the random branches
            // below for the next 40. Id 9 moves by (2, -1) in each of steps 0 to 39.
            if (id % 3 == 0 && (step / 40) % 2 == 0)
                x += static_cast<float>(id % 5) - 2,
                    y += static_cast<float>(id % 7) - 3;  // glides, then rests
            else if (roll < 0.3f)
                x += r(-3, 3), y += r(-3, 3);  // walks
            else if (roll < 0.32f)
                x = r(0, kField), y = r(0, kField);  // jumps
            // The rest are synced where they stand, as the game's objects are every frame.
            b->setPosition(x, y);
            reference.move(id, x, y);
        }
        if (step % 7 == 3) {
            auto it =
                std::next(bodies.begin(), static_cast<long>(r(0, static_cast<double>(bodies.size()) - 0.01)));
            const eng::InteractionFilter f = kinds[static_cast<int>(r(0, 2.999))];
            it->second->setFilter(f);
            reference.refilter(it->first, f);
        }
        if (step % 5 == 1) {
            auto it =
                std::next(bodies.begin(), static_cast<long>(r(0, static_cast<double>(bodies.size()) - 0.01)));
            // The map entry goes last, since both calls read through the iterator. The spawn that
            // follows brings the count back to kBodies.
            reference.destroy(it->first);
            space.destroy(*it->second);
            bodies.erase(it);
            spawn();
        }
        space.step(kDt);
        reference.step();
        // Both lists grow from the first step on, so this compares the whole history. It stops at
        // the first step that differs, as later ones would fail for the same reason.
        ASSERT_EQ(events, reference.events) << "step " << step;
    }
    EXPECT_GT(events.size(), 1000u);  // the scene really overlaps
}

}  // namespace
