#include "app/TqApplicationsImpl.h"

#include "app/TqAccess.h"
#include "app/TqAddOnApi.h"
#include "app/TqAppInfoImpl.h"
#include "app/TqApplication.h"
#include "app/TqBatchRun.h"
#include "app/TqStartupSwitches.h"
#include "commands/TqLISPKernelImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIGroupIterator.h"
#include "customization/TqUIImpl.h"
#include "documents/TqDatabaseImpl.h"
#include "settings/TqSettingsImpl.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqUIMenuMac.h"

#include <Tq/CTqCIP.h>
#include <Tq/CTqDatabase.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <memory>

namespace
{
const char* const kApplicationsImplContext = "CTqApplicationsImpl";

constexpr int kAllTypes = 15;
constexpr int kLispAndDll = CTqAppInfo::kTypeLisp | CTqAppInfo::kTypeDll;
constexpr int kApplicationsImplAllReasons = 63;
// Every reason but COMMAND: entries loaded on request survive a profile load.
constexpr int kStoredReasons = kApplicationsImplAllReasons & ~CTqAppInfo::kReasonCommand;

// Codes the add-ons are told when a drawing closes.
constexpr int kNotifyDocumentToBeDestroyed = 6;
constexpr int kNotifyDocumentDestroyed = 7;

struct SuffixDescription
{
    const char* suffix;
    const char* text;
};

constexpr SuffixDescription kDescriptions[] = {
    {"lsp", QT_TRANSLATE_NOOP("CTqApplicationsImpl", "Lisp file")},
    {"mnl", QT_TRANSLATE_NOOP("CTqApplicationsImpl", "Lisp file")},
    {"vlx", QT_TRANSLATE_NOOP("CTqApplicationsImpl", "Lisp file")},
    {"fas", QT_TRANSLATE_NOOP("CTqApplicationsImpl", "Lisp file")},
    {"dylib", QT_TRANSLATE_NOOP("CTqApplicationsImpl", "KSX dylib library")},
    {"tx", QT_TRANSLATE_NOOP("CTqApplicationsImpl", "TX file")},
};

// The number after "Item", so that Item10 follows Item9; other names after all items.
int itemNumber(const CTqString& name)
{
    const QString text = name.toQString();
    if (!text.startsWith(QLatin1String("Item"), Qt::CaseInsensitive))
        return -1;
    bool ok = false;
    const int number = text.mid(4).toInt(&ok);
    return ok ? number : -1;
}

CTqString drawingFileName(OdDbDatabase* database)
{
    if (auto* drawing = dynamic_cast<CTqDatabaseImpl*>(database))
    {
        if (CTqFileData* data = drawing->GetFileData())
            return data->GetFileName();
    }
    return CTqString(database->getFilename());
}

CTqString findFile(const CTqString& name, bool report)
{
    CTqSystemServices* services = GetTqSystemServices();
    return services ? services->FindFile(name, report, nullptr, 0) : CTqString(L"");
}

bool matches(int value, int mask)
{
    return (value & mask) != 0;
}
} // namespace

CTqApplicationsImpl::~CTqApplicationsImpl()
{
    if (m_recorderRegistered)
    {
        if (CTqCIP* service = GetTqCIP())
        {
            m_pluginRecorder.StopRecording();
            service->UnregisterRecorder(&m_pluginRecorder);
        }
    }
    Clear();
}

// ---- entries ----------------------------------------------------------------------------------

CTqAppInfoImpl* CTqApplicationsImpl::Add(const CTqString& name, CTqDocument*)
{
    auto* entry = new CTqAppInfoImpl(name);
    m_entries.push_back(entry);
    return entry;
}

void CTqApplicationsImpl::Remove(CTqAppInfo* entry, CTqDocument*)
{
    const auto found = std::find(m_entries.begin(), m_entries.end(), entry);
    if (found == m_entries.end())
        return;
    removeFromMapping(entry);
    delete *found;
    m_entries.erase(found);
}

void CTqApplicationsImpl::RemoveAll(int mask)
{
    std::vector<CTqAppInfoImpl*> kept;
    for (CTqAppInfoImpl* entry : m_entries)
    {
        if (matches(entry->GetLoadReasons(), mask))
        {
            removeFromMapping(entry);
            delete entry;
        }
        else
        {
            kept.push_back(entry);
        }
    }
    m_entries.swap(kept);
}

