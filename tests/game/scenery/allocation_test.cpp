#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Random.hpp"
#include "game/background/ThemeBeach.hpp"
#include "game/background/ThemeFactory.hpp"
#include "game/background/ThemeForest.hpp"
#include "tests/game/scenery/SceneryFixture.hpp"
#include "tests/support/CountingNew.hpp"
#include "tests/support/TestSession.hpp"

namespace {

// The foreground picks a prop all the time as the camera climbs; the prop sets' names and their pictures'
// names are longer than a short string: a pick allocates nothing, and it still picks among the whole set.
TEST(ForegroundAllocation, PropsPickedFromLongPrefixesAllocateNothing) {
    testsupport::TestSession session;
    scenerytest::loadAssets();
    eng::seedRandom(5);
    game::ThemeForest forest;
    game::ThemeBeach beach;
    game::ThemeFactory factory;
    std::set<std::string> seen;
    for (game::Theme* theme : {static_cast<game::Theme*>(&forest), static_cast<game::Theme*>(&beach),
                               static_cast<game::Theme*>(&factory)})
        for (int i = 0; i < 200; ++i) seen.insert(theme->generateNextForegroundLeft());
    counting = true;
    allocations = 0;
    int wrong = 0;
    for (int i = 0; i < 300; ++i) {
        const auto& forestProp = forest.generateNextForegroundLeft().str();
        const auto& beachProp = beach.generateNextForegroundLeft().str();
        const auto& factoryProp = factory.generateNextForegroundLeft().str();
        if (!forestProp.starts_with(game::ThemeForest::PROPS) ||
            !beachProp.starts_with(game::ThemeBeach::PROPS) ||
            !factoryProp.starts_with("img_theme_factory_fg_"))
            ++wrong;
    }
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(seen.size(), 4u);  // several props of each set
}

}  // namespace
