/*
 * Runs the save store against real files in a temporary folder and compares what the getters
 * return with what readStored finds in storage. The store is static state, so the fixture points
 * it at each test's own folder, and a next run of the game is imitated by resetting it and opening
 * it again. Damaged or foreign content is put on disk either as plain bytes or through a second
 * key-value store holding raw records. The captured log is checked too, because a fallback to
 * defaults shows up there. The last test needs no store and checks the conversion of scores to
 * high scores.
 */
#include "game/database/Database.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "engine/device/KeyValueStore.hpp"
#include "tests/game/database/GameTestSupport.hpp"
#include "tests/support/TestSession.hpp"

namespace {

using game::Database;
using game::DBLevelInfo;
using Bytes = std::vector<std::uint8_t>;

// A record of any body under any type name, to put on disk what the game itself would never write.
struct RawRecord final : eng::StoredRecord {
    // Returned unchanged by writeExternal, so a test can store a wrong length or a flag other than
    // 0 and 1.
    Bytes body;
    explicit RawRecord(Bytes b = {}) : body(std::move(b)) {}
    Bytes writeExternal() const override { return body; }
    void readExternal(std::span<const std::uint8_t> b) override { body.assign(b.begin(), b.end()); }
};

class DatabaseTest : public ::testing::Test {
  protected:
    // Only names the folder and leaves the opening to the test, because some tests must first
    // damage the file or expect init to raise.
    void SetUp() override { Database::setFolder(dir.path); }

    // Opens the store again from its file, as the next run of the game would.
    void reopen() {
        // The order matters: the old state goes first, the folder is named again, and only then is
        // the store opened, so the values read afterwards have to come from the file.
        Database::reset();
        Database::setFolder(dir.path);
        Database::init();
    }

    // Writes a store file directly, with whatever a test wants under each key.
    template <typename Fill>
    void writeRaw(Fill fill, const std::string& type = "DBLevelInfo", std::size_t size = 5) {
        // Uses the same store name and folder as Database, so both work on one file. The object is
        // local and is gone when the helper returns.
        eng::KeyValueStore kv(std::string(Database::STORE_NAME), dir.path);
        // The size is the body length declared for the type. The default 5 is four score bytes
        // plus one flag byte; a case with a shorter or longer body passes its own length.
        kv.registerType(type, size, [] { return std::make_shared<RawRecord>(); });
        kv.open();
        fill(kv);
        // A fatal assertion returns from this helper only; the calling test goes on after the
        // failure.
        ASSERT_TRUE(kv.flush());
    }