void CTqApplicationsImpl::Clear()
{
    for (CTqAppInfoImpl* entry : m_entries)
        delete entry;
    m_entries.clear();
    m_mapping.clear();
}

void CTqApplicationsImpl::GetStartupSuite(std::vector<CTqAppInfo*>& list)
{
    list.clear();
    for (CTqAppInfoImpl* entry : m_entries)
    {
        if (matches(entry->GetLoadReasons(), CTqAppInfo::kReasonStartup))
            list.push_back(entry);
    }
}

void CTqApplicationsImpl::GetApplicationsByDocument(CTqDocument* document,
                                                    std::vector<CTqAppInfo*>& list)
{
    list = m_mapping.findAppsByDoc(document);
}

void CTqApplicationsImpl::GetExtendedApiModules(std::vector<CTqAppInfo*>& list)
{
    list.clear();
    for (CTqAppInfoImpl* entry : m_entries)
    {
        if (entry->GetType() == CTqAppInfo::kTypeExtendedApi)
            list.push_back(entry);
    }
}

CTqAppInfo* CTqApplicationsImpl::FindApplication(const CTqString& name)
{
    for (CTqAppInfoImpl* entry : m_entries)
    {
        if (entry->GetFileName().equalNoCase(name))
            return entry;
    }
    const CTqString withSuffix = name + CTqString(L".TX");
    for (CTqAppInfoImpl* entry : m_entries)
    {
        if (entry->GetType() != CTqAppInfo::kTypeTx)
            continue;
        if (entry->GetAppName().equalNoCase(name) || entry->GetAppName().equalNoCase(withSuffix))
            return entry;
    }
    return nullptr;
}

int CTqApplicationsImpl::GetAppCount() const
{
    return static_cast<int>(m_entries.size());
}

CTqAppInfo* CTqApplicationsImpl::GetAppInfo(int index) const
{
    if (index < 0 || index >= GetAppCount())
        return nullptr;
    return m_entries[static_cast<std::size_t>(index)];
}

void CTqApplicationsImpl::updateMapping(CTqDocument* document, CTqAppInfo* entry)
{
    if (!m_mapping.contains(document, entry))
        m_mapping.add(document, entry);
}

// ---- loading ----------------------------------------------------------------------------------

void CTqApplicationsImpl::Uninitialize()
{
    UnloadModules(ACTIVE_DOCUMENT(), kAllTypes, kApplicationsImplAllReasons);
    m_initialized = false;
}

void CTqApplicationsImpl::LoadModules(CTqDocument* document, int typeMask, int reasonMask)
{
    if (!m_initialized)
        return;
    // Loading a LISP file may run code that changes the list: walk a copy.
    const std::vector<CTqAppInfoImpl*> entries = m_entries;
    for (CTqAppInfoImpl* entry : entries)
    {
        if (std::find(m_entries.begin(), m_entries.end(), entry) == m_entries.end())
            continue;
        if (!matches(entry->GetType(), typeMask) || !matches(entry->GetLoadReasons(), reasonMask))
            continue;
        entry->Load(document);
        updateMapping(document, entry);
    }
}

void CTqApplicationsImpl::UnloadModules(CTqDocument* document, int typeMask, int reasonMask)
{
    if (!m_initialized)
        return;
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
    {
        CTqAppInfoImpl* entry = *it;
        if (!matches(entry->GetType(), typeMask) || !matches(entry->GetLoadReasons(), reasonMask))
            continue;
        entry->Unload(document);
        m_mapping.remove(document, entry);
    }
}

void CTqApplicationsImpl::OnDocumentToBeDestroyed(CTqDocument* document)
{
    UnloadModules(document, kLispAndDll, kApplicationsImplAllReasons);
}

CTqAppInfo* CTqApplicationsImpl::LoadApplication(CTqDocument* document, const CTqString& name)
{
    CTqAppInfo* entry = FindApplication(name);
    const bool added = entry == nullptr;
    if (added)
        entry = Add(name, document);
    const bool loaded = entry->Load(document);
    updateMapping(document, entry);
    if (loaded && GetTqCIP())
    {
        if (CTqCIPPluginRecorder* recorder = GetPluginRecorder())
            recorder->OnPluginLoaded(entry);
    }
    if (added)
        entry->SetLoadReasons(CTqAppInfo::kReasonCommand);
    return entry;
}

