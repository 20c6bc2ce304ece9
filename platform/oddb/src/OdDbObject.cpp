#include <OdDb/OdDbObject.h>

#include "BareObjectConstruction.h"
#include "DxfItemResBuf.h"
#include "DxfOwnership.h"
#include "OdDbDatabaseImpl.h"

#include <OdDb/OdDbAuditInfo.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDatabaseReactor.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDwgFiler.h>
#include <OdDb/OdDbDxfFiler.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbObjectReactor.h>
#include <OdDb/OdDbStub.h>
#include <OdDb/OdDbSymbolTableRecord.h>
#include <OdRoot/OdError.h>

#include <algorithm>
#include <cwchar>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "DxfAngleFields.h"
#include "DxfListedFields.h"

ODDB_NO_CONS_DEFINE_MEMBERS(OdDbObject, OdGiDrawable)

namespace
{
// Record kinds of the library's own undo records (class OdDbObject::desc()).
enum SnapshotKind : OdInt8
{
    kFullSnapshot = 0,
    kAppended = 1
};

// Every object of a class starts with the same subclass markers: one shared copy of
// each text serves them all, instead of a buffer per object.
OdString sharedSubclassMarker(const OdChar* marker)
{
    static std::mutex s_lock;
    // Keys view the text of their own value, which no one changes.
    static std::unordered_map<std::wstring_view, OdString> s_markers;
    const std::lock_guard<std::mutex> guard(s_lock);
    const auto found = s_markers.find(std::wstring_view(marker));
    if (found != s_markers.end())
        return found->second;
    const OdString text(marker);
    s_markers.emplace(std::wstring_view(text.c_str()), text);
    return text;
}

// The shared item of a marker (null when markers are not shared): the last few asked
// for on this thread are kept, each checked against the text asked for.
const OdDbDxfItem* sharedMarkerItem(const OdChar* marker)
{
    struct Known
    {
        const OdDbDxfItem* item = nullptr;
    };
    constexpr int kKnown = 8;
    thread_local Known t_known[kKnown];
    for (int i = 0; i < kKnown; ++i)
    {
        if (t_known[i].item && t_known[i].item->text() == marker)
        {
            if (i > 0)
                std::swap(t_known[i], t_known[0]);
            return t_known[0].item;
        }
    }
    OdUInt16 id = 0;
    if (!dxfSharedItemId(OdDbDxfItem(100, sharedSubclassMarker(marker)), id))
        return nullptr;
    std::move_backward(t_known, t_known + kKnown - 1, t_known + kKnown);
    t_known[0].item = &dxfSharedItem(id);
    return t_known[0].item;
}

// The shared item of the marker of a field definition: its text is a constant that
// lasts as long as the program, so once looked up it is known by its address alone.
const OdDbDxfItem* lastingMarkerItem(const OdChar* marker)
{
    struct Known
    {
        const OdChar* marker = nullptr;
        const OdDbDxfItem* item = nullptr;
    };
    constexpr unsigned kKnown = 16;
    thread_local Known t_known[kKnown];
    thread_local unsigned t_next = 0;
    for (const Known& known : t_known)
        if (known.marker == marker)
            return known.item;
    const OdDbDxfItem* item = sharedMarkerItem(marker);
    t_known[t_next++ % kKnown] = Known{marker, item};
    return item;
}

// Where the fields under a marker start (the item after its occurrence; 0 without a
// marker), with the marker's shared item already known (null: found by its text
// alone); size_t(-1) when the list has no such marker.
size_t sectionStartIn(const OdDbDxfItems& items, const OdChar* marker, const OdDbDxfItem* shared,
                      int occurrence)
{
    if (!marker)
        return 0;
    // A marker kept once for all lists is found by its address; any other by its text.
    const size_t at = items.visitFrom(0,
                                      [&](const OdDbDxfItem& item, bool isShared)
                                      {
                                          if (item.code() != 100)
                                              return true;
                                          const bool found = shared && isShared
                                                                 ? &item == shared
                                                                 : item.text() == marker;
                                          return !(found && occurrence-- == 0);
                                      });
    return at == items.size() ? size_t(-1) : at + 1;
}

// The occurrence-th item of code among the fields under a marker, or null.
const OdDbDxfItem* findFieldIn(const OdDbDxfItems& items, const OdChar* marker,
                               const OdDbDxfItem* shared, int code, int occurrence)
{
    const size_t begin = sectionStartIn(items, marker, shared, 0);
    if (begin == size_t(-1))
        return nullptr;
    const OdDbDxfItem* found = nullptr;
    items.visitFrom(begin,
                    [&](const OdDbDxfItem& item, bool)
                    {
                        // An embedded object (101) that follows a section's own groups
                        // is kept as stored, and none of its groups is a field.
                        if (item.code() == 100 || item.code() == 101)
                            return false;
                        if (item.code() != code || occurrence-- != 0)
                            return true;
                        found = &item;
                        return false;
                    });
    return found;
}

// The item of a field definition under its marker, or null.
const OdDbDxfItem* findFieldOf(const OdDbDxfItems& items, const OdDbFieldDef& f)
{
    return findFieldIn(items, f.marker, f.marker ? lastingMarkerItem(f.marker) : nullptr, f.code, 0);
}

template <class Fn> void forEachReactor(const std::vector<OdDbObjectReactor*>& list, Fn fn)
{
    const std::vector<OdDbObjectReactor*> copy = list;
    for (OdDbObjectReactor* r : copy)
        fn(r);
}

bool isXDataCode(int code)
{
    return code >= 1000 && code <= 1071;
}

// Extended data grouped per application: [begin, end) ranges starting at a 1001 item.
std::vector<std::pair<size_t, size_t>> xdataGroups(const OdDbDxfItems& items)
{
    std::vector<std::pair<size_t, size_t>> groups;
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (items[i].code() != 1001)
            continue;
        // The group before ends where this one starts.
        if (!groups.empty())
            groups.back().second = i;
        groups.push_back({i, items.size()});
    }
    return groups;
}

// Marks a point written without z in the kind byte, so that a 2D point read back
// (undo, copies) is written to a file as 2D again.
constexpr OdUInt8 kItemKind2d = 0x80;

void writeItem(OdDbDwgFiler* f, const OdDbDxfItem& item)
{
    f->wrInt32(item.code());
    f->wrUInt8(OdUInt8(item.kind() | (item.is2d() ? kItemKind2d : 0)));
    switch (item.kind())
    {
    case OdDbDxfItem::kString:
        f->wrString(item.text());
        break;
    case OdDbDxfItem::kInteger:
        f->wrInt64(item.integer());
        break;
    case OdDbDxfItem::kReal:
        f->wrDouble(item.real());
        break;
    case OdDbDxfItem::kPoint:
        f->wrPoint3d(item.point());
        break;
    case OdDbDxfItem::kHandle:
        f->wrHandle(item.handle());
        break;
    case OdDbDxfItem::kObjectId:
        switch (OdDxfCode::_getType(item.code()))
        {
        case OdDxfCode::HardOwnershipId:
            f->wrHardOwnershipId(OdDbObjectId(item.id()));
            break;
        case OdDxfCode::SoftOwnershipId:
            f->wrSoftOwnershipId(OdDbObjectId(item.id()));
            break;
        case OdDxfCode::HardPointerId:
            f->wrHardPointerId(OdDbObjectId(item.id()));
            break;
        default:
            f->wrSoftPointerId(OdDbObjectId(item.id()));
            break;
        }
        break;
    case OdDbDxfItem::kBinary:
        f->wrInt32(OdInt32(item.binary().size()));
        f->wrBytes(item.binary().asArrayPtr(), OdUInt32(item.binary().size()));
        break;
    case OdDbDxfItem::kNone:
        break;
    }
}

