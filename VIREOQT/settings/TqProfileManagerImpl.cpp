#include "settings/TqProfileManagerImpl.h"

#include "app/TqOutOfMemory.h"

#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManagerReactor.h"
#include "settings/TqSettingsImpl.h"

#include "app/TqApplication.h"
#include "customization/TqUIImpl.h"
#include "app/TqStartupSwitches.h"
#include "app/TqSystemFilesImpl.h"
#include "sysvars/TqHostAppVariables.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqMessageBox.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdEditorImpl.h>
#include <OdRoot/OdError.h>

#include <new>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>

const CTqProfileManagerImpl::Paths CTqProfileManagerImpl::s_Paths = {
    L".xml", L"profile_fixed", L"profile", L"Profiles", L"_copy"};

namespace
{
const char* const kProfileManagerImplContext = "CTqProfileManagerImpl";
const char* const kUnnamedProfile =
    QT_TRANSLATE_NOOP("CTqProfileManagerImpl", "<<unnamed profile>>");

using Notify = void (*)(CTqProfileManagerReactor&, const CTqString&, CTqSettings*);

// The reactor operation of each event, in event order.
const std::array<Notify, 14> kNotifications = {
    [](CTqProfileManagerReactor& r, const CTqString& n, CTqSettings*)
    { r.currentProfileChanged(n); },
    [](CTqProfileManagerReactor& r, const CTqString& n, CTqSettings*) { r.currentProfileReset(n); },
    [](CTqProfileManagerReactor& r, const CTqString& n, CTqSettings*) { r.currentProfileSaved(n); },
    [](CTqProfileManagerReactor& r, const CTqString& n, CTqSettings*)
    { r.currentProfileLoaded(n); },
    [](CTqProfileManagerReactor& r, const CTqString& n, CTqSettings*)
    { r.currentProfileWillBeReset(n); },
    [](CTqProfileManagerReactor& r, const CTqString& n, CTqSettings* s)
    { r.currentProfileWillBeSaved(n, s); },
    [](CTqProfileManagerReactor& r, const CTqString& n, CTqSettings* s)
    { r.currentProfileWillBeLoaded(n, s); },
    [](CTqProfileManagerReactor& r, const CTqString& n, CTqSettings*)
    { r.currentProfileWillChange(n); },
    [](CTqProfileManagerReactor& r, const CTqString& n, CTqSettings*) { r.profileReset(n); },
    [](CTqProfileManagerReactor& r, const CTqString& n, CTqSettings*) { r.profileSaved(n); },
    [](CTqProfileManagerReactor& r, const CTqString& n, CTqSettings*) { r.profileLoaded(n); },
    [](CTqProfileManagerReactor& r, const CTqString& n, CTqSettings* s)
    { r.profileWillBeSaved(n, s); },
    [](CTqProfileManagerReactor& r, const CTqString& n, CTqSettings* s)
    { r.profileWillBeLoaded(n, s); },
    [](CTqProfileManagerReactor& r, const CTqString& n, CTqSettings*) { r.profileWillReset(n); },
};

CTqString ResolveStoreFile(QSettings::Scope scope, const CTqString& name, bool backup)
{
    return CTqProfileManagerImpl::GetFileName(scope, name, backup);
}

// Writes a whole file; false when it cannot be opened or written.
bool WriteWholeFile(const QByteArray& content, const QString& target)
{
    QSaveFile out(target);
    return out.open(QIODevice::WriteOnly) && out.write(content) == content.size() && out.commit();
}

bool IsSettingsFile(const QByteArray& content)
{
    QBuffer buffer;
    buffer.setData(content);
    QSettings::SettingsMap map;
    return buffer.open(QIODevice::ReadOnly) && CTqSettingsImpl::ReadXmlFile(buffer, map);
}
} // namespace

CTqProfileManagerImpl::CTqProfileManagerImpl()
{
    CTqSettingsImpl::SetFileNameResolver(&ResolveStoreFile);
}

CTqProfileManagerImpl::~CTqProfileManagerImpl()
{
    UnregisterRecentFiles();
    m_current = nullptr;
    m_profiles.clear();
    m_fixed.reset();
    CTqSettingsImpl::SetFileNameResolver(nullptr);
}

