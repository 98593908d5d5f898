#include "tests/support/Pilot.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "tests/support/PilotCatapults.hpp"

namespace testsupport {

namespace {

using Kind = PilotSenses::Sight::Kind;

// The avatar's body: a circle below the touch point.
constexpr double kBodyRadius = 3;
constexpr double kBodyBelow = 3;
// Beyond this many pixels past the margin a thing adds no danger.
constexpr double kSoftZone = 10;
// The moments ahead at which moving things are looked at.
constexpr std::array<double, 7> kAhead = {0, 0.05, 0.1, 0.15, 0.2, 0.25, 0.35};
// A touch that has not entered the world after this many frames is lifted and made again.
constexpr long kEnterFrames = 20;
// Frames between two presses on the buttons of a stopped game, so one press is read before the next.
constexpr long kChoicePause = 30;
// Contact closer than this in time makes the pilot lift the finger rather than slide.
constexpr double kEscapeTime = 0.1;
// A touch-down point must stay untouched this long.
constexpr double kTouchDownTime = 0.25;
// Danger weighs this many slide steps of distance to the goal.
constexpr double kDangerWeight = 20;
// Resting on a prop or an altar's base switches the weapons off: worth a few steps of detour.
constexpr double kObstacleCost = 3;
// The grid of touch-down points, and the keep-out of the pause button in the top-right corner.
constexpr double kGrid = 8;
constexpr double kEdge = 6;
constexpr double kTopEdge = 26;
constexpr double kPauseCorner = 24;
// A marked thing's fire point further than this from the finger is reached by lifting and touching down
// again at a clear point within kHopTo of it, rather than by sliding.
constexpr double kHopFrom = 40;
constexpr double kHopTo = 16;
// Or at a point under the target's middle (this far in from its sides), down to this far below the fire
// point.
constexpr double kHopInset = 3;
constexpr double kHopBelow = 60;
// The hold weapon's shots climb at about this speed: the aim leads a moving target by it.
constexpr double kShotSpeed = 300;
// Own shots climbing faster than this tell the weapon's spread; below this slope they fly straight.
constexpr double kClimbing = 50;
constexpr double kStraight = 0.08;
// A slide's step that leaves the stone's margin a moment on costs this many steps: the tile is moving away.
constexpr double kEdgeCost = 4;
// On burning ground the finger fires from stone this near the aim point's column and this far below the
// target at least.
constexpr double kColumn = 3;
constexpr double kBelowTarget = 12;
// A mole may come out of an empty hole under the finger: resting that near its middle costs as many steps.
constexpr double kHoleReach = 15;
constexpr double kHoleCost = 60;
// Frames between two looks for a tile worth a hop.
constexpr long kHopEvery = 8;

// Distance from the avatar's body at touch point (x, y) to the thing's picture in t seconds.
double gap(const PilotSenses::Sight& s, double x, double y, double t) {
    return s.distance(x, y + kBodyBelow, t) - kBodyRadius;
}

bool inside(const PilotSenses::Sight& s, double x, double y) {
    return s.contains(x, y);
}

}  // namespace

Pilot::Pilot() : Pilot(Settings{}) {}

Pilot::Pilot(Settings settings) : settings_(settings) {}

std::vector<PilotTouch> Pilot::decide(const PilotSenses& senses) {
    // On burning ground the tiles leave little room: a beam at rest must not close one off.
    const bool burning = settings_.keepToTiles && senses.unsafeGround;
    if (!settings_.ignoreFadedOut && !burning) return decideOn(senses);
    PilotSenses seen = senses;
    std::erase_if(seen.seen, [](const Sight& s) { return !s.solid && s.opacity <= 0; });
    return decideOn(seen);
}

std::vector<PilotTouch> Pilot::decideOn(const PilotSenses& senses) {
    if (senses.time > lastTime_) dt_ = (senses.time - lastTime_) / std::max(1L, senses.frame - lastFrame_);
    lastTime_ = senses.time;
    lastFrame_ = senses.frame;
    floor_.reset();
    if (settings_.keepToTiles && senses.unsafeGround) floor_.emplace(senses);
    std::vector<PilotTouch> out;
    if (!senses.playing) {
        tapPhase_ = TapPhase::None;
        if (down_) {
            out.push_back(lift());
        } else if (auto choice = chooseChoice(senses);
                   choice && senses.frame - lastChoiceFrame_ >= kChoicePause) {
            lastChoiceFrame_ = senses.frame;
            // A press and its release in one gap: the button acts on the release.
            out.push_back({PilotTouch::Verb::Down, choice->x, choice->y});
            out.push_back({PilotTouch::Verb::Up, choice->x, choice->y});
            ++log_.choices;
        }
        return out;
    }
    if (down_ && senses.fingerIn) {
        ++log_.framesIn;
        entered_ = true;
    }
    if (down_ && !senses.fingerIn && entered_ && tapPhase_ == TapPhase::None) {
        // Thrown out by a hit: the touch must end before a new one enters.
        ++log_.thrownOut;
        out.push_back(lift());
        return out;
    }
    watchOwnShots(senses);
    if (down_ && !entered_ && senses.frame - downFrame_ > kEnterFrames && tapPhase_ == TapPhase::None) {
        // The touch went down while the game stood still (a hit's freeze): it never entered; touch again.
        out.push_back(lift());
        return out;
    }
    if (auto along = playAlong(senses)) return *along;
    if (floor_ && braceForPunch(senses)) {
        ++log_.framesBraced;
        if (down_) out.push_back(lift());
        return out;
    }
    const Goal goal = chooseGoal(senses);
    watchTarget(senses, goal);
    if (auto tap = tapAtBoss(senses, goal)) {
        out.push_back(*tap);
        return out;
    }
    if (!down_) {
        if (auto p = touchDownPoint(senses, goal)) out.push_back(press(senses, *p));
        return out;
    }
    if (hopUnderCatapult(senses, goal)) {
        out.push_back(lift());
        return out;
    }
    if (goal.button && inside(*goal.button, at_.x, at_.y)) ++log_.framesOnButtons;
    return slide(senses, goal);
}

std::optional<PilotSenses::Choice> Pilot::chooseChoice(const PilotSenses& senses) const {
    if (senses.choices.empty()) return std::nullopt;
    for (const auto& wanted : settings_.preferredChoices)
        for (const auto& c : senses.choices)
            if (c.label == wanted) return c;
    return senses.choices.front();
}

bool Pilot::listed(const std::vector<std::string>& names, const Sight& s) {
    return std::find(names.begin(), names.end(), s.className) != names.end();
}

bool Pilot::hazard(const Sight& s) const {
    return ((s.kind == Kind::Enemy && !s.harmless) || s.kind == Kind::EnemyShot) &&
           !listed(settings_.harmlessClasses, s);
}

std::optional<std::vector<PilotTouch>> Pilot::playAlong(const PilotSenses& senses) {
    if (settings_.touchWhenFlashing.empty()) return std::nullopt;
    const Sight* seen = nullptr;
    for (const auto& s : senses.seen) {
        if (!listed(settings_.touchWhenFlashing, s)) continue;
        seen = &s;
        // Flashing on its way down (a returned one flies up and may still fade from its last flash).
        if (!s.flashing || s.vy <= 0 || s.framesSeen < 2) continue;
        // Where it will be a frame on: a touch that begins there meets it.
        const Point p{s.centreX() + s.vx * dt_, s.centreY() + s.vy * dt_};
        if (p.x < kEdge || p.x > senses.width - kEdge || p.y < 0 || p.y > senses.height - kEdge) continue;
        // Not where an enemy lies: wait for it to come clear.
        if (touches(senses, p, kEscapeTime)) continue;
        // Only a contact that begins once it can be touched counts: a finger down (too early, or beside it)
        // lifts, and touches again in the next gap.
        std::vector<PilotTouch> out;
        if (down_) {
            out.push_back(lift());
            return out;
        }
        ++log_.flashTouches;
        out.push_back(press(senses, p));
        return out;
    }
    if (!seen) return std::nullopt;
    std::vector<PilotTouch> out;
    if (down_) out.push_back(lift());
    return out;
}

Pilot::Goal Pilot::chooseGoal(const PilotSenses& senses) {
    Goal goal;
    const Point from = down_ ? at_ : Point{senses.width / 2, senses.height * 0.8};
    // A button waits; a marked thing's rocket does not.
    const bool alarmed = settings_.cancelSpiritAttacks && PilotCatapults::marked(senses);
    if (settings_.chargeAltars && !alarmed) {
        double best = std::numeric_limits<double>::max();
        for (const auto& s : senses.seen) {
            if (s.kind != Kind::AltarButton || !onScreen(senses, {s.centreX(), s.centreY()})) continue;
            // Over the lava a button cannot be reached.
            if (floor_ && !floor_->bears({s.centreX(), s.centreY()}, dt_, 1)) continue;
            const double d = std::hypot(s.centreX() - from.x, s.centreY() - from.y);
            if (d < best) best = d, goal.button = &s;
        }
        if (goal.button) {
            goal.at = {goal.button->centreX(), goal.button->centreY()};
            return goal;
        }
    }
    goal.target = chooseTarget(senses);
    if (goal.target) goal.at = aimPoint(senses, *goal.target);
    if (goal.target && floor_) goal.at = stoneBelow(senses, *goal.target, goal.at);
    if (!goal.target) goal.at = down_ ? at_ : from;
    return goal;
}

void Pilot::watchOwnShots(const PilotSenses& senses) {
    std::vector<double> slopes;
    for (const auto& s : senses.seen)
        if (s.kind == Kind::OwnShot && s.framesSeen > 2 && s.vy < -kClimbing)
            slopes.push_back(std::abs(s.vx / s.vy));
    if (slopes.empty()) return;
    std::sort(slopes.begin(), slopes.end());
    spread_ = slopes[slopes.size() / 2];
}

Pilot::Point Pilot::aimPoint(const PilotSenses& senses, const Sight& t) const {
    const double top = std::clamp(t.bottom + settings_.standOff, kTopEdge, senses.height - kEdge);
    // A weapon whose shots fan out hits with its side streams: the finger stands off to one side, by the
    // spread times the shots' rise to the target (-1 left, +1 right).
    const auto beside = [&](double x, double y, double sign) {
        return spread_ > kStraight ? x + sign * spread_ * std::max(0.0, y - t.centreY()) : x;
    };
    const auto nearerSide = [&](double x, double y) {
        return std::abs(beside(x, y, -1) - at_.x) <= std::abs(beside(x, y, 1) - at_.x) ? -1.0 : 1.0;
    };
    // Below whatever machine hangs under the target: the finger cannot sit in it.
    const auto lowered = [&](double x, double y) {
        const auto blocked = [&](double py) {
            return std::any_of(senses.seen.begin(), senses.seen.end(), [&](const Sight& s) {
                return s.kind == Kind::Enemy && !s.harmless &&
                       gap(s, x, py, 0) < settings_.margin + kSoftZone / 2;
            });
        };
        while (blocked(y) && y < senses.height) y += kGrid / 2;
        return y;
    };
    const auto clampX = [&](double x) { return std::clamp(x, kEdge, senses.width - kEdge); };
    if (!(settings_.cancelSpiritAttacks && t.id == firstId_)) {
        const double led = t.centreX() + t.vx * std::max(0.0, top - t.centreY()) / kShotSpeed;
        const double x = clampX(beside(led, top, nearerSide(led, top)));
        return {x, lowered(x, top)};
    }
    // A catapult must be hit in time: fire up the column the fewest others cross (a side stream's, for a
    // fanning weapon: straight under it both streams pass it by). The nearer side first; the other when
    // something hangs lower there (a line of robots walking down beside the catapult).
    // Leading a thing that runs sideways (a runaway man) by the shots' climb.
    const auto column = [&](double y) {
        return PilotCatapults::clearColumn(senses, t, y, kShotSpeed) +
               t.vx * std::max(0.0, y - t.centreY()) / kShotSpeed;
    };
    const double nearer = nearerSide(column(top), top);
    Point best{0, std::numeric_limits<double>::max()};
    for (double sign : {nearer, -nearer}) {
        double x = clampX(beside(column(top), top, sign));
        double y = lowered(x, top);
        if (y != top) {
            x = clampX(beside(column(y), y, sign));
            y = lowered(x, y);
        }
        if (y < best.y) best = {x, y};
        if (spread_ <= kStraight) break;
    }
    return best;
}

const PilotSenses::Sight* Pilot::chooseTarget(const PilotSenses& senses) {
    // Something low on the screen cannot be fired at from below: it is only avoided.
    auto aimable = [&](const Sight& s) {
        return s.kind == Kind::Enemy && !listed(settings_.neverTarget, s) && s.bottom > 0 &&
               s.top < senses.height && s.right > 0 && s.left < senses.width &&
               aimPoint(senses, s).y <= senses.height - kEdge;
    };
    for (const auto& s : senses.seen)
        if (s.kind == Kind::Enemy && s.flashing) hurt_[s.id] = senses.time;
    std::erase_if(ignored_, [&](const auto& entry) { return entry.second <= senses.time; });
    std::erase_if(hurt_, [&](const auto& entry) { return entry.second < senses.time - settings_.ignoreFor; });
    const auto lastResort = [&](const Sight& s) {
        return std::find(settings_.lastResort.begin(), settings_.lastResort.end(), s.className) !=
               settings_.lastResort.end();
    };
    const bool others = std::any_of(senses.seen.begin(), senses.seen.end(), [&](const Sight& s) {
        return aimable(s) && !lastResort(s) && !ignored_.contains(s.id);
    });
    const auto allowed = [&](const Sight& s) { return !others || !lastResort(s); };
    const Point from = down_ ? at_ : Point{senses.width / 2, senses.height * 0.8};
    firstId_ = 0;
    if (settings_.cancelSpiritAttacks) {
        catapults_.watch(senses);
        for (const Sight* first : catapults_.firstTargets(senses, from.x, from.y, targetId_)) {
            // Aimed at as the first target is, from its own column.
            firstId_ = first->id;
            if (!aimable(*first)) {
                firstId_ = 0;
                continue;
            }
            if (first->id != targetId_) unhurt_ = 0;
            targetId_ = first->id;
            if (catapults_.isMarked(first->id)) ++log_.framesOnMarked;
            return first;
        }
    }
    for (const auto& s : senses.seen)
        if (s.id == targetId_ && s.solid && aimable(s) && allowed(s) && !ignored_.contains(s.id)) return &s;
    unhurt_ = 0;
    const Sight* best = nullptr;
    double bestDistance = std::numeric_limits<double>::max();
    // The nearest of those seen hurt lately, else the nearest that can be hit now, else the nearest to wait
    // under.
    enum class Pick { Hurt, Solid, Any };
    for (Pick pick : {Pick::Hurt, Pick::Solid, Pick::Any}) {
        for (const auto& s : senses.seen) {
            if ((pick != Pick::Any && !s.solid) || (pick == Pick::Hurt && !hurt_.contains(s.id))) continue;
            if (ignored_.contains(s.id) || !aimable(s) || !allowed(s)) continue;
            const double d = std::hypot(s.centreX() - from.x, s.centreY() - from.y);
            if (d < bestDistance) bestDistance = d, best = &s;
        }
        if (best) break;
    }
    targetId_ = best && best->solid ? best->id : 0;
    return best;
}

void Pilot::watchTarget(const PilotSenses& senses, const Goal& goal) {
    const auto* t = goal.target;
    if (!t || !t->solid || !down_ || !senses.fingerIn || !senses.holdWeapon) return;
    if (t->flashing) {
        unhurt_ = 0;
        return;
    }
    // Only while the finger is where it fires from.
    if (std::hypot(at_.x - goal.at.x, at_.y - goal.at.y) > settings_.standOff / 2) return;
    unhurt_ += dt_;
    if (unhurt_ < settings_.unhurtFor) return;
    ignored_[t->id] = senses.time + settings_.ignoreFor;
    targetId_ = 0;
    unhurt_ = 0;
}

double Pilot::danger(const PilotSenses& senses, Point p) const {
    const double reach = settings_.margin + kSoftZone;
    double sum = 0;
    for (const auto& s : senses.seen) {
        if (!hazard(s)) continue;
        for (double t : kAhead) {
            if (t > settings_.lookAhead) break;
            const double d = gap(s, p.x, p.y, t);
            if (d < reach) sum += (reach - d) / reach / (1 + 5 * t);
        }
    }
    return sum;
}

bool Pilot::touches(const PilotSenses& senses, Point p, double seconds) const {
    for (const auto& s : senses.seen) {
        if (!hazard(s)) continue;
        for (double t : kAhead) {
            if (t > seconds) break;
            if (gap(s, p.x, p.y, t) <= settings_.margin / 2) return true;
        }
    }
    return false;
}

bool Pilot::clear(const PilotSenses& senses, Point p, const Sight* button) const {
    // On the button charged, its altar's base around it does not count.
    const bool onButton = button && inside(*button, p.x, p.y);
    return std::none_of(senses.seen.begin(), senses.seen.end(), [&](const Sight& s) {
        if (&s == button || s.kind == Kind::OwnShot || s.kind == Kind::Hole || (onButton && !hazard(s)))
            return false;
        return inside(s, p.x, p.y);
    });
}

bool Pilot::onScreen(const PilotSenses& senses, Point p) const {
    if (p.x < kEdge || p.x > senses.width - kEdge || p.y < kTopEdge || p.y > senses.height - kEdge)
        return false;
    return !(p.x > senses.width - kPauseCorner && p.y < kPauseCorner);
}

std::optional<Pilot::Point> Pilot::touchDownPoint(const PilotSenses& senses, const Goal& goal) const {
    std::optional<Point> best;
    double bestCost = std::numeric_limits<double>::max();
    auto consider = [&](Point p) {
        if (!onScreen(senses, p) || (floor_ && !canLand(p)) || !clear(senses, p, goal.button) ||
            touches(senses, p, kTouchDownTime))
            return;
        const double cost = kDangerWeight * danger(senses, p) +
                            std::hypot(p.x - goal.at.x, p.y - goal.at.y) / kGrid + holes(senses, p);
        if (cost < bestCost) bestCost = cost, best = p;
    };
    consider(goal.at);
    if (floor_) {
        for (const auto& p : floor_->footholds({goal.at.x, goal.at.y}, settings_.tileLanding))
            consider({p.x, p.y});
        return best;
    }
    for (double y = kTopEdge; y <= senses.height - kEdge; y += kGrid)
        for (double x = kEdge; x <= senses.width - kEdge; x += kGrid) consider({x, y});
    return best;
}

std::optional<PilotTouch> Pilot::tapAtBoss(const PilotSenses& senses, const Goal& goal) {
    switch (tapPhase_) {
        case TapPhase::Lifted:
            if (touches(senses, at_, kTouchDownTime) || !clear(senses, at_, nullptr) ||
                (floor_ && !canLand(at_))) {
                tapPhase_ = TapPhase::None;
                return std::nullopt;
            }
            tapPhase_ = TapPhase::Pressed;
            return press(senses, at_);
        case TapPhase::Pressed:
            // Released within a frame of the press: a tap.
            tapPhase_ = TapPhase::None;
            lastTap_ = senses.time;
            ++log_.taps;
            return lift();
        case TapPhase::None:
            break;
    }
    if (!settings_.tapBosses || !senses.bossBar || senses.tapCharges <= 0 || !down_ || !senses.fingerIn)
        return std::nullopt;
    if (!goal.target || !goal.target->solid || senses.time - lastTap_ < settings_.tapPause)
        return std::nullopt;
    const auto& t = *goal.target;
    const double halfWidth = std::max(6.0, (t.right - t.left) / 2);
    if (std::abs(t.centreX() - at_.x) > halfWidth || t.bottom > at_.y) return std::nullopt;
    if (!clear(senses, at_, nullptr) || touches(senses, at_, kTouchDownTime)) return std::nullopt;
    if (floor_ && !canLand(at_)) return std::nullopt;
    tapPhase_ = TapPhase::Lifted;
    return lift();
}

bool Pilot::hopUnderCatapult(const PilotSenses& senses, const Goal& goal) {
    if (!settings_.cancelSpiritAttacks || !goal.target || !catapults_.isMarked(goal.target->id) ||
        !senses.fingerIn)
        return false;
    const auto& t = *goal.target;
    const double far = std::hypot(at_.x - goal.at.x, at_.y - goal.at.y);
    if (far <= kHopFrom) return false;
    // Near the fire point, or anywhere below the target's middle within reach of its shots.
    const auto fires = [&](Point q) {
        return std::abs(q.x - t.centreX()) <= std::max(2.0, (t.right - t.left) / 2 - kHopInset) &&
               q.y > t.bottom && q.y <= goal.at.y + kHopBelow;
    };
    if (fires(at_)) return false;
    const auto p = touchDownPoint(senses, goal);
    if (!p || (std::hypot(p->x - goal.at.x, p->y - goal.at.y) > kHopTo && !fires(*p))) return false;
    ++log_.hops;
    return true;
}

std::vector<PilotTouch> Pilot::slide(const PilotSenses& senses, const Goal& goal) {
    std::vector<PilotTouch> out;
    if (floor_ && hopPays(senses, goal)) {
        ++log_.tileHops;
        out.push_back(lift());
        return out;
    }
    const double step = settings_.speed * dt_;
    std::optional<PilotTiles> floor;
    if (floor_) floor = floor_->near({at_.x, at_.y}, step + settings_.tileFooting + 2);
    Point best = at_;
    double bestCost = std::numeric_limits<double>::max();
    auto cost = [&](Point p) {
        double c = kDangerWeight * danger(senses, p) + std::hypot(p.x - goal.at.x, p.y - goal.at.y) / step;
        // The altar's base holds the button charged: no detour around it.
        if (goal.button && inside(*goal.button, p.x, p.y)) return c;
        for (const auto& s : senses.seen)
            if (s.kind == Kind::Obstacle && inside(s, p.x, p.y)) c += kObstacleCost;
        if (floor && !floor->bears({p.x, p.y}, kTouchDownTime, settings_.tileFooting)) c += kEdgeCost;
        return c + holes(senses, p);
    };
    auto consider = [&](Point p) {
        if (!onScreen(senses, p) || (floor && !canStep(*floor, p))) return;
        const double c = cost(p);
        if (c < bestCost) bestCost = c, best = p;
    };
    consider(at_);
    // Straight at the goal when it is within a step, then sixteen headings at three lengths.
    if (std::hypot(goal.at.x - at_.x, goal.at.y - at_.y) <= step) consider(goal.at);
    for (int i = 0; i < 16; ++i) {
        const double a = i * std::numbers::pi / 8;
        for (double f : {1.0, 0.5, 0.25})
            consider({at_.x + std::cos(a) * step * f, at_.y + std::sin(a) * step * f});
    }
    if (bestCost == std::numeric_limits<double>::max()) {
        // No step stays on stone: off the tile before it goes.
        ++log_.tileLifts;
        out.push_back(lift());
        return out;
    }
    if (touches(senses, best, kEscapeTime)) {
        ++log_.escapes;
        out.push_back(lift());
        return out;
    }
    if (best.x != at_.x || best.y != at_.y) {
        at_ = best;
        out.push_back({PilotTouch::Verb::Move, best.x, best.y});
    }
    return out;
}

Pilot::Point Pilot::stoneBelow(const PilotSenses& senses, const Sight& target, Point aim) const {
    if (floor_->bears({aim.x, aim.y}, dt_, settings_.tileFooting)) return aim;
    const Point from = down_ ? at_ : aim;
    Point best = aim;
    double bestCost = std::numeric_limits<double>::max();
    for (const auto& p : floor_->footholds({aim.x, aim.y}, settings_.tileLanding)) {
        if (std::abs(p.x - aim.x) > kColumn || p.y < target.bottom + kBelowTarget ||
            p.y > senses.height - kEdge)
            continue;
        const double cost = std::abs(p.y - aim.y) + std::hypot(p.x - from.x, p.y - from.y) / 2;
        if (cost < bestCost) bestCost = cost, best = {p.x, p.y};
    }
    return best;
}

bool Pilot::braceForPunch(const PilotSenses& senses) {
    const auto seen = [&](const char* look) {
        return std::any_of(senses.seen.begin(), senses.seen.end(),
                           [&](const Sight& s) { return s.className == look; });
    };
    if (!seen("DaddyHandFist")) {
        punched_ = false;
        return false;
    }
    if (seen("PowerPunch")) punched_ = true;
    return !punched_;
}

double Pilot::holes(const PilotSenses& senses, Point p) const {
    double c = 0;
    for (const auto& s : senses.seen)
        if (s.kind == Kind::Hole &&
            std::hypot(p.x - s.centreX(), p.y + kBodyBelow - s.centreY()) < kHoleReach)
            c += kHoleCost;
    return c;
}

bool Pilot::canLand(Point p) const {
    return floor_->bears({p.x, p.y}, dt_, settings_.tileLanding) &&
           floor_->onStone({p.x, p.y}, kTouchDownTime);
}

bool Pilot::canStep(const PilotTiles& floor, Point p) const {
    return floor.bears({p.x, p.y}, dt_, settings_.tileFooting) &&
           floor.onStone({(p.x + at_.x) / 2, (p.y + at_.y) / 2}, dt_);
}

bool Pilot::hopPays(const PilotSenses& senses, const Goal& goal) const {
    if (senses.frame % kHopEvery != 0) return false;
    const double from = std::hypot(at_.x - goal.at.x, at_.y - goal.at.y);
    if (from < settings_.tileHop) return false;
    const auto p = touchDownPoint(senses, goal);
    return p && std::hypot(p->x - goal.at.x, p->y - goal.at.y) + settings_.tileHop < from;
}

PilotTouch Pilot::press(const PilotSenses& senses, Point p) {
    down_ = true;
    entered_ = false;
    downFrame_ = senses.frame;
    at_ = p;
    ++log_.downs;
    return {PilotTouch::Verb::Down, p.x, p.y};
}

PilotTouch Pilot::lift() {
    down_ = false;
    return {PilotTouch::Verb::Up, at_.x, at_.y};
}

}  // namespace testsupport
