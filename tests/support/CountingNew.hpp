#pragma once

// Counts heap allocations in a test binary while `counting` is on. Include it in one source file of the
// binary only: it replaces the global operator new and delete, the non-throwing forms too (the library's
// temporary buffers take those and give them back through the plain delete, which must match). The
// replacements pair malloc with free, which GCC cannot see through once they are inlined.

#include <cstdlib>
#include <new>
#include <type_traits>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
bool counting = false;
long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {
// Runs `frame` warm times, then counts what the next counted runs allocate into `allocations`. A frame that
// takes an int is handed the run's number, counting on from the warm runs.
template <typename Frame>
void countOnceWarm(Frame&& frame, int warm, int counted) {
    auto run = [&frame](int n) {
        if constexpr (std::is_invocable_v<Frame&, int>)
            frame(n);
        else
            frame();
    };
    for (int n = 0; n < warm; ++n) run(n);
    counting = true;
    allocations = 0;
    for (int n = warm; n < warm + counted; ++n) run(n);
    counting = false;
}
}  // namespace
