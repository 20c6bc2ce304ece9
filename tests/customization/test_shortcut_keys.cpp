// Shortcut keys and temporary override keys as a group holds them: the file elements,
// generated UIDs, look-ups, the definition a key runs and the override-key patches.

#include "CustomizationTestSupport.h"

#include "customization/TqUIAcceleratorImpl.h"
#include "customization/TqUIAcceleratorsCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUITempOverrideKeyImpl.h"
#include "customization/TqUITempOverrideKeysCollectionImpl.h"

#include <OdRoot/OdError.h>

#include <QDomDocument>

namespace
{

// Shortcut keys and temporary override keys are loaded from inline XML or built by hand, put into
// a group's collections, and read back through look-ups, saved elements and patches. Definitions
// come first: a group must hold one before a key can find it by id, and a key that uses one adds
// to its reference count. Many tests end by checking that count, so uses have to be given back by
// removing the key, clearing its definition or destroying its collection. The override-key tests
// compare two collections, write the difference as a patch and apply it to the reference.
QDomElement parseElement(QDomDocument& document, const QByteArray& text)
{
    // A failed parse is reported with EXPECT because the ASSERT macros return without a value and
    // cannot be used in a function that returns one. The cast to bool works for a plain bool and
    // for a result object with an explicit conversion.
    EXPECT_TRUE(bool(document.setContent(text)));
    // The element is a handle into the document's tree, which is why callers own the document and
    // keep it in scope for as long as they use the element.
    return document.documentElement();
}

class ShortcutKeys : public CustomizationFixture
{
protected:
    // Puts a definition with a command into the group and returns a pointer for later identity and
    // reference-count checks. The group owns the object, so callers must not delete it.
    CTqUIItemDefinitionImpl* define(CTqUIGroupImpl* group, const wchar_t* id,
                                    const wchar_t* command)
    {
        auto definition = std::make_unique<CTqUIItemDefinitionImpl>(CTqString(id));
        definition->SetCommand(CTqString(command));
        // The raw pointer has to be taken before the move, because the unique_ptr is null
        // afterwards.
        CTqUIItemDefinitionImpl* stored = definition.get();
        EXPECT_TRUE(group->AddItemDefinition(std::move(definition)));
        return stored;
    }
};

TEST_F(ShortcutKeys, LoadKeepsLiveKeysAndDropsObsoleteOnes)
{
    CTqUIGroupImpl* group = addGroup(L"ACAD", {});
    // The definition must be in the group before the keys are loaded, since definition_ref is
    // looked up there by id.
    CTqUIItemDefinitionImpl* line = define(group, L"ID_LINE", L"^C^C_LINE");
    QDomDocument document;
    const QDomElement keys = parseElement(
        document,
        "<shortcut_keys>"
        "<shortcut uid=\"MA_1\" definition_ref=\"ID_LINE\" name=\"Line\" accelerator=\"Ctrl+L\"/>"
        "<shortcut uid=\"MA_2\" definition_ref=\"ID_OLD\" name=\"Old\" accelerator=\"Ctrl+O\" "
        "obsolete=\"TRUE\"/>"
        "<shortcut uid=\"MA_3\" definition_ref=\"ID_NONE\" accelerator=\"Ctrl+Shift+N\"/>"
        "</shortcut_keys>");
    CTqUIAcceleratorsCollectionImpl* collection = group->GetAccelerators();
    ASSERT_TRUE(collection->LoadXML(keys, group));
    // Three entries are read and MA_2 is marked obsolete, so two remain. MA_3 moves up to index 1.
    ASSERT_EQ(collection->GetCount(), 2u);
    const CTqUIAcceleratorImpl* first = collection->GetItem(0);
    EXPECT_EQ(first->GetUID(), CTqString(L"MA_1"));
    EXPECT_EQ(first->GetDefinition(), line);
    EXPECT_EQ(first->GetName(), CTqString(L"Line"));
    EXPECT_EQ(first->GetKeySequence(), QKeySequence(QStringLiteral("Ctrl+L")));
    // Only MA_1 resolves to this definition, so loading one key accounts for exactly one use.
    EXPECT_EQ(line->NumRefs(), 1);
    // A definition that names nothing leaves the key without one.
    EXPECT_EQ(collection->GetItem(1)->GetDefinition(), nullptr);
    // Valid indexes run from 0 to count minus one; with two keys, index 2 throws instead of
    // answering null.
    EXPECT_THROW(collection->GetItem(2), OdError_InvalidIndex);

    QDomDocument out;
    QDomElement saved = out.createElement(QStringLiteral("shortcut_keys"));
    out.appendChild(saved);
    collection->SaveXML(saved);
    const QDomElement written = saved.firstChildElement(QStringLiteral("shortcut"));
    EXPECT_EQ(written.attribute(QStringLiteral("definition_ref")), QStringLiteral("ID_LINE"));
    EXPECT_EQ(written.attribute(QStringLiteral("accelerator")), QStringLiteral("Ctrl+L"));
    EXPECT_FALSE(written.hasAttribute(QStringLiteral("obsolete")));
    // The id ID_NONE that could not be resolved is not carried through a load and save: the second
    // key is written without a value for it.
    EXPECT_EQ(written.nextSiblingElement().attribute(QStringLiteral("definition_ref")), QString());
}

TEST_F(ShortcutKeys, AddGivesFreeUIDsOfTheGroup)
{
    CTqUIGroupImpl* group = addGroup(L"ACAD", {});
    CTqUIAcceleratorsCollectionImpl* collection = group->GetAccelerators();
    EXPECT_FALSE(collection->Add(nullptr));
    // A UID that the key brings along is kept. Taking MA_2 by hand puts an obstacle in the way of
    // the generated numbers: the next two keys without a UID get MA_1 and then MA_3.
    ASSERT_TRUE(collection->Add(ui().CreateAccelerator(nullptr, CTqString(L"MA_2"))));
    // The counter moves past a UID that is taken.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(collection->Add(ui().CreateAccelerator(nullptr, CTqString())));
    EXPECT_EQ(collection->GetItem(1)->GetUID(), CTqString(L"MA_1"));
    EXPECT_EQ(collection->GetItem(2)->GetUID(), CTqString(L"MA_3"));
    // Adding a key also ties it to the group that owns the collection, which the key was not told
    // about when it was created.
    EXPECT_EQ(collection->GetItem(2)->GetOwnerGroup(), group);
}

TEST_F(ShortcutKeys, RemoveHandsTheKeyBackWithoutItsDefinition)
{
    CTqUIGroupImpl* group = addGroup(L"ACAD", {});
    CTqUIItemDefinitionImpl* line = define(group, L"ID_LINE", L"_LINE");
    CTqUIAcceleratorsCollectionImpl* collection = group->GetAccelerators();
    CTqUIAcceleratorImpl* key = ui().CreateAccelerator(line, CTqString());
    ASSERT_TRUE(collection->Add(key));
    // The one use comes from the key made with this definition; adding the key to the definition's
    // own group does not count it twice.
    EXPECT_EQ(line->NumRefs(), 1);

    // This key was never added, so Remove has to refuse it and leave the collection as it was.
    CTqUIAcceleratorImpl stranger{CTqString(L"X")};
    EXPECT_FALSE(collection->Remove(&stranger));
    ASSERT_TRUE(collection->Remove(key));
    // After a successful Remove the caller owns the key. The unique_ptr frees it at the end of the
    // test; a key still in the collection must not be wrapped like this.
    std::unique_ptr<CTqUIAcceleratorImpl> owned(key);
    EXPECT_EQ(collection->GetCount(), 0u);
    EXPECT_EQ(key->GetDefinition(), nullptr);
    // Removal drops the key's definition and gives its use back, so the count goes from 1 to 0
    // while the key object is still alive.
    EXPECT_EQ(line->NumRefs(), 0);
}

TEST_F(ShortcutKeys, ResolveDefinitionAnswersTheFirstKeyOfThatVeryDefinition)
{
    CTqUIGroupImpl* group = addGroup(L"ACAD", {});
    CTqUIItemDefinitionImpl* line = define(group, L"ID_LINE", L"_LINE");
    CTqUIItemDefinitionImpl* circle = define(group, L"ID_CIRCLE", L"_CIRCLE");
    CTqUIAcceleratorsCollectionImpl* collection = group->GetAccelerators();
    // Two keys run the same definition, so the look-up has a choice and the order of adding
    // decides: Ctrl+1 wins over Ctrl+2.
    for (const char* keys : {"Ctrl+1", "Ctrl+2"})
    {
        CTqUIAcceleratorImpl* key = ui().CreateAccelerator(line, CTqString());
        key->SetKeySequence(QKeySequence(QString::fromLatin1(keys)));
        collection->Add(key);
    }
    // Starting from an unrelated sequence proves that a successful look-up really overwrites the
    // output argument.
    QKeySequence found(QStringLiteral("F12"));
    ASSERT_TRUE(collection->ResolveDefinition(line, found));
    EXPECT_EQ(found, QKeySequence(QStringLiteral("Ctrl+1")));
    EXPECT_FALSE(collection->ResolveDefinition(circle, found));
    // A failed look-up leaves the output argument alone, so it still holds Ctrl+1 from the call
    // before. Callers must test the return value and not the sequence.
    EXPECT_EQ(found, QKeySequence(QStringLiteral("Ctrl+1")));
}

TEST_F(ShortcutKeys, AKeyRunsADefinitionOfItsOwnGroup)
{
    CTqUIGroupImpl* base = addGroup(L"ACAD", {});
    CTqUIGroupImpl* custom = addGroup(L"CUSTOM", {});
    // Blanks and line breaks at the end of a command are cut off when it is set: "_LINE", two
    // blanks and a newline become "_LINE".
    CTqUIItemDefinitionImpl* baseLine = define(base, L"ID_LINE", L"_LINE  \n");
    EXPECT_EQ(baseLine->GetCommand(), CTqString(L"_LINE"));

    // Not in the key's group yet: a copy is put there.
    CTqUIAcceleratorImpl* copied = ui().CreateAccelerator(baseLine, CTqString());
    // The key arrives with a definition of another group. Joining this collection is what makes it
    // switch to a definition of the collection's group.
    custom->GetAccelerators()->Add(copied);
    CTqUIItemDefinitionImpl* copy = custom->FindItemDefinition(CTqString(L"ID_LINE"));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, baseLine);
    EXPECT_EQ(copied->GetDefinition(), copy);
    EXPECT_EQ(copy->GetCommand(), CTqString(L"_LINE"));
    // The key's use moved from the base definition to the copy. If it stayed behind, the base
    // definition would count a key that no longer runs it.
    EXPECT_EQ(baseLine->NumRefs(), 0);

