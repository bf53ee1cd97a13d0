#pragma once
// Linked into a program, counts its heap allocations through operator new (the
// replacements live in allocation_count.cpp, a translation unit of their own).

#include <cstdint>

namespace vardel::bench {

uint64_t AllocationCount();

}  // namespace vardel::bench
