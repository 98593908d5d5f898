// The placeholders of the player's shots and powers, the rocket, the beams and the weapon icons: what the
// code counts on in their frames, rates, sizes, facing and sounds.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/assetgen/Manifest.hpp"

namespace {

using assetgen::Manifest;

// Each row is one manifest entry and the least the code needs of it. The test reads the manifest
// alone, so it needs no generated pictures.
TEST(ArsenalAssets, PicturesHaveTheFramesRatesSizesAndFacingTheCodeExpects) {
    struct Row {
        const char* name;
        const char* kind;
        int minFrames;              // clips: at least; sets: members
        // Left empty where the code does not depend on the number; minFrames still holds then. The
        // red explosion is a row that sets it, to 17.
        std::optional<int> frames;  // exactly
        std::optional<double> fps;
        int minW, minH;
        const char* dir;   // "" when no facing rule
        const char* body;  // "" when none
        bool tint;
    };
    const std::vector<Row> table = {
        {"img_projectile_blue_light_bolt",
         "clip",
         2,
         {},
         {},
         6,
         16,
         "down",
         "pe_projectile_blue_light_bolt",
         false},
        {"img_projectile_yellow_electric_bolt",
         "clip",
         2,
         {},
         {},
         6,
         14,
         "down",
         "pe_projectile_yellow_electric_bolt",
         false},
        {"img_projectile_green_leaf", "clip", 2, {}, {}, 6, 10, "up", "pe_projectile_green_leaf", false},
        {"img_projectile_red_flame_flam", "clip", 2, {}, 24, 8, 10, "up", "pe_projectile_red_flame", false},
        {"img_projectile_blue_light_wave",
         "clip",
         2,
         {},
         {},
         50,
         25,
         "",
         "pe_projectile_blue_light_wave",
         false},
        {"img_power_red_missile", "clip", 2, {}, {}, 25, 25, "", "pe_power_red_missile", false},
        {"img_power_red_explosion", "clip", 2, 17, {}, 134, 135, "", "pe_power_red_explosion", false},
        {"img_power_yellow_eye_idle", "clip", 2, {}, 20, 20, 20, "", "pe_power_yellow_tempest", false},
        {"img_power_yellow_thunderA", "set", 1, {}, {}, 1, 1, "", "", false},
        {"img_power_yellow_thunderB", "set", 1, {}, {}, 1, 1, "", "", false},
        {"img_power_yellow_thunderC", "set", 1, {}, {}, 1, 1, "", "", false},
        {"img_power_green_marker_base", "still", 1, {}, {}, 1, 1, "", "", false},
        {"img_power_green_marker_leaves", "still", 1, {}, {}, 1, 1, "", "", false},
        {"img_tap_feedback_poof", "clip", 2, {}, 40, 1, 1, "", "", true},
        {"img_button_icon_hold", "still", 1, {}, {}, 1, 1, "", "", false},
        {"img_button_icon_tap", "still", 1, {}, {}, 1, 1, "", "", false},
        {"img_rocket_coming", "clip", 2, {}, 30, 1, 1, "", "", false},
        {"img_warning_corner", "clip", 2, {}, {}, 1, 1, "", "", false},
        {"img_vfx_warning_big0000", "still", 1, {}, {}, 1, 1, "", "", false},
        {"img_power_laser_std_charging", "clip", 2, {}, {}, 14, 281, "", "pe_power_std_laser", false},
        {"img_power_laser_std_firing", "clip", 2, {}, {}, 14, 281, "", "pe_power_std_laser", false},
    };
    // The path is joined at compile time from the source folder macro, so the test does not depend
    // on the working directory.
    const Manifest m = Manifest::load(FINGER_SOURCE_DIR "/tools/assetgen/manifest");
    for (const auto& row : table) {
        // The checks below print values without the entry's name; the trace adds it to their
        // failures.
        SCOPED_TRACE(row.name);
        const auto* e = m.find(row.name);
        // Stops the whole test, since the lines below read through the pointer; the rows after a
        // missing entry are then not checked.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind, row.kind);
        EXPECT_GE(e->count(), row.minFrames);
        // An empty optional falls back to the entry's own count, which compares the count with
        // itself and passes.
        EXPECT_EQ(e->count(), row.frames.value_or(e->count()));
        // The same fallback as for the frames: a rate is compared only where the row gives one,
        // such as 24 for the flame.
        EXPECT_EQ(e->num("fps"), row.fps.value_or(e->num("fps")));
        // Sizes are lower bounds, so larger art passes; a bound of 1 asks merely that the entry
        // has a size.
        EXPECT_GE(e->w, row.minW);
        EXPECT_GE(e->h, row.minH);
        EXPECT_EQ(e->str("dir"), row.dir);
        EXPECT_EQ(e->str("body"), row.body);
        // Checked both ways: a tint on a row that does not expect one fails too.
        EXPECT_EQ(e->has("tint"), row.tint) << "tinted art is drawn white";
    }
    // The beam hangs from the middle of its top end.
    const auto* laser = m.find("pe_power_std_laser");
    ASSERT_NE(laser, nullptr);
    // Compared exactly, which is fine for doubles here because 11.5 and 0 have exact binary forms.
    // The y of 0 is the top end.
    EXPECT_EQ(laser->nums("anchor"), (std::vector<double>{11.5, 0}));
}

// A sound that loops by mistake would go on after its event, and an alarm that does not would stop
// early, so both answers are listed.
TEST(ArsenalAssets, TheAlarmAndTheChargingBeamLoopTheOthersPlayOnce) {
    struct Row {
        const char* name;
        bool loop;
    };
    const std::vector<Row> table = {
        {"sfx_warning_alarm", true},           {"sfx_power_laser_std_charging", true},
        {"sfx_power_laser_std_firing", false}, {"sfx_power_laser_big_firing", false},
        {"sfx_spirit_attack_cancel", false},   {"sfx_power_damaging_explosion", false}};
    const Manifest m = Manifest::load(FINGER_SOURCE_DIR "/tools/assetgen/manifest");
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        const auto* e = m.find(row.name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind, "sound");
        // Looks at whether the entry has the key, not at what value it carries.
        EXPECT_EQ(e->has("loop"), row.loop);
    }
}

}  // namespace
