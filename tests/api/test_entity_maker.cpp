// Objects made from lists: single entities, the POLYLINE, INSERT and BLOCK sequences
// held together between calls, dimensions, and the routine that writes lists into
// objects.

#include "ObjectListsTestSupport.h"

#include "input/TqUserIOImpl.h"

#include <OdDb/OdDb2dPolyline.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTable.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbMInsertBlock.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbPolyFaceMesh.h>
#include <OdRoot/OdError.h>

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
} // namespace
