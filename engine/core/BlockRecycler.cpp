#include "engine/core/BlockRecycler.hpp"

#include <array>
#include <new>
#include <vector>

namespace eng {

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = BlockRecycler::kLargestKept / kGrain + 1;

constexpr bool kRecycles = BlockRecycler::kRecycles;

std::size_t sizeClass(std::size_t bytes) {
    return (bytes + kGrain - 1) / kGrain;
}

struct Lists {
    std::array<std::vector<void*>, kClasses> free;
    ~Lists();
};

// Set once this thread's lists are gone (a block given back while the thread's statics are torn down is
// freed at once). A plain flag: it outlives every object of the thread.
thread_local bool listsGone = false;

Lists::~Lists() {
    listsGone = true;
    for (auto& list : free)
        for (void* block : list) ::operator delete(block);
}

Lists* lists() {
    if (!kRecycles || listsGone) return nullptr;
    thread_local Lists mine;
    return &mine;
}

}  // namespace

void* BlockRecycler::take(std::size_t bytes) {
    if (bytes <= kLargestKept) {
        if (auto* l = lists()) {
            auto& list = l->free[sizeClass(bytes)];
            if (!list.empty()) {
                void* block = list.back();
                list.pop_back();
                return block;
            }
        }
        // Blocks of one class are interchangeable: each is made as large as its class.
        return ::operator new(sizeClass(bytes) * kGrain);
    }
    return ::operator new(bytes);
}

void BlockRecycler::give(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes <= kLargestKept) {
        if (auto* l = lists()) {
            auto& list = l->free[sizeClass(bytes)];
            if (list.size() < kMaxKept) {
                try {
                    list.push_back(block);
                    return;
                } catch (const std::bad_alloc&) {
                }
            }
        }
    }
    ::operator delete(block);
}

std::size_t BlockRecycler::kept(std::size_t bytes) {
    if (bytes > kLargestKept) return 0;
    auto* l = lists();
    return l ? l->free[sizeClass(bytes)].size() : 0;
}

}  // namespace eng
