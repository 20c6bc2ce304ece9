#pragma once
// Room kept aside from the start and given back once memory has run out, so that
// what follows the failed allocation (the messages, the end of a batch run, closing
// the drawings) still finds some. Only address space is kept: nothing is written to
// it, so it costs no memory while it waits.

#include <Tq/TqExport.h>

#include <cstddef>

namespace TqMemoryReserve
{
// Keeps bytes aside, once; false when they could not be had.
VOVUVOZI_EXPORT bool Keep(std::size_t bytes);
// Gives the room back for what is left to do; true the first time it does.
VOVUVOZI_EXPORT bool Release();
// Whether the room kept was given back: memory ran out.
VOVUVOZI_EXPORT bool IsReleased();
} // namespace TqMemoryReserve