    // Declared first and therefore destroyed last, so the folder is still there while the log and
    // the session are torn down.
    gametest::TempDir dir;
    gametest::LogCapture log;
    testsupport::TestSession session;
};

TEST_F(DatabaseTest, FreshStoreReadsDefaultsAndNewRecordsWaitForTheNextWrite) {
    Database::init();
    EXPECT_TRUE(log.has("Database loaded"));
    EXPECT_TRUE(Database::isPersistent());
    EXPECT_FALSE(Database::isLeaderboardsEnabled());
    EXPECT_FALSE(Database::isGameFinished());
    // NaN stands for a volume that was never saved, which keeps it apart from a saved 0.
    EXPECT_TRUE(std::isnan(Database::getMusicVolume()));
    EXPECT_TRUE(std::isnan(Database::getSFXVolume()));
    EXPECT_TRUE(log.has("Music volume loaded as NaN"));
    EXPECT_TRUE(log.has("SFX volume loaded as NaN"));

    // Asking for an unknown level creates its record, with score 0 and locked.
    const auto first = Database::loadLevelInfo(3);
    EXPECT_EQ(first->highscore, 0);
    EXPECT_FALSE(first->unlocked);
    first->highscore = 77;
    EXPECT_EQ(Database::loadLevelInfo(3), first) << "the same object every time";
    EXPECT_TRUE(Database::readStored().levels.empty()) << "a new record is not written by itself";

    Database::enableLeaderboards();  // any write takes the waiting record along
    const auto stored = Database::readStored();
    // Levels are keyed by the decimal text of their number. The assertion is fatal because at()
    // below would throw on a missing key.
    ASSERT_EQ(stored.levels.count("3"), 1u);
    // The 77 set through the pointer fits in the lowest score byte, and the last 0 is the flag for
    // a locked level.
    EXPECT_EQ(stored.levels.at("3"), (Bytes{0, 0, 0, 77, 0}));
    EXPECT_EQ(log.warnings().size(), 0u);
}

TEST_F(DatabaseTest, EverySetterWritesAtOnceAndReadsBackInTheNextRun) {
    Database::init();
    Database::enableLeaderboards();
    EXPECT_EQ(Database::readStored().leaderboardsEnabled, true);
    Database::setGameFinished();
    EXPECT_EQ(Database::readStored().finished, true);
    Database::saveMusicVolume(0);
    EXPECT_EQ(Database::readStored().musicVolume, 0.0);
    Database::saveSFXVolume(0.25);
    EXPECT_EQ(Database::readStored().sfxVolume, 0.25);
    // A negative level number is a valid key. 1234 is 4 * 256 + 210, hence the bytes 0x04 and
    // 0xD2, followed by 1 for unlocked.
    Database::saveLevelInfo(-1, std::make_shared<DBLevelInfo>(1234, true));
    EXPECT_EQ(Database::readStored().levels.at("-1"), (Bytes{0, 0, 0x04, 0xD2, 1}));
    // Switched off after having been on: if this later write were lost, the reopened store would
    // still read true.
    Database::disableLeaderboards();
    EXPECT_EQ(Database::readStored().leaderboardsEnabled, false);
    EXPECT_TRUE(log.has("Music volume saved as: 0"));
    EXPECT_TRUE(log.has("SFX volume saved as: 0.25"));

    reopen();
    EXPECT_FALSE(Database::isLeaderboardsEnabled());
    EXPECT_TRUE(Database::isGameFinished());
    EXPECT_EQ(Database::getMusicVolume(), 0.0) << "a volume of 0 is not absent";
    EXPECT_EQ(Database::getSFXVolume(), 0.25);
    EXPECT_TRUE(log.has("Music volume loaded: 0"));
    EXPECT_TRUE(log.has("SFX volume loaded: 0.25"));
    const auto info = Database::loadLevelInfo(-1);
    EXPECT_EQ(info->highscore, 1234);
    EXPECT_TRUE(info->unlocked);
    EXPECT_EQ(log.warnings().size(), 0u);
}

TEST_F(DatabaseTest, RecordBodyIsTheScoreMostSignificantByteFirstThenTheFlag) {
    struct Case {
        std::int32_t score;
        bool unlocked;
        Bytes body;
    };
    // The lowest score is written as a subtraction because 2147483648 does not fit in an int. The
    // bytes of 0x01020304 all differ, so a wrong byte order cannot pass, and -2 shows the two's
    // complement form ending in 0xFE.
    const std::vector<Case> cases = {
        {2147483647, true, {0x7F, 0xFF, 0xFF, 0xFF, 1}},
        {-2147483647 - 1, true, {0x80, 0x00, 0x00, 0x00, 1}},
        {0, false, {0, 0, 0, 0, 0}},
        {-2, false, {0xFF, 0xFF, 0xFF, 0xFE, 0}},
        {0x01020304, true, {1, 2, 3, 4, 1}},
    };
    Database::init();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const DBLevelInfo info(cases[i].score, cases[i].unlocked);
        EXPECT_EQ(info.writeExternal(), cases[i].body) << "case " << i;
        // The case index serves as the level number, so all the records lie side by side in one
        // store and can be read back together after the reopening.
        Database::saveLevelInfo(static_cast<int>(i), std::make_shared<DBLevelInfo>(info));
        EXPECT_EQ(Database::readStored().levels.at(std::to_string(i)), cases[i].body) << "case " << i;
    }
    reopen();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto back = Database::loadLevelInfo(static_cast<int>(i));
        EXPECT_EQ(back->highscore, cases[i].score) << "case " << i;
        EXPECT_EQ(back->unlocked, cases[i].unlocked) << "case " << i;
    }
}