CTqProfileManagerImpl* CTqProfileManagerImpl::FromServices()
{
    CTqSystemServices* services = GetTqSystemServices();
    return services ? dynamic_cast<CTqProfileManagerImpl*>(services->GetTqProfileManager())
                    : nullptr;
}

CTqSettingsImpl* CTqProfileManagerImpl::CurrentSettings()
{
    const CTqProfileManagerImpl* manager = FromServices();
    CTqProfileImpl* profile = manager != nullptr ? manager->GetCurrentProfile() : nullptr;
    return profile != nullptr ? profile->GetSettingsImpl() : nullptr;
}

unsigned int CTqProfileManagerImpl::ProfileListNames(OdArray<CTqString>& names)
{
    const auto count = static_cast<unsigned int>(m_profiles.size());
    names.resize(count);
    for (unsigned int i = 0; i < count; ++i)
        names[i] = m_profiles[i]->GetName();
    return count;
}

CTqProfile* CTqProfileManagerImpl::ProfileGetCurrent()
{
    return m_current;
}

CTqProfile* CTqProfileManagerImpl::ProfileGetFixed()
{
    return m_fixed.get();
}

CTqProfile* CTqProfileManagerImpl::ProfileGet(const CTqString& name)
{
    return GetProfile(name);
}

void CTqProfileManagerImpl::addReactor(CTqProfileManagerReactor* reactor)
{
    if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
        m_reactors.push_back(reactor);
}

void CTqProfileManagerImpl::removeReactor(CTqProfileManagerReactor* reactor)
{
    std::erase(m_reactors, reactor);
}

int CTqProfileManagerImpl::FireEvent(_ReactorEvent event, const CTqString& name,
                                     CTqSettingsImpl* settings)
{
    // The application-wide variables follow the current profile, before anyone hears.
    if (CTqHostAppVariables* host = CTqHostAppVariables::FromServices())
    {
        if (event == kCurrentProfileWillBeLoaded)
            host->LoadVariables(settings);
        else if (event == kCurrentProfileWillBeSaved)
            host->SaveVariables(settings);
    }
    // A reactor may add or remove reactors while it is told: the walk goes over the
    // list as it was, and skips a reactor removed in the meantime.
    const std::vector<CTqProfileManagerReactor*> reactors = m_reactors;
    const Notify notify = kNotifications[static_cast<std::size_t>(event)];
    for (CTqProfileManagerReactor* reactor : reactors)
    {
        if (std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end())
            notify(*reactor, name, settings);
    }
    if ((event == kCurrentProfileChanged || event == kProfileReset) && m_current)
        m_current->GetSystemFilesImpl()->BuildPaths();
    if (event == kCurrentProfileChanged && m_current)
        m_current->LoadAliases();
    return kOk;
}

CTqString CTqProfileManagerImpl::GetInvariantName(const CTqString& name) const
{
    if (name == CTqString(QCoreApplication::translate(kProfileManagerImplContext, kUnnamedProfile)))
        return CTqString(kUnnamedProfile);
    return name;
}

CTqProfileImpl* CTqProfileManagerImpl::GetProfile(const CTqString& name) const
{
    if (CTqProfileImpl* listed = GetListedProfile(name))
        return listed;
    if (m_fixed && m_fixed->GetName().equalNoCase(GetInvariantName(name)))
        return m_fixed.get();
    return nullptr;
}

CTqProfileImpl* CTqProfileManagerImpl::GetListedProfile(const CTqString& name) const
{
    const CTqString invariant = GetInvariantName(name);
    for (const auto& profile : m_profiles)
    {
        if (profile->GetName().equalNoCase(invariant))
            return profile.get();
    }
    return nullptr;
}

bool CTqProfileManagerImpl::IsFolderTaken(const CTqString& folder, const CTqProfileImpl* self) const
{
    return std::any_of(m_profiles.begin(), m_profiles.end(),
                       [&](const auto& profile)
                       {
                           const CTqSettingsImpl* store = profile->GetSettingsImpl();
                           return profile.get() != self && store &&
                                  store->GetProfileFileName() == folder;
                       });
}