OdDbDxfItem readItem(OdDbDwgFiler* f)
{
    const int code = f->rdInt32();
    const OdUInt8 kindByte = f->rdUInt8();
    const auto kind = OdDbDxfItem::Kind(kindByte & ~kItemKind2d);
    switch (kind)
    {
    case OdDbDxfItem::kString:
        return OdDbDxfItem(code, f->rdString());
    case OdDbDxfItem::kInteger:
        return OdDbDxfItem(code, f->rdInt64());
    case OdDbDxfItem::kReal:
        return OdDbDxfItem(code, f->rdDouble());
    case OdDbDxfItem::kPoint:
    {
        const OdGePoint3d p = f->rdPoint3d();
        if (kindByte & kItemKind2d)
            return OdDbDxfItem(code, p.x, p.y);
        return OdDbDxfItem(code, p);
    }
    case OdDbDxfItem::kHandle:
        return OdDbDxfItem(code, f->rdHandle());
    case OdDbDxfItem::kObjectId:
        switch (OdDxfCode::_getType(code))
        {
        case OdDxfCode::HardOwnershipId:
            return OdDbDxfItem(code, static_cast<OdDbStub*>(f->rdHardOwnershipId()));
        case OdDxfCode::SoftOwnershipId:
            return OdDbDxfItem(code, static_cast<OdDbStub*>(f->rdSoftOwnershipId()));
        case OdDxfCode::HardPointerId:
            return OdDbDxfItem(code, static_cast<OdDbStub*>(f->rdHardPointerId()));
        default:
            return OdDbDxfItem(code, static_cast<OdDbStub*>(f->rdSoftPointerId()));
        }
    case OdDbDxfItem::kBinary:
    {
        const OdInt32 size = f->rdInt32();
        if (size < 0)
            throw OdError(eInvalidInput);
        OdDbBinaryChunk data;
        data.resize(OdUInt32(size));
        if (size > 0)
            f->rdBytes(data.begin(), OdUInt32(size));
        return OdDbDxfItem(code, data);
    }
    case OdDbDxfItem::kNone:
        break;
    }
    return OdDbDxfItem();
}

void writeItems(OdDbDwgFiler* f, const OdDbDxfItems& items)
{
    f->wrInt32(OdInt32(items.size()));
    for (const OdDbDxfItem& item : items)
        writeItem(f, item);
}

OdDbDxfItems readItems(OdDbDwgFiler* f)
{
    const OdInt32 count = f->rdInt32();
    if (count < 0)
        throw OdError(eInvalidInput);
    OdDbDxfItems items;
    items.reserve(size_t(count));
    for (OdInt32 i = 0; i < count; ++i)
        items.push_back(readItem(f));
    return items;
}
// The picture some producers keep for readers that cannot draw a kind (proxy
// graphics): its size (92, or 160 for a large one) and its chunks (310), in the
// entity's common section.
bool isKeptPictureItem(int code)
{
    return code == 92 || code == 160 || (code >= 310 && code <= 319);
}

// Where the common section of an entity's items ends; npos without one.
size_t commonSectionEnd(const OdDbObject& object)
{
    size_t begin = 0;
    size_t end = 0;
    return object.sectionRange(L"AcDbEntity", begin, end) ? end : size_t(-1);
}

bool hasKeptPicture(const OdDbObject& object)
{
    size_t begin = 0;
    size_t end = 0;
    if (!object.sectionRange(L"AcDbEntity", begin, end))
        return false;
    const OdDbDxfItems& items = object.items();
    for (size_t i = begin; i < end; ++i)
        if (items[i].code() >= 310 && items[i].code() <= 319)
            return true;
    return false;
}

// What the kind itself holds: every item after the common section. The picture shows
// this, so it holds while this is unchanged.
OdDbDxfItems ownData(const OdDbObject& object)
{
    const size_t from = commonSectionEnd(object);
    const OdDbDxfItems& items = object.items();
    OdDbDxfItems own;
    if (from == size_t(-1))
        return own;
    for (size_t i = from; i < items.size(); ++i)
        own.push_back(items[i]);
    return own;
}

} // namespace

struct OdDbObject::Extras
{
    OdDbObjectId extDict;
    OdDbObjectIdArray persistentReactors;
    std::vector<OdDbObjectReactor*> reactors;
    OdDbDxfItems xdata;
    OdString generatedDxfName;
    OdGsCache* gsNode = nullptr;
    std::shared_ptr<OdDbPendingCopyParts> pendingCopyParts;
    // The kind's own data as its kept picture shows it, held while a change is open.
    std::unique_ptr<OdDbDxfItems> pictured;
};

OdDbObject::OdDbObject() = default;

void* OdDbObject::operator new(std::size_t size)
{
    // A size that is a multiple of 16 keeps the alignment any new expression asks for.
    return OdDbBlockPool::allocate((size + 15) & ~std::size_t(15));
}

void OdDbObject::operator delete(void* p, std::size_t size)
{
    OdDbBlockPool::release(p, (size + 15) & ~std::size_t(15));
}

OdDbObject::~OdDbObject() = default;

const OdDbObject::Extras& OdDbObject::extras() const
{
    static const Extras none;
    return m_pExtras ? *m_pExtras : none;
}

OdDbObject::Extras& OdDbObject::extrasForUpdate()
{
    if (!m_pExtras)
        m_pExtras = std::make_unique<Extras>();
    return *m_pExtras;
}

const std::shared_ptr<OdDbPendingCopyParts>& OdDbObject::pendingCopyParts() const
{
    return extras().pendingCopyParts;
}

void OdDbObject::setPendingCopyParts(std::shared_ptr<OdDbPendingCopyParts> pending)
{
    if (pending || m_pExtras)
        extrasForUpdate().pendingCopyParts = std::move(pending);
}

void OdDbObject::notePictured()
{
    if (hasKeptPicture(*this))
        extrasForUpdate().pictured = std::make_unique<OdDbDxfItems>(ownData(*this));
}

void OdDbObject::dropPictureIfReshaped()
{
    if (!m_pExtras || !m_pExtras->pictured)
        return;
    const std::unique_ptr<OdDbDxfItems> pictured = std::move(m_pExtras->pictured);
    if (ownData(*this) == *pictured)
        return;
    // What other programs would draw is no longer where or what the object is.
    size_t begin = 0;
    size_t end = 0;
    if (!sectionRange(L"AcDbEntity", begin, end))
        return;
    for (size_t i = end; i-- > begin;)
        if (isKeptPictureItem(std::as_const(m_items)[i].code()))
            m_items.eraseAt(i, i + 1);
}

const OdDbDxfItems& OdDbObject::xDataItems() const
{
    return extras().xdata;
}

void OdDbObject::setXDataItems(const OdDbDxfItems& items)
{
    if (!items.empty() || m_pExtras)
        extrasForUpdate().xdata = items;
}

void OdDbObject::setXDataItems(OdDbDxfItems&& items)
{
    if (!items.empty() || m_pExtras)
        extrasForUpdate().xdata = std::move(items);
}

OdDbObjectId OdDbObject::extensionDictionary() const
{
    return extras().extDict;
}

void OdDbObject::setExtensionDictionary(const OdDbObjectId& id)
{
    if (!id.isNull() || m_pExtras)
        extrasForUpdate().extDict = id;
}

void OdDbObject::setGsNode(OdGsCache* pGsNode)
{
    if (pGsNode || m_pExtras)
        extrasForUpdate().gsNode = pGsNode;
}

OdGsCache* OdDbObject::gsNode() const
{
    return extras().gsNode;
}

std::vector<OdDbObjectReactor*> OdDbObject::reactors() const
{
    return extras().reactors;
}

void OdDbObject::setGeneratedDxfName(const OdString& name)
{
    if (!name.isEmpty() || m_pExtras)
        extrasForUpdate().generatedDxfName = name;
}

void OdDbObject::addRef()
{
    ++m_refs;
}

void OdDbObject::release()
{
    const OdInt32 n = --m_refs;
    if (n == 0)
    {
        delete this;
        return;
    }
    if (n == 1 && m_pStub && m_pStub->object() == this && m_openMode != OdDb::kNotOpen)
        closeInternal();
}

long OdDbObject::numRefs() const
{
    return m_refs.load();
}

void OdDbObject::setOwnerId(OdDbObjectId ownerId)
{
    m_ownerId = ownerId;
}

