#include "DxfOwnership.h"

#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbFieldDef.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbVertexOwner.h>

#include <vector>

bool dxfAttachToOwner(const OdDbObjectId& ownerId, const OdDbObjectId& childId)
{
    OdDbObjectPtr pOwner = ownerId.openObject(OdDb::kForRead, true);
    OdDbObjectPtr pChild = childId.openObject(OdDb::kForRead, true);
    if (pOwner.isNull() || pChild.isNull())
        return true;
    const OdString type = pChild->dxfTypeName();
    if (!pChild->isKindOf(OdDbEntity::desc()))
    {
        OdDbSymbolTable* pTable = OdDbSymbolTable::cast(pOwner.get()).get();
        // A table's own objects (its extension dictionary) are no records of it, and
        // records name their table: a layer is no block record.
        if (!pTable || !pChild->isKindOf(OdDbSymbolTableRecord::desc()))
            return true;
        if (type.iCompare(pTable->tableName()) != 0)
            return false;
        pTable->attachRecordId(childId);
        return true;
    }
    if (OdDbBlockTableRecord* pBlock = OdDbBlockTableRecord::cast(pOwner.get()).get())
    {
        if (type != L"BLOCK" && type != L"ENDBLK")
            pBlock->attachEntityId(childId);
        return true;
    }
    // Sub-entities: a polyline's vertices, a block reference's attributes, and the
    // SEQEND that closes either list.
    if (OdDbVertexOwner* pPolyline = dynamic_cast<OdDbVertexOwner*>(pOwner.get()))
    {
        if (type == L"SEQEND")
            pPolyline->setSequenceEndId(childId);
        else if (type == L"VERTEX")
            pPolyline->attachVertexId(childId);
        else
            return false;
        return true;
    }
    if (OdDbBlockReference* pReference = OdDbBlockReference::cast(pOwner.get()).get())
    {
        if (type == L"SEQEND")
            pReference->setSequenceEndId(childId);
        else if (type == L"ATTRIB")
            pReference->attachAttributeId(childId);
        else
            return false;
        return true;
    }
    // Any other owner holds no entities.
    return false;
}

void dxfSetBlockBegin(const OdDbObjectId& blockId, const OdDbObjectId& beginId)
{
    OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(blockId.openObject().get());
    if (!pBlock.isNull())
        pBlock->setBlockBeginId(beginId);
}

void dxfSetBlockEnd(const OdDbObjectId& blockId, const OdDbObjectId& endId)
{
    OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(blockId.openObject().get());
    if (!pBlock.isNull())
        pBlock->setBlockEndId(endId);
}

OdString dxfBlockRecordName(const OdString& blockName)
{
    if (blockName.iCompare(L"$MODEL_SPACE") == 0)
        return OdDbBlockTableRecord::modelSpaceStr();
    if (blockName.iCompare(L"$PAPER_SPACE") == 0)
        return OdDbBlockTableRecord::paperSpaceStr();
    return blockName;
}

OdDbObjectPtr dxfCreateGenericEntity()
{
    return OdDbObjectPtr(new OdDbEntity, kOdRxObjAttach);
}

void dxfPlaceLegacyItems(OdDbObject* pObject, OdDbDxfItems&& incoming)
{
    OdDbDxfItems& items = pObject->itemsForUpdate();
    // What the constructor put there is a default: the file's item of the same code
    // takes its place, once per default; the rest go to their section.
    std::vector<bool> fromFile(items.size(), false);
    for (size_t n = 0; n < incoming.size(); ++n)
    {
        OdDbDxfItem item = incoming[n];
        if (item.code() == 100)
            continue;
        bool replaced = false;
        for (size_t k = 0; k < items.size() && !replaced; ++k)
        {
            if (!fromFile[k] && items[k].code() == item.code())
            {
                items.set(k, std::move(item));
                fromFile[k] = true;
                replaced = true;
            }
        }
        if (replaced)
            continue;
        size_t at = items.size();
        for (size_t k = 0; k < items.size(); ++k)
        {
            if (items[k].code() != 100 ||
                !OdDbFieldTable::find(items[k].text().c_str(), item.code()))
                continue;
            at = k + 1;
            while (at < items.size() && items[at].code() != 100)
                ++at;
            break;
        }
        // After the items of the file already in that section, so file order holds.
        items.insert(items.begin() + long(at), std::move(item));
        fromFile.insert(fromFile.begin() + long(at), true);
    }
}
