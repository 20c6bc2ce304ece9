// Result buffers of the C-level interface: the value kind of each code, building,
// copying, extending and releasing chains, and what happens when memory runs out.

#include "ApiTestSupport.h"

#include <cstring>
#include <cwchar>
#include <functional>

namespace
{
using apitest::DrawingApi;
using apitest::internal;
using apitest::LooseApi;
using apitest::textOf;
using apitest::typesOf;

// Builds, copies, extends and releases result-buffer chains through CTqAPIImpl and checks the
// values, links and statuses that come back. ksx_buildlistW takes codes, each followed by its
// value if it has one, up to a closing 0, and the nodes of one build share a header that counts
// them. Each node also has a holder count, and a release passes over nodes that are held. LooseApi
// tests run without a drawing; DrawingApi tests need one for ERRNO and ELEVATION. The last tests
// make a chosen allocation fail, and check what each operation reports and leaves behind.
TEST_F(LooseApi, GroupCodesMapToTheirValueKinds)
{
    // Codes paired with themselves, such as 80, 428 and 5011, come back unchanged. 1080 does not:
    // it comes back as 80, while its neighbours 1070 and 1071 map to value kinds.
    const struct
    {
        int code;
        int kind;
    } cases[] = {
        {8, 5005},    {10, 5009},   {38, 5001},   {50, 5004},   {62, 5003},   {90, 5010},
        {310, 5022},  {330, 5006},  {340, 5006},  {999, 5005},  {1000, 5005}, {1004, 5022},
        {1010, 5009}, {1040, 5001}, {1070, 5003}, {1071, 5010}, {-1, 5006},   {-2, 5006},
        {-3, -3},     {-4, 5005},   {-5, 5005},   {-10, 5005},  {80, 80},     {5005, 5005},
        {5011, 5011}, {0, 5005},    {100, 5005},  {210, 5009},  {360, 5006},  {1002, 5005},
        {2000, 5005}, {428, 428},   {480, 480},   {1080, 80},
    };
    for (const auto& c : cases)
        EXPECT_EQ(api.ksx_norm_dxfcode(c.code), c.kind) << "code " << c.code;
}

TEST_F(LooseApi, MemoryComesFromTheLibraryHeap)
{
    // A size of zero yields null, and both release functions accept null.
    EXPECT_EQ(api.ksx_malloc(0), nullptr);
    api.ksx_free(nullptr);
    api.ksx_strfreeW(nullptr);
    wchar_t* text = api.ksx_strmallocW(5);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text[0], 0);
    std::wcscpy(text, L"12345"); // room for five characters and the terminator
    api.ksx_strfreeW(text);

    // A non-null start value, never dereferenced, shows that the call itself writes null into the
    // output.
    wchar_t* copy = reinterpret_cast<wchar_t*>(1);
    // A null source counts as success with a null copy, unlike ksx_copyresbufW, which reports
    // -5001 for a null list.
    EXPECT_EQ(api.string_duplicateW(nullptr, &copy), 5100);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(api.string_duplicateW(L"abc", &copy), 5100);
    EXPECT_STREQ(copy, L"abc");
    api.ksx_strfreeW(copy);
}

