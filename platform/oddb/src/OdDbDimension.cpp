#include <OdDb/OdDbDimension.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbSymbolTable.h>

#include "DimBlockMaker.h"
#include "GeoEntityUtil.h"
#include "GeoNestedExtents.h"

#include <cmath>

ODDB_NO_CONS_DEFINE_MEMBERS(OdDbDimension, OdDbEntity)

using namespace oddbgeo;

namespace
{
const OdChar* const kDimensionMarker = OdDbDimension::kMarker;
const OdDbFieldDef kBlock{kDimensionMarker, 2, L""};
const OdDbFieldDef kDefPoint{kDimensionMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kTextPoint{kDimensionMarker, 11, 0.0, 0.0, 0.0};
const OdDbFieldDef kClonePoint{kDimensionMarker, 12, 0.0, 0.0, 0.0};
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

// A move, turn or mirror keeps every length, so the picture's value and sizes stay
// right and its entities can follow the dimension; a mirror also turns its text around,
// which MIRRTEXT on allows and MIRRTEXT off does not: the picture is then drawn anew,
// readable.
bool pictureFollows(const OdGeMatrix3d& xform, const OdDbDatabase* pDb)
{
    double scale = 0.0;
    if (!uniformScale(xform, scale) || std::fabs(scale - 1.0) > 1e-9)
        return false;
    const OdGeVector3d x(xform(0, 0), xform(1, 0), xform(2, 0));
    const OdGeVector3d y(xform(0, 1), xform(1, 1), xform(2, 1));
    const OdGeVector3d z(xform(0, 2), xform(1, 2), xform(2, 2));
    return x.crossProduct(y).dotProduct(z) > 0.0 || pDb->getMIRRTEXT();
}

// The entities of a block, open for reading, each with its transformed copy; false when
// one of them cannot follow the transform.
bool transformedEntities(const OdDbObjectId& blockId, const OdGeMatrix3d& xform,
                         std::vector<OdDbObjectId>& ids, std::vector<OdDbEntityPtr>& copies)
{
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
    if (block.isNull())
        return false;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    {
        OdDbEntityPtr entity = OdDbEntity::cast(it->objectId().openObject().get());
        OdDbEntityPtr copy;
        if (entity.isNull() || entity->getTransformedCopy(xform, copy) != eOk || copy.isNull())
            return false;
        ids.push_back(it->objectId());
        copies.push_back(copy);
    }
    return true;
}

// The picture of a block moved onto its own entities; false, and nothing changed, when
// one of them cannot follow.
bool transformBlock(const OdDbObjectId& blockId, const OdGeMatrix3d& xform)
{
    std::vector<OdDbObjectId> ids;
    std::vector<OdDbEntityPtr> copies;
    if (!transformedEntities(blockId, xform, ids, copies))
        return false;
    for (const OdDbObjectId& id : ids)
        OdDbEntity::cast(id.openObject(OdDb::kForWrite).get())->transformBy(xform);
    return true;
}

// A new dimension block of pDb holding the picture of another of its blocks, transformed;
// null when the block is of another drawing or one of its entities cannot follow.
OdDbObjectId copyPicture(OdDbDatabase* pDb, const OdDbObjectId& blockId, const OdGeMatrix3d& xform)
{
    if (blockId.isNull() || blockId.database() != pDb)
        return OdDbObjectId::kNull;
    std::vector<OdDbObjectId> ids;
    std::vector<OdDbEntityPtr> copies;
    if (!transformedEntities(blockId, xform, ids, copies))
        return OdDbObjectId::kNull;
    const OdDbObjectId copyId = DimBlockMaker(pDb).newBlock();
    OdDbBlockTableRecordPtr copy =
        OdDbBlockTableRecord::cast(copyId.openObject(OdDb::kForWrite).get());
    if (copy.isNull())
        return OdDbObjectId::kNull;
    for (const OdDbEntityPtr& entity : copies)
        copy->appendOdDbEntity(entity.get());
    return copyId;
}

// A block that no dimension draws any more goes with its entities.
void eraseBlock(const OdDbObjectId& blockId)
{
    OdDbBlockTableRecordPtr block =
        OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite).get());
    if (block.isNull())
        return;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
        if (OdDbObjectPtr entity = it->objectId().openObject(OdDb::kForWrite); !entity.isNull())
            entity->erase(true);
    block->erase(true);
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

OdResult OdDbDimension::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker, const OdGePoint3d&,
                                       const OdGePoint3d&, const OdGeMatrix3d&,
                                       OdGePoint3dArray& snapPoints) const
{
    if (osnapMode != OdDb::kOsModeNode)
        return eOk;
    if (findField(kDimensionMarker, 10) != nullptr)
        snapPoints.append(fieldPoint(kDefPoint));
    for (int code : ownPointCodes())
        if (findField(ownMarker(), code) != nullptr)
            snapPoints.append(fieldPoint(OdDbFieldDef(ownMarker(), code, 0.0, 0.0, 0.0)));
    snapPoints.append(textPosition());
    return eOk;
}

