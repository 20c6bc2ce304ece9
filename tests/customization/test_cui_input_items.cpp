// Temporary override keys, mouse and tablet buttons and double-click actions read from a
// foreign CUI file, and the live override keys they give the main window.

#include "CustomizationTestSupport.h"

#include "customization/TqTempOverrideKey.h"
#include "customization/TqUIButtonImpl.h"
#include "customization/TqUIButtonsCollectionImpl.h"
#include "customization/TqUIDoubleClickActionImpl.h"
#include "customization/TqUIDoubleClickActionsCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUITempOverrideKeyImpl.h"
#include "customization/TqUITempOverrideKeysCollectionImpl.h"

#include <QDomDocument>
#include <QWidget>

namespace
{

// A group file whose definitions the CUI items name: ID_ORTHO, ID_OFF and ID_EDIT.
const QByteArray kCuiInputItemsGroup =
    "<ui><group name=\"G\" id=\"GID\"><definitions>"
    "<definition id=\"ID_ORTHO\" name=\"Ortho on\" command=\"^C^C_ORTHO _ON\"/>"
    "<definition id=\"ID_OFF\" name=\"Ortho off\" command=\"^C^C_ORTHO _OFF\"/>"
    "<definition id=\"ID_EDIT\" name=\"Edit\" command=\"_PROPERTIES\"/>"
    "</definitions></group></ui>";

// Builds one override element. The name is used twice, so "Ortho" also yields the description
// "About Ortho". The items are spliced in as raw XML after the description, and nothing is
// escaped, so callers must pass text that is already valid inside XML.
QByteArray cuiInputItemsOverride(const char* name, const char* code, const QByteArray& items)
{
    return QByteArray("<Override><Name>") + name + "</Name><Key Code=\"" + code +
           "\"/><Description>About " + name + "</Description>" + items + "</Override>";
}

// The state text goes into the attribute unchanged, which lets a test pass "Down" or "toggle" as
// easily as the accepted spellings.
QByteArray cuiInputItemsState(const char* state, const char* id)
{
    return QByteArray("<OverrideItem KeyState=\"") + state +
           "\"><MenuItem><MacroRef MenuMacroID=\"" + id + "\"/></MenuItem></OverrideItem>";
}

// The item carries no name of its own, so a name found on a loaded button must have come from the
// definition that the macro id resolves to.
QByteArray cuiInputItemsButton(const char* id)
{
    // The macro reference may sit at any depth below the button item.
    return QByteArray("<ButtonItem><Wrap><MenuItem><Inner><MacroRef MenuMacroID=\"") + id +
           "\"/></Inner></MenuItem></Wrap></ButtonItem>";
}

// Gives each test a group already holding three definitions. The tests load small XML fragments
// against that group, which is where the macro ids in the fragments are looked up.
class CuiInputItems : public CustomizationFixture
{
protected:
    void SetUp() override
    {
        CustomizationFixture::SetUp();
        write(path("group.xml"), kCuiInputItemsGroup);
        m_group = std::make_unique<CTqUIGroupImpl>();
        // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on the
        // three definitions without checking for them again.
        ASSERT_TRUE(m_group->LoadXML(CTqString(path("group.xml"))));
    }
    QDomElement parse(const QByteArray& text)
    {
        // An EXPECT is used because the ASSERT macros cannot stand in a function that returns a
        // value. The explicit cast suits both Qt forms of setContent: the one that returns bool
        // and the one whose result object converts to bool only on request.
        EXPECT_TRUE(bool(m_document.setContent(text)));
        return m_document.documentElement();
    }
    std::unique_ptr<CTqUIGroupImpl> m_group;
    // Kept as a member so that the document outlives parse(). Each parse replaces its content, so
    // the tests finish with one element before they parse the next text.
    QDomDocument m_document;
};

// Every case loads the same name, key and description and varies the state items alone. A
// reference that does not resolve is passed over and does not clear the macro: down with ID_ORTHO
// and then down with ID_NONE still leaves "^C^C_ORTHO _ON", while a second reference that does
// resolve replaces the first.
TEST_F(CuiInputItems, OverrideKeysTakeNameKeyDescriptionAndTheMacrosOfTheirStates)
{
    struct Case
    {
        const char* label;
        QByteArray items;
        const wchar_t* down;
        const wchar_t* up;
    } cases[] = {
        {"down and up", cuiInputItemsState("down", "ID_ORTHO") + cuiInputItemsState("up", "ID_OFF"),
         L"^C^C_ORTHO _ON", L"^C^C_ORTHO _OFF"},
        {"states are exact-case", cuiInputItemsState("Down", "ID_ORTHO") +
                                      cuiInputItemsState("UP", "ID_OFF"),
         L"", L""},
        {"a later item of a state wins",
         cuiInputItemsState("down", "ID_ORTHO") + cuiInputItemsState("down", "ID_EDIT"),
         L"_PROPERTIES", L""},
        {"an unknown macro leaves the macro", cuiInputItemsState("down", "ID_ORTHO") +
                                                  cuiInputItemsState("down", "ID_NONE"),
         L"^C^C_ORTHO _ON", L""},
        {"another state", cuiInputItemsState("toggle", "ID_ORTHO"), L"", L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A fresh key for each case keeps a macro of the previous case from showing up in this
        // one. The braces matter too: with parentheses the line would declare a function.
        CTqUITempOverrideKeyImpl key{CTqString()};
        // The answer is true for all five cases, even those that end with both macros empty, so a
        // true result does not promise that a macro was found.
        EXPECT_TRUE(key.LoadCUI(parse(cuiInputItemsOverride("Ortho", "41", c.items)), m_group.get()));
        EXPECT_EQ(key.GetName(), CTqString(L"Ortho"));
        EXPECT_EQ(key.GetDescription(), CTqString(L"About Ortho"));
        EXPECT_EQ(key.GetKeySequence(), QKeySequence(Qt::Key_A));
        EXPECT_EQ(key.GetKeyDownMacro(), CTqString(c.down));
        EXPECT_EQ(key.GetKeyUpMacro(), CTqString(c.up));
    }
    QDomElement unused;
    EXPECT_FALSE(CTqUITempOverrideKeyImpl(CTqString()).SaveCUI(unused));
}

// Codes are read as hexadecimal, with digits in either case: "5a" gives Z and "7B" gives F12,
// which lies 0x0B = 11 places after F1 at "70". Text that is not hexadecimal, an empty text, a
// signed number and a code without a key all give an empty sequence.
TEST_F(CuiInputItems, ForeignKeyCodesMapToTheKeysTheyName)
{
    const struct
    {
        const char* code;
        QKeySequence keys;
    } cases[] = {
        {"41", QKeySequence(Qt::Key_A)},      {"5a", QKeySequence(Qt::Key_Z)},
        {"30", QKeySequence(Qt::Key_0)},      {"20", QKeySequence(Qt::Key_Space)},
        {"10", QKeySequence(Qt::Key_Shift)},  {"11", QKeySequence(Qt::Key_Control)},
        {"70", QKeySequence(Qt::Key_F1)},     {"7B", QKeySequence(Qt::Key_F12)},
        {"C0", QKeySequence(Qt::Key_QuoteLeft)}, {"1B", QKeySequence(Qt::Key_Escape)},
        {"zz", QKeySequence()},               {"", QKeySequence()},
        {"FF", QKeySequence()},               {"-41", QKeySequence()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTqUITempOverrideKeyImpl::KeyFromCUICode(QString::fromLatin1(c.code)), c.keys)
            << c.code;
}

// An element with another tag between two overrides is stepped over and uses up no number, so the
// second override becomes TOK_2. A key code that cannot be read does not drop the override either;
// it is kept with an empty sequence.
TEST_F(CuiInputItems, OverrideRootAppendsKeysWithGeneratedUids)
{
    CTqUITempOverrideKeysCollectionImpl* keys = m_group->GetTempOverrideKeys();
    const QDomElement root = parse(
        "<OverrideRoot>" +
        cuiInputItemsOverride("Ortho", "10", cuiInputItemsState("down", "ID_ORTHO")) +
        "<Other/>" + cuiInputItemsOverride("Snap", "zz", "") + "</OverrideRoot>");
    EXPECT_TRUE(keys->LoadCUI(root, m_group.get()));
    ASSERT_EQ(keys->GetCount(), 2u);
    EXPECT_EQ(keys->GetItem(0u)->GetUID(), CTqString(L"TOK_1"));
    EXPECT_EQ(keys->GetItem(1u)->GetUID(), CTqString(L"TOK_2"));
    // The collection belongs to the group, and a key loaded into it reports that group as its
    // owner.
    EXPECT_EQ(keys->GetItem(0u)->GetOwnerGroup(), m_group.get());
    // A code that names no key gives an empty sequence, which finds nothing.
    EXPECT_EQ(keys->GetItem(QKeySequence(Qt::Key_Shift)), keys->GetItem(0u));
    EXPECT_TRUE(keys->GetItem(1u)->GetKeySequence().isEmpty());
    QDomElement unused;
    EXPECT_FALSE(keys->SaveVUI(unused));
}

// Numbers are given to the kept items, not to the positions in the file. Of the four items here
// the second names an unknown macro and the third is empty, so ID_EDIT stands fourth in the file
// but becomes button 3.
TEST_F(CuiInputItems, ButtonGroupsNumberFromTwoAndSkipDroppedItems)
{
    CTqUIButtonsCollectionImpl* buttons = m_group->GetMouseClicks();
    const QDomElement group =
        parse("<ButtonGroup><Alias>AUX1</Alias>" + cuiInputItemsButton("ID_ORTHO") +
              cuiInputItemsButton("ID_NONE") + "<ButtonItem/>" + cuiInputItemsButton("ID_EDIT") +
              "</ButtonGroup>");
    EXPECT_TRUE(buttons->LoadCUI(group, m_group.get()));
    ASSERT_EQ(buttons->GetCount(), 2u);
    const CTqUIButtonImpl* second = buttons->GetButton(2);
    const CTqUIButtonImpl* third = buttons->GetButton(3);
    // Both pointers are checked with ASSERT because the lines below dereference them.
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(second->GetName(), CTqString(L"Ortho on"));
    EXPECT_EQ(second->GetDefinition(), m_group->FindItemDefinition(CTqString(L"ID_ORTHO")));
    EXPECT_EQ(third->GetName(), CTqString(L"Edit"));
    // The UID sequence counts from one while button numbers count from two, so button 2 is MB_1
    // and button 3 is MB_2.
    EXPECT_EQ(second->GetUID(), CTqString(L"MB_1"));
    EXPECT_EQ(third->GetUID(), CTqString(L"MB_2"));
    EXPECT_EQ(buttons->GetButton(4), nullptr);

    // The last item's answer: a group ending in a dropped item answers false.
    const QDomElement failing = parse("<ButtonGroup>" + cuiInputItemsButton("ID_EDIT") +
                                      cuiInputItemsButton("ID_NONE") + "</ButtonGroup>");
    // A false answer does not mean that nothing was loaded: the ID_EDIT item before the dropped
    // one stays in the collection, as the count of one shows.
    EXPECT_FALSE(m_group->GetTabletClicks()->LoadCUI(failing, m_group.get()));
    EXPECT_EQ(m_group->GetTabletClicks()->GetCount(), 1u);
    // A group without items has no dropped item to report, so it answers true.
    EXPECT_TRUE(m_group->GetMouseShiftClicks()->LoadCUI(parse("<ButtonGroup/>"), m_group.get()));

    QDomElement unused;
    EXPECT_FALSE(buttons->SaveCUI(unused));
    EXPECT_FALSE(buttons->GetItem(0u)->SaveCUI(unused));
}

// Unlike buttons, double-click actions are kept when their macro is unknown or when they are
// wholly empty. All three elements therefore become items, the second without a definition and the
// third without a name.
TEST_F(CuiInputItems, DoubleClickActionsComeWithoutAClass)
{
    CTqUIDoubleClickActionsCollectionImpl* actions = m_group->GetDoubleClickActions();
    const QDomElement root =
        parse("<DoubleClickRoot>"
              "<DoubleClickAction><Name>Hatch edit</Name><DxfName>HATCH</DxfName>"
              "<MenuItem><MacroRef MenuMacroID=\"ID_EDIT\"/></MenuItem></DoubleClickAction>"
              "<DoubleClickAction><Name>Lost</Name>"
              "<MenuItem><MacroRef MenuMacroID=\"ID_NONE\"/></MenuItem></DoubleClickAction>"
              "<DoubleClickAction/>"
              "</DoubleClickRoot>");
    EXPECT_TRUE(actions->LoadCUI(root, m_group.get()));
    ASSERT_EQ(actions->GetCount(), 3u);
    const CTqUIDoubleClickActionImpl* first = actions->GetItem(0u);
    EXPECT_EQ(first->GetName(), CTqString(L"Hatch edit"));
    EXPECT_EQ(first->GetDefinition(), m_group->FindItemDefinition(CTqString(L"ID_EDIT")));
    // The file's DxfName "HATCH" is not carried over into the class name, which stays empty.
    EXPECT_TRUE(first->GetDxfClassName().empty());
    EXPECT_EQ(first->GetUID(), CTqString(L"DCA_1"));
    EXPECT_EQ(actions->GetItem(1u)->GetDefinition(), nullptr);
    EXPECT_TRUE(actions->GetItem(2u)->GetName().empty());
    // Never found by class until something gives it one.
    for (const wchar_t* name : {L"", L"HATCH"})
        EXPECT_EQ(actions->GetItem(CTqString(name)), nullptr) << name;
    QDomElement unused;
    EXPECT_FALSE(actions->SaveCUI(unused));
    EXPECT_FALSE(actions->GetItem(0u)->SaveCUI(unused));
}

// Five button groups are offered for four mouse collections, each group naming a different macro
// so that a swapped order would show. The fifth is left out and does not spill over into the
// tablet collections.
TEST_F(CuiInputItems, AGroupReadsMacrosBeforeItsRootsAndAtMostFourButtonGroups)
{
    QByteArray groups;
    for (const char* id : {"ID_M1", "ID_M2", "ID_M3", "ID_M4", "ID_M5"})
        groups += "<ButtonGroup>" + cuiInputItemsButton(id) + "</ButtonGroup>";
    QByteArray macros;
    // Each macro takes its id as its name and the id with an underscore in front as its command,
    // so ID_M3 is expected as the name "ID_M3" or the command "_ID_M3" further down.
    for (const char* id : {"ID_M1", "ID_M2", "ID_M3", "ID_M4", "ID_M5"})
        macros += QByteArray("<MenuMacro UID=\"") + id + "\"><Macro><Name>" + id +
                  "</Name><Command>_" + id + "</Command></Macro></MenuMacro>";
    // The macros come after the interface root in the file.
    const QDomElement root = parse(
        "<CustSection><MenuGroup Name=\"Foreign\"><MenuRoot><MouseButtonRoot>" + groups +
        "</MouseButtonRoot><DoubleClickRoot><DoubleClickAction><Name>D</Name><MenuItem>"
        "<MacroRef MenuMacroID=\"ID_M2\"/></MenuItem></DoubleClickAction></DoubleClickRoot>"
        "<OverrideRoot>" +
        cuiInputItemsOverride("K", "46", cuiInputItemsState("up", "ID_M3")) +
        "</OverrideRoot></MenuRoot><MacroGroup Name=\"M\">" + macros +
        "</MacroGroup></MenuGroup></CustSection>");
    // A new group is used instead of m_group, so the references can resolve only to macros that
    // come from this same file.
    CTqUIGroupImpl group;
    EXPECT_TRUE(group.LoadCUI(root));
    EXPECT_EQ(group.GetName(), CTqString(L"Foreign"));
    // Listed in the order in which the file's groups fill them: plain, shift, control, then
    // control with shift.
    CTqUIButtonsCollectionImpl* mouse[] = {group.GetMouseClicks(), group.GetMouseShiftClicks(),
                                           group.GetMouseCtrlClicks(),
                                           group.GetMouseCtrlShiftClicks()};
    const wchar_t* expected[] = {L"ID_M1", L"ID_M2", L"ID_M3", L"ID_M4"};
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_EQ(mouse[i]->GetCount(), 1u) << i;
        ASSERT_NE(mouse[i]->GetButton(2), nullptr) << i;
        EXPECT_EQ(mouse[i]->GetButton(2)->GetName(), CTqString(expected[i]));
    }
    for (CTqUIButtonsCollectionImpl* tablet :
         {group.GetTabletClicks(), group.GetTabletShiftClicks(), group.GetTabletCtrlClicks(),
          group.GetTabletCtrlShiftClicks()})
        EXPECT_EQ(tablet->GetCount(), 0u);
    ASSERT_EQ(group.GetDoubleClickActions()->GetCount(), 1u);
    EXPECT_EQ(group.GetDoubleClickActions()->GetItem(0u)->GetDefinition(),
              group.FindItemDefinition(CTqString(L"ID_M2")));
    ASSERT_EQ(group.GetTempOverrideKeys()->GetCount(), 1u);
    // A definition's command becomes the macro text of the key, here for the up state. It could
    // not be filled in if the override were read before the macro group.
    EXPECT_EQ(group.GetTempOverrideKeys()->GetItem(0u)->GetKeyUpMacro(), CTqString(L"_ID_M3"));
}

TEST_F(CuiInputItems, ALiveOverrideKeyWithoutADrawingDoesNothing)
{
    QWidget window;
    CTqTempOverrideKey live(CTqString(L"_LINE"), QKeySequence(Qt::Key_F12), &window);
    EXPECT_EQ(live.key(), QKeySequence(Qt::Key_F12));
    EXPECT_EQ(live.GetMacro(), CTqString(L"_LINE"));
    // Called directly instead of through a key press. Nothing is checked afterwards; the test
    // passes if the call returns normally with no drawing present.
    live.OnShortcut();
    // Without a main window there is nowhere to put the live keys.
    EXPECT_EQ(ui().InstallTempOverrideKeys(), 0);
}

} // namespace
