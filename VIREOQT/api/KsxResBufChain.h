#pragma once
// The chain work the wide and the narrow result buffers share: linking a new node
// under the chain's header, storing a value by its kind, building a list from
// variable arguments and copying a list, for either width (Wide, Narrow). The API
// object's result-buffer files call these for both widths.

#include "api/KsxResBufInternal.h"
#include "api/TqAPIImpl.h"

#include <OdRoot/OdAlloc.h>
#include <OdRoot/OdError.h>
#include <Tq/TqResultCodes.h>

#include <cstdarg>
#include <cstring>
#include <type_traits>

namespace ksxi_chain
{
using namespace tqres;
constexpr int kErrnoBadType = 13;
constexpr int kXDataStart = -3;

inline bool isStringKind(int kind)
{
    return kind == kRtString || kind == kRtStringToo;
}

// Whether an argument list is a null pointer: a literal 0 as the only argument after
// the first code makes C++ choose the argument-list form of a variable operation.
template <class List> bool vaListIsNull(List args)
{
    if constexpr (std::is_pointer_v<List>)
        return args == nullptr;
    else
        return false;
}

// Whether a node of this kind carries no value of its own.
inline bool takesNoValue(int kind)
{
    switch (kind)
    {
    case kRtVoid:
    case kRtListBegin:
    case kRtListEnd:
    case kRtDot:
    case kRtNil:
    case kRtTrue:
    case kXDataStart:
        return true;
    default:
        return false;
    }
}

// The names of one width: wide (wchar_t) or narrow (char) nodes, texts and calls.
template <class CharT> struct Form
{
    static constexpr bool kWide = std::is_same_v<CharT, wchar_t>;
    using Char = CharT;
    using Node = std::conditional_t<kWide, resbuf_iW, resbuf_iA>;
    using Header = std::conditional_t<kWide, resbuf_headerW, resbuf_headerA>;
    using ResBuf = std::conditional_t<kWide, ksx_resbufW, ksx_resbufA>;
    using Value = std::conditional_t<kWide, ksx_u_valW, ksx_u_valA>;

    static Char* duplicate(CTqAPIImpl& api, const Char* text)
    {
        if constexpr (kWide)
            return api.string_duplicateW(text);
        else
            return api.string_duplicateA(text);
    }
    static ResBuf* newNode(CTqAPIImpl& api, int type)
    {
        if constexpr (kWide)
            return api.ksx_newrbW(type);
        else
            return api.ksx_newrbA(type);
    }
    static int release(CTqAPIImpl& api, ResBuf* list)
    {
        if constexpr (kWide)
            return api.ksx_relrbW(list);
        else
            return api.ksx_relrbA(list);
    }
    static void releaseChain(CTqAPIImpl& api, Node* list)
    {
        if constexpr (kWide)
            api.ksxi_resbuf_freeW(list);
        else
            api.ksxi_resbuf_freeA(list);
    }
    static int add(CTqAPIImpl& api, Node** list, int type, const void* value, int length)
    {
        if constexpr (kWide)
            return api.ksxi_resbuf_addW(list, type, value, length);
        else
            return api.ksxi_resbuf_addA(list, type, value, length);
    }
};
using Wide = Form<wchar_t>;
using Narrow = Form<char>;

// A zeroed node of the given type linked at the end of the chain that starts at head
// (a new chain with its own header when head is null); null when memory runs out,
// with nothing left allocated.
template <class Chain>
typename Chain::Node* linkNode(CTqAPIImpl& api, typename Chain::Node* head, int type)
{
    using Node = typename Chain::Node;
    using Header = typename Chain::Header;
    Header* header = head != nullptr ? head->header : nullptr;
    const bool ownHeader = header == nullptr;
    if (ownHeader)
    {
        header = static_cast<Header*>(odrxAlloc(sizeof(Header)));
        if (header == nullptr)
            return nullptr;
        *header = Header{0, nullptr, nullptr};
    }
    auto* node = static_cast<Node*>(api.ksx_malloc(sizeof(Node)));
    if (node == nullptr)
    {
        if (ownHeader)
            odrxFree(header);
        return nullptr;
    }
    std::memset(static_cast<void*>(node), 0, sizeof(Node));
    ++header->count;
    node->header = header;

    // A header's last node is cleared when that node is freed before the chain (see the
    // release walks); then the real end is found by walking.
    Node* last = header->last;
    if (last == nullptr && head != nullptr)
    {
        last = head;
        while (last->rb.rbnext != nullptr)
            last = ksxi_node(last->rb.rbnext);
    }
    if (last != nullptr)
        last->rb.rbnext = &node->rb;
    else
        header->first = node;
    header->last = node;
    node->rb.restype = static_cast<short>(type);
    return node;
}

// Copies a binary chunk into memory of the interface, with a closing zero byte; null
// when memory runs out.
inline unsigned char* copyChunk(CTqAPIImpl& api, const void* bytes, int size)
{
    auto* copy = static_cast<unsigned char*>(api.ksx_malloc(unsigned(size) + 1));
    if (copy != nullptr)
    {
        std::memcpy(copy, bytes, std::size_t(size));
        copy[size] = 0;
    }
    return copy;
}

// Stores value, of the given value kind, into a new node's value; texts and chunks are
// copied. Pointers are written byte-wise since the narrow node is packed. 0, or -1 when
// memory runs out.
template <class Chain>
int storeValue(CTqAPIImpl& api, typename Chain::Value& target, int kind, const void* value,
               int length)
{
    using Char = typename Chain::Char;
    if (isStringKind(kind))
    {
        if (value == nullptr)
            return 0;
        Char* copy = Chain::duplicate(api, static_cast<const Char*>(value));
        std::memcpy(&target.rstring, &copy, sizeof(copy));
        return copy != nullptr ? 0 : -1;
    }
    if (kind == kRtBinary)
    {
        // A negative length or missing bytes make an empty chunk rather than a wild copy.
        const int size = value != nullptr && length > 0 ? length : 0;
        if (size == 0)
            return 0;
        unsigned char* bytes = copyChunk(api, value, size);
        if (bytes == nullptr)
            return -1;
        std::memcpy(&target.rbinary.buf, &bytes, sizeof(bytes));
        target.rbinary.clen = static_cast<short>(size);
        return 0;
    }
    if (value == nullptr)
        return 0;
    if (kind == kRtReal)
        std::memcpy(&target.rreal, value, sizeof(double));
    else if (kind == kRtShort)
        std::memcpy(&target.rint, value, sizeof(short));
    else if (kind == kRtLong)
        std::memcpy(&target.rlong, value, sizeof(int));
    else if (kind == kRtEntityName)
        std::memcpy(&target.rlname, value, sizeof(ksx_name));
    else
        std::memcpy(&target, value, sizeof(typename Chain::Value));
    return 0;
}

// A lone node of the given type with a zero value, made the way every node is made.
template <class Chain>
typename Chain::ResBuf* newNode(CTqAPIImpl& api, int type)
{
    typename Chain::Node* node = nullptr;
    const short zero = 0;
    if (Chain::add(api, &node, kRtShort, &zero, 0) != 0 || node == nullptr)
    {
        if (node != nullptr)
            Chain::releaseChain(api, node);
        return nullptr;
    }
    std::memset(static_cast<void*>(&node->rb.resval), 0, sizeof(typename Chain::Value));
    node->rb.rbnext = nullptr;
    node->rb.restype = static_cast<short>(type);
    return &node->rb;
}

// The list of the type codes and values in args, up to a 0 or 5000 code; null with
// ERRNO 13 at a code of no known kind, and null when memory runs out.
template <class Chain>
typename Chain::ResBuf* buildList(CTqAPIImpl& api, int code, va_list args)
{
    using Node = typename Chain::Node;
    Node* head = nullptr;
    auto fail = [&](int errnoCode) -> typename Chain::ResBuf*
    {
        if (head != nullptr)
            Chain::release(api, &head->rb);
        // After the release, which zeroes ERRNO.
        if (errnoCode != 0)
            api.setERRNO(errnoCode);
        return nullptr;
    };
    if (vaListIsNull(args))
    {
        // No values at all: the first code alone, when it needs none; else nothing.
        const int kind = api.ksx_norm_dxfcode(code);
        if (code == 0 || code == kRtNone || !takesNoValue(kind))
            return fail(0);
        if (Chain::add(api, &head, kind, nullptr, 0) != 0)
            return fail(0);
        head->header->last->rb.restype = static_cast<short>(code);
        return &head->rb;
    }
    try
    {
        for (int next = code; next != 0 && next != kRtNone; next = va_arg(args, int))
        {
            const int kind = api.ksx_norm_dxfcode(next);
            typename Chain::Value value{};
            const void* source = &value;
            int length = 0;
            if (takesNoValue(kind))
                source = nullptr;
            else switch (kind)
            {
            case kRtReal:
            case kRtAngle:
                value.rreal = va_arg(args, double);
                break;
            case kRtPoint2d:
            case kRtOrient:
            case kRtPoint3d:
                if (const double* point = va_arg(args, const double*))
                    std::memcpy(&value.rpoint, point, sizeof(value.rpoint));
                break;
            case kRtShort:
                value.rint = static_cast<short>(va_arg(args, int));
                break;
            case kRtString:
            case kRtDxf0:
                source = va_arg(args, const typename Chain::Char*);
                break;
            case kRtEntityName:
            case kRtPickSet:
                if (const unsigned long* name = va_arg(args, const unsigned long*))
                    std::memcpy(&value.rlname, name, sizeof(ksx_name));
                break;
            case kRtLong:
                value.rlong = va_arg(args, int);
                break;
            case kRtBinary:
                length = static_cast<short>(va_arg(args, int));
                source = va_arg(args, const unsigned char*);
                break;
            default:
                return fail(kErrnoBadType);
            }
            const int addAs = kind == kRtDxf0 ? 0 : kind;
            if (Chain::add(api, &head, addAs, source, length) != 0)
                return fail(0);
            head->header->last->rb.restype = static_cast<short>(kind == kRtDxf0 ? 0 : next);
        }
    }
    catch (const OdError&)
    {
        return fail(0);
    }
    return head != nullptr ? &head->rb : nullptr;
}

// A deep copy of list into *out; kNoMemory with nothing half-made when memory runs
// out, kFailed for a missing list or target.
template <class Chain>
int copyList(CTqAPIImpl& api, const typename Chain::ResBuf* list, typename Chain::ResBuf** out)
{
    using ResBuf = typename Chain::ResBuf;
    if (out == nullptr)
        return kFailed;
    *out = nullptr;
    if (list == nullptr)
        return kFailed;
    ResBuf* first = nullptr;
    ResBuf* last = nullptr;
    for (const ResBuf* from = list; from != nullptr; from = from->rbnext)
    {
        ResBuf* node = Chain::newNode(api, from->restype);
        bool ok = node != nullptr;
        if (ok)
        {
            (last != nullptr ? last->rbnext : first) = node;
            last = node;
            const int kind = ksxi_value_kind(from->restype);
            if (isStringKind(kind))
            {
                if (from->resval.rstring != nullptr)
                {
                    node->resval.rstring = Chain::duplicate(api, from->resval.rstring);
                    ok = node->resval.rstring != nullptr;
                }
            }
            else if (kind == kRtBinary)
            {
                const short size =
                    from->resval.rbinary.buf != nullptr ? from->resval.rbinary.clen : 0;
                if (size > 0)
                {
                    unsigned char* bytes = copyChunk(api, from->resval.rbinary.buf, size);
                    ok = bytes != nullptr;
                    if (ok)
                    {
                        node->resval.rbinary.buf = bytes;
                        node->resval.rbinary.clen = size;
                    }
                }
            }
            else
                std::memcpy(static_cast<void*>(&node->resval), &from->resval,
                            sizeof(typename Chain::Value));
        }
        if (!ok)
        {
            // Nothing half-made reaches the caller.
            Chain::release(api, first);
            return kNoMemory;
        }
    }
    *out = first;
    return kOk;
}
} // namespace ksxi_chain
