#pragma once
// The kernel's value of an object property: empty, a boolean, an integer, a real, a
// text, a 3D point or an object handle. Property records keep it in its byte form
// (Save), which macro files carry and Load reads back.
//
// Byte form (QDataStream, version Qt_4_6, big-endian): the type as a signed 32-bit
// integer, then the value: bool one byte, integer signed 32-bit, real 8-byte double,
// text as QString, point three doubles x, y, z, handle unsigned 64-bit; the empty
// value has no value bytes.

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdDbHandle.h>

#include <QByteArray>

class CTqDocument;

class VOVUVOZI_EXPORT CTqVariant
{
public:
    enum Type : OdInt32
    {
        kEmpty = 0,
        kBool = 1,
        kInt = 2,
        kDouble = 3,
        kString = 4,
        kPoint3d = 5,
        kHandle = 6
    };

    CTqVariant() = default;
    explicit CTqVariant(bool value);
    CTqVariant(int value);
    CTqVariant(double value);
    CTqVariant(const CTqString& value);
    CTqVariant(const wchar_t* value);
    CTqVariant(const OdGePoint3d& value);
    explicit CTqVariant(const OdDbHandle& value);

    Type GetType() const { return m_type; }
    bool IsEmpty() const { return m_type == kEmpty; }

    // The value as the type it holds; another type gives the type's zero value
    // (false, 0, 0.0, empty text, origin, null handle), except that integers and
    // reals read as each other.
    bool ToBool() const;
    int ToInt() const;
    double ToDouble() const;
    CTqString ToString() const;
    OdGePoint3d ToPoint3d() const;
    OdDbHandle ToHandle() const;

    QByteArray Save() const;
    // Replaces the value with the one the bytes hold. Empty bytes give the empty
    // value; bytes that hold no whole value of a known type leave the variant empty
    // and answer false. The document is where the value is used; a handle is kept
    // as it was recorded.
    bool Load(const QByteArray& bytes, CTqDocument* document);

    // Same type and same value (reals and points compared exactly).
    bool operator==(const CTqVariant& other) const;
    bool operator!=(const CTqVariant& other) const { return !(*this == other); }

private:
    Type m_type = kEmpty;
    bool m_bool = false;
    OdInt32 m_int = 0;
    double m_double = 0.0;
    CTqString m_string;
    OdGePoint3d m_point;
    OdDbHandle m_handle;
};
