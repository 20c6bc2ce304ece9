#include "GeoKeptDraw.h"
#include "GeoKeptKinds.h"

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbSymbolTableRecord.h>
#include <OdDb/OdDbTransformOverrule.h>
#include <OdGi/OdGiSubEntityTraits.h>
#include <OdRoot/OdError.h>

#include <cstdlib>

ODDB_NO_CONS_DEFINE_MEMBERS(OdDbEntity, OdDbObject)

namespace
{
const OdDbFieldDef kLayer{OdDbEntity::kMarker, 8, L"0"};
const OdDbFieldDef kLinetype{OdDbEntity::kMarker, 6, L"ByLayer"};
const OdDbFieldDef kColor{OdDbEntity::kMarker, 62, 256};
const OdDbFieldDef kTrueColor{OdDbEntity::kMarker, 420, 0};
const OdDbFieldDef kLineWeight{OdDbEntity::kMarker, 370, -1};
const OdDbFieldDef kLtScale{OdDbEntity::kMarker, 48, 1.0};
const OdDbFieldDef kVisibility{OdDbEntity::kMarker, 60, 0};
const OdDbFieldDef kPlotStyleType{OdDbEntity::kMarker, 380, 0};
const OdDbFieldDef kPlotStyleId{OdDbEntity::kMarker, 390, 0};
const OdDbFieldTable s_entityFields(OdDbEntity::kMarker,
                              {kLayer, kLinetype, kColor, kTrueColor, kLineWeight, kLtScale,
                               kVisibility, kPlotStyleType, kPlotStyleId});

OdString entityRecordName(const OdDbObjectId& id)
{
    OdDbSymbolTableRecordPtr rec = OdDbSymbolTableRecord::cast(id.openObject().get());
    if (rec.isNull())
        throw OdError(eKeyNotFound);
    return rec->getName();
}
} // namespace

OdDbEntity::OdDbEntity()
{
    appendSubclassMarker(kMarker);
}

OdString OdDbEntity::layer() const
{
    return fieldString(kLayer);
}

OdDbObjectId OdDbEntity::layerId() const
{
    OdDbDatabase* pDb = database();
    return pDb ? pDb->tableRecordId(pDb->getLayerTableId(), layer()) : OdDbObjectId();
}

void OdDbEntity::setLayer(const OdString& layerName, bool)
{
    OdDbDatabase* pDb = database();
    if (pDb && pDb->tableRecordId(pDb->getLayerTableId(), layerName).isNull())
        throw OdError(eKeyNotFound);
    setFieldString(kLayer, layerName);
}

void OdDbEntity::setLayer(OdDbObjectId layerId, bool doSubents)
{
    setLayer(entityRecordName(layerId), doSubents);
}

OdCmColor OdDbEntity::color() const
{
    OdCmColor c;
    c.setColorIndex(OdInt16(fieldInt(kColor)));
    if (const OdDbDxfItem* rgb = findField(kMarker, 420))
    {
        const OdUInt32 v = OdUInt32(rgb->integer());
        c.setRGB(OdUInt8(v >> 16), OdUInt8(v >> 8), OdUInt8(v));
    }
    return c;
}

OdInt16 OdDbEntity::colorIndex() const
{
    return OdInt16(fieldInt(kColor));
}

void OdDbEntity::setColor(const OdCmColor& color, bool)
{
    assertWriteEnabled();
    if (color.isByColor())
    {
        putField(kMarker, OdDbDxfItem(420, OdInt64(color.rgb())));
        return;
    }
    removeField(kMarker, 420);
    putField(kMarker, OdDbDxfItem(62, OdInt64(color.colorIndex())));
}

void OdDbEntity::setColorIndex(OdUInt16 colorIndex, bool)
{
    assertWriteEnabled();
    removeField(kMarker, 420);
    putField(kMarker, OdDbDxfItem(62, OdInt64(colorIndex)));
}

OdString OdDbEntity::linetype() const
{
    return fieldString(kLinetype);
}

OdDbObjectId OdDbEntity::linetypeId() const
{
    OdDbDatabase* pDb = database();
    return pDb ? pDb->tableRecordId(pDb->getLinetypeTableId(), linetype()) : OdDbObjectId();
}

