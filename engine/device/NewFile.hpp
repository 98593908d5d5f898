#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace eng {

/// Writes files that never replace an existing one (created with O_CREAT | O_EXCL).
class NewFile final {
  public:
    enum class Result { Written, Exists, Failed };

    /// Creates the file with these bytes, making missing parent folders; an existing file is left alone
    /// ("exists"); a failure is a "WARNING:" debug line and leaves no partial file behind.
    static Result write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
};

}  // namespace eng
