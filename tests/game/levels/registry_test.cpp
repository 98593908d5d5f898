/*
 * Checks the table of levels: its fixed values, star ratings, saved progress, online ids, debug
 * list and menu icons. Every case starts on an empty temporary folder and builds the registry
 * itself with setUpLevelsManager(), after the fixture has opened the database. Entries are shared
 * objects that write their progress through to the store, so cases compare what an entry says with
 * what the file holds, and restart() repeats the start-up to prove that the file alone is enough.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/device/FakeGameService.hpp"
#include "game/database/Database.hpp"
#include "game/levels/LevelsManager.hpp"
#include "game/menu/play/AppIcon.hpp"
#include "game/online/GameCenterService.hpp"
#include "game/online/GooglePlayGames.hpp"
#include "game/online/OnlineServices.hpp"
#include "tests/game/database/GameTestSupport.hpp"
#include "tests/support/TestSession.hpp"

namespace {

using eng::GameServiceKind;
using game::Database;
using game::LevelEntry;
using game::LevelsManager;
using game::OnlineServices;

// Gives each case its own store folder, with the database open but the registry not yet built.
class RegistryTest : public ::testing::Test {
  protected:
    // The folder comes before init(), which opens the store found there.
    void SetUp() override {
        Database::setFolder(dir.path);
        Database::init();
    }
    // The next run of the game: the store read again from its file and the registry built again.
    void restart() {
        // The order matters: the old session goes first, then the same folder is named again so
        // that init() finds the file written earlier, and the registry is built last because its
        // entries take their progress from the database.
        session.restart();
        Database::setFolder(dir.path);
        Database::init();
        LevelsManager::setUpLevelsManager();
    }
    // The binding and the service object share one fake, so both sides of the online code see the
    // same state. A kind other than GameCenter gets the Play Games service.
    void useService(GameServiceKind kind) {
        auto fake = std::make_shared<eng::FakeGameService>(kind, true);
        OnlineServices::setBinding(fake);
        if (kind == GameServiceKind::GameCenter)
            OnlineServices::setGameService(std::make_unique<game::GameCenterService>(fake));
        else
            OnlineServices::setGameService(std::make_unique<game::GooglePlayGames>(fake));
    }
    // The record of a level id as it lies in the store's file: {high score, unlocked}, or none.
    std::optional<std::pair<std::int32_t, bool>> stored(int id) {
        // Goes to the file rather than to the open database, so a value that was changed only in
        // memory is not mistaken for a saved one. Records are keyed by the id in decimal, for
        // example "-1" for Survival.
        const auto s = Database::readStored();
        const auto it = s.levels.find(std::to_string(id));
        // A missing record stays distinct from a locked level with no score, which would be {0,
        // false}.
        if (it == s.levels.end()) return std::nullopt;
        game::DBLevelInfo info;
        info.readExternal(it->second);
        return std::pair{info.highscore, info.unlocked};
    }

    // Members are destroyed in reverse order, so the session ends while the log capture and the
    // folder still exist.
    gametest::TempDir dir;
    gametest::LogCapture log;
    testsupport::TestSession session;
};

TEST_F(RegistryTest, EveryEntryHasItsValuesAndTheChainOfNextLevels) {
    LevelsManager::setUpLevelsManager();
    struct Row {
        int id;
        const char* name;
        const char* cls;
        const char* texture;
        int next;  // -2: none
        double minStars, maxStars, par;
        bool restart;
    };
    const Row rows[] = {
        {-1, "Survival", "LevelInfinityRun", "img_menu_icon_survival", -2, 400000, 1000000, -1, true},
        {6, "Zav", "LevelZav", "img_menu_icon_volcano", -2, 0, 0, -1, false},
        {5, "Volcano", "Level5", "img_menu_icon_volcano", 6, 40000, 85000, 540, true},
        {4, "Factory", "Level4", "img_menu_icon_factory", 5, 45000, 65000, 500, true},
        {3, "Beach", "Level3", "img_menu_icon_beach", 4, 55000, 75000, 500, true},
        {2, "Forest", "Level2", "img_menu_icon_forest", 3, 70000, 80000, 480, true},
        {1, "Ruins", "Level1", "img_menu_icon_ruins", 2, 55000, 80000, 300, true},
        {0, "Prologue", "Prologue", "img_menu_icon_prologue", 1, 0, 0, -1, true},
    };
    // The loop looks up only the ids it knows, so this count is what catches an extra entry in the
    // registry.
    ASSERT_EQ(LevelsManager::allEntries().size(), std::size(rows));
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto e = LevelsManager::entryById(r.id);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->levelName, r.name);
        EXPECT_EQ(e->levelClass, r.cls);
        EXPECT_EQ(e->levelTexture, r.texture);
        EXPECT_EQ(e->levelTextureLocked, "img_menu_icon_locker");
        // The value -2 is free to mean "none" because no entry here leads to a level of that id,
        // though a debug level does use it. The other branch compares pointers: the next level
        // must be the registry's own entry, not an equal copy.
        if (r.next == -2)
            EXPECT_FALSE(e->nextLevel);
        else
            EXPECT_EQ(e->nextLevel, LevelsManager::entryById(r.next));
        EXPECT_EQ(e->minStarPoints, r.minStars);
        EXPECT_EQ(e->maxStarPoints, r.maxStars);
        EXPECT_EQ(e->parTime, r.par);
        // A par of -1 means that the level has no par time.
        EXPECT_EQ(e->hasParTime(), r.par != -1);
        EXPECT_EQ(e->hasRestart(), r.restart);
    }
    // The menus offer the prologue and the five chapters, never Survival or the final level.
    EXPECT_EQ(LevelsManager::availablePrologue(), LevelsManager::entryById(0));
    EXPECT_FALSE(LevelsManager::availableInfinityRun());
    std::vector<int> listed;
    for (const auto& e : LevelsManager::listedLevels()) listed.push_back(e->levelID);
    // Ascending by id, the order in which the chapters are played.
    EXPECT_EQ(listed, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(RegistryTest, StarsAgainstBothThresholds) {
    LevelsManager::setUpLevelsManager();
    struct Case {
        int id;
        std::int32_t score;
        int stars;
    };
    // One star from the minimum, two from halfway to the maximum, three from the maximum, each
    // bound included. For Ruins halfway is (55000 + 80000) / 2 = 67500, for Factory 55000 and for
    // Survival 700000. Where both thresholds are 0, as for the prologue, a score of 0 already
    // earns three stars and a negative one earns none.
    const Case cases[] = {
        {1, 54999, 0}, {1, 55000, 1},      {1, 67499, 1}, {1, 67500, 2},   {1, 79999, 2},
        {1, 80000, 3}, {1, 2000000000, 3}, {4, 54999, 1}, {4, 55000, 2},   {0, 0, 3},
        {0, -1, 0},    {6, 0, 3},          {6, -5, 0},    {-1, 699999, 1}, {-1, 700000, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " score " << c.score);
        EXPECT_EQ(LevelsManager::entryById(c.id)->getNStarsFor(c.score), c.stars);
    }
    auto ruins = LevelsManager::entryById(1);
    EXPECT_EQ(ruins->getNStars(), 0);
    // getNStars() rates the entry's own high score: 70000 lies between 67500 and 80000, hence two
    // stars.
    ruins->setHighscore(70000);
    EXPECT_EQ(ruins->getNStars(), 2);
}

TEST_F(RegistryTest, FreshStoreUnlocksOnlyThePrologueAndWritesEveryRecord) {
    LevelsManager::setUpLevelsManager();
    for (const auto& e : LevelsManager::allEntries()) {
        SCOPED_TRACE(e->levelName);
        EXPECT_EQ(e->unlocked(), e->levelID == 0);
        EXPECT_EQ(e->highscore(), 0);
        // Unlocking the prologue wrote the store with every record the set-up made.
        EXPECT_EQ(stored(e->levelID), (std::pair<std::int32_t, bool>{0, e->levelID == 0}));
    }
}

TEST_F(RegistryTest, ProgressReachesTheStoreAtOnceAndSurvivesARestart) {
    LevelsManager::setUpLevelsManager();
    auto ruins = LevelsManager::entryById(1);
    // What the win of the prologue and then of Ruins does to the registry.
    ruins->setUnlocked(true);
    // No save call stands between the setter and this read: the setter itself writes the file.
    EXPECT_EQ(stored(1), (std::pair<std::int32_t, bool>{0, true}));
    ruins->setHighscore(61000);
    ruins->nextLevel->setUnlocked(true);
    // The new score must leave the unlocked flag of the same record as it was.
    EXPECT_EQ(stored(1), (std::pair<std::int32_t, bool>{61000, true}));
    EXPECT_EQ(stored(2), (std::pair<std::int32_t, bool>{0, true}));

    restart();
    // The old entry is still held by ruins, so its address cannot be reused and the comparison of
    // pointers is reliable.
    EXPECT_NE(LevelsManager::entryById(1), ruins) << "a new set-up builds new entries";
    EXPECT_EQ(LevelsManager::entryById(1)->highscore(), 61000);
    EXPECT_TRUE(LevelsManager::entryById(2)->unlocked());
    // Unlocking goes one step at a time: opening Forest does not open the chapter behind it.
    EXPECT_FALSE(LevelsManager::entryById(3)->unlocked());
    // The entries share the store's record: two looks at one level agree.
    EXPECT_EQ(LevelsManager::listedLevels()[0], LevelsManager::entryById(1));
    EXPECT_EQ(LevelsManager::entryById(0)->nextLevel, LevelsManager::entryById(1));
}

TEST_F(RegistryTest, ServiceIdsFollowTheActiveService) {
    LevelsManager::setUpLevelsManager();
    // Both helpers dereference the entry without a check, so they may be given only ids that are
    // in the registry, here -1 to 6.
    auto lead = [](int id) { return LevelsManager::getOnlineLevelID(*LevelsManager::entryById(id)); };
    auto ach = [](int id) {
        return LevelsManager::getAchievementIDFinishLevel(*LevelsManager::entryById(id));
    };

    // Before a service is set, no level has an id of either kind.
    for (int id = -1; id <= 6; ++id) {
        EXPECT_EQ(lead(id), std::nullopt) << id;
        EXPECT_EQ(ach(id), std::nullopt) << id;
    }

    useService(GameServiceKind::GameCenter);
    EXPECT_EQ(lead(1), "grp.zorvane_ploven.chapters.ruins");
    EXPECT_EQ(lead(5), "grp.zorvane_ploven.chapters.volcano");
    EXPECT_EQ(ach(6), "grp.zorvane_ploven.achievements.zav");
    EXPECT_EQ(ach(1), std::string(LevelsManager::GCENT_ACHIEV_CHAPTER_1__RUINS));
    EXPECT_EQ(ach(4), std::string(LevelsManager::GCENT_ACHIEV_CHAPTER_4__FACTORY));
    // Survival, the prologue and the final level have no leaderboard. The final level does have an
    // achievement, so it is missing from the next list.
    for (int id : {-1, 0, 6}) EXPECT_EQ(lead(id), std::nullopt) << id;
    for (int id : {-1, 0}) EXPECT_EQ(ach(id), std::nullopt) << id;
    // The services read the same ids through their look-ups.
    EXPECT_EQ(OnlineServices::leaderboardId(3), "grp.zorvane_ploven.chapters.beach");
    EXPECT_EQ(OnlineServices::achievementId(2), "grp.zorvane_ploven.achievements.forest");

    // The ids are looked up at each call, so changing the service is enough; the registry is not
    // built again.
    useService(GameServiceKind::PlayGames);
    std::set<std::string> ids;
    // value() throws when an id is missing, which fails the case instead of putting an empty entry
    // in the set.
    for (int id = 1; id <= 5; ++id) ids.insert(lead(id).value());
    for (int id = 1; id <= 6; ++id) ids.insert(ach(id).value());
    // The set drops duplicates, so 5 + 6 = 11 also rules out an id used both as leaderboard and as
    // achievement.
    EXPECT_EQ(ids.size(), 11u) << "five leaderboards and six achievements, all distinct";
    EXPECT_EQ(lead(1), std::string(LevelsManager::GPLAY_LEAD_CHAPTER_1__RUINS));
    EXPECT_EQ(ach(6), std::string(LevelsManager::GPLAY_ACHIEV_ZAV));
    for (int id : {-1, 0, 6}) EXPECT_EQ(lead(id), std::nullopt) << id;
    for (int id : {-1, 0}) EXPECT_EQ(ach(id), std::nullopt) << id;
}

}  // namespace

namespace {

TEST_F(RegistryTest, TheDebugListIsBuiltOnlyWhenAskedAndNamesTheTestLevels) {
    LevelsManager::setUpLevelsManager();
    EXPECT_TRUE(LevelsManager::debugLevels().empty());
    // An unknown id gives null, and the debug levels are unknown until they are set up.
    EXPECT_EQ(LevelsManager::entryById(-3), nullptr);
    LevelsManager::setupDebugLevels();
    std::vector<std::string> names;
    for (const auto& e : LevelsManager::debugLevels()) {
        names.push_back(e->levelName);
        EXPECT_EQ(e->levelTexture, "img_menu_icon_test");
        EXPECT_FALSE(e->nextLevel);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Tespor", "Yavik", "RockMachine", "Saucer", "Crabberstein",
                                               "MADChinery", "VfxCatalogue", "SceneryCatalogue"}));
    // The same look-up now finds the debug entry, so entryById() covers both lists.
    const auto yavik = LevelsManager::entryById(-3);
    ASSERT_TRUE(yavik);
    EXPECT_EQ(yavik->levelClass, "Yavik");
    EXPECT_EQ(yavik->getNStarsFor(105000), 2);
    const auto saucer = LevelsManager::debugEntryByName("Saucer");
    ASSERT_TRUE(saucer);
    EXPECT_EQ(saucer->levelID, -2);
    EXPECT_EQ(saucer->levelClass, "BossSaucer");
    EXPECT_EQ(saucer->getNStarsFor(2), 2);
    // Not part of what the menus offer.
    EXPECT_EQ(LevelsManager::listedLevels().size(), 5u);
    // Still the eight regular entries: the debug levels are kept in a list of their own.
    EXPECT_EQ(LevelsManager::allEntries().size(), 8u);
}

}  // namespace

namespace {

TEST_F(RegistryTest, TheIconShowsTheLockUntilTheEntryIsUnlocked) {
    LevelsManager::setUpLevelsManager();
    int chosen = 0;
    auto ruins = LevelsManager::entryById(1);
    auto locked = ruins->generateAppIcon([&] { ++chosen; });
    EXPECT_FALSE(locked->isUnlocked());
    EXPECT_EQ(locked->pictureTexture(), "img_menu_icon_locker");
    // A locked icon hides the picture but still gives the level's name.
    EXPECT_EQ(locked->levelName(), "Ruins");
    ruins->setUnlocked(true);
    // A second icon is made after the unlock, since the case makes no claim about the one built
    // earlier.
    auto open = ruins->generateAppIcon([&] { ++chosen; });
    EXPECT_TRUE(open->isUnlocked());
    EXPECT_EQ(open->pictureTexture(), "img_menu_icon_ruins");
}

}  // namespace
