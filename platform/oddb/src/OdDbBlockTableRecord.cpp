#include <OdDb/OdDbBlockTableRecord.h>

#include "OdDbDatabaseImpl.h"

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDwgFiler.h>
#include <OdDb/OdDbLayout.h>
#include <OdRoot/OdError.h>

#include <algorithm>

ODDB_DEFINE_MEMBERS(OdDbBlockTableRecord, OdDbSymbolTableRecord, L"BLOCK_RECORD")
ODDB_RXIMPL_DEFINE_MEMBERS(OdDbObjectIterator, OdRxObject)

namespace
{
const OdDbFieldDef kLayout{OdDbBlockTableRecord::kMarker, 340, 0};
const OdChar* const kBegin = L"AcDbBlockBegin";
const OdDbFieldDef kBlockTableRecordFlags{kBegin, 70, 0};
const OdDbFieldDef kBlockTableRecordOrigin{kBegin, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kBlockTableRecordPath{kBegin, 1, L""};
const OdDbFieldDef kComments{kBegin, 4, L""};
} // namespace

const OdString& OdDbBlockTableRecord::modelSpaceStr()
{
    static const OdString s(L"*Model_Space");
    return s;
}

const OdString& OdDbBlockTableRecord::paperSpaceStr()
{
    static const OdString s(L"*Paper_Space");
    return s;
}

OdDbBlockTableRecord::OdDbBlockTableRecord()
{
    appendSubclassMarker(kMarker);
}

OdDbObjectId OdDbBlockTableRecord::appendOdDbEntity(OdDbEntity* pEntity)
{
    if (!pEntity)
        throw OdError(eInvalidInput);
    if (!database())
        throw OdError(eNotApplicable);
    // The block gains an entity: it counts as modified, so its drawing does too.
    {
        OdDbDatabaseImpl& impl = *database()->impl();
        OdDbStub* const previous = impl.appendingTo;
        impl.appendingTo = static_cast<OdDbStub*>(objectId());
        struct Restore
        {
            OdDbStub*& target;
            OdDbStub* value;
            ~Restore() { target = value; }
        } restore{impl.appendingTo, previous};
        assertWriteEnabled(false, true);
    }
    OdDbObjectId id = pEntity->objectId();
    if (id.isNull())
        id = database()->addOdDbObject(pEntity, objectId());
    else
        pEntity->setOwnerId(objectId());
    m_entities.push_back(id);
    return id;
}

void OdDbBlockTableRecord::attachEntityId(const OdDbObjectId& id)
{
    m_entities.push_back(id);
}

void OdDbBlockTableRecord::detachEntityId(const OdDbObjectId& id)
{
    m_entities.erase(std::remove(m_entities.begin(), m_entities.end(), id), m_entities.end());
}

OdDbObjectIteratorPtr OdDbBlockTableRecord::newIterator(bool atBeginning, bool skipErased,
                                                        bool sorted) const
{
    std::vector<OdDbObjectId> ids = m_entities;
    if (sorted)
        std::stable_sort(ids.begin(), ids.end());
    OdDbObjectIteratorPtr it = OdDbObjectIterator::createObject();
    it->setIds(std::move(ids), atBeginning);
    it->start(atBeginning, skipErased);
    return it;
}

OdDbObjectPtr OdDbBlockTableRecord::openBlockBegin(OdDb::OpenMode mode) const
{
    return m_blockBegin.openObject(mode);
}

OdDbObjectPtr OdDbBlockTableRecord::openBlockEnd(OdDb::OpenMode mode) const
{
    return m_blockEnd.openObject(mode);
}

OdDbObjectId OdDbBlockTableRecord::getLayoutId() const
{
    return fieldId(kLayout);
}

void OdDbBlockTableRecord::setLayoutId(const OdDbObjectId& id)
{
    setFieldId(kLayout, id);
}

bool OdDbBlockTableRecord::isLayout() const
{
    return !getLayoutId().isNull();
}

bool OdDbBlockTableRecord::isAnonymous() const
{
    const OdString name = getName();
    if (name.getLength() > 0 && name[0] == L'*')
        return !isLayout() && name.iCompare(modelSpaceStr()) != 0 &&
               name.left(paperSpaceStr().getLength()).iCompare(paperSpaceStr()) != 0;
    OdDbObjectPtr begin = openBlockBegin();
    return !begin.isNull() && (begin->fieldInt(kBlockTableRecordFlags) & 1) != 0;
}

bool OdDbBlockTableRecord::hasAttributeDefinitions() const
{
    for (const OdDbObjectId& id : m_entities)
    {
        OdDbObjectPtr obj = id.openObject();
        if (!obj.isNull() && obj->dxfTypeName() == L"ATTDEF")
            return true;
    }
    return false;
}

bool OdDbBlockTableRecord::isFromExternalReference() const
{
    OdDbObjectPtr begin = openBlockBegin();
    return !begin.isNull() && (begin->fieldInt(kBlockTableRecordFlags) & 4) != 0;
}

bool OdDbBlockTableRecord::isFromOverlayReference() const
{
    OdDbObjectPtr begin = openBlockBegin();
    return !begin.isNull() && (begin->fieldInt(kBlockTableRecordFlags) & 8) != 0;
}

OdString OdDbBlockTableRecord::comments() const
{
    OdDbObjectPtr begin = openBlockBegin();
    return begin.isNull() ? OdString() : begin->fieldString(kComments);
}

OdGePoint3d OdDbBlockTableRecord::origin() const
{
    OdDbObjectPtr begin = openBlockBegin();
    return begin.isNull() ? OdGePoint3d() : begin->fieldPoint(kBlockTableRecordOrigin);
}

void OdDbBlockTableRecord::setOrigin(const OdGePoint3d& origin)
{
    OdDbObjectPtr begin = m_blockBegin.openObject(OdDb::kForWrite);
    if (begin.isNull())
        throw OdError(eNotApplicable);
    begin->setFieldPoint(kBlockTableRecordOrigin, origin);
}

OdString OdDbBlockTableRecord::pathName() const
{
    OdDbObjectPtr begin = openBlockBegin();
    return begin.isNull() ? OdString() : begin->fieldString(kBlockTableRecordPath);
}

void OdDbBlockTableRecord::setPathName(const OdString& path)
{
    OdDbObjectPtr begin = m_blockBegin.openObject(OdDb::kForWrite);
    if (begin.isNull())
        throw OdError(eNotApplicable);
    begin->setFieldString(kBlockTableRecordPath, path);
}

OdDbDatabase* OdDbBlockTableRecord::xrefDatabase(bool) const
{
    return static_cast<OdDbDatabase*>(m_xrefDb.get());
}

void OdDbBlockTableRecord::setXrefDatabase(OdDbDatabase* pDb)
{
    m_xrefDb = pDb;
}

void OdDbBlockTableRecord::setName(const OdString& name)
{
    OdDbSymbolTableRecord::setName(name);
    // The BLOCK entity repeats the name (2 and 3).
    OdDbObjectPtr begin = m_blockBegin.openObject(OdDb::kForWrite);
    if (!begin.isNull())
    {
        begin->setFieldString(OdDbFieldDef(kBegin, 2, L""), name);
        if (begin->findField(kBegin, 3))
            begin->setFieldString(OdDbFieldDef(kBegin, 3, L""), name);
    }
}

void OdDbBlockTableRecord::subErase(bool erasing)
{
    // The BLOCK and ENDBLK go and come back with the block, so that nothing they
    // name (a layer, the block's own name) looks used by an erased block.
    std::vector<OdDbObjectId> owned = m_entities;
    for (const OdDbObjectId& id : {m_blockBegin, m_blockEnd})
        if (!id.isNull())
            owned.push_back(id);
    for (const OdDbObjectId& id : owned)
    {
        OdDbObjectPtr obj = id.openObject(OdDb::kForWrite, true);
        if (!obj.isNull())
            obj->erase(erasing);
    }
}

void OdDbBlockTableRecord::dwgOutFields(OdDbDwgFiler* pFiler) const
{
    OdDbSymbolTableRecord::dwgOutFields(pFiler);
    pFiler->wrHardOwnershipId(m_blockBegin);
    pFiler->wrHardOwnershipId(m_blockEnd);
    pFiler->wrInt32(OdInt32(m_entities.size()));
    for (const OdDbObjectId& id : m_entities)
        pFiler->wrHardOwnershipId(id);
}

OdResult OdDbBlockTableRecord::dwgInFields(OdDbDwgFiler* pFiler)
{
    OdDbSymbolTableRecord::dwgInFields(pFiler);
    m_blockBegin = pFiler->rdHardOwnershipId();
    m_blockEnd = pFiler->rdHardOwnershipId();
    const OdInt32 n = pFiler->rdInt32();
    m_entities.clear();
    for (OdInt32 i = 0; i < n; ++i)
        m_entities.push_back(pFiler->rdHardOwnershipId());
    return eOk;
}

// Iterator

void OdDbObjectIterator::setIds(std::vector<OdDbObjectId> ids, bool atBeginning)
{
    m_ids = std::move(ids);
    m_index = atBeginning ? 0 : long(m_ids.size()) - 1;
}

void OdDbObjectIterator::start(bool atBeginning, bool skipErased)
{
    m_index = atBeginning ? 0 : long(m_ids.size()) - 1;
    skip(atBeginning, skipErased);
}

bool OdDbObjectIterator::done() const
{
    return m_index < 0 || m_index >= long(m_ids.size());
}

void OdDbObjectIterator::skip(bool forward, bool skipErased)
{
    while (skipErased && !done() && m_ids[size_t(m_index)].isErased())
        m_index += forward ? 1 : -1;
}

void OdDbObjectIterator::step(bool forward, bool skipErased)
{
    if (done())
        return;
    m_index += forward ? 1 : -1;
    skip(forward, skipErased);
}

OdDbObjectId OdDbObjectIterator::objectId() const
{
    return done() ? OdDbObjectId() : m_ids[size_t(m_index)];
}

OdDbEntityPtr OdDbObjectIterator::entity(OdDb::OpenMode mode, bool openErased)
{
    OdDbObjectPtr object = objectId().openObject(mode, openErased);
    if (object.isNull())
        return OdDbEntityPtr();
    // A block holds entities of a few classes: each is cast once, and the objects of a
    // class that cast to themselves are handed on without a cast of their own.
    const OdRxClass* type = object->isA();
    for (int i = 0; i < m_entityClassCount; ++i)
        if (m_entityClasses[i] == type)
            return OdDbEntityPtr(static_cast<OdDbEntity*>(object.detach()), kOdRxObjAttach);
    OdDbEntityPtr entity = OdDbEntity::cast(object.get());
    if (!entity.isNull() && entity.get() == object.get() && m_entityClassCount < kKeptClasses)
        m_entityClasses[m_entityClassCount++] = type;
    return entity;
}

bool OdDbObjectIterator::seek(const OdDbObjectId& id)
{
    for (size_t i = 0; i < m_ids.size(); ++i)
    {
        if (m_ids[i] == id)
        {
            m_index = long(i);
            return true;
        }
    }
    return false;
}
