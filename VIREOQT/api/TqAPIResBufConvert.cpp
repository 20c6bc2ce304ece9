// Interface chains into the CAD library's result-buffer chains, for the operations
// that hand an add-on's or the LISP engine's list to the command road or to a
// system variable.

#include "api/KsxResBufInternal.h"
#include "api/TqAPIImpl.h"

#include <Tq/CTqAPI.h>
#include <Tq/TqResultCodes.h>

#include <TqRenderBase/CTqSelectionSet.h>

#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdDxfCode.h>
#include <OdRoot/OdError.h>

#include <cstring>

namespace
{
constexpr int kComment = 999;
constexpr int kBinaryCode = 1004;

enum class Value
{
    None,
    Real,
    Point2d,
    Bool,
    Int8,
    Int16,
    Int32From16,
    Text,
    Handle,
    ObjectId,
    PickSet,
    Point3d,
    Int32,
    Binary,
    Refused
};

bool isIdType(OdDxfCode::Type type)
{
    return type >= OdDxfCode::ObjectId && type <= OdDxfCode::HardOwnershipId;
}

// What node a code of the value kind kind and the library's type type becomes;
// Refused ends the conversion, None with skip set gives no node.
Value valueFor(int kind, int code, OdDxfCode::Type type, bool& skip)
{
    skip = false;
    switch (kind)
    {
    case 5000:
    case 5014:
    case 5016:
    case 5017:
    case 5018:
    case 5019:
    case 5021:
    case -3:
        return Value::None;
    case 5001:
    case 5004:
    case 5008:
        skip = type != OdDxfCode::Double && type != OdDxfCode::Angle;
        return Value::Real;
    case 5002:
        skip = type != OdDxfCode::Point;
        return Value::Point2d;
    case 5003:
        switch (type)
        {
        case OdDxfCode::Bool:
            return Value::Bool;
        case OdDxfCode::Integer8:
            return Value::Int8;
        case OdDxfCode::Integer16:
            return Value::Int16;
        case OdDxfCode::Integer32:
            return Value::Int32From16;
        default:
            skip = true;
            return Value::None;
        }
    case 5005:
        if (type == OdDxfCode::Handle)
            return Value::Handle;
        skip = type != OdDxfCode::Name && type != OdDxfCode::String && type != OdDxfCode::LayerName;
        return Value::Text;
    case 5006:
        skip = !isIdType(type) && code != 5006;
        return Value::ObjectId;
    case 5007:
        return Value::PickSet;
    case 5009:
        skip = type != OdDxfCode::Point;
        return Value::Point3d;
    case 5010:
        skip = type != OdDxfCode::Integer32;
        return Value::Int32;
    case 5022:
        skip = type != OdDxfCode::BinaryChunk;
        return Value::Binary;
    default:
        return Value::Refused;
    }
}

// A node of the CAD library's kind; a selection set's name becomes the set it names
// in sets (null when sets holds no such set).
OdResBufPtr makeNode(const ksx_resbufW& node, Value value, const CKSXSelectionSets& sets)
{
    const ksx_u_valW& v = node.resval;
    const int code = value == Value::Binary ? kBinaryCode : node.restype;
    OdResBufPtr rb = OdResBuf::newRb(code);
    switch (value)
    {
    case Value::None:
    case Value::Refused:
        break;
    case Value::Real:
        rb->setDouble(v.rreal);
        break;
    case Value::Point2d:
        rb->setPoint2d(OdGePoint2d(v.rpoint[0], v.rpoint[1]));
        break;
    case Value::Bool:
        rb->setBool(v.rint != 0);
        break;
    case Value::Int8:
        rb->setInt8(static_cast<OdInt8>(v.rint & 0xFF));
        break;
    case Value::Int16:
        rb->setInt16(v.rint);
        break;
    case Value::Int32From16:
        rb->setInt32(v.rint);
        break;
    case Value::Text:
        rb->setString(OdString(v.rstring != nullptr ? v.rstring : L""));
        break;
    case Value::Handle:
        rb->setHandle(OdDbHandle(OdString(v.rstring != nullptr ? v.rstring : L"")));
        break;
    case Value::ObjectId:
    {
        OdDbObjectId id;
        CTqAPI::GetObjectId(id, v.rlname);
        rb->setObjectId(id);
        break;
    }
    case Value::PickSet:
        rb->setRxObject(sets.GetSS(v.rlname));
        break;
    case Value::Point3d:
        rb->setPoint3d(OdGePoint3d(v.rpoint[0], v.rpoint[1], v.rpoint[2]));
        break;
    case Value::Int32:
        rb->setInt32(v.rlong);
        break;
    case Value::Binary:
    {
        // A negative length or missing bytes make an empty chunk rather than a wild read.
        OdBinaryData bytes;
        const int length = v.rbinary.buf != nullptr && v.rbinary.clen > 0 ? v.rbinary.clen : 0;
        for (int i = 0; i < length; ++i)
            bytes.push_back(v.rbinary.buf[i]);
        rb->setBinaryChunk(bytes);
        break;
    }
    }
    return rb;
}
} // namespace

