// The profile manager's porting of a user's changes from an older version's folder into
// the folder of the version that starts for the first time.

#include "settings/TqProfileManagerImpl.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "settings/TqProfileImpl.h"
#include "settings/TqSettingsImpl.h"
#include "settings/TqXmlDocumentReader.h"

#include "app/TqSystemFilesImpl.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace
{
const QString kFixedFile = QStringLiteral("profile_fixed.xml");
const QString kFixedCopy = QStringLiteral("profile_fixed_copy.xml");
const QString kProfileFile = QStringLiteral("profile.xml");
const QString kProfileCopy = QStringLiteral("profile_copy.xml");
const QString kPatchFile = QStringLiteral("patch.xml");

QString In(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

QStringList ProfileManagerImplPortingSubFolders(const QString& folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
}

QStringList XmlFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files);
}

// The same base name (without the last extension) with another extension.
QString Baseline(const QString& folder, const QString& file, const QString& extension)
{
    return In(folder, QFileInfo(file).completeBaseName() + extension);
}

bool ProfileManagerImplPortingIsFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

// The current profile a fixed profile file names.
CTqString CurrentProfileOf(const QString& fixedFile)
{
    if (!ProfileManagerImplPortingIsFile(fixedFile))
        return CTqString(L"");
    CTqProfileImpl fixed(CTqString(fixedFile), true);
    fixed.SetDisplayName(CTqString(L"fixed"));
    const CTqSettingsImpl* store = fixed.BeginLoad();
    fixed.EndLoad();
    return CTqString(store ? store->Read<QString>(CTqString(L"variables"), CTqString(L"CPROFILE"))
                           : QString());
}

// Whether a file parses as XML; an unreadable target is never rewritten from a patch.
bool ParsesAsXml(const QString& path)
{
    QFile file(path);
    QDomDocument document;
    return file.open(QIODevice::ReadOnly) && CTqXmlDocumentReader::Parse(document, file, true);
}

// Copies a folder's tree into the same name below destination, files already there kept.
void CopyFolder(const QString& source, const QString& destinationParent, const QString& name)
{
    QDir(destinationParent).mkdir(name);
    CTqSystemFilesImpl::CopyFiles(source, In(destinationParent, name));
}
} // namespace

void CTqProfileManagerImpl::PortUserChanges(const CTqString& oldVersion,
                                            const CTqString& newVersion)
{
    if (oldVersion.empty() || newVersion.empty())
        return;
    // The new version's support folders and their factory files come first.
    {
        CTqSystemFilesImpl locations;
        locations.BuildPaths();
    }
    const auto folder = [&](const CTqString& version, const wchar_t* sub)
    { return GetUserDataPath(version, CTqString(sub)); };

    CTqString oldCurrent(L"");
    CTqString newCurrent(L"");
    PortFixedProfileChanges(folder(oldVersion, s_Paths.folderName),
                            folder(newVersion, s_Paths.folderName), oldCurrent, newCurrent);
    PortProfileChanges(folder(oldVersion, s_Paths.folderName),
                       folder(newVersion, s_Paths.folderName), oldCurrent.toQString(),
                       newCurrent.toQString());
    MoveCarriedPaths(folder(newVersion, s_Paths.folderName).toQString(),
                     folder(oldVersion, L"").toQString(), folder(newVersion, L"").toQString());
    PortUIChanges(folder(oldVersion, L"UI").toQString(), folder(newVersion, L"UI").toQString());
    PortAliasChanges(folder(oldVersion, L"Alias").toQString(),
                     folder(newVersion, L"Alias").toQString());
    PortWorkspaceChanges(folder(oldVersion, L"Workspace").toQString(),
                         folder(newVersion, L"Workspace").toQString());
}

void CTqProfileManagerImpl::MoveCarriedPaths(const QString& newProfiles, const QString& oldRoot,
                                             const QString& newRoot)
{
    // Every profile of the new version: the patched ones and those copied whole.
    if (ProfileManagerImplPortingIsFile(In(newProfiles, kFixedFile)))
        CTqProfileImpl(CTqString(In(newProfiles, kFixedFile)), true).MoveFolderPaths(oldRoot, newRoot);
    for (const QString& name : ProfileManagerImplPortingSubFolders(newProfiles))
    {
        const QString file = In(In(newProfiles, name), kProfileFile);
        if (ProfileManagerImplPortingIsFile(file))
            CTqProfileImpl(CTqString(file), false).MoveFolderPaths(oldRoot, newRoot);
    }
}

