#include "customization/TqUIImpl.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "app/TqCustomEvent.h"
#include "customization/TqKeywordAction.h"
#include "customization/TqShortcut.h"
#include "customization/TqUIAcceleratorImpl.h"
#include "customization/TqUIAcceleratorsCollectionImpl.h"
#include "customization/TqUIDockableWindowCollectionImpl.h"
#include "customization/TqUIDockableWindowImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIGroupIterator.h"
#include "customization/TqUIImplDocumentReactor.h"
#include "customization/TqUIImplEventHandler.h"
#include "customization/TqUIItemDefinitionCollectionImpl.h"
#include "customization/TqUIIterator.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUITempOverrideKeyImpl.h"
#include "customization/TqUIToolbarItem.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "customization/TqUIWorkspaceIterator.h"
#include "customization/TqUIXmlFile.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesDisplay.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManager.h"
#include "settings/TqSettingsImpl.h"
#include "settings/TqSettingsXmlFormat.h"
#include "ui/TqDockWidgetImpl.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqPredefinedShortcut.h"
#include "ui/TqToolBarImpl.h"
#include "ui/TqUIMenuMacNative.h"

#include <Tq/CTqCIP.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqIncrementalTimer.h>
#include <Tq/CTqMessageBox.h>
#include <Tq/CTqSystemFiles.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QSize>
#include <QStyle>
#include <QStringList>
#include <QUuid>

#include <algorithm>

namespace
{
// The prompt the keyword menu reads: an object-snap prompt ("of ", "to ") offers no
// keywords of its own; line feeds and white space in front are dropped.
CTqString uIImplKeywordPrompt(const CTqString& prompt)
{
    const QString text = prompt.toQString();
    for (const char* snapPrompt : {QT_TRANSLATE_NOOP("CTqUserIOImpl", "of "),
                                   QT_TRANSLATE_NOOP("CTqUserIOImpl", "to ")})
        if (text.compare(QLatin1Char('\n') +
                             QCoreApplication::translate("CTqUserIOImpl", snapPrompt),
                         Qt::CaseInsensitive) == 0)
            return CTqString();
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return CTqString(text.mid(start));
}

int uIImplInitGetFlag()
{
    CTqHostAppServices* host = TqHostServices();
    return host ? host->getINITGETFLAG() : 0;
}

// A keyword may carry a comma part ("_.X,.X"); only the part before the comma shows.
CTqString shownPart(const CTqString& word)
{
    return CTqString(word.toQString().section(QLatin1Char(','), 0, 0));
}

// The window that clean screen puts into full screen: the active drawing's own window
// when drawings have top-level windows, else the main window.
QMainWindow* uIImplFullScreenWindow(CTqMainWindowImpl* window)
{
    if (window->IsTopLevelMode())
        if (auto* document = ACTIVE_DOCUMENTIMPL())
            if (QWidget* drawing = document->GetDocumentWindow())
                if (auto* own = qobject_cast<QMainWindow*>(drawing->window()))
                    return own;
    return window;
}

const char* const kClassicDefault = QT_TRANSLATE_NOOP("CTqUIImpl", "Classic Default");

// A workspace file that could not be read, and what took its place.
struct UnreadableWorkspace
{
    QString file;
    QString error;
    QString keptAs;   // the copy of the damaged file; empty when none was needed
    QString readFrom; // the backup the workspace was read from; empty when none read
};

// The workspace of a damaged file read from one of its backups, to be written back to
// its own file at the end, the damaged content kept beside it first; null when no
// backup reads or no copy could be kept.
std::unique_ptr<CTqUIWorkspaceImpl> readWorkspaceBackUp(const CTqUIImpl& ui,
                                                        UnreadableWorkspace& bad)
{
    for (const QString& backUp : CTqUIWorkspaceImpl::BackUpNames(bad.file))
    {
        if (!QFileInfo::exists(backUp))
            continue;
        std::unique_ptr<CTqUIWorkspaceImpl> workspace(
            ui.CreateWorkspace(CTqString(), CTqString(QDir::toNativeSeparators(backUp))));
        if (!workspace->Load())
            continue;
        bad.keptAs = CTqUIXmlFile::SetAside(bad.file);
        if (bad.keptAs.isEmpty())
            return nullptr;
        bad.readFrom = backUp;
        workspace->SetFileName(CTqString(bad.file));
        return workspace;
    }
    return nullptr;
}

void reportUnreadableWorkspace(const UnreadableWorkspace& bad, const QString& current)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("CTqUIImpl", text); };
    QString text = tr("The workspace file \"%1\" could not be read: %2.")
                       .arg(QDir::toNativeSeparators(bad.file), bad.error);
    if (!bad.readFrom.isEmpty())
        text += QLatin1Char(' ') +
                tr("The workspace was read from its backup \"%1\" instead; the damaged file "
                   "was kept as \"%2\".")
                    .arg(QDir::toNativeSeparators(bad.readFrom),
                         QDir::toNativeSeparators(bad.keptAs));
    else
        text += QLatin1Char(' ') + tr("The file was left as it is, and the workspace \"%1\" "
                                      "is used instead.")
                                       .arg(current);
    CTqMessageBox::warning(nullptr, tr("Workspace"), text);
}

} // namespace

