// Standard objects of a drawing and the header-value conversions that look records up.

#include "OdDbDatabaseImpl.h"
#include "OdDbHeaderVarConv.h"

#include <OdDb/OdDbAuditInfo.h>
#include <OdDb/OdDbBlockTable.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDictionaryWithDefault.h>
#include <OdDb/OdDbDimStyleTable.h>
#include <OdDb/OdDbLayerTable.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLinetypeTable.h>
#include <OdDb/OdDbPlaceHolder.h>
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
// One repair of the standard objects, told to the audit of a recovery; a plain read
// or a new drawing repairs without telling.
void reportRepair(OdDbAuditInfo* pAudit, const OdString& what, const OdString& problem,
                  const OdChar* action = L"recreated")
{
    if (!pAudit)
        return;
    pAudit->errorsFound(1);
    pAudit->errorsFixed(1);
    pAudit->printError(what, problem, OdString(action), OdString(L"Fixed"));
}

// The object of the id when it is live and of the class.
OdDbObjectPtr liveOfClass(const OdDbObjectId& id, const OdRxClass* cls)
{
    OdDbObjectPtr obj = id.openObject();
    return !obj.isNull() && obj->isKindOf(cls) ? obj : OdDbObjectPtr();
}

template <class Record, class Init>
OdDbObjectId ensureRecord(const OdDbObjectId& tableId, const OdChar* name, Init init,
                          OdDbAuditInfo* pAudit)
{
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject(OdDb::kForWrite).get());
    const OdDbObjectId id = table->getAt(OdString(name));
    OdString problem(L"missing");
    if (!id.isNull())
    {
        if (!liveOfClass(id, Record::desc()).isNull())
            return id;
        // A record of another kind under a standard name is of no use here and keeps
        // the name taken.
        OdDbObjectPtr stray = id.openObject(OdDb::kForWrite);
        if (!stray.isNull())
            stray->erase();
        problem = OdString(L"of the wrong kind");
    }
    OdSmartPtr<Record> rec = Record::createObject();
    rec->setName(OdString(name));
    init(rec.get());
    reportRepair(pAudit, table->tableName() + L" " + name, problem);
    return table->add(rec.get());
}

// BLOCK and ENDBLK entities of a block, when the entity classes are present.
void ensureBlockEnds(OdDbDatabase* pDb, OdDbBlockTableRecord* btr)
{
    if (btr->blockBeginId().openObject().isNull())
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
    if (btr->blockEndId().openObject().isNull())
    {
        OdDbObjectPtr end = OdDbObject::cast(odrxCreateObject(OdString(L"OdDbBlockEnd")).get());
        if (!end.isNull())
            btr->setBlockEndId(pDb->addOdDbObject(end.get(), btr->objectId()));
    }
}

// Root objects left by a reader, by class: for the tables the lowest handle without
// an owner, else the lowest handle at all (a damaged owner reference does not lose
// the table); for dictionaries only those without an owner, the one holding
// "ACAD_LAYOUT" taken as the named-objects dictionary.
std::map<const OdRxClass*, OdDbObjectId> findRoots(OdDbDatabase* pDb)
{
    // Walks the records in place: a sorted list of every id would cost the memory
    // of one more pointer per object just when a large drawing has been read.
    std::map<const OdRxClass*, OdDbObjectId> roots;
    std::map<const OdRxClass*, OdDbObjectId> owned;
    // Per root dictionary: whether it holds "ACAD_LAYOUT".
    std::map<const OdRxClass*, bool> rootHasLayout;
    const auto lower = [](const OdDbObjectId& id, const OdDbObjectId& than)
    { return than.isNull() || OdUInt64(id.getHandle()) < OdUInt64(than.getHandle()); };
    for (OdDbStub& stub : pDb->impl()->stubs)
    {
        OdDbObject* obj = stub.object();
        if (!obj || obj->isErased())
            continue;
        const OdDbObjectId id(&stub);
        const OdRxClass* cls = obj->isA();
        if (!obj->ownerId().isNull())
        {
            if (cls != OdDbDictionary::desc())
            {
                OdDbObjectId& first = owned[cls];
                if (lower(id, first))
                    first = id;
            }
            continue;
        }
        OdDbObjectId& slot = roots[cls];
        if (cls != OdDbDictionary::desc())
        {
            if (lower(id, slot))
                slot = id;
            continue;
        }
        // The lowest dictionary that holds the layouts, else the lowest one.
        const bool hasLayout = static_cast<OdDbDictionary*>(obj)->has(OdString(L"ACAD_LAYOUT"));
        bool& slotHasLayout = rootHasLayout[cls];
        if (slot.isNull() || (hasLayout && !slotHasLayout) ||
            (hasLayout == slotHasLayout && lower(id, slot)))
        {
            slot = id;
            slotHasLayout = hasLayout;
        }
    }
    for (const auto& [cls, id] : owned)
        if (roots[cls].isNull())
            roots[cls] = id;
    return roots;
}

