/*
 * Turns danger markers into an ordered list of things to fire at and chooses the column to fire
 * from. What is marked now and what has lost its marker is kept between frames by watch, which has
 * to see a frame before firstTargets is asked about it. The other functions work from the given
 * senses alone. Returned pointers lead into senses.seen, so they last only as long as that vector
 * stays unchanged.
 */
#include "tests/support/PilotCatapults.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace testsupport {

namespace {

using Sight = PilotSenses::Sight;

bool onScreen(const PilotSenses& senses, const PilotSenses::Mark& mark) {
    return mark.x >= 0 && mark.x <= senses.width && mark.y >= 0 && mark.y <= senses.height;
}

}  // namespace

bool PilotCatapults::isCatapult(const Sight& s) {
    return s.className == "RobotoCatapult";
}

const Sight* PilotCatapults::under(const PilotSenses& senses, const PilotSenses::Mark& mark) {
    if (!onScreen(senses, mark)) return nullptr;
    // The marker sits on its thing: the enemy picture nearest its middle, of pictures it lies in (a catapult
    // before the door behind it) the one whose middle is nearest.
    const Sight* found = nullptr;
    // A picture exactly REACH away still counts: it fails the first test below but passes the tie,
    // as no middle has been measured yet.
    double nearest = REACH, nearestMiddle = std::numeric_limits<double>::max();
    for (const auto& s : senses.seen) {
        if (s.kind != Sight::Kind::Enemy || s.harmless) continue;
        const double d = s.distance(mark.x, mark.y);
        const double middle = std::hypot(s.centreX() - mark.x, s.centreY() - mark.y);
        if (d < nearest || (d == nearest && middle < nearestMiddle))
            nearest = d, nearestMiddle = middle, found = &s;
    }
    return found;
}

const Sight* PilotCatapults::marked(const PilotSenses& senses) {
    const Sight* best = nullptr;
    int bestCount = std::numeric_limits<int>::max();
    for (const auto& mark : senses.marks) {
        // Skipping equal counts as well means that the earlier of two markers with the same
        // countdown wins.
        if (mark.count >= bestCount) continue;
        if (const Sight* s = under(senses, mark)) best = s, bestCount = mark.count;
    }
    return best;
}

void PilotCatapults::watch(const PilotSenses& senses) {
    std::set<long> now;
    for (const auto& mark : senses.marks)
        if (const Sight* s = under(senses, mark)) now.insert(s->id);
    // An id marked at the last call and not at this one has lost its marker, so it is spent and no
    // longer listed as a catapult still loading. A marker that leaves the screen counts as lost
    // too.
    for (long id : marked_)
        if (!now.contains(id)) spent_.insert(id);
    marked_ = std::move(now);
    // Ids are never used again: forget the spent ones out of sight.
    std::erase_if(spent_, [&](long id) {
        return std::none_of(senses.seen.begin(), senses.seen.end(),
                            [id](const Sight& s) { return s.id == id; });
    });
}

std::vector<const Sight*> PilotCatapults::firstTargets(const PilotSenses& senses, double x, double y,
                                                       long kept) const {
    std::vector<std::pair<int, const Sight*>> marks;
    for (const auto& mark : senses.marks)
        if (const Sight* s = under(senses, mark)) marks.emplace_back(mark.count, s);
    // The one fired at stays first among equals: switching loses the time it takes to get under another.
    std::stable_sort(marks.begin(), marks.end(), [kept](const auto& a, const auto& b) {
        // With countdown 3 on thing 7, 2 on thing 9 and 3 on thing 4, and 4 kept, the order
        // becomes 9, 4, 7.
        if (a.first != b.first) return a.first < b.first;
        return a.second->id == kept && b.second->id != kept;
    });
    std::vector<const Sight*> out;
    // Two markers can sit on one thing. After the sort its first entry has the lowest countdown,
    // so the later ones are dropped.
    for (const auto& [count, s] : marks)
        if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    std::vector<const Sight*> loading;
    for (const auto& s : senses.seen)
        if (isCatapult(s) && s.solid && !spent_.contains(s.id) && !marked_.contains(s.id) &&
            std::find(out.begin(), out.end(), &s) == out.end())
            loading.push_back(&s);
    std::stable_sort(loading.begin(), loading.end(), [x, y](const Sight* a, const Sight* b) {
        return std::hypot(a->centreX() - x, a->centreY() - y) <
               std::hypot(b->centreX() - x, b->centreY() - y);
    });
    out.insert(out.end(), loading.begin(), loading.end());
    return out;
}

double PilotCatapults::clearColumn(const PilotSenses& senses, const Sight& target, double y,
                                   double shotSpeed) {
    const double middle = target.centreX();
    // A target 26 wide gives a half of 10, so 11 columns from 10 left of the middle to 10 right.
    // One 6 wide or less leaves just the middle.
    const double half = std::max(0.0, (target.right - target.left) / 2 - COLUMN_INSET);
    // Seconds the shots need to reach the target's lower edge, zero when the finger is already
    // above it. The speed must be greater than zero.
    const double climb = std::max(0.0, y - target.bottom) / shotSpeed;
    double best = middle, bestCost = std::numeric_limits<double>::max();
    for (double x = middle - half; x <= middle + half + 1e-9; x += COLUMN_STEP) {
        // The offset costs less than a half even at the edge (10 / 11 / 2 is about 0.45), so it
        // only decides between columns crossed equally often.
        double cost = std::abs(x - middle) / (half + 1) / 2;
        for (const auto& s : senses.seen) {
            if (s.kind != Sight::Kind::Enemy || s.harmless || s.id == target.id) continue;
            // Only what lies between the finger and the target can take its shots.
            if (s.bottom < target.bottom || s.top > y) continue;
            // Each sampled moment at which the thing covers the column adds one, so something
            // lingering there costs more than something passing through.
            for (double t = 0; t <= climb + COLUMN_AHEAD; t += COLUMN_AHEAD / 2) {
                const double left = s.left + s.vx * t - BOLT_SPREAD, right = s.right + s.vx * t + BOLT_SPREAD;
                if (x >= left && x <= right) cost += 1;
            }
        }
        if (cost < bestCost) bestCost = cost, best = x;
    }
    return best;
}

}  // namespace testsupport
