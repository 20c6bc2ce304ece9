#pragma once
// The 256-entry index colour palette for a background: the standard colours 1-255
// with index 7 (foreground) and index 0 (background) set for the background's
// darkness. A background counts as dark when each of its three channels is below 128.

#include <OdGi/OdColorRef.h>

// 256 entries; the array stays valid for the life of the process.
const ODCOLORREF* odcmAcadPalette(ODCOLORREF backgroundColor);
