// Database objects as drawables: extents by drawing (the program's
// OdGiFastExtCalc path) agree with the entities' own boxes, attributes reach the
// traits, and the cache node and identity seen by the graphics system.

#include "CoreTestSupport.h"

#include <OdDb/OdDb2dPolyline.h>
#include <OdDb/OdDb2dVertex.h>
#include <OdDb/OdDb3dPolyline.h>
#include <OdDb/OdDb3dPolylineVertex.h>
#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbPolyline.h>
#include <OdDb/OdDbText.h>
#include <OdDb/OdDbXrecord.h>
#include <OdDb/OdGiContextForDbDatabase.h>
#include <OdGi/OdGiFastExtCalc.h>
#include <OdGi/OdGiSubEntityTraits.h>
#include <OdGi/OdGsCache.h>
#include <OdRoot/OdStaticRxObject.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace
{
using coretest::CoreTest;

constexpr double kGiDrawingPi = std::numbers::pi;

class GiDrawing : public CoreTest
{
protected:
    OdDbObjectId addToModelSpace(OdDbEntity* pEntity)
    {
        OdDbBlockTableRecordPtr pSpace = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        return pSpace->appendOdDbEntity(pEntity);
    }
};

struct EntityCase
{
    const char* name;
    std::function<OdDbEntityPtr()> make;
};

bool sameBox(const OdGeExtents3d& a, const OdGeExtents3d& b)
{
    return a.minPoint().isEqualTo(b.minPoint(), OdGeTol(1e-9)) &&
           a.maxPoint().isEqualTo(b.maxPoint(), OdGeTol(1e-9));
}
} // namespace

TEST_F(GiDrawing, ExtentsByDrawingMatchTheEntitiesOwnBoxes)
{
    const EntityCase cases[] = {
        {"line",
         []
         {
             OdDbLinePtr p = OdDbLine::createObject();
             p->setStartPoint(OdGePoint3d(1, 2, 3));
             p->setEndPoint(OdGePoint3d(-4, 5, 0));
             return OdDbEntityPtr(p);
         }},
        {"line with thickness",
         []
         {
             OdDbLinePtr p = OdDbLine::createObject();
             p->setEndPoint(OdGePoint3d(2, 0, 0));
             p->setThickness(3);
             return OdDbEntityPtr(p);
         }},
        {"circle on a tilted plane with thickness",
         []
         {
             OdDbCirclePtr p = OdDbCircle::createObject();
             p->setNormal(OdGeVector3d(1, 1, 1).normal());
             p->setCenter(OdGePoint3d(5, 5, 5));
             p->setRadius(2);
             p->setThickness(-1);
             return OdDbEntityPtr(p);
         }},
        {"arc across the start of angles",
         []
         {
             OdDbArcPtr p = OdDbArc::createObject();
             p->setCenter(OdGePoint3d(1, 1, 0));
             p->setRadius(3);
             p->setStartAngle(1.5 * kGiDrawingPi);
             p->setEndAngle(0.75 * kGiDrawingPi);
             return OdDbEntityPtr(p);
         }},
        {"arc facing down",
         []
         {
             OdDbArcPtr p = OdDbArc::createObject();
             p->setNormal(-OdGeVector3d::kZAxis);
             p->setRadius(1);
             p->setStartAngle(0.1);
             p->setEndAngle(2.0);
             return OdDbEntityPtr(p);
         }},
        {"lightweight polyline with bulges",
         []
         {
             OdDbPolylinePtr p = OdDbPolyline::createObject();
             p->addVertexAt(0, OdGePoint2d(0, 0), 1.0);
             p->addVertexAt(1, OdGePoint2d(4, 0), 0.0);
             p->addVertexAt(2, OdGePoint2d(4, 3), -0.5);
             p->setClosed(true);
             p->setElevation(2);
             return OdDbEntityPtr(p);
         }},
        {"rotated oblique text",
         []
         {
             OdDbTextPtr p = OdDbText::createObject();
             p->setPosition(OdGePoint3d(3, 4, 0));
             p->setTextString(OdString(L"Hello"));
             p->setHeight(2.5);
             p->setWidthFactor(0.7);
             p->setRotation(0.6);
             p->setOblique(0.2);
             return OdDbEntityPtr(p);
         }},
        {"mirrored text with thickness",
         []
         {
             OdDbTextPtr p = OdDbText::createObject();
             p->setTextString(OdString(L"ab"));
             p->setHeight(1);
             p->mirrorInX(true);
             p->mirrorInY(true);
             p->setThickness(2);
             return OdDbEntityPtr(p);
         }},
    };
    for (const EntityCase& c : cases)
    {
        OdDbEntityPtr pEntity = c.make();
        addToModelSpace(pEntity);
        OdGeExtents3d own;
        ASSERT_EQ(pEntity->getGeomExtents(own), eOk) << c.name;
        const OdGeExtents3d drawn = drawnExtents(pEntity);
        ASSERT_TRUE(drawn.isValidExtents()) << c.name;
        EXPECT_TRUE(sameBox(own, drawn))
            << c.name << ": own (" << own.minPoint().x << "," << own.minPoint().y << ","
            << own.minPoint().z << ")-(" << own.maxPoint().x << "," << own.maxPoint().y << ","
            << own.maxPoint().z << ") drawn (" << drawn.minPoint().x << "," << drawn.minPoint().y
            << "," << drawn.minPoint().z << ")-(" << drawn.maxPoint().x << "," << drawn.maxPoint().y
            << "," << drawn.maxPoint().z << ")";
    }
}

