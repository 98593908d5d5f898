// The weapons in the headless runner: a held touch with the blue hold weapon, the blue taps, the spirit
// attack and each weapon firing, read back from the dumps and the screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "engine/display/Bitmap.hpp"
#include "tests/game/fight/FightRun.hpp"

namespace {

using fighttest::FightRun;

constexpr double DT = 0.015625;

/// What one frame's dump says of the hold weapon and its shots.
struct Frame {
    int frame;
    bool active;
    int draws, free;  // of the blue shot pool
    int level;        // the hold weapon's charge level
};

Frame readFrame(int frame, const std::string& dump) {
    static const std::regex pool(R"("blueShotFactory":\{"draws":(\d+),"free":(\d+)\})");
    static const std::regex finger(R"("finger":\{"active":(true|false),)");
    static const std::regex hold(R"("hold":\{"class":"HoldBlue","weaponLevel":3,"level":(\d)\})");
    std::smatch p, f, h;
    EXPECT_TRUE(std::regex_search(dump, p, pool)) << dump;
    EXPECT_TRUE(std::regex_search(dump, f, finger)) << dump;
    EXPECT_TRUE(std::regex_search(dump, h, hold)) << "the hold record: " << dump;
    if (p.empty() || f.empty() || h.empty()) return {frame, false, 0, 0, 0};
    return {frame, f[1] == "true", std::stoi(p[1]), std::stoi(p[2]), std::stoi(h[1])};
}

/// The frames in which the weapon fired and how many bolts each shot had.
struct Shot {
    int frame, bolts, level;
};

TEST_F(FightRun, TheBlueHoldWeaponFiresFiveTimesASecondAndClimbsItsChargeLevelsInALaterHold) {
    constexpr int FIRST = 30, LAST = 340;
    // Released 6 frames after a shot of the first hold and touched again 5 frames later.
    const std::string lines = "0.5 down 80 200\n1.421875 up\n1.5 down 80 200\n";
    std::vector<std::string> extra = {"--hold", "HoldBlue:3", "--tap", "TapBlue"};
    for (int f = FIRST; f <= LAST; ++f)
        extra.insert(extra.end(), {"--dump", std::to_string(f) + ":" + path(std::to_string(f) + ".json")});
    play(lines, LAST, extra);
    std::vector<Frame> frames;
    for (int f = FIRST; f <= LAST; ++f)
        frames.push_back(readFrame(f, read(path(std::to_string(f) + ".json"))));

    // The holds: runs of frames with the avatar in the world; the shots: frames in which bolts were drawn.
    std::vector<std::pair<int, int>> holds;  // first and last active frame
    std::vector<std::vector<Shot>> shots;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const auto& was = frames[i - 1];
        const auto& now = frames[i];
        if (now.active && !was.active) holds.emplace_back(now.frame, now.frame), shots.emplace_back();
        if (now.active) holds.back().second = now.frame;
        if (now.draws > was.draws) {
            ASSERT_FALSE(shots.empty()) << "a shot before any touch at frame " << now.frame;
            shots.back().push_back({now.frame, now.draws - was.draws, now.level});
        }
    }
    ASSERT_EQ(holds.size(), 2u);
    ASSERT_GE(shots[0].size(), 4u);
    ASSERT_GE(shots[1].size(), 14u);

    // Five a second: 0.2 s is 12.8 frames, so every 13th frame; and never faster across the release.
    for (const auto& hold : shots)
        for (std::size_t i = 1; i < hold.size(); ++i) EXPECT_EQ(hold[i].frame - hold[i - 1].frame, 13);
    EXPECT_EQ(shots[0].front().frame, holds[0].first + 1) << "the first shot of a new weapon leaves at once";
    EXPECT_GE(shots[1].front().frame - shots[0].back().frame, 13) << "a new touch never fires faster";
    EXPECT_GT(shots[1].front().frame, holds[1].first + 1) << "the rest of the interval is waited out";

    // The first hold of a new weapon: its count of 5 puts it at the top, 3 bolts a shot.
    for (const auto& s : shots[0]) {
        EXPECT_EQ(s.bolts, 3) << "frame " << s.frame;
        EXPECT_EQ(s.level, 3);
    }
    // A later hold: 1, then 2 once firing passes 1.25 s, then 3 once it passes 2.5 s.
    const int firingFrom = holds[1].first + 1;
    int seen[4] = {0, 0, 0, 0};
    for (const auto& s : shots[1]) {
        const double firing = (s.frame - firingFrom + 1) * DT;
        const int expected = firing > 2.5 ? 3 : firing > 1.25 ? 2 : 1;
        EXPECT_EQ(s.bolts, expected) << "frame " << s.frame << ", " << firing << " s of firing";
        EXPECT_EQ(s.level, expected) << "the dump's charge level";
        ++seen[expected];
    }
    EXPECT_TRUE(seen[1] > 0 && seen[2] > 0 && seen[3] > 0);
    for (const auto& f : frames)
        if (f.frame > holds[0].second && f.frame < holds[1].first) {
            EXPECT_EQ(f.level, 1) << "reset by the release";
        }

