#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "engine/core/BlockRecycler.hpp"

namespace eng {

/// A standard allocator on the block recycler: for containers and shared objects made and dropped all the
/// time.
template <typename T>
struct RecyclingAllocator {
    using value_type = T;

    RecyclingAllocator() = default;
    template <typename U>
    RecyclingAllocator(const RecyclingAllocator<U>& /*other*/) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(BlockRecycler::take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockRecycler::give(p, n * sizeof(T)); }

    template <typename U>
    bool operator==(const RecyclingAllocator<U>& /*other*/) const noexcept {
        return true;
    }
};

/// A shared T whose memory (with its count) comes from the block recycler.
template <typename T, typename... Args>
std::shared_ptr<T> makeRecycled(Args&&... args) {
    return std::allocate_shared<T>(RecyclingAllocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace eng