OdDbDatabase* OdDbObject::database() const
{
    return m_pStub ? m_pStub->database() : nullptr;
}

OdDbHandle OdDbObject::getDbHandle() const
{
    return m_pStub ? m_pStub->handle() : OdDbHandle();
}

bool OdDbObject::isErased() const
{
    return m_pStub && m_pStub->flag(OdDbStub::kErased);
}

bool OdDbObject::isNewObject() const
{
    return !m_pStub || m_pStub->flag(OdDbStub::kNewObject);
}

bool OdDbObject::isReadEnabled() const
{
    return m_openMode != OdDb::kNotOpen;
}

bool OdDbObject::isWriteEnabled() const
{
    return m_openMode == OdDb::kForWrite;
}

bool OdDbObject::isNotifyEnabled() const
{
    return m_openMode == OdDb::kForNotify;
}

void OdDbObject::upgradeOpen()
{
    if (m_openMode == OdDb::kNotOpen)
        throw OdError(eResult61);
    m_openMode = OdDb::kForWrite;
}

void OdDbObject::downgradeOpen()
{
    if (m_openMode == OdDb::kForWrite)
        m_openMode = OdDb::kForRead;
}

void OdDbObject::assertReadEnabled() const
{
    if (m_openMode == OdDb::kNotOpen)
        throw OdError(eResult61);
}

bool OdDbObject::isUndoing() const
{
    OdDbDatabase* pDb = database();
    return pDb && pDb->isUndoing();
}

void OdDbObject::assertWriteEnabled(bool autoUndo, bool recordModified)
{
    if (!isWriteEnabled())
        throw OdError(eNotOpenForWrite);
    OdDbDatabase* pDb = m_pStub ? m_pStub->database() : nullptr;
    if (!pDb && isKindOf(OdDbDatabase::desc()))
        pDb = static_cast<OdDbDatabase*>(this);
    if (pDb && !m_undoDisabled && pDb->undoFiler())
    {
        if (!autoUndo)
        {
            pDb->beginUndoRecord(this);
        }
        else if (!m_undoRecordedThisOpen && m_pStub)
        {
            pDb->beginUndoRecord(this);
            OdDbDwgFiler* filer = pDb->undoFiler();
            filer->wrAddress(OdDbObject::desc());
            filer->wrInt8(kFullSnapshot);
            writeSnapshot(filer);
            m_undoRecordedThisOpen = true;
        }
    }
    if (pDb && m_pStub)
        pDb->noteTransactionWrite(this);
    if (!recordModified)
        return;
    // An entity whose kept picture is what other programs draw remembers what the
    // picture shows, so that a change of its shape drops the picture at the close.
    if (!m_modified && m_pStub && hasGraphics())
        notePictured();
    m_modified = true;
    if (hasGraphics())
        m_modifiedGraphics = true;
    if (m_pStub && !m_openedForModifyFired)
    {
        m_openedForModifyFired = true;
        forEachReactor(extras().reactors, [this](OdDbObjectReactor* r) { r->openedForModify(this); });
        m_pStub->database()->fireObjectOpenedForModify(this);
    }
}

void OdDbObject::disableUndoRecording(bool disable)
{
    m_undoDisabled = disable;
}

void OdDbObject::closeInternal()
{
    const bool wasWrite = m_openMode == OdDb::kForWrite;
    const bool wasNew = m_pStub->flag(OdDbStub::kNewObject);
    const bool modified = m_modified;
    const bool modifiedGraphics = m_modifiedGraphics;
    if (wasWrite && modified)
        dropPictureIfReshaped();
    m_openMode = OdDb::kNotOpen;
    m_modified = false;
    m_modifiedGraphics = false;
    m_undoRecordedThisOpen = false;
    m_openedForModifyFired = false;
    m_pStub->setFlag(OdDbStub::kNewObject, false);
    // Events may open the object again: keep it alive meanwhile.
    ++m_refs;
    if (wasWrite && modified && !wasNew)
    {
        forEachReactor(extras().reactors, [this](OdDbObjectReactor* r) { r->modified(this); });
        if (modifiedGraphics)
            forEachReactor(extras().reactors, [this](OdDbObjectReactor* r) { r->modifiedGraphics(this); });
        m_pStub->database()->fireObjectModified(this);
    }
    subClose();
    const OdDbObjectId id = objectId();
    forEachReactor(extras().reactors, [&id](OdDbObjectReactor* r) { r->objectClosed(id); });
    if (--m_refs == 0)
        delete this;
}

void OdDbObject::handOverTo(OdDbObject* pNewObject, bool keepXData, bool keepExtDict)
{
    if (!m_pStub)
        throw OdError(eNullObjectId);
    if (!isWriteEnabled())
        throw OdError(eNotOpenForWrite);
    if (!pNewObject || pNewObject == this || pNewObject->m_pStub)
        throw OdError(eInvalidInput);
    OdDbStub* stub = m_pStub;
    pNewObject->m_ownerId = m_ownerId;
    if (!extras().persistentReactors.isEmpty() || pNewObject->m_pExtras)
        pNewObject->extrasForUpdate().persistentReactors = extras().persistentReactors;
    if (keepXData)
        pNewObject->setXDataItems(extras().xdata);
    if (keepExtDict)
        pNewObject->setExtensionDictionary(extras().extDict);
    // The database's reference moves with the id; the caller's references to this
    // object stay valid until released.
    pNewObject->addRef();
    pNewObject->m_pStub = stub;
    pNewObject->m_openMode = OdDb::kForWrite;
    // Closing the new object tells reactors and views that the id changed shape.
    pNewObject->m_modified = true;
    pNewObject->m_modifiedGraphics = true;
    stub->setObject(pNewObject);
    m_pStub = nullptr;
    m_openMode = OdDb::kNotOpen;
    release();
}

OdResult OdDbObject::erase(bool eraseIt)
{
    if (isErased() == eraseIt)
        return eOk;
    assertWriteEnabled();
    if (m_pStub)
        m_pStub->setFlag(OdDbStub::kErased, eraseIt);
    subErase(eraseIt);
    forEachReactor(extras().reactors, [this, eraseIt](OdDbObjectReactor* r) { r->erased(this, eraseIt); });
    if (m_pStub)
        m_pStub->database()->fireObjectErased(this, eraseIt);
    return eOk;
}

void OdDbObject::subClose() {}

void OdDbObject::subErase(bool) {}

void OdDbObject::setItems(const OdDbDxfItems& items)
{
    assertWriteEnabled();
    m_items = items;
}

// Extended data

OdResBufPtr OdDbObject::xData(const OdString& regappName) const
{
    OdResBufPtr head;
    OdResBufPtr tail;
    const OdDbDxfItems& xdata = extras().xdata;
    for (const auto& [begin, end] : xdataGroups(xdata))
    {
        if (!regappName.isEmpty() && xdata[begin].text().iCompare(regappName) != 0)
            continue;
        for (size_t i = begin; i < end; ++i)
            appendResBuf(head, tail, xdata[i]);
    }
    return head;
}

OdUInt32 OdDbObject::xDataSize(const OdDbDxfItems& items)
{
    // Counted as stored: two bytes of group code plus the value (text as UTF-8
    // with a two-byte length, application names as a two-byte reference).
    OdUInt32 size = 0;
    for (const OdDbDxfItem& item : items)
    {
        size += 2;
        switch (item.kind())
        {
        case OdDbDxfItem::kString:
            size += item.code() == 1001 ? 2 : 2 + OdUInt32(OdAnsiString(item.text()).getLength());
            break;
        case OdDbDxfItem::kInteger:
            size += item.code() == 1071 ? 4 : 2;
            break;
        case OdDbDxfItem::kReal:
            size += 8;
            break;
        case OdDbDxfItem::kPoint:
            size += 24;
            break;
        case OdDbDxfItem::kHandle:
        case OdDbDxfItem::kObjectId:
            size += 8;
            break;
        case OdDbDxfItem::kBinary:
            size += 1 + OdUInt32(item.binary().size());
            break;
        case OdDbDxfItem::kNone:
            break;
        }
    }
    return size;
}

