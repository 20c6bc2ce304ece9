// Pictures of a drawing without a document: the raw picture drawn through the active
// viewport, the indexed thumbnail on the profile's background, refused sizes, the
// graphics view of a drawing without a display and the shade-plot setup.

#include "CadLibTestSupport.h"
#include "../support/MemoryProfiles.h"

#include "cadlib/TqDbExtensionImpl.h"
#include "documents/TqDatabaseImpl.h"
#include "settings/TqPreferencesDisplay.h"
#include "settings/TqPreferencesImpl.h"
#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManagerImpl.h"
#include "sysvars/TqVariableImpl.h"

#include <Tq/CTqRasterImage.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbViewport.h>
#include <OdDb/OdDbViewportTable.h>
#include <OdDb/OdDbViewportTableRecord.h>

#include <StandIn/CallLog.h>

#include <memory>

using namespace cadlibtest;

namespace
{
// Services that hand out kernel raster images, or nothing when asked to.
class ThumbsServices : public Services
{
public:
    bool noRasterImages = false;
    // The flag can be switched in the middle of a test, to reach the case where a picture is
    // wanted but no image object can be made.
    OdSmartPtr<OdGiRasterImage> CreateRasterImage() const override
    {
        if (noRasterImages)
            return OdSmartPtr<OdGiRasterImage>();
        return OdSmartPtr<OdGiRasterImage>(CTqRasterImage::createObject().get());
    }
};

class ThumbnailsTest : public CadLibFixture
{
protected:
    void SetUp() override
    {
        CadLibFixture::SetUp();
        thumbsServices.host = &host;
        thumbsServices.profiles = &profiles;
        // Replaces the services installed by the base fixture before the variables, the profile
        // and the drawing are made, so that whatever these ask of the services reaches this
        // object.
        SetTqSystemServices(&thumbsServices);
        CTqVariableImpl::Initialize();
        // The pointer is borrowed from the new profile, which belongs to "profiles"; the fixture
        // must not delete it.
        display = profiles.UseNewProfile()->GetPreferencesImpl()->Display();
        display->SetGraphicsWinModelBackgrndColor(kModelColour);
        display->SetGraphicsWinLayoutBackgrndColor(kLayoutColour);
        db = CTqDatabaseImpl::createObject();
        db->initialize();
    }
    void TearDown() override
    {
        // The drawing is a member and would otherwise live until after TearDown, when the base
        // fixture has already shut down; it has to go first.
        db.release();
        CadLibFixture::TearDown();
    }

    // The model viewport frames (0,0)-(10,10).
    void FrameModelViewport()
    {
        const OdDbViewportTablePtr table =
            OdDbViewportTable::cast(db->getViewportTableId().openObject().get());
        OdSmartPtr<OdDbViewportTableRecord> active = OdDbViewportTableRecord::cast(
            table->getActiveViewportId().safeOpenObject(OdDb::kForWrite).get());
        // Centre 5 with a width and height of 10 gives 0 to 10 on both axes. The field is square
        // on purpose: the proportion test depends on a 2:1 picture having to widen it.
        active->setCenterPoint(OdGePoint2d(5.0, 5.0));
        active->setHeight(10.0);
        active->setWidth(10.0);
    }
    void AddLine(const OdGePoint3d& from, const OdGePoint3d& to)
    {
        OdSmartPtr<OdDbBlockTableRecord> space =
            OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
        OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
        line->setStartPoint(from);
        line->setEndPoint(to);
        // The line goes into model space, so it shows through the model viewport and not through
        // one on a layout.
        space->appendOdDbEntity(line.get());
    }
    static const CTqRasterImage* Raster(const OdRxObjectPtr& object)
    {
        // Gives null for a null object as well as for another class. The result is borrowed and
        // valid only as long as the object passed in is held.
        return dynamic_cast<const CTqRasterImage*>(object.get());
    }

    // Preference colours keep red in the low byte.
    static constexpr unsigned int kModelColour = 0x00C08040; // red 0x40, blue 0xC0
    // Red is 0x60, green 0x40 and blue 0x20, the colour that the paper space test expects.
    static constexpr unsigned int kLayoutColour = 0x00204060;

    ThumbsServices thumbsServices;
    MemoryProfiles profiles;
    CTqPreferencesDisplay* display = nullptr;
    CTqDbExtensionImpl hook;
    CTqDatabaseImplPtr db;
};

TEST_F(ThumbnailsTest, RawPictureWithoutDocumentHasTheAskedSizeOverTransparentGrey)
{
    const OdRxObjectPtr raw = hook.GetThumbnailImage2(db.get(), 100, 50);
    const CTqRasterImage* raster = Raster(raw);
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->GetMode(), 4);
    const QImage& picture = raster->image();
    EXPECT_EQ(picture.size(), QSize(100, 50));
    EXPECT_EQ(picture.format(), QImage::Format_ARGB32);
    // Pixels read as alpha, red, green, blue: alpha 00 is fully transparent and CD is the grey.
    // The drawing is empty, so both corners keep the untouched background.
    EXPECT_EQ(picture.pixel(0, 0), 0x00CDCDCDu);
    EXPECT_EQ(picture.pixel(99, 49), 0x00CDCDCDu);
}

