/*
 * Brings the user interface and the program's own state in line with editor events: databases,
 * saves, xref attachment, LISP, commands and system variables. A variable change arrives with its
 * name only, so sysVarChanged finds a handler by that name and the handler reads the new value
 * back from the host services or the drawing. Events that come in pairs share state, such as the
 * attach depth with its root drawing, and rely on the closing event to undo the opening one.
 * Helpers return null when a window, document or service is absent, and the step concerned is then
 * skipped.
 */
#include "documents/TqEditorReactorImpl.h"

#include "app/TqAccess.h"
#include "app/TqSystemServicesImpl.h"

#include "app/TqApplication.h"
#include "app/TqCustomEvent.h"
#include "api/TqAPIImpl.h"
#include "documents/TqDatabaseImpl.h"
#include "customization/TqUIImpl.h"
#include "api/KSXWrapper.h"
#include "documents/TqDocumentImpl.h"
#include "documents/TqInferencePointManagerImpl.h"
#include "input/TqMainSelectionSet.h"
#include "input/TqUserIOImpl.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include "ui/TqDocumentWindow.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqStatusBarImpl.h"

#include <TqCommandsBase/CTqPropertiesWindow.h>
#include <TqRenderBase/CTqDisplayDeviceImpl.h>

#include <Tq/CTqCommandToken.h>
#include <Tq/CTqDatabase.h>
#include <Tq/CTqDocumentIterator.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqJWAPIManager.h>
#include <Tq/CTqLanguageManager.h>
#include <Tq/CTqMainFrame.h>
#include <Tq/CTqSystemFiles.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDgnDefinition.h>
#include <OdDb/OdDbDgnReference.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdEdCommand.h>
#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdRxDynamicLinker.h>
#include <OdRoot/OdRxThreadPoolService.h>

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>

#include <functional>
#include <map>
#include <vector>

namespace
{
// DYNASNAP bits: polar tracking and object-snap tracking.
constexpr short kPolarTracking = 8;
// The two bits are independent: a DYNASNAP of 24 has both trackings on, and clearing the polar bit
// leaves 16.
constexpr short kObjectTracking = 16;

// The catalogues of a language, installed in this order.
const char* const kCatalogues[] = {"kernel", "commands",    "gui",       "properties",
                                   "qt",     "extcommands", "thirdparty"};

// The document an event with a command context concerns: the context itself when it
// is a document, else the active document.
CTqDocumentImpl* editorReactorImplEventDocument(OdEdCommandContext* context)
{
    // A null context fails the cast too and so ends at the active document. The result can still
    // be null when no document is active.
    if (auto* document = dynamic_cast<CTqDocumentImpl*>(context))
        return document;
    return ACTIVE_DOCUMENTIMPL();
}

// The main window's status bar; none while the program runs embedded.
CTqStatusBarImpl* editorReactorImplStatusBar()
{
    CTqApplication* application = GetApp();
    CTqMainWindowImpl* window = application != nullptr ? application->GetMainFrameImpl() : nullptr;
    // The window test must come first: a window is only obtained through a non-null application,
    // so past it the application can be used without a test of its own.
    if (window == nullptr || application->IsActiveX())
        return nullptr;
    return window->GetStatusBarImpl();
}

// The program's inference-point manager, when the services object hands one out.
CTqInferencePointManagerImpl* inferencePoints()
{
    // Null also when the service hands out a manager of another class, so callers need just one
    // test.
    CTqSystemServices* services = GetTqSystemServices();
    return services != nullptr
               ? dynamic_cast<CTqInferencePointManagerImpl*>(services->GetInferencePointManager())
               : nullptr;
}

CKSXWrapper* applicationInterface(CTqDocumentImpl* document)
{
    return document != nullptr ? dynamic_cast<CKSXWrapper*>(document->GetTqAPIImpl()) : nullptr;
}

void notifyApplications(int code, const OdString& text)
{
    if (CTqAPIImpl* api = TQAPI())
        api->ksxi_notify(code, text.c_str());
}
} // namespace

// Lets a single registered reactor serve two roles: asked for CTqEditorReactor it answers with its
// member m_application, which is how CTqEditor reaches the program's own events. Any other class
// goes to the base. The null test matters because desc() can be null as well, and two nulls would
// compare equal.
OdRxObject* CTqEditorReactorImpl::queryX(const OdRxClass* protocolClass) const
{
    if (protocolClass != nullptr && protocolClass == CTqEditorReactor::desc())
    {
        // The result of queryX carries a reference that the caller releases, so one is added here;
        // without it the count would fall one short at each query.
        m_application.addRef();
        return &m_application;
    }
    return OdEditorReactor::queryX(protocolClass);
}

