// Customisation patch files: a user's group compared with the group it started from, and
// the patch applied to a new version's group.

#include "CustomizationTestSupport.h"

#include "customization/TqUIAcceleratorImpl.h"
#include "customization/TqUIAcceleratorsCollectionImpl.h"
#include "customization/TqUIImageItemCollectionImpl.h"
#include "customization/TqUIImageItemImpl.h"
#include "customization/TqUIItemDefinitionCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"

#include <StandIn/CallLog.h>

#include <QDir>
#include <QDomDocument>

namespace
{

// A group file from its menus ("UID" or "-" for a separator), tool bars and definitions.
QByteArray patchFilesGroupFile(std::initializer_list<const char*> menus, const QByteArray& toolbars = "",
                     const QByteArray& definitions = "", const QByteArray& extra = "")
{
    // The sections are pasted in as they come, so callers must pass well-formed XML. Whatever is
    // in extra lands between the tool bars and the definitions, which is how the tests add
    // shortcut keys and image menus.
    QByteArray text = "<ui><group name=\"G\" id=\"GID\"><menus>";
    // "A" becomes a menu with both UID and name "A", while "-" becomes an empty element, which
    // loads as a separator because it has neither.
    for (const char* uid : menus)
        text += QByteArray(uid) == "-"
                    ? QByteArray("<menu/>")
                    : QByteArray("<menu UID=\"") + uid + "\" name=\"" + uid + "\" type=\"1\"/>";
    return text + "</menus><toolbars>" + toolbars + "</toolbars>" + extra + "<definitions>" +
           definitions + "</definitions></group></ui>";
}

// The helpers meet in one file, g.patch in the test's folder: patch() writes it from two groups,
// and applied() loads a target and applies whatever the file holds at that moment. A test can
// therefore also write or damage the patch by hand between the two steps.
class PatchFiles : public CustomizationFixture
{
protected:
    // Each call overwrites in.xml, so a group must hold everything it needs once LoadXML returns.
    // patch() depends on this when it keeps two loaded groups alive at the same time.
    std::unique_ptr<CTqUIGroupImpl> load(const QByteArray& text)
    {
        write(path("in.xml"), text);
        auto group = std::make_unique<CTqUIGroupImpl>();
        EXPECT_TRUE(group->LoadXML(CTqString(path("in.xml"))));
        return group;
    }
    // Writes the patch of mine against reference and answers its root.
    QDomElement patch(const QByteArray& mine, const QByteArray& reference)
    {
        // Both groups are temporaries that live until the end of this statement. From here on only
        // the file is left of them, and the test reads that back.
        load(mine)->CreatePatchFile(load(reference).get(), CTqString(path("g.patch")));
        EXPECT_TRUE(bool(m_patch.setContent(read(path("g.patch")))));
        // The element belongs to the document in m_patch, which the next call to patch() fills
        // anew. Read what you need from one patch before making another.
        return m_patch.documentElement();
    }
    // The answer of ApplyPatchFile is dropped here, so a test that cares about success or failure
    // calls it directly.
    std::unique_ptr<CTqUIGroupImpl> applied(const QByteArray& target)
    {
        auto group = load(target);
        group->ApplyPatchFile(CTqString(path("g.patch")));
        return group;
    }
    // "kind:UID:index" of each entry of a section, index from "index" or "new_index".
    static QStringList entries(const QDomElement& section)
    {
        // A moved entry C with new_index 0 reads "moved:C:0". Attributes that are absent leave
        // their part empty: a removal without a position reads "removed:B:", and an added
        // separator, which has no UID, reads "added::3".
        QStringList out;
        for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            out << e.tagName() + ':' + e.attribute("UID", e.attribute("id")) + ':' +
                       e.attribute("index", e.attribute("new_index"));
        return out;
    }
    // A separator shows up as an empty string, so its place counts in the comparison too.
    static std::vector<std::wstring> menuUids(const CTqUIGroupImpl& group)
    {
        std::vector<std::wstring> out;
        for (CTqUIMenuItemImpl* menu : *group.GetMenusImpl())
            out.push_back(menu->GetUID().std_wstr());
        return out;
    }
    QDomDocument m_patch;
};

TEST_F(PatchFiles, EqualGroupsGiveThirteenEmptySections)
{
    const QByteArray file = patchFilesGroupFile({"A", "-", "B"}, "<toolbar UID=\"T\" name=\"T\"/>",
                                      "<definition id=\"ID_A\" name=\"A\"/>");
    // Comparing a group with its equal still writes every section, including those for which the
    // group files have no entries. The fixed list below checks their order as well.
    const QDomElement root = patch(file, file);
    EXPECT_EQ(root.tagName(), QStringLiteral("ovverides"));
    QStringList sections;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
    {
        sections << e.tagName();
        EXPECT_FALSE(e.hasChildNodes()) << e.tagName().toStdString();
    }
    EXPECT_EQ(sections,
              (QStringList{"partial_file_list", "definitions", "menus", "toolbars", "accelerators",
                           "double_click_actions", "context_menus", "mouse_clicks",
                           "mouse_shift_clicks", "mouse_ctrl_clicks", "mouse_ctrl_shift_clicks",
                           "temp_override_keys", "imagemenus"}));
    EXPECT_FALSE(read(path("g.patch")).contains("<!--"));
    // A patch with nothing but empty sections leaves the target as it was, separator included.
    EXPECT_EQ(menuUids(*applied(file)), (std::vector<std::wstring>{L"A", L"", L"B"}));
}

TEST_F(PatchFiles, MovesAdditionsAndRemovalsOfMenusLandOnTheNewGroup)
{
    const QDomElement root = patch(patchFilesGroupFile({"C", "A", "D"}), patchFilesGroupFile({"A", "B", "C"}));
    // Against A, B, C the user's list is C, A, D: C goes from 2 to 0, A from 0 to 1, D is new at 2
    // and B is gone. A removal shows no position.
    EXPECT_EQ(entries(root.firstChildElement("menus")),
              (QStringList{"moved:C:0", "moved:A:1", "added:D:2", "removed:B:"}));
    // E is unknown to the patch. C, A and D take places 0 to 2, B drops out and E follows behind
    // them.
    EXPECT_EQ(menuUids(*applied(patchFilesGroupFile({"A", "B", "C", "E"}))),
              (std::vector<std::wstring>{L"C", L"A", L"D", L"E"}));
}

TEST_F(PatchFiles, SeparatorsMatchOnlyAtTheSamePlace)
{
    // Same place: nothing. A user's separator elsewhere is added by position only; a new
    // item where the reference had a separator is added and the separator removed.
    QDomElement root = patch(patchFilesGroupFile({"A", "-", "B", "-"}), patchFilesGroupFile({"A", "-", "B"}));
    // The separators at index 1 match and leave no record. The one at index 3 has no counterpart
    // in the reference, so it is the only entry.
    EXPECT_EQ(entries(root.firstChildElement("menus")), (QStringList{"added::3"}));
    // The added separator goes to index 3, and X, which the new version had put there, moves on to
    // 4.
    EXPECT_EQ(menuUids(*applied(patchFilesGroupFile({"A", "-", "B", "X"}))),
              (std::vector<std::wstring>{L"A", L"", L"B", L"", L"X"}));

    root = patch(patchFilesGroupFile({"A", "N"}), patchFilesGroupFile({"A", "-"}));
    EXPECT_EQ(entries(root.firstChildElement("menus")), (QStringList{"added:N:1", "removed::"}));
    // N takes index 1, the target's own separator goes and Z keeps its place behind them.
    EXPECT_EQ(menuUids(*applied(patchFilesGroupFile({"A", "-", "Z"}))),
              (std::vector<std::wstring>{L"A", L"N", L"Z"}));
}

TEST_F(PatchFiles, ChangedEntriesCarryOnlyWhatDiffers)
{
    // The two files differ in one icon name, one orientation, one button name, one additional
    // button and one definition on each side. Everything else is equal and must not show up in the
    // patch.
    const QByteArray reference = patchFilesGroupFile(
        {},
        "<toolbar UID=\"T\" name=\"Draw\" orientation=\"4\" rows=\"1\"><toolbar UID=\"B1\" "
        "name=\"Line\" definition_ref=\"ID_A\"/></toolbar>",
        "<definition id=\"ID_A\" name=\"A\" smallIconName=\"a16.png\"/>"
        "<definition id=\"ID_GONE\" name=\"Gone\"/>");
    const QByteArray mine = patchFilesGroupFile(
        {},
        "<toolbar UID=\"T\" name=\"Draw\" orientation=\"1\" rows=\"1\"><toolbar UID=\"B1\" "
        "name=\"My line\" definition_ref=\"ID_A\"/><toolbar UID=\"B2\" name=\"New\" "
        "definition_ref=\"ID_NEW\"/></toolbar>",
        "<definition id=\"ID_A\" name=\"A\" smallIconName=\"mine16.png\"/>"
        "<definition id=\"ID_NEW\" name=\"New\" command=\"_NEW\"/>");
    const QDomElement root = patch(mine, reference);

    const QDomElement definitions = root.firstChildElement("definitions");
    EXPECT_EQ(entries(definitions), (QStringList{"changed:ID_A:", "added::", "removed:ID_GONE:"}));
    const QDomElement changedDefinition = definitions.firstChildElement("changed");
    // One attribute is the id that names the definition, the other the icon that differs. The
    // unchanged name is left out.
    EXPECT_EQ(changedDefinition.attributes().count(), 2);
    EXPECT_EQ(changedDefinition.attribute("smallIconName"), QStringLiteral("mine16.png"));

    const QDomElement toolbar = root.firstChildElement("toolbars").firstChildElement("changed");
    EXPECT_EQ(toolbar.attribute("UID"), QStringLiteral("T"));
    EXPECT_EQ(toolbar.attribute("orientation"), QStringLiteral("1"));
    EXPECT_FALSE(toolbar.hasAttribute("rows"));
    // Changes to buttons lie inside the record of their tool bar and follow the same scheme: B1
    // was renamed in place, and B2 is new at index 1.
    EXPECT_EQ(entries(toolbar), (QStringList{"changed:B1:", "added:B2:1"}));

    // The new version renamed the definition's command; the user's icon and the user's
    // button reach it, the removed definition stays for whatever still uses it.
    auto target = applied(reference);
    const CTqUIItemDefinitionImpl* a = target->FindItemDefinition(CTqString(L"ID_A"));
    CTqString resource;
    EXPECT_EQ(a->GetSmallIconInfo(resource), CTqString(L"mine16.png"));
    // Unlike a removed menu, a removed definition remains in the group after the patch has been
    // applied.
    EXPECT_NE(target->FindItemDefinition(CTqString(L"ID_GONE")), nullptr);
    CTqUIToolbarItemImpl* bar = target->GetToolbarCollection()->GetItem(0);
    EXPECT_EQ(bar->GetOrientation(), 1);
    ASSERT_EQ(bar->GetChildren()->GetCount(), 2u);
    EXPECT_EQ(bar->GetChildren()->GetItem(0)->GetName(), CTqString(L"My line"));
    // The new button is bound to the target's own ID_NEW, which came in with the same patch, since
    // the user's group is long gone by now.
    EXPECT_EQ(bar->GetChildren()->GetItem(1)->GetDefinition(),
              target->FindItemDefinition(CTqString(L"ID_NEW")));
}

TEST_F(PatchFiles, ShortcutKeysTravelInTheAcceleratorsSection)
{
    const QByteArray definitions = "<definition id=\"ID_A\" name=\"A\"/><definition id=\"ID_B\" "
                                   "name=\"B\"/>";
    // Both groups get the same definitions, so any difference in the patch comes from the
    // shortcuts alone.
    const auto keys = [&](const QByteArray& shortcuts)
    { return patchFilesGroupFile({}, "", definitions, "<shortcut_keys>" + shortcuts + "</shortcut_keys>"); };
    const QByteArray reference =
        keys("<shortcut uid=\"MA_1\" name=\"A\" definition_ref=\"ID_A\" accelerator=\"Ctrl+A\"/>"
             "<shortcut uid=\"MA_2\" name=\"B\" definition_ref=\"ID_B\" accelerator=\"Ctrl+B\"/>");
    const QByteArray mine =
        keys("<shortcut uid=\"MA_1\" name=\"A\" definition_ref=\"ID_A\" accelerator=\"Ctrl+K\"/>"
             "<shortcut uid=\"MA_7\" name=\"New\" definition_ref=\"ID_B\" accelerator=\"F5\"/>");
    const QDomElement root = patch(mine, reference);
    const QDomElement section = root.firstChildElement("accelerators");
    EXPECT_EQ(entries(section), (QStringList{"changed:MA_1:", "added::", "removed:MA_2:"}));
    // The UID and the new key only; the name and the definition reference are equal on both sides
    // and stay out.
    EXPECT_EQ(section.firstChildElement("changed").attributes().count(), 2);
    EXPECT_EQ(section.firstChildElement("changed").attribute("accelerator"),
              QStringLiteral("Ctrl+K"));

    auto target = applied(reference);
    const CTqUIAcceleratorsCollectionImpl& result = *target->GetAccelerators();
    // MA_1 stays with its new key and MA_2 is removed, so the added MA_7 ends up at index 1.
    ASSERT_EQ(result.GetCount(), 2u);
    EXPECT_EQ(result.GetItem(0)->GetKeySequence(), QKeySequence("Ctrl+K"));
    EXPECT_EQ(result.GetItem(0)->GetDefinition(), target->FindItemDefinition(CTqString(L"ID_A")));
    EXPECT_EQ(result.GetItem(1)->GetUID(), CTqString(L"MA_7"));
    EXPECT_EQ(result.GetItem(1)->GetDefinition(), target->FindItemDefinition(CTqString(L"ID_B")));

    // The group file's own name for the section is not read from a patch.
    QByteArray renamed = read(path("g.patch"));
    // This renames the opening and the closing tag alike, so the patch remains well formed. The
    // attribute accelerator lacks the final "s" and is not touched.
    renamed.replace("accelerators", "shortcut_keys");
    write(path("g.patch"), renamed);
    // The section is passed over under this name, and the target keeps the key it was loaded with.
    EXPECT_EQ(applied(reference)->GetAccelerators()->GetItem(0)->GetKeySequence(),
              QKeySequence("Ctrl+A"));
}

TEST_F(PatchFiles, PartialFilesAreAddedBesideThePatchWhenBare)
{
    auto mine = load(patchFilesGroupFile({}));
    auto reference = load(patchFilesGroupFile({}));
    // gone.xml is only in the reference and becomes a removal. kept.xml is in both and leaves no
    // record, which is why it does not turn up in the target later.
    for (const wchar_t* file : {L"gone.xml", L"kept.xml"})
        reference->AddPartialFile(CTqString(file));
    for (const wchar_t* file : {L"kept.xml", L"bare.xml", L"sub/nested.xml", L"twice.xml"})
        mine->AddPartialFile(CTqString(file));
    mine->CreatePatchFile(reference.get(), CTqString(path("g.patch")));

    auto target = load(patchFilesGroupFile({}));
    target->AddPartialFile(CTqString(L"gone.xml"));
    target->AddPartialFile(CTqString(L"twice.xml"));
    target->ApplyPatchFile(CTqString(path("g.patch")));
    // A bare name gets the folder of the patch, written with the platform's separators.
    // sub/nested.xml already has a folder and is taken over unchanged, forward slash included.
    const QString folder = QDir::toNativeSeparators(m_dir.path()) + QDir::separator();
    // gone.xml is taken out. The patch's twice.xml gets the folder in front and so differs from
    // the bare twice.xml already in the target, which leaves both in the list.
    EXPECT_EQ(
        target->GetPartialFiles(),
        (std::vector<CTqString>{CTqString(L"twice.xml"), CTqString(folder + "bare.xml"),
                                CTqString(L"sub/nested.xml"), CTqString(folder + "twice.xml")}));
}

TEST_F(PatchFiles, APatchCutOffIsReportedAndAppliedNotAtAll)
{
    // The patch needs at least one menu record so that the section is written with a closing tag
    // to cut at.
    patch(patchFilesGroupFile({"N"}), patchFilesGroupFile({}));
    QByteArray text = read(path("g.patch"));
    // The record of N is complete and only the end of the file is missing. The target must still
    // not receive N: the patch is applied as a whole or not at all.
    text.truncate(text.indexOf("</menus>"));
    write(path("g.patch"), text);
    // Messages of earlier steps must not be counted below, where exactly one error line is
    // expected.
    standin::CallLog::clear();
    auto target = load(patchFilesGroupFile({"A"}));
    EXPECT_FALSE(target->ApplyPatchFile(CTqString(path("g.patch"))));
    EXPECT_EQ(menuUids(*target), (std::vector<std::wstring>{L"A"}));
    int reported = 0;
    for (const std::string& line : standin::CallLog::take())
        reported += line.find("Xml error") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reported, 1);

