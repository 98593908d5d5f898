/*
 * Keeps settings, volumes and level records in one key-value store held by the running session.
 * Every accessor goes through store(), which makes an unopened store if init() has not run, so
 * calls work at any time but may stay in memory. Setters put a value and then call write(); when
 * that fails the changes wait, and update() retries them. readStored() stands apart: it opens a
 * second store read-only and leaves the session's own alone.
 */
#include "game/database/Database.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/device/KeyValueStore.hpp"
#include "game/Session.hpp"

namespace game {
namespace {

// No folder means the default one; no store means neither init() nor store() has run since the
// session started or was reset.
struct DatabaseState {
    std::optional<std::filesystem::path> folder;
    std::unique_ptr<eng::KeyValueStore> store;
};

ServiceSlot<DatabaseState> slot("Database");

DatabaseState& state() {
    return slot.get();
}

std::unique_ptr<eng::KeyValueStore> makeStore(const std::filesystem::path& folder) {
    auto kv = std::make_unique<eng::KeyValueStore>(std::string(Database::STORE_NAME), folder);
    // The type is registered here, before any open, so that both init() and readStored() can
    // rebuild level records from their bodies.
    kv->registerType(std::string(DBLevelInfo::TYPE_NAME), DBLevelInfo::BODY_SIZE,
                     [] { return std::make_shared<DBLevelInfo>(); });
    return kv;
}

// Numbers in debug lines as the game prints them: shortest form, "NaN" and "Infinity" spelled out.
std::string numberText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    std::array<char, 32> buf{};
    // Gives the shortest text that reads back as the same double, at most 24 characters, so the
    // buffer always suffices.
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return std::string(buf.data(), res.ptr);
}

std::string levelKey(int levelId) {
    return std::to_string(levelId);
}

}  // namespace

void Database::setFolder(std::filesystem::path folder) {
    // Affects only stores made afterwards; one already in use keeps its folder until init()
    // replaces it.
    state().folder = std::move(folder);
}

std::filesystem::path Database::folder() {
    const auto& s = state();
    return s.folder ? *s.folder : eng::KeyValueStore::defaultFolder(GAME_FOLDER);
}

eng::KeyValueStore& Database::store() {
    auto& s = state();
    // Used before `init` (or after it failed): a store that keeps values in memory until opened.
    if (!s.store) s.store = makeStore(folder());
    return *s.store;
}

void Database::init() {
    auto& s = state();
    // Assigned before it is opened, so when a case below throws, the store stays in place and
    // later calls go on using it.
    s.store = makeStore(folder());
    using State = eng::KeyValueStore::OpenState;
    switch (s.store->open()) {
        case State::MemoryOnly:
            throw std::runtime_error("Error: the save store " + std::string(STORE_NAME) +
                                     " could not be opened");
        case State::Recovered:
            throw std::runtime_error("Error: the save store " + std::string(STORE_NAME) +
                                     " was unreadable; it was kept aside and a fresh one is used");
        case State::ReadOnly:
            // The progress is there; what this run changes may not reach storage.
            throw std::runtime_error("Error: the save store " + std::string(STORE_NAME) +
                                     " cannot be written; it was read and changes are kept until it can be");
        default:
            break;
    }
    eng::log::debug("Database loaded");
}

bool Database::isPersistent() {
    return state().store && state().store->persistent();
}

void Database::write() {
    auto& kv = store();
    // Once per spell of failures: while one lasts, later writes join the waiting changes.
    const bool alreadyWaiting = kv.pending();
    // The flush is tried even when changes were already waiting; only the warning is skipped then.
    // The waiting flag has to be read before the flush, which may change it.
    if (kv.flush() || alreadyWaiting) return;
    if (kv.pending()) {
        eng::log::debug("WARNING: Database: the save store could not be written (" + kv.lastError() +
                        "); changes are kept and written as soon as it can be");
    } else {
        eng::log::debug(
            "WARNING: Database: the save store could not be written; changes are kept for this run only");
    }
}

void Database::update() {
    // Never creates a store: before first use there is nothing to retry.
    if (auto& s = state(); s.store) s.store->retryPending();
}

bool Database::isLeaderboardsEnabled() {
    // A key never stored reads as disabled.
    return store().getBool(std::string(KEY_LEADERBOARDS)).value_or(false);
}

void Database::enableLeaderboards() {
    store().putBool(std::string(KEY_LEADERBOARDS), true);
    write();
}

