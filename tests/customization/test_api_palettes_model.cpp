// Palettes through the API object on the UI manager's model: the name lists, loading a
// customisation file as a palette and unloading it by tool-bar or group name, showing
// and hiding by name or UID in any letter case, and the tool-matrix entry flags.

#include "CustomizationTestSupport.h"

#include "customization/TqUIGroupIterator.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIWorkspace.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "api/TqAPIImpl.h"

#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>
#include <Tq/ksx_resbuf.h>

#include <QDir>
#include <QFileInfo>

#include <string>
#include <vector>

namespace
{

class ApiPalettesModel : public InstalledCustomizationFixture
{
protected:

    // A group file of one menu and the given tool bars, each named by its UID.
    static void writeGroupFile(const QString& file, const wchar_t* name,
                               std::initializer_list<const wchar_t*> bars)
    {
        std::vector<std::pair<CTqString, CTqString>> named;
        for (const wchar_t* bar : bars)
            named.emplace_back(CTqString(bar), CTqString(bar));
        InstalledCustomizationFixture::writeGroupFile(file, name, name, named);
    }

    // The texts of a name list, a row per sub-list.
    static std::vector<std::vector<std::wstring>> rowsOf(const ksx_resbufW* list)
    {
        std::vector<std::vector<std::wstring>> rows;
        for (const ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
        {
            if (node->restype == 5016)
                rows.emplace_back();
            else if (node->restype == 5005 && !rows.empty())
                rows.back().push_back(node->resval.rstring);
        }
        return rows;
    }

    CTqAPIImpl api;
};

TEST_F(ApiPalettesModel, NameListsChainEveryToolBarWithItsGroup)
{
    ksx_resbufW* list = nullptr;
    ASSERT_EQ(api.ksx_palgetnameslistW(&list), 5100);
    EXPECT_EQ(list, nullptr) << "no tool bars: the pointer stays null";

    addGroup(L"BETA", {L"TB_B"});
    CTqUIGroupImpl* alpha = addGroup(L"ALPHA", {L"TB_A1", L"TB_A2"});
    ASSERT_EQ(api.ksx_palgetnameslistW(&list), 5100);
    EXPECT_EQ(rowsOf(list), (std::vector<std::vector<std::wstring>>{
                                {L"TB_A1", L"TB_A1", L"ALPHA"}, {L"TB_A2", L"TB_A2", L"ALPHA"}, {L"TB_B", L"TB_B", L"BETA"}}));
    std::vector<int> types;
    for (const ksx_resbufW* node = list; node != nullptr && types.size() < 5; node = node->rbnext)
        types.push_back(node->restype);
    EXPECT_EQ(types, (std::vector<int>{5016, 5005, 5005, 5005, 5017}));
    api.ksx_relrbW(list);

    // Only the bars in the tool matrix, chained behind a node the caller already has.
    TqUIGroupToolbars(alpha)[1]->SetInMatrixToolbar(true);
    ksx_resbufW* head = api.ksx_newrbW(5005);
    ksx_resbufW* tail = head;
    ASSERT_EQ(api.ksx_toolbarmatrixgetnameslistW(&tail), 5100);
    EXPECT_EQ(tail, head);
    EXPECT_EQ(rowsOf(head->rbnext), (std::vector<std::vector<std::wstring>>{{L"TB_A2", L"TB_A2", L"ALPHA"}}));
    api.ksx_relrbW(head);

    ksx_resbufA* narrow = nullptr;
    ASSERT_EQ(api.ksx_palgetnameslistA(&narrow), 5100);
    ASSERT_NE(narrow, nullptr);
    api.ksx_relrbA(narrow);
}

TEST_F(ApiPalettesModel, ShowHideAndMatrixEntriesByNameOrUidInAnyCase)
{
    auto* workspace = new CTqUIWorkspaceImpl(CTqString(L"W"), CTqString());
    ASSERT_TRUE(ui().AddWorkspace(workspace));
    ui().SetCurrentWorkspace(workspace);
    CTqUIGroupImpl* group = addGroup(L"TOOLS", {L"TB_DRAW"});
    CTqUIToolbarItem* bar = TqUIGroupToolbars(group)[0];
    bar->SetVisible(false);
    EXPECT_EQ(api.ksx_palshowW(L"tb_draw"), 5100);
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_EQ(api.ksx_palhideA("Tb_Draw"), 5100);
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_EQ(api.ksx_palshowW(L"nothing"), -5001);

    // The entry state reads -1 outside the matrix and follows the expanded flag inside it.
    int state = 7;
    ASSERT_EQ(api.ksx_toolbarmatrixtoolbarstategetW(L"TB_DRAW", &state), 5100);
    EXPECT_EQ(state, -1);
    bar->SetInMatrixToolbar(true);
    bar->SetVisible(true);
    bar->SetExpanded(true);
    ASSERT_EQ(api.ksx_toolbarmatrixtoolbarstategetW(L"tb_draw", &state), 5100);
    EXPECT_EQ(state, 1);
    bar->SetExpanded(false);
    ASSERT_EQ(api.ksx_toolbarmatrixtoolbarstategetA("TB_DRAW", &state), 5100);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(api.ksx_toolbarmatrixtoolbarstategetW(L"none", &state), -5001);
    EXPECT_EQ(state, -1);
}

TEST_F(ApiPalettesModel, LoadShowsTheLoadedGroupAndUnloadRemovesIt)
{
    const QString cui = path(QStringLiteral("cui"));
    writeGroupFile(cui + QStringLiteral("/main.xml"), L"MAIN", {L"TB_MAIN"});
    // Named to sort before the main group: it is still the loaded group that is shown.
    writeGroupFile(cui + QStringLiteral("/extra.xml"), L"AEXTRA", {L"TB_X1", L"TB_X2"});
    profile().GetSystemFiles()->SetMenuFile(CTqString(cui + QStringLiteral("/main.xml")));
    ui().LoadInterface();
    ASSERT_NE(ui().GetCurrentWorkspace(), nullptr);

    EXPECT_EQ(api.ksx_palloadW(L"absent.xml"), -5001);
    ASSERT_EQ(api.ksx_palloadW((cui + QStringLiteral("/extra.xml")).toStdWString().c_str()), 5100);
    EXPECT_EQ(groupNames(), (QStringList{"AEXTRA", "MAIN"}));
    std::vector<std::wstring> shown;
    for (CTqUIToolbarItem* item : ui().GetCurrentWorkspace()->GetToolbars())
        shown.push_back(item->GetUID().std_wstr());
    EXPECT_NE(std::find(shown.begin(), shown.end(), L"TB_X1"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), L"TB_X2"), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), L"TB_MAIN"), shown.end());
    bool exists = true;
    ASSERT_EQ(api.ksx_toolbar_existsW(L"tb_x1", &exists), 5100);
    EXPECT_FALSE(exists) << "without a main window no tool bar is looked at";

    // The palette is saved with the interface: it is there again after a restart.
    ui().ClearInterface();
    ui().LoadInterface();
    EXPECT_EQ(groupNames(), (QStringList{"AEXTRA", "MAIN"}));

    // A tool bar by name: the group keeps its other bar.
    ASSERT_EQ(api.ksx_palunloadW(L"tb_x1"), 5100);
    EXPECT_EQ(groupNames(), (QStringList{"AEXTRA", "MAIN"}));
    // The group by name, whatever it still holds.
    ASSERT_EQ(api.ksx_palunloadW(L"aextra"), 5100);
    EXPECT_EQ(groupNames(), (QStringList{"MAIN"}));
    // Nothing of that name, and the main group that the UI manager keeps: not unloaded.
    EXPECT_EQ(api.ksx_palunloadW(L"AEXTRA"), -5001);
    EXPECT_EQ(api.ksx_palunloadW(L"MAIN"), -5001);
    EXPECT_EQ(groupNames(), (QStringList{"MAIN"}));
    ui().ClearInterface();
    ui().LoadInterface();
    EXPECT_EQ(groupNames(), (QStringList{"MAIN"})) << "an unloaded palette stays unloaded";
}

TEST_F(ApiPalettesModel, UnloadRemovesOnlyTheGroupItEmptied)
{
    // A group holding nothing but a tool bar goes with its last bar; another group that is
    // already empty is left alone by an unload that names something else.
    addGroup(L"EMPTY", {});
    addGroup(L"ONE", {L"TB_ONLY"});
    addGroup(L"TWO", {L"TB_T1", L"TB_T2"});
    ASSERT_EQ(api.ksx_palunloadW(L"TB_ONLY"), 5100);
    EXPECT_EQ(groupNames(), (QStringList{"EMPTY", "TWO"}));
    ASSERT_EQ(api.ksx_palunloadW(L"TB_T1"), 5100);
    EXPECT_EQ(groupNames(), (QStringList{"EMPTY", "TWO"}));
}

} // namespace
