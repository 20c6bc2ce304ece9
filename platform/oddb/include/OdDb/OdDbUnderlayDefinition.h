#pragma once
// Base of the underlay definitions: the file an underlay shows and the item (sheet,
// model) of it ("AcDbUnderlayDefinition" section: 1 source file, 2 item name). The
// definitions of one kind live in one dictionary of the named-objects dictionary;
// the underlay references that use a definition are its persistent reactors.

#include <OdDb/OdDbObject.h>

class OdDbUnderlayDefinition : public OdDbObject
{
    ODRX_DECLARE_MEMBERS(OdDbUnderlayDefinition);

public:
    static constexpr const OdChar* kMarker = L"AcDbUnderlayDefinition";

    // The named-objects dictionary key of the definitions of a kind; empty for a
    // class that is no underlay definition kind.
    static OdString dictionaryKey(const OdRxClass* underlayDefinitionType);

    OdString getSourceFileName() const;
    void setSourceFileName(const OdString& name);
    OdString getItemName() const;
    void setItemName(const OdString& name);

protected:
    OdDbUnderlayDefinition();
};

using OdDbUnderlayDefinitionPtr = OdSmartPtr<OdDbUnderlayDefinition>;
