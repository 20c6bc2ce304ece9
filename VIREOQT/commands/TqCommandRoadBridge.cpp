#include "commands/TqCommandRoadBridge.h"

#include "commands/TqSendCommand.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOImpl.h"
#include "ui/TqDocumentWindow.h"

#include <Tq/CTqExecutionContext.h>
#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqHistoryArg.h>
#include <Tq/CTqHistoryCommand.h>

#include <QFile>
#include <QTextStream>

namespace
{
const CTqDocumentImpl* impl(const CTqDocument* document)
{
    return dynamic_cast<const CTqDocumentImpl*>(document);
}

void writeEntry(QTextStream& out, const CTqHistoryObject* entry, int depth)
{
    const QString indent(depth * 2, QLatin1Char(' '));
    if (const auto* command = dynamic_cast<const CTqHistoryCommand*>(entry))
    {
        if (!command->GetGlobalName().empty())
            out << indent << command->GetGlobalName().toQString() << '\n';
    }
    else if (const auto* arg = dynamic_cast<const CTqHistoryArg*>(entry))
    {
        const OdResBufPtr& value = arg->GetValue();
        if (!value.isNull() && value->storage() == OdResBuf::Storage::String)
        {
            // Written in blocks: an entry of megabytes (a long script line) is not
            // copied whole into other forms on its way to the file.
            constexpr int kBlock = 1 << 16;
            const OdString text = value->getString();
            const std::wstring_view all(text.c_str(), std::size_t(text.getLength()));
            out << indent;
            for (std::size_t from = 0; from < all.size(); from += kBlock)
                out << CTqString::toQString(all.substr(from, kBlock));
            out << '\n';
        }
    }
    for (const CTqHistoryObject* child : entry->GetChildren())
        writeEntry(out, child, depth + 1);
}

struct Registration
{
    Registration() { SetTqDocumentBridge(&bridge); }
    ~Registration()
    {
        if (GetTqDocumentBridge() == &bridge)
            SetTqDocumentBridge(nullptr);
    }
    CTqCommandRoadBridge bridge;
};
Registration s_registration;
} // namespace

bool CTqCommandRoadBridge::IsValid(const CTqDocument* document) const
{
    const CTqDocumentImpl* doc = impl(document);
    return doc != nullptr && doc->IsValid();
}

QWidget* CTqCommandRoadBridge::GetDocumentWindow(const CTqDocument* document) const
{
    const CTqDocumentImpl* doc = impl(document);
    return doc != nullptr ? doc->GetDocumentWindow() : nullptr;
}

QWidget* CTqCommandRoadBridge::GetOverallWindow(const CTqDocument* document) const
{
    const CTqDocumentImpl* doc = impl(document);
    return doc != nullptr ? doc->GetOverallWindow() : nullptr;
}

QTabBar* CTqCommandRoadBridge::GetTabBar(const CTqDocument* document) const
{
    const CTqDocumentImpl* doc = impl(document);
    CTqDocumentWindow* window = doc != nullptr ? doc->GetTqDocumentWindow() : nullptr;
    return window != nullptr ? window->GetTabBar() : nullptr;
}

QTextDocument* CTqCommandRoadBridge::GetOutputContent(const CTqDocument* document) const
{
    const CTqDocumentImpl* doc = impl(document);
    return doc != nullptr ? doc->GetOutputContent() : nullptr;
}

void CTqCommandRoadBridge::UpdateTrackers(CTqDocument*, QEvent*)
{
    // Trackers belong to the input-point manager, which has not joined yet.
}

OdResBufPtr
CTqCommandRoadBridge::SendCommand(bool commandParser, CTqDocument* document,
                                  const CTqSystemServices::CTqExpressionParserData* settings,
                                  OdResBufPtr chain)
{
    return TqSendCommand(commandParser, document, settings, chain);
}

bool CTqCommandRoadBridge::ProcessNextInputToken(CTqDocument* document)
{
    m_answer = OdResBufPtr();
    CTqExecutionContext* context = CTqExecutionContext::GetActiveTqExecutionContext();
    CTqExpressionParser* parser = context != nullptr ? context->GetTqExpressionParser() : nullptr;
    if (parser == nullptr || impl(document) == nullptr)
        return false;
    OdResBufPtr token;
    if (!parser->GetToken(token))
        return false;
    OdResBufPtr result = OdResBuf::newRb(OdResBuf::kRtNone);
    parser->ProcessToken(token, result);
    if (result.isNull() || result->restype() == OdResBuf::kRtNone)
        return false;
    m_answer = result;
    return true;
}

bool CTqCommandRoadBridge::GetCrashInfo(const CTqDocument* document,
                                        CTqDocumentCrashInfo& info) const
{
    const CTqDocumentImpl* doc = impl(document);
    if (doc == nullptr || !doc->IsDatabaseAttached())
        return false;
    for (const CTqString& name : doc->GetCommandNames().GetEntries())
        info.history << name.toQString();
    return true;
}

bool CTqCommandRoadBridge::GetActiveCommandName(const CTqDocument* document, CTqString& name) const
{
    const CTqDocumentImpl* doc = impl(document);
    if (doc == nullptr)
        return false;
    name = doc->GetActiveCommandName();
    return true;
}

bool CTqCommandRoadBridge::SaveHistory(CTqDocument* document, const CTqString& path)
{
    if (impl(document) == nullptr)
        return false;
    QFile file(path.toQString());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (const CTqHistoryObject* entry : CTqCommandsHistoryImpl::GetHistoryImpl())
        writeEntry(out, entry, 0);
    out.flush();
    return file.error() == QFileDevice::NoError;
}

bool CTqCommandRoadBridge::IsCommandOutputSuppressed(const CTqDocument* document) const
{
    const CTqDocumentImpl* doc = impl(document);
    const CTqExpressionParser* parser =
        doc != nullptr ? doc->GetTqUserIOImpl()->GetParameterParser() : nullptr;
    return parser != nullptr && parser->IsCommandOutputSuppressed();
}

bool CTqCommandRoadBridge::IsQuiescent(const CTqDocument* document) const
{
    const CTqDocumentImpl* doc = impl(document);
    return doc == nullptr || doc->IsQuiescent();
}

bool CTqCommandRoadBridge::IsScriptActive(const CTqDocument* document) const
{
    const CTqDocumentImpl* doc = impl(document);
    return doc != nullptr && doc->IsScriptActive();
}