CTqUIImpl::CTqUIImpl() : m_eventHandler(CreateEventHandler()) {}

CTqUIImpl::~CTqUIImpl()
{
    if (m_uiRecorderRegistered)
    {
        m_uiRecorder.StopRecording();
        if (CTqCIP* service = GetTqCIP())
            service->UnregisterRecorder(&m_uiRecorder);
    }
    // Workspaces point at tool bars the groups own: they go first. The groups go while
    // this object is whole; nobody listens any more at this point.
    ClearWorkspaces();
    m_reactors.clear();
    RemoveAllGroups();
}

bool CTqUIImpl::AddKeywords(QList<QAction*>& list, bool withSelection)
{
    auto* document = ACTIVE_DOCUMENTIMPL();
    CTqUserIOImpl* userIO = document ? document->GetTqUserIOImpl() : nullptr;
    if (!userIO)
        return false;
    const CTqKeywordsResolver& resolver = userIO->GetKeywordsResolver();
    const std::vector<CTqString>& locals = resolver.GetKeywordsLocal();
    if (resolver.GetKeywords().empty())
        return false;
    const CTqString prompt = uIImplKeywordPrompt(userIO->GetCurrentPrompt());
    // A selection offers its own options when the prompt lists none, and adds them to a
    // pending prompt that asks for its keywords in menus.
    const bool menuFlag = (userIO->InitgetFlags() & CTqUserIOImpl::kKeywordMenu) != 0 ||
                          uIImplInitGetFlag() == 1;
    const auto adjust = [&](std::vector<CTqString>& words)
    {
        if (!withSelection)
            return;
        if (words.empty() && userIO->IsInsideSelect())
            words = locals;
        else if (userIO->IsPending() && menuFlag)
            words.insert(words.end(), locals.begin(), locals.end());
    };
    std::vector<CTqString> words;
    resolver.GetKeywordsFromPrompt(prompt, words, true);
    const size_t listedInPrompt = words.size();
    adjust(words);
    if (words.empty())
        return false;
    // The listed words resolved among themselves: a word whose abbreviation names it alone
    // is sent as that abbreviation, others whole, a word of the prompt in its global form
    // (that of the first listed word it is the shown part of).
    CTqKeywordsResolver listed;
    listed.SetKeywords(std::vector<CTqString>(), words);
    const auto globalForm = [&](size_t i)
    {
        if (i >= listedInPrompt)
            return words[i];
        const QString word = words[i];
        for (const CTqString& candidate : words)
            if (shownPart(candidate).toQString().compare(word, Qt::CaseInsensitive) == 0)
                return CTqString(QLatin1Char('_') + candidate.toQString());
        return words[i];
    };
    const std::vector<CTqString> abbreviations = listed.GetAbbreviations();
    for (size_t i = 0; i < words.size(); ++i)
    {
        const QString keyword = globalForm(i).toQString().trimmed();
        if (withSelection && keyword.compare(QLatin1String("_FENCE"), Qt::CaseInsensitive) == 0)
            continue;
        CTqString input(keyword);
        if (i < abbreviations.size())
        {
            CTqString found;
            OdArray<int> matches;
            if (listed.FindKeyword(abbreviations[i], found, matches) == 1)
                input = abbreviations[i];
        }
        if (!input.empty())
            list.append(new CTqKeywordAction(shownPart(CTqString(words[i].toQString().trimmed())),
                                             input));
    }
    return true;
}

