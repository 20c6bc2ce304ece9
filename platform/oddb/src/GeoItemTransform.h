#pragma once
// Moving stored items through a transform, one item at a time: for the entity kinds
// whose data is a run of points, vectors and lengths (MLINE, and the kinds kept as
// read, WIPEOUT and MULTILEADER), called from their transformBy.

#include <OdDb/OdDbDxfItems.h>
#include <OdGe/OdGeMatrix3d.h>

namespace oddbgeo
{

// How one item follows a transform: a position, a vector that scales with it, a
// direction or normal (kept of unit length), a length or size (times the scale).
enum class ItemMotion
{
    kKeep,
    kPoint,
    kVector,
    kDirection,
    kLength,
};

// Moves the item at pos as motion says; scale is the matrix's uniform scale.
void transformItem(OdDbDxfItems& items, size_t pos, ItemMotion motion, const OdGeMatrix3d& xform,
                   double scale);

// True for a matrix that turns the hand of its axes (a mirror).
bool turnsHand(const OdGeMatrix3d& xform);

// An angle measured from the x axis of the object system of normal, after xform,
// measured in the object system of the transformed normal.
double transformedAngle(double angle, const OdGeVector3d& normal, const OdGeMatrix3d& xform);

} // namespace oddbgeo
