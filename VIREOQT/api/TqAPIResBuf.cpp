// The API object's memory and result-buffer operations: every list an add-on or the
// LISP engine gets from the interface is built, copied and released here.

#include "api/KsxResBufInternal.h"
#include "api/TqAPIImpl.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqString.h>

#include <OdDb/OdDbDatabase.h>
#include <OdRoot/OdAlloc.h>
#include <OdRoot/OdError.h>

#include <cstring>
#include <cwchar>

namespace
{
constexpr int kAPIResBufOk = 5100;
constexpr int kAPIResBufFailed = -5001;
constexpr int kNoMemory = -5000;
constexpr int kErrnoBadType = 13;

// Value kinds (type codes of 5000 and above).
constexpr int kAPIResBufRtNone = 5000;
constexpr int kRtReal = 5001;
constexpr int kRtPoint2d = 5002;
constexpr int kRtShort = 5003;
constexpr int kRtAngle = 5004;
constexpr int kAPIResBufRtString = 5005;
constexpr int kRtEntityName = 5006;
constexpr int kRtPickSet = 5007;
constexpr int kRtOrient = 5008;
constexpr int kRtPoint3d = 5009;
constexpr int kAPIResBufRtLong = 5010;
constexpr int kRtVoid = 5014;
constexpr int kRtListBegin = 5016;
constexpr int kRtListEnd = 5017;
constexpr int kRtDot = 5018;
constexpr int kRtNil = 5019;
constexpr int kRtDxf0 = 5020;
constexpr int kRtTrue = 5021;
constexpr int kAPIResBufRtBinary = 5022;
constexpr int kAPIResBufRtStringToo = 5023;
constexpr int kXDataStart = -3;

struct CodeRange
{
    int first;
    int last;
    int kind;
};

// Group-code ranges and the value kind each carries; ranges not listed carry none.
constexpr CodeRange kKinds[] = {
    {0, 9, kAPIResBufRtString},     {10, 19, kRtPoint3d},      {20, 49, kRtReal},
    {50, 59, kRtAngle},    {60, 79, kRtShort},        {90, 99, kAPIResBufRtLong},
    {100, 109, kAPIResBufRtString}, {110, 139, kRtPoint3d},    {140, 159, kRtReal},
    {160, 179, kRtShort},  {210, 239, kRtPoint3d},    {270, 299, kRtShort},
    {300, 309, kAPIResBufRtString}, {310, 319, kAPIResBufRtBinary},     {320, 369, kRtEntityName},
    {370, 389, kRtShort},  {390, 399, kRtEntityName}, {400, 409, kRtShort},
    {410, 419, kAPIResBufRtString}, {420, 427, kAPIResBufRtLong},       {430, 437, kAPIResBufRtString},
    {440, 447, kAPIResBufRtLong},   {450, 459, kAPIResBufRtLong},       {460, 469, kRtReal},
    {470, 479, kAPIResBufRtString}, {900, 909, kAPIResBufRtString},     {910, 919, kRtPoint3d},
    {920, 949, kRtReal},   {960, 979, kRtShort},      {999, 1000, kAPIResBufRtString},
};

bool isStringKind(int kind)
{
    return kind == kAPIResBufRtString || kind == kAPIResBufRtStringToo;
}

// The drawing whose ERRNO the API object keeps, if any.
CTqDatabase* errnoDatabase(const CTqAPIImpl* api)
{
    return dynamic_cast<CTqDatabase*>(api->GetTqDatabase());
}

// Z of a 2D point: the active drawing's ELEVATION, 0 without one.
double activeElevation()
{
    const CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
    const OdDbDatabase* database = document != nullptr ? document->GetDatabase() : nullptr;
    return database != nullptr ? database->getELEVATION() : 0.0;
}
} // namespace

void CTqAPIImpl::ResetZVERRNO()
{
    if (CTqDatabase* database = errnoDatabase(this))
        database->setERRNO(0);
}

void CTqAPIImpl::setERRNO(int code)
{
    if (CTqDatabase* database = errnoDatabase(this))
        database->setERRNO(static_cast<short>(code));
}

void* CTqAPIImpl::ksx_malloc(unsigned size)
{
    ResetZVERRNO();
    return size == 0 ? nullptr : odrxAlloc(size);
}

