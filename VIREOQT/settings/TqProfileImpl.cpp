#include "settings/TqProfileImpl.h"

#include "app/TqSystemFilesImpl.h"
#include "customization/TqUIImpl.h"

#include "settings/TqProfileManagerImpl.h"
#include "settings/TqProfileStorageImpl.h"
#include "settings/TqSettingsImpl.h"
#include "settings/TqXmlDocumentReader.h"
#include "sysvars/TqHostAppVariables.h"

#include <OdRoot/OdResBuf.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringList>
#include <QTextStream>

namespace
{
const CTqString kProfileGroup(L"profile");
const CTqString kNameKey(L"name");
const CTqString kDescriptionKey(L"description");
const CTqString kProfileNamesGroup(L"profile_names");
const CTqString kVariablesGroup(L"variables");
const CTqString kCurrentProfileKey(L"CPROFILE");
const CTqString kVersionGroup(L"version");
const CTqString kPreviousVersionKey(L"prev_user_version");
const CTqString kWorkspaceGroup(L"Current Workspace");
const CTqString kWorkspaceKey(L"Workspace Name");
const CTqString kFilesGroup(L"files");
const CTqString kUsageGroup(L"cip");

// Usage-report settings that follow a profile into its own file, with their value class.
struct UsageSetting
{
    const wchar_t* key;
    CTqSettings::ValueType type;
};
const UsageSetting kUsageSettings[] = {
    {L"CIPCONTROL", CTqSettings::kTypeInt32},
    {L"CIPCONFIRM", CTqSettings::kTypeInt32},
    {L"CIPBUILDS", CTqSettings::kTypeText},
    {L"CIPGUID", CTqSettings::kTypeText},
};

const QString kMatrixToolbars = QStringLiteral("preferences_matrixtoolbar/toolbars");

bool ReadMap(const QString& fileName, QSettings::SettingsMap& map)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) && CTqSettingsImpl::ReadXmlFile(file, map);
}

bool WriteMap(const QString& fileName, const QSettings::SettingsMap& map)
{
    QSaveFile file(fileName);
    return file.open(QIODevice::WriteOnly) && CTqSettingsImpl::WriteXmlFile(file, map) &&
           file.commit();
}

// Folder names of the name table in the form the settings file keeps them (lower case),
// so that a folder has one entry whether it was named in this run or read back.
CTqString ProfileImplFolded(const CTqString& folderName)
{
    return CTqString(folderName.toQString().toLower());
}

// A file that holds something but does not parse as a settings file.
bool IsUnreadable(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.readAll().trimmed().isEmpty())
        return false;
    QSettings::SettingsMap map;
    file.seek(0);
    return !CTqSettingsImpl::ReadXmlFile(file, map);
}
} // namespace

CTqProfileImpl::CTqProfileImpl(const CTqString& name, bool fixed) : m_fixed(fixed)
{
    if (fixed || !name.empty())
        CreateStores(name);
}

CTqProfileImpl::~CTqProfileImpl() = default;

void CTqProfileImpl::CreateStores(const CTqString& name)
{
    m_main = std::make_unique<CTqSettingsImpl>(QSettings::UserScope, name, false);
    m_backup = std::make_unique<CTqSettingsImpl>(QSettings::UserScope, name, true);
}

CTqSettings* CTqProfileImpl::GetSettings()
{
    return m_main.get();
}

CTqProfileStorage* CTqProfileImpl::GetStorage(bool create)
{
    return GetStorageImpl(create);
}

CTqProfileStorageImpl* CTqProfileImpl::GetStorageImpl(bool create)
{
    if (!m_storage && create)
        m_storage = std::make_unique<CTqProfileStorageImpl>();
    return m_storage.get();
}

CTqRecentFiles* CTqProfileImpl::GetRecentFiles()
{
    return GetRecentFilesImpl();
}

void CTqProfileImpl::SetName(const CTqString& folderName, const CTqString& displayName)
{
    m_profileNames[ProfileImplFolded(folderName)] = displayName;
}

CTqString CTqProfileImpl::GetName(const CTqString& folderName) const
{
    const auto it = m_profileNames.find(ProfileImplFolded(folderName));
    return it == m_profileNames.end() ? CTqString(L"") : it->second;
}

