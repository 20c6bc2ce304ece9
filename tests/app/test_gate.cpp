// The program's gate for the commands-base library: registered before any code runs,
// it hands out and sets the file names of the program's workspaces.

#include "app/TqVIREOQTGateImpl.h"
#include "customization/TqUIWorkspaceImpl.h"

#include <TqCommandsBase/StandInHooks.h>

#include <OdDb/OdDbEntity.h>

#include <gtest/gtest.h>

namespace
{

// A workspace of another kind: only the interface.
class ForeignWorkspace : public CTqUIWorkspace
{
public:
    CTqString GetName() const override { return CTqString(L"foreign"); }
    void SetName(const CTqString&) override {}
    CTqString GetDescription() const override { return CTqString(L""); }
    void SetDescription(const CTqString&) override {}
    const std::vector<CTqUIToolbarItem*>& GetToolbars() const override { return m_toolbars; }
    CTqUIDockableWindowCollectionImpl* GetDockableWindows() override { return nullptr; }
    bool GetStatusBarVisible() const override { return true; }
    void SetStatusBarVisible(bool) override {}
    CTqUIRibbonTabsCollection* GetRibbonTabs() override { return nullptr; }
    CTqUIRibbonPanelsCollection* GetRibbonPanels() override { return nullptr; }
    CTqUIRibbonQuickAccessBar* GetRibbonQuickAccessBar() override { return nullptr; }
    CTqUIRibbonSystemMenu* GetRibbonSystemMenu() override { return nullptr; }
    void RemoveRibbonQuickAccessBar(CTqString, CTqString) override {}
    void RemoveRibbonSystemMenu(CTqString, CTqString) override {}

private:
    std::vector<CTqUIToolbarItem*> m_toolbars;
};

TEST(Gate, RegisteredAtLoadAndWorkingOnTheProgramsWorkspaces)
{
    CTqVIREOQTGate* gate = standin::commandsbase::vireoqtGate();
    ASSERT_EQ(gate, &g_VIREOQTImpl);

    CTqUIWorkspaceImpl workspace(CTqString(L"Drafting"), CTqString(L"/w/old.xml"));
    EXPECT_EQ(gate->GetWorkspaceFileName(&workspace), CTqString(L"/w/old.xml"));
    gate->SetWorkspaceFileName(&workspace, CTqString(L"/w/new.xml"));
    EXPECT_EQ(workspace.GetFileName(), CTqString(L"/w/new.xml"));

    ForeignWorkspace foreign;
    gate->SetWorkspaceFileName(&foreign, CTqString(L"/w/x.xml"));
    EXPECT_TRUE(gate->GetWorkspaceFileName(&foreign).empty());
    EXPECT_TRUE(gate->GetWorkspaceFileName(nullptr).empty());

    // No in-place note editor in this build: the request fails and leaves the note.
    OdSmartPtr<OdDbEntity> note;
    EXPECT_EQ(gate->GetNoteEditor(nullptr, note, 0, 0, CTqString(L""), nullptr, nullptr, false),
              -5001);
    EXPECT_TRUE(note.isNull());
}

} // namespace
