#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptEvent.hpp"

namespace app {

/// The longest script line; a longer one is refused by its number, without its text.
inline constexpr std::size_t kMaxLineLength = 4096;

/// Parses an input script: one event a line, `#` starts a comment, blank lines are skipped. The events come
/// back sorted stably by time. A bad line throws UsageError with its line number and text.
std::vector<ScriptEvent> parseScript(std::string_view text);

/// Reads and parses a script file; an unreadable file throws UsageError naming --input.
std::vector<ScriptEvent> loadScript(const std::string& path);

}  // namespace app