void OdDbObject::setXData(const OdResBuf* pRb)
{
    OdDbDxfItems incoming;
    for (const OdResBuf* rb = pRb; rb; rb = rb->next().get())
        incoming.push_back(dxfItemFromResBuf(rb));
    if (!incoming.empty() && incoming.front().code() != 1001)
        throw OdError(eInvalidResBuf);
    OdDbDatabase* pDb = database();
    OdDbDxfItems result = extras().xdata;
    for (const auto& [begin, end] : xdataGroups(incoming))
    {
        const OdString& app = incoming[begin].text();
        if (pDb && pDb->tableRecordId(pDb->getRegAppTableId(), app).isNull())
            throw OdError(eInvalidRegApp);
        // Drop the application's present data, then append the new data if any.
        for (const auto& [b, e] : xdataGroups(result))
        {
            if (result[b].text().iCompare(app) == 0)
            {
                result.erase(result.begin() + long(b), result.begin() + long(e));
                break;
            }
        }
        if (end - begin > 1)
            result.insert(result.end(), incoming.begin() + long(begin),
                          incoming.begin() + long(end));
    }
    if (xDataSize(result) > kOdDbMaxXDataSize)
        throw OdError(eXdataSizeExceeded);
    assertWriteEnabled();
    setXDataItems(std::move(result));
    forEachReactor(extras().reactors, [this](OdDbObjectReactor* r) { r->modifiedXData(this); });
}

bool OdDbObject::createExtensionDictionary()
{
    if (!extras().extDict.isNull() || !m_pStub)
        return false;
    assertWriteEnabled();
    OdDbDictionaryPtr dict = OdDbDictionary::createObject();
    dict->setHardOwnership(true);
    extrasForUpdate().extDict = database()->addOdDbObject(dict.get(), objectId());
    dict->addPersistentReactor(objectId());
    return true;
}

bool OdDbObject::releaseExtensionDictionary()
{
    const OdDbObjectId extDict = extras().extDict;
    if (extDict.isNull())
        return false;
    OdDbDictionaryPtr dict = OdDbDictionary::cast(extDict.openObject(OdDb::kForWrite).get());
    if (!dict.isNull() && dict->numEntries() > 0)
        return false;
    assertWriteEnabled();
    if (!dict.isNull())
        dict->erase();
    extrasForUpdate().extDict = OdDbObjectId::kNull;
    return true;
}

// Reactors

void OdDbObject::addReactor(OdDbObjectReactor* pReactor)
{
    if (!pReactor)
        return;
    std::vector<OdDbObjectReactor*>& list = extrasForUpdate().reactors;
    if (std::find(list.begin(), list.end(), pReactor) != list.end())
        return;
    // The object holds a reference to each transient reactor from here until
    // removeReactor; one still carried when the object goes is not let go, since
    // callers may have destroyed a reactor they never counted.
    pReactor->addRef();
    list.push_back(pReactor);
}

void OdDbObject::removeReactor(OdDbObjectReactor* pReactor)
{
    if (!m_pExtras)
        return;
    std::vector<OdDbObjectReactor*>& list = m_pExtras->reactors;
    const auto found = std::find(list.begin(), list.end(), pReactor);
    if (found == list.end())
        return;
    list.erase(found);
    pReactor->release();
}

void OdDbObject::addPersistentReactor(const OdDbObjectId& id)
{
    if (!hasPersistentReactor(id))
        extrasForUpdate().persistentReactors.append(id);
}

void OdDbObject::removePersistentReactor(const OdDbObjectId& id)
{
    if (!m_pExtras)
        return;
    OdDbObjectIdArray kept;
    for (const OdDbObjectId& r : m_pExtras->persistentReactors)
    {
        if (r != id)
            kept.append(r);
    }
    m_pExtras->persistentReactors = kept;
}

OdDbObjectIdArray OdDbObject::getPersistentReactors() const
{
    return extras().persistentReactors;
}

