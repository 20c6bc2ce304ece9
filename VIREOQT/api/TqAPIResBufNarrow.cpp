// The narrow half of the API object's memory and result-buffer operations: the same
// chains as the wide half, with texts in the locale's code page and packed nodes that
// no cache holds.

#include "api/KsxResBufInternal.h"
#include "api/TqAPIImpl.h"

#include <Tq/CTqString.h>

#include <OdDb/OdDbDatabase.h>
#include <OdRoot/OdAlloc.h>
#include <OdRoot/OdError.h>

#include <QString>

#include <cstring>

namespace
{
constexpr int kNarrowOk = 5100;
constexpr int kNarrowFailed = -5001;
constexpr int kNarrowNoMemory = -5000;
constexpr int kNarrowErrnoBadType = 13;

bool narrowIsString(int kind)
{
    return kind == 5005 || kind == 5023;
}
} // namespace

char* CTqAPIImpl::ksx_strmallocA(int length)
{
    ResetZVERRNO();
    if (length < 0)
        return nullptr;
    auto* text = static_cast<char*>(odrxAlloc(std::size_t(length) + 1));
    if (text != nullptr)
        text[0] = 0;
    return text;
}

void CTqAPIImpl::ksx_strfreeA(char* text)
{
    ResetZVERRNO();
    if (text != nullptr)
        odrxFree(text);
}

char* CTqAPIImpl::create_char_arrayA(int length)
{
    char* text = ksx_strmallocA(length);
    if (text != nullptr)
        text[0] = 0;
    return text;
}

wchar_t* CTqAPIImpl::create_char_arrayW(int length)
{
    wchar_t* text = ksx_strmallocW(length);
    if (text != nullptr)
        text[0] = 0;
    return text;
}

CTqString CTqAPIImpl::Conv(const char* text)
{
    return CTqString(text != nullptr ? QString::fromLocal8Bit(text) : QString());
}

char* CTqAPIImpl::string_duplicateA(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const std::size_t length = std::strlen(text);
    char* copy = ksx_strmallocA(static_cast<int>(length));
    if (copy != nullptr)
        std::memcpy(copy, text, length + 1);
    return copy;
}

int CTqAPIImpl::string_duplicateA(const char* text, char** out)
{
    *out = nullptr;
    if (text == nullptr)
        return kNarrowOk;
    *out = string_duplicateA(text);
    return *out != nullptr ? kNarrowOk : kNarrowFailed;
}

int CTqAPIImpl::ksxi_resbuf_addA(resbuf_iA** list, int type, const void* value, int length)
{
    ResetZVERRNO();
    resbuf_iA* head = *list;
    resbuf_headerA* header = head != nullptr ? head->header : nullptr;
    const bool ownHeader = header == nullptr;
    if (ownHeader)
    {
        header = static_cast<resbuf_headerA*>(odrxAlloc(sizeof(resbuf_headerA)));
        if (header == nullptr)
            return -1;
        *header = resbuf_headerA{0, nullptr, nullptr};
    }
    auto* node = static_cast<resbuf_iA*>(ksx_malloc(sizeof(resbuf_iA)));
    if (node == nullptr)
    {
        if (ownHeader)
            odrxFree(header);
        return -1;
    }
    std::memset(static_cast<void*>(node), 0, sizeof(resbuf_iA));
    ++header->count;
    node->header = header;
    resbuf_iA* last = header->last;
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
    ksx_u_valA& target = node->rb.resval;
    const int kind = ksx_norm_dxfcode(type);
    if (narrowIsString(kind))
    {
        if (value != nullptr)
        {
            char* copy = string_duplicateA(static_cast<const char*>(value));
            std::memcpy(&target.rstring, &copy, sizeof(copy));
            if (copy == nullptr)
                result = -1;
        }
    }
    else if (kind == 5001)
    {
        if (value != nullptr)
            std::memcpy(&target.rreal, value, sizeof(double));
    }
    else if (kind == 5003)
    {
        if (value != nullptr)
            std::memcpy(&target.rint, value, sizeof(short));
    }
    else if (kind == 5010)
    {
        if (value != nullptr)
            std::memcpy(&target.rlong, value, sizeof(int));
    }
    else if (kind == 5022)
    {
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
                std::memcpy(&target.rbinary.buf, &bytes, sizeof(bytes));
                target.rbinary.clen = static_cast<short>(size);
            }
        }
    }
    else if (kind == 5006)
    {
        if (value != nullptr)
            std::memcpy(&target.rlname, value, sizeof(ksx_name));
    }
    else if (value != nullptr)
        std::memcpy(&target, value, sizeof(ksx_u_valA));

    if (type == 5002)
    {
        // The narrow form lies at the API object's own drawing's elevation.
        const OdDbDatabase* database = GetTqDatabase();
        const double z = database != nullptr ? database->getELEVATION() : 0.0;
        std::memcpy(reinterpret_cast<char*>(&target) + 2 * sizeof(double), &z, sizeof(z));
    }
    if (*list == nullptr)
        *list = node;
    return result;
}

