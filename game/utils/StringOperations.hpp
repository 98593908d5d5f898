#pragma once

#include <string>
#include <string_view>

namespace game {

/// Text helpers for scores.
class StringOperations final {
  public:
    StringOperations() = delete;

    /// score with separator between groups of three characters from the right: "1234567" gives "1.234.567".
    static std::string separateScoreString(std::string_view score, std::string_view separator = ".");
};

}  // namespace game
