#include "DxfFileWriter.h"

#include "DxfTextWriter.h"

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbStub.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdRoot/OdCharMapper.h>

#include <algorithm>

namespace
{

const struct
{
    int version;
    const OdChar* acadVer;
} kVersions[] = {
    {16, L"AC1009"}, {19, L"AC1012"}, {21, L"AC1014"}, {23, L"AC1015"}, {25, L"AC1018"},
    {27, L"AC1021"}, {29, L"AC1024"}, {31, L"AC1027"}, {33, L"AC1032"},
};

const std::vector<OdDbObjectId> kNoChildren;

// Groups the oldest format does not know: subclass markers, application groups,
// owners and other handle references.
bool droppedInLegacy(int code)
{
    return code == 100 || code == 102 || (code >= 330 && code <= 369) ||
           (code >= 390 && code <= 399);
}

// Header variables the oldest format lacks: the sub-unit factors and suffixes of
// dimensions came long after it.
bool headerVarLacksInLegacy(const OdString& name)
{
    static const OdChar* const kNames[] = {L"$DIMMZF", L"$DIMMZS", L"$DIMALTMZF", L"$DIMALTMZS"};
    for (const OdChar* known : kNames)
        if (name.iCompare(known) == 0)
            return true;
    return false;
}

} // namespace

DxfFileWriter::DxfFileWriter(OdDbDatabase* pDb, OdStreamBuf* pStream, int version, int precision)
    : m_pDb(pDb), m_version(version)
{
    OdCodePageId codepage = CP_ANSI_1252;
    if (const OdDbDxfItems* pItems = pDb->headerVar(L"$DWGCODEPAGE"))
        if (!pItems->empty())
        {
            OdCodePageId id = CP_UNDEFINED;
            if (OdCharMapper::codepageDescToId(pItems->front().text(), id) == eOk)
                codepage = id;
        }
    m_pText = std::make_unique<DxfTextWriter>(pStream, version, codepage, precision);
}

DxfFileWriter::~DxfFileWriter() = default;

const OdChar* DxfFileWriter::acadVerOf(int version)
{
    const OdChar* name = kVersions[0].acadVer;
    for (const auto& v : kVersions)
        if (version >= v.version)
            name = v.acadVer;
    return name;
}

void DxfFileWriter::write()
{
    collect();
    writeHeader();
    if (!isLegacy())
        writeKept(true);
    writeTables();
    writeBlocks();
    writeEntities();
    if (!isLegacy())
        writeObjects();
    writeKept(false);
    m_pText->writeRaw(0, "EOF");
    m_pText->flush();
}

void DxfFileWriter::collect()
{
    for (const OdDbObjectId& id : m_pDb->allObjectIds())
    {
        if (id.isErased())
            continue;
        OdDbObjectPtr pObject = id.openObject(OdDb::kForRead);
        if (pObject.isNull())
            continue;
        const OdDbObjectId owner = pObject->ownerId();
        if (!owner.isNull() && owner != m_pDb->objectId())
            m_children[owner].push_back(id);
    }
}

const std::vector<OdDbObjectId>& DxfFileWriter::childrenOf(const OdDbObjectId& id) const
{
    const auto it = m_children.find(id);
    return it == m_children.end() ? kNoChildren : it->second;
}

void DxfFileWriter::writeHeader()
{
    m_pText->writeRaw(0, "SECTION");
    m_pText->writeRaw(2, "HEADER");
    m_pText->writeRaw(9, "$ACADVER");
    m_pText->writeString(1, acadVerOf(m_version));
    bool seedWritten = false;
    for (const OdString& rawName : m_pDb->headerVarNames())
    {
        OdString name = rawName;
        if (name.isEmpty() || name[0] != L'$')
            name = OdString(L"$") + name;
        if (name.iCompare(L"$ACADVER") == 0 || name.iCompare(L"$HANDSEED") == 0)
            continue;
        if (isLegacy() && headerVarLacksInLegacy(name))
            continue;
        const OdDbDxfItems* pItems = m_pDb->headerVar(name);
        if (!pItems)
            continue;
        m_pText->writeString(9, name);
        for (const OdDbDxfItem& item : *pItems)
            writeItem(item);
        if (!seedWritten && name.iCompare(L"$DWGCODEPAGE") == 0)
        {
            m_pText->writeRaw(9, "$HANDSEED");
            m_pText->writeHandle(5, OdUInt64(m_pDb->handseed()));
            seedWritten = true;
        }
    }
    if (!seedWritten)
    {
        m_pText->writeRaw(9, "$HANDSEED");
        m_pText->writeHandle(5, OdUInt64(m_pDb->handseed()));
    }
    m_pText->writeRaw(0, "ENDSEC");
}

