#include <Tq/CTqAPI.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbStub.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGePoint3d.h>

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>

namespace
{
constexpr int kTqAPIOk = 5100;
constexpr int kTqAPIFailed = -5001;
constexpr int kTqAPINoMemory = -5000;

// Kinds whose value is a text or a chunk; everything else is copied as its 24 bytes.
bool tqAPIIsText(int type)
{
    switch (type)
    {
    case 5005:
    case 5023:
    case -4:
    case -5:
    case -10:
        return true;
    default:
        return (type >= 0 && type <= 9) || (type >= 100 && type <= 109) ||
               (type >= 300 && type <= 309) || (type >= 410 && type <= 419) ||
               (type >= 430 && type <= 437) || (type >= 470 && type <= 479) ||
               (type >= 900 && type <= 909) || (type >= 999 && type <= 1003) ||
               (type >= 1005 && type <= 1009);
    }
}

bool tqAPIIsChunk(int type)
{
    return type == 5022 || type == 1004 || (type >= 310 && type <= 319);
}

// Copies a chunk's bytes into a new block of the interface's heap (one zero byte more);
// false when the block cannot be made.
bool tqAPICopyChunk(CTqAPI& api, short length, const unsigned char* bytes, short& outLength,
                    unsigned char*& outBytes)
{
    outLength = 0;
    outBytes = nullptr;
    if (length <= 0 || bytes == nullptr)
        return true;
    auto* block = static_cast<unsigned char*>(api.ksx_malloc(unsigned(length) + 1));
    if (block == nullptr)
        return false;
    std::memcpy(block, bytes, std::size_t(length));
    block[length] = 0;
    outLength = length;
    outBytes = block;
    return true;
}
} // namespace

// What an object answers for an operation it does not provide.
#define TQ_API_OP(position, type, name, parameters, fallback)                                      \
    type CTqAPI::name parameters                                                                   \
    {                                                                                              \
        return fallback;                                                                           \
    }
#define TQ_API_KERNEL_OP(position, type, name, parameters, fallback)
#include <Tq/CTqAPIOperations.def>
#undef TQ_API_KERNEL_OP
#undef TQ_API_OP

int CTqAPI::ConvertToW(const ksx_resbufA& node, ksx_resbufW& into)
{
    into.restype = node.restype;
    std::memset(&into.resval, 0, sizeof(into.resval));
    if (tqAPIIsText(node.restype))
    {
        if (node.resval.rstring == nullptr)
            return kTqAPIOk;
        const std::wstring text = QString::fromLocal8Bit(node.resval.rstring).toStdWString();
        wchar_t* copy = ksx_strmallocW(static_cast<int>(text.size()));
        if (copy == nullptr)
            return kTqAPINoMemory;
        std::wmemcpy(copy, text.c_str(), text.size() + 1);
        into.resval.rstring = copy;
        return kTqAPIOk;
    }
    if (tqAPIIsChunk(node.restype))
        return tqAPICopyChunk(*this, node.resval.rbinary.clen, node.resval.rbinary.buf,
                              into.resval.rbinary.clen, into.resval.rbinary.buf)
                   ? kTqAPIOk
                   : kTqAPINoMemory;
    std::memcpy(&into.resval, &node.resval, sizeof(into.resval));
    return kTqAPIOk;
}

int CTqAPI::ConvertToA(const ksx_resbufW& node, ksx_resbufA& into)
{
    into.restype = node.restype;
    std::memset(&into.resval, 0, sizeof(into.resval));
    if (tqAPIIsText(node.restype))
    {
        if (node.resval.rstring == nullptr)
            return kTqAPIOk;
        const QByteArray text = QString::fromWCharArray(node.resval.rstring).toLocal8Bit();
        char* copy = ksx_strmallocA(static_cast<int>(text.size()));
        if (copy == nullptr)
            return kTqAPINoMemory;
        std::memcpy(copy, text.constData(), std::size_t(text.size()) + 1);
        into.resval.rstring = copy;
        return kTqAPIOk;
    }
    if (tqAPIIsChunk(node.restype))
    {
        short length = 0;
        unsigned char* bytes = nullptr;
        if (!tqAPICopyChunk(*this, node.resval.rbinary.clen, node.resval.rbinary.buf, length,
                            bytes))
            return kTqAPINoMemory;
        into.resval.rbinary.clen = length;
        into.resval.rbinary.buf = bytes;
        return kTqAPIOk;
    }
    std::memcpy(&into.resval, &node.resval, sizeof(into.resval));
    return kTqAPIOk;
}