// Whether the layout is the block's, or can be made so: a live layout that names this
// block, or names no live block and takes this one.
bool claimLayout(const OdDbObjectId& layoutId, const OdDbObjectId& btrId)
{
    OdDbLayoutPtr layout = OdDbLayout::cast(liveOfClass(layoutId, OdDbLayout::desc()).get());
    if (layout.isNull())
        return false;
    const OdDbObjectId own = layout->getBlockTableRecordId();
    if (own == btrId)
        return true;
    if (!liveOfClass(own, OdDbBlockTableRecord::desc()).isNull())
        return false;
    layout->upgradeOpen();
    layout->setBlockTableRecordId(btrId);
    return true;
}

// A free entry name in the layout dictionary: the name itself, else with a number.
OdString freeLayoutEntry(OdDbDictionary* dict, const OdString& name)
{
    OdString entry = name;
    for (int n = 1; dict->has(entry); ++n)
        entry.format(L"%ls%d", name.c_str(), n);
    return entry;
}

// The layout a block lost its link to, found among the drawing's layouts, listed or
// not (a damaged dictionary loses its entries, not the layouts): one that names the
// block, else one whose block is gone and that no other block names as its own; for
// model space only "Model", for paper the sheet first in tab order. Its name and
// settings are the user's, and a new layout would lose them.
OdDbObjectId lostLayoutOf(OdDbDatabase* pDb, OdDbDictionary* dict, const OdDbObjectId& btrId,
                          bool model)
{
    std::vector<OdDbObjectId> linked;
    if (OdDbSymbolTablePtr blocks = OdDbSymbolTable::cast(pDb->getBlockTableId().openObject().get());
        !blocks.isNull())
        for (const OdDbObjectId& id : blocks->recordIds())
            if (id != btrId)
                if (OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::cast(id.openObject().get());
                    !btr.isNull())
                    linked.push_back(btr->getLayoutId());
    std::vector<OdDbObjectId> candidates;
    for (const auto& entry : dict->entries())
        candidates.push_back(entry.second);
    // The records in place, as findRoots walks them: a drawing without layouts (one
    // older than they are) has many objects and none of them is one.
    for (OdDbStub& stub : pDb->impl()->stubs)
    {
        const OdDbObject* obj = stub.object();
        const OdDbObjectId id(&stub);
        if (obj && !obj->isErased() && obj->isKindOf(OdDbLayout::desc()) && !dict->has(id))
            candidates.push_back(id);
    }
    OdDbObjectId free;
    int freeTab = 0;
    for (const OdDbObjectId& id : candidates)
    {
        OdDbLayoutPtr layout = OdDbLayout::cast(liveOfClass(id, OdDbLayout::desc()).get());
        if (layout.isNull())
            continue;
        const OdDbObjectId own = layout->getBlockTableRecordId();
        if (own == btrId)
            return id;
        if (!liveOfClass(own, OdDbBlockTableRecord::desc()).isNull() ||
            std::find(linked.begin(), linked.end(), id) != linked.end() ||
            (layout->getLayoutName().iCompare(L"Model") == 0) != model)
            continue;
        if (free.isNull() || layout->getTabOrder() < freeTab)
        {
            free = id;
            freeTab = layout->getTabOrder();
        }
    }
    return free;
}