// Starts the inference-point record of a database; databaseToBeDestroyed removes it while the
// database still exists.
void CTqEditorReactorImpl::databaseConstructed(OdDbDatabase* database)
{
    if (CTqInferencePointManagerImpl* points = inferencePoints())
        points->AddDatabase(database);
}

void CTqEditorReactorImpl::databaseToBeDestroyed(OdDbDatabase* database)
{
    if (CTqInferencePointManagerImpl* points = inferencePoints())
        points->RemoveDatabase(database);
}

void CTqEditorReactorImpl::beginSave(OdDbDatabase* database, const OdString& intendedName)
{
    // Inference points are the program's markers: they never reach a saved file.
    if (CTqInferencePointManagerImpl* points = inferencePoints())
        points->Clear(database);
    notifyApplications(4, intendedName);
}

void CTqEditorReactorImpl::saveComplete(OdDbDatabase* database, const OdString& actualName)
{
    CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
    // Only a save of the active document's own database renames its window. Writing some other
    // database leaves the title alone, though applications are notified below in both cases.
    if (document != nullptr && database != nullptr && document->GetDatabase() == database)
    {
        if (CTqDocumentWindow* window = document->GetTqDocumentWindow())
        {
            const auto* drawing = dynamic_cast<const CTqDatabase*>(database);
            // A drawing without file data counts as writable.
            const CTqFileData* file = drawing != nullptr ? drawing->GetFileData() : nullptr;
            window->setCurrentFile(CTqString(actualName).toQString(),
                                   file != nullptr && file->IsReadOnly());
        }
    }
    notifyApplications(5, actualName);
}

void CTqEditorReactorImpl::beginAttach(OdDbDatabase* to, const OdString& path, OdDbDatabase*)
{
    // Attachments nest, and only the outermost one sets the root. If A attaches B and B in turn
    // attaches C, the depth goes 1, 2 and the root stays A; the two closing events bring it back
    // to 1 and then 0, where the root is dropped.
    if (m_attachDepth == 0)
        m_xrefRoot = dynamic_cast<CTqDatabase*>(to);
    ++m_attachDepth;
    notifyApplications(15, path);
}

void CTqEditorReactorImpl::abortAttach(OdDbDatabase*)
{
    // The depth is held at 0 when a closing event comes without an opening one. Below zero, the
    // next beginAttach would not see 0 and would miss its root.
    if (--m_attachDepth <= 0)
    {
        m_attachDepth = 0;
        m_xrefRoot = nullptr;
    }
}

// A completed attachment leaves the nesting the same way as an aborted one. The depth is lowered
// before applications are notified, so they find the state already settled.
void CTqEditorReactorImpl::endAttach(OdDbDatabase* to)
{
    abortAttach(to);
    notifyApplications(16, OdString(L""));
}

// The flag sits on the document that is active when the event arrives; with none active the event
// has no effect.
void CTqEditorReactorImpl::modelessOperationWillStart(const OdString&)
{
    if (CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL())
        document->SetInsideModelessOperation(true);
}

void CTqEditorReactorImpl::modelessOperationEnded(const OdString&)
{
    if (CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL())
        document->SetInsideModelessOperation(false);
}