    // A missing patch changes nothing.
    auto untouched = load(patchFilesGroupFile({"A"}));
    EXPECT_FALSE(untouched->ApplyPatchFile(CTqString(path("none.patch"))));
    EXPECT_EQ(menuUids(*untouched), (std::vector<std::wstring>{L"A"}));
}

TEST_F(PatchFiles, APatchThatCannotBeWrittenIsReported)
{
    // A plain file stands where the path below needs a folder, so nothing can be created beneath
    // it.
    write(path("plain"), "not a folder");
    auto group = load(patchFilesGroupFile({"A"}));
    EXPECT_FALSE(group->CreatePatchFile(group.get(), CTqString(path("plain/g.patch"))));
    // The same call with a usable path succeeds, so the failure above came from the path and not
    // from comparing a group with itself.
    EXPECT_TRUE(group->CreatePatchFile(group.get(), CTqString(path("g.patch"))));
}

TEST_F(PatchFiles, PlacementTakesTheLaterRecordAndAppendsPastTheEnd)
{
    // B takes index 0, the old A follows at 1 and the added A goes to 2. Index 9 lies past the end
    // of the list, so N2 is appended. Removing a UID that the target does not have changes
    // nothing.
    write(path("g.patch"), R"(<ovverides><menus>
        <added UID="N1" index="0"><menu UID="N1" name="N1"/></added>
        <added UID="N2" index="9"><menu UID="N2" name="N2"/></added>
        <moved UID="B" new_index="0"/>
        <added UID="A" index="2"><menu UID="A" name="Twin"/></added>
        <removed UID="NONE"/>
        </menus></ovverides>)");
    auto target = applied(patchFilesGroupFile({"A", "B"}));
    // "moved" B replaced the record of N1; an added UID already present makes a twin.
    EXPECT_EQ(menuUids(*target), (std::vector<std::wstring>{L"B", L"A", L"A", L"N2"}));
}

