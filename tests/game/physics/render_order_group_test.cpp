/*
 * Pins the numbering of the render order groups and the rounding of a group up to the particle
 * layer that covers it, checked both as a layer number and as an index into the layer names.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/RenderOrderGroup.hpp"

namespace {

using game::RenderOrderGroup;

TEST(RenderOrderGroup, GroupsAndDefaults) {
    const unsigned groups[] = {
        RenderOrderGroup::BACKMOST_BACKGROUND,  RenderOrderGroup::MIDDLE_BACKGROUND,
        RenderOrderGroup::FRONTMOST_BACKGROUND, RenderOrderGroup::BACKMOST_GROUND_OBJECT,
        RenderOrderGroup::MIDDLE_GROUND_OBJECT, RenderOrderGroup::FRONTMOST_GROUND_OBJECT,
        RenderOrderGroup::BACKMOST_AIR_OBJECT,  RenderOrderGroup::MIDDLE_AIR_OBJECT,
        RenderOrderGroup::FRONTMOST_AIR_OBJECT, RenderOrderGroup::BACKMOST_FRONTGROUND,
        RenderOrderGroup::MIDDLE_FRONTGROUND,   RenderOrderGroup::FRONTMOST_FRONTGROUND};
    // Values run from 1 in back-to-front order, so FRONTMOST_GROUND_OBJECT, at index 5, must be 6.
    for (unsigned i = 0; i < 12; ++i) EXPECT_EQ(groups[i], i + 1);
    EXPECT_EQ(RenderOrderGroup::GAME_OBJECT_DEFAULT, 5u);
    EXPECT_EQ(RenderOrderGroup::WORLD_EFFECT_DEFAULT, 6u);
    EXPECT_EQ(RenderOrderGroup::POWER_DEFAULT, 10u);
}

TEST(RenderOrderGroup, ParticleLayerCoveringEachGroup) {
    const struct {
        unsigned group;
        // The smallest of 3, 6, 9 and 12 not below the group: 7 gives 9, 0 still gives 3, and past
        // 12 there is none.
        std::optional<unsigned> layer;
        const char* name;
    } cases[] = {
        {0, 3, "ps_Back"},
        {1, 3, "ps_Back"},
        {3, 3, "ps_Back"},
        {4, 6, "ps_Ground"},
        {5, 6, "ps_Ground"},
        {6, 6, "ps_Ground"},
        {7, 9, "ps_Air"},
        {9, 9, "ps_Air"},
        {10, 12, "ps_Front"},
        {12, 12, "ps_Front"},
        {13, std::nullopt, nullptr},
        {100, std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(RenderOrderGroup::particleLayerFor(c.group), c.layer);
        const auto index = RenderOrderGroup::particleLayerIndexFor(c.group);
        // Stops the test on a mismatch, so an unexpected index never reaches the comparison with a
        // null name.
        ASSERT_EQ(index.has_value(), c.layer.has_value());
        if (index) {
            EXPECT_EQ(RenderOrderGroup::PARTICLE_LAYER_NAMES[*index], c.name);
        }
    }
    // Compiles only while the lookup stays usable in constant expressions.
    static_assert(RenderOrderGroup::particleLayerFor(4) == RenderOrderGroup::FRONTMOST_GROUND_OBJECT);
}

}  // namespace
