#include "api/TqBagFilerImpl.h"

#include "api/KsxResBufInternal.h"
#include "api/TqAPIImpl.h"

#include <Tq/CTqAPI.h>
#include <Tq/ksx_resbuf.h>
#include <Tq/TqResultCodes.h>

#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeScale3d.h>
#include <OdGe/OdGeVector2d.h>
#include <OdGe/OdGeVector3d.h>
#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <algorithm>
#include <cstring>

ODRX_CONS_DEFINE_MEMBERS(CTqBagFilerImpl, CTqBagFiler, RXIMPL_CONSTR)

namespace
{
constexpr short kMaxChunk = 0x7fff;

// Filers made while no document is active still need an allocator for their chain:
// the interface's memory operations do not depend on a drawing.
CTqAPIImpl* unboundApi()
{
    static CTqAPIImpl s_api;
    return &s_api;
}

bool holdsText(const ksx_resbufW& item)
{
    const int kind = ksxi_value_kind(item.restype);
    return kind == tqres::kRtString || kind == tqres::kRtStringToo;
}
} // namespace

void CTqBagFilerImpl::init(OdDbDatabase* database, OdDb::DwgVersion version, ksx_resbufW* list)
{
    m_database = database;
    m_version = version;
    m_api = TQAPIIMPL();
    if (m_api == nullptr)
        m_api = unboundApi();
    m_head = list;
    m_cursor = list;
    if (list != nullptr)
    {
        // The first nextItem() returns the first item.
        m_currentCode = list->restype;
        m_pending = true;
    }
    m_includesDefaults = false;
}

OdDb::DwgVersion CTqBagFilerImpl::dwgVersion(OdDb::MaintReleaseVer*) const
{
    return m_version;
}

void CTqBagFilerImpl::peek()
{
    if (m_pending || m_cursor == nullptr)
        return;
    m_cursor = m_cursor->rbnext;
    m_currentCode = m_cursor != nullptr ? m_cursor->restype : kNoItem;
    m_pending = true;
}

int CTqBagFilerImpl::nextItem()
{
    peek();
    m_pending = false;
    return m_currentCode;
}

int CTqBagFilerImpl::currentGroupCode()
{
    peek();
    return m_currentCode;
}

void CTqBagFilerImpl::readNext()
{
    if (m_cursor == nullptr)
        return;
    m_cursor = m_cursor->rbnext;
    m_currentCode = m_cursor != nullptr ? m_cursor->restype : kNoItem;
    m_pending = true;
}

bool CTqBagFilerImpl::atEOF()
{
    peek();
    return m_cursor == nullptr || m_currentCode == 0 || m_currentCode == 100 ||
           m_currentCode == 1001;
}

bool CTqBagFilerImpl::atEndOfObject()
{
    peek();
    return m_cursor == nullptr || m_currentCode == 0;
}

bool CTqBagFilerImpl::atExtendedData()
{
    peek();
    return m_cursor != nullptr && m_currentCode == 1001;
}

bool CTqBagFilerImpl::atSubclassData(const OdString& subClassName)
{
    peek();
    if (m_cursor == nullptr || m_currentCode != 100)
        return false;
    const wchar_t* text = m_cursor->resval.rstring;
    if (subClassName != OdString(text != nullptr ? text : L""))
        return false;
    m_pending = false;
    return true;
}

void CTqBagFilerImpl::seek(OdInt64, OdDb::FilerSeekType seekType)
{
    if (seekType == OdDb::kSeekFromStart)
        m_cursor = m_head;
    else if (seekType == OdDb::kSeekFromEnd)
    {
        m_cursor = m_head;
        while (m_cursor != nullptr && m_cursor->rbnext != nullptr)
            m_cursor = m_cursor->rbnext;
    }
    m_currentCode = m_cursor != nullptr ? m_cursor->restype : kNoItem;
    m_pending = true;
}

const ksx_resbufW& CTqBagFilerImpl::current() const
{
    static const ksx_resbufW s_none{};
    return m_cursor != nullptr ? *m_cursor : s_none;
}

// Readers take whatever the item holds; only texts and chunks, which are followed as
// pointers, are read from items of their own kind alone.
OdString CTqBagFilerImpl::rdString()
{
    const ksx_resbufW& item = current();
    if (!holdsText(item) || item.resval.rstring == nullptr)
        return OdString();
    return OdString(item.resval.rstring);
}