bool OdDbObject::hasPersistentReactor(const OdDbObjectId& id) const
{
    const OdDbObjectIdArray& list = extras().persistentReactors;
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Filing

OdString OdDbObject::dxfTypeName() const
{
    if (!extras().generatedDxfName.isEmpty())
        return extras().generatedDxfName;
    for (const OdRxClass* c = isA(); c; c = c->myParent())
    {
        if (!c->dxfName().isEmpty())
            return c->dxfName();
    }
    return OdString();
}

void OdDbObject::dxfOut(OdDbDxfFiler* pFiler) const
{
    const bool legacy = pFiler->dwgVersion() < OdDb::kDHL_1012;
    const OdString type = dxfTypeName();
    if (pFiler->filerType() == OdDbFiler::kBagFiler)
        pFiler->wrObjectId(-1, objectId());
    pFiler->wrString(0, type);
    if (m_pStub)
        pFiler->wrHandle(type == L"DIMSTYLE" ? 105 : 5, m_pStub->handle());
    if (!legacy)
    {
        if (!extras().persistentReactors.isEmpty())
        {
            pFiler->wrString(102, OdString(L"{ACAD_REACTORS"));
            for (const OdDbObjectId& id : extras().persistentReactors)
                pFiler->wrObjectId(330, id);
            pFiler->wrString(102, OdString(L"}"));
        }
        if (!extras().extDict.isNull())
        {
            pFiler->wrString(102, OdString(L"{ACAD_XDICTIONARY"));
            pFiler->wrObjectId(360, extras().extDict);
            pFiler->wrString(102, OdString(L"}"));
        }
        pFiler->wrObjectId(330, m_ownerId);
    }
    dxfOutFields(pFiler);
    if (!extras().xdata.empty())
    {
        pFiler->writeXDataStart();
        for (const OdDbDxfItem& item : extras().xdata)
            pFiler->wrItem(item);
    }
}

namespace
{
// The subclass marker of the groups every entity has.
const OdChar* const kDxfOutEntityMarker = L"AcDbEntity";

constexpr double kDxfDegreesPerRadian = 180.0 / 3.14159265358979323846;

// Writes one item of the section under the marker: the angles it keeps in degrees go
// out in radians.
void dxfOutItem(OdDbDxfFiler* pFiler, const OdChar* marker, const OdDbDxfItem& item)
{
    if (item.kind() == OdDbDxfItem::kReal && oddbIsDegreeAngle(marker, item.code()))
        pFiler->wrAngle(item.code(), item.real() / kDxfDegreesPerRadian);
    else
        pFiler->wrItem(item);
}

// The angles of the incoming items that the object keeps in degrees, turned from the
// radians a filer gives. Items before any marker belong where the object keeps their
// group.
void dxfInDegreeAngles(OdDbDxfItems& incoming, const OdDbDxfItems& own)
{
    OdString markerText;
    const OdChar* marker = nullptr;
    for (size_t i = 0; i < incoming.size(); ++i)
    {
        const OdDbDxfItem& item = incoming[i];
        if (item.code() == 100)
        {
            markerText = item.text();
            marker = markerText.c_str();
            continue;
        }
        if (item.kind() != OdDbDxfItem::kReal && item.kind() != OdDbDxfItem::kInteger)
            continue;
        bool degrees = oddbIsDegreeAngle(marker, item.code());
        for (size_t k = 0; marker == nullptr && !degrees && k < own.size(); ++k)
            degrees = own[k].code() == 100 && oddbIsDegreeAngle(own[k].text().c_str(), item.code());
        if (degrees)
            incoming.set(i, OdDbDxfItem(item.code(), item.real() * kDxfDegreesPerRadian));
    }
}

void dxfOutFieldDefault(OdDbDxfFiler* pFiler, const OdDbFieldDef& f)
{
    switch (OdDbDxfItem::kindOf(f.code))
    {
    case OdDbDxfItem::kString:
        pFiler->wrString(f.code, OdString(f.text ? f.text : L""));
        break;
    case OdDbDxfItem::kPoint:
        pFiler->wrPoint3d(f.code, OdGePoint3d(f.num[0], f.num[1], f.num[2]));
        break;
    case OdDbDxfItem::kReal:
        dxfOutItem(pFiler, f.marker, OdDbDxfItem(f.code, f.num[0]));
        break;
    case OdDbDxfItem::kInteger:
        pFiler->wrItem(OdDbDxfItem(f.code, OdInt64(f.num[0])));
        break;
    default:
        break;
    }
}

// An entity's own line type, colour, line weight, line type scale and visibility at
// their defaults: an entity list leaves them out, so that a program tells an entity's own
// colour or line type by the group being there.
bool dxfOutIsEntityDefault(const OdDbDxfItem& item)
{
    switch (item.code())
    {
    case 6:
        return item.kind() == OdDbDxfItem::kString && item.text().iCompare(L"ByLayer") == 0;
    case 62:
        return item.kind() == OdDbDxfItem::kInteger && item.integer() == 256;
    case 370:
        return item.kind() == OdDbDxfItem::kInteger && item.integer() == -1;
    case 48:
        return (item.kind() == OdDbDxfItem::kReal || item.kind() == OdDbDxfItem::kInteger) &&
               item.real() == 1.0;
    case 60:
        return item.kind() == OdDbDxfItem::kInteger && item.integer() == 0;
    default:
        return false;
    }
}

// One listed group the object does not store: its value from the object's other data,
// else its default.
void dxfOutListedField(OdDbDxfFiler* pFiler, const OdDbObject& object, const OdDbListedField& row)
{
    OdDbFieldDef field = row.field;
    if (row.computed != nullptr && !row.computed(object, field.num))
        field = row.field;
    dxfOutFieldDefault(pFiler, field);
}

// Writes the listed groups still missing that follow the group, each followed by
// those that follow it in turn.
void dxfOutListedAfter(OdDbDxfFiler* pFiler, const OdDbObject& object,
                       std::vector<const OdDbListedField*>& missing, int code)
{
    for (size_t k = 0; k < missing.size();)
    {
        if (missing[k]->after != code)
        {
            ++k;
            continue;
        }
        const OdDbListedField* row = missing[k];
        missing.erase(missing.begin() + std::ptrdiff_t(k));
        dxfOutListedField(pFiler, object, *row);
        dxfOutListedAfter(pFiler, object, missing, row->field.code);
        k = 0;
    }
}

// Writes the groups of the vertex whose lead item is at `at` (the lead already
// written): those stored in their order, the listed ones it lacks at their place.
// Returns the index past the vertex's items.
size_t dxfOutListedVertex(OdDbDxfFiler* pFiler, const OdChar* marker, const OdDbDxfItems& items,
                          size_t at, const OdDbListedVertex& vertex)
{
    const auto rankOf = [&vertex](int code)
    {
        for (size_t k = 0; k < vertex.groups.size(); ++k)
            if (vertex.groups[k].code == code)
                return k;
        return vertex.groups.size();
    };
    const auto ofVertex = [&vertex, &rankOf](int code)
    {
        return rankOf(code) < vertex.groups.size() ||
               std::find(vertex.others.begin(), vertex.others.end(), code) != vertex.others.end();
    };
    size_t end = at + 1;
    while (end < items.size() && ofVertex(items[end].code()))
        ++end;
    size_t next = 0;
    const auto writeMissingBefore = [&](size_t rank)
    {
        for (; next < rank && next < vertex.groups.size(); ++next)
        {
            bool stored = false;
            for (size_t i = at + 1; i < end && !stored; ++i)
                stored = items[i].code() == vertex.groups[next].code;
            if (!stored)
                dxfOutFieldDefault(pFiler, vertex.groups[next]);
        }
    };
    for (size_t i = at + 1; i < end; ++i)
    {
        const size_t rank = rankOf(items[i].code());
        if (rank < vertex.groups.size())
            writeMissingBefore(rank + 1);
        dxfOutItem(pFiler, marker, items[i]);
    }
    writeMissingBefore(vertex.groups.size());
    return end;
}

// A list given to change an entity names its common groups (layer, colour, line type...)
// once each: when one comes twice, or after another subclass's marker (a program appends
// (62 . 4) to the list it read), the later value is the entity's, held where the entity
// keeps that group, so that the screen, a selection filter and the saved file read one
// value. A group the later subclass itself defines stays where it is.
void dxfInLaterEntityGroupsWin(OdDbDxfItems& incoming)
{
    std::vector<OdDbDxfItem> items(incoming.begin(), incoming.end());
    constexpr size_t kNone = size_t(-1);
    bool changed = false;
    for (const OdDbFieldDef& field : OdDbFieldTable::fieldsOf(kDxfOutEntityMarker))
    {
        const int code = field.code;
        std::vector<size_t> found;
        size_t inEntitySection = kNone;
        size_t entitySectionEnd = kNone;
        const OdChar* marker = nullptr;
        for (size_t i = 0; i < items.size(); ++i)
        {
            const bool entitySection = marker != nullptr && wcscmp(marker, kDxfOutEntityMarker) == 0;
            if (items[i].code() == 100)
            {
                marker = items[i].text().c_str();
                if (wcscmp(marker, kDxfOutEntityMarker) == 0)
                    entitySectionEnd = i + 1;
                continue;
            }
            if (entitySection)
                entitySectionEnd = i + 1;
            if (items[i].code() != code)
                continue;
            if (!entitySection && marker != nullptr && OdDbFieldTable::find(marker, code) != nullptr)
                continue;
            if (entitySection && inEntitySection == kNone)
                inEntitySection = found.size();
            found.push_back(i);
        }
        if (found.empty())
            continue;
        // Where the value goes: its first place in the entity's section; without one, the
        // end of that section; in a list without that section, its first place.
        size_t keep = kNone;
        if (inEntitySection != kNone)
            keep = found[inEntitySection];
        else if (entitySectionEnd == kNone)
            keep = found.front();
        if (found.size() == 1 && keep != kNone)
            continue;
        const OdDbDxfItem latest = items[found.back()];
        std::vector<OdDbDxfItem> rebuilt;
        rebuilt.reserve(items.size() + 1);
        for (size_t i = 0; i <= items.size(); ++i)
        {
            if (keep == kNone && i == entitySectionEnd)
                rebuilt.push_back(latest);
            if (i == items.size())
                break;
            if (i == keep)
                rebuilt.push_back(latest);
            else if (std::find(found.begin(), found.end(), i) == found.end())
                rebuilt.push_back(items[i]);
        }
        items.swap(rebuilt);
        changed = true;
    }
    if (changed)
        incoming.assign(items.begin(), items.end());
}

// Puts the layer item at the head of the entity section of the incoming items when
// that section has none.
void dxfInKeepLayer(OdDbDxfItems& incoming, const OdDbDxfItem* layer)
{
    if (layer == nullptr)
        return;
    constexpr size_t kNone = size_t(-1);
    size_t sectionBegin = kNone;
    for (size_t i = 0; i < incoming.size(); ++i)
    {
        const OdDbDxfItem& item = incoming[i];
        if (item.code() == 100)
        {
            if (sectionBegin != kNone)
                break;
            if (item.text() == kDxfOutEntityMarker)
                sectionBegin = i + 1;
            continue;
        }
        if (sectionBegin != kNone && item.code() == 8)
            return;
    }
    if (sectionBegin != kNone)
        incoming.insert(incoming.begin() + long(sectionBegin), *layer);
}

// A list written into an object changes the groups it gives and no others: a program
// that read the list, while something else changed the object, and writes it back
// with one group changed must not put the other changes back to their defaults. Kept
// are the groups the section holds once and its class defines once (a colour, an
// elevation), never those that repeat (the vertices), and in the entity section every
// group the list leaves out. Of a single group given twice the later wins.
void dxfInMergeListedSection(const std::vector<OdDbDxfItem>& before, std::vector<OdDbDxfItem>& given,
                             const OdChar* marker)
{
    const bool entitySection = marker != nullptr && wcscmp(marker, kDxfOutEntityMarker) == 0;
    const auto countIn = [](const std::vector<OdDbDxfItem>& items, int code)
    { return std::count_if(items.begin(), items.end(), [code](const OdDbDxfItem& item) { return item.code() == code; }); };
    // An entity's proxy graphics (a size and its chunks) go with the chunks a list
    // cannot carry.
    const auto graphics = [](int code) { return code == 92 || code == 160 || (code >= 310 && code <= 319); };
    const auto single = [&](int code)
    {
        return countIn(before, code) <= 1 &&
               ((entitySection && !graphics(code)) ||
                (marker != nullptr && OdDbFieldTable::find(marker, code) != nullptr));
    };
    // The later of a single group given twice, in the place of the first.
    for (size_t i = 0; i < given.size(); ++i)
    {
        const int code = given[i].code();
        if (!single(code) || (entitySection && OdDbFieldTable::find(marker, code) == nullptr))
            continue;
        for (size_t k = given.size(); k-- > i + 1;)
        {
            if (given[k].code() != code)
                continue;
            given[i] = given[k];
            given.erase(given.begin() + long(k));
        }
    }
    const auto givenHas = [&given](int code)
    { return std::any_of(given.begin(), given.end(), [code](const OdDbDxfItem& item) { return item.code() == code; }); };
    // A colour given by its index replaces a true colour the list leaves out.
    const bool colourGiven = entitySection && givenHas(62) && !givenHas(420);
    for (size_t k = 0; k < before.size(); ++k)
    {
        const int code = before[k].code();
        if (givenHas(code) || !single(code) || countIn(before, code) != 1)
            continue;
        if (colourGiven && (code == 420 || code == 430))
            continue;
        // After the last given item of the nearest group that stood before it.
        size_t at = 0;
        for (size_t p = k; p-- > 0 && at == 0;)
            for (size_t q = given.size(); q-- > 0;)
                if (given[q].code() == before[p].code())
                {
                    at = q + 1;
                    break;
                }
        given.insert(given.begin() + long(at), before[k]);
    }
}

// Whether the group at pos is one its subclass defines once (a radius, a height), not
// one that repeats (the vertices of a polyline).
bool dxfInSingleGroupAt(const OdDbDxfItems& items, size_t pos)
{
    const int code = items[pos].code();
    const OdChar* marker = nullptr;
    size_t begin = 0;
    for (size_t k = pos; k-- > 0;)
    {
        if (items[k].code() == 100)
        {
            marker = items[k].text().c_str();
            begin = k + 1;
            break;
        }
    }
    if (marker == nullptr || OdDbFieldTable::find(marker, code) == nullptr)
        return false;
    for (size_t k = begin; k < items.size() && items[k].code() != 100; ++k)
        if (k != pos && items[k].code() == code)
            return false;
    return true;
}
} // namespace

void OdDbObject::dxfOutFields(OdDbDxfFiler* pFiler) const
{
    const bool legacy = pFiler->dwgVersion() < OdDb::kDHL_1012;
    const bool defaults = pFiler->includesDefaultValues();
    // An entity list carries the groups a drawing file holds, stored or not.
    const bool listed = !defaults && pFiler->filerType() == OdDbFiler::kBagFiler;
    // A table record's list carries all its groups, as the table's search answers them.
    const bool allGroups = defaults || (listed && isKindOf(OdDbSymbolTableRecord::desc()));
    const OdChar* marker = nullptr;
    size_t sectionBegin = 0;
    std::vector<const OdChar*> markersSeen;
    std::vector<const OdDbListedField*> missing;
    auto writeMissingDefaults = [&](size_t end)
    {
        if (listed)
        {
            while (!missing.empty())
            {
                const OdDbListedField* row = missing.front();
                missing.erase(missing.begin());
                dxfOutListedField(pFiler, *this, *row);
                dxfOutListedAfter(pFiler, *this, missing, row->field.code);
            }
        }
        if (!allGroups || !marker)
            return;
        for (const OdDbFieldDef& f : OdDbFieldTable::fieldsOf(marker))
        {
            bool present = false;
            for (size_t i = sectionBegin; i < end && !present; ++i)
                present = m_items[i].code() == f.code;
            if (!present)
                dxfOutFieldDefault(pFiler, f);
        }
    };
    // The listed groups that no section of the marker stores (a text keeps some of
    // its groups in a second section under the same marker); they go into the first,
    // those of a second section into the second.
    auto collectMissing = [&]()
    {
        const bool again = std::any_of(markersSeen.begin(), markersSeen.end(),
                                       [&](const OdChar* seen) { return wcscmp(seen, marker) == 0; });
        const bool third = std::count_if(markersSeen.begin(), markersSeen.end(),
                                         [&](const OdChar* seen) { return wcscmp(seen, marker) == 0; }) > 1;
        markersSeen.push_back(marker);
        if (third)
            return;
        const std::vector<OdDbListedField>& rows = oddbListedFieldsOf(marker);
        if (rows.empty())
            return;
        std::vector<bool> present(rows.size(), false);
        bool inMarker = false;
        for (const OdDbDxfItem& item : m_items)
        {
            if (item.code() == 100)
            {
                inMarker = wcscmp(item.text().c_str(), marker) == 0;
                continue;
            }
            if (!inMarker)
                continue;
            for (size_t k = 0; k < rows.size(); ++k)
                present[k] = present[k] || rows[k].field.code == item.code();
        }
        for (size_t k = 0; k < rows.size(); ++k)
            if (!present[k] && rows[k].secondSection == again)
                missing.push_back(&rows[k]);
    };
    const OdDbListedVertex* vertex = nullptr;
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        const OdDbDxfItem& item = m_items[i];
        if (item.code() == 100)
        {
            writeMissingDefaults(i);
            marker = item.text().c_str();
            sectionBegin = i + 1;
            if (!legacy)
                pFiler->wrItem(item);
            if (listed)
            {
                collectMissing();
                dxfOutListedAfter(pFiler, *this, missing, OdDbListedField::kAfterMarker);
                vertex = oddbListedVertexOf(marker);
            }
            continue;
        }
        if (listed && marker != nullptr && wcscmp(marker, kDxfOutEntityMarker) == 0 &&
            dxfOutIsEntityDefault(item))
            continue;
        dxfOutItem(pFiler, marker, item);
        if (vertex != nullptr && item.code() == vertex->lead)
        {
            i = dxfOutListedVertex(pFiler, marker, m_items, i, *vertex) - 1;
            continue;
        }
        if (!missing.empty())
            dxfOutListedAfter(pFiler, *this, missing, item.code());
    }
    writeMissingDefaults(m_items.size());
}

