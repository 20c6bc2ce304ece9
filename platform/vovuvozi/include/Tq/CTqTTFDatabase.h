#pragma once
// The kernel's TrueType font database, as far as the program's start uses it: the
// system font configuration (fontconfig) that lists the installed fonts.

#include <Tq/TqExport.h>

class VOVUVOZI_EXPORT CTqTTFDatabase
{
public:
    // Loads the system font configuration; false when it cannot be loaded, and then
    // fonts outside the program's own folders are not found.
    static bool loadFontConfig();
};