void CTqEditorReactorImpl::sysVarChanged(OdDbDatabase* database, const OdString& name)
{
    using Handler = std::function<void(CTqEditorReactorImpl*, OdDbDatabase*)>;
    // Built once, on the first call, and shared by all instances. That is why the handlers capture
    // nothing and receive the reactor as an argument. A new variable needs just an entry here and
    // its handler.
    static const std::map<std::wstring, Handler> handlers = {
        {L"OSMODE", [](CTqEditorReactorImpl* r, OdDbDatabase*) { r->onObjectSnap(); }},
        {L"ORTHOMODE", [](CTqEditorReactorImpl* r, OdDbDatabase* db) { r->onOrtho(db); }},
        {L"LANGUAGE", [](CTqEditorReactorImpl* r, OdDbDatabase*) { r->onLanguage(); }},
        {L"DYNASNAP", [](CTqEditorReactorImpl* r, OdDbDatabase*) { r->onTracking(); }},
        {L"LOCKUI", [](CTqEditorReactorImpl* r, OdDbDatabase*) { r->onLockUi(); }},
        {L"DYNMODE", [](CTqEditorReactorImpl* r, OdDbDatabase*) { r->onDynamicInput(); }},
        {L"PICKADD", [](CTqEditorReactorImpl* r, OdDbDatabase*) { r->onPickAdd(); }},
        {L"FIELDDISPLAY",
         [](CTqEditorReactorImpl* r, OdDbDatabase*) { r->onDisplayRefresh(true); }},
        {L"TRANSPARENCYDISPLAY",
         [](CTqEditorReactorImpl* r, OdDbDatabase*) { r->onDisplayRefresh(false); }},
        {L"LAYLOCKFADECTL",
         [](CTqEditorReactorImpl* r, OdDbDatabase*) { r->onDisplayRefresh(false); }},
        {L"DGNFRAME", [](CTqEditorReactorImpl* r, OdDbDatabase* db) { r->onDgnFrame(db); }},
    };
    // The lookup is exact and case-sensitive. A name that is not in the table is normal and still
    // reaches the status bar below.
    const auto handler = handlers.find(std::wstring(name.c_str()));
    if (handler != handlers.end())
        handler->second(this, database);
    // Every change may alter the status text that MODEMACRO computes.
    if (CTqStatusBarImpl* bar = editorReactorImplStatusBar())
        bar->sysVarChanged(database, name);
    if (std::wstring(name.c_str()) == L"MtMode")
        onMtMode();
}

void CTqEditorReactorImpl::onPickAdd()
{
    CTqMainWindowImpl* window = TqMainWindow();
    if (CTqPropertiesWindow* properties =
            window != nullptr ? window->GetPropertiesWindow() : nullptr)
        properties->On_PICKADD_Changed();
}

// Works on the active document's display, not on the database named in the event. Every link from
// document to model may be absent, and the refresh is then skipped.
void CTqEditorReactorImpl::onDisplayRefresh(bool fields)
{
    CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
    CTqDisplayDeviceImpl* device = document != nullptr ? document->GetTqDisplayDevice() : nullptr;
    auto* drawing = device != nullptr ? dynamic_cast<CTqDatabaseImpl*>(device->GetDatabase())
                                      : nullptr;
    CTqGsModelImpl* model = drawing != nullptr ? drawing->GetTqGsModel() : nullptr;
    if (model == nullptr)
        return;
    // Field changes go into the model before the rebuild, so that the rebuilt display already
    // shows them.
    if (fields)
        model->ApplyFIELDDISPLAYChanges();
    device->RebuildModel();
}

// The database may be null, and a drawing without DGN definitions ends here early. The walk goes
// from the named-objects dictionary to the DGN definitions, and from each definition to the
// underlays that use it.
void CTqEditorReactorImpl::onDgnFrame(OdDbDatabase* database)
{
    if (database == nullptr)
        return;
    OdDbDictionaryPtr named = database->getNamedObjectsDictionaryId().openObject(OdDb::kForRead);
    if (named.isNull())
        return;
    const OdString key = OdDbUnderlayDefinition::dictionaryKey(OdDbDgnDefinition::desc());
    OdDbDictionaryPtr definitions = OdDbDictionary::cast(named->getAt(key, OdDb::kForRead));
    if (definitions.isNull() || definitions->numEntries() == 0)
        return;
    // Each DGN underlay is marked modified, so that it draws its frame anew.
    for (const auto& entry : definitions->entries())
    {
        OdDbObjectPtr definition = entry.second.openObject(OdDb::kForRead);
        if (definition.isNull())
            continue;
        // The underlays are found through the definition's persistent reactors. That list can hold
        // other objects as well; for those the cast gives null and they are left untouched.
        for (const OdDbObjectId& id : definition->getPersistentReactors())
        {
            OdDbDgnReferencePtr underlay = OdDbDgnReference::cast(id.openObject(OdDb::kForWrite));
            if (!underlay.isNull())
                underlay->assertWriteEnabled(true, true);
        }
    }
}

void CTqEditorReactorImpl::onMtMode()
{
    CTqHostAppServices* host = TqHostServices();
    // Just the lowest bit counts: a mode of 3 loads the thread pool, a mode of 2 does not.
    // Clearing the bit later unloads nothing here.
    if (host == nullptr || (host->getMtMode() & 0x1) == 0)
        return;
    CTqSystemServicesImpl::LoadThreadPool();
}

