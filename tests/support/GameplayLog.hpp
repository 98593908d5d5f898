/*
 * Turns the signals of the current gameplay state into plain lists that a test reads afterwards,
 * each entry stamped with its frame. One subscription lasts as long as the log and hears a state's
 * initialization; it then empties the lists and subscribes to that state's light, HUD and level.
 * The log must therefore exist before the state is initialized, and it holds the latest state's
 * entries only.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/SignalGuard.hpp"
#include "game/FingerState.hpp"
#include "game/ScreenLight.hpp"
#include "game/hud/HUD.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/challenge/Challenge.hpp"

namespace testsupport {

/// What a test's gameplay states showed, heard from their signals as the runner's recorder hears them:
/// flashes, HUD effects and messages, challenge events. Each new gameplay state starts a new log.
class GameplayLog final {
  public:
    struct Flash {
        long frame;
        std::uint32_t color;
        double seconds;
    };
    struct Event {
        long frame;
        std::string className, text1, text2;
    };
    struct Message {
        long frame;
        std::string text;
        std::uint32_t color;
    };
    struct ChallengeEvent {
        long frame;
        std::string event, className, instruction;
        double score, par, bonus;
    };

    /// `frames` is the test's frame count, read at each event.
    explicit GameplayLog(const long& frames) : frames_(frames) {
        game::FingerState::initialized().add(guard_, [this](game::FingerState& s) { begin(s); });
    }
    // The callbacks capture this, so a copy would not be the object they write to.
    GameplayLog(const GameplayLog&) = delete;
    GameplayLog& operator=(const GameplayLog&) = delete;

    std::vector<Flash> flashes;
    std::vector<Event> events;
    std::vector<Message> messages;
    std::vector<ChallengeEvent> challenges;

  private:
    void begin(game::FingerState& state) {
        // Released before the lists are emptied, so the previous state's late signals cannot land
        // among the new one's entries.
        stateGuard_.release();
        flashes.clear();
        events.clear();
        messages.clear();
        challenges.clear();
        // A state may have no light, and likewise no level; the matching list then stays empty.
        if (auto* light = state.screenLight())
            light->flashed.add(stateGuard_, [this](std::uint32_t c, double s) {
                flashes.push_back({frames_, c, s});
            });
        {
            auto& hud = state.headsUpDisplay();
            hud.eventShown.add(stateGuard_,
                               [this](const std::string& c, const std::string& a, const std::string& b) {
                                   events.push_back({frames_, c, a, b});
                               });
            hud.messageShown.add(stateGuard_, [this](const std::string& text, std::uint32_t c) {
                messages.push_back({frames_, text, c});
            });
        }
        if (const auto& level = state.level())
            level->challengeSignal.add(stateGuard_, [this](const game::Challenge& c, const std::string& e) {
                // The paid bonus is read only on "won"; other events record 0.
                challenges.push_back({frames_, e, c.className(), c.instruction(), c.score(), c.scorePar,
                                      e == "won" ? c.paidBonus() : 0.0});
            });
    }

    // A reference, so the counter must outlive the log.
    const long& frames_;
    eng::SignalGuard guard_;
    eng::SignalGuard stateGuard_;
};

}  // namespace testsupport
