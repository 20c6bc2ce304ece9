// Preferences, plot devices and paper names, the support path, active viewports, stored
// views, zooming and the pick-first set through the API object.

#include "ApiTestSupport.h"

#include "documents/TqDocumentImpl.h"
#include "input/TqMainSelectionSet.h"
#include "settings/TqSettings.h"

#include <Tq/CTqSystemFiles.h>
#include <Tq/CTqUtils.h>

#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbViewTableRecord.h>

#include <QFile>
#include <QStandardPaths>

#include <cstring>

namespace
{
using apitest::DrawingApi;

// The fixture gives a test its own profile, kept by the MemoryProfiles member, with a
// prefs/display section that holds one value of five different kinds. The tests then go through
// the API object and check its answer against the state behind it: the settings, the support path,
// the active document or the drawing variables. The expected answer is 5100 on success and -5001
// on refusal. SetUp installs the profiles in the shared services and changes an environment
// variable, so TearDown has to take both back.
class ApiPreferencesViews : public DrawingApi
{
protected:
    void SetUp() override
    {
        DrawingApi::SetUp();
        oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        // The variable is redirected before the profile is made, so that a configuration path
        // resolved from here on lies in the directory of the test.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("config"))));
        profile = profiles.UseNewProfile();
        // The services get only a pointer to a member of this fixture, which stays its owner.
        services.profiles = &profiles;
        settings = profile->GetSettings();
        ASSERT_NE(settings, nullptr);
        settings->Write(CTqString(L"prefs/display"), CTqString(L"Lines"),
                        OdResBuf::newRb(OdResBuf::kRtLong, 12).get());
        settings->Write(CTqString(L"prefs/display"), CTqString(L"Scale"),
                        OdResBuf::newRb(OdResBuf::kRtDouble, 1.5).get());
        settings->Write(CTqString(L"prefs/display"), CTqString(L"Font"),
                        OdResBuf::newRb(OdResBuf::kRtString, OdString(L"Mono")).get());
        // The cast makes the shift happen in 64 bits. The result, 2 to the power of 40, does not
        // fit a 32-bit integer.
        settings->Write(CTqString(L"prefs/display"), CTqString(L"Wide"),
                        OdResBuf::newRb(160, OdInt64(1) << 40).get());
        OdResBufPtr bytes = OdResBuf::newRb(310);
        // The explicit length keeps the closing 0 of the literal out of the chunk. The reading
        // test counts on three stored bytes.
        bytes->setBinaryChunk(CTqUtils::ConvertToBinaryData(QByteArray("\x01\x02\x03", 3)));
        settings->Write(CTqString(L"prefs/display"), CTqString(L"Blob"), bytes.get());
    }
    void TearDown() override
    {
        // The pointer is cleared while the member it points to is still alive, so that nothing
        // reaches a destroyed object through the services later.
        services.profiles = nullptr;
        qputenv("XDG_CONFIG_HOME", oldConfigHome);
        DrawingApi::TearDown();
    }

    // Reads an integer preference through the wide call and releases the buffer itself. The type
    // of the node is not looked at, so the key must hold an integer. Without a buffer the answer
    // is -1, a value no test stores.
    int readLong(const wchar_t* key)
    {
        ksx_resbufW* value = nullptr;
        EXPECT_EQ(api->ksx_getpreferenceW(L"prefs/display", key, &value), 5100);
        const int read = value != nullptr ? static_cast<int>(value->resval.rlong64) : -1;
        api->ksx_relrbW(value);
        return read;
    }

