// The narrow half of the API object's memory and result-buffer operations: the same
// chains as the wide half, with texts in the locale's code page and packed nodes that
// no cache holds.

#include "api/KsxChainCheck.h"
#include "api/KsxResBufChain.h"
#include "api/TqAPIImpl.h"

#include <Tq/CTqString.h>

#include <OdDb/OdDbDatabase.h>
#include <OdRoot/OdAlloc.h>
#include <OdRoot/OdError.h>

#include <QString>

#include <cstring>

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
        return ksxi_chain::kOk;
    *out = string_duplicateA(text);
    return *out != nullptr ? ksxi_chain::kOk : ksxi_chain::kFailed;
}

int CTqAPIImpl::ksxi_resbuf_addA(resbuf_iA** list, int type, const void* value, int length)
{
    ResetZVERRNO();
    resbuf_iA* node = ksxi_chain::linkNode<ksxi_chain::Narrow>(*this, *list, type);
    if (node == nullptr)
        return -1;
    ksx_u_valA& target = node->rb.resval;
    const int result = ksxi_chain::storeValue<ksxi_chain::Narrow>(
        *this, target, ksx_norm_dxfcode(type), value, length);
    if (type == ksxi_chain::kRtPoint2d)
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
        if (ksxi_chain::isStringKind(kind))
            ksx_strfreeA(node->rb.resval.rstring);
        else if (kind == ksxi_chain::kRtBinary && node->rb.resval.rbinary.buf != nullptr &&
                 node->rb.resval.rbinary.clen != 0)
            ksx_free(node->rb.resval.rbinary.buf);
        odrxFree(node);
        node = next;
    }
}

ksx_resbufA* CTqAPIImpl::ksx_newrbA(int type)
{
    ResetZVERRNO();
    return ksxi_chain::newNode<ksxi_chain::Narrow>(*this, type);
}

int CTqAPIImpl::ksx_relrbA(ksx_resbufA* list)
{
    ResetZVERRNO();
    // A chain that links back would be freed twice: it is left alone.
    if (!KsxChainEnds(list))
        return ksxi_chain::kFailed;
    if (list != nullptr)
        ksxi_resbuf_freeA(ksxi_node(list));
    return ksxi_chain::kOk;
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
    return ksxi_chain::buildList<ksxi_chain::Narrow>(*this, code, args);
}

int CTqAPIImpl::ksx_copyresbufA(const ksx_resbufA* list, ksx_resbufA** out)
{
    ResetZVERRNO();
    return ksxi_chain::copyList<ksxi_chain::Narrow>(*this, list, out);
}
