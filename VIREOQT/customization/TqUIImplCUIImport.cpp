// The UI manager's reading of a foreign CUI file: its menu groups and its workspaces.

#include "customization/TqUIImpl.h"

#include "app/TqApplication.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "customization/TqUIXmlFile.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"

#include <Tq/CTqSystemFiles.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

#include <memory>

namespace
{
// The first of the profile's workspace folders, or empty.
QString uIImplCUIImportWorkspaceFolder()
{
    CTqSystemServices* services = GetTqSystemServices();
    CTqProfileManager* manager = services ? services->GetTqProfileManager() : nullptr;
    CTqProfile* profile = manager ? manager->ProfileGetCurrent() : nullptr;
    CTqSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
    if (!files)
        return QString();
    const auto folders = files->GetWorkspacePath();
    return folders.empty() ? QString() : folders.front().toQString();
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

    bool read = false;
    // The groups are kept for this session only: their file is the foreign file, which a
    // save at shutdown would write over in the group-file form.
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
    }
    if (read)
        InstallTempOverrideKeys();

    const QString folder = uIImplCUIImportWorkspaceFolder();
    const QDomNodeList workspaces = document.elementsByTagName(QStringLiteral("Workspace"));
    for (int i = 0; i < workspaces.size(); ++i)
    {
        const QDomElement element = workspaces.at(i).toElement();
        const QString name = element.firstChildElement(QStringLiteral("Name")).text();
        if (folder.isEmpty() || !IsPlainWorkspaceName(name))
        {
            qWarning().noquote() << "A workspace of" << file << "is not imported: its name"
                                 << name << "cannot name a file of the workspace folder";
            continue;
        }
        const CTqString target(QDir::toNativeSeparators(QDir(folder).filePath(name + ".xml")));
        std::unique_ptr<CTqUIWorkspaceImpl> workspace(CreateWorkspace(CTqString(name), target));
        const bool registered = AddWorkspace(workspace.get());
        CTqUIWorkspaceImpl* loaded = registered ? workspace.release() : workspace.get();
        read = loaded->LoadCUI(element) || read;
    }
    return read;
}
