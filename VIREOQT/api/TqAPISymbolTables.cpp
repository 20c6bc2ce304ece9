// The API object's record operations on symbol tables and the dictionaries treated as
// tables: records made from lists (audited, and erased again when the audit finds
// errors), changed, made current, renamed, deleted, tested for references; names
// tested for validity; and the narrow forms of the table operations.

#include "api/KsxNarrowForward.h"
#include "api/KsxResBufInternal.h"

#include <Tq/CTqUtils.h>
#include <Tq/TqResultCodes.h>

#include <OdDb/OdDbAuditInfo.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbSymbolTableRecord.h>
#include <OdRoot/OdError.h>

#include <cwchar>
#include <initializer_list>

namespace
{
constexpr int kSymbolTablesUnreferenced = tqres::kRtNone;
constexpr int kSymbolTablesDuplicate = 77;
constexpr std::size_t kSymbolTablesMaxName = 255;
const wchar_t* const kSymbolTablesAppData = L"APPDATA";

// Tables an operation refuses, compared with case: only the upper-case word.
bool symbolTablesRefused(const wchar_t* table, std::initializer_list<const wchar_t*> refused)
{
    for (const wchar_t* word : refused)
        if (std::wcscmp(table, word) == 0)
            return true;
    return false;
}

// Releases a working copy without touching ERRNO, which the entity maker may have set.
void symbolTablesRelease(CTqAPIImpl* api, ksx_resbufW* list)
{
    if (list != nullptr)
        api->ksxi_resbuf_freeW(ksxi_node(list));
}

// Writes data (merged with what the record holds, or not) into the record in an undo
// group, then releases data.
int symbolTablesWrite(CTqAPIImpl* api, const OdDbObjectId& record, ksx_resbufW* data, bool merge)
{
    api->StartUndo();
    int result = tqres::kFailed;
    {
        OdDbObjectPtr opened = record.openObject(OdDb::kForWrite);
        if (!opened.isNull())
            result = api->GetEntityMaker().ModifyEntityW(data, opened.get(), merge);
    }
    symbolTablesRelease(api, data);
    return result;
}

// What a record list names: its table (group 0 item), that table's id and the record
// name (group 2 item).
struct SymbolTablesListed
{
    CTqString table;
    OdDbObjectId container;
    CTqString name;
};

// Reads a record list of the drawing's tables, ERRNO cleared first; with refuseBlocks
// a BLOCK list is refused before its table is looked up. 5100, or the code the call
// ends with.
int symbolTablesListRecord(CTqAPIImpl* api, const ksx_resbufW* list, bool refuseBlocks,
                           SymbolTablesListed& listed)
{
    api->ResetZVERRNO();
    if (api->GetTqDatabase() == nullptr)
        return tqres::kFailed;
    auto* entries = const_cast<ksx_resbufW*>(list);
    if (const int found = api->GetDXFName(entries, listed.table); found != tqres::kOk)
        return found;
    if (refuseBlocks && std::wcscmp(listed.table.wide_str(), L"BLOCK") == 0)
        return tqres::kFailed;
    if (api->GetTableUtils().GetTableByName(listed.table.wide_str(), listed.container) !=
        tqres::kOk)
        return tqres::kFailed;
    return api->GetBlockName(entries, listed.name);
}

// Erases a record; false when it cannot be opened or erased.
bool symbolTablesErase(const OdDbObjectId& record)
{
    try
    {
        OdDbObjectPtr opened = record.openObject(OdDb::kForWrite);
        if (opened.isNull())
            return false;
        opened->erase(true);
        return true;
    }
    catch (const OdError&)
    {
        return false;
    }
}

using SymbolTablesSetter = void (*)(OdDbDatabase*, const OdDbObjectId&);
struct SymbolTablesCurrent
{
    OdDbObjectId (OdDbDatabase::*table)() const;
    SymbolTablesSetter set;
};
const SymbolTablesCurrent kSymbolTablesCurrent[] = {
    {&OdDbDatabase::getLayerTableId,
     [](OdDbDatabase* db, const OdDbObjectId& id) { db->setCLAYER(id); }},
    {&OdDbDatabase::getLinetypeTableId,
     [](OdDbDatabase* db, const OdDbObjectId& id) { db->setCELTYPE(id); }},
    {&OdDbDatabase::getTextStyleTableId,
     [](OdDbDatabase* db, const OdDbObjectId& id) { db->setTEXTSTYLE(id); }},
    {&OdDbDatabase::getDimStyleTableId,
     [](OdDbDatabase* db, const OdDbObjectId& id) { db->setDIMSTYLE(id); }},
    {&OdDbDatabase::getUCSTableId,
     [](OdDbDatabase* db, const OdDbObjectId& id) { db->setUCSNAME(id); }},
};
} // namespace

