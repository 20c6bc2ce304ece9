// An add-on reaches the UI manager through the services object: the user context menus
// it registers join the context menus the UI manager puts together until it removes them
// or is unloaded, and its UI reactor hears what the UI manager makes and destroys.

#include "LispBridgeTestSupport.h"

#include "customization/TqUIImpl.h"
#include "customization/TqUIMenuItemImpl.h"

#include <memory>

namespace
{

class UIManagerAddOn : public lispbridgetest::LispBridgeFixture
{
protected:
    void SetUp() override
    {
        LispBridgeFixture::SetUp();
        services.uiManager = GetTqUIImpl();
        ASSERT_EQ(evaluate(L"(xload \"libTqTestAddOn.so\")"), 5100);
        heard();
    }
    void TearDown() override
    {
        evaluate(L"(xunload \"libTqTestAddOn.so\")");
        services.uiManager = nullptr;
        LispBridgeFixture::TearDown();
    }

    // What the add-on heard since the last call, as its texts.
    std::vector<std::string> heard()
    {
        EXPECT_EQ(evaluate(L"(setq heard (tqaddon-heard))"), 5100);
        std::vector<std::string> texts;
        for (const std::string& node : symbol(L"heard"))
            if (node.rfind("5005:", 0) == 0)
                texts.push_back(node.substr(5));
        return texts;
    }
    // The names of the entries of the context menu the UI manager puts together.
    static std::vector<std::string> entries(int type, const wchar_t* name, const wchar_t* command)
    {
        std::unique_ptr<CTqUIMenuItemImpl> menu(
            GetTqUIImpl()->CreateContextMenu(type, CTqString(name), CTqString(command)));
        std::vector<std::string> names;
        if (menu)
            for (CTqUIMenuItemImpl* child : *menu->GetChildren())
                if (!child->IsSeparator())
                    names.push_back(child->GetName().ansi_str());
        return names;
    }
};

TEST_F(UIManagerAddOn, UserContextMenusJoinTheirMenusUntilTheyAreRemoved)
{
    struct Case
    {
        const wchar_t* registration;
        const wchar_t* removal;
        int type;
        const wchar_t* name;
        const wchar_t* command;
        const char* entry;
        const char* kind;
    };
    // An object menu registered in lower case answers the class name in capitals; a
    // command menu is kept under the upper-cased command.
    const Case cases[] = {
        {L"(tqaddon-context \"default\")", L"(tqaddon-uncontext \"default\")", 2, L"", L"",
         "Add-on default", "default"},
        {L"(tqaddon-context \"object\" \"line\")", L"(tqaddon-uncontext \"object\" \"line\")", 5,
         L"LINE", L"", "Add-on object", "object"},
        {L"(tqaddon-context \"command\" \"move\")", L"(tqaddon-uncontext \"command\" \"MOVE\")", 4,
         L"", L"MOVE", "Add-on command", "command"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        EXPECT_TRUE(entries(c.type, c.name, c.command).empty());
        ASSERT_EQ(evaluate(c.registration), 5100);
        EXPECT_EQ(entries(c.type, c.name, c.command), std::vector<std::string>{c.entry});
        EXPECT_EQ(heard(), (std::vector<std::string>{std::string("context:") + c.kind,
                                                     std::string("updated:") + c.kind}));
        ASSERT_EQ(evaluate(c.removal), 5100);
        EXPECT_TRUE(entries(c.type, c.name, c.command).empty());
        EXPECT_TRUE(heard().empty());
    }
    // Another object kind is not this menu's.
    ASSERT_EQ(evaluate(L"(tqaddon-context \"object\" \"line\")"), 5100);
    EXPECT_TRUE(entries(5, L"CIRCLE", L"").empty());
}

TEST_F(UIManagerAddOn, AnUnloadedAddOnLeavesNoContextMenuOrReactorBehind)
{
    ASSERT_EQ(evaluate(L"(tqaddon-context \"default\")"), 5100);
    ASSERT_EQ(evaluate(L"(tqaddon-uireactor)"), 5100);
    ASSERT_EQ(evaluate(L"(xunload \"libTqTestAddOn.so\")"), 5100);
    // Neither the context nor the reactor is reached once the library is gone.
    EXPECT_TRUE(entries(2, L"", L"").empty());
    CTqUIImpl* ui = GetTqUIImpl();
    ui->DestroyItemDefinition(ui->CreateItemDefinition(CTqString(L"ID_AFTER")));
    ASSERT_EQ(evaluate(L"(xload \"libTqTestAddOn.so\")"), 5100);
    EXPECT_TRUE(heard().empty());
}

TEST_F(UIManagerAddOn, TheReactorHearsWhatTheUIManagerMakesAndDestroys)
{
    ASSERT_EQ(evaluate(L"(tqaddon-uireactor)"), 5100);
    CTqUIImpl* ui = GetTqUIImpl();
    ui->DestroyItemDefinition(ui->CreateItemDefinition(CTqString(L"ID_HEARD")));
    EXPECT_EQ(heard(), (std::vector<std::string>{"ui:definition", "ui:definition-gone"}));

    // Without a main window the run-time tool bar is refused, and its item does not
    // stay behind.
    ASSERT_EQ(evaluate(L"(setq r (tqaddon-toolbar \"AddOnBar\" \"Go\" \"_LINE\"))"), 5100);
    EXPECT_EQ(symbol(L"r"), std::vector<std::string>{"5019"});
    EXPECT_EQ(heard(), (std::vector<std::string>{"ui:toolbar", "ui:toolbar-gone"}));
    ASSERT_EQ(evaluate(L"(setq r (tqaddon-untoolbar \"_TTB_1\"))"), 5100);
    EXPECT_EQ(symbol(L"r"), std::vector<std::string>{"5019"});

    // The context menu asks the add-on for its entry: a menu item made and handed over.
    ASSERT_EQ(evaluate(L"(tqaddon-context \"default\")"), 5100);
    EXPECT_EQ(entries(2, L"", L""), std::vector<std::string>{"Add-on default"});
    EXPECT_EQ(heard(), (std::vector<std::string>{"context:default", "ui:menu", "updated:default"}));
}

} // namespace
