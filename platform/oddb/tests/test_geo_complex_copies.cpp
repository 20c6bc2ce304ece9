// Copies of entities that own parts (vertices, face records, attributes and the SEQEND
// closing them): the copy gets parts of its own once it is added, moved as it was.

#include "DxfTestData.h"

#include <OdDb/OdDb2dPolyline.h>
#include <OdDb/OdDb3dPolyline.h>
#include <OdDb/OdDbAttribute.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDxfIO.h>
#include <OdDb/OdDbIdMapping.h>
#include <OdDb/OdDbPolyFaceMesh.h>
#include <OdDb/OdDbPolygonMesh.h>
#include <OdDb/OdDbVertexOwner.h>
#include <OdRoot/OdInitialize.h>

#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct CopiedParts
{
    std::vector<OdDbObjectId> listed;
    OdDbObjectId end;
};

CopiedParts copiedPartsOf(const OdDbObject* pObject)
{
    if (const auto* pOwner = dynamic_cast<const OdDbVertexOwner*>(pObject))
        return {pOwner->vertexIds(), pOwner->sequenceEndId()};
    if (const auto* pReference = dynamic_cast<const OdDbBlockReference*>(pObject))
        return {pReference->attributeIds(), pReference->sequenceEndId()};
    return {};
}

class GeoComplexCopies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        db = OdDbDatabasePtr(new OdDbDatabase, kOdRxObjAttach);
        oddbReadDxf(db.get(), dxftest::fixtureStream("complex_parts.dxf").get());
    }
    void TearDown() override
    {
        db.release();
        standin::resetAll();
    }

    OdDbObjectId firstOf(OdRxClass* pClass)
    {
        OdDbBlockTableRecordPtr space =
            OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
            if (it->entity()->isA() == pClass)
                return it->objectId();
        return OdDbObjectId();
    }

    OdDbObjectId appendToModel(OdDbEntity* pEntity)
    {
        OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(
            db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
        return space->appendOdDbEntity(pEntity);
    }

    OdDbDatabasePtr db;
};

const struct
{
    const char* name;
    OdRxClass* (*kind)();
    size_t parts;
} kComplexKinds[] = {
    {"2D polyline", [] { return OdDb2dPolyline::desc(); }, 3},
    {"3D polyline", [] { return OdDb3dPolyline::desc(); }, 3},
    {"polyface mesh with its face record", [] { return OdDbPolyFaceMesh::desc(); }, 4},
    {"polygon mesh", [] { return OdDbPolygonMesh::desc(); }, 4},
    {"reference with attributes", [] { return OdDbBlockReference::desc(); }, 2},
};

TEST_F(GeoComplexCopies, ACopyOwnsCopiesOfThePartsInOrderMovedWithIt)
{
    OdGeMatrix3d move;
    move.setToTranslation({0, 500, 0});
    for (const auto& kind : kComplexKinds)
    {
        SCOPED_TRACE(kind.name);
        const OdDbObjectId sourceId = firstOf(kind.kind());
        ASSERT_FALSE(sourceId.isNull());
        OdDbEntityPtr source = OdDbEntity::cast(sourceId.safeOpenObject().get());
        const CopiedParts from = copiedPartsOf(source.get());
        ASSERT_EQ(from.listed.size(), kind.parts);
        ASSERT_FALSE(from.end.isNull());

        db->startUndoRecord();
        OdDbEntityPtr copy = OdDbEntity::cast(source->clone().get());
        // Nothing is made before the copy joins the drawing.
        EXPECT_TRUE(copiedPartsOf(copy.get()).listed.empty());
        ASSERT_EQ(copy->transformBy(move), eOk);
        const OdDbObjectId copyId = appendToModel(copy.get());
        copy.release();

        OdDbEntityPtr made = OdDbEntity::cast(copyId.safeOpenObject().get());
        const CopiedParts to = copiedPartsOf(made.get());
        ASSERT_EQ(to.listed.size(), from.listed.size());
        ASSERT_FALSE(to.end.isNull());
        EXPECT_NE(to.end, from.end);
        EXPECT_EQ(to.end.safeOpenObject()->ownerId(), copyId);
        for (size_t i = 0; i < to.listed.size(); ++i)
        {
            EXPECT_NE(to.listed[i], from.listed[i]);
            OdDbObjectPtr part = to.listed[i].safeOpenObject();
            OdDbObjectPtr original = from.listed[i].safeOpenObject();
            EXPECT_EQ(part->ownerId(), copyId);
            EXPECT_EQ(part->dxfTypeName(), original->dxfTypeName());
            if (const auto* pAttribute = OdDbAttribute::cast(part.get()).get())
            {
                const auto* pFirst = OdDbAttribute::cast(original.get()).get();
                EXPECT_EQ(pAttribute->tag(), pFirst->tag());
                EXPECT_TRUE(pAttribute->position().isEqualTo(pFirst->position() +
                                                             OdGeVector3d(0, 500, 0)));
            }
        }
        // The parts moved with the copy: its extents are the source's, moved.
        OdGeExtents3d before;
        OdGeExtents3d after;
        ASSERT_EQ(source->getGeomExtents(before), eOk);
        ASSERT_EQ(made->getGeomExtents(after), eOk);
        before.transformBy(move);
        EXPECT_TRUE(after.minPoint().isEqualTo(before.minPoint()));
        EXPECT_TRUE(after.maxPoint().isEqualTo(before.maxPoint()));
        made.release();

        // Undoing the copy takes its parts away; redoing brings them back.
        db->undo();
        EXPECT_TRUE(copyId.isErased());
        for (const OdDbObjectId& id : to.listed)
            EXPECT_TRUE(id.isErased());
        EXPECT_TRUE(to.end.isErased());
        for (const OdDbObjectId& id : from.listed)
            EXPECT_FALSE(id.isErased());
        db->redo();
        EXPECT_FALSE(copyId.isErased());
        for (const OdDbObjectId& id : to.listed)
            EXPECT_FALSE(id.isErased());
        EXPECT_FALSE(to.end.isErased());
    }
}

