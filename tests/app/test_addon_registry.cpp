/*
 * Checks how add-on files become registry entries, how these are loaded and unloaded for a
 * document, kept in a profile and started with a drawing. The first two tests work on single
 * entries and text conversions, the others on the fixture's registry. An entry has one load
 * status, while a separate mapping pairs entries with the documents they were loaded for, so the
 * tests check both. Test documents write their load, evaluation and notification calls to one
 * shared log, which shows the order of effects and is cleared between phases. LoadModules does
 * nothing before Initialize, whereas LoadApplication and LoadMNL work without it.
 */
#include "AddOnTestSupport.h"

#include "app/TqAppInfoImpl.h"
#include "app/TqApplication.h"
#include "app/TqStartupSwitches.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "settings/TqSettingsImpl.h"

#include <Tq/CTqAppInfo.h>

using addontest::RegistryFixture;
using addontest::TestDocument;

namespace
{

// Keeps the registry's own order, so a comparison with the result checks positions as well as
// content.
QStringList appNames(CTqApplicationsImpl& registry)
{
    QStringList names;
    for (int i = 0; i < registry.GetAppCount(); ++i)
        names << registry.GetAppInfo(i)->GetAppName().toQString();
    return names;
}

} // namespace

// The application name is the last part of the path in upper case, and the type follows from the
// last ending whatever its case. "/Users/ann/tools/My.Tools.lsp" gives MY.TOOLS.LSP and the LISP
// type; an ending without a type of its own, such as .arx, gives the unknown type and no error.
TEST(AppInfoTest, EntryFromFileName)
{
    struct Case
    {
        const wchar_t* file;
        const char* appName;
        int type;
    };
    const Case cases[] = {
        {L"/a/b/Tool.LSP", "TOOL.LSP", CTqAppInfo::kTypeLisp},
        {L"/a/b/mod", "MOD", CTqAppInfo::kTypeUnknown},
        {L"/Users/ann/tools/My.Tools.lsp", "MY.TOOLS.LSP", CTqAppInfo::kTypeLisp},
        {L"/x/ReadMe", "README", CTqAppInfo::kTypeUnknown},
        {L"menu.Mnl", "MENU.MNL", CTqAppInfo::kTypeLisp},
        {L"addon.dylib", "ADDON.DYLIB", CTqAppInfo::kTypeDll},
        {L"ModA.tx", "MODA.TX", CTqAppInfo::kTypeTx},
        {L"ModC.arx", "MODC.ARX", CTqAppInfo::kTypeUnknown},
    };
    for (const Case& c : cases)
    {
        CTqAppInfoImpl entry{CTqString(c.file)};
        EXPECT_EQ(entry.GetAppName().toQString(), QLatin1String(c.appName)) << c.appName;
        EXPECT_EQ(entry.GetType(), c.type) << c.appName;
        EXPECT_EQ(entry.GetFileName().toQString(), QString::fromWCharArray(c.file));
        // A new entry starts with the LOAD reason and as not loaded, whatever its type. Later
        // tests build on this default.
        EXPECT_EQ(entry.GetLoadReasons(), CTqAppInfo::kReasonLoad);
        EXPECT_EQ(entry.GetStatus(), CTqAppInfo::kStatusNotLoaded);
        EXPECT_FALSE(entry.IsManaged());
    }
}