CTqProfileImpl* CTqProfileManagerImpl::AddProfile(const CTqString& name)
{
    auto profile = std::make_unique<CTqProfileImpl>(CTqString(L""), false);
    profile->SetName(name);
    m_profiles.push_back(std::move(profile));
    return m_profiles.back().get();
}

bool CTqProfileManagerImpl::RemoveProfile(const CTqString& name)
{
    const CTqString invariant = GetInvariantName(name);
    const auto it =
        std::find_if(m_profiles.begin(), m_profiles.end(),
                     [&](const auto& profile) { return profile->GetName() == invariant; });
    if (it == m_profiles.end())
        return false;
    if (it->get() == m_current)
        m_current = nullptr;
    m_profiles.erase(it);
    return true;
}

void CTqProfileManagerImpl::ReportSetAsideFile(const CTqSettingsImpl* store,
                                               const CTqString& profileName)
{
    const QString aside = store ? store->GetSetAsideFileName().toQString() : QString();
    if (aside.isEmpty() || m_reportedFiles.contains(aside))
        return;
    m_reportedFiles.insert(aside);
    CTqMessageBox::warning(
        nullptr, QCoreApplication::translate(kProfileManagerImplContext, "Profile"),
        QCoreApplication::translate(kProfileManagerImplContext,
                                    "The settings file of the profile \"%1\" could not be read. "
                                    "It was kept as \"%2\", and the profile starts with its "
                                    "default settings.")
            .arg(profileName.toQString(), QDir::toNativeSeparators(aside)));
}

int CTqProfileManagerImpl::SaveWithNotification(CTqProfileImpl* profile)
{
    const bool current = profile == m_current;
    CTqSettingsImpl* store = profile->BeginSave();
    if (const int result = FireEvent(current ? kCurrentProfileWillBeSaved : kProfileWillBeSaved,
                                     profile->GetName(), store))
        return result;
    profile->EndSave();
    return FireEvent(current ? kCurrentProfileSaved : kProfileSaved, profile->GetName(), nullptr);
}

int CTqProfileManagerImpl::LoadWithNotification(CTqProfileImpl* profile)
{
    const bool current = profile == m_current;
    CTqSettingsImpl* store = profile->BeginLoad();
    ReportSetAsideFile(store, profile->GetName());
    if (const int result = FireEvent(current ? kCurrentProfileWillBeLoaded : kProfileWillBeLoaded,
                                     profile->GetName(), store))
        return result;
    profile->EndLoad();
    return FireEvent(current ? kCurrentProfileLoaded : kProfileLoaded, profile->GetName(), nullptr);
}

int CTqProfileManagerImpl::ProfileSetCurrent(const CTqString& name)
{
    CTqProfileImpl* profile = GetProfile(name);
    return profile ? ProfileSetCurrent(profile) : kNotApplicable;
}

int CTqProfileManagerImpl::ProfileSetCurrent(CTqProfileImpl* profile)
{
    const bool hadCurrent = m_current != nullptr;
    CTqString oldMenuFile(L"");
    CTqString newMenuFile(L"");
    if (m_current)
    {
        const CTqString name = m_current->GetName();
        CTqSettingsImpl* store = m_current->BeginSave();
        if (const int result = FireEvent(kCurrentProfileWillBeSaved, name, store))
            return result;
        oldMenuFile = m_current->GetSystemFilesImpl()->GetMenuFile();
        m_current->EndSave();
        if (const int result = FireEvent(kCurrentProfileSaved, name, nullptr))
            return result;
        if (const int result = FireEvent(kCurrentProfileWillChange, name, nullptr))
            return result;
    }
    m_current = profile;
    if (!profile)
        return kOk;
    newMenuFile = profile->GetSystemFilesImpl()->GetMenuFile();
    if (const int result = LoadWithNotification(profile))
        return result;
    if (const int result = FireEvent(kCurrentProfileChanged, profile->GetName(), nullptr))
        return result;
    // Another main customisation file: the interface is rebuilt from it.
    if (!oldMenuFile.empty() && !newMenuFile.empty() && oldMenuFile != newMenuFile)
    {
        if (CTqUIImpl* ui = GetTqUIImpl())
            ui->Update(true);
    }
    if (hadCurrent)
        profile->GetPreferencesImpl()->Apply();
    return kOk;
}

