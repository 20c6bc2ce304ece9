/*
 * Renders a layout to a bitmap and shows it in the registered dialog. Preview takes the dialog
 * from the shared export state, calls Render and passes the engine itself to Run, so that the
 * dialog can fetch the page through GetPreviewPlotter. Render sizes the page, collects the
 * entities that have extents, fits a view from above around them and stores the image. The state
 * keeps a bare pointer, so a dialog must stay alive for as long as it is registered.
 */
#include <TqExport/CTqPlPreviewEngine.h>
#include <TqExport/CTqPreviewDialog.h>

#include "ExportState.h"

#include <StandIn/CallLog.h>

#include <OdDb/OdCmAcadPalette.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/TqDbExtension.h>
#include <OdGi/OdGsQtDevice.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr double kPreviewDefaultPaperWidth = 297.0;
constexpr double kPreviewDefaultPaperHeight = 210.0;
// Share of the page the drawing may cover, so that it keeps a margin.
constexpr double kPreviewFill = 0.9;
} // namespace

void CTqPlPreviewEngine::SetPreviewDialog(CTqPreviewDialog* dialog)
{
    tqexport::state().previewDialog = dialog;
    standin::CallLog::add(tqexport::kLogName,
                          dialog ? "SetPreviewDialog" : "SetPreviewDialog null");
}

bool CTqPlPreviewEngine::Render(OdDbDatabase* database, const OdDbObjectId& layoutId,
                                int longSide)
{
    // Cleared before the checks, so a render that fails leaves no image instead of the page of an
    // earlier layout.
    m_plotter.SetImage(QImage());
    if (database == nullptr || layoutId.isNull() || longSide < 2)
        return false;
    OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(layoutId.openObject().get());
    if (layout.isNull())
        return false;
    double paperWidth = 0.0;
    double paperHeight = 0.0;
    layout->getPlotPaperSize(paperWidth, paperHeight);
    // The negated form also sends a NaN size to the default, because comparisons with NaN are
    // false.
    if (!(paperWidth > 0.0 && paperHeight > 0.0))
    {
        paperWidth = kPreviewDefaultPaperWidth;
        paperHeight = kPreviewDefaultPaperHeight;
    }
    // For paper of 297 by 210 and a longSide of 1400 the scale is about 4.714 and the page 1400 by
    // 990 pixels. Adding 0.5 rounds to the nearest pixel, and the lower bound of 1 keeps very
    // narrow paper from giving an image without pixels.
    const double scale = double(longSide) / std::max(paperWidth, paperHeight);
    const int width = std::max(1, int(paperWidth * scale + 0.5));
    const int height = std::max(1, int(paperHeight * scale + 0.5));
    QImage page(width, height, QImage::Format_ARGB32);
    page.fill(Qt::white);

    OdSmartPtr<OdDbBlockTableRecord> block =
        OdDbBlockTableRecord::cast(layout->getBlockTableRecordId().openObject().get());
    std::vector<OdSmartPtr<OdDbEntity>> entities;
    OdGeExtents3d extents;
    if (!block.isNull())
        for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
        {
            OdSmartPtr<OdDbEntity> entity = it->entity();
            OdGeExtents3d own;
            if (entity.isNull() || entity->getGeomExtents(own) != eOk || !own.isValidExtents())
                continue;
            extents.addExt(own);
            entities.push_back(entity);
        }
    // A layout without measurable entities skips the device and still counts as rendered: its page
    // stays white.
    if (!entities.empty())
    {
        const OdGePoint3d low = extents.minPoint();
        const OdGePoint3d high = extents.maxPoint();
        const OdGePoint3d centre((low.x + high.x) / 2.0, (low.y + high.y) / 2.0, 0.0);
        const double aspect = double(width) / double(height);
        // The 1e-6 keeps a drawing without width or height, such as a horizontal line, from giving
        // an empty field. Dividing by 0.9 makes the margin: an extent of 90 gets a field of 100.
        double fieldWidth = std::max(high.x - low.x, 1e-6) / kPreviewFill;
        double fieldHeight = std::max(high.y - low.y, 1e-6) / kPreviewFill;
        // Enlarges one side of the field to the page's proportions, so nothing is cropped or
        // stretched. A field of 100 by 100 on a page of 1400 by 990 becomes about 141.4 by 100.
        fieldWidth = std::max(fieldWidth, fieldHeight * aspect);
        fieldHeight = fieldWidth / aspect;
        try
        {
            // Made directly: the device class need not be registered for a bitmap.
            OdGsQtDevicePtr device(new OdRxObjectImpl<OdGsQtDevice>(), kOdRxObjAttach);
            device->setPaintDevice(&page);
            const ODCOLORREF white = ODRGB(255, 255, 255);
            device->setLogicalPalette(odcmAcadPalette(white), 256);
            device->setBackgroundColor(white);
            OdGsDCRect rect;
            rect.right = long(width);
            rect.bottom = long(height);
            device->onSize(rect);
            // The host prepares the device for the layout's shade-plot setting.
            if (CTqDbExtension* hook = GetTqDbExtension())
                hook->SetupShadeType(device.get(), layout.get());
            OdGsViewPtr view = device->createView();
            // The eye sits one unit above the centre and looks down the Z axis with Y upwards,
            // which gives a plan view.
            view->setView(centre + OdGeVector3d::kZAxis, centre, OdGeVector3d::kYAxis, fieldWidth,
                          fieldHeight);
            for (const OdSmartPtr<OdDbEntity>& entity : entities)
                view->add(entity.get(), nullptr);
            device->addView(view);
            device->update();
            device->setPaintDevice(nullptr);
        }
        catch (const OdError&)
        {
            // The page keeps what was drawn before the library refused.
        }
    }
    m_plotter.SetImage(page);
    standin::CallLog::add(tqexport::kLogName, "Render");
    return true;
}

int CTqPlPreviewEngine::Preview(OdDbDatabase* database, const OdDbObjectId& layoutId)
{
    CTqPreviewDialog* dialog = tqexport::state().previewDialog;
    // The dialog is tested first, so without one nothing is rendered and an earlier image stays in
    // the plotter.
    if (dialog == nullptr || !Render(database, layoutId))
        return 0;
    return dialog->Run(this);
}