    // Already there: the group's own definition of that id.
    CTqUIAcceleratorImpl* second = ui().CreateAccelerator(baseLine, CTqString());
    custom->GetAccelerators()->Add(second);
    EXPECT_EQ(second->GetDefinition(), copy);
    // Both keys share the one copy. A second copy with the same id would leave this count at 1.
    EXPECT_EQ(copy->NumRefs(), 2);

    // A definition without a group joins the key's group.
    CTqUIItemDefinitionImpl loose(CTqString(L"ID_LOOSE"));
    CTqUIAcceleratorImpl key{CTqString()};
    key.SetDefinition(&loose);
    // Here the group is set directly, without a collection, and the key passes it on to its
    // definition, which has no group yet.
    key.SetOwnerGroup(custom);
    EXPECT_EQ(loose.GetOwnerGroup(), custom);
    // Gives the use back while the key and the definition, both on the stack, still exist.
    key.SetDefinition(nullptr);
}

TEST_F(ShortcutKeys, ForeignKeysImportOnlyWhenTheirMacroIsADefinitionOfTheGroup)
{
    CTqUIGroupImpl* group = addGroup(L"ACAD", {});
    CTqUIItemDefinitionImpl* line = define(group, L"ID_Line", L"_LINE");
    line->SetName(CTqString(L"Line"));
    // Builds one foreign entry: a key combination and the id of the macro it runs. The result can
    // be joined with others to make a list.
    const auto entry = [](const char* id, const char* modifiers, const char* key)
    {
        return QByteArray("<MenuAccelerator><Accelerator><KeyCombo accKeys=\"") + modifiers +
               "\" AccelChar=\"" + key + "\"/><MenuItem><MacroRef MenuMacroID=\"" + id +
               "\"/></MenuItem></Accelerator></MenuAccelerator>";
    };
    // The answer is what LoadCUI returns, and the keys are the sequences expected in the
    // collection, in order. The two are separate because a load that answers false can still have
    // added keys.
    struct Case
    {
        QByteArray entries;
        bool answer;
        std::vector<const char*> keys;
    };
    // In the third row Ctrl+1 is imported and ID_Nothing is then refused, so the answer is false
    // although one key stays. An empty list answers true, and an empty macro id is refused.
    const Case cases[] = {
        {"", true, {}},
        {entry("ID_Line", "Ctrl+Shift", "L"), true, {"Ctrl+Shift+L"}},
        {entry("ID_Line", "Ctrl", "1") + entry("ID_Nothing", "Ctrl", "2"), false, {"Ctrl+1"}},
        // The answer is the last entry's, whatever came before.
        {entry("ID_Nothing", "Ctrl", "2") + entry("ID_Line", "Alt", "3"), true, {"Alt+3"}},
        {entry("", "Ctrl", "4"), false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entries.constData());
        // A new collection for each row keeps keys of one case out of the next. Its destruction at
        // the end of the pass also releases the keys it imported.
        CTqUIAcceleratorsCollectionImpl collection;
        collection.SetOwnerGroup(group);
        QDomDocument document;
        const QDomElement root =
            parseElement(document, "<AcceleratorRoot>" + c.entries + "</AcceleratorRoot>");
        EXPECT_EQ(collection.LoadCUI(root, group), c.answer);
        ASSERT_EQ(collection.GetCount(), c.keys.size());
        for (unsigned i = 0; i < collection.GetCount(); ++i)
        {
            const CTqUIAcceleratorImpl* key = collection.GetItem(i);
            EXPECT_EQ(key->GetKeySequence(), QKeySequence(QString::fromLatin1(c.keys[i])));
            EXPECT_EQ(key->GetDefinition(), line);
            // The entries carry no name, so the key takes the one of its definition.
            EXPECT_EQ(key->GetName(), CTqString(L"Line"));
            // The entries have no UID either; an imported key is given one.
            EXPECT_FALSE(key->GetUID().empty());
        }
    }
    // Every refused entry gave its use of the definition back.
    EXPECT_EQ(line->NumRefs(), 0);
}

