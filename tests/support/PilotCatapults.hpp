#pragma once

#include <set>
#include <vector>

#include "tests/support/PilotSenses.hpp"

namespace testsupport {

/// What a player learns of the catapult robots' spirit attacks. A loaded catapult shows a danger marker, four
/// corners closing in on it over a countdown, under a looping alarm; at zero a rocket grows over the screen
/// and strikes the avatar wherever it is: no dodge and no lift avoids it. Only hurting the catapult while the
/// countdown runs cancels it ("Cancel!"). So the marked thing is fired at before anything else, the one with
/// the least time left first, and a catapult that has not loaded yet comes next: killed first, it never does.
/// One whose marker went (cancelled or fired) has no second attack and is left to the usual choice.
class PilotCatapults final {
  public:
    /// Pixels between a marker's middle and the picture of the thing it marks, at most.
    static constexpr double REACH = 30;
    /// The columns tried under a target: this far in from its sides, this far apart; a column is crossed by
    /// a thing within BOLT_SPREAD of it (the weapon's bolts scatter), looked at for COLUMN_AHEAD seconds
    /// past the shots' climb.
    static constexpr double COLUMN_INSET = 3;
    static constexpr double COLUMN_STEP = 2;
    static constexpr double BOLT_SPREAD = 4;
    static constexpr double COLUMN_AHEAD = 0.3;

    /// Looks at this frame's markers: remembers what they mark, and what no longer is.
    void watch(const PilotSenses& senses);
    /// The things to fire at before any other, most urgent first: those under a marker by their countdown,
    /// then the catapults not yet loaded, nearest to (x, y) first; the one with id `kept` (fired at now)
    /// first among equals.
    std::vector<const PilotSenses::Sight*> firstTargets(const PilotSenses& senses, double x, double y,
                                                        long kept) const;
    /// Whether the thing is under a marker now.
    bool isMarked(long id) const { return marked_.contains(id); }

    /// The enemy under the danger marker with the lowest countdown, or null when no marker shows on one.
    static const PilotSenses::Sight* marked(const PilotSenses& senses);
    /// Where under the target, within its picture, the finger fires from at height y so that the fewest
    /// other enemies cross the line of fire while the shots climb at shotSpeed: its middle when none does.
    static double clearColumn(const PilotSenses& senses, const PilotSenses::Sight& target, double y,
                              double shotSpeed);
    /// Whether the look is a catapult robot's.
    static bool isCatapult(const PilotSenses::Sight& s);

  private:
    /// The enemy a marker sits on, or null.
    static const PilotSenses::Sight* under(const PilotSenses& senses, const PilotSenses::Mark& mark);

    std::set<long> marked_;
    std::set<long> spent_;
};

}  // namespace testsupport