void CTqProfileImpl::RemoveProfileName(const CTqString& folderName)
{
    m_profileNames.erase(ProfileImplFolded(folderName));
}

void CTqProfileImpl::SetName(const CTqString& displayName)
{
    CTqString folder = CTqProfileManagerImpl::GetFileName(displayName);
    // A change of letter case only keeps the folder: on a case-sensitive file system a
    // new folder would leave the old one behind as a second profile.
    if (m_main && !m_fixed && m_main->GetProfileFileName().equalNoCase(folder))
        folder = m_main->GetProfileFileName();
    m_main.reset();
    m_backup.reset();
    m_storage.reset();
    CreateStores(m_fixed ? CTqString(L"") : folder);
    m_name = displayName;
    if (m_fixed)
        return;
    CTqProfileManagerImpl* manager = CTqProfileManagerImpl::FromServices();
    if (auto* fixed = manager ? manager->GetFixedProfile() : nullptr)
        fixed->SetName(folder, displayName);
}

CTqSettingsImpl* CTqProfileImpl::BeginLoad()
{
    Load(m_main.get());
    return m_main.get();
}

CTqSettingsImpl* CTqProfileImpl::BeginSave()
{
    Save(m_main.get());
    if (!m_fixed && m_backup && !QFileInfo::exists(GetFileName(true).toQString()))
    {
        Save(m_backup.get());
        // The baseline is written once: the file must exist before the next save asks.
        m_backup->Flush();
    }
    return m_main.get();
}

void CTqProfileImpl::Save(CTqSettingsImpl* store)
{
    if (!store)
        return;
    store->Write<QString>(kProfileGroup, kDescriptionKey, m_description.toQString());
    store->Write<QString>(kProfileGroup, kNameKey, m_name.toQString());
    CTqProfileManagerImpl* manager = CTqProfileManagerImpl::FromServices();
    if (m_fixed)
    {
        // The group is rewritten whole, so that a removed name stays removed.
        store->RemoveGroup(kProfileNamesGroup);
        for (const auto& [folder, display] : m_profileNames)
            store->Write<QString>(kProfileNamesGroup, folder, display.toQString());
        m_recentFiles.Save(store);
        // Without a current profile the stored name stays as it is.
        if (CTqProfileImpl* current = manager ? manager->GetCurrentProfile() : nullptr)
            store->Write<QString>(kVariablesGroup, kCurrentProfileKey,
                                  current->GetName().toQString());
        if (manager)
            store->Write<QString>(kVersionGroup, kPreviousVersionKey,
                                  manager->GetPreviousUserVersion().toQString());
        return;
    }
    if (!m_currentWorkspace.empty())
        store->Write<QString>(kWorkspaceGroup, kWorkspaceKey, m_currentWorkspace.toQString());
    m_preferences.Save(store);
    m_systemFiles.Save(store);
    // Only the current profile holds the window layout.
    CTqUIImpl* ui = GetTqUIImpl();
    if (ui && manager && manager->GetCurrentProfile() == this)
    {
        ui->SaveState();
        ui->Save(store);
        ui->SaveToolBarLayout(store, m_systemFiles.GetMenuFile());
    }
}

void CTqProfileImpl::Load(CTqSettingsImpl* store)
{
    if (!store)
        return;
    if (store->HasKey(kProfileGroup, kNameKey))
    {
        const QString name = store->Read<QString>(kProfileGroup, kNameKey);
        if (!name.isEmpty())
            m_name = CTqString(name);
    }
    if (store->HasKey(kProfileGroup, kDescriptionKey))
        m_description = CTqString(store->Read<QString>(kProfileGroup, kDescriptionKey));
    if (!m_importPathInfo)
    {
        // An imported profile keeps this machine's support-file locations and workspace.
        store->RemoveGroup(kFilesGroup);
        store->RemoveGroup(kWorkspaceGroup);
        m_importPathInfo = true;
    }
    if (!m_fixed)
    {
        LoadNamed(store);
        return;
    }
    for (const CTqString& folder : store->GetKeys(kProfileNamesGroup))
        m_profileNames[folder] = CTqString(store->Read<QString>(kProfileNamesGroup, folder));
    m_recentFiles.Load(store);
    if (CTqProfileManagerImpl* manager = CTqProfileManagerImpl::FromServices())
        manager->SetPreviousUserVersion(
            CTqString(store->Read<QString>(kVersionGroup, kPreviousVersionKey)));
}