// Old-style polylines own their vertices, so they are built inside the drawing.
TEST_F(GiDrawing, OldStylePolylinesDrawTheirVertices)
{
    OdDb2dPolylinePtr pFlat = OdDb2dPolyline::createObject();
    addToModelSpace(pFlat);
    const double bulges[] = {0.0, 1.0, 0.0};
    const OdGePoint3d corners[] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}};
    for (int i = 0; i < 3; ++i)
    {
        OdDb2dVertexPtr v = OdDb2dVertex::createObject();
        v->setPosition(corners[i]);
        v->setBulge(bulges[i]);
        pFlat->appendVertex(v.get());
    }
    OdDb3dPolylinePtr pSpace = OdDb3dPolyline::createObject();
    addToModelSpace(pSpace);
    for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(3, 0, 4), OdGePoint3d(3, 5, 4)})
    {
        OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
        v->setPosition(p);
        pSpace->appendVertex(v.get());
    }
    for (const OdDbEntity* pEntity :
         {static_cast<OdDbEntity*>(pFlat.get()), static_cast<OdDbEntity*>(pSpace.get())})
    {
        OdGeExtents3d own;
        ASSERT_EQ(pEntity->getGeomExtents(own), eOk);
        EXPECT_TRUE(sameBox(own, drawnExtents(pEntity))) << pEntity->isA()->name().c_str();
    }
    // The bulged side bows out past x = 4.
    EXPECT_GT(drawnExtents(pFlat).maxPoint().x, 5.9);
}

// Drawn text uses the synthetic measure: 0.8 x height x width factor per character.
TEST_F(GiDrawing, TextBoxIsSynthetic)
{
    OdDbTextPtr pText = OdDbText::createObject();
    pText->setTextString(OdString(L"abcd"));
    pText->setHeight(2);
    pText->setWidthFactor(1.5);
    addToModelSpace(pText);
    const OdGeExtents3d ext = drawnExtents(pText);
    EXPECT_TRUE(ext.minPoint().isEqualTo(OdGePoint3d(0, 0, 0)));
    EXPECT_TRUE(ext.maxPoint().isEqualTo(OdGePoint3d(4 * 0.8 * 2 * 1.5, 2, 0)));
}

