#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng::log {

using Sink = std::function<void(std::string_view line)>;

/// The game's debug output: the lines are the game's own text, and tests read them through a sink.
void debug(std::string_view line);

/// Adds a sink for debug lines; the id removes it.
int addSink(Sink sink);
void removeSink(int id);

/// Whether debug lines are echoed to standard output (on by default).
void setEcho(bool on);

/// Engine diagnostics: a separate channel to standard error that never reaches the debug sinks.
void engine(std::string_view line);
void setEngineEcho(bool on);

}  // namespace eng::log
