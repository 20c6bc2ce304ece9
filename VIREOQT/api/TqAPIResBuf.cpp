// The API object's memory and result-buffer operations: every list an add-on or the
// LISP engine gets from the interface is built, copied and released here.

#include "api/KsxChainCheck.h"
#include "api/KsxResBufChain.h"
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
using ksxi_chain::kRtAngle;
using ksxi_chain::kRtBinary;
using ksxi_chain::kRtEntityName;
using ksxi_chain::kRtLong;
using ksxi_chain::kRtPoint2d;
using ksxi_chain::kRtPoint3d;
using ksxi_chain::kRtReal;
using ksxi_chain::kRtShort;
using ksxi_chain::kRtString;

struct CodeRange
{
    int first;
    int last;
    int kind;
};

// Group-code ranges and the value kind each carries; ranges not listed carry none.
constexpr CodeRange kKinds[] = {
    {0, 9, kRtString},     {10, 19, kRtPoint3d},      {20, 49, kRtReal},
    {50, 59, kRtAngle},    {60, 79, kRtShort},        {90, 99, kRtLong},
    {100, 109, kRtString}, {110, 139, kRtPoint3d},    {140, 159, kRtReal},
    {160, 179, kRtShort},  {210, 239, kRtPoint3d},    {270, 299, kRtShort},
    {300, 309, kRtString}, {310, 319, kRtBinary},     {320, 369, kRtEntityName},
    {370, 389, kRtShort},  {390, 399, kRtEntityName}, {400, 409, kRtShort},
    {410, 419, kRtString}, {420, 427, kRtLong},       {430, 437, kRtString},
    {440, 447, kRtLong},   {450, 459, kRtLong},       {460, 469, kRtReal},
    {470, 479, kRtString}, {900, 909, kRtString},     {910, 919, kRtPoint3d},
    {920, 949, kRtReal},   {960, 979, kRtShort},      {999, 1000, kRtString},
};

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
        return kRtBinary;
    case 1071:
        return kRtLong;
    case -4:
    case -5:
    case -10:
        return kRtString;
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
    resbuf_iW* node = ksxi_chain::linkNode<ksxi_chain::Wide>(*this, *list, type);
    if (node == nullptr)
        return -1;
    ksx_u_valW& target = node->rb.resval;
    const int result = ksxi_chain::storeValue<ksxi_chain::Wide>(
        *this, target, ksx_norm_dxfcode(type), value, length);
    if (type == kRtPoint2d)
        target.rpoint[2] = activeElevation();
    if (*list == nullptr)
        *list = node;
    return result;
}

ksx_resbufW* CTqAPIImpl::ksx_newrbW(int type)
{
    ResetZVERRNO();
    return ksxi_chain::newNode<ksxi_chain::Wide>(*this, type);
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
        if (ksxi_chain::isStringKind(kind))
            ksx_strfreeW(node->rb.resval.rstring);
        else if (kind == kRtBinary && node->rb.resval.rbinary.buf != nullptr &&
                 node->rb.resval.rbinary.clen != 0)
            ksx_free(node->rb.resval.rbinary.buf);
        odrxFree(node);
        node = next;
    }
}

int CTqAPIImpl::ksx_relrbW(ksx_resbufW* list)
{
    ResetZVERRNO();
    // A chain that links back would be freed twice: it is left alone.
    if (!KsxChainEnds(list))
        return ksxi_chain::kFailed;
    if (list != nullptr)
        ksxi_resbuf_freeW(ksxi_node(list));
    return ksxi_chain::kOk;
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
    return ksxi_chain::buildList<ksxi_chain::Wide>(*this, code, args);
}

int CTqAPIImpl::ksx_copyresbufW(const ksx_resbufW* list, ksx_resbufW** out)
{
    ResetZVERRNO();
    return ksxi_chain::copyList<ksxi_chain::Wide>(*this, list, out);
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
        return ksxi_chain::kOk;
    *out = string_duplicateW(text);
    return *out != nullptr ? ksxi_chain::kOk : ksxi_chain::kFailed;
}

int CTqAPIImpl::AddResBuf(ksx_resbufW* node, int type, const ksx_u_valW& value)
{
    if (node == nullptr)
        return ksxi_chain::kFailed;
    ksx_resbufW* added = ksx_newrbW(type);
    if (added == nullptr)
        return ksxi_chain::kFailed;
    std::memcpy(&added->resval, &value, sizeof(ksx_u_valW));
    added->rbnext = node->rbnext;
    node->rbnext = added;
    return ksxi_chain::kOk;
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
    return ksxi_chain::kOk;
}

ksx_resbufW* CTqAPIImpl::appendStringToBuf(const CTqString& text, ksx_resbufW* node)
{
    if (node == nullptr)
        return nullptr;
    ksx_resbufW* added = ksx_newrbW(kRtString);
    if (added == nullptr)
        return node;
    added->resval.rstring = string_duplicateW(text.wide_str());
    // The node that followed stays reachable behind the new one.
    added->rbnext = node->rbnext;
    node->rbnext = added;
    return node;
}
