#pragma once
// Attribute classes share the text fields but not TEXT's second "AcDbText" section.

#include <OdDb/OdDbText.h>

namespace oddbgeo
{

// Replaces a trailing second "AcDbText" marker (made by the text constructor) by marker.
inline void replaceSecondTextMarker(OdDbDxfItems& items, const OdChar* marker)
{
    if (!items.empty() && items.back().code() == 100 && items.back().text() == OdDbText::kMarker)
    {
        int count = 0;
        for (const OdDbDxfItem& item : items)
            count += item.code() == 100 && item.text() == OdDbText::kMarker ? 1 : 0;
        if (count > 1)
            items.pop_back();
    }
    items.push_back(OdDbDxfItem(100, OdString(marker)));
}

} // namespace oddbgeo