void CTqProfileImpl::LoadNamed(CTqSettingsImpl* store)
{
    if (store->HasKey(kWorkspaceGroup, kWorkspaceKey))
        m_currentWorkspace = CTqString(store->Read<QString>(kWorkspaceGroup, kWorkspaceKey));
    m_preferences.Load(store);
    m_systemFiles.Load(store);
    const CTqProfileManagerImpl* manager = CTqProfileManagerImpl::FromServices();
    CTqUIImpl* ui = GetTqUIImpl();
    if (ui && manager && manager->GetCurrentProfile() == this)
    {
        ui->Load(store);
        ui->LoadToolBarLayout(store, m_systemFiles.GetMenuFile());
        ui->RestoreState();
        ui->Update(false);
    }
    for (const UsageSetting& setting : kUsageSettings)
    {
        const CTqString key(setting.key);
        if (!m_main || !store->HasKey(kUsageGroup, key))
            continue;
        const OdResBufPtr value = store->Read(kUsageGroup, key, setting.type);
        if (setting.type == CTqSettings::kTypeInt32)
            m_main->Write<int>(kUsageGroup, key, value->getInt32());
        else
            m_main->Write<OdString>(kUsageGroup, key, value->getString());
    }
    m_systemFiles.SetAdditioinalSupportPaths(m_preferences.System()->GetAdditionalSupportPaths());
}

bool CTqProfileImpl::SaveToCopy()
{
    Save(m_backup.get());
    if (m_backup)
        m_backup->Flush();
    return true;
}

bool CTqProfileImpl::Reset()
{
    if (CTqUIImpl* ui = GetTqUIImpl())
        ui->SetCleanScreenState(false);
    Load(m_backup.get());
    return true;
}

bool CTqProfileImpl::CopyFrom(CTqProfileImpl* other)
{
    m_fixed = other->m_fixed;
    const CTqString name = m_name;
    m_storage.reset();
    Load(other->m_main.get());
    // The running application takes the source's variable values, and they go into
    // this profile's store.
    if (!m_fixed)
    {
        if (CTqHostAppVariables* host = CTqHostAppVariables::FromServices())
        {
            host->LoadVariables(other->m_main.get());
            host->SaveVariables(m_main.get());
        }
    }
    SetName(name);
    Save(m_backup.get());
    if (m_backup)
        m_backup->Flush();
    return true;
}

CTqString CTqProfileImpl::GetFileName(bool backup) const
{
    if (!m_main)
        return CTqString(L"");
    const CTqString name = m_main->GetProfileFileName();
    // A profile opened on a file (porting) uses that file for both stores, as its
    // stores do.
    if (QFileInfo(name.toQString()).isFile())
        return name;
    return CTqProfileManagerImpl::GetFileName(m_main->GetScope(), name, backup);
}

bool CTqProfileImpl::Delete()
{
    if (!m_main)
        return false;
    const QString file = GetFileName(false).toQString();
    const QString backup = GetFileName(true).toQString();
    const QString folderName = m_main->GetProfileFileName().toQString();
    const bool ownFolder = !m_fixed && m_main->GetScope() == QSettings::UserScope &&
                           !folderName.isEmpty() && !QFileInfo(folderName).isFile();
    QString profiles;
    if (ownFolder)
    {
        // A folder that holds anything else cannot go: nothing is removed then, so that
        // the profile stays whole and in use.
        profiles = CTqProfileManagerImpl::GetPath(QSettings::UserScope, false).toQString();
        if (profiles.isEmpty())
            return false;
        const QStringList entries =
            QDir(QDir(profiles).filePath(folderName))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& entry : entries)
        {
            if (entry != QFileInfo(file).fileName() && entry != QFileInfo(backup).fileName())
                return false;
        }
    }
    // Closed first, so that no pending write brings the files back.
    m_main->End();
    m_backup->End();
    const auto removeFile = [](const QString& name)
    { return !QFileInfo::exists(name) || QFile::remove(name); };
    const bool removed =
        removeFile(file) && removeFile(backup) && (!ownFolder || QDir(profiles).rmdir(folderName));
    if (!removed)
    {
        m_main->Begin();
        m_backup->Begin();
    }
    return removed;
}

