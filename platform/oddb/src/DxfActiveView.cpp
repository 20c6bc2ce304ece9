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

// Keeps the user's undo history free of the view the save takes over.
class DxfActiveViewUndoOff
{
public:
    explicit DxfActiveViewUndoOff(OdDbDatabase* pDb)
        : m_pDb(pDb), m_was(pDb->isUndoRecordingDisabled())
    {
        m_pDb->disableUndoRecording(true);
    }
    ~DxfActiveViewUndoOff() { m_pDb->disableUndoRecording(m_was); }
    DxfActiveViewUndoOff(const DxfActiveViewUndoOff&) = delete;
    DxfActiveViewUndoOff& operator=(const DxfActiveViewUndoOff&) = delete;

private:
    OdDbDatabase* m_pDb;
    bool m_was;
};

bool dxfActiveViewUsable(double value)
{
    return std::isfinite(value) && value > 0.0;
}

} // namespace

void dxfTakeActiveViewFromHost(OdDbDatabase* pDb)
{
    CTqDbExtension* hook = GetTqDbExtension();
    if (pDb == nullptr || hook == nullptr)
        return;
    try
    {
        const OdRxObjectPtr shown = hook->GetGsView(pDb, true);
        const auto* view = dynamic_cast<const OdGsView*>(shown.get());
        if (view == nullptr)
            return;
        const double height = view->fieldHeight();
        const double width = view->fieldWidth();
        OdGeVector3d direction = view->position() - view->target();
        if (!dxfActiveViewUsable(height) || !dxfActiveViewUsable(width) ||
            direction.isZeroLength())
            return;
        direction.normalize();

        const OdDbViewportTablePtr table =
            OdDbViewportTable::cast(pDb->getViewportTableId().openObject().get());
        if (table.isNull())
            return;
        const OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::cast(
            table->getActiveViewportId().openObject(OdDb::kForWrite).get());
        if (record.isNull())
            return;

        DxfActiveViewUndoOff undoOff(pDb);
        OdGeVector3d stored = record->viewDirection();
        if (stored.isZeroLength() || !stored.normal().isEqualTo(direction))
        {
            // Another direction: the view is kept about its own target.
            record->setViewDirection(direction);
            record->setTarget(view->target());
            record->setCenterPoint(OdGePoint2d(0.0, 0.0));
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
            record->setCenterPoint(OdGePoint2d(eye.x, eye.y));
        }
        record->setHeight(height);
        record->setWidth(width);
    }
    catch (const OdError&)
    {
        // A view the library cannot take is not worth a failed save.
    }
}