TEST(AppInfoTest, StoredTexts)
{
    struct Reason
    {
        const char* text;
        int value;
    };
    // Single texts, combinations (stored whole), and texts outside the table.
    const Reason reasons[] = {{"PROXY", 1},         {"STARTUP", 2},  {"COMMAND", 4},
                              {"LOAD", 8},          {"DISABLE", 16}, {"TRANSPARENT", 32},
                              {"STARTUP|LOAD", 10}, {"", 16},        {"load", 16}};
    // STARTUP is 2 and LOAD is 8, so the combined text gives 10. Texts that match nothing, the
    // empty one and the lower-case "load" included, fall back to 16, which is DISABLE.
    for (const Reason& r : reasons)
        EXPECT_EQ(CTqAppInfoImpl::ConvertLoadReasons(CTqString(r.text)), r.value) << r.text;
    EXPECT_EQ(CTqAppInfoImpl::ConvertLoadReasons(10).toQString(), QStringLiteral("STARTUP|LOAD"));
    EXPECT_EQ(CTqAppInfoImpl::ConvertLoadReasons(2).toQString(), QStringLiteral("STARTUP"));
    // In this direction there is no fallback: a number without a text, such as 0 or 64, gives an
    // empty string.
    EXPECT_TRUE(CTqAppInfoImpl::ConvertLoadReasons(0).empty());
    EXPECT_TRUE(CTqAppInfoImpl::ConvertLoadReasons(64).empty());

    EXPECT_EQ(CTqAppInfoImpl::ConvertApplicationType(CTqString(L"LISP")), 2);
    EXPECT_EQ(CTqAppInfoImpl::ConvertApplicationType(CTqString(L"DLL")), 4);
    EXPECT_EQ(CTqAppInfoImpl::ConvertApplicationType(CTqString(L"TX")), 8);
    // Type texts are compared with case, and an unknown one gives 0. This differs from file
    // endings, where case does not matter.
    EXPECT_EQ(CTqAppInfoImpl::ConvertApplicationType(CTqString(L"tx")), 0);
    EXPECT_EQ(CTqAppInfoImpl::ConvertApplicationType(8).toQString(), QStringLiteral("TX"));
    EXPECT_TRUE(CTqAppInfoImpl::ConvertApplicationType(1).empty());
    // 12 is DLL and TX together (4 + 8). Unlike reasons, types have no text for a combination.
    EXPECT_TRUE(CTqAppInfoImpl::ConvertApplicationType(12).empty());
}

TEST_F(RegistryFixture, FindAndDescribe)
{
    registry.Add(CTqString(L"/m/MOD.TX"), nullptr);
    CTqAppInfoImpl* lisp = registry.Add(CTqString(L"/m/Other.lsp"), nullptr);
    // Entries keep the order in which they were added, so index 0 is the TX module.
    CTqAppInfo* tx = registry.GetAppInfo(0);

    // A TX entry answers to its name with or without the ending, in any case; the LISP entry below
    // needs its full path.
    EXPECT_EQ(registry.FindApplication(CTqString(L"mod.tx")), tx);
    EXPECT_EQ(registry.FindApplication(CTqString(L"MOD")), tx);
    EXPECT_EQ(registry.FindApplication(CTqString(L"/M/other.LSP")), lisp);
    // A LISP entry is found by its file name only.
    EXPECT_EQ(registry.FindApplication(CTqString(L"OTHER.LSP")), nullptr);
    EXPECT_EQ(registry.FindApplication(CTqString(L"none")), nullptr);
    EXPECT_EQ(registry.GetAppInfo(-1), nullptr);
    // Two entries exist, so 2 is the first index past the end. Like a negative index it gives
    // null.
    EXPECT_EQ(registry.GetAppInfo(2), nullptr);

    const struct
    {
        const wchar_t* file;
        const char* text;
    } descriptions[] = {{L"x.FAS", "Lisp file"},
                        {L"a.lsp", "Lisp file"},
                        {L"a.vlx", "Lisp file"},
                        {L"a.mnl", "Lisp file"},
                        {L"a.dylib", "KSX dylib library"},
                        {L"a.TX", "TX file"},
                        {L"x", ""},
                        {L"a.arx", ""}};
    // The ending alone decides, as none of these files exists. An ending without a description
    // gives an empty text.
    for (const auto& d : descriptions)
        EXPECT_EQ(registry.FileDescription(CTqString(d.file)).toQString(), QLatin1String(d.text));
    // The filter is narrower than the descriptions: .fas and .vlx are described as Lisp files but
    // are not offered here.
    EXPECT_EQ(registry.FormatsFilterString().toQString(),
              QStringLiteral("Lisp Files (*.lsp *.mnl)&*.lsp;*.mnl&&"));
    EXPECT_EQ(registry.DefaultFormat().toQString(), QStringLiteral("lsp"));

    registry.Remove(tx, nullptr);
    EXPECT_EQ(appNames(registry), QStringList{QStringLiteral("OTHER.LSP")});
}

