/*
 * Checks the small values the framework passes around: handles that stand for a class, a registry
 * that finds them by name, parameter records with optional fields, and input actions that last one
 * frame. Handles can test an object and create one, and they compare by class and not by name. A
 * parameter record writes only the fields it has, so an object can be initialised again without
 * losing the rest. Input actions are collected now and shown after the next beginFrame(), which
 * the engine calls before it updates the state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/framework/ClassRef.hpp"
#include "engine/framework/ClassRegistry.hpp"
#include "engine/framework/Engine.hpp"
#include "engine/framework/InputActions.hpp"
#include "engine/framework/Params.hpp"

namespace {

// Two families for the handles: a class with a subclass, both default constructible, and an
// abstract class whose subclass needs a constructor argument.
class Pizza : public eng::GameObject {};
class PizzaGunless : public Pizza {};
class Tile : public eng::GameObject {
  public:
    virtual double size() const = 0;
};
class BigTile : public Tile {
  public:
    explicit BigTile(double s) : s_(s) {}
    double size() const override { return s_; }

  private:
    double s_;
};

TEST(ClassRef, ValuesCompareByIdAndTestWithSubclasses) {
    const auto pizza = eng::ClassRef::of<Pizza>("Pizza");
    const auto again = eng::ClassRef::of<Pizza>("PizzaAlias");
    const auto gunless = eng::ClassRef::of<PizzaGunless>("PizzaGunless");
    EXPECT_EQ(pizza, again);  // the id is the class, whatever the name
    EXPECT_NE(pizza, gunless);
    EXPECT_NE(pizza.id(), 0u);
    EXPECT_FALSE(eng::ClassRef{});

    PizzaGunless g;
    Pizza p;
    EXPECT_TRUE(pizza.isInstance(g));
    EXPECT_TRUE(pizza.isInstance(p));
    EXPECT_FALSE(gunless.isInstance(p));
    // An empty handle matches no object, so it can be asked without a check first.
    EXPECT_FALSE(eng::ClassRef{}.isInstance(p));
}

TEST(ClassRef, CreateMakesTheClassWithItsNameOrRefuses) {
    const auto gunless = eng::ClassRef::of<PizzaGunless>("PizzaGunless");
    auto obj = gunless.create();
    ASSERT_NE(std::dynamic_pointer_cast<PizzaGunless>(obj), nullptr);
    // The name comes from the handle that created the object.
    EXPECT_EQ(obj->className(), "PizzaGunless");

    const auto abstractTile = eng::ClassRef::of<Tile>("Tile");
    // Tile has a pure virtual method. A handle to it can still be made, but create() gives null,
    // so callers must check canCreate() or the result.
    EXPECT_FALSE(abstractTile.canCreate());
    EXPECT_EQ(abstractTile.create(), nullptr);

    // BigTile has no default constructor, so the handle is given a function that makes it.
    const auto big = eng::ClassRef::of<BigTile>("BigTile", [] { return std::make_shared<BigTile>(3.0); });
    auto tile = std::dynamic_pointer_cast<BigTile>(big.create());
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->size(), 3.0);
    // An abstract class cannot be created but still recognises objects of its subclasses.
    EXPECT_TRUE(abstractTile.isInstance(*tile));
}

TEST(ClassRegistry, FindsValuesByName) {
    eng::ClassRegistry<eng::GameObject> registry;
    registry.add(eng::ClassRef::of<Pizza>("Pizza"));
    registry.add(eng::ClassRef::of<PizzaGunless>("PizzaGunless"));
    ASSERT_NE(registry.find("PizzaGunless"), nullptr);
    // The handle compared with is called "x" on purpose: equality looks at the class alone.
    EXPECT_EQ(*registry.find("PizzaGunless"), eng::ClassRef::of<PizzaGunless>("x"));
    EXPECT_EQ(registry.find("Nope"), nullptr);
    EXPECT_EQ(registry.names(), (std::vector<std::string>{"Pizza", "PizzaGunless"}));
}

struct ShotParams : eng::Params {
    // Optional, so that a field left out differs from one set to zero.
    std::optional<double> direction;
};

class Shot : public eng::GameObject {
  public:
    void initialize(const eng::Params* p) override {
        // The base call applies the shared fields from whatever record comes. paramsAs then gives
        // null for a null pointer or a record of another type, so direction is touched only by a
        // ShotParams that has it set.
        GameObject::initialize(p);
        if (auto* r = eng::paramsAs<ShotParams>(p)) eng::applyIf(r->direction, direction);
    }
    double direction = 90;
};

TEST(Params, PresentFieldsApplyAbsentOnesCarryOver) {
    Shot shot;
    ShotParams first;
    first.x = 5;
    first.y = 6;
    first.direction = 180;
    first.group = 7;
    // build() leads to initialize(): direction can become 180 only there.
    shot.build(std::make_shared<ShotParams>(first));
    EXPECT_EQ(shot.x(), 5);
    EXPECT_EQ(shot.group(), 7);
    EXPECT_EQ(shot.direction, 180);

    ShotParams second;
    second.y = 9;
    // Only y is set, so x stays 5 and direction stays 180 from the first record instead of going
    // back to its default of 90.
    shot.initialize(&second);
    EXPECT_EQ(shot.x(), 5);
    EXPECT_EQ(shot.y(), 9);
    EXPECT_EQ(shot.direction, 180);

    eng::Params plain;  // a record of another type still sets the shared fields
    plain.x = 1;
    shot.initialize(&plain);
    EXPECT_EQ(shot.x(), 1);
    EXPECT_EQ(shot.direction, 180);
    shot.initialize(nullptr);
    EXPECT_EQ(shot.x(), 1);
}

TEST(InputActions, SeenOnlyDuringTheNextFrameAndLostWhenUnread) {
    eng::InputActions input;
    input.trigger("touchInit");
    input.trigger("tap");
    input.trigger("tap");                    // not queued: seen once
    EXPECT_FALSE(input.isTriggered("tap"));  // not before the frame that follows
    input.beginFrame();
    EXPECT_TRUE(input.isTriggered("touchInit"));
    EXPECT_TRUE(input.isTriggered("tap"));
    EXPECT_FALSE(input.isTriggered("touchFinish"));
    input.trigger("touchFinish");  // during frame N+1: for frame N+2
    EXPECT_FALSE(input.isTriggered("touchFinish"));
    input.beginFrame();
    EXPECT_FALSE(input.isTriggered("tap"));
    EXPECT_TRUE(input.isTriggered("touchFinish"));
    input.beginFrame();
    EXPECT_FALSE(input.isTriggered("touchFinish"));
}

class Reader : public eng::GameObject {
  public:
    // Reaches the input through the state's engine, so a Reader only works in a state that an
    // engine runs.
    void update(double) override { seen.push_back(state()->engine()->input().isTriggered("tap")); }
    std::vector<bool> seen;
};

TEST(InputActions, EngineSwapsBeforeTheStateUpdate) {
    eng::Engine engine;
    engine.setState(std::make_shared<eng::State>());
    auto reader = std::make_shared<Reader>();
    engine.state()->add(reader);
    engine.input().trigger("tap");  // between frames
    engine.update(0.1);
    engine.update(0.1);
    // The tap is there in the first frame and gone in the second. If the swap came after the state
    // update, the first reading would be false.
    EXPECT_EQ(reader->seen, (std::vector<bool>{true, false}));
}

}  // namespace
