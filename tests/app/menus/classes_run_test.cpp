// A chapter started from the main menu, not through the runner's --level path, makes by name every class the
// runner can spawn: the families are registered with the session.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Runner.hpp"
#include "engine/framework/ClassRegistry.hpp"
#include "engine/framework/GameObject.hpp"
#include "game/ClassFamilies.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

class ClassesRun : public testsupport::RunFixture {
  protected:
    ClassesRun() : RunFixture("classes") {}
};

TEST_F(ClassesRun, APrologueStartedFromTheMenuMakesEveryRegisteredClassByName) {
    auto& registry = eng::ClassRegistry<eng::GameObject>::instance();
    game::ClassFamilies::registerAll();
    const std::vector<std::string> names = registry.names();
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
    for (const auto& name : names) EXPECT_TRUE(has(made, "\"" + name + "\":")) << name;
}

}  // namespace
