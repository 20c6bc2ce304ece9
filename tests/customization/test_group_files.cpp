// Customisation group files: what a file reads into a group, what the group writes back,
// and what happens to files that do not read.

#include "CustomizationTestSupport.h"

#include "customization/TqUIAcceleratorImpl.h"
#include "customization/TqUIAcceleratorsCollectionImpl.h"
#include "customization/TqUIButtonImpl.h"
#include "customization/TqUIButtonsCollectionImpl.h"
#include "customization/TqUIItemDefinitionCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIXmlFile.h"

#include <StandIn/CallLog.h>

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QTemporaryDir>

namespace
{

// Takes a customisation group through loading, saving and importing, with temporary files on disk
// as input and output, and checks the XML writer on its own at the end. Beside ordinary entries,
// the sample below holds ones the reader has to decide on: repeated ids, entries without id or
// UID, empty entries, references that name nothing, and obsolete flags in several spellings. Tests
// that need a filled group write the sample out and load it before they save it or load something
// else over it. The counts and numbered UIDs they expect follow from its entries and their order,
// so a change here must be carried into them.
const QByteArray kGroupFilesGroupFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui>
  <partial_file_list>
    <partial_file file_name="extra.xml"/>
    <partial_file file_name="extra.xml"/>
  </partial_file_list>
  <group name="ACAD" id="{GROUP-1}">
    <menus>
      <menu UID="M_FILE" name="&amp;File" type="1">
        <aliases><alias Alias="POP1"/><alias Alias="OBJECT_LINE_X"/></aliases>
        <menu name="Line" definition_ref="ID_LINE"/>
        <menu/>
        <menu name="Gone" definition_ref="ID_NONE"/>
        <menu UID="M_OLD" name="Old" obsolete="TRUE"><menu name="Inner"/></menu>
      </menu>
    </menus>
    <toolbars>
      <toolbar UID="TB_DRAW" name="Draw" on_by_default="TRUE" movable="false" orientation="0"
               dock_row="2" dock_column="3">
        <toolbar name="Line" definition_ref="ID_LINE"/>
        <toolbar name="  "/>
        <toolbar name="More" definition_ref="TB_MORE"/>
      </toolbar>
      <toolbar name="NoUid" orientation="4" rows="2" def_x_location="7"/>
      <toolbar UID="TB_OLD" name="Old" obsolete="True"/>
    </toolbars>
    <context_menus>
      <menu UID="C_OBJ" name="Object" type="5"><aliases><alias Alias="OBJECT_CIRCLE"/></aliases></menu>
    </context_menus>
    <shortcut_keys>
      <shortcut UID="MA_9" name="Line key" definition_ref="ID_LINE" accelerator="Ctrl+L"/>
    </shortcut_keys>
    <mouse_clicks><click button_num="3" definition_ref="ID_ZOOM"/></mouse_clicks>
    <imagemenus><imagemenu UID="IMI_1" name="Pictures"/></imagemenus>
    <middle_button_double_click_action id="ID_ZOOM"/>
    <definitions>
      <definition id="ID_LINE" name="Line" command="_LINE   " iconName="line.png"/>
      <definition id="ID_ZOOM" name="Zoom" command="_ZOOM _E"/>
      <definition id="ID_LINE" name="Second line"/>
      <definition name="No id"/>
      <definition id="ID_GONE" name="Gone" obsolete="tRuE"/>
      <definition id="ID_KEPT" name="Kept" obsolete="yes"/>
      <definition id="action_Repeat" name="Repeat" command="_LINE"/>
    </definitions>
  </group>
</ui>
)";

