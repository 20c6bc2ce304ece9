/*
 * Passes geometry on as one call per primitive, so the code that emits it need not know what the
 * receiver does with it. The interface holds no data of its own; points, normals and styles arrive
 * as arguments of the call that uses them. Optional inputs are pointers that default to null.
 */
#pragma once
// Geometry stage of a vectorizer's pipeline, in world coordinates. Declared for the
// text hook of the database root (CTqDbRootExtension::drawText), which receives one;
// the stand-in's vectorizers draw directly and make none.

#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeVector3d.h>
#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdString.h>

// Used by reference or pointer alone, so a declaration is enough here; an implementation that
// reads them must include their headers.
class OdGeEllipArc3d;
class OdGiTextStyle;

class OdGiConveyorGeometry
{
public:
    // Lets an implementation be destroyed through a pointer to this interface.
    virtual ~OdGiConveyorGeometry() = default;

    // Slots in this order.
    virtual void polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                              const OdGeVector3d* pNormal = nullptr,
                              const OdGeVector3d* pExtrusion = nullptr,
                              OdInt64 baseSubEntMarker = -1) = 0;
    // Default arguments come from the static type at the call, not from the override that runs, so
    // overrides should repeat the same defaults.
    virtual void polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                             const OdGeVector3d* pNormal = nullptr,
                             const OdGeVector3d* pExtrusion = nullptr) = 0;
    virtual void circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                            const OdGeVector3d* pExtrusion = nullptr) = 0;
    virtual void circularArcProc(const OdGePoint3d& center, double radius,
                                 const OdGeVector3d& normal, const OdGeVector3d& startVector,
                                 double sweepAngle, int arcType = 0,
                                 const OdGeVector3d* pExtrusion = nullptr) = 0;
    virtual void ellipArcProc(const OdGeEllipArc3d& ellipArc,
                              const OdGePoint3d* endPointOverrides = nullptr, int arcType = 0,
                              const OdGeVector3d* pExtrusion = nullptr) = 0;
    virtual void textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                          const OdChar* msg, OdInt32 length, bool raw,
                          const OdGiTextStyle* pTextStyle,
                          const OdGeVector3d* pExtrusion = nullptr) = 0;
    virtual void xlineProc(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint) = 0;
    // Takes a second point rather than a direction, so the two points must differ to define one.
    virtual void rayProc(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) = 0;
};
