// Foreign CUI files and zipped CUI packages imported into a group: menu-bar and context
// menus, shared sub-menus, tool-bar fly-outs, tablet menus, and the package's safety limits.

#include "../support/StoredZip.h"
#include "CustomizationTestSupport.h"

#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUITabletMenuImpl.h"
#include "customization/TqUITabletMenusCollectionImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"

#include <Tq/CTqResources.h>
#include <Tq/StandInHooks.h>
#include <Tq/TqRegistrations.h>

#include <QDir>
#include <QFileInfo>

namespace
{

// Seven macros whose UID and name are the same text, so a test can tell from an id alone which
// macro was used. ID_NONE is deliberately not among them.
QByteArray cuiImportMacros()
{
    QByteArray macros = "<MacroGroup>";
    for (const char* id : {"ID_A", "ID_B", "ID_C", "ID_D", "ID_E", "ID_F", "ID_G"})
        macros += QByteArray("<MenuMacro UID=\"") + id + "\"><Macro><Name>" + id +
                  "</Name><Command>^C^C" + id + "</Command></Macro></MenuMacro>";
    return macros + "</MacroGroup>";
}

// The UID serves as the name too, so menus can be recognised by name after the import. The aliases
// and the body are inserted as raw XML, and either may be empty.
QByteArray cuiImportPop(const char* uid, const QByteArray& aliases, const QByteArray& body)
{
    return QByteArray("<PopMenu UID=\"") + uid + "\">" + aliases + "<Name>" + uid + "</Name>" +
           body + "</PopMenu>";
}

// Rows and columns are passed as text so that a test can write values such as "-4" unchanged. The
// item ids repeat after seven: item 0 is ID_A, item 6 is ID_G and an eighth would be ID_A again.
QByteArray cuiImportTablet(const char* rows, const char* columns, int items)
{
    QByteArray menu = QByteArray("<TabletMenu Rows=\"") + rows + "\" Columns=\"" + columns + "\">";
    const char* ids[] = {"ID_A", "ID_B", "ID_C", "ID_D", "ID_E", "ID_F", "ID_G"};
    for (int i = 0; i < items; ++i)
        menu += QByteArray("<TabletMenuItem><MenuItem><MacroRef MenuMacroID=\"") + ids[i % 7] +
                "\"/></MenuItem></TabletMenuItem>";
    return menu + "</TabletMenu>";
}

// The name given here is what GetName answers after the import. The macros are always included, so
// a root only has to refer to them.
QByteArray cuiImportDocument(const char* name, const QByteArray& root)
{
    return QByteArray("<CustSection><MenuGroup Name=\"") + name + "\">" + cuiImportMacros() +
           "<MenuRoot>" + root + "</MenuRoot></MenuGroup></CustSection>";
}

// Names come in collection order, so comparing the result checks the sorting of the menus as well
// as their presence.
std::vector<std::wstring> cuiImportNames(const CTqUIMenuItemCollectionImpl& menus)
{
    std::vector<std::wstring> names;
    for (unsigned i = 0; i < menus.GetCount(); ++i)
        names.push_back(menus.GetItem(i)->GetName().std_wstr());
    return names;
}

// Swaps in its own resources object for the length of a test and puts back the global state that
// the tests change.
class CuiImport : public CustomizationFixture
{
protected:
    void SetUp() override
    {
        CustomizationFixture::SetUp();
        // The former object has to be fetched before it is replaced, or TearDown would have
        // nothing to put back.
        m_oldResources = GetTqResources();
        SetTqResources(&m_resources);
    }
    void TearDown() override
    {
        // The switch is global and the last test turns it off. Resetting it here, and not in that
        // test, also covers a test that ends early on a failed assertion.
        standin::kernel::resources().cuixImportEnabled = true;
        // Must happen before the fixture is destroyed: m_resources goes with it, and the global
        // pointer would be left pointing at a dead object.
        SetTqResources(m_oldResources);
        CustomizationFixture::TearDown();
    }
    CTqResourcesImpl m_resources{CTqString(L"")};
    CTqResources* m_oldResources = nullptr;
};

TEST(CuiImportContextMenu, AliasesDecideBetweenMenuBarAndContextMenu)
{
    // Numbers from 1 to 499 mean the menu bar, so POP0 and POP500 lie just outside. One such alias
    // is enough, as in POP0 with POP3. Lower case, a sign or a letter in place of the number does
    // not count, and no alias at all means a context menu.
    struct Case
    {
        std::vector<const wchar_t*> aliases;
        bool context;
    } cases[] = {
        {{L"POP0"}, true},  {{L"POP500"}, true},         {{L"pop1"}, true},
        {{L"POP1"}, false}, {{L"POP499"}, false},        {{L"POP0", L"POP3"}, false},
        {{}, true},         {{L"POP+3", L"POPx"}, true}, {{L"GMENU", L"POP12"}, false},
    };
    for (const Case& c : cases)
    {
        std::vector<CTqString> aliases;
        for (const wchar_t* alias : c.aliases)
            aliases.emplace_back(alias);
        // The list may be empty, so its first alias is read only after a check.
        EXPECT_EQ(CTqUIGroupImpl::IsContextMenu(aliases), c.context)
            << (c.aliases.empty() ? "none" : QString::fromWCharArray(c.aliases[0]).toStdString());
    }
}

TEST_F(CuiImport, PopMenusAreSortedAndSharedSubMenusGoToContextMenusFirst)
{
    // BAR comes first in the file and CTX second, and both refer to SUB. File order alone would
    // give SUB to BAR; the checks below show that CTX gets it.
    const QByteArray pops =
        "<PopMenuRoot>" +
        cuiImportPop("BAR", "<Alias>POP1</Alias>", "<PopMenuRef UID=\"R1\" pUID=\"SUB\"/>") +
        cuiImportPop("CTX", "<Alias>POP0</Alias>", "<PopMenuRef UID=\"R2\" pUID=\"SUB\"/>") +
        cuiImportPop("SUB", "", "") + cuiImportPop("ORPHAN", "", "") + "</PopMenuRoot>";
    write(path("m.cui"), cuiImportDocument("Imported", pops));
    CTqUIGroupImpl group;
    ASSERT_TRUE(group.LoadCUI(CTqString(path("m.cui"))));
    EXPECT_EQ(group.GetName(), CTqString(L"Imported"));
    EXPECT_EQ(cuiImportNames(*group.GetMenusImpl()), std::vector<std::wstring>{L"BAR"});
    // SUB and ORPHAN have no alias, which by itself would make them context menus. Neither is
    // listed: SUB lives inside CTX, and ORPHAN is used by no menu.
    EXPECT_EQ(cuiImportNames(*group.GetContextMenusImpl()), std::vector<std::wstring>{L"CTX"});
    EXPECT_EQ(group.GetContextMenusImpl()->GetItem(0u)->GetChildren()->GetItem(0u)->GetName(),
              CTqString(L"SUB"));
    // The menu bar still shows the shared sub-menu, but as a reference and not as a second copy.
    EXPECT_TRUE(group.GetMenusImpl()->GetItem(0u)->GetChildren()->GetItem(0u)->IsReference());
}

TEST_F(CuiImport, FlyoutsPointAtToolbarUidsAlsoFromAnEarlierImport)
{
    // This file alone knows that the alias DRAW belongs to TB_DRAW. The second file only uses the
    // alias.
    const QByteArray first = "<ToolbarRoot><Toolbar UID=\"TB_DRAW\"><Alias>DRAW</Alias>"
                             "<Name>Draw</Name></Toolbar></ToolbarRoot>";
    const QByteArray second =
        "<ToolbarRoot><Toolbar UID=\"TB_MAIN\"><Name>Main</Name>"
        "<ToolbarFlyout UID=\"F1\" pTargetAlias=\"DRAW\"><Name>Draw</Name></ToolbarFlyout>"
        "<ToolbarFlyout UID=\"F2\" pTargetAlias=\"NOWHERE\"><Name>None</Name></ToolbarFlyout>"
        "<ToolbarButton UID=\"B1\"><Name>Unknown</Name><MacroRef MenuMacroID=\"ID_NONE\"/>"
        "</ToolbarButton></Toolbar></ToolbarRoot>";
    write(path("a.cui"), cuiImportDocument("G", first));
    write(path("b.cui"), cuiImportDocument("G", second));
    CTqUIGroupImpl group;
    ASSERT_TRUE(group.LoadCUI(CTqString(path("a.cui"))));
    // The order matters: the fly-out can be resolved only because the group already holds the tool
    // bar from the first import.
    ASSERT_TRUE(group.LoadCUI(CTqString(path("b.cui"))));
    // The second import adds to the group and does not replace it, so TB_MAIN is at position 1.
    ASSERT_EQ(group.GetToolbarsImpl()->GetCount(), 2u);
    CTqUIToolbarItemImpl* main = group.GetToolbarsImpl()->GetItem(1u);
    ASSERT_EQ(main->GetChildren()->GetCount(), 2u) << "a plain button without a macro is dropped";
    // The alias DRAW has been translated into the UID of its tool bar. The unknown alias below is
    // kept as it was written.
    EXPECT_EQ(main->GetChildren()->GetItem(0u)->GetFlyoutID(), CTqString(L"TB_DRAW"));
    EXPECT_EQ(main->GetChildren()->GetItem(1u)->GetFlyoutID(), CTqString(L"NOWHERE"));
}

TEST_F(CuiImport, TabletMenusFillRowByRowWithinTheirLimits)
{
    // In order: a grid with free cells, one with an item too many, one far too large and one with
    // a negative row count.
    const QByteArray root = "<TabletMenuRoot>" + cuiImportTablet("2", "3", 4) +
                            cuiImportTablet("2", "3", 7) + cuiImportTablet("100000", "100000", 1) +
                            cuiImportTablet("-4", "3", 1) + "</TabletMenuRoot>";
    write(path("t.cui"), cuiImportDocument("G", root));
    CTqUIGroupImpl group;
    ASSERT_TRUE(group.LoadCUI(CTqString(path("t.cui"))));
    CTqUITabletMenusCollectionImpl* menus = group.GetTabletMenusImpl();
    // Even the menus with impossible sizes are kept, so the positions used below match the order
    // in the file.
    ASSERT_EQ(menus->GetCount(), 4u);
    // A free cell has no definition. It becomes empty text, so filled and free cells can be
    // compared in the same way.
    const auto id = [](CTqUITabletMenuImpl* menu, int row, int column)
    {
        CTqUIItemDefinitionImpl* definition = menu->GetItem(row, column);
        return definition ? definition->GetId().std_wstr() : std::wstring();
    };
    CTqUITabletMenuImpl* four = menus->GetItem(0u);
    EXPECT_EQ(id(four, 0, 0), L"ID_A");
    EXPECT_EQ(id(four, 0, 2), L"ID_C");
    // Three columns per row: items 0 to 2 fill row 0, and item 3 starts row 1 at column 0.
    EXPECT_EQ(id(four, 1, 0), L"ID_D");
    EXPECT_EQ(id(four, 1, 1), L"");
    EXPECT_EQ(id(four, 1, 2), L"");
    // Two rows of three hold six items, so the last cell has the sixth, ID_F, and ID_G has no
    // place.
    EXPECT_EQ(id(menus->GetItem(1u), 1, 2), L"ID_F") << "the seventh item is ignored";
    // The file gives no UID for the menu, so one is generated. Only its prefix is checked, as the
    // number is of no interest.
    EXPECT_EQ(four->GetUID().toQString().left(4), QStringLiteral("TMI_"));
    CTqUITabletMenuImpl* huge = menus->GetItem(2u);
    // Widened before multiplying: 100000 times 100000 is ten thousand million, which would
    // overflow a 32-bit int.
    EXPECT_LE(qint64(huge->GetRowsNumber()) * huge->GetColumnsNumber(),
              CTqUITabletMenuImpl::kMaxCells);
    // The negative row count is read as 0 rows.
    EXPECT_EQ(menus->GetItem(3u)->GetRowsNumber(), 0);
}

TEST_F(CuiImport, APackageFillsOneGroupFromItsTopLevelCuiFilesOnly)
{
    const QByteArray pop = "<PopMenuRoot>" + cuiImportPop("P", "<Alias>POP1</Alias>", "") +
                           "</PopMenuRoot>";
    const QDir outside(path(""));
    // Two entries should be read, first.cui and second.CUI. The others lie in a folder, climb out
    // of it, start at the root or are not CUI files.
    write(path("pack.cuix"),
          storedzip::Archive({{"first.cui", cuiImportDocument("First", pop)},
                        {"folder/", ""},
                        {"folder/inner.cui", cuiImportDocument("Inner", pop)},
                        {"../climb.cui", cuiImportDocument("Climb", pop)},
                        {"/abs.cui", cuiImportDocument("Abs", pop)},
                        {"notes.txt", "text"},
                        {"second.CUI", cuiImportDocument("Second", pop)}}));
    // Listed after the package is written, so that the package itself is not taken for something
    // the import left behind.
    const QStringList before = outside.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    CTqUIGroupImpl group;
    ASSERT_TRUE(group.LoadCUIX(CTqString(path("pack.cuix"))));
    // Both files go into the same group and the later one sets its name. This also shows that the
    // suffix is matched in any letter case.
    EXPECT_EQ(group.GetName(), CTqString(L"Second"));
    // Both menus have the UID P, yet neither replaces the other. A third would mean that one of
    // the unwanted entries was read.
    EXPECT_EQ(group.GetMenusImpl()->GetCount(), 2u);
    EXPECT_EQ(outside.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // The listing covers only the test directory, so the place one level up, where the climbing
    // entry points, is checked separately.
    EXPECT_FALSE(QFileInfo::exists(QDir(path("")).absoluteFilePath("../climb.cui")));
}

TEST_F(CuiImport, PackagesWithoutAReadableCuiFileReadNothingAndAnswerFalse)
{
    QByteArray damaged = storedzip::Archive({{"x.cui", cuiImportDocument("X", "")}});
    // XOR with a non-zero value is sure to change the byte, and the archive keeps its length.
    damaged[40] = char(damaged[40] ^ 0x55);
    write(path("damaged.cuix"), damaged);
    write(path("garbage.cuix"), "not an archive");
    write(path("no-cui.cuix"), storedzip::Archive({{"notes.txt", "text"}}));
    write(path("broken-cui.cuix"), storedzip::Archive({{"x.cui", "<CustSection><MenuGroup"}}));
    // Nested far past the limit of every reader: refused at once.
    write(path("deep-cui.cuix"),
          storedzip::Archive({{"x.cui", "<CustSection><MenuGroup Name=\"Deep\">" +
                                            QByteArray("<a>").repeated(200000)}}));
    // missing.cuix is never written, so it stands for a file that does not exist.
    for (const char* name :
         {"damaged.cuix", "garbage.cuix", "missing.cuix", "no-cui.cuix", "broken-cui.cuix",
          "deep-cui.cuix"})
    {
        CTqUIGroupImpl group;
        EXPECT_FALSE(group.LoadCUIX(CTqString(path(name)))) << name;
        // In the deeply nested file the name Deep stands before the nesting starts, so an empty
        // name shows that nothing read before the failure is kept.
        EXPECT_EQ(group.GetName(), CTqString()) << name;
        EXPECT_TRUE(group.IsEmpty()) << name;
        // Nor does a load by suffix write a group file for it.
        CTqUIGroupImpl loaded;
        EXPECT_FALSE(loaded.Load(CTqString(path(name)))) << name;
        // Only the last suffix is exchanged, so damaged.cuix would give damaged.xml in the same
        // directory.
        const QString written = QFileInfo(path(name)).completeBaseName() + QStringLiteral(".xml");
        EXPECT_FALSE(QFileInfo::exists(path(written))) << name;
    }
}

TEST_F(CuiImport, LoadReadsCuiAndCuixUnlessPackagesAreTurnedOff)
{
    write(path("plain.cui"), cuiImportDocument("Plain", ""));
    write(path("pack.cuix"), storedzip::Archive({{"x.cui", cuiImportDocument("Packed", "")}}));
    write(path("bad.cui"), "<CustSection><MenuGroup");
    CTqUIGroupImpl plain;
    EXPECT_TRUE(plain.Load(CTqString(path("plain.cui"))));
    EXPECT_EQ(plain.GetName(), CTqString(L"Plain"));
    // Unlike LoadCUI, a successful Load also leaves the group as an XML file beside the source.
    EXPECT_TRUE(QFileInfo::exists(path("plain.xml")));
    CTqUIGroupImpl bad;
    EXPECT_FALSE(bad.Load(CTqString(path("bad.cui"))));
    CTqUIGroupImpl packed;
    EXPECT_TRUE(packed.Load(CTqString(path("pack.cuix"))));
    EXPECT_EQ(packed.GetName(), CTqString(L"Packed"));
    standin::kernel::resources().cuixImportEnabled = false;
    CTqUIGroupImpl refused;
    // The same package was accepted a moment ago, so the switch alone makes the difference.
    EXPECT_FALSE(refused.Load(CTqString(path("pack.cuix"))));
}

} // namespace
