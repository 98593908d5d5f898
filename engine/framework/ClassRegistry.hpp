#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/framework/ClassRef.hpp"

namespace eng {

/// Class values by name, so the runner can build objects and levels from names on the command line.
template <typename Base>
class ClassRegistry final {
  public:
    /// The process-wide registry of this root.
    static ClassRegistry& instance() {
        static ClassRegistry registry;
        return registry;
    }

    /// Registers (or replaces) the value under its name.
    void add(const ClassValue<Base>& value) { byName_[value.name()] = value; }
    /// The value of that name, or null.
    const ClassValue<Base>* find(std::string_view name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : &it->second;
    }
    /// Every registered name, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        out.reserve(byName_.size());
        for (const auto& [name, value] : byName_) out.push_back(name);
        return out;
    }
    std::size_t size() const { return byName_.size(); }
    void clear() { byName_.clear(); }

  private:
    std::map<std::string, ClassValue<Base>, std::less<>> byName_;
};

}  // namespace eng