OdResult OdDbDimension::transformBy(const OdGeMatrix3d& xform)
{
    const OdGeVector3d moved = xform * normal();
    if (moved.isZeroLength())
        return eInvalidInput;
    assertWriteEnabled();
    OdGePoint3d text = textPosition();
    text.transformBy(xform);
    // Where baseline and continued dimensions start, in the plane's coordinates.
    const bool hasClonePoint = findField(kDimensionMarker, 12) != nullptr;
    OdGePoint3d clonePoint = ocsToWcs(normal(), fieldPoint(kClonePoint));
    clonePoint.transformBy(xform);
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
    const OdGeVector3d oldNormal = normal();
    setFieldVector(kDimensionNormal, moved.normal());
    setFieldPoint(kTextPoint, wcsToOcs(normal(), text));
    if (hasClonePoint)
        setFieldPoint(kClonePoint, wcsToOcs(normal(), clonePoint));
    transformOwnAngles(xform, oldNormal, normal());
    transformPicture(xform);
    return eOk;
}

void OdDbDimension::transformPicture(const OdGeMatrix3d& xform)
{
    OdDbDatabase* pDb = database();
    if (pDb == nullptr)
    {
        if (m_picturePending)
            m_pictureMove = xform * m_pictureMove;
        return;
    }
    // A dimension without a block (made by a program that gave it none) stays so.
    const OdDbObjectId blockId = dimBlockId();
    if (blockId.isNull())
        return;
    const bool ownBlock = isSingleDimBlockReference();
    if (pictureFollows(xform, pDb))
    {
        // A block that others may draw too is left to them.
        if (ownBlock && transformBlock(blockId, xform))
            return;
        const OdDbObjectId copyId = copyPicture(pDb, blockId, xform);
        if (!copyId.isNull())
        {
            setDimBlockId(copyId, true);
            return;
        }
    }
    if (DimBlockMaker(pDb).make(this))
    {
        if (ownBlock)
            eraseBlock(blockId);
        return;
    }
    // Nothing to draw anew: the old picture follows as well as it can.
    if (!ownBlock || !transformBlock(blockId, xform))
    {
        const OdDbObjectId copyId = copyPicture(pDb, blockId, xform);
        if (!copyId.isNull())
            setDimBlockId(copyId, true);
    }
}

OdRxObjectPtr OdDbDimension::clone() const
{
    OdRxObjectPtr copy = OdDbEntity::clone();
    auto* pCopy = dynamic_cast<OdDbDimension*>(copy.get());
    if (pCopy == nullptr)
        return copy;
    if (m_picturePending)
    {
        pCopy->m_picturePending = true;
        pCopy->m_pictureSource = m_pictureSource;
        pCopy->m_pictureMove = m_pictureMove;
    }
    else if (findField(kDimensionMarker, 2) != nullptr)
    {
        pCopy->m_picturePending = true;
        pCopy->m_pictureSource = dimBlockId();
        pCopy->m_pictureMove = OdGeMatrix3d();
    }
    return copy;
}

void OdDbDimension::setOwnerId(OdDbObjectId ownerId)
{
    OdDbEntity::setOwnerId(ownerId);
    if (m_picturePending && !ownerId.isNull() && database() != nullptr)
        takePictureOfItsOwn();
}

void OdDbDimension::takePictureOfItsOwn()
{
    m_picturePending = false;
    OdDbDatabase* pDb = database();
    const OdDbObjectId source = m_pictureSource;
    m_pictureSource = OdDbObjectId::kNull;
    // The copy is being added: its own record of that undoes these changes with it.
    const bool undoWasDisabled = isUndoRecordingDisabled();
    disableUndoRecording(true);
    try
    {
        OdDbObjectId copyId;
        if (pictureFollows(m_pictureMove, pDb))
            copyId = copyPicture(pDb, source, m_pictureMove);
        if (!copyId.isNull())
            setDimBlockId(copyId, true);
        else if (!DimBlockMaker(pDb).make(this))
        {
            copyId = copyPicture(pDb, source, m_pictureMove);
            // The name it came with is another dimension's picture, or another drawing's.
            setDimBlockId(copyId, !copyId.isNull());
        }
    }
    catch (const OdError&)
    {
        disableUndoRecording(undoWasDisabled);
        throw;
    }
    disableUndoRecording(undoWasDisabled);
    m_pictureMove = OdGeMatrix3d();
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