bool CTqBagFilerImpl::rdBool()
{
    return current().resval.rint != 0;
}

OdInt8 CTqBagFilerImpl::rdInt8()
{
    return static_cast<OdInt8>(current().resval.rint & 0xff);
}

OdInt16 CTqBagFilerImpl::rdInt16()
{
    return current().resval.rint;
}

OdInt32 CTqBagFilerImpl::rdInt32()
{
    return current().resval.rlong;
}

OdInt64 CTqBagFilerImpl::rdInt64()
{
    return 0;
}

OdUInt8 CTqBagFilerImpl::rdUInt8()
{
    return static_cast<OdUInt8>(current().resval.rint & 0xff);
}

OdUInt16 CTqBagFilerImpl::rdUInt16()
{
    return static_cast<OdUInt16>(current().resval.rint);
}

OdUInt32 CTqBagFilerImpl::rdUInt32()
{
    return static_cast<OdUInt32>(current().resval.rlong);
}

OdUInt64 CTqBagFilerImpl::rdUInt64()
{
    return 0;
}

OdDbHandle CTqBagFilerImpl::rdHandle()
{
    return OdDbHandle(rdString());
}

OdDbObjectId CTqBagFilerImpl::rdObjectId()
{
    OdDbObjectId id;
    CTqAPI::GetObjectId(id, current().resval.rlname);
    return id;
}

double CTqBagFilerImpl::rdAngle()
{
    return rdDouble();
}

double CTqBagFilerImpl::rdDouble()
{
    return current().resval.rreal;
}

void CTqBagFilerImpl::rdPoint2d(OdGePoint2d& value)
{
    const double* p = current().resval.rpoint;
    value.set(p[0], p[1]);
}

void CTqBagFilerImpl::rdPoint3d(OdGePoint3d& value)
{
    const double* p = current().resval.rpoint;
    value.set(p[0], p[1], p[2]);
}

void CTqBagFilerImpl::rdVector2d(OdGeVector2d& value)
{
    const double* p = current().resval.rpoint;
    value.set(p[0], p[1]);
}

void CTqBagFilerImpl::rdVector3d(OdGeVector3d& value)
{
    const double* p = current().resval.rpoint;
    value.set(p[0], p[1], p[2]);
}

void CTqBagFilerImpl::rdScale3d(OdGeScale3d& value)
{
    const double* p = current().resval.rpoint;
    value.set(p[0], p[1], p[2]);
}

void CTqBagFilerImpl::rdBinaryChunk(OdDbBinaryChunk& value)
{
    const ksx_resbufW& item = current();
    const bool chunk =
        ksxi_value_kind(item.restype) == tqres::kRtBinary && item.resval.rbinary.buf != nullptr;
    const int size = chunk ? std::max<int>(item.resval.rbinary.clen, 0) : 0;
    value.resize(OdUInt32(size));
    for (int i = 0; i < size; ++i)
        value[OdUInt32(i)] = item.resval.rbinary.buf[i];
}

ksx_resbufW* CTqBagFilerImpl::append(int groupCode)
{
    ksx_resbufW* item = m_api->ksx_newrbW(groupCode);
    if (item == nullptr)
        return nullptr;
    if (m_cursor != nullptr)
    {
        // Written into the middle of a chain, the rest stays linked behind the new item.
        item->rbnext = m_cursor->rbnext;
        m_cursor->rbnext = item;
    }
    else if (m_head != nullptr)
    {
        // Read past the end, then written: the item still joins the chain.
        ksx_resbufW* last = m_head;
        while (last->rbnext != nullptr)
            last = last->rbnext;
        last->rbnext = item;
    }
    else
        m_head = item;
    m_cursor = item;
    return item;
}

void CTqBagFilerImpl::writeXDataStart()
{
    append(-3);
}

void CTqBagFilerImpl::wrName(int groupCode, const OdString& value)
{
    wrString(groupCode, value);
}

void CTqBagFilerImpl::wrString(int groupCode, const OdString& value)
{
    if (ksx_resbufW* item = append(groupCode))
        item->resval.rstring = m_api->string_duplicateW(value.c_str());
}

