/*
 * Checks when an engine swaps one state for another and how a state runs, finds and removes its
 * objects. Probes and logged states append a line per event to a shared journal, and most tests
 * compare the whole list, so order is checked along with content. The Engine tests go through
 * setState() and update(); the State tests use a bare eng::State and call step() themselves. The
 * journal is held by reference and written even by destructors, so a test declares it before the
 * engine or state that uses it.
 */
#include "engine/framework/State.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/framework/ClassRef.hpp"
#include "engine/framework/Engine.hpp"
#include "engine/framework/GameObject.hpp"

namespace {

using Journal = std::vector<std::string>;

/// An object that writes what happens to it; onUpdate lets a test act from inside the object loop.
class Probe : public eng::GameObject {
  public:
    Probe(std::string name, Journal& journal) : GameObject(std::move(name)), journal_(journal) {}
    void update(double) override {
        // The line is written before the callback runs, so whatever the callback causes appears
        // after it in the journal.
        journal_.push_back(name() + " update");
        if (onUpdate) onUpdate();
    }
    void destroy() override {
        journal_.push_back(name() + " destroyed");
        if (onDestroy) onDestroy();
    }
    std::function<void()> onUpdate;
    std::function<void()> onDestroy;

  private:
    Journal& journal_;
};

// The destructor's line marks the moment the last shared pointer to the state is dropped, which
// lets a test see how long the old state outlives its leave().
class LoggedState : public eng::State {
  public:
    LoggedState(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {
        journal_.push_back(name_ + " built");
    }
    ~LoggedState() override { journal_.push_back(name_ + " state gone"); }
    void init() override { journal_.push_back(name_ + " init"); }
    void leave() override { journal_.push_back(name_ + " leave"); }

  private:
    std::string name_;
    Journal& journal_;
};

// The state keeps its own reference, so a caller may ignore the returned pointer. Keeping it does
// not disturb the journal either, because "destroyed" is written by destroy() and not by a
// destructor.
std::shared_ptr<Probe> probe(eng::State& state, const std::string& name, Journal& journal) {
    auto p = std::make_shared<Probe>(name, journal);
    state.add(p);
    return p;
}

TEST(Engine, StateChangeHappensAtTheEndOfTheFrameInOrder) {
    Journal j;
    eng::Engine engine;
    engine.setStateLeftHook([&](eng::State&) { j.push_back("purge game clock"); });
    engine.setState(std::make_shared<LoggedState>("A", j));  // outside a frame: at once
    auto* a = engine.state();
    auto asker = probe(*a, "asker", j);
    asker->onUpdate = [&] { engine.setState(std::make_shared<LoggedState>("B", j)); };
    auto later = probe(*a, "later", j);
    later->onUpdate = [&] { j.push_back(engine.state() == a ? "A still current" : "A replaced"); };
    // From here the state alone keeps the probes, so the frame itself has to keep asker alive
    // while its callback asks for the change.
    asker.reset();
    later.reset();

    engine.update(1.0 / 64);
    // B is built in mid-frame because make_shared runs at the call, but its init waits until A is
    // completely gone. In between come A's leave, the hook, the objects in insertion order and A's
    // destructor. The hook's line appears once only: entering A, with no state before it, did not
    // call it.
    EXPECT_EQ(j, (Journal{"A built", "A init", "asker update", "B built", "later update", "A still current",
                          "A leave", "purge game clock", "asker destroyed", "later destroyed", "A state gone",
                          "B init"}));
    EXPECT_FALSE(engine.hasPendingState());
}

TEST(Engine, ChangeAskedTwiceInAFrameTheFirstWins) {
    Journal j;
    eng::Engine engine;
    engine.setState(std::make_shared<LoggedState>("A", j));
    auto asker = probe(*engine.state(), "asker", j);
    asker->onUpdate = [&] {
        engine.setState(std::make_shared<LoggedState>("B", j));
        engine.setState(std::make_shared<LoggedState>("C", j));
    };
    asker.reset();
    // Drops "A built" and "A init", so the expected list starts with the frame.
    j.clear();
    engine.update(1.0 / 64);
    // C is dropped unused the moment it is refused; it is never initialised.
    EXPECT_EQ(j, (Journal{"asker update", "B built", "C built", "C state gone", "A leave", "asker destroyed",
                          "A state gone", "B init"}));
}

// A key or a contact that a key ended, handled between frames, asks for the change deep inside the old
// state: the state must outlive the handler, and the change comes before the next frame runs.
TEST(Engine, ChangeAskedBetweenFramesUnderAHoldWaitsForTheNextFramesStart) {
    Journal j;
    eng::Engine engine;
    engine.setState(std::make_shared<LoggedState>("A", j));
    // A weak pointer watches A without owning it. A shared copy would keep A alive past the
    // change, and "A state gone" would be missing from the journal below.
    std::weak_ptr<eng::State> a = engine.currentState();
    probe(*engine.state(), "asker", j);
    j.clear();
    {
        // Outside a frame setState() normally acts at once; the hold makes it wait as it would
        // inside one.
        eng::Engine::ChangeHold hold(&engine);
        engine.setState(std::make_shared<LoggedState>("B", j));
        engine.setState(std::make_shared<LoggedState>("C", j));  // refused: B was asked first
        EXPECT_FALSE(a.expired()) << "the asking code still runs in A";
        EXPECT_EQ(engine.state(), a.lock().get());
        { eng::Engine::ChangeHold nested(&engine); }
        EXPECT_TRUE(engine.hasPendingState()) << "an inner hold ending applies nothing";
    }
    EXPECT_TRUE(engine.hasPendingState()) << "nor does the last one: the frame's start does";
    EXPECT_EQ(j, (Journal{"B built", "C built", "C state gone"}));
    j.clear();
    // One update does both things: it applies the waiting change first and then runs its frame in
    // B.
    engine.update(1.0 / 64);
    EXPECT_TRUE(a.expired());
    // Before the frame's work: A's objects never run again.
    EXPECT_EQ(j, (Journal{"A leave", "asker destroyed", "A state gone", "B init"}));
    EXPECT_FALSE(engine.hasPendingState());
    {
        // There is nothing to compare here: the block passes if building and ending a hold on a
        // null engine does no harm.
        eng::Engine::ChangeHold none(nullptr);  // a host without an engine yet
    }
}

TEST(Engine, LeftStateRefusesObjects) {
    Journal j;
    eng::Engine engine;
    // The test's own pointer keeps A alive after it is left, so the late add() reaches a state
    // that still exists but no longer takes objects.
    auto a = std::make_shared<LoggedState>("A", j);
    engine.setState(a);
    EXPECT_TRUE(a->add(std::make_shared<Probe>("ok", j)));
    engine.setState(std::make_shared<LoggedState>("B", j));
    EXPECT_TRUE(a->isLeft());
    EXPECT_FALSE(a->add(std::make_shared<Probe>("late", j)));
    // Zero covers both objects: "ok" went when A was left, and "late" never got in.
    EXPECT_EQ(a->numObjects(), 0u);
}

TEST(Engine, PlayingFlagStopsTheStateFrameOnly) {
    Journal j;
    eng::Engine engine;
    engine.setState(std::make_shared<LoggedState>("A", j));
    int updates = 0;
    auto p = probe(*engine.state(), "p", j);
    p->onUpdate = [&] { ++updates; };
    engine.setPlaying(false);
    // Triggered before the first update, so that frame's swap makes it visible and the next
    // frame's swap drops it. Were the swap skipped while not playing, the tap would show up one
    // frame late.
    engine.input().trigger("tap");
    engine.update(0.1);
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(engine.input().isTriggered("tap"));  // input goes on while the state stands still
    engine.setPlaying(true);
    engine.update(0.1);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(engine.input().isTriggered("tap"));
}

TEST(Engine, ErrorInAFrameStillSweepsKillsAndAppliesTheChange) {
    Journal j;
    eng::Engine engine;
    engine.setState(std::make_shared<LoggedState>("A", j));
    auto* a = engine.state();
    auto victim = probe(*a, "victim", j);
    auto thrower = probe(*a, "thrower", j);
    // victim stands before thrower, so it has had its update when it is killed, and the exception
    // then breaks off the object loop.
    thrower->onUpdate = [&] {
        victim->kill();
        throw std::runtime_error("Error: boom");
    };
    EXPECT_THROW(engine.update(0.1), std::runtime_error);
    // The exception reached the caller, yet the sweep ran: of two objects only thrower is left,
    // and victim is detached from its state.
    EXPECT_EQ(a->numObjects(), 1u);
    EXPECT_EQ(victim->state(), nullptr);
    // The flag must be cleared on the way out of a throw too, or the engine would still seem to be
    // inside the frame.
    EXPECT_FALSE(engine.inFrame());
}

TEST(State, UpdatesInInsertionOrderAndSkipsObjectsWithUpdatesOff) {
    Journal j;
    eng::State state;
    probe(state, "a", j);
    // b stays in the state and keeps its place; only its turn is skipped, in both steps.
    probe(state, "b", j)->setUpdatesOn(false);
    probe(state, "c", j);
    state.step(0.1);
    state.step(0.1);
    EXPECT_EQ(j, (Journal{"a update", "c update", "a update", "c update"}));
}

TEST(State, KilledObjectsLeaveAfterTheFrameAndAreNotUpdatedAgain) {
    Journal j;
    eng::State state;
    auto a = probe(state, "a", j);
    auto b = probe(state, "b", j);
    // The Ref goes dead through the kill, although the shared pointer b still holds the object in
    // memory.
    eng::Ref<Probe> refB(b);
    std::size_t seenDuringFrame = 0;
    a->onUpdate = [&] { b->kill(); };
    auto c = probe(state, "c", j);
    c->onUpdate = [&] { seenDuringFrame = state.objects().size(); };
    state.step(0.1);
    EXPECT_EQ(seenDuringFrame, 3u);  // removal waits for the end of the frame
    EXPECT_FALSE(refB.alive());
    EXPECT_EQ(b->state(), nullptr);
    a->onUpdate = nullptr;
    // The second step shows that the sweep really took b out: another "b destroyed" would appear
    // if it had stayed in the list.
    state.step(0.1);
    // b was killed before its turn: it never runs again and is destroyed once.
    EXPECT_EQ(j, (Journal{"a update", "c update", "b destroyed", "a update", "c update"}));
}

TEST(State, CascadingKillsAreSweptInTheSameFrame) {
    Journal j;
    eng::State state;
    auto first = probe(state, "first", j);
    auto second = probe(state, "second", j);
    auto third = probe(state, "third", j);
    second->onDestroy = [&] { first->kill(); };  // an earlier object, already passed by the sweep
    third->onDestroy = [&] { second->kill(); };
    third->kill();
    // third is killed before the step, so it gets no update while the other two do. Its destroy
    // kills second, whose destroy kills first, and both stand earlier in the list. A single pass
    // in insertion order would leave them behind, so the sweep must go on until no killed object
    // remains.
    state.step(0.1);
    EXPECT_EQ(j, (Journal{"first update", "second update", "third destroyed", "second destroyed",
                          "first destroyed"}));
    EXPECT_EQ(state.numObjects(), 0u);
    EXPECT_TRUE(state.objects().empty());
}

TEST(State, ObjectsAddedMidFrameAreFirstUpdatedNextFrame) {
    Journal j;
    eng::State state;
    auto spawner = probe(state, "spawner", j);
    spawner->onUpdate = [&] {
        EXPECT_TRUE(state.add(std::make_shared<Probe>("child", j)));
        spawner->onUpdate = nullptr;
    };
    probe(state, "after", j);
    // The child is accepted during this step but gets no turn in it, so the loop never walks a
    // list that grows under it.
    state.step(0.1);
    EXPECT_EQ(j, (Journal{"spawner update", "after update"}));
    EXPECT_EQ(state.objects().size(), 3u);  // merged at the end of the frame, after the others
    state.step(0.1);
    EXPECT_EQ(j,
              (Journal{"spawner update", "after update", "spawner update", "after update", "child update"}));
}

TEST(State, AddingTwiceOrNullIsRefused) {
    Journal j;
    eng::State state;
    auto a = std::make_shared<Probe>("a", j);
    EXPECT_TRUE(state.add(a));
    // The refused second add leaves the list as it was; a duplicate entry would give the object
    // two updates per frame.
    EXPECT_FALSE(state.add(a));
    EXPECT_FALSE(state.add(nullptr));
    EXPECT_EQ(state.objects().size(), 1u);
}

// Gunner is a Piece and Prop is not, which gives the searches one subclass to include and one
// class to pass over.
class Piece : public eng::GameObject {};
class Gunner : public Piece {};
class Prop : public eng::GameObject {};

TEST(State, SearchByClassCountsSubclassesAndSkipsKilled) {
    eng::State state;
    auto prop = std::make_shared<Prop>();
    auto deadPiece = std::make_shared<Piece>();
    auto gunner = std::make_shared<Gunner>();
    auto piece = std::make_shared<Piece>();
    for (const auto& o : std::vector<std::shared_ptr<eng::GameObject>>{prop, deadPiece, gunner, piece})
        state.add(o);
    // No step follows, so the killed piece is still waiting for its sweep and the searches have to
    // skip it themselves.
    deadPiece->kill();

    // In insertion order the search passes prop, which is another class, then deadPiece, which is
    // killed, and stops at gunner, which counts as a Piece.
    EXPECT_EQ(state.first<Piece>(), gunner);
    EXPECT_EQ(state.all<Piece>(), (std::vector<std::shared_ptr<Piece>>{gunner, piece}));
    EXPECT_EQ(state.first<Gunner>(), gunner);
    EXPECT_EQ(state.all<Prop>().size(), 1u);
    std::vector<eng::GameObject*> visited;
    state.forEach<Piece>([&](Piece& p) { visited.push_back(&p); });
    EXPECT_EQ(visited, (std::vector<eng::GameObject*>{gunner.get(), piece.get()}));

    // The same searches with the class given as a run-time value must agree with the template
    // forms.
    const auto pieceClass = eng::ClassRef::of<Piece>("Piece");
    const auto gunnerClass = eng::ClassRef::of<Gunner>("Gunner");
    EXPECT_EQ(state.first(pieceClass), gunner);
    EXPECT_EQ(state.all(pieceClass).size(), 2u);
    EXPECT_EQ(state.all(gunnerClass).size(), 1u);
}

TEST(State, CountsLiveObjectsByClassName) {
    eng::State state;
    const auto pieceClass = eng::ClassRef::of<Piece>("Piece");
    const auto gunnerClass = eng::ClassRef::of<Gunner>("Gunner");
    state.add(pieceClass.create());
    state.add(pieceClass.create());
    state.add(gunnerClass.create());
    auto dead = gunnerClass.create();
    state.add(dead);
    dead->kill();
    state.add(std::make_shared<Prop>());
    // Objects count under their own class name only, so the live Gunner does not add to the two
    // Pieces, and the killed one is left out. The Prop was made without a ClassRef and so goes by
    // the name "GameObject".
    EXPECT_EQ(state.countByClass(),
              (std::map<std::string, std::size_t>{{"GameObject", 1}, {"Gunner", 1}, {"Piece", 2}}));
}

TEST(State, TeardownDestroysEveryObjectOnce) {
    Journal j;
    auto state = std::make_unique<eng::State>();
    probe(*state, "a", j);
    probe(*state, "b", j);
    state->teardown();
    // The destructor runs after an explicit teardown() and must find nothing left to destroy.
    state.reset();
    EXPECT_EQ(j, (Journal{"a destroyed", "b destroyed"}));
}

}  // namespace
