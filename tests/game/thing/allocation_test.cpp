#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/BlockRecycler.hpp"
#include "engine/core/NameTable.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/display/Texture.hpp"
#include "engine/physics/Body.hpp"
#include "game/FingerAssets.hpp"
#include "game/Shadow.hpp"
#include "game/Thing.hpp"
#include "game/enemies/minions/MinionParts.hpp"
#include "tests/support/CountingNew.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using game::Thing;
using testsupport::TestWorld;

// A robot as spawns make them: a name and a body name too long for a short string, a body from the
// catalogue, a listener on its death.
class SpawnedRobotOfALongName : public Thing {
  public:
    explicit SpawnedRobotOfALongName(Key key)
        : Thing(key, "spawned_robot_of_a_long_name", nullptr, Adding::Later) {}

  protected:
    void initThing() override {
        Thing::initThing();
        setPeName("pe_roboto_copter");
    }
};

// Things made, added, killed and swept every frame: once the first ones gave their memory back (and their
// names are kept) a frame allocates nothing, and each new thing starts clean of the last one's life.
TEST(ThingAllocation, ThingsSpawnedAndSweptEveryFrameAllocateNothing) {
    TestWorld world;
    int deaths = 0, wrong = 0;
    auto frame = [&] {
        auto robot = Thing::create<SpawnedRobotOfALongName>();
        if (robot->life() != 1 || robot->killed() || !robot->body() ||
            robot->signalDead().numListeners() != 0)
            ++wrong;
        if (robot->name() != "spawned_robot_of_a_long_name" ||
            robot->className() != "SpawnedRobotOfALongName" || robot->peName() != "pe_roboto_copter" ||
            robot->anchor().x != 7.4)
            ++wrong;
        robot->signalDead().add([&deaths] { ++deaths; });
        world.state.add(robot);
        world.frame();
        robot->die(false);
        world.frame();
    };
    for (int i = 0; i < 4; ++i) frame();
    const std::size_t names = eng::NameTable::size();
    counting = true;
    allocations = 0;
    for (int i = 0; i < 100; ++i) frame();
    counting = false;
    if (eng::BlockRecycler::kRecycles) {
        EXPECT_EQ(allocations, 0);
    }
    EXPECT_EQ(eng::NameTable::size(), names);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(deaths, 104);
}

// A robot with a shadow, the basic one or one of its own picture, as spawns ask for them.
class ShadowedRobot : public Thing {
  public:
    ShadowedRobot(Key key, bool basic)
        : Thing(key, "shadowed_robot", nullptr, Adding::Later), basic_(basic) {}

  protected:
    void afterConstruct() override {
        Thing::afterConstruct();
        enableShadow(basic_ ? "" : "img_shadow_of_a_robot_of_a_long_name", 7, 3);
    }

  private:
    bool basic_;
};

// Robots spawned with their shadows and swept every frame, basic and own shadows in turn: once each pool
// holds its shadow a frame allocates nothing, and each shadow has its own picture and pivot, nothing of the
// record of the one drawn before.
TEST(ThingAllocation, ShadowsDrawnForEverySpawnAllocateNothing) {
    TestWorld world;
    int wrong = 0;
    auto frame = [&](bool basic) {
        auto robot = Thing::create<ShadowedRobot>(basic);
        const auto shadow = robot->shadow();
        if (!shadow || !shadow->picture()) {
            ++wrong;
        } else if (basic ? shadow->textureName() != game::Shadow::BASIC_SHADOW_NAME ||
                               shadow->picture()->pivotX() != 10 || shadow->picture()->pivotY() != 5
                         : shadow->textureName() != "img_shadow_of_a_robot_of_a_long_name" ||
                               shadow->picture()->pivotX() != 7 || shadow->picture()->pivotY() != 3) {
            ++wrong;
        }
        world.state.add(robot);
        world.frame();
        robot->kill();
        world.frame();
    };
    countOnceWarm([&](int n) { frame(n % 2 == 0); }, 4, 100);
    if (eng::BlockRecycler::kRecycles) {
        EXPECT_EQ(allocations, 0);
    }
    EXPECT_EQ(wrong, 0);
}

// A robot of a crowd, with a shadow of its crowd's own picture.
class CrowdRobot : public Thing {
  public:
    CrowdRobot(Key key, const char* shadow)
        : Thing(key, "crowd_robot", nullptr, Adding::Later), shadow_(shadow) {}

  protected:
    void afterConstruct() override {
        Thing::afterConstruct();
        enableShadow(shadow_);
    }

  private:
    const char* shadow_;
};