TEST_F(RegistryFixture, LoadAndUnloadEntries)
{
    TestDocument document(log, newDrawing());
    // Without this call LoadModules below would leave all three entries untouched.
    registry.Initialize();
    CTqAppInfoImpl* tx = registry.Add(CTqString(L"/m/ModA.tx"), nullptr);
    CTqAppInfoImpl* dll = registry.Add(CTqString(L"/m/a.dylib"), nullptr);
    CTqAppInfoImpl* good = registry.Add(CTqString(L"/m/good.lsp"), nullptr);

    // The LISP entry was added last, so its success shows that the two failures before it do not
    // end the run. It is also the only one that reaches the document's interface object.
    registry.LoadModules(document.get(), 15, 63);
    EXPECT_EQ(tx->GetStatus(), CTqAppInfo::kStatusFailed);
    EXPECT_EQ(dll->GetStatus(), CTqAppInfo::kStatusFailed);
    EXPECT_EQ(good->GetStatus(), CTqAppInfo::kStatusLoaded);
    EXPECT_EQ(log, QStringList{QStringLiteral("load:/m/good.lsp")});
    // Pairs are recorded for failed loads too.
    std::vector<CTqAppInfo*> loaded;
    registry.GetApplicationsByDocument(document.get(), loaded);
    EXPECT_EQ(loaded.size(), 3u);

    // A load the interface refuses fails; without an interface object a LISP load
    // "succeeds" without loading anything.
    document.api.loadResult = -5001;
    // Back to the starting state, so the failed status below can only come from this call.
    good->SetStatus(CTqAppInfo::kStatusNotLoaded);
    EXPECT_FALSE(good->Load(document.get()));
    EXPECT_EQ(good->GetStatus(), CTqAppInfo::kStatusFailed);
    EXPECT_TRUE(good->Load(nullptr));
    EXPECT_EQ(good->GetStatus(), CTqAppInfo::kStatusLoaded);

    // This module did not really load, so the status is set by hand to reach the refusal. A
    // refused unload must leave the entry marked as loaded.
    tx->SetStatus(CTqAppInfo::kStatusLoaded);
    EXPECT_FALSE(tx->Unload(document.get()));
    EXPECT_EQ(tx->GetStatus(), CTqAppInfo::kStatusLoaded);
    // This entry is still marked as failed. Unloading something that never loaded counts as
    // success.
    EXPECT_TRUE(dll->Unload(document.get()));
    EXPECT_TRUE(good->Unload(document.get()));
    EXPECT_EQ(good->GetStatus(), CTqAppInfo::kStatusNotLoaded);

    // The TX entry is still marked as loaded after its refusal, yet its pair with the document
    // must go as well.
    registry.UnloadModules(document.get(), 15, 63);
    // The vector still holds three entries from the first query, so the call has to replace its
    // content and not append to it.
    registry.GetApplicationsByDocument(document.get(), loaded);
    EXPECT_TRUE(loaded.empty());
}