int CTqAPIImpl::ksx_snvalidW(const wchar_t* name, int flag)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr || name == nullptr)
        return tqres::kFailed;
    const CTqString text(name);
    bool valid = false;
    if (flag == 0)
        valid = CTqUtils::IsValidBlockName(text);
    else if (flag == 1)
        valid = CTqUtils::IsValidXRefName(text);
    return valid ? tqres::kOk : tqres::kFailed;
}

int CTqAPIImpl::ksx_tblmakeW(const ksx_resbufW* list)
{
    SymbolTablesListed listed;
    // Blocks are made through the entity maker's block sequence.
    if (const int found = symbolTablesListRecord(this, list, true, listed); found != tqres::kOk)
        return found;
    const CTqString& table = listed.table;
    const OdDbObjectId& container = listed.container;
    const CTqString& name = listed.name;
    if (std::wcslen(name.wide_str()) > kSymbolTablesMaxName || !CTqUtils::IsValidBlockName(name))
        return tqres::kRtNil; // a record name that is not valid
    OdDbObjectId record;
    if (m_tableUtils.FindRecord(container, name.wide_str(), record, false) == tqres::kOk)
    {
        setERRNO(kSymbolTablesDuplicate);
        return tqres::kFailed;
    }
    if (m_tableUtils.CreateRecord(container, table.wide_str(), name.wide_str(), record) !=
            tqres::kOk ||
        record.isNull())
        return tqres::kFailed;

    // The record's data are the list's entries from the third one on; an APPDATA
    // record is an extended-data record and takes the whole list behind its marker.
    ksx_resbufW* data = nullptr;
    const bool appData = std::wcscmp(table.wide_str(), kSymbolTablesAppData) == 0;
    const ksx_resbufW* from = appData                   ? list
                              : list->rbnext != nullptr ? list->rbnext->rbnext
                                                        : nullptr;
    if (from != nullptr)
        if (const int copied = ksx_copyresbufW(from, &data); copied != tqres::kOk)
            return copied;
    if (appData)
    {
        wchar_t* marker = string_duplicateW(L"AcDbXrecord");
        ksx_u_valW value{};
        value.rstring = marker;
        const int added = marker != nullptr ? AddResBuf(data, 100, value) : tqres::kFailed;
        if (added != tqres::kOk)
        {
            ksx_strfreeW(marker);
            symbolTablesRelease(this, data);
            return added;
        }
    }
    // A list the record refuses leaves no record behind.
    if (const int result = symbolTablesWrite(this, record, data, false); result != tqres::kOk)
    {
        symbolTablesErase(record);
        return result;
    }

    // A record the audit finds wrong does not stay in the drawing.
    bool sound = false;
    try
    {
        OdDbAuditInfo audit;
        audit.setFixErrors(false);
        OdDbObjectPtr opened = record.openObject(OdDb::kForWrite);
        if (!opened.isNull())
        {
            opened->audit(&audit);
            sound = audit.numErrors() == 0;
        }
    }
    catch (const OdError&)
    {
        sound = false;
    }
    if (sound)
    {
        // entmakex answers the record it made.
        m_entityMaker.SetMakeEntity(record);
        return tqres::kOk;
    }
    symbolTablesErase(record);
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_tblmodW(const ksx_resbufW* list)
{
    SymbolTablesListed listed;
    if (const int found = symbolTablesListRecord(this, list, false, listed); found != tqres::kOk)
        return found;
    OdDbObjectId record;
    if (m_tableUtils.FindRecord(listed.container, listed.name.wide_str(), record, false) !=
        tqres::kOk)
        return tqres::kFailed;
    ksx_resbufW* data = nullptr;
    if (list->rbnext != nullptr && list->rbnext->rbnext != nullptr)
        if (const int copied = ksx_copyresbufW(list->rbnext->rbnext, &data);
            copied != tqres::kOk)
            return copied;
    return symbolTablesWrite(this, record, data, true);
}

int CTqAPIImpl::ksx_tblsetW(const wchar_t* table, const wchar_t* name)
{
    ResetZVERRNO();
    OdDbDatabase* database = GetTqDatabase();
    OdDbObjectId container;
    OdDbObjectId record;
    if (database == nullptr || table == nullptr || name == nullptr ||
        m_tableUtils.GetTableByName(table, container) != tqres::kOk ||
        m_tableUtils.FindRecord(container, name, record, false) != tqres::kOk)
        return tqres::kFailed;
    for (const SymbolTablesCurrent& entry : kSymbolTablesCurrent)
    {
        if ((database->*entry.table)() != container)
            continue;
        try
        {
            entry.set(database, record);
            return tqres::kOk;
        }
        catch (const OdError&)
        {
            return tqres::kFailed;
        }
    }
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_tblrenW(const wchar_t* table, const wchar_t* oldName, const wchar_t* newName)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr || table == nullptr || oldName == nullptr ||
        newName == nullptr || symbolTablesRefused(table, {L"APPID", L"VPORT", L"LAYOUT"}))
        return tqres::kFailed;
    OdDbObjectId container;
    OdDbObjectId record;
    if (m_tableUtils.GetTableByName(table, container) != tqres::kOk ||
        m_tableUtils.FindRecord(container, oldName, record, false) != tqres::kOk)
        return tqres::kFailed;
    try
    {
        if (std::wcscmp(table, kSymbolTablesAppData) == 0)
            return m_tableUtils.RenameRecord(container, oldName, newName) == tqres::kOk
                       ? tqres::kOk
                       : tqres::kFailed;
        // Two records of one name would corrupt the table: the new name must be
        // valid and free (or name this record itself, in another case).
        OdDbObjectId holder;
        if (!CTqUtils::IsValidBlockName(CTqString(newName)) ||
            (m_tableUtils.FindRecord(container, newName, holder, false) == tqres::kOk &&
             holder != record))
            return tqres::kFailed;
        OdDbObjectPtr opened = record.openObject(OdDb::kForWrite);
        OdSmartPtr<OdDbSymbolTableRecord> symbol = OdDbSymbolTableRecord::cast(opened.get());
        if (symbol.isNull())
            return tqres::kFailed;
        symbol->setName(newName);
        return tqres::kOk;
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
}

int CTqAPIImpl::ksx_tbldelW(const wchar_t* table, const wchar_t* name)
{
    ResetZVERRNO();
    OdDbObjectId container;
    if (GetTqDatabase() == nullptr || table == nullptr || name == nullptr ||
        symbolTablesRefused(table, {L"VPORT", L"LAYOUT"}) ||
        m_tableUtils.GetTableByName(table, container) != tqres::kOk)
        return tqres::kFailed;
    if (ksx_tblcheckrefW(table, name) != kSymbolTablesUnreferenced)
        return tqres::kFailed;
    OdDbObjectId record;
    if (m_tableUtils.FindRecord(container, name, record, false) != tqres::kOk)
        return tqres::kFailed;
    return symbolTablesErase(record) ? tqres::kOk : tqres::kFailed;
}

int CTqAPIImpl::ksx_tblpurgeW(const wchar_t*, int)
{
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_tblcheckrefW(const wchar_t* table, const wchar_t* name)
{
    ResetZVERRNO();
    OdDbDatabase* database = GetTqDatabase();
    OdDbObjectId container;
    OdDbObjectId record;
    if (database == nullptr || table == nullptr || name == nullptr ||
        symbolTablesRefused(table, {L"VPORT", L"LAYOUT"}) ||
        m_tableUtils.GetTableByName(table, container) != tqres::kOk ||
        m_tableUtils.FindRecord(container, name, record, false) != tqres::kOk)
        return tqres::kFailed;
    try
    {
        OdDbObjectIdArray ids;
        ids.push_back(record);
        database->purge(ids);
        return ids.isEmpty() ? tqres::kOk : kSymbolTablesUnreferenced;
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
}

int CTqAPIImpl::ksx_snvalidA(const char* name, int flag)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_snvalidW, name, flag);
}

int CTqAPIImpl::ksx_tblmakeA(const ksx_resbufA* list)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_tblmakeW, list);
}

