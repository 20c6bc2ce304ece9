#include <OdDb/OdDbDwgFiler.h>
#include <OdDb/OdDbDxfFiler.h>
#include <OdDb/OdDbClassRegistry.h>
#include <OdDb/OdDbFiler.h>

#include "DxfItemResBuf.h"

#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeScale3d.h>
#include <OdGe/OdGeVector2d.h>
#include <OdGe/OdGeVector3d.h>
#include <OdRoot/OdError.h>

ODDB_NO_CONS_DEFINE_MEMBERS(OdDbFiler, OdRxObject)
ODDB_NO_CONS_DEFINE_MEMBERS(OdDbDxfFiler, OdDbFiler)
ODDB_NO_CONS_DEFINE_MEMBERS(OdDbDwgFiler, OdDbFiler)

OdResult OdDbFiler::filerStatus() const
{
    return eOk;
}

void OdDbFiler::resetFilerStatus() {}

OdDb::DwgVersion OdDbFiler::dwgVersion(OdDb::MaintReleaseVer* pMaintReleaseVer) const
{
    if (pMaintReleaseVer)
        *pMaintReleaseVer = OdDb::kMReleaseCurrent;
    return OdDb::kDHL_CURRENT;
}

void OdDbDxfFiler::setController(void*) {}

void* OdDbDxfFiler::controller() const
{
    return nullptr;
}

void OdDbDxfFiler::seek(OdInt64, OdDb::FilerSeekType)
{
    throw OdError(eNotApplicable);
}

OdUInt64 OdDbDxfFiler::tell() const
{
    return 0;
}

int OdDbDxfFiler::precision() const
{
    return 16;
}

void OdDbDxfFiler::setPrecision(int) {}

void OdDbDxfFiler::writeXDataStart() {}

bool OdDbDxfFiler::includesDefaultValues() const
{
    return false;
}

bool OdDbDxfFiler::atEOF()
{
    return false;
}

bool OdDbDxfFiler::atEndOfObject()
{
    if (atEOF())
        return true;
    const int code = nextItem();
    pushBackItem();
    return code == 0;
}

bool OdDbDxfFiler::atExtendedData()
{
    if (atEOF())
        return false;
    const int code = nextItem();
    pushBackItem();
    return code == -3 || code >= 1000;
}

bool OdDbDxfFiler::atSubclassData(const OdString& subClassName)
{
    if (atEOF())
        return false;
    const int code = nextItem();
    if (code == 100)
    {
        if (rdString() == subClassName)
            return true;
    }
    pushBackItem();
    return false;
}

OdDbDxfItem OdDbDxfFiler::rdItem(int code)
{
    switch (OdDbDxfItem::kindOf(code))
    {
    case OdDbDxfItem::kString:
        return OdDbDxfItem(code, rdString());
    case OdDbDxfItem::kInteger:
        // The reader of the item's width, as wrItem writes it: filers of result buffers
        // keep integers in 16 or 32 bits.
        switch (OdDxfCode::_getType(code))
        {
        case OdDxfCode::Bool:
            return OdDbDxfItem(code, OdInt64(rdBool() ? 1 : 0));
        case OdDxfCode::Integer8:
            return OdDbDxfItem(code, OdInt64(rdInt8()));
        case OdDxfCode::Integer16:
            return OdDbDxfItem(code, OdInt64(rdInt16()));
        case OdDxfCode::Integer64:
            return OdDbDxfItem(code, rdInt64());
        default:
            return OdDbDxfItem(code, OdInt64(rdInt32()));
        }
    case OdDbDxfItem::kReal:
        return OdDbDxfItem(code, rdDouble());
    case OdDbDxfItem::kPoint:
    {
        OdGePoint3d p;
        rdPoint3d(p);
        // Releases before R13 may carry the y and z of a point as items of their own
        // right after it (code + 10, code + 20).
        if (dwgVersion() < OdDb::kDHL_1012)
        {
            if (nextItem() == code + 10)
            {
                p.y = rdDouble();
                if (nextItem() == code + 20)
                    p.z = rdDouble();
                else
                    pushBackItem();
            }
            else
                pushBackItem();
        }
        return OdDbDxfItem(code, p);
    }
    case OdDbDxfItem::kHandle:
        return OdDbDxfItem(code, rdHandle());
    case OdDbDxfItem::kObjectId:
        return OdDbDxfItem(code, static_cast<OdDbStub*>(rdObjectId()));
    case OdDbDxfItem::kBinary:
    {
        OdDbBinaryChunk data;
        rdBinaryChunk(data);
        return OdDbDxfItem(code, data);
    }
    case OdDbDxfItem::kNone:
        break;
    }
    return OdDbDxfItem(code, rdString());
}

void OdDbDxfFiler::wrItem(const OdDbDxfItem& item)
{
    const int code = item.code();
    switch (item.kind())
    {
    case OdDbDxfItem::kString:
        wrString(code, item.text());
        break;
    case OdDbDxfItem::kInteger:
        switch (OdDxfCode::_getType(code))
        {
        case OdDxfCode::Bool:
            wrBool(code, item.integer() != 0);
            break;
        case OdDxfCode::Integer8:
            wrInt8(code, OdInt8(item.integer()));
            break;
        case OdDxfCode::Integer16:
            wrInt16(code, OdInt16(item.integer()));
            break;
        case OdDxfCode::Integer64:
            wrInt64(code, item.integer());
            break;
        default:
            wrInt32(code, OdInt32(item.integer()));
            break;
        }
        break;
    case OdDbDxfItem::kReal:
        if (OdDxfCode::_getType(code) == OdDxfCode::Angle)
            wrAngle(code, item.real());
        else
            wrDouble(code, item.real());
        break;
    case OdDbDxfItem::kPoint:
        wrPoint3d(code, item.point());
        break;
    case OdDbDxfItem::kHandle:
        wrHandle(code, item.handle());
        break;
    case OdDbDxfItem::kObjectId:
        wrObjectId(code, OdDbObjectId(item.id()));
        break;
    case OdDbDxfItem::kBinary:
        wrBinaryChunk(code, item.binary().asArrayPtr(), OdUInt32(item.binary().size()));
        break;
    case OdDbDxfItem::kNone:
        break;
    }
}

OdResBufPtr OdDbDxfFiler::nextRb()
{
    const int code = nextItem();
    return resBufFromDxfItem(rdItem(code));
}

void OdDbDxfFiler::writeRb(const OdResBuf* pRb)
{
    if (pRb && OdDbDxfItem::kindOf(pRb->restype()) != OdDbDxfItem::kNone)
        wrItem(dxfItemFromResBuf(pRb));
}

void OdDbDxfFiler::copyItem(OdDbDxfFiler* pSource)
{
    const int code = pSource->nextItem();
    wrItem(pSource->rdItem(code));
}

void OdDbDxfFiler::wrName(int groupCode, const OdString& value)
{
    wrString(groupCode, value);
}
