/*
 * Holds a drawing's objects, handles and header variables, and tells listeners when they change.
 * Objects are reached through stubs keyed by handle: addOdDbObject fills a stub, an id wraps it,
 * and the destructor empties it. Tables, dictionaries and layouts are found from stored root ids,
 * mostly by name. Header variables live in one list with an index by normalised name, and the
 * generated accessors go through headerVar and setHeaderItem. Setting an item announces the
 * change, records the old value for undo, stores the new one and announces it again. Drawing
 * extents are measured lazily, when their variables are read after a change.
 */
#include <OdDb/OdDbDatabase.h>

#include "OdDbDatabaseImpl.h"
#include "OdDbHeaderVarConv.h"

#include <OdDb/OdDbBlockTable.h>
#include <OdDb/OdDbDatabaseReactor.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDictionaryWithDefault.h>
#include <OdDb/OdDbDimStyleTable.h>
#include <OdDb/OdDbLayerTable.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLinetypeTable.h>
#include <OdDb/OdDbRegAppTable.h>
#include <OdDb/OdDbTextStyleTable.h>
#include <OdDb/OdDbUCSTable.h>
#include <OdDb/OdDbViewTable.h>
#include <OdDb/OdDbViewportTable.h>
#include <OdDb/OdEditorImpl.h>
#include <OdDb/TqDbExtension.h>
#include <OdRoot/OdError.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <limits>
#include <mutex>
#include <unordered_set>
#include <utility>
#include <vector>

ODDB_DEFINE_MEMBERS(OdDbDatabase, OdDbObject, L"")