TEST_F(ShortcutKeys, ForeignKeyCombinationsInTheirWordsAndVirtualKeys)
{
    CTqUIGroupImpl* group = addGroup(L"ACAD", {});
    define(group, L"ID_Line", L"_LINE");
    // Each row pairs the attributes of a KeyCombo element with the expected sequence; an empty
    // sequence marks a combination that must be refused. The rows mix upper and lower case,
    // virtual key names with and without the VK_ prefix, and a missing bUseVirtual.
    const struct
    {
        const char* combo;
        const char* keys;
    } cases[] = {
        {R"(accKeys="NONE" VirtualChar="F3" bUseVirtual="true")", "F3"},
        {R"(accKeys="SHIFT" VirtualChar="F9" bUseVirtual="true")", "Shift+F9"},
        {R"(accKeys="CONTROL+SHIFT" AccelChar="p" bUseVirtual="false")", "Ctrl+Shift+P"},
        {R"(accKeys="CONTROL" AccelChar="Q")", "Ctrl+Q"},
        {R"(accKeys="NONE" VirtualChar="VK_DELETE" bUseVirtual="TRUE")", "Del"},
        // A virtual key named only as a character still counts.
        {R"(accKeys="ALT" AccelChar="5" bUseVirtual="true")", "Alt+5"},
        // Words the model does not know, or no key at all: no shortcut key.
        {R"(accKeys="HYPER" AccelChar="Q")", ""},
        {R"(accKeys="CONTROL" VirtualChar="NOSUCHKEY" bUseVirtual="true")", ""},
        {R"(accKeys="CONTROL")", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.combo);
        QDomDocument document;
        const QDomElement entry = parseElement(
            document, QByteArray("<MenuAccelerator><Accelerator><KeyCombo ") + c.combo +
                          "/><MenuItem><MacroRef MenuMacroID=\"ID_Line\"/></MenuItem>"
                          "</Accelerator></MenuAccelerator>");
        CTqUIAcceleratorImpl key{CTqString()};
        // The expected answer is derived from the row: "F3" has a first character, so loading must
        // succeed, while an empty string means that it must fail.
        EXPECT_EQ(key.LoadCUI(entry, group), *c.keys != '\0');
        // For a refused row this compares with an empty sequence, so a half-read combination such
        // as Ctrl alone must not be left in the key.
        EXPECT_EQ(key.GetKeySequence(), QKeySequence(QString::fromLatin1(c.keys)));
        key.SetDefinition(nullptr);
    }
}