void CTqBagFilerImpl::wrBool(int groupCode, bool value)
{
    wrInt16(groupCode, value ? 1 : 0);
}

void CTqBagFilerImpl::wrInt8(int groupCode, OdInt8 value)
{
    wrInt16(groupCode, value);
}

void CTqBagFilerImpl::wrUInt8(int groupCode, OdUInt8 value)
{
    wrInt16(groupCode, value);
}

void CTqBagFilerImpl::wrInt16(int groupCode, OdInt16 value)
{
    if (ksx_resbufW* item = append(groupCode))
        item->resval.rint = value;
}

void CTqBagFilerImpl::wrUInt16(int groupCode, OdUInt16 value)
{
    wrInt16(groupCode, static_cast<OdInt16>(value));
}

void CTqBagFilerImpl::wrInt32(int groupCode, OdInt32 value)
{
    if (ksx_resbufW* item = append(groupCode))
        item->resval.rlong64 = value;
}

void CTqBagFilerImpl::wrUInt32(int groupCode, OdUInt32 value)
{
    if (ksx_resbufW* item = append(groupCode))
        item->resval.rlong64 = static_cast<std::int64_t>(value);
}

void CTqBagFilerImpl::wrInt64(int groupCode, OdInt64 value)
{
    wrInt32(groupCode, static_cast<OdInt32>(value));
}

void CTqBagFilerImpl::wrUInt64(int groupCode, OdUInt64 value)
{
    wrUInt32(groupCode, static_cast<OdUInt32>(value));
}

void CTqBagFilerImpl::wrHandle(int groupCode, const OdDbHandle& value)
{
    wrString(groupCode, value.ascii());
}

void CTqBagFilerImpl::wrObjectId(int groupCode, const OdDbObjectId& value)
{
    if (!value.isValid())
        return;
    if (ksx_resbufW* item = append(groupCode))
        CTqAPI::GetADSName(value, item->resval.rlname);
}

void CTqBagFilerImpl::wrAngle(int groupCode, double value, int)
{
    wrDouble(groupCode, value, -1);
}

void CTqBagFilerImpl::wrDouble(int groupCode, double value, int)
{
    if (ksx_resbufW* item = append(groupCode))
        item->resval.rreal = value;
}

void CTqBagFilerImpl::wrPoint(int groupCode, double x, double y, double z)
{
    if (ksx_resbufW* item = append(groupCode))
    {
        item->resval.rpoint[0] = x;
        item->resval.rpoint[1] = y;
        item->resval.rpoint[2] = z;
    }
}

void CTqBagFilerImpl::wrPoint2d(int groupCode, const OdGePoint2d& value, int)
{
    wrPoint(groupCode, value.x, value.y, 0.0);
}

void CTqBagFilerImpl::wrPoint3d(int groupCode, const OdGePoint3d& value, int)
{
    wrPoint(groupCode, value.x, value.y, value.z);
}

void CTqBagFilerImpl::wrVector2d(int groupCode, const OdGeVector2d& value, int)
{
    wrPoint(groupCode, value.x, value.y, 0.0);
}

void CTqBagFilerImpl::wrVector3d(int groupCode, const OdGeVector3d& value, int)
{
    wrPoint(groupCode, value.x, value.y, value.z);
}

void CTqBagFilerImpl::wrScale3d(int groupCode, const OdGeScale3d& value, int)
{
    wrPoint(groupCode, value.sx, value.sy, value.sz);
}

void CTqBagFilerImpl::wrBinaryChunk(int groupCode, const OdUInt8* pData, OdUInt32 size)
{
    ksx_resbufW* item = append(groupCode);
    if (item == nullptr)
        return;
    // The length is 16 bits wide: a longer chunk keeps what fits. An empty chunk gets
    // no block, since the release of a chain frees blocks of non-empty chunks only.
    const auto length =
        static_cast<short>(std::min<OdUInt32>(pData != nullptr ? size : 0, kMaxChunk));
    if (length == 0)
        return;
    auto* bytes = static_cast<unsigned char*>(m_api->ksx_malloc(unsigned(length) + 1));
    if (bytes == nullptr)
        return;
    std::memcpy(bytes, pData, std::size_t(length));
    bytes[length] = 0;
    item->resval.rbinary.clen = length;
    item->resval.rbinary.buf = bytes;
}
