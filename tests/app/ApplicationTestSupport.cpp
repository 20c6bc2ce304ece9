#include "ApplicationTestSupport.h"

#include "../support/ProgramApplication.h"
#include "app/TqApplication.h"

#include <Tq/TqRegistrations.h>

#include <QFile>

#include <algorithm>

namespace
{

// One byte for each handle gives eight distinct addresses, so an index must lie between 0 and 7.
char s_documents[8];

// The initializer runs before main, so the environment is registered before googletest starts the
// tests. Googletest takes ownership of the object, and the variable exists only for this side
// effect.
[[maybe_unused]] ::testing::Environment* const s_environment =
    ::testing::AddGlobalTestEnvironment(new ProgramApplicationEnvironment());

} // namespace

CTqDocument* testDocument(int index)
{
    return reinterpret_cast<CTqDocument*>(&s_documents[index]);
}

std::string describeChain(const OdResBuf* chain)
{
    std::string text;
    for (const OdResBuf* item = chain; item; item = item->next().get())
    {
        if (!text.empty())
            text += ' ';
        text += std::to_string(item->restype());
        // Only items stored as strings show their value; others appear as the bare type number.
        // Types -5002 and 5005 with text _EXIT give "-5002 5005:_EXIT".
        if (OdResBuf::storageOf(item->restype()) == OdResBuf::Storage::String)
            text += ':' + CTqString(item->getString()).toQString().toStdString();
    }
    return text;
}

CTqDocument* FakeDocumentManager::NewDocument(const CTqString& templateFile, unsigned long,
                                              const OdString&, const CTqString&)
{
    newTemplates << templateFile.toQString();
    // The number of documents so far is the next index: the first document gets handle 0, the
    // second handle 1. New and opened documents share this count, so one manager can hand out
    // eight at most.
    documents.push_back(testDocument(int(documents.size())));
    return documents.back();
}

CTqDocument* FakeDocumentManager::OpenDocument(const CTqString& fileName, OdCodePageId* codePage,
                                               unsigned long mode, const OdString&)
{
    CTqDocRequest request;
    request.mode = int(mode);
    return OpenDocument(fileName, codePage, request, OdString());
}

CTqDocument* FakeDocumentManager::OpenDocument(const CTqString& fileName, OdCodePageId* codePage,
                                               const CTqDocRequest& request, const OdString&)
{
    // The call is logged before openSucceeds is looked at, so a refused opening still shows up in
    // the record.
    opened.push_back(OpenCall{fileName.toQString(), codePage != nullptr, request});
    if (!openSucceeds)
        return nullptr;
    documents.push_back(testDocument(int(documents.size())));
    return documents.back();
}

CTqDocument* FakeDocumentManager::SetActiveDocument(CTqDocument* document)
{
    CTqDocument* previous = active;
    active = document;
    return previous;
}

bool FakeDocumentBridge::IsValid(const CTqDocument* document) const
{
    return std::find(invalid.begin(), invalid.end(), document) == invalid.end();
}

void FakeDocumentBridge::UpdateTrackers(CTqDocument* document, QEvent* event)
{
    trackerEvents.emplace_back(document, int(event->type()));
}

OdResBufPtr
FakeDocumentBridge::SendCommand(bool commandParser, CTqDocument* document,
                                const CTqSystemServices::CTqExpressionParserData* settings,
                                OdResBufPtr chain)
{
    // A null settings pointer is allowed and is recorded as hidden commands being permitted.
    sent.push_back(Sent{commandParser, document, settings && settings->m_bHiddenCommandsNotAllowed,
                        describeChain(chain.get())});
    return OdResBuf::newRb(5000);
}

bool FakeDocumentBridge::IsCommandOutputSuppressed(const CTqDocument* document) const
{
    return std::find(suppressed.begin(), suppressed.end(), document) != suppressed.end();
}

bool FakeDocumentBridge::ProcessNextInputToken(CTqDocument* document)
{
    tokensTaken.push_back(document);
    return tokenGivesResult;
}

bool FakeDocumentBridge::GetCrashInfo(const CTqDocument* document, CTqDocumentCrashInfo& info) const
{
    // The hash is keyed by non-const pointers, so the cast only makes the key type match; the
    // document is not touched.
    auto found = crashInfo.find(const_cast<CTqDocument*>(document));
    if (found == crashInfo.end())
        return false;
    info = *found;
    return true;
}

bool FakeDocumentBridge::GetActiveCommandName(const CTqDocument* document, CTqString& name) const
{
    auto found = activeCommand.find(const_cast<CTqDocument*>(document));
    if (found == activeCommand.end())
        return false;
    name = CTqString(*found);
    return true;
}

bool FakeDocumentBridge::SaveHistory(CTqDocument*, const CTqString& path)
{
    QFile file(path.toQString());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("history\n");
    return true;
}

void ApplicationFixture::SetUp()
{
    SetTqSystemServices(&m_services);
    SetTqDocumentBridge(&m_bridge);
}

void ApplicationFixture::TearDown()
{
    SetTqDocumentBridge(nullptr);
    SetTqSystemServices(nullptr);
}