void OdDbObject::dxfOutFields_R12(OdDbDxfFiler* pFiler) const
{
    dxfOutFields(pFiler);
}

OdResult OdDbObject::dxfInFields_R12(OdDbDxfFiler* pFiler)
{
    return dxfInFields(pFiler);
}

OdResult OdDbObject::dxfIn(OdDbDxfFiler* pFiler)
{
    // Head items: entity name, type, handle (the creator assigned the handle).
    while (!pFiler->atEOF())
    {
        const int code = pFiler->nextItem();
        if (code == -1 || code == 0 || code == 5 || code == 105)
        {
            pFiler->rdItem(code);
            continue;
        }
        pFiler->pushBackItem();
        break;
    }
    return dxfInFields(pFiler);
}

OdResult OdDbObject::dxfInFields(OdDbDxfFiler* pFiler)
{
    assertWriteEnabled();
    OdDbDxfItems incoming;
    OdDbDxfItems xdata;
    bool haveXData = false;
    bool sawMarker = false;
    bool sawOwner = false;
    int group = 0; // 1 reactors, 2 extension dictionary
    // Until the object ends: filers of result buffers also report atEOF at every
    // subclass marker and at the first extended-data item, which are read here.
    while (!pFiler->atEndOfObject())
    {
        const int code = pFiler->nextItem();
        if (code == -3)
        {
            haveXData = true;
            continue;
        }
        OdDbDxfItem item = pFiler->rdItem(code);
        // The header entity a SEQEND's list names is where the SEQEND belongs, not its data.
        if (code == -2 && !haveXData)
            continue;
        if (haveXData || isXDataCode(code))
        {
            haveXData = true;
            xdata.push_back(item);
            continue;
        }
        if (code == 102 && !sawMarker)
        {
            if (item.text() == L"{ACAD_REACTORS")
                group = 1;
            else if (item.text() == L"{ACAD_XDICTIONARY")
                group = 2;
            else if (item.text() == L"}" && group != 0)
                group = 0;
            else
                incoming.push_back(item);
            continue;
        }
        if (group == 1 && code == 330)
        {
            addPersistentReactor(OdDbObjectId(item.id()));
            continue;
        }
        if (group == 2 && code == 360)
        {
            setExtensionDictionary(OdDbObjectId(item.id()));
            continue;
        }
        if (code == 330 && !sawMarker && !sawOwner)
        {
            sawOwner = true;
            if (item.id())
                m_ownerId = OdDbObjectId(item.id());
            continue;
        }
        if (code == 100)
            sawMarker = true;
        incoming.push_back(item);
    }

    dxfInDegreeAngles(incoming, m_items);
    const bool fromList = pFiler->filerType() == OdDbFiler::kBagFiler;
    if (fromList && isKindOf(OdDbEntity::desc()))
        dxfInLaterEntityGroupsWin(incoming);

    if (sawMarker && pFiler->dwgVersion() >= OdDb::kDHL_1027)
    {
        // An entity is always on a layer: a list whose entity section names none keeps
        // the layer the entity is on.
        if (fromList && isKindOf(OdDbEntity::desc()))
            dxfInKeepLayer(incoming, findField(kDxfOutEntityMarker, 8));
        // Section by section: each incoming marker's items replace that section.
        size_t i = 0;
        OdString markerText;
        const OdChar* marker = nullptr;
        int occurrence = 0;
        std::vector<OdString> seen;
        while (i <= incoming.size())
        {
            size_t j = i;
            while (j < incoming.size() && incoming[j].code() != 100)
                ++j;
            OdDbDxfItems section(incoming.begin() + long(i), incoming.begin() + long(j));
            size_t b = 0;
            size_t e = 0;
            if (sectionRange(marker, b, e, occurrence))
            {
                if (fromList)
                {
                    const std::vector<OdDbDxfItem> before(m_items.begin() + long(b),
                                                          m_items.begin() + long(e));
                    std::vector<OdDbDxfItem> given(section.begin(), section.end());
                    dxfInMergeListedSection(before, given, marker);
                    section.assign(given.begin(), given.end());
                }
                m_items.erase(m_items.begin() + long(b), m_items.begin() + long(e));
                m_items.insert(m_items.begin() + long(b), section.begin(), section.end());
            }
            else if (marker)
            {
                m_items.push_back(OdDbDxfItem(100, OdString(marker)));
                m_items.insert(m_items.end(), section.begin(), section.end());
            }
            if (j >= incoming.size())
                break;
            markerText = incoming[j].text();
            marker = markerText.c_str();
            occurrence = int(std::count(seen.begin(), seen.end(), markerText));
            seen.push_back(markerText);
            i = j + 1;
        }
    }
    else
    {
        // Legacy rules: merged by group code into the existing items.
        std::vector<bool> replaced(m_items.size(), false);
        for (const OdDbDxfItem& item : incoming)
        {
            if (item.code() == 100)
                continue;
            bool done = false;
            size_t earlier = size_t(-1);
            for (size_t k = 0; k < m_items.size() && !done; ++k)
            {
                if (m_items[k].code() != item.code())
                    continue;
                if (!replaced[k])
                {
                    m_items.set(k, item);
                    replaced[k] = true;
                    done = true;
                }
                else
                    earlier = earlier == size_t(-1) ? k : size_t(-2);
            }
            if (done)
                continue;
            // A list that gives one of the object's single groups twice: the later wins.
            if (fromList && earlier < size_t(-2) && dxfInSingleGroupAt(m_items, earlier))
            {
                m_items.set(earlier, item);
                continue;
            }
            size_t insertAt = m_items.size();
            for (size_t k = 0; k < m_items.size(); ++k)
            {
                if (m_items[k].code() != 100 ||
                    !OdDbFieldTable::find(m_items[k].text().c_str(), item.code()))
                    continue;
                size_t b = 0;
                size_t e = 0;
                if (sectionRange(m_items[k].text().c_str(), b, e))
                    insertAt = e;
                break;
            }
            m_items.insert(m_items.begin() + long(insertAt), item);
            replaced.insert(replaced.begin() + long(insertAt), true);
        }
    }
    if (haveXData)
        setXDataItems(std::move(xdata));
    return eOk;
}

