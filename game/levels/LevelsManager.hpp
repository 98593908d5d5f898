#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/LevelEntry.hpp"

namespace game {

class Session;

/// The chapter registry: every level entry, the ones the menus offer, and each chapter's leaderboard and
/// achievement ids in the active game service.
class LevelsManager final {
  public:
    static constexpr std::int32_t INFRUN_ID = -1;
    static constexpr std::int32_t PROLOGUE_ID = 0;
    static constexpr std::int32_t RUINS_ID = 1;
    static constexpr std::int32_t FOREST_ID = 2;
    static constexpr std::int32_t BEACH_ID = 3;
    static constexpr std::int32_t FACTORY_ID = 4;
    static constexpr std::int32_t VOLCANO_ID = 5;
    static constexpr std::int32_t ZAV_ID = 6;

    static constexpr std::string_view GCENT_LEAD_PREFIX = "grp.zorvane_ploven.chapters.";
    static constexpr std::string_view GCENT_ACHIEV_PREFIX = "grp.zorvane_ploven.achievements.";

    static constexpr std::string_view GCENT_ACHIEV_CHAPTER_1__RUINS = "grp.zorvane_ploven.achievements.ruins";
    static constexpr std::string_view GCENT_ACHIEV_CHAPTER_2__FOREST =
        "grp.zorvane_ploven.achievements.forest";
    static constexpr std::string_view GCENT_ACHIEV_CHAPTER_3__BEACH = "grp.zorvane_ploven.achievements.beach";
    static constexpr std::string_view GCENT_ACHIEV_CHAPTER_4__FACTORY =
        "grp.zorvane_ploven.achievements.factory";
    static constexpr std::string_view GCENT_ACHIEV_CHAPTER_5__VOLCANO =
        "grp.zorvane_ploven.achievements.volcano";
    static constexpr std::string_view GCENT_ACHIEV_ZAV = "grp.zorvane_ploven.achievements.zav";

    // The ids Play Games assigned to the product.
    static constexpr std::string_view GPLAY_ACHIEV_CHAPTER_1__RUINS = "CgkIq8mZ4o4WEAIQAQ";
    static constexpr std::string_view GPLAY_ACHIEV_CHAPTER_2__FOREST = "CgkIq8mZ4o4WEAIQAg";
    static constexpr std::string_view GPLAY_ACHIEV_CHAPTER_3__BEACH = "CgkIq8mZ4o4WEAIQAw";
    static constexpr std::string_view GPLAY_ACHIEV_CHAPTER_4__FACTORY = "CgkIq8mZ4o4WEAIQBA";
    static constexpr std::string_view GPLAY_ACHIEV_CHAPTER_5__VOLCANO = "CgkIq8mZ4o4WEAIQBQ";
    static constexpr std::string_view GPLAY_ACHIEV_ZAV = "CgkIq8mZ4o4WEAIQBg";
    static constexpr std::string_view GPLAY_LEAD_CHAPTER_1__RUINS = "CgkIq8mZ4o4WEAIQBw";
    static constexpr std::string_view GPLAY_LEAD_CHAPTER_2__FOREST = "CgkIq8mZ4o4WEAIQCA";
    static constexpr std::string_view GPLAY_LEAD_CHAPTER_3__BEACH = "CgkIq8mZ4o4WEAIQCQ";
    static constexpr std::string_view GPLAY_LEAD_CHAPTER_4__FACTORY = "CgkIq8mZ4o4WEAIQCg";
    static constexpr std::string_view GPLAY_LEAD_CHAPTER_5__VOLCANO = "CgkIq8mZ4o4WEAIQCw";

    using EntryPtr = std::shared_ptr<LevelEntry>;

    LevelsManager() = delete;

    /// Builds every entry (loading or making its record), publishes the prologue unlocked (which writes the
    /// store) and lists the five chapters; Survival is built but not offered. May run again: new entries.
    /// Also installs the id look-ups of the game services. Throws when the save store cannot be used.
    static void setUpLevelsManager();

    /// The entries the menus list, in order (the five chapters).
    static std::vector<EntryPtr>& listedLevels();
    /// The entry offered as the prologue, or null.
    static const EntryPtr& availablePrologue();
    /// The entry offered as Survival, or null (the set-up offers none).
    static const EntryPtr& availableInfinityRun();

    /// Every entry the set-up built, listed or not, Survival first as built.
    static const std::vector<EntryPtr>& allEntries();
    /// The built entry with that level id (the set-up's first, then the debug list's), or null.
    static EntryPtr entryById(std::int32_t levelID);

    /// The test levels, each with the test icon and no next level; nothing in the game sets them up (the
    /// headless runner does when asked for one). Built again at every call.
    static void setupDebugLevels();
    /// Whether a test level of the debug list has that name (no game session needed).
    static bool isDebugLevelName(const std::string& levelName);
    static const std::vector<EntryPtr>& debugLevels();
    /// The debug list's entry of that name, or null.
    static EntryPtr debugEntryByName(const std::string& levelName);

    /// The entry's leaderboard id for the active game service, or none.
    static std::optional<std::string> getOnlineLevelID(const LevelEntry& entry);
    /// The id of the entry's finish achievement for the active game service, or none.
    static std::optional<std::string> getAchievementIDFinishLevel(const LevelEntry& entry);

    /// Starts the registry, empty, in the session, which owns it.
    static void startIn(Session& session);

  private:
    static void setupFullLevels();
};

}  // namespace game