TEST_F(RegistryFixture, NothingMovesBeforeInitialize)
{
    TestDocument document(log, newDrawing());
    CTqAppInfoImpl* lisp = registry.Add(CTqString(L"/m/a.lsp"), nullptr);
    // Before Initialize the call changes neither the status nor the mapping.
    registry.LoadModules(document.get(), 15, 63);
    EXPECT_EQ(lisp->GetStatus(), CTqAppInfo::kStatusNotLoaded);
    EXPECT_EQ(registry.GetMapping().size(), 0u);

    registry.Initialize();
    registry.LoadModules(document.get(), 15, 63);
    EXPECT_EQ(registry.GetMapping().size(), 1u);
    // Standing down unloads for the active document (none here): the entry is
    // unloaded, the pair of the other document stays.
    registry.Uninitialize();
    ASSERT_FALSE(registry.IsInitialized());
    EXPECT_EQ(lisp->GetStatus(), CTqAppInfo::kStatusNotLoaded);
    // Set by hand so that an unload would show. After Uninitialize the call must leave both this
    // status and the remaining pair alone.
    lisp->SetStatus(CTqAppInfo::kStatusLoaded);
    registry.UnloadModules(document.get(), 15, 63);
    EXPECT_EQ(lisp->GetStatus(), CTqAppInfo::kStatusLoaded);
    EXPECT_EQ(registry.GetMapping().size(), 1u);
}

TEST_F(RegistryFixture, LoadApplicationByName)
{
    TestDocument document(log, newDrawing());
    // Adds an entry when the name matches none and loads it at once, here without Initialize.
    CTqAppInfo* added = registry.LoadApplication(document.get(), CTqString(L"/m/New.lsp"));
    ASSERT_NE(added, nullptr);
    // The reason is COMMAND and not the usual LOAD. The profile test relies on this mark: such
    // entries are not saved, and they outlive the loading of a profile.
    EXPECT_EQ(added->GetLoadReasons(), CTqAppInfo::kReasonCommand);
    EXPECT_EQ(added->GetStatus(), CTqAppInfo::kStatusLoaded);
    // The path differs in case only, so the existing entry comes back and the count stays at one.
    EXPECT_EQ(registry.LoadApplication(document.get(), CTqString(L"/M/new.LSP")), added);
    EXPECT_EQ(registry.GetAppCount(), 1);

    // A failed load still returns the entry, so a result other than null does not mean success;
    // the status has to be read.
    CTqAppInfo* tx = registry.LoadApplication(document.get(), CTqString(L"Mod.tx"));
    EXPECT_EQ(tx->GetStatus(), CTqAppInfo::kStatusFailed);
    std::vector<CTqAppInfo*> loaded;
    registry.GetApplicationsByDocument(document.get(), loaded);
    EXPECT_EQ(loaded.size(), 2u);

    // An unknown name is a failure here, unlike the unload of a listed entry that is not loaded.
    EXPECT_FALSE(registry.UnloadApplication(document.get(), CTqString(L"none.lsp")));
    EXPECT_TRUE(registry.UnloadApplication(document.get(), CTqString(L"/m/New.lsp")));
    EXPECT_EQ(added->GetStatus(), CTqAppInfo::kStatusNotLoaded);
    registry.GetApplicationsByDocument(document.get(), loaded);
    // Unloading removes the pair but not the entry, which is still read just above. The failed
    // module keeps its pair.
    EXPECT_EQ(loaded, std::vector<CTqAppInfo*>{tx});
}