int CTqProfileManagerImpl::ProfileSave(const CTqString& name)
{
    CTqProfileImpl* profile = GetProfile(name);
    if (!profile)
        return kNoSuchProfile;
    SaveWithNotification(profile);
    return kOk;
}

int CTqProfileManagerImpl::ProfileExport(const CTqString& name, const CTqString& file)
{
    CTqProfileImpl* profile = GetProfile(name);
    if (!profile)
        return kInvalidInput;
    SaveWithNotification(profile);
    if (file.empty())
        return kNoFileName;
    // The store writes lazily: the file on disk must hold what was just saved.
    if (CTqSettingsImpl* store = profile->GetSettingsImpl())
        store->Flush();
    QFile source(profile->GetFileName(false).toQString());
    if (!source.open(QIODevice::ReadOnly) || !WriteWholeFile(source.readAll(), file.toQString()))
        return kCantOpenFile;
    return kOk;
}

int CTqProfileManagerImpl::ProfileImport(const CTqString& name, const CTqString& file,
                                         const CTqString& description, bool importPathInfo)
{
    CTqProfileImpl* profile = GetListedProfile(name);
    if (profile && profile == m_current)
        return kProfileIsCurrent;
    // A listed profile takes the file in its own folder, whatever the case of the name.
    const CTqString folder = profile && profile->GetSettingsImpl()
                                 ? profile->GetSettingsImpl()->GetProfileFileName()
                                 : GetFileName(name);
    // Another profile's folder is never written over.
    if (IsFolderTaken(folder, profile))
        return kCantOpenFile;
    QFile source(file.toQString());
    if (!source.open(QIODevice::ReadOnly))
        return kCantOpenFile;
    // A file that is no settings file would replace the profile's settings by nothing.
    const QByteArray content = source.readAll();
    if (!IsSettingsFile(content))
        return kCantOpenFile;

    const QString profiles = GetPath(QSettings::UserScope, true).toQString();
    const bool folderExisted = !profiles.isEmpty() && QDir(profiles).exists(folder.toQString());
    const QString target = GetFileName(QSettings::UserScope, folder, false).toQString();
    if (profile && profile->GetSettingsImpl())
        profile->GetSettingsImpl()->Flush();
    if (target.isEmpty() || !WriteWholeFile(content, target))
    {
        if (!folderExisted && !profiles.isEmpty())
            QDir(profiles).rmdir(folder.toQString());
        return kCantOpenFile;
    }

    std::unique_ptr<CTqProfileImpl> added;
    if (!profile)
    {
        added = std::make_unique<CTqProfileImpl>(CTqString(L""), false);
        profile = added.get();
    }
    profile->SetName(name);
    profile->SetIsImportPathInfo(importPathInfo);
    LoadWithNotification(profile);
    profile->SetName(name);
    profile->SetDescription(description);
    profile->GetSystemFilesImpl()->BuildPaths();
    profile->SaveToCopy();
    SaveWithNotification(profile);
    if (added)
        m_profiles.push_back(std::move(added));
    return kOk;
}

int CTqProfileManagerImpl::ProfileDelete(const CTqString& name)
{
    CTqProfileImpl* profile = GetProfile(name);
    if (!profile)
        return kNoSuchProfile;
    if (profile == m_current)
        return kProfileIsCurrent;
    // Only a listed profile of exactly this name is deleted; nothing else changes when
    // there is none.
    const CTqString invariant = GetInvariantName(name);
    const auto it =
        std::find_if(m_profiles.begin(), m_profiles.end(),
                     [&](const auto& listed) { return listed->GetName() == invariant; });
    if (it == m_profiles.end())
        return kNotApplicable;
    if (it->get() == m_current)
        return kProfileIsCurrent;
    // A profile whose files stay on disk stays listed, as it will be at the next start.
    if (!(*it)->Delete())
        return kProfileOperationFailed;
    RemoveProfile(invariant);
    return kOk;
}