void CTqAPIImpl::ksxi_resbuf_freeA(resbuf_iA* list)
{
    resbuf_iA* node = list;
    while (node != nullptr)
    {
        resbuf_iA* next = ksxi_node(node->rb.rbnext);
        if (resbuf_headerA* header = node->header)
        {
            if (header->first == node)
                header->first = nullptr;
            if (header->last == node)
                header->last = nullptr;
            if (--header->count == 0)
                odrxFree(header);
        }
        const int kind = ksxi_value_kind(node->rb.restype);
        if (narrowIsString(kind))
            ksx_strfreeA(node->rb.resval.rstring);
        else if (kind == 5022 && node->rb.resval.rbinary.buf != nullptr &&
                 node->rb.resval.rbinary.clen != 0)
            ksx_free(node->rb.resval.rbinary.buf);
        odrxFree(node);
        node = next;
    }
}

ksx_resbufA* CTqAPIImpl::ksx_newrbA(int type)
{
    ResetZVERRNO();
    resbuf_iA* node = nullptr;
    const short zero = 0;
    if (ksxi_resbuf_addA(&node, 5003, &zero, 0) != 0 || node == nullptr)
    {
        if (node != nullptr)
            ksxi_resbuf_freeA(node);
        return nullptr;
    }
    std::memset(static_cast<void*>(&node->rb.resval), 0, sizeof(ksx_u_valA));
    node->rb.rbnext = nullptr;
    node->rb.restype = static_cast<short>(type);
    return &node->rb;
}

int CTqAPIImpl::ksx_relrbA(ksx_resbufA* list)
{
    ResetZVERRNO();
    if (list != nullptr)
        ksxi_resbuf_freeA(ksxi_node(list));
    return kNarrowOk;
}

ksx_resbufA* CTqAPIImpl::ksx_buildlistA(int code, ...)
{
    ResetZVERRNO();
    va_list args;
    va_start(args, code);
    ksx_resbufA* list = ksx_buildlistA(code, args);
    va_end(args);
    return list;
}

ksx_resbufA* CTqAPIImpl::ksx_buildlistA(int code, va_list args)
{
    resbuf_iA* head = nullptr;
    auto fail = [&](int errnoCode) -> ksx_resbufA*
    {
        if (head != nullptr)
            ksx_relrbA(&head->rb);
        if (errnoCode != 0)
            setERRNO(errnoCode);
        return nullptr;
    };
    try
    {
        for (int next = code; next != 0 && next != 5000; next = va_arg(args, int))
        {
            const int kind = ksx_norm_dxfcode(next);
            ksx_u_valA value{};
            const void* source = &value;
            int length = 0;
            switch (kind)
            {
            case 5001:
            case 5004:
                value.rreal = va_arg(args, double);
                break;
            case 5002:
            case 5008:
            case 5009:
                if (const double* point = va_arg(args, const double*))
                    std::memcpy(&value.rpoint, point, sizeof(value.rpoint));
                break;
            case 5003:
                value.rint = static_cast<short>(va_arg(args, int));
                break;
            case 5005:
            case 5020:
                source = va_arg(args, const char*);
                break;
            case 5006:
            case 5007:
                if (const unsigned long* name = va_arg(args, const unsigned long*))
                    std::memcpy(&value.rlname, name, sizeof(ksx_name));
                break;
            case 5010:
                value.rlong = va_arg(args, int);
                break;
            case 5014:
            case 5016:
            case 5017:
            case 5018:
            case 5019:
            case 5021:
            case -3:
                source = nullptr;
                break;
            case 5022:
                length = static_cast<short>(va_arg(args, int));
                source = va_arg(args, const unsigned char*);
                break;
            default:
                return fail(kNarrowErrnoBadType);
            }
            const int addAs = kind == 5020 ? 0 : kind;
            if (ksxi_resbuf_addA(&head, addAs, source, length) != 0)
                return fail(0);
            head->header->last->rb.restype = static_cast<short>(kind == 5020 ? 0 : next);
        }
    }
    catch (const OdError&)
    {
        return fail(0);
    }
    return head != nullptr ? &head->rb : nullptr;
}

int CTqAPIImpl::ksx_copyresbufA(const ksx_resbufA* list, ksx_resbufA** out)
{
    ResetZVERRNO();
    if (out == nullptr)
        return kNarrowFailed;
    *out = nullptr;
    if (list == nullptr)
        return kNarrowFailed;
    ksx_resbufA* first = nullptr;
    ksx_resbufA* last = nullptr;
    for (const ksx_resbufA* from = list; from != nullptr; from = from->rbnext)
    {
        ksx_resbufA* node = ksx_newrbA(from->restype);
        bool ok = node != nullptr;
        if (ok)
        {
            (last != nullptr ? last->rbnext : first) = node;
            last = node;
            const int kind = ksxi_value_kind(from->restype);
            if (narrowIsString(kind))
            {
                if (from->resval.rstring != nullptr)
                {
                    node->resval.rstring = string_duplicateA(from->resval.rstring);
                    ok = node->resval.rstring != nullptr;
                }
            }
            else if (kind == 5022)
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
                std::memcpy(&node->resval, &from->resval, sizeof(ksx_u_valA));
        }
        if (!ok)
        {
            ksx_relrbA(first);
            return kNarrowNoMemory;
        }
    }
    *out = first;
    return kNarrowOk;
}
