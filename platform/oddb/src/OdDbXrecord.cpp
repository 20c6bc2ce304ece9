#include <OdDb/OdDbXrecord.h>

#include <OdRoot/OdError.h>

ODDB_DEFINE_MEMBERS(OdDbXrecord, OdDbObject, L"XRECORD")

namespace
{
const OdChar* const kMarker = L"AcDbXrecord";
const OdDbFieldDef kMerge{kMarker, 280, 1};
} // namespace

OdDbXrecord::OdDbXrecord()
{
    appendSubclassMarker(kMarker);
}

OdResBufPtr OdDbXrecord::rbChain(OdDbDatabase*) const
{
    size_t b = 0;
    size_t e = 0;
    OdResBufPtr head;
    OdResBufPtr tail;
    if (!sectionRange(kMarker, b, e))
        return head;
    if (b < e && items()[b].code() == 280)
        ++b;
    for (size_t i = b; i < e; ++i)
    {
        const OdDbDxfItem& item = items()[i];
        OdResBufPtr rb = OdResBuf::newRb(item.code());
        switch (item.kind())
        {
        case OdDbDxfItem::kString:
            rb->setString(item.text());
            break;
        case OdDbDxfItem::kInteger:
            rb->setInt64(item.integer());
            break;
        case OdDbDxfItem::kReal:
            rb->setDouble(item.real());
            break;
        case OdDbDxfItem::kPoint:
            rb->setPoint3d(item.point());
            break;
        case OdDbDxfItem::kHandle:
            rb->setHandle(item.handle());
            break;
        case OdDbDxfItem::kObjectId:
            rb->setStub(item.id());
            break;
        case OdDbDxfItem::kBinary:
            rb->setBinaryChunk(item.binary());
            break;
        case OdDbDxfItem::kNone:
            break;
        }
        if (tail.isNull())
            head = rb;
        else
            tail->setNext(rb.get());
        tail = rb;
    }
    return head;
}

void OdDbXrecord::setFromRbChain(const OdResBuf* pRb, OdDbDatabase*)
{
    assertWriteEnabled();
    OdDbDxfItems data;
    for (const OdResBuf* rb = pRb; rb; rb = rb->next().get())
    {
        const int code = rb->restype();
        switch (OdDbDxfItem::kindOf(code))
        {
        case OdDbDxfItem::kString:
            data.push_back(OdDbDxfItem(code, rb->getString()));
            break;
        case OdDbDxfItem::kInteger:
            data.push_back(OdDbDxfItem(code, rb->getInt64()));
            break;
        case OdDbDxfItem::kReal:
            data.push_back(OdDbDxfItem(code, rb->getDouble()));
            break;
        case OdDbDxfItem::kPoint:
            data.push_back(OdDbDxfItem(code, rb->getPoint3d()));
            break;
        case OdDbDxfItem::kHandle:
            data.push_back(OdDbDxfItem(code, rb->getHandle()));
            break;
        case OdDbDxfItem::kObjectId:
            data.push_back(OdDbDxfItem(code, rb->stub()));
            break;
        case OdDbDxfItem::kBinary:
            data.push_back(OdDbDxfItem(code, OdDbBinaryChunk(rb->getBinaryChunk())));
            break;
        case OdDbDxfItem::kNone:
            throw OdError(eInvalidResBuf);
        }
    }
    const OdInt16 merge = mergeStyle();
    size_t b = 0;
    size_t e = 0;
    sectionRange(kMarker, b, e);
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