int CTqProfileManagerImpl::ProfileReset(const CTqString& name)
{
    CTqProfileImpl* profile = GetProfile(name);
    if (!profile)
        return kNoSuchProfile;
    const bool current = profile == m_current;
    if (const int result =
            FireEvent(current ? kCurrentProfileWillBeReset : kProfileWillReset, name, nullptr))
        return result;
    if (!profile->Reset())
        return kProfileOperationFailed;
    return FireEvent(current ? kCurrentProfileReset : kProfileReset, name,
                     profile->GetSettingsImpl());
}

int CTqProfileManagerImpl::ProfileCopy(const CTqString& newName, const CTqString& sourceName,
                                       const CTqString& description)
{
    CTqProfileImpl* source = GetListedProfile(sourceName);
    if (!source)
        return kNoSuchProfile;
    CTqProfileImpl* target = GetListedProfile(newName);
    if (target && target == m_current)
    {
        if (!newName.equalNoCase(sourceName))
            return kProfileIsCurrent;
        target->SetDescription(description);
    }
    if (!target)
    {
        // Two names that clean to one folder would share (and overwrite) its files.
        if (IsFolderTaken(GetFileName(newName), nullptr))
            return kProfileOperationFailed;
        target = AddProfile(newName);
    }
    SaveWithNotification(source);
    if (!target->CopyFrom(source))
        return kProfileOperationFailed;
    target->SetName(newName);
    target->SetDescription(description);
    SaveWithNotification(target);
    return kOk;
}

int CTqProfileManagerImpl::ProfileRename(const CTqString& newName, const CTqString& oldName,
                                         const CTqString& description)
{
    CTqProfileImpl* const current = m_current;
    CTqProfileImpl* const old = GetProfile(oldName);
    const CTqString invariantNewName = GetInvariantName(newName);
    if (const int result = ProfileCopy(invariantNewName, oldName, description))
        return result;
    if (old && old == current)
        ProfileSetCurrent(invariantNewName);
    if (newName.equalNoCase(oldName))
        return kOk;
    return ProfileDelete(oldName);
}

void CTqProfileManagerImpl::RegisterRecentFiles()
{
    CTqRecentFilesImpl* recent = m_fixed ? m_fixed->GetRecentFilesImpl() : nullptr;
    if (!recent)
        return;
    UnregisterRecentFiles();
    CTqSystemServices* services = GetTqSystemServices();
    m_recentFilesManager = services ? services->GetTqDocumentManager() : nullptr;
    if (m_recentFilesManager)
        m_recentFilesManager->AddReactor(recent);
    try
    {
        if (OdEditorImplPtr editor = odedEditor(); !editor.isNull())
        {
            editor->addReactor(static_cast<OdEditorReactor*>(recent));
            m_recentFilesOnEditor = true;
        }
    }
    catch (const OdError&)
    {
        // No editor of the CAD library: saves are not heard, openings still are.
    }
}

void CTqProfileManagerImpl::UnregisterRecentFiles()
{
    CTqRecentFilesImpl* recent = m_fixed ? m_fixed->GetRecentFilesImpl() : nullptr;
    if (m_recentFilesManager && recent)
        m_recentFilesManager->RemoveReactor(recent);
    m_recentFilesManager = nullptr;
    if (m_recentFilesOnEditor && recent)
    {
        try
        {
            if (OdEditorImplPtr editor = odedEditor(); !editor.isNull())
                editor->removeReactor(static_cast<OdEditorReactor*>(recent));
        }
        catch (const OdError&)
        {
            // The editor is gone with the CAD library, and its reactors with it.
        }
    }
    m_recentFilesOnEditor = false;
}