CTqUIGroupIterator* CTqUIImpl::CreateGroupIterator(bool withStartUpGroup) const
{
    std::map<QString, CTqUIGroup*> groups;
    bool startUpRegistered = false;
    for (const auto& [name, group] : m_groups)
    {
        groups.emplace(name, group.get());
        startUpRegistered = startUpRegistered || group.get() == m_startUpGroup;
    }
    // A start-up group that is also registered is walked once, in its name's place.
    CTqUIGroup* extra = withStartUpGroup && !startUpRegistered ? m_startUpGroup : nullptr;
    return new CTqUIGroupIterator(std::move(groups), extra);
}

CTqUIGroupImpl* CTqUIImpl::AddGroup(std::unique_ptr<CTqUIGroupImpl> group)
{
    CTqUIGroupImpl* added = group.get();
    if (!added || !AddGroup(added))
        return nullptr;
    group.release();
    return added;
}

bool CTqUIImpl::AddGroup(CTqUIGroup* group)
{
    auto* impl = dynamic_cast<CTqUIGroupImpl*>(group);
    if (!impl)
        return false;
    const QString name = impl->GetName().toQString();
    if (m_groups.count(name) != 0)
        return false;
    m_groups.emplace(name, std::unique_ptr<CTqUIGroupImpl>(impl));
    if (impl != m_baseGroup && !impl->IsBaseGroup() && !impl->IsRuntimeGroup() && m_baseGroup)
        m_baseGroup->AddPartialFile(impl->GetFileName());
    return true;
}

bool CTqUIImpl::RemoveGroup(const CTqString& name)
{
    auto found = m_groups.find(name.toQString());
    if (found == m_groups.end() || found->second.get() == m_baseGroup)
        return false;
    CTqUIGroupImpl* group = found->second.get();
    for (const auto& [workspaceName, workspace] : m_workspaces)
        for (CTqUIMenuItemImpl* menu : *group->GetMenusImpl())
            workspace->RemoveMenu(menu);
    UpdateMenu();
    for (CTqUIToolbarItemImpl* item : *group->GetToolbarCollection())
    {
        for (const auto& [workspaceName, workspace] : m_workspaces)
            workspace->RemoveToolbar(item);
        DestroyToolbar(item);
    }
    RemoveEmptyWorkspaces();
    if (m_baseGroup)
        m_baseGroup->RemovePartialFile(group->GetFileName());
    if (m_startUpGroup == group)
        m_startUpGroup = nullptr;
    if (m_cursorMenu && m_cursorMenu->GetOwnerGroup() == group)
        m_cursorMenu = nullptr;
    m_groups.erase(found);
    // Its override keys leave the main window with it.
    InstallTempOverrideKeys();
    return true;
}

void CTqUIImpl::RemoveAllGroups()
{
    // Workspaces only point at the groups' tool bars: they must not keep them.
    for (const auto& [name, workspace] : m_workspaces)
        workspace->ClearToolbars();
    if (m_startUpWorkspace)
        m_startUpWorkspace->ClearToolbars();
    m_startUpGroup = nullptr;
    m_ownedStartUpGroup.reset();
    m_baseGroup = nullptr;
    m_cursorMenu = nullptr;
    m_groups.clear();
}

CTqUIMenuItemImpl* CTqUIImpl::GetMenuSectionItem(int section) const
{
    return section == 0 ? m_cursorMenu : nullptr;
}

void CTqUIImpl::SetMenuSectionItem(int section, CTqUIMenuItemImpl* item)
{
    if (section == 0)
        m_cursorMenu = item;
}

CTqUIGroup* CTqUIImpl::GetGroup(const CTqString& name) const
{
    return GetGroupImpl(name);
}

CTqUIGroup* CTqUIImpl::GetBaseGroup() const
{
    return m_baseGroup;
}

void CTqUIImpl::SetBaseGroup(CTqUIGroup* group)
{
    m_baseGroup = dynamic_cast<CTqUIGroupImpl*>(group);
    if (m_baseGroup)
        m_baseGroup->SetBaseGroup(true);
}

void CTqUIImpl::CopyGroupToWorkspace(CTqUIGroup* group, CTqUIWorkspace* workspace) const
{
    auto* from = dynamic_cast<CTqUIGroupImpl*>(group);
    auto* to = dynamic_cast<CTqUIWorkspaceImpl*>(workspace);
    if (!from || !to)
        return;
    for (CTqUIMenuItemImpl* menu : *from->GetMenusImpl())
        to->AddMenu(menu);
    for (CTqUIToolbarItemImpl* item : *from->GetToolbarCollection())
        to->AddToolbar(item);
}

