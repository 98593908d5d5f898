/*
 * Keeps two output channels on one state built at first use: debug lines go to stdout and then to
 * the sinks in id order, engine lines to stderr alone.
 */
#include "engine/core/Log.hpp"

#include <cstdio>
#include <map>

namespace eng::log {
namespace {

struct State {
    std::map<int, Sink> sinks;
    int next = 1;
    bool echo = true;
    bool engineEcho = true;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void debug(std::string_view line) {
    auto& s = state();
    if (s.echo) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    auto sinks = s.sinks;  // a sink may remove itself
    // Walking the copy, a sink removed by an earlier one still gets this line, and one just added
    // waits for the next.
    for (auto& [id, sink] : sinks) sink(line);
}

int addSink(Sink sink) {
    auto& s = state();
    s.sinks.emplace(s.next, std::move(sink));
    // Ids start at 1 and only rise, so a removed id is not handed out again.
    return s.next++;
}

void removeSink(int id) {
    state().sinks.erase(id);
}

void setEcho(bool on) {
    state().echo = on;
}

void engine(std::string_view line) {
    if (!state().engineEcho) return;
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

void setEngineEcho(bool on) {
    state().engineEcho = on;
}

}  // namespace eng::log
