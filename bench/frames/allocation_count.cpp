/*
 * Replaces the global operator new and delete so that each allocation through them adds one to a
 * plain counter before malloc supplies the memory; frees leave the count alone.
 */
#include "bench/frames/allocation_count.h"

#include <cstdlib>
#include <new>

namespace {

uint64_t allocations = 0;  // one thread allocates while the count is read

}  // namespace

namespace vardel::bench {

uint64_t AllocationCount() { return allocations; }

}  // namespace vardel::bench

void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would read as failure here, so an empty request asks for
    // one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
