#include "TqDropGeometryCommand.h"

#include "TqCommandItems.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqUserIO.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbHostAppServices.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QString>

namespace
{
// The drag's drawing, read with the running drawing's host services (a drawing made
// without any reads with plain ones).
OdDbDatabasePtr readDragged(OdDbDatabase* target, const CTqString& path)
{
    OdDbBaseHostAppServices* services = target->appServices();
    OdSmartPtr<OdDbHostAppServices> own;
    if (services == nullptr)
    {
        own = OdRxObjectImpl<OdDbHostAppServices>::createObject();
        services = own.get();
    }
    return services->readFile(OdString(path));
}

// The id of the layer named name in the drawing, made when it has none.
OdDbObjectId layerNamed(OdDbDatabase* database, const OdString& name)
{
    OdDbSymbolTablePtr layers =
        OdDbSymbolTable::cast(database->getLayerTableId().safeOpenObject(OdDb::kForWrite).get());
    if (layers.isNull() || name.isEmpty())
        return OdDbObjectId();
    if (layers->has(name))
        return layers->getAt(name);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    return layers->add(layer.get());
}
} // namespace

CTqDropGeometryCommand::CTqDropGeometryCommand()
    : CTqModuleCommand(L"DROPGEOMETRY", kHidden | kNoUndoAtStart | kNoHistory)
{
}

void CTqDropGeometryCommand::execute(OdEdCommandContext* context)
{
    CTqCommandItems items;
    Drop(context, items);
}

int CTqDropGeometryCommand::Drop(OdEdCommandContext* context, CTqCommandItems& items)
{
    CTqDocument* document = Document(context);
    CTqUserIO* io = UserIO(context);
    OdDbDatabase* target = Database(context);

    const CTqString path = items.text();
    const OdResBufPtr at = items.next();
    if (at->restype() != OdResBuf::kRt3dPoint && at->restype() != OdResBuf::kRtPoint)
        throw OdError(eInvalidInput);
    const OdGePoint3d point = at->getPoint3d();
    CTqString token = items.text();
    for (const wchar_t* kind : {L"MOVE", L"COPY", L"LINK"})
        if (token.equalNoCase(CTqString(kind)))
        {
            token = items.text();
            break;
        }
    token.trim();

    if (token.empty() || document->GetDragSourceDatabase(token) == nullptr)
    {
        io->Write(CTqString(L"\nThe dragged objects are no longer available."));
        return 0;
    }
    OdDbDatabasePtr dragged;
    try
    {
        dragged = readDragged(target, path);
    }
    catch (const OdError&)
    {
    }
    if (dragged.isNull())
    {
        io->Write(CTqString(QStringLiteral("\nThe dragged objects could not be read from %1.")
                                .arg(path.toQString())));
        return 0;
    }

    OdGeMatrix3d move;
    move.setToTranslation(point - dragged->getINSBASE());
    OdDbBlockTableRecordPtr from =
        OdDbBlockTableRecord::cast(dragged->getModelSpaceId().safeOpenObject().get());
    OdDbBlockTableRecordPtr into = OdDbBlockTableRecord::cast(
        target->getActiveLayoutBTRId().safeOpenObject(OdDb::kForWrite).get());
    if (from.isNull() || into.isNull())
        return 0;
    int added = 0;
    for (OdDbObjectIteratorPtr it = from->newIterator(); !it->done(); it->step())
    {
        OdDbEntityPtr source = it->entity();
        OdDbEntityPtr copy = OdDbEntity::cast(source->clone().get());
        if (copy.isNull() || copy->transformBy(move) != eOk)
            continue;
        // The copy's references name objects of the drag's drawing: they are set again
        // from this drawing, keeping the layer by name and the own colour.
        copy->setDatabaseDefaults(target);
        copy->setColor(source->color());
        copy->setLineWeight(source->lineWeight());
        copy->setLinetypeScale(source->linetypeScale());
        const OdDbObjectId layer = layerNamed(target, source->layer());
        if (!layer.isNull())
            copy->setLayer(layer);
        into->appendOdDbEntity(copy.get());
        ++added;
    }
    return added;
}
