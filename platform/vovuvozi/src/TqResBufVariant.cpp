/*
 * Carries one typed value in a result buffer and converts it to and from C++ types. Constructors
 * pick a type code and store the value; conversion operators check how the buffer stores its data
 * and throw when it does not fit the requested type. Integer conversions share one range check
 * that also accepts doubles. Write and Read pass the value through a drawing filer as a type code
 * followed by data, and the two must stay in step.
 */
#include <Tq/CTqResBufVariant.h>

#include <OdDb/OdDbDwgFiler.h>
#include <OdRoot/OdCharMapper.h>
#include <OdRoot/OdError.h>

#include <cmath>
#include <limits>

namespace
{

constexpr int kRtSignedChar = 280;

OdResBufPtr make(int restype, OdInt64 value)
{
    OdResBufPtr rb = OdResBuf::newRb(restype);
    rb->setInteger(value);
    return rb;
}

OdResBufPtr makeCoords(int restype, double x, double y, double z)
{
    OdResBufPtr rb = OdResBuf::newRb(restype);
    rb->setCoords(x, y, z);
    return rb;
}

// Marked noreturn so that functions ending in a call to it need no return value.
[[noreturn]] void refuse()
{
    throw OdError(eInvalidResBuf);
}

} // namespace

// Leaves the buffer null, so each conversion and Write throw until Read supplies a value.
CTqResBufVariant::CTqResBufVariant() = default;
CTqResBufVariant::CTqResBufVariant(short value) : m_value(make(OdResBuf::kRtShort, value)) {}
CTqResBufVariant::CTqResBufVariant(int value) : m_value(make(OdResBuf::kRtLong, value)) {}
// The helper takes 64 bits, so 4000000000 is handed to the buffer as a positive number.
CTqResBufVariant::CTqResBufVariant(unsigned int value) : m_value(make(OdResBuf::kRtLong, value)) {}
CTqResBufVariant::CTqResBufVariant(signed char value) : m_value(make(kRtSignedChar, value)) {}
// Stored as a short of 1 or 0, so it can also be read back as a number.
CTqResBufVariant::CTqResBufVariant(bool value) : m_value(make(OdResBuf::kRtShort, value ? 1 : 0)) {}
CTqResBufVariant::CTqResBufVariant(double value)
    : m_value(OdResBuf::newRb(OdResBuf::kRtDouble, value))
{
}
CTqResBufVariant::CTqResBufVariant(const OdString& value)
    : m_value(OdResBuf::newRb(OdResBuf::kRtString, value))
{
}
// Buffers take three coordinates, so a 2D point gets a z of 0.
CTqResBufVariant::CTqResBufVariant(const OdGePoint2d& value)
    : m_value(makeCoords(OdResBuf::kRtPoint, value.x, value.y, 0.0))
{
}
CTqResBufVariant::CTqResBufVariant(const OdGePoint3d& value)
    : m_value(makeCoords(OdResBuf::kRt3dPoint, value.x, value.y, value.z))
{
}
CTqResBufVariant::CTqResBufVariant(const OdGeVector3d& value)
    : m_value(makeCoords(OdResBuf::kRt3dPoint, value.x, value.y, value.z))
{
}
// Kept as a plain double; the conversion back to a time stamp reverses this.
CTqResBufVariant::CTqResBufVariant(const OdTimeStamp& value)
    : m_value(OdResBuf::newRb(OdResBuf::kRtDouble, value.julianFraction()))
{
}
// Stores the code page's description instead of its number. An id without one throws
// eInvalidInput, not the eInvalidResBuf used by the conversions.
CTqResBufVariant::CTqResBufVariant(OdCodePageId value)
{
    OdString description;
    if (OdCharMapper::codepageIdToDesc(value, description) != eOk)
        throw OdError(eInvalidInput);
    m_value = OdResBuf::newRb(OdResBuf::kRtString, description);
}
CTqResBufVariant::CTqResBufVariant(const OdDbObjectId& value)
    : m_value(OdResBuf::newRb(OdResBuf::kRtEntName))
{
    m_value->setObjectId(value);
}
CTqResBufVariant::CTqResBufVariant(OdDb::LineWeight value)
    : m_value(make(OdResBuf::kRtShort, static_cast<OdInt64>(value)))
{
}
CTqResBufVariant::CTqResBufVariant(OdDb::ProxyImage value)
    : m_value(make(OdResBuf::kRtShort, static_cast<OdInt64>(value)))
{
}
// Holds the given buffer itself, not a copy, so changes made through other pointers to it show up
// here. A null buffer is accepted and throws only on use.
CTqResBufVariant::CTqResBufVariant(OdSmartPtr<OdResBuf> value, const CTqDatabase* database)
    : m_value(std::move(value)), m_database(database)
{
}