    // 450 px/s straight up: the first shot's bolts leave the top (200 px and the margin) about 0.5 s later.
    const int fired = shots[0].front().frame;
    for (const auto& f : frames) {
        if (f.frame == fired + 28) {
            EXPECT_EQ(f.free, 0) << "still on the screen";
        }
        if (f.frame == fired + 36) {
            EXPECT_GE(f.free, 3) << "back in the pool";
        }
    }
}

TEST_F(FightRun, TheBoltsOfAShotFlyStraightUpTheirSpreadApart) {
    // Before the first shot and 12 frames after it (75 px higher): what changed lies in one narrow column.
    // After the level's fade-in: the touch at 1.3 s fires in frame 85.
    play("1.3 down 80 200\n", 100,
         {"--hold", "HoldBlue:3", "--shot", "84:" + path("before.png"), "--shot", "97:" + path("after.png")});
    const auto before = eng::Bitmap::loadPng(path("before.png"));
    const auto after = eng::Bitmap::loadPng(path("after.png"));
    // A bolt is far from the field's colour; the light of the scene itself shifts a little while held.
    const auto far = [](std::uint32_t a, std::uint32_t b) {
        int d = 0;
        for (int shift = 8; shift <= 24; shift += 8)
            d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
        return d > 40;
    };
    int changed = 0, outside = 0;
    for (int y = 70; y <= 170; ++y)  // below the level's title banner
        for (int x = 0; x < 160; ++x) {
            if (!far(before.pixel(x, y), after.pixel(x, y))) continue;
            ++changed;
            if (x < 66 || x > 94 || y < 100 || y > 140) ++outside;
        }
    EXPECT_GT(changed, 20) << "the bolts are drawn";
    EXPECT_EQ(outside, 0) << "and nowhere else";
}

TEST_F(FightRun, ThreeBlueTapsMakeThreeWavesWithMarksAndTheFourthNothing) {
    const auto end = play(
        "0.5 down 40 150\n0.55 up\n1.0 down 120 150\n1.05 up\n1.5 down 80 100\n1.55 up\n"
        "2.0 down 80 180\n2.05 up\n",
        160, {"--tap", "TapBlue", "--shot", "110:" + path("waves.png")});
    EXPECT_TRUE(has(end, R"("tap":{"class":"TapBlue","charges":0})")) << end;
    EXPECT_TRUE(has(end, R"("ProjectileBlueLightWave":3)")) << end;
    EXPECT_TRUE(has(end, R"("vfxTapFeedbackFactory":{"draws":3,)")) << end;
    EXPECT_TRUE(has(end, R"("tap":4})")) << "four taps were raised: " << end;
}

TEST_F(FightRun, ASpiritAttackCancelledByItsMastersDeathShowsCancelAndLaunchesNothing) {
    constexpr int FIRST = 60, LAST = 200;
    std::vector<std::string> extra = {"--hold", "HoldBlue:1", "--shot", "110:" + path("cancel.png")};
    for (int f = FIRST; f <= LAST; ++f)
        extra.insert(extra.end(), {"--dump", std::to_string(f) + ":" + path(std::to_string(f) + ".json")});
    const auto end =
        play("0.2 spawn Piece 80 60\n0.3 spawn SpiritAttack 80 60\n1.0 down 80 200\n", 300, extra);
    const std::regex cancel(R"(\[(\d+),"Cancel!",8978312\])");  // 0x88FF88
    std::smatch m;
    ASSERT_TRUE(std::regex_search(end, m, cancel)) << end;
    const std::string frame = m[1];
    EXPECT_TRUE(has(end, R"(,"sfx_warning_alarm",0.85,)")) << end;
    EXPECT_TRUE(has(end, "[" + frame + R"(,"sfx_spirit_attack_cancel",)")) << end;
    EXPECT_TRUE(has(end, "[" + frame + R"(,"sfx_warning_alarm"])")) << "the alarm stops with it: " << end;
    EXPECT_FALSE(has(end, "PowerSpiritAttackRocket")) << end;
    EXPECT_TRUE(has(end, R"("life":3,)")) << end;
    // The message stays a second.
    const auto live = [](const std::string& dump) {
        const auto from = dump.find(R"("live":{)");
        return dump.substr(from, dump.find('}', from) - from);
    };
    int last = -1;
    for (int f = FIRST; f <= LAST; ++f)
        if (has(live(read(path(std::to_string(f) + ".json"))), R"("VFXMessage":1)")) last = f;
    EXPECT_NEAR((last - std::stoi(frame)) * DT, 1, 3 * DT);
}