void CTqAPIImpl::ksx_free(void* block)
{
    ResetZVERRNO();
    if (block != nullptr)
        odrxFree(block);
}

wchar_t* CTqAPIImpl::ksx_strmallocW(int length)
{
    ResetZVERRNO();
    if (length < 0)
        return nullptr;
    auto* text = static_cast<wchar_t*>(odrxAlloc((std::size_t(length) + 1) * sizeof(wchar_t)));
    if (text != nullptr)
        text[0] = 0;
    return text;
}

void CTqAPIImpl::ksx_strfreeW(wchar_t* text)
{
    ResetZVERRNO();
    if (text != nullptr)
        odrxFree(text);
}

int ksxi_value_kind(int code)
{
    int looked = code;
    switch (code)
    {
    case 340:
    case -1:
    case -2:
        return kRtEntityName;
    case 1004:
        return kAPIResBufRtBinary;
    case 1071:
        return kAPIResBufRtLong;
    case -4:
    case -5:
    case -10:
        return kAPIResBufRtString;
    default:
        // Extended data reuses the kinds of the plain codes a thousand below.
        if (code >= 1000 && code <= 2000)
            looked = code % 1000;
        break;
    }
    for (const CodeRange& range : kKinds)
    {
        if (looked >= range.first && looked <= range.last)
            return range.kind;
    }
    return looked;
}

int CTqAPIImpl::ksx_norm_dxfcode(int code)
{
    ResetZVERRNO();
    return ksxi_value_kind(code);
}

int CTqAPIImpl::ksxi_resbuf_addW(resbuf_iW** list, int type, const void* value, int length)
{
    ResetZVERRNO();
    resbuf_iW* head = *list;
    resbuf_headerW* header = head != nullptr ? head->header : nullptr;
    const bool ownHeader = header == nullptr;
    if (ownHeader)
    {
        header = static_cast<resbuf_headerW*>(odrxAlloc(sizeof(resbuf_headerW)));
        if (header == nullptr)
            return -1;
        *header = resbuf_headerW{0, nullptr, nullptr};
    }
    auto* node = static_cast<resbuf_iW*>(ksx_malloc(sizeof(resbuf_iW)));
    if (node == nullptr)
    {
        if (ownHeader)
            odrxFree(header);
        return -1;
    }
    std::memset(node, 0, sizeof(resbuf_iW));
    ++header->count;
    node->header = header;

    // A header's last node is cleared when that node is freed before the chain (see the
    // release walk); then the real end is found by walking.
    resbuf_iW* last = header->last;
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

    int result = 0;
    ksx_u_valW& target = node->rb.resval;
    const int kind = ksx_norm_dxfcode(type);
    if (isStringKind(kind))
    {
        if (value != nullptr)
        {
            target.rstring = string_duplicateW(static_cast<const wchar_t*>(value));
            if (target.rstring == nullptr)
                result = -1;
        }
    }
    else if (kind == kRtReal)
    {
        if (value != nullptr)
            std::memcpy(&target.rreal, value, sizeof(double));
    }
    else if (kind == kRtShort)
    {
        if (value != nullptr)
            std::memcpy(&target.rint, value, sizeof(short));
    }
    else if (kind == kAPIResBufRtLong)
    {
        if (value != nullptr)
            std::memcpy(&target.rlong, value, sizeof(int));
    }
    else if (kind == kAPIResBufRtBinary)
    {
        // A negative length or missing bytes make an empty chunk rather than a wild copy.
        const int size = value != nullptr && length > 0 ? length : 0;
        if (size > 0)
        {
            auto* bytes = static_cast<unsigned char*>(ksx_malloc(unsigned(size) + 1));
            if (bytes == nullptr)
                result = -1;
            else
            {
                std::memcpy(bytes, value, std::size_t(size));
                bytes[size] = 0;
                target.rbinary.buf = bytes;
                target.rbinary.clen = static_cast<short>(size);
            }
        }
    }
    else if (kind == kRtEntityName)
    {
        if (value != nullptr)
            std::memcpy(target.rlname, value, sizeof(ksx_name));
    }
    else if (value != nullptr)
        std::memcpy(&target, value, sizeof(ksx_u_valW));

    if (type == kRtPoint2d)
        target.rpoint[2] = activeElevation();
    if (*list == nullptr)
        *list = node;
    return result;
}

