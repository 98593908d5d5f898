/*
 * Checks how parseOptions turns command-line words into an options record, and how it refuses bad
 * ones. Accepted input is compared field by field, including the defaults and the difference
 * between an option left out and one given an empty or zero value. Refused input must raise
 * UsageError with a message that starts with the option at fault, which is checked over a table of
 * argument lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RunOptions.hpp"
#include "app/UsageError.hpp"

namespace {

using app::parseOptions;
using Args = std::vector<std::string>;

TEST(RunOptions, DefaultsWithoutArguments) {
    // Options without a default stay unset, so code reading them can tell "not given" from a given
    // value. The step defaults to 0.015625, which is 1/64 and exact in binary.
    const auto o = parseOptions({});
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.frames);
    EXPECT_EQ(o.dt, 0.015625);
    EXPECT_EQ(o.levelClass, app::LevelClass::Entry);
    EXPECT_EQ(o.service, app::ServiceKind::None);
    EXPECT_FALSE(o.manufacturer);
    EXPECT_TRUE(o.shots.empty());
}

TEST(RunOptions, EveryOptionParsesIntoItsField) {
    // One command line covers both spellings, "--dt=0.1" and a separate value, and values that
    // begin with a dash, such as the -1 after --level. It has to include --headless, because
    // --input, --dt and --desktop are refused without it.
    const auto o = parseOptions({"--headless",
                                 "--frames",
                                 "64",
                                 "--dt=0.1",
                                 "--seed",
                                 "18446744073709551615",
                                 "--input",
                                 "s.txt",
                                 "--level",
                                 "-1",
                                 "--level-class",
                                 "Empty",
                                 "--ground",
                                 "unsafe",
                                 "--lives",
                                 "2",
                                 "--hold",
                                 "HoldBlue:3",
                                 "--tap",
                                 "TapRed",
                                 "--save-dir",
                                 "/tmp/s",
                                 "--preset",
                                 "leaderboardsEnabled=false",
                                 "--preset",
                                 "finished=true",
                                 "--preset",
                                 "musicVolume=0.25",
                                 "--preset",
                                 "sfxVolume=1e-3",
                                 "--preset",
                                 "-1=-2147483648:1",
                                 "--service",
                                 "pg",
                                 "--signin",
                                 "fail",
                                 "--report-url",
                                 "http://127.0.0.1:9/x",
                                 "--save-dialog",
                                 "cancel",
                                 "--desktop",
                                 "/d",
                                 "--clock",
                                 "2024-02-29T23:59:59",
                                 "--manufacturer",
                                 "",
                                 "--screenshot",
                                 "end.png",
                                 "--shot",
                                 "3:a:b.png",
                                 "--shot",
                                 "0:z.png",
                                 "--state",
                                 "end.json",
                                 "--dump",
                                 "10:d.json",
                                 "--assets",
                                 "/pack"});
    EXPECT_TRUE(o.headless);
    // Comparing an optional with a plain value is false when the optional is empty, so this also
    // proves that frames was set. Members reached through * or -> need the ASSERT_TRUE before them
    // instead.
    EXPECT_EQ(o.frames, 64);
    EXPECT_EQ(o.dt, 0.1);
    // The largest 64-bit unsigned value, 2^64 - 1, which neither a signed integer nor a double
    // could carry exactly.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.input, "s.txt");
    EXPECT_EQ(o.assets, "/pack");
    ASSERT_TRUE(o.level);
    // The level holds either an int or a string: text that reads as a whole number selects by id,
    // a name such as TestBoss by string. std::get throws if the other kind is stored.
    EXPECT_EQ(std::get<int>(*o.level), -1);
    EXPECT_EQ(o.levelClass, app::LevelClass::Empty);
    EXPECT_TRUE(o.groundUnsafe);
    EXPECT_EQ(o.lives, 2);
    ASSERT_TRUE(o.hold);
    EXPECT_EQ(o.hold->weaponClass, "HoldBlue");
    EXPECT_EQ(o.hold->level, 3);
    ASSERT_TRUE(o.tap);
    EXPECT_EQ(o.tap->powerClass, "TapRed");
    // Without a colon the charges stay unset, which differs from the explicit zero of "TapBlue:0"
    // in the next test.
    EXPECT_FALSE(o.tap->charges);
    EXPECT_EQ(o.saveDir, "/tmp/s");
    // --preset may be repeated, and the entries keep their command-line order, so the indexes
    // below follow the order of the arguments above.
    ASSERT_EQ(o.presets.size(), 5u);
    using K = app::Preset::Key;
    EXPECT_EQ(o.presets[0].key, K::LeaderboardsEnabled);
    EXPECT_FALSE(o.presets[0].flag);
    EXPECT_EQ(o.presets[1].key, K::Finished);
    EXPECT_TRUE(o.presets[1].flag);
    EXPECT_EQ(o.presets[2].key, K::MusicVolume);
    EXPECT_EQ(o.presets[2].volume, 0.25);
    EXPECT_EQ(o.presets[3].key, K::SfxVolume);
    EXPECT_EQ(o.presets[3].volume, 1e-3);
    EXPECT_EQ(o.presets[4].key, K::LevelRecord);
    EXPECT_EQ(o.presets[4].record.levelId, -1);
    // Written as a subtraction because 2147483648 does not fit an int, so the literal -2147483648
    // would have a wider type. The value is the lowest score a record accepts.
    EXPECT_EQ(o.presets[4].record.score, -2147483647 - 1);
    EXPECT_TRUE(o.presets[4].record.unlocked);
    EXPECT_EQ(o.service, app::ServiceKind::Pg);
    EXPECT_EQ(o.signIn, app::SignIn::Fail);
    EXPECT_EQ(o.reportUrl, "http://127.0.0.1:9/x");
    EXPECT_EQ(o.saveDialog, app::SaveDialog::Cancel);
    EXPECT_EQ(o.desktop, "/d");
    ASSERT_TRUE(o.clock);
    EXPECT_EQ(o.clock->year, 2024);
    EXPECT_EQ(o.clock->month, 2);
    EXPECT_EQ(o.clock->day, 29);
    EXPECT_EQ(o.clock->second, 59);
    // An empty manufacturer is accepted and counts as set, unlike the unset one in the defaults
    // test. --state, --hold and --report-url refuse an empty value.
    EXPECT_EQ(o.manufacturer, "");
    EXPECT_EQ(o.screenshot, "end.png");
    ASSERT_EQ(o.shots.size(), 2u);
    EXPECT_EQ(o.shots[0].frame, 3);
    EXPECT_EQ(o.shots[0].path, "a:b.png");  // only the first colon splits
    // Shots are kept as given, not sorted by frame: the one for frame 3 stays ahead of the one for
    // frame 0.
    EXPECT_EQ(o.shots[1].frame, 0);
    EXPECT_EQ(o.state, "end.json");
    ASSERT_EQ(o.dumps.size(), 1u);
    EXPECT_EQ(o.dumps[0].frame, 10);
}

TEST(RunOptions, LevelByNameAndWindowOptions) {
    // Zero frames is a valid count and must not be mistaken for a missing one. --windowed is
    // accepted here because --headless is absent.
    const auto byName = parseOptions({"--level", "TestBoss", "--windowed", "--frames", "0"});
    ASSERT_TRUE(byName.level);
    EXPECT_EQ(std::get<std::string>(*byName.level), "TestBoss");
    EXPECT_TRUE(byName.windowed);
    EXPECT_EQ(byName.frames, 0);
    // The level class comes before the level here, yet the explicit 6 must survive: the fallback
    // to level 1 applies only when no level is given.
    const auto plain = parseOptions({"--level-class", "Level", "--level", "6", "--tap", "TapBlue:0"});
    EXPECT_EQ(plain.levelClass, app::LevelClass::Level);
    EXPECT_EQ(std::get<int>(*plain.level), 6);
    EXPECT_EQ(plain.tap->charges, 0);
    // A level class alone plays on the first chapter's entry; without one the run stays on the menu.
    const auto classOnly = parseOptions({"--level-class", "Empty"});
    ASSERT_TRUE(classOnly.level);
    EXPECT_EQ(std::get<int>(*classOnly.level), 1);
    EXPECT_FALSE(parseOptions({"--frames", "3"}).level);
}

// An argument list that must be refused, with the start of the message expected for it.
struct BadCase {
    Args args;
    std::string named;  // the option the message must name
};

TEST(RunOptions, BadOptionsAndValuesNameTheOption) {
    // Most rows break one rule. Where an option works only in headless runs, --headless is added
    // so that the value itself is what gets refused; the rows near the end leave it out on
    // purpose. Number rows probe the edges: 1e400 overflows a double, 2147483648 is one more than
    // an int holds, and 12x has a valid start but a stray tail.
    const std::vector<BadCase> cases = {
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
        {{"--frames"}, "--frames"},  // missing value
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--frames", "99999999999999999999999"}, "--frames"},
        {{"--headless", "--dt", "0"}, "--dt"},
        {{"--headless", "--dt", "-0.1"}, "--dt"},
        {{"--headless", "--dt", "nan"}, "--dt"},
        {{"--headless", "--dt", "inf"}, "--dt"},
        {{"--headless", "--dt", "1e400"}, "--dt"},
        {{"--seed", "-3"}, "--seed"},
        {{"--seed", "1.5"}, "--seed"},
        {{"--level", ""}, "--level"},
        {{"--level", "3.5"}, "--level"},
        {{"--level", "99999999999"}, "--level"},
        {{"--level-class", "Level1"}, "--level-class"},
        {{"--level-class", "Empty", "--ground", "safe"}, "--ground"},
        {{"--ground", "unsafe"}, "--ground"},  // without Empty
        {{"--lives", "-1"}, "--lives"},
        {{"--hold", ""}, "--hold"},
        {{"--hold", ":2"}, "--hold"},
        {{"--hold", "HoldBlue:x"}, "--hold"},
        {{"--tap", "TapBlue:-1"}, "--tap"},
        {{"--preset", "finished"}, "--preset"},
        {{"--preset", "finished=yes"}, "--preset finished"},
        {{"--preset", "musicVolume=loud"}, "--preset musicVolume"},
        {{"--preset", "sfxVolume=nan"}, "--preset sfxVolume"},
        {{"--preset", "colour=1"}, "--preset"},
        {{"--preset", "1=100"}, "--preset 1"},
        {{"--preset", "1=100:2"}, "--preset 1"},
        {{"--preset", "1=2147483648:1"}, "--preset 1"},
        {{"--headless", "--service", "steam"}, "--service"},
        {{"--headless", "--signin", "maybe"}, "--signin"},
        {{"--report-url", ""}, "--report-url"},
        {{"--headless", "--save-dialog", "ok"}, "--save-dialog"},
        {{"--clock", "2023-02-29T00:00:00"}, "--clock"},  // not a leap year
        {{"--clock", "2024-13-01T00:00:00"}, "--clock"},
        {{"--clock", "2024-04-31T00:00:00"}, "--clock"},
        {{"--clock", "2024-01-01T24:00:00"}, "--clock"},
        {{"--clock", "2024-01-01 10:00:00"}, "--clock"},
        {{"--clock", "2024-1-01T10:00:00"}, "--clock"},
        {{"--shot", "x.png"}, "--shot"},
        {{"--shot", "-1:x.png"}, "--shot"},
        {{"--dump", "5:"}, "--dump"},
        {{"--dump", "a:b.json"}, "--dump"},
        {{"--state", ""}, "--state"},
        {{"--seed", "1", "--seed", "2"}, "--seed"},  // once only
        {{"--headless=yes"}, "--headless"},
        {{"--input", "s.txt"}, "--input"},  // headless only
        {{"--dt", "0.1"}, "--dt"},
        {{"--desktop", "/d"}, "--desktop"},
        {{"--headless", "--windowed"}, "--windowed"},  // window only
    };
    for (const auto& c : cases) {
        std::string joined;
        // The trace prints the whole argument list, since the loop would otherwise not say which
        // row failed.
        for (const auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        try {
            parseOptions(c.args);
            // Reached only if parseOptions returned normally. An exception of another type is not
            // caught below and fails the test through googletest.
            ADD_FAILURE() << "accepted";
        } catch (const app::UsageError& e) {
            // rfind with position 0 can match only at the start, so this is a prefix test. The
            // added colon keeps similar names apart: a message about "--level-class:" does not
            // satisfy a row that expects "--level:".
            EXPECT_EQ(std::string(e.what()).rfind(c.named + ":", 0), 0u) << e.what();
        }
    }
}

}  // namespace