void CTqProfileManagerImpl::OnDWGDirectUninitialized()
{
    // Writing the settings and the recent files is given up when memory runs out
    // (after a LISP program took it all): the stop itself goes on.
    if (m_fixed)
    {
        try
        {
            CTqSettingsImpl* store = m_fixed->BeginSave();
            UnregisterRecentFiles();
            FireEvent(kProfileWillBeSaved, CTqString(L""), store);
            FireEvent(kProfileSaved, CTqString(L""), nullptr);
            m_fixed->EndSave();
        }
        catch (const std::bad_alloc&)
        {
            UnregisterRecentFiles();
            CTqOutOfMemory::Report("the settings and the recent files were not saved");
        }
    }
    ProfileSetCurrent(static_cast<CTqProfileImpl*>(nullptr));
    m_fixed.reset();
    for (auto& profile : m_profiles)
    {
        try
        {
            CTqSettingsImpl* store = profile->BeginSave();
            FireEvent(kProfileWillBeSaved, profile->GetName(), store);
            FireEvent(kProfileSaved, profile->GetName(), nullptr);
            profile->EndSave();
        }
        catch (const std::bad_alloc&)
        {
            CTqOutOfMemory::Report("a profile's settings were not saved");
        }
        profile.reset();
    }
    m_profiles.clear();
    CTqSettingsImpl::OnDestroy();
}

CTqString CTqProfileManagerImpl::GetFileName(const CTqString& name)
{
    QString folder = name.toQString();
    for (const QChar ch : QStringLiteral("\\/:*?\"<>|"))
        folder.replace(ch, QLatin1Char('_'));
    // "." and ".." would name the profiles folder itself or its parent.
    if (folder.startsWith(QLatin1Char('.')))
        folder[0] = QLatin1Char('_');
    if (folder.isEmpty())
        folder = QStringLiteral("_");
    return CTqString(folder);
}

CTqString CTqProfileManagerImpl::GetPath(QSettings::Scope scope, bool create)
{
    const CTqString version =
        CTqSystemFilesImpl::GetPath(CTqSystemFilesImpl::kUserDataPath, true, create, false);
    if (version.empty() || scope == QSettings::SystemScope)
        return version;
    const QDir folder(version.toQString());
    const QString profiles = QString::fromWCharArray(s_Paths.folderName);
    if (folder.exists(profiles) || (create && folder.mkdir(profiles)))
        return CTqString(QDir::toNativeSeparators(folder.filePath(profiles)));
    return CTqString(L"");
}

CTqString CTqProfileManagerImpl::GetFileName(QSettings::Scope scope, const CTqString& name,
                                             bool backup)
{
    // A name with a folder in it is the settings file itself (a profile opened on a
    // file): it never becomes a profile folder, not even when the file is missing.
    if (QDir::fromNativeSeparators(name.toQString()).contains(QLatin1Char('/')))
        return name;
    const QString folder = GetPath(scope, true).toQString();
    if (folder.isEmpty())
        return CTqString(L"");
    const QString suffix = (backup ? QString::fromWCharArray(s_Paths.copySuffix) : QString()) +
                           QString::fromWCharArray(s_Paths.extension);
    if (name.empty())
        return CTqString(QDir::toNativeSeparators(
            QDir(folder).filePath(QString::fromWCharArray(s_Paths.fixedBaseName) + suffix)));
    const QDir profiles(folder);
    if (!profiles.exists(name.toQString()) && !profiles.mkdir(name.toQString()))
        return CTqString(L"");
    return CTqString(QDir::toNativeSeparators(
        QDir(profiles.filePath(name.toQString()))
            .filePath(QString::fromWCharArray(s_Paths.profileBaseName) + suffix)));
}

CTqString CTqProfileManagerImpl::GetUserDataPath(const CTqString& version,
                                                 const CTqString& sub) const
{
    const QString root =
        CTqSystemFilesImpl::GetPath(CTqSystemFilesImpl::kUserDataPath, false, false, false)
            .toQString();
    return CTqString(QDir::toNativeSeparators(QDir::cleanPath(
        root + QLatin1Char('/') + version.toQString() + QLatin1Char('/') + sub.toQString())));
}

// Start-up --------------------------------------------------------------------------

namespace
{
// Leading blanks and a sign allowed, digits up to the first other character, none: 0.
int VersionPart(const QString& part)
{
    const QString text = part.trimmed();
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    qint64 value = 0;
    for (; i < text.size() && text[i].isDigit() && value <= INT_MAX; ++i)
        value = value * 10 + text[i].digitValue();
    value = std::min<qint64>(value, INT_MAX);
    return int(negative ? -value : value);
}

// Folders only, "." and ".." left out.
QStringList ProfileManagerImplSubFolders(const QString& folder, QDir::SortFlags sort)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, sort);
}
} // namespace