bool CTqApplicationsImpl::UnloadApplication(CTqDocument* document, const CTqString& name)
{
    CTqAppInfo* entry = FindApplication(name);
    if (!entry)
        return false;
    const bool unloaded = entry->Unload(document);
    m_mapping.remove(document, entry);
    return unloaded;
}

CTqCIPPluginRecorder* CTqApplicationsImpl::GetPluginRecorder()
{
    CTqCIP* service = GetTqCIP();
    if (!service)
        return nullptr;
    if (!m_recorderRegistered)
    {
        service->RegisterRecorder(&m_pluginRecorder);
        m_pluginRecorder.StartRecording();
        m_recorderRegistered = true;
    }
    return &m_pluginRecorder;
}

// ---- storage ----------------------------------------------------------------------------------

bool CTqApplicationsImpl::Save(CTqSettings* settings, const CTqString& key)
{
    if (!settings)
        return true;
    settings->RemoveGroup(key);
    int number = 0;
    for (CTqAppInfoImpl* entry : m_entries)
    {
        if (entry->GetLoadReasons() == CTqAppInfo::kReasonCommand)
            continue;
        ++number;
        entry->Save(settings, key + CTqString(QStringLiteral("/Item%1").arg(number)));
    }
    return true;
}

bool CTqApplicationsImpl::Load(CTqSettings* settings, const CTqString& key)
{
    RemoveAll(kStoredReasons);
    if (settings)
    {
        std::vector<CTqString> groups = settings->GetGroups(key);
        // The saved order: the store lists Item10 before Item2.
        std::stable_sort(groups.begin(), groups.end(),
                         [](const CTqString& a, const CTqString& b)
                         {
                             const int first = itemNumber(a);
                             const int second = itemNumber(b);
                             if ((first < 0) != (second < 0))
                                 return second < 0;
                             return first < second;
                         });
        CTqDocument* active = ACTIVE_DOCUMENT();
        for (const CTqString& group : groups)
        {
            const CTqString path = key + CTqString(L"/") + group;
            CTqAppInfoImpl* entry = Add(
                CTqAppInfoImpl::ReadText(settings, path, CTqAppInfoImpl::GetAppNameKey()), active);
            entry->Load(settings, path);
            updateMapping(active, entry);
        }
    }
    LoadStartupRx(nullptr);
    return true;
}

// ---- module lists -----------------------------------------------------------------------------

void CTqApplicationsImpl::LoadStartupRx(OdDbDatabase* database)
{
    LoadModuleList(database, L"startup.rx", L"tx", CTqAppInfo::kTypeTx);
}

void CTqApplicationsImpl::LoadAcadRx(OdDbDatabase* database)
{
    LoadModuleList(database, L"acad.rx", L"arx", CTqAppInfo::kTypeExtendedApi);
}

void CTqApplicationsImpl::LoadModuleList(OdDbDatabase* database, const wchar_t* listName,
                                         const wchar_t* suffix, int type)
{
    const bool report = database != nullptr;
    const CTqString listFile = findFile(CTqString(listName), report);
    if (listFile.empty())
        return;
    QFile file(listFile.toQString());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QString moduleSuffix = QString::fromWCharArray(suffix);
    QTextStream in(&file);
    while (!in.atEnd())
    {
        QString line = in.readLine();
        if (line.trimmed().isEmpty())
            continue;
        if (QFileInfo(line).suffix().compare(moduleSuffix, Qt::CaseInsensitive) != 0)
            line += QLatin1Char('.') + moduleSuffix;
        const CTqString entryName(QFileInfo(line).fileName());
        const CTqString found = findFile(CTqString(line), report);
        if (found.empty() || FindApplication(entryName))
            continue;
        // An extended-API module is not found by its name above; reading the list
        // again must not register it twice.
        const CTqString appName = CTqAppInfoImpl::MakeAppName(entryName);
        const bool known = std::any_of(m_entries.begin(), m_entries.end(),
                                       [&](const CTqAppInfoImpl* entry) {
                                           return entry->GetType() == type &&
                                                  entry->GetAppName().equalNoCase(appName);
                                       });
        if (known)
            continue;
        CTqAppInfoImpl* entry = Add(entryName, nullptr);
        entry->SetType(type);
        entry->SetLoadReasons(CTqAppInfo::kReasonLoad);
        entry->SetFileName(found);
    }
}

