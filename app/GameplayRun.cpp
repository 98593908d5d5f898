/*
 * Connects the command line and the script's fixture verbs to the gameplay state. checkRun()
 * rejects bad names before anything runs, configure() installs the function that makes levels,
 * enterLevel() builds the first state, and applyFixture() then acts on whichever state is current.
 * The maker has to be in place before a state makes its level. Problems found early throw
 * UsageError, while those met during play are logged and the run goes on.
 */
#include "app/GameplayRun.hpp"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <variant>

#include "app/UsageError.hpp"
#include "engine/core/Log.hpp"
#include "engine/framework/ClassRegistry.hpp"
#include "engine/framework/Engine.hpp"
#include "game/CameraDirector.hpp"
#include "game/ClassFamilies.hpp"
#include "game/Finger.hpp"
#include "game/FingerState.hpp"
#include "game/Thing.hpp"
#include "game/database/Database.hpp"
#include "game/enemies/pieces/MoleHoleSet.hpp"
#include "game/factories/Factories.hpp"
#include "game/hud/HUD.hpp"
#include "game/input/ExtendedScreenTouch.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/levels/LevelsManager.hpp"
#include "game/levels/challenge/Challenge.hpp"
#include "game/levels/challenge/ChallengeClasses.hpp"
#include "game/objects/grounds/GroundSet.hpp"
#include "game/weapons/TapWeapon.hpp"
#include "game/weapons/Weapon.hpp"