TEST_F(ShortcutKeys, ARefusedForeignKeyKeepsWhatItHad)
{
    CTqUIGroupImpl* group = addGroup(L"ACAD", {});
    CTqUIItemDefinitionImpl* line = define(group, L"ID_LINE", L"_LINE");
    CTqUIAcceleratorImpl key{CTqString(L"MA_7")};
    key.SetDefinition(line);
    key.SetName(CTqString(L"Mine"));
    key.SetKeySequence(QKeySequence(QStringLiteral("Ctrl+M")));
    QDomDocument document;
    // The combination Ctrl+Q is readable, but the group has no definition ID_OTHER. The refusal
    // therefore comes from the macro, after which none of the entry may have reached the key.
    const QDomElement entry = parseElement(
        document, "<MenuAccelerator><Accelerator><KeyCombo accKeys=\"Ctrl\" AccelChar=\"Q\"/>"
                  "<MenuItem><MacroRef MenuMacroID=\"ID_OTHER\"/></MenuItem></Accelerator>"
                  "</MenuAccelerator>");
    EXPECT_FALSE(key.LoadCUI(entry, group));
    EXPECT_EQ(key.GetDefinition(), line);
    EXPECT_EQ(key.GetName(), CTqString(L"Mine"));
    EXPECT_EQ(key.GetKeySequence(), QKeySequence(QStringLiteral("Ctrl+M")));
    // Without a group there is nowhere to look the macro up, so the load is refused.
    EXPECT_FALSE(key.LoadCUI(entry, nullptr));

    // Nothing is ever written in the foreign format.
    QDomElement out = document.createElement(QStringLiteral("AcceleratorRoot"));
    // False is the expected answer for a single key as well as for a collection, and the element
    // passed in must stay without children.
    EXPECT_FALSE(key.SaveCUI(out));
    EXPECT_FALSE(group->GetAccelerators()->SaveCUI(out));
    EXPECT_FALSE(out.hasChildNodes());
    key.SetDefinition(nullptr);
}