void CTqProfileManagerImpl::PortFixedProfileChanges(const CTqString& oldProfiles,
                                                    const CTqString& newProfiles,
                                                    CTqString& oldCurrent, CTqString& newCurrent)
{
    const QString oldFixed = In(oldProfiles.toQString(), kFixedFile);
    const QString newFixed = In(newProfiles.toQString(), kFixedFile);
    // Loading a fixed profile hands its previous user version to the manager: the
    // manager's own value stays as it was.
    const CTqString previous = m_previousUserVersion;
    oldCurrent = CurrentProfileOf(oldFixed);
    newCurrent = CurrentProfileOf(newFixed);
    m_previousUserVersion = previous;

    const QString baseline = In(oldProfiles.toQString(), kFixedCopy);
    if (!ProfileManagerImplPortingIsFile(oldFixed) || !ProfileManagerImplPortingIsFile(baseline) || !ProfileManagerImplPortingIsFile(newFixed))
        return;
    const QString patch = In(oldProfiles.toQString(), kPatchFile);
    {
        CTqProfileImpl user(CTqString(oldFixed), true);
        user.CreatePatch(CTqString(baseline), CTqString(patch));
    }
    {
        CTqProfileImpl target(CTqString(newFixed), true);
        target.ApplyPatch(CTqString(patch));
    }
    QFile::remove(patch);
}

void CTqProfileManagerImpl::PortProfileChanges(const CTqString& oldProfiles,
                                               const CTqString& newProfiles,
                                               const QString& oldCurrent, const QString& newCurrent)
{
    const QString from = oldProfiles.toQString();
    const QString to = newProfiles.toQString();
    if (!QFileInfo(from).isDir() || !QFileInfo(to).isDir())
        return;
    const QString oldFolder = GetFileName(CTqString(oldCurrent)).toQString();
    // Without a current profile of the new version the user's one keeps its own folder.
    const QString newFolder =
        GetFileName(CTqString(newCurrent.isEmpty() ? oldCurrent : newCurrent)).toQString();

    for (const QString& name : ProfileManagerImplPortingSubFolders(from))
    {
        const QString source = In(from, name);
        const QString user = In(source, kProfileFile);
        const QString baseline = In(source, kProfileCopy);
        const QString target = In(In(to, newFolder), kProfileFile);
        // Only the old current profile is patched, and only onto a factory profile that
        // exists: a patch alone would leave a profile holding only the user's changes.
        if (name != oldFolder || !ProfileManagerImplPortingIsFile(user) || !ProfileManagerImplPortingIsFile(baseline) || !ProfileManagerImplPortingIsFile(target))
        {
            CopyFolder(source, to, name);
            continue;
        }
        const QString patch = In(from, kPatchFile);
        {
            CTqProfileImpl profile(CTqString(user), false);
            profile.CreatePatch(CTqString(baseline), CTqString(patch));
        }
        {
            CTqProfileImpl profile(CTqString(target), false);
            profile.ApplyPatch(CTqString(patch));
        }
        QFile::remove(patch);
        // The user's current profile keeps its folder name.
        if (newFolder != oldFolder)
            QDir(to).rename(newFolder, oldFolder);
    }
}

void CTqProfileManagerImpl::PortUIChanges(const QString& oldFolder, const QString& newFolder)
{
    if (!QFileInfo(oldFolder).isDir() || !QFileInfo(newFolder).isDir())
        return;
    const QDir target(QFileInfo(newFolder).canonicalFilePath());
    for (const QString& name : ProfileManagerImplPortingSubFolders(oldFolder))
        if (QFileInfo(target.filePath(name)).isDir())
            PortUIChanges(In(oldFolder, name), target.filePath(name));
    for (const QString& file : XmlFiles(oldFolder))
    {
        const QString targetFile = target.filePath(file);
        if (!ProfileManagerImplPortingIsFile(targetFile))
            continue;
        QString reference = Baseline(oldFolder, file, QStringLiteral(".original"));
        if (!ProfileManagerImplPortingIsFile(reference))
            reference = Baseline(oldFolder, file, QStringLiteral(".bak"));
        if (ProfileManagerImplPortingIsFile(reference))
            PortUIGroup(reference, In(oldFolder, file), targetFile,
                        Baseline(oldFolder, file, QStringLiteral(".patch")));
    }
}

void CTqProfileManagerImpl::PortUIGroup(const QString& base, const QString& user,
                                        const QString& target, const QString& patch)
{
    {
        // A user's file or baseline that does not read would turn into a patch removing
        // everything the new file has.
        CTqUIGroupImpl mine;
        CTqUIGroupImpl reference;
        if (!mine.LoadXML(CTqString(user)) || !reference.LoadXML(CTqString(base)))
            return;
        if (!mine.CreatePatchFile(&reference, CTqString(patch)))
            return;
    }
    // A target that does not read is left as shipped: rewriting it would keep only the patch.
    // So is one whose patch does not apply whole; the user's file stays in the old folder.
    CTqUIGroupImpl updated;
    if (updated.LoadXML(CTqString(target)) && updated.ApplyPatchFile(CTqString(patch)))
        updated.SaveXML(CTqString(target));
    QFile::remove(patch);
}