    // Collects the text of the nodes in list order. A null list gives an empty vector, and the
    // list still belongs to the caller.
    std::vector<std::wstring> texts(const ksx_resbufW* list)
    {
        std::vector<std::wstring> found;
        for (const ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
            found.push_back(apitest::textOf(node));
        return found;
    }

    QByteArray oldConfigHome;
    documentstest::MemoryProfiles profiles;
    CTqProfileImpl* profile = nullptr;
    CTqSettings* settings = nullptr;
};

// The stored kind decides the type of the returned node: Lines comes back as 5010, Scale as 5001.
// Wide does exist, but its 64-bit value is refused with the same answer as a key that is missing.
TEST_F(ApiPreferencesViews, PreferencesReadInTheirStoredType)
{
    struct Case
    {
        const wchar_t* key;
        int result;
        // The expected restype, or 0 where the call must leave the pointer null.
        int type;
    };
    const Case cases[] = {{L"Lines", 5100, 5010}, {L"Scale", 5100, 5001}, {L"Font", 5100, 5005},
                          {L"Blob", 5100, 5022},  {L"Wide", -5001, 0},    {L"Missing", -5001, 0}};
    for (const Case& c : cases)
    {
        // Starting from null in each pass keeps a refused call from being judged by the buffer of
        // the case before it.
        ksx_resbufW* value = nullptr;
        EXPECT_EQ(api->ksx_getpreferenceW(L"prefs/display", c.key, &value), c.result)
            << QString::fromWCharArray(c.key).toStdString();
        EXPECT_EQ(value != nullptr ? value->restype : 0, c.type);
        if (value != nullptr && value->restype == 5022)
        {
            ASSERT_EQ(value->resval.rbinary.clen, 3) << "the closing 0 byte is not counted";
            // Four bytes are compared although clen is 3: the closing 0 must be in the buffer even
            // though it is not counted.
            EXPECT_EQ(std::memcmp(value->resval.rbinary.buf, "\x01\x02\x03\x00", 4), 0);
        }
        if (value != nullptr && value->restype == 5005)
            EXPECT_EQ(apitest::textOf(value), L"Mono");
        api->ksx_relrbW(value);
    }
    ksx_resbufW* value = nullptr;
    // The key Lines exists in prefs/display, so only the unknown section can cause this refusal.
    EXPECT_EQ(api->ksx_getpreferenceW(L"prefs/none", L"Lines", &value), -5001);
    EXPECT_EQ(value, nullptr);
}

// A write has to match the kind already stored under the key. The same node is therefore offered
// to several keys, which leaves the key as the only difference between an accepted write and a
// refused one.
TEST_F(ApiPreferencesViews, PreferencesWrittenOnlyInTheirStoredType)
{
    ksx_resbufW* real = api->ksx_newrbW(5001);
    real->resval.rreal = 7.0;
    EXPECT_EQ(api->ksx_setpreferenceW(L"prefs/display", L"Lines", real), -5001);
    // 12 is the value from SetUp. Had the 7.0 been converted and stored, this would read 7.
    EXPECT_EQ(readLong(L"Lines"), 12) << "an integer preference keeps its value";
    EXPECT_EQ(api->ksx_setpreferenceW(L"prefs/display", L"Scale", real), 5100);
    api->ksx_relrbW(real);

    ksx_resbufW* whole = api->ksx_newrbW(5010);
    whole->resval.rlong64 = 40;
    EXPECT_EQ(api->ksx_setpreferenceW(L"prefs/display", L"Lines", whole), 5100);
    EXPECT_EQ(readLong(L"Lines"), 40);
    // The node is the one Lines has just accepted, so it is the 64-bit kind of Wide that makes the
    // call refuse it.
    EXPECT_EQ(api->ksx_setpreferenceW(L"prefs/display", L"Wide", whole), -5001) << "64-bit values are not written";
    EXPECT_EQ(api->ksx_setpreferenceW(L"prefs/display", L"New", whole), -5001) << "no key is made";
    // The settings are asked directly, because a refused read through the API would not tell a
    // missing key from one of an unreadable kind.
    EXPECT_FALSE(settings->HasKey(CTqString(L"prefs/display"), CTqString(L"New")));
    api->ksx_relrbW(whole);

    ksx_resbufA* narrow = api->ksx_newrbA(5005);
    narrow->resval.rstring = api->ksx_strmallocA(4);
    std::strcpy(narrow->resval.rstring, "Sans");
    EXPECT_EQ(api->ksx_setpreferenceA("prefs/display", "Font", narrow), 5100);
    api->ksx_relrbA(narrow);
    ksx_resbufA* back = nullptr;
    // SetUp stored another text here, so reading the new one back shows that the narrow write
    // reached the settings and that the narrow read converts it again.
    ASSERT_EQ(api->ksx_getpreferenceA("prefs/display", "Font", &back), 5100);
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->resval.rstring, "Sans");
    api->ksx_relrbA(back);
}

TEST_F(ApiPreferencesViews, DevicesAndPaperNames)
{
    ksx_resbufW* devices = nullptr;
    ASSERT_EQ(api->ksx_getprinterlistW(&devices), 5100);
    EXPECT_EQ(texts(devices), (std::vector<std::wstring>{L"None"}));
    api->ksx_relrbW(devices);

    ksx_resbufW* papers = nullptr;
    // The list above spells the device None and the request spells it none, so the lookup has to
    // ignore case.
    ASSERT_EQ(api->ksx_getprinterpapersizesW(L"none", &papers), 5100);
    EXPECT_EQ(texts(papers), (std::vector<std::wstring>{L"ANSI A (8.50 x 11.00 Inches)",
                                                        L"ISO A4 (210.00 x 297.00 MM)"}));
    api->ksx_relrbW(papers);
    // The old list has been released. Without the reset the null check after the refused call
    // would look at a stale pointer.
    papers = nullptr;
    EXPECT_EQ(api->ksx_getprinterpapersizesW(L"Plotter 9000", &papers), -5001);
    EXPECT_EQ(papers, nullptr);

    ksx_resbufA* narrow = nullptr;
    ASSERT_EQ(api->ksx_getprinterlistA(&narrow), 5100);
    ASSERT_NE(narrow, nullptr);
    EXPECT_STREQ(narrow->resval.rstring, "None");
    api->ksx_relrbA(narrow);
}

// Entries are compared as directories, not as strings, both when adding and when removing. An
// accepted entry goes to the end of the path.
TEST_F(ApiPreferencesViews, SupportPathEntriesAddedOnceAndRemoved)
{
    CTqSystemFiles* files = profile->GetSystemFiles();
    files->SetSupportPath({CTqString(L"/opt/Support/")});
    // The spellings differ from the stored entry by a missing final slash, by case, and by a dot
    // step with a doubled slash. They all name the same directory and must not be added again.
    for (const wchar_t* same : {L"/opt/Support", L"/OPT/support/", L"/opt/./Support//"})
        EXPECT_EQ(api->ksx_add_support_pathW(same), -5001) << QString::fromWCharArray(same).toStdString();
    ASSERT_EQ(api->ksx_add_support_pathW(L"/srv/extra"), 5100);
    ASSERT_EQ(files->GetSupportPath().size(), 2u);
    // The entry was passed without a final slash and is stored with one.
    EXPECT_EQ(files->GetSupportPath()[1], CTqString(L"/srv/extra/"));

    EXPECT_EQ(api->ksx_remove_support_pathW(L"/nowhere"), -5001);
    // The narrow call removes the entry although case and final slash differ, which leaves the
    // added directory as the only one.
    ASSERT_EQ(api->ksx_remove_support_pathA("/OPT/SUPPORT"), 5100);
    ASSERT_EQ(files->GetSupportPath().size(), 1u);
    EXPECT_EQ(files->GetSupportPath()[0], CTqString(L"/srv/extra/"));
}

TEST_F(ApiPreferencesViews, EmptyOperationsRefuseWithoutAnError)
{
    const int results[] = {api->ksx_getprofileslistW(nullptr),  api->ksx_compfontW(L"a", L"b"),
                           api->ksx_compfontA("a", "b"),         api->ksx_GetPrintExtInfo(nullptr),
                           api->ksx_Vcs2PrinterPnt(1, 2, nullptr, nullptr), api->ksx_getcursor(0, nullptr),
                           api->ksx_tabletinfoW(nullptr),        api->ksx_GetLastViewportEntId()};
    for (int result : results)
        EXPECT_EQ(result, -5001);
    // The refusals above must not leave an error number behind, so a caller sees nothing but the
    // -5001.
    EXPECT_EQ(drawing->getERRNO(), 0);
}

TEST_F(ApiPreferencesViews, ModelSpaceViewportsCountFromZero)
{
    const int number = document->GetTqNumber();
    ASSERT_EQ(manager.GetDocumentByTqNumber(static_cast<unsigned short>(number)), document);
    // The index counts from 0 while CVPORT starts at 2 for model space: index 0 gives 2, and index
    // 1 in the stored view test gives 3.
    ASSERT_EQ(api->ksx_setactvport(number, 0), 5100);
    EXPECT_EQ(drawing->getCVPORT(), 2);
    int readNumber = -1;
    short viewport = -1;
    ASSERT_EQ(api->ksx_getactvport(&readNumber, &viewport), 5100);
    EXPECT_EQ(readNumber, number);
    // The getter reports the CVPORT number, not the index given to the setter: 0 went in and 2
    // comes out.
    EXPECT_EQ(viewport, 2);
    EXPECT_EQ(api->ksx_setactvport(number + 100, 0), -5001);
}

TEST_F(ApiPreferencesViews, StoredViewsAreCheckedBeforeTheyAreWritten)
{
    {
        // The inner scope releases the table and the record, which are open for writing, before
        // the API searches for the view.
        OdDbObjectPtr table = drawing->getViewTableId().safeOpenObject(OdDb::kForWrite);
        OdDbViewTableRecordPtr record = OdDbViewTableRecord::createObject();
        record->setName(L"TQ_VIEW");
        record->setHeight(10.0);
        OdDbSymbolTable::cast(table.get())->add(record.get());
    }
    // Searches the view again on each call, so it reports what the drawing holds and not what the
    // edited list says. It gives 0.0 if no node with code 40 turns up.
    const auto height = [&] {
        ksx_resbufW* list = api->ksx_tblsearchW(L"VIEW", L"TQ_VIEW", 0);
        double found = 0.0;
        for (const ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
            if (node->restype == 40)
                found = node->resval.rreal;
        api->ksx_relrbW(list);
        return found;
    };
    // This list is a copy to edit. The height of 25 set below reaches the drawing only through a
    // successful ksx_setviewW.
    ksx_resbufW* list = api->ksx_tblsearchW(L"VIEW", L"TQ_VIEW", 0);
    ASSERT_NE(list, nullptr);
    for (ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
        if (node->restype == 40)
            node->resval.rreal = 25.0;

    // A known starting value makes it visible whether a call below changes the viewport.
    drawing->setCVPORT(2);
    EXPECT_EQ(api->ksx_setviewW(list, 4), -5001);
    EXPECT_DOUBLE_EQ(height(), 10.0) << "refused before anything is written";
    ASSERT_EQ(api->ksx_setviewW(list, -1), 5100);
    EXPECT_DOUBLE_EQ(height(), 25.0);
    EXPECT_EQ(drawing->getCVPORT(), 2) << "-1 leaves the viewport alone";
    ASSERT_EQ(api->ksx_setviewW(list, 1), 5100);
    EXPECT_EQ(drawing->getCVPORT(), 3);

    // A paper-space view does not fit model space; a list without flags is no view.
    for (ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
        if (node->restype == 70)
            node->resval.rint = 1;
    EXPECT_EQ(api->ksx_setviewW(list, 0), -5001);
    api->ksx_relrbW(list);
    ksx_resbufW* flagless = api->ksx_buildlistW(0, L"VIEW", 2, L"TQ_VIEW", 0);
    EXPECT_EQ(api->ksx_setviewW(flagless, 0), -5001);
    api->ksx_relrbW(flagless);
}

TEST_F(ApiPreferencesViews, PickFirstSetCopiedIntoANewSetEachTime)
{
    // The non-null markers are never dereferenced. They show that the call itself sets both
    // pointers to null when nothing is selected.
    ksx_resbufW* grips = reinterpret_cast<ksx_resbufW*>(1);
    ksx_resbufW* picked = reinterpret_cast<ksx_resbufW*>(1);
    ASSERT_EQ(api->ksx_ssgetfirstW(&grips, &picked), 5100);
    EXPECT_EQ(grips, nullptr);
    EXPECT_EQ(picked, nullptr) << "nothing selected";

    OdDbObjectId line;
    {
        // The scope closes the block and the line again, and only the id is carried on to the
        // selection below.
        OdDbBlockTableRecordPtr space = drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        OdDbLinePtr made = OdDbLine::createObject();
        line = space->appendOdDbEntity(made.get());
    }
    document->GetTqMainSelectionSet()->Append(line, false);

    unsigned long names[2][2] = {};
    for (auto& name : names)
    {
        ASSERT_EQ(api->ksx_ssgetfirstW(&grips, &picked), 5100);
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->restype, 5007);
        EXPECT_EQ(grips, nullptr);
        // The name lies inside the node, so it is copied out before the list is released at the
        // end of the pass.
        name[0] = picked->resval.rlname[0];
        name[1] = picked->resval.rlname[1];
        int count = 0;
        ASSERT_EQ(api->ksx_sslength(name, &count), 5100);
        EXPECT_EQ(count, 1);
        api->ksx_relrbW(picked);
    }
    EXPECT_NE(names[0][0], names[1][0]) << "a new set each time";
}

// The pick-first setter hands its first name to the pre-selection of the table.
class ApiPreselectRecorder : public CTqAPIImpl
{
public:
    // Keeps the pointer itself and not the two numbers, so the test can check that the very same
    // array was passed on.
    const unsigned long* given = nullptr;
    // Takes the place of the real preselection, so the forwarding can be tested without a drawing
    // or a selection set. Its 5100 is also the answer the setter is expected to return.
    int ksx_setpreselect(const unsigned long* name) override
    {
        given = name;
        return 5100;
    }
};

TEST(ApiPickFirstForward, FirstNameGoesToThePreselection)
{
    ApiPreselectRecorder recorder;
    const unsigned long first[2] = {1, 2};
    const unsigned long second[2] = {3, 4};
    EXPECT_EQ(recorder.ksx_sssetfirst(first, second), 5100);
    EXPECT_EQ(recorder.given, first);
}

TEST_F(ApiPreferencesViews, ZoomActivatesTheNamedDocument)
{
    // The new document becomes the active one, which the assertion below makes sure of. Otherwise
    // the zoom call would have nothing to switch.
    auto* other = dynamic_cast<CTqDocumentImpl*>(manager.NewDocument(CTqString(L""), 0UL, OdString(), CTqString(L"")));
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(ACTIVE_DOCUMENTIMPL(), other);
    // The answer is not checked here, only that naming the first document by its number makes it
    // active again.
    api->ksx_zoomext(document->GetTqNumber(), 0);
    EXPECT_EQ(ACTIVE_DOCUMENTIMPL(), document);
    EXPECT_EQ(api->ksx_zoomext(999, 0), -5001);
    // A null point is passed, and the named document must become active all the same.
    api->ksx_setcursor(other->GetTqNumber(), nullptr);
    EXPECT_EQ(ACTIVE_DOCUMENTIMPL(), other);
}

} // namespace