// ---- per-document start-up ----------------------------------------------------------------------

CTqString CTqApplicationsImpl::LspaloadExpression(const CTqString& file)
{
    QString escaped = file.toQString();
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return CTqString(QStringLiteral("(load \"%1\")").arg(escaped));
}

CTqAppInfo* CTqApplicationsImpl::AllowedLspaload(const CTqString& value) const
{
    const QFileInfo named(value.toQString());
    const bool bare = !value.toQString().contains(QLatin1Char('/')) &&
                      !value.toQString().contains(QLatin1Char('\\'));
    const CTqString appName = CTqAppInfoImpl::MakeAppName(value);
    for (CTqAppInfoImpl* entry : m_entries)
    {
        if (entry->GetType() != CTqAppInfo::kTypeLisp ||
            matches(entry->GetLoadReasons(), CTqAppInfo::kReasonDisable))
            continue;
        if (entry->GetFileName().equalNoCase(value) ||
            (bare && entry->GetAppName().equalNoCase(appName)))
            return entry;
    }
    return nullptr;
}

void CTqApplicationsImpl::ExecuteDocumentStartup(CTqDocument* document)
{
    OdDbDatabase* database = CTqAddOnApi::DatabaseOf(document);
    if (!database)
        return;
    if (CTqLISPKernelImpl* lisp = CTqAddOnApi::LispKernelOf(document))
        lisp->RunStartup();
    LoadModules(document, CTqAppInfo::kTypeLisp, CTqAppInfo::kReasonStartup);
    if (CTqApplication* application = GetApp())
        if (CTqMainWindowImpl* window = application->GetMainFrameImpl())
            CTqUIMenuMac::instance()->installMenuShadow(window->GetMenuBarImpl());
    LoadStartupRx(database);
    LoadModules(document, CTqAppInfo::kTypeTx, CTqAppInfo::kReasonLoad);

    // The drawing names a LISP file to load. A drawing comes from anywhere: only a
    // file on the user's own add-on list is loaded, from the place the list names.
    auto* drawing = dynamic_cast<CTqDatabase*>(database);
    const CTqString lspaload = drawing ? CTqString(drawing->getLSPALOAD()) : CTqString(L"");
    if (!lspaload.empty())
    {
        if (CTqAppInfo* allowed = AllowedLspaload(lspaload))
        {
            CTqAddOnApi(document).InvokeLisp(LspaloadExpression(allowed->GetFileName()));
        }
        else if (CTqSystemServices* services = GetTqSystemServices())
        {
            services->WriteLine(
                CTqString(QCoreApplication::translate(
                              kApplicationsImplContext, "The drawing asks to load %1, which is not on your list "
                                        "of applications; it was not loaded.")
                              .arg(lspaload.toQString())),
                document);
        }
    }

    if (CTqApplication* application = GetApp())
    {
        CTqStartupSwitches& switches = application->GetStartupSwitches();
        const CTqString script = switches.GetScript();
        if (!script.empty())
        {
            switches.SetScript(CTqString(L""));
            // The path goes as an item of its own: cut from a line of text, a ";" in
            // it would act as Enter and a blank would end it.
            OdResBufPtr chain = OdResBuf::newRb(5005, OdString(L"_LOADSCRIPT"));
            chain->setNext(OdResBuf::newRb(5005, OdString(script)).get());
            chain->last()->setNext(OdResBuf::newRb(5000).get());
            CTqSystemServices::CTqExpressionParserData settings;
            settings.m_bSuppressSystemOutput = true;
            settings.m_bSuppressCommandOutput = true;
            if (CTqSystemServices* services = GetTqSystemServices())
                services->SendStringToExecute(&settings, chain);
            CTqBatchRun::ScriptLoadReturned(script.toQString());
        }
    }
    LoadMNL(document);
}

void CTqApplicationsImpl::LoadMNL(CTqDocument* document)
{
    CTqUIImpl* ui = GetTqUIImpl();
    if (!ui)
        return;
    std::unique_ptr<CTqUIGroupIterator> groups(ui->CreateGroupIterator());
    if (!groups)
        return;
    QStringList groupFiles;
    for (; !groups->Done(); groups->Next())
    {
        // A group made in memory has no file beside which a menu LISP file could lie.
        auto* group = dynamic_cast<CTqUIGroupImpl*>(groups->GetItem());
        if (group && !group->GetFileName().empty())
            groupFiles << group->GetFileName().toQString();
    }
    LoadMNL(document, groupFiles);
}

