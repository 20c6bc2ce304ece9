#include "documents/TqDocumentImpl.h"

#include "api/KSXWrapperDoor.h"
#include "api/TqAPIImpl.h"
#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "app/TqDocumentBridge.h"
#include "app/TqOutOfMemory.h"
#include "commands/TqCommandsHistoryImpl.h"
#include "commands/TqLISPKernelImpl.h"
#include "commands/TqScriptEngineImpl.h"
#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImplClass.h"
#include "documents/TqDocumentManagerImpl.h"
#include "input/TqMainSelectionSet.h"
#include "input/TqMainTracker.h"
#include "input/TqUserIOImpl.h"
#include "input/TqWorkingSelectionSet.h"
#include "macros/TqActionRecorderImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesSystem.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include "ui/TqDocumentWindow.h"
#include "ui/TqDragSessions.h"
#include "ui/TqStatusBarImpl.h"

#include <Tq/CTqCommand.h>
#include <Tq/CTqDatabase.h>
#include <Tq/CTqDatabaseReactor.h>
#include <Tq/CTqLayoutManagerReactor.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqMainFrame.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>

#include <TqCommandsBase/CTqLayoutControl.h>
#include <TqRenderBase/CTqDisplayContext.h>
#include <TqRenderBase/CTqEditor.h>
#include <TqRenderBase/CTqRenderBaseGate.h>
#include <TqRenderBase/CTqSelectionSet.h>
#include <TqRenderBase/CTqView.h>
#include <TqExport/CTqPlotSettingsBase.h>

#include <OdDb/GiFromDbTextStyle.h>
#include <OdDb/OdDbDimStyleTableRecord.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLayoutManager.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbSymbolTableIterator.h>
#include <OdDb/OdDbTextStyleTableRecord.h>
#include <OdDb/OdDbUserIO.h>
#include <OdDb/OdDbViewport.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdGi/OdGiTextStyle.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdStaticRxObject.h>

#include <QApplication>
#include <QDir>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <new>
#include <string>

OdRxClass* CTqDocumentImpl::g_pDesc = nullptr;