TEST_F(PatchFiles, NegativePositionsCountAsPastTheEnd)
{
    struct Case
    {
        const char* entry;
        std::vector<std::wstring> expected;
    } const cases[] = {
        {R"(<moved UID="A" new_index="-1"/>)", {L"B", L"A"}},
        {R"(<added UID="N" index="-5"><menu UID="N" name="N"/></added>)", {L"A", L"B", L"N"}},
    };
    // A negative index is neither the front nor an error. With A and B in the target, moving A to
    // -1 gives B, A, and adding N at -5 gives A, B, N.
    for (const Case& c : cases)
    {
        write(path("g.patch"), QByteArray("<ovverides><menus>") + c.entry + "</menus></ovverides>");
        EXPECT_EQ(menuUids(*applied(patchFilesGroupFile({"A", "B"}))), c.expected) << c.entry;
    }
}

// An image menu "T" holding the pictures P1 and P2, then the given top-level items.
QByteArray patchFilesImageMenus(const char* secondPicture, const QByteArray& more = "")
{
    // Only the name of P2 is left to the caller, so two files made with different names differ in
    // exactly one nested attribute.
    return QByteArray("<imagemenus><imagemenu UID=\"T\" name=\"Title\" definition_ref=\"\" "
                      "dialog_title_name=\"Pick\">"
                      "<imagemenu UID=\"P1\" name=\"One\" definition_ref=\"ID_A\" "
                      "imagelib=\"lib.slb\" image=\"one\"/>"
                      "<imagemenu UID=\"P2\" name=\"") +
           secondPicture +
           "\" definition_ref=\"ID_A\" imagelib=\"lib.slb\" image=\"two\"/>"
           "</imagemenu>" +
           more + "</imagemenus>";
}