TEST_F(GiDrawing, ObjectsWithoutGraphicsDrawNothing)
{
    OdDbXrecordPtr pRecord = OdDbXrecord::createObject();
    OdStaticRxObject<OdGiFastExtCalc> calc;
    calc.draw(pRecord);
    OdGeExtents3d ext;
    calc.getExtents(ext);
    EXPECT_FALSE(ext.isValidExtents());
    OdStaticRxObject<OdGiSubEntityTraits> traits;
    EXPECT_EQ(pRecord->subSetAttributes(&traits), OdUInt32(OdGiDrawable::kDrawableNone));
}

TEST_F(GiDrawing, EntityAttributesReachTheTraits)
{
    OdDbLinePtr pLine = OdDbLine::createObject();
    addToModelSpace(pLine);
    pLine->setColorIndex(3);
    pLine->setLineWeight(OdDb::kLnWt050);
    OdStaticRxObject<OdGiSubEntityTraits> traits;
    EXPECT_EQ(pLine->subSetAttributes(&traits), OdUInt32(OdGiDrawable::kDrawableIsAnEntity));
    EXPECT_EQ(traits.color(), 3);
    EXPECT_FALSE(traits.hasTrueColor());
    EXPECT_EQ(traits.layer(), static_cast<OdDbStub*>(pLine->layerId()));
    EXPECT_EQ(traits.lineWeight(), 50);

    OdCmColor rgb;
    rgb.setRGB(10, 20, 30);
    pLine->setColor(rgb);
    pLine->subSetAttributes(&traits);
    ASSERT_TRUE(traits.hasTrueColor());
    EXPECT_EQ(traits.trueColor(), 0x0A141Eu);
    // Traits of another kind are left alone.
    EXPECT_EQ(pLine->subSetAttributes(nullptr), OdUInt32(OdGiDrawable::kDrawableIsAnEntity));
}

// The graphics system's view of a database object: persistent once in a
// database, its id record as id, and the cache node it is given (none at first).
TEST_F(GiDrawing, ObjectsAreDrawablesWithIdAndCacheNode)
{
    OdDbLinePtr pLine = OdDbLine::createObject();
    EXPECT_FALSE(pLine->isPersistent());
    EXPECT_EQ(pLine->id(), nullptr);
    const OdDbObjectId id = addToModelSpace(pLine);
    EXPECT_TRUE(pLine->isPersistent());
    EXPECT_EQ(pLine->id(), static_cast<OdDbStub*>(id));
    EXPECT_FALSE(OdGiDrawable::cast(pLine.get()).isNull());

    EXPECT_EQ(pLine->gsNode(), nullptr);
    OdStaticRxObject<OdGsCache> node(nullptr, pLine.get());
    node.setExtents(OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0)));
    pLine->setGsNode(&node);
    OdDbObjectPtr pAgain = id.safeOpenObject();
    ASSERT_EQ(pAgain->gsNode(), &node);
    EXPECT_TRUE(pAgain->gsNode()->hasExtents());
    pLine->setGsNode(nullptr);
}

TEST_F(GiDrawing, ContextOpensDrawablesOfItsDatabase)
{
    OdDbLinePtr pLine = OdDbLine::createObject();
    const OdDbObjectId id = addToModelSpace(pLine);
    OdStaticRxObject<OdGiContextForDbDatabase> context;
    const long before = db->numRefs();
    context.setDatabase(db, true);
    EXPECT_EQ(db->numRefs(), before + 1);
    EXPECT_EQ(context.database(), static_cast<OdRxObject*>(db.get()));
    EXPECT_EQ(context.openDrawable(id).get(), static_cast<OdGiDrawable*>(pLine.get()));
    EXPECT_TRUE(context.openDrawable(nullptr).isNull());

    pLine->erase();
    EXPECT_TRUE(context.openDrawable(id).isNull());

    context.setDatabase(db, false);
    EXPECT_EQ(db->numRefs(), before);
    EXPECT_EQ(context.getDatabase(), db.get());
}