CTqString CTqUIImpl::NewUniqueID()
{
    return CTqString(QUuid::createUuid().toString(QUuid::WithBraces).toLower());
}

CTqUIGroupImpl* CTqUIImpl::GetGroupImplById(const CTqString& id) const
{
    for (const auto& [name, group] : m_groups)
        if (group->GetID() == id)
            return group.get();
    return nullptr;
}

CTqUIGroupImpl* CTqUIImpl::GetGroupImpl(const CTqString& name) const
{
    auto found = m_groups.find(name.toQString());
    return found == m_groups.end() ? nullptr : found->second.get();
}

CTqUIWorkspaceImpl* CTqUIImpl::CreateWorkspace(const CTqString& name,
                                               const CTqString& fileName) const
{
    return new CTqUIWorkspaceImpl(name, fileName);
}

bool CTqUIImpl::AddWorkspace(CTqUIWorkspace* given)
{
    // Only workspaces of this model can be kept (they are written and read back).
    auto* workspace = dynamic_cast<CTqUIWorkspaceImpl*>(given);
    if (!workspace)
        return false;
    const QString name = workspace->GetName().toQString();
    if (m_workspaces.count(name) != 0)
        return false;
    m_workspaces.emplace(name, workspace);
    return true;
}

bool CTqUIImpl::RemoveWorkspace(CTqUIWorkspace* workspace)
{
    if (!workspace)
        return false;
    auto found = m_workspaces.find(workspace->GetName().toQString());
    // Only this very workspace: another one of the same name keeps its entry and file.
    if (found == m_workspaces.end() || found->second.get() != workspace)
        return false;
    CTqUIWorkspaceImpl* removed = found->second.release();
    m_workspaces.erase(found);
    if (m_currentWorkspace == removed)
        m_currentWorkspace = nullptr;
    removed->DeleteWorkspaceFile();
    return true;
}

CTqUIWorkspace* CTqUIImpl::GetWorkspace(const CTqString& name) const
{
    return GetWorkspaceImpl(name);
}

CTqUIWorkspaceImpl* CTqUIImpl::GetWorkspaceImpl(const CTqString& name) const
{
    auto found = m_workspaces.find(name.toQString());
    return found == m_workspaces.end() ? nullptr : found->second.get();
}

CTqUIWorkspaceIterator* CTqUIImpl::CreateWorkspaceIterator(bool withStartUpWorkspace) const
{
    std::map<QString, CTqUIWorkspace*> workspaces;
    for (const auto& [name, workspace] : m_workspaces)
        workspaces.emplace(name, workspace.get());
    return new CTqUIWorkspaceIterator(std::move(workspaces),
                                      withStartUpWorkspace ? m_startUpWorkspace.get() : nullptr);
}

void CTqUIImpl::SetCurrentWorkspace(CTqUIWorkspace* workspace)
{
    m_currentWorkspace = workspace;
    if (CTqMainWindowImpl* window = TqMainWindow();
        window && window->windowState().testFlag(Qt::WindowFullScreen))
    {
        m_bCleanScreen = false;
        window->setWindowState(window->windowState() & ~Qt::WindowFullScreen);
    }
    if (!workspace)
        return;
    if (auto* profile = dynamic_cast<CTqProfileImpl*>(TqCurrentProfile()))
        profile->SetCurrentWorkspace(workspace->GetName());
}

void CTqUIImpl::SetStartUpWorkspace(std::unique_ptr<CTqUIWorkspaceImpl> workspace)
{
    if (m_currentWorkspace && m_currentWorkspace == m_startUpWorkspace.get())
        m_currentWorkspace = nullptr;
    m_startUpWorkspace = std::move(workspace);
}

void CTqUIImpl::ClearWorkspaces()
{
    m_currentWorkspace = nullptr;
    m_workspaces.clear();
    m_startUpWorkspace.reset();
}