namespace
{
// Walks a copy of the list, so a reactor may add or remove reactors from inside its callback
// without upsetting the loop. Such changes count from the next event on.
template <class Fn> void fireDb(const OdDbDatabaseImpl* impl, Fn fn)
{
    const std::vector<OdDbDatabaseReactor*> copy = impl->reactors;
    for (OdDbDatabaseReactor* r : copy)
        fn(r);
}

// The editor that hears variable changes; none before start.
OdEditorImplPtr editorOrNull()
{
    try
    {
        return odedEditor();
    }
    catch (const OdError&)
    {
        return OdEditorImplPtr();
    }
}

// Record kind of a header value in the library's undo records.
constexpr OdInt8 kHeaderItemRecord = 2;

struct HeaderRow
{
    const OdChar* name;
    OdDbDxfItem item;
};

const std::vector<HeaderRow>& headerDefaults()
{
    // Built once, on first use, and shared by all databases; each constructor copies the rows. The
    // header variables come first, then the dimension variables, each in the order of its
    // definition list.
    static const std::vector<HeaderRow> s_rows = []
    {
        std::vector<HeaderRow> rows;
// Turns each entry of the included list into one push_back. A variable added to the list gets its
// default here with no further code.
#define ODDB_HEADER_VAR(name, code, type, dflt, dict)                                              \
    rows.push_back({L"" #name, oddb::hvDefaultItem<OdDbHv_##type>(code, dflt)});
#include <OdDb/OdDbHeaderVarDefs.def>
#undef ODDB_HEADER_VAR
// The group code comes from the kind of value, not from the entry's own code. The dimension
// accessors further down do the same, so defaults and set values carry the same code.
#define ODDB_DIM_VAR(NAME, name, Name, code, type, dflt)                                           \
    rows.push_back({L"" #NAME, oddb::hvDefaultItem<OdDbHv_##type>(                                 \
                                   oddb::hvHeaderCode(OdDbHv_##type::kind), dflt)});
#include <OdDb/OdDimVarDefs.def>
#undef ODDB_DIM_VAR
        return rows;
    }();
    return s_rows;
}
} // namespace

// Normal form for header names: one leading "$" is dropped and the rest is upper-cased, so
// "$ExtMin" and "EXTMIN" both give "EXTMIN". Every search in headerIndex relies on it.
std::wstring OdDbDatabaseImpl::key(const OdString& name)
{
    std::wstring k(name.c_str());
    if (!k.empty() && k[0] == L'$')
        k.erase(0, 1);
    for (auto& c : k)
        c = wchar_t(std::towupper(wint_t(c)));
    return k;
}

// Gives out the next unused handle and moves the seed on. Handles that already have a stub are
// skipped, including stubs that hold no object yet.
OdUInt64 OdDbDatabaseImpl::takeSeedHandle()
{
    // Handle 0 is no handle; past the last one the seed starts again low.
    while (handseed == 0 || stubs.find(handseed))
        ++handseed;
    const OdUInt64 handle = handseed++;
    if (handseed == 0)
        handseed = 1;
    // When a log is attached, handles are kept as closed ranges. Taking 20, 21, 22 and then 30
    // leaves (20, 22) and (30, 30), so a long run of new objects costs one entry.
    if (seedLog)
    {
        if (!seedLog->empty() && seedLog->back().second + 1 == handle)
            seedLog->back().second = handle;
        else
            seedLog->emplace_back(handle, handle);
    }
    return handle;
}

// Moves the seed beyond a handle chosen elsewhere, and never backwards. With the seed at 50,
// handle 80 moves it to 81 and handle 20 changes nothing.
void OdDbDatabaseImpl::seedPast(OdUInt64 handle)
{
    // The last handle there is leaves the seed where it is: the seed gives handles
    // that no record has, whatever their place.
    if (handle >= handseed && handle != std::numeric_limits<OdUInt64>::max())
        handseed = handle + 1;
}

OdDbHeaderEntry* OdDbDatabaseImpl::findHeader(const OdString& name)
{
    // The index stores positions in the header list rather than pointers, so it stays right as the
    // list grows.
    auto it = headerIndex.find(key(name));
    return it == headerIndex.end() ? nullptr : &header[it->second];
}

const OdDbHeaderEntry* OdDbDatabaseImpl::findHeader(const OdString& name) const
{
    auto it = headerIndex.find(key(name));
    return it == headerIndex.end() ? nullptr : &header[it->second];
}

namespace
{
// The databases that exist now, for the checks of names handed in from outside.
std::mutex& openDatabasesMutex()
{
    static std::mutex s_mutex;
    return s_mutex;
}

std::unordered_set<const OdDbDatabase*>& openDatabases()
{
    static std::unordered_set<const OdDbDatabase*> s_open;
    return s_open;
}
} // namespace

// The pointer is only compared, never followed, so it may belong to a database that is already
// destroyed. The answer is good for the moment of the call; the lock is released on return.
bool OdDbDatabase::isOpenDatabase(const OdDbDatabase* pDb)
{
    const std::lock_guard<std::mutex> lock(openDatabasesMutex());
    return pDb != nullptr && openDatabases().count(pDb) != 0;
}

bool OdDbDatabase::ownsStub(const OdDbStub* pStub) const
{
    return m_pImpl->stubs.owns(pStub);
}

OdDbDatabase::OdDbDatabase() : m_pImpl(std::make_unique<OdDbDatabaseImpl>())
{
    {
        const std::lock_guard<std::mutex> lock(openDatabasesMutex());
        openDatabases().insert(this);
    }
    // Gives every new database a full set of header variables, each holding its default item.
    for (const HeaderRow& row : headerDefaults())
    {
        // The name is used as the index key without passing through key(), so the definition lists
        // must spell names in upper case and without "$". Otherwise findHeader would miss them.
        m_pImpl->headerIndex[row.name] = m_pImpl->header.size();
        m_pImpl->header.push_back({OdString(row.name), {row.item}});
    }
}

OdDbDatabase::~OdDbDatabase()
{
    {
        // Leaves the open set first, so that isOpenDatabase already says no while the rest is torn
        // down.
        const std::lock_guard<std::mutex> lock(openDatabasesMutex());
        openDatabases().erase(this);
    }
    // Reactors hear goodbye while the objects are still in place, and the list is emptied
    // afterwards so that no later event reaches them.
    fireDb(m_pImpl.get(), [this](OdDbDatabaseReactor* r) { r->goodbye(this); });
    m_pImpl->reactors.clear();
    if (CTqDbExtension* ext = GetTqDbExtension())
    {
        // A separate pass before anything is released: the extension sees each object while all
        // the others still exist.
        for (OdDbStub& stub : m_pImpl->stubs)
        {
            if (stub.object())
                ext->OnObjectAboutToDestroy(this, stub.object());
        }
    }
    m_pImpl->openGroup.reset();
    m_pImpl->replayTarget.reset();
    // Objects first (their stubs stay valid while they go), then the stubs.
    for (OdDbStub& stub : m_pImpl->stubs)
    {
        if (OdDbObject* obj = stub.object())
        {
            // Both links are cut before the reference is dropped. If someone else still holds the
            // object, it lives on without an id instead of pointing at a stub that is about to go.
            stub.setObject(nullptr);
            obj->setObjectIdInternal(nullptr);
            obj->setOpenModeInternal(OdDb::kForWrite);
            // Gives back the reference that addOdDbObject took.
            obj->release();
        }
    }
}

const OdString& OdDbDatabase::standardStr()
{
    static const OdString s_standard(L"Standard");
    return s_standard;
}

// Objects and handles

OdDbObjectId OdDbDatabase::addOdDbObject(OdDbObject* pObject, OdDbObjectId ownerId,
                                         const OdDbHandle& handle)
{
    if (!pObject)
        throw OdError(eInvalidInput);
    // An object that has an id already sits in a database and cannot be added a second time.
    if (!pObject->objectId().isNull())
        throw OdError(eInvalidInput);
    OdDbDatabaseImpl& d = *m_pImpl;
    OdDbStub* stub = nullptr;
    // A null handle asks for a fresh one. A given handle may already have an empty stub, made by
    // getOdDbObjectId for a forward reference; filling that same stub brings the ids handed out
    // earlier to life. Only a stub that already holds an object is a duplicate.
    if (handle.isNull())
        stub = d.stubs.add(this, d.takeSeedHandle());
    else
    {
        stub = d.stubs.find(OdUInt64(handle));
        if (stub && stub->object())
            throw OdError(eDuplicateKey);
        if (!stub)
            stub = d.stubs.add(this, OdUInt64(handle));
        // Keeps later automatic handles clear of the one given here.
        d.seedPast(OdUInt64(handle));
    }
    // This reference belongs to the database and lasts until the destructor releases it.
    pObject->addRef();
    stub->setObject(pObject);
    stub->setFlag(OdDbStub::kNewObject, true);
    pObject->setObjectIdInternal(stub);
    // With a null owner id, whatever owner the object already has is kept.
    if (!ownerId.isNull())
        pObject->setOwnerId(ownerId);
    pObject->setOpenModeInternal(OdDb::kForWrite);
    // There is a filer only while undo is being recorded. The record is opened for the new object
    // itself, not for the database.
    if (OdDbDwgFiler* filer = undoFiler())
    {
        beginUndoRecord(pObject);
        filer->wrAddress(OdDbObject::desc());
        filer->wrInt8(1);
    }
    // Inside a transaction the stub is also listed, so that the objects added during it can be
    // told apart.
    if (d.transactionDepth > 0)
        d.transactionAdded.push_back(stub);
    // Fired last, when handle, owner and open mode are all set, so listeners see a finished
    // object.
    fireObjectAppended(pObject);
    // Nobody else holds it yet (readers drop theirs later): the first close comes
    // with the caller's release.
    return OdDbObjectId(stub);
}

OdDbObjectId OdDbDatabase::getOdDbObjectId(const OdDbHandle& handle, bool createIfNotFound,
                                           OdUInt32)
{
    // Null handles never get a stub, even when creation is asked for.
    if (handle.isNull())
        return OdDbObjectId();
    OdDbDatabaseImpl& d = *m_pImpl;
    if (OdDbStub* found = d.stubs.find(OdUInt64(handle)))
        return OdDbObjectId(found);
    if (!createIfNotFound)
        return OdDbObjectId();
    // Creates an empty stub for an object that may arrive later. The id is valid as a reference at
    // once, but allObjectIds leaves it out until an object is set.
    OdDbStub* stub = d.stubs.add(this, OdUInt64(handle));
    d.seedPast(OdUInt64(handle));
    return OdDbObjectId(stub);
}

OdDbHandle OdDbDatabase::handseed() const
{
    return OdDbHandle(m_pImpl->handseed);
}

void OdDbDatabase::setHandseed(const OdDbHandle& handle)
{
    // Never below a handle in use, so new objects cannot collide. Past the last
    // handle there is, the seed starts again low and skips the handles in use.
    const OdUInt64 top = m_pImpl->stubs.maxHandle();
    // If the highest handle in use is 42, a request for 16 gives a seed of 43, while a request for
    // 100 stays 100. The 1 in the list below keeps the seed off 0.
    const OdUInt64 pastTop = top == std::numeric_limits<OdUInt64>::max() ? 1 : top + 1;
    m_pImpl->handseed = std::max<OdUInt64>({OdUInt64(handle), 1, pastTop});
}

OdDbObjectIdArray OdDbDatabase::allObjectIds() const
{
    // Room for all at once: appending one by one would copy quadratically. Sorted in
    // place, so that a large drawing needs no second list beside it.
    OdDbObjectIdArray ids(OdDbObjectIdArray::size_type(m_pImpl->stubs.size() + 1));
    // Stubs without an object are passed over, so placeholders for forward references do not
    // appear in the result.
    for (OdDbStub& stub : m_pImpl->stubs)
    {
        if (stub.object())
            ids.append(OdDbObjectId(&stub));
    }
    const auto byHandle = [](const OdDbObjectId& a, const OdDbObjectId& b)
    { return static_cast<OdDbStub*>(a)->handle() < static_cast<OdDbStub*>(b)->handle(); };
    // Records made in handle order (a drawing just read) need no sort.
    if (!std::is_sorted(ids.begin(), ids.end(), byHandle))
        std::sort(ids.begin(), ids.end(), byHandle);
    return ids;
}

// Navigation

OdDbObjectId OdDbDatabase::getBlockTableId() const
{
    return m_pImpl->blockTable;
}
OdDbObjectId OdDbDatabase::getLayerTableId() const
{
    return m_pImpl->layerTable;
}
OdDbObjectId OdDbDatabase::getLinetypeTableId() const
{
    return m_pImpl->linetypeTable;
}
OdDbObjectId OdDbDatabase::getTextStyleTableId() const
{
    return m_pImpl->textStyleTable;
}
OdDbObjectId OdDbDatabase::getUCSTableId() const
{
    return m_pImpl->ucsTable;
}
OdDbObjectId OdDbDatabase::getViewTableId() const
{
    return m_pImpl->viewTable;
}
OdDbObjectId OdDbDatabase::getViewportTableId() const
{
    return m_pImpl->viewportTable;
}
OdDbObjectId OdDbDatabase::getRegAppTableId() const
{
    return m_pImpl->regAppTable;
}
OdDbObjectId OdDbDatabase::getDimStyleTableId() const
{
    return m_pImpl->dimStyleTable;
}
OdDbObjectId OdDbDatabase::getNamedObjectsDictionaryId() const
{
    return m_pImpl->namedObjects;
}

namespace
{
// Finds a dictionary by its key in the named objects dictionary and, when create is set, makes it
// on demand. The kind only decides what is created; an existing entry of any dictionary type is
// accepted. Without a named objects dictionary the answer is a null id, even with create set.
OdDbObjectId namedDictionary(OdDbDatabase* pDb, const OdChar* key, bool create,
                             OdRxClass* kind = OdDbDictionary::desc())
{
    OdDbDictionaryPtr nod =
        OdDbDictionary::cast(pDb->getNamedObjectsDictionaryId().openObject().get());
    if (nod.isNull())
        return OdDbObjectId();
    // An entry that is gone or is no dictionary counts as missing; a new one takes
    // its place.
    const OdDbObjectId id = nod->getAt(OdString(key));
    if (!OdDbDictionary::cast(id.openObject().get()).isNull())
        return id;
    if (!create)
        return OdDbObjectId();
    // Storing the new entry changes the parent dictionary, so it has to be open for write first.
    nod->upgradeOpen();
    OdDbDictionaryPtr dict = OdDbDictionary::cast(kind->create().get());
    return nod->setAt(OdString(key), dict.get());
}
} // namespace

OdDbObjectId OdDbDatabase::getGroupDictionaryId(bool create)
{
    return namedDictionary(this, L"ACAD_GROUP", create);
}
OdDbObjectId OdDbDatabase::getLayoutDictionaryId(bool create)
{
    return namedDictionary(this, L"ACAD_LAYOUT", create);
}
OdDbObjectId OdDbDatabase::getPlotSettingsDictionaryId(bool create)
{
    return namedDictionary(this, L"ACAD_PLOTSETTINGS", create);
}
OdDbObjectId OdDbDatabase::getPlotStyleNameDictionaryId(bool create)
{
    // The one dictionary here that is created as a different class, one that carries a default
    // entry.
    return namedDictionary(this, L"ACAD_PLOTSTYLENAME", create, OdDbDictionaryWithDefault::desc());
}
OdDbObjectId OdDbDatabase::getTableStyleDictionaryId(bool create)
{
    return namedDictionary(this, L"ACAD_TABLESTYLE", create);
}
OdDbObjectId OdDbDatabase::getMLStyleDictionaryId(bool create)
{
    return namedDictionary(this, L"ACAD_MLINESTYLE", create);
}

// A table that cannot be opened or is no symbol table gives a null id, so the named lookups below
// need no checks of their own.
OdDbObjectId OdDbDatabase::tableRecordId(const OdDbObjectId& tableId, const OdString& name) const
{
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject().get());
    return table.isNull() ? OdDbObjectId() : table->getAt(name);
}

OdDbObjectId OdDbDatabase::getModelSpaceId() const
{
    return tableRecordId(m_pImpl->blockTable, OdDbBlockTableRecord::modelSpaceStr());
}

// Looked up by name on each call and not to be cached: setCurrentLayout swaps block names, after
// which this returns the block of another sheet.
OdDbObjectId OdDbDatabase::getPaperSpaceId() const
{
    return tableRecordId(m_pImpl->blockTable, OdDbBlockTableRecord::paperSpaceStr());
}

OdDbObjectId OdDbDatabase::byLayerLinetype() const
{
    return tableRecordId(m_pImpl->linetypeTable, OdString(L"ByLayer"));
}

OdDbObjectId OdDbDatabase::byBlockLinetype() const
{
    return tableRecordId(m_pImpl->linetypeTable, OdString(L"ByBlock"));
}

OdDbObjectId OdDbDatabase::getLinetypeContinuousId() const
{
    return tableRecordId(m_pImpl->linetypeTable, OdString(L"Continuous"));
}

OdDbObjectId OdDbDatabase::getLayerZeroId() const
{
    return tableRecordId(m_pImpl->layerTable, OdString(L"0"));
}

OdDbObjectId OdDbDatabase::getRegAppAcadId() const
{
    return tableRecordId(m_pImpl->regAppTable, OdString(L"ACAD"));
}

OdDbObjectId OdDbDatabase::getActiveLayoutBTRId() const
{
    // TILEMODE on means that model space is active; off means the current sheet.
    return getTILEMODE() ? getModelSpaceId() : getPaperSpaceId();
}

OdDbObjectId OdDbDatabase::currentLayoutId() const
{
    OdDbBlockTableRecordPtr btr =
        OdDbBlockTableRecord::cast(getActiveLayoutBTRId().openObject().get());
    return btr.isNull() ? OdDbObjectId() : btr->getLayoutId();
}

// With allowModel false and model space active, this returns the layout of the paper-space block,
// the sheet that would show on leaving model space. In all other cases it is the current layout.
OdDbObjectId OdDbDatabase::findActiveLayout(bool allowModel) const
{
    if (getTILEMODE() && !allowModel)
    {
        OdDbBlockTableRecordPtr ps =
            OdDbBlockTableRecord::cast(getPaperSpaceId().openObject().get());
        return ps.isNull() ? OdDbObjectId() : ps->getLayoutId();
    }
    return currentLayoutId();
}

OdDbObjectId OdDbDatabase::findLayoutNamed(const OdString& name) const
{
    // The getter is not const because it can create the dictionary. Passing false rules that out,
    // so the cast changes nothing in the database.
    OdDbDictionaryPtr dict = OdDbDictionary::cast(
        const_cast<OdDbDatabase*>(this)->getLayoutDictionaryId(false).openObject().get());
    return dict.isNull() ? OdDbObjectId() : dict->getAt(name);
}

void OdDbDatabase::setCurrentLayout(const OdString& name)
{
    const OdDbObjectId id = findLayoutNamed(name);
    if (id.isNull())
        throw OdError(eKeyNotFound);
    setCurrentLayout(id);
}

// Makes a layout current. Model space only needs TILEMODE and a tiled viewport; a sheet must first
// have its block take over the active paper-space name, because getPaperSpaceId finds the active
// sheet by that name.
void OdDbDatabase::setCurrentLayout(const OdDbObjectId& layoutId)
{
    OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject().get());
    if (layout.isNull())
        throw OdError(eInvalidInput);
    const OdDbObjectId btrId = layout->getBlockTableRecordId();
    if (btrId == getModelSpaceId())
    {
        if (!getTILEMODE())
            setTILEMODE(true);
        // Model space works in a tiled viewport, numbered from 2.
        if (OdDbDatabase::getCVPORT() < 2)
            OdDbDatabase::setCVPORT(2);
        return;
    }
    // Fetched before the swap, while the name still belongs to the sheet being left. If the wanted
    // sheet already has it, only the variables below are set.
    const OdDbObjectId psId = getPaperSpaceId();
    if (btrId != psId && !psId.isNull())
    {
        // The active sheet's block is always "*Paper_Space": swap the names.
        OdDbBlockTableRecordPtr target =
            OdDbBlockTableRecord::cast(btrId.openObject(OdDb::kForWrite).get());
        OdDbBlockTableRecordPtr current =
            OdDbBlockTableRecord::cast(psId.openObject(OdDb::kForWrite).get());
        if (target.isNull() || current.isNull())
            throw OdError(eInvalidInput);
        // Kept before either write, since the name is about to be replaced. If the target is
        // "*Paper_Space0", the old sheet becomes "*Paper_Space0" and the target "*Paper_Space".
        const OdString targetName = target->getName();
        current->assertWriteEnabled();
        target->assertWriteEnabled();
        // Group 2 holds the block name. Between this write and the next, both records bear the
        // target's name, so no lookup by name belongs in between.
        current->putField(OdDbBlockTableRecord::kMarker, OdDbDxfItem(2, targetName));
        target->putField(OdDbBlockTableRecord::kMarker,
                         OdDbDxfItem(2, OdDbBlockTableRecord::paperSpaceStr()));
    }
    if (getTILEMODE())
        setTILEMODE(false);
    // A sheet opens on its paper: the paper-space viewport, number 1, is current.
    OdDbDatabase::setCVPORT(1);
}

OdDbObjectId OdDbDatabase::activeViewportId() const
{
    // Model space keeps its active viewport as a table record named "*Active", while a sheet asks
    // its layout.
    if (getTILEMODE())
        return tableRecordId(m_pImpl->viewportTable, OdString(L"*Active"));
    OdDbLayoutPtr layout = OdDbLayout::cast(currentLayoutId().openObject().get());
    return layout.isNull() ? OdDbObjectId() : layout->activeViewportId();
}

// File state

OdString OdDbDatabase::getFilename() const
{
    // The extension is asked first. The name given to setFilename counts only when there is no
    // extension or it has no answer.
    if (CTqDbExtension* ext = GetTqDbExtension())
    {
        OdString name;
        if (ext->getFilename(this, name))
            return name;
    }
    return m_pImpl->fileName;
}

void OdDbDatabase::setFilename(const OdString& fileName)
{
    m_pImpl->fileName = fileName;
}

OdDb::DwgVersion OdDbDatabase::originalFileVersion() const
{
    return m_pImpl->originalVersion;
}

void OdDbDatabase::setOriginalFileVersion(OdDb::DwgVersion version)
{
    m_pImpl->originalVersion = version;
}

void OdDbDatabase::closeInput() {}

// Hands out the stored list itself, so changes made by the caller go straight into the database.
std::vector<std::pair<OdString, OdDbDxfItems>>& OdDbDatabase::dxfKeptSections()
{
    return m_pImpl->keptSections;
}

// Header variables

namespace
{
// Follows the same name rules as key(): an optional "$" and any letter case, so "$extmin" matches
// as well.
bool headerNamesExtents(const OdString& name)
{
    const OdChar* bare = name.c_str();
    if (*bare == L'$')
        ++bare;
    for (const OdChar* extents : {L"EXTMIN", L"EXTMAX", L"PEXTMIN", L"PEXTMAX"})
        if (wcscasecmp(bare, extents) == 0)
            return true;
    return false;
}
} // namespace

const OdDbDxfItems* OdDbDatabase::headerVar(const OdString& name) const
{
    // Extents are measured here, on reading, rather than at every change to the drawing. Other
    // variables never pay for it.
    if (m_pImpl->extentsState != OdDbDatabaseImpl::ExtentsState::kStored && headerNamesExtents(name))
        m_pImpl->refreshExtents(this);
    const OdDbHeaderEntry* e = m_pImpl->findHeader(name);
    // Points into the stored entry, not at a copy; a later set of the same variable changes what
    // it shows. Unknown names give null.
    return e ? &e->items : nullptr;
}

// Plain store: no events, no undo record and no change to the state of the extents. Use
// setHeaderItem where those matter.
void OdDbDatabase::setHeaderVar(const OdString& name, const OdDbDxfItems& items)
{
    if (OdDbHeaderEntry* e = m_pImpl->findHeader(name))
    {
        e->items = items;
        return;
    }
    // A new entry is listed under its normal form, so "$MyVar" is stored and reported as "MYVAR".
    const std::wstring k = OdDbDatabaseImpl::key(name);
    m_pImpl->headerIndex[k] = m_pImpl->header.size();
    m_pImpl->header.push_back({OdString(k.c_str()), items});
}

std::vector<OdString> OdDbDatabase::headerVarNames() const
{
    std::vector<OdString> names;
    names.reserve(m_pImpl->header.size());
    for (const OdDbHeaderEntry& e : m_pImpl->header)
        names.push_back(e.name);
    return names;
}

// The full way to set a variable, used by the generated setters and by undo. It adds extents
// handling, events and undo to what setHeaderVar does.
void OdDbDatabase::setHeaderItem(const OdString& name, const OdDbDxfItem& item)
{
    if (headerNamesExtents(name))
    {
        // Extents given outright hold until the drawing next changes. The changes
        // made before are measured first, so that the other pair stays right.
        if (m_pImpl->extentsState != OdDbDatabaseImpl::ExtentsState::kStored)
            m_pImpl->refreshExtents(this);
        // Marks the given values as current, so the next read does not measure over them; the list
        // of additions still waiting to be measured is dropped with it.
        m_pImpl->extentsState = OdDbDatabaseImpl::ExtentsState::kStored;
        m_pImpl->extentsAdded.clear();
    }
    OdDbHeaderEntry* e = m_pImpl->findHeader(name);
    // Setting the same value again is silent: no events and no undo record. An entry with several
    // items never counts as equal to a single one.
    if (e && e->items.size() == 1 && e->items.front() == item)
        return;
    fireHeaderSysVarWillChange(name);
    if (OdDbDwgFiler* filer = undoFiler())
    {
        // Record layout: class, record kind, name, a flag for an old value, then its code, kind
        // and value. applyPartialUndo receives the class as an argument and reads the rest in this
        // order, so both must change together.
        beginUndoRecord(this);
        filer->wrAddress(OdDbObject::desc());
        filer->wrInt8(kHeaderItemRecord);
        filer->wrString(name);
        const bool had = e && !e->items.empty();
        filer->wrBool(had);
        if (had)
        {
            const OdDbDxfItem& old = e->items.front();
            OdSmartPtr<OdDbMemoryFiler> tmp;
            filer->wrInt32(old.code());
            // The kind goes ahead of the value because the reader needs it to choose the matching
            // read call.
            filer->wrUInt8(old.kind());
            switch (old.kind())
            {
            case OdDbDxfItem::kString:
                filer->wrString(old.text());
                break;
            case OdDbDxfItem::kPoint:
                filer->wrPoint3d(old.point());
                break;
            case OdDbDxfItem::kReal:
                filer->wrDouble(old.real());
                break;
            case OdDbDxfItem::kHandle:
                filer->wrHandle(old.handle());
                break;
            default:
                // All remaining kinds travel as a 64-bit integer, and the reader's default case
                // mirrors this.
                filer->wrInt64(old.integer());
                break;
            }
        }
    }
    setHeaderVar(name, {item});
    fireHeaderSysVarChanged(name);
}

void OdDbDatabase::applyPartialUndo(OdDbDwgFiler* pFiler, OdRxClass* pClass)
{
    // Only records written under the OdDbObject class belong here; others are refused before
    // anything is read.
    if (pClass != OdDbObject::desc())
        throw OdError(eNotApplicable);
    // The record kind is checked before the name, since the bytes after it have this layout only
    // for header items.
    const OdInt8 kind = pFiler->rdInt8();
    if (kind != kHeaderItemRecord)
        throw OdError(eNotApplicable);
    const OdString name = pFiler->rdString();
    if (!pFiler->rdBool())
        return;
    const int code = pFiler->rdInt32();
    const auto itemKind = OdDbDxfItem::Kind(pFiler->rdUInt8());
    OdDbDxfItem item;
    switch (itemKind)
    {
    case OdDbDxfItem::kString:
        item = OdDbDxfItem(code, pFiler->rdString());
        break;
    case OdDbDxfItem::kPoint:
        item = OdDbDxfItem(code, pFiler->rdPoint3d());
        break;
    case OdDbDxfItem::kReal:
        item = OdDbDxfItem(code, pFiler->rdDouble());
        break;
    case OdDbDxfItem::kHandle:
        item = OdDbDxfItem(code, pFiler->rdHandle());
        break;
    default:
        item = OdDbDxfItem(code, pFiler->rdInt64());
        break;
    }
    // Goes through the full setter, so listeners hear of the restored value. While undo is
    // recording, the value being replaced is written as a record in its turn, which lets the step
    // be reversed.
    setHeaderItem(name, item);
}

// Defines the get and set pair for each listed variable. The getter falls back to the listed
// default when the entry is missing or empty, so it always has an item to convert. The setter goes
// through setHeaderItem, with its events and undo.
#define ODDB_HEADER_VAR(name, code, type, dflt, dict)                                              \
    OdDbHv_##type::T OdDbDatabase::get##name() const                                               \
    {                                                                                              \
        const OdDbDxfItems* items = headerVar(OdString(L"" #name));                                \
        if (!items || items->empty())                                                              \
            return oddb::hvFromItem<OdDbHv_##type>(                                                \
                this, oddb::hvDefaultItem<OdDbHv_##type>(code, dflt));                             \
        return oddb::hvFromItem<OdDbHv_##type>(this, items->front());                              \
    }                                                                                              \
    void OdDbDatabase::set##name(const OdDbHv_##type::T& value)                                    \
    {                                                                                              \
        setHeaderItem(OdString(L"" #name), oddb::hvToItem<OdDbHv_##type>(this, code, value));      \
    }
// Expands to nothing, so entries listed under this macro get no accessors from here.
#define ODDB_HEADER_VAR_BY_NAME(name, code, type, dflt, dict)
#include <OdDb/OdDbHeaderVarDefs.def>
#undef ODDB_HEADER_VAR_BY_NAME
#undef ODDB_HEADER_VAR

// As above for the dimension variables, except that the group code is derived from the value kind,
// to agree with headerDefaults.
#define ODDB_DIM_VAR(NAME, name, Name, code, type, dflt)                                           \
    OdDbHv_##type::T OdDbDatabase::get##NAME() const                                               \
    {                                                                                              \
        const int hc = oddb::hvHeaderCode(OdDbHv_##type::kind);                                    \
        const OdDbDxfItems* items = headerVar(OdString(L"" #NAME));                                \
        if (!items || items->empty())                                                              \
            return oddb::hvFromItem<OdDbHv_##type>(this,                                           \
                                                   oddb::hvDefaultItem<OdDbHv_##type>(hc, dflt));  \
        return oddb::hvFromItem<OdDbHv_##type>(this, items->front());                              \
    }                                                                                              \
    void OdDbDatabase::set##NAME(const OdDbHv_##type::T& value)                                    \
    {                                                                                              \
        setHeaderItem(                                                                             \
            OdString(L"" #NAME),                                                                   \
            oddb::hvToItem<OdDbHv_##type>(this, oddb::hvHeaderCode(OdDbHv_##type::kind), value));  \
    }
#include <OdDb/OdDimVarDefs.def>
#undef ODDB_DIM_VAR

// Another name for MENU; no value of its own is read.
OdString OdDbDatabase::getMENUNAME() const
{
    return getMENU();
}

namespace
{
// Stores a value without events or undo by going straight to setHeaderVar. The free functions
// below use it for variables written from outside the normal setters.
template <class Tr>
void setRaw(OdDbDatabase* pDb, const OdChar* name, int code, const typename Tr::T& value)
{
    pDb->setHeaderVar(OdString(name), {oddb::hvToItem<Tr>(pDb, code, value)});
}
} // namespace

// The unnamed last argument has no effect, here or in the functions that follow.
void odDbSetTDUSRTIMER(OdDbDatabase* pDb, const OdDbDate& value, bool)
{
    setRaw<OdDbHv_Date>(pDb, L"TDUSRTIMER", 40, value);
}
void odDbSetTDINDWG(OdDbDatabase* pDb, const OdDbDate& value, bool)
{
    setRaw<OdDbHv_Date>(pDb, L"TDINDWG", 40, value);
}
void odDbSetTDUCREATE(OdDbDatabase* pDb, const OdDbDate& value, bool)
{
    setRaw<OdDbHv_Date>(pDb, L"TDUCREATE", 40, value);
}
void odDbSetTDUUPDATE(OdDbDatabase* pDb, const OdDbDate& value, bool)
{
    setRaw<OdDbHv_Date>(pDb, L"TDUUPDATE", 40, value);
}
void odDbSetUCSORG(OdDbDatabase* pDb, const OdGePoint3d& value, bool)
{
    setRaw<OdDbHv_Pt3>(pDb, L"UCSORG", 10, value);
}
void odDbSetUCSXDIR(OdDbDatabase* pDb, const OdGeVector3d& value, bool)
{
    setRaw<OdDbHv_Vec3>(pDb, L"UCSXDIR", 11, value);
}
void odDbSetUCSYDIR(OdDbDatabase* pDb, const OdGeVector3d& value, bool)
{
    setRaw<OdDbHv_Vec3>(pDb, L"UCSYDIR", 12, value);
}
// Uses the same group codes as the UCS functions above. The two sets do not clash, because header
// entries are found by name and not by code.
void odDbSetPUCSORG(OdDbDatabase* pDb, const OdGePoint3d& value, bool)
{
    setRaw<OdDbHv_Pt3>(pDb, L"PUCSORG", 10, value);
}
void odDbSetPUCSXDIR(OdDbDatabase* pDb, const OdGeVector3d& value, bool)
{
    setRaw<OdDbHv_Vec3>(pDb, L"PUCSXDIR", 11, value);
}
void odDbSetPUCSYDIR(OdDbDatabase* pDb, const OdGeVector3d& value, bool)
{
    setRaw<OdDbHv_Vec3>(pDb, L"PUCSYDIR", 12, value);
}
void odDbSetDWGCODEPAGE(OdDbDatabase* pDb, OdCodePageId value, bool)
{
    setRaw<OdDbHv_CodePage>(pDb, L"DWGCODEPAGE", 3, value);
}
void odDbSetPSTYLEMODE(OdDbDatabase* pDb, bool value, bool)
{
    setRaw<OdDbHv_Bool>(pDb, L"PSTYLEMODE", 290, value);
}

// Reactors and events

void OdDbDatabase::addReactor(OdDbDatabaseReactor* pReactor)
{
    auto& list = m_pImpl->reactors;
    // Null is ignored and a reactor is listed once at most, so each event reaches it once and a
    // single removal is enough.
    if (pReactor && std::find(list.begin(), list.end(), pReactor) == list.end())
        list.push_back(pReactor);
}

void OdDbDatabase::removeReactor(OdDbDatabaseReactor* pReactor)
{
    auto& list = m_pImpl->reactors;
    // Removing a reactor that is not listed does nothing.
    list.erase(std::remove(list.begin(), list.end(), pReactor), list.end());
}

std::vector<OdDbDatabaseReactor*> OdDbDatabase::databaseReactors() const
{
    return m_pImpl->reactors;
}

// Comes before the change itself, so unlike the three object events below it neither marks the
// extents nor tells the extension.
void OdDbDatabase::fireObjectOpenedForModify(const OdDbObject* pObject)
{
    fireDb(m_pImpl.get(),
           [this, pObject](OdDbDatabaseReactor* r) { r->objectOpenedForModify(this, pObject); });
}

void OdDbDatabase::fireObjectModified(const OdDbObject* pObject)
{
    // Marked before the reactors run, so that one reading EXTMAX from its callback does not get
    // the box from before the change.
    m_pImpl->noteExtentsChanged(pObject);
    fireDb(m_pImpl.get(),
           [this, pObject](OdDbDatabaseReactor* r) { r->objectModified(this, pObject); });
    if (CTqDbExtension* ext = GetTqDbExtension())
        ext->OnObjectModified(this, pObject);
}

void OdDbDatabase::fireObjectErased(const OdDbObject* pObject, bool erased)
{
    // Runs for erasing and for bringing back, as both can alter the extents. Reactors get the flag
    // that tells the two apart; the extension gets only the object.
    m_pImpl->noteExtentsChanged(pObject);
    fireDb(m_pImpl.get(), [this, pObject, erased](OdDbDatabaseReactor* r)
           { r->objectErased(this, pObject, erased); });
    if (CTqDbExtension* ext = GetTqDbExtension())
        ext->OnObjectErased(this, pObject);
}

void OdDbDatabase::fireObjectAppended(const OdDbObject* pObject)
{
    // An added object is noted differently from a changed one, through its own call, and again
    // before any listener runs.
    m_pImpl->noteExtentsAppended(pObject);
    fireDb(m_pImpl.get(),
           [this, pObject](OdDbDatabaseReactor* r) { r->objectAppended(this, pObject); });
    if (CTqDbExtension* ext = GetTqDbExtension())
        ext->OnObjectAppended(this, pObject);
}

void OdDbDatabase::fireHeaderSysVarWillChange(const OdString& name)
{
    // The database's own reactors hear first, then the editor if one is running. setHeaderItem
    // calls this while the old value is still stored, so listeners can read it.
    fireDb(m_pImpl.get(),
           [this, &name](OdDbDatabaseReactor* r) { r->headerSysVarWillChange(this, name); });
    if (OdEditorImplPtr editor = editorOrNull(); !editor.isNull())
        editor->fire_sysVarWillChange(this, name);
}

// Counterpart of the call above, fired once the new value is in place.
void OdDbDatabase::fireHeaderSysVarChanged(const OdString& name)
{
    fireDb(m_pImpl.get(),
           [this, &name](OdDbDatabaseReactor* r) { r->headerSysVarChanged(this, name); });
    if (OdEditorImplPtr editor = editorOrNull(); !editor.isNull())
        editor->fire_sysVarChanged(this, name);
}

OdDbBaseHostAppServices* OdDbDatabase::appServices() const
{
    return m_pImpl->appServices;
}

// Keeps the pointer as given, and the destructor above does not delete it, so the caller stays in
// charge of its lifetime.
void OdDbDatabase::setAppServices(OdDbBaseHostAppServices* pServices)
{
    m_pImpl->appServices = pServices;
}
