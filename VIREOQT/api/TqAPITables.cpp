// The API object's table and dictionary look-ups and walks, through its table
// utilities: records by table name and record name, the named-object dictionary, and
// dictionary entries by key, each handed back as its object's entity list.

#include "api/TqAPIImpl.h"

#include <Tq/TqResultCodes.h>

#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbSymbolTable.h>

namespace
{

// A dictionary entry's object as its entity list; no list for the null id.
ksx_resbufW* apiTablesEntryList(CTqAPIImpl* api, const OdDbObjectId& entry)
{
    if (entry.isNull())
        return nullptr;
    ksx_name name = {};
    CTqAPI::GetADSName(entry, name);
    return api->ksx_entgetW(name, false);
}
} // namespace

// Resolves the name to an id and opens the object for reading to test its class. A name that does
// not resolve and an object that is not a dictionary both come back as the null id, so callers
// need a single isNull test.
OdDbObjectId CTqAPIImpl::DictionaryOf(const unsigned long* name)
{
    OdDbObjectId id;
    if (CTqAPI::GetObjectId(id, name) != tqres::kOk)
        return OdDbObjectId::kNull;
    OdDbObjectPtr object = id.openObject(OdDb::kForRead);
    return OdDbDictionary::cast(object.get()).isNull() ? OdDbObjectId::kNull : id;
}

ksx_resbufW* CTqAPIImpl::ksx_tblnextW(const wchar_t* table, int rewind)
{
    // The table name is resolved afresh on each call. The position of the walk is not held in this
    // method: m_tableUtils receives the container and the rewind flag and picks the record.
    ResetZVERRNO();
    OdDbObjectId container;
    if (GetTqDatabase() == nullptr || table == nullptr ||
        m_tableUtils.GetTableByName(table, container) != tqres::kOk)
        return nullptr;
    OdDbObjectPtr object = container.openObject();
    OdDbObjectId record;
    // The class of the container chooses the walk. An object of neither class leaves the record
    // null, which ends in the same null result as a walk without a further record.
    if (!OdDbSymbolTable::cast(object.get()).isNull())
        record = m_tableUtils.FindNextSymbolRecord(container, rewind);
    else if (!OdDbDictionary::cast(object.get()).isNull())
        record = m_tableUtils.FindNextDictionaryRecord(container, rewind);
    return record.isNull() ? nullptr : ReturnTableMember(container, record);
}

int CTqAPIImpl::ksx_tblobjnameW(const wchar_t* table, const wchar_t* name, unsigned long* out)
{
    // The out name is written after both look-ups have succeeded, so a failed call leaves the
    // caller's buffer as it was. FindRecord gets false where ksx_tblsearchW passes on its setnext
    // flag.
    ResetZVERRNO();
    OdDbObjectId container;
    OdDbObjectId record;
    if (GetTqDatabase() == nullptr || table == nullptr || name == nullptr || out == nullptr ||
        m_tableUtils.GetTableByName(table, container) != tqres::kOk ||
        m_tableUtils.FindRecord(container, name, record, false) != tqres::kOk)
        return tqres::kFailed;
    CTqAPI::GetADSName(record, out);
    return tqres::kOk;
}

ksx_resbufW* CTqAPIImpl::ksx_tblsearchW(const wchar_t* table, const wchar_t* name, int setnext)
{
    ResetZVERRNO();
    ksx_name found = {};
    // This first look-up covers the tests for the database, a null table and a null name, and
    // proves that the record exists before a look-up with setnext is made.
    if (ksx_tblobjnameW(table, name, found) != tqres::kOk)
        return nullptr;
    OdDbObjectId container;
    OdDbObjectId record;
    // The status needs no test here, as the call above has just resolved the same table name.
    m_tableUtils.GetTableByName(table, container);
    if (m_tableUtils.FindRecord(container, name, record, setnext != 0) != tqres::kOk)
        return nullptr;
    return ReturnTableMember(container, record);
}

int CTqAPIImpl::ksx_namedobjdict(unsigned long* out)
{
    ResetZVERRNO();
    OdDbObjectId id;
    // The out pointer is tested before the dictionary is asked for, and it is written on success
    // alone.
    if (GetTqDatabase() == nullptr || out == nullptr ||
        m_tableUtils.GetNamedDictionaryId(id) != tqres::kOk)
        return tqres::kFailed;
    CTqAPI::GetADSName(id, out);
    return tqres::kOk;
}

ksx_resbufW* CTqAPIImpl::ksx_dictionary_searchW(const unsigned long* dictionary, const wchar_t* key,
                                                int setnext)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr || key == nullptr)
        return nullptr;
    const OdDbObjectId container = DictionaryOf(dictionary);
    OdDbObjectId entry;
    // A null container stops the evaluation here, so FindRecord is never called without a
    // dictionary.
    if (container.isNull() ||
        m_tableUtils.FindRecord(container, key, entry, setnext != 0) != tqres::kOk)
        return nullptr;
    return apiTablesEntryList(this, entry);
}

ksx_resbufW* CTqAPIImpl::ksx_dictionary_nextW(const unsigned long* dictionary, int rewind)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return nullptr;
    const OdDbObjectId container = DictionaryOf(dictionary);
    if (container.isNull())
        return nullptr;
    // A rewind of 0 or below continues the walk and a positive one restarts it, whereas
    // ksx_tblnextW hands its value on unchanged.
    return apiTablesEntryList(this, m_tableUtils.FindNextDictionaryRecord(container, rewind > 0));
}
