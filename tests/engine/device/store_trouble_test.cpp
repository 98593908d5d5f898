// The store on storage that fails: a good save is never set aside, what can be read is read, what cannot be
// written waits in memory, and a look at the file for a dump changes nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "engine/device/KeyValueStore.hpp"
#include "engine/device/StoreFileLayer.hpp"
#include "tests/engine/device/TestSupport.hpp"
#include "tests/support/SmallFileSystem.hpp"

namespace {

namespace fs = std::filesystem;
using eng::KeyValueStore;
using eng::StoreFileLayer;
using Fault = StoreFileLayer::Fault;
using State = KeyValueStore::OpenState;

// The record's whole content is one byte. readExternal() takes b[0] without looking at the length,
// so it needs at least one byte, which writeExternal() supplies.
struct Score final : eng::StoredRecord {
    std::uint8_t value = 0;
    std::vector<std::uint8_t> writeExternal() const override { return {value}; }
    void readExternal(std::span<const std::uint8_t> b) override { value = b[0]; }
};

// The factory is registered before the store is handed out, so that a "Score" record found in the
// file can be rebuilt as a Score. The store comes back unopened, and each test picks open() or
// openReadOnly() itself.
std::unique_ptr<KeyValueStore> makeStore(const fs::path& folder) {
    auto s = std::make_unique<KeyValueStore>("PondrelDB", folder);
    s->registerType("Score", 1, [] { return std::make_shared<Score>(); });
    return s;
}

// A file that is missing or cannot be opened gives an empty string rather than an error, which
// lets the "no file" case compare its content before and after like the others.
std::string bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The error_code form makes a missing folder an empty set instead of an exception. A set also
// makes two listings comparable whatever order the directory gives its names in.
std::set<std::string> listing(const fs::path& folder) {
    std::set<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) out.insert(e.path().filename().string());
    return out;
}

bool anyAside(const fs::path& folder) {
    for (const auto& name : listing(folder))
        if (name.find(".corrupt") != std::string::npos) return true;
    return false;
}

// A save as the game leaves it: a volume and a record, closed cleanly.
void writeSave(const fs::path& folder) {
    auto s = makeStore(folder);
    // A failed ASSERT leaves only this helper, not the test that called it, so the test runs on
    // and fails again where it misses the save.
    ASSERT_EQ(s->open(), State::Opened);
    // 0.25 has an exact binary form, so expectSave() can compare it with plain equality; 77 fits
    // in the one byte a Score stores.
    s->putNumber("musicVolume", 0.25);
    auto r = std::make_shared<Score>();
    r->value = 77;
    s->putRecord("1", "Score", r);
    ASSERT_TRUE(s->flush());
}