// Makes the found layout the block's, listed in the dictionary under its own name.
void relinkLayout(OdDbDictionary* dict, OdDbBlockTableRecord* btr, const OdDbObjectId& layoutId,
                  OdDbAuditInfo* pAudit)
{
    OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject(OdDb::kForWrite).get());
    layout->setBlockTableRecordId(btr->objectId());
    btr->setLayoutId(layoutId);
    if (dict->has(layoutId))
    {
        reportRepair(pAudit, L"Block " + btr->getName(), OdString(L"names no layout"), L"relinked");
        return;
    }
    OdString wanted = layout->getLayoutName();
    if (wanted.isEmpty())
        wanted = OdString(L"Layout");
    const OdString entry = freeLayoutEntry(dict, wanted);
    if (entry != wanted)
        layout->setLayoutName(entry);
    dict->setAt(entry, layout.get());
    reportRepair(pAudit, L"Layout " + entry, OdString(L"not in the layout dictionary"), L"listed");
}

// The name of the sheet in its place in the sequence "Layout1", "Layout2", ...: the
// next tab's number, or a later one where a sheet already has that name.
OdString nextLayoutName(OdDbDictionary* dict)
{
    OdString entry;
    for (int n = std::max(1, int(dict->numEntries()));; ++n)
    {
        entry.format(L"Layout%d", n);
        if (!dict->has(entry))
            return entry;
    }
}

OdDbObjectId ensureLayout(OdDbDatabase* pDb, const OdChar* name, const OdDbObjectId& btrId, int tab,
                          OdDbAuditInfo* pAudit)
{
    OdDbBlockTableRecordPtr btr =
        OdDbBlockTableRecord::cast(btrId.openObject(OdDb::kForWrite).get());
    if (claimLayout(btr->getLayoutId(), btrId))
        return btr->getLayoutId();
    OdDbDictionaryPtr dict =
        OdDbDictionary::cast(pDb->getLayoutDictionaryId(true).openObject(OdDb::kForWrite).get());
    if (const OdDbObjectId lost = lostLayoutOf(pDb, dict.get(), btrId, tab == 0); !lost.isNull())
    {
        relinkLayout(dict.get(), btr.get(), lost, pAudit);
        return lost;
    }
    OdDbObjectId id = dict->getAt(OdString(name));
    if (claimLayout(id, btrId))
    {
        btr->setLayoutId(id);
        return id;
    }
    // A name that another block's layout holds leaves the new layout a free one.
    OdString entry(name);
    if (!liveOfClass(id, OdDbLayout::desc()).isNull())
    {
        for (int n = 1; dict->has(entry); ++n)
            entry.format(L"%ls%d", name, n);
    }
    OdDbLayoutPtr layout = OdDbLayout::createObject();
    layout->setPlotSettingsName(OdString());
    layout->setLayoutName(entry);
    layout->setTabOrder(tab);
    layout->setModelType(tab == 0);
    id = dict->setAt(entry, layout.get());
    layout->setBlockTableRecordId(btrId);
    btr->setLayoutId(id);
    reportRepair(pAudit, L"Layout " + entry, OdString(L"missing"));
    return id;
}

