#include "commands/TqExecutionContextImpl.h"

#include "commands/TqSendCommand.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqScriptEngine.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QtGlobal>

#include <exception>

namespace
{
bool programExiting()
{
    CTqSystemServices* services = GetTqSystemServices();
    return services != nullptr && services->IsApplicationExiting();
}
} // namespace

CTqExpressionParser* CTqExecutionContextImpl::GetTqExpressionParser() const
{
    return m_parsers.empty() ? nullptr : m_parsers.back();
}

OdResBufPtr CTqExecutionContextImpl::Run(CTqExpressionParser* parser)
{
    if (parser == nullptr)
        return OdResBuf::newRb(OdResBuf::kRtNone);
    m_parsers.push_back(parser);
    parser->SetExecutionContext(this);
    OdResBufPtr result;
    try
    {
        result = RunTokens(parser);
    }
    catch (const std::exception& error)
    {
        qWarning("Command processing stopped by an error: %s", error.what());
        result = OdResBuf::newRb(-5001);
    }
    catch (...)
    {
        qWarning("Command processing stopped by an unknown error");
        result = OdResBuf::newRb(-5001);
    }
    delete parser;
    m_parsers.pop_back();
    while (CTqExecutionContext* next = GetNextExecutionContext())
        next->Resume();
    return result;
}

OdResBufPtr CTqExecutionContextImpl::RunTokens(CTqExpressionParser* parser)
{
    OdResBufPtr result = OdResBuf::newRb(OdResBuf::kRtNone);
    CTqDocument* document = parser->GetTqDocument();
    CTqScriptEngine* engine = document != nullptr ? document->GetTqScriptEngine() : nullptr;
    const bool followActiveDocument = engine != nullptr && engine->IsActive();
    OdResBufPtr token;
    while (parser->GetToken(token))
    {
        parser->ProcessToken(token, result);
        if (result.isNull())
        {
            result = OdResBuf::newRb(-5001);
            break;
        }
        // A script that ended the program (QUIT) has run: the lines after it, and those
        // of the scripts that ran it, are dropped.
        if (followActiveDocument && programExiting())
        {
            parser->ClearBuffer();
            break;
        }
        CTqDocument* active = ACTIVE_DOCUMENT();
        if (followActiveDocument && !parser->IsEmpty() && active != nullptr && active != document)
        {
            OdResBufPtr rest = parser->GetBuffer();
            parser->ClearBuffer();
            result = TqSendCommand(true, active, nullptr, rest);
        }
    }
    return result;
}
