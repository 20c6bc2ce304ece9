/*
 * Stores tracking markers as point entities in the drawing itself and keeps, per registered
 * drawing, their ids and the ids of the helper records it had to add. A drawing must be registered
 * first; for others the marker calls find no map entry and do nothing. Add fills the entry,
 * AddTempPoints and Show pass marker positions through offer to the document's input object, Hide
 * only changes visibility, and Clear works back through what Add recorded while leaving the
 * drawing registered.
 */
#include "documents/TqInferencePointManagerImpl.h"

#include "app/TqAccess.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOImpl.h"

#include <TqRenderBase/CTqHitTestInfoImpl.h>
#include <TqRenderBase/CTqOsnapPointImpl.h>
#include <TqRenderBase/CTqView.h>

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqInferencePoints.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbLayerTable.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbPoint.h>
#include <OdDb/OdDbRegAppTable.h>
#include <OdDb/OdDbRegAppTableRecord.h>
#include <OdGe/OdGeVector3d.h>
#include <OdRoot/OdResBuf.h>

namespace
{
// The drawing to write into; the map keeps const pointers because it only names them.
OdDbDatabase* writable(const OdDbDatabase* database)
{
    return const_cast<OdDbDatabase*>(database);
}

// The marker layer, thawed, on and locked; its id when this call created it.
OdDbObjectId markerLayer(OdDbDatabase* database, OdDbObjectId& created)
{
    OdDbLayerTablePtr layers = database->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId id = layers->getAt(OdString(TQ_POINTS_LAYER));
    // The created id is written only when the layer is added here. On a second Add the layer is
    // found, so the id stored by the first call stays, and a layer the drawing already had is not
    // marked for erasing.
    if (id.isNull())
    {
        OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
        record->setName(OdString(TQ_POINTS_LAYER));
        id = layers->add(record.get());
        created = id;
    }
    OdDbLayerTableRecordPtr layer = id.safeOpenObject(OdDb::kForWrite);
    layer->setIsFrozen(false);
    layer->setIsLocked(true);
    layer->setIsOff(false);
    return id;
}

void registerApplication(OdDbDatabase* database, OdDbObjectId& created)
{
    OdDbRegAppTablePtr applications = database->getRegAppTableId().safeOpenObject(OdDb::kForWrite);
    // Leaving here keeps the created id as it was, so Clear will not erase a record that came with
    // the drawing.
    if (applications->has(OdString(TQ_POINTS_XDATA_APP)))
        return;
    OdDbRegAppTableRecordPtr record = OdDbRegAppTableRecord::createObject();
    record->setName(OdString(TQ_POINTS_XDATA_APP));
    created = applications->add(record.get());
}

// The snap mode under which markers are offered for tracking.
constexpr int kInferenceSnapMode = 4;

bool excluded(const CTqHitTestInfo* hitTestInfo)
{
    // A null pointer or another implementation fails the cast and counts as not excluded.
    const auto* info = dynamic_cast<const CTqHitTestInfoImpl*>(hitTestInfo);
    return info != nullptr && info->AreTrackingPointsExcluded();
}

// The hit-test information of the document that shows the drawing; null without one.
CTqHitTestInfo* documentHitTestInfo(const OdDbDatabase* database)
{
    CTqDocumentManager* manager = TqDocumentManager();
    auto* document = manager != nullptr
                         ? dynamic_cast<CTqDocumentImpl*>(manager->GetTqDocument(database))
                         : nullptr;
    CTqUserIOImpl* input = document != nullptr ? document->GetTqUserIOImpl() : nullptr;
    return input != nullptr ? &input->GetHitTestInfoImpl() : nullptr;
}

// Resets the id even when the record is already erased or cannot be opened, so a second call has
// nothing to do and a later Add can store a new id.
void eraseRecord(OdDbObjectId& id)
{
    if (!id.isNull() && !id.isErased())
    {
        if (OdDbObjectPtr record = id.openObject(OdDb::kForWrite); !record.isNull())
            record->erase();
    }
    id = OdDbObjectId();
}
} // namespace

void CTqInferencePointManagerImpl::AddDatabase(const OdDbDatabase* database)
{
    // An existing entry is left alone by try_emplace, so registering twice loses neither marker
    // ids nor created records.
    if (database != nullptr)
        m_markers.try_emplace(database);
}

void CTqInferencePointManagerImpl::RemoveDatabase(const OdDbDatabase* database)
{
    m_markers.erase(database);
}

bool CTqInferencePointManagerImpl::GetEntities(const OdDbDatabase* database,
                                               OdDbObjectIdArray*& list)
{
    const auto found = m_markers.find(database);
    // The caller gets a pointer into the map entry, not a copy. Adding other drawings leaves it
    // valid, but RemoveDatabase for this drawing makes it dangle.
    list = found != m_markers.end() ? &found->second.ids : nullptr;
    return list != nullptr;
}