TEST_F(LooseApi, BuildlistMakesTheNodesInOrder)
{
    const double point[3] = {1.0, 2.0, 3.0};
    const unsigned long name[2] = {0x1234UL, 0UL};
    const unsigned char bytes[3] = {7, 8, 9};
    // Most codes take one argument, but 5022 takes a length and then the bytes, and 5016 and 5017
    // take none. A wrong number of arguments would shift every code after it. 70000 does not fit
    // in 16 bits, so it also shows that code 90 keeps a long value.
    ksx_resbufW* list = api.ksx_buildlistW(5005, L"abc", 5003, 7, 8, L"WALLS", 10, point, -1, name,
                                           90, 70000, 40, 2.5, 5022, 3, bytes, 5016, 5017, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(typesOf(list), (std::vector<int>{5005, 5003, 8, 10, -1, 90, 40, 5022, 5016, 5017}));
    const ksx_resbufW* node = list;
    EXPECT_EQ(textOf(node), L"abc");
    node = node->rbnext;
    EXPECT_EQ(node->resval.rint, 7);
    node = node->rbnext;
    EXPECT_EQ(textOf(node), L"WALLS");
    node = node->rbnext;
    EXPECT_EQ(std::memcmp(node->resval.rpoint, point, sizeof(point)), 0);
    node = node->rbnext;
    EXPECT_EQ(node->resval.rlname[0], 0x1234UL);
    node = node->rbnext;
    EXPECT_EQ(node->resval.rlong, 70000);
    node = node->rbnext;
    EXPECT_DOUBLE_EQ(node->resval.rreal, 2.5);
    node = node->rbnext;
    ASSERT_EQ(node->resval.rbinary.clen, 3);
    EXPECT_EQ(std::memcmp(node->resval.rbinary.buf, bytes, 3), 0);
    // A zero byte follows the data but is not counted: clen stays 3 while buf[3] can be read.
    EXPECT_EQ(node->resval.rbinary.buf[3], 0);
    // The nodes of one build share one header.
    EXPECT_EQ(internal(list)->header->count, 10u);
    EXPECT_EQ(api.ksx_relrbW(list), 5100);
}

TEST_F(LooseApi, BuildlistSpecialCodes)
{
    // The closing 0 makes it impossible to ask for a type item by its own code, so 5020 stands in
    // for it and the node comes out as restype 0.
    ksx_resbufW* line = api.ksx_buildlistW(5020, L"LINE", 0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(typesOf(line), std::vector<int>{0});
    EXPECT_EQ(textOf(line), L"LINE");
    api.ksx_relrbW(line);

    // A code without a value and the end marker alone: the variadic form, not the
    // argument-list one with a null list.
    ksx_resbufW* truth = api.ksx_buildlistW(5021, 0);
    ASSERT_NE(truth, nullptr);
    EXPECT_EQ(typesOf(truth), std::vector<int>{5021});
    api.ksx_relrbW(truth);

    EXPECT_EQ(api.ksx_buildlistW(0), nullptr);
    // 5011 has no value kind that can be built, so the list is refused; an empty list gives null
    // as well.
    EXPECT_EQ(api.ksx_buildlistW(5011, 3, 0), nullptr);
}

TEST_F(DrawingApi, BuildlistOfAnUnknownKindSetsErrno13)
{
    // The first item is valid, yet the caller gets nothing: one unknown code fails the whole list,
    // not just its own node.
    EXPECT_EQ(api->ksx_buildlistW(5005, L"kept", 5011, 3, 0), nullptr);
    EXPECT_EQ(drawing->getERRNO(), 13);
    // The next operation zeroes it again.
    api->ksx_norm_dxfcode(8);
    EXPECT_EQ(drawing->getERRNO(), 0);
}

TEST_F(DrawingApi, TwoDimensionalPointsTakeTheActiveDrawingsElevation)
{
    drawing->setELEVATION(4.5);
    const double point[3] = {1.0, 2.0, 99.0};
    // The same three numbers go in under both codes. 5002 drops the 99 and takes z = 4.5 from the
    // drawing, while 10 keeps 99.
    ksx_resbufW* list = api->ksx_buildlistW(5002, point, 10, point, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->restype, 5002);
    EXPECT_DOUBLE_EQ(list->resval.rpoint[0], 1.0);
    EXPECT_DOUBLE_EQ(list->resval.rpoint[2], 4.5);
    EXPECT_DOUBLE_EQ(list->rbnext->resval.rpoint[2], 99.0);
    api->ksx_relrbW(list);
}

TEST_F(LooseApi, TwoDimensionalPointsWithoutADrawingLieAtZero)
{
    const double point[3] = {1.0, 2.0, 99.0};
    ksx_resbufW* list = api.ksx_buildlistW(5002, point, 0);
    ASSERT_NE(list, nullptr);
    // With no drawing to ask for an elevation z becomes 0; the 99 passed in is still ignored.
    EXPECT_DOUBLE_EQ(list->resval.rpoint[2], 0.0);
    api.ksx_relrbW(list);
}

TEST_F(LooseApi, ReleaseSparesHeldNodesAndTheirOrder)
{
    ksx_resbufW* list = api.ksx_buildlistW(1, L"a", 2, L"b", 3, L"c", 4, L"d", 0);
    ASSERT_NE(list, nullptr);
    ksx_resbufW* b = list->rbnext;
    ksx_resbufW* c = b->rbnext;
    // The holders are set by hand on the two middle nodes, so the release has to take away both
    // ends and close the chain over them.
    internal(b)->holders = 1;
    internal(c)->holders = 1;
    EXPECT_EQ(api.ksx_relrbW(list), 5100);
    // b and c stay, linked to each other; c ends the kept chain.
    EXPECT_EQ(textOf(b), L"b");
    EXPECT_EQ(b->rbnext, c);
    EXPECT_EQ(c->rbnext, nullptr);
    // The header lives on with the kept nodes and its count drops from 4 to 2.
    EXPECT_EQ(internal(b)->header->count, 2u);

    // Appending to the kept part links after its real end, never after a freed node.
    resbuf_iW* kept = internal(b);
    // The append finds the end through the header. Had the release left it pointing at the freed
    // d, the new node would be written behind freed memory instead of behind c.
    EXPECT_EQ(api.ksxi_resbuf_addW(&kept, 5, L"e", 0), 0);
    ASSERT_NE(c->rbnext, nullptr);
    EXPECT_EQ(textOf(c->rbnext), L"e");

    // Once nothing is held, one release from b frees b, c and the added e.
    internal(b)->holders = 0;
    internal(c)->holders = 0;
    api.ksx_relrbW(b);
    EXPECT_EQ(api.ksx_relrbW(nullptr), 5100);
}

TEST_F(LooseApi, CopyIsDeep)
{
    const unsigned char bytes[3] = {1, 2, 3};
    // The first 5022 item has length 0 although a buffer is passed. Its copy must have a null buf,
    // not an empty allocation.
    ksx_resbufW* list = api.ksx_buildlistW(8, L"0", 5022, 0, bytes, 5022, 3, bytes, 62, 5, 0);
    ASSERT_NE(list, nullptr);
    ksx_resbufW* copy = reinterpret_cast<ksx_resbufW*>(1);
    ASSERT_EQ(api.ksx_copyresbufW(list, &copy), 5100);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(typesOf(copy), typesOf(list));
    EXPECT_EQ(textOf(copy), L"0");
    // Texts and binary chunks are compared by address as well as by content. A shared buffer would
    // be freed with the source and leave the copy dangling.
    EXPECT_NE(copy->resval.rstring, list->resval.rstring);
    const ksx_resbufW* empty = copy->rbnext;
    EXPECT_EQ(empty->resval.rbinary.clen, 0);
    EXPECT_EQ(empty->resval.rbinary.buf, nullptr);
    const ksx_resbufW* chunk = empty->rbnext;
    ASSERT_EQ(chunk->resval.rbinary.clen, 3);
    EXPECT_NE(chunk->resval.rbinary.buf, list->rbnext->rbnext->resval.rbinary.buf);
    EXPECT_EQ(std::memcmp(chunk->resval.rbinary.buf, bytes, 3), 0);
    EXPECT_EQ(chunk->rbnext->resval.rint, 5);
    api.ksx_relrbW(list);
    // The copy outlives its source.
    EXPECT_EQ(textOf(copy), L"0");
    api.ksx_relrbW(copy);

    // copy still holds the address of the chain released just above, so the null afterwards shows
    // that the output is cleared even when the call fails.
    EXPECT_EQ(api.ksx_copyresbufW(nullptr, &copy), -5001);
    EXPECT_EQ(copy, nullptr);
}

TEST_F(LooseApi, AddAndRemoveNodesInPlace)
{
    ksx_resbufW* list = api.ksx_buildlistW(1, L"a", 2, L"b", 3, L"c", 0);
    ASSERT_NE(list, nullptr);
    ksx_u_valW value{};
    value.rint = 42;
    // The new node goes right behind the node passed in, not at the end: 1, 2, 3 becomes 1, 70, 2,
    // 3.
    EXPECT_EQ(api.AddResBuf(list, 70, value), 5100);
    EXPECT_EQ(typesOf(list), (std::vector<int>{1, 70, 2, 3}));
    EXPECT_EQ(list->rbnext->resval.rint, 42);
    EXPECT_EQ(api.AddResBuf(nullptr, 70, value), -5001);

    EXPECT_EQ(api.RemoveResBuf(list, 2), 5100);
    EXPECT_EQ(typesOf(list), (std::vector<int>{1, 70, 3}));
    // A code that is not in the chain is no error; the chain stays as it was.
    EXPECT_EQ(api.RemoveResBuf(list, 99), 5100);
    EXPECT_EQ(typesOf(list), (std::vector<int>{1, 70, 3}));
    // The first node: the head moves to the second.
    ksx_resbufW* second = list->rbnext;
    // The head is passed by reference, because removing the first node would otherwise leave the
    // caller with a freed pointer.
    EXPECT_EQ(api.RemoveResBuf(list, 1), 5100);
    EXPECT_EQ(list, second);
    EXPECT_EQ(typesOf(list), (std::vector<int>{70, 3}));
    // Removing the last node leaves a chain that still appends at its real end.
    EXPECT_EQ(api.RemoveResBuf(list, 3), 5100);
    resbuf_iW* head = internal(list);
    EXPECT_EQ(api.ksxi_resbuf_addW(&head, 4, L"d", 0), 0);
    EXPECT_EQ(typesOf(list), (std::vector<int>{70, 4}));
    api.ksx_relrbW(list);
}

TEST_F(LooseApi, AppendStringInsertsAfterTheNode)
{
    ksx_resbufW* list = api.ksx_buildlistW(1, L"a", 2, L"b", 0);
    ASSERT_NE(list, nullptr);
    // The return value is the node passed in, not the new one, so the caller keeps its place in
    // the chain.
    EXPECT_EQ(api.appendStringToBuf(CTqString(L"new"), list), list);
    EXPECT_EQ(typesOf(list), (std::vector<int>{1, 5005, 2}));
    EXPECT_EQ(textOf(list->rbnext), L"new");
    EXPECT_EQ(api.appendStringToBuf(CTqString(L"x"), nullptr), nullptr);
    api.ksx_relrbW(list);
}

TEST_F(LooseApi, NewNodeHeadsAChainOfItsOwn)
{
    ksx_resbufW* node = api.ksx_newrbW(5001);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->restype, 5001);
    EXPECT_EQ(node->rbnext, nullptr);
    EXPECT_DOUBLE_EQ(node->resval.rreal, 0.0);
    // A single node has a header too, which names it as first, so it can be extended and released
    // like a built chain.
    EXPECT_EQ(internal(node)->header->count, 1u);
    EXPECT_EQ(internal(node)->header->first, internal(node));
    EXPECT_EQ(internal(node)->holders, 0);
    api.ksx_relrbW(node);
}

// The n-th allocation of each operation fails: each reports it its own way and hands
// out nothing half-made.
TEST_F(LooseApi, RunningOutOfMemory)
{
    const wchar_t* text = L"abc";
    const struct
    {
        const char* what;
        // Counted from the start of the operation. For ksx_buildlistW with a text and a number, 1
        // is the header, 2 the first node, 3 its text and 4 the second node.
        int failAt;
        // Returns true when the operation reported the failure in its own way: null, a negative
        // status, or a cleared output.
        std::function<bool(CTqAPIImpl&)> failed;
    } cases[] = {
        {"newrb header", 1, [](CTqAPIImpl& a) { return a.ksx_newrbW(5003) == nullptr; }},
        {"newrb node", 2, [](CTqAPIImpl& a) { return a.ksx_newrbW(5003) == nullptr; }},
        {"malloc", 1, [](CTqAPIImpl& a) { return a.ksx_malloc(8) == nullptr; }},
        {"strmalloc", 1, [](CTqAPIImpl& a) { return a.ksx_strmallocW(3) == nullptr; }},
        {"duplicate", 1, [text](CTqAPIImpl& a) { return a.string_duplicateW(text) == nullptr; }},
        {"duplicate out", 1,
         [text](CTqAPIImpl& a)
         {
             wchar_t* out = nullptr;
             return a.string_duplicateW(text, &out) == -5001 && out == nullptr;
         }},
        {"buildlist text", 3,
         [](CTqAPIImpl& a) { return a.ksx_buildlistW(5005, L"abc", 5003, 7, 0) == nullptr; }},
        {"buildlist second node", 4,
         [](CTqAPIImpl& a) { return a.ksx_buildlistW(5005, L"abc", 5003, 7, 0) == nullptr; }},
        {"add text", 3,
         [](CTqAPIImpl& a)
         {
             resbuf_iW* list = nullptr;
             const bool failed = a.ksxi_resbuf_addW(&list, 8, L"abc", 0) == -1;
             // The node is made and linked; only its text is missing.
             const bool kept = list != nullptr && list->rb.resval.rstring == nullptr;
             // The node without its text still belongs to the caller and is released here.
             a.ksx_relrbW(&list->rb);
             return failed && kept;
         }},
        {"AddResBuf", 1,
         [](CTqAPIImpl& a)
         {
             // The anchor lives on the stack and is never released. It only shows that a failed
             // insertion leaves the node before it unlinked.
             ksx_resbufW anchor{};
             return a.AddResBuf(&anchor, 1, ksx_u_valW{}) == -5001 && anchor.rbnext == nullptr;
         }},
    };
    for (const auto& c : cases)
    {
        standin::odroot::failNextAlloc(c.failAt);
        EXPECT_TRUE(c.failed(api)) << c.what;
        // Switches the failure off again, so that a count not used up cannot reach the next case.
        standin::odroot::failNextAlloc(0);
    }
}

TEST_F(LooseApi, CopyRunningOutOfMemoryHandsOutNothing)
{
    ksx_resbufW* list = api.ksx_buildlistW(8, L"0", 62, 5, 0);
    ASSERT_NE(list, nullptr);
    // The copy makes at least five allocations for these two items, as a failure at the fifth is
    // still reported. Failing each in turn covers stops with nothing made and with part of the
    // chain done.
    for (int failAt : {1, 2, 3, 4, 5})
    {
        ksx_resbufW* copy = reinterpret_cast<ksx_resbufW*>(1);
        // Set after the source list is built, so only the copy's own allocations are counted.
        standin::odroot::failNextAlloc(failAt);
        // -5000 sets running out of memory apart from the -5001 given for a null source.
        EXPECT_EQ(api.ksx_copyresbufW(list, &copy), -5000) << failAt;
        EXPECT_EQ(copy, nullptr);
        standin::odroot::failNextAlloc(0);
    }
    api.ksx_relrbW(list);
}

} // namespace
