#include "engine/device/KeyValueStore.hpp"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <map>
#include <system_error>
#include <variant>

#include "engine/core/Log.hpp"

namespace eng {
namespace {

// Every value is stored as a blob tagged with its kind, so a real (NaN included) never passes through
// SQLite's number handling and every read can check its length.
enum Kind : int { kBool = 0, kNumber = 1, kString = 2, kRecord = 3 };

struct RecordValue {
    std::string type;
    std::shared_ptr<StoredRecord> object;
};
using Value = std::variant<bool, double, std::string, RecordValue>;

struct RecordType {
    std::size_t size = 0;
    KeyValueStore::RecordFactory factory;
};

std::vector<std::uint8_t> encodeNumber(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    std::vector<std::uint8_t> out(8);
    for (int i = 0; i < 8; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    return out;
}

double decodeNumber(const std::uint8_t* p) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | p[i];
    return std::bit_cast<double>(bits);
}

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

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

}  // namespace

struct KeyValueStore::Impl {
    std::string name;
    std::filesystem::path folder;
    std::map<std::string, RecordType> types;
    std::map<std::string, Value> values;
    sqlite3* db = nullptr;
    OpenState state = OpenState::Closed;

    ~Impl() { closeDb(); }

    void closeDb() {
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    std::filesystem::path file() const { return folder / (name + std::string(kFileSuffix)); }

    void warn(const std::string& what) const { log::debug("WARNING: store " + name + ": " + what); }

    bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    // Opens the file and loads it; the SQLite error code on failure.
    int tryOpen() {
        values.clear();
        int rc = sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            closeDb();
            return rc;
        }
        sqlite3_extended_result_codes(db, 0);
        sqlite3_busy_timeout(db, 2000);
        // WAL with normal sync: a killed process never loses a committed write.
        const char* setup[] = {
            "PRAGMA journal_mode=WAL",
            "PRAGMA synchronous=NORMAL",
            "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
            "type TEXT NOT NULL, value BLOB)",
        };
        for (const char* sql : setup) {
            if (!exec(sql)) {
                rc = sqlite3_errcode(db);
                closeDb();
                return rc == SQLITE_OK ? SQLITE_ERROR : rc;
            }
        }
        rc = load();
        if (rc != SQLITE_OK) closeDb();
        return rc;
    }

    int load() {
        Statement q(db, "SELECT key, kind, type, value FROM entries");
        if (!q.stmt) return sqlite3_errcode(db);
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
            if (auto v = decode(key, kind, type, isBlob, body, size)) values[key] = std::move(*v);
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    std::optional<Value> decode(const std::string& key, int kind, const std::string& type, bool isBlob,
                                const std::uint8_t* body, std::size_t size) const {
        const auto bad = [&](const std::string& why) -> std::optional<Value> {
            warn("the value of key \"" + key + "\" " + why + "; read as absent");
            return std::nullopt;
        };
        if (!isBlob && size > 0) return bad("is not stored as bytes");
        switch (kind) {
            case kBool:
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
        for (int n = 1;; ++n) {
            auto candidate = file();
            candidate += ".corrupt-" + std::to_string(n);
            std::error_code ec;
            if (!std::filesystem::exists(candidate, ec) && !ec) return candidate;
        }
    }

    bool moveAside(std::filesystem::path& aside) {
        aside = asideName();
        std::error_code ec;
        std::filesystem::rename(file(), aside, ec);
        if (ec) return false;
        for (const char* extra : {"-wal", "-shm"}) {  // the old journal belongs to the old file
            auto from = file();
            from += extra;
            auto to = aside;
            to += extra;
            if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to, ec);
        }
        return true;
    }

    OpenState openAll() {
        closeDb();
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const bool existed = std::filesystem::exists(file(), ec);
        int rc = tryOpen();
        if (rc == SQLITE_OK) return OpenState::Opened;
        if (existed && rc != SQLITE_BUSY && rc != SQLITE_LOCKED) {
            std::filesystem::path aside;
            const int firstRc = rc;
            if (moveAside(aside)) {
                rc = tryOpen();
                if (rc == SQLITE_OK) {
                    warn(std::string("the file was unreadable (") + sqlite3_errstr(firstRc) +
                         "); kept aside as " + aside.filename().string() + ", a fresh store is used");
                    return OpenState::Recovered;
                }
            }
        }
        values.clear();
        warn(std::string("cannot open ") + file().string() + " (" + sqlite3_errstr(rc) +
             "); values are kept in memory for this run");
        return OpenState::MemoryOnly;
    }

    bool writeAll() {
        if (!db) return false;
        if (!exec("BEGIN IMMEDIATE")) return false;
        Statement put(db, "INSERT OR REPLACE INTO entries(key, kind, type, value) VALUES(?1, ?2, ?3, ?4)");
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
                    body = r.object->writeExternal();
                    const auto it = types.find(type);
                    if (it != types.end() && body.size() != it->second.size) {
                        warn("the \"" + type + "\" record under key \"" + key + "\" wrote " +
                             std::to_string(body.size()) + " bytes; not written");
                        continue;
                    }
                }
            }
            sqlite3_reset(put.stmt);
            sqlite3_bind_text(put.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(put.stmt, 2, kind);
            sqlite3_bind_text(put.stmt, 3, type.data(), static_cast<int>(type.size()), SQLITE_TRANSIENT);
            sqlite3_bind_blob(put.stmt, 4, body.empty() ? &kEmpty : body.data(),
                              static_cast<int>(body.size()), SQLITE_TRANSIENT);
            ok = sqlite3_step(put.stmt) == SQLITE_DONE;
        }
        if (ok && exec("COMMIT")) return true;
        log::engine(std::string("store ") + name + ": write failed: " + sqlite3_errmsg(db));
        exec("ROLLBACK");
        return false;
    }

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

void KeyValueStore::registerType(std::string typeName, std::size_t bodySize, RecordFactory factory) {
    impl_->types[std::move(typeName)] = RecordType{bodySize, std::move(factory)};
}

KeyValueStore::OpenState KeyValueStore::open() {
    return impl_->state = impl_->openAll();
}

KeyValueStore::OpenState KeyValueStore::state() const {
    return impl_->state;
}

bool KeyValueStore::persistent() const {
    return impl_->db != nullptr;
}

std::filesystem::path KeyValueStore::file() const {
    return impl_->file();
}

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
    if (!record) return;
    impl_->values[key] = RecordValue{typeName, std::move(record)};
}

bool KeyValueStore::flush() {
    return impl_->writeAll();
}

bool KeyValueStore::has(const std::string& key) const {
    return impl_->values.count(key) > 0;
}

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
    return v->object;
}

std::optional<std::string> KeyValueStore::recordType(const std::string& key) const {
    const auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return std::nullopt;
    if (const auto* r = std::get_if<RecordValue>(&it->second)) return r->type;
    return std::nullopt;
}

std::filesystem::path KeyValueStore::defaultFolder(std::string_view game) {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data) return std::filesystem::path(data) / game;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / game;
}

}  // namespace eng
