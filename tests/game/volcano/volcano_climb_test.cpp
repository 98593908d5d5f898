// The Volcano's scrolling climb played in a gameplay state: the two columns of blocks above the view and
// the weapons queued on them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/CameraDirector.hpp"
#include "game/GlobalSignals.hpp"
#include "game/enemies/generators/GroundGenerator.hpp"
#include "game/items/AltarItemButton.hpp"
#include "game/objects/grounds/GroundSet.hpp"
#include "game/utils/ClassOperations.hpp"
#include "game/weapons/IItem.hpp"
#include "tests/game/volcano/VolcanoFixture.hpp"

namespace {

using game::Level5;
using volcanotest::VolcanoProbe;

class VolcanoClimb : public volcanotest::VolcanoFixture {};

// Each column's first plain blocks carry its first queued weapons in order (left: the yellow hold, then the
// blue tap; right: the red tap, then the green hold), 2 x 2 blocks made 40 px above the view's top.
TEST_F(VolcanoClimb, TheFirstBlocksOfEachColumnCarryItsQueuedWeaponsInOrder) {
    auto& l = volcano([](VolcanoProbe& p) { p.burstGroundFall(); });
    const auto left = l.climbGenerator(Level5::Side::Left);
    const auto right = l.climbGenerator(Level5::Side::Right);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->cols, 2);
    EXPECT_EQ(left->rows, 2);
    std::vector<std::pair<double, std::string>> buttons;
    std::set<const game::AltarItemButton*> known;
    for (int i = 0; i < 64 * 8; ++i) {
        run(1);
        state->globalSignals()->clearTheField();
        for (const auto& b : live<game::AltarItemButton>())
            if (known.insert(b.get()).second) {
                const auto view = b->y() - state->cameraDirector().y();
                EXPECT_NEAR(view, -40, 2) << "made 40 px above the view's top";
                buttons.push_back(
                    {b->x(), game::ClassOperations::getClass(dynamic_cast<const eng::GameObject&>(*b->item()))
                                 .name()});
            }
    }
    // By 8 s each column has made two blocks (at 3 and 6 s, and at 4.5 and 7.5 s); none has a mole yet.
    EXPECT_EQ(buttons, (std::vector<std::pair<double, std::string>>{
                           {40, "HoldYellow"}, {120, "TapRed"}, {40, "TapBlue"}, {120, "HoldGreen"}}));
}

}  // namespace
