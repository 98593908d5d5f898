/*
 * Builds JSON snapshots of the running gameplay state from two sources. Live values are read from
 * the state when game() or hud() is called, while things that leave no trace in it are collected
 * as they happen by handlers that begin() attaches to its signals. The handlers append rows to
 * histories or raise counters, and the snapshot functions copy these out without clearing them, so
 * asking twice repeats the same rows. The static helpers keep no record and describe just the
 * object they are given.
 */
#include "app/GameplayRecord.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/framework/Engine.hpp"
#include "engine/framework/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/Finger.hpp"
#include "game/FingerState.hpp"
#include "game/ScreenLight.hpp"
#include "game/Thing.hpp"
#include "game/factories/Factories.hpp"
#include "game/hud/ComboScore.hpp"
#include "game/hud/GameOverScreen.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/HudText.hpp"
#include "game/hud/LifeBarResultsScreen.hpp"
#include "game/hud/ResultsScreen.hpp"
#include "game/hud/Score.hpp"
#include "game/hud/WidgetGameWatch.hpp"
#include "game/hud/vfx/HudVfxMenuButtons.hpp"
#include "game/input/ExtendedScreenTouch.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/levels/challenge/Challenge.hpp"
#include "game/levels/infinity/LevelInfinityRun.hpp"
#include "game/utils/FingerTextField.hpp"
#include "game/weapons/HoldWeapon.hpp"
#include "game/weapons/TapWeapon.hpp"
#include "game/weapons/Weapon.hpp"

