#include "documents/TqDocumentManagerImpl.h"

#include "api/TqAPIImpl.h"
#include "app/TqAccess.h"
#include "app/TqCustomEvent.h"
#include "app/TqSideFile.h"
#include "commands/TqExecutionContextImpl.h"
#include "commands/TqSendCommand.h"
#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentIteratorImpl.h"
#include "input/TqUserIOImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesOpenSave.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include "sysvars/TqVariableImpl.h"

#include <Tq/CTqAuditInfoToFile.h>
#include <Tq/CTqDatabase.h>
#include <Tq/CTqDocumentManagerReactor.h>
#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqFileData.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqIO.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqMemoryReserve.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDictionaryIterator.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbPlotSettings.h>
#include <OdDb/OdDbPlotSettingsValidator.h>
#include <OdDb/OdEditorImpl.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdMemoryStream.h>
#include <OdRoot/OdRxSystemServices.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <new>
#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <new>
#include <set>
#include <vector>

namespace
{
constexpr int kDocInitOpen = 41;
constexpr int kDocInitNew = 42;
constexpr int kGuessBytes = 100;
// How soon a close that found its document still busy (waiting for input, say) is
// tried again: soon for the user, seldom enough to cost nothing meanwhile.
constexpr int kCloseRetryMs = 100;

constexpr std::array<int, 9> kOpenModes = {0, 1, 2, 3, 32, 34, 35, 36, 45};
constexpr std::array<int, 4> kNewModes = {0, 1, 38, 40};

template <std::size_t N> bool contains(const std::array<int, N>& modes, int mode)
{
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

// Appends items to a result-buffer chain.
class Chain
{
public:
    Chain& add(int type, int value) { return append(OdResBuf::newRb(type, value)); }
    Chain& add(int type, const CTqString& text)
    {
        return append(OdResBuf::newRb(type, OdString(text)));
    }
    Chain& append(const OdResBufPtr& item)
    {
        if (m_first.isNull())
            m_first = item;
        else
            m_last->setNext(item.get());
        m_last = item;
        while (!m_last->next().isNull())
            m_last = m_last->next();
        return *this;
    }
    OdResBufPtr end()
    {
        append(OdResBuf::newRb(OdResBuf::kRtNone));
        return m_first;
    }

private:
    OdResBufPtr m_first;
    OdResBufPtr m_last;
};

// The current profile asks that drawings with named plot styles open with
// colour-dependent ones.
bool forceColorDependentPlotStyles()
{
    CTqPreferences* preferences = TqCurrentPreferences();
    CTqPreferencesOpenSave* openSave = preferences != nullptr ? preferences->OpenSave() : nullptr;
    return openSave != nullptr && openSave->GetForceOpenWithCtbPrintMode();
}

CTqFileData* fileData(OdDbDatabase* database)
{
    auto* drawing = dynamic_cast<CTqDatabaseImpl*>(database);
    return drawing != nullptr ? drawing->GetFileData() : nullptr;
}

CTqString fileNameOf(const CTqDocumentImpl* document)
{
    const CTqFileData* data = document != nullptr ? fileData(document->GetDatabase()) : nullptr;
    return data != nullptr ? data->GetFileName() : CTqString(L"");
}

// A drawing that could not be read before the reader had a say: the same box as a
// read that gives no drawing, after the reason on the command line.
void showOpenFailure(const QString& reason, const CTqDocument* document)
{
    CTqSystemServices* services = GetTqSystemServices();
    if (services == nullptr)
        return;
    services->WriteLine(CTqString(reason), document);
    services->MessageBox(
        CTqString(QCoreApplication::translate("CTqDatabase", "Unable to open file")),
        CTqString(QCoreApplication::translate("CTqDatabase", "Open Drawing")), 16);
}

void showRecoveryFailure()
{
    if (CTqSystemServices* services = GetTqSystemServices())
        services->MessageBox(
            CTqString(QCoreApplication::translate("CTqDatabase", "Unable to recover drawing file")),
            CTqString(QCoreApplication::translate("CTqDatabase", "Recover Drawing")), 0);
}

// The recovery's audit report "<folder>/<base name>.adt".
QString auditReportPath(const QString& drawing)
{
    const QFileInfo info(drawing);
    return QDir::toNativeSeparators(info.absolutePath()) + QDir::separator() +
           info.completeBaseName() + QStringLiteral(".adt");
}

// A file's content under a name whose suffix is the format judged from the content:
// the library picks its reader by the stream's suffix.
class NamedMemoryStream : public OdMemoryStream
{
public:
    void SetName(const OdString& name) { m_name = name; }
    OdString fileName() override { return m_name; }

private:
    OdString m_name;
};

OdStreamBufPtr JudgedStream(const OdStreamBufPtr& file, const QString& name)
{
    OdSmartPtr<NamedMemoryStream> copy = OdRxObjectImpl<NamedMemoryStream>::createObject();
    copy->SetName(OdString(CTqString(name)));
    std::vector<OdUInt8> bytes(static_cast<std::size_t>(file->length()));
    file->rewind();
    if (!bytes.empty())
        file->getBytes(bytes.data(), static_cast<OdUInt32>(bytes.size()));
    if (!bytes.empty())
        copy->putBytes(bytes.data(), static_cast<OdUInt32>(bytes.size()));
    copy->rewind();
    return OdStreamBufPtr(copy.get());
}

// What a drawing file is read as, by its (lower-case) suffix.
struct RecoveredFormat
{
    const char* suffix;
    CTqFileData::FileType type;
};
constexpr RecoveredFormat kRecoveredFormats[] = {
    {"dwg", CTqFileData::kDWG},
    {"dwt", CTqFileData::kDWG},
    {"dxf", CTqFileData::kDXF},
    {"dws", CTqFileData::kDWS},
};
} // namespace

namespace
{
// Application-wide variable changes record their undo in the active drawing.
OdDbDatabase* documentManagerImplActiveDrawing()
{
    CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
    return document != nullptr ? document->GetDatabase() : nullptr;
}
} // namespace

std::unique_ptr<CTqDocumentManagerImpl> CTqDocumentManagerImpl::Create()
{
    auto manager = std::make_unique<CTqDocumentManagerImpl>();
    CTqVariableImpl::SetActiveDatabaseFn(&documentManagerImplActiveDrawing);
    manager->m_ownsActiveDatabaseFn = true;
    if (CTqDocumentImpl::desc() == nullptr)
    {
        CTqDocumentImpl::rxInit();
        manager->m_ownsDocumentClass = true;
    }
    return manager;
}

CTqDocumentManagerImpl::CTqDocumentManagerImpl() = default;

CTqDocumentManagerImpl::~CTqDocumentManagerImpl()
{
    // Only the references go: reactors may be gone by now, so nothing is fired. The
    // list is emptied first so that a detaching document finds itself in no manager.
    std::vector<DocumentPtr> left;
    left.swap(m_documents);
    m_active = nullptr;
    left.clear();
    if (m_ownsDocumentClass)
        CTqDocumentImpl::rxUninit();
    if (m_ownsActiveDatabaseFn)
        CTqVariableImpl::SetActiveDatabaseFn(nullptr);
}

// Reactors: a removed reactor leaves an empty entry until the next outermost firing,
// so a firing in progress never sees the list move; one added during a firing is
// first called by the next firing.
template <class Event> void CTqDocumentManagerImpl::DoReactorCall(Event&& event)
{
    if (m_firingDepth == 0)
        m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), nullptr),
                         m_reactors.end());
    struct Depth
    {
        int& depth;
        int before;
        ~Depth() { depth = before; }
    } depth{m_firingDepth, m_firingDepth};
    ++m_firingDepth;
    const std::size_t count = m_reactors.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        CTqDocumentManagerReactor* reactor = m_reactors[i];
        if (reactor != nullptr)
            event(reactor);
    }
}

