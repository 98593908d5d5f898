/*
 * Keeps typed values in memory and copies them to an SQLite file when flushed. `open` loads the
 * file into `values`; gets and puts touch only that map, and `flush` writes the whole map in one
 * transaction. When storage fails, the store carries on in memory and `retryPending` tries again
 * later. Two flags steer this: `dirty` says there is something to write, and `complete` says that
 * writing cannot destroy values that were never read. Record types must be registered before
 * opening, because loading builds the records.
 */
#include "engine/device/KeyValueStore.hpp"

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <system_error>
#include <variant>

#include "engine/core/Log.hpp"
#include "engine/device/StoreFileLayer.hpp"

namespace eng {
namespace {

// Every value is stored as a blob tagged with its kind, so a real (NaN included) never passes through
// SQLite's number handling and every read can check its length.
enum Kind : int { kBool = 0, kNumber = 1, kString = 2, kRecord = 3 };

// The object is shared with callers, not copied; its bytes are made only when the store is
// written.
struct RecordValue {
    std::string type;
    std::shared_ptr<StoredRecord> object;
};
using Value = std::variant<bool, double, std::string, RecordValue>;

// `size` is the exact body length of the type; reading and writing both refuse a record of another
// length.
struct RecordType {
    std::size_t size = 0;
    KeyValueStore::RecordFactory factory;
};

// Most significant byte first, whatever the machine's byte order: 1.0 has the bits
// 0x3FF0000000000000 and is stored as 3F F0 followed by six zero bytes. `decodeNumber` relies on
// this order.
std::vector<std::uint8_t> encodeNumber(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    std::vector<std::uint8_t> out(8);
    for (int i = 0; i < 8; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    return out;
}

// Reads exactly 8 bytes; `decode` checks the length before calling.
double decodeNumber(const std::uint8_t* p) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | p[i];
    return std::bit_cast<double>(bits);
}

// The cases follow the order of types in `Value`; so does the switch in `writeEntries`. Change
// them together.
const char* kindName(const Value& v) {
    switch (v.index()) {
        case 0:
            return "a boolean";
        case 1:
            return "a number";
        case 2:
            return "a string";
        default:
            return "a record";
    }
}

// `sqlite3_close_v2` also accepts a connection with statements still open and closes it once they
// are finalized.
struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbClose>;

// Not an SQLite code: the file holds an `entries` table of another shape.
constexpr int kForeign = -1;

// Absent means that a table may be created, Ours that it may be loaded, Foreign that the file must
// not be touched.
enum class Shape { Absent, Ours, Foreign };

bool isCorruption(int rc) {
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// A file name as an SQLite URI, so that query parameters can follow.
std::string uri(const std::filesystem::path& file) {
    std::error_code ec;
    const std::string path = std::filesystem::absolute(file, ec).string();
    std::string out = "file:";
    static const char* hex = "0123456789ABCDEF";
    for (const unsigned char c : path) {
        // These three would end the path or start an escape in a URI: "a?b" becomes "a%3Fb", so
        // the query added by the caller stays the only one.
        if (c == '%' || c == '?' || c == '#') {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// `stmt` stays null when the SQL cannot be prepared, so users test it before stepping; finalizing
// null does nothing. A statement must not outlive its connection's use, hence the local scopes.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

}  // namespace

struct KeyValueStore::Impl {
    using Clock = std::chrono::steady_clock;

    std::string name;
    std::filesystem::path folder;
    std::map<std::string, RecordType> types;
    std::map<std::string, Value> values;
    // Null in read-only and memory-only states; `attempt` then tries to reconnect.
    DbPtr db;  // a writable connection, or none
    OpenState state = OpenState::Closed;
    // Memory holds all the file held (or there was no file), so writing it over the file loses nothing.
    bool complete = false;
    bool dirty = false;    // changes not in storage yet
    bool failing = false;  // the last write did not reach storage
    // Start of the last write attempt; it counts only while `failing` is set.
    Clock::time_point lastAttempt{};
    std::string lastError;
    int lastCode = 0;  // SQLite's code for the last write that failed

    // Last chance for flushed changes, tried without regard to the retry pause. The body runs
    // before the members are destroyed, so `db` and `values` are still there.
    ~Impl() {
        if (dirty && complete && !attempt(kFinalWaitMs))
            log::engine("store " + name + ": changes were not written: " + lastError);
    }

    std::filesystem::path file() const { return folder / (name + std::string(kFileSuffix)); }
    std::filesystem::path beside(const char* suffix) const {
        auto p = file();
        p += suffix;
        return p;
    }

    void warn(const std::string& what) const { log::debug("WARNING: store " + name + ": " + what); }

    static int exec(sqlite3* c, const char* sql) { return sqlite3_exec(c, sql, nullptr, nullptr, nullptr); }

    // The `entries` table as it is in the file; its shape decides whether the file is this store's.
    int tableShape(sqlite3* c, Shape& shape) const {
        Statement q(c, "PRAGMA table_info(entries)");
        if (!q.stmt) return sqlite3_errcode(c);
        std::set<std::string> columns;
        bool keyIsTheKey = false, otherKeys = false;
        int rc;
        // A missing table yields no rows, not an error, so empty `columns` means Absent.
        while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
            const auto* n = sqlite3_column_text(q.stmt, 1);
            const std::string column = n ? reinterpret_cast<const char*>(n) : "";
            const bool pk = sqlite3_column_int(q.stmt, 5) != 0;
            columns.insert(column);
            // `key` must be the whole primary key, since replacing a row depends on it being
            // unique. With PRIMARY KEY(key, kind) `otherKeys` becomes true and the table counts as
            // Foreign.
            if (pk) (column == "key" ? keyIsTheKey : otherKeys) = true;
        }
        if (rc != SQLITE_DONE) return rc;
        static const std::set<std::string> kOurs = {"key", "kind", "type", "value"};
        shape = columns.empty()                                 ? Shape::Absent
                : columns == kOurs && keyIsTheKey && !otherKeys ? Shape::Ours
                                                                : Shape::Foreign;
        return SQLITE_OK;
    }

    // Opens the file for reading and writing and loads it into `into`; an SQLite code, or kForeign.
    int openWritable(DbPtr& out, std::map<std::string, Value>& into, bool report,
                     int waitMs = kOpenWaitMs) const {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(file().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 StoreFileLayer::vfsName());
        // Owned before the result is checked: SQLite can hand back a connection even when opening
        // fails, and it must be closed.
        DbPtr c(raw);
        if (rc != SQLITE_OK) return rc;
        // Plain result codes only, so comparisons with SQLITE_CORRUPT or SQLITE_FULL also match
        // their extended variants.
        sqlite3_extended_result_codes(c.get(), 0);
        // SQLite opens a file it may not write read-only without saying so.
        if (sqlite3_db_readonly(c.get(), "main") == 1) return SQLITE_READONLY;
        sqlite3_busy_timeout(c.get(), waitMs);
        // Before anything is changed: another program's file is left exactly as it is.
        Shape shape = Shape::Absent;
        // Opening does not read the file's content, so a damaged file usually shows itself first
        // here.
        if ((rc = tableShape(c.get(), shape)) != SQLITE_OK) return rc;
        if (shape == Shape::Foreign) return kForeign;
        // WAL with normal sync: a killed process never loses a committed write. The log is folded into the
        // file every few pages and cut back after it, so that it never takes a small disk's last space.
        const std::string limits = "PRAGMA wal_autocheckpoint=" + std::to_string(kLogCheckpointPages) +
                                   ";PRAGMA journal_size_limit=" + std::to_string(kLogSizeLimit);
        for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", limits.c_str()})
            if ((rc = exec(c.get(), sql)) != SQLITE_OK) return rc;
        if (shape == Shape::Absent &&
            (rc = exec(c.get(),
                       "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                       "type TEXT NOT NULL, value BLOB)")) != SQLITE_OK)
            return rc;
        // On failure `into` may hold part of the rows; the callers clear it or throw it away.
        if ((rc = load(c.get(), into, report)) != SQLITE_OK) return rc;
        // Opening may wait for `waitMs`; from here on the connection is used between frames and
        // waits only as long as a frame allows.
        sqlite3_busy_timeout(c.get(), kFrameWaitMs);
        // Handed over last, so `out` is set only for a connection that is fully set up and loaded.
        out = std::move(c);
        return SQLITE_OK;
    }

    // Connections that only read, in the order to try them. Without a WAL beside the file, the file is all
    // there is: an immutable view reads it and makes no file at all. With one, a plain read-only connection
    // sees what the WAL holds; an empty WAL adds nothing, so the immutable view may follow.
    std::vector<DbPtr> readers() const {
        const auto immutable = [&] {
            return open(uri(file()) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        };
        std::error_code ec;
        const auto wal = beside("-wal");
        std::vector<DbPtr> out;
        if (!std::filesystem::exists(wal, ec)) {
            out.push_back(immutable());
            return out;
        }
        out.push_back(open(file().string(), SQLITE_OPEN_READONLY));
        if (std::filesystem::file_size(wal, ec) == 0 && !ec) out.push_back(immutable());
        return out;
    }

    static DbPtr open(const std::string& path, int flags) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, StoreFileLayer::vfsName());
        DbPtr c(raw);
        // Callers skip null entries; the failed connection is closed by `c`.
        if (rc != SQLITE_OK) return nullptr;
        sqlite3_extended_result_codes(c.get(), 0);
        sqlite3_busy_timeout(c.get(), kOpenWaitMs);
        return c;
    }

    // Reads the file without writing to it; an SQLite code, or kForeign.
    int readInto(std::map<std::string, Value>& into, bool report) const {
        // The result when no reader could be opened at all.
        int rc = SQLITE_CANTOPEN;
        for (DbPtr& c : readers()) {
            if (!c) continue;
            // A reader that failed midway may have left rows behind; the next one starts empty.
            into.clear();
            Shape shape = Shape::Absent;
            rc = tableShape(c.get(), shape);
            if (rc == SQLITE_OK && shape == Shape::Foreign) return kForeign;
            if (rc == SQLITE_OK && shape == Shape::Ours) rc = load(c.get(), into, report);
            // A file without the table also counts as read, with no values.
            if (rc == SQLITE_OK) return rc;
        }
        into.clear();
        return rc;
    }

    // Whether SQLite's own check finds the file damaged too; a file it cannot look at is not condemned.
    bool integrityAgrees() const {
        for (DbPtr& c : readers()) {
            if (!c) continue;
            Statement q(c.get(), "PRAGMA quick_check");
            int rc = q.stmt ? sqlite3_step(q.stmt) : sqlite3_errcode(c.get());
            // Damage bad enough to stop the check is an answer too. Other errors, a lock for
            // instance, say nothing about the file, so the next reader is asked.
            if (isCorruption(rc)) return true;
            if (rc != SQLITE_ROW) continue;
            const auto* t = sqlite3_column_text(q.stmt, 0);
            return !(t && std::string_view(reinterpret_cast<const char*>(t)) == "ok");
        }
        return false;
    }

    int load(sqlite3* c, std::map<std::string, Value>& into, bool report) const {
        Statement q(c, "SELECT key, kind, type, value FROM entries");
        if (!q.stmt) return sqlite3_errcode(c);
        int rc;
        while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
            const auto* k = sqlite3_column_text(q.stmt, 0);
            const std::string key = k ? reinterpret_cast<const char*>(k) : "";
            const int kind = sqlite3_column_int(q.stmt, 1);
            const auto* t = sqlite3_column_text(q.stmt, 2);
            const std::string type = t ? reinterpret_cast<const char*>(t) : "";
            const bool isBlob = sqlite3_column_type(q.stmt, 3) == SQLITE_BLOB;
            const auto* body = static_cast<const std::uint8_t*>(sqlite3_column_blob(q.stmt, 3));
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(q.stmt, 3));
            // A value that cannot be decoded is left out and loading goes on, so one bad row does
            // not cost the others. Its row stays in the file until a value is written under that
            // key.
            if (auto v = decode(key, kind, type, isBlob, body, size, report)) into[key] = std::move(*v);
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    std::optional<Value> decode(const std::string& key, int kind, const std::string& type, bool isBlob,
                                const std::uint8_t* body, std::size_t size, bool report) const {
        const auto bad = [&](const std::string& why) -> std::optional<Value> {
            if (report) warn("the value of key \"" + key + "\" " + why + "; read as absent");
            return std::nullopt;
        };
        if (!isBlob && size > 0) return bad("is not stored as bytes");
        switch (kind) {
            case kBool:
                // The length is tested first, so `body[0]` is not read from an empty value.
                if (size != 1 || body[0] > 1) return bad("is not a valid boolean");
                return Value(body[0] == 1);
            case kNumber:
                if (size != 8) return bad("is not an 8-byte number");
                return Value(decodeNumber(body));
            case kString:
                return Value(std::string(reinterpret_cast<const char*>(body), size));
            case kRecord: {
                const auto it = types.find(type);
                if (it == types.end()) return bad("has the unregistered record type \"" + type + "\"");
                // Checked before the object is made, so `readExternal` gets exactly the number of
                // bytes registered for the type.
                if (size != it->second.size) {
                    return bad("is a \"" + type + "\" record of " + std::to_string(size) + " bytes, not " +
                               std::to_string(it->second.size));
                }
                auto object = it->second.factory();
                if (!object) return bad("could not be made as \"" + type + "\"");
                object->readExternal(std::span<const std::uint8_t>(body, size));
                return Value(RecordValue{type, std::move(object)});
            }
            default:
                return bad("has an unknown kind " + std::to_string(kind));
        }
    }

    // A name beside the file that nothing uses yet.
    std::filesystem::path asideName() const {
        // Takes the first free number: if ".corrupt-1" exists, ".corrupt-2" is tried, so an
        // earlier damaged file is not overwritten.
        for (int n = 1;; ++n) {
            auto candidate = file();
            candidate += ".corrupt-" + std::to_string(n);
            std::error_code ec;
            if (!std::filesystem::exists(candidate, ec) && !ec) return candidate;
        }
    }

    std::error_code moveAside(const std::filesystem::path& aside) const {
        // The main file goes first: if it cannot be moved, its journal stays with it. The result
        // speaks for the main file only; failures with the two extras are not reported.
        if (const auto ec = StoreFileLayer::rename(file(), aside)) return ec;
        for (const char* extra : {"-wal", "-shm"}) {  // the old journal belongs to the old file
            std::error_code ec;
            auto to = aside;
            to += extra;
            if (std::filesystem::exists(beside(extra), ec)) StoreFileLayer::rename(beside(extra), to);
        }
        return {};
    }

    std::string errorText(int rc) const {
        if (rc == kForeign) return "its \"entries\" table is not this store's";
        return sqlite3_errstr(rc);
    }

    // Closes the connection and drops what is in memory, changes not yet written included.
    void reset() {
        db.reset();
        values.clear();
        complete = dirty = failing = false;
        lastError.clear();
    }

    // Decides how far the file can be used: write to it, replace it when damaged, only read it, or
    // leave it alone. `complete` is set only on the paths where a later write cannot wipe out
    // unread values.
    OpenState openAll() {
        reset();
        std::error_code ec;
        // An error here is not reported by itself; opening the file then fails and gives the
        // reason.
        std::filesystem::create_directories(folder, ec);
        // Asked before opening, because opening may create the file.
        const bool existed = std::filesystem::exists(file(), ec);
        int rc = openWritable(db, values, true);
        // The comma sets `complete` first and then returns the state.
        if (rc == SQLITE_OK) return complete = true, OpenState::Opened;
        values.clear();
        if (rc == kForeign) {
            warn("the file " + file().string() + " holds an \"entries\" table that is not this store's; " +
                 "it is left as it is and values are kept in memory for this run");
            // `complete` stays false, so no later attempt writes to the foreign file.
            return OpenState::MemoryOnly;
        }
        if (existed && isCorruption(rc)) {
            // One corruption code is not enough to move a player's file aside; the separate check
            // has to agree.
            if (integrityAgrees()) return recover(rc);
            // The check finds the file sound: what failed has passed, so try once more.
            log::engine("store " + name + ": " + errorText(rc) + " on opening, but the file checks out");
            rc = openWritable(db, values, true);
            if (rc == SQLITE_OK) return complete = true, OpenState::Opened;
            values.clear();
        }
        const std::string why = errorText(rc);
        if (!existed) {
            // Nothing on storage to lose: what this run writes makes the file once it can.
            complete = true;
            warn("cannot make " + file().string() + " (" + why +
                 "); values are kept in memory until it can be written");
            return OpenState::MemoryOnly;
        }
        // Reached for a file that exists but cannot be opened for writing, for example one on a
        // read-only disk.
        const int readRc = readInto(values, true);
        if (readRc == SQLITE_OK) {
            complete = true;
            warn("cannot write " + file().string() + " (" + why +
                 "); its values were read, and changes are kept in memory until it can be written");
            return OpenState::ReadOnly;
        }
        warn("cannot read " + file().string() + " (" + why + (readRc == rc ? "" : "; " + errorText(readRc)) +
             "); it is left as it is and values are kept in memory for this run");
        return OpenState::MemoryOnly;
    }

    // The file is damaged for sure: it goes aside and a fresh one takes its place.
    OpenState recover(int firstRc) {
        const auto aside = asideName();
        if (const auto ec = moveAside(aside)) {
            warn("the file " + file().string() + " is unreadable (" + errorText(firstRc) +
                 ") and cannot be kept aside (" + ec.message() +
                 "); it is left as it is and values are kept in memory for this run");
            return OpenState::MemoryOnly;
        }
        complete = true;  // the file is gone: nothing left to lose
        const int rc = openWritable(db, values, true);
        if (rc == SQLITE_OK) {
            warn("the file was unreadable (" + errorText(firstRc) + "); kept aside as " +
                 aside.filename().string() + ", a fresh store is used");
            return OpenState::Recovered;
        }
        values.clear();
        warn("the file was unreadable (" + errorText(firstRc) + "); kept aside as " +
             aside.filename().string() + ", but a fresh one cannot be made (" + errorText(rc) +
             "); values are kept in memory until it can be written");
        return OpenState::MemoryOnly;
    }

    // `complete` is left false, also after a successful read, so a store opened this way does not
    // write.
    OpenState openReadOnlyAll() {
        reset();
        std::error_code ec;
        if (!std::filesystem::exists(file(), ec)) return OpenState::MemoryOnly;
        const int rc = readInto(values, false);
        if (rc == SQLITE_OK) return OpenState::ReadOnly;
        log::engine("store " + name + ": cannot read " + file().string() + " (" + errorText(rc) + ")");
        return OpenState::MemoryOnly;
    }

    // Opens the file for writing again once storage takes it; what this run changed wins over the file.
    bool reconnect() {
        // Loaded apart from `values`, so a failed attempt leaves the memory as it was.
        std::map<std::string, Value> onFile;
        DbPtr c;
        // From a frame: no longer a wait for a lock than a write's.
        const int rc = openWritable(c, onFile, false, kFrameWaitMs);
        if (rc != SQLITE_OK) {
            lastError = errorText(rc);
            return false;
        }
        // `try_emplace` adds only missing keys: with "a" = 1 in memory and "a" = 2, "b" = 3 on
        // file, the result is "a" = 1, "b" = 3.
        for (auto& [key, value] : onFile) values.try_emplace(key, std::move(value));
        db = std::move(c);
        state = OpenState::Opened;
        log::engine("store " + name + ": " + file().string() + " can be written again");
        return true;
    }

    // The one way to storage for `flush`, `retryPending` and the destructor. The order of the
    // conditions matters: an incomplete store must not even reconnect, and writing needs a
    // connection. After a failure `dirty` stays set, so the changes remain due.
    bool attempt(int waitMs) {
        lastAttempt = Clock::now();
        const bool ok = complete && (db || reconnect()) && writeAll(waitMs);
        if (!complete)
            lastError = state == OpenState::Closed ? "the store is not open"
                                                   : "the file could not be read, so it is not written over";
        failing = !ok;
        if (ok) dirty = false, lastError.clear();
        return ok;
    }

    // Holds back attempts after a failure, so that a full or locked disk does not cost time in
    // every frame. The steady clock keeps the pause right when the system time is changed.
    bool tooSoon() const {
        return failing && Clock::now() - lastAttempt < std::chrono::duration<double>(kRetrySeconds);
    }

    bool writeAll(int waitMs) {
        sqlite3_busy_timeout(db.get(), waitMs);
        bool ok = writeEntries();
        // Only a full disk gets a second try at once, since only there can emptying the log help.
        if (!ok && lastCode == SQLITE_FULL) {
            // What the log holds is in the file too once checkpointed: cut to nothing, it gives its space
            // back.
            exec(db.get(), "PRAGMA wal_checkpoint(TRUNCATE)");
            ok = writeEntries();
        }
        sqlite3_busy_timeout(db.get(), kFrameWaitMs);
        return ok;
    }

    // Writes all of `values`, not just the changes, in one transaction: either all rows written
    // here arrive or the file keeps its former state. Rows whose keys are not in memory are not
    // deleted.
    bool writeEntries() {
        sqlite3* c = db.get();
        lastCode = SQLITE_OK;
        // IMMEDIATE takes the write lock now, so a busy file shows here and not halfway through
        // the rows.
        if (exec(c, "BEGIN IMMEDIATE") != SQLITE_OK) {
            lastCode = sqlite3_errcode(c);
            lastError = sqlite3_errmsg(c);
            return false;
        }
        Statement put(c, "INSERT OR REPLACE INTO entries(key, kind, type, value) VALUES(?1, ?2, ?3, ?4)");
        bool ok = put.stmt != nullptr;
        static const std::uint8_t kEmpty = 0;
        for (const auto& [key, value] : values) {
            if (!ok) break;
            int kind = 0;
            std::string type;
            std::vector<std::uint8_t> body;
            switch (value.index()) {
                case 0:
                    kind = kBool;
                    body = {static_cast<std::uint8_t>(std::get<bool>(value) ? 1 : 0)};
                    break;
                case 1:
                    kind = kNumber;
                    body = encodeNumber(std::get<double>(value));
                    break;
                case 2: {
                    kind = kString;
                    const auto& s = std::get<std::string>(value);
                    body.assign(s.begin(), s.end());
                    break;
                }
                default: {
                    const auto& r = std::get<RecordValue>(value);
                    kind = kRecord;
                    type = r.type;
                    // The object is asked for its bytes at every write, so changes made to it
                    // since `putRecord` are saved too.
                    body = r.object->writeExternal();
                    const auto it = types.find(type);
                    if (it != types.end() && body.size() != it->second.size) {
                        warn("the \"" + type + "\" record under key \"" + key + "\" wrote " +
                             std::to_string(body.size()) + " bytes; not written");
                        // Only this record is skipped; the row already stored under its key, if
                        // there is one, stays.
                        continue;
                    }
                }
            }
            // A stepped statement must be reset before it takes new values. All four parameters
            // are bound anew, so nothing is left over from the previous row.
            sqlite3_reset(put.stmt);
            sqlite3_bind_text(put.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(put.stmt, 2, kind);
            sqlite3_bind_text(put.stmt, 3, type.data(), static_cast<int>(type.size()), SQLITE_TRANSIENT);
            // A null pointer would bind NULL; a real address with length 0 stores an empty blob,
            // so an empty string is still kept as bytes. SQLITE_TRANSIENT makes SQLite copy, since
            // `body` dies with this round.
            sqlite3_bind_blob(put.stmt, 4, body.empty() ? &kEmpty : body.data(),
                              static_cast<int>(body.size()), SQLITE_TRANSIENT);
            ok = sqlite3_step(put.stmt) == SQLITE_DONE;
        }
        if (ok && exec(c, "COMMIT") == SQLITE_OK) return true;
        // Read before the ROLLBACK, which would replace the error with its own result. `writeAll`
        // needs the code to recognise a full disk.
        lastCode = sqlite3_errcode(c);
        lastError = sqlite3_errmsg(c);
        log::engine(std::string("store ") + name + ": write failed: " + lastError);
        exec(c, "ROLLBACK");
        return false;
    }

    // A value of another kind counts as absent for the reader, with a warning, but stays in the
    // map and is still written.
    template <typename T>
    const T* find(const std::string& key, const char* wanted) const {
        const auto it = values.find(key);
        if (it == values.end()) return nullptr;
        if (const T* v = std::get_if<T>(&it->second)) return v;
        warn("key \"" + key + "\" holds " + kindName(it->second) + ", not " + wanted + "; read as absent");
        return nullptr;
    }
};

KeyValueStore::KeyValueStore(std::string name, std::filesystem::path folder)
    : impl_(std::make_unique<Impl>()) {
    impl_->name = std::move(name);
    impl_->folder = std::move(folder);
}

KeyValueStore::~KeyValueStore() = default;

// Call before `open`: a stored record whose type is not registered by then is read as absent.
// Registering a name again replaces its size and factory.
void KeyValueStore::registerType(std::string typeName, std::size_t bodySize, RecordFactory factory) {
    impl_->types[std::move(typeName)] = RecordType{bodySize, std::move(factory)};
}

KeyValueStore::OpenState KeyValueStore::open() {
    return impl_->state = impl_->openAll();
}

KeyValueStore::OpenState KeyValueStore::openReadOnly() {
    return impl_->state = impl_->openReadOnlyAll();
}

// True only for changes that a retry could really write; a store that may not write over its file
// has nothing pending.
bool KeyValueStore::pending() const {
    return impl_->dirty && impl_->complete;
}

// Cheap enough for every frame: it does nothing unless changes are due and the pause after a
// failure is over.
void KeyValueStore::retryPending() {
    if (pending() && !impl_->tooSoon()) impl_->attempt(kFrameWaitMs);
}

const std::string& KeyValueStore::lastError() const {
    return impl_->lastError;
}

KeyValueStore::OpenState KeyValueStore::state() const {
    return impl_->state;
}

// False while values live in memory only; it can turn true later, when a write attempt reconnects.
bool KeyValueStore::persistent() const {
    return impl_->db != nullptr;
}

std::filesystem::path KeyValueStore::file() const {
    return impl_->file();
}

// Like the other puts, this changes memory only. Nothing becomes due for writing until `flush`,
// not even at destruction.
void KeyValueStore::putBool(const std::string& key, bool value) {
    impl_->values[key] = value;
}

void KeyValueStore::putNumber(const std::string& key, double value) {
    impl_->values[key] = value;
}

void KeyValueStore::putString(const std::string& key, std::string value) {
    impl_->values[key] = std::move(value);
}

void KeyValueStore::putRecord(const std::string& key, const std::string& typeName,
                              std::shared_ptr<StoredRecord> record) {
    // A null record leaves the key's present value in place; `writeEntries` can thus rely on an
    // object being there.
    if (!record) return;
    impl_->values[key] = RecordValue{typeName, std::move(record)};
}

bool KeyValueStore::flush() {
    // Marked before the pause is checked, so a flush that comes too soon returns false but is made
    // up for by `retryPending`.
    impl_->dirty = true;
    if (impl_->tooSoon()) return false;
    return impl_->attempt(kFrameWaitMs);
}

bool KeyValueStore::has(const std::string& key) const {
    return impl_->values.count(key) > 0;
}

// In ascending key order, as the map keeps them.
std::vector<std::string> KeyValueStore::keys() const {
    std::vector<std::string> out;
    for (const auto& [key, value] : impl_->values) out.push_back(key);
    return out;
}

std::optional<bool> KeyValueStore::getBool(const std::string& key) const {
    if (const bool* v = impl_->find<bool>(key, "a boolean")) return *v;
    return std::nullopt;
}

double KeyValueStore::getNumber(const std::string& key) const {
    if (const double* v = impl_->find<double>(key, "a number")) return *v;
    // An absent key, a value of another kind and a stored NaN all look the same here; `has` tells
    // whether the key exists.
    return std::nan("");
}

std::optional<std::string> KeyValueStore::getString(const std::string& key) const {
    if (const std::string* v = impl_->find<std::string>(key, "a string")) return *v;
    return std::nullopt;
}

std::shared_ptr<StoredRecord> KeyValueStore::getRecord(const std::string& key,
                                                       const std::string& typeName) const {
    const RecordValue* v = impl_->find<RecordValue>(key, "a record");
    if (!v) return nullptr;
    if (v->type != typeName) {
        impl_->warn("key \"" + key + "\" holds a \"" + v->type + "\" record, not \"" + typeName +
                    "\"; read as absent");
        return nullptr;
    }
    // The stored object itself: what the caller changes in it is seen by later gets and saved by
    // the next write.
    return v->object;
}

// Unlike `getRecord`, it gives no warning for other kinds, so it can be used to probe a key.
std::optional<std::string> KeyValueStore::recordType(const std::string& key) const {
    const auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return std::nullopt;
    if (const auto* r = std::get_if<RecordValue>(&it->second)) return r->type;
    return std::nullopt;
}

std::filesystem::path KeyValueStore::defaultFolder(std::string_view game) {
    const char* data = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset. With HOME=/home/me and the game "g" the fallback is
    // /home/me/.local/share/g; without HOME it is relative to the working directory.
    if (data && *data) return std::filesystem::path(data) / game;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / game;
}

}  // namespace eng
