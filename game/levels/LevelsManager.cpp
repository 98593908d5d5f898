/*
 * Keeps the level entries in one registry that a session owns, and maps level ids to leaderboard
 * and achievement ids. startIn has to come first, since the accessors read the registry through
 * the slot. setUpLevelsManager then builds the chain of entries, installs the id look-ups and
 * picks what the menus offer. Test levels live in a separate list, filled from a constant table
 * only on request, and entryById searches both lists.
 */
#include "game/levels/LevelsManager.hpp"

#include <utility>

#include "game/Session.hpp"
#include "game/online/OnlineServices.hpp"

namespace game {
namespace {

// The listed, prologue and infinityRun members point at the same objects as entries, so progress
// changed through one is seen through the others. A null prologue or infinityRun means it is not
// offered.
struct Registry {
    std::vector<LevelsManager::EntryPtr> entries;
    std::vector<LevelsManager::EntryPtr> debugEntries;
    std::vector<LevelsManager::EntryPtr> listed;
    LevelsManager::EntryPtr prologue;
    LevelsManager::EntryPtr infinityRun;
};

ServiceSlot<Registry> slot("LevelsManager");

std::vector<LevelsManager::EntryPtr>& entries() {
    return slot.get().entries;
}

std::vector<LevelsManager::EntryPtr>& debugEntries() {
    return slot.get().debugEntries;
}

// The chapter word of a level id that has service ids: the five chapters and the final level.
std::optional<std::string_view> chapterWord(std::int32_t id) {
    // The prologue, Survival and the test levels fall to the default and so have no service ids.
    switch (id) {
        case LevelsManager::RUINS_ID:
            return "ruins";
        case LevelsManager::FOREST_ID:
            return "forest";
        case LevelsManager::BEACH_ID:
            return "beach";
        case LevelsManager::FACTORY_ID:
            return "factory";
        case LevelsManager::VOLCANO_ID:
            return "volcano";
        case LevelsManager::ZAV_ID:
            return "zav";
        default:
            return std::nullopt;
    }
}

// The final level has no case here, matching the exclusion in leaderboardFor.
std::optional<std::string> playGamesLeaderboard(std::int32_t id) {
    switch (id) {
        case LevelsManager::RUINS_ID:
            return std::string(LevelsManager::GPLAY_LEAD_CHAPTER_1__RUINS);
        case LevelsManager::FOREST_ID:
            return std::string(LevelsManager::GPLAY_LEAD_CHAPTER_2__FOREST);
        case LevelsManager::BEACH_ID:
            return std::string(LevelsManager::GPLAY_LEAD_CHAPTER_3__BEACH);
        case LevelsManager::FACTORY_ID:
            return std::string(LevelsManager::GPLAY_LEAD_CHAPTER_4__FACTORY);
        case LevelsManager::VOLCANO_ID:
            return std::string(LevelsManager::GPLAY_LEAD_CHAPTER_5__VOLCANO);
        default:
            return std::nullopt;
    }
}

std::optional<std::string> playGamesAchievement(std::int32_t id) {
    switch (id) {
        case LevelsManager::RUINS_ID:
            return std::string(LevelsManager::GPLAY_ACHIEV_CHAPTER_1__RUINS);
        case LevelsManager::FOREST_ID:
            return std::string(LevelsManager::GPLAY_ACHIEV_CHAPTER_2__FOREST);
        case LevelsManager::BEACH_ID:
            return std::string(LevelsManager::GPLAY_ACHIEV_CHAPTER_3__BEACH);
        case LevelsManager::FACTORY_ID:
            return std::string(LevelsManager::GPLAY_ACHIEV_CHAPTER_4__FACTORY);
        case LevelsManager::VOLCANO_ID:
            return std::string(LevelsManager::GPLAY_ACHIEV_CHAPTER_5__VOLCANO);
        case LevelsManager::ZAV_ID:
            return std::string(LevelsManager::GPLAY_ACHIEV_ZAV);
        default:
            return std::nullopt;
    }
}

std::optional<std::string> leaderboardFor(std::int32_t id) {
    const auto kind = OnlineServices::activeKind();
    // Zav must be turned away here because chapterWord knows it for the sake of its achievement;
    // without the test, the prefix path below would make up a leaderboard id for it.
    if (!kind || id == LevelsManager::ZAV_ID) return std::nullopt;
    if (*kind == eng::GameServiceKind::PlayGames) return playGamesLeaderboard(id);
    const auto word = chapterWord(id);
    if (!word) return std::nullopt;
    // For BEACH_ID this gives GCENT_LEAD_PREFIX followed by "beach".
    return std::string(LevelsManager::GCENT_LEAD_PREFIX) + std::string(*word);
}

std::optional<std::string> achievementFor(std::int32_t id) {
    const auto kind = OnlineServices::activeKind();
    if (!kind) return std::nullopt;
    // Unlike leaderboardFor, this lets Zav through, as both paths have an achievement for it.
    if (*kind == eng::GameServiceKind::PlayGames) return playGamesAchievement(id);
    const auto word = chapterWord(id);
    if (!word) return std::nullopt;
    return std::string(LevelsManager::GCENT_ACHIEV_PREFIX) + std::string(*word);
}

}  // namespace

void LevelsManager::setUpLevelsManager() {
    // Each entry is built after the one that follows it, so that it can point at it.
    std::vector<EntryPtr> built;
    auto infinityRun = std::make_shared<LevelEntry>("Survival", "LevelInfinityRun", "img_menu_icon_survival",
                                                    INFRUN_ID, nullptr, 400000, 1000000);
    // The locked texture is spelled out with its default only to reach the last argument, which
    // turns the restart off. Both thresholds are 0, so a score of 0 or more counts as 3 stars.
    auto zav = std::make_shared<LevelEntry>("Zav", "LevelZav", "img_menu_icon_volcano", ZAV_ID, nullptr, 0, 0,
                                            LevelEntry::NO_PAR_TIME,
                                            std::string(LevelEntry::DEFAULT_LOCKED_TEXTURE), false);
    // Zav is the next level here, which is how it is reached although setupFullLevels does not
    // list it. Two stars start at the midpoint, 62500.
    auto volcano = std::make_shared<LevelEntry>("Volcano", "Level5", "img_menu_icon_volcano", VOLCANO_ID, zav,
                                                40000, 85000, 540);
    auto factory = std::make_shared<LevelEntry>("Factory", "Level4", "img_menu_icon_factory", FACTORY_ID,
                                                volcano, 45000, 65000, 500);
    auto beach = std::make_shared<LevelEntry>("Beach", "Level3", "img_menu_icon_beach", BEACH_ID, factory,
                                              55000, 75000, 500);
    auto forest = std::make_shared<LevelEntry>("Forest", "Level2", "img_menu_icon_forest", FOREST_ID, beach,
                                               70000, 80000, 480);
    auto ruins = std::make_shared<LevelEntry>("Ruins", "Level1", "img_menu_icon_ruins", RUINS_ID, forest,
                                              55000, 80000, 300);
    auto prologue =
        std::make_shared<LevelEntry>("Prologue", "Prologue", "img_menu_icon_prologue", PROLOGUE_ID, ruins);
    // Replaces the whole list, and must come before setupFullLevels, which finds its entries by id
    // in it.
    entries() = {infinityRun, zav, volcano, factory, beach, forest, ruins, prologue};

    auto& registry = slot.get();
    // setupFullLevels appends, so without this a second run would list ten chapters, the first
    // five of them stale.
    registry.listed.clear();
    registry.prologue = nullptr;
    registry.infinityRun = nullptr;
    // The functions themselves are handed over, not their results: each call asks for the active
    // service again, so the ids follow a change of service.
    OnlineServices::setLevelIds(leaderboardFor, achievementFor);
    setupFullLevels();
}

void LevelsManager::setupFullLevels() {
    auto& registry = slot.get();
    // The result is used unchecked on the next line, so the prologue has to be among the entries
    // by now.
    registry.prologue = entryById(PROLOGUE_ID);
    registry.prologue->setUnlocked(true);
    // This order is the order of the menu.
    for (auto id : {RUINS_ID, FOREST_ID, BEACH_ID, FACTORY_ID, VOLCANO_ID})
        registry.listed.push_back(entryById(id));
}

const std::vector<LevelsManager::EntryPtr>& LevelsManager::allEntries() {
    return entries();
}

// The first match wins. The test ids run from -2 to -6, clear of the set-up's -1 to 6, so the two
// lists do not compete for an id.
LevelsManager::EntryPtr LevelsManager::entryById(std::int32_t levelID) {
    for (const auto& e : entries())
        if (e->levelID == levelID) return e;
    for (const auto& e : debugEntries())
        if (e->levelID == levelID) return e;
    return nullptr;
}

namespace {

struct DebugRow {
    const char* name;
    const char* levelClass;
    std::int32_t id;
    double minStars, maxStars;
};

// Four bosses share id -2, so they load the same stored record and entryById(-2) finds only
// RockMachine; the others are reached by name. With thresholds 1 and 3 the midpoint is 2, so
// scores 1, 2 and 3 earn as many stars.
constexpr DebugRow kDebugRows[] = {
    {"Tespor", "Tespor", -4, 10000, 200000},        {"Yavik", "Yavik", -3, 10000, 200000},
    {"RockMachine", "BossRockMachine", -2, 1, 3},   {"Saucer", "BossSaucer", -2, 1, 3},
    {"Crabberstein", "BossCrabberstein", -2, 1, 3}, {"MADChinery", "BossMADChinery", -2, 1, 3},
    {"VfxCatalogue", "VfxCatalogue", -5, 1, 3},     {"SceneryCatalogue", "SceneryCatalogue", -6, 1, 3},
};

}  // namespace

bool LevelsManager::isDebugLevelName(const std::string& levelName) {
    // Reads the constant table, not the built list, so the answer is right even before
    // setupDebugLevels has run. The match is exact, including case.
    for (const auto& r : kDebugRows)
        if (levelName == r.name) return true;
    return false;
}

void LevelsManager::setupDebugLevels() {
    auto& list = debugEntries();
    // Without this a repeated call would add the eight rows again.
    list.clear();
    for (const auto& r : kDebugRows)
        list.push_back(std::make_shared<LevelEntry>(r.name, r.levelClass, "img_menu_icon_test", r.id, nullptr,
                                                    r.minStars, r.maxStars));
}

const std::vector<LevelsManager::EntryPtr>& LevelsManager::debugLevels() {
    return debugEntries();
}

LevelsManager::EntryPtr LevelsManager::debugEntryByName(const std::string& levelName) {
    // Finds nothing until setupDebugLevels has filled the list, even for a name that
    // isDebugLevelName accepts.
    for (const auto& e : debugEntries())
        if (e->levelName == levelName) return e;
    return nullptr;
}

std::optional<std::string> LevelsManager::getOnlineLevelID(const LevelEntry& entry) {
    // Only the id counts, so a test level gets none.
    return leaderboardFor(entry.levelID);
}

std::optional<std::string> LevelsManager::getAchievementIDFinishLevel(const LevelEntry& entry) {
    return achievementFor(entry.levelID);
}

std::vector<LevelsManager::EntryPtr>& LevelsManager::listedLevels() {
    // This is the registry's own list, not a copy: a caller's edits change what is offered, and
    // the next set-up clears and refills it in place.
    return slot.get().listed;
}

const LevelsManager::EntryPtr& LevelsManager::availablePrologue() {
    // The reference follows the registry, so a later set-up changes what it shows; copy the
    // pointer to hold on to one entry.
    return slot.get().prologue;
}

const LevelsManager::EntryPtr& LevelsManager::availableInfinityRun() {
    return slot.get().infinityRun;
}

void LevelsManager::startIn(Session& session) {
    // The registry starts with empty lists and null offers, and references handed out by the
    // accessors are valid only as long as it lives.
    session.start(slot, std::make_unique<Registry>());
}

}  // namespace game