// Every paper space beyond the current one is a layout tab of its own: a block record
// that lost its layout gets it back (the layout that names it, else a new one), and a
// layout missing from the dictionary is listed there again, so that neither the tab
// nor the viewports and entities on it are lost when the records disagree.
void keepPaperLayouts(OdDbDatabase* pDb, const OdDbObjectId& ps, OdDbAuditInfo* pAudit)
{
    OdDbSymbolTablePtr blocks =
        OdDbSymbolTable::cast(pDb->getBlockTableId().openObject().get());
    if (blocks.isNull())
        return;
    OdDbDictionaryPtr dict =
        OdDbDictionary::cast(pDb->getLayoutDictionaryId(true).openObject(OdDb::kForWrite).get());
    int tab = int(dict->numEntries());
    for (const OdDbObjectId& btrId : blocks->recordIds())
    {
        if (btrId == ps || btrId.isErased())
            continue;
        OdDbBlockTableRecordPtr btr =
            OdDbBlockTableRecord::cast(btrId.openObject(OdDb::kForWrite).get());
        if (btr.isNull())
            continue;
        const OdString name = btr->getName();
        if (name.getLength() < 12 || name.left(12).iCompare(L"*Paper_Space") != 0)
            continue;
        if (claimLayout(btr->getLayoutId(), btrId))
        {
            const OdDbObjectId layoutId = btr->getLayoutId();
            if (!dict->has(layoutId))
                relinkLayout(dict.get(), btr.get(), layoutId, pAudit);
            continue;
        }
        if (const OdDbObjectId lost = lostLayoutOf(pDb, dict.get(), btrId, false); !lost.isNull())
        {
            relinkLayout(dict.get(), btr.get(), lost, pAudit);
            continue;
        }
        // Nothing names this paper space: a new tab, named in the sequence of sheets
        // as other programs name it, shows what it holds.
        OdDbLayoutPtr layout = OdDbLayout::createObject();
        const OdString entry = nextLayoutName(dict.get());
        layout->setPlotSettingsName(OdString());
        layout->setLayoutName(entry);
        layout->setTabOrder(++tab);
        layout->setModelType(false);
        const OdDbObjectId layoutId = dict->setAt(entry, layout.get());
        layout->setBlockTableRecordId(btrId);
        btr->setLayoutId(layoutId);
        reportRepair(pAudit, L"Layout " + entry, OdString(L"missing"));
    }
}

// The layouts are the drawing's tabs: an entry that is no layout, or a layout whose
// block is gone, shows nothing and is dropped.
void dropDeadLayouts(OdDbDatabase* pDb, OdDbAuditInfo* pAudit)
{
    OdDbDictionaryPtr dict =
        OdDbDictionary::cast(pDb->getLayoutDictionaryId(true).openObject(OdDb::kForWrite).get());
    for (const auto& [name, id] : dict->entries())
    {
        OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject().get());
        if (!layout.isNull() &&
            !OdDbBlockTableRecord::cast(layout->getBlockTableRecordId().openObject().get())
                 .isNull())
        {
            // A layout is listed by its name: one that damage left without it takes
            // its entry's.
            if (layout->getLayoutName().isEmpty() && !name.isEmpty())
            {
                layout->upgradeOpen();
                layout->setLayoutName(name);
                reportRepair(pAudit, L"Layout " + name, OdString(L"without its name"),
                             L"named by its entry");
            }
            continue;
        }
        dict->remove(id);
        reportRepair(pAudit, L"Layout " + name,
                     OdString(layout.isNull() ? L"no layout" : L"its block is missing"),
                     L"removed");
    }
}

// Layers and layouts may name a plot style by its entry in the plot-style name
// dictionary; "Normal" is the entry every drawing has and the dictionary's default.
void ensurePlotStyleNormal(OdDbDatabase* pDb, OdDbAuditInfo* pAudit)
{
    OdDbDictionaryPtr styles = OdDbDictionary::cast(
        pDb->getPlotStyleNameDictionaryId(true).openObject(OdDb::kForWrite).get());
    OdDbObjectId normal = styles->getAt(OdString(L"Normal"));
    if (normal.isNull())
    {
        OdDbPlaceHolderPtr holder = OdDbPlaceHolder::createObject();
        normal = styles->setAt(OdString(L"Normal"), holder.get());
        reportRepair(pAudit, OdString(L"Plot style Normal"), OdString(L"missing"));
    }
    OdDbDictionaryWithDefault* withDefault = OdDbDictionaryWithDefault::cast(styles.get()).get();
    if (withDefault != nullptr && withDefault->defaultId().openObject().isNull())
        withDefault->setDefaultId(normal);
}

