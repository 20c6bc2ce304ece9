#pragma once
// How the interface's symbol-table and dictionary operations reach a drawing: table names
// to container ids, record look-up, creation and dictionary edits, and the per-container
// cursors behind the "next record" walks. One per API object, made and destroyed with it.

#include "api/KsxIterator.h"

#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdString.h>

#include <map>
#include <vector>

class OdDbDatabase;

class CKSXTableUtils
{
public:
    using SymbolCursor = CKsxIterator<OdDbSymbolTableIteratorPtr>;
    using DictionaryCursor = CKsxIterator<OdDbDictionaryIteratorPtr>;

    CKSXTableUtils() = default;
    virtual ~CKSXTableUtils() = default;

    // Binds to a drawing; gives it an empty "APPDATA" dictionary when it has none.
    virtual void SetDatabase(OdDbDatabase* database);
    virtual int GetTableByName(const OdString& name, OdDbObjectId& id) const;
    virtual int FindRecord(const OdDbObjectId& container, const OdString& name, OdDbObjectId& id,
                           bool setnext);
    virtual int RenameRecord(const OdDbObjectId& dictionary, const OdString& oldKey,
                             const OdString& newKey) const;
    virtual int AddDictionaryRecord(const OdDbObjectId& dictionary, const OdString& key,
                                    const OdDbObjectId& object) const;
    virtual int DeleteDictionaryRecord(const OdDbObjectId& dictionary, const OdString& key,
                                       OdDbObjectId& removed) const;
    virtual OdDbObjectId FindNextSymbolRecord(const OdDbObjectId& table, int rewind);
    virtual OdDbObjectId FindNextDictionaryRecord(const OdDbObjectId& dictionary, int rewind);
    virtual int CreateRecord(const OdDbObjectId& container, const OdString& tableName,
                             const OdString& recordName, OdDbObjectId& id);
    virtual int GetTableRecords(const OdDbObjectId& table, std::vector<OdDbObjectId>& ids);
    virtual int GetNamedDictionaryId(OdDbObjectId& id) const;

    OdDbObjectId FindNextDictionaryRecord(const OdDbObjectId& dictionary, bool rewind);
    static int GetRecordClassByTableName(const OdString& tableName, OdRxClass*& recordClass);

private:
    struct string_compare
    {
        bool operator()(const OdString& a, const OdString& b) const;
    };
    template <class Cursor>
    static OdDbObjectId FindNextRecord(const OdDbObjectId& container, bool rewind,
                                       std::map<OdDbObjectId, Cursor>& cursors);

    OdDbDatabase* m_database = nullptr;
    std::map<OdString, OdDbObjectId, string_compare> m_tables;
    std::map<OdDbObjectId, DictionaryCursor> m_dictionaryCursors;
    std::map<OdDbObjectId, SymbolCursor> m_tableCursors;
};