// The helpers turn collections and elements into plain lists, so that one comparison checks
// number, order and content together and a failure prints the whole list.
class GroupFiles : public CustomizationFixture
{
protected:
    // A separator has an empty UID and so appears as L"" at its place, which lets the expected
    // lists show where it stands among the numbered entries.
    static std::vector<std::wstring> uids(const CTqUIMenuItemCollectionImpl& menus)
    {
        std::vector<std::wstring> out;
        for (CTqUIMenuItemImpl* item : menus)
            out.push_back(item->GetUID().std_wstr());
        return out;
    }
    static std::vector<std::wstring> uids(const CTqUIToolbarItemCollectionImpl& items)
    {
        std::vector<std::wstring> out;
        for (CTqUIToolbarItemImpl* item : items)
            out.push_back(item->GetUID().std_wstr());
        return out;
    }
    // Takes direct children only, in document order. Text and comments between them are passed
    // over, because the DOM calls used here step from element to element.
    static QStringList childTags(const QDomElement& element)
    {
        QStringList tags;
        for (QDomElement child = element.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement())
            tags << child.tagName();
        return tags;
    }
    // Tells whether a line taken from the call log holds the text "Xml error". Callers clear the
    // log right before the load they watch, otherwise a line from an earlier step could answer for
    // it.
    static bool reportedXmlError()
    {
        bool reported = false;
        for (const std::string& line : standin::CallLog::take())
            reported = reported || line.find("Xml error") != std::string::npos;
        return reported;
    }
};

