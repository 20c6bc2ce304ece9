#include <OdDb/OdDbXrecord.h>

#include "DxfItemResBuf.h"

#include <OdRoot/OdError.h>

ODDB_DEFINE_MEMBERS(OdDbXrecord, OdDbObject, L"XRECORD")

namespace
{
const OdChar* const kXrecordMarker = L"AcDbXrecord";
const OdDbFieldDef kMerge{kXrecordMarker, 280, 1};
} // namespace

OdDbXrecord::OdDbXrecord()
{
    appendSubclassMarker(kXrecordMarker);
}

OdResBufPtr OdDbXrecord::rbChain(OdDbDatabase*) const
{
    size_t b = 0;
    size_t e = 0;
    OdResBufPtr head;
    OdResBufPtr tail;
    if (!sectionRange(kXrecordMarker, b, e))
        return head;
    if (b < e && items()[b].code() == 280)
        ++b;
    for (size_t i = b; i < e; ++i)
        appendResBuf(head, tail, items()[i]);
    return head;
}

void OdDbXrecord::setFromRbChain(const OdResBuf* pRb, OdDbDatabase*)
{
    assertWriteEnabled();
    OdDbDxfItems data;
    for (const OdResBuf* rb = pRb; rb; rb = rb->next().get())
    {
        if (OdDbDxfItem::kindOf(rb->restype()) == OdDbDxfItem::kNone)
            throw OdError(eInvalidResBuf);
        data.push_back(dxfItemFromResBuf(rb));
    }
    const OdInt16 merge = mergeStyle();
    appendSubclassMarker(kXrecordMarker);
    size_t b = 0;
    size_t e = 0;
    sectionRange(kXrecordMarker, b, e);
    OdDbDxfItems& list = itemsForUpdate();
    list.erase(list.begin() + long(b), list.begin() + long(e));
    data.insert(data.begin(), OdDbDxfItem(280, OdInt64(merge)));
    list.insert(list.begin() + long(b), data.begin(), data.end());
}

OdInt16 OdDbXrecord::mergeStyle() const
{
    return OdInt16(fieldInt(kMerge));
}

void OdDbXrecord::setMergeStyle(OdInt16 style)
{
    setFieldInt(kMerge, style);
}
