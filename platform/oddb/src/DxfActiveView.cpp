#include "DxfActiveView.h"

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbViewportTable.h>
#include <OdDb/OdDbViewportTableRecord.h>
#include <OdDb/TqDbExtension.h>
#include <OdGi/OdGsView.h>
#include <OdRoot/OdError.h>

#include <cmath>

namespace
{

bool dxfActiveViewUsable(double value)
{
    return std::isfinite(value) && value > 0.0;
}

} // namespace

OdDbDxfItems dxfActiveViewFromHost(OdDbDatabase* pDb, OdDbObjectId& viewportId)
{
    const OdDbViewportTableRecordPtr shown = dxfShownActiveViewport(pDb, viewportId);
    return shown.isNull() ? OdDbDxfItems() : shown->items();
}

OdDbViewportTableRecordPtr dxfShownActiveViewport(OdDbDatabase* pDb, OdDbObjectId& viewportId)
{
    viewportId = OdDbObjectId();
    CTqDbExtension* hook = GetTqDbExtension();
    if (pDb == nullptr || hook == nullptr)
        return {};
    try
    {
        const OdRxObjectPtr shown = hook->GetGsView(pDb, true);
        const auto* view = dynamic_cast<const OdGsView*>(shown.get());
        if (view == nullptr)
            return {};
        const double height = view->fieldHeight();
        const double width = view->fieldWidth();
        OdGeVector3d direction = view->position() - view->target();
        if (!dxfActiveViewUsable(height) || !dxfActiveViewUsable(width) ||
            direction.isZeroLength())
            return {};
        direction.normalize();

        const OdDbViewportTablePtr table =
            OdDbViewportTable::cast(pDb->getViewportTableId().openObject().get());
        if (table.isNull())
            return {};
        const OdDbObjectId id = table->getActiveViewportId();
        const OdDbViewportTableRecordPtr record =
            OdDbViewportTableRecord::cast(id.openObject().get());
        if (record.isNull())
            return {};

        // A copy outside the database takes the view: no notification, no undo, and the
        // drawing does not count as modified by its save.
        const OdDbViewportTableRecordPtr copy = OdDbViewportTableRecord::createObject();
        copy->setItems(record->items());
        const OdGeVector3d stored = record->viewDirection();
        if (stored.isZeroLength() || !stored.normal().isEqualTo(direction))
        {
            // Another direction: the view is kept about its own target.
            copy->setViewDirection(direction);
            copy->setTarget(view->target());
            copy->setCenterPoint(OdGePoint2d(0.0, 0.0));
        }
        else
        {
            // The same direction: the record keeps its target and the centre is the
            // shown target in the record's eye system.
            OdGeMatrix3d toPlane;
            toPlane.setToWorldToPlane(direction);
            OdGeMatrix3d untwist;
            untwist.setToRotation(-record->viewTwist(), OdGeVector3d::kZAxis);
            const OdGeVector3d eye = (untwist * toPlane) * (view->target() - record->target());
            copy->setCenterPoint(OdGePoint2d(eye.x, eye.y));
        }
        copy->setHeight(height);
        copy->setWidth(width);
        viewportId = id;
        return copy;
    }
    catch (const OdError&)
    {
        // A view the library cannot take is not worth a failed save.
        viewportId = OdDbObjectId();
        return {};
    }
}