// One load of the sample, then each collection in turn. The expected values are the reader's rules
// worked out on that text, so they are best read beside it.
TEST_F(GroupFiles, AGroupFileReadsIntoEveryCollection)
{
    write(path("acad.xml"), kGroupFilesGroupFile);
    CTqUIGroupImpl group;
    ASSERT_TRUE(group.LoadXML(CTqString(path("acad.xml"))));
    EXPECT_EQ(group.GetName(), CTqString(L"ACAD"));
    EXPECT_EQ(group.GetID(), CTqString(L"{GROUP-1}"));
    // Listed twice in the file, kept twice.
    EXPECT_EQ(group.GetPartialFiles().size(), 2u);

    // Definitions: the first of a repeated id, none without id, none obsolete ("true" in
    // any case), trailing blanks of commands dropped.
    const CTqUIItemDefinitionCollectionImpl& definitions = *group.GetUIItemDefinitionsImpl();
    // Seven definition elements stand in the sample. The second ID_LINE, the one without id and
    // ID_GONE fall away, which leaves ID_LINE, ID_ZOOM, ID_KEPT and action_Repeat.
    EXPECT_EQ(definitions.GetCount(), 4u);
    ASSERT_NE(definitions.FindItem(CTqString(L"ID_LINE")), nullptr);
    EXPECT_EQ(definitions.FindItem(CTqString(L"ID_LINE"))->GetName(), CTqString(L"Line"));
    // The sample has three blanks after _LINE, and the command is held without them.
    EXPECT_EQ(definitions.FindItem(CTqString(L"ID_LINE"))->GetCommand(), CTqString(L"_LINE"));
    EXPECT_EQ(definitions.FindItem(CTqString(L"ID_GONE")), nullptr);
    // Only a spelling of "true" makes an entry obsolete; ID_KEPT says "yes" and therefore stays.
    EXPECT_NE(definitions.FindItem(CTqString(L"ID_KEPT")), nullptr);
    // Ids are looked up by exact case, so the lower-case form finds nothing although ID_LINE is
    // there.
    EXPECT_EQ(definitions.FindItem(CTqString(L"id_line")), nullptr);

    // Menus: nested entries in order, obsolete ones dropped with their entries, entries
    // without UID numbered, separators not.
    ASSERT_EQ(group.GetMenusImpl()->GetCount(), 1u);
    CTqUIMenuItemImpl* file = group.GetMenusImpl()->GetItem(0);
    EXPECT_EQ(file->GetType(), 1);
    // The name is what follows OBJECT_ in an alias: OBJECT_LINE_X gives LINE_X, with its inner
    // underscore kept. The other alias, POP1, has no such prefix and plays no part in it.
    EXPECT_EQ(file->GetDxfName(), CTqString(L"LINE_X"));
    // The alias is stored as POP1; the group name in front of the dot does not stop it from being
    // found.
    EXPECT_EQ(group.ResolveAlias(CTqString(L"ACAD.POP1")), file);
    // Of four child elements three remain. Line takes PMI_1, the empty element is a separator and
    // uses up no number, Gone takes PMI_2, and Old is dropped together with Inner.
    EXPECT_EQ(uids(*file->GetChildren()), (std::vector<std::wstring>{L"PMI_1", L"", L"PMI_2"}));
    // Compares pointers: the entry refers to the group's own definition object and not to a copy,
    // which is also what makes the count of uses at the end of this test possible.
    EXPECT_EQ(file->GetChildren()->GetItem(0)->GetDefinition(),
              definitions.FindItem(CTqString(L"ID_LINE")));
    EXPECT_TRUE(file->GetChildren()->GetItem(1)->IsSeparator());
    // A definition that is not there leaves an entry without command, not a separator.
    EXPECT_EQ(file->GetChildren()->GetItem(2)->GetDefinition(), nullptr);
    EXPECT_FALSE(file->GetChildren()->GetItem(2)->IsSeparator());
    EXPECT_EQ(file->GetChildren()->GetItem(0)->GetParent(), file);

    // Tool bars: fields of the root, numbered buttons, a fly-out for a reference that
    // names no definition, obsolete bars dropped.
    const CTqUIToolbarItemCollectionImpl& toolbars = *group.GetToolbarCollection();
    // Numbers run on through the whole tree, and the buttons of a bar come before the next bar.
    // The two buttons of TB_DRAW take TTB_1 and TTB_2, so the bar without UID gets TTB_3.
    EXPECT_EQ(uids(toolbars), (std::vector<std::wstring>{L"TB_DRAW", L"TTB_3"}));
    CTqUIToolbarItemImpl* draw = toolbars.GetItem(0);
    EXPECT_FALSE(draw->GetOnByDefault());
    EXPECT_FALSE(draw->GetMovable());
    // An orientation of 0 in the sample is expected as 16, while the second bar's 4 comes through
    // unchanged further down.
    EXPECT_EQ(draw->GetOrientation(), 16);
    EXPECT_EQ(draw->GetDockRow(), 2);
    EXPECT_EQ(draw->GetDockColumn(), 3);
    // The sample gives TB_DRAW neither rows nor def_x_location, and both then read as 0.
    EXPECT_EQ(draw->GetRows(), 0);
    EXPECT_EQ(draw->GetDefXLocation(), 0);
    // The object name joins the group's id and the bar's UID with an underscore, which keeps bars
    // of the same UID in different groups apart.
    EXPECT_EQ(draw->GetObjectName(), CTqString(L"{GROUP-1}_TB_DRAW"));
    // A name of blanks only and no reference makes a separator, just as an element without
    // attributes does among the menus.
    EXPECT_EQ(uids(*draw->GetChildren()), (std::vector<std::wstring>{L"TTB_1", L"", L"TTB_2"}));
    EXPECT_EQ(draw->GetChildren()->GetItem(2)->GetType(), CTqUIToolbarItem::kFlyout);
    EXPECT_EQ(draw->GetChildren()->GetItem(2)->GetFlyoutID(), CTqString(L"TB_MORE"));
    CTqUIToolbarItemImpl* noUid = toolbars.GetItem(1);
    // The object name is formed from the UID as the file gives it, here none, and not from the
    // number TTB_3 handed out in its place. Hence nothing follows the underscore.
    EXPECT_EQ(noUid->GetObjectName(), CTqString(L"{GROUP-1}_"));
    EXPECT_EQ(noUid->GetOrientation(), 4);
    EXPECT_EQ(noUid->GetRows(), 2);
    EXPECT_EQ(noUid->GetDefXLocation(), 7);

    ASSERT_EQ(group.GetContextMenusImpl()->GetCount(), 1u);
    EXPECT_EQ(group.GetContextMenusImpl()->GetItem(0)->GetDxfName(), CTqString(L"CIRCLE"));
    ASSERT_EQ(group.GetAccelerators()->GetCount(), 1u);
    EXPECT_EQ(group.GetAccelerators()->GetItem(0)->GetKeySequence(), QKeySequence("Ctrl+L"));
    // Has to be an assertion that stops the test, since the next line goes through the pointer.
    ASSERT_NE(group.GetMiddleButtonDoubleClickAction(), nullptr);
    EXPECT_EQ(group.GetMiddleButtonDoubleClickAction()->GetId(), CTqString(L"ID_ZOOM"));
    // The line is used by a menu entry, a tool-bar button and a shortcut key.
    EXPECT_EQ(definitions.FindItem(CTqString(L"ID_LINE"))->NumRefs(), 3);
}

