/*
 * Keeps one frame's ground rectangles as stones and answers where a finger may stand, now or a
 * moment ahead. The constructor or near() fills the list; the queries read it without changing it
 * and, instead of moving the stones, shift the asked point back by a stone's velocity times t.
 * bears() rests on onStone(), which it asks about nine points round the finger.
 */
#include "tests/support/PilotTiles.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace testsupport {

namespace {

// Two touching tiles' stones meet edge to edge; a point on the seam is on both within this slack.
constexpr double kSeamSlack = 0.25;
// The directions round a point in which its margin of stone is looked for.
constexpr double kDiagonal = 0.7071;
constexpr std::array<std::array<double, 2>, 9> kProbes = {{{0, 0},
                                                           {1, 0},
                                                           {-1, 0},
                                                           {0, 1},
                                                           {0, -1},
                                                           {kDiagonal, kDiagonal},
                                                           {kDiagonal, -kDiagonal},
                                                           {-kDiagonal, kDiagonal},
                                                           {-kDiagonal, -kDiagonal}}};

}  // namespace

PilotTiles::PilotTiles(const PilotSenses& senses, double reach) {
    for (const auto& s : senses.ground) {
        // Drops a tile that lies wholly beyond the reach: with a reach of 40, a right edge at -41
        // is out and one at -40 stays.
        if (s.right < -reach || s.left > senses.width + reach || s.bottom < -reach ||
            s.top > senses.height + reach)
            continue;
        stones_.push_back({s.left, s.top, s.right, s.bottom, s.vx, s.vy});
    }
}

PilotTiles PilotTiles::near(Spot at, double radius) const {
    PilotTiles out;
    // Tests the tiles where they stand at time 0, so the radius must leave room for their drift.
    for (const auto& s : stones_)
        if (at.x > s.left - radius && at.x < s.right + radius && at.y > s.top - radius &&
            at.y < s.bottom + radius)
            out.stones_.push_back(s);
    return out;
}

bool PilotTiles::onStone(Spot p, double t) const {
    return std::any_of(stones_.begin(), stones_.end(), [&](const Stone& s) {
        // With vx 20 and t 0.5, a point at x 110 is tested as x 100.
        const double x = p.x - s.vx * t, y = p.y - s.vy * t;
        return x >= s.left - kSeamSlack && x <= s.right + kSeamSlack && y >= s.top - kSeamSlack &&
               y <= s.bottom + kSeamSlack;
    });
}

bool PilotTiles::bears(Spot p, double t, double margin) const {
    return std::all_of(kProbes.begin(), kProbes.end(), [&](const auto& d) {
        return onStone({p.x + d[0] * margin, p.y + d[1] * margin}, t);
    });
}

std::vector<PilotTiles::Spot> PilotTiles::footholds(Spot goal, double margin) const {
    std::vector<Spot> out;
    out.reserve(stones_.size() * 2);
    for (const auto& s : stones_) {
        // A narrower stone would give std::clamp a low bound above its high one, which is
        // undefined.
        if (s.right - s.left < 2 * margin || s.bottom - s.top < 2 * margin) continue;
        out.push_back({std::clamp(goal.x, s.left + margin, s.right - margin),
                       std::clamp(goal.y, s.top + margin, s.bottom - margin)});
        out.push_back({(s.left + s.right) / 2, (s.top + s.bottom) / 2});
    }
    return out;
}

}  // namespace testsupport
