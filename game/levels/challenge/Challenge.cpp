/*
 * Carries a challenge from its panel to its single verdict: score calls move a number compared
 * with the par, and finish() dispatches its signal, asks checkWinCondition() and goes to win() or
 * lose(). Those two, interrupt() and endPrematuraly() all pass through end(), which drops the
 * subscriptions kept so far. Two flags close the challenge to score: ended_ stays set for good,
 * while kill is cleared again by initiate(). HUD and level are optional; without them the same
 * steps run with no panel and no history.
 */
#include "game/levels/challenge/Challenge.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "game/Finger.hpp"
#include "game/GameplayWorld.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/hud/vfx/HudVFXChallenge.hpp"
#include "game/hud/vfx/HudVfxChallengeLose.hpp"
#include "game/hud/vfx/HudVfxChallengeWin.hpp"
#include "game/levels/Level.hpp"

namespace game {

namespace {

double finitePar(double par) {
    if (!std::isfinite(par)) throw std::invalid_argument("a challenge's par must be a finite number");
    return par;
}

// The panels are HUD effects: only a gameplay with a HUD shows them.
bool hudShown() {
    auto* world = GameplayWorld::current();
    return world && world->headsUpDisplay();
}

// A judged challenge takes the avatar out of the world.
void fingerLeaves() {
    auto* world = GameplayWorld::current();
    if (auto* finger = world ? world->finger() : nullptr) finger->leaveScreen();
}

}  // namespace

// _instruction is declared before scorePar and so initialised first, which is why the finite check
// sits inside its text: a bad par throws before any member takes it.
Challenge::Challenge(double par, std::optional<std::string> img)
    : _instruction("Do " + shortest(finitePar(par)) + " things!"),
      scorePar(par),
      imgShowTextureName(std::move(img)) {}

double Challenge::checkedSeconds(double seconds) {
    // Written as a negated range test because comparisons with NaN are false, so NaN throws as
    // well.
    if (!(seconds >= 0 && seconds <= MAX_SECONDS))
        throw std::invalid_argument("a challenge's time must be 0 to 2147483647 seconds");
    return seconds;
}

// Covers a challenge destroyed without having ended; after end() the list is empty and nothing is
// undone twice.
Challenge::~Challenge() {
    for (auto& undo : unsubscribers_) undo();
}

std::string Challenge::shortest(double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminating zero, so the string is bounded by res.ptr.
    return std::string(buf, res.ptr);
}

std::string Challenge::oneDecimal(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", value);
    return buf;
}

void Challenge::initiate() {
    if (hudShown()) hudVfx = HUDVFX::make<HudVFXChallenge>(_instruction, _hasTime, imgShowTextureName);
    kill = false;
    record("start");
}

// Passes on the total time since the start, not the frame's step: two frames of 0.5 give
// updateTime(0.5), then updateTime(1).
void Challenge::update(double dt) {
    aux += dt;
    updateTime(aux);
}

void Challenge::updateTime(double seconds) {
    if (hudVfx) hudVfx->updateTime(seconds);
}

void Challenge::finish() {
    if (kill || ended_) return;
    // Dispatched before the score is judged and before kill is set, so a listener can still change
    // the score and with it the verdict.
    signalOnFinish.dispatch();
    if (checkWinCondition())
        win();
    else
        lose();
    kill = true;
}

void Challenge::increaseScore(double amount) {
    if (ended_ || kill) return;
    setScore(score() + amount);
    SoundSystemProxy::playSound("sfx_challenge_score");
}

void Challenge::decreaseScore(double amount) {
    if (ended_ || kill) return;
    setScore(score() - amount);
    SoundSystemProxy::playSound("sfx_challenge_mistake");
}

bool Challenge::checkWinCondition() const {
    return score() >= scorePar;
}

double Challenge::bonusPoints() const {
    return (score() - scorePar) * 100;
}

// Par 5 with score 7 pays 200; a raw bonus of 0.6, or a negative one, pays 0.
double Challenge::paidBonus() const {
    const double b = std::trunc(bonusPoints());
    return b >= 1 ? b : 0;
}

void Challenge::interrupt() {
    panelDies();
    kill = true;
    // Recorded only when no end came before, so an interrupt after a verdict adds no second entry
    // to the history.
    if (!ended_) record("ended");
    end();
}

void Challenge::win() {
    // The verdict is taken on the score as it stands: nothing counts after it.
    const double bonus = paidBonus();
    end();
    record("won");
    fingerLeaves();
    panelDies();
    if (hudShown()) HUDVFX::make<HudVfxChallengeWin>(score(), scorePar, bonus);
}

void Challenge::lose() {
    end();
    record("lost");
    fingerLeaves();
    panelDies();
    if (hudShown()) HUDVFX::make<HudVfxChallengeLose>();
}

void Challenge::endPrematuraly() {
    panelDies();
    if (!ended_) record("ended");
    end();
}

void Challenge::setScore(double value) {
    if (ended_ || kill) return;
    score_ = value;
    // The panel is told only of a changed value; its last argument says whether the par is
    // reached.
    if (value != oldScore) {
        if (hudVfx) hudVfx->updatePoints(value, scorePar, value >= scorePar);
        oldScore = value;
    }
}

void Challenge::keepSubscription(std::function<void()> unsubscribe) {
    // A subscription made after the end would never be undone by end(), so it is undone on the
    // spot.
    if (ended_) {
        unsubscribe();
        return;
    }
    unsubscribers_.push_back(std::move(unsubscribe));
}

// The flag is set and the list moved to a local before the undo calls run: one that calls back
// into end() finds nothing left to undo, and one that reaches keepSubscription() cannot grow the
// list being walked. Calling it again is harmless.
void Challenge::end() {
    ended_ = true;
    auto undo = std::move(unsubscribers_);
    unsubscribers_.clear();
    for (auto& u : undo) u();
}

void Challenge::record(const std::string& event) {
    if (level_) level_->announceChallenge(*this, event);
}

void Challenge::panelDies() {
    if (hudVfx) {
        hudVfx->die();
        hudVfx = nullptr;
    }
}

}  // namespace game
