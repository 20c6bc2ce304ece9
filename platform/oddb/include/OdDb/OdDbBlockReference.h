#pragma once
// INSERT entity: a placed block ("AcDbBlockReference" section: 66 attributes
// follow, 2 block name, 10 position in the object system of 210, 41/42/43 scale
// factors, 50 rotation in degrees, 210 normal). Its attributes are entities it
// owns, listed here in order and closed by a SEQEND; the DXF reader attaches them.

#include <OdDb/OdDbEntity.h>
#include <OdGe/OdGeScale3d.h>

#include <vector>

class OdDbAttribute;
class OdDbObjectIterator;

class OdDbBlockReference : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbBlockReference);

public:
    static constexpr const OdChar* kMarker = L"AcDbBlockReference";
    OdDbBlockReference();

    // The record of the stored block name in the drawing's block table (null when
    // not in a database or not found).
    OdDbObjectId blockTableRecord() const;
    void setBlockTableRecord(const OdDbObjectId& blockId);
    OdString blockName() const;
    void setBlockName(const OdString& name);
    OdGePoint3d position() const;
    void setPosition(const OdGePoint3d& position);
    OdGeScale3d scaleFactors() const;
    // A zero factor gives eInvalidInput and changes nothing.
    OdResult setScaleFactors(const OdGeScale3d& scale);
    double rotation() const;
    void setRotation(double rotation);
    OdGeVector3d normal() const override;
    void setNormal(const OdGeVector3d& normal);
    // Block coordinates to world: moves the block's base point to the position,
    // after scaling and rotating in the object system of the normal.
    OdGeMatrix3d blockTransform() const;

    // Attributes in order (erased ones skipped unless asked).
    OdSmartPtr<OdDbObjectIterator> attributeIterator() const;
    // Adds the attribute to the database, owned by this reference. A reference that
    // is not in a database raises OdError(eNullObjectId).
    OdDbObjectId appendAttribute(OdDbAttribute* pAttribute);
    // For readers: attaches an attribute already in the database, and the SEQEND.
    void attachAttributeId(const OdDbObjectId& id);
    OdDbObjectId sequenceEndId() const { return m_sequenceEnd; }
    void setSequenceEndId(const OdDbObjectId& id) { m_sequenceEnd = id; }
    const std::vector<OdDbObjectId>& attributeIds() const { return m_attributes; }

    // Moves the attributes along. A shear or projection gives eInvalidInput.
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    // The block's entities placed by blockTransform, and the attributes.
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult getGripPoints(OdGePoint3dArray& gripPoints) const override;
    OdResult moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset) override;
    // Insertion: the position.
    ODDB_DECLARE_ENTITY_OSNAPS;

    // The fields, then the block record as a hard pointer: the reference depends on it.
    void dwgOutFields(OdDbDwgFiler* pFiler) const override;
    OdResult dwgInFields(OdDbDwgFiler* pFiler) override;

protected:
    // MINSERT keeps the same fields under its own marker.
    virtual const OdChar* referenceMarker() const { return kMarker; }
    OdDbFieldDef field(int code, double x, double y = 0.0, double z = 0.0) const
    {
        return OdDbFieldDef(referenceMarker(), code, x, y, z);
    }

private:
    std::vector<OdDbObjectId> m_attributes;
    OdDbObjectId m_sequenceEnd;
};

using OdDbBlockReferencePtr = OdSmartPtr<OdDbBlockReference>;
