// Pictures and views of a drawing for the CAD library: the thumbnail saved with a
// drawing, the raw picture it is made from, the graphics view of the drawing's
// document and the shade-plot setup of a layout's device.

#include "cadlib/TqDbExtensionImpl.h"
#include "cadlib/TqPictureFit.h"

#include "app/TqAccess.h"
#include "documents/TqDatabaseImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesDisplay.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqRasterImage.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqViewDrawInfo.h>
#include <Tq/TqRegistrations.h>
#include <TqExport/CTqPlotterBase.h>
#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqGDIContext.h>

#include <OdDb/OdCmAcadPalette.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbViewportTable.h>
#include <OdDb/OdDbViewportTableRecord.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGeScale3d.h>
#include <OdGi/OdGiRasterImage.h>
#include <OdGi/OdGsView.h>
#include <OdRoot/OdError.h>

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace
{
// How a picture drawn by the program is handed to a raster image.
constexpr int kThumbsDrawnPicture = 4;
// The raw picture's fill: grey 205, fully transparent.
constexpr QRgb kThumbsRawFill = 0x00CDCDCD;
// The narrowest thumbnail: scaling to a width of 0 would give no picture.
constexpr int kThumbsMinimumWidth = 4;
// Where the source is drawn when it must shrink: one pixel in each diagonal
// direction thickens every line, the unshifted copy last.
constexpr QPoint kThumbsThickenOffsets[] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}, {0, 0}};

// A new raster image of the services object holding picture; null without one.
OdRxObjectPtr thumbsRaster(const QImage& picture)
{
    CTqSystemServices* services = GetTqSystemServices();
    if (services == nullptr)
        return OdRxObjectPtr();
    const OdSmartPtr<OdGiRasterImage> raster = services->CreateRasterImage();
    auto* image = dynamic_cast<CTqRasterImage*>(raster.get());
    if (image == nullptr)
        return OdRxObjectPtr();
    image->SetImage(picture, kThumbsDrawnPicture);
    return OdRxObjectPtr(image);
}

// The preference colour (red in the low byte) behind the drawing's active viewport:
// model space for a viewport record, the layout colour otherwise; black without a
// current profile.
ODCOLORREF thumbsBackground(OdDbDatabase* pDb)
{
    CTqPreferences* preferences = TqCurrentPreferences();
    CTqPreferencesDisplay* display = preferences != nullptr ? preferences->Display() : nullptr;
    if (display == nullptr)
        return ODRGB(0, 0, 0);
    const OdDbObjectPtr viewport = pDb->activeViewportId().openObject();
    const bool model = dynamic_cast<const OdDbViewportTableRecord*>(viewport.get()) != nullptr;
    return model ? display->GetGraphicsWinModelBackgrndColor()
                 : display->GetGraphicsWinLayoutBackgrndColor();
}

QColor thumbsQtColour(ODCOLORREF colour)
{
    return QColor(int(ODGETRED(colour)), int(ODGETGREEN(colour)), int(ODGETBLUE(colour)));
}

// The active layout drawn into width x height through the active viewport's view,
// widened or heightened to the picture's proportions.
QImage thumbsDrawnPicture(OdDbDatabase* pDb, int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(kThumbsRawFill);
    QPainter painter(&picture);
    CTqGDIContext context;
    context.SetPainter(&painter);
    try
    {
        CTqViewDrawInfo info;
        info.InitializeFromDbViewport(pDb->activeViewportId(), unsigned(width), unsigned(height),
                                      false);
        const ODCOLORREF background = thumbsBackground(pDb);
        info.InitializePalette(odcmAcadPalette(background), background);
        const double w = info.GetFieldWidth();
        const double h = info.GetFieldHeight();
        // A viewport without a field shows nothing.
        if (OdGeMatrix3d matrix; TqFitFieldToPicture(w, h, unsigned(width), unsigned(height), matrix))
        {
            info.SetDeviceMatrix(matrix);
            info.SetViewBox(OdGeExtents3d(OdGePoint3d(-w / 2.0, -h / 2.0, -1.0),
                                          OdGePoint3d(w / 2.0, h / 2.0, 1.0)));
            const OdDbObjectPtr layout = pDb->getActiveLayoutBTRId().openObject();
            context.BeginDrawing(info);
            context.Draw(layout.get());
            context.EndDrawing();
        }
    }
    catch (const OdError&)
    {
        // The picture keeps what was drawn before the library refused.
        context.EndDrawing();
    }
    painter.end();
    return picture;
}
} // namespace

