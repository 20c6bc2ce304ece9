#pragma once
// Geometry a drawable draws through, in model coordinates: the current model
// transform (pushModelTransform/popModelTransform, nested) maps them to world
// coordinates. World and viewport geometry derive from it.

#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeVector3d.h>
#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdString.h>

class OdGeEllipArc3d;
class OdGiDrawable;
class OdGiRasterImage;
class OdGiTextStyle;

using OdGsMarker = OdInt64;

enum OdGiArcType
{
    kOdGiArcSimple = 0, // the arc alone
    kOdGiArcSector = 1, // closed through the centre
    kOdGiArcChord = 2   // closed by the chord
};

class OdGiGeometry : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdGiGeometry);

public:
    // Slots in this order.
    virtual void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) = 0;
    // Sweep counter-clockwise about the normal from startVector (negative: clockwise).
    virtual void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                             const OdGeVector3d& startVector, double sweepAngle,
                             OdGiArcType arcType = kOdGiArcSimple) = 0;
    virtual void polyline(OdInt32 numVertices, const OdGePoint3d* vertexList,
                          const OdGeVector3d* pNormal = nullptr,
                          OdGsMarker baseSubEntMarker = -1) = 0;
    virtual void polygon(OdInt32 numVertices, const OdGePoint3d* vertexList) = 0;
    virtual void ellipArc(const OdGeEllipArc3d& ellipArc,
                          const OdGePoint3d* endPointOverrides = nullptr,
                          OdGiArcType arcType = kOdGiArcSimple) = 0;
    // Text of the given height and width factor along direction in the plane of
    // normal; oblique in radians.
    virtual void text(const OdGePoint3d& position, const OdGeVector3d& normal,
                      const OdGeVector3d& direction, double height, double width, double oblique,
                      const OdString& msg) = 0;
    // Text in a style; length -1 means up to the terminating zero.
    virtual void text(const OdGePoint3d& position, const OdGeVector3d& normal,
                      const OdGeVector3d& direction, const OdChar* msg, OdInt32 length, bool raw,
                      const OdGiTextStyle* pTextStyle) = 0;
    // Infinite line through both points; ray from basePoint through throughPoint.
    virtual void xline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint) = 0;
    virtual void ray(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) = 0;
    // A raster image whose lower-left corner is origin and whose bottom and left
    // edges are u and v (the whole image, not one pixel).
    virtual void image(const OdGiRasterImage* pImage, const OdGePoint3d& origin,
                       const OdGeVector3d& u, const OdGeVector3d& v) = 0;
    virtual void pushModelTransform(const OdGeMatrix3d& xMat) = 0;
    // Transform from the plane of normal (arbitrary axis) to world.
    virtual void pushModelTransform(const OdGeVector3d& normal) = 0;
    virtual void popModelTransform() = 0;
    virtual OdGeMatrix3d getModelToWorldTransform() const = 0;
    // Draws a nested drawable (attributes, then its drawing) under the current transform.
    virtual void draw(const OdGiDrawable* pDrawable) = 0;
    // One area bounded by several loops (numVertices[i] points each, one after the
    // other in vertexList); a point inside an odd number of loops is inside the area,
    // so inner loops are holes. Filled when the fill type is kOdGiFillAlways. By
    // default each loop is drawn as a polygon of its own.
    virtual void polypolygon(OdUInt32 numLoops, const OdInt32* numVertices,
                             const OdGePoint3d* vertexList);
};
