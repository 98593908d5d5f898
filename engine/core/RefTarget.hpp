#pragma once

#include <cstdint>

namespace eng {

/// Base of every object that others may refer to through `Ref`. Its generation changes when the object is
/// removed from its owner or goes back to its pool, so older references read as gone.
class RefTarget {
  public:
    RefTarget() = default;
    RefTarget(const RefTarget&) = delete;
    RefTarget& operator=(const RefTarget&) = delete;
    virtual ~RefTarget() = default;

    std::uint64_t refGeneration() const { return generation_; }
    /// Makes every existing reference to this object read as gone.
    void invalidateRefs() { ++generation_; }

  private:
    std::uint64_t generation_ = 1;
};

}  // namespace eng
