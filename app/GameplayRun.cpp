#include "app/GameplayRun.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.hpp"
#include "engine/framework/ClassRegistry.hpp"
#include "engine/framework/Engine.hpp"
#include "game/CameraDirector.hpp"
#include "game/Finger.hpp"
#include "game/FingerState.hpp"
#include "game/Thing.hpp"
#include "game/database/Database.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/factories/Factories.hpp"
#include "game/hud/ComboScore.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/HudText.hpp"
#include "game/hud/Score.hpp"
#include "game/hud/WidgetGameWatch.hpp"
#include "game/input/ExtendedScreenTouch.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/levels/LevelsManager.hpp"
#include "game/levels/challenge/Challenge.hpp"
#include "game/levels/challenge/ChallengeClasses.hpp"
#include "game/weapons/HoldBlue.hpp"
#include "game/weapons/TapBlue.hpp"
#include "game/weapons/TapWeapon.hpp"
#include "game/weapons/Weapon.hpp"

namespace app::gameplay {

namespace {

using game::FingerState;

void registerWeapons() {
    auto& registry = eng::ClassRegistry<eng::GameObject>::instance();
    if (!registry.find("HoldBlue")) registry.add(eng::ClassRef::of<game::HoldBlue>("HoldBlue"));
    if (!registry.find("TapBlue")) registry.add(eng::ClassRef::of<game::TapBlue>("TapBlue"));
}

eng::ClassRef weaponClass(const std::string& name) {
    if (const auto* found = eng::ClassRegistry<eng::GameObject>::instance().find(name)) return *found;
    eng::log::engine("finger: no weapon class " + name + ", the level's weapon is used");
    return {};
}

std::shared_ptr<game::LevelEntry> entryFor(const std::variant<int, std::string>& level) {
    if (game::LevelsManager::allEntries().empty()) {
        try {
            // Start-up normally opens the store and builds the registry before any level.
            if (!game::Database::isPersistent()) game::Database::init();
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
    if (auto entry = game::LevelsManager::debugEntryByName(std::get<std::string>(level))) return entry;
    return std::make_shared<game::LevelEntry>(std::get<std::string>(level), std::get<std::string>(level), "",
                                              0, nullptr);
}

Json color(std::uint32_t c) {
    return Json(static_cast<std::int64_t>(c));
}

}  // namespace

void configure(const RunOptions& options) {
    registerWeapons();
    if (options.levelClass == LevelClass::Entry) {
        FingerState::setLevelMaker({});
        return;
    }
    const bool unsafe = options.groundUnsafe;
    const bool empty = options.levelClass == LevelClass::Empty;
    FingerState::setLevelMaker([unsafe, empty](const game::LevelEntry&) {
        auto level = game::Level::make(empty ? "Empty" : "Level");
        if (level && empty) level->isGroundSafe = !unsafe;
        return level;
    });
}

void enterLevel(const RunOptions& options, eng::Engine& engine) {
    // The classes the runner's options and fixture verbs name.
    game::Weapon::registerClasses();
    game::Piece::registerClass();
    if (!options.level) return;
    auto entry = entryFor(*options.level);
    eng::ClassRef hold, tap;
    int holdLevel = 0, tapLevel = 0;
    if (options.hold) {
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

bool applyFixture(const ScriptEvent& event) {
    auto* state = FingerState::state();
    if (!state || state->isLeft()) return false;
    using V = ScriptEvent::Verb;
    switch (event.verb) {
        case V::Score:
            FingerState::addScore(static_cast<std::int32_t>(event.amount), event.x, event.y);
            return true;
        case V::Damage:
            if (auto* finger = state->finger()) finger->damageFinger(1);
            return true;
        case V::Win:
            if (state->level) state->level->unlockBurstPass();
            return true;
        case V::Spawn:
            if (!game::Thing::spawn(event.className, event.x, event.y))
                eng::log::debug("WARNING: spawn fixture: no game object class " + event.className);
            return true;
        case V::Challenge:
            if (!state->level) return true;
            try {
                state->level->addBurstChallenge(game::ChallengeClasses::make(event.className, event.args));
            } catch (const std::exception& e) {
                eng::log::debug(std::string("WARNING: challenge fixture: ") + e.what());
            }
            return true;
        default:
            return false;
    }
}

Json game() {
    auto* s = FingerState::state();
    if (!s || s->isLeft()) return nullptr;
    Json out = Json::object();
    if (const auto& e = s->levelEntry()) {
        Json entry = Json::object();
        entry.set("id", e->levelID);
        entry.set("name", e->levelName);
        entry.set("levelClass", e->levelClass);
        entry.set("par", e->parTime);
        entry.set("hasRestart", e->hasRestart());
        out.set("entry", std::move(entry));
    } else {
        out.set("entry", nullptr);
    }
    out.set("mode", s->mode());
    out.set("paused", s->paused());
    out.set("saved", s->saved());
    out.set("slowDown", s->slowDown);
    out.set("freeze", std::max(0.0, s->freezeCount()));
    Json flashes = Json::array();
    for (const auto& f : s->flashes())
        flashes.push(Json::array({Json(f.frame), color(f.color), Json(f.seconds)}));
    out.set("flashes", std::move(flashes));
    // The camera position: the world point at the view's top-left corner.
    Json camera = Json::object();
    const auto& cam = FingerState::getCameraPosition();
    camera.set("x", cam.x);
    camera.set("y", cam.y);
    out.set("camera", std::move(camera));
    Json score = Json::object();
    score.set("level", s->scoreLevel());
    score.set("buffer", s->scoreBuffer());
    score.set("multiplier", s->scoreMultiplier());
    score.set("countdown", s->scoreCountdown());
    score.set("tooSlow", s->isTooSlow());
    out.set("score", std::move(score));

    Json finger = nullptr;
    if (auto* f = s->finger()) {
        finger = Json::object();
        finger.set("active", f->isActive());
        finger.set("x", f->x());
        finger.set("y", f->y());
        finger.set("life", f->life());
        finger.set("invincible", f->invincibilityTime);
        finger.set("tapEnabled", f->tapEnabled());
        finger.set("holdEnabled", f->holdEnabled());
        Json hold = nullptr;
        if (const auto& w = f->holdWeapon()) {
            hold = Json::object();
            hold.set("class", w->className());
            hold.set("weaponLevel", w->weaponLevel);
            hold.set("level", w->level);
        }
        finger.set("hold", std::move(hold));
        Json tap = nullptr;
        if (const auto& w = f->tapWeapon()) {
            tap = Json::object();
            tap.set("class", w->className());
            tap.set("charges", w->level);
        }
        finger.set("tap", std::move(tap));
    }
    out.set("finger", std::move(finger));

    Json level = nullptr;
    if (const auto& l = s->level) {
        level = Json::object();
        level.set("burst", l->burstsEnded());
        level.set("burstsLeft", static_cast<std::int64_t>(l->burstsLeft()));
        level.set("timeNow", l->timeNowSeconds());
        level.set("minions", l->minionsLeft());
        level.set("locked", l->isBurstLocked());
        level.set("frozen", game::Level::isTimelineFrozen());
        Json challenge = nullptr;
        if (const auto& c = l->runningChallenge()) {
            challenge = Json::object();
            challenge.set("class", c->className());
            challenge.set("instruction", c->instruction());
            challenge.set("score", c->score());
            challenge.set("par", c->scorePar);
        }
        level.set("challenge", std::move(challenge));
        Json challenges = Json::array();
        for (const auto& r : l->challengeHistory())
            challenges.push(Json::array({Json(r.frame), Json(r.event), Json(r.className), Json(r.instruction),
                                         Json(r.score), Json(r.par), Json(r.bonus)}));
        level.set("challenges", std::move(challenges));
        // Survival runs report here once that level exists.
        level.set("survival", nullptr);
    }
    out.set("level", std::move(level));

    Json live = Json::object();
    for (const auto& [name, n] : s->countByClass()) live.set(name, static_cast<std::int64_t>(n));
    Json made = Json::object();
    for (const auto& [name, n] : s->made()) made.set(name, static_cast<std::int64_t>(n));
    Json objects = Json::object();
    objects.set("live", std::move(live));
    objects.set("made", std::move(made));
    out.set("objects", std::move(objects));

    Json pools = Json::object();
    game::Factories::forEachPool([&pools](const std::string& name, std::size_t draws, std::size_t free) {
        Json p = Json::object();
        p.set("draws", static_cast<std::int64_t>(draws));
        p.set("free", static_cast<std::int64_t>(free));
        pools.set(name, std::move(p));
    });
    out.set("pools", std::move(pools));

    const auto& counts = s->signalCounts();
    Json signals = Json::object();
    signals.set("fingerEnterScreen", static_cast<std::int64_t>(counts.fingerEnterScreen));
    signals.set("everyoneShouldDie", static_cast<std::int64_t>(counts.everyoneShouldDie));
    Json points = Json::array();
    for (double v : counts.addPoints) points.push(Json(v));
    signals.set("addPoints", std::move(points));
    out.set("signals", std::move(signals));
    return out;
}

Json hud() {
    auto* s = FingerState::state();
    if (!s || s->isLeft() || !s->headsUpDisplay) return nullptr;
    const auto& h = *s->headsUpDisplay;
    Json out = Json::object();
    // The widgets show once the level has made them appear; the score stands for them all.
    out.set("visible", h.score().visible());
    Json score = Json::object();
    score.set("text", h.score().text());
    score.set("color", color(h.score().color()));
    out.set("score", std::move(score));
    Json combo = Json::object();
    const auto& comboText = h.comboMeterText();
    combo.set("text", comboText.text());
    combo.set("alpha", comboText.visible() ? comboText.alpha() : 0.0);
    out.set("combo", std::move(combo));
    Json watch = Json::object();
    const auto& watchText = h.gameWatch().textField();
    watch.set("text", watchText.text());
    watch.set("color", color(watchText.color()));
    out.set("watch", std::move(watch));
    Json events = Json::array();
    for (const auto& e : h.events())
        events.push(Json::array({Json(e.frame), Json(e.className), Json(e.text1), Json(e.text2)}));
    out.set("events", std::move(events));
    Json messages = Json::array();
    for (const auto& m : h.messages())
        messages.push(Json::array({Json(m.frame), Json(m.text), color(m.color)}));
    out.set("messages", std::move(messages));
    Json end = nullptr;
    const auto& screen = h.endScreen();
    if (screen.kind != game::HUD::EndKind::None) {
        end = Json::object();
        end.set("kind", screen.kind == game::HUD::EndKind::Results ? "results" : "gameover");
        end.set("title", screen.title);
        Json rows = Json::object();
        if (screen.kind == game::HUD::EndKind::Results) {
            auto minutes = [](double seconds) {
                const auto whole = static_cast<long long>(seconds);
                char buf[32];
                std::snprintf(buf, sizeof buf, "%lldm%02llds", whole / 60, whole % 60);
                return std::string(buf);
            };
            rows.set("Time", minutes(static_cast<double>(screen.time)));
            if (screen.par >= 0) rows.set("Par", minutes(screen.par));
            rows.set("Health", " x " + std::to_string(static_cast<long long>(screen.life)));
        }
        end.set("rows", std::move(rows));
        end.set("stars", screen.stars);
        end.set("tip", "");
        end.set("buttons", Json::array());
    }
    out.set("end", std::move(end));
    return out;
}

Json input(const eng::Engine* engine) {
    Json out = Json::object();
    for (auto name : {game::ExtendedScreenTouch::initTouchAction,
                      game::ExtendedScreenTouch::finishTouchAction, game::ExtendedScreenTouch::tapAction})
        out.set(std::string(name),
                engine ? static_cast<std::int64_t>(engine->input().timesTriggered(name)) : 0);
    return out;
}

}  // namespace app::gameplay