ksx_resbufW* CTqAPIImpl::ksx_newrbW(int type)
{
    ResetZVERRNO();
    resbuf_iW* node = nullptr;
    const short zero = 0;
    if (ksxi_resbuf_addW(&node, kRtShort, &zero, 0) != 0 || node == nullptr)
    {
        if (node != nullptr)
            ksxi_resbuf_freeW(node);
        return nullptr;
    }
    std::memset(&node->rb.resval, 0, sizeof(ksx_u_valW));
    node->rb.rbnext = nullptr;
    node->rb.restype = static_cast<short>(type);
    return &node->rb;
}

void CTqAPIImpl::ksxi_resbuf_freeW(resbuf_iW* list)
{
    resbuf_iW* node = list;
    resbuf_iW* kept = nullptr; // the last held node of this walk
    while (node != nullptr)
    {
        resbuf_iW* next = ksxi_node(node->rb.rbnext);
        if (node->holders != 0)
        {
            // Held nodes stay linked among themselves; released ones are cut away.
            if (next != nullptr && next->holders == 0)
                node->rb.rbnext = nullptr;
            kept = node;
            node = next;
            continue;
        }
        if (resbuf_headerW* header = node->header)
        {
            // The header must never point at a freed node: a later append to the kept
            // part would link after it.
            if (header->first == node)
                header->first = nullptr;
            if (header->last == node)
                header->last = kept != nullptr && kept->header == header ? kept : nullptr;
            if (--header->count == 0)
                odrxFree(header);
        }
        const int kind = ksxi_value_kind(node->rb.restype);
        if (isStringKind(kind))
            ksx_strfreeW(node->rb.resval.rstring);
        else if (kind == kAPIResBufRtBinary && node->rb.resval.rbinary.buf != nullptr &&
                 node->rb.resval.rbinary.clen != 0)
            ksx_free(node->rb.resval.rbinary.buf);
        odrxFree(node);
        node = next;
    }
}

int CTqAPIImpl::ksx_relrbW(ksx_resbufW* list)
{
    ResetZVERRNO();
    if (list != nullptr)
        ksxi_resbuf_freeW(ksxi_node(list));
    return kAPIResBufOk;
}

ksx_resbufW* CTqAPIImpl::ksx_buildlistW(int code, ...)
{
    ResetZVERRNO();
    va_list args;
    va_start(args, code);
    ksx_resbufW* list = ksx_buildlistW(code, args);
    va_end(args);
    return list;
}

ksx_resbufW* CTqAPIImpl::ksx_buildlistW(int code, va_list args)
{
    resbuf_iW* head = nullptr;
    auto fail = [&](int errnoCode)
    {
        if (head != nullptr)
            ksx_relrbW(&head->rb);
        // After the release, which zeroes ERRNO.
        if (errnoCode != 0)
            setERRNO(errnoCode);
        return nullptr;
    };
    try
    {
        for (int next = code; next != 0 && next != kAPIResBufRtNone; next = va_arg(args, int))
        {
            const int kind = ksx_norm_dxfcode(next);
            ksx_u_valW value{};
            const void* source = &value;
            int length = 0;
            switch (kind)
            {
            case kRtReal:
            case kRtAngle:
                value.rreal = va_arg(args, double);
                break;
            case kRtPoint2d:
            case kRtOrient:
            case kRtPoint3d:
                if (const double* point = va_arg(args, const double*))
                    std::memcpy(value.rpoint, point, sizeof(value.rpoint));
                break;
            case kRtShort:
                value.rint = static_cast<short>(va_arg(args, int));
                break;
            case kAPIResBufRtString:
            case kRtDxf0:
                source = va_arg(args, const wchar_t*);
                break;
            case kRtEntityName:
            case kRtPickSet:
                if (const unsigned long* name = va_arg(args, const unsigned long*))
                    std::memcpy(value.rlname, name, sizeof(ksx_name));
                break;
            case kAPIResBufRtLong:
                value.rlong = va_arg(args, int);
                break;
            case kRtVoid:
            case kRtListBegin:
            case kRtListEnd:
            case kRtDot:
            case kRtNil:
            case kRtTrue:
            case kXDataStart:
                source = nullptr;
                break;
            case kAPIResBufRtBinary:
                length = static_cast<short>(va_arg(args, int));
                source = va_arg(args, const unsigned char*);
                break;
            default:
                return fail(kErrnoBadType);
            }
            const int addAs = kind == kRtDxf0 ? 0 : kind;
            if (ksxi_resbuf_addW(&head, addAs, source, length) != 0)
                return fail(0);
            resbuf_iW* node = head->header->last;
            node->rb.restype = static_cast<short>(kind == kRtDxf0 ? 0 : next);
        }
    }
    catch (const OdError&)
    {
        return fail(0);
    }
    return head != nullptr ? &head->rb : nullptr;
}

