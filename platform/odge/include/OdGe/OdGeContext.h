#pragma once
// Process-wide geometry defaults: gTol (1e-10 for points and vectors) is the
// tolerance every comparison uses when the caller gives none; gZeroTol (1e-300)
// asks for comparisons that are exact in practice.

#include <OdGe/OdGeTol.h>

struct OdGeContext
{
    static OdGeTol gTol;
    static OdGeTol gZeroTol;
};
