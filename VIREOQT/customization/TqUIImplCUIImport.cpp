// The UI manager's reading of a foreign CUI file: the partial files it names, its menu
// groups and its workspaces; and the workspaces of a zipped CUI package.

#include "customization/TqUIImpl.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "customization/TqUIXmlFile.h"
#include "customization/TqZipReader.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include "settings/TqXmlDocumentReader.h"

#include <Tq/CTqSystemFiles.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

#include <memory>
#include <set>

namespace
{
constexpr const char* kWorkspaceRootEntry = "WorkspaceRoot.cui";

// The first of the profile's workspace folders, or empty.
QString uIImplCUIImportWorkspaceFolder()
{
    CTqSystemFiles* files = TqCurrentSystemFiles();
    if (!files)
        return QString();
    const auto folders = files->GetWorkspacePath();
    return folders.empty() ? QString() : folders.front().toQString();
}
// Where a partial file named by a foreign file may be read from: at or below the foreign
// file's folder, or, from inside an archive, a plain name looked for as any partial file
// is. A loaded partial file is written back (or beside it, when imported) at shutdown, so a
// name from outside must not lead anywhere else. Empty when the name is refused.
QString uIImplCUIImportPartialPath(const QString& name, const QString& folder)
{
    QString text = name;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.isEmpty())
        return text.contains(QLatin1Char('/')) || text.contains(QLatin1String("..")) ? QString()
                                                                                     : text;
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString full = QDir::cleanPath(
        QFileInfo(text).isRelative() ? base + QLatin1Char('/') + text : text);
    return full.startsWith(base + QLatin1Char('/')) ? full : QString();
}
} // namespace

bool CTqUIImpl::IsPlainWorkspaceName(const QString& name)
{
    // The name becomes a file that is rewritten at every shutdown and deleted with the
    // workspace: it must stay inside the workspace folder.
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1String("..")))
        return false;
    for (const QChar ch : name)
        if (ch.category() == QChar::Other_Control || ch == QLatin1Char('/') ||
            ch == QLatin1Char('\\') || ch == QLatin1Char(':'))
            return false;
    return true;
}

bool CTqUIImpl::LoadCUIFile(const CTqString& path, bool asBaseGroup)
{
    CTqApplication* application = GetApp();
    const QString file = path.toQString();
    if (!application || !application->GetMainFrameImpl() || file.isEmpty() ||
        !QFileInfo::exists(file))
        return false;
    QDomDocument document;
    if (!CTqUIXmlFile::Read(file, document))
        return false;
    std::set<const CTqUIGroupImpl*> before;
    for (const auto& [name, group] : m_groups)
        before.insert(group.get());
    const bool read = LoadCUIDocument(document, path, QFileInfo(file).absolutePath(), asBaseGroup);
    // What the file brought is kept as MENULOAD keeps a menu file: each group becomes a
    // group file beside it, listed with the main file's partial files, and is read from
    // there at the next start. A group with nothing in it, or one whose group file
    // cannot be written, stays for this session only.
    for (const auto& [name, group] : m_groups)
    {
        CTqUIGroupImpl* imported = group.get();
        if (before.count(imported) != 0 || !imported->IsRuntimeGroup() ||
            imported->GetFileName() != path || imported->IsEmpty() || imported->IsBaseGroup())
            continue;
        imported->SetIdFromName();
        const QString target = imported->GetSaveTarget();
        if (target.isEmpty() || !imported->SaveXML(CTqString(target)))
            continue;
        imported->SetFileName(CTqString(QDir::toNativeSeparators(target)));
        imported->SetRuntimeGroup(false);
        AddPartialFile(imported->GetFileName());
    }
    return read;
}

