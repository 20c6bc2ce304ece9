#pragma once
// ATTDEF entity: the text fields plus the "AcDbAttributeDefinition" section (3
// prompt, 2 tag, 70 flags: 1 invisible, 2 constant, 4 verify, 8 preset; 73 field
// length, 74 vertical mode, 280 locked position). Block definitions hold them;
// block references get attributes made from them.

#include <OdDb/OdDbText.h>

class OdDbAttributeDefinition : public OdDbText
{
    ODRX_DECLARE_MEMBERS(OdDbAttributeDefinition);

public:
    static constexpr const OdChar* kMarker = L"AcDbAttributeDefinition";
    OdDbAttributeDefinition();

    OdString prompt() const;
    void setPrompt(const OdString& prompt);
    OdString tag() const;
    void setTag(const OdString& tag);
    bool isInvisible() const;
    void setInvisible(bool invisible);
    bool isConstant() const;
    void setConstant(bool constant);
    bool isVerifiable() const;
    void setVerifiable(bool verify);
    bool isPreset() const;
    void setPreset(bool preset);
    OdUInt16 fieldLength() const;
    void setFieldLength(OdUInt16 length);

protected:
    int verticalModeCode() const override { return 74; }
    const OdChar* verticalModeMarker() const override { return kMarker; }
};

using OdDbAttributeDefinitionPtr = OdSmartPtr<OdDbAttributeDefinition>;
