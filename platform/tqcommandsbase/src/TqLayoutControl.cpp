#include <TqCommandsBase/CTqLayoutControl.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLayoutManager.h>
#include <OdRoot/OdError.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbViewport.h>

OdDbObjectId CTqLayoutControl::FixEmptyLayout(const CTqString& name, OdDbDatabase* database, bool,
                                              int*)
{
    if (!database)
        return OdDbObjectId::kNull;
    const OdDbObjectId layoutId = database->findLayoutNamed(OdString(name));
    if (layoutId.isNull())
        return OdDbObjectId::kNull;
    const OdDbLayoutPtr layout = layoutId.safeOpenObject();
    const OdDbObjectId blockId = layout->getBlockTableRecordId();
    if (blockId.isNull() || blockId == database->getModelSpaceId())
        return OdDbObjectId::kNull;
    const OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
    for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step())
    {
        if (!OdDbViewport::cast(it->entity().get()).isNull())
            return OdDbObjectId::kNull;
    }
    double width = 0.0;
    double height = 0.0;
    layout->getPlotPaperSize(width, height);
    if (width <= 0.0 || height <= 0.0)
    {
        width = 12.0;
        height = 9.0;
    }
    const OdSmartPtr<OdDbViewport> viewport = OdDbViewport::createObject();
    viewport->setDatabaseDefaults(database);
    viewport->setCenterPoint(OdGePoint3d(width / 2.0, height / 2.0, 0.0));
    viewport->setWidth(width);
    viewport->setHeight(height);
    // The layout is ready to be shown now: *result keeps its value, so a caller that
    // shows the layout goes on.
    return block->appendOdDbEntity(viewport.get());
}

bool CTqLayoutControl::Rename(OdDbDatabase* database, const CTqString& oldName,
                              const CTqString& newName)
{
    OdDbLayoutManager* manager = oddbLayoutManager();
    if (!database || !manager)
        return false;
    try
    {
        manager->renameLayout(OdString(oldName), OdString(newName), database);
        return true;
    }
    catch (const OdError&)
    {
        return false;
    }
}
