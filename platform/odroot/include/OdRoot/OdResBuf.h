#pragma once
// One node of a result-buffer chain: a type code and a value, and the next node.
// The value's storage follows the code's class (OdDxfCode::_getType, which also
// classifies the program codes 5001-5011); besides, 5007 holds a run-time object
// (a selection set), -1 and -2 an object id, -4 a string; every other code carries
// no value. A getter of another storage than the value set raises
// OdError(eInvalidResBuf); points are kept as three exact doubles.
//
// Object ids are kept as the database's stub pointer: getObjectId/setObjectId work
// with any id type that converts to and from OdDbStub* (OdDbObjectId).

#include <OdRoot/OdArray.h>
#include <OdRoot/OdDbHandle.h>
#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdString.h>

class OdDbDatabase;
class OdDbStub;
class OdDbObjectId;
class OdGePoint2d;
class OdGePoint3d;
class OdGeVector3d;
class OdResBuf;

using OdBinaryData = OdArray<OdUInt8, OdMemoryAllocator<OdUInt8>>;
using OdResBufPtr = OdSmartPtr<OdResBuf>;

template <class P>
concept OdResBufPoint3d = requires(const P& p)
{
    p.x;
    p.y;
    p.z;
};

class OdResBuf : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdResBuf);

public:
    // Program codes of result buffers.
    enum
    {
        kRtNone = 5000,
        kRtDouble = 5001,
        kRtPoint = 5002,
        kRtShort = 5003,
        kRtAngle = 5004,
        kRtString = 5005,
        kRtEntName = 5006,
        kRtPickSet = 5007,
        kRtOrient = 5008,
        kRt3dPoint = 5009,
        kRtLong = 5010,
        kRtColor = 5011,
        kRtListBeg = 5016,
        kRtListEnd = 5017,
        kRtDote = 5018,
        kRtNil = 5019,
        kRtNorm = 5100
    };

    // What a node holds; chosen by the type code, changed by the setters.
    enum class Storage : OdUInt8
    {
        None,
        Integer,
        Double,
        Point,
        String,
        Handle,
        ObjectId,
        Binary,
        Object
    };

    OdResBuf();
    ~OdResBuf() override;

    static OdResBufPtr newRb(int restype = kRtNone);
    static OdResBufPtr newRb(int restype, double value);
    static OdResBufPtr newRb(int restype, int value);
    static OdResBufPtr newRb(int restype, OdInt64 value);
    static OdResBufPtr newRb(int restype, const OdString& value);
    static OdResBufPtr newRb(int restype, const OdChar* value);
    template <OdResBufPoint3d P> static OdResBufPtr newRb(int restype, const P& point)
    {
        OdResBufPtr rb = newRb(restype);
        rb->setPoint3d(point);
        return rb;
    }

    // Storage class of a type code.
    static Storage storageOf(int restype);

    int restype() const { return m_restype; }
    // Changes the code; the value keeps its storage when it matches, else it is reset
    // to the new storage's empty value.
    void setRestype(int restype);
    Storage storage() const { return m_storage; }

    OdResBufPtr next() const { return m_next; }
    // Links pNext after this node (dropping the old rest) and returns it.
    OdResBufPtr setNext(OdResBuf* pNext);
    // The last node of the chain that starts here.
    OdResBufPtr last() const;
    // Puts the chain pRb between this node and its next; returns pRb.
    OdResBufPtr insert(OdResBuf* pRb);

    OdInt8 getInt8() const { return OdInt8(integer()); }
    OdInt16 getInt16() const { return OdInt16(integer()); }
    OdInt32 getInt32() const { return OdInt32(integer()); }
    OdInt64 getInt64() const { return integer(); }
    bool getBool() const { return integer() != 0; }
    double getDouble() const;
    const OdString& getString() const;
    const OdBinaryData& getBinaryChunk() const;
    OdDbHandle getHandle() const;
    OdRxObjectPtr getRxObject() const;

    template <class P = OdGePoint2d> P getPoint2d() const
    {
        const double* c = coords();
        return P(c[0], c[1]);
    }
    template <class P = OdGePoint3d> P getPoint3d() const
    {
        const double* c = coords();
        return P(c[0], c[1], c[2]);
    }
    template <class V = OdGeVector3d> V getVector3d() const
    {
        const double* c = coords();
        return V(c[0], c[1], c[2]);
    }
    template <class Id = OdDbObjectId> Id getObjectId(OdDbDatabase* = nullptr) const
    {
        return Id(stub());
    }

    void setInt8(OdInt8 value) { setInteger(value); }
    void setInt16(OdInt16 value) { setInteger(value); }
    void setInt32(OdInt32 value) { setInteger(value); }
    void setInt64(OdInt64 value) { setInteger(value); }
    void setBool(bool value) { setInteger(value ? 1 : 0); }
    void setDouble(double value);
    void setString(const OdString& value);
    void setBinaryChunk(const OdBinaryData& value);
    void setHandle(const OdDbHandle& value);
    void setRxObject(const OdRxObject* pObject);
    template <class P> void setPoint2d(const P& point) { setCoords(point.x, point.y, 0.0); }
    template <OdResBufPoint3d P> void setPoint3d(const P& point)
    {
        setCoords(point.x, point.y, point.z);
    }
    template <OdResBufPoint3d V> void setVector3d(const V& vector)
    {
        setCoords(vector.x, vector.y, vector.z);
    }
    template <class Id> void setObjectId(const Id& id) { setStub(static_cast<OdDbStub*>(id)); }

    // Type and value of another result buffer (not its next); raises
    // OdError_NotThatKindOfClass for other objects.
    void copyFrom(const OdRxObject* pSource) override;
    // Same type and same value (points with exact doubles, objects by identity).
    bool operator==(const OdResBuf& other) const;
    bool operator!=(const OdResBuf& other) const { return !(*this == other); }

    OdInt64 integer() const;
    void setInteger(OdInt64 value);
    const double* coords() const;
    void setCoords(double x, double y, double z);
    OdDbStub* stub() const;
    void setStub(OdDbStub* pStub);

private:
    void need(Storage storage) const;
    // Ends the value held and starts the empty value of storage.
    void resetValue(Storage storage);
    void destroyValue();

    // One value at a time, as the storage says: a script of many lines or a long
    // LISP list is a chain of many nodes, so a node carries no unused members.
    union Value
    {
        OdInt64 integer; // integers and handles
        double coords[3]; // a double in the first
        OdDbStub* stub;
        OdString string;
        OdBinaryData binary;
        OdRxObjectPtr object;
        Value() : coords{0.0, 0.0, 0.0} {}
        ~Value() {}
    };

    int m_restype = kRtNone;
    Storage m_storage = Storage::None;
    Value m_value;
    OdResBufPtr m_next;
};