TEST_F(RegistryFixture, ProfileStorage)
{
    // The comma expression runs OnCreate once per process, also when the test is repeated, and
    // before the first settings object is made.
    static const bool registered = (CTqSettingsImpl::OnCreate(), true);
    ASSERT_TRUE(registered);
    const QString file = folder.filePath(QStringLiteral("profile.xml"));
    {
        // The inner block ends this object before a second one opens the same file, so the load
        // below cannot lean on state held in the first.
        CTqSettingsImpl store(QSettings::UserScope, CTqString(file), false);
        // A stale item from an earlier, longer list.
        store.Write<QString>(CTqString(L"/Applications/Item40"), CTqString(L"Name"),
                             QStringLiteral("/old/stale.lsp"));
        // Eleven entries bring two-digit group names. Sorted as text, Item10 would come before
        // Item2, so the order expected after the load shows that the numbers are followed.
        for (int i = 1; i <= 11; ++i)
            registry.Add(CTqString(QStringLiteral("/m/Item%1.lsp").arg(i)), nullptr);
        registry.GetAppInfo(0)->SetLoadReasons(CTqAppInfo::kReasonStartup |
                                               CTqAppInfo::kReasonLoad);
        registry.GetAppInfo(1)->SetAppDesc(CTqString(L"second"));
        registry.LoadApplication(nullptr, CTqString(L"/m/OnRequest.lsp"));
        registry.Add(CTqString(L"/m/Last.lsp"), nullptr);

        registry.currentProfileWillBeSaved(CTqString(L"p"), &store);
        const std::vector<CTqString> groups = store.GetGroups(CTqString(L"/Applications"));
        // Eleven items and Last make twelve. OnRequest is left out because of its COMMAND reason,
        // and the stale Item40 is gone.
        EXPECT_EQ(groups.size(), 12u);
        // Groups are numbered by what is written, not by position in the registry: Last is the
        // thirteenth entry but takes Item12, so the skipped entry leaves no gap.
        EXPECT_EQ(store.Read<QString>(CTqString(L"/Applications/Item12"), CTqString(L"File")),
                  QStringLiteral("/m/Last.lsp"));
        EXPECT_EQ(store.Read<QString>(CTqString(L"/Applications/Item1"), CTqString(L"Reasons")),
                  QStringLiteral("STARTUP|LOAD"));
        EXPECT_EQ(store.Read<QString>(CTqString(L"/Applications/Item1"), CTqString(L"Type")),
                  QStringLiteral("LISP"));
        // An empty description writes no key at all.
        EXPECT_FALSE(store.HasKey(CTqString(L"/Applications/Item1"), CTqString(L"Description")));
        EXPECT_EQ(store.Read<QString>(CTqString(L"/Applications/Item2"), CTqString(L"Description")),
                  QStringLiteral("second"));
        store.End();
    }

    CTqSettingsImpl store(QSettings::UserScope, CTqString(file), false);
    // The registry still holds all thirteen entries. Loading replaces those that belong to the
    // profile and keeps OnRequest, which therefore moves to the front and shifts Item1 to index 1.
    registry.currentProfileWillBeLoaded(CTqString(L"p"), &store);
    QStringList expected{QStringLiteral("ONREQUEST.LSP")};
    for (int i = 1; i <= 11; ++i)
        expected << QStringLiteral("ITEM%1.LSP").arg(i);
    expected << QStringLiteral("LAST.LSP");
    EXPECT_EQ(appNames(registry), expected);
    EXPECT_EQ(registry.GetAppInfo(1)->GetLoadReasons(), 10);
    EXPECT_EQ(registry.GetAppInfo(2)->GetAppDesc().toQString(), QStringLiteral("second"));
    EXPECT_EQ(registry.GetAppInfo(0)->GetLoadReasons(), CTqAppInfo::kReasonCommand);
    std::vector<CTqAppInfo*> suite;
    // The reason is tested as a bit, so Item1 belongs to the suite although it also carries LOAD.
    registry.GetStartupSuite(suite);
    EXPECT_EQ(suite, std::vector<CTqAppInfo*>{registry.GetAppInfo(1)});
}

