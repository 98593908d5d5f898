#pragma once

#include <vector>

#include "app/RunOptions.hpp"
#include "app/ScriptEvent.hpp"

namespace eng {
class Engine;
}  // namespace eng

namespace app {

/// The runner's side of the gameplay state: entering it for --level and the fixture verbs.
namespace gameplay {

/// Finds before frame 1 what the run could only fail on later: a --level name that no test level and no
/// level class has, a spawn of a class that cannot be made, a challenge line its class refuses. Throws
/// UsageError naming it.
void checkRun(const RunOptions& options, const std::vector<ScriptEvent>& events);
/// Prepares every gameplay state of the run for the options (--level-class, --ground).
void configure(const RunOptions& options);
/// With --level, enters the gameplay state for that entry with the start values of the command line.
void enterLevel(const RunOptions& options, eng::Engine& engine);
/// The fixture verbs score, damage and win; false for any other verb or outside the gameplay state.
bool applyFixture(const ScriptEvent& event);

}  // namespace gameplay
}  // namespace app
