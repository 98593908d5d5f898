#include "engine/core/BlockRecycler.hpp"

#include <algorithm>
#include <array>
#include <new>

namespace eng {

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = BlockRecycler::kLargestKept / kGrain + 1;

constexpr bool kRecycles = BlockRecycler::kRecycles;

std::size_t sizeClass(std::size_t bytes) {
    return (bytes + kGrain - 1) / kGrain;
}

// A free block holds the link to the next free block of its class.
struct FreeBlock {
    FreeBlock* next;
};

// A slab starts with its link to the slab cut before it; its blocks follow.
struct Slab {
    Slab* previous;
    std::size_t bytes;  // the blocks', after this head
};
static_assert(sizeof(Slab) % kGrain == 0, "blocks after the head keep their alignment");

struct SizeClass {
    FreeBlock* free = nullptr;
    std::size_t freeCount = 0;
    Slab* slabs = nullptr;  // the last cut
    std::size_t cut = 0;    // blocks cut from the slabs

    void push(void* block) {
        auto* b = static_cast<FreeBlock*>(block);
        b->next = free;
        free = b;
        ++freeCount;
    }

    // Cuts a slab as large as all before it, or the first slab: false when memory is out.
    bool grow(std::size_t blockBytes) {
        const std::size_t blocks =
            std::max<std::size_t>(cut, (BlockRecycler::kFirstSlab + blockBytes - 1) / blockBytes);
        void* room = ::operator new(sizeof(Slab) + blocks * blockBytes, std::nothrow);
        if (!room) return false;
        slabs = new (room) Slab{slabs, blocks * blockBytes};
        char* first = static_cast<char*>(room) + sizeof(Slab);
        for (std::size_t i = blocks; i-- > 0;) push(first + i * blockBytes);
        cut += blocks;
        return true;
    }

    bool inSlab(const char* block) const {
        for (const Slab* s = slabs; s; s = s->previous) {
            const char* first = reinterpret_cast<const char*>(s) + sizeof(Slab);
            if (block >= first && block < first + s->bytes) return true;
        }
        return false;
    }

    // Whether every block cut is back and none came from another thread's slabs: only then may the slabs
    // go with the thread.
    bool allBack() const {
        if (freeCount != cut) return false;
        for (const FreeBlock* b = free; b; b = b->next)
            if (!inSlab(reinterpret_cast<const char*>(b))) return false;
        return true;
    }

    void freeSlabs() {
        while (slabs) {
            Slab* previous = slabs->previous;
            ::operator delete(slabs);
            slabs = previous;
        }
    }
};

struct Lists {
    std::array<SizeClass, kClasses> classes;
    ~Lists();
};

// Set once this thread's lists are gone: a block given back while the thread's statics are torn down is
// dropped then, since it may lie in a slab. A plain flag: it outlives every object of the thread.
thread_local bool listsGone = false;

Lists::~Lists() {
    listsGone = true;
    // Slabs with a block still out (held by a static, or by another thread) stay: the block is in use.
    for (auto& c : classes) {
        if (c.allBack()) c.freeSlabs();
    }
}

Lists* lists() {
    if (!kRecycles || listsGone) return nullptr;
    thread_local Lists mine;
    return &mine;
}

}  // namespace

void* BlockRecycler::take(std::size_t bytes) {
    if (bytes <= kLargestKept) {
        const std::size_t blockBytes = std::max<std::size_t>(sizeClass(bytes), 1) * kGrain;
        if (auto* l = lists()) {
            auto& c = l->classes[sizeClass(bytes)];
            if (!c.free && !c.grow(blockBytes)) throw std::bad_alloc();
            FreeBlock* block = c.free;
            c.free = block->next;
            --c.freeCount;
            return block;
        }
        return ::operator new(blockBytes);
    }
    return ::operator new(bytes);
}

void BlockRecycler::give(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes <= kLargestKept && kRecycles) {
        // A block from a slab cannot be freed alone: it goes back to this thread's lists, or, once they are
        // gone, it is dropped.
        if (auto* l = lists()) l->classes[sizeClass(bytes)].push(block);
        return;
    }
    ::operator delete(block);
}

std::size_t BlockRecycler::kept(std::size_t bytes) {
    if (bytes > kLargestKept) return 0;
    auto* l = lists();
    return l ? l->classes[sizeClass(bytes)].freeCount : 0;
}

}  // namespace eng