void CTqUIImpl::LoadWorkspaces()
{
    CTqProfile* profile = TqCurrentProfile();
    CTqSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
    const QString unnamed = QCoreApplication::translate("CTqUIImpl", kClassicDefault);
    std::vector<UnreadableWorkspace> unreadable;
    if (files)
        for (const CTqString& folder : files->GetWorkspacePath())
        {
            const QDir dir(folder.toQString());
            for (const QString& entry :
                 dir.entryList({QStringLiteral("*.xml")}, QDir::AllEntries | QDir::NoDotAndDotDot,
                               QDir::Name | QDir::IgnoreCase))
            {
                const CTqString path(QDir::toNativeSeparators(dir.filePath(entry)));
                std::unique_ptr<CTqUIWorkspaceImpl> workspace(CreateWorkspace(CTqString(), path));
                if (!workspace->Load() && !workspace->GetReadError().isEmpty())
                {
                    UnreadableWorkspace bad{path.toQString(), workspace->GetReadError(), {}, {}};
                    workspace = readWorkspaceBackUp(*this, bad);
                    unreadable.push_back(bad);
                    if (!workspace)
                        continue;
                }
                if (workspace->GetName().empty())
                    workspace->SetName(CTqString(unnamed));
                if (AddWorkspace(workspace.get()))
                    workspace.release();
            }
        }

    CTqString name;
    if (auto* profileImpl = dynamic_cast<CTqProfileImpl*>(profile))
        profileImpl->GetCurrentWorkspace(name);
    if (name.empty())
        name = CTqString(unnamed);
    CTqUIWorkspace* current = GetWorkspace(name);
    if (!current && !m_workspaces.empty())
        current = m_workspaces.begin()->second.get();
    if (!current)
    {
        auto* made = CreateWorkspace(CTqString(L"Classic Default"), CTqString());
        AddWorkspace(made);
        current = made;
    }
    SetCurrentWorkspace(current);
    for (const UnreadableWorkspace& bad : unreadable)
        reportUnreadableWorkspace(bad, current->GetName().toQString());
}

CTqUIWorkspace* CTqUIImpl::FindWorkspace(const CTqString& name) const
{
    const QString wanted = name.toQString().trimmed();
    for (const auto& [key, workspace] : m_workspaces)
        if (workspace->GetName().toQString().compare(wanted, Qt::CaseInsensitive) == 0)
            return workspace.get();
    return nullptr;
}

void CTqUIImpl::UseStartUpSwitchWorkspace(const CTqString& name)
{
    if (name.toQString().trimmed().isEmpty())
        return;
    if (CTqUIWorkspace* named = FindWorkspace(name))
    {
        SetCurrentWorkspace(named);
        return;
    }
    const auto tr = [](const char* text) { return QCoreApplication::translate("CTqUIImpl", text); };
    QStringList names;
    for (const auto& [key, workspace] : m_workspaces)
        names << workspace->GetName().toQString();
    const QString current =
        m_currentWorkspace ? m_currentWorkspace->GetName().toQString() : QString();
    CTqMessageBox::warning(
        nullptr, tr("Workspace"),
        tr("There is no workspace \"%1\" to start in (-w); the workspace \"%2\" is used. "
           "The workspaces are: %3.")
            .arg(name.toQString(), current, names.join(QStringLiteral(", "))));
}

void CTqUIImpl::SaveWorkspaces()
{
    for (const auto& [name, workspace] : m_workspaces)
        workspace->Save();
}

QStringList CTqUIImpl::GetXMLWarning()
{
    return CTqSettingsXmlFormat::WarningLines();
}

CTqUIAcceleratorImpl* CTqUIImpl::CreateAccelerator(CTqUIItemDefinition* definition,
                                                   const CTqString& uid) const
{
    auto* item = new CTqUIAcceleratorImpl(uid);
    item->SetDefinition(dynamic_cast<CTqUIItemDefinitionImpl*>(definition));
    return item;
}

void CTqUIImpl::DestroyAccelerator(CTqUIAccelerator* item) const
{
    delete item;
}

CTqUITempOverrideKeyImpl* CTqUIImpl::CreateTempOverrideKey(const CTqString& uid) const
{
    return new CTqUITempOverrideKeyImpl(uid);
}

void CTqUIImpl::DestroyTempOverrideKey(CTqUITempOverrideKey* item) const
{
    delete item;
}

void CTqUIImpl::CreateShortcutsForWidget(QWidget* widget) const
{
    if (!widget)
        return;
    for (const auto& [name, group] : m_groups)
    {
        if (group.get() == m_startUpGroup)
            continue;
        CTqUIAcceleratorsCollectionImpl* keys = group->GetAccelerators();
        for (unsigned i = 0; i < keys->GetCount(); ++i)
        {
            const CTqUIAcceleratorImpl* key = keys->GetItem(i);
            auto* live = new CTqShortcut(key->GetDefinition(), key->GetKeySequence(), widget,
                                         nullptr, nullptr, Qt::WindowShortcut);
            live->setObjectName(CTqUIAcceleratorImpl::ShortcutName(key->GetKeySequence()));
        }
    }
    // The built-in function keys the main window carries.
    CTqPredefinedShortcut::CopyFromMainWindow(widget);
}

