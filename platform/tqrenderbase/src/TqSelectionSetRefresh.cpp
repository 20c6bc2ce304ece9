#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbLayerTableRecord.h>

#include <vector>

namespace
{
// Whether an entity may still be a member: live, and not on a layer that is off or
// frozen (the rule selections follow).
bool StillSelectable(const OdDbObjectId& id)
{
    if (id.isNull() || id.isErased())
        return false;
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (entity.isNull())
        return true;
    OdDbLayerTableRecordPtr layer =
        OdDbLayerTableRecord::cast(entity->layerId().openObject().get());
    return layer.isNull() || !(layer->isOff() || layer->isFrozen());
}

OdDbObjectId LayerOf(const OdDbObjectId& id)
{
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    return entity.isNull() ? OdDbObjectId() : entity->layerId();
}
} // namespace

void CTqSelectionSetImplPrivate::Update(const OdDbObjectId& id)
{
    if (IsMember(id) && !StillSelectable(id))
        Remove(id);
}

void CTqSelectionSetImplPrivate::LayerModified(const OdDbObjectId& layerId)
{
    if (layerId.isNull())
        return;
    std::vector<OdDbObjectId> leaving;
    const OdArray<OdDbObjectId> members = GetIdArray();
    for (const OdDbObjectId& id : members)
        if (LayerOf(id) == layerId && !StillSelectable(id))
            leaving.push_back(id);
    for (const OdDbObjectId& id : leaving)
        Remove(id);
}
