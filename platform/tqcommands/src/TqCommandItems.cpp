/*
 * Hands out result-buffer items from one of two sources, with the parser taking precedence over
 * the chain; the typed readers go through next(), so a read uses up its item even when it then
 * throws.
 */
#include "TqCommandItems.h"

#include <Tq/CTqExecutionContext.h>
#include <Tq/CTqExpressionParser.h>

#include <OdRoot/OdError.h>

CTqCommandItems::CTqCommandItems()
{
    // With no active context both sources stay null, and next() answers kRtNone from the start.
    CTqExecutionContext* context = CTqExecutionContext::GetActiveTqExecutionContext();
    m_parser = context != nullptr ? context->GetTqExpressionParser() : nullptr;
}

CTqCommandItems::CTqCommandItems(const OdResBufPtr& chain) : m_chain(chain) {}

OdResBufPtr CTqCommandItems::next()
{
    OdResBufPtr item;
    if (m_parser != nullptr)
    {
        if (!m_parser->GetToken(item))
            item.release();
    }
    else if (!m_chain.isNull())
    {
        item = m_chain;
        m_chain = m_chain->next();
    }
    // The end is an item too, not a null pointer; integer(), text() and the others read its type
    // without a null test.
    if (item.isNull())
        return OdResBuf::newRb(OdResBuf::kRtNone);
    return item;
}

int CTqCommandItems::integer()
{
    OdResBufPtr item = next();
    if (item->restype() != OdResBuf::kRtShort && item->restype() != OdResBuf::kRtLong)
        throw OdError(eInvalidInput);
    return static_cast<int>(item->getInt32());
}

CTqString CTqCommandItems::text()
{
    OdResBufPtr item = next();
    if (item->restype() != OdResBuf::kRtString)
        throw OdError(eInvalidInput);
    return CTqString(item->getString());
}

void CTqCommandItems::end()
{
    if (next()->restype() != OdResBuf::kRtNone)
        throw OdError(eInvalidInput);
}

CTqString CTqCommandItems::optionalText()
{
    OdResBufPtr item = next();
    return item->restype() == OdResBuf::kRtString ? CTqString(item->getString()) : CTqString(L"");
}
