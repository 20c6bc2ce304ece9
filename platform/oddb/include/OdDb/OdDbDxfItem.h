#pragma once
// One DXF group: a group code and its value (text, integer, real, point of three
// doubles as one item, handle, object id or binary chunk). Every persistent object
// keeps its data as an ordered list of these; typed accessors and DXF I/O read them.

#include <OdRoot/OdArray.h>
#include <OdRoot/OdDbHandle.h>
#include <OdRoot/OdDxfCode.h>
#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdString.h>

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
        m_v.p[0] = x;
        m_v.p[1] = y;
        m_v.p[2] = z;
    }
    // A 2D point (written back without a z line).
    OdDbDxfItem(int code, double x, double y) : OdDbDxfItem(code, x, y, 0.0) { m_is2d = true; }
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
    bool is2d() const { return m_is2d; }

    // Empty for items that hold no text or no binary data.
    const OdString& text() const { return m_kind == kString ? m_v.text : OdString::kEmpty; }
    // A real read as an integer is cut to its whole part, held to the integer range
    // (not a number reads as 0).
    OdInt64 integer() const { return m_kind == kReal ? wholePart(m_v.p[0]) : m_v.i; }
    double real() const { return m_kind == kInteger ? double(m_v.i) : m_v.p[0]; }
    const double* coords() const { return m_v.p; }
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
    static OdInt64 wholePart(double value);
    static const OdDbBinaryChunk& emptyBinary();

    void destroyValue() noexcept
    {
        if (m_kind == kString)
            m_v.text.~OdString();
        else if (m_kind == kBinary)
            m_v.binary.~OdDbBinaryChunk();
        m_kind = kNone;
    }
    // This item holds no value of its own (destroyed or never made).
    void copyFrom(const OdDbDxfItem& other)
    {
        if (other.m_kind == kString)
            new (&m_v.text) OdString(other.m_v.text);
        else if (other.m_kind == kBinary)
            new (&m_v.binary) OdDbBinaryChunk(other.m_v.binary);
        else
            std::memcpy(static_cast<void*>(&m_v), &other.m_v, sizeof(m_v));
        m_code = other.m_code;
        m_kind = other.m_kind;
        m_is2d = other.m_is2d;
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
        m_is2d = other.m_is2d;
    }

    // Every loaded object holds a list of these: one value slot, text and binary
    // data included, keeps an item at 32 bytes.
    OdInt32 m_code = 0;
    Kind m_kind = kNone;
    bool m_is2d = false;
    union Value
    {
        Value() : p{0.0, 0.0, 0.0} {}
        ~Value() {}
        OdInt64 i;
        double p[3];
        OdDbStub* id;
        OdUInt64 h;
        OdString text;
        OdDbBinaryChunk binary;
    } m_v;
};

using OdDbDxfItems = std::vector<OdDbDxfItem>;
