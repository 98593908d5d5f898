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
/// on.
class KeyValueStore final {
  public:
    using RecordFactory = std::function<std::shared_ptr<StoredRecord>()>;
    /// How `open` went: the file as found, a fresh file after the old one was kept aside, or memory for the
    /// run.
    enum class OpenState { Closed, Opened, Recovered, MemoryOnly };

    static constexpr std::string_view kFileSuffix = ".sqlite";

    /// A store named `name` whose file lives in `folder`; nothing is read before `open`.
    KeyValueStore(std::string name, std::filesystem::path folder);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// Registers a record type before `open`, so stored records of that type read back as such.
    void registerType(std::string typeName, std::size_t bodySize, RecordFactory factory);
    /// Opens (or creates) the file and loads every value into memory.
    OpenState open();
    OpenState state() const;
    /// Whether writes reach a file (false before `open` and in the memory fallback).
    bool persistent() const;
    /// The store's file: folder / (name + ".sqlite").
    std::filesystem::path file() const;

    void putBool(const std::string& key, bool value);
    void putNumber(const std::string& key, double value);
    void putString(const std::string& key, std::string value);
    /// Puts a record object; its body is taken at each `flush`, so later changes to the object are written
    /// too.
    void putRecord(const std::string& key, const std::string& typeName, std::shared_ptr<StoredRecord> record);
    /// Writes every key held in memory in one transaction; false when storage refused it (memory stays
    /// valid).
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
