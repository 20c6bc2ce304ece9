#include "customization/TqUIImpl.h"

#include "app/TqApplication.h"
#include "app/TqCustomEvent.h"
#include "customization/TqKeywordAction.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIGroupIterator.h"
#include "customization/TqUIToolbarItem.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOImpl.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include "settings/TqSettingsImpl.h"
#include "ui/TqDockWidgetImpl.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqToolBarImpl.h"

#include <Tq/CTqSystemFiles.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QCoreApplication>
#include <QDir>

namespace
{

// A keyword may carry a comma part ("_.X,.X"); only the part before the comma shows.
CTqString shownPart(const CTqString& word)
{
    return CTqString(word.toQString().section(QLatin1Char(','), 0, 0));
}

CTqMainWindowImpl* mainWindow()
{
    CTqApplication* application = GetApp();
    return application ? application->GetMainFrameImpl() : nullptr;
}

} // namespace

CTqUIImpl::CTqUIImpl() = default;
CTqUIImpl::~CTqUIImpl() = default;

bool CTqUIImpl::AddKeywords(QList<QAction*>& list, bool)
{
    auto* document = dynamic_cast<CTqDocumentImpl*>(ACTIVE_DOCUMENT());
    CTqUserIOImpl* userIO = document ? document->GetTqUserIOImpl() : nullptr;
    if (!userIO)
        return false;
    const CTqKeywordsResolver& resolver = userIO->GetKeywordsResolver();
    const std::vector<CTqString>& globals = resolver.GetKeywords();
    const std::vector<CTqString>& locals = resolver.GetKeywordsLocal();
    if (globals.empty())
        return false;
    for (size_t i = 0; i < globals.size(); ++i)
    {
        const CTqString& display = i < locals.size() ? locals[i] : globals[i];
        list.append(new CTqKeywordAction(shownPart(display), shownPart(globals[i])));
    }
    return true;
}

CTqUIGroupIterator* CTqUIImpl::CreateGroupIterator() const
{
    std::vector<CTqUIGroup*> groups;
    for (const auto& group : m_groups)
        groups.push_back(group.get());
    return new CTqUIGroupIterator(std::move(groups));
}

CTqUIGroupImpl* CTqUIImpl::AddGroup(std::unique_ptr<CTqUIGroupImpl> group)
{
    m_groups.push_back(std::move(group));
    return m_groups.back().get();
}

void CTqUIImpl::RemoveAllGroups()
{
    m_startUpGroup = nullptr;
    m_groups.clear();
}

CTqToolBarImpl* CTqUIImpl::CreateToolbar(CTqUIGroup* group, CTqUIToolbarItem* item)
{
    CTqMainWindowImpl* window = mainWindow();
    if (!window || !group || !item)
        return nullptr;
    auto* bar = new CTqToolBarImpl(window, group, item);
    bar->setObjectName(group->GetID().toQString() + QLatin1Char('_') + item->GetUID().toQString());
    bar->setWindowTitle(item->GetName().toQString());
    bar->setFloatable(true);
    window->LayoutToolBar(item, bar);
    return bar;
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
    CTqMainWindowImpl* window = mainWindow();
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
    CTqMainWindowImpl* window = mainWindow();
    if (!window)
        return;
    if (!m_windowState.isEmpty() && !m_bCleanScreen)
        window->restoreState(m_windowState, 0);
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
}

void CTqUIImpl::SaveState()
{
    CTqMainWindowImpl* window = mainWindow();
    if (m_bCleanScreen || !window)
        return;
    if (m_layoutState == 1 && window->isVisible())
        SaveLayout();
    m_geometry = window->saveGeometry();
}

bool CTqUIImpl::RestoreState()
{
    CTqMainWindowImpl* window = mainWindow();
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

namespace
{

const QString kWindowGroup = QStringLiteral("window");

// The customisation file a tool-bar layout is kept under, with native separators.
QString layoutFile(const CTqString& menuFile)
{
    QString file = menuFile.toQString();
    if (file.isEmpty())
    {
        CTqSystemServices* services = GetTqSystemServices();
        CTqProfileManager* manager = services ? services->GetTqProfileManager() : nullptr;
        CTqProfile* profile = manager ? manager->ProfileGetCurrent() : nullptr;
        CTqSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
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
    const QString file = layoutFile(menuFile);
    if (!file.isEmpty())
        store->Write<QByteArray>(CTqString(kWindowGroup + QLatin1Char('/') + file),
                                 CTqString(L"layout"), m_windowState);
    store->Write<QByteArray>(CTqString(kWindowGroup), CTqString(L"layout"), m_windowState);
}

void CTqUIImpl::LoadToolBarLayout(CTqSettingsImpl* store, const CTqString& menuFile)
{
    if (!store)
        return;
    const QString file = layoutFile(menuFile);
    QByteArray value = store->Read<QByteArray>(CTqString(kWindowGroup + QLatin1Char('/') + file),
                                               CTqString(L"layout"));
    if (value.isEmpty())
        value = store->Read<QByteArray>(CTqString(kWindowGroup), CTqString(L"layout"));
    if (!value.isEmpty())
        m_windowState = value;
}

void CTqUIImpl::Save(CTqSettingsImpl* store)
{
    if (!store)
        return;
    SaveToolBarLayout(store, CTqString());
    store->Write<QByteArray>(CTqString(kWindowGroup), CTqString(L"geometry"), m_geometry);
    QString names;
    for (auto it = m_dockWidgetStates.constBegin(); it != m_dockWidgetStates.constEnd(); ++it)
    {
        names += it.key() + QLatin1Char('|');
        store->Write<QByteArray>(CTqString(kWindowGroup), CTqString(it.key()), it.value());
    }
    if (!names.isEmpty())
        store->Write<QString>(CTqString(kWindowGroup), CTqString(L"dockwidgets"), names);
}

void CTqUIImpl::Load(CTqSettingsImpl* store)
{
    if (!store || !store->HasGroup(CTqString(kWindowGroup)))
        return;
    LoadToolBarLayout(store, CTqString());
    m_geometry = store->Read<QByteArray>(CTqString(kWindowGroup), CTqString(L"geometry"));
    const QStringList names =
        store->Read<QString>(CTqString(kWindowGroup), CTqString(L"dockwidgets"))
            .split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString& name : names)
    {
        const QByteArray state = store->Read<QByteArray>(CTqString(kWindowGroup), CTqString(name));
        if (!state.isEmpty())
            m_dockWidgetStates.insert(name, state);
    }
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
    if (mainWindow())
        m_bCleanScreen = on;
}

void CTqUIImpl::Update(bool)
{
    if (CTqMainWindowImpl* window = mainWindow())
        QCoreApplication::postEvent(window, new QEvent(QEvent::Type(CTqCustomEvent::kUpdateUI)));
}

void CTqUIImpl::UpdateToolbarsInternals() {}

void CTqUIImpl::OnDockWidgetVisibilityChanged(const CTqString&, bool) {}

void CTqUIImpl::DoUpdate() {}

CTqUIImpl* GetTqUIImpl()
{
    static CTqUIImpl instance;
    return &instance;
}
