#pragma once
// TEXT entity: one line of text. Fields of the first "AcDbText" section: 39
// thickness, 10 position and 11 alignment point (object coordinates of 210), 40
// height, 1 string, 50 rotation and 51 oblique (degrees stored, radians handed
// out), 41 width factor, 7 style name, 71 mirror flags, 72 horizontal mode, 210
// normal; a second "AcDbText" section holds 73, the vertical mode. Extents are
// synthetic: each character advances 0.8 x height x width factor, the box runs
// from the baseline up to the height.

#include <OdDb/OdDbEntity.h>

namespace OdDb
{
enum TextHorzMode
{
    kTextLeft = 0,
    kTextCenter = 1,
    kTextRight = 2,
    kTextAlign = 3,
    kTextMid = 4,
    kTextFit = 5
};
enum TextVertMode
{
    kTextBase = 0,
    kTextBottom = 1,
    kTextVertMid = 2,
    kTextTop = 3
};
} // namespace OdDb

class OdDbText : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbText);

public:
    static constexpr const OdChar* kMarker = L"AcDbText";
    OdDbText();

    OdGePoint3d position() const;
    void setPosition(const OdGePoint3d& position);
    OdGePoint3d alignmentPoint() const;
    void setAlignmentPoint(const OdGePoint3d& alignment);
    bool isDefaultAlignment() const;
    OdString textString() const;
    void setTextString(const OdString& text);
    double height() const;
    void setHeight(double height);
    double rotation() const;
    void setRotation(double rotation);
    double widthFactor() const;
    void setWidthFactor(double factor);
    double oblique() const;
    void setOblique(double oblique);
    // The style record of the stored name in the drawing's text style table (null
    // when not in a database or not found).
    OdDbObjectId textStyle() const;
    void setTextStyle(const OdDbObjectId& styleId);
    OdString textStyleName() const;
    void setTextStyleName(const OdString& name);
    bool isMirroredInX() const;
    void mirrorInX(bool mirror);
    bool isMirroredInY() const;
    void mirrorInY(bool mirror);
    OdDb::TextHorzMode horizontalMode() const;
    void setHorizontalMode(OdDb::TextHorzMode mode);
    OdDb::TextVertMode verticalMode() const;
    void setVerticalMode(OdDb::TextVertMode mode);
    ODDB_DECLARE_ENTITY_THICKNESS_NORMAL;

    // Places the position from the alignment point by the synthetic extents (aligned
    // text also gets its height, fitted text its width factor, both the rotation
    // from position to alignment point). Left/base text keeps its position.
    void adjustAlignment(OdDbDatabase* pDb = nullptr);

    // A matrix that does not keep shapes gives eInvalidInput.
    ODDB_DECLARE_ENTITY_GEOMETRY;
    OdResult getGripPoints(OdGePoint3dArray& gripPoints) const override;
    OdResult moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset) override;
    // Insertion: the position of left/base text, else the alignment point.
    ODDB_DECLARE_ENTITY_OSNAPS;
    ODDB_DECLARE_ENTITY_PLANE;

protected:
    // Where the vertical mode lives: TEXT keeps 73 in its second "AcDbText" section,
    // attributes keep 74 in their own section.
    virtual int verticalModeCode() const { return 73; }
    virtual const OdChar* verticalModeMarker() const { return nullptr; }
};

using OdDbTextPtr = OdSmartPtr<OdDbText>;
