#pragma once
// SHAPE entity: a symbol from a shape file placed in the drawing ("AcDbShape"
// section: 39 thickness, 10 position in the object system of 210, 40 size, 2 name,
// 50 rotation and 51 oblique in degrees, 41 width factor, 210 normal). Its outline
// lives in the shape file of one of the drawing's shape-file text styles: it is
// drawn from there, and draws nothing when no such file holds its name.

#include <OdDb/OdDbEntity.h>

class OdDbShape : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbShape);

public:
    static constexpr const OdChar* kMarker = L"AcDbShape";
    OdDbShape();

    OdGePoint3d position() const;
    void setPosition(const OdGePoint3d& position);
    double size() const;
    void setSize(double size);
    OdString name() const;
    void setName(const OdString& name);
    double rotation() const;
    void setRotation(double rotation);
    double widthFactor() const;
    void setWidthFactor(double factor);
    double oblique() const;
    void setOblique(double oblique);
    ODDB_DECLARE_ENTITY_THICKNESS_NORMAL;

    // Position, normal, rotation and size follow a move, turn or uniform scale; a
    // mirror or stretch is refused (eInvalidInput).
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    bool subWorldDraw(OdGiWorldDraw* pWd) const override;

    OdResult getGripPoints(OdGePoint3dArray& gripPoints) const override;
    OdResult moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset) override;
    // Insertion: the position.
    ODDB_DECLARE_ENTITY_OSNAPS;
};

using OdDbShapePtr = OdSmartPtr<OdDbShape>;
