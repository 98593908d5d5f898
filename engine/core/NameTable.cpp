#include "engine/core/NameTable.hpp"

#include <mutex>
#include <set>

namespace eng {

namespace {

struct Table {
    std::mutex lock;
    std::set<std::string, std::less<>> names;  // nodes stay put: references to them last
};

// Never freed: names are read until the last object goes, statics' teardown included. Still reachable, so
// the leak checker leaves it alone.
Table& table() {
    static auto* t = new Table();
    return *t;
}

}  // namespace

const std::string& NameTable::intern(std::string_view name) {
    Table& t = table();
    const std::lock_guard<std::mutex> hold(t.lock);
    if (const auto it = t.names.find(name); it != t.names.end()) return *it;
    return *t.names.emplace(name).first;
}

std::size_t NameTable::size() {
    Table& t = table();
    const std::lock_guard<std::mutex> hold(t.lock);
    return t.names.size();
}

}  // namespace eng
