#pragma once
// The kernel's per-object cache of derived data: the geometric extents the kernel
// computed for an object, kept by the object's address. Process-wide; the program's
// database hook resets an object's entry when the object changes or goes.

#include <Tq/TqExport.h>

#include <OdGe/OdGeExtents3d.h>

class OdDbObject;

class VOVUVOZI_EXPORT CTqObjectCache
{
public:
    static void SetExtents(const OdDbObject* object, const OdGeExtents3d& extents);
    // False (extents untouched) when nothing is kept for the object.
    static bool GetExtents(const OdDbObject* object, OdGeExtents3d& extents);
    // Forgets everything kept for the object.
    static void Reset(const OdDbObject* object);
};
