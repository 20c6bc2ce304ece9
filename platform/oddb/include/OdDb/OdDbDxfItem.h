#pragma once
// One DXF group: a group code and its value (text, integer, real, point of three
// doubles as one item, handle, object id or binary chunk). Every persistent object
// keeps its data as an ordered list of these; typed accessors and DXF I/O read them.

#include <OdDb/OdDbBlockPool.h>
#include <OdRoot/OdArray.h>
#include <OdRoot/OdDbHandle.h>
#include <OdRoot/OdDxfCode.h>
#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdString.h>

#include <array>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

class OdDbStub;
class OdGePoint2d;
class OdGePoint3d;
class OdGeVector3d;

using OdDbBinaryChunk = OdArray<OdUInt8, OdMemoryAllocator<OdUInt8>>;

class OdDbDxfItem
{
public:
    enum Kind : OdUInt8
    {
        kNone,
        kString,
        kInteger,
        kReal,
        kPoint,
        kHandle,
        kObjectId,
        kBinary
    };

    OdDbDxfItem() {}
    OdDbDxfItem(int code, const OdString& text) : m_code(code), m_kind(kString)
    {
        new (&m_v.text) OdString(text);
    }
    OdDbDxfItem(int code, const OdChar* text) : m_code(code), m_kind(kString)
    {
        new (&m_v.text) OdString(text);
    }
    OdDbDxfItem(int code, OdInt64 value) : m_code(code), m_kind(kInteger) { m_v.i = value; }
    OdDbDxfItem(int code, int value) : OdDbDxfItem(code, OdInt64(value)) {}
    OdDbDxfItem(int code, double value) : m_code(code), m_kind(kReal) { m_v.p[0] = value; }
    OdDbDxfItem(int code, double x, double y, double z) : m_code(code), m_kind(kPoint)
    {
        setCoords(x, y, z);
    }
    // A 2D point (written back without a z line).
    OdDbDxfItem(int code, double x, double y) : OdDbDxfItem(code, x, y, 0.0) { m_flags |= k2d; }
    OdDbDxfItem(int code, const OdGePoint3d& p);
    OdDbDxfItem(int code, const OdGePoint2d& p);
    OdDbDxfItem(int code, const OdGeVector3d& v);
    OdDbDxfItem(int code, const OdDbHandle& h) : m_code(code), m_kind(kHandle) { m_v.h = h; }
    OdDbDxfItem(int code, OdDbStub* pId) : m_code(code), m_kind(kObjectId) { m_v.id = pId; }
    OdDbDxfItem(int code, const OdDbBinaryChunk& data) : m_code(code), m_kind(kBinary)
    {
        new (&m_v.binary) OdDbBinaryChunk(data);
    }

    OdDbDxfItem(const OdDbDxfItem& other) { copyFrom(other); }
    OdDbDxfItem(OdDbDxfItem&& other) noexcept { moveFrom(other); }
    OdDbDxfItem& operator=(const OdDbDxfItem& other)
    {
        if (this != &other)
        {
            // Built aside first: the source may live inside this item's own value.
            OdDbDxfItem copy(other);
            destroyValue();
            moveFrom(copy);
        }
        return *this;
    }
    OdDbDxfItem& operator=(OdDbDxfItem&& other) noexcept
    {
        if (this != &other)
        {
            destroyValue();
            moveFrom(other);
        }
        return *this;
    }
    ~OdDbDxfItem() { destroyValue(); }

    // The kind an item of this group code stores (from OdDxfCode::_getType).
    static Kind kindOf(int code);

    int code() const { return m_code; }
    void setCode(int code) { m_code = code; }
    Kind kind() const { return m_kind; }
    bool is2d() const { return (m_flags & k2d) != 0; }

    // Empty for items that hold no text or no binary data.
    const OdString& text() const { return m_kind == kString ? m_v.text : OdString::kEmpty; }
    // A real read as an integer is cut to its whole part, held to the integer range
    // (not a number reads as 0).
    OdInt64 integer() const
    {
        if (m_kind == kReal)
            return wholePart(m_v.p[0]);
        if (m_kind == kPoint)
        {
            const double x = coord(0);
            OdInt64 bits;
            std::memcpy(&bits, &x, sizeof(bits));
            return bits;
        }
        return m_v.i;
    }
    double real() const
    {
        return m_kind == kInteger ? double(m_v.i) : m_kind == kPoint ? coord(0) : m_v.p[0];
    }
    // x, y and z of a point item (the first is the value of a real).
    std::array<double, 3> coords() const { return {coord(0), coord(1), coord(2)}; }
    OdGePoint3d point() const;
    OdGeVector3d vector() const;
    OdDbHandle handle() const;
    OdDbStub* id() const { return m_kind == kObjectId ? m_v.id : nullptr; }
    const OdDbBinaryChunk& binary() const { return m_kind == kBinary ? m_v.binary : emptyBinary(); }