TEST_F(PatchFiles, ImageMenusTravelWithNestedChangesAdditionsAndSeparators)
{
    const QByteArray definitions = "<definition id=\"ID_A\" name=\"A\"/>"
                                   "<definition id=\"ID_B\" name=\"B\"/>";
    const QByteArray reference =
        patchFilesGroupFile({}, "", definitions, patchFilesImageMenus("Two"));
    const QByteArray mine = patchFilesGroupFile(
        {}, "", definitions,
        patchFilesImageMenus("Second", "<imagemenu IsSeparator=\"true\"/>"
                                       "<imagemenu UID=\"N\" name=\"New\" definition_ref=\"ID_B\" "
                                       "imagelib=\"new.slb\" image=\"n\"/>"));
    const QDomElement section = patch(mine, reference).firstChildElement("imagemenus");
    // T is listed as changed only because something inside it changed. The separator has no UID
    // and is recorded by its position, 1, and N follows at 2.
    EXPECT_EQ(entries(section), (QStringList{"changed:T:", "added::1", "added:N:2"}));
    // The renamed picture's entry lies inside its image menu's entry.
    const QDomElement title = section.firstChildElement("changed");
    // Just the UID, which is needed to find the image menu in the target; none of its own fields
    // differ.
    EXPECT_EQ(title.attributes().count(), 1);
    EXPECT_EQ(entries(title), (QStringList{"changed:P2:"}));
    EXPECT_EQ(title.firstChildElement("changed").attribute("name"), QStringLiteral("Second"));

    auto target = applied(reference);
    const CTqUIImageItemCollectionImpl* menus = target->GetImageItemsImpl();
    ASSERT_EQ(menus->GetCount(), 3u);
    EXPECT_EQ(menus->GetItem(0u)->GetChildrenImpl()->GetItem(1u)->GetName(), CTqString(L"Second"));
    EXPECT_TRUE(menus->GetItem(1u)->IsSeparator());
    const CTqUIImageItemImpl* added = menus->GetItem(2u);
    EXPECT_EQ(added->GetUID(), CTqString(L"N"));
    EXPECT_EQ(added->GetImageLibFile(), CTqString(L"new.slb"));
    // The reference ID_B is looked up among the target's definitions, so the picture does not
    // point into the user's group.
    EXPECT_EQ(added->GetDefinition(), target->FindItemDefinition(CTqString(L"ID_B")));
}