void OdDbObject::dwgOutFields(OdDbDwgFiler* pFiler) const
{
    pFiler->wrSoftPointerId(m_ownerId);
    const Extras& more = extras();
    pFiler->wrInt32(OdInt32(more.persistentReactors.size()));
    for (const OdDbObjectId& id : more.persistentReactors)
        pFiler->wrSoftPointerId(id);
    pFiler->wrHardOwnershipId(more.extDict);
    writeItems(pFiler, m_items);
    writeItems(pFiler, more.xdata);
}

OdResult OdDbObject::dwgInFields(OdDbDwgFiler* pFiler)
{
    m_ownerId = pFiler->rdSoftPointerId();
    const OdInt32 n = pFiler->rdInt32();
    OdDbObjectIdArray persistentReactors;
    for (OdInt32 i = 0; i < n; ++i)
        persistentReactors.append(pFiler->rdSoftPointerId());
    if (!persistentReactors.isEmpty() || m_pExtras)
        extrasForUpdate().persistentReactors = persistentReactors;
    setExtensionDictionary(pFiler->rdHardOwnershipId());
    m_items = readItems(pFiler);
    setXDataItems(readItems(pFiler));
    return eOk;
}

void OdDbObject::writeSnapshot(OdDbDwgFiler* pFiler) const
{
    pFiler->wrBool(isErased());
    dwgOutFields(pFiler);
}

void OdDbObject::readSnapshot(OdDbDwgFiler* pFiler)
{
    const bool erased = pFiler->rdBool();
    dwgInFields(pFiler);
    if (m_pStub && erased != isErased())
    {
        m_pStub->setFlag(OdDbStub::kErased, erased);
        subErase(erased);
        forEachReactor(extras().reactors,
                       [this, erased](OdDbObjectReactor* r) { r->erased(this, erased); });
        m_pStub->database()->fireObjectErased(this, erased);
    }
}

void OdDbObject::applyPartialUndo(OdDbDwgFiler* pFiler, OdRxClass* pClass)
{
    if (pClass != OdDbObject::desc())
        throw OdError(eNotApplicable);
    const OdInt8 kind = pFiler->rdInt8();
    // Record the reverse first (the current state), then restore.
    m_undoRecordedThisOpen = false;
    assertWriteEnabled(true, true);
    if (kind == kAppended)
    {
        if (m_pStub && !isErased())
        {
            m_pStub->setFlag(OdDbStub::kErased, true);
            subErase(true);
            m_pStub->database()->fireObjectErased(this, true);
        }
        return;
    }
    readSnapshot(pFiler);
    forEachReactor(extras().reactors, [this](OdDbObjectReactor* r) { r->modifyUndone(this); });
}

// Copying

OdRxObjectPtr OdDbObject::clone() const
{
    OdRxObjectPtr copy = isA()->create();
    // An entity of a kind kept as read has no class of its own: its copy is one too.
    if (copy.isNull() && isA() == OdDbEntity::desc() && !extras().generatedDxfName.isEmpty())
        copy = dxfCreateGenericEntity();
    if (copy.isNull())
        throw OdError(eNotApplicable);
    copy->copyFrom(this);
    return copy;
}

void OdDbObject::copyFrom(const OdRxObject* pSource)
{
    const OdDbObject* src = static_cast<const OdDbObject*>(pSource);
    if (!pSource || !pSource->isKindOf(OdDbObject::desc()))
        throw OdError_NotThatKindOfClass();
    assertWriteEnabled();
    m_items = src->m_items;
    setXDataItems(src->extras().xdata);
    setGeneratedDxfName(src->extras().generatedDxfName);
}