TEST_F(FightRun, AnUncancelledSpiritAttackDarkensTheScreenAndCostsALife) {
    const auto end = play("0.2 spawn Piece 80 60\n0.3 spawn SpiritAttack 80 60\n", 300,
                          {"--dump", "200:" + path("before.json"), "--shot", "200:" + path("light.png"),
                           "--shot", "225:" + path("dark.png")});
    const auto before = read(path("before.json"));
    EXPECT_FALSE(has(before, "PowerSpiritAttackRocket")) << before;
    EXPECT_TRUE(has(end, R"("PowerSpiritAttackRocket":1)")) << end;
    EXPECT_TRUE(has(end, R"("BlackHighlight":1)")) << end;
    EXPECT_TRUE(has(end, R"("life":2,)")) << "out of the world: " << end;
    EXPECT_FALSE(has(end, "Cancel!")) << end;
    // About 0.7 s after the launch at 3 s: the hurt comes near frame 20 + 192 + 45.
    const std::regex hurt(R"(\[(\d+),"sfx_hit_finger",)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(end, m, hurt)) << end;
    EXPECT_NEAR(std::stoi(m[1]), 256, 3);
    // The screen darkens around the rocket.
    const auto light = eng::Bitmap::loadPng(path("light.png"));
    const auto dark = eng::Bitmap::loadPng(path("dark.png"));
    const auto brightness = [](std::uint32_t c) {  // 0xRRGGBBAA
        return ((c >> 24) & 0xFF) + ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF);
    };
    for (const auto& [x, y] : {std::pair{60, 215}, std::pair{20, 200}, std::pair{140, 190}})
        EXPECT_LT(brightness(dark.pixel(x, y)) * 3, brightness(light.pixel(x, y)) + 3)
            << "a black quad at 0.8 at " << x << ", " << y << ": " << brightness(dark.pixel(x, y)) << " of "
            << brightness(light.pixel(x, y));
}

TEST_F(FightRun, AFiringBeamFlashesTheScreenOnceAndHurtsTheHeldTouchTheEternalOneNeverFlashes) {
    struct Row {
        const char* beam;
        int whiteFlashes;
        const char* sound;  // "" for none
    };
    const std::vector<Row> table = {{"PowerLaserBeam", 1, "sfx_power_laser_std_firing"},
                                    {"PowerLaserBeamEternalImmediate", 0, ""}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.beam);
        const auto end = play("1.3 down 80 200\n1.5 spawn " + std::string(row.beam) + " 80 10\n", 140);
        EXPECT_EQ(count(end, ",16777215,0.3334]"), row.whiteFlashes) << end;
        EXPECT_TRUE(has(end, R"("life":2,)")) << "hurt at once: " << end;
        EXPECT_EQ(count(end, R"(,"sfx_power_laser_std_)"), *row.sound ? 1 : 0) << end;
        if (*row.sound) {
            EXPECT_TRUE(has(end, std::string(",\"") + row.sound + "\",")) << end;
        }
        EXPECT_TRUE(has(end, "\"" + std::string(row.beam) + "\":1")) << end;
    }
}

TEST_F(FightRun, EachWeaponFiresWhatItsColourMakes) {
    struct Row {
        const char* option;
        const char* weapon;
        std::string record;  // the finger's weapon record after one shot or tap
        std::string made;
    };
    const std::vector<Row> table = {
        {"--hold", "HoldBlue:2", R"("hold":{"class":"HoldBlue","weaponLevel":2,)",
         R"("blueShotFactory":{"draws":)"},
        {"--hold", "HoldGreen:3", R"("hold":{"class":"HoldGreen","weaponLevel":3,)",
         R"("greenShotFactory":{"draws":)"},
        {"--hold", "HoldRed:3", R"("hold":{"class":"HoldRed","weaponLevel":3,)",
         R"("redShotFactory":{"draws":)"},
        {"--hold", "HoldYellow:1", R"("hold":{"class":"HoldYellow","weaponLevel":1,)",
         R"("yellowShotFactory":{"draws":)"},
        {"--tap", "TapBlue:2", R"("tap":{"class":"TapBlue","charges":1})", R"("ProjectileBlueLightWave":1)"},
        {"--tap", "TapGreen", R"("tap":{"class":"TapGreen","charges":2})", R"("HoldTapGreenAuxiliary":1)"},
        {"--tap", "TapRed", R"("tap":{"class":"TapRed","charges":2})", R"("PowerRedMissile":1)"},
        {"--tap", "TapYellow:3", R"("tap":{"class":"TapYellow","charges":2})", R"("PowerYellowTempest":1)"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.weapon);
        const bool hold = std::string(row.option) == "--hold";
        const std::string name = std::string(row.weapon).substr(0, std::string(row.weapon).find(':'));
        const auto end = play(hold ? "0.2 spawn Piece 80 40\n1.0 down 80 200\n"
                                   : "0.2 spawn Piece 80 40\n1.0 down 80 200\n1.05 up\n",
                              100, {row.option, row.weapon, "--shot", "100:" + path(name + ".png")});
        EXPECT_TRUE(has(end, row.record)) << end;
        EXPECT_TRUE(has(end, row.made)) << end;
        if (hold) {
            EXPECT_FALSE(has(end, row.made + "0,")) << "it fired: " << end;
        }
    }
}

}  // namespace