TEST_F(ThumbnailsTest, RawPictureMapsTheViewportCentreToThePictureCentreWidenedToItsProportions)
{
    // A 2:1 picture of a square viewport: the field widens to 20 x 10 units, so the
    // line from (0,5) to (10,5) runs through the middle row from column 25 to 75.
    FrameModelViewport();
    // 100 pixels over 20 units and 50 over 10 both give 5 pixels per unit. A point lands at column
    // 50 + 5(x - 5) and row 25 - 5(y - 5), so x = 0 falls on column 25 and x = 10 on column 75.
    AddLine(OdGePoint3d(0.0, 5.0, 0.0), OdGePoint3d(10.0, 5.0, 0.0));
    AddLine(OdGePoint3d(5.0, 5.0, 0.0), OdGePoint3d(5.0, 9.0, 0.0));
    // Beyond the viewport's own field the widened picture is left empty.
    AddLine(OdGePoint3d(-5.0, 2.0, 0.0), OdGePoint3d(15.0, 2.0, 0.0));
    // The returned object lives until the end of this statement. Copying its QImage, which shares
    // its data, keeps the pixels for the checks below.
    const QImage picture = Raster(hook.GetThumbnailImage2(db.get(), 100, 50))->image();
    ASSERT_EQ(picture.size(), QSize(100, 50));
    // Any departure from the background counts as drawn, so the checks do not depend on the colour
    // of the line.
    const auto drawn = [&picture](int x, int y) { return picture.pixel(x, y) != 0x00CDCDCDu; };
    EXPECT_TRUE(drawn(50, 25));
    EXPECT_TRUE(drawn(30, 25));
    EXPECT_TRUE(drawn(70, 25));
    EXPECT_FALSE(drawn(20, 25)) << "left of the line's start";
    EXPECT_FALSE(drawn(80, 25)) << "right of the line's end";
    EXPECT_FALSE(drawn(50, 33)) << "between the middle row and the lower line";
    // The vertical line ends at y = 9, which is row 25 - 20 = 5: row 10 lies on it and row 2 is
    // above its end.
    EXPECT_TRUE(drawn(50, 10)) << "y points up in the view, down in the picture";
    EXPECT_FALSE(drawn(50, 2)) << "the vertical line ends at 4 units above the centre";
    EXPECT_TRUE(drawn(50, 40));
    // Column 26 is x = 0.2, just inside the field. Column 20 is x = -1, where the lower line does
    // exist but is cut off at the viewport's edge.
    EXPECT_TRUE(drawn(26, 40));
    EXPECT_FALSE(drawn(20, 40)) << "outside the viewport's field";
    EXPECT_FALSE(drawn(80, 40)) << "outside the viewport's field";
}

TEST_F(ThumbnailsTest, ThumbnailOfAnExactSizeIsThePictureOnTheModelBackgroundInIndexedColour)
{
    const OdRxObjectPtr thumbnail = hook.GetThumbnailImage(db.get(), 100, 50);
    const CTqRasterImage* raster = Raster(thumbnail);
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->GetMode(), 4);
    const QImage& picture = raster->image();
    EXPECT_EQ(picture.size(), QSize(100, 50));
    EXPECT_EQ(picture.format(), QImage::Format_Indexed8);
    // For an indexed image pixel() looks the index up in the colour table, so this compares real
    // colours whatever the order of the table.
    EXPECT_EQ(QColor(picture.pixel(10, 10)), QColor(0x40, 0x80, 0xC0))
        << "the low byte of the preference is red";
}