OdSmartPtr<OdDbObject> OdDbObject::deepClone(OdDbIdMapping&, OdDbObject* pOwner, bool) const
{
    OdDbObjectPtr copy = OdDbObject::cast(clone().get());
    if (pOwner && pOwner->database())
        pOwner->database()->addOdDbObject(copy.get(), pOwner->objectId());
    forEachReactor(extras().reactors,
                   [this, &copy](OdDbObjectReactor* r) { r->copied(this, copy.get()); });
    return copy;
}

OdSmartPtr<OdDbObject> OdDbObject::wblockClone(OdDbIdMapping& idMap, OdDbObject* pOwner,
                                               bool bPrimary) const
{
    return deepClone(idMap, pOwner, bPrimary);
}

void OdDbObject::audit(OdDbAuditInfo* pAuditInfo)
{
    if (!pAuditInfo)
        return;
    // Owner and pointer items must name objects of this drawing.
    auto dangling = [this](const OdDbObjectId& id)
    { return !id.isNull() && (id.database() != database() || !id.isValid()); };
    int found = 0;
    int fixed = 0;
    if (dangling(m_ownerId))
    {
        ++found;
        pAuditInfo->printError(this, OdString(L"Owner ") + m_ownerId.getHandle().ascii(),
                               OdString(L"Invalid"), OdString(L"Cleared"));
        if (pAuditInfo->fixErrors())
        {
            m_ownerId = OdDbObjectId();
            ++fixed;
        }
    }
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        const OdDbDxfItem& item = m_items[i];
        if (item.kind() != OdDbDxfItem::kObjectId || !dangling(OdDbObjectId(item.id())))
            continue;
        ++found;
        OdString value;
        value.format(L"Pointer %d: %ls", item.code(),
                     OdDbObjectId(item.id()).getHandle().ascii().c_str());
        pAuditInfo->printError(this, value, OdString(L"Invalid"), OdString(L"Null"));
        if (pAuditInfo->fixErrors())
        {
            m_items.set(i, OdDbDxfItem(item.code(), static_cast<OdDbStub*>(nullptr)));
            ++fixed;
        }
    }
    if (found > 0)
        pAuditInfo->errorsFound(found);
    if (fixed > 0)
        pAuditInfo->errorsFixed(fixed);
}

// Field views

bool OdDbObject::sectionRange(const OdChar* marker, size_t& begin, size_t& end,
                              int occurrence) const
{
    begin = sectionStartIn(m_items, marker, marker ? sharedMarkerItem(marker) : nullptr, occurrence);
    if (begin == size_t(-1))
    {
        end = begin;
        return false;
    }
    end = m_items.visitFrom(begin, [](const OdDbDxfItem& item, bool) { return item.code() != 100; });
    return true;
}

void OdDbObject::appendSubclassMarker(const OdChar* marker)
{
    if (BareObjectConstruction::active())
        return;
    size_t b = 0;
    size_t e = 0;
    if (!sectionRange(marker, b, e))
        m_items.push_back(OdDbDxfItem(100, sharedSubclassMarker(marker)));
}

const OdDbDxfItem* OdDbObject::findField(const OdChar* marker, int code, int occurrence) const
{
    return findFieldIn(m_items, marker, marker ? sharedMarkerItem(marker) : nullptr, code, occurrence);
}

void OdDbObject::putField(const OdChar* marker, const OdDbDxfItem& item)
{
    size_t b = 0;
    size_t e = 0;
    if (!sectionRange(marker, b, e))
    {
        m_items.push_back(OdDbDxfItem(100, sharedSubclassMarker(marker)));
        m_items.push_back(item);
        return;
    }
    for (size_t i = b; i < e; ++i)
    {
        if (m_items[i].code() == 101)
        {
            e = i;
            break;
        }
        if (m_items[i].code() == item.code())
        {
            m_items.set(i, item);
            return;
        }
    }
    m_items.insert(m_items.begin() + long(e), item);
}

void OdDbObject::removeField(const OdChar* marker, int code)
{
    size_t b = 0;
    size_t e = 0;
    if (!sectionRange(marker, b, e))
        return;
    for (size_t i = b; i < e && m_items[i].code() != 101; ++i)
    {
        if (m_items[i].code() == code)
        {
            m_items.erase(m_items.begin() + long(i));
            return;
        }
    }
}

OdString OdDbObject::fieldString(const OdDbFieldDef& f) const
{
    const OdDbDxfItem* item = findFieldOf(m_items, f);
    return item ? item->text() : OdString(f.text ? f.text : L"");
}

OdInt64 OdDbObject::fieldInt(const OdDbFieldDef& f) const
{
    const OdDbDxfItem* item = findFieldOf(m_items, f);
    return item ? item->integer() : OdInt64(f.num[0]);
}

double OdDbObject::fieldReal(const OdDbFieldDef& f) const
{
    const OdDbDxfItem* item = findFieldOf(m_items, f);
    return item ? item->real() : f.num[0];
}

OdGePoint3d OdDbObject::fieldPoint(const OdDbFieldDef& f) const
{
    const OdDbDxfItem* item = findFieldOf(m_items, f);
    return item ? item->point() : OdGePoint3d(f.num[0], f.num[1], f.num[2]);
}

OdGePoint2d OdDbObject::fieldPoint2d(const OdDbFieldDef& f) const
{
    const OdGePoint3d p = fieldPoint(f);
    return OdGePoint2d(p.x, p.y);
}

OdGeVector3d OdDbObject::fieldVector(const OdDbFieldDef& f) const
{
    const OdDbDxfItem* item = findFieldOf(m_items, f);
    return item ? item->vector() : OdGeVector3d(f.num[0], f.num[1], f.num[2]);
}

OdDbObjectId OdDbObject::fieldId(const OdDbFieldDef& f) const
{
    const OdDbDxfItem* item = findFieldOf(m_items, f);
    return item ? OdDbObjectId(item->id()) : OdDbObjectId();
}

OdDbHandle OdDbObject::fieldHandle(const OdDbFieldDef& f) const
{
    const OdDbDxfItem* item = findFieldOf(m_items, f);
    return item ? item->handle() : OdDbHandle();
}

void OdDbObject::setFieldString(const OdDbFieldDef& f, const OdString& value)
{
    assertWriteEnabled();
    putField(f.marker, OdDbDxfItem(f.code, value));
}

void OdDbObject::setFieldInt(const OdDbFieldDef& f, OdInt64 value)
{
    assertWriteEnabled();
    putField(f.marker, OdDbDxfItem(f.code, value));
}

void OdDbObject::setFieldReal(const OdDbFieldDef& f, double value)
{
    assertWriteEnabled();
    putField(f.marker, OdDbDxfItem(f.code, value));
}

void OdDbObject::setFieldPoint(const OdDbFieldDef& f, const OdGePoint3d& value)
{
    assertWriteEnabled();
    putField(f.marker, OdDbDxfItem(f.code, value));
}

void OdDbObject::setFieldPoint2d(const OdDbFieldDef& f, const OdGePoint2d& value)
{
    assertWriteEnabled();
    putField(f.marker, OdDbDxfItem(f.code, value));
}

void OdDbObject::setFieldVector(const OdDbFieldDef& f, const OdGeVector3d& value)
{
    assertWriteEnabled();
    putField(f.marker, OdDbDxfItem(f.code, value));
}

void OdDbObject::setFieldId(const OdDbFieldDef& f, const OdDbObjectId& value)
{
    assertWriteEnabled();
    putField(f.marker, OdDbDxfItem(f.code, static_cast<OdDbStub*>(value)));
}

void OdDbObject::setFieldHandle(const OdDbFieldDef& f, const OdDbHandle& value)
{
    assertWriteEnabled();
    putField(f.marker, OdDbDxfItem(f.code, value));
}

OdUInt32 OdDbObject::subSetAttributes(OdGiDrawableTraits*) const
{
    return kDrawableNone;
}

bool OdDbObject::subWorldDraw(OdGiWorldDraw*) const
{
    return true;
}

void OdDbObject::subViewportDraw(OdGiViewportDraw*) const {}
