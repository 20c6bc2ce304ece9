// The result-buffer filer: its run-time class, the reading protocol over a chain, the
// writers, and an entity's DXF output and input through it.

#include "ApiTestSupport.h"

#include <Tq/CTqAPI.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdGe/OdGeScale3d.h>
#include <OdRoot/OdError.h>

#include <cstring>

namespace
{
using apitest::textOf;
using apitest::typesOf;

// The fixture owns one result-buffer chain per test, and filers only work on it. A list given to
// reader, or taken from a writer with keep, is released in TearDown; a second one would replace
// the pointer and the first would no longer be freed.
class BagFiler : public apitest::DrawingApi
{
protected:
    void TearDown() override
    {
        // The chain is released before the base fixture is torn down, because the interface that
        // frees it comes from there. Tests that build no chain leave the pointer null.
        if (chain != nullptr)
            api->ksx_relrbW(chain);
        apitest::DrawingApi::TearDown();
    }

    // A filer reading chain (which the test keeps and frees).
    CTqBagFilerImplPtr reader(ksx_resbufW* list)
    {
        // The list is stored before the filer is made, so TearDown frees it however the test ends.
        chain = list;
        CTqBagFilerImplPtr filer = CTqBagFilerImpl::createObject();
        filer->init(document->GetDatabase(), OdDb::kDHL_1027, list);
        return filer;
    }
    // A filer writing a new chain, freed by the fixture.
    CTqBagFilerImplPtr writer()
    {
        CTqBagFilerImplPtr filer = CTqBagFilerImpl::createObject();
        // A null list means there is no chain yet; the first successful write creates its head.
        filer->init(document->GetDatabase(), OdDb::kDHL_1027, nullptr);
        return filer;
    }
    // Call this after writing. Before the first item the filer has no head to hand over, and
    // without the call TearDown knows nothing of the chain.
    void keep(const CTqBagFilerImplPtr& filer) { chain = filer->getResBuf(); }

