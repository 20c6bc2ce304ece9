// The customisation model's core: iterators with an extra item, generated UIDs, command
// definitions made through the UI manager with their context and icons, definitions kept
// in their item's group, and the group file's reading by suffix, writing and the copies of
// the shipped default beside the user's main customisation file.

#include "../app/FakeSystemServices.h"
#include "../support/ScratchFiles.h"
#include "../support/ProgramFolder.h"

#include "app/TqSystemFilesImpl.h"
#include "customization/TqUIContextImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIGroupIterator.h"
#include "customization/TqUIImageItemCollectionImpl.h"
#include "customization/TqUIImageItemImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIIteratorImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIReactor.h"
#include "customization/TqUITabletMenuImpl.h"
#include "customization/TqUITabletMenusCollectionImpl.h"
#include "customization/TqUITempOverrideKeyImpl.h"
#include "customization/TqUITempOverrideKeysCollectionImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "customization/TqUIWorkspaceIterator.h"
#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManagerImpl.h"

#include <OdRoot/OdError.h>
#include <Tq/CTqResources.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{

// A profile manager of the running program's kind, with a user version and a current
// profile, so that the per-user folder and the icon search have what they read.
class CustomisationCoreProfiles : public CTqProfileManagerImpl
{
public:
    CustomisationCoreProfiles()
    {
        m_userVersion = CTqString(L"1.0.0");
        // The new profile goes straight into the current-profile member, so GetCurrentProfile()
        // has something to return without any profile being loaded.
        m_current = AddProfile(CTqString(L"Core"));
    }
};

class CustomisationCoreServices : public FakeSystemServices
{
public:
    // Held by value, so the manager lives exactly as long as these services. The fixture
    // unregisters the services before it destroys them.
    CustomisationCoreProfiles profiles;
    CTqProfileManager* GetTqProfileManager() override { return &profiles; }
};

// Hears which definitions the UI manager makes and destroys.
class CustomisationCoreReactor : public CTqUIReactor
{
public:
    // One entry per event, in order: "+" for a definition made, and "-" followed by its id for one
    // about to go.
    QStringList heard;
    void OnItemDefinitionCreated(CTqUIItemDefinition*) override { heard << "+"; }
    void OnItemDefinitionAboutToDestroy(CTqUIItemDefinition* definition) override
    {
        // A definition with an empty id leaves a bare "-", the same mark as a null pointer, which
        // is how the definition without an id shows up in the expected list.
        heard << "-" + (definition ? definition->GetId().toQString() : QString());
    }
};

// A context that only counts what it is asked to run.
class CustomisationCoreContext : public CTqUIContext
{
public:
    // Ids in the order they were run, so a test can see both that this context was chosen and how
    // often.
    QStringList ran;
    bool OnCommand(CTqUIItemDefinition* definition) override
    {
        ran << definition->GetId().toQString();
        // Answering true lets a test tell through the result of Run() that the call reached this
        // context.
        return true;
    }
    CTqUIMenuItemImpl* GetMenuContext(const CTqString&, const OdArray<OdDbObjectId>&) override
    {
        return nullptr;
    }
    void OnUpdateMenu() override {}
};

// Replaces process-wide state for the length of a test: the services, the resources, the program
// folder and the configuration folder. SetUp saves or moves each one and TearDown puts it back.
// The UI manager is a shared object as well, so its workspaces and groups are cleared at both
// ends.
class CustomisationCore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        // XDG_CONFIG_HOME names the user's configuration folder on freedesktop systems. It points
        // into the scratch folder so that a test writing configuration files there does not touch
        // those of the person running it.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path("config")));
        m_oldResources = GetTqResources();
        SetTqResources(&m_resources);
        m_programFolder.moveTo(m_dir.filePath(QStringLiteral("bin")));
        m_services = std::make_unique<CustomisationCoreServices>();
        SetTqSystemServices(m_services.get());
        // Anything left in the shared UI manager by an earlier test is dropped here, because a
        // stray group would change the walks and saves the tests check.
        ui().ClearWorkspaces();
        ui().RemoveAllGroups();
    }
    void TearDown() override
    {
        // Done for every test, though only one registers the reactor. The reactor is a member of
        // the fixture and dies with it, so the manager must not go on holding its address.
        ui().RemoveUIReactor(&m_reactor);
        ui().ClearWorkspaces();
        ui().RemoveAllGroups();
        // The global pointer is cleared before the object behind it is destroyed. The groups are
        // already gone by then, so their clean-up still had services to call.
        SetTqSystemServices(nullptr);
        m_services.reset();
        m_programFolder.restore();
        SetTqResources(m_oldResources);
        // A variable that was not set at the start comes back as an empty one, which the XDG rules
        // treat as not set.
        qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
    }

    static CTqUIImpl& ui() { return *GetTqUIImpl(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    static void write(const QString& file, const QByteArray& bytes) { WriteWholeFile(file, bytes); }
    static QByteArray read(const QString& file) { return ReadWholeFile(file); }
    // The folder is made first because QImage::save does not create missing folders. The solid red
    // fill is what the icon test looks for to tell this image from any other.
    static void writeImage(const QString& file)
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(file, "PNG"));
    }
    // The per-user folder of this version; where the user's main customisation file lives.
    static QString userFolder()
    {
        return CTqSystemFilesImpl::GetPath(CTqSystemFilesImpl::kUserDataPath, true, true, false)
            .toQString();
    }
    // The result belongs to the caller, who either adds it to a group or holds it in a smart
    // pointer.
    static CTqUIItemDefinitionImpl* definition(const wchar_t* id, const wchar_t* command = L"")
    {
        CTqUIItemDefinitionImpl* made = ui().CreateItemDefinition(CTqString(id));
        made->SetCommand(CTqString(command));
        return made;
    }

    // Declared first and therefore destroyed last, so the scratch folder outlasts the other
    // members that work with paths inside it.
    QTemporaryDir m_dir;
    CTqResourcesImpl m_resources{CTqString(L"")};
    std::unique_ptr<CustomisationCoreServices> m_services;
    CustomisationCoreReactor m_reactor;
    // The resources in force before the test, kept so that TearDown can install them again before
    // m_resources goes away.
    CTqResources* m_oldResources = nullptr;
    ProgramFolder m_programFolder;
    QByteArray m_oldConfigHome;
};