    void setText(const OdString& text) { *this = OdDbDxfItem(m_code, text); }
    void setInteger(OdInt64 value) { *this = OdDbDxfItem(m_code, value); }
    void setReal(double value) { *this = OdDbDxfItem(m_code, value); }
    void setPoint(double x, double y, double z) { *this = OdDbDxfItem(m_code, x, y, z); }
    void setId(OdDbStub* pId) { *this = OdDbDxfItem(m_code, pId); }

    bool operator==(const OdDbDxfItem& other) const;
    bool operator!=(const OdDbDxfItem& other) const { return !(*this == other); }

private:
    enum Flags : OdUInt8
    {
        k2d = 0x1,
        // The point's three coordinates live in a block of their own (m_v.heap).
        kHeapPoint = 0x2
    };

    static OdInt64 wholePart(double value);
    static const OdDbBinaryChunk& emptyBinary();

    double coord(int axis) const
    {
        if (m_flags & kHeapPoint)
            return m_v.heap[axis];
        return axis < 2 ? m_v.p[axis] : double(m_z);
    }
    // Most points lie in a plane at a whole-numbered height (0 nearly always, 1 for
    // the z of a normal): such a z fits beside the code, and the item keeps x and y.
    // Any other z, and a z of -0.0, keeps all three coordinates apart.
    void setCoords(double x, double y, double z)
    {
        if (z >= -32768.0 && z <= 32767.0 && double(OdInt16(z)) == z &&
            !(z == 0.0 && std::signbit(z)))
        {
            m_z = OdInt16(z);
            m_v.p[0] = x;
            m_v.p[1] = y;
        }
        else
        {
            m_v.heap = new double[3]{x, y, z};
            m_flags |= kHeapPoint;
        }
    }

    void destroyValue() noexcept
    {
        if (m_kind == kString)
            m_v.text.~OdString();
        else if (m_kind == kBinary)
            m_v.binary.~OdDbBinaryChunk();
        else if (m_flags & kHeapPoint)
            delete[] m_v.heap;
        m_kind = kNone;
        m_flags = 0;
    }
    // This item holds no value of its own (destroyed or never made).
    void copyFrom(const OdDbDxfItem& other)
    {
        if (other.m_kind == kString)
            new (&m_v.text) OdString(other.m_v.text);
        else if (other.m_kind == kBinary)
            new (&m_v.binary) OdDbBinaryChunk(other.m_v.binary);
        else if (other.m_flags & kHeapPoint)
            m_v.heap = new double[3]{other.m_v.heap[0], other.m_v.heap[1], other.m_v.heap[2]};
        else
            std::memcpy(static_cast<void*>(&m_v), &other.m_v, sizeof(m_v));
        m_code = other.m_code;
        m_kind = other.m_kind;
        m_flags = other.m_flags;
        m_z = other.m_z;
    }
    void moveFrom(OdDbDxfItem& other) noexcept
    {
        if (other.m_kind == kString)
            new (&m_v.text) OdString(std::move(other.m_v.text));
        else if (other.m_kind == kBinary)
            new (&m_v.binary) OdDbBinaryChunk(std::move(other.m_v.binary));
        else
            std::memcpy(static_cast<void*>(&m_v), &other.m_v, sizeof(m_v));
        m_code = other.m_code;
        m_kind = other.m_kind;
        m_flags = other.m_flags;
        m_z = other.m_z;
        if (other.m_flags & kHeapPoint)
        {
            // The block moved here; the source is left a point at the origin.
            other.m_flags &= OdUInt8(~kHeapPoint);
            other.m_v.p[0] = other.m_v.p[1] = 0.0;
            other.m_z = 0;
        }
    }

    // Every loaded object holds a list of these: code, kind, flags and the z of a
    // point share 8 bytes, and one 16-byte value slot (text and binary data, x and
    // y of a point) keeps an item at 24 bytes.
    OdInt32 m_code = 0;
    Kind m_kind = kNone;
    OdUInt8 m_flags = 0;
    OdInt16 m_z = 0;
    union Value
    {
        Value() : p{0.0, 0.0} {}
        ~Value() {}
        OdInt64 i;
        double p[2];
        OdDbStub* id;
        OdUInt64 h;
        double* heap;
        OdString text;
        OdDbBinaryChunk binary;
    } m_v;
};

static_assert(sizeof(OdDbDxfItem) == 24, "an item is kept in 24 bytes");

// The list type every object keeps its items in.
#include <OdDb/OdDbDxfItems.h>