TEST_F(ShortcutKeys, AChangedEntryTouchesOnlyWhatItCarries)
{
    CTqUIGroupImpl* group = addGroup(L"ACAD", {});
    CTqUIItemDefinitionImpl* line = define(group, L"ID_LINE", L"_LINE");
    CTqUIItemDefinitionImpl* arc = define(group, L"ID_ARC", L"_ARC");
    // The expected keys, definition and name describe the whole key after the patch, so fields
    // that the patch does not mention are checked too.
    struct Case
    {
        QByteArray changed;
        const char* keys;
        CTqUIItemDefinitionImpl* definition;
        const wchar_t* name;
    };
    // A missing definition_ref keeps the definition, but one that resolves to nothing clears it,
    // as the third row shows. The last row addresses MA_9, which the collection does not have, so
    // MA_1 stays as loaded.
    const Case cases[] = {
        {"id=\"MA_1\" accelerator=\"Ctrl+K\"", "Ctrl+K", line, L"Line"},
        {"id=\"MA_1\" definition_ref=\"ID_ARC\"", "Ctrl+L", arc, L"Line"},
        {"id=\"MA_1\" definition_ref=\"ID_NONE\"", "Ctrl+L", nullptr, L"Line"},
        {"id=\"MA_1\" name=\"Renamed\"", "Ctrl+L", line, L"Renamed"},
        {"id=\"MA_9\" accelerator=\"Ctrl+K\" name=\"Renamed\"", "Ctrl+L", line, L"Line"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.changed.constData());
        CTqUIAcceleratorsCollectionImpl collection;
        collection.SetOwnerGroup(group);
        QDomDocument keys;
        // The key is loaded again for each row, because a patch changes it in place.
        ASSERT_TRUE(collection.LoadXML(
            parseElement(keys, "<shortcut_keys><shortcut uid=\"MA_1\" definition_ref=\"ID_LINE\" "
                               "name=\"Line\" accelerator=\"Ctrl+L\"/></shortcut_keys>"),
            group));
        QDomDocument patch;
        collection.ApplyDiff(
            parseElement(patch, "<accelerators><changed " + c.changed + "/></accelerators>"));
        // A patch for an unknown id must not create a key, so the count stays at 1 in the MA_9 row
        // too.
        ASSERT_EQ(collection.GetCount(), 1u);
        const CTqUIAcceleratorImpl* key = collection.GetItem(0);
        EXPECT_EQ(key->GetKeySequence(), QKeySequence(QString::fromLatin1(c.keys)));
        EXPECT_EQ(key->GetDefinition(), c.definition);
        EXPECT_EQ(key->GetName(), CTqString(c.name));
    }
    // The patches move uses between the two definitions, and the collections release the rest when
    // they go. A use left on the old definition after a switch to ID_ARC would show up here.
    EXPECT_EQ(line->NumRefs(), 0);
    EXPECT_EQ(arc->NumRefs(), 0);
}

