/*
 * Tests the key-value store against real files: typed round trips, delayed writes, bad rows, a
 * corrupt file, an unusable folder and a writer killed midway. The common path is to put values
 * into one store, flush it, and open a second store on the same folder to see what reached the
 * disk. Record types are registered with their size before open, because stored bodies are checked
 * against that size while loading. The fixture gives each test its own folder and its own captured
 * log, whose warnings are part of the expected results.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/device/KeyValueStore.hpp"
#include "tests/engine/device/TestSupport.hpp"

namespace {

using eng::KeyValueStore;
using State = KeyValueStore::OpenState;

// The level record: a 32-bit high score, most significant byte first, then an unlocked byte.
struct LevelRecord final : eng::StoredRecord {
    std::int32_t highscore = 0;
    bool unlocked = false;
    // Four bytes of score and one flag byte. It must equal the length that writeExternal produces,
    // since the store is given this size at registration.
    static constexpr std::size_t kSize = 5;

    std::vector<std::uint8_t> writeExternal() const override {
        // Works on the unsigned bit pattern, so -2147483648 becomes 0x80000000 and is written as
        // 80 00 00 00.
        const auto u = static_cast<std::uint32_t>(highscore);
        return {static_cast<std::uint8_t>(u >> 24), static_cast<std::uint8_t>(u >> 16),
                static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u),
                unlocked ? std::uint8_t{1} : std::uint8_t{0}};
    }
    // Needs at least 5 bytes and does not check for them; the length check at load keeps shorter
    // bodies away from it.
    void readExternal(std::span<const std::uint8_t> b) override {
        // Each byte is widened to unsigned 32 bits before the shift, so a first byte of 0x80 or
        // more does not run into the sign bit of an int.
        highscore = static_cast<std::int32_t>((std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) |
                                              (std::uint32_t{b[2]} << 8) | std::uint32_t{b[3]});
        // Any nonzero byte reads as unlocked, although only 1 and 0 are ever written.
        unlocked = b[4] != 0;
    }
};

// A record type of another size under the same name, to put a body of the wrong length on disk.
struct ShortRecord final : eng::StoredRecord {
    std::vector<std::uint8_t> writeExternal() const override { return {1, 2, 3, 4}; }
    void readExternal(std::span<const std::uint8_t>) override {}
};

class StoreTest : public ::testing::Test {
  protected:
    // The size picks the type registered under the shared name: the default of 5 gives
    // LevelRecord, any other value gives ShortRecord. The caller still has to open the store.
    std::unique_ptr<KeyValueStore> makeStore(std::size_t levelSize = LevelRecord::kSize) {
        auto store = std::make_unique<KeyValueStore>("PondrelDB", dir.path);
        if (levelSize == LevelRecord::kSize) {
            store->registerType("DBLevelInfo", levelSize, [] { return std::make_shared<LevelRecord>(); });
        } else {
            store->registerType("DBLevelInfo", levelSize, [] { return std::make_shared<ShortRecord>(); });
        }
        return store;
    }
    // Gives null when the record is absent or of another class, so callers check before using it.
    std::shared_ptr<LevelRecord> level(const KeyValueStore& s, const std::string& key) {
        return std::dynamic_pointer_cast<LevelRecord>(s.getRecord(key, "DBLevelInfo"));
    }

    devtest::TempDir dir;
    devtest::LogCapture log;
};

TEST_F(StoreTest, EveryKindRoundTripsThroughTheFile) {
    struct Case {
        std::int32_t score;
        bool unlocked;
        std::vector<std::uint8_t> bytes;
    };
    // The two ends of the 32-bit range and zero, each with its expected bytes, so a change of byte
    // order fails even where writing and reading still agree with each other.
    const std::vector<Case> records = {
        {2147483647, true, {0x7F, 0xFF, 0xFF, 0xFF, 0x01}},
        {-2147483647 - 1, true, {0x80, 0x00, 0x00, 0x00, 0x01}},
        {0, false, {0x00, 0x00, 0x00, 0x00, 0x00}},
    };
    {
        auto s = makeStore();
        ASSERT_EQ(s->open(), State::Opened);
        EXPECT_TRUE(s->persistent());
        s->putBool("leaderboardsEnabled", true);
        s->putBool("finished", false);
        s->putNumber("musicVolume", 0.0);
        s->putNumber("sfxVolume", 0.1 + 0.2);  // not exactly 0.3: must survive bit for bit
        s->putNumber("tiny", 4.9e-324);        // a denormal
        s->putNumber("nan", std::nan(""));
        // The length 11 counts the inner NUL, the two UTF-8 bytes of é and the NUL that closes the
        // literal. Without a length the string would end after the a.
        s->putString("text", std::string("a\0b & = é", 11));
        s->putString("empty", "");
        for (std::size_t i = 0; i < records.size(); ++i) {
            auto r = std::make_shared<LevelRecord>();
            r->highscore = records[i].score;
            r->unlocked = records[i].unlocked;
            EXPECT_EQ(r->writeExternal(), records[i].bytes);
            s->putRecord(std::to_string(i), "DBLevelInfo", r);
        }
        // The store is destroyed right after this, so everything below is read back from the file
        // by a new one.
        ASSERT_TRUE(s->flush());
    }
    auto s = makeStore();
    ASSERT_EQ(s->open(), State::Opened);
    EXPECT_EQ(s->getBool("leaderboardsEnabled"), true);
    EXPECT_EQ(s->getBool("finished"), false);
    EXPECT_EQ(s->getNumber("musicVolume"), 0.0);  // stored 0 is not absent
    EXPECT_EQ(s->getNumber("sfxVolume"), 0.1 + 0.2);
    EXPECT_EQ(s->getNumber("tiny"), 4.9e-324);
    // NaN is not equal to itself, so it cannot be checked with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(s->getNumber("nan")));
    EXPECT_TRUE(s->has("nan"));  // a stored NaN is a value, not a missing key
    EXPECT_EQ(s->getString("text"), std::string("a\0b & = é", 11));
    EXPECT_EQ(s->getString("empty"), "");
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto r = level(*s, std::to_string(i));
        ASSERT_NE(r, nullptr) << i;
        EXPECT_EQ(r->highscore, records[i].score);
        EXPECT_EQ(r->unlocked, records[i].unlocked);
        EXPECT_EQ(s->recordType(std::to_string(i)), "DBLevelInfo");
    }
    // A missing number also reads as NaN, which leaves has as the way to tell it from a stored
    // one.
    EXPECT_TRUE(std::isnan(s->getNumber("absent")));
    EXPECT_EQ(s->getBool("absent"), std::nullopt);
    EXPECT_EQ(s->getRecord("absent", "DBLevelInfo"), nullptr);
    EXPECT_TRUE(log.warnings().empty());
}

TEST_F(StoreTest, PutStaysInMemoryUntilAnyFlushWhichTakesRecordsAsTheyAreThen) {
    auto s = makeStore();
    ASSERT_EQ(s->open(), State::Opened);
    auto r = std::make_shared<LevelRecord>();
    s->putRecord("3", "DBLevelInfo", r);
    EXPECT_EQ(s->getRecord("3", "DBLevelInfo"), r);  // the very object
    {
        auto reader = makeStore();
        // A second store on the same folder sees only what has been written, not what the first
        // one holds in memory.
        reader->open();
        EXPECT_FALSE(reader->has("3"));
    }
    r->highscore = 1234;  // changed after the put: the next write of any key takes it
    s->putBool("finished", true);
    // Flushing calls for the record's present state, so the score of 1234 is saved although no put
    // followed the change.
    ASSERT_TRUE(s->flush());
    auto reader = makeStore();
    reader->open();
    ASSERT_NE(level(*reader, "3"), nullptr);
    EXPECT_EQ(level(*reader, "3")->highscore, 1234);
    EXPECT_EQ(reader->getBool("finished"), true);
}

TEST_F(StoreTest, BadValuesAreReportedAndReadAsAbsent) {
    {
        auto s = makeStore(4);  // writes "DBLevelInfo" bodies of 4 bytes
        s->open();
        s->putRecord("short", "DBLevelInfo", std::make_shared<ShortRecord>());
        // No store here registers this type. Putting and flushing it works; the complaint comes
        // only when it is loaded.
        s->putRecord("alien", "OtherType", std::make_shared<ShortRecord>());
        // These two entries are valid but are read below as the wrong kinds.
        s->putBool("0", true);
        s->putNumber("flag", 1.0);
        ASSERT_TRUE(s->flush());
    }
    auto s = makeStore();
    ASSERT_EQ(s->open(), State::Opened);
    // A copy, so the count taken here stays fixed while later reads add warnings to the log.
    const auto loadWarnings = log.warnings();
    ASSERT_EQ(loadWarnings.size(), 2u);  // the short body and the unregistered type, once each at load
    EXPECT_NE(loadWarnings[0].find("\"alien\""), std::string::npos);
    EXPECT_NE(loadWarnings[1].find("\"short\""), std::string::npos);
    EXPECT_NE(loadWarnings[1].find("4 bytes"), std::string::npos);
    EXPECT_FALSE(s->has("short"));
    EXPECT_FALSE(s->has("alien"));

    struct Read {
        const char* what;
        bool absent;
    };
    // The reads happen while this list is being built. Each of the four mismatches adds one
    // warning, so the total goes from 2 to 6.
    const std::vector<Read> reads = {
        {"record under a boolean", s->getRecord("0", "DBLevelInfo") == nullptr},
        {"boolean under a number", !s->getBool("flag").has_value()},
        {"number under a boolean", std::isnan(s->getNumber("0"))},
        {"string under a number", !s->getString("flag").has_value()},
    };
    for (const auto& r : reads) EXPECT_TRUE(r.absent) << r.what;
    EXPECT_EQ(log.warnings().size(), loadWarnings.size() + reads.size());
    EXPECT_NE(log.warnings().back().rfind("WARNING:", 0), std::string::npos);

    // The bad rows stay on disk untouched by later writes, and a good value over them replaces them.
    auto fresh = std::make_shared<LevelRecord>();
    fresh->highscore = 9;
    // Puts a record of the right size under a key whose stored body was rejected at load.
    s->putRecord("short", "DBLevelInfo", fresh);
    ASSERT_TRUE(s->flush());
    auto again = makeStore();
    again->open();
    ASSERT_NE(level(*again, "short"), nullptr);
    EXPECT_EQ(level(*again, "short")->highscore, 9);
}

TEST_F(StoreTest, CorruptFileIsKeptAsideAndAFreshStoreMade) {
    const std::string junk(3000, 'x');
    {
        // The inner block closes the stream, so the junk is on disk before the store opens the
        // file.
        std::ofstream out(dir.path / "PondrelDB.sqlite", std::ios::binary);
        out << "not a database at all " << junk;
    }
    auto s = makeStore();
    // Recovered differs from Opened in that the old content was unreadable and the store starts
    // out empty.
    EXPECT_EQ(s->open(), State::Recovered);
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("PondrelDB.sqlite.corrupt-1"), std::string::npos) << log.warnings()[0];
    std::ifstream kept(dir.path / "PondrelDB.sqlite.corrupt-1", std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(kept)), {});
    // The file set aside must hold the old bytes unchanged, so nothing of the user's data is lost.
    EXPECT_EQ(content, "not a database at all " + junk);

    s->putNumber("musicVolume", 0.25);
    ASSERT_TRUE(s->flush());
    auto reader = makeStore();
    // The next open is an ordinary one without a further warning, so recovery takes place only
    // once.
    EXPECT_EQ(reader->open(), State::Opened);
    EXPECT_EQ(reader->getNumber("musicVolume"), 0.25);
    EXPECT_EQ(log.warnings().size(), 1u);
}

TEST_F(StoreTest, UnusableFolderFallsBackToMemoryForTheRun) {
    const auto notAFolder = dir.path / "file";
    std::ofstream(notAFolder) << "x";
    // The folder given is a regular file, so no database can be created below it.
    KeyValueStore s("PondrelDB", notAFolder);
    EXPECT_EQ(s.open(), State::MemoryOnly);
    EXPECT_FALSE(s.persistent());
    EXPECT_EQ(log.warnings().size(), 1u);
    s.putNumber("sfxVolume", 0.75);
    // Flush admits that nothing was saved, but the value stays readable for as long as this store
    // lives.
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(s.getNumber("sfxVolume"), 0.75);
}

// A child writes in a loop, one key per transaction, and reports each write done; it is killed at a point
// of the loop. Every write reported before the kill must read back.
TEST_F(StoreTest, KilledWriterLosesAtMostTheWriteUnderWay) {
    // Zero stops the child after its very first write; the larger numbers leave many finished
    // transactions behind.
    const std::vector<int> killAfter = {0, 1, 7, 40, 150};
    for (const int point : killAfter) {
        SCOPED_TRACE("killed after write " + std::to_string(point));
        devtest::TempDir where;
        int fds[2];
        // The pipe has to exist before the fork so that both processes share it.
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // With its own read end closed, the child's write fails once the parent is gone, so it
            // cannot loop on forever.
            close(fds[0]);
            eng::log::setEcho(false);
            KeyValueStore store("PondrelDB", where.path);
            store.open();
            for (int i = 0;; ++i) {
                store.putNumber("k" + std::to_string(i), i);
                // Rewrites one key with a changing length and letter: write 57 stores 107 times
                // 'f', since 57 % 50 is 7 and 57 % 26 is 5.
                store.putString("last", std::string(100 + i % 50, static_cast<char>('a' + i % 26)));
                // Comes before the report, so a number in the pipe means that this write was
                // already flushed.
                store.flush();
                // Uses _exit so that the child does not run the test framework's cleanup, which
                // belongs to the parent.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
            }
        }
        // Without this the parent would itself keep the pipe open, and its read would block
        // forever if the child died early.
        close(fds[1]);
        int acked = -1;
        int value = 0;
        while (acked < point && read(fds[0], &value, sizeof value) == sizeof value) acked = value;
        kill(pid, SIGKILL);  // the child is already in its next write
        int status = 0;
        // Waits until the child is really gone, so that it no longer holds the database when it is
        // opened below.
        waitpid(pid, &status, 0);
        close(fds[0]);
        // Fails if the child ended before it had reported the wanted number of writes.
        ASSERT_EQ(acked, point);

        KeyValueStore store("PondrelDB", where.path);
        // Opened, not Recovered: a kill in the middle of a write must not make the file count as
        // corrupt.
        EXPECT_EQ(store.open(), State::Opened);
        // Only reported writes are checked. A later key may or may not exist, depending on how far
        // the child got.
        for (int i = 0; i <= acked; ++i) EXPECT_EQ(store.getNumber("k" + std::to_string(i)), i) << i;
        const auto last = store.getString("last");
        ASSERT_TRUE(last.has_value());
        // The value may come from a write after the last report, so only the shortest possible
        // length, 100, is required.
        EXPECT_GE(last->size(), 100u);
    }
    EXPECT_TRUE(log.warnings().empty());
}

TEST(StoreFolder, DefaultFolderFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
    EXPECT_EQ(KeyValueStore::defaultFolder("finger"), std::filesystem::path("/tmp/xdg-data/finger"));
    // Without the variable the folder falls back to .local/share below HOME.
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_EQ(KeyValueStore::defaultFolder("finger"),
                  std::filesystem::path(home) / ".local/share/finger");
    }
    // If the variable was not set at the start, the unsetenv above has already restored that
    // state.
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
