#include "tests/support/PilotSaucer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace testsupport {

namespace {

using Kind = PilotSenses::Sight::Kind;

// The dive: 2 s of spin-up after its sound, 1 s down, and a margin.
constexpr double kDiveOut = 3.4;
// A tune is over once no note came for this long (its notes are 1 s apart).
constexpr double kTuneOver = 1.4;
// Notes further apart than this begin a new tune.
constexpr double kNewTune = 3;
// Broken for 5 s, then 1 s getting up: the touches stop before the shield comes back.
constexpr double kSmashFor = 5.5;
// Frames a touch rests on a button or the cockpit: the contact begins in the frame after the touch.
constexpr long kHold = 2;
// Seconds ahead a moving button is touched at.
constexpr double kLead = 0.03;

bool is(const PilotSenses::Sight& s, const char* cls) {
    return s.className == cls;
}

}  // namespace

int PilotSaucer::colourOf(std::uint32_t tint) {
    const int r = static_cast<int>((tint >> 16) & 0xFF), g = static_cast<int>((tint >> 8) & 0xFF),
              b = static_cast<int>(tint & 0xFF);
    if (b > r && b > g) return 3;
    if (r == g) return 0;
    return g > r ? 1 : 2;
}

int PilotSaucer::colourOfSound(const std::string& name) {
    static const std::string prefix = "sfx_genius_sound_";
    if (name.rfind(prefix, 0) != 0) return -1;
    const auto colour = name.substr(prefix.size());
    if (colour == "yellow") return 0;
    if (colour == "green") return 1;
    if (colour == "red") return 2;
    if (colour == "blue") return 3;
    return -1;
}

void PilotSaucer::listen(const PilotSenses& senses) {
    for (const auto& s : senses.seen)
        if (is(s, "GeniusButton")) buttonsSeen_ = true;
    for (const auto& name : senses.heard) {
        if (name == "sfx_daddy_flying_saucer_spin" && buttonsSeen_) {
            outUntil_ = senses.time + kDiveOut;
            ++log_.dives;
        }
        const int colour = colourOfSound(name);
        // Its own touches sound the buttons too; two buttons of a colour sound together.
        if (colour < 0 || mode_ == Mode::Answer || mode_ == Mode::Smash || senses.time == lastNoteFrame_)
            continue;
        if (senses.time - lastNote_ > kNewTune) {
            tune_.clear();
            ++log_.tunes;
        }
        tune_.push_back(colour);
        log_.longestTune = std::max(log_.longestTune, tune_.size());
        lastNote_ = lastNoteFrame_ = senses.time;
        answered_ = false;
    }
}

PilotSenses PilotSaucer::forPilot(const PilotSenses& senses) const {
    PilotSenses out = senses;
    out.seen.clear();
    // Until its shield is up nothing of the saucer hurts: the finger may cross it to reach the catapults.
    const bool shielded = std::any_of(senses.seen.begin(), senses.seen.end(),
                                      [](const Sight& s) { return is(s, "DaddyFlyingSaucerShield"); });
    for (auto s : senses.seen) {
        if (!shielded && (is(s, "DaddyFlyingSaucer") || is(s, "DaddyHimself") ||
                          s.className.rfind("DaddyFlyingSaucerBase", 0) == 0))
            continue;
        if (is(s, "DaddyFlyingSaucerBaseShield") || is(s, "DaddyFlyingSaucerBaseEngines")) continue;
        if (is(s, "DaddyFlyingSaucerBaseGenius")) {
            // Its circle as an upright square: ground that switches the weapons off, and no harm.
            const double r = std::min(s.halfU, s.halfV);
            s.kind = Kind::Obstacle;
            s.ux = 1, s.uy = 0, s.spin = 0;
            s.halfU = s.halfV = r;
            s.left = s.cx - r, s.right = s.cx + r, s.top = s.cy - r, s.bottom = s.cy + r;
        } else if (is(s, "DaddyFlyingSaucer") || is(s, "DaddyHimself") || is(s, "DaddyFlyingSaucerShield") ||
                   is(s, "GeniusButton")) {
            // Avoided, never fired at: weapons do nothing to them.
            s.solid = false;
        }
        out.seen.push_back(std::move(s));
    }
    return out;
}

