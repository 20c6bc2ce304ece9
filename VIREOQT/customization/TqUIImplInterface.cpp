// The UI manager's interface loading and saving: the start-up menu, the main
// customisation file named by the profile with its partial files, the workspace files,
// and the choice of the current workspace.

#include "customization/TqUIImpl.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "customization/TqUIWorkspaceIterator.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqMatrixToolbar.h"
#include "ui/TqToolBarImpl.h"

#include <Tq/CTqCIP.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqIncrementalTimer.h>
#include <Tq/CTqLanguageManager.h>
#include <Tq/CTqMessageBox.h>
#include <Tq/CTqSystemFiles.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace
{
QString uIImplInterfaceApplicationFolder()
{
    return CTqUtils::applicationDirPath().toQString() + QDir::separator();
}

} // namespace

CTqString CTqUIImpl::GetLanguage(const int* languageId)
{
    int id = 0;
    if (languageId)
        id = *languageId;
    else if (CTqSystemServices* services = GetTqSystemServices())
        if (CTqHostAppServices* host = services->GetHostAppServices())
            id = host->getLANGUAGE();
    CTqLanguageManager* languages = CTqUtils::GetLanguageManager();
    if (!languages)
        return CTqString(QStringLiteral("english") + QDir::separator());
    if (id == 0)
        id = languages->GetSystemLangId();
    return CTqString(languages->GetInfoByLangId(id).folderName.toQString() + QDir::separator());
}

void CTqUIImpl::LoadInterface()
{
    CTqIncrementalTimerHelper timer(CTqString(L"CTqUIImpl::LoadInterface"), true, true, false);
    if (CTqCIP* service = GetTqCIP(); service && !m_uiRecorderRegistered)
    {
        service->RegisterRecorder(&m_uiRecorder);
        m_uiRecorderRegistered = true;
    }

    // The start-up menu of the interface's language, else the English one.
    const QString startUpFolder =
        uIImplInterfaceApplicationFolder() + QStringLiteral("../Default Files/StartupMenu/");
    QString startUpMenu =
        QDir::cleanPath(startUpFolder + GetLanguage().toQString() + QStringLiteral("menu.xml"));
    if (!QFileInfo::exists(startUpMenu))
        startUpMenu = QDir::cleanPath(startUpFolder + QStringLiteral("english/menu.xml"));
    auto startUp = std::make_unique<CTqUIGroupImpl>();
    if (QFileInfo::exists(startUpMenu) && startUp->LoadXML(CTqString(startUpMenu)))
    {
        m_ownedStartUpGroup = std::move(startUp);
        m_startUpGroup = m_ownedStartUpGroup.get();
        auto workspace = std::make_unique<CTqUIWorkspaceImpl>(CTqString(L"StartUP"), CTqString());
        CopyGroupToWorkspace(m_startUpGroup, workspace.get());
        SetStartUpWorkspace(std::move(workspace));
    }

    CTqSystemFiles* files = TqCurrentSystemFiles();
    const CTqString menuFile = files ? files->GetMenuFile() : CTqString();
    if (menuFile.empty())
        return;
    auto base = std::make_unique<CTqUIGroupImpl>();
    base->SetName(CTqString());
    base->SetFileName(menuFile);
    base->Load(menuFile);
    base->SetBaseGroup(true);
    m_baseGroup = base.get();
    if (!AddGroup(std::move(base)))
        m_baseGroup = nullptr;
    if (m_baseGroup)
    {
        // A copy: loading a partial file may add to the list.
        const std::vector<CTqString> partialFiles = m_baseGroup->GetPartialFiles();
        for (const CTqString& partial : partialFiles)
            LoadResourceFile(partial, nullptr);
    }
    LoadWorkspaces();
    InstallTempOverrideKeys();
}

