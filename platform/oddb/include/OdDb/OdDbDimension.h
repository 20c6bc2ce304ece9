#pragma once
// Base of the DIMENSION entities ("AcDbDimension" section: 2 name of the anonymous
// block that draws it, 10 definition point, 11 text middle point, 70 type (low three
// bits) with 32 "block used by this dimension only" and 128 "text moved by the user",
// 1 text override, 42 measurement, 53 text rotation, 3 style name, 210 normal). Its
// extents are those of its block. A transform carries the block's picture along, and a
// copy gets a block of its own once it joins a drawing, so no two dimensions share one.

#include <OdDb/OdDbEntity.h>

class OdDbDimension : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbDimension);

public:
    static constexpr const OdChar* kMarker = L"AcDbDimension";

    // The record of the stored style name in the dimension style table (null when not
    // in a database or not found).
    OdDbObjectId dimensionStyle() const;
    void setDimensionStyle(const OdDbObjectId& styleId);
    OdString dimensionStyleName() const;
    // The block that draws the dimension (null when none is named or found).
    OdDbObjectId dimBlockId() const;
    // A null id unlinks the block; singleReferenced marks the block as used by this
    // dimension only.
    void setDimBlockId(const OdDbObjectId& blockId, bool singleReferenced = false);
    bool isSingleDimBlockReference() const;
    // Dimensions of this library are never geometric constraints.
    bool isConstraintObject() const { return false; }
    OdString dimensionText() const;
    void setDimensionText(const OdString& text);
    OdGePoint3d textPosition() const;
    void setTextPosition(const OdGePoint3d& position);
    bool isUsingDefaultTextPosition() const;
    double measurement() const;
    double textRotation() const;
    void setTextRotation(double rotation);
    OdGeVector3d normal() const override;
    void setNormal(const OdGeVector3d& normal);

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    // Node snaps find the definition points and the text's middle point.
    ODDB_DECLARE_ENTITY_OSNAPS;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdRxObjectPtr clone() const override;
    void setOwnerId(OdDbObjectId ownerId) override;

protected:
    OdDbDimension();
    // The type number written in 70 (0 rotated ... 6 ordinate).
    void setDimensionType(int type);
    // Definition points of the class's own section, for transforms.
    virtual std::vector<int> ownPointCodes() const { return {}; }
    virtual const OdChar* ownMarker() const { return kMarker; }
    // Angles of the class's own section that follow the plane's directions, for transforms.
    virtual void transformOwnAngles(const OdGeMatrix3d& /*xform*/,
                                    const OdGeVector3d& /*oldNormal*/,
                                    const OdGeVector3d& /*newNormal*/)
    {
    }

private:
    void transformPicture(const OdGeMatrix3d& xform);
    void takePictureOfItsOwn();

    // A copy not yet in a drawing remembers the block it was copied with and the
    // transforms since, to draw that picture in a block of its own when it is added.
    bool m_picturePending = false;
    OdDbObjectId m_pictureSource;
    OdGeMatrix3d m_pictureMove;
};

using OdDbDimensionPtr = OdSmartPtr<OdDbDimension>;
