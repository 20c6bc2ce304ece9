#include <OdDb/OdDbBlockReference.h>

#include <OdDb/OdDbAttribute.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDwgFiler.h>
#include <OdDb/OdDbSymbolTable.h>

#include "GeoEntityUtil.h"
#include "GeoExtentsHook.h"
#include "GeoNestedExtents.h"

ODDB_DEFINE_MEMBERS(OdDbBlockReference, OdDbEntity, L"INSERT")

using namespace oddbgeo;

namespace
{
const OdDbFieldTable s_blockReferenceFields(OdDbBlockReference::kMarker,
                              {{OdDbBlockReference::kMarker, 66, 0},
                               {OdDbBlockReference::kMarker, 2, L""},
                               {OdDbBlockReference::kMarker, 10, 0.0, 0.0, 0.0},
                               {OdDbBlockReference::kMarker, 41, 1.0},
                               {OdDbBlockReference::kMarker, 42, 1.0},
                               {OdDbBlockReference::kMarker, 43, 1.0},
                               {OdDbBlockReference::kMarker, 50, 0.0},
                               {OdDbBlockReference::kMarker, 210, 0.0, 0.0, 1.0}});

} // namespace

OdDbBlockReference::OdDbBlockReference()
{
    appendSubclassMarker(kMarker);
}

OdString OdDbBlockReference::blockName() const
{
    return fieldString(OdDbFieldDef(referenceMarker(), 2, L""));
}

void OdDbBlockReference::setBlockName(const OdString& name)
{
    setFieldString(OdDbFieldDef(referenceMarker(), 2, L""), name);
}

OdDbObjectId OdDbBlockReference::blockTableRecord() const
{
    OdDbDatabase* pDb = database();
    if (pDb == nullptr)
        return OdDbObjectId::kNull;
    OdDbObjectPtr table = pDb->getBlockTableId().openObject();
    const OdDbSymbolTable* pTable = dynamic_cast<const OdDbSymbolTable*>(table.get());
    return pTable != nullptr ? pTable->getAt(blockName()) : OdDbObjectId::kNull;
}

void OdDbBlockReference::setBlockTableRecord(const OdDbObjectId& blockId)
{
    OdDbObjectPtr record = blockId.openObject();
    const OdDbBlockTableRecord* pRecord = dynamic_cast<const OdDbBlockTableRecord*>(record.get());
    if (pRecord == nullptr)
        throw OdError(eInvalidInput);
    setBlockName(pRecord->getName());
}

OdGePoint3d OdDbBlockReference::position() const
{
    return ocsToWcs(normal(), fieldPoint(field(10, 0.0)));
}

void OdDbBlockReference::setPosition(const OdGePoint3d& position)
{
    setFieldPoint(field(10, 0.0), wcsToOcs(normal(), position));
}

OdGeScale3d OdDbBlockReference::scaleFactors() const
{
    return {fieldReal(field(41, 1.0)), fieldReal(field(42, 1.0)), fieldReal(field(43, 1.0))};
}

OdResult OdDbBlockReference::setScaleFactors(const OdGeScale3d& scale)
{
    if (scale.sx == 0.0 || scale.sy == 0.0 || scale.sz == 0.0)
        return eInvalidInput;
    assertWriteEnabled();
    setFieldReal(field(41, 1.0), scale.sx);
    setFieldReal(field(42, 1.0), scale.sy);
    setFieldReal(field(43, 1.0), scale.sz);
    return eOk;
}

double OdDbBlockReference::rotation() const
{
    return toRadians(fieldReal(field(50, 0.0)));
}

void OdDbBlockReference::setRotation(double rotation)
{
    setFieldReal(field(50, 0.0), toDegrees(normalizedAngle(rotation)));
}

OdGeVector3d OdDbBlockReference::normal() const
{
    return safeNormal(fieldVector(field(210, 0.0, 0.0, 1.0)));
}

void OdDbBlockReference::setNormal(const OdGeVector3d& normal)
{
    const OdGePoint3d keep = position();
    setFieldVector(field(210, 0.0, 0.0, 1.0), safeNormal(normal));
    setPosition(keep);
}

OdGeMatrix3d OdDbBlockReference::blockTransform() const
{
    OdGePoint3d origin;
    OdDbObjectPtr record = blockTableRecord().openObject();
    if (const OdDbBlockTableRecord* pRecord =
            dynamic_cast<const OdDbBlockTableRecord*>(record.get()))
        origin = pRecord->origin();
    OdGeMatrix3d toOrigin;
    toOrigin.setToTranslation(OdGePoint3d::kOrigin - origin);
    OdGeMatrix3d scale;
    scale.setToScaling(scaleFactors());
    OdGeMatrix3d rotate;
    rotate.setToRotation(rotation(), OdGeVector3d::kZAxis);
    OdGeMatrix3d move;
    move.setToTranslation(position().asVector());
    return move * OdGeMatrix3d::planeToWorld(normal()) * rotate * scale * toOrigin;
}

