// Objects made from lists: single entities, the POLYLINE, INSERT and BLOCK sequences
// held together between calls, dimensions, and the routine that writes lists into
// objects.

#include "ObjectListsTestSupport.h"

#include "api/KSXWrapper.h"
#include "input/TqUserIOImpl.h"

#include <OdDb/OdDb2dPolyline.h>
#include <OdDb/OdDb3dPolyline.h>
#include <OdDb/OdDb3dPolylineVertex.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTable.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbMInsertBlock.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbPolyFaceMesh.h>
#include <OdRoot/OdError.h>

#include <set>

namespace
{
using objectliststest::ListItem;
using objectliststest::N;
using objectliststest::P;
using objectliststest::R;
using objectliststest::S;
using objectliststest::T;

using MakeList = std::vector<ListItem>;

class EntityMaker : public objectliststest::ObjectListsDrawing
{
protected:
    // One entmake call with the items; the name it gave into made.
    int make(const MakeList& items)
    {
        made = {0, 0};
        return api->ksx_entmakexW(list(items), made.data());
    }
    OdDbObjectId madeId()
    {
        OdDbObjectId id;
        CTqAPI::GetObjectId(id, made.data());
        return id;
    }
    // The live entities of a block (model space when null), by class name.
    std::vector<std::wstring> contents(OdDbObjectId block = OdDbObjectId())
    {
        std::vector<std::wstring> names;
        OdDbObjectPtr object = (block.isNull() ? db()->getModelSpaceId() : block).safeOpenObject();
        for (OdDbObjectIteratorPtr it = OdDbBlockTableRecord::cast(object.get())->newIterator();
             !it->done(); it->step())
            names.push_back(it->objectId().safeOpenObject()->isA()->name().c_str());
        return names;
    }
    OdDbObjectId blockNamed(const OdChar* name)
    {
        OdDbObjectPtr table = db()->getBlockTableId().safeOpenObject();
        return OdDbSymbolTable::cast(table.get())->getAt(name);
    }
    // One entmake call as one LISP evaluation of a script line: the undo record it
    // opens is its own.
    int evaluate(const MakeList& items)
    {
        auto* wrapper = dynamic_cast<CKSXWrapper*>(api);
        EXPECT_NE(wrapper, nullptr);
        wrapper->BeginLISP();
        const int result = make(items);
        wrapper->EndLISP();
        return result;
    }
    // Every object of the drawing that is not erased.
    std::set<OdDbObjectId> liveObjects()
    {
        std::set<OdDbObjectId> live;
        for (const OdDbObjectId& id : db()->allObjectIds())
            if (!id.isErased())
                live.insert(id);
        return live;
    }

