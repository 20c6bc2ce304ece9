// Object identity and drawing structure: an object handing its id over to another,
// the lightweight polyline becoming an old-style one in place, the external-reference
// graph, and a layout's viewports in activity order.

#include <OdDb/OdDb2dPolyline.h>
#include <OdDb/OdDbBlockBegin.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbPolyline.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbViewport.h>
#include <OdDb/OdDbXrefGraph.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>

#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{

OdDbDatabasePtr newDrawing(const wchar_t* fileName)
{
    OdDbDatabasePtr db(new OdDbDatabase, kOdRxObjAttach);
    db->initialize();
    db->setFilename(OdString(fileName));
    return db;
}

OdDbObjectId addToBlock(const OdDbObjectId& blockId, OdDbEntity* pEntity)
{
    OdDbObjectPtr block = blockId.safeOpenObject(OdDb::kForWrite);
    return static_cast<OdDbBlockTableRecord*>(block.get())->appendOdDbEntity(pEntity);
}

class RestObjects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        db = newDrawing(L"/drawings/host.dxf");
    }
    void TearDown() override
    {
        db.release();
        standin::resetAll();
    }

    OdDbDatabasePtr db;
};

TEST_F(RestObjects, HandOverKeepsIdOwnerAndExtendedData)
{
    OdDbLinePtr line = OdDbLine::createObject();
    const OdDbObjectId id = addToBlock(db->getModelSpaceId(), line.get());
    const OdDbHandle handle = id.getHandle();
    line.release();

    OdDbLinePtr old = OdDbLine::cast(id.safeOpenObject(OdDb::kForWrite).get());
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(2.0);
    old->handOverTo(circle.get());
    EXPECT_FALSE(old->isDBRO());
    EXPECT_EQ(circle->objectId(), id);
    EXPECT_EQ(circle->ownerId(), db->getModelSpaceId());
    old.release();
    circle.release();

    OdDbCirclePtr now = OdDbCircle::cast(id.openObject().get());
    ASSERT_FALSE(now.isNull());
    EXPECT_DOUBLE_EQ(now->radius(), 2.0);
    EXPECT_EQ(db->getOdDbObjectId(handle), id);
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
    EXPECT_EQ(space->entityIds(), std::vector<OdDbObjectId>{id});
}

TEST_F(RestObjects, HandOverRefusesWhatItCannotDo)
{
    OdDbLinePtr loose = OdDbLine::createObject();
    OdDbCirclePtr circle = OdDbCircle::createObject();
    EXPECT_THROW(loose->handOverTo(circle.get()), OdError);

    OdDbLinePtr line = OdDbLine::createObject();
    const OdDbObjectId id = addToBlock(db->getModelSpaceId(), line.get());
    line.release();
    OdDbObjectPtr forRead = id.openObject();
    EXPECT_THROW(forRead->handOverTo(circle.get()), OdError);
    forRead.release();

    OdDbObjectPtr forWrite = id.openObject(OdDb::kForWrite);
    EXPECT_THROW(forWrite->handOverTo(nullptr), OdError);
    OdDbCirclePtr placed = OdDbCircle::createObject();
    addToBlock(db->getModelSpaceId(), placed.get());
    EXPECT_THROW(forWrite->handOverTo(placed.get()), OdError);
    EXPECT_EQ(forWrite->objectId(), id);
}

TEST_F(RestObjects, LightweightPolylineBecomesAnOldStyleOneUnderItsId)
{
    OdDbPolylinePtr lw = OdDbPolyline::createObject();
    lw->addVertexAt(0, {0, 0});
    lw->addVertexAt(1, {4, 0});
    lw->addVertexAt(2, {4, 3});
    lw->setClosed(true);
    lw->setLayer(OdString(L"0"));
    const OdDbObjectId id = addToBlock(db->getModelSpaceId(), lw.get());
    lw.release();

    OdDbPolylinePtr source = OdDbPolyline::cast(id.safeOpenObject(OdDb::kForWrite).get());
    OdDb2dPolylinePtr target = OdDb2dPolyline::createObject();
    ASSERT_EQ(source->convertTo(target.get(), true), eOk);
    source.release();
    target.release();

    OdDb2dPolylinePtr now = OdDb2dPolyline::cast(id.openObject().get());
    ASSERT_FALSE(now.isNull());
    EXPECT_TRUE(now->isClosed());
    ASSERT_EQ(now->vertexIds().size(), 3u);
    for (const OdDbObjectId& vertex : now->vertexIds())
        EXPECT_EQ(vertex.openObject()->ownerId(), id);
    double end = 0.0;
    double length = 0.0;
    now->getEndParam(end);
    now->getDistAtParam(end, length);
    EXPECT_DOUBLE_EQ(length, 12.0);
}

TEST_F(RestObjects, ConvertingWithTheIdNeedsAWritablePolylineInADrawing)
{
    OdDbPolylinePtr lw = OdDbPolyline::createObject();
    lw->addVertexAt(0, {0, 0});
    lw->addVertexAt(1, {1, 0});
    OdDb2dPolylinePtr target = OdDb2dPolyline::createObject();
    EXPECT_EQ(lw->convertTo(target.get(), true), eInvalidInput);
    const OdDbObjectId id = addToBlock(db->getModelSpaceId(), lw.get());
    lw.release();
    OdDbPolylinePtr forRead = OdDbPolyline::cast(id.openObject().get());
    EXPECT_EQ(forRead->convertTo(target.get(), true), eNotOpenForWrite);
    EXPECT_EQ(forRead->convertTo(nullptr, true), eNullObjectId);
    forRead.release();
    EXPECT_FALSE(OdDbPolyline::cast(id.openObject().get()).isNull());
}