void CTqProfileImpl::LoadAliases()
{
    m_aliases.clear();
    const QString folder = m_systemFiles.GetAliasPath().toQString();
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    const QStringList files =
        dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files)
        LoadAliasFile(dir.filePath(file), m_aliases);
}

void CTqProfileImpl::LoadAliasFile(const QString& path, AliasMap& aliases)
{
    QFile file(path);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !CTqXmlDocumentReader::Parse(document, file, true))
        return;
    // Baselines come only from a parsed file: an empty one would stand for the factory
    // state at every later porting.
    const QFileInfo info(path);
    const QString base = info.dir().filePath(info.completeBaseName());
    for (const QString& extension : {QStringLiteral(".bak"), QStringLiteral(".original")})
    {
        if (!QFileInfo::exists(base + extension))
            CreateBackUp(document, base + extension);
    }
    for (QDomElement record =
             document.documentElement().firstChildElement(QStringLiteral("record"));
         !record.isNull(); record = record.nextSiblingElement(QStringLiteral("record")))
    {
        aliases[CTqString(record.attribute(QStringLiteral("alias")).toUpper())] =
            CTqString(record.attribute(QStringLiteral("command")).toUpper());
    }
}

CTqString CTqProfileImpl::ResolveAlias(const CTqString& name) const
{
    CTqString key = name;
    key.trim(L" ");
    key.trim(L"\n");
    key.makeUpper();
    auto it = m_aliases.find(key);
    if (it == m_aliases.end())
        it = m_aliases.find(CTqString(L"_") + key);
    return it == m_aliases.end() ? name : it->second;
}

void CTqProfileImpl::CreatePatch(const CTqString& referenceFile, const CTqString& patchFile)
{
    QSettings::SettingsMap current;
    QSettings::SettingsMap reference;
    ReadMap(GetFileName(false).toQString(), current);
    ReadMap(referenceFile.toQString(), reference);

    // Tool bars of the matrix tool bar that are hidden; their keys and every "visible"
    // key stay out of the patch, but only when some tool bar records its visibility.
    QSet<QString> hidden;
    if (m_main && m_main->HasGroup(CTqString(kMatrixToolbars)))
    {
        bool anyVisibleKey = false;
        for (const CTqString& group : m_main->GetGroups(CTqString(kMatrixToolbars)))
        {
            const QString toolbar = kMatrixToolbars + QLatin1Char('/') + group.toQString();
            if (!m_main->HasKey(CTqString(toolbar), CTqString(L"visible")))
            {
                hidden.insert(toolbar);
                continue;
            }
            anyVisibleKey = true;
            if (m_main->Read<int>(CTqString(toolbar), CTqString(L"visible")) == 0)
                hidden.insert(toolbar);
        }
        if (!anyVisibleKey)
            hidden.clear();
    }

    const QString toolbarPrefix = kMatrixToolbars + QLatin1Char('/');
    QSettings::SettingsMap patch;
    for (auto it = current.constBegin(); it != current.constEnd(); ++it)
    {
        const QString& key = it.key();
        if (!hidden.isEmpty() && key.startsWith(toolbarPrefix))
        {
            const int end = key.indexOf(QLatin1Char('/'), toolbarPrefix.size());
            if (key.endsWith(QStringLiteral("/visible")) ||
                hidden.contains(end < 0 ? key : key.left(end)))
                continue;
        }
        const auto match = reference.find(key);
        if (match != reference.end() &&
            key.compare(QStringLiteral("current workspace/workspace name"), Qt::CaseInsensitive) !=
                0)
        {
            if (it.value() != match.value())
                patch.insert(QStringLiteral("changed/") + key, it.value());
            reference.erase(match);
        }
        else
        {
            patch.insert(QStringLiteral("added/") + key, it.value());
        }
    }
    for (auto it = reference.constBegin(); it != reference.constEnd(); ++it)
        patch.insert(QStringLiteral("removed/%1").arg(it.key()), QVariant());
    WriteMap(patchFile.toQString(), patch);
}