// Of the four definitions just the first ID_LINE is usable: the second has no id, the third
// repeats an id, and the fourth is obsolete, spelt in mixed case to show that the flag ignores
// case. The middle-button action names an id that no definition has.
const QByteArray kCustomisationCoreGroupFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui>
  <partial_file_list><partial_file file_name="extra.xml"/></partial_file_list>
  <group name="CORE" id="{CORE}">
    <definitions>
      <definition id="ID_LINE" name="Line" command="_LINE"/>
      <definition/>
      <definition id="ID_LINE" name="Again"/>
      <definition id="ID_OLD" obsolete="TrUe"/>
    </definitions>
    <middle_button_double_click_action id="ID_UNKNOWN"/>
  </group>
</ui>
)";

// Walks the map in key order whatever the insertion order: "b" is put in before "a", yet 1 comes
// before 2, and the extra item 9 follows them. A null extra adds nothing, and an empty map with an
// extra yields that one item.
TEST_F(CustomisationCore, IteratorsYieldTheMapThenTheExtraItemAndStartOver)
{
    int a = 1;
    int b = 2;
    int extra = 9;
    using Map = std::map<QString, int*>;
    struct Case
    {
        Map map;
        int* extra;
        std::vector<int> expected;
    } cases[] = {
        {{}, nullptr, {}},
        {{}, &extra, {9}},
        {{{"b", &b}, {"a", &a}}, nullptr, {1, 2}},
        {{{"b", &b}, {"a", &a}}, &extra, {1, 2, 9}},
    };
    for (const Case& c : cases)
    {
        CTqUIIteratorImpl<int, Map> walk(&c.map, c.extra);
        // The second round must see the same items as the first, which proves that Rewind works
        // even after Next was called past the end.
        for (int round = 0; round < 2; ++round)
        {
            std::vector<int> seen;
            for (; !walk.Done(); walk.Next())
                seen.push_back(*walk.GetItem());
            EXPECT_EQ(seen, c.expected) << "round " << round;
            // At the end GetItem gives null, so a caller that forgets to ask Done gets no stale
            // item.
            EXPECT_EQ(walk.GetItem(), nullptr);
            // Next past the end stays done.
            walk.Next();
            EXPECT_TRUE(walk.Done());
            walk.Rewind();
        }
    }
}

TEST_F(CustomisationCore, GroupAndWorkspaceIteratorsEndWithTheStartUpOnesWhenAsked)
{
    // B is added before A, so the expected order A, B shows that the walk sorts the groups and
    // does not follow the order of adding.
    CTqUIGroupImpl* b =
        ui().AddGroup(std::make_unique<CTqUIGroupImpl>(CTqString(L"2"), CTqString(L"B")));
    ui().AddGroup(std::make_unique<CTqUIGroupImpl>(CTqString(L"1"), CTqString(L"A")));
    CTqUIGroupImpl startUp;
    // The start-up group is handed over by address and remains a local of this test. It has no
    // name, which is why it shows up as an empty string at the end of the walk.
    ui().SetStartUpGroup(&startUp);
    const auto names = [](CTqUIIterator<CTqUIGroup>* walk)
    {
        QStringList seen;
        for (; !walk->Done(); walk->Next())
            seen << walk->GetItem()->GetName().toQString();
        return seen;
    };
    // The iterators come back as raw pointers that the caller owns, hence the smart pointers.
    std::unique_ptr<CTqUIIterator<CTqUIGroup>> plain(ui().CreateGroupIterator(false));
    std::unique_ptr<CTqUIIterator<CTqUIGroup>> withStartUp(ui().CreateGroupIterator(true));
    EXPECT_EQ(names(plain.get()), (QStringList{"A", "B"}));
    EXPECT_EQ(names(withStartUp.get()), (QStringList{"A", "B", ""}));
    // Going back from the end returns to the first registered group, not to the extra one.
    withStartUp->Rewind();
    EXPECT_EQ(withStartUp->GetItem()->GetName(), CTqString(L"A"));
    // A registered start-up group is walked once.
    ui().SetStartUpGroup(b);
    std::unique_ptr<CTqUIIterator<CTqUIGroup>> registered(ui().CreateGroupIterator(true));
    EXPECT_EQ(names(registered.get()), (QStringList{"A", "B"}));
    // Cleared before the local start-up group and its siblings go out of use, so the manager keeps
    // no pointer chosen by this test.
    ui().SetStartUpGroup(nullptr);

    // No workspaces but a start-up one: the walk stands on it at once.
    ui().SetStartUpWorkspace(
        std::make_unique<CTqUIWorkspaceImpl>(CTqString(L"StartUP"), CTqString()));
    std::unique_ptr<CTqUIIterator<CTqUIWorkspace>> workspaces(ui().CreateWorkspaceIterator(true));
    ASSERT_FALSE(workspaces->Done());
    EXPECT_EQ(workspaces->GetItem(), ui().GetStartUpWorkspace());
    workspaces->Next();
    EXPECT_TRUE(workspaces->Done());
    std::unique_ptr<CTqUIIterator<CTqUIWorkspace>> none(ui().CreateWorkspaceIterator(false));
    EXPECT_TRUE(none->Done());
}

// The order is by character code, with capitals before small letters: 'A' is 65, 'B' is 66 and 'a'
// is 97, so ID_a comes last. Ids that differ only in case are separate definitions, since all
// three are accepted.
TEST_F(CustomisationCore, DefinitionsAreWalkedInIdOrder)
{
    CTqUIGroupImpl group;
    for (const wchar_t* id : {L"ID_B", L"ID_A", L"ID_a"})
        ASSERT_TRUE(group.GetUIItemDefinitionsImpl()->Add(definition(id)));
    std::unique_ptr<CTqUIIterator<CTqUIItemDefinitionImpl>> walk(
        group.GetUIItemDefinitionsImpl()->CreateIterator());
    QStringList ids;
    for (; !walk->Done(); walk->Next())
        ids << walk->GetItem()->GetId().toQString();
    EXPECT_EQ(ids, (QStringList{"ID_A", "ID_B", "ID_a"}));
    walk->Rewind();
    EXPECT_EQ(walk->GetItem()->GetId(), CTqString(L"ID_A"));
}