void CTqInferencePointManagerImpl::Add(const OdDbDatabase* database, const OdGePoint3d& point)
{
    const auto found = m_markers.find(database);
    if (found == m_markers.end())
        return;
    Markers& markers = found->second;
    OdDbDatabase* drawing = writable(database);
    // Both helpers write their ids straight into the map entry, which is how Clear later knows
    // what to remove.
    const OdDbObjectId layer = markerLayer(drawing, markers.createdLayer);
    registerApplication(drawing, markers.createdApplication);

    OdDbPointPtr marker = OdDbPoint::createObject();
    marker->setDatabaseDefaults(drawing);
    // Must follow setDatabaseDefaults, which would put the marker on the drawing's current layer.
    marker->setLayer(layer, true);
    marker->setPosition(point);
    OdDbBlockTableRecordPtr space = drawing->getActiveLayoutBTRId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = space->appendOdDbEntity(marker.get());
    // Extended data needs the object in the drawing, where the application is known.
    // The application's name alone would remove the application's data again, so
    // one integer item follows it.
    OdResBufPtr data = OdResBuf::newRb(1001, OdString(TQ_POINTS_XDATA_APP));
    data->setNext(OdResBuf::newRb(1070, 1).get());
    marker->setXData(data.get());
    markers.ids.push_back(id);
}

bool CTqInferencePointManagerImpl::offer(const OdGePoint3d& position, const CTqView* view,
                                         CTqHitTestInfo* hitTestInfo)
{
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    OdGeVector3d zAxis;
    // The axes themselves are not used; only whether the view yields them counts.
    if (!CTqUtils::GetViewCoords(view != nullptr ? view->GetGsView() : nullptr, xAxis, yAxis,
                                 zAxis))
        return false;
    auto* document = dynamic_cast<CTqDocumentImpl*>(hitTestInfo->GetDocument());
    if (CTqUserIOImpl* input = document != nullptr ? document->GetTqUserIOImpl() : nullptr)
        input->AddOtrackBasePoint(CTqOsnapPointImpl(kInferenceSnapMode, position,
                                                    OdDbObjectIdArray(), OdDbObjectIdArray()),
                                  false);
    // True also when there was no document or input to take the point, so the caller goes on to
    // the next marker.
    return true;
}

void CTqInferencePointManagerImpl::AddTempPoints(const OdDbDatabase* database, const CTqView* view,
                                                 CTqHitTestInfo* hitTestInfo)
{
    const auto found = m_markers.find(database);
    // The null test must come before excluded, which answers false for null and would let offer
    // dereference it.
    if (found == m_markers.end() || hitTestInfo == nullptr || excluded(hitTestInfo))
        return;
    for (const OdDbObjectId& id : found->second.ids)
    {
        OdDbPointPtr marker = OdDbPoint::cast(id.openObject(OdDb::kForRead));
        // Hidden markers are passed over, so Hide also stops them being offered here until Show.
        // An erased marker opens as null and is passed over too.
        if (marker.isNull() || marker->visibility() == OdDb::kInvisible)
            continue;
        if (!offer(marker->position(), view, hitTestInfo))
            return;
    }
}

void CTqInferencePointManagerImpl::Show(const OdDbDatabase* database, const CTqView* view)
{
    const auto found = m_markers.find(database);
    if (found == m_markers.end())
        return;
    CTqHitTestInfo* hitTestInfo = documentHitTestInfo(database);
    for (const OdDbObjectId& id : found->second.ids)
    {
        OdDbPointPtr marker = OdDbPoint::cast(id.openObject(OdDb::kForWrite));
        if (marker.isNull())
            continue;
        marker->setVisibility(OdDb::kVisible, true);
        // Without a document for the drawing the condition stops at the null test: three markers
        // that open then all become visible and none is offered.
        if (hitTestInfo != nullptr && !excluded(hitTestInfo) &&
            !offer(marker->position(), view, hitTestInfo))
            return;
    }
}

void CTqInferencePointManagerImpl::Hide(const OdDbDatabase* database)
{
    const auto found = m_markers.find(database);
    if (found == m_markers.end())
        return;
    // The ids stay in the list, so Show and Clear can still look up hidden markers.
    for (const OdDbObjectId& id : found->second.ids)
    {
        OdDbPointPtr marker = OdDbPoint::cast(id.openObject(OdDb::kForWrite));
        if (!marker.isNull())
            marker->setVisibility(OdDb::kInvisible, true);
    }
}

void CTqInferencePointManagerImpl::Clear(const OdDbDatabase* database)
{
    const auto found = m_markers.find(database);
    if (found == m_markers.end())
        return;
    Markers& markers = found->second;
    for (const OdDbObjectId& id : markers.ids)
    {
        OdDbPointPtr marker = OdDbPoint::cast(id.openObject(OdDb::kForWrite));
        if (!marker.isNull())
            marker->erase();
    }
    markers.ids.clear();
    Erase(database);
    // The drawing had neither record before the first marker: it gets none back.
    eraseRecord(markers.createdLayer);
    // Each id may be null on its own: a drawing that came with the layer but not the application
    // record loses only the record.
    eraseRecord(markers.createdApplication);
}

// Deals with the helper dictionary alone; the marker entities, their ids and the registration stay
// as they are.
void CTqInferencePointManagerImpl::Erase(const OdDbDatabase* database)
{
    if (m_markers.find(database) == m_markers.end())
        return;
    OdDbDictionaryPtr named =
        writable(database)->getNamedObjectsDictionaryId().openObject(OdDb::kForRead);
    if (named.isNull())
        return;
    const OdDbObjectId entry = named->getAt(OdString(TQ_INFERENCE_POINTS));
    OdDbDictionaryPtr helpers = OdDbDictionary::cast(entry.openObject(OdDb::kForWrite));
    if (helpers.isNull())
        return;
    for (const auto& [name, id] : helpers->entries())
    {
        if (OdDbObjectPtr helper = id.openObject(OdDb::kForWrite); !helper.isNull())
            helper->erase();
        helpers->remove(id);
    }
    helpers->erase();
}
