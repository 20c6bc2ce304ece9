// The UI manager's definition look-up and removal across groups, its group factories and
// the macOS menu calls as the interface hands them out.

#include "CustomizationTestSupport.h"

#include <QMenu>

#include "customization/TqUIItemDefinitionCollectionImpl.h"
#include "ui/TqUIMenuMac.h"

namespace
{

class UIManagerLookups : public CustomizationFixture
{
protected:
    // A registered group holding definitions of those ids, each named after its group.
    static CTqUIGroupImpl* groupWith(const wchar_t* name, std::initializer_list<const wchar_t*> ids)
    {
        CTqUIGroupImpl* group = addGroup(name, {});
        for (const wchar_t* id : ids)
        {
            std::unique_ptr<CTqUIItemDefinitionImpl> definition(
                ui().CreateItemDefinition(CTqString(id)));
            definition->SetName(CTqString(name));
            EXPECT_TRUE(group->AddItemDefinition(std::move(definition)));
        }
        return group;
    }
    static QString ownerOf(const wchar_t* groupName, const wchar_t* id)
    {
        CTqUIItemDefinition* found =
            static_cast<CTqUI&>(ui()).FindItem(CTqString(groupName), CTqString(id));
        return found ? found->GetName().toQString() : QStringLiteral("-");
    }
};

TEST_F(UIManagerLookups, FindItemSearchesGroupsInNameOrderOrTheNamedGroup)
{
    groupWith(L"ZETA", {L"ID_Shared", L"ID_OnlyZeta"});
    groupWith(L"ALPHA", {L"ID_Shared"});
    struct Case
    {
        const wchar_t* group;
        const wchar_t* id;
        const char* owner;
    };
    const Case cases[] = {
        {L"", L"ID_Shared", "ALPHA"},      // first in name order, not in adding order
        {L"ZETA", L"ID_Shared", "ZETA"},   // the named group's own
        {L"ALPHA", L"ID_OnlyZeta", "-"},   // a named group does not fall back to others
        {L"", L"ID_OnlyZeta", "ZETA"},
        {L"", L"ID_Nowhere", "-"},
        {L"NOGROUP", L"ID_Shared", "-"},
        {L"ZETA", L"", "-"},               // an empty id finds nothing
        {L"", L"", "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ownerOf(c.group, c.id), QString::fromLatin1(c.owner))
            << QString::fromWCharArray(c.group).toStdString() << " / "
            << QString::fromWCharArray(c.id).toStdString();
}

TEST_F(UIManagerLookups, RemoveItemDefinitionTakesOnlyUnusedDefinitionsOutWithoutDeleting)
{
    CTqUIGroupImpl* alpha = groupWith(L"ALPHA", {L"ID_Line"});
    CTqUIGroupImpl* zeta = groupWith(L"ZETA", {L"ID_Line"});
    CTqUIItemDefinitionImpl* definition = alpha->FindItemDefinition(CTqString(L"ID_Line"));
    ASSERT_NE(definition, nullptr);

    definition->AddRef();
    EXPECT_FALSE(ui().RemoveItemDefinition(definition));
    EXPECT_EQ(alpha->FindItemDefinition(CTqString(L"ID_Line")), definition);
    definition->DelRef();

    EXPECT_TRUE(ui().RemoveItemDefinition(definition));
    EXPECT_EQ(alpha->FindItemDefinition(CTqString(L"ID_Line")), nullptr);
    // Another group's definition of the same id is a different definition and stays.
    EXPECT_NE(zeta->FindItemDefinition(CTqString(L"ID_Line")), nullptr);
    // Not deleted: still the caller's to destroy, and no group holds it any more.
    EXPECT_EQ(definition->GetId(), CTqString(L"ID_Line"));
    EXPECT_FALSE(ui().RemoveItemDefinition(definition));
    EXPECT_FALSE(ui().RemoveItemDefinition(nullptr));
    ui().DestroyItemDefinition(definition);
}

TEST_F(UIManagerLookups, RemoveItemDefinitionReachesTheStartUpGroup)
{
    CTqUIGroupImpl startUp(CTqString(L"{start}"), CTqString(L"STARTUP"));
    ASSERT_TRUE(startUp.AddItemDefinition(
        std::unique_ptr<CTqUIItemDefinitionImpl>(ui().CreateItemDefinition(CTqString(L"ID_New")))));
    CTqUIItemDefinitionImpl* definition = startUp.FindItemDefinition(CTqString(L"ID_New"));
    ui().SetStartUpGroup(&startUp);
    EXPECT_TRUE(ui().RemoveItemDefinition(definition));
    ui().SetStartUpGroup(nullptr);
    EXPECT_EQ(startUp.FindItemDefinition(CTqString(L"ID_New")), nullptr);
    ui().DestroyItemDefinition(definition);
}

TEST_F(UIManagerLookups, GroupFactoriesAndPartialFiles)
{
    CTqUI& manager = ui();
    std::unique_ptr<CTqUIGroup> made(manager.CreateGroup(CTqString(L"EXTRA"), CTqString(L"/cui/extra.xml")));
    auto* group = dynamic_cast<CTqUIGroupImpl*>(made.get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetName(), CTqString(L"EXTRA"));
    EXPECT_EQ(group->GetFileName(), CTqString(L"/cui/extra.xml"));
    EXPECT_FALSE(group->IsRuntimeGroup());
    EXPECT_FALSE(group->GetId().empty());

    std::unique_ptr<CTqUIGroup> runtime(manager.CreateRuntimeGroup(CTqString(L"LIVE")));
    auto* live = dynamic_cast<CTqUIGroupImpl*>(runtime.get());
    ASSERT_NE(live, nullptr);
    EXPECT_TRUE(live->IsRuntimeGroup());
    EXPECT_TRUE(live->GetFileName().empty());

    // Without a base group there is no list to keep a partial file in.
    ui().AddPartialFile(CTqString(L"lost.xml"));
    auto base = std::make_unique<CTqUIGroupImpl>(CTqString(L"MAIN"), CTqString(L"MAIN"));
    CTqUIGroupImpl* main = base.get();
    ui().SetBaseGroup(main);
    ASSERT_NE(ui().AddGroup(std::move(base)), nullptr);
    ui().AddPartialFile(CTqString(L"extra.xml"));
    ui().AddPartialFile(CTqString(L"extra.xml"));
    EXPECT_EQ(main->GetPartialFiles(), std::vector<CTqString>{CTqString(L"extra.xml")});

    // A run-time group registered through the interface is not listed as a partial file.
    EXPECT_TRUE(manager.AddGroup(runtime.release()));
    EXPECT_EQ(main->GetPartialFiles().size(), 1u);
    ui().SetBaseGroup(nullptr);
}

TEST_F(UIManagerLookups, PrintingAndBlockingReachTheApplicationMenus)
{
    CTqUI& manager = ui();
    manager.clearMenuOnPrinting();
    EXPECT_TRUE(CTqUIMenuMac::instance()->areMenusDisabled());
    manager.setBlockAppleMenuActions(true);
    EXPECT_TRUE(CTqUIMenuMac::instance()->areAppleMenuActionsBlocked());
    manager.setBlockAppleMenuActions(false);
    EXPECT_FALSE(CTqUIMenuMac::instance()->areAppleMenuActionsBlocked());
    CTqUIMenuMac::instance()->setMenusDisabled(false);
}

} // namespace