void CTqDocumentManagerImpl::AddReactor(CTqDocumentManagerReactor* reactor)
{
    if (reactor != nullptr &&
        std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
        m_reactors.push_back(reactor);
}

void CTqDocumentManagerImpl::RemoveReactor(CTqDocumentManagerReactor* reactor)
{
    auto found = std::find(m_reactors.begin(), m_reactors.end(), reactor);
    if (reactor != nullptr && found != m_reactors.end())
        *found = nullptr;
}

#define TQ_FIRE_ONE(Event)                                                                         \
    void CTqDocumentManagerImpl::Fire_##Event(CTqDocument* document)                               \
    {                                                                                              \
        DoReactorCall([document](CTqDocumentManagerReactor* r) { r->Event(document); });           \
    }
TQ_FIRE_ONE(DocumentCreateStarted)
TQ_FIRE_ONE(DocumentCreated)
TQ_FIRE_ONE(DocumentToBeDestroyed)
TQ_FIRE_ONE(DatabaseAttached)
TQ_FIRE_ONE(DatabaseDetached)
TQ_FIRE_ONE(DocumentToBeActivated)
TQ_FIRE_ONE(DocumentToBeDeactivated)
TQ_FIRE_ONE(DocumentActivated)
TQ_FIRE_ONE(DocumentCreateCanceled)
TQ_FIRE_ONE(DocumentBecameCurrent)
#undef TQ_FIRE_ONE

void CTqDocumentManagerImpl::Fire_DocumentDestroyed(CTqDocument* document,
                                                    const CTqString& fileName)
{
    DoReactorCall([&](CTqDocumentManagerReactor* r) { r->DocumentDestroyed(document, fileName); });
}

void CTqDocumentManagerImpl::Fire_DocumentActivationModified(bool activation)
{
    DoReactorCall([&](CTqDocumentManagerReactor* r) { r->DocumentActivationModified(activation); });
}

void CTqDocumentManagerImpl::Fire_DocumentPreOpen(CTqDocument* document, const CTqString& fileName,
                                                  int codePage, int openFlags)
{
    DoReactorCall([&](CTqDocumentManagerReactor* r)
                  { r->DocumentPreOpen(document, fileName, codePage, openFlags); });
}

// --- lists and lookup -------------------------------------------------------------

int CTqDocumentManagerImpl::IndexOf(const CTqDocument* document) const
{
    for (std::size_t i = 0; i < m_documents.size(); ++i)
        if (static_cast<const CTqDocument*>(m_documents[i].get()) == document)
            return static_cast<int>(i);
    return -1;
}

unsigned short CTqDocumentManagerImpl::GetDocumentCount() const
{
    return static_cast<unsigned short>(m_documents.size());
}

CTqDocument* CTqDocumentManagerImpl::GetDocumentByIndex(unsigned short index) const
{
    return index < m_documents.size() ? m_documents[index].get() : nullptr;
}

CTqDocument* CTqDocumentManagerImpl::GetDocumentByTqNumber(unsigned short number) const
{
    const auto wanted = static_cast<short>(number);
    for (const DocumentPtr& document : m_documents)
        if (document->GetTqNumber() == wanted)
            return document.get();
    return nullptr;
}

CTqDocument* CTqDocumentManagerImpl::GetDocumentByFileName(const CTqString& fileName) const
{
    // The same file named another way (relative, through a link, with "..") is the
    // same drawing.
    const QString wanted = QFileInfo(fileName.toQString()).canonicalFilePath();
    for (const DocumentPtr& document : m_documents)
    {
        const CTqFileData* data = fileData(document->GetDatabase());
        if (data == nullptr)
            continue;
        if (data->GetFileName().equalNoCase(fileName) ||
            (!wanted.isEmpty() &&
             QFileInfo(data->GetFileName().toQString()).canonicalFilePath() == wanted))
            return document.get();
    }
    return nullptr;
}

CTqDocument* CTqDocumentManagerImpl::GetTqDocument(const OdDbDatabase* database) const
{
    if (database == nullptr)
        return nullptr;
    for (const DocumentPtr& document : m_documents)
        if (document->GetDatabase() == database)
            return document.get();
    return nullptr;
}

OdSmartPtr<CTqDocumentIterator> CTqDocumentManagerImpl::CreateDocumentIterator() const
{
    OdSmartPtr<CTqDocumentIteratorImpl> iterator = CTqDocumentIteratorImpl::createObject();
    iterator->Init(m_documents);
    return OdSmartPtr<CTqDocumentIterator>(iterator.get());
}

short CTqDocumentManagerImpl::GetFreeTqNumber() const
{
    std::set<short> used;
    for (const DocumentPtr& document : m_documents)
        used.insert(document->GetTqNumber());
    short number = 0;
    while (used.count(number) != 0)
        ++number;
    return number;
}

void CTqDocumentManagerImpl::OnIdle()
{
    // A document's idle turn may close documents: the list is walked as it was.
    const std::vector<DocumentPtr> documents = m_documents;
    for (const DocumentPtr& document : documents)
        if (document->IsValid())
            document->OnIdle();
}

// --- activation ------------------------------------------------------------------

CTqDocument* CTqDocumentManagerImpl::SetActiveDocument(CTqDocument* document)
{
    return SetActiveDocumentImpl(document);
}

CTqDocument* CTqDocumentManagerImpl::SetActiveDocument(QWidget* documentWindow)
{
    return SetActiveDocumentImpl(documentWindow);
}

void CTqDocumentManagerImpl::Activate(CTqDocument* document)
{
    if (m_active != nullptr)
        Fire_DocumentToBeDeactivated(m_active);
    Fire_DocumentToBeActivated(document);
    m_active = document;
    Fire_DocumentActivated(document);
    Fire_DocumentBecameCurrent(document);
}

CTqDocument* CTqDocumentManagerImpl::SetActiveDocumentImpl(CTqDocument* document)
{
    CTqDocument* previous = m_active;
    if (document == m_active || IndexOf(document) < 0)
        return previous;
    Activate(document);
    if (auto* impl = dynamic_cast<CTqDocumentImpl*>(document))
        impl->GetTqUserIOImpl()->Fire_BeginQuiescentState();
    return previous;
}

CTqDocument* CTqDocumentManagerImpl::SetActiveDocumentImpl(QWidget* documentWindow)
{
    CTqDocument* previous = m_active;
    auto* active = dynamic_cast<CTqDocumentImpl*>(m_active);
    if (documentWindow == nullptr ||
        (active != nullptr && active->GetDocumentWindow() == documentWindow))
        return previous;
    for (const DocumentPtr& document : m_documents)
    {
        if (document->GetDocumentWindow() == documentWindow)
        {
            if (document.get() != m_active)
                Activate(document.get());
            break;
        }
    }
    return previous;
}

// --- closing ---------------------------------------------------------------------

namespace
{
// Gives up the lock this program holds on the file of document's drawing.
void releaseFile(CTqDocumentImpl* document)
{
    if (auto* drawing = dynamic_cast<CTqDatabaseImpl*>(document->GetDatabase()))
    {
        const CTqFileData* data = drawing->GetFileData();
        if (data != nullptr && !data->IsReadOnly() && !data->IsUntitled())
            drawing->LockFile(false);
    }
}

// Matches the waiting close of document.
auto closeOf(const CTqDocument* document)
{
    return [document](const auto& waiting) { return waiting.first == document; };
}
} // namespace

// Where the events of waiting closes go.
class CTqDocumentManagerImpl::CloseEvents : public QObject
{
public:
    explicit CloseEvents(CTqDocumentManagerImpl& manager) : m_manager(manager) {}

    bool event(QEvent* event) override
    {
        if (int(event->type()) != CTqCustomEvent::kCloseDocument)
            return QObject::event(event);
        const auto* close = dynamic_cast<CTqCustomEvent*>(event);
        m_manager.CloseWaiting(close != nullptr ? close->GetDocument() : nullptr);
        return true;
    }

private:
    CTqDocumentManagerImpl& m_manager;
};

bool CTqDocumentManagerImpl::IsRunning(const CTqDocumentImpl* document)
{
    return document != nullptr &&
           (!document->IsQuiescent() || CTqExecutionContextImpl::IsRunning(document));
}

void CTqDocumentManagerImpl::CloseDocument(CTqDocument* document)
{
    // A close asked for earlier (a posted event) may name a document that is gone:
    // only a pointer still in the list is looked at.
    if (IndexOf(document) < 0)
        return;
    auto* impl = dynamic_cast<CTqDocumentImpl*>(document);
    if (impl == nullptr)
        return;
    // Closed now, the document would pull the command or the evaluation that runs in it
    // from under them. Its own CLOSE is the exception: it closes the document at once,
    // so that what follows (the rest of a script) meets the document that became active.
    if (IsRunning(impl) && !ClosesItself(impl) && QCoreApplication::instance() != nullptr)
    {
        CloseLater(impl, 0);
        return;
    }
    CloseNow(document);
}

bool CTqDocumentManagerImpl::ClosesItself(const CTqDocumentImpl* document) const
{
    // The last drawing waits: with no drawing left, nothing could run what follows.
    if (m_documents.size() < 2)
        return false;
    const CTqCommandToken* token = document->GetActiveCommandToken();
    const OdEdCommand* command = token != nullptr ? token->GetCommand() : nullptr;
    // A LISP evaluation that runs CLOSE ends with the document it closes (the command
    // call answers it with a cancel), so that nothing more of it reaches the drawing.
    return (document->GetCommandStackDepth() == 1 || document->IsLISPActive()) &&
           command != nullptr && CTqString(command->globalName()).equalNoCase(CTqString(L"_CLOSE"));
}

void CTqDocumentManagerImpl::ReleaseClosed(bool windowsNow)
{
    std::vector<QPointer<QWidget>> windows;
    std::erase_if(m_closedRunning,
                  [&windows](const ClosedRunning& closed)
                  {
                      if (IsRunning(closed.document.get()))
                          return false;
                      windows.emplace_back(closed.document->GetDocumentWindow());
                      return true;
                  });
    // A going document leaves its window, and its frame and the menu entries rebuilt
    // for the closing, to the event loop, which a script that runs on does not reach:
    // they go here, or each drawing the script opens and closes would stay to its end.
    // Only what was left by the run that returned is deleted, not what callers still hold.
    if (windowsNow)
    {
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (!m_closedRunning.empty() && m_closeEvents)
        QTimer::singleShot(kCloseRetryMs, m_closeEvents.get(), [this] { ReleaseClosed(false); });
}

bool CTqDocumentManagerImpl::IsCloseWaiting(const CTqDocument* document) const
{
    return std::any_of(m_closesWaiting.begin(), m_closesWaiting.end(), closeOf(document));
}

void CTqDocumentManagerImpl::CloseLater(CTqDocumentImpl* document, int delayMs)
{
    if (std::none_of(m_closesWaiting.begin(), m_closesWaiting.end(), closeOf(document)))
    {
        m_closesWaiting.emplace_back(document, document->GetSerial());
        // The drawing's file is no longer the going document's to guard: the drawing
        // that replaces it (REPLACERECOVER) can be saved to it meanwhile.
        releaseFile(document);
    }
    else if (delayMs == 0)
    {
        return; // asked twice: one event is on its way
    }
    if (!m_closeEvents)
        m_closeEvents = std::make_unique<CloseEvents>(*this);
    QObject* target = m_closeEvents.get();
    // The program's own close event: a computation polling for a break holds it back
    // and posts it again, in order, once it has ended.
    const auto post = [target, document]
    {
        QCoreApplication::postEvent(target,
                                    new CTqCustomEvent(CTqCustomEvent::kCloseDocument, document));
    };
    if (delayMs == 0)
        post();
    else
        QTimer::singleShot(delayMs, target, post);
}

void CTqDocumentManagerImpl::CloseWaiting(const CTqDocument* document)
{
    const auto entry =
        std::find_if(m_closesWaiting.begin(), m_closesWaiting.end(), closeOf(document));
    if (entry == m_closesWaiting.end())
        return;
    const std::uint64_t serial = entry->second;
    const int index = IndexOf(document);
    CTqDocumentImpl* impl =
        index >= 0 ? m_documents[static_cast<std::size_t>(index)].get() : nullptr;
    if (impl == nullptr || impl->GetSerial() != serial)
    {
        m_closesWaiting.erase(entry);
        return;
    }
    if (IsRunning(impl))
    {
        CloseLater(impl, kCloseRetryMs);
        return;
    }
    m_closesWaiting.erase(entry);
    CloseNow(impl);
}

void CTqDocumentManagerImpl::CloseNow(CTqDocument* document)
{
    if (IndexOf(document) < 0)
        return;
    auto* impl = dynamic_cast<CTqDocumentImpl*>(document);
    if (impl == nullptr)
        return;
    std::erase_if(m_closesWaiting, closeOf(document));
    // Closed by its own command, the document is still on the way back from it.
    const bool running = IsRunning(impl);
    const OdDbDatabasePtr drawing = running ? OdDbDatabasePtr(impl->GetDatabase()) : OdDbDatabasePtr();
    const bool wasActive = document == m_active;
    if (wasActive)
        Fire_DocumentToBeDeactivated(document);
    releaseFile(impl);
    Fire_DocumentToBeDestroyed(document);
    const CTqString fileName = fileNameOf(impl);
    DocumentPtr kept;
    const int index = IndexOf(document);
    if (index >= 0)
    {
        if (impl->GetDatabase() != nullptr)
            odedEditor()->fire_beginClose(impl->GetDatabase());
        kept = m_documents[static_cast<std::size_t>(index)];
        impl->OnDestroy();
        // Handlers of the events above may have closed it already.
        if (const int now = IndexOf(document); now >= 0)
            m_documents.erase(m_documents.begin() + now);
    }
    CTqDocument* next = nullptr;
    if (wasActive)
    {
        m_active = nullptr;
        if (!m_documents.empty())
            next = m_documents.back().get();
    }
    Fire_DocumentDestroyed(document, fileName);
    if (next != nullptr && IndexOf(next) >= 0 && m_active == nullptr)
    {
        Fire_DocumentToBeActivated(next);
        m_active = next;
        Fire_DocumentActivated(next);
        Fire_DocumentBecameCurrent(next);
    }
    // It lives, with its drawing, until nothing runs in it any more.
    if (!kept.isNull() && running)
    {
        const bool first = m_closedRunning.empty();
        m_closedRunning.push_back({kept, drawing});
        if (!m_closeEvents)
            m_closeEvents = std::make_unique<CloseEvents>(*this);
        if (first && QCoreApplication::instance() != nullptr)
            QTimer::singleShot(0, m_closeEvents.get(), [this] { ReleaseClosed(false); });
    }
}

void CTqDocumentManagerImpl::Destroy()
{
    while (!m_documents.empty())
        CloseNow(m_documents.back().get());
    std::erase_if(m_closedRunning, [](const ClosedRunning& closed) { return !IsRunning(closed.document.get()); });
}

void CTqDocumentManagerImpl::CancelDocumentCreation(CTqDocumentImpl* document, CTqDocument*)
{
    Fire_DocumentCreateCanceled(document);
    CloseNow(document);
}

// --- first phase -----------------------------------------------------------------

CTqDocumentManagerImpl::DocumentPtr
CTqDocumentManagerImpl::CreateDocument(bool open, const CTqString& fileName)
{
    DocumentPtr document = OdRxObjectImpl<CTqDocumentImpl>::createObject();
    // The number is the document's before any reactor hears of it.
    document->SetTqNumber(GetFreeTqNumber());
    Fire_DocumentCreateStarted(document.get());
    // The add-ons hear of it through the current document's interface object.
    if (CTqAPIImpl* api = open ? TQAPI() : nullptr)
        api->ksxi_notify(2, fileName.wide_str());
    m_documents.push_back(document);
    document->OnCreate();
    return document;
}

OdResBufPtr CTqDocumentManagerImpl::PendingInputOfPrevious(CTqDocument* previous,
                                                          HiddenSwitch& hidden) const
{
    auto* impl = dynamic_cast<CTqDocumentImpl*>(previous);
    CTqExpressionParser* parser = impl != nullptr
                                      ? impl->GetTqUserIOImpl()->GetParameterParser()
                                      : CTqExpressionParser::GetStaticExpressionParser();
    if (parser == nullptr)
        return OdResBufPtr();
    OdResBufPtr pending = parser->GetBuffer();
    if (pending.isNull())
        return pending;
    parser->SetBuffer(OdResBufPtr());
    hidden.Allow(this, previous, parser);
    return pending;
}

void CTqDocumentManagerImpl::HiddenSwitch::Allow(const CTqDocumentManagerImpl* owner,
                                                 CTqDocument* document,
                                                 CTqExpressionParser* parser)
{
    m_owner = owner;
    m_document = document;
    m_parser = parser;
    m_before = parser->IsHiddenCommandAllowed();
    parser->SetHiddenCommandAllowed(true);
}

CTqDocumentManagerImpl::HiddenSwitch::~HiddenSwitch()
{
    if (m_parser == nullptr)
        return;
    // The parser runs the command that asked for the document, higher up the stack;
    // a document parser is left alone when its document was closed meanwhile.
    const bool alive = m_document == nullptr
                           ? m_parser == CTqExpressionParser::GetStaticExpressionParser()
                           : m_owner->IndexOf(m_document) >= 0;
    if (alive)
        m_parser->SetHiddenCommandAllowed(m_before);
}

CTqDocument* CTqDocumentManagerImpl::FinishFirstPhase(const DocumentPtr& document,
                                                      OdResBufPtr chain)
{
    CTqSystemServices::CTqExpressionParserData settings;
    settings.m_bCommandParser = true;
    settings.m_bHiddenCommandsNotAllowed = false;
    OdResBufPtr result = TqSendCommand(true, document.get(), &settings, chain);
    const int type = result.isNull() ? OdResBuf::kRtNone : result->restype();
    const bool succeeded = type == OdResBuf::kRtNorm || type == OdResBuf::kRtNone;
    if (!succeeded)
    {
        Fire_DocumentCreateCanceled(document.get());
        CloseNow(document.get());
        return nullptr;
    }
    // A document that "._DOCINIT" left without a drawing would meet null databases
    // everywhere: it goes at once.
    if (!document->IsDatabaseAttached())
    {
        if (IndexOf(document.get()) >= 0)
            CloseNow(document.get());
        return nullptr;
    }
    return m_active == document.get() ? document.get() : nullptr;
}

CTqDocument* CTqDocumentManagerImpl::OpenDocument(const CTqString& fileName, OdCodePageId* codePage,
                                                  unsigned long mode, const OdString& password)
{
    if (mode > static_cast<unsigned long>(CTqDocRequest::kOpenPassOn45) ||
        !contains(kOpenModes, static_cast<int>(mode)))
        return nullptr;
    CTqDocRequest request;
    request.mode = static_cast<int>(mode);
    request.flags = static_cast<int>(mode);
    return OpenDocument(fileName, codePage, request, password);
}

CTqDocument* CTqDocumentManagerImpl::NewDocument(const CTqString& templateFile, unsigned long mode,
                                                 const OdString& text, const CTqString& drawingName)
{
    if (mode > static_cast<unsigned long>(CTqDocRequest::kNewPassOn40) ||
        !contains(kNewModes, static_cast<int>(mode)))
        return nullptr;
    CTqDocRequest request;
    request.mode = static_cast<int>(mode);
    request.flags = static_cast<int>(mode);
    return NewDocument(templateFile, request, text, drawingName);
}

CTqDocument* CTqDocumentManagerImpl::OpenDocument(const CTqString& fileName, OdCodePageId* codePage,
                                                  const CTqDocRequest& request,
                                                  const OdString& password)
{
    if (request.mode == CTqDocRequest::kOpenCallback)
        return OpenCallback(fileName, codePage, request, password);
    if (!contains(kOpenModes, request.mode))
        return nullptr;
    DocumentPtr document = CreateDocument(true, fileName);
    CTqDocument* previous = m_active;
    const int previousNumber = previous != nullptr ? previous->GetTqNumber() : -1;
    HiddenSwitch hidden;
    Chain chain;
    chain.add(OdResBuf::kRtString, CTqString(L"._DOCINIT"));
    if (request.mode <= CTqDocRequest::kRecoverReadOnly)
    {
        // The password stays out of the chain, which command logs and histories may
        // record: the open callback takes it from the manager instead.
        chain.add(OdResBuf::kRtShort, kDocInitOpen)
            .add(OdResBuf::kRtLong, previousNumber)
            .add(OdResBuf::kRtLong, request.extra)
            .add(OdResBuf::kRtLong, codePage != nullptr ? static_cast<int>(*codePage) : -1)
            .add(OdResBuf::kRtLong, request.mode)
            .add(OdResBuf::kRtString, CTqString(L""))
            .add(OdResBuf::kRtString, CTqString(L""))
            .add(OdResBuf::kRtString, fileName);
        if (!password.isEmpty())
            m_passwords.emplace_back(document.get(), password);
    }
    else
    {
        chain.add(OdResBuf::kRtShort, request.mode)
            .add(OdResBuf::kRtLong, previousNumber)
            .add(OdResBuf::kRtLong, request.extra);
        if (!fileName.empty())
            chain.add(OdResBuf::kRtString, fileName);
        if (OdResBufPtr pending = PendingInputOfPrevious(previous, hidden); !pending.isNull())
            chain.append(pending);
    }
    struct ForgetPassword
    {
        std::vector<std::pair<const CTqDocument*, OdString>>& passwords;
        const CTqDocument* document;
        ~ForgetPassword()
        {
            std::erase_if(passwords, [this](const auto& held) { return held.first == document; });
        }
    } forget{m_passwords, document.get()};
    return FinishFirstPhase(document, chain.end());
}

OdString CTqDocumentManagerImpl::HeldPassword(const CTqDocument* document) const
{
    for (const auto& held : m_passwords)
        if (held.first == document)
            return held.second;
    return OdString();
}

CTqDocument* CTqDocumentManagerImpl::NewDocument(const CTqString& templateFile,
                                                 const CTqDocRequest& request, const OdString& text,
                                                 const CTqString& drawingName)
{
    if (request.mode == CTqDocRequest::kNewCallback)
        return NewCallback(templateFile, request, drawingName);
    if (!contains(kNewModes, request.mode))
        return nullptr;
    DocumentPtr document = CreateDocument(false, drawingName);
    CTqDocument* previous = m_active;
    const int previousNumber = previous != nullptr ? previous->GetTqNumber() : -1;
    Chain chain;
    chain.add(OdResBuf::kRtString, CTqString(L"._DOCINIT"));
    if (request.mode <= CTqDocRequest::kRecover)
    {
        chain.add(OdResBuf::kRtShort, kDocInitNew)
            .add(OdResBuf::kRtLong, previousNumber)
            .add(OdResBuf::kRtLong, 0)
            .add(OdResBuf::kRtLong, -1)
            .add(OdResBuf::kRtLong, request.mode)
            .add(OdResBuf::kRtString, CTqString(text))
            .add(OdResBuf::kRtString, drawingName)
            .add(OdResBuf::kRtString, templateFile);
    }
    else
    {
        chain.add(OdResBuf::kRtShort, request.mode)
            .add(OdResBuf::kRtLong, previousNumber)
            .add(OdResBuf::kRtLong, 0);
    }
    return FinishFirstPhase(document, chain.end());
}

// --- second phase ----------------------------------------------------------------

CTqDocument* CTqDocumentManagerImpl::OpenCallback(const CTqString& fileName, OdCodePageId* codePage,
                                                  const CTqDocRequest& request,
                                                  const OdString& password)
{
    auto* document = dynamic_cast<CTqDocumentImpl*>(request.document);
    if (document == nullptr || IndexOf(document) < 0)
        return nullptr;
    Fire_DocumentPreOpen(document, fileName, codePage != nullptr ? static_cast<int>(*codePage) : 0,
                         request.flags);
    const OdString used = password.isEmpty() ? HeldPassword(document) : password;
    if ((request.flags & CTqDocRequest::kFlagRecover) != 0)
        ReadRecovered(document, fileName, request.flags, used);
    else
        ReadPlain(document, fileName, request.flags, used);
    if (!document->IsDatabaseAttached())
        return nullptr;
    if (forceColorDependentPlotStyles() && !document->GetDatabase()->getPSTYLEMODE())
        ConvertToColorDependentPlotStyles(document->GetDatabase());
    Fire_DocumentCreated(document);
    if (CTqAPIImpl* api = TQAPI())
        api->ksxi_notify(3, fileNameOf(document).wide_str());
    SetActiveDocumentImpl(document);
    return document;
}

void CTqDocumentManagerImpl::ConvertToColorDependentPlotStyles(OdDbDatabase* database)
{
    struct Layout
    {
        OdDbObjectId id;
        OdString styleSheet;
    };
    std::vector<Layout> layouts;
    const OdDbDictionaryPtr dictionary =
        OdDbDictionary::cast(database->getLayoutDictionaryId().safeOpenObject().get());
    for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next())
        if (const OdDbPlotSettingsPtr settings = OdDbPlotSettings::cast(it->getObject().get());
            !settings.isNull())
            layouts.push_back({it->objectId(), settings->getCurrentStyleSheet()});

    CTqHostAppServices* host = TqHostServices();
    OdDbPlotSettingsValidator* validator =
        host != nullptr ? host->plotSettingsValidator() : nullptr;
    for (const Layout& layout : layouts)
    {
        if (layout.styleSheet.isEmpty() || validator == nullptr)
            continue;
        const OdDbPlotSettingsPtr settings =
            OdDbPlotSettings::cast(layout.id.safeOpenObject(OdDb::kForWrite).get());
        validator->setCurrentStyleSheet(settings.get(), OdString());
    }

    for (const OdDbObjectId& space : {database->getModelSpaceId(), database->getPaperSpaceId()})
    {
        const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(space.openObject().get());
        if (block.isNull())
            continue;
        for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
        {
            OdDbEntityPtr entity = it->entity();
            if (entity.isNull() || entity->plotStyleName().isEmpty())
                continue;
            entity->upgradeOpen();
            entity->setPlotStyleName(OdDb::kPlotStyleNameById, OdDbObjectId::kNull, true);
            entity->downgradeOpen();
        }
    }
    database->setPSTYLEMODE(true);
}

void CTqDocumentManagerImpl::ReadPlain(CTqDocumentImpl* document, const CTqString& fileName,
                                       int flags, const OdString& password)
{
    CTqHostAppServices* host = TqHostServices();
    if (host == nullptr)
        return;
    // A folder or a device under a drawing's name holds no drawing.
    const QFileInfo file(fileName.toQString());
    if (file.exists() && !file.isFile())
    {
        showOpenFailure(QCoreApplication::translate("CTqDatabase", "%1 is not a drawing file.")
                            .arg(file.filePath()),
                        document);
        return;
    }
    OdDbDatabasePtr database;
    try
    {
        database = host->readFile(OdString(fileName), false, false, Oda::kShareDenyNo, password);
    }
    catch (const OdError& error)
    {
        // The file could not even be opened for reading (missing, no permission).
        showOpenFailure(CTqString(error.description()).toQString(), document);
        return;
    }
    catch (const std::exception&)
    {
        // The host's reader has said so on the command line; the document goes.
        return;
    }
    if (database.isNull())
        return;
    if ((flags & CTqDocRequest::kFlagReadOnly) != 0)
    {
        if (auto* drawing = dynamic_cast<CTqDatabaseImpl*>(database.get()))
        {
            drawing->GetFileData()->SetReadOnly(true);
            drawing->LockFile(false);
        }
    }
    try
    {
        document->AttachDatabase(database);
    }
    catch (const std::bad_alloc&)
    {
        // Read whole, but the memory to show it ran out: the drawing is given up as when
        // its reading runs out, and called what it is, not damaged.
        TqMemoryReserve::Release();
        database = OdDbDatabasePtr();
        document->DetachDatabase();
        const QString text =
            QCoreApplication::translate("CTqDatabase",
                                        "Out of memory: %1 cannot be opened; the file is unchanged.")
                .arg(file.filePath());
        if (CTqSystemServices* services = GetTqSystemServices())
        {
            services->WriteLine(CTqString(text), document);
            services->MessageBox(CTqString(text),
                                 CTqString(QCoreApplication::translate("CTqDatabase",
                                                                       "Open Drawing")),
                                 16);
        }
    }
}

void CTqDocumentManagerImpl::ReadRecovered(CTqDocumentImpl* document, const CTqString& fileName,
                                           int flags, const OdString& password)
{
    CTqSystemServices* services = GetTqSystemServices();
    CTqHostAppServices* host = TqHostServices();
    if (services == nullptr || host == nullptr)
        return;
    const QString path = fileName.toQString();
    CTqFileDataPtr prepared = CTqFileData::Create(fileName);
    if ((flags & CTqDocRequest::kFlagReadOnly) != 0)
        prepared->SetReadOnly(true);

    QString suffix = QFileInfo(path).suffix().toLower();
    static const QRegularExpression known(QStringLiteral("dwg|dxf|dwt|qvx|kzd|shp|dws"));
    if (!known.match(suffix).hasMatch())
    {
        QString guessed;
        if (guessFormat(path, guessed))
            suffix = guessed;
    }

    OdDbDatabasePtr database;
    const RecoveredFormat* format = nullptr;
    for (const RecoveredFormat& candidate : kRecoveredFormats)
        if (suffix == QLatin1String(candidate.suffix))
            format = &candidate;
    if (format != nullptr)
    {
        prepared->SetFileType(format->type);
        CTqAuditInfoToFile audit;
        bool outOfMemory = false;
        std::unique_ptr<QFile> report;
        if (host->getAUDITCTL() != 0)
        {
            report = std::make_unique<QFile>(auditReportPath(path));
            if (CTqSideFile::OpenNew(*report, QIODevice::WriteOnly | QIODevice::Text))
                audit.SetAuditFile(report.get());
        }
        try
        {
            OdStreamBufPtr stream = odSystemServices()->createFile(
                OdString(fileName), Oda::kFileRead, Oda::kShareDenyNo, Oda::kOpenExisting);
            if (QFileInfo(path).suffix().toLower() != suffix)
                stream = JudgedStream(stream, path + QLatin1Char('.') + suffix);
            database = host->recoverFile(stream.get(), &audit, password);
        }
        catch (const OdError&)
        {
            database = OdDbDatabasePtr();
        }
        catch (const std::bad_alloc&)
        {
            // The file may be sound: the memory to hold it ran out.
            TqMemoryReserve::Release();
            database = OdDbDatabasePtr();
            outOfMemory = true;
        }
        catch (const std::exception&)
        {
            // Any other failure: recovery failed.
            database = OdDbDatabasePtr();
        }
        audit.SetAuditFile(nullptr);
        if (report)
            report->close();
        if (outOfMemory)
            services->MessageBox(
                CTqString(QCoreApplication::translate(
                              "CTqDatabase",
                              "Out of memory: %1 cannot be recovered; the file is unchanged.")
                              .arg(path)),
                CTqString(QCoreApplication::translate("CTqDatabase", "Recover Drawing")), 0);
        else if (database.isNull())
            showRecoveryFailure();
        services->AuditPrintReport(&audit, CTqString(L""));
        services->WriteLine(CTqString(L""), document);
        if (!database.isNull())
        {
            prepared->SetDwgVersion(static_cast<int>(database->originalFileVersion()));
            // What the recovery repaired is told where the user looks, not only in the
            // report.
            services->WriteLine(
                CTqString(QCoreApplication::translate(
                              "CTqDatabase", "Drawing %1 was recovered: %2 errors found, %3 fixed.")
                              .arg(path)
                              .arg(audit.numErrors())
                              .arg(audit.numFixes())),
                document);
        }
    }
    else if (suffix == QLatin1String("shp") && services->GetTqIO() != nullptr)
    {
        prepared->SetFileType(CTqFileData::kDWG);
        try
        {
            database = services->GetTqIO()->ReadSHPFile(fileName);
        }
        catch (const OdError&)
        {
            database = OdDbDatabasePtr();
        }
        if (database.isNull())
            showRecoveryFailure();
    }
    else
    {
        // A format recovery cannot read is reported like a failed recovery, not
        // passed over in silence.
        showRecoveryFailure();
    }
    if (database.isNull())
        return;
    database->closeInput();
    if (CTqFileData* own = fileData(database.get()))
        own->copyFrom(prepared.get());
    document->AttachDatabase(database);
}

CTqDocument* CTqDocumentManagerImpl::NewCallback(const CTqString& templateFile,
                                                 const CTqDocRequest& request,
                                                 const CTqString& drawingName)
{
    auto* document = dynamic_cast<CTqDocumentImpl*>(request.document);
    CTqHostAppServices* host = TqHostServices();
    if (document == nullptr || IndexOf(document) < 0 || host == nullptr)
        return nullptr;
    const OdDb::MeasurementValue measurement =
        (request.flags & 1) != 0 ? OdDb::kEnglish : OdDb::kMetric;
    const bool policy = host->getPSTYLEPOLICY() != 0;
    OdDbDatabasePtr database;
    if (!templateFile.empty())
    {
        try
        {
            database = host->readFile(OdString(templateFile));
        }
        catch (const OdError&)
        {
            database = OdDbDatabasePtr();
        }
        if (!database.isNull())
        {
            odDbSetPSTYLEMODE(database.get(), policy);
            odDbSetTDUUPDATE(database.get(), OdDbDate(OdDbDate::kInitUniversalTime));
            odDbSetTDINDWG(database.get(), OdDbDate());
            if (auto* drawing = dynamic_cast<CTqDatabaseImpl*>(database.get()))
                drawing->LockFile(false);
        }
    }
    if (database.isNull())
    {
        database = host->createDatabase(true, measurement);
        if (database.isNull())
            return nullptr;
        odDbSetPSTYLEMODE(database.get(), policy);
    }
    if (CTqFileData* data = fileData(database.get()))
    {
        data->SetFileName(drawingName.empty() ? CTqFileData::GetAutoName() : drawingName);
        data->SetFileType(CTqFileData::kNew);
        data->SetReadOnly(false);
    }
    document->AttachDatabase(database);
    // The drawing's own titled flag, which DWGTITLED reads; setting the variable
    // would neither reach it nor leave the new drawing unmodified.
    if (auto* drawing = dynamic_cast<CTqDatabaseImpl*>(database.get()))
        drawing->SetTitled(false);
    if (!document->IsDatabaseAttached())
        return nullptr;
    Fire_DocumentCreated(document);
    if (CTqAPIImpl* api = TQAPI())
        api->ksxi_notify(1, fileNameOf(document).wide_str());
    SetActiveDocumentImpl(document);
    return document;
}

// --- format guessing -------------------------------------------------------------

bool CTqDocumentManagerImpl::guessFormat(const QString& path, QString& format)
{
    format.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(kGuessBytes);
    QString kept;
    for (char byte : head)
    {
        const QChar c = QChar::fromLatin1(byte);
        if (c.isLetterOrNumber())
            kept += c;
    }
    if (kept.isEmpty())
        return false;
    struct Rule
    {
        bool atStart;
        const char* text;
        const char* answer;
    };
    static constexpr Rule kRules[] = {
        {true, "AC", "dwg"}, {false, "AC", "dxf"}, {true, "DWF", "dwf"}, {false, "QVXD", "qvx"}};
    for (const Rule& rule : kRules)
    {
        const QLatin1String text(rule.text);
        const bool hit = rule.atStart ? kept.startsWith(text, Qt::CaseInsensitive)
                                      : kept.contains(text, Qt::CaseInsensitive);
        if (hit)
        {
            format = QLatin1String(rule.answer);
            return true;
        }
    }
    return false;
}
