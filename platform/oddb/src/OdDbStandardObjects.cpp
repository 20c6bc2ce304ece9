// Standard objects of a drawing and the header-value conversions that look records up.

#include "OdDbDatabaseImpl.h"
#include "OdDbHeaderVarConv.h"

#include <OdDb/OdDbBlockTable.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDimStyleTable.h>
#include <OdDb/OdDbLayerTable.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLinetypeTable.h>
#include <OdDb/OdDbRegAppTable.h>
#include <OdDb/OdDbTableStyle.h>
#include <OdDb/OdDbTextStyleTable.h>
#include <OdDb/OdDbUCSTable.h>
#include <OdDb/OdDbViewTable.h>
#include <OdDb/OdDbViewportTable.h>

#include <algorithm>
#include <iterator>
#include <map>

namespace oddb
{
OdDbObjectId hvTableOf(const OdDbDatabase* pDb, OdDbHvKind kind)
{
    switch (kind)
    {
    case OdDbHvKind::LayerId:
        return pDb->getLayerTableId();
    case OdDbHvKind::LtypeId:
        return pDb->getLinetypeTableId();
    case OdDbHvKind::StyleId:
        return pDb->getTextStyleTableId();
    case OdDbHvKind::DimStyleId:
        return pDb->getDimStyleTableId();
    case OdDbHvKind::UcsId:
        return pDb->getUCSTableId();
    case OdDbHvKind::BlockId:
        return pDb->getBlockTableId();
    case OdDbHvKind::TableStyleId:
        return const_cast<OdDbDatabase*>(pDb)->getTableStyleDictionaryId(false);
    default:
        return OdDbObjectId();
    }
}

OdDbObjectId hvLookup(const OdDbDatabase* pDb, OdDbHvKind kind, const OdString& name)
{
    if (!pDb || name.isEmpty())
        return OdDbObjectId();
    const OdDbObjectId container = hvTableOf(pDb, kind);
    if (kind == OdDbHvKind::TableStyleId)
    {
        OdDbDictionaryPtr dict = OdDbDictionary::cast(container.openObject().get());
        return dict.isNull() ? OdDbObjectId() : dict->getAt(name);
    }
    return pDb->tableRecordId(container, name);
}

OdString hvNameOf(const OdDbObjectId& id)
{
    OdDbObjectPtr obj = id.openObject(OdDb::kForRead, true);
    if (obj.isNull())
        return OdString();
    OdDbSymbolTableRecordPtr rec = OdDbSymbolTableRecord::cast(obj.get());
    if (!rec.isNull())
        return rec->getName();
    OdDbDictionaryPtr owner = OdDbDictionary::cast(obj->ownerId().openObject().get());
    return owner.isNull() ? OdString() : owner->nameAt(id);
}

int hvHeaderCode(OdDbHvKind kind)
{
    switch (kind)
    {
    case OdDbHvKind::Str:
    case OdDbHvKind::BlockId:
        return 1;
    case OdDbHvKind::Real:
        return 40;
    case OdDbHvKind::StyleId:
        return 7;
    case OdDbHvKind::LtypeId:
        return 6;
    default:
        return 70;
    }
}

int hvRestype(OdDbHvKind kind)
{
    switch (kind)
    {
    case OdDbHvKind::Int8:
        return 280;
    case OdDbHvKind::Int32:
        return OdResBuf::kRtLong;
    case OdDbHvKind::Real:
    case OdDbHvKind::Date:
        return OdResBuf::kRtDouble;
    case OdDbHvKind::Str:
    case OdDbHvKind::CodePage:
    case OdDbHvKind::LayerId:
    case OdDbHvKind::LtypeId:
    case OdDbHvKind::StyleId:
    case OdDbHvKind::DimStyleId:
    case OdDbHvKind::TableStyleId:
    case OdDbHvKind::UcsId:
    case OdDbHvKind::BlockId:
        return OdResBuf::kRtString;
    case OdDbHvKind::Pt2:
        return OdResBuf::kRtPoint;
    case OdDbHvKind::Pt3:
    case OdDbHvKind::Vec3:
        return OdResBuf::kRt3dPoint;
    default:
        return OdResBuf::kRtShort;
    }
}

OdResBufPtr hvItemToRb(OdDbHvKind kind, const OdDbDxfItem& item)
{
    OdResBufPtr rb = OdResBuf::newRb(hvRestype(kind));
    switch (item.kind())
    {
    case OdDbDxfItem::kString:
        rb->setString(item.text());
        break;
    case OdDbDxfItem::kReal:
        rb->setDouble(item.real());
        break;
    case OdDbDxfItem::kPoint:
        rb->setCoords(item.coords()[0], item.coords()[1], item.coords()[2]);
        break;
    default:
        rb->setInt64(item.integer());
        break;
    }
    return rb;
}
} // namespace oddb

