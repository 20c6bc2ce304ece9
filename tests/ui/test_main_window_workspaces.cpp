// The current workspace and the main window: dockable-window entries follow the live
// docks, dock visibility is recorded while drawings are open, making a workspace current
// leaves full screen, and clean screen hides tool bars and palettes until it ends.

#include "UiTestSupport.h"

#include "customization/TqUIDockableWindowCollectionImpl.h"
#include "customization/TqUIDockableWindowImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "ui/TqDockWidgetImpl.h"
#include "ui/TqToolBarImpl.h"

#include <QDockWidget>
#include <QDomDocument>

namespace
{

class MainWindowWorkspaces : public MainWindowFixture
{
protected:
    void TearDown() override
    {
        GetTqUIImpl()->ClearWorkspaces();
        MainWindowFixture::TearDown();
    }

    CTqDockWidgetImpl* dock(const wchar_t* name) const
    {
        for (CTqDockWidgetImpl* each : m_window->GetDockWidgetList())
            if (each->GetObjectName() == CTqString(name))
                return each;
        return nullptr;
    }

    CTqUIWorkspaceImpl* current()
    {
        CTqUIWorkspaceImpl* workspace =
            GetTqUIImpl()->CreateWorkspace(CTqString(L"W"), CTqString());
        EXPECT_TRUE(GetTqUIImpl()->AddWorkspace(workspace));
        GetTqUIImpl()->SetCurrentWorkspace(workspace);
        return workspace;
    }
};

TEST_F(MainWindowWorkspaces, EntriesFollowTheLiveDocks)
{
    showWindow();
    CTqUIWorkspaceImpl workspace;
    QDomDocument document;
    ASSERT_TRUE(bool(document.setContent(QByteArray(
        "<workspace><dockable_windows><window object_name=\"PropertyWindow\" name=\"Old title\" "
        "orientation=\"16\" dockable=\"1\" visible=\"0\"/></dockable_windows></workspace>"))));
    workspace.LoadXML(document.documentElement());
    CTqUIDockableWindowImpl* properties =
        workspace.GetDockableWindowsImpl()->GetByObjectName(CTqString(L"PropertyWindow"));
    ASSERT_NE(properties, nullptr);
    CTqDockWidgetImpl* live = dock(L"PropertyWindow");
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(properties->GetWidget(), live);
    // Bound to the live dock, but the title in the file wins over the dock's own.
    EXPECT_EQ(properties->GetName(), CTqString(L"Old title"));
    // Bound to a QDockWidget only its dock areas are available: the floating value of
    // the file is refused and the entry keeps the one it started with.
    auto* qdock = qobject_cast<QDockWidget*>(live->GetQWidget());
    ASSERT_NE(qdock, nullptr);
    EXPECT_EQ(properties->GetAvailableOrientations(), int(qdock->allowedAreas()) & 15);
    EXPECT_FALSE(properties->SetOrientation(16));
    EXPECT_EQ(properties->GetOrientation(), 16);

    // Every other dock gets an entry with its present visibility.
    CTqUIDockableWindowCollectionImpl* windows = workspace.GetDockableWindows();
    EXPECT_EQ(windows->GetCount(), unsigned(m_window->GetDockWidgetList().size()));
    for (CTqDockWidgetImpl* each : m_window->GetDockWidgetList())
    {
        const CTqUIDockableWindowImpl* entry = windows->GetByObjectName(each->GetObjectName());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->GetWidget(), each);
        if (entry != properties)
            EXPECT_EQ(entry->GetShow(), each->GetQWidget()->isVisible());
    }
    // The shown flag drives the dock.
    properties->SetShow(false);
    properties->UpdateWidget();
    EXPECT_FALSE(live->GetQWidget()->isVisible());
}

TEST_F(MainWindowWorkspaces, VisibilityIsRecordedOnlyWhileDrawingsAreOpen)
{
    showWindow();
    CTqUIWorkspaceImpl* workspace = current();
    CTqUIDockableWindowImpl* entry =
        workspace->GetDockableWindows()->GetByObjectName(CTqString(L"PropertyWindow"));
    ASSERT_NE(entry, nullptr);
    CTqDockWidgetImpl* live = dock(L"PropertyWindow");
    live->GetQWidget()->setVisible(true);
    entry->SetShow(false);

    GetTqUIImpl()->OnDockWidgetVisibilityChanged(CTqString(L"PropertyWindow"), true);
    EXPECT_FALSE(entry->GetShow());

    openDocument();
    // The entry reads the dock itself; the flag passed is not used.
    GetTqUIImpl()->OnDockWidgetVisibilityChanged(CTqString(L"PropertyWindow"), false);
    EXPECT_TRUE(entry->GetShow());
    GetTqUIImpl()->OnDockWidgetVisibilityChanged(CTqString(L"NoSuchDock"), false);
}

TEST_F(MainWindowWorkspaces, MakingAWorkspaceCurrentLeavesFullScreen)
{
    showWindow();
    m_window->setWindowState(m_window->windowState() | Qt::WindowFullScreen);
    GetTqUIImpl()->SetCleanScreenState(true);
    current();
    EXPECT_FALSE(m_window->windowState().testFlag(Qt::WindowFullScreen));
    EXPECT_FALSE(GetTqUIImpl()->GetCleanScreenState());

    // Not in full screen, clean screen stays as it is: here the window left full screen
    // behind the UI manager's back.
    GetTqUIImpl()->SetCleanScreenState(true);
    EXPECT_TRUE(m_window->windowState().testFlag(Qt::WindowFullScreen));
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowFullScreen);
    GetTqUIImpl()->SetCurrentWorkspace(GetTqUIImpl()->GetWorkspace(CTqString(L"W")));
    EXPECT_TRUE(GetTqUIImpl()->GetCleanScreenState());
    GetTqUIImpl()->SetCleanScreenState(false);
}

TEST_F(MainWindowWorkspaces, CleanScreenHidesToolBarsAndPalettesButTheCommandWindow)
{
    showWindow();
    const CTqString name = GetTqUIImpl()->CreateRuntimeToolbar(CTqString(L"Mine"));
    auto* bar = m_window->findChild<CTqToolBarImpl*>(name.toQString());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("Mine"));
    bar->show();
    QWidget* properties = dock(L"PropertyWindow")->GetQWidget();
    QWidget* command = dock(L"CommandWindow")->GetQWidget();
    properties->show();
    command->show();
    settle();

    GetTqUIImpl()->SetCleanScreenState(true);
    settle();
    EXPECT_TRUE(GetTqUIImpl()->GetCleanScreenState());
    EXPECT_TRUE(m_window->windowState().testFlag(Qt::WindowFullScreen));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(properties->isVisible());
    EXPECT_TRUE(command->isVisible());
    EXPECT_TRUE(GetTqUIImpl()->GetVisibleToolbarItems().empty());

    GetTqUIImpl()->SetCleanScreenState(false);
    settle();
    EXPECT_FALSE(GetTqUIImpl()->GetCleanScreenState());
    EXPECT_FALSE(m_window->windowState().testFlag(Qt::WindowFullScreen));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(properties->isVisible());
    EXPECT_TRUE(command->isVisible());

    // A run-time tool bar goes with its widget; a name no widget bears changes nothing.
    GetTqUIImpl()->DestroyRuntimeToolbar(CTqString(L"NoSuchBar"));
    GetTqUIImpl()->DestroyRuntimeToolbar(name);
    EXPECT_EQ(m_window->findChild<CTqToolBarImpl*>(name.toQString()), nullptr);
}

} // namespace
