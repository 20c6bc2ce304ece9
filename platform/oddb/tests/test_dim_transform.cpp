// A transformed dimension takes its picture (the anonymous block that draws it) along:
// a move, turn or mirror (with MIRRTEXT on) moves the block's own entities; a scale, a
// stretch or a mirror with MIRRTEXT off draws the picture anew for the new points. A copy
// gets a block of its own when it joins a drawing, so moving either leaves the other's
// picture where it is.

#include "../src/DimBlockMaker.h"

#include <OdDb/OdDb.h>
#include <OdRoot/OdInitialize.h>
#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace
{

const OdDbFieldDef kDefinitionPoint(OdDbDimension::kMarker, 10, 0.0, 0.0, 0.0);

OdGeMatrix3d moveBy(double x, double y)
{
    return OdGeMatrix3d().setToTranslation(OdGeVector3d(x, y, 0));
}

OdGeMatrix3d turnBy(double angle, const OdGePoint3d& center = OdGePoint3d::kOrigin)
{
    return OdGeMatrix3d().setToRotation(angle, OdGeVector3d::kZAxis, center);
}

// Mirrored about the line x = 3.
OdGeMatrix3d mirrored()
{
    return OdGeMatrix3d().setToScaling(OdGeScale3d(-1.0, 1.0, 1.0), OdGePoint3d(3, 0, 0));
}

struct Kind
{
    const char* name;
    std::function<OdDbDimensionPtr()> make;
};

const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> s_kinds = {
        {"rotated",
         []
         {
             OdDbRotatedDimensionPtr d = OdDbRotatedDimension::createObject();
             d->setXLine1Point({0, 0, 0});
             d->setXLine2Point({10, 0, 0});
             d->setFieldPoint(kDefinitionPoint, OdGePoint3d(0, -10, 0));
             return OdDbDimensionPtr(d);
         }},
        {"aligned",
         []
         {
             OdDbAlignedDimensionPtr d = OdDbAlignedDimension::createObject();
             d->setXLine1Point({0, 0, 0});
             d->setXLine2Point({10, 5, 0});
             d->setFieldPoint(kDefinitionPoint, OdGePoint3d(-4, 8, 0));
             return OdDbDimensionPtr(d);
         }},
        {"angular, two lines",
         []
         {
             OdDb2LineAngularDimensionPtr d = OdDb2LineAngularDimension::createObject();
             d->setXLine1Start({0, 0, 0});
             d->setXLine1End({10, 0, 0});
             d->setXLine2Start({0, 0, 0});
             d->setFieldPoint(kDefinitionPoint, OdGePoint3d(0, 10, 0));
             d->setArcPoint({6, 6, 0});
             return OdDbDimensionPtr(d);
         }},
        {"angular, three points",
         []
         {
             OdDb3PointAngularDimensionPtr d = OdDb3PointAngularDimension::createObject();
             d->setCenterPoint({0, 0, 0});
             d->setXLine1Point({10, 0, 0});
             d->setXLine2Point({0, 10, 0});
             d->setFieldPoint(kDefinitionPoint, OdGePoint3d(7, 7, 0));
             return OdDbDimensionPtr(d);
         }},
        {"radial",
         []
         {
             OdDbRadialDimensionPtr d = OdDbRadialDimension::createObject();
             d->setChordPoint({10, 0, 0});
             d->setFieldPoint(kDefinitionPoint, OdGePoint3d(0, 0, 0));
             return OdDbDimensionPtr(d);
         }},
        {"diametric",
         []
         {
             OdDbDiametricDimensionPtr d = OdDbDiametricDimension::createObject();
             d->setChordPoint({10, 0, 0});
             d->setFieldPoint(kDefinitionPoint, OdGePoint3d(-10, 0, 0));
             return OdDbDimensionPtr(d);
         }},
        {"ordinate",
         []
         {
             OdDbOrdinateDimensionPtr d = OdDbOrdinateDimension::createObject();
             d->setDefiningPoint({5, 5, 0});
             d->setLeaderEndPoint({5, 15, 0});
             d->setFieldPoint(kDefinitionPoint, OdGePoint3d(0, 0, 0));
             return OdDbDimensionPtr(d);
         }},
    };
    return s_kinds;
}

OdGeExtents3d extentsOf(const OdDbEntity& entity)
{
    OdGeExtents3d box;
    EXPECT_EQ(entity.getGeomExtents(box), eOk) << entity.isA()->name().c_str();
    return box;
}

