#include "macros/TqActionRecorderImpl.h"

#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOImpl.h"

#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

void CTqActionRecorderImpl::AbortPlaying()
{
    m_playing = false;
    auto* document = dynamic_cast<CTqDocumentImpl*>(m_document);
    CTqUserIOImpl* io = document != nullptr ? document->GetTqUserIOImpl() : nullptr;
    CTqExpressionParser* parser = io != nullptr ? io->GetParameterParser() : nullptr;
    if (parser == nullptr)
        return;
    parser->ClearBuffer();
    OdResBufPtr head;
    OdResBufPtr last;
    OdResBufPtr token;
    while (parser->GetToken(token))
    {
        if (token.isNull())
            continue;
        if (head.isNull())
            head = token;
        else
            last->setNext(token.get());
        last = token;
        while (!last->next().isNull())
            last = last->next();
        token = OdResBufPtr();
    }
    if (head.isNull())
        return;
    if (CTqSystemServices* services = GetTqSystemServices())
        services->QueueExpr(head);
}