// A crowd larger than any of its picture before it: its shadows' pool grows by new shadows, each with its
// holder, its picture and the record of its draw (the picture's name longer than a short string). Once
// memory of those sizes was cut for an earlier crowd, the new shadows allocate nothing, and each carries its
// own crowd's picture.
TEST(ThingAllocation, ShadowsOfANewCrowdAllocateNothingOnceTheirSizesHaveRoom) {
    TestWorld world;
    constexpr const char* kFirst = "img_shadow_of_a_first_crowd_of_a_long_name";
    constexpr const char* kSecond = "img_shadow_of_a_second_crowd_of_a_long_name";
    auto& assets = game::FingerAssets::instance().manager();
    assets.addTexture(kFirst, eng::Texture::solid(4, 2, 0x110000));
    assets.addTexture(kSecond, eng::Texture::solid(4, 2, 0x220000));
    constexpr int kCrowd = 6;
    std::vector<std::shared_ptr<Thing>> robots;
    robots.reserve(kCrowd);
    int wrong = 0;
    auto crowd = [&](const char* shadow, int n) {
        for (int i = 0; i < n; ++i) {
            robots.push_back(Thing::create<CrowdRobot>(shadow));
            const auto s = robots.back()->shadow();
            if (!s || !s->picture() || s->textureName() != shadow) ++wrong;
            world.state.add(robots.back());
        }
        world.frame();
        for (auto& r : robots) r->kill();
        robots.clear();
        world.frame();
    };
    crowd(kFirst, kCrowd);
    crowd(kSecond, 1);  // the second picture's pool is there
    counting = true;
    allocations = 0;
    crowd(kSecond, kCrowd);  // five shadows more than it ever held
    counting = false;
    if (eng::BlockRecycler::kRecycles) {
        EXPECT_EQ(allocations, 0);
    }
    EXPECT_EQ(wrong, 0);
}

// A spawn names its shadow after the first picture of its clip, both names longer than a short string:
// finding it allocates nothing, and a prefix without pictures answers itself.
TEST(ThingAllocation, FirstPictureNamesOfLongPrefixesAllocateNothing) {
    TestWorld world;
    auto& assets = game::FingerAssets::instance().manager();
    assets.addTexture("img_catapult_of_a_long_name_moving_02", eng::Texture::solid(2, 2, 0x220000));
    assets.addTexture("img_catapult_of_a_long_name_moving_01", eng::Texture::solid(2, 2, 0x110000));
    int wrong = 0;
    counting = true;
    allocations = 0;
    for (int i = 0; i < 100; ++i) {
        if (game::MinionParts::firstTexture("img_catapult_of_a_long_name_moving") !=
            "img_catapult_of_a_long_name_moving_01")
            ++wrong;
        if (game::MinionParts::firstTexture("img_catapult_of_a_long_name_falling") !=
            "img_catapult_of_a_long_name_falling")
            ++wrong;
    }
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(wrong, 0);
}

// Two robot classes of one size: the first is spawned until the spawns' memory comes back, then the second
// for the first time, late in the run.
class FirstSeenRobot : public Thing {
  public:
    explicit FirstSeenRobot(Key key) : Thing(key, "first_seen_robot", nullptr, Adding::Later) {}
};
class FirstSeenRobotOfALongClassNameA final : public FirstSeenRobot {
  public:
    using FirstSeenRobot::FirstSeenRobot;
};
class FirstSeenRobotOfALongClassNameB final : public FirstSeenRobot {
  public:
    using FirstSeenRobot::FirstSeenRobot;
};

// A robot of class T spawned, added, killed and swept; whether it carried its class's name.
template <typename T>
bool spawnAndSweep(TestWorld& world, const char* className) {
    auto robot = Thing::create<T>();
    const bool named = robot->className() == className;
    world.state.add(robot);
    world.frame();
    robot->die(false);
    world.frame();
    return named;
}

// The first spawn of a class allocates nothing for its name: every class made through create() has it
// worked out and kept before the game starts. Each spawn carries its own class's name.
TEST(ThingAllocation, TheFirstSpawnOfAClassAllocatesNothingForItsName) {
    TestWorld world;
    int wrong = 0;
    for (int i = 0; i < 4; ++i)
        if (!spawnAndSweep<FirstSeenRobotOfALongClassNameA>(world, "FirstSeenRobotOfALongClassNameA"))
            ++wrong;
    counting = true;
    allocations = 0;
    if (!spawnAndSweep<FirstSeenRobotOfALongClassNameB>(world, "FirstSeenRobotOfALongClassNameB")) ++wrong;
    counting = false;
    if (eng::BlockRecycler::kRecycles) {
        EXPECT_EQ(allocations, 0);
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
