// The calling frame of the C-level interface (operation positions, ERRNO, narrow forms,
// entity names, undo), the narrow result-buffer chains, the list writers and the
// conversions of the CAD library's lists, and colour variables read by name.

#include "ApiTestSupport.h"

#include "api/KSXWrapper.h"
#include "sysvars/TqVariableImpl.h"

#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdSysVarInfo.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using apitest::DrawingApi;
using apitest::LooseApi;
using apitest::textOf;
using apitest::typesOf;

// The position of a virtual operation in the interface's table: the Itanium pointer
// to a virtual member holds 1 + its byte offset in the virtual table, and the two
// destructors come first.
template <class Member> long frameListsSlot(Member member)
{
    static_assert(sizeof(Member) == 2 * sizeof(std::uintptr_t), "a pointer to member is two words");
    std::uintptr_t words[2];
    std::memcpy(words, &member, sizeof(words));
    return static_cast<long>((words[0] - 1) / sizeof(void*)) - 2;
}

TEST(ApiOperationTable, OperationsSitAtTheirPositions)
{
    using ksxA = ksx_resbufA;
    using ksxW = ksx_resbufW;
    const struct
    {
        long position;
        long actual;
        const char* name;
    } cases[] = {
        {0, frameListsSlot(&CTqAPI::ksx_regappA), "ksx_regappA"},
        {1, frameListsSlot(&CTqAPI::ksx_regappW), "ksx_regappW"},
        {93, frameListsSlot(static_cast<ksxA* (CTqAPI::*)(int, ...)>(&CTqAPI::ksx_buildlistA)),
         "ksx_buildlistA variadic"},
        {94, frameListsSlot(static_cast<ksxA* (CTqAPI::*)(int, va_list)>(&CTqAPI::ksx_buildlistA)),
         "ksx_buildlistA argument list"},
        {96, frameListsSlot(static_cast<ksxW* (CTqAPI::*)(int, va_list)>(&CTqAPI::ksx_buildlistW)),
         "ksx_buildlistW argument list"},
        {102, frameListsSlot(&CTqAPI::ksx_relrbW), "ksx_relrbW"},
        {124, frameListsSlot(&CTqAPI::ksx_strmallocA), "ksx_strmallocA"},
        {145, frameListsSlot(&CTqAPI::ksx_setvarA), "ksx_setvarA"},
        {148, frameListsSlot(&CTqAPI::ksx_getvarW), "ksx_getvarW"},
        {191, frameListsSlot(&CTqAPI::ksx_norm_dxfcode), "ksx_norm_dxfcode"},
        {463, frameListsSlot(&CTqAPI::ksx_xdsizeW), "ksx_xdsizeW"},
        {464, frameListsSlot(&CTqAPI::ksx_xdsizeA), "ksx_xdsizeA"},
        {562, frameListsSlot(&CTqAPI::dcl_get_tile_keyW), "dcl_get_tile_keyW"},
        {581, frameListsSlot(static_cast<OdDbDatabase* (CTqAPI::*)()>(&CTqAPI::GetTqDatabase)),
         "GetTqDatabase"},
        {582,
         frameListsSlot(static_cast<OdDbDatabase* (CTqAPI::*)() const>(&CTqAPI::GetTqDatabase)),
         "GetTqDatabase const"},
        {588, frameListsSlot(static_cast<ksxW* (CTqAPI::*)(const ksxA*)>(&CTqAPI::ConvertToW)),
         "ConvertToW list"},
        {589, frameListsSlot(static_cast<ksxA* (CTqAPI::*)(const ksxW*)>(&CTqAPI::ConvertToA)),
         "ConvertToA list"},
        {590, frameListsSlot(static_cast<int (CTqAPI::*)(const ksxA&, ksxW&)>(&CTqAPI::ConvertToW)),
         "ConvertToW node"},
        {591, frameListsSlot(static_cast<int (CTqAPI::*)(const ksxW&, ksxA&)>(&CTqAPI::ConvertToA)),
         "ConvertToA node"},
        {614, frameListsSlot(&CTqAPI::ResetZVERRNO), "ResetZVERRNO"},
        {615, frameListsSlot(&CTqAPI::WriteStringW), "WriteStringW"},
        {623, frameListsSlot(&CTqAPI::WriteRestype), "WriteRestype"},
        {625, frameListsSlot(&CTqAPI::SetDatabase), "SetDatabase"},
        {628, frameListsSlot(&CTqAPI::ClearSS), "ClearSS"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.position) << c.name;
}

// Records what reaches the wide form, to show that a narrow form calls it through the
// table and what it hands on.
class WideRecordingApi : public CTqAPIImpl
{
public:
    int ksx_promptW(const wchar_t* text) override
    {
        prompts.push_back(text != nullptr ? std::wstring(text) : std::wstring(L"<null>"));
        return 5100;
    }
    int ksx_cmdW(const ksx_resbufW* list) override
    {
        commandTypes = apitest::typesOf(list);
        commandText = textOf(list);
        return 5100;
    }

    std::vector<std::wstring> prompts;
    std::vector<int> commandTypes;
    std::wstring commandText;
};

TEST(ApiNarrowForms, NarrowFormsConvertAndCallTheWideFormThroughTheTable)
{
    WideRecordingApi api;
    CTqAPIImpl& asImpl = api;
    EXPECT_EQ(asImpl.ksx_promptA("caf\xc3\xa9"), 5100);
    EXPECT_EQ(asImpl.ksx_promptA(nullptr), 5100);
    EXPECT_EQ(api.prompts, (std::vector<std::wstring>{L"caf\u00e9", L""}))
        << "a null narrow text arrives as an empty wide one";

    ksx_resbufA* list = api.ksx_buildlistA(5005, "LINE", 5003, 4, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(asImpl.ksx_cmdA(list), 5100);
    EXPECT_EQ(api.commandTypes, (std::vector<int>{5005, 5003}));
    EXPECT_EQ(api.commandText, L"LINE");
    api.ksx_relrbA(list);
}

TEST_F(LooseApi, NarrowChainsBuildCopyAndRelease)
{
    const double point[3] = {1.0, 2.0, 3.0};
    const unsigned char bytes[2] = {5, 6};
    ksx_resbufA* list =
        api.ksx_buildlistA(5005, "abc", 5003, 7, 10, point, 5022, 2, bytes, 5020, "LINE", 5016, 0);
    ASSERT_NE(list, nullptr);
    std::vector<int> types;
    for (const ksx_resbufA* node = list; node != nullptr; node = node->rbnext)
        types.push_back(node->restype);
    EXPECT_EQ(types, (std::vector<int>{5005, 5003, 10, 5022, 0, 5016}));
    EXPECT_STREQ(list->resval.rstring, "abc");
    EXPECT_EQ(list->rbnext->resval.rint, 7);
    double z = 0.0;
    std::memcpy(&z, reinterpret_cast<const char*>(&list->rbnext->rbnext->resval) + 16, sizeof(z));
    EXPECT_DOUBLE_EQ(z, 3.0);

    ksx_resbufA* copy = nullptr;
    ASSERT_EQ(api.ksx_copyresbufA(list, &copy), 5100);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->resval.rstring, list->resval.rstring) << "texts are copied, not shared";
    EXPECT_STREQ(copy->resval.rstring, "abc");
    const ksx_resbufA* chunk = copy->rbnext->rbnext->rbnext;
    ASSERT_EQ(chunk->resval.rbinary.clen, 2);
    EXPECT_EQ(chunk->resval.rbinary.buf[1], 6);
    EXPECT_EQ(api.ksx_relrbA(list), 5100);
    EXPECT_EQ(api.ksx_relrbA(copy), 5100);
    EXPECT_EQ(api.ksx_relrbA(nullptr), 5100);

    EXPECT_EQ(api.ksx_buildlistA(5011, 1, 0), nullptr) << "a colour has no value to take";
    EXPECT_EQ(api.ksx_copyresbufA(nullptr, &copy), -5001);
    EXPECT_EQ(copy, nullptr);
}

TEST_F(LooseApi, CopiesOfAnEmptyChunkHaveNoBlock)
{
    ksx_resbufW* wide = api.ksx_newrbW(5022);
    ksx_resbufW* wideCopy = nullptr;
    ASSERT_EQ(api.ksx_copyresbufW(wide, &wideCopy), 5100);
    EXPECT_EQ(wideCopy->resval.rbinary.clen, 0);
    EXPECT_EQ(wideCopy->resval.rbinary.buf, nullptr);
    api.ksx_relrbW(wide);
    api.ksx_relrbW(wideCopy);

    ksx_resbufA* narrow = api.ksx_newrbA(5022);
    ksx_resbufA* narrowCopy = nullptr;
    ASSERT_EQ(api.ksx_copyresbufA(narrow, &narrowCopy), 5100);
    EXPECT_EQ(narrowCopy->resval.rbinary.clen, 0);
    EXPECT_EQ(narrowCopy->resval.rbinary.buf, nullptr);
    api.ksx_relrbA(narrow);
    api.ksx_relrbA(narrowCopy);
}

TEST_F(LooseApi, NarrowMemoryAndTexts)
{
    char* text = api.ksx_strmallocA(3);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text[0], 0);
    std::strcpy(text, "abc");
    api.ksx_strfreeA(text);
    api.ksx_strfreeA(nullptr);
    EXPECT_EQ(api.create_char_arrayA(-1), nullptr);
    wchar_t* wide = api.create_char_arrayW(2);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide[0], 0);
    api.ksx_strfreeW(wide);

    char* copy = reinterpret_cast<char*>(1);
    EXPECT_EQ(api.string_duplicateA(nullptr, &copy), 5100);
    EXPECT_EQ(copy, nullptr);
    standin::odroot::failNextAlloc(1);
    EXPECT_EQ(api.string_duplicateA("x", &copy), -5001);
    EXPECT_EQ(copy, nullptr);
}

