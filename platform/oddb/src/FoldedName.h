#pragma once
// A name as case-blind comparison (OdString::iCompare) sees it: the key under which
// look-up tables keep names.

#include <OdRoot/OdString.h>

#include <string>

namespace oddb::internal
{
inline std::wstring foldedName(const OdString& name)
{
    OdString folded(name);
    folded.makeLower();
    return std::wstring(folded.c_str(), std::size_t(folded.getLength()));
}
} // namespace oddb::internal