    std::array<unsigned long, 2> made{};
};

const MakeList kMakerLine = {T(0, L"LINE"), P(10, 0, 0), P(11, 5, 5)};
const MakeList kMakerVertex = {T(0, L"VERTEX"), P(10, 1, 2)};
const MakeList kMakerSeqEnd = {T(0, L"SEQEND")};

TEST_F(EntityMaker, ListsAreClassifiedByTheirTypeName)
{
    const struct
    {
        const wchar_t* type;
        int kind;
    } cases[] = {
        {L"LINE", CTqEntityMaker::kMakeEntity},
        {L"dimension", CTqEntityMaker::kMakeDimension},
        {L"VERTEX", CTqEntityMaker::kMakeVertex},
        {L"Attrib", CTqEntityMaker::kMakeAttrib},
        {L"SEQEND", CTqEntityMaker::kMakeSeqEnd},
        {L"ENDBLK", CTqEntityMaker::kMakeEndBlk},
        {L"POLYLINE", CTqEntityMaker::kMakePolyline},
        {L"INSERT", CTqEntityMaker::kMakeInsert},
        {L"BLOCK", CTqEntityMaker::kMakeBlock},
        {L"layer", CTqEntityMaker::kMakeTableRecord},
        {L"NOSUCHTHING", CTqEntityMaker::kMakeEntity},
    };
    CTqEntityMaker& maker = api->GetEntityMaker();
    for (const auto& c : cases)
    {
        int kind = -1;
        EXPECT_EQ(maker.GetMakeModeW(list({T(0, c.type)}), kind), 5100) << c.type;
        EXPECT_EQ(kind, c.kind) << c.type;
    }
    int kind = -1;
    EXPECT_EQ(maker.GetMakeModeW(nullptr, kind), -5001);
    EXPECT_EQ(maker.GetMakeModeW(list({T(8, L"0")}), kind), -5001) << "no type item";
}

TEST_F(EntityMaker, ASingleEntityIsMadeInTheCurrentSpace)
{
    EXPECT_EQ(make({T(0, L"LINE"), T(8, L"0"), P(10, 1, 2, 3), P(11, 4, 5, 6), S(62, 3)}), 5100);
    OdSmartPtr<OdDbLine> line = OdDbLine::cast(madeId().safeOpenObject().get());
    ASSERT_FALSE(line.isNull());
    EXPECT_EQ(line->startPoint(), OdGePoint3d(1, 2, 3));
    EXPECT_EQ(line->endPoint(), OdGePoint3d(4, 5, 6));
    EXPECT_EQ(line->colorIndex(), 3);
    EXPECT_EQ(line->ownerId(), db()->getModelSpaceId());
    EXPECT_EQ(api->GetEntityMaker().GetMakeMode(), CTqEntityMaker::kMakeEntity);
}

TEST_F(EntityMaker, ItemsWithoutASequenceFail)
{
    for (const MakeList& items : {MakeList{T(0, L"VERTEX"), P(10, 0, 0)}, MakeList{T(0, L"ATTRIB")},
                                  MakeList{T(0, L"SEQEND")}, MakeList{T(0, L"ENDBLK")}})
    {
        EXPECT_EQ(make(items), -5001) << apitest::textOf(lists.back());
        EXPECT_EQ(madeId(), OdDbObjectId());
    }
    EXPECT_TRUE(contents().empty());
}

TEST_F(EntityMaker, UnknownTypeNamesFailAndAreRemembered)
{
    EXPECT_EQ(make({T(0, L"TQ_NO_SUCH_ENTITY")}), -5001);
    OdRxClass* found = reinterpret_cast<OdRxClass*>(1);
    EXPECT_EQ(api->GetEntityMaker().GetRxClassByDXFName(L"TQ_NO_SUCH_ENTITY", found), -5001);
    EXPECT_EQ(found, nullptr);
    const struct
    {
        const wchar_t* name;
        OdRxClass* expected;
    } known[] = {{L"3DLINE", OdDbLine::desc()},
                 {L"BLOCKREF", OdDbBlockReference::desc()},
                 {L"References", OdDbBlockReference::desc()},
                 {L"CIRCLE", OdDbCircle::desc()}};
    for (const auto& k : known)
    {
        EXPECT_EQ(api->GetEntityMaker().GetRxClassByDXFName(k.name, found), 5100) << k.name;
        EXPECT_EQ(found, k.expected) << k.name;
    }
}

TEST_F(EntityMaker, PolylineSequences)
{
    EXPECT_EQ(make({T(0, L"POLYLINE"), S(66, 1), P(10, 0, 0)}), 5100);
    EXPECT_EQ(api->GetEntityMaker().GetMakeMode(),
              CTqEntityMaker::kMakePolyline | CTqEntityMaker::kInPolyline);
    EXPECT_EQ(make(kMakerVertex), 5100);
    EXPECT_EQ(make({T(0, L"VERTEX"), P(10, 3, 4)}), 5100);
    EXPECT_TRUE(contents().empty()) << "nothing joins the drawing before SEQEND";
    EXPECT_EQ(make(kMakerSeqEnd), 5100);
    OdSmartPtr<OdDb2dPolyline> polyline = OdDb2dPolyline::cast(madeId().safeOpenObject().get());
    ASSERT_FALSE(polyline.isNull());
    ASSERT_EQ(polyline->vertexIds().size(), 2u);
    OdSmartPtr<OdDb2dVertex> second =
        OdDb2dVertex::cast(polyline->vertexIds()[1].safeOpenObject().get());
    EXPECT_EQ(second->position(), OdGePoint3d(3, 4, 0));
    EXPECT_EQ(api->GetEntityMaker().GetMakeMode(), CTqEntityMaker::kMakeSeqEnd);

    // A POLYLINE closed at once leaves nothing.
    EXPECT_EQ(make({T(0, L"POLYLINE")}), 5100);
    EXPECT_EQ(make(kMakerSeqEnd), -5001);
    EXPECT_EQ(contents(), (std::vector<std::wstring>{L"OdDb2dPolyline"}));
    EXPECT_EQ(api->GetEntityMaker().GetMakeMode(), CTqEntityMaker::kMakeEntity);

    // A second POLYLINE inside the sequence drops it.
    EXPECT_EQ(make({T(0, L"POLYLINE")}), 5100);
    EXPECT_EQ(make({T(0, L"POLYLINE")}), -5001);
    EXPECT_EQ(make(kMakerVertex), -5001);
}

TEST_F(EntityMaker, PolyfaceMeshesTakeFaceRecords)
{
    EXPECT_EQ(make({T(0, L"POLYLINE"), S(70, 64), S(71, 3), S(72, 1)}), 5100);
    for (const auto& corner : {P(10, 0, 0), P(10, 1, 0), P(10, 0, 1)})
        EXPECT_EQ(make({T(0, L"VERTEX"), corner, S(70, 192)}), 5100);
    EXPECT_EQ(make({T(0, L"VERTEX"), P(10, 0, 0), S(70, 128), S(71, 1), S(72, 2), S(73, 3)}), 5100);
    EXPECT_EQ(make(kMakerSeqEnd), 5100);
    OdSmartPtr<OdDbPolyFaceMesh> mesh = OdDbPolyFaceMesh::cast(madeId().safeOpenObject().get());
    ASSERT_FALSE(mesh.isNull());
    EXPECT_EQ(mesh->numVertices(), 3);
    EXPECT_EQ(mesh->numFaces(), 1);
}

TEST_F(EntityMaker, InsertSequences)
{
    EXPECT_EQ(make({T(0, L"BLOCK"), T(2, L"TQ_B"), P(10, 0, 0)}), 5100);
    EXPECT_EQ(make(kMakerLine), 5100);
    EXPECT_EQ(make({T(0, L"ENDBLK")}), -5005);

    EXPECT_EQ(make({T(0, L"INSERT"), T(2, L"TQ_B"), P(10, 1, 1), S(66, 1)}), 5100);
    const OdDbObjectId insertId = madeId();
    EXPECT_EQ(make({T(0, L"ATTRIB"), P(10, 0, 0), R(40, 1), T(1, L"one"), T(2, L"T1")}), 5100);
    EXPECT_EQ(make({T(0, L"ATTRIB"), P(10, 0, 1), R(40, 1), T(1, L"two"), T(2, L"T2")}), 5100);
    EXPECT_EQ(make(kMakerSeqEnd), 5100);
    EXPECT_EQ(madeId(), insertId);
    OdSmartPtr<OdDbBlockReference> insert =
        OdDbBlockReference::cast(insertId.safeOpenObject().get());
    EXPECT_EQ(insert->attributeIds().size(), 2u);
    EXPECT_FALSE(insert->sequenceEndId().isNull());
    EXPECT_EQ(insert->blockTableRecord(), blockNamed(L"TQ_B"));
    insert = OdSmartPtr<OdDbBlockReference>();

    // A LINE ends an open INSERT sequence; the insert stays and the line is made.
    EXPECT_EQ(make({T(0, L"INSERT"), T(2, L"TQ_B"), P(10, 2, 2)}), 5100);
    EXPECT_EQ(make(kMakerLine), 5100);
    EXPECT_EQ(contents(), (std::vector<std::wstring>{L"OdDbBlockReference", L"OdDbBlockReference",
                                                     L"OdDbLine"}));
    EXPECT_EQ(make({T(0, L"ATTRIB")}), -5001) << "the sequence is over";

    // Columns before the block name: no name seen, so it fails; after it, a multiple insert.
    EXPECT_EQ(make({T(0, L"INSERT"), S(70, 3), T(2, L"TQ_B")}), -5001);
    EXPECT_EQ(make({T(0, L"INSERT"), T(2, L"TQ_B"), S(70, 3), S(71, 1), R(44, 2)}), 5100);
    EXPECT_FALSE(OdDbMInsertBlock::cast(madeId().safeOpenObject().get()).isNull());
}

TEST_F(EntityMaker, BlockDefinitionsAreMadeAndReplaced)
{
    EXPECT_EQ(make({T(0, L"BLOCK"), T(2, L"TQ_B"), P(10, 0, 0), S(70, 0)}), 5100);
    EXPECT_EQ(api->GetEntityMaker().GetMakeMode(),
              CTqEntityMaker::kMakeBlock | CTqEntityMaker::kInBlock);
    EXPECT_EQ(make(kMakerLine), 5100);
    EXPECT_EQ(blockNamed(L"TQ_B"), OdDbObjectId()) << "the block joins the drawing at ENDBLK";
    EXPECT_EQ(make({T(0, L"ENDBLK")}), -5005);
    const OdDbObjectId block = blockNamed(L"TQ_B");
    ASSERT_FALSE(block.isNull());
    EXPECT_EQ(contents(block), (std::vector<std::wstring>{L"OdDbLine"}));
    EXPECT_TRUE(contents().empty());
    auto* userIO = dynamic_cast<CTqUserIOImpl*>(api->GetUserIO());
    ASSERT_NE(userIO, nullptr);
    EXPECT_EQ(userIO->GetUserInput(), CTqString(L"TQ_B"));

    // The same name again with a circle: the line gives way to it.
    EXPECT_EQ(make({T(0, L"BLOCK"), T(2, L"TQ_B"), P(10, 0, 0)}), 5100);
    EXPECT_EQ(make({T(0, L"CIRCLE"), P(10, 0, 0), R(40, 2)}), 5100);
    EXPECT_EQ(make({T(0, L"ENDBLK")}), -5005);
    EXPECT_EQ(blockNamed(L"TQ_B"), block);
    EXPECT_EQ(contents(block), (std::vector<std::wstring>{L"OdDbCircle"}));
}

TEST_F(EntityMaker, BlocksCollectSequencesOfTheirOwn)
{
    EXPECT_EQ(make({T(0, L"BLOCK"), T(2, L"TQ_INNER"), P(10, 0, 0)}), 5100);
    EXPECT_EQ(make(kMakerLine), 5100);
    EXPECT_EQ(make({T(0, L"ENDBLK")}), -5005);

    EXPECT_EQ(make({T(0, L"BLOCK"), T(2, L"TQ_OUTER"), P(10, 0, 0)}), 5100);
    EXPECT_EQ(make({T(0, L"POLYLINE")}), 5100);
    EXPECT_EQ(api->GetEntityMaker().GetMakeMode(), CTqEntityMaker::kMakePolyline |
                                                       CTqEntityMaker::kInPolyline |
                                                       CTqEntityMaker::kInBlock);
    EXPECT_EQ(make(kMakerVertex), 5100);
    EXPECT_EQ(make({T(0, L"VERTEX"), P(10, 5, 5)}), 5100);
    EXPECT_EQ(make(kMakerSeqEnd), 5100);
    EXPECT_EQ(make({T(0, L"INSERT"), T(2, L"TQ_INNER"), P(10, 1, 1), S(66, 1)}), 5100);
    EXPECT_EQ(make({T(0, L"ATTRIB"), P(10, 0, 0), R(40, 1), T(1, L"v"), T(2, L"T")}), 5100);
    // ENDBLK ends the INSERT sequence first.
    EXPECT_EQ(make({T(0, L"ENDBLK")}), -5005);
    const OdDbObjectId outer = blockNamed(L"TQ_OUTER");
    EXPECT_EQ(contents(outer),
              (std::vector<std::wstring>{L"OdDb2dPolyline", L"OdDbBlockReference"}));
    EXPECT_TRUE(contents().empty()) << "nothing of the definition lands in model space";
}

TEST_F(EntityMaker, ANestedBlockDropsTheDefinition)
{
    EXPECT_EQ(make({T(0, L"BLOCK"), T(2, L"TQ_DROPPED")}), 5100);
    EXPECT_EQ(make(kMakerLine), 5100);
    EXPECT_EQ(make({T(0, L"BLOCK"), T(2, L"TQ_NESTED")}), -5001);
    EXPECT_EQ(make({T(0, L"ENDBLK")}), -5001);

    EXPECT_EQ(make({T(0, L"BLOCK"), T(2, L"TQ_KEPT")}), 5100);
    EXPECT_EQ(make({T(0, L"LINE"), P(10, 9, 9), P(11, 8, 8)}), 5100);
    EXPECT_EQ(make({T(0, L"ENDBLK")}), -5005);
    EXPECT_EQ(blockNamed(L"TQ_DROPPED"), OdDbObjectId());
    EXPECT_EQ(contents(blockNamed(L"TQ_KEPT")), (std::vector<std::wstring>{L"OdDbLine"}));
    EXPECT_EQ(make({T(0, L"BLOCK")}), -5001) << "a block needs its name";
}

TEST_F(EntityMaker, DimensionsByTheirType)
{
    EXPECT_EQ(make({T(0, L"DIMENSION"), S(70, 7)}), -5001);
    EXPECT_TRUE(contents().empty());
    EXPECT_EQ(make({T(0, L"DIMENSION"), S(70, 33), P(10, 0, 0), P(13, 0, 0), P(14, 4, 0)}), 5100);
    EXPECT_EQ(contents(), (std::vector<std::wstring>{L"OdDbAlignedDimension"}));
}

// A line whose DXF input fails with a chosen error of the CAD library.
class EntityMakerFailingLine : public OdDbLine
{
public:
    OdResult code = eOk;
    OdResult dxfIn(OdDbDxfFiler* filer) override
    {
        OdDbLine::dxfIn(filer);
        throw OdError(code);
    }
};

TEST_F(EntityMaker, AFailedWriteRollsTheObjectBack)
{
    const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    ksx_resbufW* change = list({T(0, L"LINE"), P(10, 5, 5, 5)});
    {
        OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite);
        EXPECT_EQ(api->GetEntityMaker().ModifyEntityW(change, object.get(), false), 5100);
    }
    EXPECT_EQ(OdDbLine::cast(id.safeOpenObject().get())->startPoint(), OdGePoint3d(5, 5, 5));