TEST_F(GeoComplexCopies, CopiesOfCopiesDeepClonesAndCopiesIntoAnotherDrawing)
{
    const OdDbObjectId sourceId = firstOf(OdDb2dPolyline::desc());
    OdDb2dPolylinePtr source = OdDb2dPolyline::cast(sourceId.safeOpenObject().get());
    OdGeMatrix3d up;
    up.setToTranslation({0, 10, 0});
    OdDbEntityPtr first = OdDbEntity::cast(source->clone().get());
    ASSERT_EQ(first->transformBy(up), eOk);
    OdDbEntityPtr second = OdDbEntity::cast(first->clone().get());
    ASSERT_EQ(second->transformBy(up), eOk);
    const OdDbObjectId secondId = appendToModel(second.get());
    second.release();
    OdDb2dPolylinePtr made = OdDb2dPolyline::cast(secondId.safeOpenObject().get());
    ASSERT_EQ(made->vertexIds().size(), source->vertexIds().size());
    for (size_t i = 0; i < made->vertexIds().size(); ++i)
    {
        OdDb2dVertexPtr a = OdDb2dVertex::cast(source->vertexIds()[i].safeOpenObject().get());
        OdDb2dVertexPtr b = OdDb2dVertex::cast(made->vertexIds()[i].safeOpenObject().get());
        EXPECT_TRUE(made->vertexPosition(*b).isEqualTo(source->vertexPosition(*a) +
                                                       OdGeVector3d(0, 20, 0)));
    }

    // A deep clone within the drawing.
    OdDbObjectIdArray ids;
    ids.push_back(firstOf(OdDb3dPolyline::desc()));
    OdDbIdMapping map;
    db->deepCloneObjects(ids, db->getModelSpaceId(), map);
    OdDbIdPair pair(ids[0]);
    ASSERT_TRUE(map.compute(pair));
    const CopiedParts cloned = copiedPartsOf(pair.value().safeOpenObject().get());
    EXPECT_EQ(cloned.listed.size(), 3u);
    EXPECT_FALSE(cloned.end.isNull());
    for (const OdDbObjectId& id : cloned.listed)
        EXPECT_EQ(id.safeOpenObject()->ownerId(), pair.value());

    // A drawing written from the reference's parts alone.
    ids.clear();
    ids.push_back(firstOf(OdDbBlockReference::desc()));
    OdDbDatabasePtr other = db->wblock(ids, OdGePoint3d());
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(other->getModelSpaceId().safeOpenObject().get());
    OdDbObjectIteratorPtr it = space->newIterator();
    ASSERT_FALSE(it->done());
    const CopiedParts parts = copiedPartsOf(it->entity().get());
    ASSERT_EQ(parts.listed.size(), 2u);
    ASSERT_FALSE(parts.end.isNull());
    for (const OdDbObjectId& id : parts.listed)
    {
        EXPECT_EQ(id.database(), other.get());
        EXPECT_EQ(id.safeOpenObject()->ownerId(), it->objectId());
    }
}

} // namespace
