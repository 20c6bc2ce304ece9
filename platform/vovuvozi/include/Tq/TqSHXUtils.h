#pragma once
// Shape-font helpers of the kernel: the code pages of the big (Asian) shape fonts,
// loaded once at the CAD-library start so that texts in those fonts map to Unicode.

#include <Tq/TqExport.h>

namespace TqSHXUtils
{
// Loads the big-font code-page table; a second call changes nothing.
VOVUVOZI_EXPORT void LoadBigFontsCodepages();
} // namespace TqSHXUtils