OdDbObjectIteratorPtr OdDbBlockReference::attributeIterator() const
{
    OdDbObjectIteratorPtr it = OdDbObjectIterator::createObject();
    it->setIds(m_attributes, true);
    it->start(true, true);
    return it;
}

OdDbObjectId OdDbBlockReference::appendAttribute(OdDbAttribute* pAttribute)
{
    OdDbDatabase* pDb = database();
    if (pDb == nullptr || pAttribute == nullptr)
        throw OdError(eNullObjectId);
    assertWriteEnabled();
    const OdDbObjectId id = pDb->addOdDbObject(pAttribute, objectId());
    m_attributes.push_back(id);
    setFieldInt(field(66, 0.0), 1);
    return id;
}

void OdDbBlockReference::attachAttributeId(const OdDbObjectId& id)
{
    m_attributes.push_back(id);
}

OdResult OdDbBlockReference::transformBy(const OdGeMatrix3d& xform)
{
    double factor = 1.0;
    if (!uniformScale(xform, factor))
        return eInvalidInput;
    const OdGeVector3d oldNormal = normal();
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(oldNormal);
    const OdGeVector3d xDir =
        toWorld * OdGeVector3d(std::cos(rotation()), std::sin(rotation()), 0.0);
    const OdGeVector3d yDir = oldNormal.crossProduct(xDir);
    const OdGeVector3d newNormal = (xform * oldNormal).normal();
    OdGeVector3d newX = (xform * xDir).normal();
    const bool mirrored = (xform * xDir).crossProduct(xform * yDir).dotProduct(newNormal) < 0.0;
    OdGeScale3d scale = scaleFactors() * factor;
    if (mirrored)
    {
        // A mirror becomes a negative X scale with the X axis turned round.
        scale.sx = -scale.sx;
        newX = -newX;
    }
    OdGePoint3d p = position();
    p.transformBy(xform);
    assertWriteEnabled();
    setFieldVector(field(210, 0.0, 0.0, 1.0), newNormal);
    setPosition(p);
    const OdGeVector3d localX = OdGeMatrix3d::worldToPlane(newNormal) * newX;
    setRotation(std::atan2(localX.y, localX.x));
    setScaleFactors(scale);
    for (const OdDbObjectId& id : m_attributes)
    {
        OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
        if (OdDbEntity* pAttribute = dynamic_cast<OdDbEntity*>(object.get()))
            pAttribute->transformBy(xform);
    }
    notePartsMoved(xform);
    return eOk;
}

OdResult OdDbBlockReference::getGeomExtents(OdGeExtents3d& extents) const
{
    return extentsThroughHook(
        this, extents,
        [this](OdGeExtents3d& box)
        {
            box = OdGeExtents3d();
            const OdDbObjectId blockId = blockTableRecord();
            oddbgeo::NestedExtentsLevel level(ownerId(), blockId);
            OdDbObjectPtr record = level.Entered() ? blockId.openObject() : OdDbObjectPtr();
            if (const OdDbBlockTableRecord* pRecord =
                    dynamic_cast<const OdDbBlockTableRecord*>(record.get()))
            {
                const OdGeMatrix3d xform = blockTransform();
                for (const OdDbObjectId& id : pRecord->entityIds())
                {
                    if (!level.MayMeasure())
                        break;
                    OdDbObjectPtr object = id.openObject();
                    const OdDbEntity* pEntity = dynamic_cast<const OdDbEntity*>(object.get());
                    OdGeExtents3d part;
                    if (pEntity != nullptr && pEntity->getGeomExtents(part) == eOk &&
                        part.isValidExtents())
                    {
                        part.transformBy(xform);
                        box.addExt(part);
                    }
                }
            }
            for (const OdDbObjectId& id : m_attributes)
            {
                OdDbObjectPtr object = id.openObject();
                const OdDbEntity* pAttribute = dynamic_cast<const OdDbEntity*>(object.get());
                OdGeExtents3d part;
                if (pAttribute != nullptr && pAttribute->getGeomExtents(part) == eOk)
                    box.addExt(part);
            }
            return box.isValidExtents() ? eOk : eInvalidExtents;
        });
}

OdResult OdDbBlockReference::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    gripPoints.append(position());
    return eOk;
}

OdResult OdDbBlockReference::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker,
                                            const OdGePoint3d&, const OdGePoint3d&,
                                            const OdGeMatrix3d&, OdGePoint3dArray& snapPoints) const
{
    if (osnapMode == OdDb::kOsModeIns)
        snapPoints.append(position());
    return eOk;
}

void OdDbBlockReference::dwgOutFields(OdDbDwgFiler* pFiler) const
{
    OdDbEntity::dwgOutFields(pFiler);
    pFiler->wrHardPointerId(blockTableRecord());
}

OdResult OdDbBlockReference::dwgInFields(OdDbDwgFiler* pFiler)
{
    const OdResult result = OdDbEntity::dwgInFields(pFiler);
    // The block is named by the fields; the pointer is only written for id collectors.
    pFiler->rdHardPointerId();
    return result;
}
