#pragma once
// Base of the drawing entities: the common properties of the "AcDbEntity" section
// (layer, colour, line type and scale, line weight, plot style, visibility) and the
// geometry, grip, snap and drawing interface that each entity class implements.
// Entity classes (line, arc, text, ...) derive from it and read their own fields
// through the field views of OdDbObject.

#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbObject.h>
#include <OdGe/OdGeExtents3d.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGePlane.h>

#include <memory>

class OdGiWorldDraw;
class OdGiViewportDraw;
class OdRxObject;

using OdGePoint3dArray = OdArray<OdGePoint3d, OdMemoryAllocator<OdGePoint3d>>;
using OdGeVector3dArray = OdArray<OdGeVector3d, OdMemoryAllocator<OdGeVector3d>>;
using OdDbIntArray = OdArray<int, OdMemoryAllocator<int>>;
using OdRxObjectPtrArray = OdArray<OdRxObjectPtr>;

namespace OdDb
{
enum OsnapMode
{
    kOsModeEnd = 1,
    kOsModeMid = 2,
    kOsModeCen = 3,
    kOsModeNode = 4,
    kOsModeQuad = 5,
    kOsModeIntersec = 6,
    kOsModeIns = 7,
    kOsModePerp = 8,
    kOsModeTan = 9,
    kOsModeNear = 10
};
enum Planarity
{
    kNonPlanar = 0,
    kPlanar = 1,
    kLinear = 2
};
} // namespace OdDb

using OdGsMarker = OdInt64;

// The overrides of the entity interface that entity classes give, each set written
// once here and named in the class body.
// Moving, bounding box and drawing.
#define ODDB_DECLARE_ENTITY_GEOMETRY                                                               \
    OdResult transformBy(const OdGeMatrix3d& xform) override;                                     \
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;                               \
    bool subWorldDraw(OdGiWorldDraw* pWd) const override
// Thickness (39) and normal (210) of the class's own section, read and written.
#define ODDB_DECLARE_ENTITY_THICKNESS_NORMAL                                                       \
    double thickness() const override;                                                            \
    void setThickness(double thickness);                                                           \
    OdGeVector3d normal() const override;                                                          \
    void setNormal(const OdGeVector3d& normal)
// Object snap points.
#define ODDB_DECLARE_ENTITY_OSNAPS                                                                 \
    OdResult getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker gsSelectionMark,                \
                            const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,           \
                            const OdGeMatrix3d& viewXform,                                        \
                            OdGePoint3dArray& snapPoints) const override
// Where the entity meets another; the plane form stays the base's.
#define ODDB_DECLARE_ENTITY_INTERSECT                                                              \
    OdResult intersectWith(const OdDbEntity* pEntity, OdDb::Intersect intType,                    \
                           OdGePoint3dArray& points, OdGsMarker thisGsMarker = 0,                 \
                           OdGsMarker otherGsMarker = 0) const override;                          \
    using OdDbEntity::intersectWith
// A flat entity and the plane it lies in.
#define ODDB_DECLARE_ENTITY_PLANE                                                                  \
    bool isPlanar() const override { return true; }                                                \
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override

class OdDbEntity : public OdDbObject
{
    ODRX_DECLARE_MEMBERS(OdDbEntity);

public:
    // Subclass marker of the common section.
    static constexpr const OdChar* kMarker = L"AcDbEntity";

    OdDbEntity();