TEST_F(ShortcutKeys, DocumentRequirementByIdAndGroup)
{
    CTqUIGroupImpl* ordinary = addGroup(L"ACAD", {});
    CTqUIGroupImpl* startUp = addGroup(L"STARTUP", {});
    // Belonging to this group is enough to lift the requirement: ID_LINE needs a document in the
    // ordinary group and none in this one.
    ui().SetStartUpGroup(startUp);
    struct Case
    {
        CTqUIGroupImpl* group;
        const wchar_t* id;
        // The ids are compared with regard to case: ID_QUIT works without a document, but id_quit
        // counts as an ordinary command and needs one.
        bool required;
    } cases[] = {
        {ordinary, L"ID_QUIT", false},      {ordinary, L"ID_OPEN", false},
        {ordinary, L"ID_REPORTBUG", false}, {ordinary, L"id_quit", true},
        {ordinary, L"ID_LINE", true},       {startUp, L"ID_LINE", false},
    };
    for (const Case& c : cases)
    {
        CTqUIItemDefinitionImpl definition{CTqString(c.id)};
        definition.SetOwnerGroup(c.group);
        EXPECT_EQ(definition.IsDocumentRequired(), c.required) << CTqString(c.id).ansi_str();
    }
    // Takes the start-up group back out so that the setting does not outlast the test.
    ui().SetStartUpGroup(nullptr);
}

