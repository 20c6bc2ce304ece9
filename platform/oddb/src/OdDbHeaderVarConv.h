/*
 * Carries a header variable's value between three forms: the C++ type, the DXF item and the result
 * buffer. A traits class Tr supplies the kind and the C++ type T, and each template picks its
 * branch at compile time from those two. Items are the hub: numeric result buffers are first
 * turned into an item and then read by hvFromItem, so range checks sit in hvFromRb and the
 * decoding sits in one place. Ids travel as record names and code pages as description text, so
 * reading an id back needs the database to look its name up.
 */
#pragma once
// Conversions of header-variable values between their C++ type, their header item
// and their system-variable result buffer, by value kind. Private to the library.

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbSymbolTableRecord.h>
#include <OdRoot/OdCharMapper.h>
#include <OdRoot/OdError.h>

#include <cmath>

namespace oddb
{
OdDbObjectId hvTableOf(const OdDbDatabase* pDb, OdDbHvKind kind);
// Callers rely on a null id for a name that is not found: hvFromRb turns it into an invalid-value
// error, while hvFromItem passes it on.
OdDbObjectId hvLookup(const OdDbDatabase* pDb, OdDbHvKind kind, const OdString& name);
OdString hvNameOf(const OdDbObjectId& id);
int hvRestype(OdDbHvKind kind);
// Group code of a dimension variable in the HEADER section, by kind.
int hvHeaderCode(OdDbHvKind kind);

// A colour variable's item holds the colour index; a true colour, which has none,
// holds its packed value instead, which no index reaches.
inline OdCmColor hvColorOfInteger(OdInt64 value)
{
    OdCmColor color;
    // The shift is done unsigned on all 64 bits, so a negative value gives a huge number that
    // cannot match the method byte and is read as an index. A small index such as 7 shifts to 0
    // and also goes that way.
    if ((OdUInt64(value) >> 24) == OdCmEntityColor::kByColor)
        color.setColor(OdUInt32(value));
    else
        color.setColorIndex(OdInt16(value));
    return color;
}

// Inverse of hvColorOfInteger: the packed value has to keep its method byte, since that byte is
// what marks it as a true colour when read back.
inline OdInt64 hvIntegerOfColor(const OdCmColor& color)
{
    return color.isByColor() ? OdInt64(color.color()) : OdInt64(color.colorIndex());
}

// The index a file keeps for such an item: a true colour's nearest one.
inline OdInt64 hvColorIndexForFile(OdInt64 value)
{
    // Plain indices, including negative ones, come back unchanged; only a packed colour loses
    // precision here.
    const OdCmColor color = hvColorOfInteger(value);
    if (!color.isByColor())
        return value;
    return OdCmEntityColor::lookUpACI(color.red(), color.green(), color.blue());
}

// Builds the item for a variable's default. Defaults of id kinds are given as names, not ids, so
// these kinds are listed one by one instead of being recognised by type as in hvFromItem. A new id
// kind must be added to this list, or its default falls through to the integer cast.
template <class Tr, class D> OdDbDxfItem hvDefaultItem(int code, const D& d)
{
    constexpr OdDbHvKind k = Tr::kind;
    if constexpr (k == OdDbHvKind::Str || k == OdDbHvKind::LayerId || k == OdDbHvKind::LtypeId ||
                  k == OdDbHvKind::StyleId || k == OdDbHvKind::DimStyleId ||
                  k == OdDbHvKind::TableStyleId || k == OdDbHvKind::UcsId ||
                  k == OdDbHvKind::BlockId)
        return OdDbDxfItem(code, OdString(d));
    else if constexpr (k == OdDbHvKind::Pt2 || k == OdDbHvKind::Pt3 || k == OdDbHvKind::Vec3)
        return OdDbDxfItem(code, d);
    else if constexpr (k == OdDbHvKind::Real || k == OdDbHvKind::Date)
        return OdDbDxfItem(code, double(d));
    else if constexpr (k == OdDbHvKind::CodePage)
    {
        // The item holds the description text, because hvFromItem reads a code page back from
        // text.
        OdString desc;
        OdCharMapper::codepageIdToDesc(d, desc);
        return OdDbDxfItem(code, desc);
    }
    else
        return OdDbDxfItem(code, OdInt64(d));
}

// Decodes an item by kind. It does no range checks of its own: integer kinds are simply cast to T,
// so a caller with outside input has to check first, as hvFromRb does in part.
template <class Tr> typename Tr::T hvFromItem(const OdDbDatabase* pDb, const OdDbDxfItem& item)
{
    using T = typename Tr::T;
    constexpr OdDbHvKind k = Tr::kind;
    if constexpr (k == OdDbHvKind::Str)
        return item.text();
    else if constexpr (std::is_same_v<T, OdDbObjectId>)
        return hvLookup(pDb, k, item.text());
    else if constexpr (k == OdDbHvKind::Pt2)
        return OdGePoint2d(item.coords()[0], item.coords()[1]);
    else if constexpr (k == OdDbHvKind::Pt3)
        return item.point();
    else if constexpr (k == OdDbHvKind::Vec3)
        return item.vector();
    else if constexpr (k == OdDbHvKind::Real)
        return item.real();
    else if constexpr (k == OdDbHvKind::Date)
    {
        OdDbDate date;
        date.setJulianFraction(item.real());
        return date;
    }
    else if constexpr (k == OdDbHvKind::CodePage)
    {
        // Preset so that the result is defined even if the description is not recognised and the
        // call leaves it alone.
        OdCodePageId id = CP_UNDEFINED;
        OdCharMapper::codepageDescToId(item.text(), id);
        return id;
    }
    else if constexpr (k == OdDbHvKind::Color)
        return hvColorOfInteger(item.integer());
    else if constexpr (k == OdDbHvKind::Bool)
        return item.integer() != 0;
    else
        return T(item.integer());
}

// Inverse of hvFromItem. An id is written as its record's name, so it can be resolved again in
// whichever database reads the item.
template <class Tr> OdDbDxfItem hvToItem(const OdDbDatabase*, int code, const typename Tr::T& value)
{
    using T = typename Tr::T;
    constexpr OdDbHvKind k = Tr::kind;
    if constexpr (k == OdDbHvKind::Str)
        return OdDbDxfItem(code, value);
    else if constexpr (std::is_same_v<T, OdDbObjectId>)
        return OdDbDxfItem(code, hvNameOf(value));
    else if constexpr (k == OdDbHvKind::Pt2 || k == OdDbHvKind::Pt3 || k == OdDbHvKind::Vec3)
        return OdDbDxfItem(code, value);
    else if constexpr (k == OdDbHvKind::Real)
        return OdDbDxfItem(code, value);
    else if constexpr (k == OdDbHvKind::Date)
        return OdDbDxfItem(code, value.julianFraction());
    else if constexpr (k == OdDbHvKind::CodePage)
        return hvDefaultItem<Tr>(code, value);
    else if constexpr (k == OdDbHvKind::Color)
        return OdDbDxfItem(code, hvIntegerOfColor(value));
    else
        return OdDbDxfItem(code, OdInt64(value));
}

// The whole number a real given for an integer variable stands for: its whole part.
// A real that is no number, or beyond the range of the integers, is refused.
inline OdInt64 hvWholeNumber(const OdString& name, double value)
{
    // 2^63 is exact in a double: every double below it converts.
    constexpr double kLimit = 9223372036854775808.0;
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // The cast then drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (!(value >= -kLimit && value < kLimit))
        throw OdError_InvalidSysvarValue(name);
    return OdInt64(value);
}

// Result buffer of a header item for GETVAR (ids by record name).
OdResBufPtr hvItemToRb(OdDbHvKind kind, const OdDbDxfItem& item);

// Converts a value supplied by a user or program. A missing buffer, a storage type that does not
// fit the kind, or an unknown record name throws OdError_InvalidSysvarValue with the variable's
// name.
template <class Tr>
typename Tr::T hvFromRb(const OdDbDatabase* pDb, const OdString& name, const OdResBuf* rb)
{
    using T = typename Tr::T;
    constexpr OdDbHvKind k = Tr::kind;
    if (!rb)
        throw OdError_InvalidSysvarValue(name);
    const OdResBuf::Storage s = rb->storage();
    if constexpr (k == OdDbHvKind::Str)
    {
        if (s != OdResBuf::Storage::String)
            throw OdError_InvalidSysvarValue(name);
        return rb->getString();
    }
    else if constexpr (std::is_same_v<T, OdDbObjectId>)
    {
        // An id is taken directly, without a lookup; only a name has to resolve in the database.
        if (s == OdResBuf::Storage::ObjectId)
            return OdDbObjectId(rb->stub());
        if (s != OdResBuf::Storage::String)
            throw OdError_InvalidSysvarValue(name);
        OdDbObjectId id = hvLookup(pDb, k, rb->getString());
        if (id.isNull())
            throw OdError_InvalidSysvarValue(name);
        return id;
    }
    else if constexpr (k == OdDbHvKind::Pt2)
    {
        if (s != OdResBuf::Storage::Point)
            throw OdError_InvalidSysvarValue(name);
        // The buffer holds three coordinates; z is dropped for a 2D variable.
        return OdGePoint2d(rb->coords()[0], rb->coords()[1]);
    }
    else if constexpr (k == OdDbHvKind::Pt3 || k == OdDbHvKind::Vec3)
    {
        if (s != OdResBuf::Storage::Point)
            throw OdError_InvalidSysvarValue(name);
        return T(rb->coords()[0], rb->coords()[1], rb->coords()[2]);
    }
    else
    {
        // Numeric kinds accept either a real or an integer, brought together as a double.
        double v = 0.0;
        if (s == OdResBuf::Storage::Double)
            v = rb->getDouble();
        else if (s == OdResBuf::Storage::Integer)
            v = double(rb->getInt64());
        else
            throw OdError_InvalidSysvarValue(name);
        // Needed for reals and dates, which do not pass through hvWholeNumber and would otherwise
        // let an infinity or NaN in.
        if (!std::isfinite(v))
            throw OdError_InvalidSysvarValue(name);
        OdDbDxfItem item(0, v);
        // The remaining kinds read the item as an integer, so it is rebuilt from the whole part. A
        // Bool given 0.5 therefore becomes 0 and reads as false. Code 0 is only a filler, as the
        // item never leaves this function.
        if constexpr (k != OdDbHvKind::Real && k != OdDbHvKind::Date)
            item = OdDbDxfItem(0, hvWholeNumber(name, v));
        // A code page comes in here as a number, but hvFromItem would expect description text, so
        // the number is cast directly.
        if constexpr (k == OdDbHvKind::CodePage)
            return OdCodePageId(hvWholeNumber(name, v));
        else
            return hvFromItem<Tr>(pDb, item);
    }
}
} // namespace oddb
