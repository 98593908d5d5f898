// A chapter started from the main menu, not through the runner's --level path, makes by name every class the
// runner can spawn: the families are registered with the session.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/Runner.hpp"
#include "engine/framework/ClassRegistry.hpp"
#include "engine/framework/GameObject.hpp"
#include "game/ClassFamilies.hpp"
#include "game/items/AltarBaseRandomItem.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

class ClassesRun : public testsupport::RunFixture {
  protected:
    ClassesRun() : RunFixture("classes") {}
};

TEST_F(ClassesRun, APrologueStartedFromTheMenuMakesEveryRegisteredClassByName) {
    auto& registry = eng::ClassRegistry<eng::GameObject>::instance();
    game::ClassFamilies::registerAll();
    // The weapons are items a button carries, not objects of the world.
    std::vector<std::string> names;
    for (const auto& name : registry.names())
        if (std::ranges::find(game::AltarBaseRandomItem::POSSIBLE_ITEM_NAMES, name) ==
            std::end(game::AltarBaseRandomItem::POSSIBLE_ITEM_NAMES))
            names.push_back(name);
    ASSERT_GT(names.size(), 80u);
    // What an earlier run of this process registered must not hide a run that registers nothing.
    registry.clear();

    // "Play", then the prologue's icon (as the menu test has them), then one spawn per frame or so.
    std::string text = "10.0 down 80 108\n10.02 up\n10.6 down 30 60\n10.62 up\n";
    double t = 11.5;
    for (const auto& name : names) {
        text += std::to_string(t) + " spawn " + name + " 80 120\n";
        t += 0.02;
    }
    script(text);
    const int frames = static_cast<int>((t + 0.2) / 0.015625);
    ASSERT_EQ(app::run({"--headless", "--frames", std::to_string(frames), "--input", path("in.txt"),
                        "--state", path("end.json")}),
              0);
    const auto end = read(path("end.json"));
    ASSERT_TRUE(has(end, R"("screen":"FingerState")")) << end.substr(0, 400);
    ASSERT_TRUE(has(end, R"("entry":{"id":0,)")) << "the prologue, from the menu";
    EXPECT_FALSE(has(end, "no game object class")) << "a name made nothing";
    const auto madeAt = end.find(R"("made":{)");
    ASSERT_NE(madeAt, std::string::npos);
    const auto made = end.substr(madeAt, end.find('}', madeAt) - madeAt);
    // The shots are drawn from their pools, which count the draws.
    const std::vector<std::pair<std::string, std::string>> pooled = {
        {"ProjectileSmallPlasmaShot", "smallPlasmaShotFactory"},
        {"ProjectileBlueLightBolt", "blueShotFactory"},
        {"ProjectileGreenLeaf", "greenShotFactory"},
        {"ProjectileRedFlame", "redShotFactory"},
        {"ProjectileYellowElectricBolt", "yellowShotFactory"}};
    for (const auto& name : names) {
        const auto pool = std::ranges::find(pooled, name, &std::pair<std::string, std::string>::first);
        if (pool == pooled.end())
            EXPECT_TRUE(has(made, "\"" + name + "\":")) << name;
        else
            EXPECT_TRUE(has(end, "\"" + pool->second + "\":{\"draws\":") &&
                        !has(end, "\"" + pool->second + "\":{\"draws\":0,"))
                << name;
    }
}

}  // namespace
