// The picture some producers keep for programs that cannot draw a kind (proxy
// graphics in the common section) shows the object as it was: when its shape changes
// (a move, a grip, a new radius), the picture goes; when only its properties change,
// or a copy is made where it stands, the picture stays.

#include "CoreTestSupport.h"

#include <OdDb/OdDb.h>

#include <functional>

using coretest::CoreTest;

namespace
{

class KeptPictures : public CoreTest
{
protected:
    // A circle in model space carrying a picture of itself.
    OdDbObjectId PicturedCircle()
    {
        OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setCenter({0, 0, 0});
        circle->setRadius(1);
        OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        const OdDbObjectId id = model->appendOdDbEntity(circle.get());
        OdDbBinaryChunk chunk;
        for (OdUInt8 b : {0x8C, 0x00, 0x00, 0x00, 0x01})
            chunk.append(b);
        circle->putField(L"AcDbEntity", OdDbDxfItem(92, 5));
        circle->putField(L"AcDbEntity", OdDbDxfItem(310, chunk));
        return id;
    }

    static int PictureItems(const OdDbObjectId& id)
    {
        OdDbObjectPtr object = id.safeOpenObject();
        int count = 0;
        for (const OdDbDxfItem& item : object->items())
            count += item.code() == 92 || item.code() == 160 || item.code() == 310 ? 1 : 0;
        return count;
    }
};

} // namespace

TEST_F(KeptPictures, AChangeOfShapeDropsThePictureAndOneOfPropertiesKeepsIt)
{
    OdGeMatrix3d move;
    move.setToTranslation({1000, 500, 0});
    const struct
    {
        const char* what;
        std::function<void(OdDbCircle&)> change;
        bool kept;
    } cases[] = {
        {"moved", [&](OdDbCircle& c) { c.transformBy(move); }, false},
        {"a new radius, as the Properties panel gives it", [](OdDbCircle& c) { c.setRadius(3); },
         false},
        {"its quadrant grip moved",
         [](OdDbCircle& c)
         {
             OdDbIntArray at;
             at.append(1);
             c.moveGripPointsAt(at, {1, 0, 0});
         },
         false},
        {"recoloured", [](OdDbCircle& c) { c.setColorIndex(3); }, true},
        {"given another line type scale", [](OdDbCircle& c) { c.setLinetypeScale(2); },
         true},
        {"opened for writing and left as it was", [](OdDbCircle&) {}, true},
    };
    for (const auto& c : cases)
    {
        const OdDbObjectId id = PicturedCircle();
        ASSERT_EQ(PictureItems(id), 2) << c.what;
        {
            OdDbCirclePtr circle = id.safeOpenObject(OdDb::kForWrite);
            c.change(*circle);
        }
        EXPECT_EQ(PictureItems(id), c.kept ? 2 : 0) << c.what;
    }
}

TEST_F(KeptPictures, ACopyKeepsThePictureWhereItStandsAndDropsItWhenMoved)
{
    for (const bool moved : {false, true})
    {
        const OdDbObjectId original = PicturedCircle();
        OdDbEntityPtr copy;
        {
            OdDbEntityPtr source = original.safeOpenObject();
            copy = OdDbEntity::cast(source->clone().get());
        }
        if (moved)
        {
            OdGeMatrix3d move;
            move.setToTranslation({1000, 500, 0});
            copy->transformBy(move);
        }
        OdDbObjectId copied;
        {
            OdDbBlockTableRecordPtr model =
                db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
            copied = model->appendOdDbEntity(copy.get());
        }
        copy.release();
        EXPECT_EQ(PictureItems(copied), moved ? 0 : 2) << "moved " << moved;
        EXPECT_EQ(PictureItems(original), 2) << "moved " << moved;
    }
}