// Loads the sample, saves it under another name, looks at the written XML itself, and then loads
// that copy into a second group to compare the two. Looking at both matters: a reader and a writer
// that agreed on a wrong format would still pass the comparison of groups.
TEST_F(GroupFiles, WhatIsWrittenReadsBackTheSame)
{
    write(path("acad.xml"), kGroupFilesGroupFile);
    CTqUIGroupImpl group;
    ASSERT_TRUE(group.LoadXML(CTqString(path("acad.xml"))));
    // The test makes no "out" folder beforehand, so saving has to cope with a target whose folder
    // it has not prepared.
    ASSERT_TRUE(group.SaveXML(CTqString(path("out/copy.xml"))));
    EXPECT_FALSE(QFileInfo::exists(path("out/copy.bak2")));

    QDomDocument written;
    ASSERT_TRUE(bool(written.setContent(read(path("out/copy.xml")))));
    EXPECT_TRUE(
        read(path("out/copy.xml")).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_EQ(written.documentElement().tagName(), QStringLiteral("ui"));
    // The first node of the document is the XML declaration, so its next sibling is whatever
    // stands between the declaration and the root element.
    EXPECT_TRUE(written.firstChild().nextSibling().isComment());
    const QDomElement groupElement = written.documentElement().firstChildElement("group");
    // Compares the full list, so each section must be written even when the group has nothing for
    // it, and in this order. The list of partial files is absent here because it belongs to the
    // root and not to the group element.
    EXPECT_EQ(childTags(groupElement),
              (QStringList{"menus", "toolbars", "context_menus", "double_click_actions",
                           "shortcut_keys", "mouse_clicks", "mouse_shift_clicks",
                           "mouse_ctrl_clicks", "mouse_ctrl_shift_clicks", "tablet_menus",
                           "tablet_clicks", "tablet_shift_clicks", "tablet_ctrl_clicks",
                           "tablet_ctrl_shift_clicks", "temp_override_keys", "imagemenus",
                           "middle_button_double_click_action", "definitions"}));
    // The mouse click comes back with the UID it was given; image menus, held as read,
    // come back unchanged.
    const QDomElement click = groupElement.firstChildElement("mouse_clicks").firstChildElement();
    // The sample's click has no UID, only a button number and a reference. Both must survive
    // beside the UID added on reading.
    EXPECT_EQ(click.attribute("button_num"), QStringLiteral("3"));
    EXPECT_EQ(click.attribute("UID"), QStringLiteral("MB_1"));
    EXPECT_EQ(click.attribute("definition_ref"), QStringLiteral("ID_ZOOM"));
    EXPECT_EQ(groupElement.firstChildElement("imagemenus").firstChildElement().attribute("UID"),
              QStringLiteral("IMI_1"));
    // The sample has no double-click actions: the section is there, as the list above demands, but
    // has no children.
    EXPECT_FALSE(groupElement.firstChildElement("double_click_actions").hasChildNodes());
    // The repeat entry's command is never stored, nor kept once the group was saved.
    const QDomNodeList definitions = written.elementsByTagName("definition");
    // attribute() gives a null string for an attribute that is absent, and Qt compares null and
    // empty strings as equal, so the entry may have an empty command or none at all.
    for (int i = 0; i < definitions.size(); ++i)
        if (definitions.at(i).toElement().attribute("id") == "action_Repeat")
            EXPECT_EQ(definitions.at(i).toElement().attribute("command"), QString());
    EXPECT_EQ(group.FindItemDefinition(CTqString(L"action_Repeat"))->GetCommand(), CTqString(L""));

    CTqUIGroupImpl again;
    ASSERT_TRUE(again.LoadXML(CTqString(path("out/copy.xml"))));
    EXPECT_EQ(again.GetID(), group.GetID());
    // The first load handed out PMI_1 and PMI_2. The same list must come from the copy, with the
    // separator still in the middle.
    EXPECT_EQ(uids(*again.GetMenusImpl()->GetItem(0)->GetChildren()),
              uids(*group.GetMenusImpl()->GetItem(0)->GetChildren()));
    EXPECT_EQ(uids(*again.GetToolbarCollection()), uids(*group.GetToolbarCollection()));
    CTqUIToolbarItemImpl* draw = again.GetToolbarCollection()->GetItem(0);
    // The fly-out is known only by a reference that names no definition, so the reference itself
    // has to be written for the second load to recognise it.
    EXPECT_EQ(draw->GetChildren()->GetItem(2)->GetFlyoutID(), CTqString(L"TB_MORE"));
    EXPECT_FALSE(draw->GetMovable());
    EXPECT_EQ(again.GetMenusImpl()->GetItem(0)->GetAliases(),
              group.GetMenusImpl()->GetItem(0)->GetAliases());
    EXPECT_EQ(again.GetAccelerators()->GetCount(), 1u);
    EXPECT_EQ(again.GetMiddleButtonDoubleClickAction()->GetId(), CTqString(L"ID_ZOOM"));
    // Looks the click up by its button number, 3, and not by position; it is the only click in the
    // collection.
    ASSERT_NE(again.GetMouseClicks()->GetButton(3), nullptr);
    EXPECT_EQ(again.GetMouseClicks()->GetButton(3)->GetUID(), CTqString(L"MB_1"));
    // Saving over the file replaces it.
    ASSERT_TRUE(again.SaveXML(CTqString(path("out/copy.xml"))));
    // The blank after the name keeps the enclosing definitions element out of the count. Four is
    // the number held after the first load, so a second save neither adds nor loses any.
    EXPECT_EQ(read(path("out/copy.xml")).count("<definition "), 4);
}

// Well-formed files with little or nothing in them load successfully. The second half goes the
// other way and saves a group that was never filled.
TEST_F(GroupFiles, SparseFilesReadAsEmptyGroups)
{
    struct Case
    {
        const char* text;
        // The id expected after loading. A new group starts with a generated id, so an empty one
        // here shows that the load replaced it and did not leave it standing.
        const wchar_t* id;
    } cases[] = {
        // Another root name and no group element: an empty group with empty id.
        {"<other/>", L""},
        {"<ui><group name=\"N\"/></ui>", L""},
        {"<root><x><group id=\"deep\"/></x></root>", L"deep"},
    };
    for (const Case& entry : cases)
    {
        write(path("g.xml"), entry.text);
        CTqUIGroupImpl group;
        EXPECT_TRUE(group.LoadXML(CTqString(path("g.xml")))) << entry.text;
        EXPECT_EQ(group.GetID(), CTqString(entry.id)) << entry.text;
        EXPECT_EQ(group.GetMenusImpl()->GetCount(), 0u);
    }
    CTqUIGroupImpl empty;
    empty.SaveXML(CTqString(path("empty.xml")));
    QDomDocument written;
    ASSERT_TRUE(bool(written.setContent(read(path("empty.xml")))));
    EXPECT_FALSE(written.elementsByTagName("partial_file_list").isEmpty());
    // The default "missing" tells an absent attribute from an empty one. A plain attribute("id")
    // would give an empty string in both cases; this way the element must be there and carry an id
    // with no value.
    EXPECT_EQ(written.elementsByTagName("middle_button_double_click_action")
                  .at(0)
                  .toElement()
                  .attribute("id", "missing"),
              QString());
}

// The group is filled first, so that a failed load can be seen to leave its contents alone. A load
// that emptied the group before parsing would show up in the name and the menu count.
TEST_F(GroupFiles, AFileThatDoesNotParseIsReportedAndKept)
{
    write(path("acad.xml"), kGroupFilesGroupFile);
    CTqUIGroupImpl group;
    ASSERT_TRUE(group.LoadXML(CTqString(path("acad.xml"))));
    const QByteArray broken = "<ui><group name=\"X\"><menus>";
    write(path("broken.xml"), broken);
    standin::CallLog::clear();
    EXPECT_FALSE(group.LoadXML(CTqString(path("broken.xml"))));
    EXPECT_TRUE(reportedXmlError());
    // The group keeps what it had; the file stays, and a copy is set aside so that a
    // later save over it loses nothing.
    EXPECT_EQ(group.GetName(), CTqString(L"ACAD"));
    EXPECT_EQ(group.GetMenusImpl()->GetCount(), 1u);
    EXPECT_EQ(read(path("broken.xml")), broken);
    // The end of the copy's name is left open by the pattern. Exactly one match is required before
    // front() is used on the list.
    const QStringList asides = QDir(m_dir.path()).entryList({"broken.xml.corrupt-*"});
    ASSERT_EQ(asides.size(), 1);
    EXPECT_EQ(read(path(asides.front())), broken);

    // A missing file is no error to report.
    standin::CallLog::clear();
    EXPECT_FALSE(group.LoadXML(CTqString(path("none.xml"))));
    EXPECT_FALSE(reportedXmlError());
}

// The text is well formed, with as many closing tags as opening ones, so only its depth of more
// than 100000 elements can be the reason for refusing it.
TEST_F(GroupFiles, AFileNestedTooDeeplyIsReportedAndKept)
{
    write(path("acad.xml"), kGroupFilesGroupFile);
    CTqUIGroupImpl group;
    ASSERT_TRUE(group.LoadXML(CTqString(path("acad.xml"))));
    const QByteArray deep = "<ui><group name=\"X\"><menus>" +
                            QByteArray("<menu>").repeated(100000) +
                            QByteArray("</menu>").repeated(100000) + "</menus></group></ui>";
    write(path("deep.xml"), deep);
    standin::CallLog::clear();
    EXPECT_FALSE(group.LoadXML(CTqString(path("deep.xml"))));
    bool toldWhy = false;
    // Both texts have to be in the same line: a report of the depth that does not say which file
    // is meant is not enough.
    for (const std::string& line : standin::CallLog::take())
        toldWhy = toldWhy || (line.find("Xml error: Elements nested too deeply.") != std::string::npos &&
                              line.find("deep.xml") != std::string::npos);
    EXPECT_TRUE(toldWhy);
    EXPECT_EQ(group.GetName(), CTqString(L"ACAD"));
    EXPECT_EQ(group.GetMenusImpl()->GetCount(), 1u);
    EXPECT_EQ(read(path("deep.xml")), deep);
}

// An imported menu's group file goes beside the menu, in a folder others may share: a
// link at its name is never written through, even one to a former import of the same
// group, and a former import nested past every reader's limit is refused at once and
// kept.
TEST_F(GroupFiles, AnImportGoesBesideWhatLiesAtItsNameUnlessThatIsAFormerImport)
{
    // A small menu in the older text format. Its MENUGROUP name is the same as that of the former
    // import below, which is how the two are recognised as belonging together.
    const QByteArray menu = "***MENUGROUP=LEGACY\n***POP1\nID_MnFile [&File]\n"
                            "ID_New [&New]^C^C_NEW\n***POP2\n";
    const QByteArray former = "<ui><group name=\"LEGACY\"/></ui>";
    const QByteArray deep =
        "<ui><group name=\"LEGACY\">" + QByteArray("<menus>").repeated(200000) + "</group></ui>";
    enum class AtTheName
    {
        FormerImport,
        DanglingLink,
        LinkToAFormerImport,
        DeepFormerImport,
    };
    struct Case
    {
        const char* name;
        AtTheName what;
        // Name expected for the new group file. Shared.xml means the former import was replaced;
        // Shared-2.xml means the name was taken by something that had to stay.
        const char* written;
    };
    const Case cases[] = {
        {"a former import of the group", AtTheName::FormerImport, "Shared.xml"},
        {"a link to a file not made yet", AtTheName::DanglingLink, "Shared-2.xml"},
        {"a link to a former import", AtTheName::LinkToAFormerImport, "Shared-2.xml"},
        {"a former import nested too deeply", AtTheName::DeepFormerImport, "Shared-2.xml"},
    };
    int number = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case has a pair of folders of its own, shared1 and home1, then shared2 and home2. A
        // Shared-2.xml left by one case therefore cannot shift the name chosen in the next.
        const QString folder = path(QStringLiteral("shared%1").arg(++number));
        const QString elsewhere = path(QStringLiteral("home%1").arg(number));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        write(folder + QStringLiteral("/Shared.mnu"), menu);
        const QString atName = folder + QStringLiteral("/Shared.xml");
        // The link's target lies outside the shared folder, so a write that followed the link
        // would leave its trace here. The checks after the import look at this path.
        const QString victim = elsewhere + QStringLiteral("/authorized_keys");
        switch (c.what)
        {
        case AtTheName::FormerImport:
            write(atName, former);
            break;
        // The target is not created, so the link points at nothing. A plain test for existence
        // follows links and would report the name as free, although the link occupies it.
        case AtTheName::DanglingLink:
            ASSERT_TRUE(QFile::link(victim, atName));
            break;
        case AtTheName::LinkToAFormerImport:
            write(victim, former);
            ASSERT_TRUE(QFile::link(victim, atName));
            break;
        case AtTheName::DeepFormerImport:
            write(atName, deep);
            break;
        }

        CTqUIGroupImpl group;
        ASSERT_TRUE(group.Load(CTqString(folder + QStringLiteral("/Shared.mnu"))));

        const QString written = folder + QLatin1Char('/') + QLatin1String(c.written);
        EXPECT_EQ(group.GetFileName(), CTqString(QDir::toNativeSeparators(written)));
        EXPECT_TRUE(read(written).contains("LEGACY"));
        // Where the name was taken, what lay there must be as before: the link still a link, its
        // target still absent or unchanged, the deep file byte for byte the same. The first case
        // has nothing more to check, since there the former import is the file written.
        switch (c.what)
        {
        case AtTheName::FormerImport:
            break;
        case AtTheName::DanglingLink:
            EXPECT_FALSE(QFileInfo::exists(victim));
            EXPECT_TRUE(QFileInfo(atName).isSymLink());
            break;
        case AtTheName::LinkToAFormerImport:
            EXPECT_EQ(read(victim), former);
            EXPECT_TRUE(QFileInfo(atName).isSymLink());
            break;
        case AtTheName::DeepFormerImport:
            EXPECT_EQ(read(atName), deep);
            break;
        }
    }
}