bool CTqUIImpl::ApplyProfileToDockWidget(CTqDockWidgetImpl* dock)
{
    if (!dock)
        return false;
    const QString name = dock->GetObjectName().toQString();
    auto found = m_dockWidgetStates.constFind(name);
    if (name.isEmpty() || found == m_dockWidgetStates.constEnd())
        return false;
    QByteArray state = found.value();
    return dock->RestoreState(state);
}

void CTqUIImpl::SaveLayout()
{
    CTqMainWindowImpl* window = TqMainWindow();
    if (!window)
        return;
    if (!window->isVisible() && !(window->IsTopLevelMode() && window->GetInitialized()))
        return;
    for (CTqDockWidgetImpl* dock : window->GetDockWidgetList())
    {
        const QString name = dock->GetObjectName().toQString();
        if (!name.isEmpty())
            m_dockWidgetStates.insert(name, dock->SaveState());
    }
    if (!m_bCleanScreen)
        m_windowState = window->saveState(0);
}

void CTqUIImpl::RestoreLayout()
{
    CTqMainWindowImpl* window = TqMainWindow();
    if (!window)
        return;
    if (!m_windowState.isEmpty() && !m_bCleanScreen)
        window->restoreState(m_windowState, 0);
    else if (m_windowState.isEmpty())
        GiveCommandHistoryRoom(window);
    for (CTqDockWidgetImpl* dock : window->GetDockWidgetList())
    {
        auto found = m_dockWidgetStates.constFind(dock->GetObjectName().toQString());
        if (found != m_dockWidgetStates.constEnd())
        {
            QByteArray state = found.value();
            dock->RestoreState(state);
        }
        if (dock->GetForceVisible())
        {
            dock->setVisible(true);
            dock->GetQWidget()->raise();
            dock->SetForceVisible(false);
        }
    }
    for (Qt::ToolBarArea area :
         {Qt::TopToolBarArea, Qt::RightToolBarArea, Qt::BottomToolBarArea, Qt::LeftToolBarArea})
        window->EvaluateToolbarsPositions(area);
    RestoreToolMatrix();
    // A layout brought back (leaving clean screen, a palette docked) must not show the
    // start-up tool bars beside a drawing.
    if (m_layoutState == 1)
        if (auto* startUp = dynamic_cast<CTqUIGroupImpl*>(m_startUpGroup))
            for (unsigned i = 0; i < startUp->GetToolbarsImpl()->GetCount(); ++i)
                SetVisible(startUp->GetToolbarsImpl()->GetItem(i), false);
}

void CTqUIImpl::GiveCommandHistoryRoom(CTqMainWindowImpl* window)
{
    // Without a stored layout the docked command window would open at its minimum
    // height, one line, and hide the history a user reads the prompts from.
    constexpr int kHistoryLines = 4;
    auto* dock = window->findChild<QDockWidget*>(QStringLiteral("CommandWindow"));
    if (!dock || dock->isFloating() || !dock->widget())
        return;
    const int height = dock->widget()->fontMetrics().lineSpacing() * (kHistoryLines + 1) +
                       dock->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, dock);
    window->resizeDocks({dock}, {height}, Qt::Vertical);
}

void CTqUIImpl::SaveState()
{
    CTqMainWindowImpl* window = TqMainWindow();
    if (m_bCleanScreen || !window)
        return;
    if (m_layoutState == 1 && window->isVisible())
        SaveLayout();
    m_geometry = window->saveGeometry();
}

bool CTqUIImpl::RestoreState()
{
    CTqMainWindowImpl* window = TqMainWindow();
    if (!window)
        return false;
    RestoreLayout();
    if (!m_geometry.isEmpty())
    {
        window->setWindowState(Qt::WindowNoState);
        window->restoreGeometry(m_geometry);
    }
    return true;
}

const std::array<QString, 5> CTqUIImpl::s_ProfileNames = {
    QStringLiteral("window"), QStringLiteral("layout"), QStringLiteral("dockwidgets"),
    QStringLiteral("geometry"), QStringLiteral("toolbars")};