bool CompareVersion(const CTqString& a, const CTqString& b)
{
    // An empty version has no part at all.
    const QStringList first = a.toQString().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    const QStringList second = b.toQString().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < std::min(first.size(), second.size()); ++i)
    {
        const int x = VersionPart(first[i]);
        const int y = VersionPart(second[i]);
        if (x != y)
            return x > y;
    }
    return false;
}

QString CTqProfileManagerImpl::GetDefaultFilesPath()
{
    QString folder = CTqUtils::applicationDirPath().toQString();
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    return QDir::cleanPath(folder + QStringLiteral("/../Default Files/"));
}

bool CTqProfileManagerImpl::SetCurrentUserVersion(CTqString& found)
{
    const QString versionFile = GetDefaultFilesPath() + QStringLiteral("/version.xml");
    m_userVersion = CTqString(L"");
    if (QFileInfo(versionFile).isFile())
    {
        const CTqSettingsImpl version(QSettings::SystemScope, CTqString(versionFile), false);
        m_userVersion =
            CTqString(version.Read<QString>(CTqString(L"Product"), CTqString(L"version")));
    }
    const QString root =
        CTqSystemFilesImpl::GetPath(CTqSystemFilesImpl::kUserDataPath, false, false, false)
            .toQString();
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return false;
    QDir folder(root);
    folder.setNameFilters({QStringLiteral("[0123456789]*.[0123456789]*.[0123456789]*")});
    const QStringList versions = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    bool result = versions.isEmpty();
    CTqString best(L"");
    for (const QString& name : versions)
    {
        if (best.empty())
            best = CTqString(L"0.0.0");
        if (CompareVersion(CTqString(name), best))
            best = CTqString(name);
    }
    if (!best.empty())
    {
        found = best;
        result = !best.equalNoCase(m_userVersion);
    }
    return result;
}

bool CTqProfileManagerImpl::IsPortingSupported(const CTqString& version) const
{
    return QFileInfo::exists(GetUserDataPath(version, CTqString(s_Paths.folderName)).toQString() +
                             QStringLiteral("/profile_fixed_copy.xml"));
}

void CTqProfileManagerImpl::CreateProfilesBackup(const QString& profilesFolder)
{
    const QDir folder(profilesFolder);
    QFile::copy(folder.filePath(QStringLiteral("profile_fixed.xml")),
                folder.filePath(QStringLiteral("profile_fixed_copy.xml")));
    for (const QString& name : ProfileManagerImplSubFolders(profilesFolder, QDir::Unsorted))
    {
        const QString file = QDir(folder.filePath(name)).filePath(QStringLiteral("profile.xml"));
        {
            CTqProfileImpl profile(CTqString(file), false);
            profile.SetDisplayName(CTqString(name));
            profile.BeginLoad();
            profile.EndLoad();
            profile.GetSystemFilesImpl()->BuildPaths();
            profile.BeginSave();
            profile.EndSave();
            if (CTqSettingsImpl* store = profile.GetSettingsImpl())
                store->Flush();
        }
        const QString copy =
            QDir(folder.filePath(name)).filePath(QStringLiteral("profile_copy.xml"));
        QFile::remove(copy);
        QFile::copy(file, copy);
    }
}

