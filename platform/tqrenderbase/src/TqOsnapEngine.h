#pragma once
// The snap engine of the input-point manager: the entity-snap point of the running
// (or overriding) snap modes nearest to a point, among the shown entities of one
// block. Stateless; the manager calls it for the cursor and for picked points.

#include <TqRenderBase/CTqOsnapPointImpl.h>

#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGePoint3d.h>

#include <optional>
#include <vector>

class OdDbEntity;

class CTqOsnapEngine
{
public:
    // The snap point of the modes in osmode (OSMODE bits) of the objects that lie within
    // aperture (drawing units, measured in the XY plane) of at, wherever the point lies,
    // and the intersections within it; the one nearest to at wins; nearest-point snaps
    // only when no other mode finds one. None when the suppress bit is set or nothing lies that close.
    // With candidates (the block's entities in drawing order that may come that close,
    // as the display's index tells) only those are opened; the answer is the same.
    static std::optional<CTqOsnapPointImpl> Find(const OdDbObjectId& blockId,
                                                 const OdGePoint3d& at, double aperture,
                                                 short osmode, const OdGePoint3d& lastPoint,
                                                 const OdGeMatrix3d& viewXform,
                                                 const std::vector<OdDbObjectId>* candidates =
                                                     nullptr);
    // The same among the given entities only (whatever block holds them).
    static std::optional<CTqOsnapPointImpl> FindAmong(const OdDbObjectIdArray& ids,
                                                      const OdGePoint3d& at, double aperture,
                                                      short osmode, const OdGePoint3d& lastPoint,
                                                      const OdGeMatrix3d& viewXform);

    // Distances in the XY plane from at: to the entity's extents box (0 inside), none when
    // it has no extents; to a curve's closest point, none for other entities.
    static std::optional<double> BoxDistance(const OdDbEntity* entity, const OdGePoint3d& at);
    static std::optional<double> CurveDistance(const OdDbEntity* entity, const OdGePoint3d& at);
};