void OdDbEntity::setLinetype(const OdString& name, bool)
{
    OdDbDatabase* pDb = database();
    if (pDb && pDb->tableRecordId(pDb->getLinetypeTableId(), name).isNull())
        throw OdError(eKeyNotFound);
    setFieldString(kLinetype, name);
}

void OdDbEntity::setLinetype(OdDbObjectId linetypeId, bool doSubents)
{
    setLinetype(entityRecordName(linetypeId), doSubents);
}

double OdDbEntity::linetypeScale() const
{
    return fieldReal(kLtScale);
}

void OdDbEntity::setLinetypeScale(double scale, bool)
{
    setFieldReal(kLtScale, scale);
}

OdDb::LineWeight OdDbEntity::lineWeight() const
{
    return OdDb::LineWeight(fieldInt(kLineWeight));
}

void OdDbEntity::setLineWeight(OdDb::LineWeight weight, bool)
{
    setFieldInt(kLineWeight, weight);
}

OdString OdDbEntity::plotStyleName() const
{
    switch (OdDb::PlotStyleNameType(fieldInt(kPlotStyleType)))
    {
    case OdDb::kPlotStyleNameByBlock:
        return OdString(L"ByBlock");
    case OdDb::kPlotStyleNameIsDictDefault:
        return OdString(L"Normal");
    default:
        return OdString(L"ByLayer");
    }
}

OdDb::PlotStyleNameType OdDbEntity::getPlotStyleNameId(OdDbObjectId& id) const
{
    id = fieldId(kPlotStyleId);
    return OdDb::PlotStyleNameType(fieldInt(kPlotStyleType));
}

void OdDbEntity::setPlotStyleName(OdDb::PlotStyleNameType type, OdDbObjectId id, bool)
{
    assertWriteEnabled();
    if (type == OdDb::kPlotStyleNameByLayer)
        removeField(kMarker, 380);
    else
        putField(kMarker, OdDbDxfItem(380, OdInt64(type)));
    if (type == OdDb::kPlotStyleNameById && !id.isNull())
        putField(kMarker, OdDbDxfItem(390, static_cast<OdDbStub*>(id)));
    else
        removeField(kMarker, 390);
}

OdDb::Visibility OdDbEntity::visibility() const
{
    return OdDb::Visibility(fieldInt(kVisibility));
}

void OdDbEntity::setVisibility(OdDb::Visibility visibility, bool)
{
    setFieldInt(kVisibility, visibility);
}

void OdDbEntity::setDatabaseDefaults(OdDbDatabase* pDb, bool doSubents)
{
    if (!pDb)
        pDb = database();
    if (!pDb)
        throw OdError(eInvalidInput);
    subSetDatabaseDefaults(pDb, doSubents);
}

void OdDbEntity::subSetDatabaseDefaults(OdDbDatabase* pDb, bool)
{
    assertWriteEnabled();
    putField(kMarker,
             OdDbDxfItem(8, OdString(pDb->headerVar(OdString(L"CLAYER"))->front().text())));
    putField(kMarker,
             OdDbDxfItem(6, OdString(pDb->headerVar(OdString(L"CELTYPE"))->front().text())));
    // A true colour keeps its nearest index beside it, for readers that know only indexes.
    const OdCmColor current = pDb->getCECOLOR();
    removeField(kMarker, 420);
    putField(kMarker, OdDbDxfItem(62, current.isByColor()
                                          ? OdInt64(OdCmEntityColor::lookUpACI(
                                                current.red(), current.green(), current.blue()))
                                          : OdInt64(current.colorIndex())));
    if (current.isByColor())
        putField(kMarker, OdDbDxfItem(420, OdInt64(current.rgb())));
    putField(kMarker, OdDbDxfItem(370, OdInt64(pDb->getCELWEIGHT())));
    putField(kMarker, OdDbDxfItem(48, pDb->getCELTSCALE()));
}

void OdDbEntity::setPropertiesFrom(const OdDbEntity* pEntity, bool)
{
    if (!pEntity)
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    for (int code : {8, 6, 62, 420, 370, 48, 60, 380, 390})
    {
        if (const OdDbDxfItem* item = pEntity->findField(kMarker, code))
            putField(kMarker, *item);
        else
            removeField(kMarker, code);
    }
}