void expectSave(const KeyValueStore& s) {
    EXPECT_EQ(s.getNumber("musicVolume"), 0.25);
    // The cast gives null both for a missing record and for one of another type, and the ASSERT
    // stops before that null is used.
    const auto r = std::dynamic_pointer_cast<Score>(s.getRecord("1", "Score"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->value, 77);
}

// Leaves the injected fault off whatever a test does.
struct FaultGuard {
    // The fault is set through a static call and not on one store, so it would carry over into the
    // tests that follow. A destructor clears it even when an ASSERT returns early.
    ~FaultGuard() { StoreFileLayer::inject(Fault::None); }
};

// Storage trouble, made for real on a small file system of the test's own where it can be, else injected
// through the store's file layer.
struct Trouble {
    const char* name;
    Fault fault;
    State opened;      // what open() gives
    bool readable;     // whether the save is read
    const char* says;  // in the one WARNING
};

// The suite below picks these rows by index, so a row put in the middle would shift the cases; add
// new ones at the end and list them there.
const Trouble kTroubles[] = {
    {"DiskFull", Fault::DiskFull, State::ReadOnly, true, "cannot write"},
    {"ReadOnlyFolder", Fault::ReadOnlyFolder, State::ReadOnly, true, "cannot write"},
    {"ReadOnlyFile", Fault::ReadOnlyFile, State::ReadOnly, true, "cannot write"},
    {"IoError", Fault::IoError, State::MemoryOnly, false, "cannot read"},
};

enum class Medium { Real, Injected };

class StoreTrouble : public ::testing::TestWithParam<std::tuple<Trouble, Medium>> {
  protected:
    void SetUp() override {
        // The save lies one folder below the disk's root, so the read-only case can take write
        // permission from that folder alone.
        folder = disk.path / "save";
        fs::create_directories(folder);
    }

    // Starts the trouble; false when it cannot be had for real here.
    bool start(const Trouble& t, Medium m) {
        // An injected fault leaves undo empty; end() switches the fault off by itself.
        if (m == Medium::Injected) {
            StoreFileLayer::inject(t.fault);
            return true;
        }
        const bool root = ::geteuid() == 0;  // root writes through file modes
        switch (t.fault) {
            case Fault::DiskFull:
                // Filling is done only on a file system of the test's own. Without one the case
                // reports false and is skipped.
                if (!disk.mounted()) return false;
                disk.fill();
                undo = [this] { disk.makeRoom(); };
                return true;
            case Fault::ReadOnlyFolder:
                if (!root) {
                    // Read and execute stay on, so the save can still be found and opened while
                    // nothing can be created, renamed or removed in the folder.
                    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
                    undo = [this] { fs::permissions(folder, fs::perms::owner_all); };
                    return true;
                }
                // Taking permissions away would not stop root, so the disk itself is switched.
                // undo is set only once that worked.
                if (!disk.setReadOnly(true)) return false;
                undo = [this] { disk.setReadOnly(false); };
                return true;
            case Fault::ReadOnlyFile:
                if (root) return false;
                fs::permissions(folder / "PondrelDB.sqlite", fs::perms::owner_read);
                undo = [this] { fs::permissions(folder / "PondrelDB.sqlite", fs::perms::owner_all); };
                return true;
            default:
                return false;
        }
    }
    // Lifts either kind of trouble without asking which one start() began. undo is emptied
    // afterwards, so a second call does not run it again.
    void end() {
        StoreFileLayer::inject(Fault::None);
        if (undo) undo();
        undo = nullptr;
    }

    FaultGuard guard;
    testsupport::SmallFileSystem disk;
    fs::path folder;
    std::function<void()> undo;
    devtest::LogCapture log;
};

TEST_P(StoreTrouble, TheSaveStaysInPlaceIsReadIfItCanBeAndChangesWaitForStorage) {
    const auto& [trouble, medium] = GetParam();
    writeSave(folder);
    // Taken before the trouble starts, as the reference for the byte comparison made while storage
    // is failing.
    const std::string before = bytes(folder / "PondrelDB.sqlite");
    if (!start(trouble, medium)) GTEST_SKIP() << "no way to have this for real here";
    {
        auto s = makeStore(folder);
        EXPECT_EQ(s->open(), trouble.opened);
        EXPECT_FALSE(s->persistent());
        // The log has been capturing since the fixture was built, so this also requires that
        // writing the good save gave no warning.
        ASSERT_EQ(log.warnings().size(), 1u);
        EXPECT_NE(log.warnings()[0].find(trouble.says), std::string::npos) << log.warnings()[0];
        EXPECT_NE(log.warnings()[0].find("kept in memory"), std::string::npos) << log.warnings()[0];
        if (trouble.readable) {
            expectSave(*s);
        } else {
            EXPECT_FALSE(s->has("musicVolume"));
        }
        s->putNumber("sfxVolume", 0.5);
        EXPECT_FALSE(s->flush());
        EXPECT_EQ(s->getNumber("sfxVolume"), 0.5) << "memory stays valid";
        // In the three readable cases sfxVolume waits for storage. After an I/O error the value
        // lives in memory but is not queued, because writing it could destroy a save that was
        // never seen.
        EXPECT_EQ(s->pending(), trouble.readable) << "an unread file is never written over";
        EXPECT_EQ(bytes(folder / "PondrelDB.sqlite"), before);
        EXPECT_FALSE(anyAside(folder));
        end();
        // The store goes away once storage takes writes again: what waited is written then.
    }
    auto s = makeStore(folder);
    // A new store has nothing in memory, so what it returns must have come from the file. With an
    // I/O error the old save is there and sfxVolume is lost.
    ASSERT_EQ(s->open(), State::Opened);
    expectSave(*s);
    if (trouble.readable) {
        EXPECT_EQ(s->getNumber("sfxVolume"), 0.5);
    } else {
        EXPECT_FALSE(s->has("sfxVolume"));
    }
    EXPECT_FALSE(anyAside(folder));
}

// An I/O error has no real counterpart here; a read-only file has none for root.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreTrouble,
    ::testing::Values(std::tuple(kTroubles[0], Medium::Real), std::tuple(kTroubles[1], Medium::Real),
                      std::tuple(kTroubles[2], Medium::Real), std::tuple(kTroubles[0], Medium::Injected),
                      std::tuple(kTroubles[1], Medium::Injected), std::tuple(kTroubles[2], Medium::Injected),
                      std::tuple(kTroubles[3], Medium::Injected)),
    [](const auto& info) {
        // Both parts are needed to keep the names unique, since one trouble can run in both media:
        // DiskFull gives DiskFullReal and DiskFullInjected.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Medium::Real ? "Real" : "Injected");
    });

