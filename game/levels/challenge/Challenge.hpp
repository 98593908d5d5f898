#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Signal.hpp"
#include "engine/core/SignalGuard.hpp"

namespace game {

class HudVFXChallenge;
class Level;
class Thing;

/// A short task inside a burst, judged once against its par: a win shows the prize choice and earns a bonus,
/// a loss shows "NO BONUS"; either way the avatar leaves the world. Once it has ended (judged, interrupted or
/// ended early) it takes no more score and has dropped its subscriptions.
class Challenge {
  public:
    /// The longest countdown the panel's clock shows, in seconds.
    static constexpr double MAX_SECONDS = 2147483647;

    /// Throws std::invalid_argument for a par that is not a finite number.
    explicit Challenge(double par, std::optional<std::string> imgShowTextureName = std::nullopt);
    virtual ~Challenge();
    Challenge(const Challenge&) = delete;
    Challenge& operator=(const Challenge&) = delete;

    /// Makes the HUD panel and clears the kill flag.
    virtual void initiate();
    /// A burst minion or a thing a script hands over; the kinds that count things subscribe here.
    virtual void checkNewMinion(Thing& /*thing*/) {}
    virtual void update(double dt);
    virtual void updateTime(double seconds);
    /// The one verdict: signalOnFinish, then win or lose, then the kill flag.
    virtual void finish();
    virtual void increaseScore(double amount = 1);
    virtual void decreaseScore(double amount = 1);
    virtual bool checkWinCondition() const;
    virtual double bonusPoints() const;
    /// Panel removed and kill set: no verdict, no signal.
    virtual void interrupt();
    virtual void win();
    virtual void lose();
    /// Only the panel goes; the level drops the challenge itself.
    virtual void endPrematuraly();

    double score() const { return score_; }
    /// Stores the value and shows it on the panel; ignored once the challenge has ended.
    virtual void setScore(double value);

    /// The kind's name as the dump writes it.
    virtual std::string className() const { return "Challenge"; }
    const std::string& instruction() const { return _instruction; }
    bool hasTime() const { return _hasTime; }
    bool ended() const { return ended_; }
    /// The bonus as paid: cut to a whole number, 0 when below 1.
    double paidBonus() const;
    /// The level the challenge runs in (set as it is added), for its history.
    void setLevel(Level* level) { level_ = level; }

    bool _hasTime = true;
    std::string _instruction;
    bool kill = false;
    bool endWithBurst = true;
    double aux = 0;
    eng::Signal<> signalOnFinish;
    double oldScore = 0;
    double scorePar;
    std::shared_ptr<HudVFXChallenge> hudVfx;
    std::optional<std::string> imgShowTextureName;

    /// Numbers as instructions write them: shortest form (8, 12.5), or with exactly one decimal.
    static std::string shortest(double value);
    static std::string oneDecimal(double value);
    /// The seconds of a countdown; throws std::invalid_argument outside 0..MAX_SECONDS (not a number too).
    static double checkedSeconds(double seconds);

  protected:
    /// Keeps a way to undo a subscription; all are undone when the challenge ends.
    void keepSubscription(std::function<void()> unsubscribe);
    /// Bounds listeners on other objects to the challenge's life.
    const eng::SignalGuard& guard() const { return guard_; }
    /// Marks the end and drops every subscription.
    void end();
    void record(const std::string& event);

  private:
    void panelDies();

    double score_ = 0;
    bool ended_ = false;
    Level* level_ = nullptr;
    std::vector<std::function<void()>> unsubscribers_;
    eng::SignalGuard guard_;
};

}  // namespace game