// The suffix is compared without regard to case, as acad.XML shows. The source path is expected to
// be set by a load that succeeds; after the failed one it is still empty.
TEST_F(GroupFiles, LoadPicksTheReaderBySuffix)
{
    write(path("acad.XML"), kGroupFilesGroupFile);
    CTqUIGroupImpl group;
    EXPECT_FALSE(group.Load(CTqString(path("missing.xml"))));
    EXPECT_EQ(group.GetSourcePath(), CTqString());
    EXPECT_TRUE(group.Load(CTqString(path("acad.XML"))));
    EXPECT_EQ(group.GetSourcePath(), CTqString(path("acad.XML")));
    EXPECT_EQ(group.GetName(), CTqString(L"ACAD"));

    // A suffix without a reader loads nothing and writes nothing.
    write(path("menu.a.txt"), "text");
    CTqUIGroupImpl other;
    EXPECT_FALSE(other.Load(CTqString(path("menu.a.txt"))));
    EXPECT_FALSE(QFileInfo::exists(path("menu.xml")));
    // The name is cut at its first dot, so menu.a.txt gives menu.xml and not menu.a.xml. It is set
    // even though the load failed, while the line before shows that no such file was made.
    EXPECT_EQ(other.GetFileName(), CTqString(QDir::toNativeSeparators(path("menu.xml"))));
}

