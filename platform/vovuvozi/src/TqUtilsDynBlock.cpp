// Which block references are dynamic blocks, for the names the interface gives them.

#include <Tq/CTqUtils.h>

#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDictionary.h>

namespace
{

// The mark is a key in the block's extension dictionary; a block that cannot be opened or has no
// such dictionary is not enhanced.
bool utilsDynBlockIsEnhanced(const OdDbObjectId& blockId)
{
    OdDbObjectPtr block = blockId.openObject();
    if (block.isNull())
        return false;
    OdDbDictionaryPtr extension = OdDbDictionary::cast(block->extensionDictionary().openObject());
    return !extension.isNull() && extension->has(OdString(L"ACAD_ENHANCEDBLOCK"));
}

} // namespace

// Returns the referenced block itself if it is enhanced, otherwise the enhanced block that its
// extended data points to by handle. A null ID means that neither was found.
OdDbObjectId CTqUtils::GetDynBlockId(const OdDbObjectId& referenceId)
{
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(referenceId.openObject());
    if (reference.isNull())
        return OdDbObjectId();
    const OdDbObjectId blockId = reference->blockTableRecord();
    if (utilsDynBlockIsEnhanced(blockId))
        return blockId;
    OdDbObjectPtr block = blockId.openObject();
    OdDbDatabase* database = blockId.database();
    if (block.isNull() || database == nullptr)
        return OdDbObjectId();
    for (OdResBufPtr item = block->xData(OdString(L"AcDbBlockRepBTag")); !item.isNull();
         item = item->next())
    {
        // Items ahead of the handle, such as the application name, are skipped.
        if (item->restype() != 1005)
            continue;
        const OdDbObjectId definition =
            database->getOdDbObjectId(OdDbHandle(item->getString()));
        // The first handle decides; later items are not tried even if this one leads to no
        // enhanced block.
        return utilsDynBlockIsEnhanced(definition) ? definition : OdDbObjectId();
    }
    return OdDbObjectId();
}