namespace
{
template <class Table> OdDbObjectId ensureTable(OdDbDatabase* pDb, OdDbObjectId& slot)
{
    if (!slot.isNull())
        return slot;
    OdSmartPtr<Table> table = Table::createObject();
    slot = pDb->addOdDbObject(table.get());
    return slot;
}

template <class Record, class Init>
OdDbObjectId ensureRecord(OdDbDatabase* pDb, const OdDbObjectId& tableId, const OdChar* name,
                          Init init)
{
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject(OdDb::kForWrite).get());
    OdDbObjectId id = table->getAt(OdString(name));
    if (!id.isNull())
        return id;
    OdSmartPtr<Record> rec = Record::createObject();
    rec->setName(OdString(name));
    init(rec.get());
    (void)pDb;
    return table->add(rec.get());
}

// BLOCK and ENDBLK entities of a block, when the entity classes are present.
void ensureBlockEnds(OdDbDatabase* pDb, OdDbBlockTableRecord* btr)
{
    if (btr->blockBeginId().isNull())
    {
        OdDbObjectPtr begin = OdDbObject::cast(odrxCreateObject(OdString(L"OdDbBlockBegin")).get());
        if (!begin.isNull())
        {
            begin->setFieldString(OdDbFieldDef(L"AcDbBlockBegin", 2, L""), btr->getName());
            begin->setFieldInt(OdDbFieldDef(L"AcDbBlockBegin", 70, 0), 0);
            begin->setFieldPoint(OdDbFieldDef(L"AcDbBlockBegin", 10, 0.0), OdGePoint3d());
            begin->setFieldString(OdDbFieldDef(L"AcDbBlockBegin", 3, L""), btr->getName());
            btr->setBlockBeginId(pDb->addOdDbObject(begin.get(), btr->objectId()));
        }
    }
    if (btr->blockEndId().isNull())
    {
        OdDbObjectPtr end = OdDbObject::cast(odrxCreateObject(OdString(L"OdDbBlockEnd")).get());
        if (!end.isNull())
            btr->setBlockEndId(pDb->addOdDbObject(end.get(), btr->objectId()));
    }
}

// Root objects (no owner) left by a reader, by class: the lowest handle wins; for
// dictionaries the one holding "ACAD_LAYOUT" is the named-objects dictionary.
std::map<const OdRxClass*, OdDbObjectId> findRoots(OdDbDatabase* pDb)
{
    std::map<const OdRxClass*, OdDbObjectId> roots;
    for (const OdDbObjectId& id : pDb->allObjectIds())
    {
        OdDbObject* obj = static_cast<OdDbStub*>(id)->object();
        if (!obj->ownerId().isNull() || obj->isErased())
            continue;
        const OdRxClass* cls = obj->isA();
        OdDbObjectId& slot = roots[cls];
        if (slot.isNull())
            slot = id;
        else if (cls == OdDbDictionary::desc() &&
                 static_cast<OdDbDictionary*>(obj)->has(OdString(L"ACAD_LAYOUT")) &&
                 !OdDbDictionary::cast(slot.openObject().get())->has(OdString(L"ACAD_LAYOUT")))
            slot = id;
    }
    return roots;
}

OdDbObjectId ensureLayout(OdDbDatabase* pDb, const OdChar* name, const OdDbObjectId& btrId, int tab)
{
    OdDbBlockTableRecordPtr btr =
        OdDbBlockTableRecord::cast(btrId.openObject(OdDb::kForWrite).get());
    if (!btr->getLayoutId().isNull())
        return btr->getLayoutId();
    OdDbDictionaryPtr dict =
        OdDbDictionary::cast(pDb->getLayoutDictionaryId(true).openObject(OdDb::kForWrite).get());
    OdDbObjectId id = dict->getAt(OdString(name));
    if (id.isNull())
    {
        OdDbLayoutPtr layout = OdDbLayout::createObject();
        layout->setPlotSettingsName(OdString());
        layout->setLayoutName(OdString(name));
        layout->setTabOrder(tab);
        layout->setModelType(tab == 0);
        id = dict->setAt(OdString(name), layout.get());
        layout->setBlockTableRecordId(btrId);
    }
    btr->setLayoutId(id);
    return id;
}
} // namespace

void OdDbDatabase::initialize(OdDb::MeasurementValue measurement)
{
    ensureStandardObjects();
    if (measurement == OdDb::kMetric)
    {
        setHeaderVar(OdString(L"MEASUREMENT"), {OdDbDxfItem(70, OdInt64(1))});
        setHeaderVar(OdString(L"LIMMAX"), {OdDbDxfItem(10, 420.0, 297.0, 0.0)});
        setHeaderVar(OdString(L"INSUNITS"), {OdDbDxfItem(70, OdInt64(4))});
        setHeaderVar(OdString(L"TEXTSIZE"), {OdDbDxfItem(40, 2.5)});
        setHeaderVar(OdString(L"DIMSCALE"), {OdDbDxfItem(40, 1.0)});
    }
}