int CTqAPIImpl::GetResBufDDW(const ksx_resbufW* list, OdResBufPtr& out, int count)
{
    OdResBufPtr first;
    OdResBufPtr last;
    int converted = 0;
    for (const ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
    {
        if (count > 0 && converted >= count)
            break;
        if (node->restype == kComment)
            continue;
        bool skip = false;
        const Value value = valueFor(ksxi_value_kind(node->restype), node->restype,
                                     OdDxfCode::_getType(node->restype), skip);
        if (value == Value::Refused)
            return tqres::kFailed;
        ++converted;
        if (skip)
            continue;
        // A name of no set this object handed out cannot be read as one.
        if (value == Value::PickSet && m_selectionSets.GetSS(node->resval.rlname) == nullptr)
            return tqres::kFailed;
        OdResBufPtr rb = makeNode(*node, value, m_selectionSets);
        if (first.isNull())
            first = rb;
        else
            last->setNext(rb.get());
        last = rb;
    }
    out = first;
    return tqres::kOk;
}

namespace
{

bool isExtendedDataCode(int code)
{
    return code >= 1001 && code <= 1999;
}
} // namespace

int CTqAPIImpl::WriteNodeW(const OdResBuf& node, resbuf_iW** out)
{
    const int code = node.restype();
    switch (OdDxfCode::_getType(code))
    {
    case OdDxfCode::Name:
    case OdDxfCode::String:
    case OdDxfCode::LayerName:
        // A handle under a text code (group 5 of object data) is written as its text.
        if (node.storage() == OdResBuf::Storage::Handle)
            return WriteStringW(code, node.getHandle().ascii().c_str(), out);
        return WriteStringW(code, node.getString().c_str(), out);
    case OdDxfCode::Bool:
        return WriteIntW(code, node.getBool() ? 1 : 0, out);
    case OdDxfCode::Integer8:
        return WriteIntW(code, node.getInt8(), out);
    case OdDxfCode::Integer16:
        return WriteIntW(code, node.getInt16(), out);
    case OdDxfCode::Integer32:
        return WriteLongW(code, node.getInt32(), out);
    case OdDxfCode::Double:
    case OdDxfCode::Angle:
        return WriteDoubleW(code, node.getDouble(), out);
    case OdDxfCode::Point:
    {
        double point[3];
        CTqAPI::GetPointKSX(node.getPoint3d(), point);
        return WritePointW(code, point, out);
    }
    case OdDxfCode::BinaryChunk:
    {
        const OdBinaryData& bytes = node.getBinaryChunk();
        return WriteChunkW(code, bytes.empty() ? nullptr : bytes.asArrayPtr(),
                           static_cast<int>(bytes.size()), out);
    }
    case OdDxfCode::Handle:
        return WriteStringW(code, node.getHandle().ascii().c_str(), out);
    case OdDxfCode::ObjectId:
    case OdDxfCode::SoftPointerId:
    case OdDxfCode::HardPointerId:
    case OdDxfCode::SoftOwnershipId:
    case OdDxfCode::HardOwnershipId:
    {
        ksx_name name;
        CTqAPI::GetADSName(node.getObjectId(GetTqDatabase()), name);
        return WriteEnameW(code, name, out);
    }
    default:
        return WriteRestype(code, out);
    }
}

int CTqAPIImpl::GetResBufKSXW(OdResBufPtr chain, resbuf_iW** out, bool withExtendedData,
                              bool markExtendedData)
{
    *out = nullptr;
    if (chain.isNull())
        return tqres::kFailed;
    // A list that failed earlier does not fail this one.
    G_ERROR = 0;
    resbuf_iW* first = nullptr;
    resbuf_iW* last = nullptr;
    auto append = [&](resbuf_iW* item)
    {
        if (last != nullptr)
            last->rb.rbnext = &item->rb;
        else
            first = item;
        last = item;
        while (last->rb.rbnext != nullptr)
            last = ksxi_node(last->rb.rbnext);
    };
    bool marked = false;
    try
    {
        for (OdResBufPtr node = chain; !node.isNull(); node = node->next())
        {
            const int code = node->restype();
            if ((isExtendedDataCode(code) || code == -3) && !withExtendedData)
                break;
            resbuf_iW* item = nullptr;
            int written = 0;
            if (isExtendedDataCode(code) && markExtendedData && !marked)
            {
                marked = true;
                written = WriteIntW(-3, 0, &item);
                if (written == 0)
                    append(item);
            }
            if (written == 0)
                written = WriteNodeW(*node, &item);
            if (written != 0)
            {
                // Nothing half-made reaches the caller: a short list would read as a whole one.
                if (first != nullptr)
                    ksxi_resbuf_freeW(first);
                return tqres::kNoMemory;
            }
            append(item);
        }
    }
    catch (const OdError&)
    {
        // A node whose value does not fit its code: the list is refused as a whole.
        if (first != nullptr)
            ksxi_resbuf_freeW(first);
        return tqres::kFailed;
    }
    *out = first;
    return tqres::kOk;
}

int CTqAPIImpl::GetResBufKSXW(OdResBufPtr chain, ksx_resbufW** out, bool withExtendedData,
                              bool markExtendedData)
{
    resbuf_iW* first = nullptr;
    const int result = GetResBufKSXW(chain, &first, withExtendedData, markExtendedData);
    *out = first != nullptr ? &first->rb : nullptr;
    return result;
}

int CTqAPIImpl::ReplaceDXFName(ksx_resbufW* list, const unsigned long name[2])
{
    ksx_resbufW* typeNode = nullptr;
    const int found = CTqAPI::GetResBuf(list, 0, typeNode);
    if (typeNode == nullptr)
        return found;
    ksx_strfreeW(typeNode->resval.rstring);
    typeNode->restype = -1;
    std::memset(&typeNode->resval, 0, sizeof(typeNode->resval));
    typeNode->resval.rlname[0] = name != nullptr ? name[0] : 0UL;
    typeNode->resval.rlname[1] = name != nullptr ? name[1] : 0UL;
    return tqres::kOk;
}