TEST_F(RegistryFixture, ModuleLists)
{
    // Each name is searched with .tx added to it, so ModB.arx leads to ModB.arx.tx. Missing has no
    // file and gets no entry, and the repeated ModA adds nothing.
    writeFile(QStringLiteral("startup.rx"), "ModA\nModB.arx\nMissing\nModA\n");
    writeFile(QStringLiteral("ModA.tx"));
    writeFile(QStringLiteral("ModB.arx.tx"));
    registry.LoadStartupRx(nullptr);
    EXPECT_EQ(appNames(registry),
              (QStringList{QStringLiteral("MODA.TX"), QStringLiteral("MODB.ARX.TX")}));
    CTqAppInfo* moda = registry.GetAppInfo(0);
    EXPECT_EQ(moda->GetType(), CTqAppInfo::kTypeTx);
    EXPECT_EQ(moda->GetLoadReasons(), CTqAppInfo::kReasonLoad);
    // The entry holds the full path that the search found, not the bare name from the list.
    EXPECT_EQ(moda->GetFileName().toQString(), folder.filePath(QStringLiteral("ModA.tx")));
    // Without a drawing nothing is reported.
    EXPECT_TRUE(services.fileSearches.contains(QStringLiteral("Missing.tx|0")));

    OdDbDatabasePtr drawing = newDrawing();
    // Reading the list again adds no duplicates. With a drawing the search for the missing file
    // carries 1 instead of 0 as its last value.
    registry.LoadStartupRx(drawing.get());
    EXPECT_EQ(registry.GetAppCount(), 2);
    EXPECT_TRUE(services.fileSearches.contains(QStringLiteral("Missing.tx|1")));

    writeFile(QStringLiteral("acad.rx"), "ModC\n");
    writeFile(QStringLiteral("ModC.arx"));
    registry.LoadAcadRx(nullptr);
    registry.LoadAcadRx(nullptr);
    std::vector<CTqAppInfo*> modules;
    // The list was read twice, yet the module appears once.
    registry.GetExtendedApiModules(modules);
    ASSERT_EQ(modules.size(), 1u);
    EXPECT_EQ(modules[0]->GetAppName().toQString(), QStringLiteral("MODC.ARX"));
    EXPECT_EQ(modules[0]->GetLoadReasons(), CTqAppInfo::kReasonLoad);
}

TEST_F(RegistryFixture, DocumentStartupRunsInOrder)
{
    writeFile(QStringLiteral("startup.rx"), "ModA\n");
    writeFile(QStringLiteral("ModA.tx"));
    TestDocument document(log, newDrawing());
    registry.Initialize();
    registry.Add(CTqString(L"/m/suite.lsp"), nullptr)->SetLoadReasons(CTqAppInfo::kReasonStartup);
    // Has the default LOAD reason only and must not show up in the log: start-up loads the suite,
    // not every entry.
    registry.Add(CTqString(L"/m/plain.lsp"), nullptr);
    registry.Add(CTqString(L"/user/lisp/Drawing Tools.lsp"), nullptr);
    // Only the file name is given, in another case. The expression expected below holds the full
    // path, which therefore comes from the registry entry.
    document.drawing()->setLSPALOAD(OdString(L"drawing tools.lsp"));
    CTqStartupSwitches& switches = GetApp()->GetStartupSwitches();
    writeFile(QStringLiteral("run.scr"));
    switches.SetScript(CTqString(L"run.scr"));

    registry.ExecuteDocumentStartup(document.get());
    // The engine starts first, then the suite loads, then the file named by the drawing. The last
    // log entry shows that the result of the evaluation is released after use.
    const QStringList expected{
        QStringLiteral("lisp-startup"),
        QStringLiteral("load:/m/suite.lsp"),
        QStringLiteral("eval:(load \"/user/lisp/Drawing Tools.lsp\")"),
        QStringLiteral("release:%1").arg(OdResBuf::kRtNil),
    };
    EXPECT_EQ(log, expected);
    // The module from startup.rx leaves no trace in the log because its load fails. The entry and
    // its status are the proof that it was tried.
    CTqAppInfo* moda = registry.FindApplication(CTqString(L"MODA"));
    ASSERT_NE(moda, nullptr);
    EXPECT_EQ(moda->GetStatus(), CTqAppInfo::kStatusFailed);
    ASSERT_EQ(services.executed.size(), 1);
    // The path is an item of its own, whatever it holds.
    EXPECT_EQ(
        services.executed[0],
        QStringLiteral("_LOADSCRIPT|%1|sys1|cmd1").arg(folder.filePath(QStringLiteral("run.scr"))));

    // The script runs with the first start-up only; a document without a drawing
    // starts nothing at all.
    log.clear();
    registry.ExecuteDocumentStartup(document.get());
    EXPECT_EQ(services.executed.size(), 1);
    TestDocument empty(log, OdDbDatabasePtr());
    // Drops what the second start-up has logged, so that the empty log below speaks for the
    // document without a drawing alone.
    log.clear();
    registry.ExecuteDocumentStartup(empty.get());
    EXPECT_TRUE(log.isEmpty());
}

