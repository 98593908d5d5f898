/*
 * Turns each frame's senses into touches: it first lifts an earlier button touch, then hands the
 * frame to the level's player or looks for a button. wanted() picks the label from the screen and
 * the progress flags, touch() waits for that button to settle, and pressed() logs it and moves the
 * flags on. decide() relies on seeing the frames in order, since stillness, looking and retry
 * times are differences of frame numbers kept between calls.
 */
#include "tests/support/PilotMenus.hpp"

#include <utility>

namespace testsupport {

PilotMenus::PilotMenus(std::map<std::string, PilotHost::Brain> players, PilotHost::Brain others)
    : PilotMenus(std::move(players), std::move(others), Settings{}) {}

PilotMenus::PilotMenus(std::map<std::string, PilotHost::Brain> players, PilotHost::Brain others,
                       Settings settings)
    : players_(std::move(players)), others_(std::move(others)), settings_(std::move(settings)) {}

std::vector<PilotTouch> PilotMenus::decide(const PilotSenses& senses) {
    std::vector<PilotTouch> out;
    // A button touch lasts until the next call; its Up goes out first, at the point of its Down,
    // ahead of this frame's other touches.
    if (down_) {
        out.push_back({PilotTouch::Verb::Up, downX_, downY_});
        down_ = false;
    }
    // In a level the eyes name no screen while it is in play.
    const std::string screen = senses.playing ? "FingerState" : senses.screen;
    if (screen != screen_) {
        screen_ = screen;
        screenSince_ = senses.frame;
        watched_.clear();
        if (screen == "AppCredits") log_.creditsSeen = true;
    }
    if (!senses.level.empty() && senses.level != level_) {
        log_.levels.push_back(senses.level);
        // One level leads straight into the next (the prologue into the Ruins): its player's touch ends
        // there, and the next player begins with the finger up.
        if (playerDown_) out.push_back({PilotTouch::Verb::Up, senses.fingerX, senses.fingerY});
        playerDown_ = false;
    }
    // Empty outside a gameplay state, so the same level entered again after a menu is logged
    // again.
    level_ = senses.level;
    if (screen == "FingerState" && !senses.results && !senses.gameOver) {
        auto touches = play(senses);
        out.insert(out.end(), touches.begin(), touches.end());
        return out;
    }
    const auto text = wanted(senses);
    if (text.empty()) return out;
    auto touches = touch(senses, text);
    out.insert(out.end(), touches.begin(), touches.end());
    return out;
}

std::string PilotMenus::wanted(const PilotSenses& senses) const {
    // With lookFor 128 and settle 32, a picker first seen at frame 1000 has "Back" wanted from
    // 1128 and touched at 1160 at the earliest.
    const long shown = senses.frame - screenSince_;
    if (screen_ == "MainMenu") {
        if (!begun_ || (log_.creditsSeen && !lookedBack_)) return "Play";
        return "Exit Game";
    }
    if (screen_ == "AppPlay") {
        if (!begun_) return settings_.firstLevel;
        return shown >= settings_.lookFor ? "Back" : "";
    }
    if (screen_ == "FingerState") {
        if (senses.results) return "Continue";
        if (senses.gameOver) {
            for (const auto& c : senses.controls)
                if (c.type == "button" && c.text == "Zav wins...") return c.text;
            return "Give up";
        }
        return "";
    }
    if (screen_ == "AppCredits") return shown >= settings_.lookFor ? "Back" : "";
    // Options, high scores: back to where the way goes on.
    return screen_.empty() ? "" : "Back";
}

std::vector<PilotTouch> PilotMenus::play(const PilotSenses& senses) {
    const auto found = players_.find(senses.level);
    const auto& player = found != players_.end() ? found->second : others_;
    // An empty std::function throws when called. An empty player in the map does not fall back to
    // `others_`.
    if (!player) return {};
    auto touches = player(senses);
    // The last touch decides; an empty list leaves the state as it was.
    for (const auto& t : touches) playerDown_ = t.verb != PilotTouch::Verb::Up;
    return touches;
}

std::vector<PilotTouch> PilotMenus::touch(const PilotSenses& senses, const std::string& text) {
    const Control* control = nullptr;
    for (const auto& c : senses.controls)
        if ((c.type == "button" || c.type == "icon") && c.text == text) {
            control = &c;
            break;
        }
    if (!control) {
        watched_.clear();
        return {};
    }
    const bool same = watched_ == text && control->x == last_.x && control->y == last_.y &&
                      control->w == last_.w && control->h == last_.h;
    // Any change of the box, or a button faded or disabled, starts the wait again.
    if (!same || control->alpha < 1 || !control->enabled) stillSince_ = senses.frame;
    watched_ = text;
    last_ = *control;
    if (senses.frame - stillSince_ < settings_.settle) return {};
    // Shared by all buttons, so it also spaces touches on different screens.
    if (senses.frame - lastPress_ < settings_.retryAfter) return {};
    pressed(senses, text);
    down_ = true;
    downX_ = control->centreX();
    downY_ = control->centreY();
    return {{PilotTouch::Verb::Down, downX_, downY_}};
}

void PilotMenus::pressed(const PilotSenses& senses, const std::string& text) {
    lastPress_ = senses.frame;
    Press press{.frame = senses.frame, .screen = screen_, .text = text};
    for (const auto& c : senses.controls)
        if (c.type == "label" && c.alpha > 0) press.labels.push_back(c.text);
    log_.presses.push_back(std::move(press));
    if (screen_ == "FingerState" && senses.gameOver) log_.gaveUp = true;
    if (screen_ == "AppPlay") {
        // Tested before begun_ is set: the first touch in the picker must not count as the look
        // back, or "Exit Game" would follow the credits at once.
        if (begun_) lookedBack_ = true;
        begun_ = true;
    }
}

}  // namespace testsupport
