/*
 * Runs the game with a brain in place of a human player and writes down how the run went. After
 * each game frame the eyes make senses of what shows, the screen's name and controls are added,
 * the flight record is updated, and only then is the brain asked for touches, which go back into
 * the game as script events. start has to come before the first frame, because it creates the
 * eyes. The remaining methods mostly pass through to the wrapped game.
 */
#include "tests/support/PilotHost.hpp"

#include <utility>

#include "engine/display/SdlRenderer.hpp"
#include "engine/framework/Engine.hpp"
#include "game/FingerState.hpp"
#include "game/hud/HUD.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/menu/MenuScreen.hpp"
#include "game/menu/PopupPauseGame.hpp"
#include "game/menu/UiList.hpp"

namespace testsupport {

// Without a flight from the caller the host records into its own. A caller's flight is only
// pointed to and must outlive the host.
PilotHost::PilotHost(Brain brain, Flight* flight, long endAfter)
    : brain_(std::move(brain)), flight_(flight ? flight : &own_), endAfter_(endAfter) {}

app::HostFactory PilotHost::factory(Brain brain, Flight* flight, long endAfter) {
    // Each host gets its own copy of the brain, so counters held inside it start afresh, while
    // anything it refers to, such as a pilot, is shared. A given flight is shared as well, and
    // start clears it.
    return [brain = std::move(brain), flight, endAfter](const app::RunOptions&) {
        return std::make_unique<PilotHost>(brain, flight, endAfter);
    };
}

void PilotHost::start(const app::RunOptions& options) {
    *flight_ = {};
    elapsed_ = 0;
    game_.start(options);
    // New eyes forget the pictures, ids and last sound of an earlier run.
    eyes_.emplace(game_.sound());
}

void PilotHost::applyEvent(const app::ScriptEvent& event) {
    game_.applyEvent(event);
}

void PilotHost::frame(double dt) {
    game_.frame(dt);
    const long n = game_.framesRun();
    // The runner's clock: the time after frame n (n x dt headless; a window's frames last as long as they
    // take).
    elapsed_ += dt;
    const double time = elapsed_;
    auto senses = eyes_->look(n, time);
    // This has to come before record, which stores the level name in a new visit, and before the
    // brain, which may need the controls.
    lookAtScreen(senses);
    record(senses);
    using V = PilotTouch::Verb;
    for (const auto& touch : brain_(senses)) {
        app::ScriptEvent event;
        event.time = time;
        event.verb = touch.verb == V::Down   ? app::ScriptEvent::Verb::Down
                     : touch.verb == V::Move ? app::ScriptEvent::Verb::Move
                                             : app::ScriptEvent::Verb::Up;
        // The pilot touches the screen's pixels; a window shows them scaled and letterboxed (headless: as
        // they are).
        const auto view = game_.renderer().viewport();
        const double scale = game_.renderer().stageScale();
        // With the viewport starting at 100 and a scale of 2, a touch at 50 lands at 200.
        event.x = view.x + touch.x * scale;
        event.y = view.y + touch.y * scale;
        game_.applyEvent(event);
    }
}

void PilotHost::record(const PilotSenses& senses) {
    auto& f = *flight_;
    f.frames = senses.frame;
    f.heard.insert(f.heard.end(), senses.heard.begin(), senses.heard.end());
    if (senses.playing) {
        ++f.framesInPlay;
        // The first frame in play sets the number of lives that losses are measured against; until
        // then no lives are recorded.
        if (f.startLives < 0) f.startLives = senses.lives;
    }
    if (f.startLives >= 0) {
        // Only a count below the starting one marks the first loss: going from 3 to 4 and back to
        // 3 leaves it unset.
        if (senses.lives < f.startLives && f.firstLifeLost < 0) f.firstLifeLost = senses.frame;
        f.lives = senses.lives;
    }
    // The end frames are written once and then stay, however long the screen is shown, because
    // quitRequested counts from them.
    if (senses.results && f.resultsFrame < 0) f.resultsFrame = senses.frame;
    if (senses.gameOver && f.gameOverFrame < 0) f.gameOverFrame = senses.frame;
    recordVisit(senses);
}

void PilotHost::lookAtScreen(PilotSenses& senses) {
    const auto* state = game::FingerState::state();
    if (state && state->levelEntry()) senses.level = state->levelEntry()->levelName;
    // In play the screen name and controls stay as they were; the level name is set above because
    // visits need it even then.
    if (senses.playing) return;
    std::vector<game::UiEntry> entries;
    auto* shown = game_.engine().state();
    if (const auto* menu = dynamic_cast<const game::MenuScreen*>(shown)) {
        senses.screen = menu->screenName();
        entries = menu->uiEntries();
    } else if (const auto* level = dynamic_cast<const game::FingerState*>(shown)) {
        senses.screen = "FingerState";
        // As the dump lists them: the end screens' choices and a won challenge's prizes, the pause popup.
        for (auto& e : game::listUi(level->headsUpDisplay()))
            if (e.type == "button") entries.push_back(std::move(e));
        // The popup's entries are all taken, whereas only buttons are taken from the level's
        // display.
        if (const auto* popup = level->pausePopup(); popup && popup->stage()) {
            auto more = game::listUi(*popup);
            entries.insert(entries.end(), more.begin(), more.end());
        }
    }
    for (const auto& e : entries)
        senses.controls.push_back({.type = e.type,
                                   .text = e.text,
                                   .x = e.x,
                                   .y = e.y,
                                   .w = e.w,
                                   .h = e.h,
                                   .alpha = e.alpha,
                                   .enabled = e.enabled});
}

std::string PilotHost::fingerDump() const {
    const auto game = game_.dumps().game();
    const auto* finger = game.find("finger");
    // No finger gives an empty string, so a visit can be recorded without one.
    return finger ? finger->dump() : std::string();
}

void PilotHost::recordVisit(const PilotSenses& senses) {
    const auto* state = game::FingerState::state();
    if (!state) {
        // A later gameplay state may take the old one's place in memory.
        visited_ = nullptr;
        return;
    }
    auto& visits = flight_->visits;
    // A visit is told from the last by the address of the gameplay state, so one state gives one
    // visit however many frames it lasts.
    if (state != visited_) {
        visited_ = state;
        visits.push_back({.level = senses.level});
    }
    auto& visit = visits.back();
    if (senses.playing && visit.startFrame < 0) {
        // The finger is dumped at the first frame in play and again at the first with results,
        // which lets a visit's beginning and end be compared.
        visit.startFrame = senses.frame;
        visit.start = fingerDump();
    }
    if (senses.results && visit.resultsFrame < 0) {
        visit.resultsFrame = senses.frame;
        visit.results = fingerDump();
    }
}

void PilotHost::screenshot(const std::string& path) {
    game_.screenshot(path);
}

bool PilotHost::quitRequested() const {
    const auto& f = *flight_;
    // Results take precedence over a game over. With results at frame 500 and endAfter_ at 60, the
    // host asks to quit from frame 560 on; with neither, only the game itself can ask.
    const long ended = f.resultsFrame >= 0 ? f.resultsFrame : f.gameOverFrame;
    return game_.quitRequested() || (ended >= 0 && f.frames >= ended + endAfter_);
}

const app::DumpProvider& PilotHost::dumps() const {
    return game_.dumps();
}

double PilotHost::displayRefreshRate() const {
    return game_.displayRefreshRate();
}

}  // namespace testsupport
