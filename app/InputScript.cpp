/*
 * Reads a script file and turns it into events ordered by time. loadScript() fetches the bytes,
 * parseScript() cuts them into numbered lines, and LineParser makes one event from the words of
 * each line that has some.
 */
#include "app/InputScript.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/LineParser.hpp"
#include "app/UsageError.hpp"

namespace app {
namespace {

// Splits at runs of spaces and tabs; blanks at either end yield no empty words.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

}  // namespace

std::vector<ScriptEvent> parseScript(std::string_view text) {
    std::vector<ScriptEvent> events;
    int number = 0;
    std::size_t pos = 0;
    // The <= lets the last line through without a newline; after it, pos is size + 1 and the loop
    // ends.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        // Named by its number alone: echoing it would bury the message.
        if (line.size() > kMaxLineLength)
            throw UsageError("--input line " + std::to_string(number) + ": too long (" +
                             std::to_string(line.size()) + " characters, at most " +
                             std::to_string(kMaxLineLength) + ")");
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Without a '#', find() gives npos and the whole line is kept.
        std::string_view body = line.substr(0, line.find('#'));
        auto ws = words(body);
        // Skipped lines were already counted, so error messages match the file.
        if (ws.empty()) continue;
        events.push_back(LineParser(number, line, std::move(ws)).parse());
    }
    // Stable, so events with equal times keep their script order.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return events;
}

}  // namespace app

namespace app {

std::vector<ScriptEvent> loadScript(const std::string& path) {
    std::error_code ec;
    // A folder opens as a stream on this system and then reads as empty.
    if (std::filesystem::is_directory(path, ec)) throw UsageError("--input: '" + path + "' is a folder");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    // An empty file sets the fail bit on `text`, not on `in`, so it passes as a script without
    // events.
    if (in.is_open()) text << in.rdbuf();
    if (!in.is_open() || in.bad()) throw UsageError("--input: cannot read '" + path + "'");
    return parseScript(text.str());
}

}  // namespace app