// Gives each test a folder of its own and two ways to the same file: through a store, and straight
// through SQLite or a stream, so that what the store did can be checked without trusting its own
// answers.
class StoreFile : public ::testing::Test {
  protected:
    fs::path file() const { return dir.path / "PondrelDB.sqlite"; }
    // A run of 'x' lacks the text every SQLite database begins with, so the file cannot pass for
    // one. The temporary stream closes at the end of the statement, which puts the bytes in the
    // file before the caller goes on.
    void writeJunk() const { std::ofstream(file(), std::ios::binary) << std::string(4096, 'x'); }
    // Runs SQL on the file directly, as another program would.
    void sql(const std::string& text) const {
        // sqlite3_open() creates a missing file, so running a CREATE TABLE in an empty folder is
        // enough to make a foreign database.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << text;
        sqlite3_close(db);
    }
    // Opens read-only so that counting cannot create or change the file. It gives -1 when the
    // query yields no row, for instance without an entries table; a real count is 0 or more.
    long long rows() const {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM entries", -1, &q, nullptr);
        const long long n = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int64(q, 0) : -1;
        sqlite3_finalize(q);
        sqlite3_close(db);
        return n;
    }

    FaultGuard guard;
    devtest::TempDir dir;
    devtest::LogCapture log;
};

TEST_F(StoreFile, AHeaderThatReadsBadOnceIsNotSetAsideWhenTheCheckFindsTheFileSound) {
    writeSave(dir.path);
    // Injected after writeSave(), so the save is written undisturbed and only the store opened
    // next meets the fault.
    StoreFileLayer::inject(Fault::FlakyHeader);
    auto s = makeStore(dir.path);
    EXPECT_EQ(s->open(), State::Opened);
    expectSave(*s);
    EXPECT_TRUE(log.warnings().empty());
    EXPECT_FALSE(anyAside(dir.path));
}

TEST_F(StoreFile, ACorruptFileThatCannotBeMovedStaysAsItIsAndNothingIsWrittenOverIt) {
    writeJunk();
    StoreFileLayer::inject(Fault::ReadOnlyFolder);
    auto s = makeStore(dir.path);
    EXPECT_EQ(s->open(), State::MemoryOnly);
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("cannot be kept aside"), std::string::npos) << log.warnings()[0];
    s->putBool("finished", true);
    EXPECT_FALSE(s->flush());
    EXPECT_FALSE(s->pending());
    // Lifted before the store goes away, so a write or a move would now succeed. The untouched
    // bytes below then show that the store held back by itself and was not merely stopped by the
    // fault.
    StoreFileLayer::inject(Fault::None);
    s.reset();
    EXPECT_EQ(bytes(file()), std::string(4096, 'x'));
    EXPECT_EQ(listing(dir.path), std::set<std::string>{"PondrelDB.sqlite"});
}

