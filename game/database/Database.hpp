#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/database/DBLevelInfo.hpp"

namespace eng {
class KeyValueStore;
}

namespace game {

class Session;

/// The save store "PondrelDB": options, the finished flag and one DBLevelInfo per level id. Every setter
/// writes the whole store at once; records made by `loadLevelInfo` for levels never saved wait for the next
/// write.
class Database final {
  public:
    static constexpr std::string_view STORE_NAME = "PondrelDB";
    static constexpr std::string_view KEY_LEADERBOARDS = "leaderboardsEnabled";
    static constexpr std::string_view KEY_FINISHED = "finished";
    static constexpr std::string_view KEY_MUSIC_VOLUME = "musicVolume";
    static constexpr std::string_view KEY_SFX_VOLUME = "sfxVolume";
    /// The data folder's name under the user's data home when no folder is set.
    static constexpr std::string_view GAME_FOLDER = "finger";

    /// What storage holds, read from the file rather than from memory (absent values are none).
    struct Stored {
        std::optional<bool> leaderboardsEnabled;
        std::optional<bool> finished;
        std::optional<double> musicVolume;
        std::optional<double> sfxVolume;
        /// Level id text -> the record's 5-byte body.
        std::map<std::string, std::vector<std::uint8_t>> levels;
    };

    Database() = delete;

    /// Where the store's file lives (takes effect at the next `init`); the user's data folder by default.
    static void setFolder(std::filesystem::path folder);
    static std::filesystem::path folder();

    /// Registers DBLevelInfo and opens the store; throws when the file could not be used as found (the values
    /// then live on in memory, or in a fresh file when the old one was unreadable and kept aside). A file
    /// that could be read but not written keeps its progress in memory, written once storage takes it.
    static void init();
    /// Whether writes reach a file.
    static bool isPersistent();
    /// Once a frame: writes changes that storage refused before (another process's lock, a full disk).
    static void update();

    static bool isLeaderboardsEnabled();
    static void enableLeaderboards();
    static void disableLeaderboards();
    static void setGameFinished();
    static bool isGameFinished();

    static void saveMusicVolume(double value);
    static void saveSFXVolume(double value);
    /// The stored music volume clamped to 0..1, or NaN when none (or a non-finite one) is stored.
    static double getMusicVolume();
    static double getSFXVolume();

    /// The record under the level id, the same object every time; a missing or unreadable one is replaced by
    /// a new record (0, locked) in memory only.
    static std::shared_ptr<DBLevelInfo> loadLevelInfo(int levelId);
    /// Puts the record under the level id and writes the store.
    static void saveLevelInfo(int levelId, std::shared_ptr<DBLevelInfo> record);

    /// Reads the store's file afresh, apart from the open store (for state dumps); never makes, moves or
    /// repairs a file.
    static Stored readStored();

    /// Forgets the open store and the folder setting (tests).
    static void reset();
    /// Starts the service in the session, which owns it.
    static void startIn(Session& session);

  private:
    static eng::KeyValueStore& store();
    static void write();
    static void saveVolume(std::string_view key, const char* label, double value);
    static double loadVolume(std::string_view key, const char* label);
};

}  // namespace game
