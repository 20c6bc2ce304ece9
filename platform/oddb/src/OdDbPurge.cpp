// Purge: which of the candidate objects nothing else refers to.

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDimStyleTableRecord.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLinetypeTableRecord.h>
#include <OdDb/OdDbTextStyleTableRecord.h>
#include <OdDb/TqDbExtension.h>

#include "FoldedName.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
// Items that refer to a symbol table record by its name rather than by a pointer
// (entities name their layer, line type and text style; block references their
// block; dimensions their style): the group code and the class of the record.
struct NameReference
{
    int code;
    OdRxClass* (*recordClass)();
};

const NameReference kNameReferences[] = {
    {8, &OdDbLayerTableRecord::desc},     {6, &OdDbLinetypeTableRecord::desc},
    {7, &OdDbTextStyleTableRecord::desc}, {2, &OdDbBlockTableRecord::desc},
    {3, &OdDbDimStyleTableRecord::desc},
};

bool isHardReferenceCode(int code)
{
    return (code >= 340 && code <= 349) || (code >= 360 && code <= 369);
}

// The key of a name reference: its group code and the name as case-blind comparison
// sees it.
std::wstring nameKey(int code, const OdString& name)
{
    return std::to_wstring(code) + L'\n' + oddb::internal::foldedName(name);
}

bool isNameReferenceCode(int code)
{
    for (const NameReference& ref : kNameReferences)
        if (ref.code == code)
            return true;
    return false;
}
} // namespace

void OdDbDatabase::purge(OdDbObjectIdArray& ids) const
{
    if (CTqDbExtension* hook = GetTqDbExtension())
        hook->purge(this, ids);
    if (ids.isEmpty())
        return;

    std::map<OdDbStub*, std::size_t> indexOf;
    // Candidates by the name items that refer to them: a drawing with thousands of layers
    // must not compare every name item with every layer.
    std::unordered_map<std::wstring, std::vector<std::size_t>> named;
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        indexOf.emplace(static_cast<OdDbStub*>(ids[i]), i);
        OdDbObjectPtr object = ids[i].openObject(OdDb::kForRead);
        OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(object);
        if (record.isNull())
            continue;
        for (const NameReference& ref : kNameReferences)
        {
            if (record->isKindOf(ref.recordClass()))
                named[nameKey(ref.code, record->getName())].push_back(i);
        }
    }

    std::vector<unsigned int> counts(ids.size(), 0);
    for (const OdDbObjectId& id : allObjectIds())
    {
        if (id.isErased())
            continue;
        OdDbObjectPtr object = id.openObject(OdDb::kForRead);
        if (object.isNull())
            continue;
        // What a candidate owns (a block's entities and its BLOCK and ENDBLK, a
        // record's extension dictionary) goes with it: neither the ownership nor the
        // owned object's references back to its owner keep it.
        OdDbStub* const owner = static_cast<OdDbStub*>(object->ownerId());
        const auto countTarget = [&](OdDbStub* target)
        {
            const auto it = indexOf.find(target);
            if (it != indexOf.end() && target != static_cast<OdDbStub*>(id) && target != owner)
                ++counts[it->second];
        };
        const bool isRecord = !OdDbSymbolTableRecord::cast(object).isNull();
        for (const OdDbDxfItem& item : object->items())
        {
            if (isHardReferenceCode(item.code()))
                countTarget(item.id());
            if (item.kind() != OdDbDxfItem::kString || (isRecord && item.code() == 2) ||
                named.empty() || !isNameReferenceCode(item.code()))
                continue;
            const auto found = named.find(nameKey(item.code(), item.text()));
            if (found == named.end())
                continue;
            for (const std::size_t index : found->second)
                if (static_cast<OdDbStub*>(ids[index]) != static_cast<OdDbStub*>(id) &&
                    static_cast<OdDbStub*>(ids[index]) != owner)
                    ++counts[index];
        }
    }
    if (CTqDbExtension* hook = GetTqDbExtension())
        hook->countHardReferences(this, ids, counts.data());
    // The drawing's current records and the records every drawing has are in use
    // whatever refers to them.
    const OdDbObjectId pinned[] = {
        getCLAYER(),
        getCELTYPE(),
        getTEXTSTYLE(),
        getDIMSTYLE(),
        tableRecordId(getLayerTableId(), L"0"),
        tableRecordId(getLinetypeTableId(), L"ByLayer"),
        tableRecordId(getLinetypeTableId(), L"ByBlock"),
        tableRecordId(getLinetypeTableId(), L"Continuous"),
    };
    for (const OdDbObjectId& id : pinned)
    {
        const auto it = indexOf.find(static_cast<OdDbStub*>(id));
        if (!id.isNull() && it != indexOf.end())
            ++counts[it->second];
    }

    OdDbObjectIdArray unreferenced;
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        if (counts[i] == 0)
            unreferenced.append(ids[i]);
    }
    ids = unreferenced;
}