void CTqEditorReactorImpl::onDynamicInput()
{
    CTqHostAppServices* host = TqHostServices();
    CTqStatusBarImpl* bar = editorReactorImplStatusBar();
    // Zero and negative values both show as off: 3 gives on, -3 gives off.
    if (host != nullptr && bar != nullptr)
        bar->OnDYNChanged(host->getDYNMODE() > 0);
}

void CTqEditorReactorImpl::onObjectSnap()
{
    CTqHostAppServices* host = TqHostServices();
    if (CTqStatusBarImpl* bar = editorReactorImplStatusBar(); bar != nullptr && host != nullptr)
    {
        const short mode = host->getOSMODE();
        const short suppress = CTqUtils::ConvertToOSMODE(15);
        // The first argument says whether snapping is in effect, the second whether a mode is set
        // at all. A mode of 0 gives false and false, a mode without the suppress bit true and
        // true, and the same mode with that bit false and true.
        bar->OnOSNAPChanged(mode != 0 && (mode & suppress) == 0, mode != 0);
    }
    CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
    // User input gets the whole value, suppress bit included, and gets it even when there is no
    // status bar.
    if (host != nullptr && document != nullptr && document->GetTqUserIOImpl() != nullptr)
        document->GetTqUserIOImpl()->SetCurrentOSMODE(host->getOSMODE());
}

void CTqEditorReactorImpl::onOrtho(OdDbDatabase* database)
{
    // ORTHOMODE is stored in the drawing, so it is read from the database that changed. A null
    // database fails the cast and nothing is done.
    auto* drawing = dynamic_cast<CTqDatabase*>(database);
    if (drawing == nullptr)
        return;
    const bool on = drawing->getORTHOMODE();
    if (CTqStatusBarImpl* bar = editorReactorImplStatusBar())
        bar->OnORTHOChanged(on);
    if (CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL(); document && document->GetTqUserIOImpl())
        document->GetTqUserIOImpl()->EnableOrthoCalculation(on);
    // Ortho and polar tracking exclude each other.
    if (on)
    {
        if (CTqHostAppServices* host = TqHostServices())
        {
            const short dynasnap = host->getDYNASNAP();
            // Only the polar bit is taken out, so object tracking survives. If this assignment
            // comes back as a change event, onTracking finds the bit clear and leaves ortho alone,
            // so the two handlers do not keep triggering each other.
            if ((dynasnap & kPolarTracking) != 0)
                host->setDYNASNAP(short(dynasnap & ~kPolarTracking));
        }
    }
    CTqMainFrame* frame = TqMainFrame();
    // Events can only be posted to a QObject, which the frame's interface need not be, hence the
    // cast across. A null frame ends here too.
    if (auto* widget = dynamic_cast<QObject*>(frame))
    {
        CTqDocumentManager* manager = TqDocumentManager();
        CTqDocument* document = manager != nullptr ? manager->GetTqDocument(database) : nullptr;
        // The event must be on the heap: Qt takes it over and deletes it after delivery. It is
        // handled later from the event loop, not during this call, and its document is null when
        // the manager knows none for the database.
        QCoreApplication::postEvent(
            widget, new CTqCustomEvent(CTqCustomEvent::kOrthoModeChanged, document));
    }
}

void CTqEditorReactorImpl::onLanguage()
{
    // Before the main window exists there is no visible text to go stale, so the catalogues can be
    // loaded at once.
    if (TqMainWindow() == nullptr)
    {
        if (CTqHostAppServices* host = TqHostServices())
            LoadTranslators(host->getLANGUAGE());
        return;
    }
    // With the window up no catalogue is swapped under it: the interface is saved and
    // the profile forgets its menu file, so that the next start picks the new
    // language's menus.
    if (CTqUIImpl* ui = GetTqUIImpl())
        ui->SaveInterface();
    CTqProfile* profile = TqCurrentProfile();
    if (profile != nullptr && profile->GetSystemFiles() != nullptr)
        profile->GetSystemFiles()->SetMenuFile(CTqString(L""));
}

