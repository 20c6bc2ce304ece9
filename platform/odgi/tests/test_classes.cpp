/*
 * Checks the graphics classes without painting anything: registration and shutdown, the node of a
 * drawable, the states of cached extents, copying of image rows, and the plain values of traits
 * and text styles. Tests based on GiTest get a started library from the fixture, while the first
 * one starts and stops it by hand because that is its subject.
 */
#include "GiTestSupport.h"

#include <OdGi/OdGiRasterImage.h>
#include <OdGi/OdGiSubEntityTraits.h>
#include <OdGi/OdGiTextStyle.h>
#include <OdGi/OdGs.h>
#include <OdGi/OdGsCache.h>
#include <OdGi/OdGsDevice.h>
#include <OdGi/OdGsModel.h>
#include <OdRoot/OdRxClass.h>

#include <QImage>

#include <cstring>
#include <vector>

using gitest::GiTest;
using gitest::LambdaDrawable;

// Drawing interfaces come with the library; the graphics system only between
// odgsInitialize and odgsUninitialize, and stopping the library without the latter
// leaves nothing behind for the next start.
TEST(GiClasses, GraphicsSystemRegistersItsClassesAroundTheLibrary)
{
    odInitialize(nullptr);
    ASSERT_NE(OdGiDrawable::desc(), nullptr);
    EXPECT_TRUE(OdGiWorldDraw::desc()->isDerivedFrom(OdGiCommonDraw::desc()));
    // Null until the graphics system itself is started.
    EXPECT_EQ(OdGsDevice::desc(), nullptr);
    odgsInitialize();
    // Starts are not counted: after two of them, the single stop below already removes the
    // classes.
    odgsInitialize();
    ASSERT_NE(OdGsDevice::desc(), nullptr);
    EXPECT_EQ(OdGsView::desc()->name(), OdString(L"OdGsView"));
    odgsUninitialize();
    EXPECT_EQ(OdGsModel::desc(), nullptr);
    // One stop too many must do no harm.
    odgsUninitialize();

    odgsInitialize();
    // Stops the library while the graphics system is still running; both sets of classes have to
    // go.
    odUninitialize();
    EXPECT_EQ(OdGsCache::desc(), nullptr);
    EXPECT_EQ(OdGiDrawable::desc(), nullptr);
    odInitialize(nullptr);
    // Would fail if the earlier stop had left a class registered.
    EXPECT_NO_THROW(odgsInitialize());
    EXPECT_NE(OdGsCache::desc(), nullptr);
    odgsUninitialize();
    odUninitialize();
}

TEST_F(GiTest, TransientDrawablesKeepTheNodeTheyAreGiven)
{
    LambdaDrawable d;
    EXPECT_FALSE(d.isPersistent());
    EXPECT_EQ(d.id(), nullptr);
    // A transient drawable accepts null traits here and reports no special attributes.
    EXPECT_EQ(d.subSetAttributes(nullptr), OdUInt32(OdGiDrawable::kDrawableNone));
    EXPECT_EQ(d.gsNode(), nullptr);
    // A node does not need a model for this.
    OdStaticRxObject<OdGsCache> node(nullptr, &d);
    d.setGsNode(&node);
    EXPECT_EQ(d.gsNode(), &node);
    EXPECT_EQ(node.drawable(), &d);
    EXPECT_TRUE(d.isKindOf(OdGiDrawable::desc()));
}

// A node's extents go through three states: unknown, null, a box; invalidate()
// returns to unknown and lets go of the drawable.
TEST_F(GiTest, CacheNodeExtentsStates)
{
    LambdaDrawable d;
    OdStaticRxObject<OdGsCache> node(nullptr, &d);
    // A recognisable box, so that the failed extents() call below can be seen to leave it alone.
    OdGeExtents3d box(OdGePoint3d(9, 9, 9), OdGePoint3d(9, 9, 9));
    EXPECT_FALSE(node.hasExtents());
    EXPECT_FALSE(node.isExtentsNull());
    EXPECT_FALSE(node.extents(box));
    EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint3d(9, 9, 9)));

    // A default box is empty, yet storing it makes the extents known.
    node.setExtents(OdGeExtents3d());
    EXPECT_TRUE(node.hasExtents());
    EXPECT_TRUE(node.isExtentsNull());

    node.setExtents(OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 3)));
    EXPECT_FALSE(node.isExtentsNull());
    ASSERT_TRUE(node.extents(box));
    EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint3d(1, 2, 3)));

    node.invalidate();
    EXPECT_FALSE(node.hasExtents());
    EXPECT_EQ(node.drawable(), nullptr);
}

TEST_F(GiTest, RasterImageGivesSizeAndScanLines)
{
    // Created through its class description, the image starts out empty.
    OdGiRasterImagePtr image = OdGiRasterImage::desc()->create();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image->pixelWidth(), 0u);
    EXPECT_EQ(image->scanLines(), nullptr);

    QImage pixels(3, 2, QImage::Format_RGB888);
    pixels.fill(Qt::black);
    // The marked pixel sits in row 1, so copying from row 0 by mistake would yield black.
    pixels.setPixel(0, 1, qRgb(10, 20, 30));
    image->setImage(pixels);
    EXPECT_EQ(image->pixelWidth(), 3u);
    EXPECT_EQ(image->pixelHeight(), 2u);
    ASSERT_EQ(image->scanLineSize(), 12u); // 9 bytes padded to 4

    // Room for two rows of 12 bytes, prefilled so that untouched bytes show.
    std::vector<OdUInt8> buffer(24, 0xEE);
    image->scanLines(buffer.data(), 1, 5); // only row 1 exists from there
    // Row 1 goes to the start of the buffer: the target offset counts from the first requested
    // row.
    EXPECT_EQ(buffer[0], 10);
    EXPECT_EQ(buffer[1], 20);
    EXPECT_EQ(buffer[2], 30);
    // The first byte of the second slot still has its fill value, so no row past the image was
    // written.
    EXPECT_EQ(buffer[12], 0xEE);
}

TEST(GiValues, TraitsAndTextStyle)
{
    OdStaticRxObject<OdGiSubEntityTraits> traits;
    EXPECT_EQ(traits.color(), 7);
    // The top byte is dropped: 0xAB123456 reads back as 0x123456.
    traits.setTrueColor(0xAB123456);
    EXPECT_TRUE(traits.hasTrueColor());
    EXPECT_EQ(traits.trueColor(), 0x123456u);
    // Choosing an index colour cancels the true colour.
    traits.setColor(1);
    EXPECT_FALSE(traits.hasTrueColor());
    traits.setLineWeight(50);
    traits.resetTraits();
    EXPECT_EQ(traits.lineWeight(), -3);

    OdGiTextStyle style;
    EXPECT_TRUE(style.isShxFont());
    style.setFont(OdString(L"Arial"), true, false, 0, 34);
    EXPECT_TRUE(style.isTtfFont());
    OdString face;
    // The results start out different from what is expected, so a call that wrote nothing would be
    // noticed.
    bool bold = false;
    bool italic = true;
    int charset = -1;
    int pitch = 0;
    style.font(face, bold, italic, charset, pitch);
    EXPECT_EQ(face, OdString(L"Arial"));
    EXPECT_TRUE(bold);
    EXPECT_FALSE(italic);
    EXPECT_EQ(pitch, 34);
    EXPECT_FALSE(style.isLoaded());
    style.loadStyleRec(nullptr);
    EXPECT_TRUE(style.isLoaded());
}
