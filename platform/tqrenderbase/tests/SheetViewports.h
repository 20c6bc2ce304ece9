#pragma once
// A drawing's first sheet set up with viewports and shown, for the tests that work
// on a sheet through a floating viewport.

#include <TqRenderBase/CTqDisplayDeviceImpl.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbViewport.h>

#include <functional>

// Gives the drawing's first sheet its own paper viewport and one floating viewport,
// each shaped by `shape` (when given) before it is added, makes the sheet current and
// shows it on the device. Returns the floating viewport.
inline OdDbObjectId ShowSheetWithFloatingViewport(
    OdDbDatabase* drawing, CTqDisplayDeviceImpl* device,
    const std::function<void(OdDbViewport& sheet, OdDbViewport& window)>& shape = nullptr)
{
    OdDbObjectId layout;
    OdDbObjectId floating;
    {
        OdDbObjectPtr block = drawing->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
        auto* paper = static_cast<OdDbBlockTableRecord*>(block.get());
        layout = paper->getLayoutId();
        OdDbViewportPtr sheet = OdDbViewport::createObject();
        OdDbViewportPtr window = OdDbViewport::createObject();
        if (shape)
            shape(*sheet, *window);
        paper->appendOdDbEntity(sheet.get());
        floating = paper->appendOdDbEntity(window.get());
    }
    drawing->setCurrentLayout(layout);
    device->ShowLayout(layout);
    return floating;
}
