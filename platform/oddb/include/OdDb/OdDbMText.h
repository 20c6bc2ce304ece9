#pragma once
// MTEXT entity: multi-line text with inline formatting ("AcDbMText" section: 10
// insertion point and 11 direction in world coordinates, 210 normal, 40 text
// height, 41 reference width (0: no wrapping), 71 attachment 1-9 (top, middle,
// bottom rows of left, centre, right), 3 and 1 the contents in chunks, 7 style
// name, 50 rotation in radians when there is no direction, 44 line spacing
// factor). Laid out with the synthetic text extents: each character advances 0.8 x
// height x width factor, lines are 5/3 of their tallest height apart.

#include <OdDb/OdDbEntity.h>

class OdDbMText : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbMText);

public:
    static constexpr const OdChar* kMarker = L"AcDbMText";
    enum AttachmentPoint
    {
        kTopLeft = 1,
        kTopCenter = 2,
        kTopRight = 3,
        kMiddleLeft = 4,
        kMiddleCenter = 5,
        kMiddleRight = 6,
        kBottomLeft = 7,
        kBottomCenter = 8,
        kBottomRight = 9
    };

    OdDbMText();

    OdGePoint3d location() const;
    void setLocation(const OdGePoint3d& location);
    OdGeVector3d normal() const override;
    // The text's x axis in the world, from 11 or else from the rotation.
    OdGeVector3d direction() const;
    double textHeight() const;
    void setTextHeight(double height);
    double width() const;
    void setWidth(double width);
    AttachmentPoint attachment() const;
    void setAttachment(AttachmentPoint attachment);
    double lineSpacingFactor() const;
    // The size the laid-out text takes along its x axis and across it (0 when empty).
    double actualWidth() const;
    double actualHeight() const;
    // The contents with their formatting codes, the 3 chunks and the final 1 joined.
    OdString contents() const;
    // Replaces the chunks: 250 characters in each 3 item, the rest in 1.
    void setContents(const OdString& text);

    ODDB_DECLARE_ENTITY_GEOMETRY;
    // One grip, at the insertion point: it moves the text.
    OdResult getGripPoints(OdGePoint3dArray& gripPoints) const override;
    OdResult moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset) override;
    // Insertion snaps find the location.
    ODDB_DECLARE_ENTITY_OSNAPS;
};

using OdDbMTextPtr = OdSmartPtr<OdDbMText>;