// DYNASNAP is one value for the whole program while ORTHOMODE belongs to each drawing, so turning
// polar tracking on has to switch ortho off in every open drawing, not just the active one.
void CTqEditorReactorImpl::onTracking()
{
    CTqHostAppServices* host = TqHostServices();
    if (host == nullptr)
        return;
    const short dynasnap = host->getDYNASNAP();
    if (CTqStatusBarImpl* bar = editorReactorImplStatusBar())
        bar->OnPOLARChanged((dynasnap & kPolarTracking) != 0);
    if ((dynasnap & kPolarTracking) != 0)
    {
        // A snapshot of the open drawings: switching ortho off posts events whose
        // handlers may open or close documents.
        std::vector<OdDbDatabasePtr> drawings;
        if (CTqDocumentManager* manager = TqDocumentManager())
        {
            for (CTqDocumentIteratorPtr it = manager->CreateDocumentIterator();
                 !it.isNull() && !it->Done(); it->Step())
            {
                if (auto* document = dynamic_cast<CTqDocumentImpl*>(it->Document()))
                {
                    // The smart pointer keeps the database alive until the loop below is done,
                    // even if its document is closed meanwhile. Documents without a database are
                    // left out.
                    if (document->GetDatabase() != nullptr)
                        drawings.emplace_back(document->GetDatabase());
                }
            }
        }
        for (const OdDbDatabasePtr& drawing : drawings)
        {
            // Switching ortho off may bring onOrtho into play, which then finds the mode off and
            // does not touch DYNASNAP.
            if (auto* database = dynamic_cast<CTqDatabase*>(drawing.get()))
                database->setORTHOMODE(false);
        }
    }
    // The status bar and the active document are looked up after the loop, so they reflect any
    // document opened or closed while ortho was being switched off.
    if (CTqStatusBarImpl* bar = editorReactorImplStatusBar())
        bar->OnENTTRACKChanged((dynasnap & kObjectTracking) != 0);
    if (CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL(); document && document->GetTqUserIOImpl())
    {
        document->GetTqUserIOImpl()->EnableOtrackCalculation((dynasnap & kObjectTracking) != 0);
        // Ortho calculation is only ever switched off here; when the polar bit is clear it stays
        // as onOrtho last set it.
        if ((dynasnap & kPolarTracking) != 0)
            document->GetTqUserIOImpl()->EnableOrthoCalculation(false);
    }
}

void CTqEditorReactorImpl::onLockUi()
{
    if (CTqMainWindowImpl* window = TqMainWindow())
        window->OnLOCKUIChanged();
    if (CTqUIImpl* ui = GetTqUIImpl())
        ui->OnLOCKUIChanged();
}

// Does two separate things: opens an undo record for the command, then decides whether the picked
// objects are released. Leaving the second part early does not affect the undo record.
void CTqEditorReactorImpl::commandWillStart(OdEdCommand* command, OdEdCommandContext* context)
{
    CTqDocumentImpl* document = editorReactorImplEventDocument(context);
    if (command == nullptr || document == nullptr)
        return;
    const OdUInt32 flags = OdUInt32(command->flags());
    CTqJWAPIManager* automation = GetTqJWAPIManager();
    // The automation manager can claim a command's undo for itself; no record is then opened here.
    const bool automationKeepsUndo =
        automation != nullptr && automation->KeepsUndoOf(command, document);
    if ((flags & OdEdCommand::kNoUndoAtStart) == 0 && !automationKeepsUndo)
    {
        auto* drawing = dynamic_cast<CTqDatabaseImpl*>(document->GetDatabase());
        // A transparent command runs inside another one, so it opens no record of its own. A new
        // one would split the outer command's undo in two.
        if (drawing != nullptr && !document->IsTransparentCommandActive())
            drawing->StartUndoRecord(CTqString(command->localName()));
    }

    // Only a command started from the command road at the outermost level (LISP adds
    // two levels) lets go of the picked objects.
    const CTqCommandToken* token = document->GetActiveCommandToken();
    if (token == nullptr || token->GetCommand() == nullptr)
        return;
    const unsigned depth = document->GetCommandStackDepth();
    // Depth 1 passes, and so does depth 3 while LISP is active, because 3 less the two LISP levels
    // is 1. Depth 2, or 3 without LISP, means a nested command, and the selection stays for the
    // outer one.
    if (depth != 1 && !(depth == 3 && document->IsLISPActive()))
        return;
    // Commands that work on objects picked beforehand carry this flag and must find the selection
    // intact.
    if ((flags & OdEdCommand::kKeepPickfirst) != 0)
        return;
    CTqMainSelectionSet* selection = document->GetTqMainSelectionSet();
    if (selection == nullptr)
        return;
    // Read before Clear, since afterwards the set is empty in any case. The properties window is
    // refreshed only if there was something to let go of.
    const bool wasEmpty = selection->IsEmpty();
    selection->Clear();
    CTqMainWindowImpl* window = TqMainWindow();
    CTqPropertiesWindow* properties = window != nullptr ? window->GetPropertiesWindow() : nullptr;
    if (!wasEmpty && properties != nullptr)
        properties->ForcedUpdate();
}