    for (const int code : {126, 5})
    {
        OdSmartPtr<EntityMakerFailingLine> failing(new EntityMakerFailingLine(), kOdRxObjAttach);
        failing->code = OdResult(code);
        const OdDbObjectId failingId = append(failing.get());
        api->ResetZVERRNO();
        EXPECT_EQ(api->GetEntityMaker().ModifyEntityW(list({P(10, 7, 7, 7)}), failing.get(), false),
                  -5001);
        EXPECT_EQ(failing->startPoint(), OdGePoint3d()) << "the transaction was aborted";
        EXPECT_EQ(failing->ownerId(), db()->getModelSpaceId());
        EXPECT_EQ(drawing->getERRNO(), code == 126 ? 33 : 0) << code;
        (void)failingId;
    }
}
// ---- refused lists leave the drawing and its undo as they were ----

// A sequence of entmake calls, each with the result it answers; the last one refuses
// what the calls before it collected.
struct RefusedSequence
{
    const char* what;
    std::vector<std::pair<MakeList, int>> calls;
};

const MakeList kMakerRefusedColour = {T(0, L"LINE"), P(10, 0, 0), P(11, 5, 5), S(62, 300)};

const RefusedSequence kRefusedSequences[] = {
    {"a single entity", {{kMakerRefusedColour, -5001}}},
    {"a redefinition whose ENDBLK list is refused",
     {{{T(0, L"BLOCK"), T(2, L"TQ_B"), P(10, 0, 0)}, 5100},
      {kMakerLine, 5100},
      {{T(0, L"ENDBLK"), S(62, 300)}, -5001}}},
    {"a new block whose BLOCK list is refused",
     {{{T(0, L"BLOCK"), T(2, L"TQ_C"), P(10, 0, 0), S(62, 300)}, 5100},
      {kMakerLine, 5100},
      {{T(0, L"ENDBLK")}, -5001}}},
    {"a block member that is refused",
     {{{T(0, L"BLOCK"), T(2, L"TQ_D"), P(10, 0, 0)}, 5100},
      {kMakerLine, 5100},
      {kMakerRefusedColour, 5100},
      {{T(0, L"ENDBLK")}, -5001}}},
    {"a block member polyline with a vertex of another kind",
     {{{T(0, L"BLOCK"), T(2, L"TQ_E"), P(10, 0, 0)}, 5100},
      {{T(0, L"POLYLINE"), S(70, 0)}, 5100},
      {{T(0, L"VERTEX"), P(10, 0, 0)}, 5100},
      {{T(0, L"VERTEX"), S(70, 32), P(10, 5, 5)}, 5100},
      {kMakerSeqEnd, 5100},
      {{T(0, L"ENDBLK")}, -5001}}},
    {"a block member insert whose attribute is refused",
     {{{T(0, L"BLOCK"), T(2, L"TQ_F"), P(10, 0, 0)}, 5100},
      {{T(0, L"INSERT"), T(2, L"TQ_B"), P(10, 0, 0), S(66, 1)}, 5100},
      {{T(0, L"ATTRIB"), P(10, 0, 0), R(40, 1), T(1, L"v"), T(2, L"T"), S(62, 300)}, 5100},
      {kMakerSeqEnd, 5100},
      {{T(0, L"ENDBLK")}, -5001}}},
    {"a block member insert without a block name",
     {{{T(0, L"BLOCK"), T(2, L"TQ_G"), P(10, 0, 0)}, 5100},
      {kMakerLine, 5100},
      {{T(0, L"INSERT"), P(10, 1, 1)}, 5100},
      {{T(0, L"ENDBLK")}, -5001}}},
    {"a polyline with a vertex of another kind",
     {{{T(0, L"POLYLINE"), S(70, 0)}, 5100},
      {{T(0, L"VERTEX"), P(10, 0, 0)}, 5100},
      {{T(0, L"VERTEX"), S(70, 32), P(10, 5, 5)}, 5100},
      {{T(0, L"VERTEX"), P(10, 9, 9)}, 5100},
      {kMakerSeqEnd, -5001}}},
    {"a 3D polyline with a 2D vertex",
     {{{T(0, L"POLYLINE"), S(70, 8)}, 5100},
      {{T(0, L"VERTEX"), S(70, 32), P(10, 0, 0, 1)}, 5100},
      {{T(0, L"VERTEX"), S(70, 0), P(10, 5, 5)}, 5100},
      {kMakerSeqEnd, -5001}}},
    {"a polyface mesh with a polyline vertex",
     {{{T(0, L"POLYLINE"), S(70, 64), S(71, 2), S(72, 1)}, 5100},
      {{T(0, L"VERTEX"), S(70, 192), P(10, 0, 0)}, 5100},
      {{T(0, L"VERTEX"), S(70, 32), P(10, 5, 5)}, 5100},
      {kMakerSeqEnd, -5001}}},
    {"a polyline whose vertex list is refused",
     {{{T(0, L"POLYLINE"), S(70, 0)}, 5100},
      {{T(0, L"VERTEX"), P(10, 0, 0)}, 5100},
      {{T(0, L"VERTEX"), P(10, 5, 5), S(62, 300)}, 5100},
      {kMakerSeqEnd, -5001}}},
};