// Adding by call differs from reading a file: a name already listed is not added again, whereas
// the sample's repeated extra.xml is kept twice.
TEST_F(GroupFiles, PartialFilesAndAliases)
{
    CTqUIGroupImpl group;
    group.AddPartialFile(CTqString(L"a.xml"));
    group.AddPartialFile(CTqString(L"a.xml"));
    group.AddPartialFile(CTqString(L"A.xml"));
    // Three calls leave two names, because a.xml and A.xml differ in case and count as different
    // files.
    EXPECT_EQ(group.GetPartialFiles().size(), 2u);
    group.RemovePartialFile(CTqString(L"a.xml"));
    EXPECT_EQ(group.GetPartialFiles(), (std::vector<CTqString>{CTqString(L"A.xml")}));

    CTqUIMenuItemImpl first;
    CTqUIMenuItemImpl second;
    group.AddAlias(CTqString(L"POP2"), &first);
    // A later entry under the same alias takes the place of the earlier one. Both items live on
    // the stack, so the group must not take ownership of them.
    group.AddAlias(CTqString(L"POP2"), &second);
    EXPECT_EQ(group.ResolveAlias(CTqString(L"POP2")), &second);
    // Everything up to the last dot is ignored, so a.b.POP2 is looked up as POP2. A name that ends
    // in a dot leaves nothing to look up and finds no entry.
    EXPECT_EQ(group.ResolveAlias(CTqString(L"a.b.POP2")), &second);
    EXPECT_EQ(group.ResolveAlias(CTqString(L"pop2")), nullptr);
    EXPECT_EQ(group.ResolveAlias(CTqString(L"POP2.")), nullptr);
}