int CTqAPIImpl::ksx_tblmodA(const ksx_resbufA* list)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_tblmodW, list);
}

int CTqAPIImpl::ksx_tblsetA(const char* table, const char* name)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_tblsetW, table, name);
}

int CTqAPIImpl::ksx_tblrenA(const char* table, const char* oldName, const char* newName)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_tblrenW, table, oldName, newName);
}

int CTqAPIImpl::ksx_tbldelA(const char* table, const char* name)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_tbldelW, table, name);
}

int CTqAPIImpl::ksx_tblpurgeA(const char* table, int flag)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_tblpurgeW, table, flag);
}

int CTqAPIImpl::ksx_tblcheckrefA(const char* table, const char* name)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_tblcheckrefW, table, name);
}

ksx_resbufA* CTqAPIImpl::ksx_tblnextA(const char* table, int rewind)
{
    ksx_resbufW* wide = KsxForwardNarrow(this, &CTqAPIImpl::ksx_tblnextW, table, rewind);
    ksx_resbufA* narrow = wide != nullptr ? ConvertToA(wide) : nullptr;
    ksx_relrbW(wide);
    return narrow;
}

ksx_resbufA* CTqAPIImpl::ksx_tblsearchA(const char* table, const char* name, int setnext)
{
    ksx_resbufW* wide = KsxForwardNarrow(this, &CTqAPIImpl::ksx_tblsearchW, table, name, setnext);
    ksx_resbufA* narrow = wide != nullptr ? ConvertToA(wide) : nullptr;
    ksx_relrbW(wide);
    return narrow;
}

int CTqAPIImpl::ksx_tblobjnameA(const char* table, const char* name, unsigned long* out)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_tblobjnameW, table, name, out);
}