// Whatever the refused call would have made, replaced or erased, the drawing holds the
// objects it held before the sequence, and U after it undoes the change before it.
TEST_F(EntityMaker, RefusedSequencesLeaveTheDrawingAndItsUndoAsTheyWere)
{
    ASSERT_EQ(make({T(0, L"BLOCK"), T(2, L"TQ_B"), P(10, 0, 0)}), 5100);
    ASSERT_EQ(make(kMakerLine), 5100);
    ASSERT_EQ(make({T(0, L"LINE"), P(10, 1, 0), P(11, 1, 5)}), 5100);
    ASSERT_EQ(make({T(0, L"ENDBLK")}), -5005);
    const OdDbObjectId blockB = blockNamed(L"TQ_B");
    ASSERT_EQ(contents(blockB).size(), 2u);

    for (const RefusedSequence& sequence : kRefusedSequences)
    {
        SCOPED_TRACE(sequence.what);
        drawing->clearUndo();
        ASSERT_EQ(evaluate({T(0, L"CIRCLE"), P(10, 0, 0), R(40, 1)}), 5100);
        const OdDbObjectId circle = madeId();
        const std::set<OdDbObjectId> before = liveObjects();
        for (const auto& [items, expected] : sequence.calls)
            EXPECT_EQ(evaluate(items), expected) << apitest::textOf(lists.back());
        const std::set<OdDbObjectId> after = liveObjects();
        EXPECT_TRUE(after == before) << "nothing made or erased stays: " << after.size()
                                     << " objects, " << before.size() << " before";
        for (const OdChar* name : {L"TQ_C", L"TQ_D", L"TQ_E", L"TQ_F", L"TQ_G"})
            EXPECT_EQ(blockNamed(name), OdDbObjectId());
        EXPECT_EQ(contents(blockB), (std::vector<std::wstring>{L"OdDbLine", L"OdDbLine"}));
        EXPECT_EQ(api->GetEntityMaker().GetMakeMode(), CTqEntityMaker::kMakeEntity);

        drawing->undo();
        EXPECT_TRUE(circle.isErased()) << "U reaches the change before the refused call";
        EXPECT_FALSE(drawing->hasUndo()) << "the refused call left no step of its own";
        api->GetEntityMaker().SetMakeEntity(OdDbObjectId());
    }
}

