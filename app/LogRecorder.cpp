/*
 * Stores log lines through a sink that captures this, so the destructor must remove it.
 */
#include "app/LogRecorder.hpp"

#include "engine/core/Log.hpp"

namespace app {

LogRecorder::LogRecorder()
    : sink_(eng::log::addSink(
          [this](std::string_view line) { lines_.emplace_back(frame_, std::string(line)); })) {}

LogRecorder::~LogRecorder() {
    eng::log::removeSink(sink_);
}

}  // namespace app
