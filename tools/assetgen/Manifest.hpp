#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/Entry.hpp"

namespace assetgen {

/// The whole manifest, read from its text form, with the generator's own rules.
class Manifest final {
  public:
    /// Reads the manifest text; throws std::runtime_error with the line number on a malformed line.
    static Manifest parse(std::string_view text);
    /// Reads the manifest file; throws std::runtime_error when it cannot be read or parsed.
    static Manifest load(const std::string& path);

    /// Every entry, in manifest order.
    const std::vector<Entry>& entries() const { return entries_; }
    /// The entry of that name, or null.
    const Entry* find(std::string_view name) const;
    /// Every entry of one kind, in manifest order.
    std::vector<const Entry*> ofKind(std::string_view kind) const;
    /// The broken rules, one message each; empty when the manifest is sound.
    std::vector<std::string> check() const;

    /// A clip's frame name: the prefix and a four-digit number.
    static std::string frameName(std::string_view prefix, int frame);

  private:
    std::vector<Entry> entries_;
};

}  // namespace assetgen
