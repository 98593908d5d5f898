#pragma once

#include <stdexcept>
#include <string>

namespace game {

/// Raised when the shape catalogue has no body of the name asked for.
class MissingBodyError final : public std::runtime_error {
  public:
    /// The error for name.
    explicit MissingBodyError(const std::string& name)
        : std::runtime_error("Error: Body with name '" + name + "' does not exist") {}
};

}  // namespace game