// The text stored in a drawing serves as a search key only. What is evaluated is built from the
// path of the matching entry, with quotes and backslashes escaped.
TEST_F(RegistryFixture, DrawingNamesOnlyListedLispFiles)
{
    TestDocument document(log, newDrawing());
    registry.Initialize();
    registry.Add(CTqString(L"/user/my\"odd\\name.lsp"), nullptr);
    registry.Add(CTqString(L"/user/off.lsp"), nullptr)->SetLoadReasons(CTqAppInfo::kReasonDisable);

    struct Case
    {
        const wchar_t* lspaload;
        const char* evaluated; // null: nothing evaluated, the user is told
    };
    // Pasted into the load expression, the first text would end the string and add a call of its
    // own; as a name it matches nothing. The second has a listed file name but another folder, and
    // the third is listed but disabled. Only the last is evaluated.
    const Case cases[] = {
        {L"x\") (command \"_erase\") (\"", nullptr},
        {L"/elsewhere/my\"odd\\name.lsp", nullptr},
        {L"off.lsp", nullptr},
        {L"/user/my\"odd\\name.lsp", "(load \"/user/my\\\"odd\\\\name.lsp\")"},
    };
    for (const Case& c : cases)
    {
        log.clear();
        services.output.clear();
        document.drawing()->setLSPALOAD(OdString(c.lspaload));
        registry.ExecuteDocumentStartup(document.get());
        // Start-up logs other steps too, so only the evaluations are compared.
        const QStringList evaluated = log.filter(QStringLiteral("eval:"));
        if (c.evaluated)
        {
            EXPECT_EQ(evaluated, QStringList{QStringLiteral("eval:") + QLatin1String(c.evaluated)});
        }
        else
        {
            EXPECT_TRUE(evaluated.isEmpty()) << evaluated.join(QLatin1Char(' ')).toStdString();
            // The user is shown the text just as the drawing holds it.
            EXPECT_TRUE(services.output.contains(QString::fromWCharArray(c.lspaload)));
        }
    }
}