const OdResBuf& CTqResBufVariant::buffer() const
{
    if (m_value.isNull())
        refuse();
    return *m_value;
}

// Returns the value if it lies within low and high, both included. Strings, points and object ids
// are refused.
OdInt64 CTqResBufVariant::integer(OdInt64 low, OdInt64 high) const
{
    const OdResBuf& rb = buffer();
    if (rb.storage() == OdResBuf::Storage::Integer)
    {
        const OdInt64 value = rb.integer();
        if (value < low || value > high)
            refuse();
        return value;
    }
    if (rb.storage() == OdResBuf::Storage::Double)
    {
        // The fraction is cut off before the range check, so for a short 32767.9 gives 32767 while
        // 32768.0 is refused.
        const double value = std::trunc(rb.getDouble());
        // NaN and infinities must be stopped here, as casting them to an integer is undefined.
        if (!std::isfinite(value) || value < double(low) || value > double(high))
            refuse();
        return static_cast<OdInt64>(value);
    }
    refuse();
}

CTqResBufVariant::operator short() const
{
    return short(integer(std::numeric_limits<short>::min(), std::numeric_limits<short>::max()));
}

CTqResBufVariant::operator int() const
{
    return int(integer(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

CTqResBufVariant::operator unsigned int() const
{
    // The lower limit of 0 refuses negative numbers instead of wrapping them, though -0.5 is cut
    // to 0 and passes.
    return static_cast<unsigned int>(integer(0, std::numeric_limits<unsigned int>::max()));
}

CTqResBufVariant::operator signed char() const
{
    return static_cast<signed char>(
        integer(std::numeric_limits<signed char>::min(), std::numeric_limits<signed char>::max()));
}

CTqResBufVariant::operator bool() const
{
    // The widest limits are used because only zero matters. A double loses its fraction first, so
    // 0.5 gives false and 1.5 gives true.
    return integer(std::numeric_limits<OdInt64>::min(), std::numeric_limits<OdInt64>::max()) != 0;
}

CTqResBufVariant::operator double() const
{
    // Integers are widened, but a string is not parsed as a number.
    const OdResBuf& rb = buffer();
    if (rb.storage() == OdResBuf::Storage::Double)
        return rb.getDouble();
    if (rb.storage() == OdResBuf::Storage::Integer)
        return double(rb.integer());
    refuse();
}

CTqResBufVariant::operator OdString() const
{
    const OdResBuf& rb = buffer();
    if (rb.storage() != OdResBuf::Storage::String)
        refuse();
    return rb.getString();
}

CTqResBufVariant::operator OdGePoint2d() const
{
    const OdResBuf& rb = buffer();
    // Only the storage is checked, not the type code, so 2D and 3D points can be read as each
    // other.
    if (rb.storage() != OdResBuf::Storage::Point)
        refuse();
    return rb.getPoint2d<OdGePoint2d>();
}

CTqResBufVariant::operator OdGePoint3d() const
{
    const OdResBuf& rb = buffer();
    if (rb.storage() != OdResBuf::Storage::Point)
        refuse();
    return rb.getPoint3d<OdGePoint3d>();
}

CTqResBufVariant::operator OdGeVector3d() const
{
    const OdResBuf& rb = buffer();
    if (rb.storage() != OdResBuf::Storage::Point)
        refuse();
    return rb.getVector3d<OdGeVector3d>();
}

CTqResBufVariant::operator OdTimeStamp() const
{
    // Uses the conversion to double, so an integer buffer is accepted as well.
    const double julian = *this;
    if (!std::isfinite(julian))
        refuse();
    OdTimeStamp stamp;
    stamp.setJulianFraction(julian);
    return stamp;
}

CTqResBufVariant::operator OdDbDate() const
{
    // Goes through the time stamp so that the same checks apply.
    return OdDbDate(static_cast<OdTimeStamp>(*this));
}

CTqResBufVariant::operator OdCodePageId() const
{
    const OdResBuf& rb = buffer();
    // The constructor stores a description, but a buffer from elsewhere may hold the number, so
    // both are accepted. An unknown description is refused.
    if (rb.storage() == OdResBuf::Storage::String)
    {
        OdCodePageId id = CP_UNDEFINED;
        if (OdCharMapper::codepageDescToId(rb.getString(), id) != eOk)
            refuse();
        return id;
    }
    return static_cast<OdCodePageId>(integer(0, std::numeric_limits<int>::max()));
}

CTqResBufVariant::operator OdDbObjectId() const
{
    const OdResBuf& rb = buffer();
    if (rb.storage() != OdResBuf::Storage::ObjectId)
        refuse();
    return rb.getObjectId<OdDbObjectId>();
}

CTqResBufVariant::operator OdDb::LineWeight() const
{
    // Limited to the range of the short it was stored as; whether it names an existing line weight
    // is not checked.
    return static_cast<OdDb::LineWeight>(
        integer(std::numeric_limits<short>::min(), std::numeric_limits<short>::max()));
}

CTqResBufVariant::operator OdDb::ProxyImage() const
{
    return static_cast<OdDb::ProxyImage>(
        integer(std::numeric_limits<short>::min(), std::numeric_limits<short>::max()));
}

void CTqResBufVariant::Write(OdDbDwgFiler* filer) const
{
    const OdResBuf& rb = buffer();
    // The type code goes first because Read needs it to know which data follows.
    filer->wrInt32(rb.restype());
    switch (rb.storage())
    {
    case OdResBuf::Storage::Integer:
        filer->wrInt64(rb.integer());
        break;
    case OdResBuf::Storage::Double:
        filer->wrDouble(rb.getDouble());
        break;
    case OdResBuf::Storage::Point:
    {
        // All three coordinates are written even for a 2D point, so Read can handle both kinds
        // alike.
        const double* c = rb.coords();
        filer->wrDouble(c[0]);
        filer->wrDouble(c[1]);
        filer->wrDouble(c[2]);
        break;
    }
    case OdResBuf::Storage::String:
        filer->wrString(rb.getString());
        break;
    case OdResBuf::Storage::ObjectId:
        filer->wrSoftPointerId(rb.getObjectId<OdDbObjectId>());
        break;
    default:
        refuse();
    }
}

void CTqResBufVariant::Read(OdDbDwgFiler* filer)
{
    const int restype = filer->rdInt32();
    // The type code alone settles the storage, and with it which filer calls follow. They must
    // match those in Write in kind and order.
    OdResBufPtr rb = OdResBuf::newRb(restype);
    switch (rb->storage())
    {
    case OdResBuf::Storage::Integer:
        rb->setInteger(filer->rdInt64());
        break;
    case OdResBuf::Storage::Double:
        rb->setDouble(filer->rdDouble());
        break;
    case OdResBuf::Storage::Point:
    {
        // Read into named values one by one, because the order in which function arguments are
        // evaluated is not fixed.
        const double x = filer->rdDouble();
        const double y = filer->rdDouble();
        const double z = filer->rdDouble();
        rb->setCoords(x, y, z);
        break;
    }
    case OdResBuf::Storage::String:
        rb->setString(filer->rdString());
        break;
    case OdResBuf::Storage::ObjectId:
        rb->setObjectId(filer->rdSoftPointerId());
        break;
    default:
        refuse();
    }
    // Assigned last, so if reading throws, the variant keeps its former value.
    m_value = rb;
}