TEST_F(LooseApi, ListsConvertBetweenNarrowAndWide)
{
    const unsigned char bytes[3] = {1, 2, 3};
    ksx_resbufA* narrow = api.ksx_buildlistA(8,
                                             "Stra\xc3\x9f"
                                             "e",
                                             40, 2.5, 5022, 3, bytes, 0);
    ksx_resbufW* wide = api.ConvertToW(narrow);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(typesOf(wide), (std::vector<int>{8, 40, 5022}));
    EXPECT_EQ(textOf(wide), L"Stra\u00dfe");
    EXPECT_DOUBLE_EQ(wide->rbnext->resval.rreal, 2.5);
    ASSERT_EQ(wide->rbnext->rbnext->resval.rbinary.clen, 3);
    EXPECT_NE(wide->rbnext->rbnext->resval.rbinary.buf, narrow->rbnext->rbnext->resval.rbinary.buf);

    ksx_resbufA* back = api.ConvertToA(wide);
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->resval.rstring, "Stra\xc3\x9f"
                                       "e");
    EXPECT_EQ(api.ConvertToW(static_cast<const ksx_resbufA*>(nullptr)), nullptr);

    // Memory running out half-way hands out nothing.
    standin::odroot::failNextAlloc(3);
    EXPECT_EQ(api.ConvertToW(narrow), nullptr);
    standin::odroot::failNextAlloc(0);

    api.ksx_relrbA(narrow);
    api.ksx_relrbA(back);
    api.ksx_relrbW(wide);
}