TEST_F(StoreFile, AnEntriesTableThatIsNotOursIsUnusableButKeptAsItIs) {
    const std::string row = "('musicVolume', 1, '', x'3FD0000000000000')";
    const std::vector<std::pair<std::string, std::string>> tables = {
        // No unique key: a replace would only add rows.
        {"CREATE TABLE entries(key TEXT, kind INTEGER, type TEXT, value BLOB)",
         "INSERT INTO entries VALUES" + row},
        {"CREATE TABLE entries(key TEXT PRIMARY KEY, kind INTEGER, type TEXT, value BLOB, extra TEXT)",
         "INSERT INTO entries(key, kind, type, value) VALUES" + row},
        {"CREATE TABLE entries(id INTEGER PRIMARY KEY, key TEXT, kind INTEGER, type TEXT, value BLOB)",
         "INSERT INTO entries(key, kind, type, value) VALUES" + row},
        {"CREATE TABLE entries(name TEXT PRIMARY KEY, data BLOB)", "INSERT INTO entries VALUES('a', x'00')"},
    };
    for (const auto& [table, insert] : tables) {
        SCOPED_TRACE(table);
        // Each table starts in an empty folder with an empty log, so the three warnings counted
        // below are one for each run on this table alone.
        fs::remove_all(dir.path);
        fs::create_directories(dir.path);
        log.lines.clear();
        sql(table);
        sql(insert);
        const long long before = rows();
        // Every run uses a new store on the same file, so a row added or a file moved by one run
        // would show in the count or the listing afterwards.
        for (int run = 0; run < 3; ++run) {
            auto s = makeStore(dir.path);
            EXPECT_EQ(s->open(), State::MemoryOnly);
            s->putBool("leaderboardsEnabled", true);
            EXPECT_FALSE(s->flush());
        }
        ASSERT_EQ(log.warnings().size(), 3u);
        EXPECT_NE(log.warnings()[0].find("\"entries\" table that is not this store's"), std::string::npos)
            << log.warnings()[0];
        EXPECT_EQ(rows(), before) << "the table does not grow";
        EXPECT_EQ(listing(dir.path), std::set<std::string>{"PondrelDB.sqlite"});
        KeyValueStore reader("PondrelDB", dir.path);
        EXPECT_EQ(reader.openReadOnly(), State::MemoryOnly);
    }
}

// Another process holding the write lock: each write waits a frame's worth at most, and what waited is
// written once the lock is free.
TEST_F(StoreFile, AWriteLockHeldElsewhereCostsTensOfMillisecondsAndLosesNothing) {
    writeSave(dir.path);
    auto s = makeStore(dir.path);
    ASSERT_EQ(s->open(), State::Opened);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would take it only at its first
    // write and leave the store free to go ahead.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    constexpr int kWrites = 20;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kWrites; ++i) {
        // The keys k0 to k19 all differ, so no change replaces an earlier one and each of the 20
        // must turn up in the file at the end.
        s->putNumber("k" + std::to_string(i), i);
        EXPECT_FALSE(s->flush());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // Waiting out the lock on each write would take 20 x the lock timeout.
    EXPECT_LT(seconds, 1.0) << kWrites << " writes under a held lock";
    EXPECT_TRUE(s->pending());

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    s->retryPending();  // too soon after the last try: nothing yet
    EXPECT_TRUE(s->pending());
    // The extra 0.05 s puts the next call clearly past the retry interval.
    std::this_thread::sleep_for(std::chrono::duration<double>(KeyValueStore::kRetrySeconds + 0.05));
    s->retryPending();
    EXPECT_FALSE(s->pending());

    auto reader = makeStore(dir.path);
    ASSERT_EQ(reader->openReadOnly(), State::ReadOnly);
    for (int i = 0; i < kWrites; ++i) EXPECT_EQ(reader->getNumber("k" + std::to_string(i)), i) << i;
    expectSave(*reader);
}

TEST_F(StoreFile, ChangesStillWaitingWhenTheStoreGoesAwayAreWrittenThen) {
    auto s = makeStore(dir.path);
    ASSERT_EQ(s->open(), State::Opened);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    s->putBool("finished", true);
    EXPECT_FALSE(s->flush());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The lock is free by now but nobody has called flush() or retryPending() since, so the
    // destructor run here is what has to write the value.
    s.reset();
    auto reader = makeStore(dir.path);
    ASSERT_EQ(reader->openReadOnly(), State::ReadOnly);
    EXPECT_EQ(reader->getBool("finished"), true);
}