// A counter proposes numbers and skips those already held. With PMI_1 to PMI_3 present, an item
// without a UID gets PMI_4 and the counter then stands at 5.
TEST_F(CustomisationCore, GeneratedUidsSkipTakenOnesAndNeedAGroupForACounter)
{
    CTqUIGroupImpl group;
    CTqUIMenuItemCollectionImpl& menus = *group.GetMenusImpl();
    // These items bring their UIDs with them and do not ask for a generated one, so the counter
    // has to find out for itself that the numbers are taken.
    for (const wchar_t* uid : {L"PMI_1", L"PMI_2", L"PMI_3"})
        ASSERT_TRUE(menus.Add(new CTqUIMenuItemImpl(0, CTqString(), CTqString(), CTqString(uid))));
    auto* fresh = new CTqUIMenuItemImpl();
    fresh->SetName(CTqString(L"Fresh"));
    ASSERT_TRUE(menus.Add(fresh));
    EXPECT_EQ(fresh->GetUID(), CTqString(L"PMI_4"));
    EXPECT_EQ(group.GetNextMenuItemIndex(), 5);

    // An item keeps the UID it has, even one that another item holds.
    auto* twin = new CTqUIMenuItemImpl(0, CTqString(), CTqString(), CTqString(L"PMI_2"));
    // Adding does not refuse a repeated UID, so callers cannot take UIDs in a menu collection to
    // be unique.
    ASSERT_TRUE(menus.Add(twin));
    EXPECT_EQ(twin->GetUID(), CTqString(L"PMI_2"));

    // Temporary override keys: the group's "TOK" sequence, or braced unique ids without a
    // group, which move no counter.
    auto* key = new CTqUITempOverrideKeyImpl(CTqString());
    ASSERT_TRUE(group.GetTempOverrideKeys()->Add(key));
    EXPECT_EQ(key->GetUID(), CTqString(L"TOK_1"));
    // Made on its own, so there is no group behind it whose counter could be used.
    CTqUITempOverrideKeysCollectionImpl loose;
    auto* looseKey = new CTqUITempOverrideKeyImpl(CTqString());
    ASSERT_TRUE(loose.Add(looseKey));
    // The usual written form of a UUID, in groups of 8, 4, 4, 4 and 12 small hexadecimal digits
    // between braces.
    const QRegularExpression braced(
        QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"));
    EXPECT_TRUE(braced.match(looseKey->GetUID().toQString()).hasMatch())
        << looseKey->GetUID().ansi_str();
    // The group's counter moved once, for TOK_1, and the loose key did not move it.
    EXPECT_EQ(group.GetNextTempOverrideKeyIndex(), 2);
}

// Follows a definition of group a into items of group b. Group b gets a copy of its own, the items
// are switched over to that copy, and the uses are counted on the copy instead of on the source.
TEST_F(CustomisationCore, AnItemRunsADefinitionOfItsOwnGroup)
{
    CTqUIGroupImpl a;
    CTqUIGroupImpl b;
    CustomisationCoreContext context;
    CTqUIItemDefinitionImpl* source = ui().CreateItemDefinition(CTqString(L"ID_LINE"), &context);
    source->SetName(CTqString(L"Line"));
    source->SetCommand(CTqString(L"^C^C_LINE"));
    source->SetDescription(CTqString(L"Draws lines"));
    source->SetLargeIconInfo(CTqString(L"large.png"), CTqString(L"icons.rcc"));
    source->SetSmallIconInfo(CTqString(L"small.png"), CTqString(L"icons.rcc"));
    source->SetUID(CTqString(L"UID_1"));
    ASSERT_TRUE(a.GetUIItemDefinitionsImpl()->Add(source));

    auto* first = new CTqUIMenuItemImpl();
    first->SetName(CTqString(L"First"));
    // The definition is set while the item has no group yet, so at this point it refers to the
    // source itself. Adding the item to b is what brings about the copy.
    first->SetDefinition(source);
    ASSERT_TRUE(b.GetMenusImpl()->Add(first));
    CTqUIItemDefinitionImpl* copy = b.FindItemDefinition(CTqString(L"ID_LINE"));
    ASSERT_NE(copy, nullptr);
    // A different object must be found, since sharing the source would tie an item of b to
    // something that group a owns and destroys.
    ASSERT_NE(copy, source);
    EXPECT_EQ(first->GetDefinition(), copy);
    EXPECT_EQ(copy->GetOwnerGroup(), &b);
    EXPECT_EQ(copy->GetName(), CTqString(L"Line"));
    EXPECT_EQ(copy->GetCommand(), CTqString(L"^C^C_LINE"));
    EXPECT_EQ(copy->GetDescription(), CTqString(L"Draws lines"));
    EXPECT_EQ(copy->GetContext(), &context);
    CTqString resource;
    EXPECT_EQ(copy->GetLargeIconInfo(resource), CTqString(L"large.png"));
    EXPECT_EQ(copy->GetSmallIconInfo(resource), CTqString(L"small.png"));
    EXPECT_EQ(resource, CTqString(L"icons.rcc"));
    // The UID is the one property checked here that is not copied; the source's "UID_1" stays with
    // the source alone.
    EXPECT_EQ(copy->GetUID(), CTqString());
    // The item gave back its use of the source when it changed to the copy, so the source ends at
    // 0 and the copy at 1.
    EXPECT_EQ(source->NumRefs(), 0);
    EXPECT_EQ(copy->NumRefs(), 1);

    // A second such item shares the copy.
    auto* second = new CTqUIMenuItemImpl();
    second->SetName(CTqString(L"Second"));
    second->SetDefinition(source);
    ASSERT_TRUE(b.GetMenusImpl()->Add(second));
    EXPECT_EQ(second->GetDefinition(), copy);
    // The copy is found again by its id, so a second item of the same command does not add a
    // second definition.
    EXPECT_EQ(b.GetUIItemDefinitionsImpl()->GetCount(), 1u);

    // A definition of no group joins the item's group by ownership only.
    CTqUIItemDefinitionImpl* loose = ui().CreateItemDefinition(CTqString(L"ID_LOOSE"));
    auto* third = new CTqUIMenuItemImpl();
    third->SetName(CTqString(L"Third"));
    ASSERT_TRUE(b.GetMenusImpl()->Add(third));
    // Here the item is in its group before the definition is set, the reverse of the two items
    // above.
    third->SetDefinition(loose);
    EXPECT_EQ(loose->GetOwnerGroup(), &b);
    // The owner is recorded, but the definition is not entered in b's collection, so a lookup by
    // id does not find it and the test has to destroy it itself.
    EXPECT_EQ(b.FindItemDefinition(CTqString(L"ID_LOOSE")), nullptr);
    // The item must let go first; otherwise it would be left pointing at a definition that the
    // next line destroys.
    third->SetDefinition(nullptr);
    ui().DestroyItemDefinition(loose);

    // The copy runs in the source's context.
    EXPECT_TRUE(copy->Run());
    EXPECT_EQ(context.ran, (QStringList{"ID_LINE"}));
}

TEST_F(CustomisationCore, DefinitionsRunInTheirContextOrTheDefaultOne)
{
    CustomisationCoreContext context;
    // These definitions join no group, so smart pointers own them and delete them when the test
    // ends.
    std::unique_ptr<CTqUIItemDefinitionImpl> own(
        ui().CreateItemDefinition(CTqString(L"ID_OWN"), &context));
    std::unique_ptr<CTqUIItemDefinitionImpl> plain(ui().CreateItemDefinition(CTqString(L"ID_NEW")));
    EXPECT_EQ(own->GetContext(), &context);
    EXPECT_EQ(plain->GetContext(), ui().GetDefaultContext());
    EXPECT_TRUE(own->Run());
    EXPECT_EQ(context.ran, (QStringList{"ID_OWN"}));
    // Runtime definitions are marked, and keep the context they were given.
    std::unique_ptr<CTqUIItemDefinitionImpl> runtime(
        ui().CreateRuntimeItemDefinition(CTqString(L"ID_RT"), &context));
    EXPECT_TRUE(runtime->IsRuntime());
    EXPECT_EQ(runtime->GetContext(), &context);

    // The default context sends nothing for an obsolete definition, nor for one that
    // needs a drawing while none is open; a main window is not needed.
    CTqUIContextImpl defaults;
    plain->SetObsolete(true);
    EXPECT_FALSE(defaults.OnCommand(plain.get()));
    plain->SetObsolete(false);
    std::unique_ptr<CTqUIItemDefinitionImpl> drawing(
        ui().CreateItemDefinition(CTqString(L"ID_LINE")));
    // This definition and the plain one are made the same way and differ in their id, so the id
    // decides whether a drawing is needed: ID_LINE is refused with none open, while ID_NEW goes
    // through.
    EXPECT_FALSE(defaults.OnCommand(drawing.get()));
    EXPECT_TRUE(defaults.OnCommand(plain.get()));
    EXPECT_EQ(defaults.GetMenuContext(CTqString(), OdArray<OdDbObjectId>()), nullptr);
}

// Watches through a reactor how a file's definitions come and go. A rejected definition is
// destroyed before the next one is made, so the log alternates instead of listing all the
// creations first.
TEST_F(CustomisationCore, DefinitionsOfAFileAreMadeAndDestroyedThroughTheUIManager)
{
    write(path("core.xml"), kCustomisationCoreGroupFile);
    // Registered before the load, since the reactor hears only what happens from here on.
    ui().AddUIReactor(&m_reactor);
    {
        // The inner block makes the group end while the reactor is still listening, so that the
        // destruction of its remaining definition can be checked.
        CTqUIGroupImpl group;
        ASSERT_TRUE(group.LoadXML(CTqString(path("core.xml"))));
        // Four made; the one without id, the repeated id and the obsolete one destroyed.
        EXPECT_EQ(m_reactor.heard, (QStringList{"+", "+", "-", "+", "-ID_LINE", "+", "-ID_OLD"}));
        EXPECT_EQ(group.GetUIItemDefinitionsImpl()->GetCount(), 1u);
        EXPECT_EQ(group.FindItemDefinition(CTqString(L"ID_LINE"))->GetContext(),
                  ui().GetDefaultContext());
        // A middle-button action naming no definition is no error.
        EXPECT_EQ(group.GetMiddleButtonDoubleClickAction(), nullptr);
        // Emptied so that the check after the block sees nothing but what the group's end caused.
        m_reactor.heard.clear();
    }
    // The group's end destroys what it kept.
    EXPECT_EQ(m_reactor.heard, (QStringList{"-ID_LINE"}));
}

// Covers the places an icon name is tried: the name as given, the folder of the group file for
// names starting with "~", and the question mark as the last resort.
TEST_F(CustomisationCore, IconsAreFoundBesideTheGroupFileOrShowAQuestionMark)
{
    const QString folder = path("custom");
    writeImage(folder + QStringLiteral("/sub.png"));
    const QString file = folder + QStringLiteral("/g.xml");
    // A file without any group in it is enough here; what matters is that the group knows which
    // folder its file lies in.
    write(file, "<ui/>");
    CTqUIGroupImpl group;
    group.SetFileName(CTqString(file));
    ASSERT_TRUE(group.Load(CTqString(file)));

    // "~" names are looked for beside the group file; the quotes stay in the stored
    // name because the unquoted name does not exist as given.
    CTqUIItemDefinitionImpl* tilde = definition(L"ID_TILDE");
    // The definition has to be in the group before the icon is asked for, because the folder to
    // search comes from the owning group.
    ASSERT_TRUE(group.GetUIItemDefinitionsImpl()->Add(tilde));
    tilde->SetSmallIconInfo(CTqString(L"\"~sub.png\""), CTqString());
    EXPECT_FALSE(tilde->GetSmallIcon().isNull());
    CTqString resource;
    EXPECT_EQ(tilde->GetSmallIconInfo(resource), CTqString(L"\"~sub.png\""));

    // An unquoted name that exists as given replaces the stored one.
    CTqUIItemDefinitionImpl* quoted = definition(L"ID_QUOTED");
    ASSERT_TRUE(group.GetUIItemDefinitionsImpl()->Add(quoted));
    const QString image = folder + QStringLiteral("/sub.png");
    quoted->SetLargeIconInfo(CTqString(QLatin1Char('"') + image + QLatin1Char('"')), CTqString());
    EXPECT_FALSE(quoted->GetLargeIcon().isNull());
    EXPECT_EQ(quoted->GetLargeIconInfo(resource), CTqString(image));

    // Found nowhere: the question mark, unless the name asks for no icon.
    CTqUIItemDefinitionImpl* missing = definition(L"ID_MISSING");
    ASSERT_TRUE(group.GetUIItemDefinitionsImpl()->Add(missing));
    missing->SetSmallIconInfo(CTqString(L"nowhere.png"), CTqString());
    ASSERT_FALSE(missing->GetSmallIcon().isNull());
    std::unique_ptr<CTqUIItemDefinitionImpl> question(definition(L"ID_QUESTION"));
    question->SetSmallIconInfo(CTqString(L":/images/icons/command/question.png"), CTqString());
    // value(0) gives an invalid size when the icon offers none, and the check below then stops the
    // test before it compares two empty images.
    const QSize size = question->GetSmallIcon().availableSizes().value(0);
    ASSERT_FALSE(size.isEmpty());
    // Icons cannot be compared directly, so both are drawn at the same size and their pixels
    // compared.
    EXPECT_EQ(missing->GetSmallIcon().pixmap(size).toImage(),
              question->GetSmallIcon().pixmap(size).toImage());
    CTqUIItemDefinitionImpl* none = definition(L"ID_NONE");
    ASSERT_TRUE(group.GetUIItemDefinitionsImpl()->Add(none));
    none->SetSmallIconInfo(CTqString(L"no icon here"), CTqString());
    EXPECT_TRUE(none->GetSmallIcon().isNull());
    // A definition of no group does not look beside any file.
    std::unique_ptr<CTqUIItemDefinitionImpl> orphan(definition(L"ID_ORPHAN"));
    orphan->SetSmallIconInfo(CTqString(L"~sub.png"), CTqString());
    EXPECT_FALSE(orphan->GetSmallIcon().isNull());
    // The same "~" name that worked inside the group gives an icon here too, so a null test would
    // not be enough. A pixel that is not red shows that the file in the group's folder was not the
    // one used.
    EXPECT_NE(orphan->GetSmallIcon().pixmap(4, 4).toImage().pixelColor(0, 0), QColor(Qt::red));
}

// Follows a legacy menu from its first import to the saving at shutdown. Loading converts it: the
// XML is written at once, and from then on the group's file name and source path are the XML file,
// not the menu file.
TEST_F(CustomisationCore, LegacyMenuFilesLoadByTheirSuffixAndAreWrittenAsXml)
{
    const QByteArray menu = "***MENUGROUP=LEGACY\n***POP1\nID_MnFile [&File]\n"
                            "ID_New [&New]^C^C_NEW\n***POP2\n";
    // The name tests two things together: the suffix is recognised in capitals, and the target's
    // name is cut at the first dot, so "Old.Menu.MNU" becomes "Old.xml" and not "Old.Menu.xml".
    write(path("menus/Old.Menu.MNU"), menu);
    CTqUIGroupImpl group;
    ASSERT_TRUE(group.Load(CTqString(path("menus/Old.Menu.MNU"))));
    EXPECT_EQ(group.GetName(), CTqString(L"LEGACY"));
    const QString target = QDir::toNativeSeparators(path("menus/Old.xml"));
    EXPECT_EQ(group.GetFileName(), CTqString(target));
    EXPECT_EQ(group.GetSourcePath(), CTqString(target));
    EXPECT_FALSE(group.HasFailedLoad());
    // Reading the result with a second group proves that the written file is complete XML which
    // keeps the group's name and the command.
    CTqUIGroupImpl written;
    ASSERT_TRUE(written.LoadXML(CTqString(target)));
    EXPECT_EQ(written.GetName(), CTqString(L"LEGACY"));
    ASSERT_NE(written.FindItemDefinition(CTqString(L"ID_New")), nullptr);
    EXPECT_EQ(written.FindItemDefinition(CTqString(L"ID_New"))->GetCommand(),
              CTqString(L"^C^C_NEW"));

    // Read again, it replaces its own former import; another group's file of that name
    // stays, and the import goes beside it.
    CTqUIGroupImpl again;
    ASSERT_TRUE(again.Load(CTqString(path("menus/Old.Menu.MNU"))));
    // The existing Old.xml holds the same group name, LEGACY, and so counts as this menu's own
    // import. No numbered second file is made for it.
    EXPECT_EQ(again.GetFileName(), CTqString(target));
    write(path("menus/Other.mnu"), menu);
    const QByteArray foreign = "<ui><group name=\"FOREIGN\"/></ui>";
    write(path("menus/Other.xml"), foreign);
    CTqUIGroupImpl other;
    ASSERT_TRUE(other.Load(CTqString(path("menus/Other.mnu"))));
    EXPECT_EQ(read(path("menus/Other.xml")), foreign);
    // The first alternative carries the number 2, and the group takes that file as its own from
    // here on.
    EXPECT_EQ(other.GetFileName(), CTqString(QDir::toNativeSeparators(path("menus/Other-2.xml"))));
    EXPECT_TRUE(read(path("menus/Other-2.xml")).contains("LEGACY"));

    // Listed by its bare name beside the main file, it is written back beside itself at
    // shutdown, not into the working folder.
    const QString cui = path("cui");
    write(cui + QStringLiteral("/extra.mnu"),
          "***MENUGROUP=EXTRA\n***POP1\nID_MnX [&X]\n***POP2\n");
    // Sets just the path of the main file; the test does not create main.xml, because its folder
    // is what a bare name is looked up in.
    m_services->profiles.GetCurrentProfile()->GetSystemFiles()->SetMenuFile(
        CTqString(cui + QStringLiteral("/main.xml")));
    ASSERT_TRUE(ui().LoadResourceFile(CTqString(L"extra.mnu")));
    // The load has already written extra.xml. Removing it means that a file found after the save
    // can only have been written by SaveXMLFile(). The removal is asserted, so it also proves that
    // the import existed.
    ASSERT_TRUE(QFile::remove(cui + QStringLiteral("/extra.xml")));
    ui().SaveXMLFile();
    EXPECT_TRUE(QFileInfo::exists(cui + QStringLiteral("/extra.xml")));
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("extra.xml"))));

    // A menu file that does not read is not written, and an existing file of the target's
    // name stays.
    write(path("menus/Bad.mns"), "neither form\n");
    write(path("menus/Bad.xml"), "kept");
    CTqUIGroupImpl bad;
    EXPECT_FALSE(bad.Load(CTqString(path("menus/Bad.mns"))));
    // The group remembers that its load failed, which code running later can ask about.
    EXPECT_TRUE(bad.HasFailedLoad());
    EXPECT_EQ(read(path("menus/Bad.xml")), QByteArray("kept"));
}