TEST_F(ThumbnailsTest, ThumbnailOfAPaperSpaceViewportTakesTheLayoutBackground)
{
    // The layout's viewport looks at (0,0)-(40,30) of the sheet; a line across the
    // sheet's middle shows in the middle row.
    db->setCurrentLayout(db->findActiveLayout(false));
    OdSmartPtr<OdDbBlockTableRecord> paper =
        OdDbBlockTableRecord::cast(db->getPaperSpaceId().safeOpenObject(OdDb::kForWrite).get());
    OdSmartPtr<OdDbViewport> viewport = OdDbViewport::createObject();
    viewport->setWidth(80.0);
    viewport->setHeight(60.0);
    viewport->setViewCenter(OdGePoint2d(20.0, 15.0));
    // The viewport is 80 x 60, so a view height of 30 means a width of 30 * 80 / 60 = 40. In a 40
    // x 30 picture one unit is one pixel, and the line at y = 15 passes through pixel (20, 15).
    viewport->setViewHeight(30.0);
    const OdDbObjectId viewportId = paper->appendOdDbEntity(viewport.get());
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0.0, 15.0, 0.0));
    line->setEndPoint(OdGePoint3d(40.0, 15.0, 0.0));
    paper->appendOdDbEntity(line.get());
    OdSmartPtr<OdDbLayout> layout =
        OdDbLayout::cast(db->currentLayoutId().safeOpenObject(OdDb::kForWrite).get());
    layout->setActiveViewportId(viewportId);
    // A precondition: with another viewport active, the colours below would say nothing about this
    // one.
    ASSERT_EQ(db->activeViewportId(), viewportId);

    const QImage picture = Raster(hook.GetThumbnailImage(db.get(), 40, 30))->image();
    EXPECT_EQ(QColor(picture.pixel(5, 5)), QColor(0x60, 0x40, 0x20));
    EXPECT_NE(QColor(picture.pixel(20, 15)), QColor(0x60, 0x40, 0x20));
}

TEST_F(ThumbnailsTest, SizesNotAboveZeroNoDrawingOrNoRasterImageGiveNoPicture)
{
    const struct
    {
        int width;
        // Each side is refused on its own, at zero and below it, while the other side is valid;
        // the last row has both at zero.
        int height;
    } refused[] = {{0, 50}, {100, 0}, {-4, 50}, {100, -1}, {0, 0}};
    for (const auto& size : refused)
    {
        EXPECT_TRUE(hook.GetThumbnailImage(db.get(), size.width, size.height).isNull())
            << size.width << " x " << size.height;
        EXPECT_TRUE(hook.GetThumbnailImage2(db.get(), size.width, size.height).isNull())
            << size.width << " x " << size.height;
    }
    EXPECT_TRUE(hook.GetThumbnailImage(nullptr, 10, 10).isNull());
    EXPECT_TRUE(hook.GetThumbnailImage2(nullptr, 10, 10).isNull());
    // The drawing and the size are valid from here on, so the missing image object is the one
    // reason left for a null answer.
    thumbsServices.noRasterImages = true;
    EXPECT_TRUE(hook.GetThumbnailImage(db.get(), 10, 10).isNull());
    EXPECT_TRUE(hook.GetThumbnailImage2(db.get(), 10, 10).isNull());
}

TEST_F(ThumbnailsTest, ThumbnailSmallerThanFourPixelsWideStillHasItsSize)
{
    const QImage picture = Raster(hook.GetThumbnailImage(db.get(), 1, 1))->image();
    // QImage pads a row to a multiple of four bytes, so one 8-bit pixel takes up a row of four;
    // the picture must still report a width of 1.
    EXPECT_EQ(picture.size(), QSize(1, 1)) << "an exact size is never scaled";
}

TEST_F(ThumbnailsTest, GraphicsViewNeedsAProgramDrawingShownInADocument)
{
    // A plain library database, not the program's CTqDatabaseImpl, is refused for its class. The
    // fixture's own drawing has the right class and is refused because no document shows it.
    const OdDbDatabasePtr foreign = OdDbDatabase::createObject();
    EXPECT_TRUE(hook.GetGsView(foreign.get(), true).isNull());
    EXPECT_TRUE(hook.GetGsView(nullptr, true).isNull());
    EXPECT_TRUE(hook.GetGsView(db.get(), true).isNull()) << "no document shows it";
    EXPECT_TRUE(hook.GetGsView(db.get(), false).isNull());
}

TEST_F(ThumbnailsTest, ShadeSetupPassesTheLayoutIdOnlyForALayout)
{
    standin::CallLog::clear();
    hook.SetupShadeType(nullptr, nullptr);
    OdSmartPtr<OdDbLayout> layout =
        OdDbLayout::cast(db->currentLayoutId().openObject(OdDb::kForRead).get());
    ASSERT_FALSE(layout.isNull());
    // A layout is itself a plot settings object in the library, so this single argument accounts
    // for both "layout=set" and "settings=set".
    hook.SetupShadeType(nullptr, layout.get());
    const std::vector<std::string> expected = {
        "CTqPlotterBase::SetupShadePlotType device=null layout=null settings=null",
        "CTqPlotterBase::SetupShadePlotType device=null layout=set settings=set"};
    // The whole list is compared, so an extra, missing or reordered call fails the test too.
    EXPECT_EQ(standin::CallLog::take("export"), expected);
}
} // namespace
