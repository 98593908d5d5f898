#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/DumpProvider.hpp"
#include "app/Json.hpp"

namespace app {

/// The state dump's top-level field names, in the order they are written.
inline constexpr const char* kDumpFields[] = {"frame",   "time",    "screen",  "game",   "hud",
                                              "ui",      "audio",   "store",   "report", "http",
                                              "service", "notices", "dialogs", "input",  "log"};

/// Builds the dump after `frame` at game `time`, with the fields from `provider` and the debug lines as
/// [[frame, "line"]].
Json buildDump(long frame, double time, const DumpProvider& provider,
               const std::vector<std::pair<long, std::string>>& log);

/// Writes JSON text and a newline to a file; false when the file cannot be written.
bool writeJsonFile(const std::string& path, const Json& value);

}  // namespace app