// A look at the file for a dump reads what is there and leaves the folder exactly as it was.
TEST_F(StoreFile, AReadOnlyLookNeverMakesMovesOrRepairsAFile) {
    struct Case {
        const char* what;
        std::function<void()> make;
        State state;
    };
    const std::vector<Case> cases = {
        {"no file", [] {}, State::MemoryOnly},
        {"a good file", [&] { writeSave(dir.path); }, State::ReadOnly},
        {"junk", [&] { writeJunk(); }, State::MemoryOnly},
        {"a file cut short",
         [&] {
             writeSave(dir.path);
             // 600 bytes keep the 100-byte SQLite header whole and lose pages behind it, so the
             // file still begins like a database and the damage shows only further in.
             fs::resize_file(file(), 600);
         },
         State::MemoryOnly},
        {"another program's table",
         [&] { sql("CREATE TABLE entries(key TEXT, kind INTEGER, type TEXT, value BLOB)"); },
         State::MemoryOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir.path);
        fs::create_directories(dir.path);
        c.make();
        // Recorded after the case has made its file and before the look, so any side file or
        // changed byte counts as a difference.
        const auto names = listing(dir.path);
        const auto content = bytes(file());
        log.lines.clear();
        auto s = makeStore(dir.path);
        EXPECT_EQ(s->openReadOnly(), c.state);
        if (c.state == State::ReadOnly) expectSave(*s);
        s->putBool("finished", true);
        EXPECT_FALSE(s->flush()) << "a look never writes";
        // The store is dropped before the comparison because its destructor is its last chance to
        // write the waiting value.
        s.reset();
        EXPECT_EQ(listing(dir.path), names);
        EXPECT_EQ(bytes(file()), content);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    }
    // A missing folder is not made either.
    const auto gone = dir.path / "missing";
    EXPECT_EQ(makeStore(gone)->openReadOnly(), State::MemoryOnly);
    EXPECT_FALSE(fs::exists(gone));
}

TEST_F(StoreFile, AReadOnlyLookSeesWhatAnOpenStoreHasCommitted) {
    auto s = makeStore(dir.path);
    ASSERT_EQ(s->open(), State::Opened);
    s->putNumber("musicVolume", 0.75);
    ASSERT_TRUE(s->flush());
    // The writing store is still open, so its commit may so far be only in the write-ahead log;
    // the reader has to find it all the same.
    auto reader = makeStore(dir.path);
    ASSERT_EQ(reader->openReadOnly(), State::ReadOnly);
    EXPECT_EQ(reader->getNumber("musicVolume"), 0.75);
}

}  // namespace

namespace {

// A phone's nearly full storage: hundreds of option writes (each writes every key) and a disk whose last byte
// another program took. The store's log must neither grow until the disk is full nor keep its space.
TEST(StoreOnASmallDisk, ItKeepsTakingSavesAndItsLogStaysSmall) {
    testsupport::SmallFileSystem disk(256 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "no small file system of our own here";
    // The test does not create this folder and leaves that to the store.
    const fs::path folder = disk.path / "save";
    // SQLite names the write-ahead log after the database file with "-wal" added.
    const fs::path log = folder / "PondrelDB.sqlite-wal";
    std::uintmax_t largestLog = 0;
    {
        auto s = makeStore(folder);
        ASSERT_EQ(s->open(), State::Opened);
        // The letter follows the number, so level3 holds 40 times 'd', which is checked at the
        // end; level26 starts again at 'a'.
        for (int k = 0; k < 40; ++k) s->putString("level" + std::to_string(k), std::string(40, 'a' + k % 26));
        for (int i = 0; i < 1000; ++i) {
            s->putNumber("musicVolume", i / 1000.0);
            ASSERT_TRUE(s->flush()) << "write " << i << ": " << s->lastError();
            // The largest size seen is kept, since a log that grew and was cut back would look
            // small at the end. file_size() throws if the log is missing.
            largestLog = std::max(largestLog, fs::file_size(log));
        }
        EXPECT_LE(largestLog, 128u * 1024) << "bytes of log at most";
        disk.fill();
        // With the free space taken, these writes can succeed only in space the store already
        // holds.
        for (int i = 0; i < 200; ++i) {
            s->putNumber("sfxVolume", i / 200.0);
            ASSERT_TRUE(s->flush()) << "write " << i << " on a full disk: " << s->lastError();
        }
    }
    disk.makeRoom();
    auto s = makeStore(folder);
    ASSERT_EQ(s->open(), State::Opened);
    // The last loop values are 999 / 1000.0 and 199 / 200.0, so an older value here would mean
    // that a write reported as done was lost.
    EXPECT_EQ(s->getNumber("musicVolume"), 0.999);
    EXPECT_EQ(s->getNumber("sfxVolume"), 199 / 200.0);
    EXPECT_EQ(s->getString("level3"), std::string(40, 'd'));
}

}  // namespace