void DxfFileWriter::writeKept(bool classes)
{
    for (const auto& [name, items] : m_pDb->dxfKeptSections())
    {
        if ((name == L"CLASSES") != classes)
            continue;
        m_pText->writeRaw(0, "SECTION");
        m_pText->writeString(2, name);
        for (const OdDbDxfItem& item : items)
            writeItem(item);
        m_pText->writeRaw(0, "ENDSEC");
    }
}

void DxfFileWriter::writeTables()
{
    m_pText->writeRaw(0, "SECTION");
    m_pText->writeRaw(2, "TABLES");
    const OdDbObjectId tables[] = {
        m_pDb->getViewportTableId(),  m_pDb->getLinetypeTableId(), m_pDb->getLayerTableId(),
        m_pDb->getTextStyleTableId(), m_pDb->getViewTableId(),     m_pDb->getUCSTableId(),
        m_pDb->getRegAppTableId(),    m_pDb->getDimStyleTableId(), m_pDb->getBlockTableId(),
    };
    for (const OdDbObjectId& tableId : tables)
    {
        // Block records came with the format after the oldest.
        if (tableId.isNull() || (isLegacy() && tableId == m_pDb->getBlockTableId()))
            continue;
        OdDbSymbolTablePtr pTable = OdDbSymbolTable::cast(tableId.openObject().get());
        if (pTable.isNull())
            continue;
        writeObject(tableId);
        for (const OdDbObjectId& record : pTable->recordIds())
            if (!record.isErased())
                writeObject(record);
        m_pText->writeRaw(0, "ENDTAB");
    }
    m_pText->writeRaw(0, "ENDSEC");
}

void DxfFileWriter::writeBlocks()
{
    m_pText->writeRaw(0, "SECTION");
    m_pText->writeRaw(2, "BLOCKS");
    const OdDbObjectId modelSpace = m_pDb->getModelSpaceId();
    const OdDbObjectId paperSpace = m_pDb->getPaperSpaceId();
    OdDbSymbolTablePtr pBlocks = OdDbSymbolTable::cast(m_pDb->getBlockTableId().openObject().get());
    if (!pBlocks.isNull())
        for (const OdDbObjectId& btr : pBlocks->recordIds())
        {
            OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(btr.openObject().get());
            if (pBlock.isNull() || pBlock->blockBeginId().isNull())
                continue;
            writeObject(pBlock->blockBeginId());
            // The entities of model space and of the current paper space go to ENTITIES.
            if (btr != modelSpace && btr != paperSpace)
                for (const OdDbObjectId& entity : pBlock->entityIds())
                    if (!entity.isErased())
                        writeWithSubEntities(entity);
            if (!pBlock->blockEndId().isNull())
                writeObject(pBlock->blockEndId());
            else
                m_pText->writeRaw(0, "ENDBLK");
        }
    m_pText->writeRaw(0, "ENDSEC");
}

void DxfFileWriter::writeEntities()
{
    m_pText->writeRaw(0, "SECTION");
    m_pText->writeRaw(2, "ENTITIES");
    for (const OdDbObjectId& space : {m_pDb->getModelSpaceId(), m_pDb->getPaperSpaceId()})
    {
        OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(space.openObject().get());
        if (pBlock.isNull())
            continue;
        for (const OdDbObjectId& entity : pBlock->entityIds())
            if (!entity.isErased())
                writeWithSubEntities(entity);
    }
    m_pText->writeRaw(0, "ENDSEC");
}

void DxfFileWriter::writeWithSubEntities(const OdDbObjectId& id)
{
    writeObject(id);
    // Vertices or attributes, then the sequence end that closes them.
    OdDbObjectId sequenceEnd;
    for (const OdDbObjectId& sub : childrenOf(id))
    {
        OdDbObjectPtr pSub = sub.openObject();
        if (!pSub->isKindOf(OdDbEntity::desc()))
            continue;
        if (pSub->dxfTypeName() == L"SEQEND")
            sequenceEnd = sub;
        else
            writeObject(sub);
    }
    if (!sequenceEnd.isNull())
        writeObject(sequenceEnd);
}