namespace app {

namespace {

using game::FingerState;

// Widened to 64 bits so that a colour with its top bit set stays positive: 0xFFFFFFFF is written
// as 4294967295, not -1.
Json color(std::uint32_t c) {
    return Json(static_cast<std::int64_t>(c));
}

}  // namespace

// Holds a reference to the counter, not its value, so the counter must outlive this object. The
// handler captures `this` and stays attached through guard_, which lets one record follow every
// gameplay state that is initialised after it.
GameplayRecord::GameplayRecord(const long& frame) : frame_(frame) {
    FingerState::initialized().add(guard_, [this](FingerState& state) { begin(state); });
}

// Puts the frame count, as it stands at the call, in front of the given values. With the counter
// at 42, stamped({a, b}) gives [42, a, b].
Json GameplayRecord::stamped(std::initializer_list<Json> rest) const {
    Json row = Json::array({Json(static_cast<std::int64_t>(frame_))});
    for (const auto& v : rest) row.push(v);
    return row;
}

// Drops the handlers of the previous state before emptying the records, so nothing that state
// still raises can land among the new rows. Every record filled by a handler has to be reset here,
// or its rows would carry over into the next state's dump.
void GameplayRecord::begin(FingerState& state) {
    stateGuard_.release();
    made_.clear();
    flashes_.clear();
    fingerEnterScreen_ = everyoneShouldDie_ = 0;
    addPoints_.clear();
    challenges_.clear();
    runChanges_.clear();
    events_.clear();
    messages_.clear();
    // What the initialisation made, then every later addition; pooled objects count as their pools' draws.
    made_.reserve(kMadeRoom);
    // Adds one object to the tally of its class. Objects that belong to a pool are left out,
    // because game() reports them through the draws of their pool and they would otherwise show up
    // twice.
    auto count = [this](const eng::GameObject& o) {
        if (o.pool()) return;
        const std::string* name = &o.className();
        auto it =
            std::lower_bound(made_.begin(), made_.end(), name, [](const auto& entry, const std::string* n) {
                // Compares addresses, not text, which is enough because a class has one kept name.
                // std::less is used since the built-in < gives no guaranteed order for pointers
                // into unrelated objects.
                return std::less<const std::string*>{}(entry.first, n);
            });
        // Inserting at the lower bound keeps the vector sorted, which the next search depends on.
        // A class seen for the first time enters with 0 and the increment below makes it 1.
        if (it == made_.end() || it->first != name) it = made_.insert(it, {name, 0});
        ++it->second;
    };
    // Objects that exist already, whether in the state or still waiting to enter it, are counted
    // by hand, as the handler attached below hears just the later ones.
    for (const auto& o : state.objects()) count(*o);
    for (const auto& o : state.pending()) count(*o);
    state.objectAdded.add(stateGuard_, count);
    // Without a screen light there is nothing to listen to, and the dump shows an empty list of
    // flashes.
    if (auto* light = state.screenLight())
        light->flashed.add(stateGuard_, [this](std::uint32_t c, double seconds) {
            flashes_.push(stamped({color(c), Json(seconds)}));
        });
    if (const auto& signals = state.globalSignals()) {
        signals->fingerEnterScreenSignal.add(stateGuard_, [this] { ++fingerEnterScreen_; });
        signals->everyoneShouldDieSignal.add(stateGuard_, [this] { ++everyoneShouldDie_; });
        // These rows carry the bare amount and no frame number, unlike the other histories.
        signals->addPointsSignal.add(stateGuard_, [this](double v) { addPoints_.push(Json(v)); });
    }
    if (const auto& level = state.level())
        level->challengeSignal.add(stateGuard_, [this](const game::Challenge& c, const std::string& event) {
            // The row is frame, event, class, instruction, score, par and bonus. The bonus is
            // asked for on "won" alone; any other event records 0, so the row keeps the same
            // length.
            challenges_.push(
                stamped({Json(event), Json(c.className()), Json(c.instruction()), Json(c.score()),
                         Json(c.scorePar), Json(event == "won" ? c.paidBonus() : 0.0)}));
        });
    // The cast gives null both for another kind of level and for no level at all, so neither gets
    // a handler and runChanges_ stays empty.
    if (auto* survival = dynamic_cast<game::LevelInfinityRun*>(state.level().get()))
        survival->runChanged.add(stateGuard_, [this](std::int32_t run, double difficulty) {
            runChanges_.push(stamped({Json(static_cast<std::int64_t>(run)), Json(difficulty)}));
        });
    {
        auto& hud = state.headsUpDisplay();
        hud.eventShown.add(stateGuard_,
                           [this](const std::string& cls, const std::string& t1, const std::string& t2) {
                               events_.push(stamped({Json(cls), Json(t1), Json(t2)}));
                           });
        hud.messageShown.add(stateGuard_, [this](const std::string& text, std::uint32_t c) {
            messages_.push(stamped({Json(text), color(c)}));
        });
    }
}

// Assembles the dump's "game" object. Parts that may be absent (entry, finger, level, challenge,
// boss) are written as null and their keys kept, so a reader can rely on finding them. A state
// that has been left counts as none, even while it is still reachable.
Json GameplayRecord::game() const {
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
    out.set("mode", static_cast<int>(s->mode()));
    out.set("paused", s->paused());
    out.set("saved", s->saved());
    out.set("slowDown", s->slowDown());
    // A count that has run below zero is shown as 0, so -0.01 and 0 both read as not frozen.
    out.set("freeze", std::max(0.0, s->freezeCount()));
    out.set("flashes", flashes_.json());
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

    out.set("finger", s->finger() ? finger(*s->finger()) : Json(nullptr));

    Json level = nullptr;
    if (const auto& l = s->level()) {
        level = Json::object();
        level.set("burst", l->burstsEnded());
        level.set("burstsLeft", static_cast<std::int64_t>(l->burstsLeft()));
        level.set("timeNow", l->timeNowSeconds());
        level.set("minions", l->minionsLeft());
        level.set("locked", l->isBurstLocked());
        level.set("frozen", game::Level::isTimelineFrozen());
        Json challenge = nullptr;
        // The challenge running now; the "challenges" list further down is the history gathered by
        // the handler and may hold rows of earlier ones.
        if (const auto& c = l->runningChallenge()) {
            challenge = Json::object();
            challenge.set("class", c->className());
            challenge.set("instruction", c->instruction());
            challenge.set("score", c->score());
            challenge.set("par", c->scorePar);
        }
        level.set("challenge", std::move(challenge));
        level.set("challenges", challenges_.json());
        Json boss = nullptr;
        if (const auto* b = l->assignedBoss()) {
            boss = Json::object();
            boss.set("class", b->className());
            boss.set("life", b->life());
            boss.set("lifeRatio", b->lifeRatio());
        }
        level.set("boss", std::move(boss));
        level.set("survival", survival(*l));
    }
    out.set("level", std::move(level));

    // "live" is what the state holds at this moment, while "made" only grows during a state, so a
    // class whose objects are all gone can still appear in the second.
    Json live = Json::object();
    for (const auto& [name, n] : s->countByClass()) live.set(name, static_cast<std::int64_t>(n));
    Json made = Json::object();
    // Sorted as a copy, since made_ itself must stay in address order for the search in begin().
    // Ordering by text makes the dump independent of where the names happen to lie in memory.
    auto byName = made_;
    std::sort(byName.begin(), byName.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
    for (const auto& [name, n] : byName) made.set(*name, static_cast<std::int64_t>(n));
    Json objects = Json::object();
    objects.set("live", std::move(live));
    objects.set("made", std::move(made));
    out.set("objects", std::move(objects));

    Json pools = Json::object();
    // Pool figures come straight from the factories and are not reset by begin().
    game::Factories::forEachPool([&pools](const std::string& name, std::size_t draws, std::size_t free) {
        Json p = Json::object();
        p.set("draws", static_cast<std::int64_t>(draws));
        p.set("free", static_cast<std::int64_t>(free));
        pools.set(name, std::move(p));
    });
    out.set("pools", std::move(pools));

    Json signals = Json::object();
    signals.set("fingerEnterScreen", static_cast<std::int64_t>(fingerEnterScreen_));
    signals.set("everyoneShouldDie", static_cast<std::int64_t>(everyoneShouldDie_));
    signals.set("addPoints", addPoints_.json());
    out.set("signals", std::move(signals));
    return out;
}

Json GameplayRecord::survival(const game::Level& level) const {
    const auto* run = dynamic_cast<const game::LevelInfinityRun*>(&level);
    if (!run) return nullptr;
    Json out = Json::object();
    out.set("difficulty", run->difficulty());
    out.set("run", static_cast<std::int64_t>(run->thisRunIndex()));
    out.set("changes", runChanges_.json());
    Json slots = Json::array();
    // Written as an array of columns, each an array of counts, so slots[2][0] is the first row of
    // the third column.
    for (const auto& column : run->screenStaySlots()) {
        Json rows = Json::array();
        for (const auto count : column) rows.push(Json(static_cast<std::int64_t>(count)));
        slots.push(std::move(rows));
    }
    out.set("slots", std::move(slots));
    return out;
}

Json GameplayRecord::hud() const {
    auto* s = FingerState::state();
    if (!s || s->isLeft()) return nullptr;
    const auto& h = s->headsUpDisplay();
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
    // A hidden text may keep its last alpha, so hidden is reported as 0 and a reader needs to look
    // at this one number.
    combo.set("alpha", comboText.visible() ? comboText.alpha() : 0.0);
    out.set("combo", std::move(combo));
    Json watch = Json::object();
    const auto& watchText = h.gameWatch().textField();
    watch.set("text", watchText.text());
    watch.set("color", color(watchText.color()));
    out.set("watch", std::move(watch));
    out.set("events", events_.json());
    out.set("messages", messages_.json());
    out.set("end", endScreen(h));
    return out;
}

// Describes the results screen or the game over screen in one common shape. If both exist the
// results win. The early return matters for the code below: once it is passed, a null `results`
// means that `gameOver` can be dereferenced.
Json GameplayRecord::endScreen(const game::HUD& h) {
    const auto* results = h.results();
    const auto* gameOver = h.gameOver();
    if (!results && !gameOver) return nullptr;
    Json end = Json::object();
    Json rows = Json::object();
    Json buttons = Json::array();
    // Accepts null, so a screen whose button effect does not exist yet simply adds no buttons.
    auto addButtons = [&buttons](const game::HudVfxMenuButtons* effect) {
        if (!effect) return;
        for (const auto& entry : effect->buttons()) {
            const auto box = entry.button->bounds(nullptr);
            Json b = Json::object();
            b.set("label", entry.button->label());
            b.set("red", entry.red);
            b.set("x", box.x);
            b.set("y", box.y);
            b.set("w", box.width);
            b.set("h", box.height);
            buttons.push(std::move(b));
        }
    };
    if (results) {
        rows.set("Score", results->scoreValue().text());
        rows.set("Best", results->bestValue().text());
        rows.set("Health", results->lifeValue().text().text());
        rows.set("Time", results->timeValue().text());
        // "Par" is the one row that can be missing; the key is left out, not set to null.
        if (const auto* par = results->parValue()) rows.set("Par", par->text());
        for (const auto* effect : results->buttonEffects()) addButtons(effect);
    } else {
        addButtons(gameOver->buttonEffect());
    }
    end.set("kind", results ? "results" : "gameover");
    end.set("title", results ? results->title().text() : gameOver->title().text());
    end.set("rows", std::move(rows));
    // Fields that belong to one kind of screen get a neutral value on the other: no stars on game
    // over, an empty tip on results.
    end.set("stars", results ? results->starsShown() : 0);
    end.set("tip", results ? std::string() : gameOver->tipText());
    end.set("buttons", std::move(buttons));
    return end;
}

// Lists the three actions with the number of times each was triggered. Without an engine the keys
// are still there, with 0.
Json GameplayRecord::input(const eng::Engine* engine) {
    Json out = Json::object();
    for (auto name : {game::ExtendedScreenTouch::initTouchAction,
                      game::ExtendedScreenTouch::finishTouchAction, game::ExtendedScreenTouch::tapAction})
        out.set(std::string(name),
                engine ? static_cast<std::int64_t>(engine->input().timesTriggered(name)) : 0);
    return out;
}

// Weapons that are not held are written as null. For the hold weapon both weaponLevel() and
// level() are given, as they are separate values.
Json GameplayRecord::finger(const game::Finger& finger) {
    const auto* f = &finger;
    Json out = Json::object();
    out.set("active", f->isActive());
    out.set("x", f->x());
    out.set("y", f->y());
    out.set("life", f->life());
    out.set("invincible", f->invincibilityTime);
    out.set("tapEnabled", f->tapEnabled());
    out.set("holdEnabled", f->holdEnabled());
    Json hold = nullptr;
    if (const auto& w = f->holdWeapon()) {
        hold = Json::object();
        hold.set("class", w->className());
        hold.set("weaponLevel", w->weaponLevel());
        hold.set("level", w->level());
    }
    out.set("hold", std::move(hold));
    Json tap = nullptr;
    if (const auto& w = f->tapWeapon()) {
        tap = Json::object();
        tap.set("class", w->className());
        // A tap weapon's level() is its number of charges, which is also how enterLevel() hands
        // over the charges of the command line.
        tap.set("charges", w->level());
    }
    out.set("tap", std::move(tap));
    return out;
}

}  // namespace app