namespace
{
// The customisation file a tool-bar layout is kept under, with native separators.
QString layoutFile(const CTqString& menuFile)
{
    QString file = menuFile.toQString();
    if (file.isEmpty())
    {
        CTqSystemFiles* files = TqCurrentSystemFiles();
        if (files)
            file = files->GetMenuFile().toQString();
    }
    return QDir::toNativeSeparators(file);
}

} // namespace

void CTqUIImpl::SaveToolBarLayout(CTqSettingsImpl* store, const CTqString& menuFile)
{
    if (!store)
        return;
    const QString& window = s_ProfileNames[kProfileWindow];
    const CTqString layout(s_ProfileNames[kProfileLayout]);
    const QString file = layoutFile(menuFile);
    if (!file.isEmpty())
        store->Write<QByteArray>(CTqString(window + QLatin1Char('/') + file), layout,
                                 m_windowState);
    store->Write<QByteArray>(CTqString(window), layout, m_windowState);
}

void CTqUIImpl::LoadToolBarLayout(CTqSettingsImpl* store, const CTqString& menuFile)
{
    if (!store)
        return;
    const QString& window = s_ProfileNames[kProfileWindow];
    const CTqString layout(s_ProfileNames[kProfileLayout]);
    const QString file = layoutFile(menuFile);
    QByteArray value = store->Read<QByteArray>(CTqString(window + QLatin1Char('/') + file), layout);
    if (value.isEmpty())
        value = store->Read<QByteArray>(CTqString(window), layout);
    if (!value.isEmpty())
        m_windowState = value;
}

void CTqUIImpl::Save(CTqSettingsImpl* store)
{
    if (!store)
        return;
    const CTqString window(s_ProfileNames[kProfileWindow]);
    SaveToolBarLayout(store, CTqString());
    store->Write<QByteArray>(window, CTqString(s_ProfileNames[kProfileGeometry]), m_geometry);
    QString names;
    for (auto it = m_dockWidgetStates.constBegin(); it != m_dockWidgetStates.constEnd(); ++it)
    {
        names += it.key() + QLatin1Char('|');
        store->Write<QByteArray>(window, CTqString(it.key()), it.value());
    }
    if (!names.isEmpty())
        store->Write<QString>(window, CTqString(s_ProfileNames[kProfileDockWidgets]), names);
    SaveToolMatrixContent(store);
}

void CTqUIImpl::Load(CTqSettingsImpl* store)
{
    const CTqString window(s_ProfileNames[kProfileWindow]);
    if (!store || !store->HasGroup(window))
        return;
    LoadToolBarLayout(store, CTqString());
    m_geometry = store->Read<QByteArray>(window, CTqString(s_ProfileNames[kProfileGeometry]));
    const QStringList names =
        store->Read<QString>(window, CTqString(s_ProfileNames[kProfileDockWidgets]))
            .split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString& name : names)
    {
        const QByteArray state = store->Read<QByteArray>(window, CTqString(name));
        if (!state.isEmpty())
            m_dockWidgetStates.insert(name, state);
    }
    LoadToolMatrixContent(store);
}

QByteArray CTqUIImpl::GetDockState(const CTqString& objectName) const
{
    return m_dockWidgetStates.value(objectName.toQString());
}

void CTqUIImpl::SetDockState(const CTqString& objectName, const QByteArray& state)
{
    if (state.isEmpty())
        m_dockWidgetStates.remove(objectName.toQString());
    else
        m_dockWidgetStates.insert(objectName.toQString(), state);
}

void CTqUIImpl::SetCleanScreenState(bool on)
{
    CTqMainWindowImpl* window = TqMainWindow();
    if (!window || m_bCleanScreen == on)
        return;
    if (on)
    {
        // The layout kept here comes back when clean screen ends.
        SaveLayout();
        for (CTqToolBarImpl* bar : window->findChildren<CTqToolBarImpl*>())
            bar->hide();
        for (CTqDockWidgetImpl* dock : window->GetDockWidgetList())
            if (QWidget* widget = dock->GetQWidget();
                widget && dock->GetObjectName() != CTqString(L"CommandWindow"))
                widget->hide();
        m_bCleanScreen = true;
    }
    else
    {
        m_bCleanScreen = false;
        RestoreLayout();
    }
    CTqUIMenuMacNative::instance()->fullscreen(*uIImplFullScreenWindow(window), on);
    UpdateMenu();
}

