#include "documents/TqDocumentImpl.h"

#include "app/TqDocumentBridge.h"
#include "commands/TqScriptEngineImpl.h"
#include "documents/TqDocumentImplClass.h"
#include "documents/TqDocumentManagerImpl.h"
#include "input/TqUserIOImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesSystem.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include "ui/TqDocumentWindow.h"

#include <Tq/CTqCommand.h>
#include <Tq/CTqDatabase.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdRxDictionary.h>

#include <QApplication>
#include <QDir>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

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
    CTqSystemServices* services = GetTqSystemServices();
    CTqProfileManager* profiles = services != nullptr ? services->GetTqProfileManager() : nullptr;
    CTqProfile* profile = profiles != nullptr ? profiles->ProfileGetCurrent() : nullptr;
    CTqPreferences* preferences = profile != nullptr ? profile->GetPreferences() : nullptr;
    CTqPreferencesSystem* system = preferences != nullptr ? preferences->System() : nullptr;
    if (system == nullptr)
        return nullptr;
    storage = system->GetOutputMaxLineCount();
    return &storage;
}

CTqDocumentManagerImpl* documentManager()
{
    CTqSystemServices* services = GetTqSystemServices();
    return services != nullptr
               ? dynamic_cast<CTqDocumentManagerImpl*>(services->GetTqDocumentManager())
               : nullptr;
}

bool widgetsAvailable()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}
} // namespace

CTqDocumentImpl::CTqDocumentImpl(short number)
    : m_number(number), m_userIO(std::make_unique<CTqUserIOImpl>(this)),
      m_output(std::make_unique<QTextDocument>()),
      m_scriptEngine(std::make_unique<CTqScriptEngineImpl>(this))
{
    m_userIO->AddInputContextReactor(this);
    if (widgetsAvailable())
        m_window = new CTqDocumentWindow(this);
    int lines = 0;
    m_output->setMaximumBlockCount(OutputCapacity(preferredOutputLines(lines)));
    // Deferred deletions are left to the event loop: forcing them here would delete
    // windows of documents that a caller higher up is still closing.
}

CTqDocumentImpl::~CTqDocumentImpl()
{
    m_scriptEngine.reset();
    if (m_window)
        m_window->deleteLater();
    m_window = nullptr;
    if (IsDatabaseAttached())
        DetachDatabase();
    m_userIO->RemoveInputContextReactor(this);
    Clear();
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

void CTqDocumentImpl::OnCreate() {}

void CTqDocumentImpl::AttachDatabase(const OdDbDatabasePtr& database)
{
    DetachDatabase();
    if (database.isNull())
        return;
    m_database = database;
    if (auto* drawing = dynamic_cast<CTqDatabase*>(m_database.get()))
        drawing->setDBMOD(0);
    CTqDocumentManagerImpl* manager = documentManager();
    if (manager != nullptr && manager->GetTqDocument(m_database.get()) == this)
        manager->Fire_DatabaseAttached(this);
}

void CTqDocumentImpl::DetachDatabase()
{
    if (m_database.isNull())
        return;
    CTqDocumentManagerImpl* manager = documentManager();
    if (manager != nullptr && manager->GetTqDocument(m_database.get()) == this)
        manager->Fire_DatabaseDetached(this);
    m_database = OdDbDatabasePtr();
}

void CTqDocumentImpl::OnDestroy()
{
    SetMultipleActive(false);
    if (auto* drawing = dynamic_cast<CTqDatabase*>(m_database.get()))
    {
        CTqDocumentBridge* bridge = GetTqDocumentBridge();
        const QString path =
            QDir::toNativeSeparators(CTqString(drawing->getLOGFILENAME()).toQString());
        if (bridge != nullptr && !path.isEmpty())
            bridge->SaveHistory(this, CTqString(path));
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
