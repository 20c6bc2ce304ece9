#pragma once
// The CAD library's heap: every run-time object, result buffer and block that the
// C-level interface hands out comes from here and goes back through odrxFree.
// Plain malloc underneath; tests make an allocation fail through StandInAllocHooks.h.

#include <cstddef>

void* odrxAlloc(std::size_t size);
// oldSize is accepted for callers that pass it; the block keeps its contents up to
// the smaller of the two sizes.
void* odrxRealloc(void* block, std::size_t newSize, std::size_t oldSize = 0);
void odrxFree(void* block);