// An external-reference block named name that points at path.
OdDbObjectId addXref(OdDbDatabase* pDb, const wchar_t* name, const wchar_t* path)
{
    OdDbSymbolTablePtr blocks =
        OdDbSymbolTable::cast(pDb->getBlockTableId().openObject(OdDb::kForWrite).get());
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString(name));
    const OdDbObjectId blockId = blocks->add(block.get());
    OdDbBlockBeginPtr begin = OdDbBlockBegin::createObject();
    const OdDbObjectId beginId = pDb->addOdDbObject(begin.get(), blockId);
    block->setBlockBeginId(beginId);
    begin->setFieldInt(OdDbFieldDef(L"AcDbBlockBegin", 70, 0), 4);
    block->setPathName(OdString(path));
    return blockId;
}

TEST_F(RestObjects, XrefGraphFollowsLoadedDrawingsAndClosesCycles)
{
    // host → a.dxf → b.dxf → host again; c.dxf is not loaded.
    OdDbDatabasePtr a = newDrawing(L"/drawings/a.dxf");
    OdDbDatabasePtr b = newDrawing(L"/drawings/sub/b.dxf");
    const OdDbObjectId toA = addXref(db.get(), L"A", L"a.dxf");
    const OdDbObjectId toC = addXref(db.get(), L"C", L"/drawings/c.dxf");
    const OdDbObjectId aToB = addXref(a.get(), L"B", L"sub/b.dxf");
    const OdDbObjectId bToHost = addXref(b.get(), L"HOST", L"../host.dxf");
    OdDbBlockTableRecord::cast(toA.openObject(OdDb::kForWrite).get())->setXrefDatabase(a.get());
    OdDbBlockTableRecord::cast(aToB.openObject(OdDb::kForWrite).get())->setXrefDatabase(b.get());
    EXPECT_EQ(OdDbBlockTableRecord::cast(toA.openObject().get())->xrefDatabase(false), a.get());
    EXPECT_EQ(OdDbBlockTableRecord::cast(toC.openObject().get())->xrefDatabase(false), nullptr);

    OdDbXrefGraph graph;
    ASSERT_EQ(OdDbXrefGraph::getFrom(db.get(), graph, false), eOk);
    ASSERT_EQ(graph.numNodes(), 4);
    OdDbXrefGraphNode* host = graph.hostDwg();
    EXPECT_EQ(host->database(), db.get());
    ASSERT_EQ(host->numOut(), 2);
    OdDbXrefGraphNode* nodeA = graph.xrefNode(toA);
    OdDbXrefGraphNode* nodeC = graph.xrefNode(toC);
    EXPECT_EQ(host->out(0), nodeA);
    EXPECT_EQ(host->out(1), nodeC);
    EXPECT_EQ(nodeA->database(), a.get());
    EXPECT_EQ(nodeA->btrId(), toA);
    EXPECT_EQ(nodeC->database(), nullptr);
    EXPECT_EQ(nodeC->numOut(), 0);
    ASSERT_EQ(nodeA->numOut(), 1);
    OdDbXrefGraphNode* nodeB = nodeA->out(0);
    EXPECT_EQ(nodeB, graph.xrefNode(aToB));
    EXPECT_EQ(nodeB->database(), b.get());
    // b's reference back to the host is the host's node: the cycle is in the graph.
    ASSERT_EQ(nodeB->numOut(), 1);
    EXPECT_EQ(nodeB->out(0), host);
    EXPECT_EQ(graph.xrefNode(bToHost), host);
    EXPECT_EQ(graph.xrefNode(db->getModelSpaceId()), nullptr);
    EXPECT_EQ(nodeB->out(1), nullptr);

    graph.reset();
    EXPECT_EQ(graph.numNodes(), 0);
    EXPECT_EQ(OdDbXrefGraph::getFrom(nullptr, graph, false), eNullObjectId);
}

TEST_F(RestObjects, ViewportsComeInActivityOrder)
{
    const OdDbObjectId layoutId = db->findLayoutNamed(OdString(L"Layout1"));
    OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject().get());
    ASSERT_FALSE(layout.isNull());
    // Stacking order 68 of each new viewport: off, second, first (active), off.
    std::vector<OdDbObjectId> added;
    for (int status : {0, 2, 1, 0})
    {
        OdDbViewportPtr viewport = OdDbViewport::createObject();
        viewport->putField(OdDbViewport::kMarker, OdDbDxfItem(68, status));
        added.push_back(addToBlock(layout->getBlockTableRecordId(), viewport.get()));
    }
    std::vector<OdDbObjectId> seen;
    for (OdDbObjectIteratorPtr it = oddbNewViewportsActivityIterator(layout.get()); !it->done();
         it->step())
        seen.push_back(it->objectId());
    std::vector<OdDbObjectId> expected{added[2], added[1]};
    for (const OdDbObjectId& id : layout->getViewportArray())
        if (id != added[1] && id != added[2])
            expected.push_back(id);
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(oddbNewViewportsActivityIterator(nullptr)->done());
}

} // namespace