namespace app::gameplay {

namespace {

using game::FingerState;

// Turns a class name into a class reference. An unknown name is logged and gives an empty
// reference, so a misspelt weapon does not stop the run.
eng::ClassRef weaponClass(const std::string& name) {
    if (const auto* found = eng::ClassRegistry<eng::GameObject>::instance().find(name)) return *found;
    eng::log::engine("finger: no weapon class " + name + ", the level's weapon is used");
    return {};
}

// Finds the entry for a level given by number or by name, and makes one up when the lists have
// none, so the result is never null.
std::shared_ptr<game::LevelEntry> entryFor(const std::variant<int, std::string>& level) {
    if (game::LevelsManager::allEntries().empty()) {
        try {
            // Start-up normally opens the store and builds the registry before any level.
            if (!game::Database::isPersistent()) game::Database::init();
            // A failure here is logged and swallowed: the lookups below still run, and a level
            // that is not found falls through to a made-up entry.
            game::LevelsManager::setUpLevelsManager();
        } catch (const std::exception& e) {
            eng::log::engine(std::string("finger: levels: ") + e.what());
        }
    }
    // The test levels come from the debug list, which only the runner sets up.
    if (game::LevelsManager::debugLevels().empty()) game::LevelsManager::setupDebugLevels();
    if (const int* id = std::get_if<int>(&level)) {
        if (auto entry = game::LevelsManager::entryById(*id)) return entry;
        // An id the registry lacks plays the base level.
        return std::make_shared<game::LevelEntry>("Level " + std::to_string(*id), "Empty", "", *id, nullptr);
    }
    // A name that is not in the debug list is taken as a level class, so it fills both the name
    // and the class of the new entry, with id 0.
    if (auto entry = game::LevelsManager::debugEntryByName(std::get<std::string>(level))) return entry;
    return std::make_shared<game::LevelEntry>(std::get<std::string>(level), std::get<std::string>(level), "",
                                              0, nullptr);
}

}  // namespace

// Chooses who decides the class of each level. With LevelClass::Entry the maker is cleared;
// otherwise the maker ignores the entry it is given and builds one fixed class for every level.
void configure(const RunOptions& options) {
    if (options.levelClass == LevelClass::Entry) {
        FingerState::setLevelMaker({});
        return;
    }
    // Copied into locals because the maker is stored and called later, when `options` may be gone.
    const bool unsafe = options.groundUnsafe;
    const bool empty = options.levelClass == LevelClass::Empty;
    FingerState::setLevelMaker([unsafe, empty](const game::LevelEntry&) {
        auto level = game::Level::make(empty ? "Empty" : "Level");
        // The ground option reaches the "Empty" level alone; a "Level" keeps its own setting.
        if (level && empty) level->isGroundSafe = !unsafe;
        return level;
    });
}

namespace {

// The classes the runner's options and fixture verbs name (the session registers them too; a check before it
// starts needs them first).
void registerRunnerClasses() {
    game::ClassFamilies::registerAll();
}

}  // namespace

void checkRun(const RunOptions& options, const std::vector<ScriptEvent>& events) {
    registerRunnerClasses();
    // A numeric level is not checked, since entryFor() has a fallback for any id.
    if (options.level)
        if (const auto* name = std::get_if<std::string>(&*options.level)) {
            // Looks for "Level" first so that classes registered earlier are not registered again.
            if (!game::Level::Registry::instance().find("Level")) game::Level::registerClasses();
            if (!game::LevelsManager::isDebugLevelName(*name) &&
                !game::Level::Registry::instance().find(*name))
                throw UsageError("--level: no test level and no level class is named '" + *name + "'");
        }
    // Always throws, so the first bad event ends the check and the code after a call can count on
    // a good one.
    const auto bad = [](const ScriptEvent& e, const std::string& why) {
        throw UsageError("--input line " + std::to_string(e.line) + ": " + why);
    };
    for (const auto& e : events) {
        if (e.verb == ScriptEvent::Verb::Spawn) {
            const auto* type = eng::ClassRegistry<eng::GameObject>::instance().find(e.className);
            if (!type || !type->canCreate())
                bad(e, "spawn: no game object class " + e.className + " to make");
        } else if (e.verb == ScriptEvent::Verb::Challenge) {
            try {
                // Runs the same argument check without making a challenge. Just
                // std::invalid_argument becomes a usage error; other exceptions pass through
                // unchanged.
                game::ChallengeClasses::check(e.className, e.args);
            } catch (const std::invalid_argument& error) {
                bad(e, std::string("challenge: ") + error.what());
            }
        }
    }
}

// Does nothing beyond registering classes when no level was asked for. Registration comes first
// because weaponClass() looks names up in that registry.
void enterLevel(const RunOptions& options, eng::Engine& engine) {
    registerRunnerClasses();
    if (!options.level) return;
    auto entry = entryFor(*options.level);
    eng::ClassRef hold, tap;
    int holdLevel = 0, tapLevel = 0;
    if (options.hold) {
        // A weapon given without a number starts at level 1, and a tap power without one at full
        // charges. With neither option the reference stays empty and the number 0.
        hold = weaponClass(options.hold->weaponClass);
        holdLevel = options.hold->level.value_or(1);
    }
    if (options.tap) {
        tap = weaponClass(options.tap->powerClass);
        tapLevel = options.tap->charges.value_or(game::TapWeapon::MAX_CHARGES);
    }
    engine.setState(
        std::make_shared<FingerState>(entry, options.lives.value_or(3), hold, tap, holdLevel, tapLevel));
}

// True means the verb belongs here, not that it changed anything: damage without a finger or a
// spawn of an unknown class still returns true.
bool applyFixture(const ScriptEvent& event) {
    auto* state = FingerState::state();
    if (!state || state->isLeft()) return false;
    using V = ScriptEvent::Verb;
    switch (event.verb) {
        case V::Score:
            FingerState::addScore(static_cast<std::int32_t>(event.amount), event.x, event.y);
            return true;
        case V::Damage:
            // Takes one point of damage per event; the event's amount is not read.
            if (auto* finger = state->finger()) finger->damageFinger(1);
            return true;
        case V::Win:
            if (state->level()) state->level()->unlockBurstPass();
            return true;
        case V::Spawn:
            if (!game::Thing::spawn(event.className, event.x, event.y))
                eng::log::debug("WARNING: spawn fixture: no game object class " + event.className);
            return true;
        case V::Challenge:
            if (!state->level()) return true;
            try {
                state->level()->addBurstChallenge(game::ChallengeClasses::make(event.className, event.args));
            } catch (const std::exception& e) {
                eng::log::debug(std::string("WARNING: challenge fixture: ") + e.what());
            }
            return true;
        // Needs at least four values: columns, rows and the two pivots. With 3 2 0 0 it makes a
        // plain grid of 3 by 2; with 3 2 0 0 1 4 5 the 1 goes to the mole set as its count and 4
        // and 5 become the types.
        case V::Ground: {
            const auto& v = event.values;
            const int cols = static_cast<int>(v[0]), rows = static_cast<int>(v[1]);
            const game::GroundSet::Grid grid{.cols = cols, .rows = rows, .pivotCol = v[2], .pivotRow = v[3]};
            if (v.size() < 5) {
                game::GroundSet::makeMatrix(event.x, event.y, grid);
                return true;
            }
            // MOLES then the mole TYPEs: every tile carries a hole of a new mole set.
            std::vector<std::int32_t> types;
            for (std::size_t i = 5; i < v.size(); ++i) types.push_back(static_cast<std::int32_t>(v[i]));
            game::GroundSet::makeMatrixWithMoles(
                game::MoleHoleSet::make(static_cast<std::int32_t>(v[4]), types), event.x, event.y, grid);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace app::gameplay