double OdDbEntity::thickness() const
{
    return 0.0;
}

OdGeVector3d OdDbEntity::normal() const
{
    return OdGeVector3d(0.0, 0.0, 1.0);
}

OdResult OdDbEntity::transformBy(const OdGeMatrix3d& xform)
{
    // Of the kinds kept as read, those whose items say where they lie follow here.
    return oddbgeo::transformKeptKind(*this, xform);
}

OdResult OdDbEntity::getTransformedCopy(const OdGeMatrix3d& xform,
                                        OdSmartPtr<OdDbEntity>& pCopy) const
{
    pCopy = OdDbEntity::cast(clone().get());
    return pCopy.isNull() ? eNotApplicable : pCopy->transformBy(xform);
}

OdResult OdDbEntity::getGeomExtents(OdGeExtents3d&) const
{
    return eInvalidExtents;
}

OdResult OdDbEntity::explode(OdRxObjectPtrArray& entitySet) const
{
    // Without the overrule class (library not started) nothing can be overruled.
    if (const OdRxClass* kind = OdDbTransformOverrule::desc())
    {
        if (OdRxOverrule* overrule = OdRxOverrule::findOverrule(this, kind))
            return static_cast<OdDbTransformOverrule*>(overrule)->explode(this, entitySet);
    }
    return subExplode(entitySet);
}

OdResult OdDbEntity::subExplode(OdRxObjectPtrArray&) const
{
    return eNotApplicable;
}

bool OdDbEntity::isPlanar() const
{
    return false;
}

OdResult OdDbEntity::getPlane(OdGePlane&, OdDb::Planarity& planarity) const
{
    planarity = OdDb::kNonPlanar;
    return eNotApplicable;
}

OdResult OdDbEntity::intersectWith(const OdDbEntity*, OdDb::Intersect, OdGePoint3dArray&,
                                   OdGsMarker, OdGsMarker) const
{
    return eNotApplicable;
}

OdResult OdDbEntity::intersectWith(const OdDbEntity*, OdDb::Intersect, const OdGePlane&,
                                   OdGePoint3dArray&, OdGsMarker, OdGsMarker) const
{
    return eNotApplicable;
}

OdResult OdDbEntity::getGripPoints(OdGePoint3dArray&) const
{
    return eNotApplicable;
}

OdResult OdDbEntity::moveGripPointsAt(const OdDbIntArray&, const OdGeVector3d&)
{
    return eNotApplicable;
}

OdResult OdDbEntity::getStretchPoints(OdGePoint3dArray& points) const
{
    return getGripPoints(points);
}

OdResult OdDbEntity::getOsnapPoints(OdDb::OsnapMode, OdGsMarker, const OdGePoint3d&,
                                    const OdGePoint3d&, const OdGeMatrix3d&,
                                    OdGePoint3dArray&) const
{
    return eNotApplicable;
}

OdUInt32 OdDbEntity::subSetAttributes(OdGiDrawableTraits* pTraits) const
{
    OdGiSubEntityTraits* pSubTraits =
        pTraits != nullptr && pTraits->isKindOf(OdGiSubEntityTraits::desc())
            ? static_cast<OdGiSubEntityTraits*>(pTraits)
            : nullptr;
    if (pSubTraits != nullptr)
    {
        const OdCmColor c = color();
        if (c.isByColor())
            pSubTraits->setTrueColor(c.rgb());
        else
            pSubTraits->setColor(OdUInt16(c.colorIndex()));
        pSubTraits->setLayer(layerId());
        pSubTraits->setLineType(linetypeId());
        pSubTraits->setLineWeight(int(lineWeight()));
    }
    return kDrawableIsAnEntity;
}

bool OdDbEntity::subWorldDraw(OdGiWorldDraw* pWd) const
{
    // Of the kinds kept as read, those whose items say what they show draw here.
    oddbgeo::drawKeptKind(*this, pWd);
    return true;
}

void OdDbEntity::subViewportDraw(OdGiViewportDraw*) const {}
