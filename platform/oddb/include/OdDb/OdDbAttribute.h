#pragma once
// ATTRIB entity: a block reference's attribute value. The text fields plus the
// "AcDbAttribute" section (2 tag, 70 flags: 1 invisible, 2 constant, 4 verify, 8
// preset; 73 field length, 74 vertical mode, 280 locked position). Owned by its
// block reference.

#include <OdDb/OdDbText.h>

class OdDbAttributeDefinition;

class OdDbAttribute : public OdDbText
{
    ODRX_DECLARE_MEMBERS(OdDbAttribute);

public:
    static constexpr const OdChar* kMarker = L"AcDbAttribute";
    OdDbAttribute();

    OdString tag() const;
    void setTag(const OdString& tag);
    bool isInvisible() const;
    void setInvisible(bool invisible);
    bool isConstant() const;
    bool isVerifiable() const;
    bool isPreset() const;
    OdUInt16 fieldLength() const;
    void setFieldLength(OdUInt16 length);
    // Copies the definition's text, properties, tag and flags, placed by blockTransform.
    void setAttributeFromBlock(const OdDbAttributeDefinition* pAttDef,
                               const OdGeMatrix3d& blockTransform);

protected:
    int verticalModeCode() const override { return 74; }
    const OdChar* verticalModeMarker() const override { return kMarker; }
};

using OdDbAttributePtr = OdSmartPtr<OdDbAttribute>;
