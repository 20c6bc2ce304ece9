#include <OdRoot/OdResBuf.h>

#include <OdRoot/OdDxfCode.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <cstring>
#include <new>
#include <utility>

namespace
{
using Storage = OdResBuf::Storage;

// Codes whose storage the DXF classification does not give.
struct SpecialCode
{
    int code;
    Storage storage;
};
constexpr SpecialCode kSpecialCodes[] = {
    {OdResBuf::kRtPickSet, Storage::Object}, // selection set
    {-1, Storage::ObjectId},                 // entity name
    {-2, Storage::ObjectId},                 // entity name reference
    {-4, Storage::String},                   // conditional operator
    {5090, Storage::Object},                 // input read as it is reached (a script)
};

Storage storageOfDxfType(OdDxfCode::Type type)
{
    switch (type)
    {
    case OdDxfCode::Name:
    case OdDxfCode::String:
    case OdDxfCode::LayerName:
        return Storage::String;
    case OdDxfCode::Bool:
    case OdDxfCode::Integer8:
    case OdDxfCode::Integer16:
    case OdDxfCode::Integer32:
    case OdDxfCode::Integer64:
        return Storage::Integer;
    case OdDxfCode::Double:
    case OdDxfCode::Angle:
        return Storage::Double;
    case OdDxfCode::Point:
        return Storage::Point;
    case OdDxfCode::BinaryChunk:
        return Storage::Binary;
    case OdDxfCode::Handle:
        return Storage::Handle;
    case OdDxfCode::ObjectId:
    case OdDxfCode::SoftPointerId:
    case OdDxfCode::HardPointerId:
    case OdDxfCode::SoftOwnershipId:
    case OdDxfCode::HardOwnershipId:
        return Storage::ObjectId;
    case OdDxfCode::Unknown:
        break;
    }
    return Storage::None;
}

// Stores a value of a string, binary or object node. The caller takes (copies or
// holds) the new value before reset drops the old one, since the new value may be
// the old one or live only through this node.
template <class T, class Reset> void storeTaken(T& slot, T taken, Reset reset)
{
    reset();
    slot = std::move(taken);
}
} // namespace

OdResBuf::OdResBuf() = default;

OdResBuf::~OdResBuf()
{
    destroyValue();
    // Unlink the rest of a long chain node by node instead of recursively.
    OdResBufPtr next = std::move(m_next);
    while (!next.isNull() && next->numRefs() == 1)
        next = std::move(next->m_next);
}

OdResBuf::Storage OdResBuf::storageOf(int restype)
{
    for (const SpecialCode& special : kSpecialCodes)
    {
        if (special.code == restype)
            return special.storage;
    }
    return storageOfDxfType(OdDxfCode::_getType(restype));
}

OdResBufPtr OdResBuf::newRb(int restype)
{
    OdResBufPtr rb = OdRxObjectImpl<OdResBuf>::createObject();
    rb->m_restype = restype;
    rb->m_storage = storageOf(restype);
    return rb;
}

OdResBufPtr OdResBuf::newRb(int restype, double value)
{
    OdResBufPtr rb = newRb(restype);
    rb->setDouble(value);
    return rb;
}

OdResBufPtr OdResBuf::newRb(int restype, int value)
{
    OdResBufPtr rb = newRb(restype);
    rb->setInteger(value);
    return rb;
}

OdResBufPtr OdResBuf::newRb(int restype, OdInt64 value)
{
    OdResBufPtr rb = newRb(restype);
    rb->setInteger(value);
    return rb;
}

OdResBufPtr OdResBuf::newRb(int restype, const OdString& value)
{
    OdResBufPtr rb = newRb(restype);
    rb->setString(value);
    return rb;
}

OdResBufPtr OdResBuf::newRb(int restype, const OdChar* value)
{
    return newRb(restype, OdString(value ? value : L""));
}

void OdResBuf::setRestype(int restype)
{
    m_restype = restype;
    const Storage storage = storageOf(restype);
    if (storage != m_storage)
        resetValue(storage);
}

void OdResBuf::destroyValue()
{
    switch (m_storage)
    {
    case Storage::String:
        m_value.string.~OdString();
        break;
    case Storage::Binary:
        m_value.binary.~OdBinaryData();
        break;
    case Storage::Object:
        m_value.object.~OdRxObjectPtr();
        break;
    default:
        break;
    }
    m_storage = Storage::None;
    m_value.coords[0] = m_value.coords[1] = m_value.coords[2] = 0.0;
}

void OdResBuf::resetValue(Storage storage)
{
    destroyValue();
    switch (storage)
    {
    case Storage::String:
        new (&m_value.string) OdString();
        break;
    case Storage::Binary:
        new (&m_value.binary) OdBinaryData();
        break;
    case Storage::Object:
        new (&m_value.object) OdRxObjectPtr();
        break;
    default:
        break;
    }
    m_storage = storage;
}

