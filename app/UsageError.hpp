#pragma once

#include <stdexcept>
#include <string>

namespace app {

/// A bad command-line option or script line: the run stops before frame 1 with exit code 2.
class UsageError final : public std::runtime_error {
  public:
    /// The text names the option or the script line at fault.
    explicit UsageError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace app
