#pragma once

#include "app/RunOptions.hpp"
#include "app/ScriptEvent.hpp"

namespace eng {
class Engine;
}  // namespace eng

namespace app {

/// The runner's side of the gameplay state: entering it for --level and the fixture verbs.
namespace gameplay {

/// Prepares every gameplay state of the run for the options (--level-class, --ground).
void configure(const RunOptions& options);
/// With --level, enters the gameplay state for that entry with the start values of the command line.
void enterLevel(const RunOptions& options, eng::Engine& engine);
/// The fixture verbs score, damage and win; false for any other verb or outside the gameplay state.
bool applyFixture(const ScriptEvent& event);

}  // namespace gameplay
}  // namespace app
