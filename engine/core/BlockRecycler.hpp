#pragma once

#include <cstddef>

namespace eng {

/// Small blocks of memory given back by objects that are made and dropped all the time (signal listeners,
/// sound plays), kept per thread and per size for the next such object, so a steady game allocates nothing
/// for them. Each size keeps at most `kMaxKept` blocks; larger blocks are not kept. Sanitizer builds keep
/// nothing, so each block is checked as a plain allocation.
class BlockRecycler final {
  public:
    static constexpr std::size_t kLargestKept = 2048;  // a spawned robot fits
    static constexpr std::size_t kMaxKept = 4096;
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kRecycles = false;
#else
    static constexpr bool kRecycles = true;
#endif

    BlockRecycler() = delete;

    /// A block of at least `bytes`, aligned as operator new aligns.
    static void* take(std::size_t bytes);
    /// Gives back a block taken with the same size.
    static void give(void* block, std::size_t bytes) noexcept;
    /// Blocks of that size this thread keeps now.
    static std::size_t kept(std::size_t bytes);
};

}  // namespace eng
