/*
 * Gathers one frame's state from a DumpProvider into a JSON object, and writes JSON values to
 * disk.
 */
#include "app/StateDump.hpp"

#include <fstream>

namespace app {

Json buildDump(long frame, double time, const DumpProvider& provider,
               const std::vector<std::pair<long, std::string>>& log) {
    Json lines = Json::array();
    // A log entry {3, "hit"} becomes the two-element array [3, "hit"].
    for (const auto& [f, line] : log) lines.push(Json::array({f, line}));
    Json dump = Json::object();
    // These names and their order mirror kDumpFields; change both together.
    dump.set("frame", frame)
        .set("time", time)
        .set("screen", provider.screen())
        .set("game", provider.game())
        .set("hud", provider.hud())
        .set("ui", provider.ui())
        .set("audio", provider.audio())
        .set("store", provider.store())
        .set("report", provider.report())
        .set("http", provider.http())
        .set("service", provider.service())
        .set("notices", provider.notices())
        .set("dialogs", provider.dialogs())
        .set("input", provider.input())
        .set("log", std::move(lines));
    return dump;
}

bool writeJsonFile(const std::string& path, const Json& value) {
    // Truncation happens on opening, so a later write failure still loses the old content.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << value.dump() << '\n';
    // Buffered output may fail as late as the flush, so the stream is tested after it; otherwise a
    // full disk could pass for success.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace app
