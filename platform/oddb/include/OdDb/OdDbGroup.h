#pragma once
// Named group of entities kept in the group dictionary: members in order,
// description, selectable and anonymous flags.

#include <OdDb/OdDbObject.h>

class OdDbGroup : public OdDbObject
{
    ODRX_DECLARE_MEMBERS(OdDbGroup);

public:
    static constexpr const OdChar* kMarker = L"AcDbGroup";
    OdDbGroup();

    // The entry name in the group dictionary.
    OdString name() const;
    OdString description() const;
    void setDescription(const OdString& text);
    bool isSelectable() const;
    void setSelectable(bool selectable);
    bool isAnonymous() const;
    void setAnonymous();
    OdUInt32 numEntities() const;
    // Members in order (erased ones left out).
    OdDbObjectIdArray allEntityIds() const;
    void append(const OdDbObjectId& id);
    void remove(const OdDbObjectId& id);
    bool has(const OdDbObjectId& id) const;
};

using OdDbGroupPtr = OdSmartPtr<OdDbGroup>;
