#include <OdDb/OdDbDxfItem.h>

#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeVector3d.h>

#include <cmath>
#include <cstring>
#include <limits>

OdDbDxfItem::OdDbDxfItem(int code, const OdGePoint3d& p) : OdDbDxfItem(code, p.x, p.y, p.z) {}

// A 2D point stays one in files: no z line follows it.
OdDbDxfItem::OdDbDxfItem(int code, const OdGePoint2d& p) : OdDbDxfItem(code, p.x, p.y) {}

OdDbDxfItem::OdDbDxfItem(int code, const OdGeVector3d& v) : OdDbDxfItem(code, v.x, v.y, v.z) {}

OdDbDxfItem::Kind OdDbDxfItem::kindOf(int code)
{
    switch (OdDxfCode::_getType(code))
    {
    case OdDxfCode::Name:
    case OdDxfCode::String:
    case OdDxfCode::LayerName:
        return kString;
    case OdDxfCode::Bool:
    case OdDxfCode::Integer8:
    case OdDxfCode::Integer16:
    case OdDxfCode::Integer32:
    case OdDxfCode::Integer64:
        return kInteger;
    case OdDxfCode::Double:
    case OdDxfCode::Angle:
        return kReal;
    case OdDxfCode::Point:
        return kPoint;
    case OdDxfCode::BinaryChunk:
        return kBinary;
    case OdDxfCode::Handle:
        return kHandle;
    case OdDxfCode::ObjectId:
    case OdDxfCode::SoftPointerId:
    case OdDxfCode::HardPointerId:
    case OdDxfCode::SoftOwnershipId:
    case OdDxfCode::HardOwnershipId:
        return kObjectId;
    case OdDxfCode::Unknown:
        break;
    }
    return code == 0 || code == 999 ? kString : kNone;
}

const OdDbBinaryChunk& OdDbDxfItem::emptyBinary()
{
    static const OdDbBinaryChunk empty;
    return empty;
}

OdInt64 OdDbDxfItem::wholePart(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is the first double past the range; the last one below it converts exactly.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit)
        return std::numeric_limits<OdInt64>::max();
    if (value < -kLimit)
        return std::numeric_limits<OdInt64>::min();
    return OdInt64(value);
}

OdGePoint3d OdDbDxfItem::point() const
{
    return {coord(0), coord(1), coord(2)};
}

OdGeVector3d OdDbDxfItem::vector() const
{
    return {coord(0), coord(1), coord(2)};
}

OdDbHandle OdDbDxfItem::handle() const
{
    return m_kind == kHandle ? OdDbHandle(m_v.h) : OdDbHandle();
}

bool OdDbDxfItem::operator==(const OdDbDxfItem& other) const
{
    if (m_code != other.m_code || m_kind != other.m_kind || is2d() != other.is2d())
        return false;
    switch (m_kind)
    {
    case kString:
        return m_v.text == other.m_v.text;
    case kInteger:
        return m_v.i == other.m_v.i;
    case kReal:
        return m_v.p[0] == other.m_v.p[0];
    case kPoint:
    {
        // Bit for bit, as before: -0.0 and 0.0 differ, a not-a-number equals itself.
        const std::array<double, 3> a = coords();
        const std::array<double, 3> b = other.coords();
        return std::memcmp(a.data(), b.data(), sizeof(a)) == 0;
    }
    case kHandle:
        return m_v.h == other.m_v.h;
    case kObjectId:
        return m_v.id == other.m_v.id;
    case kBinary:
        return m_v.binary.size() == other.m_v.binary.size() &&
               (m_v.binary.isEmpty() ||
                std::memcmp(m_v.binary.asArrayPtr(), other.m_v.binary.asArrayPtr(),
                            m_v.binary.size()) == 0);
    case kNone:
        return true;
    }
    return true;
}