void CTqProfileImpl::ApplyPatch(const CTqString& patchFile)
{
    const QString targetFile = GetFileName(false).toQString();
    // A target that holds something unreadable (or that the store had to move aside) is
    // left alone: writing the patch alone would replace the whole profile by a fragment.
    if (IsUnreadable(targetFile) || (m_main && !m_main->GetSetAsideFileName().empty()))
    {
        qWarning("Profile file %s could not be read; the user's changes were not carried "
                 "into it.",
                 qUtf8Printable(targetFile));
        return;
    }
    QSettings::SettingsMap target;
    QSettings::SettingsMap patch;
    ReadMap(targetFile, target);
    ReadMap(patchFile.toQString(), patch);

    const QString removed = QStringLiteral("removed");
    for (auto it = patch.constBegin(); it != patch.constEnd(); ++it)
    {
        if (it.key().startsWith(removed))
            target.remove(it.key().mid(8));
    }
    for (auto it = patch.constBegin(); it != patch.constEnd(); ++it)
    {
        if (it.key().startsWith(QStringLiteral("added")))
            target.insert(it.key().mid(6), it.value());
        else if (it.key().startsWith(QStringLiteral("changed")))
            target.insert(it.key().mid(8), it.value());
    }
    target.insert(QStringLiteral("files/help_file"), QString(QStringLiteral("")));

    // The store reads the file again once it is written.
    if (m_main)
        m_main->End();
    WriteMap(targetFile, target);
    if (m_main)
        m_main->Begin();
}

namespace
{
// The place path names inside to when it lies in from (or is from itself), else empty.
QString movedPath(const QString& path, const QString& from, const QString& to)
{
    const QString root = QDir::cleanPath(from);
    const QString clean = QDir::cleanPath(path);
    if (root.isEmpty() || path.isEmpty() ||
        !(clean == root || clean.startsWith(root + QLatin1Char('/'))))
        return QString();
    QString moved = QDir::cleanPath(to) + clean.mid(root.size());
    if (path.endsWith(QLatin1Char('/')) && !moved.endsWith(QLatin1Char('/')))
        moved += QLatin1Char('/');
    const QFileInfo old(clean);
    if (old.isDir() || (!old.exists() && (path.endsWith(QLatin1Char('/')) || clean == root)))
        return moved;
    return QFileInfo::exists(moved) ? moved : QString();
}
} // namespace

void CTqProfileImpl::MoveFolderPaths(const QString& from, const QString& to)
{
    const QString file = GetFileName(false).toQString();
    if (from.isEmpty() || to.isEmpty() || IsUnreadable(file) ||
        (m_main && !m_main->GetSetAsideFileName().empty()))
        return;
    QSettings::SettingsMap map;
    if (!ReadMap(file, map))
        return;
    bool changed = false;
    for (auto it = map.begin(); it != map.end(); ++it)
    {
        if (it.value().typeId() != QMetaType::QString)
            continue;
        QStringList parts = it.value().toString().split(QLatin1Char(';'));
        bool moved = false;
        for (QString& part : parts)
        {
            const QString there = movedPath(part, from, to);
            if (there.isEmpty())
                continue;
            // A folder of the old version that the new one lacks (recorded macros,
            // for one) comes along with what it holds.
            if (QFileInfo(part).isDir() && !QFileInfo::exists(there) && QDir().mkpath(there))
                CTqSystemFilesImpl::CopyFiles(part, there);
            part = there;
            moved = true;
        }
        if (moved)
        {
            it.value() = parts.join(QLatin1Char(';'));
            changed = true;
        }
    }
    if (!changed)
        return;
    if (m_main)
        m_main->End();
    WriteMap(file, map);
    if (m_main)
        m_main->Begin();
}

bool CreateBackUp(const QDomDocument& document, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    document.save(stream, 4, QDomNode::EncodingFromTextStream);
    stream.flush();
    return file.commit();
}