void CTqUIImpl::Update(bool reload)
{
    if (reload)
        m_bReloadPending = true;
    m_bUpToDate = false;
    if (CTqMainWindowImpl* window = TqMainWindow())
        QCoreApplication::postEvent(window, new QEvent(QEvent::Type(CTqCustomEvent::kUpdateUI)));
}

void CTqUIImpl::ApplyWorkspaceSettings()
{
    CTqMainWindowImpl* window = TqMainWindow();
    auto* workspace = dynamic_cast<CTqUIWorkspaceImpl*>(m_currentWorkspace);
    if (!window || !workspace)
        return;
    CTqUIDockableWindowCollectionImpl* windows = workspace->GetDockableWindows();
    for (unsigned i = 0; i < windows->GetCount(); ++i)
        windows->GetItem(i)->UpdateWidget();
    SwitchToolbars(workspace->GetToolbars());
}

void CTqUIImpl::ApplyNoDocSettings()
{
    CTqMainWindowImpl* window = TqMainWindow();
    if (!window || !m_startUpWorkspace)
        return;
    SwitchToolbars(m_startUpWorkspace->GetToolbars());
    for (CTqDockWidgetImpl* dock : window->GetDockWidgetList())
        if (QWidget* widget = dock->GetQWidget())
            widget->hide();
}

// Only while drawings are open: the no-document layout hides docks on its own.
void CTqUIImpl::OnDockWidgetVisibilityChanged(const CTqString& objectName, bool)
{
    auto* workspace = dynamic_cast<CTqUIWorkspaceImpl*>(m_currentWorkspace);
    CTqDocumentManager* manager = TqDocumentManager();
    if (!workspace || !manager || manager->GetDocumentCount() == 0)
        return;
    if (CTqUIDockableWindowImpl* entry =
            workspace->GetDockableWindowsImpl()->GetByObjectName(objectName))
        entry->UpdateCurrentState();
}

void CTqUIImpl::DoUpdate()
{
    CTqMainWindowImpl* window = TqMainWindow();
    if (m_bUpToDate || !window)
        return;
    CTqIncrementalTimerHelper timer(CTqString(L"CTqUIImpl::DoUpdate"), true, true, false);
    CTqProfile* profile = TqCurrentProfile();
    auto* profileImpl = dynamic_cast<CTqProfileImpl*>(profile);
    if (m_bReloadPending)
    {
        Fire_OnInterfaceAboutToReload();
        CTqSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
        const CTqString menuFile = files ? files->GetMenuFile() : CTqString();
        SaveState();
        SaveInterface();
        if (profileImpl)
            SaveToolBarLayout(profileImpl->GetSettingsImpl(), menuFile);
        ClearInterface();
        LoadInterface();
    }
    // Icons load again on next use: a reload may bring other icon resources.
    for (const auto& [name, group] : m_groups)
    {
        std::unique_ptr<CTqUIIterator<CTqUIItemDefinitionImpl>> definitions(
            group->GetUIItemDefinitionsImpl()->CreateIterator());
        for (; !definitions->Done(); definitions->Next())
            if (CTqUIItemDefinitionImpl* definition = definitions->GetItem())
                definition->ForgetIcons();
    }
    UpdateMenu();
    UpdateToolbarsInternals();
    if (m_layoutState != 0 && m_currentWorkspace)
    {
        if (QWidget* statusBar = window->GetStatusBarWidget())
            statusBar->setVisible(m_currentWorkspace->GetStatusBarVisible());
        if (auto* workspace = dynamic_cast<CTqUIWorkspaceImpl*>(m_currentWorkspace))
        {
            CTqUIDockableWindowCollectionImpl* windows = workspace->GetDockableWindows();
            for (unsigned i = 0; i < windows->GetCount(); ++i)
                windows->GetItem(i)->UpdateWidget();
        }
    }
    if (m_bReloadPending)
    {
        if (profileImpl)
            LoadToolBarLayout(profileImpl->GetSettingsImpl(), CTqString());
        RestoreState();
        Fire_OnInterfaceReloaded();
        m_bReloadPending = false;
    }
    if (m_layoutState != 0)
        ApplyWorkspaceSettings();
    else
        ApplyNoDocSettings();
    m_bUpToDate = true;
}

CTqUIImpl* GetTqUIImpl()
{
    static CTqUIImpl instance;
    return &instance;
}