TEST_F(RegistryFixture, MenuLispBesideCustomisationFiles)
{
    TestDocument document(log, newDrawing());
    writeFile(QStringLiteral("acad.mnl"));
    // The name is cut at its first dot, so acad.v2.cuix leads to acad.mnl and not to acad.v2.mnl.
    // The second file has no menu LISP beside it and is passed over without an error.
    const QStringList groups{folder.filePath(QStringLiteral("acad.v2.cuix")),
                             folder.filePath(QStringLiteral("none.cuix"))};
    registry.LoadMNL(document.get(), groups);
    EXPECT_EQ(log,
              QStringList{QStringLiteral("load:") + folder.filePath(QStringLiteral("acad.mnl"))});
    // Menu LISP loads without an entry, so it is neither listed nor saved with a profile.
    EXPECT_EQ(registry.GetAppCount(), 0);

    // Without a drawing behind the interface object nothing loads.
    TestDocument empty(log, OdDbDatabasePtr());
    log.clear();
    registry.LoadMNL(empty.get(), groups);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(RegistryFixture, MenuLispOfTheLoadedGroups)
{
    CTqUIImpl* ui = GetTqUIImpl();
    // The UI object is shared beyond this test, so groups are removed before it, to get an exact
    // list, and again after the load.
    ui->RemoveAllGroups();
    writeFile(QStringLiteral("alpha.mnl"));
    writeFile(QStringLiteral("gamma.mnl"));
    struct Group
    {
        const wchar_t* id;
        QString file;
    };
    // In the UI manager's order; a group without a file and one without menu LISP
    // load nothing.
    const Group groups[] = {{L"ALPHA", folder.filePath(QStringLiteral("alpha.cuix"))},
                            {L"BETA", QString()},
                            {L"GAMMA", folder.filePath(QStringLiteral("gamma.v2.cuix"))},
                            {L"OMEGA", folder.filePath(QStringLiteral("omega.cuix"))}};
    for (const Group& group : groups)
    {
        auto made = std::make_unique<CTqUIGroupImpl>(CTqString(group.id), CTqString(group.id));
        made->SetFileName(CTqString(group.file));
        // AddGroup takes over the group, so the pointer must not be used afterwards. Null would
        // mean that the group was not added.
        ASSERT_NE(ui->AddGroup(std::move(made)), nullptr);
    }
    TestDocument document(log, newDrawing());
    // Without a list of files the call takes them from the groups of the UI object, in their
    // order.
    registry.LoadMNL(document.get());
    ui->RemoveAllGroups();
    EXPECT_EQ(
        log, (QStringList{QStringLiteral("load:") + folder.filePath(QStringLiteral("alpha.mnl")),
                          QStringLiteral("load:") + folder.filePath(QStringLiteral("gamma.mnl"))}));
    EXPECT_EQ(registry.GetAppCount(), 0);
}

TEST_F(RegistryFixture, DocumentAndProfileEvents)
{
    TestDocument first(log, newDrawing());
    TestDocument second(log, newDrawing());
    // The profile events below carry no document; the registry finds the open ones through this
    // list.
    services.documents.documents = {first.get(), second.get()};
    registry.Initialize();
    CTqAppInfoImpl* suite = registry.Add(CTqString(L"/m/suite.lsp"), nullptr);
    suite->SetLoadReasons(CTqAppInfo::kReasonStartup);
    CTqAppInfoImpl* plain = registry.Add(CTqString(L"/m/plain.lsp"), nullptr);

    registry.currentProfileChanged(CTqString(L"p"));
    // The suite entry loads once for each document, although it already counts as loaded after the
    // first. The plain entry lacks STARTUP and is left out.
    EXPECT_EQ(log.filter(QStringLiteral("load:")).size(), 2);
    EXPECT_EQ(registry.GetMapping().size(), 2u);
    // Unloads for both documents, which leaves the mapping empty before the next profile comes in.
    registry.currentProfileWillChange(CTqString(L"p"));
    EXPECT_EQ(suite->GetStatus(), CTqAppInfo::kStatusNotLoaded);
    EXPECT_EQ(registry.GetMapping().size(), 0u);

    // Loads the plain entry as well, so the closing document has something to unload.
    registry.LoadModules(first.get(), 15, 63);
    first.drawing()->GetFileData()->SetFileName(CTqString(L"/d/first.dwg"));
    log.clear();
    // The notification carries the file name set above. Both the status and the pairs must be
    // reset by this call.
    registry.DocumentToBeDestroyed(first.get());
    EXPECT_EQ(log, QStringList{QStringLiteral("notify:6:/d/first.dwg")});
    EXPECT_EQ(plain->GetStatus(), CTqAppInfo::kStatusNotLoaded);
    EXPECT_EQ(registry.GetMapping().size(), 0u);

    // Creates a new pair after the first cleanup, as failed loads are paired too.
    // DocumentDestroyed must remove what is left at that point.
    registry.LoadApplication(first.get(), CTqString(L"Mod.tx"));
    log.clear();
    registry.DocumentDestroyed(first.get(), CTqString(L"/d/first.dwg"));
    EXPECT_EQ(log, QStringList{QStringLiteral("notify:7:/d/first.dwg")});
    EXPECT_EQ(registry.GetMapping().size(), 0u);

    // Removes by reason: the suite entry goes, while the plain one with LOAD and the module with
    // COMMAND stay in their order.
    registry.RemoveAll(CTqAppInfo::kReasonStartup);
    EXPECT_EQ(appNames(registry),
              (QStringList{QStringLiteral("PLAIN.LSP"), QStringLiteral("MOD.TX")}));
}