void OdDbDatabase::ensureStandardObjects()
{
    OdDbDatabaseImpl& d = *m_pImpl;
    // Undo records of the set-up are of no use to anybody.
    const bool wasDisabled = d.undoDisabled;
    d.undoDisabled = true;
    struct Slot
    {
        OdDbObjectId* id;
        OdRxClass* (*desc)();
    };
    const Slot roots[] = {{&d.blockTable, &OdDbBlockTable::desc},
                          {&d.layerTable, &OdDbLayerTable::desc},
                          {&d.linetypeTable, &OdDbLinetypeTable::desc},
                          {&d.textStyleTable, &OdDbTextStyleTable::desc},
                          {&d.ucsTable, &OdDbUCSTable::desc},
                          {&d.viewTable, &OdDbViewTable::desc},
                          {&d.viewportTable, &OdDbViewportTable::desc},
                          {&d.regAppTable, &OdDbRegAppTable::desc},
                          {&d.dimStyleTable, &OdDbDimStyleTable::desc}};
    const bool anyMissing =
        d.namedObjects.isNull() || std::any_of(std::begin(roots), std::end(roots),
                                               [](const Slot& s) { return s.id->isNull(); });
    if (anyMissing)
    {
        const auto found = findRoots(this);
        auto pick = [&found](const OdRxClass* cls)
        {
            auto it = found.find(cls);
            return it == found.end() ? OdDbObjectId() : it->second;
        };
        for (const Slot& s : roots)
        {
            if (s.id->isNull())
                *s.id = pick(s.desc());
        }
        if (d.namedObjects.isNull())
            d.namedObjects = pick(OdDbDictionary::desc());
    }
    ensureTable<OdDbViewportTable>(this, d.viewportTable);
    ensureTable<OdDbLinetypeTable>(this, d.linetypeTable);
    ensureTable<OdDbLayerTable>(this, d.layerTable);
    ensureTable<OdDbTextStyleTable>(this, d.textStyleTable);
    ensureTable<OdDbViewTable>(this, d.viewTable);
    ensureTable<OdDbUCSTable>(this, d.ucsTable);
    ensureTable<OdDbRegAppTable>(this, d.regAppTable);
    ensureTable<OdDbDimStyleTable>(this, d.dimStyleTable);
    ensureTable<OdDbBlockTable>(this, d.blockTable);
    if (d.namedObjects.isNull())
    {
        OdDbDictionaryPtr nod = OdDbDictionary::createObject();
        d.namedObjects = addOdDbObject(nod.get());
    }

    ensureRecord<OdDbViewportTableRecord>(this, d.viewportTable, L"*Active", [](auto*) {});
    ensureRecord<OdDbLinetypeTableRecord>(this, d.linetypeTable, L"ByBlock", [](auto*) {});
    ensureRecord<OdDbLinetypeTableRecord>(this, d.linetypeTable, L"ByLayer", [](auto*) {});
    ensureRecord<OdDbLinetypeTableRecord>(this, d.linetypeTable, L"Continuous",
                                          [](auto* r) { r->setComments(OdString(L"Solid line")); });
    ensureRecord<OdDbLayerTableRecord>(this, d.layerTable, L"0", [](auto*) {});
    ensureRecord<OdDbTextStyleTableRecord>(this, d.textStyleTable, L"Standard", [](auto*) {});
    ensureRecord<OdDbRegAppTableRecord>(this, d.regAppTable, L"ACAD", [](auto*) {});
    ensureRecord<OdDbDimStyleTableRecord>(this, d.dimStyleTable, L"Standard", [](auto*) {});
    const OdDbObjectId ms =
        ensureRecord<OdDbBlockTableRecord>(this, d.blockTable, L"*Model_Space", [](auto*) {});
    const OdDbObjectId ps =
        ensureRecord<OdDbBlockTableRecord>(this, d.blockTable, L"*Paper_Space", [](auto*) {});
    for (const OdDbObjectId& id : {ms, ps})
    {
        OdDbBlockTableRecordPtr btr =
            OdDbBlockTableRecord::cast(id.openObject(OdDb::kForWrite).get());
        ensureBlockEnds(this, btr.get());
    }
    getGroupDictionaryId(true);
    getLayoutDictionaryId(true);
    getPlotSettingsDictionaryId(true);
    getPlotStyleNameDictionaryId(true);
    OdDbDictionaryPtr tableStyles =
        OdDbDictionary::cast(getTableStyleDictionaryId(true).openObject(OdDb::kForWrite).get());
    if (tableStyles->numEntries() == 0)
    {
        OdDbTableStylePtr standard = OdDbTableStyle::createObject();
        tableStyles->setAt(OdDbDatabase::standardStr(), standard.get());
        standard->setDatabaseDefaults(this);
    }
    tableStyles.release();
    ensureLayout(this, L"Model", ms, 0);
    ensureLayout(this, L"Layout1", ps, 1);
    d.undoDisabled = wasDisabled;
}
