#include "tests/support/PilotHost.hpp"

#include <utility>

namespace testsupport {

PilotHost::PilotHost(Brain brain, Flight* flight, long endAfter)
    : brain_(std::move(brain)), flight_(flight ? flight : &own_), endAfter_(endAfter) {}

app::HostFactory PilotHost::factory(Brain brain, Flight* flight, long endAfter) {
    return [brain = std::move(brain), flight, endAfter](const app::RunOptions&) {
        return std::make_unique<PilotHost>(brain, flight, endAfter);
    };
}

void PilotHost::start(const app::RunOptions& options) {
    *flight_ = {};
    game_.start(options);
    eyes_.emplace(game_.sound());
}

void PilotHost::applyEvent(const app::ScriptEvent& event) {
    game_.applyEvent(event);
}

void PilotHost::frame(double dt) {
    game_.frame(dt);
    const long n = game_.framesRun();
    // The runner's clock: the time after frame n is n x dt.
    const double time = static_cast<double>(n) * dt;
    const auto senses = eyes_->look(n, time);
    record(senses);
    using V = PilotTouch::Verb;
    for (const auto& touch : brain_(senses)) {
        app::ScriptEvent event;
        event.time = time;
        event.verb = touch.verb == V::Down   ? app::ScriptEvent::Verb::Down
                     : touch.verb == V::Move ? app::ScriptEvent::Verb::Move
                                             : app::ScriptEvent::Verb::Up;
        event.x = touch.x;
        event.y = touch.y;
        game_.applyEvent(event);
    }
}

void PilotHost::record(const PilotSenses& senses) {
    auto& f = *flight_;
    f.frames = senses.frame;
    f.heard.insert(f.heard.end(), senses.heard.begin(), senses.heard.end());
    if (senses.playing) {
        ++f.framesInPlay;
        if (f.startLives < 0) f.startLives = senses.lives;
    }
    if (f.startLives >= 0) {
        if (senses.lives < f.startLives && f.firstLifeLost < 0) f.firstLifeLost = senses.frame;
        f.lives = senses.lives;
    }
    if (senses.results && f.resultsFrame < 0) f.resultsFrame = senses.frame;
    if (senses.gameOver && f.gameOverFrame < 0) f.gameOverFrame = senses.frame;
}

void PilotHost::screenshot(const std::string& path) {
    game_.screenshot(path);
}

bool PilotHost::quitRequested() const {
    const auto& f = *flight_;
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