void CTqEditorReactorImpl::commandEnded(OdEdCommand* command, OdEdCommandContext* context)
{
    CTqDocumentImpl* document = editorReactorImplEventDocument(context);
    CTqDisplayDeviceImpl* device = document != nullptr ? document->GetTqDisplayDevice() : nullptr;
    if (device == nullptr)
        return;
    // The test looks for a part of the name, so prefixes and suffixes do not matter. A null
    // command counts as an ordinary one and gets the post-command step.
    const bool mainSelect =
        command != nullptr &&
        std::wstring(command->globalName().c_str()).find(L"_MAINSELECT") != std::wstring::npos;
    if (!mainSelect)
        device->OnPostCommand();
    // The display is updated after the main selection command too; that command skips just the
    // post-command step.
    device->Update();
}

void CTqEditorReactorImpl::commandFailed(OdEdCommand*, OdEdCommandContext*)
{
    if (CTqSystemServices* services = GetTqSystemServices())
        services->WriteLine(CTqUtils::getBaseString(3), nullptr);
}

// BeginLISP and EndLISP bracket an expression in the application interface of the document
// concerned. A document without such an interface is skipped.
void CTqEditorReactorImpl::lispWillStart(OdEdCommandContext* context, const OdString&)
{
    if (CKSXWrapper* api = applicationInterface(editorReactorImplEventDocument(context)))
        api->BeginLISP();
}

void CTqEditorReactorImpl::lispEnded(OdEdCommandContext* context)
{
    if (CKSXWrapper* api = applicationInterface(editorReactorImplEventDocument(context)))
        api->EndLISP();
}

// A cancelled expression has to be closed like a finished one, otherwise the BeginLISP of
// lispWillStart would have no matching end.
void CTqEditorReactorImpl::lispCancelled(OdEdCommandContext* context)
{
    lispEnded(context);
}

// Picks the folder that holds a language's catalogues and, on the way, sets the default locale of
// the whole program. An empty result means there is no language manager or no messages folder.
QString CTqEditorReactorImpl::TranslationFolder(int language)
{
    const QString messages =
        QDir(CTqUtils::applicationDirPath().toQString()).filePath(QStringLiteral("messages"));
    const CTqLanguageManager* languages = CTqUtils::GetLanguageManager();
    if (languages == nullptr)
        return QString();
    // A language of 0 stands for the system's language.
    const int id = language == 0 ? languages->GetSystemLangId() : language;
    const CTqLanguageInfo info = languages->GetInfoByLangId(id);
    // Set before the folder is looked for, so numbers and dates follow the language even if its
    // catalogues turn out to be absent.
    QLocale::setDefault(QLocale(info.qtLanguage, QLocale::AnyTerritory));

    const QString folder =
        QDir::toNativeSeparators(messages + QLatin1Char('/') + info.catalogueSubPath.toQString());
    if (QDir(folder).exists())
        return folder;
    // Without a folder for the language, the messages folder itself serves as long as it exists.
    return QDir(messages).exists() ? QDir::toNativeSeparators(messages) : QString();
}

// Makes one translator per catalogue, in the order of kCatalogues, whether or not its file could
// be loaded. The list thus has the same length and order for every language.
QList<QTranslator*> CTqEditorReactorImpl::CreateTranslators(const QString& folder)
{
    QList<QTranslator*> translators;
    for (const char* catalogue : kCatalogues)
    {
        // Created without a parent, so no QObject deletes it; whoever receives the list has to
        // take care of the translators.
        auto* translator = new QTranslator;
        // A catalogue that is missing leaves its translator empty.
        (void)translator->load(QLatin1String(catalogue), folder);
        translators << translator;
    }
    return translators;
}

// True means that a folder was found and a set of translators handed to the application, not that
// each catalogue was present.
bool CTqEditorReactorImpl::LoadTranslators(int language)
{
    const QString folder = TranslationFolder(language);
    CTqApplication* application = GetApp();
    // Tested before any translator is created, so a failure leaves nothing to free and the
    // translators in use stay in place.
    if (folder.isEmpty() || application == nullptr)
        return false;
    application->SetTranslators(CreateTranslators(folder));
    return true;
}
