/*
 * Walks a database from its table and dictionary ids down to records, layouts and entities, and
 * gathers one line of text for each thing that does not open or is of the wrong kind. It opens
 * objects for read and goes on after a problem, so one call reports them together. Types are
 * compared by DXF name as well as by cast, since a damaged file can put a valid object of another
 * type in a place.
 */
#pragma once
// What a drawing lacks of the standard objects that the library and the program read
// without looking first: the tables, their standard records, model and paper space
// with their layouts, the named-objects dictionary and its standard dictionaries,
// and the header values that name standard records. Empty for a sound drawing.

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbSymbolTableIterator.h>
#include <OdRoot/OdAnsiString.h>

#include <string>
#include <vector>

namespace dxfdamage
{

inline std::string ascii(const OdString& text)
{
    return OdAnsiString(text).c_str();
}

inline std::vector<std::string> standardObjectProblems(OdDbDatabase* db)
{
    std::vector<std::string> problems;
    // An empty record list, as for VIEW and UCS, means that the table itself must exist but may
    // hold nothing.
    const struct
    {
        const char* name;
        OdDbObjectId id;
        std::vector<const OdChar*> records;
    } tables[] = {
        {"VPORT", db->getViewportTableId(), {L"*Active"}},
        {"LTYPE", db->getLinetypeTableId(), {L"ByBlock", L"ByLayer", L"Continuous"}},
        {"LAYER", db->getLayerTableId(), {L"0"}},
        {"STYLE", db->getTextStyleTableId(), {L"Standard"}},
        {"VIEW", db->getViewTableId(), {}},
        {"UCS", db->getUCSTableId(), {}},
        {"APPID", db->getRegAppTableId(), {L"ACAD"}},
        {"DIMSTYLE", db->getDimStyleTableId(), {L"Standard"}},
        {"BLOCK_RECORD", db->getBlockTableId(), {L"*Model_Space", L"*Paper_Space"}},
    };
    for (const auto& table : tables)
    {
        OdDbSymbolTablePtr opened = OdDbSymbolTable::cast(table.id.openObject().get());
        // The cast accepts whichever symbol table the id leads to; the name tells a LAYER table
        // from an LTYPE table in its place.
        if (opened.isNull() || ascii(opened->tableName()) != table.name)
        {
            problems.push_back(std::string("table ") + table.name);
            // Without the table its records cannot be looked up, so one problem stands for them.
            continue;
        }
        for (const OdChar* record : table.records)
        {
            OdDbSymbolTableRecordPtr found = opened->getAt(OdString(record), OdDb::kForRead);
            if (found.isNull() || ascii(found->dxfTypeName()) != table.name)
                problems.push_back(std::string(table.name) + " " + ascii(OdString(record)));
        }
        // Every record the table lists opens as a record of the table.
        for (OdDbSymbolTableIteratorPtr it = opened->newIterator(); !it->done(); it->step())
        {
            OdDbSymbolTableRecordPtr record = it->getRecord();
            if (record.isNull() || ascii(record->dxfTypeName()) != table.name)
                problems.push_back(std::string(table.name) + " holds a stranger");
        }
    }
    for (const OdDbObjectId& space : {db->getModelSpaceId(), db->getPaperSpaceId()})
    {
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(space.openObject().get());
        // A space that does not open has no layout or entities to look at; its name is among the
        // records asked for in the BLOCK_RECORD row.
        if (block.isNull())
            continue;
        OdDbLayoutPtr layout = OdDbLayout::cast(block->getLayoutId().openObject().get());
        // The link must hold both ways: the block names a layout, and that layout must name this
        // same block, not another one.
        if (layout.isNull() || layout->getBlockTableRecordId() != space)
            problems.push_back("layout of " + ascii(block->getName()));
        for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
            if (it->entity().isNull())
                problems.push_back(ascii(block->getName()) + " holds a non-entity");
    }
    if (OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject().get()).isNull())
        problems.push_back("named-objects dictionary");
    // The false argument asks for the id without creating a missing dictionary, which would hide
    // the very thing looked for.
    const struct
    {
        const char* key;
        OdDbObjectId id;
    } dictionaries[] = {
        {"ACAD_GROUP", db->getGroupDictionaryId(false)},
        {"ACAD_LAYOUT", db->getLayoutDictionaryId(false)},
        {"ACAD_PLOTSETTINGS", db->getPlotSettingsDictionaryId(false)},
        {"ACAD_PLOTSTYLENAME", db->getPlotStyleNameDictionaryId(false)},
        {"ACAD_TABLESTYLE", db->getTableStyleDictionaryId(false)},
    };
    for (const auto& dictionary : dictionaries)
        if (OdDbDictionary::cast(dictionary.id.openObject().get()).isNull())
            problems.push_back(std::string("dictionary ") + dictionary.key);
    // From here on a null id is the problem; the records behind the ids are not opened.
    if (db->getCLAYER().isNull())
        problems.push_back("$CLAYER");
    if (db->getCELTYPE().isNull())
        problems.push_back("$CELTYPE");
    if (db->getTEXTSTYLE().isNull())
        problems.push_back("$TEXTSTYLE");
    if (db->getDIMSTYLE().isNull())
        problems.push_back("$DIMSTYLE");
    return problems;
}

} // namespace dxfdamage
