#pragma once

#include <cstddef>

namespace eng {

/// Small blocks of memory for objects that are made and dropped all the time (signal listeners, sound plays,
/// spawned things), kept per thread and per size for the next such object, so a steady game allocates nothing
/// for them. A size short of blocks cuts a slab of them at once, as large as all it cut before (at least
/// `kFirstSlab` bytes), so a population growing to new highs allocates seldom too. Blocks given back stay
/// with the thread for its life: its memory stays at each size's peak. Larger blocks are not kept. Sanitizer
/// builds keep nothing, so each block is checked as a plain allocation.
class BlockRecycler final {
  public:
    static constexpr std::size_t kLargestKept = 2048;  // a spawned robot fits
    static constexpr std::size_t kFirstSlab = 16 * 1024;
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
    /// Blocks of that size this thread keeps ready now.
    static std::size_t kept(std::size_t bytes);
};

}  // namespace eng
