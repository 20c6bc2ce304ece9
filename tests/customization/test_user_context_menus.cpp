// Context menus that add-on modules contribute to: which user context of which kind
// adds its item to an assembled context menu, and how registrations are replaced and
// removed.

#include "CustomizationTestSupport.h"

#include "customization/TqUIContext.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"

#include <QStringList>

#include <memory>

namespace
{

class NamedContext : public CTqUIContext
{
public:
    explicit NamedContext(const char* name, bool contributes = true)
        : m_name(name), m_contributes(contributes)
    {
    }

    CTqUIMenuItemImpl* GetMenuContext(const CTqString& name,
                                      const OdArray<OdDbObjectId>& ids) override
    {
        askedFor << name.toQString();
        idsSeen = int(ids.size());
        if (!m_contributes)
            return nullptr;
        auto* item = new CTqUIMenuItemImpl();
        item->SetName(CTqString(QString::fromLatin1(m_name)));
        return item;
    }
    void OnUpdateMenu() override { ++updates; }
    bool OnCommand(CTqUIItemDefinition*) override { return false; }

    QStringList askedFor;
    int idsSeen = -1;
    int updates = 0;

private:
    const char* m_name;
    bool m_contributes;
};

class UserContextMenus : public CustomizationFixture
{
protected:
    void TearDown() override
    {
        ui().RemoveUserDefaultContextMenu(&first);
        ui().RemoveUserDefaultContextMenu(&second);
        ui().RemoveUserDefaultContextMenu(&silent);
        for (const wchar_t* name : {L"line", L"LINE", L"circle"})
            ui().RemoveUserObjectContextMenu(CTqString(name), nullptr);
        ui().RemoveUserCommandContextMenu(CTqString(L"move"), nullptr);
        CustomizationFixture::TearDown();
    }

    // The names of an assembled menu's entries, "-" for a separator; empty for none.
    static QStringList entries(int type, const wchar_t* name, const wchar_t* command,
                               const OdArray<OdDbObjectId>& ids = OdArray<OdDbObjectId>())
    {
        std::unique_ptr<CTqUIMenuItemImpl> menu(
            ui().CreateContextMenu(type, CTqString(name), CTqString(command), ids));
        QStringList out;
        if (!menu)
            return out;
        for (CTqUIMenuItemImpl* child : *menu->GetChildren())
            out << (child->IsSeparator() ? QStringLiteral("-") : child->GetName().toQString());
        return out;
    }

    NamedContext first{"First"};
    NamedContext second{"Second"};
    NamedContext silent{"Silent", false};
};

TEST_F(UserContextMenus, EachKindAsksItsOwnContextsBetweenSeparators)
{
    ui().AddUserDefaultContextMenu(&first);
    ui().AddUserDefaultContextMenu(&first);
    ui().AddUserDefaultContextMenu(&silent);
    ui().AddUserObjectContextMenu(CTqString(L"line"), &second);
    ui().AddUserCommandContextMenu(CTqString(L"move"), &second);

    struct Case
    {
        int type;
        const wchar_t* name;
        const wchar_t* command;
        QStringList expected;
    } cases[] = {
        // The default menu: every default context once; one that adds nothing leaves no
        // separators behind.
        {2, L"", L"", {"-", "First", "-"}},
        // Edit and object menus: the object context of that class, case aside.
        {3, L"LINE", L"", {"-", "Second", "-"}},
        {5, L"Line", L"", {"-", "Second", "-"}},
        {5, L"CIRCLE", L"", {}},
        // The command menu: the context of that command (kept in upper case).
        {4, L"", L"MOVE", {"-", "Second", "-"}},
        {4, L"", L"move", {}},
        // Command-specific menus take no user contexts.
        {6, L"", L"MOVE", {}},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(entries(entry.type, entry.name, entry.command), entry.expected)
            << entry.type << ' ' << QString::fromWCharArray(entry.name).toStdString();
    // Asked and told every time, also when nothing came of it.
    EXPECT_EQ(silent.updates, 1);
    EXPECT_EQ(first.updates, 1);
    EXPECT_EQ(second.updates, 3);
}

TEST_F(UserContextMenus, GroupEntriesComeFirstAndTheSelectionIsHandedOn)
{
    CTqUIGroupImpl* group = addGroup(L"G", {});
    auto* menu = new CTqUIMenuItemImpl(2, CTqString(), CTqString(), CTqString(L"C_DEFAULT"));
    auto* entry = new CTqUIMenuItemImpl();
    entry->SetName(CTqString(L"From group"));
    menu->GetChildren()->Add(entry);
    group->GetContextMenusImpl()->Add(menu);
    ui().AddUserDefaultContextMenu(&first);
    OdArray<OdDbObjectId> ids;
    ids.push_back(OdDbObjectId());
    ids.push_back(OdDbObjectId());
    EXPECT_EQ(entries(2, L"", L"", ids), (QStringList{"From group", "-", "First", "-"}));
    EXPECT_EQ(first.idsSeen, 2);
}

TEST_F(UserContextMenus, RegistrationsAreReplacedAndRemovedByName)
{
    ui().AddUserObjectContextMenu(CTqString(L"LINE"), &first);
    ui().AddUserObjectContextMenu(CTqString(L"LINE"), &second);
    EXPECT_EQ(entries(5, L"LINE", L""), (QStringList{"-", "Second", "-"}));
    // Object names are kept as given: removing another spelling removes nothing.
    ui().RemoveUserObjectContextMenu(CTqString(L"line"), &second);
    EXPECT_EQ(entries(5, L"LINE", L"").size(), 3);
    ui().RemoveUserObjectContextMenu(CTqString(L"LINE"), nullptr);
    EXPECT_TRUE(entries(5, L"LINE", L"").isEmpty());

    // Commands are kept in upper case: any spelling removes them.
    ui().AddUserCommandContextMenu(CTqString(L"move"), &first);
    ui().AddUserCommandContextMenu(CTqString(L"Move"), &second);
    EXPECT_EQ(entries(4, L"", L"MOVE"), (QStringList{"-", "Second", "-"}));
    ui().RemoveUserCommandContextMenu(CTqString(L"MoVe"), &first);
    EXPECT_TRUE(entries(4, L"", L"MOVE").isEmpty());

    ui().AddUserDefaultContextMenu(&first);
    ui().AddUserDefaultContextMenu(&second);
    ui().RemoveUserDefaultContextMenu(&first);
    EXPECT_EQ(entries(2, L"", L""), (QStringList{"-", "Second", "-"}));
}

} // namespace