std::vector<PilotTouch> PilotSaucer::takeOver() {
    std::vector<PilotTouch> out;
    if (mode_ == Mode::Pilot && pilotDown_) out.push_back({PilotTouch::Verb::Up, x_, y_});
    pilotDown_ = false;
    return out;
}

PilotTouch PilotSaucer::down(double x, double y) {
    down_ = true;
    heldFrames_ = 0;
    x_ = x, y_ = y;
    return {PilotTouch::Verb::Down, x, y};
}

PilotTouch PilotSaucer::up() {
    down_ = false;
    heldFrames_ = 0;
    return {PilotTouch::Verb::Up, x_, y_};
}

std::vector<PilotTouch> PilotSaucer::decide(const PilotSenses& senses) {
    if (senses.playing) {
        if (lives_ >= 0 && senses.lives < lives_) log_.hurt.push_back(senses.time);
        lives_ = senses.lives;
    }
    listen(senses);
    Mode next = Mode::Pilot;
    if (senses.playing && senses.time < outUntil_)
        next = Mode::Out;
    else if (senses.playing && senses.time < smashUntil_)
        next = Mode::Smash;
    else if (senses.playing && (mode_ == Mode::Answer || (!answered_ && senses.time - lastNote_ > kTuneOver)))
        next = Mode::Answer;
    std::vector<PilotTouch> out;
    if (next != mode_) {
        out = takeOver();
        if (down_) out.push_back(up());
        if (next == Mode::Answer) next_ = 0;
        if (next == Mode::Pilot) pilot_ = Pilot{settings_};
        mode_ = next;
        return out;
    }
    switch (mode_) {
        case Mode::Pilot:
            for (const auto& t : pilot_.decide(forPilot(senses))) {
                if (t.verb == PilotTouch::Verb::Down) pilotDown_ = true;
                if (t.verb == PilotTouch::Verb::Up) pilotDown_ = false;
                x_ = t.x, y_ = t.y;
                out.push_back(t);
            }
            return out;
        case Mode::Out:
            return out;
        case Mode::Answer:
            return answer(senses);
        case Mode::Smash:
            return smash(senses);
    }
    return out;
}

std::vector<PilotTouch> PilotSaucer::answer(const PilotSenses& senses) {
    std::vector<PilotTouch> out;
    if (down_) {
        if (++heldFrames_ >= kHold) out.push_back(up());
        return out;
    }
    if (next_ >= tune_.size()) {
        // Answered: it breaks, or a miss lifted the finger and the next tune comes.
        answered_ = true;
        ++log_.answers;
        smashUntil_ = senses.time + kSmashFor;
        mode_ = Mode::Smash;
        return out;
    }
    const Sight* best = nullptr;
    double bestDistance = std::numeric_limits<double>::max();
    for (const auto& s : senses.seen) {
        if (!is(s, "GeniusButton") || colourOf(s.tint) != tune_[next_]) continue;
        if (s.cx < 4 || s.cx > senses.width - 4 || s.cy < 4 || s.cy > senses.height - 4) continue;
        const double d = std::hypot(s.cx - x_, s.cy - y_);
        if (d < bestDistance) bestDistance = d, best = &s;
    }
    if (!best) return out;
    ++next_;
    out.push_back(down(best->cx + best->vx * kLead, best->cy + best->vy * kLead));
    return out;
}

std::vector<PilotTouch> PilotSaucer::smash(const PilotSenses& senses) {
    std::vector<PilotTouch> out;
    if (down_) {
        if (++heldFrames_ >= kHold || !senses.fingerIn) out.push_back(up());
        return out;
    }
    const Sight* cockpit = nullptr;
    for (const auto& s : senses.seen) {
        if (is(s, "DaddyFlyingSaucerShield") && s.solid) return out;  // shielded: a miss, no touching
        if (is(s, "DaddyFlyingSaucer")) cockpit = &s;
    }
    if (!cockpit) return out;
    ++log_.cockpitTouches;
    out.push_back(down(cockpit->cx, cockpit->cy));
    return out;
}

}  // namespace testsupport