    OdDbObjectId addLine()
    {
        // The space is opened for writing because the line is appended to it. The coordinates all
        // differ, so the round trip below would notice swapped ones.
        OdSmartPtr<OdDbBlockTableRecord> space = OdDbBlockTableRecord::cast(
            document->GetDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
        OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
        line->setDatabaseDefaults(document->GetDatabase());
        line->setStartPoint(OdGePoint3d(1, 2, 3));
        line->setEndPoint(OdGePoint3d(4, 5, 6));
        line->setColorIndex(3);
        return space->appendOdDbEntity(line.get());
    }

    ksx_resbufW* chain = nullptr;
};

// Runs the action and returns the code of the OdError it throws, or 0 if it throws nothing. Other
// exceptions pass through. Taking a plain function pointer allows static methods and lambdas
// without captures.
int errorCodeOf(void (*action)())
{
    try
    {
        action();
    }
    catch (const OdError& error)
    {
        return int(error.code());
    }
    return 0;
}

TEST_F(BagFiler, ClassRegistrationAndCreation)
{
    ASSERT_NE(CTqBagFilerImpl::desc(), nullptr);
    EXPECT_EQ(CTqBagFilerImpl::desc()->name(), OdString(L"CTqBagFilerImpl"));
    EXPECT_EQ(CTqBagFilerImpl::desc()->myParent(), CTqBagFiler::desc());
    CTqBagFilerImplPtr filer = CTqBagFilerImpl::createObject();
    ASSERT_FALSE(filer.isNull());
    EXPECT_EQ(filer->isA(), CTqBagFilerImpl::desc());
    EXPECT_FALSE(OdDbDxfFiler::cast(filer.get()).isNull());
    EXPECT_EQ(filer->filerType(), OdDbFiler::kBagFiler);
    EXPECT_EQ(filer->precision(), -1);
    EXPECT_EQ(filer->dwgVersion(), OdDb::kDHL_1027);
    EXPECT_EQ(filer->getResBuf(), nullptr);
    EXPECT_FALSE(filer->includesDefaultValues());

    // Registering a class that is already registered throws 313. Once it is unregistered the
    // descriptor is null, and both creating a filer and unregistering again throw 254.
    EXPECT_EQ(errorCodeOf(&CTqBagFilerImpl::rxInit), 313);
    CTqBagFilerImpl::rxUninit();
    EXPECT_EQ(CTqBagFilerImpl::desc(), nullptr);
    EXPECT_EQ(errorCodeOf([] { CTqBagFilerImpl::createObject(); }), 254);
    EXPECT_EQ(errorCodeOf(&CTqBagFilerImpl::rxUninit), 254);
    // The registration is shared by the whole process, so it has to be restored here, or later
    // tests could not create a filer.
    CTqBagFilerImpl::rxInit();
    EXPECT_NE(CTqBagFilerImpl::desc(), nullptr);
}

TEST_F(BagFiler, InitBindsDrawingVersionAndChain)
{
    CTqBagFilerImplPtr filer = reader(api->ksx_buildlistW(5020, L"LINE", 8, L"0", 0));
    // A second init on the same filer rebinds it: the version changes from kDHL_1027 to kDHL_1014
    // and reading stands at the head of the chain.
    filer->init(document->GetDatabase(), OdDb::kDHL_1014, chain);
    EXPECT_EQ(filer->database(), document->GetDatabase());
    EXPECT_EQ(filer->dwgVersion(), OdDb::kDHL_1014);
    filer->setIncludesDefaultValues(true);
    EXPECT_TRUE(filer->includesDefaultValues());
    EXPECT_EQ(filer->getResBuf(), chain);
    EXPECT_EQ(filer->getCurrentResBuf(), chain);

    // A type item first: the object ends there, and one nextItem consumes it.
    EXPECT_TRUE(filer->atEndOfObject());
    EXPECT_EQ(filer->nextItem(), 0);
    EXPECT_EQ(filer->rdString(), OdString(L"LINE"));
    EXPECT_FALSE(filer->atEndOfObject());
    // Once the type item has been read, the current group is already that of the item that
    // follows, 8.
    EXPECT_EQ(filer->currentGroupCode(), 8);
}

TEST_F(BagFiler, ReadingRunsOffTheEnd)
{
    CTqBagFilerImplPtr filer = reader(api->ksx_buildlistW(8, L"0", 62, 1, 0));
    EXPECT_EQ(filer->nextItem(), 8);
    EXPECT_EQ(filer->nextItem(), 62);
    EXPECT_EQ(filer->rdInt16(), 1);
    // The end is reported as -9999 and stays that way on repeated calls, so a reading loop can
    // rely on it to stop.
    EXPECT_EQ(filer->nextItem(), -9999);
    EXPECT_TRUE(filer->atEOF());
    EXPECT_TRUE(filer->atEndOfObject());
    EXPECT_FALSE(filer->atExtendedData());
    EXPECT_FALSE(filer->atSubclassData(OdString(L"AcDbEntity")));
    EXPECT_EQ(filer->nextItem(), -9999);
    // Readers past the end give empty values.
    EXPECT_EQ(filer->rdString(), OdString());
    EXPECT_DOUBLE_EQ(filer->rdDouble(), 0.0);
}

TEST_F(BagFiler, EndOfSectionMarkers)
{
    // A filer counts as at its end at a section marker too, not just when the chain runs out:
    // groups 0, 100 and 1001 all answer true. The two narrower questions tell them apart, since
    // only 0 ends the object and only 1001 starts extended data.
    const struct
    {
        int code;
        bool atEOF;
        bool atEnd;
        bool atXData;
    } cases[] = {
        {0, true, true, false},   {100, true, false, false},   {1001, true, false, true},
        {8, false, false, false}, {1000, false, false, false},
    };
    for (const auto& c : cases)
    {
        // Group 0 is built through 5020, since 0 ends the argument list.
        ksx_resbufW* list = api->ksx_buildlistW(c.code == 0 ? 5020 : c.code, L"x", 0);
        // Each row has its own list, freed at the end of the loop body, so neither the fixture's
        // chain nor reader is used.
        CTqBagFilerImplPtr filer = CTqBagFilerImpl::createObject();
        filer->init(nullptr, OdDb::kDHL_1027, list);
        EXPECT_EQ(filer->atEOF(), c.atEOF) << c.code;
        EXPECT_EQ(filer->atEndOfObject(), c.atEnd) << c.code;
        EXPECT_EQ(filer->atExtendedData(), c.atXData) << c.code;
        // Asking consumes nothing.
        EXPECT_EQ(filer->nextItem(), c.code);
        api->ksx_relrbW(list);
    }
}

TEST_F(BagFiler, PushBackAndSubclassMarkers)
{
    CTqBagFilerImplPtr filer =
        reader(api->ksx_buildlistW(100, L"AcDbEntity", 100, L"AcDbLine", 10, nullptr, 0));
    // The class name is compared with case, and a question that fails leaves the marker in place,
    // as the next call shows.
    EXPECT_FALSE(filer->atSubclassData(OdString(L"acdbentity")));
    // A match consumes the marker. The following nextItem therefore returns the second 100, whose
    // text is AcDbLine, and not the one just asked about.
    EXPECT_TRUE(filer->atSubclassData(OdString(L"AcDbEntity")));
    EXPECT_EQ(filer->nextItem(), 100);
    EXPECT_EQ(filer->rdString(), OdString(L"AcDbLine"));
    // Pushing back makes the last item available again with its value, so the same marker can be
    // read twice.
    filer->pushBackItem();
    EXPECT_EQ(filer->nextItem(), 100);
    EXPECT_EQ(filer->rdString(), OdString(L"AcDbLine"));
    EXPECT_EQ(filer->nextItem(), 10);
}

TEST_F(BagFiler, SeekFromStartAndEnd)
{
    CTqBagFilerImplPtr filer = reader(api->ksx_buildlistW(1, L"a", 2, L"b", 3, L"c", 0));
    // Seeking from the end stops on the last item rather than behind it, so group 3 can still be
    // read before -9999 comes.
    filer->seek(0, OdDb::kSeekFromEnd);
    EXPECT_EQ(filer->getCurrentResBuf(), chain->rbnext->rbnext);
    EXPECT_EQ(filer->nextItem(), 3);
    EXPECT_EQ(filer->nextItem(), -9999);
    // The offset is not used here: 5 would lie beyond a chain of three items, yet reading starts
    // again at group 1.
    filer->seek(5, OdDb::kSeekFromStart);
    EXPECT_EQ(filer->nextItem(), 1);
    filer->seek(0, OdDb::kSeekFromCurrent);
    EXPECT_EQ(filer->nextItem(), 1);
    filer->readNext();
    EXPECT_EQ(filer->nextItem(), 2);
}

TEST_F(BagFiler, WritersStoreTheirValues)
{
    // The writers are called in a fixed order, and both the node checks and the read-back table
    // below follow it. A new writer call needs its entry in each of them.
    CTqBagFilerImplPtr filer = writer();
    filer->wrString(1, OdString(L"text"));
    filer->wrName(2, OdString(L"name"));
    filer->wrBool(290, true);
    filer->wrInt8(280, -2);
    filer->wrUInt16(71, 0xffff);
    filer->wrInt32(90, -7);
    filer->wrUInt32(91, 0xfffffffeU);
    filer->wrInt64(160, (OdInt64(1) << 32) + 5);
    filer->wrHandle(5, OdDbHandle(0x1A));
    filer->wrAngle(50, 1.5);
    filer->wrPoint2d(10, OdGePoint2d(1, 2));
    filer->wrScale3d(41, OdGeScale3d(2, 3, 4));
    filer->wrObjectId(330, OdDbObjectId::kNull);
    filer->writeXDataStart();
    const OdUInt8 bytes[3] = {9, 8, 7};
    filer->wrBinaryChunk(310, bytes, 3);
    keep(filer);

    // The null id wrote nothing.
    EXPECT_EQ(typesOf(chain),
              (std::vector<int>{1, 2, 290, 280, 71, 90, 91, 160, 5, 50, 10, 41, -3, 310}));
    const ksx_resbufW* node = chain;
    EXPECT_EQ(textOf(node), L"text");
    EXPECT_EQ(textOf(node = node->rbnext), L"name");
    EXPECT_EQ((node = node->rbnext)->resval.rint, 1);
    EXPECT_EQ((node = node->rbnext)->resval.rint, -2);
    // The unsigned 0xffff is kept in a signed field and shows up as -1; rdUInt16 turns it back
    // into 0xffff below.
    EXPECT_EQ((node = node->rbnext)->resval.rint, -1);
    // Groups 90 and 91 are kept in the 64-bit field, so the sign of -7 survives and 0xfffffffe
    // stays a positive number.
    EXPECT_EQ((node = node->rbnext)->resval.rlong64, -7);
    EXPECT_EQ((node = node->rbnext)->resval.rlong64, 0xfffffffeLL);
    EXPECT_EQ((node = node->rbnext)->resval.rlong64, 5);
    // A handle is stored as hexadecimal text, so 0x1A becomes the string 1A.
    EXPECT_EQ(textOf(node = node->rbnext), L"1A");
    EXPECT_DOUBLE_EQ((node = node->rbnext)->resval.rreal, 1.5);
    // A 2D point fills a three-part field, and its missing z is written as 0.
    node = node->rbnext;
    EXPECT_DOUBLE_EQ(node->resval.rpoint[1], 2.0);
    EXPECT_DOUBLE_EQ(node->resval.rpoint[2], 0.0);
    EXPECT_DOUBLE_EQ((node = node->rbnext)->resval.rpoint[2], 4.0);
    // Two steps are needed because the extended-data marker -3 stands between the scale and the
    // binary item and carries no value to check.
    node = node->rbnext->rbnext;
    ASSERT_EQ(node->resval.rbinary.clen, 3);
    EXPECT_EQ(std::memcmp(node->resval.rbinary.buf, bytes, 3), 0);
    // The buffer has a zero byte behind the data that the length of 3 does not count.
    EXPECT_EQ(node->resval.rbinary.buf[3], 0);

    // Read back through the same protocol.
    CTqBagFilerImplPtr back = CTqBagFilerImpl::createObject();
    // The second filer borrows the chain that the fixture already owns, so it is not passed to
    // keep again. It needs no drawing for these plain values.
    back->init(nullptr, OdDb::kDHL_1027, chain);
    const struct
    {
        int code;
        std::function<void(OdDbDxfFiler&)> check;
    } reads[] = {
        {1, [](OdDbDxfFiler& f) { EXPECT_EQ(f.rdString(), OdString(L"text")); }},
        {2, [](OdDbDxfFiler& f) { EXPECT_EQ(f.rdString(), OdString(L"name")); }},
        {290, [](OdDbDxfFiler& f) { EXPECT_TRUE(f.rdBool()); }},
        {280, [](OdDbDxfFiler& f) { EXPECT_EQ(f.rdInt8(), -2); }},
        {71, [](OdDbDxfFiler& f) { EXPECT_EQ(f.rdUInt16(), 0xffff); }},
        {90, [](OdDbDxfFiler& f) { EXPECT_EQ(f.rdInt32(), -7); }},
        {91, [](OdDbDxfFiler& f) { EXPECT_EQ(f.rdUInt32(), 0xfffffffeU); }},
        {160, [](OdDbDxfFiler& f) { EXPECT_EQ(f.rdInt64(), 0); }},
        {5, [](OdDbDxfFiler& f) { EXPECT_EQ(f.rdHandle(), OdDbHandle(0x1A)); }},
        {50, [](OdDbDxfFiler& f) { EXPECT_DOUBLE_EQ(f.rdAngle(), 1.5); }},
        {10,
         [](OdDbDxfFiler& f)
         {
             OdGePoint2d p;
             f.rdPoint2d(p);
             EXPECT_EQ(p, OdGePoint2d(1, 2));
         }},
        {41,
         [](OdDbDxfFiler& f)
         {
             OdGeScale3d s;
             f.rdScale3d(s);
             EXPECT_EQ(s, OdGeScale3d(2, 3, 4));
         }},
        {-3, [](OdDbDxfFiler&) {}},
        {310,
         [](OdDbDxfFiler& f)
         {
             OdDbBinaryChunk data;
             f.rdBinaryChunk(data);
             ASSERT_EQ(data.size(), 3u);
             EXPECT_EQ(data[2], 7);
         }},
    };
    for (const auto& r : reads)
    {
        // A wrong group code stops the test at once, since a reader called on the wrong item would
        // only produce misleading failures.
        ASSERT_EQ(back->nextItem(), r.code);
        r.check(*back);
    }
}

TEST_F(BagFiler, ObjectIdsTravelAsEntityNames)
{
    const OdDbObjectId id = addLine();
    // The name starts as ones and the id below as a real one, so the zeros and the null id show
    // that both are really overwritten.
    ksx_name name = {1, 1};
    CTqAPI::GetADSName(OdDbObjectId::kNull, name);
    EXPECT_EQ(name[0], 0UL);
    EXPECT_EQ(name[1], 0UL);
    OdDbObjectId back = id;
    // The zero name is a valid way to say no object: it succeeds and gives the null id. A name
    // with a wrong second word, or no name at all, fails instead, and the wrong word also clears
    // the id.
    EXPECT_EQ(CTqAPI::GetObjectId(back, name), 5100);
    EXPECT_TRUE(back.isNull());

    CTqAPI::GetADSName(id, name);
    EXPECT_EQ(CTqAPI::GetObjectId(back, name), 5100);
    EXPECT_EQ(back, id);
    const ksx_name foreign = {name[0], 7};
    EXPECT_EQ(CTqAPI::GetObjectId(back, foreign), -5001);
    EXPECT_TRUE(back.isNull());
    EXPECT_EQ(CTqAPI::GetObjectId(back, nullptr), -5001);

    CTqBagFilerImplPtr filer = writer();
    filer->wrObjectId(330, id);
    keep(filer);
    ASSERT_EQ(typesOf(chain), std::vector<int>{330});
    CTqBagFilerImplPtr reading = CTqBagFilerImpl::createObject();
    reading->init(nullptr, OdDb::kDHL_1027, chain);
    EXPECT_EQ(reading->nextItem(), 330);
    EXPECT_EQ(reading->rdObjectId(), id);
}

// Lists come from add-ons and LISP: a name the drawing never handed out must read as
// the null id, never as an id pointing at whatever the words happen to address.
TEST_F(BagFiler, ForgedNamesReadAsTheNullId)
{
    const OdDbObjectId id = addLine();
    ksx_name real = {0, 0};
    CTqAPI::GetADSName(id, real);
    const unsigned long forgedStub = real[0] + 8;
    const ksx_name names[] = {
        {real[0], real[1]},          // handed out by the drawing
        {forgedStub, real[1]},       // unknown record of this drawing
        {real[0], real[1] + 16},     // record under a database word that is no drawing
        {real[0], 0},                // half a name
    };
    ksx_resbufW* list = nullptr;
    ksx_resbufW* last = nullptr;
    for (const auto& name : names)
    {
        // The items are built one at a time because the test has to set both words of each name
        // itself.
        ksx_resbufW* item = api->ksx_newrbW(330);
        ASSERT_NE(item, nullptr);
        item->resval.rlname[0] = name[0];
        item->resval.rlname[1] = name[1];
        (last == nullptr ? list : last->rbnext) = item;
        last = item;
    }
    // From here on the fixture frees the hand-made list.
    CTqBagFilerImplPtr filer = reader(list);
    const OdDbObjectId expected[] = {id, OdDbObjectId::kNull, OdDbObjectId::kNull,
                                     OdDbObjectId::kNull};
    // A bad name still uses up exactly one item, so the four names give four groups 330 and only
    // then the end. The genuine name in front shows that the filer does resolve ids in this chain.
    for (const OdDbObjectId& want : expected)
    {
        ASSERT_EQ(filer->nextItem(), 330);
        EXPECT_EQ(filer->rdObjectId(), want);
    }
    EXPECT_EQ(filer->nextItem(), -9999);
}

// A line's DXF output into a new chain, then the chain's DXF input into a fresh line.
TEST_F(BagFiler, LineRoundTrip)
{
    const OdDbObjectId id = addLine();
    {
        // The line is opened for writing in its own block, so that it is closed again before it is
        // opened for reading below.
        OdDbObjectPtr line = id.safeOpenObject(OdDb::kForWrite);
        OdResBufPtr xdata = OdResBuf::newRb(1001, L"ACAD");
        xdata->setNext(OdResBuf::newRb(1000, L"note"))->setNext(OdResBuf::newRb(1070, 7));
        line->setXData(xdata.get());
    }
    OdDbObjectPtr line = id.safeOpenObject();
    CTqBagFilerImplPtr out = writer();
    line->dxfOut(out.get());
    keep(out);

    const std::vector<int> types = typesOf(chain);
    ASSERT_GE(types.size(), 8u);
    // An entity starts with its own name, its type, its handle and its owner's name, in that
    // order; the steps through the chain below depend on it.
    EXPECT_EQ((std::vector<int>(types.begin(), types.begin() + 4)),
              (std::vector<int>{-1, 0, 5, 330}));
    const ksx_resbufW* node = chain;
    OdDbObjectId named;
    EXPECT_EQ(CTqAPI::GetObjectId(named, node->resval.rlname), 5100);
    EXPECT_EQ(named, id);
    EXPECT_EQ(textOf(node = node->rbnext), L"LINE");
    EXPECT_EQ(OdDbHandle(OdString(textOf(node = node->rbnext).c_str())), id.getHandle());
    node = node->rbnext;
    EXPECT_EQ(CTqAPI::GetObjectId(named, node->resval.rlname), 5100);
    EXPECT_EQ(named, document->GetDatabase()->getModelSpaceId());
    bool sawStart = false;
    bool sawEnd = false;
    bool sawLayer = false;
    for (; node != nullptr; node = node->rbnext)
    {
        // Each flag takes the result of the last item with its group code, and an item that is
        // absent leaves it false. Comparing x and z of the start with y of the end is enough to
        // notice swapped coordinates.
        if (node->restype == 10)
            sawStart = node->resval.rpoint[0] == 1 && node->resval.rpoint[2] == 3;
        if (node->restype == 11)
            sawEnd = node->resval.rpoint[1] == 5;
        if (node->restype == 8)
            sawLayer = textOf(node) == L"0";
    }
    EXPECT_TRUE(sawStart);
    EXPECT_TRUE(sawEnd);
    EXPECT_TRUE(sawLayer);
    EXPECT_EQ((std::vector<int>(types.end() - 4, types.end())),
              (std::vector<int>{-3, 1001, 1000, 1070}));

    // The caller reads the name and type items, as making an entity does, then the
    // object takes the rest.
    CTqBagFilerImplPtr in = CTqBagFilerImpl::createObject();
    in->init(document->GetDatabase(), OdDb::kDHL_1027, chain);
    // Groups -1 and 0 have to be consumed before dxfIn is called, which leaves the filer at the
    // handle.
    EXPECT_EQ(in->nextItem(), -1);
    EXPECT_EQ(in->nextItem(), 0);
    // The copy is never added to the drawing. Its owner, checked below, can therefore come only
    // from group 330 of the chain.
    OdSmartPtr<OdDbLine> copy = OdDbLine::createObject();
    EXPECT_EQ(copy->dxfIn(in.get()), eOk);
    EXPECT_EQ(copy->startPoint(), OdGePoint3d(1, 2, 3));
    EXPECT_EQ(copy->endPoint(), OdGePoint3d(4, 5, 6));
    EXPECT_EQ(copy->layer(), OdString(L"0"));
    EXPECT_EQ(copy->colorIndex(), 3);
    EXPECT_EQ(copy->xDataItems(), line->xDataItems());
    EXPECT_EQ(copy->ownerId(), document->GetDatabase()->getModelSpaceId());
    EXPECT_TRUE(in->atEndOfObject());
}

TEST_F(BagFiler, WritingIntoAChainKeepsItsRest)
{
    CTqBagFilerImplPtr filer = reader(api->ksx_buildlistW(1, L"a", 3, L"c", 0));
    EXPECT_EQ(filer->nextItem(), 1);
    // The new item goes right behind the one just returned and ahead of the unread rest, so 1, 3
    // becomes 1, 2, 3.
    filer->wrString(2, OdString(L"b"));
    EXPECT_EQ(typesOf(chain), (std::vector<int>{1, 2, 3}));
    // Read past the end, then written: the item still joins the chain.
    while (filer->nextItem() != -9999)
    {
    }
    filer->wrString(4, OdString(L"d"));
    EXPECT_EQ(typesOf(chain), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(BagFiler, WritesThatFindNoMemoryAreLost)
{
    CTqBagFilerImplPtr filer = writer();
    // The strings are made before any failure is armed, because their own allocations would
    // otherwise use up the count.
    const OdString lost(L"lost");
    const OdString text(L"text");
    standin::odroot::failNextAlloc(1);
    filer->wrString(1, lost);
    // With no memory for the node nothing is linked in, so the chain has no head and the filer
    // stays usable for the next write.
    EXPECT_EQ(filer->getResBuf(), nullptr);
    // Node made, text not: the item stays with a null text.
    standin::odroot::failNextAlloc(3);
    filer->wrString(2, text);
    // The failure is switched off before the checks, which allocate memory of their own.
    standin::odroot::failNextAlloc(0);
    keep(filer);
    ASSERT_EQ(typesOf(chain), std::vector<int>{2});
    // Code that walks such a chain must expect a text item whose string is null.
    EXPECT_EQ(chain->resval.rstring, nullptr);
}

} // namespace