void CTqApplicationsImpl::LoadMNL(CTqDocument* document, const QStringList& groupFiles)
{
    CTqAddOnApi api(document);
    for (const QString& groupFile : groupFiles)
    {
        const QFileInfo group(groupFile);
        const QString base = group.fileName().section(QLatin1Char('.'), 0, 0);
        const QString menuLisp = QDir::toNativeSeparators(group.path() + QLatin1Char('/') + base +
                                                          QStringLiteral(".mnl"));
        if (QFileInfo::exists(menuLisp) && api.GetTqDatabase())
            api.LoadLisp(CTqString(menuLisp));
    }
}

// ---- descriptions -----------------------------------------------------------------------------

CTqString CTqApplicationsImpl::FileDescription(const CTqString& fileName) const
{
    const QString suffix = QFileInfo(fileName.toQString()).suffix();
    for (const SuffixDescription& entry : kDescriptions)
    {
        if (suffix.compare(QLatin1String(entry.suffix), Qt::CaseInsensitive) == 0)
            return CTqString(QCoreApplication::translate(kApplicationsImplContext, entry.text));
    }
    return CTqString(L"");
}

CTqString CTqApplicationsImpl::FormatsFilterString() const
{
    return CTqString(QCoreApplication::translate(kApplicationsImplContext, "Lisp Files (*.lsp *.mnl)") +
                     QStringLiteral("&*.lsp;*.mnl&&"));
}

CTqString CTqApplicationsImpl::DefaultFormat() const
{
    return CTqString(L"lsp");
}

// ---- events -----------------------------------------------------------------------------------

void CTqApplicationsImpl::ForEachOpenDocument(void (CTqApplicationsImpl::*action)(CTqDocument*, int,
                                                                                  int),
                                              int typeMask, int reasonMask)
{
    CTqDocumentManager* manager = TqDocumentManager();
    if (!manager)
        return;
    const unsigned short count = manager->GetDocumentCount();
    for (unsigned short index = 0; index < count; ++index)
    {
        if (CTqDocument* document = manager->GetDocumentByIndex(index))
            (this->*action)(document, typeMask, reasonMask);
    }
}

void CTqApplicationsImpl::currentProfileWillChange(const CTqString&)
{
    ForEachOpenDocument(&CTqApplicationsImpl::UnloadModules, kAllTypes, CTqAppInfo::kReasonStartup);
}

void CTqApplicationsImpl::currentProfileChanged(const CTqString&)
{
    ForEachOpenDocument(&CTqApplicationsImpl::LoadModules, kAllTypes, CTqAppInfo::kReasonStartup);
}

void CTqApplicationsImpl::currentProfileWillBeReset(const CTqString&)
{
    ForEachOpenDocument(&CTqApplicationsImpl::UnloadModules, kAllTypes, CTqAppInfo::kReasonStartup);
}

void CTqApplicationsImpl::currentProfileReset(const CTqString&)
{
    ForEachOpenDocument(&CTqApplicationsImpl::LoadModules, kAllTypes, CTqAppInfo::kReasonStartup);
}

void CTqApplicationsImpl::currentProfileWillBeSaved(const CTqString&, CTqSettings* settings)
{
    Save(settings, GetKeyName());
}

void CTqApplicationsImpl::currentProfileWillBeLoaded(const CTqString&, CTqSettings* settings)
{
    Load(settings, GetKeyName());
}

void CTqApplicationsImpl::DocumentToBeDestroyed(CTqDocument* document)
{
    CTqAddOnApi api(document);
    OdDbDatabase* database = CTqAddOnApi::DatabaseOf(document);
    if (api.IsValid() && database)
        api.Notify(kNotifyDocumentToBeDestroyed, drawingFileName(database));
    OnDocumentToBeDestroyed(document);
}

void CTqApplicationsImpl::DocumentDestroyed(CTqDocument* document, const CTqString& fileName)
{
    removeFromMapping(document);
    CTqAddOnApi(document).Notify(kNotifyDocumentDestroyed, fileName);
}
