// Exploding a raster image while the program's overrule is registered gives the
// outline of the image's boundary as lines; without it, the library's own answer.

#include "CadLibTestSupport.h"

#include "cadlib/TqRasterImageExplodeOverrule.h"

#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbRasterImage.h>
#include <OdRoot/OdRxOverrule.h>
#include <OdRoot/OdStaticRxObject.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{

// An image whose boundary is whatever the test gives it.
class ScriptedImage : public OdDbRasterImage
{
public:
    // Handed out unchanged by getVertices, which lets a test use lists that a real image would not
    // give, such as an empty one or a single point.
    std::vector<OdGePoint3d> boundary;
    // Appends without clearing, so the result equals boundary only when the caller passes an empty
    // array.
    void getVertices(OdGePoint3dArray& vertices) const override
    {
        for (const OdGePoint3d& point : boundary)
            vertices.append(point);
    }
};

// Registers the overrule on the raster image class before each test and takes it off again
// afterwards. ScriptedImage derives from that class, so its explode call reaches the overrule as
// well, and the vertices it is given decide which lines come out.
class RasterImageExplode : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OdRxOverrule::addOverrule(OdDbRasterImage::desc(), &overrule, false));
        // Registration has no effect until overruling is switched on for the whole process.
        OdRxOverrule::setIsOverruling(true);
    }
    void TearDown() override
    {
        // The registration is process-wide while the overrule is a member of this fixture, so it
        // has to go before the fixture does. The result is not checked, because one test has
        // already removed the overrule itself.
        OdRxOverrule::removeOverrule(OdDbRasterImage::desc(), &overrule);
        OdRxOverrule::setIsOverruling(false);
    }

    static OdSmartPtr<ScriptedImage> imageWith(std::vector<OdGePoint3d> boundary)
    {
        // kOdRxObjAttach takes over the reference the new object starts with. Adding another would
        // leave the image undeleted.
        OdSmartPtr<ScriptedImage> image(new ScriptedImage, kOdRxObjAttach);
        image->boundary = std::move(boundary);
        return image;
    }

    // The cast gives a null pointer when the entry is not a line, which the tests use to check its
    // type.
    static OdDbLinePtr lineAt(const OdRxObjectPtrArray& set, unsigned int index)
    {
        return OdDbLine::cast(set[index].get());
    }

    // Declared before the overrule, so it is constructed first and destroyed last.
    cadlibtest::LibraryStarted started;
    // OdStaticRxObject keeps reference counting from deleting the object, so the overrule can be a
    // plain member.
    OdStaticRxObject<CTqRasterImageExplodeOverrule> overrule;
};

TEST_F(RasterImageExplode, ConsecutiveVerticesGiveOneLineEachWithoutClosingTheList)
{
    // The last point never equals the first, so a closing line would show up as one line too many.
    // Prefixes of 2 to 5 points must give 1 to 4 lines.
    const std::vector<OdGePoint3d> points = {
        {0.0, 0.0, 0.0}, {4.0, 0.0, 0.0}, {4.0, 3.0, 0.0}, {-1.5, 3.0, 2.0}, {-1.5, 0.25, 0.0}};
    for (std::size_t n = 2; n <= points.size(); ++n)
    {
        const std::vector<OdGePoint3d> boundary(points.begin(), points.begin() + long(n));
        OdRxObjectPtrArray set;
        ASSERT_EQ(imageWith(boundary)->explode(set), eOk) << n << " vertices";
        ASSERT_EQ(set.size(), n - 1) << n << " vertices";
        for (unsigned int i = 0; i + 1 < n; ++i)
        {
            const OdDbLinePtr line = lineAt(set, i);
            ASSERT_FALSE(line.isNull());
            // Exactly the vertices, in list order, so neighbours share their ends.
            EXPECT_EQ(line->startPoint(), boundary[i]) << n << " vertices, line " << i;
            EXPECT_EQ(line->endPoint(), boundary[i + 1]) << n << " vertices, line " << i;
            // A null id shows that the lines are new objects held by the set alone.
            EXPECT_TRUE(line->objectId().isNull()) << "not in a database";
        }
    }
}

