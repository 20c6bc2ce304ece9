/*
 * Converts single values both ways between stored DXF items and result buffers, and links the
 * buffers into chains. Going out, the item's own kind picks the setter; coming back, the kind is
 * worked out from the buffer's type code alone. A value therefore survives the round trip in the
 * same form only if its kind is the one kindOf gives for its code.
 */
#include "DxfItemResBuf.h"

#include <OdGe/OdGePoint3d.h>

OdResBufPtr resBufFromDxfItem(const OdDbDxfItem& item)
{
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
    return rb;
}

void appendResBuf(OdResBufPtr& head, OdResBufPtr& tail, const OdDbDxfItem& item)
{
    OdResBufPtr rb = resBufFromDxfItem(item);
    // A null tail means an empty chain, so the buffer becomes its head too; otherwise it is linked
    // behind tail without walking the chain.
    if (tail.isNull())
        head = rb;
    else
        tail->setNext(rb.get());
    tail = rb;
}

// pRb is read at once and must not be null.
OdDbDxfItem dxfItemFromResBuf(const OdResBuf* pRb)
{
    const int code = pRb->restype();
    switch (OdDbDxfItem::kindOf(code))
    {
    case OdDbDxfItem::kString:
        return OdDbDxfItem(code, pRb->getString());
    case OdDbDxfItem::kInteger:
        return OdDbDxfItem(code, pRb->getInt64());
    case OdDbDxfItem::kReal:
        return OdDbDxfItem(code, pRb->getDouble());
    case OdDbDxfItem::kPoint:
        return OdDbDxfItem(code, pRb->getPoint3d());
    case OdDbDxfItem::kHandle:
        return OdDbDxfItem(code, pRb->getHandle());
    case OdDbDxfItem::kObjectId:
        return OdDbDxfItem(code, pRb->stub());
    case OdDbDxfItem::kBinary:
        return OdDbDxfItem(code, OdDbBinaryChunk(pRb->getBinaryChunk()));
    case OdDbDxfItem::kNone:
        break;
    }
    return OdDbDxfItem(code, pRb->getString());
}