bool CTqUIImpl::LoadCUIDocument(const QDomDocument& document, const CTqString& path,
                                const QString& folder, bool asBaseGroup)
{
    // Partial files first: the workspaces below may show their menus and tool bars.
    const QDomElement common =
        document.elementsByTagName(QStringLiteral("CommonItems")).at(0).toElement();
    for (QDomElement partial = common.firstChildElement(QStringLiteral("PartialMenuFile"));
         !partial.isNull();
         partial = partial.nextSiblingElement(QStringLiteral("PartialMenuFile")))
    {
        const QString name = partial.text().trimmed();
        if (name.isEmpty())
            continue;
        const QString file = uIImplCUIImportPartialPath(name, folder);
        if (file.isEmpty())
            qWarning().noquote() << "The partial file" << name << "named by" << path.toQString()
                                 << "is not read: it lies outside the folder of that file";
        else
            LoadResourceFile(CTqString(file), nullptr);
    }

    bool read = false;
    // The groups are read for this session only: all the groups of one file would share
    // its name, and their saves at shutdown would write over each other. The file's
    // reader may then give each group a file of its own.
    const QDomNodeList groups = document.elementsByTagName(QStringLiteral("MenuGroup"));
    for (int i = 0; i < groups.size(); ++i)
    {
        const QDomElement element = groups.at(i).toElement();
        auto group = std::make_unique<CTqUIGroupImpl>();
        group->SetName(CTqString(element.attribute(QStringLiteral("Name"))));
        group->SetFileName(path);
        group->SetRuntimeGroup(true);
        if (asBaseGroup)
            group->SetBaseGroup(true);
        if (CTqUIGroupImpl* added = AddGroup(std::move(group)))
            read = added->LoadCUI(element) || read;
        else
            m_alreadyLoadedGroups << element.attribute(QStringLiteral("Name"));
    }
    if (read)
        InstallTempOverrideKeys();

    const QString workspaceFolder = uIImplCUIImportWorkspaceFolder();
    const QDomNodeList workspaces = document.elementsByTagName(QStringLiteral("Workspace"));
    for (int i = 0; i < workspaces.size(); ++i)
    {
        const QDomElement element = workspaces.at(i).toElement();
        const QString name = element.firstChildElement(QStringLiteral("Name")).text();
        if (workspaceFolder.isEmpty() || !IsPlainWorkspaceName(name))
        {
            qWarning().noquote() << "A workspace of" << path.toQString()
                                 << "is not imported: its name" << name
                                 << "cannot name a file of the workspace folder";
            continue;
        }
        const CTqString target(
            QDir::toNativeSeparators(QDir(workspaceFolder).filePath(name + ".xml")));
        std::unique_ptr<CTqUIWorkspaceImpl> workspace(CreateWorkspace(CTqString(name), target));
        const bool registered = AddWorkspace(workspace.get());
        CTqUIWorkspaceImpl* loaded = registered ? workspace.release() : workspace.get();
        read = loaded->LoadCUI(element) || read;
    }
    return read;
}

bool CTqUIImpl::GetWorkspaceFromCUIXFile(const CTqString& path)
{
    CTqSystemServices* services = GetTqSystemServices();
    CTqProfileManager* manager = services ? services->GetTqProfileManager() : nullptr;
    if (!manager || !manager->ProfileGetCurrent())
        return false;
    // The archive is read in memory and only its top-level "WorkspaceRoot.cui" is looked
    // at: no name inside an archive from elsewhere ever becomes a path on disk.
    CTqZipReader package(path.toQString());
    if (!package.IsReadable())
        return true;
    for (const CTqZipReader::Entry& entry : package.GetEntries())
    {
        if (entry.folder || entry.symbolicLink || entry.size == 0 ||
            entry.name != QLatin1String(kWorkspaceRootEntry))
            continue;
        const QByteArray data = package.Read(entry);
        QDomDocument document;
        QString message;
        int line = 0;
        int column = 0;
        if (data.isEmpty())
            qWarning().noquote() << "The entry" << entry.name << "of" << path.toQString()
                                 << "cannot be read within the size limits";
        else if (!CTqXmlDocumentReader::Parse(document, data, true, &message, &line, &column))
            CTqUIXmlFile::ShowXmlError(message, line, column,
                                       path.toQString() + QLatin1Char('/') + entry.name);
        else
            LoadCUIDocument(document, path, QString(), false);
        break;
    }
    return true;
}