// Tries two targets that cannot be written and checks both the answer and that whatever stood in
// the way is still there.
TEST_F(CustomisationCore, AFailedWriteKeepsTheTargetAndSaysSo)
{
    CTqUIGroupImpl group;
    group.SetName(CTqString(L"G"));
    // The target's folder cannot be made: a file stands where it would be.
    write(path("blocked"), "a file");
    EXPECT_FALSE(group.SaveXML(CTqString(path("blocked/g.xml"))));
    EXPECT_EQ(read(path("blocked")), QByteArray("a file"));

    // A target that is a folder is not replaced.
    QDir(m_dir.path()).mkpath(QStringLiteral("taken.xml/inside"));
    EXPECT_FALSE(group.SaveXML(CTqString(path("taken.xml"))));
    EXPECT_TRUE(QFileInfo(path("taken.xml/inside")).isDir());

    QDomElement root;
    // Groups can be read from the CUI form but not written to it, so the answer is false.
    EXPECT_FALSE(group.SaveCUI(root));
}

// Loading the user's main file also places a .bak and an .original copy of the shipped default
// next to it, each one only where it is missing.
TEST_F(CustomisationCore, TheUserCopyOfTheMainFileGetsTheShippedDefaultBesideIt)
{
    write(CTqUIGroupImpl::DefaultFilePath(), "<ui><!-- shipped --></ui>");
    const QString folder = userFolder();
    ASSERT_FALSE(folder.isEmpty());
    const QString main = folder + QStringLiteral("/application.xml");
    write(main, kCustomisationCoreGroupFile);
    // A backup that exists beforehand, with content unlike both the shipped file and the user's
    // file, so any overwriting would show.
    write(folder + QStringLiteral("/application.bak"), "user's own backup");

    // The file name must match in case and the file must lie in the per-user folder or below it.
    // The "-old" case begins with the same characters as the user folder but is a sibling of it,
    // so comparing the bare start of the path would accept it wrongly.
    struct Case
    {
        QString file;
        bool predefined;
    } cases[] = {
        {main, true},
        {folder + QStringLiteral("/sub/application.xml"), true},
        {folder + QStringLiteral("/Application.xml"), false},
        {folder + QStringLiteral("-old/application.xml"), false},
        {path("elsewhere/application.xml"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTqUIGroupImpl::IsPredefinedGroup(CTqString(c.file)), c.predefined)
            << c.file.toStdString();

    CTqUIGroupImpl group;
    ASSERT_TRUE(group.Load(CTqString(main)));
    // Only the missing copy is made, from the shipped default, not from the user's file.
    EXPECT_EQ(read(folder + QStringLiteral("/application.bak")), QByteArray("user's own backup"));
    EXPECT_EQ(read(folder + QStringLiteral("/application.original")),
              QByteArray("<ui><!-- shipped --></ui>"));

    // Outside the per-user folder no copies are made.
    write(path("elsewhere/application.xml"), kCustomisationCoreGroupFile);
    CTqUIGroupImpl other;
    ASSERT_TRUE(other.Load(CTqString(path("elsewhere/application.xml"))));
    EXPECT_FALSE(QFileInfo::exists(path("elsewhere/application.original")));
    EXPECT_FALSE(QFileInfo::exists(path("elsewhere/application.bak")));
}

// The main file must survive a save when the group in memory holds less than the file did. Both
// bad contents have to come back byte for byte, while a main file that was read properly is
// written anew.
TEST_F(CustomisationCore, TheMainFileIsNotWrittenOverByLessThanItHad)
{
    struct Case
    {
        const char* name;
        QByteArray content;
    } cases[] = {
        // Does not parse: nothing was read.
        {"broken", "<ui><group name=\"X\">"},
        // Parses, but holds nothing: an empty main group.
        {"empty", "<ui/>"},
    };
    for (const Case& c : cases)
    {
        const QString file = path(QString::fromLatin1(c.name) + QStringLiteral("/main.xml"));
        write(file, c.content);
        auto base = std::make_unique<CTqUIGroupImpl>();
        base->SetFileName(CTqString(file));
        // The answer is left unchecked because the cases differ in why there is nothing to keep,
        // and the test is about the save that follows.
        base->Load(CTqString(file));
        base->SetBaseGroup(true);
        // Ownership passes to the manager here and base becomes empty, so the returned pointer is
        // used from this line on.
        CTqUIGroupImpl* added = ui().AddGroup(std::move(base));
        ASSERT_NE(added, nullptr);
        ui().SetBaseGroup(added);
        ui().SaveXMLFile();
        EXPECT_EQ(read(file), c.content) << c.name;
        // Drops this round's main group so that the next case starts without one.
        ui().RemoveAllGroups();
    }

    // A main group that read its file is written back.
    const QString file = path("good/main.xml");
    write(file, kCustomisationCoreGroupFile);
    auto base = std::make_unique<CTqUIGroupImpl>();
    base->SetFileName(CTqString(file));
    ASSERT_TRUE(base->Load(CTqString(file)));
    CTqUIGroupImpl* added = ui().AddGroup(std::move(base));
    ui().SetBaseGroup(added);
    ui().SaveXMLFile();
    // The file the test wrote does not contain this text, so finding it shows that the save
    // replaced the content.
    EXPECT_TRUE(read(file).contains("<!-- Warning! -->"));
}

// The limit is on the number of cells, columns times rows. 2 x 16383 = 32766 is accepted and 2 x
// 16384 = 32768 is not; 180 x 182 = 32760 is accepted and 180 x 183 = 32940 is not. With no
// columns there are no cells, so 50000 rows pass, and a negative number is refused.
TEST_F(CustomisationCore, TabletMenuGridsStayWithinTheirLimits)
{
    struct Case
    {
        int columns;
        int rows;
        bool accepted;
    } cases[] = {
        {2, 16383, true},  {2, 16384, false}, {180, 182, true},
        {180, 183, false}, {0, 50000, true},  {4, -1, false},
    };
    for (const Case& c : cases)
    {
        CTqUITabletMenuImpl menu;
        ASSERT_TRUE(menu.SetColumnsNumber(c.columns));
        EXPECT_EQ(menu.SetRowsNumber(c.rows), c.accepted) << c.columns << "x" << c.rows;
        // A refused number leaves the menu as it was, here at 0 rows.
        EXPECT_EQ(menu.GetRowsNumber(), c.accepted ? c.rows : 0);
    }
    // Columns first on an empty menu: any number, the limit comes with the rows.
    CTqUITabletMenuImpl wide;
    EXPECT_TRUE(wide.SetColumnsNumber(50000));
    // One row would turn the 50000 columns into 50000 cells, which is over the limit.
    EXPECT_FALSE(wide.SetRowsNumber(1));

    CTqUIGroupImpl group;
    CTqUIItemDefinitionImpl* line = definition(L"ID_LINE");
    line->SetName(CTqString(L"Line"));
    ASSERT_TRUE(group.GetUIItemDefinitionsImpl()->Add(line));
    auto* menu = new CTqUITabletMenuImpl();
    // The name is taken from the cells, so a menu without any cell throws. Once there are cells it
    // is empty while they are empty, and it becomes "Line" when that definition is put in the top
    // left one.
    EXPECT_THROW(menu->GetName(), OdError);
    ASSERT_TRUE(menu->SetRowsNumber(2));
    ASSERT_TRUE(menu->SetColumnsNumber(4));
    EXPECT_EQ(menu->GetName(), CTqString(L""));
    EXPECT_TRUE(menu->SetItem(0, 0, line));
    EXPECT_TRUE(menu->SetItem(1, 3, line));
    // Every cell that holds the definition counts as one use, even within the same menu.
    EXPECT_EQ(line->NumRefs(), 2);
    EXPECT_EQ(menu->GetName(), CTqString(L"Line"));
    // Indexes start at zero, row first. With 2 rows and 4 columns the last valid cell is (1, 3);
    // beyond that, setting answers false and reading gives null.
    EXPECT_FALSE(menu->SetItem(2, 0, line));
    EXPECT_FALSE(menu->SetItem(0, 4, line));
    EXPECT_EQ(menu->GetItem(2, 0), nullptr);
    EXPECT_EQ(menu->GetItem(0, 4), nullptr);
    // Dropping the last two columns gives back the cell that held the line there.
    ASSERT_TRUE(menu->SetRowsNumber(3));
    // The added row starts out empty, and the cells already filled keep their place.
    EXPECT_EQ(menu->GetItem(2, 3), nullptr);
    ASSERT_TRUE(menu->SetColumnsNumber(2));
    // Cell (1, 3) lay in the dropped columns, so of the two uses the one at (0, 0) remains.
    EXPECT_EQ(line->NumRefs(), 1);
    menu->SetItem(1, 1, line);
    ASSERT_TRUE(group.GetTabletMenus()->Add(menu));
    EXPECT_EQ(menu->GetUID(), CTqString(L"TMI_1"));
    // Removing takes the menu out of the collection without destroying it. It also empties the
    // cells, so both uses of the line are given back, while the three rows stay. A second removal
    // finds nothing and answers false.
    EXPECT_TRUE(group.GetTabletMenus()->Remove(menu));
    EXPECT_FALSE(group.GetTabletMenus()->Remove(menu));
    EXPECT_EQ(line->NumRefs(), 0);
    EXPECT_EQ(menu->GetRowsNumber(), 3);
    // An index out of range throws here, unlike a cell index out of range in a menu, which gives
    // null.
    EXPECT_THROW(group.GetTabletMenus()->GetItem(0), OdError);
    // After the removal the menu belongs to the test again, so it has to be destroyed here.
    ui().DestroyTabletMenu(menu);
}

// Reads a file whose counts, rows and references do not agree with one another, checks what is
// made of it, then writes it and reads it again to see that the result is stable.
TEST_F(CustomisationCore, TabletAndImageMenusOfAGroupFileReadAndWriteBack)
{
    // The definitions stand after the menus that refer to them, so the references resolve only if
    // the reader does not depend on their order in the file.
    write(path("menus.xml"), R"(<ui><group name="M" id="{M}">
    <tablet_menus>
      <menu rows_num="1" columns_num="2"><row><item definition_ref="ID_LINE"/><item definition_ref="ID_NONE"/></row></menu>
      <menu rows_num="2" columns_num="2"><row><item definition_ref="ID_LINE"/><item/><item definition_ref="ID_LINE"/></row>
        <row/><row><item definition_ref="ID_LINE"/></row></menu>
      <menu rows_num="-5" columns_num="100000"><row><item definition_ref="ID_LINE"/></row></menu>
      <menu rows_num="1" columns_num="1" obsolete="TRUE"><row><item definition_ref="ID_LINE"/></row></menu>
    </tablet_menus>
    <imagemenus>
      <imagemenu UID="IM_T" name="Pictures" dialog_title_name="Choose">
        <imagemenu UID="IM_A" name="A" definition_ref="ID_LINE" imagelib="lib.slb" image="a"/>
        <imagemenu IsSeparator="true" name="gone"/>
        <imagemenu name="Lost" definition_ref="ID_NONE" imagelib="lib.slb" image="b"/>
      </imagemenu>
      <imagemenu name="Plain" IsSeparator="True" definition_ref="" imagelib="ignored"/>
    </imagemenus>
    <definitions><definition id="ID_LINE" name="Line"/></definitions>
  </group></ui>)");
    CTqUIGroupImpl group;
    ASSERT_TRUE(group.LoadXML(CTqString(path("menus.xml"))));
    CTqUIItemDefinitionImpl* line = group.FindItemDefinition(CTqString(L"ID_LINE"));

    // Tablet menus: the grid is exactly as large as the counts allow, cells naming no
    // definition are empty, obsolete menus are gone, UIDs are new.
    CTqUITabletMenusCollectionImpl& tablets = *group.GetTabletMenus();
    ASSERT_EQ(tablets.GetCount(), 3u);
    QStringList shapes;
    for (unsigned i = 0; i < tablets.GetCount(); ++i)
        shapes << QStringLiteral("%1:%2x%3")
                      .arg(tablets.GetItem(i)->GetUID().toQString())
                      .arg(tablets.GetItem(i)->GetRowsNumber())
                      .arg(tablets.GetItem(i)->GetColumnsNumber());
    // The second menu has three items in a row and three rows but declares 2 x 2, so the surplus
    // is cut off. In the third, -5 rows become 0 and 100000 columns come down to 32766.
    EXPECT_EQ(shapes, (QStringList{"TMI_1:1x2", "TMI_2:2x2", "TMI_3:0x32766"}));
    EXPECT_EQ(tablets.GetItem(0)->GetItem(0, 0), line);
    EXPECT_EQ(tablets.GetItem(0)->GetItem(0, 1), nullptr);
    EXPECT_EQ(tablets.GetItem(1)->GetItem(0, 0), line);
    // The empty row keeps its place: the item in the third row does not move up to fill it.
    EXPECT_EQ(tablets.GetItem(1)->GetItem(1, 0), nullptr);

    // Image menus: a titled menu with its pictures; a separator only by the exact text.
    CTqUIImageItemCollectionImpl& images = *group.GetImageItems();
    ASSERT_EQ(images.GetCount(), 2u);
    CTqUIImageItemImpl* pictures = images.GetItem(0u);
    EXPECT_EQ(pictures->GetUITitleName(), CTqString(L"Choose"));
    // GetItem does not match the name in another case, whereas Find and HasImageMenu do.
    EXPECT_EQ(images.GetItem(CTqString(L"pictures")), nullptr);
    EXPECT_EQ(images.Find(CTqString(L"pictures")), pictures);
    EXPECT_EQ(images.GetItem(CTqString()), nullptr);
    EXPECT_TRUE(group.HasImageMenu(CTqString(L"PICTURES")));
    ASSERT_EQ(pictures->GetChildrenImpl()->GetCount(), 3u);
    CTqUIImageItemImpl* a = pictures->GetChildrenImpl()->GetItem(0u);
    EXPECT_EQ(a->GetDefinition(), line);
    EXPECT_EQ(a->GetImageLibFile(), CTqString(L"lib.slb"));
    CTqUIImageItemImpl* separator = pictures->GetChildrenImpl()->GetItem(1u);
    EXPECT_TRUE(separator->IsSeparator());
    // The name "gone" in the file is dropped for a separator. It has no UID there either, so the
    // first generated one, IMI_1, goes to it.
    EXPECT_EQ(separator->GetName(), CTqString(L""));
    EXPECT_EQ(separator->GetUID(), CTqString(L"IMI_1"));
    CTqUIImageItemImpl* lost = pictures->GetChildrenImpl()->GetItem(2u);
    // An unknown reference keeps the item and its image data, just without a definition.
    EXPECT_EQ(lost->GetDefinition(), nullptr);
    EXPECT_EQ(lost->GetImageName(), CTqString(L"b"));
    // The flag is spelt "True" here, and only "true" makes a separator. This item's reference is
    // empty, so it is read as a titled menu and its imagelib is passed over; the lost picture
    // above had a reference, though an unknown one, and kept its image.
    EXPECT_FALSE(images.GetItem(1u)->IsSeparator());
    EXPECT_EQ(images.GetItem(1u)->GetImageLibFile(), CTqString(L""));
    // Two tablet cells and the picture hold uses of the line; the dropped obsolete menu
    // gave its use back.
    EXPECT_EQ(line->NumRefs(), 3);

    ASSERT_TRUE(group.SaveXML(CTqString(path("out.xml"))));
    QDomDocument written;
    ASSERT_TRUE(bool(written.setContent(read(path("out.xml")))));
    const QDomElement tabletElement = written.elementsByTagName("tablet_menus").at(0).toElement();
    const QDomElement second = tabletElement.firstChildElement().nextSiblingElement();
    EXPECT_EQ(second.attribute("rows_num"), QStringLiteral("2"));
    EXPECT_EQ(second.elementsByTagName("row").size(), 2);
    // The whole grid is written, 2 x 2 = 4 items, including the empty cells, so that positions
    // survive the next load.
    EXPECT_EQ(second.elementsByTagName("item").size(), 4);
    // UIDs of tablet menus are not stored, which is why each load numbers them afresh.
    EXPECT_FALSE(second.hasAttribute("UID"));
    const QDomNodeList imageElements = written.elementsByTagName("imagemenu");
    // The elements are listed in document order: Pictures, A, the separator, Lost and Plain. That
    // is why the separator is at index 2 and the lost picture at index 3.
    ASSERT_EQ(imageElements.size(), 5);
    const QDomElement writtenSeparator = imageElements.at(2).toElement();
    EXPECT_EQ(writtenSeparator.attributes().size(), 1);
    EXPECT_EQ(writtenSeparator.attribute("IsSeparator"), QStringLiteral("true"));
    // Without a definition the picture is written as a titled menu.
    const QDomElement writtenLost = imageElements.at(3).toElement();
    EXPECT_FALSE(writtenLost.hasAttribute("imagelib"));
    EXPECT_TRUE(writtenLost.hasAttribute("dialog_title_name"));

    CTqUIGroupImpl again;
    ASSERT_TRUE(again.LoadXML(CTqString(path("out.xml"))));
    EXPECT_EQ(again.GetTabletMenus()->GetCount(), 3u);
    ASSERT_EQ(again.GetImageItems()->GetCount(), 2u);
    EXPECT_EQ(again.GetImageItems()->GetItem(0u)->GetChildrenImpl()->GetCount(), 3u);
    // Image menus do store their UID, so it comes back unchanged after the round trip.
    EXPECT_EQ(again.GetImageItems()->GetItem(0u)->GetUID(), CTqString(L"IM_T"));
}

} // namespace