void expectSameBox(const OdGeExtents3d& a, const OdGeExtents3d& b, const std::string& what)
{
    EXPECT_TRUE(a.minPoint().isEqualTo(b.minPoint(), OdGeTol(1e-7)))
        << what << ": " << a.minPoint().x << "," << a.minPoint().y << " vs " << b.minPoint().x
        << "," << b.minPoint().y;
    EXPECT_TRUE(a.maxPoint().isEqualTo(b.maxPoint(), OdGeTol(1e-7)))
        << what << ": " << a.maxPoint().x << "," << a.maxPoint().y << " vs " << b.maxPoint().x
        << "," << b.maxPoint().y;
}

class DimTransformTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        m_db = newDrawing();
    }
    void TearDown() override
    {
        m_db = OdDbDatabasePtr();
        standin::resetAll();
    }

    static OdDbDatabasePtr newDrawing()
    {
        OdDbDatabasePtr db(new OdDbDatabase, kOdRxObjAttach);
        db->initialize();
        return db;
    }

    static OdDbObjectId append(OdDbDatabase* db, OdDbEntity* entity)
    {
        OdDbBlockTableRecordPtr space =
            OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
        return space->appendOdDbEntity(entity);
    }

    // The dimension in model space with its picture made.
    OdDbDimensionPtr placed(const Kind& kind)
    {
        OdDbDimensionPtr dimension = kind.make();
        append(m_db.get(), dimension.get());
        EXPECT_TRUE(DimBlockMaker(m_db.get()).make(dimension.get())) << kind.name;
        return dimension;
    }

    static std::vector<OdDbEntityPtr> pictureOf(const OdDbDimension& dimension)
    {
        std::vector<OdDbEntityPtr> entities;
        OdDbBlockTableRecordPtr block =
            OdDbBlockTableRecord::cast(dimension.dimBlockId().openObject().get());
        if (block.isNull())
            return entities;
        for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
            entities.push_back(OdDbEntity::cast(it->objectId().openObject().get()));
        return entities;
    }

    static OdGeExtents3d pictureBox(const OdDbDimension& dimension)
    {
        OdGeExtents3d box;
        for (const OdDbEntityPtr& entity : pictureOf(dimension))
            box.addExt(extentsOf(*entity));
        return box;
    }

    // The boxes of the picture's entities as the transform would place each of them.
    static std::vector<OdGeExtents3d> movedBoxes(const OdDbDimension& dimension,
                                                 const OdGeMatrix3d& xform)
    {
        std::vector<OdGeExtents3d> boxes;
        for (const OdDbEntityPtr& entity : pictureOf(dimension))
        {
            OdDbEntityPtr copy;
            EXPECT_EQ(entity->getTransformedCopy(xform, copy), eOk);
            boxes.push_back(extentsOf(*copy));
        }
        return boxes;
    }

    static std::vector<OdGeExtents3d> boxes(const OdDbDimension& dimension)
    {
        std::vector<OdGeExtents3d> result;
        for (const OdDbEntityPtr& entity : pictureOf(dimension))
            result.push_back(extentsOf(*entity));
        return result;
    }

    OdDbDatabasePtr m_db;
};

TEST_F(DimTransformTest, ThePictureFollowsEveryKindOfDimension)
{
    const OdGeMatrix3d move = moveBy(1000, 1000);
    const OdGeMatrix3d turn = turnBy(std::numbers::pi / 2, OdGePoint3d(5, 5, 0));
    const OdGeMatrix3d mirror = mirrored();
    OdGeMatrix3d twice;
    twice.setToScaling(2.0, OdGePoint3d(1, 1, 0));
    OdGeMatrix3d stretch;
    stretch.setToScaling(OdGeScale3d(2.0, 1.0, 1.0), OdGePoint3d(0, 0, 0));

    enum class Picture
    {
        Follows,
        DrawnAnew
    };
    const struct
    {
        const char* what;
        OdGeMatrix3d xform;
        bool mirrtext;
        Picture picture;
    } cases[] = {
        {"move", move, false, Picture::Follows},
        {"turn", turn, false, Picture::Follows},
        {"mirror, MIRRTEXT on", mirror, true, Picture::Follows},
        {"mirror, MIRRTEXT off", mirror, false, Picture::DrawnAnew},
        {"uniform scale", twice, false, Picture::DrawnAnew},
        {"stretch", stretch, false, Picture::DrawnAnew},
    };
    for (const auto& c : cases)
        for (const Kind& kind : kinds())
        {
            const std::string what = std::string(c.what) + ", " + kind.name;
            m_db->setMIRRTEXT(c.mirrtext);
            OdDbDimensionPtr dimension = placed(kind);
            const OdDbObjectId oldBlock = dimension->dimBlockId();
            const std::vector<OdGeExtents3d> expected = c.picture == Picture::Follows
                                                            ? movedBoxes(*dimension, c.xform)
                                                            : std::vector<OdGeExtents3d>();
            ASSERT_EQ(dimension->transformBy(c.xform), eOk) << what;
            ASSERT_FALSE(dimension->dimBlockId().isNull()) << what;
            EXPECT_TRUE(dimension->isSingleDimBlockReference()) << what;
            if (c.picture == Picture::Follows)
            {
                EXPECT_EQ(dimension->dimBlockId(), oldBlock) << what;
                const std::vector<OdGeExtents3d> now = boxes(*dimension);
                ASSERT_EQ(now.size(), expected.size()) << what;
                for (std::size_t i = 0; i < now.size(); ++i)
                    expectSameBox(now[i], expected[i], what);
                continue;
            }
            // Drawn anew: what the library draws for the dimension as it now is, in a
            // block that replaces the old one.
            EXPECT_NE(dimension->dimBlockId(), oldBlock) << what;
            EXPECT_TRUE(oldBlock.isErased()) << what;
            const OdGeExtents3d drawn = pictureBox(*dimension);
            ASSERT_TRUE(DimBlockMaker(m_db.get()).make(dimension.get())) << what;
            expectSameBox(drawn, pictureBox(*dimension), what);
            for (const OdDbEntityPtr& entity : pictureOf(*dimension))
                if (const OdDbText* text = OdDbText::cast(entity.get()).get())
                    EXPECT_FALSE(text->isMirroredInX() || text->isMirroredInY()) << what;
        }
}

