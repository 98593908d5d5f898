#pragma once

#include <cstddef>
#include <utility>

namespace game {

/// In-place shuffle and swap of indexable containers.
class ArrayOperations final {
  public:
    ArrayOperations() = delete;

    /// Shuffles arr in place into a random cyclic arrangement: for two or more elements none stays put.
    template <class Container>
    static void randomSort(Container& arr) {
        const std::size_t n = arr.size();
        for (std::size_t i = 0; i + 1 < n; ++i) swap(arr, i, swapPartner(i, n));
    }

    /// Exchanges the elements at indexes i and j.
    template <class Container>
    static void swap(Container& arr, std::size_t i, std::size_t j) {
        using std::swap;
        swap(arr[i], arr[j]);
    }

    /// The index that randomSort swaps index i with, in i + 1 .. n - 1 (needs i + 1 < n).
    static std::size_t swapPartner(std::size_t i, std::size_t n);
};

}  // namespace game