// Fixture for override keys. Its helpers make collections that are alike except for their UIDs, so
// that a test controls each difference the patch can contain.
class TempOverrideKeys : public CustomizationFixture
{
protected:
    // A collection of keys "TOK_<n>" with name, description and both macros.
    static void fill(CTqUITempOverrideKeysCollectionImpl& collection,
                     std::initializer_list<const wchar_t*> uids)
    {
        for (const wchar_t* uid : uids)
        {
            auto* key = new CTqUITempOverrideKeyImpl(CTqString(uid));
            key->SetName(CTqString(L"Snap"));
            key->SetDescription(CTqString(L"Object snap override"));
            // All keys share one sequence on purpose: patches have to tell them apart by UID.
            key->SetKeySequence(QKeySequence(QStringLiteral("Shift+A")));
            key->SetKeyDownMacro(CTqString(L"^P'_.osmode 0"));
            key->SetKeyUpMacro(CTqString(L"^P'_.osmode 1"));
            collection.Add(key);
        }
    }
    // Writes the patch that leads from the reference to the own collection. The direction matters:
    // a key found only in own is added, one found only in the reference is removed. The section
    // belongs to the document, which must outlive its use.
    static QDomElement diff(QDomDocument& document, const CTqUITempOverrideKeysCollectionImpl& own,
                            const CTqUITempOverrideKeysCollectionImpl& reference)
    {
        QDomElement section = document.createElement(QStringLiteral("temp_override_keys"));
        document.appendChild(section);
        own.CreateDiff(section, &reference);
        return section;
    }
};

TEST_F(TempOverrideKeys, ElementRoundTripAndObsoleteKeysAreDropped)
{
    CTqUIGroupImpl* group = addGroup(L"ACAD", {});
    CTqUITempOverrideKeysCollectionImpl* keys = group->GetTempOverrideKeys();
    QDomDocument document;
    ASSERT_TRUE(keys->LoadXML(parseElement(
        document, "<temp_override_keys>"
                  "<key uid=\"\" name=\"Ortho\" description=\"d\" accelerator=\"Shift\" "
                  "macrodown=\"^P'_.orthomode 1\" macroup=\"^P'_.orthomode 0\"/>"
                  "<key uid=\"TOK_9\" name=\"Old\" obsolete=\"true\"/>"
                  "<key uid=\"TOK_7\" name=\"Same\" accelerator=\"Shift\"/>"
                  "</temp_override_keys>")));
    // TOK_9 is dropped as obsolete, here spelled in lower case, which leaves two of the three
    // entries.
    ASSERT_EQ(keys->GetCount(), 2u);
    // The first entry has an empty uid and is given a generated one.
    EXPECT_EQ(keys->GetItem(0u)->GetUID(), CTqString(L"TOK_1"));
    EXPECT_EQ(keys->GetItem(0u)->GetKeyUpMacro(), CTqString(L"^P'_.orthomode 0"));
    // The first of two keys with the same keys.
    EXPECT_EQ(keys->GetItem(QKeySequence(QStringLiteral("Shift"))), keys->GetItem(0u));
    // A search by keys answers null when nothing matches, while a search by an index out of range
    // throws. The u suffix picks the index overload.
    EXPECT_EQ(keys->GetItem(QKeySequence(QStringLiteral("F9"))), nullptr);
    EXPECT_THROW(keys->GetItem(2u), OdError_InvalidIndex);

    QDomDocument out;
    QDomElement saved = out.createElement(QStringLiteral("temp_override_keys"));
    out.appendChild(saved);
    keys->SaveXML(saved);
    // This collection has no group, which shows that the saved element is enough to restore the
    // macros and the description.
    CTqUITempOverrideKeysCollectionImpl reread;
    reread.LoadXML(saved);
    ASSERT_EQ(reread.GetCount(), 2u);
    EXPECT_EQ(reread.GetItem(0u)->GetKeyDownMacro(), CTqString(L"^P'_.orthomode 1"));
    EXPECT_EQ(reread.GetItem(0u)->GetDescription(), CTqString(L"d"));
}