void Database::disableLeaderboards() {
    store().putBool(std::string(KEY_LEADERBOARDS), false);
    write();
}

void Database::setGameFinished() {
    store().putBool(std::string(KEY_FINISHED), true);
    write();
}

bool Database::isGameFinished() {
    return store().getBool(std::string(KEY_FINISHED)).value_or(false);
}

void Database::saveVolume(std::string_view key, const char* label, double value) {
    // Stored as given; the range is applied on loading, so 1.5 is kept as 1.5 and loads as 1.
    store().putNumber(std::string(key), value);
    write();
    eng::log::debug(std::string(label) + " volume saved as: " + numberText(value));
}

double Database::loadVolume(std::string_view key, const char* label) {
    const double v = store().getNumber(std::string(key));
    // A non-finite volume could only come from a damaged store: it counts as none stored.
    if (!std::isfinite(v)) {
        eng::log::debug(std::string(label) + " volume loaded as NaN");
        // NaN tells the caller that no volume is stored, which 0 could not, being a valid setting.
        return std::nan("");
    }
    const double clamped = std::fmin(1.0, std::fmax(0.0, v));
    eng::log::debug(std::string(label) + " volume loaded: " + numberText(clamped));
    return clamped;
}

void Database::saveMusicVolume(double value) {
    saveVolume(KEY_MUSIC_VOLUME, "Music", value);
}
void Database::saveSFXVolume(double value) {
    saveVolume(KEY_SFX_VOLUME, "SFX", value);
}
double Database::getMusicVolume() {
    return loadVolume(KEY_MUSIC_VOLUME, "Music");
}
double Database::getSFXVolume() {
    return loadVolume(KEY_SFX_VOLUME, "SFX");
}

// Always returns a record. A missing or malformed one is replaced in the store by a default (score
// 0, locked), but without calling write(), so loading alone does not ask for a flush.
std::shared_ptr<DBLevelInfo> Database::loadLevelInfo(int levelId) {
    auto& kv = store();
    const std::string key = levelKey(levelId);
    const std::string type(DBLevelInfo::TYPE_NAME);
    if (kv.has(key)) {
        auto info = std::dynamic_pointer_cast<DBLevelInfo>(kv.getRecord(key, type));
        if (info && info->wellFormed()) return info;
        eng::log::debug("WARNING: Database: the record of level " + key +
                        " is not a valid DBLevelInfo; a new one is used");
    }
    auto fresh = std::make_shared<DBLevelInfo>();
    kv.putRecord(key, type, fresh);
    return fresh;
}

void Database::saveLevelInfo(int levelId, std::shared_ptr<DBLevelInfo> record) {
    // Null is ignored, leaving the stored record untouched.
    if (!record) return;
    store().putRecord(levelKey(levelId), std::string(DBLevelInfo::TYPE_NAME), std::move(record));
    write();
}

Database::Stored Database::readStored() {
    Stored out;
    auto kv = makeStore(folder());
    // Here ReadOnly is the success state, unlike in init(); any other result returns with every
    // field left at its default.
    if (kv->openReadOnly() != eng::KeyValueStore::OpenState::ReadOnly) return out;
    out.leaderboardsEnabled = kv->getBool(std::string(KEY_LEADERBOARDS));
    out.finished = kv->getBool(std::string(KEY_FINISHED));
    // The number is passed on unclamped, unlike in loadVolume(); only NaN leaves the field unset.
    if (const double v = kv->getNumber(std::string(KEY_MUSIC_VOLUME)); !std::isnan(v)) out.musicVolume = v;
    if (const double v = kv->getNumber(std::string(KEY_SFX_VOLUME)); !std::isnan(v)) out.sfxVolume = v;
    for (const auto& key : kv->keys()) {
        // Settings and levels share one key space, so the record type tells them apart.
        if (kv->recordType(key) != std::string(DBLevelInfo::TYPE_NAME)) continue;
        if (const auto rec = kv->getRecord(key, std::string(DBLevelInfo::TYPE_NAME))) {
            // These bytes are encoded anew from the decoded record, not copied from storage.
            out.levels[key] = rec->writeExternal();
        }
    }
    return out;
}

void Database::reset() {
    auto& s = state();
    // Dropping the folder as well sends the next store() or init() to the default folder unless
    // setFolder() is called first.
    s.store.reset();
    s.folder.reset();
}

void Database::startIn(Session& session) {
    // A new state per session, so no folder or store carries over from the one before.
    session.start(slot, std::make_unique<DatabaseState>());
}

}  // namespace game
