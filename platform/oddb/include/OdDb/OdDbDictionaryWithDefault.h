#pragma once
// Dictionary with a default entry (the plot-style-name dictionary's "Normal").

#include <OdDb/OdDbDictionary.h>

class OdDbDictionaryWithDefault : public OdDbDictionary
{
    ODRX_DECLARE_MEMBERS(OdDbDictionaryWithDefault);

public:
    static constexpr const OdChar* kMarker = L"AcDbDictionaryWithDefault";
    OdDbDictionaryWithDefault();

    OdDbObjectId defaultId() const;
    void setDefaultId(const OdDbObjectId& id);
};

using OdDbDictionaryWithDefaultPtr = OdSmartPtr<OdDbDictionaryWithDefault>;
