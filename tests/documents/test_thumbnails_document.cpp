// Pictures of a drawing shown in a document: the raw picture is what the display
// device shows at the device's size, the thumbnail shrinks it to the asked width
// rounded down to a multiple of four, and the graphics view is the device's view of
// the active viewport.

#include "DocumentsTestSupport.h"

#include "cadlib/TqDbExtensionImpl.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqRasterImage.h>
#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqView.h>

#include <OdGi/OdGsView.h>

using namespace documentstest;

namespace
{
class ThumbsDocumentServices : public DocumentServices
{
public:
    // Picture() can only read results that are CTqRasterImage objects, so this override decides
    // whether the tests see a picture at all.
    OdSmartPtr<OdGiRasterImage> CreateRasterImage() const override
    {
        return OdSmartPtr<OdGiRasterImage>(CTqRasterImage::createObject().get());
    }
};

class DocumentThumbnails : public DocInitFixture
{
protected:
    void SetUp() override
    {
        DocInitFixture::SetUp();
        thumbsServices.host = &host;
        thumbsServices.manager = &manager;
        // The services need host and manager filled in first, and must be in place before
        // NewDocument runs below.
        SetTqSystemServices(&thumbsServices);
        document = dynamic_cast<CTqDocumentImpl*>(
            manager.NewDocument(CTqString(L""), 0UL, OdString(), CTqString(L"")));
        ASSERT_NE(document, nullptr);
        device = document->GetTqDisplayDevice();
        ASSERT_NE(device, nullptr);
        // Every expected size below follows from this 1000 by 600 rectangle, a height of 0.6 times
        // the width.
        device->SetDeviceRect(QPoint(0, 0), QPoint(1000, 600));
    }

    // A null object or another raster class gives a null QImage of size 0 x 0, so the size checks
    // fail instead of crashing.
    QImage Picture(const OdRxObjectPtr& object) const
    {
        const auto* raster = dynamic_cast<const CTqRasterImage*>(object.get());
        return raster != nullptr ? raster->image() : QImage();
    }

    ThumbsDocumentServices thumbsServices;
    CTqDbExtensionImpl hook;
    CTqDocumentImpl* document = nullptr;
    CTqDisplayDeviceImpl* device = nullptr;
};

TEST_F(DocumentThumbnails, RawPictureHasTheDisplayDevicesSizeWhateverIsAsked)
{
    const QImage picture = Picture(hook.GetThumbnailImage2(document->GetDatabase(), 100, 50));
    EXPECT_EQ(picture.size(), QSize(1000, 600));
}

TEST_F(DocumentThumbnails, ThumbnailShrinksToTheWidthRoundedDownToAMultipleOfFour)
{
    // The height follows from the device's proportions and the asked height has no effect: 130
    // becomes 128, and 128 * 0.6 = 76.8 gives 77, whether 80 or 10 was asked. A width of 3 would
    // round down to 0, so 4 is the smallest width, and 4 * 0.6 = 2.4 gives 2.
    const struct
    {
        int width;
        int height;
        QSize expected;
    } cases[] = {
        {130, 80, QSize(128, 77)},
        {128, 10, QSize(128, 77)},
        {3, 3, QSize(4, 2)},
        {1000, 600, QSize(1000, 600)},
    };
    for (const auto& c : cases)
    {
        const QImage thumbnail =
            Picture(hook.GetThumbnailImage(document->GetDatabase(), c.width, c.height));
        EXPECT_EQ(thumbnail.size(), c.expected) << c.width << " x " << c.height;
        EXPECT_EQ(thumbnail.format(), QImage::Format_Indexed8) << c.width << " x " << c.height;
    }
}

TEST_F(DocumentThumbnails, GraphicsViewOfModelSpaceIsTheDevicesView)
{
    // Checked first because the comparison below goes through this pointer.
    ASSERT_NE(device->GetActiveView(), nullptr);
    const OdRxObjectPtr view = hook.GetGsView(document->GetDatabase(), true);
    // The pointers are compared, so an equal but separate view would fail.
    EXPECT_EQ(view.get(), device->GetActiveView()->GetGsView());
    EXPECT_TRUE(hook.GetGsView(document->GetDatabase(), false).isNull())
        << "no view shows the layout's viewport";
}
} // namespace