TEST_F(LooseApi, StringsLongerThanOnePieceAreCut)
{
    G_ERROR = 0;
    const std::wstring text =
        std::wstring(250, L'a') + std::wstring(250, L'b') + std::wstring(100, L'c');
    resbuf_iW* list = nullptr;
    ASSERT_EQ(api.WriteStringMW(1000, text.c_str(), &list), 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(typesOf(&list->rb), (std::vector<int>{3, 3, 1}));
    EXPECT_EQ(textOf(&list->rb), std::wstring(250, L'a'));
    EXPECT_EQ(textOf(list->rb.rbnext), std::wstring(250, L'b'));
    EXPECT_EQ(textOf(list->rb.rbnext->rbnext), std::wstring(100, L'c'));
    api.ksx_relrbW(&list->rb);

    // Exactly one piece, and an empty text, each make one last item.
    for (const std::wstring& one : {std::wstring(250, L'x'), std::wstring()})
    {
        ASSERT_EQ(api.WriteStringMW(0, one.c_str(), &list), 0);
        EXPECT_EQ(typesOf(&list->rb), (std::vector<int>{1}));
        EXPECT_EQ(textOf(&list->rb), one);
        api.ksx_relrbW(&list->rb);
    }
}

TEST_F(LooseApi, WritersMakeOneItemEach)
{
    G_ERROR = 0;
    resbuf_iW* item = nullptr;
    ASSERT_EQ(api.WriteChunkW(310, nullptr, 0, &item), 0);
    EXPECT_EQ(item->rb.restype, 310);
    ASSERT_EQ(item->rb.resval.rbinary.clen, 1) << "a null chunk writes one zero byte";
    EXPECT_EQ(item->rb.resval.rbinary.buf[0], 0);
    api.ksx_relrbW(&item->rb);

    ASSERT_EQ(api.WriteStringW(1, nullptr, &item), 0);
    EXPECT_EQ(textOf(&item->rb), L"");
    api.ksx_relrbW(&item->rb);

    ASSERT_EQ(api.WriteIntW(70, 70000, &item), 0);
    EXPECT_EQ(item->rb.resval.rint, static_cast<short>(70000)) << "16 bits of the int";
    api.ksx_relrbW(&item->rb);

    ASSERT_EQ(api.WriteRestype(5016, &item), 0);
    EXPECT_EQ(item->rb.restype, 5016);
    EXPECT_EQ(item->rb.rbnext, nullptr);
    api.ksx_relrbW(&item->rb);
}

TEST_F(LooseApi, AFailedWriterFailsTheOthersUntilTheNextConversion)
{
    G_ERROR = 0;
    resbuf_iW* item = nullptr;
    // A text writer that finds no memory leaves the flag alone.
    standin::odroot::failNextAlloc(1);
    EXPECT_EQ(api.WriteStringW(1, L"x", &item), -1);
    EXPECT_EQ(item, nullptr);
    EXPECT_EQ(G_ERROR, 0);

    standin::odroot::failNextAlloc(1);
    EXPECT_EQ(api.WriteDoubleW(40, 1.0, &item), -1);
    EXPECT_EQ(G_ERROR, 1);
    auto* untouched = reinterpret_cast<resbuf_iW*>(0x10);
    item = untouched;
    EXPECT_EQ(api.WriteIntW(70, 1, &item), -1);
    EXPECT_EQ(item, untouched) << "a writer failing at once leaves its output alone";

    // The next conversion starts afresh.
    OdResBufPtr chain = OdResBuf::newRb(40, 2.0);
    ksx_resbufW* list = nullptr;
    EXPECT_EQ(api.GetResBufKSXW(chain, &list, true, true), 5100);
    ASSERT_NE(list, nullptr);
    EXPECT_DOUBLE_EQ(list->resval.rreal, 2.0);
    api.ksx_relrbW(list);
}

// A CAD-library chain from (code, value) pairs given as result buffers.
OdResBufPtr frameListsChain(std::initializer_list<OdResBufPtr> nodes)
{
    OdResBufPtr first;
    OdResBufPtr last;
    for (const OdResBufPtr& node : nodes)
    {
        if (first.isNull())
            first = node;
        else
            last->setNext(node.get());
        last = node;
    }
    return first;
}

TEST_F(DrawingApi, LibraryListsBecomeInterfaceLists)
{
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    OdDbBlockTableRecordPtr space = drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId lineId = space->appendOdDbEntity(line);

    OdResBufPtr owner = OdResBuf::newRb(330);
    owner->setObjectId(lineId);
    OdResBufPtr handle = OdResBuf::newRb(5);
    handle->setHandle(OdDbHandle(OdString(L"2A")));
    OdResBufPtr flag = OdResBuf::newRb(290);
    flag->setBool(true);
    OdResBufPtr small = OdResBuf::newRb(280);
    small->setInt8(9);
    OdResBufPtr chain = frameListsChain(
        {OdResBuf::newRb(0, OdString(L"LINE")), owner, handle,
         OdResBuf::newRb(10, OdGePoint3d(1, 2, 3)), flag, small, OdResBuf::newRb(90, 70000),
         OdResBuf::newRb(1001, OdString(L"APP")), OdResBuf::newRb(1000, OdString(L"data"))});

    ksx_resbufW* list = nullptr;
    ASSERT_EQ(api->GetResBufKSXW(chain, &list, true, true), 5100);
    EXPECT_EQ(typesOf(list), (std::vector<int>{0, 330, 5, 10, 290, 280, 90, -3, 1001, 1000}));
    const ksx_resbufW* node = list;
    EXPECT_EQ(textOf(node), L"LINE");
    node = node->rbnext;
    OdDbObjectId back;
    EXPECT_EQ(CTqAPI::GetObjectId(back, node->resval.rlname), 5100);
    EXPECT_EQ(back, lineId);
    node = node->rbnext;
    EXPECT_EQ(textOf(node), L"2A");
    node = node->rbnext;
    EXPECT_DOUBLE_EQ(node->resval.rpoint[2], 3.0);
    node = node->rbnext;
    EXPECT_EQ(node->resval.rint, 1);
    node = node->rbnext;
    EXPECT_EQ(node->resval.rint, 9);
    node = node->rbnext;
    EXPECT_EQ(node->resval.rlong, 70000);
    api->ksx_relrbW(list);

    // Without extended data the list ends before it; unmarked, no -3 item is added.
    ASSERT_EQ(api->GetResBufKSXW(chain, &list, false, true), 5100);
    EXPECT_EQ(typesOf(list).size(), 7U);
    api->ksx_relrbW(list);
    ASSERT_EQ(api->GetResBufKSXW(chain, &list, true, false), 5100);
    EXPECT_EQ(typesOf(list).back(), 1000);
    EXPECT_EQ(typesOf(list).size(), 9U);
    api->ksx_relrbW(list);

    EXPECT_EQ(api->GetResBufKSXW(OdResBufPtr(), &list, true, true), -5001);
    EXPECT_EQ(list, nullptr);

    // Memory running out half-way hands out nothing rather than a short list.
    standin::odroot::failNextAlloc(9);
    EXPECT_EQ(api->GetResBufKSXW(chain, &list, true, true), -5000);
    EXPECT_EQ(list, nullptr);
}

TEST_F(LooseApi, InterfaceListsBecomeLibraryLists)
{
    const unsigned char bytes[2] = {1, 2};
    ksx_resbufW* list =
        api.ksx_buildlistW(999, L"comment", 290, 3, 280, 300, 310, 2, bytes, 8, L"WALLS", 0);
    OdResBufPtr out;
    ASSERT_EQ(api.GetResBufDDW(list, out, 0), 5100);
    ASSERT_FALSE(out.isNull());
    EXPECT_EQ(out->restype(), 290) << "the comment never reaches the library";
    EXPECT_TRUE(out->getBool());
    OdResBufPtr next = out->next();
    EXPECT_EQ(next->getInt8(), 44) << "an 8-bit integer keeps the low byte of 300";
    next = next->next();
    EXPECT_EQ(next->restype(), 1004) << "chunks go under group code 1004";
    EXPECT_EQ(next->getBinaryChunk().size(), 2U);
    EXPECT_EQ(next->next()->getString(), OdString(L"WALLS"));

    ASSERT_EQ(api.GetResBufDDW(list, out, 1), 5100);
    EXPECT_EQ(out->restype(), 290);
    EXPECT_TRUE(out->next().isNull()) << "a count of 1 does not count the comment";
    api.ksx_relrbW(list);

    for (const short code : {short(5020), short(5011)})
    {
        ksx_resbufW* refused = api.ksx_newrbW(code);
        OdResBufPtr kept = OdResBuf::newRb(5005);
        EXPECT_EQ(api.GetResBufDDW(refused, kept, 0), -5001) << code;
        EXPECT_EQ(kept->restype(), 5005) << "the output is left as it was";
        api.ksx_relrbW(refused);
    }
}

// A chunk node as an add-on may hand it over: its length is trusted only where it is
// one the bytes can have.
TEST_F(LooseApi, AChunkOfNoPositiveLengthBecomesAnEmptyChunk)
{
    unsigned char bytes[2] = {7, 9};
    const struct
    {
        short length;
        unsigned char* buffer;
        std::size_t expected;
    } cases[] = {{2, bytes, 2}, {0, bytes, 0}, {-1, bytes, 0}, {-32768, bytes, 0}, {5, nullptr, 0}};
    for (const auto& c : cases)
    {
        ksx_resbufW node{};
        node.restype = 310;
        node.resval.rbinary.clen = c.length;
        node.resval.rbinary.buf = c.buffer;
        OdResBufPtr out;
        ASSERT_EQ(api.GetResBufDDW(&node, out, 0), 5100) << c.length;
        ASSERT_FALSE(out.isNull());
        EXPECT_EQ(out->getBinaryChunk().size(), c.expected) << c.length;
    }
}

TEST_F(LooseApi, TheTypeItemBecomesTheNameItem)
{
    ksx_resbufW* list = api.ksx_buildlistW(5020, L"LINE", 8, L"0", 0);
    const unsigned long name[2] = {0x1000UL, 0x2000UL};
    ASSERT_EQ(api.ReplaceDXFName(list, name), 5100);
    EXPECT_EQ(typesOf(list), (std::vector<int>{-1, 8}));
    EXPECT_EQ(list->resval.rlname[0], 0x1000UL);
    EXPECT_EQ(list->resval.rlname[1], 0x2000UL);
    EXPECT_EQ(api.ReplaceDXFName(list, name), -5001) << "no group-0 item any more";
    api.ksx_relrbW(list);
}

TEST_F(DrawingApi, NarrowTwoDimensionalPointsTakeTheObjectsOwnElevation)
{
    drawing->setELEVATION(4.5);
    const double point[3] = {1.0, 2.0, 99.0};
    ksx_resbufA* list = api->ksx_buildlistA(5002, point, 0);
    ASSERT_NE(list, nullptr);
    double z = 0.0;
    std::memcpy(&z, reinterpret_cast<const char*>(&list->resval) + 16, sizeof(z));
    EXPECT_DOUBLE_EQ(z, 4.5);
    api->ksx_relrbA(list);
}

TEST_F(DrawingApi, OnlyNamesOfOpenDrawingsConvertBack)
{
    const OdDbObjectId layerZero = drawing->getLayerZeroId();
    ksx_name name;
    CTqAPI::GetADSName(layerZero, name);
    OdDbObjectId id;
    EXPECT_EQ(CTqAPI::GetObjectId(id, name), 5100);
    EXPECT_EQ(id, layerZero);

    const ksx_name forged = {0xdeadbeefUL, 0UL};
    const ksx_name wrongDrawing = {name[0], name[1] + 8};
    const ksx_name foreignRecord = {name[0] + 8, name[1]};
    for (const unsigned long* bad : {forged, wrongDrawing, foreignRecord})
    {
        EXPECT_EQ(CTqAPI::GetObjectId(id, bad), -5001);
        EXPECT_TRUE(id.isNull());
    }

    // A drawing that is gone takes its names with it.
    ksx_name stale;
    {
        OdDbDatabasePtr other = OdRxObjectImpl<OdDbDatabase>::createObject();
        other->initialize();
        CTqAPI::GetADSName(other->getLayerZeroId(), stale);
        EXPECT_EQ(CTqAPI::GetObjectId(id, stale), 5100);
    }
    EXPECT_EQ(CTqAPI::GetObjectId(id, stale), -5001);
    EXPECT_TRUE(id.isNull());
}

TEST_F(DrawingApi, ErrnoOfOneOperationIsZeroedByTheNext)
{
    EXPECT_EQ(api->ksx_buildlistW(5011, 1, 0), nullptr);
    EXPECT_EQ(drawing->getERRNO(), 13);
    // The narrow form that only forwards leaves the zeroing to the wide one.
    EXPECT_EQ(api->ksx_promptA("x"), 5100);
    EXPECT_EQ(drawing->getERRNO(), 0);

    EXPECT_EQ(api->ksx_buildlistA(5011, 1, 0), nullptr);
    EXPECT_EQ(drawing->getERRNO(), 13);
    api->ksx_free(nullptr);
    EXPECT_EQ(drawing->getERRNO(), 0);
}

TEST_F(DrawingApi, AnUnboundObjectNeedsNoDrawingAndTouchesNone)
{
    api->setERRNO(52);
    api->SetDatabase(nullptr);
    ksx_resbufW result{};
    EXPECT_EQ(api->ksx_getvarW(L"OSMODE", &result), -5001);
    EXPECT_EQ(api->GetTqDatabase(), nullptr);
    EXPECT_EQ(drawing->getERRNO(), 52) << "no drawing, so ERRNO stays as it was";
    api->SetDatabase(document);
    EXPECT_EQ(static_cast<CTqAPI*>(api)->GetTqDatabase(), drawing);
    EXPECT_EQ(document->GetTqAPI(), api) << "the document hands out its own object";
}

TEST_F(DrawingApi, ChangesOfOneEvaluationAreUndoneTogether)
{
    CTqVariableImpl::Initialize();
    auto* wrapper = dynamic_cast<CKSXWrapper*>(api);
    ASSERT_NE(wrapper, nullptr);
    drawing->clearUndo();
    const double elevation = drawing->getELEVATION();
    const short pdmode = drawing->getPDMODE();

    ksx_resbufW value{};
    value.restype = 5001;
    value.resval.rreal = elevation + 1.0;
    wrapper->BeginLISP();
    EXPECT_EQ(api->ksx_setvarW(L"ELEVATION", &value), 5100);
    EXPECT_TRUE(wrapper->IsUndoStarted());
    value.restype = 5003;
    value.resval.rint = static_cast<short>(pdmode ^ 1);
    EXPECT_EQ(api->ksx_setvarW(L"PDMODE", &value), 5100);
    wrapper->EndLISP();
    EXPECT_FALSE(wrapper->IsUndoStarted());

    drawing->undo();
    EXPECT_DOUBLE_EQ(drawing->getELEVATION(), elevation);
    EXPECT_EQ(drawing->getPDMODE(), pdmode);

    // Setting a variable to its own value opens no record.
    wrapper->BeginLISP();
    value.resval.rint = pdmode;
    EXPECT_EQ(api->ksx_setvarW(L"PDMODE", &value), 5100);
    EXPECT_FALSE(wrapper->IsUndoStarted());
}

// A colour variable of the test's own, answering the packed colour it holds.
OdUInt32 g_frameListsColour = 0;

OdResBufPtr frameListsColourGet(const OdDbDatabase*)
{
    return OdResBuf::newRb(5011, static_cast<OdInt64>(g_frameListsColour));
}

// What the test variable's set and mapping functions were given.
std::vector<std::wstring> g_frameListsMapped;
int g_frameListsSets = 0;

void frameListsColourSet(OdDbDatabase*, const OdResBuf* value)
{
    ++g_frameListsSets;
    g_frameListsColour = static_cast<OdUInt32>(value->getInt64());
}

void frameListsColourMap(OdDbDatabase*, OdResBuf* value, int direction)
{
    if (direction == 1 && value->restype() == 5005)
    {
        g_frameListsMapped.push_back(value->getString().c_str());
        // The library takes the colour's text back as a packed colour.
        OdCmColor colour;
        colour.setColorIndex(static_cast<OdInt16>(std::stoi(value->getString().c_str())));
        value->setRestype(5011);
        value->setInt64(colour.color());
    }
}

TEST_F(DrawingApi, AColourIndexIsSetAsTheColoursText)
{
    OdRxDictionaryPtr dictionary =
        OdRxDictionary::cast(odrxSysRegistry()->getAt(OdString(L"ODDB_SYSVARDICT")).get());
    OdSysVarInfoPtr entry = OdRxObjectImpl<OdSysVarInfo>::createObject();
    entry->getFn = &frameListsColourGet;
    entry->setFn = &frameListsColourSet;
    entry->mapTypeFn = &frameListsColourMap;
    dictionary->putAt(OdString(L"TQFRAMECOLOUR"), entry.get());
    g_frameListsColour = OdCmColor(OdCmEntityColor::kByLayer).color();
    g_frameListsMapped.clear();
    g_frameListsSets = 0;

    ksx_resbufW value{};
    value.restype = 5003;
    value.resval.rint = 5;
    EXPECT_EQ(api->ksx_setvarW(L"TqFrameColour", &value), 5100);
    EXPECT_EQ(g_frameListsMapped, (std::vector<std::wstring>{L"5"}));
    EXPECT_EQ(g_frameListsSets, 1);
    ksx_resbufW result{};
    ASSERT_EQ(api->ksx_getvarW(L"TQFRAMECOLOUR", &result), 5100);
    EXPECT_EQ(result.restype, 5003);
    EXPECT_EQ(result.resval.rint, 5);
    dictionary->remove(OdString(L"TQFRAMECOLOUR"));
}

TEST_F(DrawingApi, ColourVariablesReadByMethod)
{
    OdRxDictionaryPtr dictionary =
        OdRxDictionary::cast(odrxSysRegistry()->getAt(OdString(L"ODDB_SYSVARDICT")).get());
    ASSERT_FALSE(dictionary.isNull());
    OdSysVarInfoPtr entry = OdRxObjectImpl<OdSysVarInfo>::createObject();
    entry->getFn = &frameListsColourGet;
    dictionary->putAt(OdString(L"TQFRAMECOLOUR"), entry.get());

    OdCmColor trueColour;
    trueColour.setRGB(10, 20, 30);
    OdCmColor index;
    index.setColorIndex(1);
    const struct
    {
        OdUInt32 packed;
        short type;
        int value;
    } cases[] = {
        {OdCmColor(OdCmEntityColor::kByLayer).color(), 5003, 256},
        {OdCmColor(OdCmEntityColor::kByBlock).color(), 5003, 0},
        {index.color(), 5003, 1},
        {trueColour.color(), 5010, static_cast<int>(trueColour.color())},
    };
    for (const auto& c : cases)
    {
        g_frameListsColour = c.packed;
        ksx_resbufW result{};
        ASSERT_EQ(api->ksx_getvarW(L"tqframecolour", &result), 5100);
        EXPECT_EQ(result.restype, c.type);
        EXPECT_EQ(c.type == 5003 ? result.resval.rint : result.resval.rlong, c.value);
    }
    g_frameListsColour = OdCmColor(OdCmEntityColor::kNone).color();
    ksx_resbufW result{};
    EXPECT_EQ(api->ksx_getvarW(L"TQFRAMECOLOUR", &result), -5001);

    // The narrow form fills the caller's narrow node.
    g_frameListsColour = index.color();
    ksx_resbufA narrow{};
    EXPECT_EQ(api->ksx_getvarA("TqFrameColour", &narrow), 5100);
    EXPECT_EQ(narrow.restype, 5003);
    EXPECT_EQ(narrow.resval.rint, 1);
    dictionary->remove(OdString(L"TQFRAMECOLOUR"));
}

TEST_F(DrawingApi, NarrowVariablesUseTheFirstNodeOnly)
{
    CTqVariableImpl::Initialize();
    ksx_resbufA* list = api->ksx_buildlistA(5003, 3, 5003, 99, 0);
    EXPECT_EQ(api->ksx_setvarA("pdmode", list), 5100);
    EXPECT_EQ(drawing->getPDMODE(), 3);
    api->ksx_relrbA(list);

    ksx_resbufA name{};
    EXPECT_EQ(api->ksx_getvarA("clayer", &name), 5100);
    EXPECT_EQ(name.restype, 5005);
    EXPECT_STREQ(name.resval.rstring, "0");
    api->ksx_strfreeA(name.resval.rstring);
    EXPECT_EQ(api->ksx_getvarA(nullptr, &name), -5001);
}

} // namespace
