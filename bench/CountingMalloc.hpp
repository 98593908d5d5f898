#pragma once

// Counts every heap allocation of the process (C and C++, the libraries' too) while `countingMallocs` is on:
// replaces malloc and its kin around glibc's own. Include it in one source file of the benchmark only.

#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace bench {
inline bool countingMallocs = false;
inline long mallocs = 0;
}  // namespace bench

extern "C" {
void* malloc(std::size_t size) {
    if (bench::countingMallocs) ++bench::mallocs;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    if (bench::countingMallocs) ++bench::mallocs;
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    if (bench::countingMallocs) ++bench::mallocs;
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    if (bench::countingMallocs) ++bench::mallocs;
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    void* p = memalign(alignment, size);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
void free(void* p) {
    __libc_free(p);
}
}