void CTqProfileManagerImpl::OnDWGDirectInitialized()
{
    CTqSettingsImpl::OnCreate();
    CTqString found(L"");
    const bool ok = SetCurrentUserVersion(found);
    const bool newer = CompareVersion(m_userVersion, found);
    // Without the installation's version, or without a user folder, there is no place to
    // keep profiles in: the program runs on defaults and writes no settings elsewhere.
    const QString profiles =
        m_userVersion.empty() ? QString() : GetPath(QSettings::UserScope, true).toQString();
    if (profiles.isEmpty())
    {
        CTqMessageBox::warning(
            nullptr, QCoreApplication::applicationName(),
            QCoreApplication::translate(kProfileManagerImplContext,
                                        "Profiles and settings are neither loaded nor saved in "
                                        "this run: the installation has no version file (%1) "
                                        "or the user settings folder cannot be made.")
                .arg(QDir::toNativeSeparators(GetDefaultFilesPath() +
                                              QStringLiteral("/version.xml"))),
            QMessageBox::Ok);
        return;
    }

    if (ProfileManagerImplSubFolders(profiles, QDir::NoSort).isEmpty())
    {
        CTqSystemFilesImpl::CopyFiles(GetDefaultFilesPath() + QStringLiteral("/Profiles"),
                                      profiles);
        CreateProfilesBackup(
            GetUserDataPath(m_userVersion, CTqString(s_Paths.folderName)).toQString());
    }

    const bool ported = ok && newer && IsPortingSupported(found);
    if (ported)
        PortUserChanges(found, m_userVersion);

    m_fixed = std::make_unique<CTqProfileImpl>(CTqString(L""), true);
    m_fixed->SetName(CTqString(L"fixed"));
    CTqSettingsImpl* fixedStore = m_fixed->BeginLoad();
    ReportSetAsideFile(fixedStore, m_fixed->GetName());
    const CTqString variables(L"variables");
    const CTqString currentKey(L"CPROFILE");
    CTqString wanted(fixedStore ? fixedStore->Read<QString>(variables, currentKey) : QString());

    if (m_previousUserVersion.empty())
        m_previousUserVersion = newer && !found.empty() ? found : m_userVersion;

    const QStringList folders = ProfileManagerImplSubFolders(profiles, QDir::NoSort);
    const auto rememberWanted = [&]()
    {
        if (fixedStore)
            fixedStore->Write<QString>(variables, currentKey, wanted.toQString());
    };
    if (folders.isEmpty())
    {
        AddProfile(CTqString(QCoreApplication::translate(kProfileManagerImplContext, kUnnamedProfile)));
        wanted = m_profiles.back()->GetName();
        rememberWanted();
    }
    else
    {
        for (const QString& folder : folders)
        {
            auto profile = std::make_unique<CTqProfileImpl>(CTqString(folder), false);
            const CTqString known = m_fixed->GetName(CTqString(folder.toLower()));
            if (!known.empty())
                profile->SetDisplayName(known);
            else
            {
                // Load sets the name the file keeps under "profile"/"name", if any.
                profile->SetDisplayName(CTqString(folder));
                profile->BeginLoad();
                profile->EndLoad();
            }
            m_profiles.push_back(std::move(profile));
        }
        if (wanted.empty())
        {
            wanted = m_profiles.front()->GetName();
            rememberWanted();
        }
    }
    m_fixed->EndLoad();

    // The profile named on the command line wins when it exists; one that does not is
    // named on standard error, where the switch was given.
    CTqString unknownRequest;
    if (const auto* application = dynamic_cast<CTqApplication*>(QCoreApplication::instance()))
    {
        const CTqString requested =
            const_cast<CTqApplication*>(application)->GetStartupSwitches().GetProfile();
        if (!requested.empty() && GetProfile(requested))
            wanted = requested;
        else if (!requested.empty())
            unknownRequest = requested;
    }
    if (GetListedProfile(wanted))
        ProfileSetCurrent(wanted);
    else
        ProfileSetCurrent(m_profiles.front().get());
    if (!unknownRequest.empty())
    {
        const QString note =
            QCoreApplication::translate(kProfileManagerImplContext,
                                        "There is no profile \"%1\"; the profile \"%2\" is used.")
                .arg(unknownRequest.toQString(),
                     m_current ? m_current->GetName().toQString() : QString());
        std::fprintf(stderr, "%s\n", note.toLocal8Bit().constData());
        std::fflush(stderr);
    }

    if (ported && m_current)
        m_current->GetPreferencesImpl()->OpenSave()->SetForceOpenWithCodepage(1);
    if (m_current)
        m_current->GetSystemFilesImpl()->PostBuildPaths();
    for (const auto& profile : m_profiles)
    {
        if (profile.get() != m_current)
            LoadWithNotification(profile.get());
    }

    RegisterRecentFiles();

    if (ok && IsPortingSupported(found) && m_current)
    {
        m_current->GetPreferencesImpl()->System()->SetCheckBackBufferIssues(true);
        if (CTqHostAppVariables* host = CTqHostAppVariables::FromServices())
            host->setRENDERENGINE(2);
    }
}