TEST_F(GroupFiles, NewGroupsGetBracedUniqueIds)
{
    CTqUIGroupImpl first;
    CTqUIGroupImpl second;
    // 38 characters are the usual text form of a GUID: 32 hexadecimal digits, 4 hyphens and 2
    // braces.
    EXPECT_EQ(first.GetID().length(), 38);
    EXPECT_TRUE(first.GetID().toQString().startsWith('{'));
    EXPECT_NE(first.GetID(), second.GetID());
}

} // namespace

// Equal documents must give equal bytes, because the writer leaves a file untouched when its
// content would not change. The test checks the bytes first, then the untouched file, and last
// that awkward values survive reading back.
TEST(UIXmlFile, TheSameDocumentGivesTheSameFileAndLeavesItAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/group.xml"));
    // Builds the same document with its attributes set forwards or backwards. The value of z is
    // the one thing a caller can change, which gives a document that really differs.
    const auto make = [](bool reversed, const QString& last)
    {
        QDomDocument document = CTqUIXmlFile::NewDocument();
        QDomElement root = document.createElement(QStringLiteral("ui"));
        document.appendChild(root);
        QDomElement item = document.createElement(QStringLiteral("menu"));
        root.appendChild(item);
        const QStringList names = {QStringLiteral("name"), QStringLiteral("UID"),
                                   QStringLiteral("definition_ref"), QStringLiteral("z")};
        // The values hold what XML has to escape: an ampersand, angle brackets, both kinds of
        // quotation mark and a line break.
        const QStringList values = {QStringLiteral("&File <\"it's\">"), QStringLiteral("M_FILE"),
                                    QStringLiteral("a\nb"), last};
        for (qsizetype i = 0; i < names.size(); ++i)
        {
            const qsizetype at = reversed ? names.size() - 1 - i : i;
            item.setAttribute(names[at], values[at]);
        }
        item.appendChild(document.createComment(QStringLiteral(" kept ")));
        return document;
    };
    ASSERT_EQ(CTqUIXmlFile::ToBytes(make(false, QStringLiteral("1"))),
              CTqUIXmlFile::ToBytes(make(true, QStringLiteral("1"))));
    ASSERT_TRUE(CTqUIXmlFile::Write(make(false, QStringLiteral("1")), path));
    // If the file cannot be opened the result is empty. Both searches below then give -1, and the
    // strict comparison fails as it should.
    const QByteArray written = [&]
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // The order is that of the character codes, where a capital U comes before a small d and a
    // small n. It is neither of the two orders in which make() set the attributes.
    EXPECT_LT(written.indexOf("UID="), written.indexOf("definition_ref="));
    EXPECT_LT(written.indexOf("definition_ref="), written.indexOf("name="));

    // An old time on the file shows whether it was written again.
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
    {
        // The inner block closes the file before the next write looks at it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // Leaving an equal file alone counts as success, and the order in which attributes were set
    // does not make a document different.
    EXPECT_TRUE(CTqUIXmlFile::Write(make(true, QStringLiteral("1")), path));
    EXPECT_EQ(QFileInfo(path).lastModified(), old);
    EXPECT_TRUE(CTqUIXmlFile::Write(make(false, QStringLiteral("2")), path));
    EXPECT_NE(QFileInfo(path).lastModified(), old);

    QDomDocument back;
    ASSERT_TRUE(CTqUIXmlFile::Read(path, back));
    const QDomElement item = CTqUIXmlFile::FirstBelow(back.documentElement(), QStringLiteral("menu"));
    EXPECT_EQ(item.attribute(QStringLiteral("name")), QStringLiteral("&File <\"it's\">"));
    // An XML reader turns a bare line break inside an attribute into a blank, so this value comes
    // back whole only if the break was written as a character reference.
    EXPECT_EQ(item.attribute(QStringLiteral("definition_ref")), QStringLiteral("a\nb"));
    EXPECT_EQ(item.attribute(QStringLiteral("z")), QStringLiteral("2"));
    EXPECT_TRUE(item.firstChild().isComment());
}