TEST_F(PatchFiles, ImageMenuChangesReachEveryField)
{
    // Written by hand so that one patch touches the title of the image menu and the definition,
    // library and picture name of a nested item.
    write(path("g.patch"), R"(<ovverides><imagemenus>
        <changed UID="T" dialog_title_name="Choose"><changed UID="P1" definition_ref="ID_B"
            imagelib="other.slb" image="uno"/></changed>
        <removed UID="GONE"/>
        </imagemenus></ovverides>)");
    auto target = applied(patchFilesGroupFile(
        {}, "", "<definition id=\"ID_A\" name=\"A\"/><definition id=\"ID_B\" name=\"B\"/>",
        patchFilesImageMenus("Two", "<imagemenu UID=\"GONE\" name=\"Gone\"/>")));
    const CTqUIImageItemCollectionImpl* menus = target->GetImageItemsImpl();
    // The target starts with T and GONE, and the removal leaves only T.
    ASSERT_EQ(menus->GetCount(), 1u);
    EXPECT_EQ(menus->GetItem(0u)->GetUITitleName(), CTqString(L"Choose"));
    const CTqUIImageItemImpl* picture = menus->GetItem(0u)->GetChildrenImpl()->GetItem(0u);
    // The picture was loaded with ID_A, and the changed reference is resolved to the target's own
    // ID_B.
    EXPECT_EQ(picture->GetDefinition(), target->FindItemDefinition(CTqString(L"ID_B")));
    EXPECT_EQ(picture->GetImageLibFile(), CTqString(L"other.slb"));
    EXPECT_EQ(picture->GetImageName(), CTqString(L"uno"));
}

} // namespace