void DxfFileWriter::writeObjects()
{
    m_pText->writeRaw(0, "SECTION");
    m_pText->writeRaw(2, "OBJECTS");
    // Every object that is neither table, record nor entity, the named-objects
    // dictionary first, then in handle order. Tables and records belong to TABLES
    // alone, also those a damaged drawing left outside the standard tables.
    std::vector<OdDbObjectId> objects;
    const OdDbObjectId nod = m_pDb->getNamedObjectsDictionaryId();
    if (!nod.isNull() && !nod.isErased())
        objects.push_back(nod);
    for (const OdDbObjectId& id : m_pDb->allObjectIds())
    {
        if (id.isErased() || id == nod)
            continue;
        OdDbObjectPtr pObject = id.openObject();
        if (pObject.isNull() || pObject->isKindOf(OdDbEntity::desc()) ||
            pObject->isKindOf(OdDbSymbolTable::desc()) ||
            pObject->isKindOf(OdDbSymbolTableRecord::desc()))
            continue;
        const OdString type = pObject->dxfTypeName();
        if (type != L"BLOCK" && type != L"ENDBLK")
            objects.push_back(id);
    }
    for (const OdDbObjectId& id : objects)
        writeObject(id);
    m_pText->writeRaw(0, "ENDSEC");
}

void DxfFileWriter::writeId(int code, const OdDbObjectId& id)
{
    m_pText->writeHandle(code, id.isNull() ? 0 : OdUInt64(id.getHandle()));
}

void DxfFileWriter::writeObject(const OdDbObjectId& id)
{
    OdDbObjectPtr pObject = id.openObject(OdDb::kForRead, true);
    if (pObject.isNull())
        return;
    const OdString type = pObject->dxfTypeName();
    m_pText->writeString(0, type);
    const OdDbDxfItems& items = pObject->items();
    size_t first = 0;
    // A table names itself before its handle.
    if (OdDbSymbolTable* pTable = OdDbSymbolTable::cast(pObject.get()).get())
    {
        m_pText->writeString(2, pTable->tableName());
        if (!items.empty() && items.front().code() == 2)
            first = 1;
    }
    m_pText->writeHandle(type == L"DIMSTYLE" ? 105 : 5, OdUInt64(pObject->getDbHandle()));
    if (!isLegacy())
    {
        const OdDbObjectIdArray reactors = pObject->getPersistentReactors();
        if (!reactors.isEmpty())
        {
            m_pText->writeRaw(102, "{ACAD_REACTORS");
            for (const OdDbObjectId& reactor : reactors)
                writeId(330, reactor);
            m_pText->writeRaw(102, "}");
        }
        if (!pObject->extensionDictionary().isNull())
        {
            m_pText->writeRaw(102, "{ACAD_XDICTIONARY");
            writeId(360, pObject->extensionDictionary());
            m_pText->writeRaw(102, "}");
        }
        writeId(330, pObject->ownerId());
    }
    for (size_t i = first; i < items.size(); ++i)
    {
        if (isLegacy() && droppedInLegacy(items[i].code()))
            continue;
        writeItem(items[i]);
    }
    for (const OdDbDxfItem& item : pObject->xDataItems())
        writeItem(item);
}

void DxfFileWriter::writeItem(const OdDbDxfItem& item)
{
    const int code = item.code();
    switch (item.kind())
    {
    case OdDbDxfItem::kInteger:
        m_pText->writeInt(code, item.integer());
        break;
    case OdDbDxfItem::kReal:
        m_pText->writeDouble(code, item.real());
        break;
    case OdDbDxfItem::kPoint:
        m_pText->writePoint(code, item.coords()[0], item.coords()[1], item.coords()[2],
                            item.is2d() ? 2 : 3);
        break;
    case OdDbDxfItem::kHandle:
        m_pText->writeHandle(code, OdUInt64(item.handle()));
        break;
    case OdDbDxfItem::kObjectId:
        writeId(code, OdDbObjectId(item.id()));
        break;
    case OdDbDxfItem::kBinary:
    {
        static const char kHex[] = "0123456789ABCDEF";
        std::string hex;
        const OdDbBinaryChunk& data = item.binary();
        hex.reserve(data.size() * 2);
        for (OdUInt32 i = 0; i < data.size(); ++i)
        {
            hex += kHex[data[i] >> 4];
            hex += kHex[data[i] & 0xF];
        }
        m_pText->writeRaw(code, hex.c_str());
        break;
    }
    default:
        m_pText->writeString(code, item.text());
        break;
    }
}
