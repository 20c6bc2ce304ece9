// EXPLODE on the objects the selection prompt answers: an object that breaks up (here an
// image, through an explode overrule standing in for the program's) is replaced by its
// parts with its properties; any other is kept and counted.

#include "CommandTestSupport.h"

#include "TqExplodeCommand.h"

#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbRasterImage.h>
#include <OdDb/OdDbTransformOverrule.h>

using namespace commandtest;

namespace
{

// Breaks anything it is asked about into two lines.
class TwoLinesOverrule : public OdDbTransformOverrule
{
public:
    bool isApplicable(const OdRxObject*) const override { return true; }
    OdResult explode(const OdDbEntity*, OdRxObjectPtrArray& entitySet) override
    {
        for (double y : {0.0, 1.0})
        {
            OdDbLinePtr line = OdDbLine::createObject();
            line->setStartPoint(OdGePoint3d(0, y, 0));
            line->setEndPoint(OdGePoint3d(2, y, 0));
            entitySet.append(OdRxObjectPtr(line.get()));
        }
        return eOk;
    }
};

class ExplodeTest : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        ASSERT_TRUE(OdRxOverrule::addOverrule(OdDbRasterImage::desc(), &overrule, false));
        OdRxOverrule::setIsOverruling(true);
    }
    void TearDown() override
    {
        OdRxOverrule::setIsOverruling(false);
        OdRxOverrule::removeOverrule(OdDbRasterImage::desc(), &overrule);
        CommandTest::TearDown();
    }
    OdDbObjectId Add(const OdDbEntityPtr& entity)
    {
        return AddToModelSpace(document.drawing, entity.get());
    }

    OdStaticRxObject<TwoLinesOverrule> overrule;
};

TEST_F(ExplodeTest, AnImageBecomesItsPartsAndOtherObjectsStay)
{
    OdDbRasterImagePtr image = OdDbRasterImage::createObject();
    image->setLayer(OdString(L"0"));
    image->setColorIndex(3);
    const OdDbObjectId imageId = Add(image);
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(1);
    const OdDbObjectId circleId = Add(circle);

    struct Case
    {
        const char* name;
        std::vector<OdDbObjectId> chosen;
        size_t lines;
        size_t images;
        const wchar_t* message;
    };
    const Case cases[] = {
        {"a circle alone", {circleId}, 0, 1, L"\n1 object cannot be exploded."},
        {"the image and the circle", {imageId, circleId}, 2, 0, L"\n1 object cannot be exploded."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        io().written.clear();
        io().selected.clear();
        for (const OdDbObjectId& id : c.chosen)
            io().selected.append(id);
        OdStaticRxObject<CTqExplodeCommand>().execute(&document);
        size_t lines = 0;
        size_t images = 0;
        size_t circles = 0;
        for (const OdDbEntityPtr& entity : Entities())
        {
            if (OdDbLinePtr line = OdDbLine::cast(entity.get()); !line.isNull())
            {
                ++lines;
                EXPECT_EQ(line->colorIndex(), 3) << "the parts keep the image's colour";
            }
            images += OdDbRasterImage::cast(entity.get()).isNull() ? 0 : 1;
            circles += OdDbCircle::cast(entity.get()).isNull() ? 0 : 1;
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(images, c.images);
        EXPECT_EQ(circles, 1u);
        ASSERT_FALSE(io().written.empty());
        EXPECT_EQ(io().written.back(), CTqString(c.message));
    }
}

TEST_F(ExplodeTest, NothingChosenChangesNothingAndSaysNothing)
{
    Add(OdDbRasterImage::createObject());
    io().selectCode = 5000;
    OdStaticRxObject<CTqExplodeCommand>().execute(&document);
    EXPECT_EQ(Entities().size(), 1u);
    EXPECT_TRUE(io().written.empty());
}

} // namespace
