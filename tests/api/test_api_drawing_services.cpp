// Registered applications, extended-data sizes, erasing the current space, the empty
// output operations, translation into short buffers and the window handles.

#include "ObjectListsTestSupport.h"

#include <OdDb/OdDbRegAppTable.h>

#include <QTemporaryDir>

#include <cstring>
#include <fstream>

namespace
{
// Adds one lookup to the shared drawing fixture. Its tests compare result codes, where 5100 is
// what a call that worked gives back and -5001 one that did not, and read the drawing's ERRNO
// where a failure is expected to leave a reason there.
class ApiDrawingServicesTest : public objectliststest::ObjectListsDrawing
{
protected:
    // Asks the drawing itself and not the API, so a name counts as registered only when its record
    // is in the table. The table is opened for reading, and getAt gives a null id for a name it
    // does not hold.
    bool regAppHas(const wchar_t* name)
    {
        OdDbObjectPtr table = db()->getRegAppTableId().safeOpenObject();
        return OdDbSymbolTable::cast(table.get())->getAt(OdString(name)).isNull() == false;
    }
};

TEST_F(ApiDrawingServicesTest, RegisteredNamesAreStoredInUpperCaseOnce)
{
    // A new name leaves ERRNO at 0. Registering it again fails with ERRNO 35 whatever its case,
    // and the wide and narrow calls work on one table: the ABC made here by the wide call is what
    // makes the narrow one fail below.
    EXPECT_EQ(api->ksx_regappW(L"abc"), 5100);
    EXPECT_EQ(drawing->getERRNO(), 0);
    EXPECT_TRUE(regAppHas(L"ABC"));
    EXPECT_EQ(api->ksx_regappW(L"aBc"), -5001);
    EXPECT_EQ(drawing->getERRNO(), 35);
    EXPECT_EQ(api->ksx_regappA("ABC"), -5001);
    EXPECT_EQ(drawing->getERRNO(), 35);
    EXPECT_EQ(api->ksx_regappA("second"), 5100);
    EXPECT_TRUE(regAppHas(L"SECOND"));
}

TEST_F(ApiDrawingServicesTest, ExtendedDataSizeFollowsTheSizeRule)
{
    // Each row gives the nodes of a list and the size expected from the wide and the narrow call.
    // Only text under code 1000 makes the two differ: for "abcde" 26 against 11, so 15 more, three
    // for each of its five characters. The name at the head of the list costs nothing, and each
    // different application name after it adds 3 once, whatever its case: APP, B, C, b gives 3 + 3
    // = 6.
    const struct
    {
        const char* what;
        std::vector<std::pair<int, const wchar_t*>> nodes;
        int wide;
        int narrow;
    } cases[] = {
        {"only the application", {{1001, L"APP"}}, 0, 0},
        {"-3 heads the list", {{-3, nullptr}, {1001, L"APP"}}, 0, 0},
        {"five-character string", {{1001, L"APP"}, {1000, L"abcde"}}, 26, 11},
        {"own name again, any case", {{1001, L"APP"}, {1001, L"app"}}, 3, 3},
        {"two further applications add 3 once", {{1001, L"APP"}, {1001, L"B"}, {1001, L"C"}}, 6, 6},
        {"a further name seen before adds nothing", {{1001, L"APP"}, {1001, L"B"}, {1001, L"C"}, {1001, L"b"}}, 6, 6},
        {"layer, handle, integers", {{1001, L"APP"}, {1003, L"0"}, {1005, L"1F"}, {1070, nullptr}, {1071, nullptr}}, 27, 27},
        {"points and reals", {{1001, L"APP"}, {1010, nullptr}, {1040, nullptr}, {1002, L"{"}}, 41, 41},
    };
    for (const auto& c : cases)
    {
        ksx_resbufW* wide = nullptr;
        ksx_resbufW* tail = nullptr;
        // Builds the list in row order. The bracketed conditional is an lvalue, so the first node
        // is stored in the head and each later one in the rbnext of the tail.
        for (const auto& [code, text] : c.nodes)
        {
            ksx_resbufW* node = api->ksx_newrbW(code);
            if (text != nullptr && (code == 1000 || code == 1001 || code == 1003 || code == 1005 || code == 1002))
            {
                // The string has to come from the API's own allocator because the node is part of
                // a list the API made. Rows without text, such as 1070 or 1010, keep the value
                // ksx_newrbW gave them.
                node->resval.rstring = api->ksx_strmallocW(static_cast<int>(std::wcslen(text)));
                std::wcscpy(node->resval.rstring, text);
            }
            (tail == nullptr ? wide : tail->rbnext) = node;
            tail = node;
        }
        // The wide list is handed to the fixture and not released in this test, while the narrow
        // copy made below is a list of its own and is released at the end of each turn.
        keep(wide);
        // Starts from -1 because two rows expect 0: a call that left the size alone would
        // otherwise pass. It is set again before the narrow call, so that the wide result cannot
        // stand in for it.
        int size = -1;
        EXPECT_EQ(api->ksx_xdsizeW(wide, &size), 5100) << c.what;
        EXPECT_EQ(size, c.wide) << c.what;
        ksx_resbufA* narrow = api->ConvertToA(wide);
        ASSERT_NE(narrow, nullptr) << c.what;
        size = -1;
        EXPECT_EQ(api->ksx_xdsizeA(narrow, &size), 5100) << c.what;
        EXPECT_EQ(size, c.narrow) << c.what;
        api->ksx_relrbA(narrow);
    }
    int size = 0;
    // Without a list there is no application to measure, so both forms fail even though the place
    // for the size is valid.
    EXPECT_EQ(api->ksx_xdsizeW(nullptr, &size), -5001);
    EXPECT_EQ(api->ksx_xdsizeA(nullptr, &size), -5001);
}

TEST_F(ApiDrawingServicesTest, RemoveAllErasesTheCurrentSpace)
{
    // Both lines go to the current space, which is what the call empties. The ids stay usable
    // after the erase, so isErased can still be asked through them.
    const OdDbObjectId first = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const OdDbObjectId second = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0));
    EXPECT_EQ(api->ksx_removeall(), 5100);
    EXPECT_TRUE(first.isErased());
    EXPECT_TRUE(second.isErased());
    EXPECT_EQ(api->ksx_remdelall(), 5100);
}