TEST_F(RasterImageExplode, FewerThanTwoVerticesAddNothingAndAreNotApplicable)
{
    const std::vector<std::vector<OdGePoint3d>> boundaries = {{}, {{2.0, 2.0, 0.0}}};
    for (const std::vector<OdGePoint3d>& boundary : boundaries)
    {
        OdRxObjectPtrArray set;
        // The circle put in beforehand would disappear if explode cleared the set before giving
        // up.
        set.append(OdRxObjectPtr(OdDbCircle::createObject().get()));
        EXPECT_EQ(imageWith(boundary)->explode(set), eNotApplicable)
            << boundary.size() << " vertices";
        EXPECT_EQ(set.size(), 1u) << "the set keeps what it had";
    }
}

TEST_F(RasterImageExplode, TheSetIsOnlyAppendedTo)
{
    OdDbCirclePtr earlier = OdDbCircle::createObject();
    OdRxObjectPtrArray set;
    set.append(OdRxObjectPtr(earlier.get()));
    ASSERT_EQ(imageWith({{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {1.0, 1.0, 0.0}})->explode(set), eOk);
    // The circle plus two lines for three vertices; a closed outline would make four.
    ASSERT_EQ(set.size(), 3u);
    EXPECT_EQ(set[0].get(), earlier.get());
    EXPECT_FALSE(lineAt(set, 1).isNull());
    EXPECT_FALSE(lineAt(set, 2).isNull());
}

TEST_F(RasterImageExplode, ALibraryImageExplodesIntoItsFrame)
{
    OdDbRasterImagePtr image = OdDbRasterImage::createObject();
    image->setImageSize(OdGeVector2d(200.0, 100.0));
    ASSERT_TRUE(image->setOrientation(OdGePoint3d(10.0, 20.0, 0.0), OdGeVector3d(4.0, 0.0, 0.0),
                                      OdGeVector3d(0.0, 2.0, 0.0)));
    // The expected ends come from the image's own vertices, so the test does not depend on how the
    // library orders the frame or whether it repeats the first corner.
    OdGePoint3dArray vertices;
    image->getVertices(vertices);

    OdRxObjectPtrArray set;
    ASSERT_EQ(image->explode(set), eOk);
    ASSERT_EQ(set.size(), vertices.size() - 1);
    for (unsigned int i = 0; i < set.size(); ++i)
    {
        EXPECT_EQ(lineAt(set, i)->startPoint(), vertices[i]);
        EXPECT_EQ(lineAt(set, i)->endPoint(), vertices[i + 1]);
    }

    // Without the overrule the library's raster image does not explode.
    ASSERT_TRUE(OdRxOverrule::removeOverrule(OdDbRasterImage::desc(), &overrule));
    // The same image now answers differently, which shows that the lines above came from the
    // overrule.
    OdRxObjectPtrArray without;
    EXPECT_EQ(image->explode(without), eNotApplicable);
    EXPECT_TRUE(without.isEmpty());
}

TEST_F(RasterImageExplode, AppliesOnlyToRasterImages)
{
    EXPECT_TRUE(overrule.isApplicable(OdDbRasterImage::createObject().get()));
    EXPECT_TRUE(overrule.isApplicable(imageWith({}).get())) << "derived from the image";
    EXPECT_FALSE(overrule.isApplicable(OdDbLine::createObject().get()));
    EXPECT_FALSE(overrule.isApplicable(OdDbCircle::createObject().get()));
    EXPECT_FALSE(overrule.isApplicable(nullptr));

    // Other entities keep their own explode.
    OdRxObjectPtrArray set;
    // The overrule is registered for raster images only, so this call gets the line's own answer.
    EXPECT_EQ(OdDbLine::createObject()->explode(set), eNotApplicable);
    EXPECT_TRUE(set.isEmpty());
    // Handed something else directly, it adds nothing.
    EXPECT_EQ(overrule.explode(OdDbLine::createObject().get(), set), eNotApplicable);
    EXPECT_EQ(overrule.explode(nullptr, set), eNotApplicable);
    EXPECT_TRUE(set.isEmpty());
}

} // namespace