namespace
{
// A list copied node by node into the other text width: newNode(type) makes a node,
// convert(from, to) fills it, release(first) frees the copy when either fails.
template <class To, class From, class NewNode, class Convert, class Release>
To* tqAPIConvertList(const From* list, NewNode newNode, Convert convert, Release release)
{
    To* first = nullptr;
    To* last = nullptr;
    for (const From* node = list; node != nullptr; node = node->rbnext)
    {
        To* made = newNode(node->restype);
        if (made == nullptr)
        {
            release(first);
            return nullptr;
        }
        (last != nullptr ? last->rbnext : first) = made;
        last = made;
        if (convert(*node, *made) != kTqAPIOk)
        {
            release(first);
            return nullptr;
        }
    }
    return first;
}
} // namespace

ksx_resbufW* CTqAPI::ConvertToW(const ksx_resbufA* list)
{
    return tqAPIConvertList<ksx_resbufW>(
        list, [this](int type) { return ksx_newrbW(type); },
        [this](const ksx_resbufA& from, ksx_resbufW& to) { return ConvertToW(from, to); },
        [this](ksx_resbufW* first) { ksx_relrbW(first); });
}

ksx_resbufA* CTqAPI::ConvertToA(const ksx_resbufW* list)
{
    return tqAPIConvertList<ksx_resbufA>(
        list, [this](int type) { return ksx_newrbA(type); },
        [this](const ksx_resbufW& from, ksx_resbufA& to) { return ConvertToA(from, to); },
        [this](ksx_resbufA* first) { ksx_relrbA(first); });
}

void CTqAPI::GetADSName(const OdDbObjectId& id, ksx_name name)
{
    auto* stub = static_cast<OdDbStub*>(id);
    name[0] = static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(stub));
    name[1] = stub != nullptr
                  ? static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(stub->database()))
                  : 0UL;
}

int CTqAPI::GetObjectId(OdDbObjectId& id, const ksx_name name)
{
    id = OdDbObjectId::kNull;
    if (name == nullptr)
        return kTqAPIFailed;
    if (name[0] == 0 && name[1] == 0)
        return kTqAPIOk;
    // Neither word is followed before both are known: the database must be open and
    // own the record.
    const auto* database =
        reinterpret_cast<const OdDbDatabase*>(static_cast<std::uintptr_t>(name[1]));
    const auto* stub = reinterpret_cast<const OdDbStub*>(static_cast<std::uintptr_t>(name[0]));
    if (!OdDbDatabase::isOpenDatabase(database) || !database->ownsStub(stub))
        return kTqAPIFailed;
    id = OdDbObjectId(const_cast<OdDbStub*>(stub));
    return kTqAPIOk;
}

void CTqAPI::GetPointKSX(const OdGePoint3d& point, double out[3])
{
    out[0] = point.x;
    out[1] = point.y;
    out[2] = point.z;
}

int CTqAPI::GetPoint3D(OdGePoint3d& point, const double* values)
{
    if (values == nullptr)
        return kTqAPIFailed;
    point.set(values[0], values[1], values[2]);
    return kTqAPIOk;
}

void CTqAPI::GetMatrixKSX(const OdGeMatrix3d& matrix, double out[4][4])
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out[row][column] = matrix.entry[row][column];
}

int CTqAPI::GetMatrix3D(OdGeMatrix3d& matrix, const double (*values)[4])
{
    if (values == nullptr)
        return kTqAPIFailed;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            matrix.entry[row][column] = values[row][column];
    return kTqAPIOk;
}

int CTqAPI::GetResBuf(ksx_resbufW* list, int type, ksx_resbufW*& found)
{
    for (found = list; found != nullptr; found = found->rbnext)
    {
        if (found->restype == type)
            return kTqAPIOk;
    }
    return kTqAPIFailed;
}

int CTqAPI::GetPointKSX(ksx_resbufW* record, const OdGePoint3d& point)
{
    if (record == nullptr)
        return kTqAPIFailed;
    record->restype = 5009;
    record->resval.rpoint[0] = point.x;
    record->resval.rpoint[1] = point.y;
    record->resval.rpoint[2] = point.z;
    return kTqAPIOk;
}