// Refused and accepted calls in one evaluation: the refused one does not take the
// evaluation's undo record with it, and every accepted call stays one undo step.
TEST_F(EntityMaker, OneEvaluationKeepsItsUndoStepPastARefusedCall)
{
    auto* wrapper = dynamic_cast<CKSXWrapper*>(api);
    ASSERT_NE(wrapper, nullptr);
    drawing->clearUndo();
    wrapper->BeginLISP();
    ASSERT_EQ(make(kMakerLine), 5100);
    const OdDbObjectId first = madeId();
    EXPECT_EQ(make(kMakerRefusedColour), -5001);
    ASSERT_EQ(make({T(0, L"LINE"), P(10, 1, 0), P(11, 1, 5)}), 5100);
    const OdDbObjectId second = madeId();
    wrapper->EndLISP();
    drawing->undo();
    EXPECT_TRUE(first.isErased());
    EXPECT_TRUE(second.isErased());
    EXPECT_FALSE(drawing->hasUndo());

    // A refused call first: the accepted one after it opens a step of its own.
    wrapper->BeginLISP();
    EXPECT_EQ(make(kMakerRefusedColour), -5001);
    EXPECT_FALSE(wrapper->IsUndoStarted());
    ASSERT_EQ(make(kMakerLine), 5100);
    const OdDbObjectId third = madeId();
    wrapper->EndLISP();
    drawing->undo();
    EXPECT_TRUE(third.isErased());
    EXPECT_FALSE(drawing->hasUndo());
}

