#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

/// Names kept once for the whole run, for the objects made all the time that repeat them (class, picture and
/// body names): an object holds a reference to the kept copy instead of a copy of its own. Kept names are
/// never dropped, so only names drawn from a fixed set belong here. Safe from any thread.
class NameTable final {
  public:
    NameTable() = delete;

    /// The kept copy of the name, made on its first use; the same reference for every later use.
    static const std::string& intern(std::string_view name);
    /// How many names are kept.
    static std::size_t size();
};

}  // namespace eng
