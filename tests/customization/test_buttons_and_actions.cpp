// Mouse and tablet buttons and double-click actions as a group holds them: their file
// elements, generated UIDs, look-ups and patch entries.

#include "CustomizationTestSupport.h"

#include "customization/TqUIButtonImpl.h"
#include "customization/TqUIButtonsCollectionImpl.h"
#include "customization/TqUIDoubleClickActionImpl.h"
#include "customization/TqUIDoubleClickActionsCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"

#include <OdRoot/OdError.h>

#include <QDomDocument>

namespace
{

// Both ids stand in each text built by the function below, so a definition_ref of ID_A or ID_B can
// resolve, while ID_NONE in the tests cannot.
const QByteArray kDefinitions = "<definitions><definition id=\"ID_A\" name=\"A\"/>"
                                "<definition id=\"ID_B\" name=\"B\"/></definitions>";

// The collections come before the definitions they refer to. A load that looked up a
// definition_ref while still reading the click elements would find no definition yet.
QByteArray buttonsAndActionsGroupFile(const QByteArray& collections)
{
    return "<ui><group name=\"G\" id=\"GID\">" + collections + kDefinitions + "</group></ui>";
}

// Groups pass through real files here: load writes a text and reads it as a group, saved writes a
// group and parses the result, and the tests compare the two sides.
class ButtonsAndActions : public CustomizationFixture
{
protected:
    // A failed load is recorded but the group is still returned, so the test runs on with whatever
    // was read. A second load under the same name overwrites the first file, which is why the
    // patch test names its files apart.
    std::unique_ptr<CTqUIGroupImpl> load(const QByteArray& text, const char* name = "in.xml")
    {
        write(path(name), text);
        auto group = std::make_unique<CTqUIGroupImpl>();
        EXPECT_TRUE(group->LoadXML(CTqString(path(name))));
        return group;
    }
    // Gives the first element of that tag name anywhere in the document, or a null element when
    // there is none. A further call fills the same m_saved again, so finish with one result before
    // asking for the next.
    QDomElement saved(const CTqUIGroupImpl& group, const char* collection)
    {
        group.SaveXML(CTqString(path("out.xml")));
        EXPECT_TRUE(bool(m_saved.setContent(read(path("out.xml")))));
        return m_saved.elementsByTagName(QLatin1String(collection)).at(0).toElement();
    }
    // Keeps the order of the collection, so a comparison checks the sequence of the entries as
    // well as their numbering.
    static QStringList uids(const CTqUIButtonsCollectionImpl& buttons)
    {
        QStringList out;
        for (unsigned i = 0; i < buttons.GetCount(); ++i)
            out << buttons.GetItem(i)->GetUID().toQString();
        return out;
    }
    // "kind:key" of each entry of a patch section, the key from "button_number" or "id".
    static QStringList entries(const QDomElement& section)
    {
        QStringList out;
        // The key falls back from button_number to id and then to empty text. An entry with
        // neither attribute therefore reads "added:" with nothing after the colon.
        for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            out << e.tagName() + ':' + e.attribute("button_number", e.attribute("id"));
        return out;
    }
    // Kept as a member so that the element handed out by saved stays part of a living document
    // while the test walks its siblings and attributes.
    QDomDocument m_saved;
};

TEST_F(ButtonsAndActions, ClickElementsReadIntoTheirCollections)
{
    // The plain clicks cover a given UID, an obsolete mark in mixed case, a definition that does
    // not exist, a button number used twice and a number that cannot be parsed.
    auto group = load(
        buttonsAndActionsGroupFile("<mouse_clicks>"
                  "<click UID=\"MB_7\" name=\"Menu\" definition_ref=\"ID_A\" button_num=\"2\"/>"
                  "<click name=\"Old\" definition_ref=\"ID_A\" button_num=\"4\" obsolete=\"TrUe\"/>"
                  "<click name=\"Nowhere\" definition_ref=\"ID_NONE\" button_num=\"3\"/>"
                  "<click name=\"Second two\" definition_ref=\"ID_B\" button_num=\"2\"/>"
                  "<click name=\"Not a number\" button_num=\"x\"/>"
                  "</mouse_clicks>"
                  "<mouse_ctrl_clicks><click name=\"Ctrl\" button_num=\"3\"/></mouse_ctrl_clicks>"
                  "<tablet_clicks><click name=\"Pen\" definition_ref=\"ID_B\" button_num=\"1\"/>"
                  "</tablet_clicks>"));
    const CTqUIButtonsCollectionImpl& plain = *group->GetMouseClicks();
    // The pointers are compared, not the contents: both getters lead to one collection, so a
    // change made through either is seen through the other.
    EXPECT_EQ(group->GetMouseButtons(), group->GetMouseClicks());
    // Obsolete entries go; entries without UID are numbered across all eight collections.
    EXPECT_EQ(uids(plain), (QStringList{"MB_7", "MB_1", "MB_2", "MB_3"}));
    // The counter runs on from the plain clicks: Nowhere, Second two and Not a number took MB_1 to
    // MB_3, so Ctrl gets MB_4 and Pen MB_5. The given MB_7 does not move it.
    EXPECT_EQ(uids(*group->GetMouseCtrlClicks()), QStringList{"MB_4"});
    EXPECT_EQ(uids(*group->GetTabletClicks()), QStringList{"MB_5"});
    // A collection without an element in the file exists all the same and is empty, so callers get
    // an object and not null.
    EXPECT_EQ(group->GetMouseShiftClicks()->GetCount(), 0u);

    // The first entry of a number answers; a missing definition leaves none.
    const CTqUIItemDefinitionImpl* a = group->FindItemDefinition(CTqString(L"ID_A"));
    EXPECT_EQ(plain.GetButton(2)->GetName(), CTqString(L"Menu"));
    EXPECT_EQ(plain.GetButton(2)->GetDefinition(), a);
    EXPECT_EQ(plain.GetButton(3)->GetDefinition(), nullptr);
    // The text "x" reads as 0. The entry is kept and answers for button 0.
    EXPECT_EQ(plain.GetButton(0)->GetName(), CTqString(L"Not a number"));
    // Only the obsolete entry had number 4, and it was dropped during the load.
    EXPECT_EQ(plain.GetButton(4), nullptr);
    // Two elements name ID_A, but the obsolete one leaves no reference behind, so only Menu
    // counts.
    EXPECT_EQ(a->NumRefs(), 1);
    // GetItem takes a position and throws past the end: four entries give positions 0 to 3.
    // GetButton takes a button number and answers null when nothing matches.
    EXPECT_THROW(plain.GetItem(4), OdError_InvalidIndex);

    const QDomElement written = saved(*group, "mouse_clicks");
    QStringList clicks;
    for (QDomElement click = written.firstChildElement(); !click.isNull();
         click = click.nextSiblingElement())
        clicks << click.attribute("UID") + '|' + click.attribute("definition_ref") + '|' +
                      click.attribute("button_num");
    // What was understood is written, not the original text: ID_NONE comes back empty and "x" as
    // 0. Generated UIDs are written too, so a later load reads them as given ones.
    EXPECT_EQ(clicks, (QStringList{"MB_7|ID_A|2", "MB_1||3", "MB_2|ID_B|2", "MB_3||0"}));
    // The count fixes the whole set of attributes, so an extra one, such as obsolete, would fail
    // here.
    EXPECT_EQ(written.firstChildElement().attributes().count(), 4);
}

TEST_F(ButtonsAndActions, RemovedEntriesLoseTheirDefinitionAndUIDsStayFree)
{
    CTqUIGroupImpl* group = addGroup(L"G", {});
    auto definition = std::make_unique<CTqUIItemDefinitionImpl>(CTqString(L"ID_A"));
    // Taken before the move below, which leaves the unique_ptr empty. The group owns the
    // definition from then on, and this pointer only observes it.
    CTqUIItemDefinitionImpl* a = definition.get();
    group->AddItemDefinition(std::move(definition));
    CTqUIButtonsCollectionImpl* buttons = group->GetMouseShiftClicks();
    CTqUIButtonImpl* taken = ui().CreateMouseButton(nullptr, 0, CTqString());
    // Set before the button is added, so that MB_1 is already in use when the next button needs a
    // generated UID.
    taken->SetUID(CTqString(L"MB_1"));
    ASSERT_TRUE(buttons->Add(taken));
    CTqUIButtonImpl* button = ui().CreateMouseButton(a, 3, CTqString(L"ignored"));
    // The text passed as the third argument does not become the name.
    EXPECT_EQ(button->GetName(), CTqString(L""));
    ASSERT_TRUE(buttons->Add(button));
    // The counter's MB_1 is taken here: the next one is used.
    EXPECT_EQ(button->GetUID(), CTqString(L"MB_2"));
    EXPECT_FALSE(buttons->Add(nullptr));
    // Creating the button with the definition and adding it to the collection count as one
    // reference together, not two.
    EXPECT_EQ(a->NumRefs(), 1);

    // Remove detaches the button without deleting it. The button is still read below and has to be
    // destroyed by the caller.
    ASSERT_TRUE(buttons->Remove(button));
    // The button is no longer in the collection, so a second removal changes nothing and answers
    // false.
    EXPECT_FALSE(buttons->Remove(button));
    EXPECT_EQ(button->GetDefinition(), nullptr);
    // The reference is given back at removal, before the button is destroyed, so the definition's
    // count does not depend on how long the caller keeps the button.
    EXPECT_EQ(a->NumRefs(), 0);
    ui().DestroyMouseButton(button);
    // Null is accepted, so callers need no check of their own.
    ui().DestroyMouseButton(nullptr);
}

TEST_F(ButtonsAndActions, DoubleClickActionsMatchTheirClassExactly)
{
    auto group = load(
        buttonsAndActionsGroupFile("<double_click_actions>"
                  "<action uid=\"DCA_9\" name=\"Hatch\" class=\"HATCH\" definition_ref=\"ID_A\"/>"
                  "<action name=\"No class\" class=\"\" definition_ref=\"ID_B\"/>"
                  "<action name=\"Gone\" class=\"LINE\" obsolete=\"tRUE\"/>"
                  "<action name=\"Second hatch\" class=\"HATCH\" definition_ref=\"ID_B\"/>"
                  "<action name=\"Lower\" class=\"Hatch\"/>"
                  "</double_click_actions>"));
    const CTqUIDoubleClickActionsCollectionImpl& actions = *group->GetDoubleClickActions();
    // Five elements less the obsolete one. The entry with an empty class stays in the list,
    // although no class name finds it.
    ASSERT_EQ(actions.GetCount(), 4u);
    // An unsigned argument looks up by position, a string argument by class. DCA_9 was given, so
    // the first generated number goes to the entry without a class.
    EXPECT_EQ(actions.GetItem(1u)->GetUID(), CTqString(L"DCA_1"));
    // A null found means that no action may match. HATCH is there twice and the first answers;
    // Hatch is a class of its own; hatch matches neither.
    struct Case
    {
        const wchar_t* className;
        const wchar_t* found;
    } cases[] = {
        {L"HATCH", L"Hatch"}, {L"Hatch", L"Lower"}, {L"hatch", nullptr},
        {L"LINE", nullptr},   {L"", nullptr},
    };
    for (const Case& entry : cases)
    {
        const CTqUIDoubleClickActionImpl* found = actions.GetItem(CTqString(entry.className));
        // A missing action becomes a readable text, so a wrong result shows up as a name in the
        // failure message and null is not dereferenced.
        const CTqString name = found ? found->GetName() : CTqString(L"(none)");
        EXPECT_EQ(name, CTqString(entry.found ? entry.found : L"(none)"))
            << QString::fromWCharArray(entry.className).toStdString();
    }
    // The second HATCH action refers to ID_B, so this also proves which of the two was found.
    EXPECT_EQ(actions.GetItem(CTqString(L"HATCH"))->GetDefinition(),
              group->FindItemDefinition(CTqString(L"ID_A")));

    // The UID is written also when empty; a definition that is not there, as empty text.
    auto bare = std::make_unique<CTqUIGroupImpl>();
    CTqUIDoubleClickActionImpl* action =
        ui().CreateDoubleClickAction(CTqString(L"XREF"), CTqString(L"unused"));
    EXPECT_EQ(action->GetDxfClassName(), CTqString(L"XREF"));
    bare->GetDoubleClickActions()->Add(action);
    // Cleared after Add, so that a UID given on adding is gone again by the time the file is
    // written.
    action->SetUID(CTqString());
    const QDomElement written = saved(*bare, "double_click_actions").firstChildElement();
    EXPECT_EQ(written.tagName(), QStringLiteral("action"));
    EXPECT_TRUE(written.hasAttribute("uid"));
    EXPECT_EQ(written.attribute("class"), QStringLiteral("XREF"));
    EXPECT_TRUE(written.hasAttribute("definition_ref"));
    EXPECT_FALSE(written.hasAttribute("obsolete"));
}

TEST_F(ButtonsAndActions, PatchesCarryMouseButtonsAndActionsButNoTabletButtons)
{
    // Against this reference, the other group changes DCA_1, lacks DCA_2, adds DCA_5, renames
    // button 2, lacks button 3 and adds a shift click. It also lacks the tablet click.
    const QByteArray reference = buttonsAndActionsGroupFile(
        "<double_click_actions>"
        "<action uid=\"DCA_1\" name=\"Hatch\" class=\"HATCH\" definition_ref=\"ID_A\"/>"
        "<action uid=\"DCA_2\" name=\"Text\" class=\"TEXT\" definition_ref=\"ID_A\"/>"
        "</double_click_actions>"
        "<mouse_clicks><click UID=\"MB_1\" name=\"Two\" definition_ref=\"ID_A\" button_num=\"2\"/>"
        "<click UID=\"MB_2\" name=\"Three\" definition_ref=\"ID_A\" button_num=\"3\"/>"
        "</mouse_clicks>"
        "<tablet_clicks><click name=\"Pen\" button_num=\"1\"/></tablet_clicks>");
    const QByteArray mine =
        buttonsAndActionsGroupFile("<double_click_actions>"
                  "<action uid=\"DCA_1\" name=\"Hatch\" class=\"HATCH\" definition_ref=\"ID_B\"/>"
                  "<action uid=\"DCA_5\" name=\"Mine\" class=\"MTEXT\" definition_ref=\"ID_B\"/>"
                  "</double_click_actions>"
                  "<mouse_clicks><click UID=\"MB_1\" name=\"Renamed\" definition_ref=\"ID_A\" "
                  "button_num=\"2\"/></mouse_clicks>"
                  "<mouse_shift_clicks><click name=\"Shift three\" definition_ref=\"ID_B\" "
                  "button_num=\"3\"/></mouse_shift_clicks>");
    // The patch leads from the argument to the object it is called on. The reference group is a
    // temporary that lives until the end of the full statement, so the raw pointer stays valid
    // during the call.
    load(mine, "mine.xml")
        ->CreatePatchFile(load(reference, "ref.xml").get(), CTqString(path("g.patch")));
    QDomDocument patch;
    ASSERT_TRUE(bool(patch.setContent(read(path("g.patch")))));
    const QDomElement root = patch.documentElement();
    EXPECT_EQ(entries(root.firstChildElement("double_click_actions")),
              (QStringList{"changed:DCA_1", "added:", "removed:DCA_2"}));
    const QDomElement changedAction =
        root.firstChildElement("double_click_actions").firstChildElement("changed");
    // Just the id and the one value that differs: the unchanged name and class are left out.
    EXPECT_EQ(changedAction.attributes().count(), 2);
    EXPECT_EQ(changedAction.attribute("definition_ref"), QStringLiteral("ID_B"));
    // Buttons are keyed by number, not by UID: MB_1 appears as 2 and MB_2 as 3.
    EXPECT_EQ(entries(root.firstChildElement("mouse_clicks")),
              (QStringList{"changed:2", "removed:3"}));
    EXPECT_EQ(root.firstChildElement("mouse_clicks").firstChildElement().attribute("name"),
              QStringLiteral("Renamed"));
    EXPECT_EQ(entries(root.firstChildElement("mouse_shift_clicks")), QStringList{"added:"});
    EXPECT_FALSE(read(path("g.patch")).contains("tablet"));

    // The reference is loaded afresh, so the patch meets the same state it was made against.
    auto target = load(reference, "target.xml");
    target->ApplyPatchFile(CTqString(path("g.patch")));
    const CTqUIDoubleClickActionsCollectionImpl& actions = *target->GetDoubleClickActions();
    // Two actions, less the removed Text, plus the added Mine.
    ASSERT_EQ(actions.GetCount(), 2u);
    EXPECT_EQ(actions.GetItem(CTqString(L"HATCH"))->GetDefinition(),
              target->FindItemDefinition(CTqString(L"ID_B")));
    EXPECT_EQ(actions.GetItem(CTqString(L"TEXT")), nullptr);
    // The added entry keeps the UID it had in the group the patch was made from; no new one is
    // generated.
    EXPECT_EQ(actions.GetItem(CTqString(L"MTEXT"))->GetUID(), CTqString(L"DCA_5"));
    const CTqUIButtonsCollectionImpl& plain = *target->GetMouseClicks();
    ASSERT_EQ(plain.GetCount(), 1u);
    // Only the name changed: the definition stays.
    EXPECT_EQ(plain.GetButton(2)->GetName(), CTqString(L"Renamed"));
    EXPECT_EQ(plain.GetButton(2)->GetDefinition(), target->FindItemDefinition(CTqString(L"ID_A")));
    // Fatal on null, because the next check dereferences the button.
    ASSERT_NE(target->GetMouseShiftClicks()->GetButton(3), nullptr);
    EXPECT_EQ(target->GetMouseShiftClicks()->GetButton(3)->GetDefinition(),
              target->FindItemDefinition(CTqString(L"ID_B")));
    // The patch is silent about tablet buttons, so the target keeps its pen click although the
    // other group had none.
    EXPECT_EQ(target->GetTabletClicks()->GetCount(), 1u);
}

} // namespace