OdResBufPtr OdResBuf::setNext(OdResBuf* pNext)
{
    m_next = pNext;
    return m_next;
}

OdResBufPtr OdResBuf::last() const
{
    OdResBufPtr node(this);
    while (!node->m_next.isNull())
        node = node->m_next;
    return node;
}

OdResBufPtr OdResBuf::insert(OdResBuf* pRb)
{
    if (!pRb)
        return OdResBufPtr();
    OdResBufPtr inserted(pRb);
    OdResBufPtr rest = std::move(m_next);
    inserted->last()->m_next = rest;
    m_next = inserted;
    return inserted;
}

void OdResBuf::need(Storage storage) const
{
    if (m_storage != storage)
        throw OdError(eInvalidResBuf);
}

OdInt64 OdResBuf::integer() const
{
    need(Storage::Integer);
    return m_value.integer;
}

void OdResBuf::setInteger(OdInt64 value)
{
    resetValue(Storage::Integer);
    m_value.integer = value;
}

double OdResBuf::getDouble() const
{
    need(Storage::Double);
    return m_value.coords[0];
}

void OdResBuf::setDouble(double value)
{
    resetValue(Storage::Double);
    m_value.coords[0] = value;
}

const OdString& OdResBuf::getString() const
{
    need(Storage::String);
    return m_value.string;
}

void OdResBuf::setString(const OdString& value)
{
    storeTaken(m_value.string, OdString(value), [this] { resetValue(Storage::String); });
}

const OdBinaryData& OdResBuf::getBinaryChunk() const
{
    need(Storage::Binary);
    return m_value.binary;
}

void OdResBuf::setBinaryChunk(const OdBinaryData& value)
{
    storeTaken(m_value.binary, OdBinaryData(value), [this] { resetValue(Storage::Binary); });
}

OdDbHandle OdResBuf::getHandle() const
{
    need(Storage::Handle);
    return OdDbHandle(OdUInt64(m_value.integer));
}

void OdResBuf::setHandle(const OdDbHandle& value)
{
    resetValue(Storage::Handle);
    m_value.integer = OdInt64(OdUInt64(value));
}

OdRxObjectPtr OdResBuf::getRxObject() const
{
    need(Storage::Object);
    return m_value.object;
}

void OdResBuf::setRxObject(const OdRxObject* pObject)
{
    storeTaken(m_value.object, OdRxObjectPtr(pObject), [this] { resetValue(Storage::Object); });
}

const double* OdResBuf::coords() const
{
    need(Storage::Point);
    return m_value.coords;
}

void OdResBuf::setCoords(double x, double y, double z)
{
    resetValue(Storage::Point);
    m_value.coords[0] = x;
    m_value.coords[1] = y;
    m_value.coords[2] = z;
}

OdDbStub* OdResBuf::stub() const
{
    need(Storage::ObjectId);
    return m_value.stub;
}

void OdResBuf::setStub(OdDbStub* pStub)
{
    resetValue(Storage::ObjectId);
    m_value.stub = pStub;
}

void OdResBuf::copyFrom(const OdRxObject* pSource)
{
    // A dynamic cast, so that copying works before the class is registered.
    const OdResBuf* source = dynamic_cast<const OdResBuf*>(pSource);
    if (!source)
        throw OdError_NotThatKindOfClass(pSource ? pSource->isA() : nullptr, desc());
    if (source == this)
        return;
    m_restype = source->m_restype;
    resetValue(source->m_storage);
    switch (m_storage)
    {
    case Storage::String:
        m_value.string = source->m_value.string;
        break;
    case Storage::Binary:
        m_value.binary = source->m_value.binary;
        break;
    case Storage::Object:
        m_value.object = source->m_value.object;
        break;
    default:
        std::memcpy(m_value.coords, source->m_value.coords, sizeof(m_value.coords));
        break;
    }
}

bool OdResBuf::operator==(const OdResBuf& other) const
{
    if (m_restype != other.m_restype || m_storage != other.m_storage)
        return false;
    switch (m_storage)
    {
    case Storage::None:
        return true;
    case Storage::Integer:
    case Storage::Handle:
        return m_value.integer == other.m_value.integer;
    case Storage::Double:
        return m_value.coords[0] == other.m_value.coords[0];
    case Storage::Point:
        return m_value.coords[0] == other.m_value.coords[0] &&
               m_value.coords[1] == other.m_value.coords[1] &&
               m_value.coords[2] == other.m_value.coords[2];
    case Storage::String:
        return m_value.string == other.m_value.string;
    case Storage::Binary:
    {
        const OdBinaryData& a = m_value.binary;
        const OdBinaryData& b = other.m_value.binary;
        return a.size() == b.size() &&
               (a.isEmpty() || std::memcmp(a.asArrayPtr(), b.asArrayPtr(), a.size()) == 0);
    }
    case Storage::ObjectId:
        return m_value.stub == other.m_value.stub;
    case Storage::Object:
        return m_value.object.get() == other.m_value.object.get();
    }
    return false;
}