TEST_F(DimTransformTest, MirrorTextSaysWhetherTheValueIsMirrored)
{
    const OdGeMatrix3d mirror = mirrored();
    for (const bool mirrtext : {true, false})
    {
        m_db->setMIRRTEXT(mirrtext);
        OdDbDimensionPtr dimension = placed(kinds().front());
        ASSERT_EQ(dimension->transformBy(mirror), eOk);
        int mirrored = 0;
        int texts = 0;
        for (const OdDbEntityPtr& entity : pictureOf(*dimension))
            if (const OdDbText* text = OdDbText::cast(entity.get()).get())
            {
                ++texts;
                mirrored += text->isMirroredInY() ? 1 : 0;
            }
        EXPECT_EQ(texts, 1);
        EXPECT_EQ(mirrored, mirrtext ? 1 : 0) << "MIRRTEXT " << mirrtext;
    }
}

TEST_F(DimTransformTest, AScaledDimensionShowsItsNewValue)
{
    OdDbDimensionPtr dimension = placed(kinds().front());
    OdGeMatrix3d twice;
    twice.setToScaling(2.0, OdGePoint3d(0, 0, 0));
    ASSERT_EQ(dimension->transformBy(twice), eOk);
    std::vector<OdString> texts;
    for (const OdDbEntityPtr& entity : pictureOf(*dimension))
        if (const OdDbText* text = OdDbText::cast(entity.get()).get())
            texts.push_back(text->textString());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(std::wstring(texts[0].c_str()).rfind(L"20", 0), 0u) << texts[0].c_str();
}

TEST_F(DimTransformTest, ARotatedDimensionTurnsItsAngleAndAMoveKeepsItAsItWas)
{
    OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::cast(placed(kinds().front()).get());
    dimension->setRotation(0.1234567890123);
    ASSERT_EQ(dimension->transformBy(moveBy(7, 8)), eOk);
    EXPECT_EQ(dimension->rotation(), 0.1234567890123);
    ASSERT_EQ(dimension->transformBy(turnBy(std::numbers::pi / 2)), eOk);
    EXPECT_NEAR(dimension->rotation(), 0.1234567890123 + std::numbers::pi / 2, 1e-12);
}

TEST_F(DimTransformTest, TheBaselinePointFollowsInThePlanesCoordinates)
{
    const OdDbFieldDef clonePoint(OdDbDimension::kMarker, 12, 0.0, 0.0, 0.0);
    OdDbDimensionPtr dimension = placed(kinds().front());
    dimension->setFieldPoint(clonePoint, OdGePoint3d(1, 2, 0));
    ASSERT_EQ(dimension->transformBy(turnBy(std::numbers::pi / 2)), eOk);
    EXPECT_TRUE(dimension->fieldPoint(clonePoint).isEqualTo(OdGePoint3d(-2, 1, 0)));
    // Turned upside down, the plane's X axis runs the other way.
    ASSERT_EQ(dimension->transformBy(
                  OdGeMatrix3d().setToRotation(std::numbers::pi, OdGeVector3d::kXAxis)),
              eOk);
    EXPECT_TRUE(dimension->normal().isEqualTo(-OdGeVector3d::kZAxis));
    EXPECT_TRUE(dimension->fieldPoint(clonePoint).isEqualTo(OdGePoint3d(2, -1, 0)));
}

