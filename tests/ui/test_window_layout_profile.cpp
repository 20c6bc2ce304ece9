// The window layout in the profile settings across a restart: geometry, the tool-bar
// layout per customisation file, the dock widget states and the tool matrix content are
// written by Save and come back with Load and RestoreState.

#include "WindowTestSupport.h"

#include "app/TqSystemFilesImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "ui/TqDockWidgetImpl.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqMatrixToolbar.h"

#include <QDir>

namespace
{

// Takes the shared UI model through a save and a load against the profile's settings store: a test
// sets up the model, writes it out, reads the raw keys back, then spoils the model and lets the
// profile correct it. The fixture keeps plain pointers to two tool bars, whose group is handed
// over to the model in SetUp. The model is reached through a global accessor and shared with other
// tests, so SetUp empties it and TearDown clears what was put into it.
class WindowLayoutProfile : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        ui().ClearInterface();
        ui().RemoveAllGroups();
        ui().GetLayoutState() = 1;
        m_window = std::make_unique<CTqMainWindowImpl>();
        auto group = std::make_unique<CTqUIGroupImpl>(CTqString(L"G"), CTqString(L"Main"));
        m_inMatrix = group->AddToolbar(std::make_unique<CTqUIToolbarItemImpl>(
            CTqString(L"TB_M"), CTqString(L"Matrix"), CTqString()));
        m_inMatrix->SetOrientation(CTqUIToolbarItem::kTop);
        m_floating = group->AddToolbar(std::make_unique<CTqUIToolbarItemImpl>(
            CTqString(L"TB_F"), CTqString(L"Floating"), CTqString()));
        // The bar pointers were taken before this move and stay in use until RemoveAllGroups. A
        // failure here skips the test body, but TearDown still runs.
        ASSERT_NE(ui().AddGroup(std::move(group)), nullptr);
        // The path becomes part of a settings group name, "window/" plus this string, so the tests
        // must build it with the same native separators.
        m_menuFile = QDir::toNativeSeparators(m_folder.filePath(QStringLiteral("cui/main.xml")));
        files()->SetMenuFile(CTqString(m_menuFile));
    }
    void TearDown() override
    {
        // The model's dock states outlast the window, so the names the tests made up are emptied
        // by hand. The window's own list has to be read before the window is reset.
        for (const wchar_t* name : {L"A", L"B"})
            ui().SetDockState(CTqString(name), QByteArray());
        // The window's own docks were saved too: later windows of this process start clean.
        for (CTqDockWidgetImpl* dock : m_window->GetDockWidgetList())
            ui().SetDockState(dock->GetObjectName(), QByteArray());
        ui().RemoveAllGroups();
        ui().GetLayoutState() = -1;
        // Destroyed here by hand; as a member it would otherwise live on until after the base
        // fixture's TearDown.
        m_window.reset();
        DocumentWindowFixture::TearDown();
    }

    static CTqUIImpl& ui() { return *GetTqUIImpl(); }
    CTqProfileImpl* profile()
    {
        return dynamic_cast<CTqProfileImpl*>(m_services.profiles.ProfileGetCurrent());
    }
    CTqSystemFilesImpl* files() { return profile()->GetSystemFilesImpl(); }
    CTqSettingsImpl* store() { return profile()->GetSettingsImpl(); }
    // For TB_M this gives preferences_matrixtoolbar/toolbars/TB_M, one settings group per bar.
    static CTqString matrixGroup(const wchar_t* uid)
    {
        return CTqString(QStringLiteral("preferences_matrixtoolbar/toolbars/") +
                         QString::fromWCharArray(uid));
    }

    std::unique_ptr<CTqMainWindowImpl> m_window;
    CTqUIToolbarItemImpl* m_inMatrix = nullptr;
    CTqUIToolbarItemImpl* m_floating = nullptr;
    QString m_menuFile;
};