TEST_F(EntityMaker, ARefusedChangeLeavesNoUndoStep)
{
    ASSERT_EQ(evaluate({T(0, L"LINE"), P(10, 0, 0), P(11, 5, 5), S(62, 1)}), 5100);
    const OdDbObjectId line = madeId();
    const apitest::AdsName name = apitest::nameOf(line);
    drawing->clearUndo();
    auto* wrapper = dynamic_cast<CKSXWrapper*>(api);
    ASSERT_NE(wrapper, nullptr);
    const auto entmod = [&](int colour)
    {
        ksx_resbufW* change = list({N(-1), S(62, colour)});
        std::copy(name.begin(), name.end(), change->resval.rlname);
        wrapper->BeginLISP();
        const int result = api->ksx_entmodW(change);
        wrapper->EndLISP();
        return result;
    };
    const auto colour = [&] { return OdDbEntity::cast(line.safeOpenObject().get())->colorIndex(); };

    ASSERT_EQ(entmod(3), 5100);
    EXPECT_EQ(entmod(300), -5001);
    EXPECT_EQ(colour(), 3);
    drawing->undo();
    EXPECT_EQ(colour(), 1) << "U undoes the accepted change, not the refused one";
    EXPECT_FALSE(drawing->hasUndo());
}

// The insert's "attributes follow" flag.
bool attributesFollow(const OdDbBlockReference* insert)
{
    return insert->fieldInt(OdDbFieldDef(OdDbBlockReference::kMarker, 66, 0)) != 0;
}