TEST_F(DatabaseTest, UnreadableLevelRecordsBecomeNewRecordsWithAWarning) {
    struct Case {
        const char* what;
        std::string type;
        Bytes body;  // empty: a number stored under the level's key
    };
    const std::vector<Case> cases = {
        {"a number, not a record", "DBLevelInfo", {}},
        {"another record type", "LevelInfo", {0, 0, 0, 9, 1}},
        {"four bytes", "DBLevelInfo", {0, 0, 0, 9}},
        {"six bytes", "DBLevelInfo", {0, 0, 0, 9, 1, 0}},
        {"a flag of 2", "DBLevelInfo", {0, 0, 0, 9, 2}},
        {"a flag of 255", "DBLevelInfo", {0, 0, 0, 9, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the folder so that no case starts from the file the previous one left behind.
        std::filesystem::remove_all(dir.path);
        std::filesystem::create_directories(dir.path);
        writeRaw(
            [&](eng::KeyValueStore& kv) {
                if (c.body.empty()) {
                    kv.putNumber("2", 9);
                } else {
                    kv.putRecord("2", c.type, std::make_shared<RawRecord>(c.body));
                }
            },
            c.type, c.body.empty() ? 5 : c.body.size());
        // Cleared here so that the warnings counted below come from this case's reopening and
        // loading.
        log.lines.clear();
        reopen();
        const auto info = Database::loadLevelInfo(2);
        EXPECT_EQ(info->highscore, 0);
        EXPECT_FALSE(info->unlocked);
        EXPECT_GE(log.warnings().size(), 1u);
        // The replacement record is remembered like any other: a second load returns the same
        // object and does not make another.
        EXPECT_EQ(Database::loadLevelInfo(2), info);
        // Saved, the new record replaces the bad value in storage.
        info->unlocked = true;
        Database::saveLevelInfo(2, info);
        // Nothing of the bad body is salvaged. Its score of 9 is gone, and only the flag set just
        // above differs from a new record.
        EXPECT_EQ(Database::readStored().levels.at("2"), (Bytes{0, 0, 0, 0, 1}));
    }
}

TEST_F(DatabaseTest, StoredVolumesThatAreNotFiniteAreAbsentAndOthersAreClamped) {
    struct Case {
        double stored;
        double read;  // NaN: absent
        const char* line;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Infinities count as absent rather than being clamped to an end of the range: 1.5 becomes 1,
    // but infinity reads as NaN.
    const std::vector<Case> cases = {
        {std::nan(""), std::nan(""), "Music volume loaded as NaN"},
        {inf, std::nan(""), "Music volume loaded as NaN"},
        {-inf, std::nan(""), "Music volume loaded as NaN"},
        {1.5, 1, "Music volume loaded: 1"},
        {-0.5, 0, "Music volume loaded: 0"},
        {0.75, 0.75, "Music volume loaded: 0.75"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The file stays in place between cases; each pass overwrites the two numbers in it.
        writeRaw([&](eng::KeyValueStore& kv) {
            kv.putNumber("musicVolume", c.stored);
            kv.putNumber("sfxVolume", c.stored);
        });
        log.lines.clear();
        reopen();
        const double music = Database::getMusicVolume();
        const double sfx = Database::getSFXVolume();
        // NaN is not equal even to itself, so an absent volume needs isnan and cannot go through
        // EXPECT_EQ.
        if (std::isnan(c.read)) {
            EXPECT_TRUE(std::isnan(music));
            EXPECT_TRUE(std::isnan(sfx));
        } else {
            EXPECT_EQ(music, c.read);
            EXPECT_EQ(sfx, c.read);
        }
        EXPECT_TRUE(log.has(c.line));
    }
}

TEST_F(DatabaseTest, AStoreThatCannotBeOpenedRaisesAndKeepsWorkingInMemory) {
    // A plain file under the folder's name makes opening fail without relying on file permissions.
    const auto blocked = dir.path / "not-a-folder";
    std::ofstream(blocked) << "a file where the store's folder should be";
    Database::setFolder(blocked);
    EXPECT_THROW(Database::init(), std::runtime_error);
    EXPECT_FALSE(log.has("Database loaded"));
    EXPECT_FALSE(Database::isPersistent());

    log.lines.clear();
    Database::enableLeaderboards();
    EXPECT_TRUE(Database::isLeaderboardsEnabled());
    ASSERT_EQ(log.warnings().size(), 1u);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(log.warnings()[0].rfind("WARNING: Database: the save store could not be written (", 0), 0u)
        << log.warnings()[0];
    EXPECT_NE(log.warnings()[0].find("changes are kept and written as soon as it can be"), std::string::npos)
        << log.warnings()[0];
    Database::saveMusicVolume(0.5);
    EXPECT_EQ(Database::getMusicVolume(), 0.5);
    // The second setter fails to write as well but adds no warning of its own.
    EXPECT_EQ(log.warnings().size(), 1u) << "one warning while the trouble lasts";
    const auto info = Database::loadLevelInfo(1);
    // Changed through the pointer without saving; the next load sees 5 because it returns the
    // record held in memory.
    info->highscore = 5;
    EXPECT_EQ(Database::loadLevelInfo(1)->highscore, 5);
}

TEST_F(DatabaseTest, ACorruptFileRaisesAtInitAndAFreshStoreTakesItsPlace) {
    std::ofstream(dir.path / "PondrelDB.sqlite", std::ios::binary) << std::string(4096, 'x');
    EXPECT_THROW(Database::init(), std::runtime_error);
    // Unlike a store with no usable folder, this one is persistent after the raise, since a fresh
    // file has taken the damaged one's place.
    EXPECT_TRUE(Database::isPersistent());
    Database::enableLeaderboards();
    // Opens the store once more, and this time init must not raise, or the exception would fail
    // the test.
    reopen();
    EXPECT_TRUE(Database::isLeaderboardsEnabled());
}

// The state dump reads storage through readStored: looking at a damaged store must not change it.
TEST_F(DatabaseTest, ReadingTheStoreForADumpLeavesADamagedFileAsItIs) {
    const auto file = dir.path / "PondrelDB.sqlite";
    const std::string junk(4096, 'x');
    std::ofstream(file, std::ios::binary) << junk;
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    const auto names = [&] {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir.path))
            out.push_back(e.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    };
    // Repeated, and done before any init, so that a side effect of a single read or one that piles
    // up would show in the folder's names.
    for (int dump = 0; dump < 3; ++dump) {
        const auto stored = Database::readStored();
        EXPECT_FALSE(stored.musicVolume.has_value());
        EXPECT_TRUE(stored.levels.empty());
    }
    EXPECT_EQ(names(), std::vector<std::string>{"PondrelDB.sqlite"});
    EXPECT_TRUE(log.lines.empty()) << "a dump writes nothing to the game's log";

    // The game's own open sets it aside once; later dumps read the fresh store and set nothing aside.
    EXPECT_THROW(Database::init(), std::runtime_error);
    Database::saveMusicVolume(0.5);
    for (int dump = 0; dump < 3; ++dump) EXPECT_EQ(Database::readStored().musicVolume, 0.5);
    const auto after = names();
    // Exactly one file was set aside, by init; the three dumps before it and the three after it
    // added none.
    EXPECT_EQ(std::count_if(after.begin(), after.end(),
                            [](const std::string& n) { return n.find(".corrupt-") != std::string::npos; }),
              1);
}

TEST(DBLevelInfoTest, LevelScoresBecomeHighScoresByFloorAndClamp) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    const std::int32_t min = std::numeric_limits<std::int32_t>::min();
    // Rounding goes down, not toward zero: -1.5 gives -2. The rows around 2147483647 and
    // -2147483648 test the clamp on both sides of each limit, which matters because converting an
    // out-of-range double to an integer is undefined. For example, -2147483648.5 floors to one
    // below the minimum and comes back as the minimum.
    const std::vector<std::pair<double, std::int32_t>> cases = {
        {0, 0},
        {1.9, 1},
        {-1.5, -2},
        {123456.999, 123456},
        {2147483646.5, 2147483646},
        {2147483647.0, max},
        {2147483648.0, max},
        {3e9, max},
        {inf, max},
        {-2147483648.0, min},
        {-2147483648.5, min},
        {-3e9, min},
        {-inf, min},
        {std::nan(""), 0},
    };
    for (const auto& [score, high] : cases) EXPECT_EQ(DBLevelInfo::toHighscore(score), high) << score;
}

}  // namespace
