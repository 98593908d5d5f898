#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/StoredRecord.hpp"

namespace eng {

/// A named persistent key-value store on SQLite, held in memory: `put*` changes memory only, `flush` writes
/// every key in one transaction. Values are booleans, 64-bit reals, strings and records of registered types.
/// Nothing here throws: bad values, a corrupt file or unusable storage are "WARNING:" lines and the game goes
/// on. A file is only ever set aside when SQLite finds it is no database or corrupt and an integrity check
/// agrees; any other trouble (a full disk, a read-only file or folder, an I/O error, another process's lock)
/// leaves it where it is, reads it if it can, and keeps what cannot be written in memory, retried later.
class KeyValueStore final {
  public:
    using RecordFactory = std::function<std::shared_ptr<StoredRecord>()>;
    /// How `open` went: the file as found; a fresh file after the old one was kept aside; the file read but
    /// not writable for now; or memory only (the file could not be read, or is not this store's).
    enum class OpenState { Closed, Opened, Recovered, ReadOnly, MemoryOnly };

    static constexpr std::string_view kFileSuffix = ".sqlite";
    /// How long opening waits for another process's lock.
    static constexpr int kOpenWaitMs = 250;
    /// How long a write waits for another process's lock: writes come from game frames.
    static constexpr int kFrameWaitMs = 20;
    /// How often a write that failed is tried again.
    static constexpr double kRetrySeconds = 0.5;
    /// How long the last write, when the store goes away, waits for a lock.
    static constexpr int kFinalWaitMs = 1000;
    /// Pages of write-ahead log after which a write folds it into the file.
    static constexpr int kLogCheckpointPages = 8;
    /// Bytes the log is cut back to once folded in.
    static constexpr int kLogSizeLimit = 32 * 1024;

    /// A store named `name` whose file lives in `folder`; nothing is read before `open`.
    KeyValueStore(std::string name, std::filesystem::path folder);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// Registers a record type before `open`, so stored records of that type read back as such.
    void registerType(std::string typeName, std::size_t bodySize, RecordFactory factory);
    /// Opens (or creates) the file and loads every value into memory.
    OpenState open();
    /// Reads the file as it is, for a look at what storage holds: never makes, moves, repairs or writes a
    /// file, and says nothing in the debug output. ReadOnly when the file was read, else MemoryOnly (empty).
    OpenState openReadOnly();
    OpenState state() const;
    /// Whether writes reach a file now (false before `open` and while the file cannot be written).
    bool persistent() const;
    /// Whether changes wait for storage to take them (a later flush or `retryPending` writes them).
    bool pending() const;
    /// Writes waiting changes when the last try is kRetrySeconds old; cheap otherwise. Call once a frame.
    void retryPending();
    /// Why the last write failed, empty after one succeeded.
    const std::string& lastError() const;
    /// The store's file: folder / (name + ".sqlite").
    std::filesystem::path file() const;

    void putBool(const std::string& key, bool value);
    void putNumber(const std::string& key, double value);
    void putString(const std::string& key, std::string value);
    /// Puts a record object; its body is taken at each `flush`, so later changes to the object are written
    /// too.
    void putRecord(const std::string& key, const std::string& typeName, std::shared_ptr<StoredRecord> record);
    /// Writes every key held in memory in one transaction, waiting at most kFrameWaitMs for a lock; false
    /// when storage did not take it (memory stays valid and the write is retried). While a write is failing,
    /// a flush sooner than kRetrySeconds after the last try only marks the changes.
    bool flush();

    bool has(const std::string& key) const;
    std::vector<std::string> keys() const;
    /// The boolean under key, or none (absent or of another type, the latter with a warning).
    std::optional<bool> getBool(const std::string& key) const;
    /// The real under key, or NaN when absent (of another type: a warning too).
    double getNumber(const std::string& key) const;
    std::optional<std::string> getString(const std::string& key) const;
    /// The very record object held under key when it is of that type, else null (a warning for another type).
    std::shared_ptr<StoredRecord> getRecord(const std::string& key, const std::string& typeName) const;
    /// The type name of the record under key, or none.
    std::optional<std::string> recordType(const std::string& key) const;

    /// The default folder for a game's data: $XDG_DATA_HOME/<game>, else ~/.local/share/<game>.
    static std::filesystem::path defaultFolder(std::string_view game);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