TEST_F(WindowLayoutProfile, EverythingSavedComesBackAfterARestart)
{
    m_window->show();
    QCoreApplication::processEvents();
    // The geometry is captured from a window that has been shown and has handled its events.
    // Without a captured geometry the later check on the stored key would prove nothing.
    ui().SaveState();
    ASSERT_FALSE(ui().IsGeometryEmpty());
    ui().SetDockState(CTqString(L"A"), QByteArray("state of A"));
    ui().SetDockState(CTqString(L"B"), QByteArray("state of B"));
    m_inMatrix->SetInMatrixToolbar(true);
    m_inMatrix->SetMatrixToolbarIndex(3);
    m_inMatrix->SetExpanded(false);
    // A place left over from a former session of a bar no longer in the matrix.
    store()->Write<int>(matrixGroup(L"TB_F"), CTqString(L"index"), 1);

    ui().Save(store());

    const CTqString window(L"window");
    const QByteArray layout = store()->Read<QByteArray>(window, CTqString(L"layout"));
    EXPECT_FALSE(layout.isEmpty());
    // Save writes the same layout twice: under the general group and under the group of the
    // current menu file.
    EXPECT_EQ(store()->Read<QByteArray>(CTqString(QStringLiteral("window/") + m_menuFile),
                                        CTqString(L"layout")),
              layout);
    EXPECT_FALSE(store()->Read<QByteArray>(window, CTqString(L"geometry")).isEmpty());
    // The main window's own docks are listed beside these two.
    const QStringList docks =
        store()->Read<QString>(window, CTqString(L"dockwidgets")).split(QLatin1Char('|'));
    EXPECT_TRUE(docks.contains(QStringLiteral("A")) && docks.contains(QStringLiteral("B")));
    // The list is written with a closing separator: "A|B|" splits into "A", "B" and an empty last
    // entry.
    EXPECT_TRUE(docks.endsWith(QString()));
    EXPECT_EQ(store()->Read<QByteArray>(window, CTqString(L"B")), QByteArray("state of B"));
    ASSERT_TRUE(store()->HasGroup(matrixGroup(L"TB_M")));
    EXPECT_EQ(store()->Read<int>(matrixGroup(L"TB_M"), CTqString(L"index")), 3);
    EXPECT_EQ(store()->Read<int>(matrixGroup(L"TB_M"), CTqString(L"expanded")), 0);
    // Save has to remove the group of a bar outside the matrix, because Load takes the group's
    // presence as membership.
    EXPECT_FALSE(store()->HasGroup(matrixGroup(L"TB_F")));

    // The next session starts from the model's defaults and the profile brings the rest.
    ui().SetDockState(CTqString(L"A"), QByteArray());
    // Each value now differs from the saved one, so a setting that Load skipped would show: index
    // -1 against 3, expanded against collapsed.
    ui().SetDockState(CTqString(L"B"), QByteArray("changed"));
    m_inMatrix->SetInMatrixToolbar(false);
    m_inMatrix->SetMatrixToolbarIndex(-1);
    m_inMatrix->SetExpanded(true);
    // TB_F has no stored group, so Load must also clear a flag that is set.
    m_floating->SetInMatrixToolbar(true);
    ui().Load(store());
    EXPECT_EQ(ui().GetDockState(CTqString(L"A")), QByteArray("state of A"));
    EXPECT_EQ(ui().GetDockState(CTqString(L"B")), QByteArray("state of B"));
    EXPECT_TRUE(m_inMatrix->IsInMatrixToolbar());
    EXPECT_EQ(m_inMatrix->GetMatrixToolbarIndex(), 3);
    EXPECT_FALSE(m_inMatrix->IsExpanded());
    EXPECT_FALSE(m_floating->IsInMatrixToolbar());

    // Restoring the layout puts the matrix's bars into it and takes the others out.
    CTqMatrixToolbar* matrix = m_window->GetMatrixToolbar();
    ASSERT_NE(matrix, nullptr);
    // An entry whose bar the profile puts outside the matrix.
    matrix->InsertToolbar(m_floating, 0);
    // Cleared after the insertion, so the model and the matrix disagree and RestoreState has to
    // follow the model. TB_M is the opposite case: flagged, but not inserted by this test.
    m_floating->SetInMatrixToolbar(false);
    ASSERT_TRUE(ui().RestoreState());
    EXPECT_TRUE(matrix->HasToolbar(CTqString(L"TB_M")));
    EXPECT_FALSE(matrix->HasToolbar(CTqString(L"TB_F")));
}

TEST_F(WindowLayoutProfile, WithoutTheWindowGroupNothingIsReadNotEvenTheToolMatrix)
{
    store()->Write<int>(matrixGroup(L"TB_F"), CTqString(L"index"), 2);
    ASSERT_FALSE(store()->HasGroup(CTqString(L"window")));
    // Both bars contradict the store: TB_F has a group but no flag, TB_M a flag but no group.
    // Reading the matrix part would flip both.
    m_inMatrix->SetInMatrixToolbar(true);
    ui().SetDockState(CTqString(L"A"), QByteArray("kept"));

    ui().Load(store());
    EXPECT_TRUE(m_inMatrix->IsInMatrixToolbar());
    EXPECT_FALSE(m_floating->IsInMatrixToolbar());
    EXPECT_EQ(ui().GetDockState(CTqString(L"A")), QByteArray("kept"));
}

TEST_F(WindowLayoutProfile, AFileWithoutALayoutOfItsOwnFallsBackToTheGeneralOne)
{
    const CTqString window(L"window");
    const CTqString layout(L"layout");
    const QString other = QDir::toNativeSeparators(m_folder.filePath(QStringLiteral("other.xml")));
    store()->Write<QByteArray>(window, layout, QByteArray("general"));
    store()->Write<QByteArray>(CTqString(QStringLiteral("window/") + other), layout,
                               QByteArray("own"));

    const struct
    {
        QString file;
        QByteArray expected;
    } cases[] = {{other, "own"}, {m_menuFile, "general"}, {QString(), "general"}};
    for (const auto& c : cases)
    {
        ui().LoadToolBarLayout(store(), CTqString(c.file));
        // Saving exposes what was loaded, since it also writes the general key. The separate name
        // probe.xml leaves the entry of other.xml alone.
        ui().SaveToolBarLayout(store(), CTqString(m_folder.filePath(QStringLiteral("probe.xml"))));
        EXPECT_EQ(store()->Read<QByteArray>(window, layout), c.expected) << c.file.toStdString();
        // The first case leaves "own" in the general key; without this reset the next fallback
        // would read "own" instead of "general".
        store()->Write<QByteArray>(window, layout, QByteArray("general"));
    }
}

} // namespace