int CTqAPIImpl::ksx_copyresbufW(const ksx_resbufW* list, ksx_resbufW** out)
{
    ResetZVERRNO();
    if (out == nullptr)
        return kAPIResBufFailed;
    *out = nullptr;
    if (list == nullptr)
        return kAPIResBufFailed;
    ksx_resbufW* first = nullptr;
    ksx_resbufW* last = nullptr;
    for (const ksx_resbufW* from = list; from != nullptr; from = from->rbnext)
    {
        ksx_resbufW* node = ksx_newrbW(from->restype);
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
                    node->resval.rstring = string_duplicateW(from->resval.rstring);
                    ok = node->resval.rstring != nullptr;
                }
            }
            else if (kind == kAPIResBufRtBinary)
            {
                const short size =
                    from->resval.rbinary.buf != nullptr ? from->resval.rbinary.clen : 0;
                if (size > 0)
                {
                    auto* bytes = static_cast<unsigned char*>(ksx_malloc(unsigned(size) + 1));
                    ok = bytes != nullptr;
                    if (ok)
                    {
                        std::memcpy(bytes, from->resval.rbinary.buf, std::size_t(size));
                        bytes[size] = 0;
                        node->resval.rbinary.buf = bytes;
                        node->resval.rbinary.clen = size;
                    }
                }
            }
            else
                std::memcpy(&node->resval, &from->resval, sizeof(ksx_u_valW));
        }
        if (!ok)
        {
            // Nothing half-made reaches the caller.
            ksx_relrbW(first);
            return kNoMemory;
        }
    }
    *out = first;
    return kAPIResBufOk;
}

wchar_t* CTqAPIImpl::string_duplicateW(const wchar_t* text)
{
    if (text == nullptr)
        return nullptr;
    const std::size_t length = std::wcslen(text);
    wchar_t* copy = ksx_strmallocW(static_cast<int>(length));
    if (copy != nullptr)
        std::wmemcpy(copy, text, length + 1);
    return copy;
}

int CTqAPIImpl::string_duplicateW(const wchar_t* text, wchar_t** out)
{
    *out = nullptr;
    if (text == nullptr)
        return kAPIResBufOk;
    *out = string_duplicateW(text);
    return *out != nullptr ? kAPIResBufOk : kAPIResBufFailed;
}

int CTqAPIImpl::AddResBuf(ksx_resbufW* node, int type, const ksx_u_valW& value)
{
    if (node == nullptr)
        return kAPIResBufFailed;
    ksx_resbufW* added = ksx_newrbW(type);
    if (added == nullptr)
        return kAPIResBufFailed;
    std::memcpy(&added->resval, &value, sizeof(ksx_u_valW));
    added->rbnext = node->rbnext;
    node->rbnext = added;
    return kAPIResBufOk;
}

int CTqAPIImpl::RemoveResBuf(ksx_resbufW*& list, int type)
{
    ksx_resbufW* previous = nullptr;
    for (ksx_resbufW* node = list; node != nullptr; previous = node, node = node->rbnext)
    {
        if (node->restype != type)
            continue;
        (previous != nullptr ? previous->rbnext : list) = node->rbnext;
        node->rbnext = nullptr;
        ksx_relrbW(node);
        break;
    }
    return kAPIResBufOk;
}

ksx_resbufW* CTqAPIImpl::appendStringToBuf(const CTqString& text, ksx_resbufW* node)
{
    if (node == nullptr)
        return nullptr;
    ksx_resbufW* added = ksx_newrbW(kAPIResBufRtString);
    if (added == nullptr)
        return node;
    added->resval.rstring = string_duplicateW(text.wide_str());
    // The node that followed stays reachable behind the new one.
    added->rbnext = node->rbnext;
    node->rbnext = added;
    return node;
}
