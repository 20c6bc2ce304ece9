#include <OdDb/OdDbDimension.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbSymbolTable.h>

#include "GeoEntityUtil.h"
#include "GeoNestedExtents.h"

ODDB_NO_CONS_DEFINE_MEMBERS(OdDbDimension, OdDbEntity)

using namespace oddbgeo;

namespace
{
const OdChar* const kDimensionMarker = OdDbDimension::kMarker;
const OdDbFieldDef kBlock{kDimensionMarker, 2, L""};
const OdDbFieldDef kDefPoint{kDimensionMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kTextPoint{kDimensionMarker, 11, 0.0, 0.0, 0.0};
const OdDbFieldDef kDimensionFlags{kDimensionMarker, 70, 0};
const OdDbFieldDef kDimensionText{kDimensionMarker, 1, L""};
const OdDbFieldDef kMeasurement{kDimensionMarker, 42, 0.0};
const OdDbFieldDef kDimensionTextRotation{kDimensionMarker, 53, 0.0};
const OdDbFieldDef kDimensionStyle{kDimensionMarker, 3, L"Standard"};
const OdDbFieldDef kDimensionNormal{kDimensionMarker, 210, 0.0, 0.0, 1.0};
const OdDbFieldTable s_dimensionFields(kDimensionMarker, {kBlock, kDefPoint, kTextPoint, kDimensionFlags, kDimensionText, kMeasurement,
                                        kDimensionTextRotation, kDimensionStyle, kDimensionNormal});

constexpr OdInt64 kTypeBits = 7;
constexpr OdInt64 kSingleReference = 32;
constexpr OdInt64 kUserTextPosition = 128;

OdDbObjectId recordNamed(const OdDbDatabase* pDb, const OdDbObjectId& tableId, const OdString& name)
{
    if (pDb == nullptr || name.isEmpty())
        return OdDbObjectId::kNull;
    OdDbObjectPtr table = tableId.openObject();
    const OdDbSymbolTable* pTable = dynamic_cast<const OdDbSymbolTable*>(table.get());
    return pTable != nullptr ? pTable->getAt(name) : OdDbObjectId::kNull;
}

OdString dimensionRecordName(const OdDbObjectId& id)
{
    OdDbObjectPtr record = id.openObject();
    const OdDbSymbolTableRecord* pRecord = dynamic_cast<const OdDbSymbolTableRecord*>(record.get());
    if (pRecord == nullptr)
        throw OdError(eInvalidInput);
    return pRecord->getName();
}

} // namespace

OdDbDimension::OdDbDimension()
{
    appendSubclassMarker(kDimensionMarker);
}

void OdDbDimension::setDimensionType(int type)
{
    setFieldInt(kDimensionFlags, (fieldInt(kDimensionFlags) & ~kTypeBits) | type);
}

OdDbObjectId OdDbDimension::dimensionStyle() const
{
    OdDbDatabase* pDb = database();
    return pDb ? recordNamed(pDb, pDb->getDimStyleTableId(), dimensionStyleName())
               : OdDbObjectId::kNull;
}

void OdDbDimension::setDimensionStyle(const OdDbObjectId& styleId)
{
    setFieldString(kDimensionStyle, dimensionRecordName(styleId));
}

OdString OdDbDimension::dimensionStyleName() const
{
    return fieldString(kDimensionStyle);
}

OdDbObjectId OdDbDimension::dimBlockId() const
{
    OdDbDatabase* pDb = database();
    return pDb ? recordNamed(pDb, pDb->getBlockTableId(), fieldString(kBlock))
               : OdDbObjectId::kNull;
}

void OdDbDimension::setDimBlockId(const OdDbObjectId& blockId, bool singleReferenced)
{
    assertWriteEnabled();
    if (blockId.isNull())
        removeField(kDimensionMarker, 2);
    else
        setFieldString(kBlock, dimensionRecordName(blockId));
    const OdInt64 flags = fieldInt(kDimensionFlags);
    setFieldInt(kDimensionFlags,
                singleReferenced ? (flags | kSingleReference) : (flags & ~kSingleReference));
}

bool OdDbDimension::isSingleDimBlockReference() const
{
    return (fieldInt(kDimensionFlags) & kSingleReference) != 0;
}

OdString OdDbDimension::dimensionText() const
{
    return fieldString(kDimensionText);
}

void OdDbDimension::setDimensionText(const OdString& text)
{
    setFieldString(kDimensionText, text);
}

OdGePoint3d OdDbDimension::textPosition() const
{
    return ocsToWcs(normal(), fieldPoint(kTextPoint));
}

void OdDbDimension::setTextPosition(const OdGePoint3d& position)
{
    assertWriteEnabled();
    setFieldPoint(kTextPoint, wcsToOcs(normal(), position));
    setFieldInt(kDimensionFlags, fieldInt(kDimensionFlags) | kUserTextPosition);
}

bool OdDbDimension::isUsingDefaultTextPosition() const
{
    return (fieldInt(kDimensionFlags) & kUserTextPosition) == 0;
}

double OdDbDimension::measurement() const
{
    return fieldReal(kMeasurement);
}

double OdDbDimension::textRotation() const
{
    return toRadians(fieldReal(kDimensionTextRotation));
}

void OdDbDimension::setTextRotation(double rotation)
{
    setFieldReal(kDimensionTextRotation, toDegrees(rotation));
}

OdGeVector3d OdDbDimension::normal() const
{
    return safeNormal(fieldVector(kDimensionNormal));
}

void OdDbDimension::setNormal(const OdGeVector3d& normal)
{
    const OdGePoint3d keep = textPosition();
    setFieldVector(kDimensionNormal, safeNormal(normal));
    setFieldPoint(kTextPoint, wcsToOcs(this->normal(), keep));
}

OdResult OdDbDimension::transformBy(const OdGeMatrix3d& xform)
{
    const OdGeVector3d moved = xform * normal();
    if (moved.isZeroLength())
        return eInvalidInput;
    assertWriteEnabled();
    OdGePoint3d text = textPosition();
    text.transformBy(xform);
    OdGePoint3d def = fieldPoint(kDefPoint);
    setFieldPoint(kDefPoint, def.transformBy(xform));
    for (int code : ownPointCodes())
    {
        const OdDbFieldDef field(ownMarker(), code, 0.0, 0.0, 0.0);
        if (findField(ownMarker(), code) != nullptr)
        {
            OdGePoint3d p = fieldPoint(field);
            setFieldPoint(field, p.transformBy(xform));
        }
    }
    setFieldVector(kDimensionNormal, moved.normal());
    setFieldPoint(kTextPoint, wcsToOcs(normal(), text));
    return eOk;
}

OdResult OdDbDimension::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdGeExtents3d();
    const OdDbObjectId blockId = dimBlockId();
    oddbgeo::NestedExtentsLevel level(ownerId(), blockId);
    OdDbObjectPtr record = level.Entered() ? blockId.openObject() : OdDbObjectPtr();
    if (const auto* pBlock = dynamic_cast<const OdDbBlockTableRecord*>(record.get()))
    {
        for (const OdDbObjectId& id : pBlock->entityIds())
        {
            if (!level.MayMeasure())
                break;
            OdDbObjectPtr object = id.openObject();
            const OdDbEntity* pEntity = dynamic_cast<const OdDbEntity*>(object.get());
            OdGeExtents3d box;
            if (pEntity != nullptr && pEntity->getGeomExtents(box) == eOk)
                extents.addExt(box);
        }
    }
    return extents.isValidExtents() ? eOk : eInvalidExtents;
}