namespace
{
constexpr int kMinOutputLines = 25;
constexpr int kMaxOutputLines = 4096;
constexpr int kDefaultOutputLines = 100;

// The current profile's preferred output line count; null when there is no profile
// with system preferences.
const int* preferredOutputLines(int& storage)
{
    CTqPreferences* preferences = TqCurrentPreferences();
    CTqPreferencesSystem* system = preferences != nullptr ? preferences->System() : nullptr;
    if (system == nullptr)
        return nullptr;
    storage = system->GetOutputMaxLineCount();
    return &storage;
}

CTqDocumentManagerImpl* documentImplDocumentManager()
{
    return dynamic_cast<CTqDocumentManagerImpl*>(TqDocumentManager());
}

bool widgetsAvailable()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

OdDbLayoutManager* layoutManager()
{
    CTqHostAppServices* host = TqHostServices();
    return host != nullptr ? host->layoutManager() : nullptr;
}

constexpr short kModifiedBit = 1;
constexpr short kHeaderBit = 4;
constexpr short kViewportBit = 8;

// Header variables whose change moves the working plane of every prompt level.
constexpr std::array<const wchar_t*, 7> kWorkingPlaneVariables = {
    L"UCS", L"PUCS", L"ELEVATION", L"SNAPANG", L"SNAPSTYL", L"SNAPISOPAIR", L"CVPORT"};

// The drawing's dimension variables in the order a dimension style change sets them.
constexpr std::array<const char*, 78> kDimensionVariableOrder = {
    "DIMADEC",   "DIMALT",     "DIMALTD",   "DIMALTF",    "DIMALTRND",  "DIMALTTD",
    "DIMALTTZ",  "DIMALTU",    "DIMALTZ",   "DIMAPOST",   "DIMASZ",     "DIMATFIT",
    "DIMAUNIT",  "DIMAZIN",    "DIMBLK",    "DIMBLK1",    "DIMBLK2",    "DIMCEN",
    "DIMCLRD",   "DIMCLRE",    "DIMCLRT",   "DIMDEC",     "DIMDLE",     "DIMDLI",
    "DIMDSEP",   "DIMEXE",     "DIMEXO",    "DIMFRAC",    "DIMGAP",     "DIMJUST",
    "DIMLDRBLK", "DIMLFAC",    "DIMLIM",    "DIMLUNIT",   "DIMLWD",     "DIMLWE",
    "DIMPOST",   "DIMRND",     "DIMSAH",    "DIMSCALE",   "DIMSD1",     "DIMSD2",
    "DIMSE1",    "DIMSE2",     "DIMSOXD",   "DIMTAD",     "DIMTDEC",    "DIMTFAC",
    "DIMTIH",    "DIMTIX",     "DIMTM",     "DIMTMOVE",   "DIMTOFL",    "DIMTOH",
    "DIMTOL",    "DIMTOLJ",    "DIMTP",     "DIMTSZ",     "DIMTVP",     "DIMTXSTY",
    "DIMTXT",    "DIMTZIN",    "DIMUPT",    "DIMZIN",     "DIMFXL",     "DIMFXLON",
    "DIMJOGANG", "DIMTFILL",   "DIMTFILLCLR", "DIMARCSYM", "DIMLTYPE",  "DIMLTEX1",
    "DIMLTEX2",  "DIMTXTDIRECTION", "DIMMZF", "DIMMZS",   "DIMALTMZF",  "DIMALTMZS"};

using DimensionCopier = void (*)(OdDbDatabase*, const OdDbDimStyleTableRecord*);

const std::map<std::string, DimensionCopier>& dimensionCopiers()
{
#define ODDB_DIM_VAR(NAME, name, Name, code, type, dflt)                                           \
    {#NAME, [](OdDbDatabase* db, const OdDbDimStyleTableRecord* style)                             \
     { db->set##NAME(style->name()); }},
    static const std::map<std::string, DimensionCopier> copiers = {
#include <OdDb/OdDimVarDefs.def>
    };
#undef ODDB_DIM_VAR
    return copiers;
}

// The editor's listeners hear of each new selection set of a document.
void announceSelectionSet(CTqSelectionSet* set)
{
    OdEditorImplPtr editor = odedEditor();
    if (auto* tqEditor = dynamic_cast<CTqEditor*>(editor.get()))
        tqEditor->fire_selectionSetCreated(set);
}

// The main window's status bar; none without a main window or while the program
// runs embedded.
CTqStatusBarImpl* documentImplStatusBar()
{
    CTqApplication* application = GetApp();
    if (application != nullptr && application->IsActiveX())
        return nullptr;
    CTqMainFrame* frame = TqMainFrame();
    return frame != nullptr ? dynamic_cast<CTqStatusBarImpl*>(frame->GetStatusBar()) : nullptr;
}

// The drawing that reports a change, as the program's drawing class.
const CTqDatabase* programDrawing(const OdDbDatabase* database)
{
    const auto* drawing = dynamic_cast<const CTqDatabase*>(database);
    if (drawing == nullptr)
        throw OdError(eNotThatKindOfClass);
    return drawing;
}

void writeMessage(const char* text)
{
    if (CTqSystemServices* services = GetTqSystemServices())
        services->Write(CTqString(QCoreApplication::translate("CTqDocumentImpl", text)), nullptr);
}
} // namespace

// The document's registrations with its drawing and with the layout manager; each
// hands the event to the document.
class CTqDocumentImpl::DatabaseEvents : public CTqDatabaseReactor
{
public:
    explicit DatabaseEvents(CTqDocumentImpl& document) : m_document(document) {}
    void objectAppended(const OdDbDatabase* db, const OdDbObject* object) override
    {
        m_document.objectAppended(db, object);
    }
    void objectModified(const OdDbDatabase* db, const OdDbObject* object) override
    {
        m_document.objectModified(db, object);
    }
    void objectErased(const OdDbDatabase* db, const OdDbObject* object, bool erased) override
    {
        m_document.objectErased(db, object, erased);
    }
    void headerSysVarChanged(const OdDbDatabase* db, const OdString& name) override
    {
        m_document.headerSysVarChanged(db, name);
        // The CAD library reports its own TILEMODE switch by name only.
        if (CTqString(name) == L"TILEMODE")
            m_document.headerSysVar_TILEMODE_Changed(db);
    }

private:
    CTqDocumentImpl& m_document;
};

// A program layout reactor: the CAD library tells it of layouts about to switch.
class CTqDocumentImpl::LayoutEvents : public CTqLayoutManagerReactor
{
public:
    explicit LayoutEvents(CTqDocumentImpl& document) : m_document(document) {}
    void layoutToBeDeactivated(const OdString& name, const OdDbObjectId& id) override
    {
        m_document.layoutToBeDeactivated(name, id);
    }
    void layoutSwitched(const OdString& name, const OdDbObjectId& id) override
    {
        m_document.layoutSwitched(name, id);
    }
    void layoutRenamed(const OdString& oldName, const OdString& newName,
                       const OdDbObjectId& id) override
    {
        m_document.layoutRenamed(oldName, newName, id);
    }

private:
    CTqDocumentImpl& m_document;
};

CTqDocumentImpl::CTqDocumentImpl(short number)
    : m_number(number), m_actionRecorder(std::make_unique<CTqActionRecorderImpl>()),
      m_userIO(std::make_unique<CTqUserIOImpl>(this)),
      m_mainTracker(std::make_unique<CTqMainTracker>()),
      m_output(std::make_unique<QTextDocument>()),
      m_scriptEngine(std::make_unique<CTqScriptEngineImpl>(this)),
      m_api(std::make_unique<CKSXWrapperDoor>()),
      m_lisp(std::make_unique<CTqLISPKernelImpl>(this)),
      m_databaseEvents(std::make_unique<OdStaticRxObject<DatabaseEvents>>(*this)),
      m_layoutEvents(std::make_unique<OdStaticRxObject<LayoutEvents>>(*this))
{
    m_api->SetDatabase(this);
    m_actionRecorder->SetDocument(this);
    m_userIO->SetActionRecorder(m_actionRecorder.get());
    if (widgetsAvailable())
        m_window = new CTqDocumentWindow(this);
    int lines = 0;
    m_output->setMaximumBlockCount(OutputCapacity(preferredOutputLines(lines)));
    // Deferred deletions are left to the event loop: forcing them here would delete
    // windows of documents that a caller higher up is still closing.
}

CTqDocumentImpl::~CTqDocumentImpl()
{
    // A recording still running must not leave the recorder registered with the user
    // input, the editor, the drawing or the document manager once they outlive it.
    m_actionRecorder->DetachAll();
    m_lisp->UninitializeLISP();
    m_scriptEngine.reset();
    if (m_window)
    {
        m_window->DocumentGone();
        m_window->deleteLater();
    }
    m_window = nullptr;
    if (IsDatabaseAttached())
        DetachDatabase();
    // A document released without OnDestroy must not stay in the process-wide list.
    if (m_layoutReactorAdded)
        if (OdDbLayoutManager* layouts = layoutManager())
            layouts->removeReactor(m_layoutEvents.get());
    m_userIO->RemoveInputContextReactor(this);
    Clear();
}

std::uint64_t CTqDocumentImpl::NextSerial()
{
    static std::uint64_t s_next = 0;
    return ++s_next;
}

void CTqDocumentImpl::rxInit()
{
    if (g_pDesc != nullptr)
        throw OdError(eExtendedError);
    auto* descriptor = new CTqDocumentImplClass();
    g_pDesc = descriptor;
    odrxClassDictionary()->putAt(descriptor->name(), descriptor);
}

void CTqDocumentImpl::rxUninit()
{
    if (g_pDesc == nullptr)
        return;
    odrxClassDictionary()->remove(g_pDesc->name());
    delete g_pDesc;
    g_pDesc = nullptr;
}

OdRxClass* CTqDocumentImpl::isA() const
{
    return g_pDesc != nullptr ? g_pDesc : CTqCommandContextImpl::isA();
}

OdRxObject* CTqDocumentImpl::queryX(const OdRxClass* protocolClass) const
{
    if (protocolClass != nullptr && protocolClass == g_pDesc)
    {
        const_cast<CTqDocumentImpl*>(this)->addRef();
        return static_cast<CTqCommandContextImpl*>(const_cast<CTqDocumentImpl*>(this));
    }
    return CTqCommandContextImpl::queryX(protocolClass);
}

CTqScriptEngine* CTqDocumentImpl::GetTqScriptEngine()
{
    return m_scriptEngine.get();
}

bool CTqDocumentImpl::IsScriptActive() const
{
    return m_scriptEngine->IsActive();
}

int CTqDocumentImpl::OutputCapacity(const int* preferredLines)
{
    if (preferredLines == nullptr)
        return kDefaultOutputLines;
    return std::clamp(*preferredLines, kMinOutputLines, kMaxOutputLines);
}

CTqString CTqDocumentImpl::GetCommandWindowHistory() const
{
    return CTqString(m_output->toPlainText());
}

CTqDocumentWindow* CTqDocumentImpl::GetTqDocumentWindow() const
{
    return m_window.data();
}

QWidget* CTqDocumentImpl::GetDocumentWindow() const
{
    return m_window.data();
}

QWidget* CTqDocumentImpl::GetOverallWindow() const
{
    return m_window ? m_window->GetOverallWindow() : nullptr;
}

namespace
{
// Asking a child widget for its id would turn it and its parents into native windows,
// which changes how the drawing area paints; a child without one answers 0.
WId documentImplWindowHandle(const QWidget* window)
{
    if (!window)
        return 0;
    if (window->isWindow())
        return window->winId();
    return window->internalWinId();
}
} // namespace

WId CTqDocumentImpl::GetDocumentWindowHandle() const
{
    return documentImplWindowHandle(GetDocumentWindow());
}

WId CTqDocumentImpl::GetOverallWindowHandle() const
{
    return documentImplWindowHandle(GetOverallWindow());
}

CTqInputPointManagerImpl* CTqDocumentImpl::GetTqInputPointManager()
{
    return m_userIO.get();
}

std::deque<CTqHistoryObject*>* CTqDocumentImpl::GetHistory()
{
    return &CTqCommandsHistoryImpl::GetHistoryImpl();
}

bool CTqDocumentImpl::IsInsideSelect() const
{
    return m_userIO && m_userIO->IsInsideSelect();
}

bool CTqDocumentImpl::IsInsideEntsel() const
{
    return m_userIO && m_userIO->IsInsideEntsel();
}

bool CTqDocumentImpl::IsInsideDragSequence() const
{
    return m_userIO && m_userIO->IsInsideDragSequence();
}

void CTqDocumentImpl::OnCreate()
{
    m_userIO->SetDefaultTracker(m_mainTracker.get());
    if (OdDbLayoutManager* layouts = layoutManager())
    {
        layouts->addReactor(m_layoutEvents.get());
        m_layoutReactorAdded = true;
    }
}

void CTqDocumentImpl::AttachDatabase(const OdDbDatabasePtr& database)
{
    const bool wasAttached = IsDatabaseAttached();
    DetachDatabase();
    if (database.isNull())
        return;
    if (m_userIO->GetHitTestInfoImpl().GetDocument() == nullptr)
        m_userIO->GetHitTestInfoImpl().SetDocument(this);
    m_database = database;
    m_database->addReactor(m_databaseEvents.get());
    m_mainSelectionSet = OdSmartPtr<CTqSelectionSet>(new CTqMainSelectionSet(this), kOdRxObjAttach);
    announceSelectionSet(m_mainSelectionSet.get());
    m_workingSelectionSet =
        OdSmartPtr<CTqSelectionSet>(new CTqWorkingSelectionSet(this), kOdRxObjAttach);
    announceSelectionSet(m_workingSelectionSet.get());
    // Attaching another drawing keeps the running engine.
    if (!wasAttached)
        m_lisp->InitializeLISP(m_api.get());
    m_api->SetDatabase(this);
    if (m_window)
        m_window->UpdateLayoutTabs();
    CreateDisplayDevice();
    LoadTextStyleFonts();
    if (auto* drawing = dynamic_cast<CTqDatabaseImpl*>(m_database.get()))
        drawing->GetTqGsModel()->SetShown(true);
    // The history follows the prompts only while there is a drawing to prompt in.
    m_userIO->AddInputContextReactor(this);
    m_userIO->AddTracker(GetLastPointTracker(), true);
    if (auto* drawing = dynamic_cast<CTqDatabase*>(m_database.get()))
        drawing->setDBMOD(0);
    CTqDocumentManagerImpl* manager = documentImplDocumentManager();
    if (manager != nullptr && manager->GetTqDocument(m_database.get()) == this)
        manager->Fire_DatabaseAttached(this);
    if (CTqStatusBarImpl* bar = documentImplStatusBar())
        bar->UpdateButtons(this);
}

void CTqDocumentImpl::SetTqAPIImpl(std::unique_ptr<CTqAPIImpl> api)
{
    if (!api)
        return;
    m_api = std::move(api);
    m_api->SetDatabase(this);
    // The engine must not keep calling the object just replaced.
    if (m_lisp->GetTqAPI() != nullptr)
        m_lisp->InitializeLISP(m_api.get());
}

void CTqDocumentImpl::LoadTextStyleFonts()
{
    OdSmartPtr<OdDbSymbolTable> styles =
        OdDbSymbolTable::cast(m_database->getTextStyleTableId().openObject().get());
    if (styles.isNull())
        return;
    for (OdDbSymbolTableIteratorPtr it = styles->newIterator(true, true); !it->done();
         it->step(true, true))
    {
        OdSmartPtr<OdDbTextStyleTableRecord> record =
            OdDbTextStyleTableRecord::cast(it->getRecord().get());
        if (record.isNull())
            throw OdError(eNotThatKindOfClass);
        OdGiTextStyle style;
        giFromDbTextStyle(record.get(), style);
        style.loadStyleRec(m_database.get());
    }
}

void CTqDocumentImpl::DetachDatabase()
{
    if (m_database.isNull())
    {
        m_mainSelectionSet = OdSmartPtr<CTqSelectionSet>();
        m_workingSelectionSet = OdSmartPtr<CTqSelectionSet>();
        return;
    }
    CTqDocumentManagerImpl* manager = documentImplDocumentManager();
    if (manager != nullptr && manager->GetTqDocument(m_database.get()) == this)
        manager->Fire_DatabaseDetached(this);
    m_api->SetDatabase(nullptr);
    DestroyDisplayDevice();
    m_database->removeReactor(m_databaseEvents.get());
    m_userIO->RemoveInputContextReactor(this);
    m_userIO->RemoveTracker(GetLastPointTracker());
    m_userIO->FinalRelease();
    m_mainSelectionSet = OdSmartPtr<CTqSelectionSet>();
    m_workingSelectionSet = OdSmartPtr<CTqSelectionSet>();
    m_database = OdDbDatabasePtr();
}

CTqMainSelectionSet* CTqDocumentImpl::GetTqMainSelectionSet() const
{
    return static_cast<CTqMainSelectionSet*>(m_mainSelectionSet.get());
}

CTqWorkingSelectionSet* CTqDocumentImpl::GetTqWorkingSelectionSet() const
{
    return static_cast<CTqWorkingSelectionSet*>(m_workingSelectionSet.get());
}

CTqSelectionSet* CTqDocumentImpl::CreateSelectionSet(bool first, bool nested)
{
    CTqRenderBaseGate* gate = GetTqRenderBaseGate();
    CTqSelectionSet* set = gate != nullptr ? gate->CreateSelectionSet(this, first, true) : nullptr;
    if (set != nullptr)
        ss_impl(set)->SetNestedEntSelect(nested);
    return set;
}

QSize CTqDocumentImpl::ViewSize() const
{
    if (!m_window)
        return QSize();
    QWidget* overall = m_window->GetOverallWindow();
    if (overall != nullptr && overall->isVisible())
        return overall->size();
    return m_window->size();
}

void CTqDocumentImpl::CreateDisplayDevice()
{
    m_displayDevice = CTqDisplayDeviceImpl::Create(this, m_database.get());
    if (m_window)
        m_displayDevice->SetDisplayContext(m_window->GetDisplayContext());
    m_displayDevice->AddReactor(m_userIO.get());
    m_displayDevice->AddReactor(this);
    const QSize size = ViewSize();
    m_displayDevice->SetDeviceRect(QPoint(0, size.height()), QPoint(size.width(), 0));
    m_displayDevice->ShowLayout(m_database->currentLayoutId());
    m_displayDevice->OnLayoutShown(true);
    m_displayDevice->SizeViews(size.width(), size.height(), true);
    // Stored extents that do not hold: the view takes those of what it shows.
    if (!IsExtentsValid(m_database.get()))
        if (CTqView* view = m_displayDevice->GetActiveView())
            view->ZoomExtents();
}

void CTqDocumentImpl::DestroyDisplayDevice()
{
    if (m_displayDevice.isNull())
        return;
    m_displayDevice->Detach();
    m_displayDevice->RemoveReactor(m_userIO.get());
    m_displayDevice->RemoveReactor(this);
    m_displayDevice->SetDisplayContext(nullptr);
    m_displayDevice = CTqDisplayDeviceImplPtr();
}

CTqView* CTqDocumentImpl::GetActiveTqView()
{
    return m_displayDevice.isNull() ? nullptr : m_displayDevice->GetActiveView();
}

const CTqView* CTqDocumentImpl::GetActiveTqView() const
{
    return m_displayDevice.isNull() ? nullptr
                                    : static_cast<const CTqDisplayDeviceImpl*>(
                                          m_displayDevice.get())->GetActiveView();
}

void CTqDocumentImpl::Redraw()
{
    if (!m_displayDevice.isNull())
        m_displayDevice->Redraw();
}

void CTqDocumentImpl::ShrinkMemory()
{
    if (!m_displayDevice.isNull())
        m_displayDevice->ShrinkMemory();
}

void CTqDocumentImpl::OnDestroy()
{
    m_userIO->SetDefaultTracker(nullptr);
    SetMultipleActive(false);
    if (m_layoutReactorAdded)
    {
        if (OdDbLayoutManager* layouts = layoutManager())
            layouts->removeReactor(m_layoutEvents.get());
        m_layoutReactorAdded = false;
    }
    if (auto* drawing = dynamic_cast<CTqDatabase*>(m_database.get()))
    {
        CTqDocumentBridge* bridge = GetTqDocumentBridge();
        const QString path =
            QDir::toNativeSeparators(CTqString(drawing->getLOGFILENAME()).toQString());
        // The history is a convenience: memory running out while it is written (after
        // a LISP program took it all) loses the history, never the close.
        try
        {
            if (bridge != nullptr && !path.isEmpty())
                bridge->SaveHistory(this, CTqString(path));
        }
        catch (const std::bad_alloc&)
        {
            CTqOutOfMemory::Report("the command history was not written to the log file");
        }
    }
    Clear();
    try
    {
        odedRegCmds()->removeGroup(CTqCommand::GetLISPGroupName(this));
    }
    catch (const OdError&)
    {
        // No LISP command group of this document: nothing to remove.
    }
    DetachDatabase();
    m_destroyed = true;
}

// --- reactions to the drawing and its layouts ------------------------------------

void CTqDocumentImpl::BeginQuiescentState()
{
    if (m_window)
    {
        if (IsScriptActive())
            m_window->UpdateLayoutTabsSoon();
        else
            m_window->UpdateLayoutTabs();
    }
    if (CTqStatusBarImpl* bar = documentImplStatusBar())
        bar->UpdateButtons(this);
}

void CTqDocumentImpl::OnIdle()
{
    m_userIO->OnIdle();
}

void CTqDocumentImpl::AddModificationBits(short bits)
{
    auto* drawing = dynamic_cast<CTqDatabase*>(m_database.get());
    if (drawing == nullptr)
        return;
    const short now = drawing->getDBMOD();
    if ((now & bits) != bits)
        drawing->setDBMOD(static_cast<short>(now | bits));
}

bool CTqDocumentImpl::IsOwnDrawing(const OdDbObjectId& id) const
{
    return !m_database.isNull() && id.database() == m_database.get();
}

void CTqDocumentImpl::headerSysVarChanged(const OdDbDatabase* database, const OdString& name)
{
    ++m_changeCount;
    if (auto* drawing = dynamic_cast<CTqDatabase*>(m_database.get()))
        drawing->setDBMOD(static_cast<short>(drawing->getDBMOD() | kHeaderBit));
    const CTqString variable(name);
    CTqDisplayDeviceImpl* device = m_displayDevice.get();
    if (variable == L"GRIDMODE")
    {
        const bool on = programDrawing(database)->getGRIDMODE();
        if (CTqStatusBarImpl* bar = documentImplStatusBar())
            bar->OnGRIDChanged(on);
        if (device != nullptr)
            device->Update();
        return;
    }
    if (variable == L"SNAPMODE")
    {
        const bool on = programDrawing(database)->getSNAPMODE();
        if (CTqStatusBarImpl* bar = documentImplStatusBar())
            bar->OnSNAPChanged(on);
        return;
    }
    if (variable == L"CVPORT")
    {
        if (CTqStatusBarImpl* bar = documentImplStatusBar())
            bar->UpdateButtons(this);
        if (device != nullptr)
            device->Update();
        m_userIO->Fire_EndQuiescentState();
        m_userIO->Fire_BeginQuiescentState();
    }
    else if (variable == L"LWDISPLAY")
    {
        const bool on = programDrawing(database)->getLWDISPLAY();
        if (CTqStatusBarImpl* bar = documentImplStatusBar())
            bar->OnLWTChanged(on);
        if (device != nullptr)
            device->RebuildModel();
    }
    else if (variable == L"LWDISPSCALE")
    {
        if (device != nullptr)
            device->RebuildModel();
    }
    else if (variable == L"LTSCALE")
    {
        if (database->getREGENMODE())
        {
            writeMessage("Rebuilding model.");
            if (device != nullptr)
                device->RebuildModel();
        }
        else
            writeMessage("Rebuild queued.");
    }
    else if (variable == L"DIMSTYLE")
    {
        CopyDimensionStyle(const_cast<CTqDatabase*>(programDrawing(database)));
    }
    for (const wchar_t* moving : kWorkingPlaneVariables)
    {
        if (variable == moving)
        {
            m_userIO->InvalidateWorkingPlane();
            break;
        }
    }
}

void CTqDocumentImpl::headerSysVar_TILEMODE_Changed(const OdDbDatabase* database)
{
    const CTqDatabase* drawing = programDrawing(database);
    const bool sheet = drawing->getActiveLayoutBTRId() != drawing->getModelSpaceId();
    if (CTqStatusBarImpl* bar = documentImplStatusBar())
        bar->OnMODELChanged(sheet);
}

void CTqDocumentImpl::CopyDimensionStyle(OdDbDatabase* database)
{
    OdDbObjectPtr record = database->getDIMSTYLE().safeOpenObject();
    OdSmartPtr<OdDbDimStyleTableRecord> style = OdDbDimStyleTableRecord::cast(record.get());
    if (style.isNull())
        throw OdError(eNotThatKindOfClass);
    const std::map<std::string, DimensionCopier>& copiers = dimensionCopiers();
    for (const char* variable : kDimensionVariableOrder)
    {
        const auto copier = copiers.find(variable);
        if (copier != copiers.end())
            copier->second(database, style.get());
    }
}

void CTqDocumentImpl::objectAppended(const OdDbDatabase*, const OdDbObject* object)
{
    ++m_changeCount;
    if (object != nullptr && object->isKindOf(OdDbEntity::desc()))
        m_api->GetDatabaseReactor()->CallHook(CKSXDatabaseReactor::kAppended, object->objectId());
}

void CTqDocumentImpl::objectErased(const OdDbDatabase*, const OdDbObject* object, bool erased)
{
    ++m_changeCount;
    AddModificationBits(kModifiedBit);
    if (!erased || object == nullptr || !object->isKindOf(OdDbEntity::desc()))
        return;
    const OdDbObjectId id = object->objectId();
    if (m_api->GetCurrentEntity() == id)
        m_api->SetCurrentEntity(OdDbObjectId::kNull);
    m_api->GetDatabaseReactor()->CallHook(CKSXDatabaseReactor::kErased, id);
    CTqMainSelectionSet* selection = GetTqMainSelectionSet();
    if (selection != nullptr && selection->IsMember(id))
        selection->Remove(id);
}

void CTqDocumentImpl::objectModified(const OdDbDatabase*, const OdDbObject* object)
{
    ++m_changeCount;
    if (object == nullptr || object->isErased())
        return;
    auto* drawing = dynamic_cast<CTqDatabase*>(m_database.get());
    short modified = drawing != nullptr ? drawing->getDBMOD() : 0;
    if (object->isKindOf(OdDbEntity::desc()))
    {
        if (object->isKindOf(OdDbViewport::desc()))
            modified = static_cast<short>(modified | kViewportBit);
        const OdDbObjectId id = object->objectId();
        CTqMainSelectionSet* selection = GetTqMainSelectionSet();
        if (selection != nullptr && selection->IsMember(id))
            selection->Update(id);
        m_api->SetCurrentEntity(id);
        m_api->GetDatabaseReactor()->CallHook(CKSXDatabaseReactor::kModified, id);
    }
    else if (object->isKindOf(OdDbLayerTableRecord::desc()))
    {
        if (CTqMainSelectionSet* selection = GetTqMainSelectionSet())
            selection->LayerModified(object->objectId());
    }
    modified = static_cast<short>(modified | kModifiedBit);
    if (drawing != nullptr && drawing->getDBMOD() != modified)
        drawing->setDBMOD(modified);
    if (CTqAPIImpl* api = TQAPI())
        api->ksxi_notify(9, nullptr);
}

void CTqDocumentImpl::layoutToBeDeactivated(const OdString&, const OdDbObjectId& layoutId)
{
    if (!IsOwnDrawing(layoutId))
        return;
    if (CTqMainSelectionSet* selection = GetTqMainSelectionSet())
        selection->Clear();
    if (!m_displayDevice.isNull())
        m_displayDevice->Detach();
}

void CTqDocumentImpl::layoutSwitched(const OdString& name, const OdDbObjectId& layoutId)
{
    if (!IsOwnDrawing(layoutId))
        return;
    int result = tqres::kOk;
    CTqLayoutControl::FixEmptyLayout(CTqString(name), m_database.get(), true, &result);
    if (result != tqres::kOk)
        return;
    OdDbObjectPtr opened = layoutId.openObject();
    if (!opened.isNull() && OdDbLayout::cast(opened.get()).isNull())
        throw OdError(eNotThatKindOfClass);
    m_shownLayout = opened.isNull() ? m_database->currentLayoutId() : layoutId;
    if (!m_displayDevice.isNull())
        m_displayDevice->ShowLayout(m_shownLayout);
    if (CTqUserIOContext* context = m_userIO->GetCurrentIOContext())
        context->SetWorkingPlaneComputed(false);
    if (m_displayDevice.isNull())
        return;
    m_displayDevice->OnLayoutShown(true);
    const QWidget* overall = GetOverallWindow();
    m_displayDevice->SizeViews(overall != nullptr ? overall->width() : 0,
                               overall != nullptr ? overall->height() : 0, false);
    m_displayDevice->Update();
}

void CTqDocumentImpl::layoutRenamed(const OdString& oldName, const OdString& newName,
                                    const OdDbObjectId&)
{
    std::map<CTqString, CTqString>& sheets = CTqPlotSettingsBase_sheet2plotsettings();
    const auto entry = sheets.find(CTqString(oldName));
    if (entry == sheets.end() || !CTqPlotSettingsBase_isCopyPlotSettingsEnabled())
        return;
    const CTqString settings = entry->second;
    sheets.erase(entry);
    sheets[CTqString(newName)] = settings;
    CTqPlotSettingsBase_update();
    CTqPlotSettingsBase_save();
}

CTqDocumentImpl* ACTIVE_DOCUMENTIMPL()
{
    return dynamic_cast<CTqDocumentImpl*>(ACTIVE_DOCUMENT());
}

bool IsExtentsValid(const OdDbDatabase* database)
{
    if (database == nullptr)
        return false;
    const OdGePoint3d low = database->getEXTMIN();
    const OdGePoint3d high = database->getEXTMAX();
    // A comparison with NaN is false, so such a coordinate never makes them invalid.
    return !(low.x > high.x) && !(low.y > high.y) && !(low.z > high.z);
}

CTqUserIO* CTqDocumentImpl::GetTqUserIO()
{
    return m_userIO.get();
}

OdEdUserIO* CTqDocumentImpl::userIO()
{
    return m_userIO->GetDbUserIO();
}

CTqLISP* CTqDocumentImpl::GetTqLISP() const
{
    return m_lisp->GetTqLisp();
}

CTqAPI* CTqDocumentImpl::GetTqAPI()
{
    return m_api.get();
}

CKSXWrapper* CTqDocumentImpl::GetKSXWrapper() const
{
    return dynamic_cast<CKSXWrapper*>(m_api.get());
}

OdDbDatabase* CTqDocumentImpl::GetDragSourceDatabase(const CTqString& token) const
{
    return CTqDragSessions::SourceOf(token.toQString());
}

CTqSelectionSet* CTqDocumentImpl::GetMainSelection() const
{
    return m_mainSelectionSet.get();
}
