#pragma once
// The kernel's per-entity geometry cache of the process. The services object makes
// the one manager when the CAD library starts and destroys it at the stop; while it
// lives, GetObjectManager() answers it.

#include <Tq/TqExport.h>

class VOVUVOZI_EXPORT CTqObjectManager
{
public:
    CTqObjectManager();
    ~CTqObjectManager();
    CTqObjectManager(const CTqObjectManager&) = delete;
    CTqObjectManager& operator=(const CTqObjectManager&) = delete;

    // The live manager, or null before one is made and after it is gone.
    static CTqObjectManager* GetObjectManager();
};