    // Common properties (all in the "AcDbEntity" section).
    OdString layer() const;
    OdDbObjectId layerId() const;
    // Unknown layer names raise eKeyNotFound (entities in a database).
    virtual void setLayer(const OdString& layerName, bool doSubents = true);
    virtual void setLayer(OdDbObjectId layerId, bool doSubents = true);
    OdCmColor color() const;
    OdInt16 colorIndex() const;
    virtual void setColor(const OdCmColor& color, bool doSubents = true);
    virtual void setColorIndex(OdUInt16 colorIndex, bool doSubents = true);
    OdCmColor entityColor() const { return color(); }
    OdString linetype() const;
    OdDbObjectId linetypeId() const;
    virtual void setLinetype(const OdString& name, bool doSubents = true);
    virtual void setLinetype(OdDbObjectId linetypeId, bool doSubents = true);
    double linetypeScale() const;
    virtual void setLinetypeScale(double scale, bool doSubents = true);
    OdDb::LineWeight lineWeight() const;
    virtual void setLineWeight(OdDb::LineWeight weight, bool doSubents = true);
    OdString plotStyleName() const;
    OdDb::PlotStyleNameType getPlotStyleNameId(OdDbObjectId& id) const;
    virtual void setPlotStyleName(OdDb::PlotStyleNameType type,
                                  OdDbObjectId id = OdDbObjectId::kNull, bool doSubents = true);
    OdDb::Visibility visibility() const;
    virtual void setVisibility(OdDb::Visibility visibility, bool doSubents = true);
    // Layer, colour, line type, line weight and line-type scale from the header.
    void setDatabaseDefaults(OdDbDatabase* pDb = nullptr, bool doSubents = false);
    virtual void subSetDatabaseDefaults(OdDbDatabase* pDb, bool doSubents);
    void setPropertiesFrom(const OdDbEntity* pEntity, bool doSubents = true);
    // The owning block table record.
    OdDbObjectId blockId() const { return ownerId(); }
    // Thickness (39) and normal (210) of the class's own section; 0 / Z when it has none.
    virtual double thickness() const;
    virtual OdGeVector3d normal() const;

    // Geometry; the defaults answer eNotApplicable.
    virtual OdResult transformBy(const OdGeMatrix3d& xform);
    virtual OdResult getTransformedCopy(const OdGeMatrix3d& xform,
                                        OdSmartPtr<OdDbEntity>& pCopy) const;
    virtual OdResult getGeomExtents(OdGeExtents3d& extents) const;
    // Appends the entity's parts to entitySet. While overruling is on, the first
    // applicable OdDbTransformOverrule on the entity's class chain does it instead;
    // otherwise subExplode.
    OdResult explode(OdRxObjectPtrArray& entitySet) const;
    // The entity's own explode; what entity classes override.
    virtual OdResult subExplode(OdRxObjectPtrArray& entitySet) const;
    virtual bool isPlanar() const;
    virtual OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const;
    virtual OdResult intersectWith(const OdDbEntity* pEntity, OdDb::Intersect intType,
                                   OdGePoint3dArray& points, OdGsMarker thisGsMarker = 0,
                                   OdGsMarker otherGsMarker = 0) const;
    virtual OdResult intersectWith(const OdDbEntity* pEntity, OdDb::Intersect intType,
                                   const OdGePlane& projPlane, OdGePoint3dArray& points,
                                   OdGsMarker thisGsMarker = 0, OdGsMarker otherGsMarker = 0) const;
    virtual OdResult getGripPoints(OdGePoint3dArray& gripPoints) const;
    virtual OdResult moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset);
    virtual OdResult getStretchPoints(OdGePoint3dArray& stretchPoints) const;
    virtual OdResult getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker gsSelectionMark,
                                    const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                                    const OdGeMatrix3d& viewXform,
                                    OdGePoint3dArray& snapPoints) const;

    // Drawing. Attributes: colour, layer, line type and line weight of the entity
    // into sub-entity traits. The default drawing draws nothing and reports done.
    OdUInt32 subSetAttributes(OdGiDrawableTraits* pTraits) const override;
    bool subWorldDraw(OdGiWorldDraw* pWd) const override;
    void subViewportDraw(OdGiViewportDraw* pVd) const override;

    // A copy of an entity with parts of its own (a polyline's or mesh's vertices, a
    // block reference's attributes, and the SEQEND closing them) gets copies of those
    // parts, in the same order and owned by it, once it is added to a drawing.
    OdRxObjectPtr clone() const override;
    void setOwnerId(OdDbObjectId ownerId) override;

protected:
    bool hasGraphics() const override { return true; }
    // Kinds with parts call this after a transform that succeeded: a copy whose parts
    // are still to be made moves them the same way when it makes them.
    void notePartsMoved(const OdGeMatrix3d& xform);

private:
    void copyPartsOfItsOwn();
};

using OdDbEntityPtr = OdSmartPtr<OdDbEntity>;