OdRxObjectPtr CTqDbExtensionImpl::GetThumbnailImage2(OdDbDatabase* pDb, int width, int height)
{
    if (pDb == nullptr || width <= 0 || height <= 0)
        return OdRxObjectPtr();
    CTqSystemServices* services = GetTqSystemServices();
    CTqDocumentManager* documents =
        services != nullptr ? services->GetTqDocumentManager() : nullptr;
    const CTqDocument* document = documents != nullptr ? documents->GetTqDocument(pDb) : nullptr;
    if (document != nullptr)
    {
        CTqDisplayDeviceImpl* device = CTqDisplayDeviceImpl::FromDocument(document);
        QImage picture;
        if (device != nullptr && device->Width() > 0 && device->Height() > 0)
        {
            picture = QImage(device->Width(), device->Height(), QImage::Format_ARGB32);
            picture.fill(thumbsQtColour(device->GetBackgroundColor()));
            device->RenderToImage(picture);
        }
        return thumbsRaster(picture);
    }
    return thumbsRaster(thumbsDrawnPicture(pDb, width, height));
}

OdRxObjectPtr CTqDbExtensionImpl::GetThumbnailImage(OdDbDatabase* pDb, int width, int height)
{
    if (pDb == nullptr || width <= 0 || height <= 0)
        return OdRxObjectPtr();
    const OdRxObjectPtr raw = GetThumbnailImage2(pDb, width, height);
    const auto* rawImage = dynamic_cast<const OdGiRasterImage*>(raw.get());
    if (rawImage == nullptr || rawImage->image().isNull())
        return OdRxObjectPtr();
    const QImage source = rawImage->image().copy();

    QImage canvas(source.width(), source.height(), QImage::Format_RGB32);
    canvas.fill(thumbsQtColour(thumbsBackground(pDb)));
    QImage result;
    {
        QPainter painter(&canvas);
        if (source.width() == width && source.height() == height)
        {
            painter.drawImage(0, 0, source);
            painter.end();
            result = canvas;
        }
        else
        {
            for (const QPoint& offset : kThumbsThickenOffsets)
                painter.drawImage(offset, source);
            painter.end();
            result = canvas.scaledToWidth(std::max(kThumbsMinimumWidth, width - width % 4),
                                          Qt::SmoothTransformation);
        }
    }
    return thumbsRaster(result.convertToFormat(QImage::Format_Indexed8));
}

OdRxObjectPtr CTqDbExtensionImpl::GetGsView(OdDbDatabase* pDb, bool modelSpace)
{
    if (pDb == nullptr)
        return OdRxObjectPtr();
    OdDbObjectId viewportId;
    if (modelSpace)
    {
        const OdDbViewportTablePtr table =
            OdDbViewportTable::cast(pDb->getViewportTableId().openObject().get());
        if (!table.isNull())
            viewportId = table->getActiveViewportId();
    }
    else
    {
        const OdDbBlockTableRecordPtr paper =
            OdDbBlockTableRecord::cast(pDb->getPaperSpaceId().openObject().get());
        if (!paper.isNull())
        {
            // A paper space without its layout is a damaged drawing: the library's
            // error goes to the caller.
            const OdDbLayoutPtr layout =
                OdDbLayout::cast(paper->getLayoutId().safeOpenObject().get());
            if (!layout.isNull())
                viewportId = layout->activeViewportId();
        }
    }
    const auto* database = dynamic_cast<const CTqDatabaseImpl*>(pDb);
    if (database == nullptr)
        return OdRxObjectPtr();
    return OdRxObjectPtr(database->GetGsView(viewportId));
}

void CTqDbExtensionImpl::SetupShadeType(OdGsDevice* pDevice, OdDbPlotSettings* pSettings)
{
    const OdDbLayoutPtr layout = OdDbLayout::cast(pSettings);
    const OdDbObjectId layoutId = layout.isNull() ? OdDbObjectId::kNull : layout->objectId();
    CTqPlotterBase::SetupShadePlotType(pDevice, layoutId, pSettings);
}