// An INSERT sequence, whatever ends it, leaves an insert a saved drawing can hold:
// attributes behind it only with the flag that says so and the SEQEND that closes
// them. A refused SEQEND leaves the insert as a plain one, and its undo record goes.
TEST_F(EntityMaker, InsertsSayAttributesFollowOnlyWhenASeqEndClosesThem)
{
    ASSERT_EQ(make({T(0, L"BLOCK"), T(2, L"TQ_B"), P(10, 0, 0)}), 5100);
    ASSERT_EQ(make(kMakerLine), 5100);
    ASSERT_EQ(make({T(0, L"ENDBLK")}), -5005);
    const MakeList goodAttrib = {T(0, L"ATTRIB"), P(10, 0, 0), R(40, 1), T(1, L"v"), T(2, L"T")};
    MakeList badAttrib = goodAttrib;
    badAttrib.push_back(S(62, 300));

    const struct
    {
        const char* what;
        std::vector<std::pair<MakeList, int>> calls;
        bool follow;
        std::size_t attributes;
    } cases[] = {
        {"ended by another entity", {{kMakerLine, 5100}}, false, 0},
        {"closed by SEQEND alone", {{kMakerSeqEnd, 5100}}, true, 0},
        {"closed with an attribute", {{goodAttrib, 5100}, {kMakerSeqEnd, 5100}}, true, 1},
        {"with a refused attribute", {{badAttrib, 5100}, {kMakerSeqEnd, -5001}}, false, 0},
        {"with a refused SEQEND list",
         {{goodAttrib, 5100}, {{T(0, L"SEQEND"), S(62, 300)}, -5001}},
         false,
         0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        drawing->clearUndo();
        ASSERT_EQ(evaluate({T(0, L"INSERT"), T(2, L"TQ_B"), P(10, 1, 1), S(66, 1)}), 5100);
        const OdDbObjectId insertId = madeId();
        {
            OdSmartPtr<OdDbBlockReference> insert =
                OdDbBlockReference::cast(insertId.safeOpenObject().get());
            EXPECT_FALSE(attributesFollow(insert.get())) << "no SEQEND closes attributes yet";
        }
        for (const auto& [items, expected] : c.calls)
            EXPECT_EQ(evaluate(items), expected);
        if (c.calls.back().second != 5100)
        {
            // A complex entity that fails leaves nothing of it.
            EXPECT_TRUE(insertId.isErased()) << "the insert of a refused sequence goes";
            drawing->undo();
            EXPECT_TRUE(insertId.isErased()) << "U goes back to before the INSERT";
            EXPECT_FALSE(drawing->hasUndo());
            make(kMakerLine);
            continue;
        }
        OdSmartPtr<OdDbBlockReference> insert =
            OdDbBlockReference::cast(insertId.safeOpenObject().get());
        ASSERT_FALSE(insert.isNull());
        EXPECT_EQ(attributesFollow(insert.get()), c.follow);
        std::size_t attributes = 0;
        for (OdDbObjectIteratorPtr it = insert->attributeIterator(); !it->done(); it->step())
            ++attributes;
        EXPECT_EQ(attributes, c.attributes);
        const OdDbObjectId seqEnd = insert->sequenceEndId();
        EXPECT_EQ(!seqEnd.isNull() && !seqEnd.isErased(), c.follow);
        insert = OdSmartPtr<OdDbBlockReference>();
        make(kMakerLine);
    }

    // Inside a block: the insert with attributes gets its SEQEND, the one without
    // none and no flag.
    ASSERT_EQ(make({T(0, L"BLOCK"), T(2, L"TQ_H"), P(10, 0, 0)}), 5100);
    ASSERT_EQ(make({T(0, L"INSERT"), T(2, L"TQ_B"), P(10, 0, 0), S(66, 1)}), 5100);
    ASSERT_EQ(make(goodAttrib), 5100);
    ASSERT_EQ(make(kMakerSeqEnd), 5100);
    ASSERT_EQ(make({T(0, L"INSERT"), T(2, L"TQ_B"), P(10, 5, 0), S(66, 1)}), 5100);
    ASSERT_EQ(make({T(0, L"ENDBLK")}), -5005);
    std::vector<OdSmartPtr<OdDbBlockReference>> members;
    OdDbObjectPtr block = blockNamed(L"TQ_H").safeOpenObject();
    for (OdDbObjectIteratorPtr it = OdDbBlockTableRecord::cast(block.get())->newIterator();
         !it->done(); it->step())
        members.push_back(OdDbBlockReference::cast(it->objectId().safeOpenObject().get()));
    ASSERT_EQ(members.size(), 2u);
    EXPECT_TRUE(attributesFollow(members[0].get()));
    EXPECT_EQ(members[0]->attributeIds().size(), 1u);
    EXPECT_FALSE(members[0]->sequenceEndId().isNull());
    EXPECT_FALSE(attributesFollow(members[1].get()));
    EXPECT_TRUE(members[1]->sequenceEndId().isNull());
}

// Each vertex list is written into its own vertex, the vertices in the order given.
TEST_F(EntityMaker, VertexListsPairWithTheirVertices)
{
    ASSERT_EQ(make({T(0, L"POLYLINE"), S(70, 8)}), 5100);
    const OdGePoint3d points[] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    for (const OdGePoint3d& p : points)
        ASSERT_EQ(make({T(0, L"VERTEX"), S(70, 32), P(10, p.x, p.y, p.z)}), 5100);
    ASSERT_EQ(make(kMakerSeqEnd), 5100);
    OdSmartPtr<OdDb3dPolyline> polyline = OdDb3dPolyline::cast(madeId().safeOpenObject().get());
    ASSERT_FALSE(polyline.isNull());
    ASSERT_EQ(polyline->vertexIds().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        OdSmartPtr<OdDb3dPolylineVertex> vertex =
            OdDb3dPolylineVertex::cast(polyline->vertexIds()[i].safeOpenObject().get());
        ASSERT_FALSE(vertex.isNull());
        EXPECT_EQ(vertex->position(), points[i]) << i;
    }
}
} // namespace