TEST_F(DimTransformTest, ACopyGetsAPictureOfItsOwn)
{
    const OdGeMatrix3d move = moveBy(50, 0);
    for (const Kind& kind : kinds())
    {
        OdDbDimensionPtr original = placed(kind);
        const OdDbObjectId originalBlock = original->dimBlockId();
        const std::vector<OdGeExtents3d> originalBoxes = boxes(*original);
        const std::vector<OdGeExtents3d> expected = movedBoxes(*original, move);

        // As COPY does: a clone, moved, then added.
        OdDbDimensionPtr copy = OdDbDimension::cast(original->clone().get());
        ASSERT_EQ(copy->transformBy(move), eOk) << kind.name;
        append(m_db.get(), copy.get());
        ASSERT_FALSE(copy->dimBlockId().isNull()) << kind.name;
        EXPECT_NE(copy->dimBlockId(), originalBlock) << kind.name;
        EXPECT_TRUE(copy->isSingleDimBlockReference()) << kind.name;
        std::vector<OdGeExtents3d> now = boxes(*copy);
        ASSERT_EQ(now.size(), expected.size()) << kind.name;
        for (std::size_t i = 0; i < now.size(); ++i)
            expectSameBox(now[i], expected[i], kind.name);

        // Moving the copy leaves the original's picture where it is.
        ASSERT_EQ(copy->transformBy(move), eOk) << kind.name;
        EXPECT_EQ(original->dimBlockId(), originalBlock) << kind.name;
        now = boxes(*original);
        ASSERT_EQ(now.size(), originalBoxes.size()) << kind.name;
        for (std::size_t i = 0; i < now.size(); ++i)
            expectSameBox(now[i], originalBoxes[i], kind.name);
    }
}

TEST_F(DimTransformTest, ACopyIntoAnotherDrawingDrawsItsPictureThere)
{
    OdDbDimensionPtr original = placed(kinds().front());
    // A block of the same name in the other drawing draws something else.
    OdDbDatabasePtr other = newDrawing();
    const OdDbObjectId stranger = DimBlockMaker(other.get()).newBlock();
    OdDbDimensionPtr copy = OdDbDimension::cast(original->clone().get());
    append(other.get(), copy.get());
    ASSERT_FALSE(copy->dimBlockId().isNull());
    EXPECT_EQ(copy->dimBlockId().database(), other.get());
    EXPECT_NE(copy->dimBlockId(), stranger);
    expectSameBox(pictureBox(*copy), pictureBox(*original), "copy");
}

TEST_F(DimTransformTest, ABlockSharedWithAnotherDimensionIsLeftToIt)
{
    const Kind& kind = kinds().front();
    OdDbDimensionPtr first = placed(kind);
    OdDbDimensionPtr second = kind.make();
    append(m_db.get(), second.get());
    // Not marked as its own: as old drawings may have it.
    second->setDimBlockId(first->dimBlockId(), false);
    const OdGeExtents3d before = pictureBox(*first);
    const OdGeMatrix3d move = moveBy(0, 30);
    ASSERT_EQ(second->transformBy(move), eOk);
    EXPECT_NE(second->dimBlockId(), first->dimBlockId());
    EXPECT_TRUE(second->isSingleDimBlockReference());
    expectSameBox(pictureBox(*first), before, "first");
    OdGeExtents3d moved = before;
    moved.transformBy(move);
    expectSameBox(pictureBox(*second), moved, "second");
}

TEST_F(DimTransformTest, ADimensionWithoutABlockStaysWithoutOne)
{
    OdDbDimensionPtr dimension = kinds().front().make();
    append(m_db.get(), dimension.get());
    ASSERT_EQ(dimension->transformBy(moveBy(1, 2)), eOk);
    EXPECT_TRUE(dimension->dimBlockId().isNull());
    OdDbDimensionPtr copy = OdDbDimension::cast(dimension->clone().get());
    append(m_db.get(), copy.get());
    EXPECT_TRUE(copy->dimBlockId().isNull());
}

TEST_F(DimTransformTest, UndoPutsThePictureBack)
{
    OdDbDimensionPtr dimension = placed(kinds().front());
    const OdDbObjectId id = dimension->objectId();
    const OdGeExtents3d before = pictureBox(*dimension);
    dimension.release();
    m_db->startUndoRecord();
    {
        OdDbDimensionPtr open = OdDbDimension::cast(id.openObject(OdDb::kForWrite).get());
        ASSERT_EQ(open->transformBy(moveBy(40, 0)), eOk);
    }
    m_db->undo();
    OdDbDimensionPtr back = OdDbDimension::cast(id.openObject().get());
    expectSameBox(pictureBox(*back), before, "after undo");
}

} // namespace