bool CTqUIImpl::LoadResourceFile(const CTqString& path, CTqUIGroup** group)
{
    CTqIncrementalTimerHelper timer(CTqString(L"CTqUIImpl::LoadResourceFile"), true, true, false);
    if (group)
        *group = nullptr;
    CTqSystemFiles* files = TqCurrentSystemFiles();
    const QString menuFile =
        QDir::toNativeSeparators(files ? files->GetMenuFile().toQString() : QString());
    QString candidate = path.toQString();
    if (!QFileInfo::exists(candidate))
        if (CTqSystemServices* services = GetTqSystemServices())
            candidate = services->FindFile(path, false, nullptr, 0).toQString();
    if (candidate.isEmpty() || !QFileInfo::exists(candidate))
        candidate = QDir::cleanPath(QFileInfo(menuFile).absolutePath() + QDir::separator() +
                                    path.toQString());
    if (!QFileInfo::exists(candidate))
        return false;
    candidate = QDir::toNativeSeparators(candidate);

    auto loaded = std::make_unique<CTqUIGroupImpl>();
    loaded->SetName(CTqString());
    loaded->SetFileName(path);
    const bool read = loaded->Load(CTqString(candidate));
    // The base group's list keeps the name as written, whatever the reader made of it; the
    // group is still written back where it was read from.
    const CTqString source = loaded->GetSourcePath();
    loaded->SetFileName(path);
    loaded->SetSourcePath(source);
    // Without a main group there is nothing a partial file could clash with.
    if (m_baseGroup &&
        (loaded->GetName() == m_baseGroup->GetName() || loaded->GetID() == TqUIGroupId(m_baseGroup)))
    {
        CTqApplication* application = GetApp();
        CTqMessageBox::information(
            application ? application->GetMainFrameImpl() : nullptr,
            QCoreApplication::translate("CTqUIImpl", "Loading customization file"),
            QCoreApplication::translate(
                "CTqUIImpl",
                "Partial customization file cannot be the same as the main customization file"),
            QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    const QString name = loaded->GetName().toQString();
    if (!read)
    {
        // A menu file's reader stops at a group name that is loaded already.
        if (!name.isEmpty() && GetGroupImpl(loaded->GetName()) != nullptr)
            m_alreadyLoadedGroups << name;
        return false;
    }
    CTqUIGroupImpl* added = AddGroup(std::move(loaded));
    if (!added)
    {
        m_alreadyLoadedGroups << name;
        return false;
    }
    if (group)
        *group = added;
    if (QFileInfo(candidate).suffix().compare(QLatin1String("cuix"), Qt::CaseInsensitive) == 0)
        GetWorkspaceFromCUIXFile(CTqString(candidate));
    // A partial file loaded while the program runs brings its override keys at once.
    if (m_baseGroup)
        InstallTempOverrideKeys();
    return true;
}

QStringList CTqUIImpl::TakeAlreadyLoadedGroups()
{
    return std::exchange(m_alreadyLoadedGroups, QStringList());
}

void CTqUIImpl::ClearInterface()
{
    CTqIncrementalTimerHelper timer(CTqString(L"CTqUIImpl::ClearInterface"), true, true, false);
    m_startUpWorkspace.reset();
    if (m_startUpGroup)
    {
        for (CTqUIToolbarItem* item : TqUIGroupToolbars(m_startUpGroup))
            DestroyToolbar(item);
        // A start-up group registered by hand stays with the registry.
        if (m_startUpGroup == m_ownedStartUpGroup.get())
            m_ownedStartUpGroup.reset();
        m_startUpGroup = nullptr;
    }
    ClearWorkspaces();
    // The groups go with the registry; their tool-bar widgets stay and are found again by
    // name after the reload.
    CTqMainWindowImpl* window = TqMainWindow();
    CTqMatrixToolbar* matrix = window ? window->GetMatrixToolbar() : nullptr;
    for (const auto& [name, group] : m_groups)
        for (CTqUIToolbarItem* item : TqUIGroupToolbars(group.get()))
        {
            // Tool-matrix entries point at the item; they come back with the reload.
            if (matrix)
                matrix->RemoveToolbar(item->GetUID());
            if (CTqToolBarImpl* bar = FindToolbar(item->GetObjectName()))
                bar->SetItem(nullptr);
        }
    m_cursorMenu = nullptr;
    m_groups.clear();
    m_baseGroup = nullptr;
    FreeDynamicResources();
}

bool CTqUIImpl::SaveXMLFile()
{
    CTqIncrementalTimerHelper timer(CTqString(L"CTqUIImpl::SaveXMLFile"), true, true, false);
    for (const auto& [name, group] : m_groups)
    {
        if (group->IsRuntimeGroup() || group->GetSourcePath().empty())
            continue;
        // A group that holds only part of its file, or a main group with nothing in it,
        // would replace the user's customisation with less than it had.
        if (group->HasFailedLoad() || (group.get() == m_baseGroup && group->IsEmpty()))
        {
            qWarning("Customization file %s was not read completely; it is left as it is",
                     qUtf8Printable(group->GetSourcePath().toQString()));
            continue;
        }
        // Back to the file it came from: a name cut at its first dot would be another
        // file, perhaps another group's.
        const QString target = group->GetSaveTarget();
        if (target.isEmpty())
        {
            qWarning("Customization file %s now holds another group; it is left as it is",
                     qUtf8Printable(group->GetSourcePath().toQString()));
            continue;
        }
        group->SaveXML(CTqString(target));
    }
    SaveWorkspaces();
    return true;
}

void CTqUIImpl::RemoveEmptyWorkspaces()
{
    std::vector<CTqUIWorkspaceImpl*> empty;
    for (const auto& [name, workspace] : m_workspaces)
        if (workspace->GetToolbars().empty() && workspace->GetMenus().empty())
            empty.push_back(workspace.get());
    for (CTqUIWorkspaceImpl* workspace : empty)
    {
        if (workspace == m_currentWorkspace)
            SetCurrentWorkspace(GetWorkspaceImpl(CTqString(L"Drafting and Annotation")));
        if (RemoveWorkspace(workspace))
            delete workspace;
    }
}
