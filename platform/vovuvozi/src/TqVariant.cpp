// The kernel's property value and its byte form.

#include <Tq/CTqVariant.h>

#include <QDataStream>
#include <QIODevice>
#include <QString>

#include <cstring>

namespace
{
// The stream settings of the byte form, fixed so that stored values stay readable.
void prepare(QDataStream& stream)
{
    // Without a fixed version, QDataStream would use the default of the Qt in use, and its
    // encoding of some types can differ between versions.
    stream.setVersion(QDataStream::Qt_4_6);
    stream.setByteOrder(QDataStream::BigEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
}

bool sameDouble(double a, double b)
{
    // The byte comparison makes a NaN equal to an identical NaN, and the plain one makes 0.0 equal
    // to -0.0; neither test covers both.
    return std::memcmp(&a, &b, sizeof(double)) == 0 || a == b;
}
} // namespace

CTqVariant::CTqVariant(bool value) : m_type(kBool), m_bool(value) {}

CTqVariant::CTqVariant(int value) : m_type(kInt), m_int(value) {}

CTqVariant::CTqVariant(double value) : m_type(kDouble), m_double(value) {}

CTqVariant::CTqVariant(const CTqString& value) : m_type(kString), m_string(value) {}

CTqVariant::CTqVariant(const wchar_t* value) : m_type(kString), m_string(value) {}

CTqVariant::CTqVariant(const OdGePoint3d& value) : m_type(kPoint3d), m_point(value) {}

CTqVariant::CTqVariant(const OdDbHandle& value) : m_type(kHandle), m_handle(value) {}

// Only bools and numbers can be true; a string, point or handle gives false whatever it holds.
bool CTqVariant::ToBool() const
{
    switch (m_type)
    {
    case kBool:
        return m_bool;
    case kInt:
        return m_int != 0;
    case kDouble:
        return m_double != 0.0;
    default:
        return false;
    }
}

int CTqVariant::ToInt() const
{
    switch (m_type)
    {
    case kBool:
        return m_bool ? 1 : 0;
    case kInt:
        return m_int;
    case kDouble:
        // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
        return int(m_double);
    default:
        return 0;
    }
}

double CTqVariant::ToDouble() const
{
    switch (m_type)
    {
    case kInt:
        return m_int;
    case kDouble:
        return m_double;
    default:
        return 0.0;
    }
}

CTqString CTqVariant::ToString() const
{
    // Nothing is converted to text: a number gives an empty string here, not its digits.
    return m_type == kString ? m_string : CTqString(L"");
}

OdGePoint3d CTqVariant::ToPoint3d() const
{
    return m_type == kPoint3d ? m_point : OdGePoint3d();
}

OdDbHandle CTqVariant::ToHandle() const
{
    return m_type == kHandle ? m_handle : OdDbHandle();
}

QByteArray CTqVariant::Save() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    prepare(stream);
    // The type goes first as 32 bits, and Load uses it to choose what to read next. The numeric
    // values of the type enum are therefore part of the stored form, and renumbering them would
    // break saved data. An int takes 8 bytes in all, a bool 5 and a point 28.
    stream << qint32(m_type);
    switch (m_type)
    {
    case kBool:
        stream << m_bool;
        break;
    case kInt:
        stream << qint32(m_int);
        break;
    case kDouble:
        stream << m_double;
        break;
    case kString:
        stream << m_string.toQString();
        break;
    case kPoint3d:
        stream << m_point.x << m_point.y << m_point.z;
        break;
    case kHandle:
        // Widened to a fixed 64 bits, matching the quint64 that Load reads back.
        stream << quint64(OdUInt64(m_handle));
        break;
    // An empty value is the type alone, 4 bytes.
    case kEmpty:
        break;
    }
    return bytes;
}

// The object is reset first and takes the new value only after the whole read succeeded, so a
// failed load leaves it empty rather than half filled or with its old value.
bool CTqVariant::Load(const QByteArray& bytes, CTqDocument*)
{
    *this = CTqVariant();
    // No bytes at all count as a valid empty value, not as an error.
    if (bytes.isEmpty())
        return true;
    QDataStream stream(bytes);
    prepare(stream);
    qint32 type = 0;
    stream >> type;
    CTqVariant value;
    switch (type)
    {
    case kEmpty:
        break;
    case kBool:
    {
        bool b = false;
        stream >> b;
        value = CTqVariant(b);
        break;
    }
    case kInt:
    {
        qint32 i = 0;
        stream >> i;
        value = CTqVariant(int(i));
        break;
    }
    case kDouble:
    {
        double d = 0.0;
        stream >> d;
        value = CTqVariant(d);
        break;
    }
    case kString:
    {
        QString text;
        stream >> text;
        // QDataStream keeps null and empty strings apart; a null one is turned into an empty one
        // before it is converted.
        value = CTqVariant(CTqString(text.isNull() ? QString(QLatin1String("")) : text));
        break;
    }
    case kPoint3d:
    {
        double x = 0.0, y = 0.0, z = 0.0;
        stream >> x >> y >> z;
        value = CTqVariant(OdGePoint3d(x, y, z));
        break;
    }
    case kHandle:
    {
        quint64 h = 0;
        stream >> h;
        value = CTqVariant(OdDbHandle(OdUInt64(h)));
        break;
    }
    // An unknown type has an unknown length, so nothing after it can be read.
    default:
        return false;
    }
    // Reading past the end sets the status, so this one check catches truncated data for every
    // type above. Bytes left over after the value are not looked at.
    if (stream.status() != QDataStream::Ok)
        return false;
    *this = value;
    return true;
}

bool CTqVariant::operator==(const CTqVariant& other) const
{
    // Values of different types are never equal, even when they convert alike: int 1 differs from
    // double 1.0.
    if (m_type != other.m_type)
        return false;
    switch (m_type)
    {
    case kEmpty:
        return true;
    case kBool:
        return m_bool == other.m_bool;
    case kInt:
        return m_int == other.m_int;
    case kDouble:
        return sameDouble(m_double, other.m_double);
    case kString:
        return m_string == other.m_string;
    case kPoint3d:
        // Coordinates follow the same rule as single doubles, with no tolerance.
        return sameDouble(m_point.x, other.m_point.x) && sameDouble(m_point.y, other.m_point.y) &&
               sameDouble(m_point.z, other.m_point.z);
    case kHandle:
        return m_handle == other.m_handle;
    }
    return false;
}
