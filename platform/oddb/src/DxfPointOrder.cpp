#include "DxfPointOrder.h"

#include <vector>

namespace
{
// First coordinate of a point: codes 10-18, 110-118, 210-218, 1010-1018 (the y and z
// codes are 10 and 20 further on, so 19 has none that would be a point).
bool dxfPointOrderIsX(const OdDbDxfItem& item)
{
    const int code = item.code();
    if (item.kind() != OdDbDxfItem::kReal)
        return false;
    const bool inRange = (code >= 10 && code <= 18) || (code >= 110 && code <= 118) ||
                         (code >= 210 && code <= 218) || (code >= 1010 && code <= 1018);
    return inRange;
}

// The lone coordinate of that code after `from`, before the section ends or the same
// x code comes again; -1 when there is none.
long dxfPointOrderFind(const OdDbDxfItems& items, const std::vector<bool>& used, size_t from,
                       int xCode, int code)
{
    for (size_t k = from + 1; k < items.size(); ++k)
    {
        const OdDbDxfItem& item = items[k];
        if (item.code() == 100 || item.code() == xCode || item.code() == 1001)
            return -1;
        if (!used[k] && item.code() == code && item.kind() == OdDbDxfItem::kReal)
            return long(k);
    }
    return -1;
}
} // namespace

bool dxfJoinSplitPoints(OdDbDxfItems& items)
{
    bool any = false;
    for (const OdDbDxfItem& item : items)
        if (dxfPointOrderIsX(item))
        {
            any = true;
            break;
        }
    if (!any)
        return false;
    std::vector<bool> used(items.size(), false);
    OdDbDxfItems joined;
    joined.reserve(items.size());
    bool changed = false;
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (used[i])
            continue;
        const OdDbDxfItem& item = items[i];
        if (!dxfPointOrderIsX(item))
        {
            joined.push_back(item);
            continue;
        }
        const int code = item.code();
        const long y = dxfPointOrderFind(items, used, i, code, code + 10);
        if (y < 0)
        {
            joined.push_back(item);
            continue;
        }
        used[size_t(y)] = true;
        const long z = dxfPointOrderFind(items, used, i, code, code + 20);
        if (z >= 0)
        {
            used[size_t(z)] = true;
            joined.emplace_back(code, item.real(), items[size_t(y)].real(), items[size_t(z)].real());
        }
        else
            joined.emplace_back(code, item.real(), items[size_t(y)].real());
        changed = true;
    }
    if (changed)
        items = std::move(joined);
    return changed;
}