TEST_F(TempOverrideKeys, PatchCarriesOnlyWhatDiffers)
{
    CTqUITempOverrideKeysCollectionImpl reference;
    fill(reference, {L"TOK_1", L"TOK_2"});
    CTqUITempOverrideKeysCollectionImpl own;
    // Compared with the reference, TOK_1 is in both, TOK_2 is missing and TOK_3 is new, so one
    // patch has to hold all three kinds of entry.
    fill(own, {L"TOK_1", L"TOK_3"});
    own.GetItem(0u)->SetKeyDownMacro(CTqString(L"^P'_.osmode 4"));

    QDomDocument document;
    const QDomElement section = diff(document, own, reference);
    const QDomElement changed = section.firstChildElement(QStringLiteral("changed"));
    EXPECT_EQ(changed.attribute(QStringLiteral("id")), QStringLiteral("TOK_1"));
    // One attribute is the id and the other the changed macro. Fields that are equal on both sides
    // must not be written.
    EXPECT_EQ(changed.attributes().count(), 2);
    EXPECT_EQ(changed.attribute(QStringLiteral("macrodown")), QStringLiteral("^P'_.osmode 4"));
    EXPECT_EQ(section.firstChildElement(QStringLiteral("added"))
                  .firstChildElement(QStringLiteral("key"))
                  .attribute(QStringLiteral("uid")),
              QStringLiteral("TOK_3"));
    EXPECT_EQ(section.firstChildElement(QStringLiteral("removed")).attribute(QStringLiteral("id")),
              QStringLiteral("TOK_2"));

    // Applied to the reference it gives the user's collection.
    reference.ApplyDiff(section);
    // Two keys, less TOK_2 and plus TOK_3, make two again, with TOK_3 at index 1.
    ASSERT_EQ(reference.GetCount(), 2u);
    EXPECT_EQ(reference.GetItem(0u)->GetKeyDownMacro(), CTqString(L"^P'_.osmode 4"));
    // The patch did not mention this macro, so the reference keeps its own value.
    EXPECT_EQ(reference.GetItem(0u)->GetKeyUpMacro(), CTqString(L"^P'_.osmode 1"));
    EXPECT_EQ(reference.GetItem(1u)->GetUID(), CTqString(L"TOK_3"));
}

TEST_F(TempOverrideKeys, EqualCollectionsGiveAnEmptyPatch)
{
    CTqUITempOverrideKeysCollectionImpl reference;
    fill(reference, {L"TOK_1"});
    CTqUITempOverrideKeysCollectionImpl own;
    fill(own, {L"TOK_1"});
    QDomDocument document;
    EXPECT_FALSE(diff(document, own, reference).hasChildNodes());
    own.GetItem(0u)->SetDescription(CTqString(L"mine"));
    // The second patch needs its own document, because an XML document has one root element and
    // the first patch already took that place.
    QDomDocument second;
    const QDomElement changed =
        diff(second, own, reference).firstChildElement(QStringLiteral("changed"));
    EXPECT_EQ(changed.attribute(QStringLiteral("description")), QStringLiteral("mine"));
    // The names are equal, so only the description may appear beside the id.
    EXPECT_FALSE(changed.hasAttribute(QStringLiteral("name")));
}

} // namespace