// Header values that name a standard record: one that names no record is set back
// to the standard one.
struct HeaderReference
{
    const OdChar* name;
    int code;
    const OdChar* standard;
    OdDbObjectId (OdDbDatabase::*get)() const;
};
const HeaderReference kHeaderReferences[] = {
    {L"CLAYER", 8, L"0", &OdDbDatabase::getCLAYER},
    {L"CELTYPE", 6, L"ByLayer", &OdDbDatabase::getCELTYPE},
    {L"TEXTSTYLE", 7, L"Standard", &OdDbDatabase::getTEXTSTYLE},
    {L"DIMSTYLE", 2, L"Standard", &OdDbDatabase::getDIMSTYLE},
};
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

void OdDbDatabase::ensureStandardObjects(OdDbAuditInfo* pAudit)
{
    OdDbDatabaseImpl& d = *m_pImpl;
    // Undo records of the set-up are of no use to anybody.
    const bool wasDisabled = d.undoDisabled;
    d.undoDisabled = true;
    struct Slot
    {
        OdDbObjectId* id;
        OdRxClass* (*desc)();
        const OdChar* name;
    };
    const Slot roots[] = {{&d.viewportTable, &OdDbViewportTable::desc, L"VPORT"},
                          {&d.linetypeTable, &OdDbLinetypeTable::desc, L"LTYPE"},
                          {&d.layerTable, &OdDbLayerTable::desc, L"LAYER"},
                          {&d.textStyleTable, &OdDbTextStyleTable::desc, L"STYLE"},
                          {&d.viewTable, &OdDbViewTable::desc, L"VIEW"},
                          {&d.ucsTable, &OdDbUCSTable::desc, L"UCS"},
                          {&d.regAppTable, &OdDbRegAppTable::desc, L"APPID"},
                          {&d.dimStyleTable, &OdDbDimStyleTable::desc, L"DIMSTYLE"},
                          {&d.blockTable, &OdDbBlockTable::desc, L"BLOCK_RECORD"}};
    // A slot whose object is gone or is something else counts as empty.
    for (const Slot& s : roots)
        if (!s.id->isNull() && liveOfClass(*s.id, s.desc()).isNull())
            *s.id = OdDbObjectId();
    if (!d.namedObjects.isNull() && liveOfClass(d.namedObjects, OdDbDictionary::desc()).isNull())
        d.namedObjects = OdDbObjectId();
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
    for (const Slot& s : roots)
    {
        if (!s.id->isNull())
            continue;
        OdDbObjectPtr table = OdDbObject::cast(s.desc()->create().get());
        *s.id = addOdDbObject(table.get());
        reportRepair(pAudit, OdString(L"TABLE ") + s.name, OdString(L"missing"));
    }
    if (d.namedObjects.isNull())
    {
        OdDbDictionaryPtr nod = OdDbDictionary::createObject();
        d.namedObjects = addOdDbObject(nod.get());
        reportRepair(pAudit, OdString(L"Named objects dictionary"), OdString(L"missing"));
    }

    const auto plain = [](auto*) {};
    ensureRecord<OdDbViewportTableRecord>(d.viewportTable, L"*Active", plain, pAudit);
    ensureRecord<OdDbLinetypeTableRecord>(d.linetypeTable, L"ByBlock", plain, pAudit);
    ensureRecord<OdDbLinetypeTableRecord>(d.linetypeTable, L"ByLayer", plain, pAudit);
    const OdDbObjectId continuous = ensureRecord<OdDbLinetypeTableRecord>(
        d.linetypeTable, L"Continuous", [](auto* r) { r->setComments(OdString(L"Solid line")); },
        pAudit);
    // Layer 0 carries its flags, colour and line type as every layer record does.
    ensureRecord<OdDbLayerTableRecord>(
        d.layerTable, L"0",
        [&continuous](OdDbLayerTableRecord* r)
        {
            r->setIsFrozen(false);
            r->setColorIndex(7);
            r->setLinetypeObjectId(continuous);
        },
        pAudit);
    ensureRecord<OdDbTextStyleTableRecord>(d.textStyleTable, L"Standard", plain, pAudit);
    ensureRecord<OdDbRegAppTableRecord>(d.regAppTable, L"ACAD", plain, pAudit);
    ensureRecord<OdDbDimStyleTableRecord>(d.dimStyleTable, L"Standard", plain, pAudit);
    const OdDbObjectId ms =
        ensureRecord<OdDbBlockTableRecord>(d.blockTable, L"*Model_Space", plain, pAudit);
    const OdDbObjectId ps =
        ensureRecord<OdDbBlockTableRecord>(d.blockTable, L"*Paper_Space", plain, pAudit);
    for (const OdDbObjectId& id : {ms, ps})
    {
        OdDbBlockTableRecordPtr btr =
            OdDbBlockTableRecord::cast(id.openObject(OdDb::kForWrite).get());
        ensureBlockEnds(this, btr.get());
    }
    // The standard dictionaries: an entry that is missing or no dictionary is
    // replaced by a new one.
    const struct
    {
        const OdChar* key;
        OdDbObjectId (OdDbDatabase::*get)(bool);
    } dictionaries[] = {{L"ACAD_GROUP", &OdDbDatabase::getGroupDictionaryId},
                        {L"ACAD_LAYOUT", &OdDbDatabase::getLayoutDictionaryId},
                        {L"ACAD_PLOTSETTINGS", &OdDbDatabase::getPlotSettingsDictionaryId},
                        {L"ACAD_PLOTSTYLENAME", &OdDbDatabase::getPlotStyleNameDictionaryId},
                        {L"ACAD_TABLESTYLE", &OdDbDatabase::getTableStyleDictionaryId}};
    for (const auto& dictionary : dictionaries)
    {
        if ((this->*dictionary.get)(false).isNull())
            reportRepair(pAudit, OdString(dictionary.key), OdString(L"missing"));
        (this->*dictionary.get)(true);
    }
    ensurePlotStyleNormal(this, pAudit);
    // The dictionary of the drawing-bound settings (DICTIONARYVAR entries): a drawing
    // without one could keep none of them. Another object under its key is kept.
    {
        OdDbDictionaryPtr named =
            OdDbDictionary::cast(d.namedObjects.openObject(OdDb::kForWrite).get());
        const OdString key(L"AcDbVariableDictionary");
        if (!named.isNull() && !named->has(key))
        {
            OdDbDictionaryPtr variables = OdDbDictionary::createObject();
            named->setAt(key, variables.get());
        }
    }
    OdDbDictionaryPtr tableStyles =
        OdDbDictionary::cast(getTableStyleDictionaryId(true).openObject(OdDb::kForWrite).get());
    if (tableStyles->numEntries() == 0)
    {
        OdDbTableStylePtr standard = OdDbTableStyle::createObject();
        tableStyles->setAt(OdDbDatabase::standardStr(), standard.get());
        standard->setDatabaseDefaults(this);
    }
    tableStyles.release();
    ensureLayout(this, L"Model", ms, 0, pAudit);
    ensureLayout(this, L"Layout1", ps, 1, pAudit);
    keepPaperLayouts(this, ps, pAudit);
    dropDeadLayouts(this, pAudit);
    for (const HeaderReference& reference : kHeaderReferences)
    {
        if (!(this->*reference.get)().isNull())
            continue;
        setHeaderVar(OdString(reference.name),
                     {OdDbDxfItem(reference.code, OdString(reference.standard))});
        reportRepair(pAudit, OdString(L"$") + reference.name, OdString(L"names no record"));
    }
    d.undoDisabled = wasDisabled;
}