TEST_F(ApiDrawingServicesTest, OutputOperationsAreEmpty)
{
    const unsigned long zero[2] = {0, 0};
    // The entity name is all zeros and names nothing: the call fails and ERRNO becomes 2.
    EXPECT_EQ(api->ksx_genout(zero, 0), -5001);
    EXPECT_EQ(drawing->getERRNO(), 2);
    // Any pointer that is not null will do here, as it is never followed. It shows that the call
    // itself sets the list to null when it fails; a list that began as null would prove nothing.
    ksx_resbufW* list = reinterpret_cast<ksx_resbufW*>(this);
    EXPECT_EQ(api->ksx_genout_enamesW(L"", &list), -5001);
    EXPECT_EQ(list, nullptr);
}

TEST_F(ApiDrawingServicesTest, TranslationIsCutToTheBuffer)
{
    // Filled with x and without a terminator, so the comparison below works only if the call ends
    // the text itself. The size counts the terminator: 4 places hold "unt", and 8 narrow ones hold
    // the seven letters of "untrans".
    wchar_t wide[4] = {L'x', L'x', L'x', L'x'};
    EXPECT_EQ(api->ksx_translateW(L"nocontext", L"untranslated", wide, 4), 5100);
    EXPECT_EQ(std::wstring(wide), L"unt");
    char narrow[8];
    EXPECT_EQ(api->ksx_translateA("nocontext", "untranslated", narrow, 8), 5100);
    EXPECT_EQ(std::string(narrow), "untrans");
    // With room to spare the text comes back whole, and a context without a translation gives the
    // source text unchanged.
    wchar_t whole[32];
    EXPECT_EQ(api->ksx_translateW(L"nocontext", L"same", whole, 32), 5100);
    EXPECT_EQ(std::wstring(whole), L"same");
}

TEST_F(ApiDrawingServicesTest, WindowHandlesNeedBothPlaces)
{
    // Serves only as a valid address for one of the two places. Each call leaves the other one
    // null, and either gap is enough to fail.
    int frame = 0;
    EXPECT_EQ(api->ksx_gethandle(&frame, nullptr), -5001);
    EXPECT_EQ(api->ksx_gethandle(nullptr, &frame), -5001);
}

TEST_F(ApiDrawingServicesTest, ImagesGoToTheImageLibraries)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("valve.png");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is added. Its three letters are no real image, yet the add below succeeds: the content is
    // not checked.
    std::ofstream(file.toStdString()) << "png";
    // An image that is not in the library has type 0, which is why the same question is asked
    // before the add and after the delete.
    EXPECT_EQ(api->ksx_getimagetypeW(L"plant", L"valve"), 0);
    EXPECT_EQ(api->ksx_addimage2libW(L"plant", L"valve", file.toStdWString().c_str(), 7), 5100);
    EXPECT_EQ(api->ksx_getimagetypeW(L"plant", L"valve"), 7);
    // Library and image names are matched without regard to case, and an image added through the
    // wide call is found through the narrow one.
    EXPECT_EQ(api->ksx_getimagetypeA("PLANT", "VALVE"), 7);
    EXPECT_EQ(api->ksx_addimage2libA("plant", "pump", file.toLocal8Bit().constData(), 2), 5100);
    EXPECT_EQ(api->ksx_getimagetypeW(L"plant", L"pump"), 2);
    EXPECT_EQ(api->ksx_delimagefromlibA("plant", "pump"), 5100);
    EXPECT_EQ(api->ksx_delimagefromlibW(L"plant", L"valve"), 5100);
    EXPECT_EQ(api->ksx_getimagetypeW(L"plant", L"valve"), 0);
    // Deleting is not repeatable: the image went with the call above, so this one has nothing to
    // remove and fails.
    EXPECT_EQ(api->ksx_delimagefromlibW(L"plant", L"valve"), -5001);
    EXPECT_EQ(api->ksx_addimage2libW(L"plant", L"gone", L"/nonexistent/x.png", 1), -5001);
    EXPECT_EQ(api->ksx_addimage2libA(nullptr, "valve", file.toLocal8Bit().constData(), 1), -5001);
    // The failures just above, a missing image, a missing source file and a null library name,
    // leave ERRNO at 0, unlike a repeated application name, which sets 35.
    EXPECT_EQ(drawing->getERRNO(), 0);
}

TEST(ApiDrawingServicesLoose, WithoutDrawingTheDrawingServicesFail)
{
    // An API object that was never given a drawing. The calls must come back with their failure
    // value instead of reaching for a database; for the image type that value is 0, the same as
    // for an image that does not exist.
    CTqAPIImpl api;
    EXPECT_EQ(api.ksx_regappW(L"X"), -5001);
    EXPECT_EQ(api.ksx_removeall(), -5001);
    EXPECT_EQ(api.ksx_remdelall(), -5001);
    EXPECT_EQ(api.ksx_genout(nullptr, 0), -5001);
    EXPECT_EQ(api.ksx_getimagetypeW(L"lib", L"image"), 0);
    EXPECT_EQ(api.ksx_delimagefromlibW(L"lib", L"image"), -5001);
}
} // namespace
