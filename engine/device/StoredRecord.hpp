#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace eng {

/// A value of a registered record type in the key-value store: it writes and reads its own fixed-size body.
class StoredRecord {
  public:
    virtual ~StoredRecord() = default;
    /// The body as stored, exactly the size its type was registered with.
    virtual std::vector<std::uint8_t> writeExternal() const = 0;
    /// Reads a body already checked against the registered size.
    virtual void readExternal(std::span<const std::uint8_t> body) = 0;
};

}  // namespace eng