void CTqProfileManagerImpl::PortAliasChanges(const QString& oldFolder, const QString& newFolder)
{
    if (!QFileInfo(oldFolder).isDir() || !QFileInfo(newFolder).isDir())
        return;
    const QDir target(QFileInfo(newFolder).canonicalFilePath());
    for (const QString& name : ProfileManagerImplPortingSubFolders(oldFolder))
    {
        if (target.exists(name) && QFileInfo(target.filePath(name)).isDir())
            PortAliasChanges(In(oldFolder, name), target.filePath(name));
    }
    for (const QString& file : XmlFiles(oldFolder))
    {
        const QString targetFile = target.filePath(file);
        if (!ProfileManagerImplPortingIsFile(targetFile))
            continue;
        const QString bak = Baseline(oldFolder, file, QStringLiteral(".bak"));
        const QString original = Baseline(oldFolder, file, QStringLiteral(".original"));
        if (ProfileManagerImplPortingIsFile(bak))
            PatchAliasFile(targetFile, In(oldFolder, file), bak);
        else if (ProfileManagerImplPortingIsFile(original))
            PatchAliasFile(targetFile, In(oldFolder, file), original);
    }
}

void CTqProfileManagerImpl::PatchAliasFile(const QString& target, const QString& user,
                                           const QString& base)
{
    // An unreadable file on either side would turn every alias into an addition or a
    // removal; the target is then left as the new version installed it.
    if (!ParsesAsXml(target) || !ParsesAsXml(user) || !ParsesAsXml(base))
        return;
    CTqProfileImpl::AliasMap targetAliases;
    CTqProfileImpl::AliasMap userAliases;
    CTqProfileImpl::AliasMap baseAliases;
    CTqProfileImpl::LoadAliasFile(target, targetAliases);
    CTqProfileImpl::LoadAliasFile(user, userAliases);
    CTqProfileImpl::LoadAliasFile(base, baseAliases);

    // Added and changed aliases carry the user's command; aliases the user removed go.
    for (const auto& [alias, command] : userAliases)
    {
        const auto it = baseAliases.find(alias);
        if (it == baseAliases.end() || it->second != command)
            targetAliases[alias] = command;
    }
    for (const auto& [alias, command] : baseAliases)
    {
        if (userAliases.find(alias) == userAliases.end())
            targetAliases.erase(alias);
    }

    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("aliases"));
    document.appendChild(root);
    for (const auto& [alias, command] : targetAliases)
    {
        QDomElement record = document.createElement(QStringLiteral("record"));
        record.setAttribute(QStringLiteral("alias"), alias.toQString());
        record.setAttribute(QStringLiteral("command"), command.toQString());
        root.appendChild(record);
    }
    QSaveFile file(target);
    if (file.open(QIODevice::WriteOnly))
    {
        file.write(document.toByteArray(4));
        file.commit();
    }
}

void CTqProfileManagerImpl::PortWorkspaceChanges(const QString& oldFolder, const QString& newFolder)
{
    if (!QFileInfo(oldFolder).isDir() || !QFileInfo(newFolder).isDir())
        return;
    for (const QString& file : XmlFiles(oldFolder))
    {
        const QString user = In(oldFolder, file);
        const QString target = In(newFolder, file);
        if (!QFileInfo::exists(target))
        {
            QFile::copy(user, target);
            continue;
        }
        // The user's changes against the file they started from go into the new one.
        QString reference = Baseline(oldFolder, file, QStringLiteral(".original"));
        if (!ProfileManagerImplPortingIsFile(reference))
            reference = Baseline(oldFolder, file, QStringLiteral(".bak"));
        if (!ProfileManagerImplPortingIsFile(reference))
            continue;
        const QString patch = Baseline(oldFolder, file, QStringLiteral(".patch"));
        {
            CTqUIWorkspaceImpl mine;
            CTqUIWorkspaceImpl base;
            if (!mine.LoadXML(CTqString(user)) || !base.LoadXML(CTqString(reference)))
                continue;
            mine.CreatePatchFile(&base, CTqString(patch));
        }
        // A target that does not parse is left alone: rewriting it would keep only the patch.
        CTqUIWorkspaceImpl updated;
        if (updated.LoadXML(CTqString(target)))
        {
            updated.ApplyPatchFile(CTqString(patch));
            updated.SaveXML(CTqString(target));
        }
        QFile::remove(patch);
    }
}
