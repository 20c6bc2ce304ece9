#include "DxfFileWriter.h"

#include "DxfTextWriter.h"
#include "OdDbHeaderVarConv.h"
#include "GeoExtentsHook.h"

#include <OdDb/OdDbBlockBegin.h>
#include <OdDb/OdDbBlockEnd.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbPolyline.h>
#include <OdDb/OdDbStub.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbVertexOwner.h>
#include <OdGe/OdGeExtents3d.h>
#include <OdRoot/OdCharMapper.h>

#include <OdDb/OdDbHostAppProgressMeter.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace
{

const struct
{
    int version;
    const OdChar* acadVer;
} kDxfFileWriterVersions[] = {
    {16, L"AC1009"}, {19, L"AC1012"}, {21, L"AC1014"}, {23, L"AC1015"}, {25, L"AC1018"},
    {27, L"AC1021"}, {29, L"AC1024"}, {31, L"AC1027"}, {33, L"AC1032"},
};

const std::vector<OdDbObjectId> kNoChildren;

// Object kinds that came after the fixed set of the format: a reader learns them from
// the CLASSES section (DXF name, class name, application, proxy flags, entity or not).
struct ClassRecord
{
    const OdChar* dxfName;
    const OdChar* className;
    const OdChar* application;
    int proxyFlags;
    bool entity;
};
const ClassRecord kClassRecords[] = {
    {L"ACDBDICTIONARYWDFLT", L"AcDbDictionaryWithDefault", L"ObjectDBX Classes", 0, false},
    {L"ACDBPLACEHOLDER", L"AcDbPlaceHolder", L"ObjectDBX Classes", 0, false},
    {L"LAYOUT", L"AcDbLayout", L"ObjectDBX Classes", 0, false},
    {L"DICTIONARYVAR", L"AcDbDictionaryVar", L"ObjectDBX Classes", 0, false},
    {L"TABLESTYLE", L"AcDbTableStyle", L"ObjectDBX Classes", 4095, false},
    {L"SORTENTSTABLE", L"AcDbSortentsTable", L"ObjectDBX Classes", 0, false},
    {L"IMAGE", L"AcDbRasterImage", L"ISM", 2175, true},
    {L"IMAGEDEF", L"AcDbRasterImageDef", L"ISM", 0, false},
    {L"IMAGEDEF_REACTOR", L"AcDbRasterImageDefReactor", L"ISM", 1, false},
    {L"RASTERVARIABLES", L"AcDbRasterVariables", L"ISM", 0, false},
};

// Groups the oldest format does not know: subclass markers, application groups,
// owners and other handle references.
bool droppedInLegacy(int code)
{
    return code == 100 || code == 102 || (code >= 330 && code <= 369) ||
           (code >= 390 && code <= 399);
}

// Entity groups of the oldest format that a polyline's vertices and end repeat:
// line type, layer, colour, paper space.
bool sharedLegacyEntityCode(int code)
{
    return code == 6 || code == 8 || code == 62 || code == 67;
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
    const OdChar* name = kDxfFileWriterVersions[0].acadVer;
    for (const auto& v : kDxfFileWriterVersions)
        if (version >= v.version)
            name = v.acadVer;
    return name;
}

void DxfFileWriter::setProgressMeter(OdDbHostAppProgressMeter* pMeter)
{
    m_pMeter = pMeter;
    if (m_pMeter)
        m_pMeter->setLimit(100);
}

void DxfFileWriter::advanceMeter(size_t written)
{
    while (m_steps < 100 && written >= m_nextStepAt)
    {
        m_pMeter->meterProgress();
        ++m_steps;
        m_nextStepAt = m_total * size_t(m_steps + 1) / 100 + 1;
    }
}

void DxfFileWriter::write()
{
    collect();
    m_nextStepAt = m_total / 100 + 1;
    writeHeader();
    if (!isLegacy())
        writeClasses();
    writeTables();
    writeBlocks();
    writeEntities();
    if (!isLegacy())
        writeObjects();
    writeKept();
    writePreview();
    m_pText->writeRaw(0, "EOF");
    m_pText->flush();
    // Objects that nothing writes (erased on the way, or outside every section)
    // leave the count short; the file is done all the same.
    if (m_pMeter)
        advanceMeter(std::numeric_limits<size_t>::max());
}

void DxfFileWriter::collect()
{
    const OdDbObjectId modelSpace = m_pDb->getModelSpaceId();
    const OdDbObjectId paperSpace = m_pDb->getPaperSpaceId();
    // The header's extents are the library's own boxes: the application's measure
    // goes through its kernel curves and keeps a box per object in its cache, which for
    // a whole drawing costs more than the rest of the save and is not asked for again.
    const oddbgeo::HookReentryGuard ownExtents;
    for (const OdDbObjectId& id : m_pDb->allObjectIds())
    {
        if (id.isErased())
            continue;
        OdDbObjectPtr pObject = id.openObject(OdDb::kForRead);
        if (pObject.isNull())
            continue;
        ++m_total;
        const OdDbObjectId owner = pObject->ownerId();
        // The extents of model and paper space go into the header.
        if (!owner.isNull() && (owner == modelSpace || owner == paperSpace))
            if (const OdDbEntity* pEntity = OdDbEntity::cast(pObject.get()).get())
            {
                OdGeExtents3d extents;
                if (pEntity->getGeomExtents(extents) == eOk && extents.isValidExtents())
                    (owner == modelSpace ? m_modelExtents : m_paperExtents).addExt(extents);
            }
        if (!owner.isNull() && owner != m_pDb->objectId())
            m_children[owner].push_back(id);
        ++m_instances[pObject->dxfTypeName()];
        // Each vertex and the end of a light-weight polyline become entities of their
        // own in the oldest format.
        if (isLegacy())
        {
            if (OdDbPolyline* pLine = OdDbPolyline::cast(pObject.get()).get())
                m_legacyHandles += pLine->numVerts() + 1;
            else if (const OdDbEntity* pEntity = OdDbEntity::cast(pObject.get()).get())
                collectLegacyForm(id, pEntity);
        }
    }
    m_nextHandle = OdUInt64(m_pDb->handseed());
    for (const auto& [type, counts] : m_legacyCounts)
    {
        OdString note;
        if (counts.first > 0)
        {
            note.format(L"%d %ls written as the R12 entities that draw them", counts.first,
                        type.c_str());
            m_notes.push_back(note);
        }
        if (counts.second > 0)
        {
            note.format(L"%d %ls left out: R12 has no entity of this kind", counts.second,
                        type.c_str());
            m_notes.push_back(note);
        }
    }
}

void DxfFileWriter::collectLegacyForm(const OdDbObjectId& id, const OdDbEntity* pEntity)
{
    const OdString type = pEntity->dxfTypeName();
    if (dxfLegacyViewportNeedsForm(pEntity))
    {
        // The same kind in the form of the format: nothing to tell.
        std::vector<DxfLegacyEntity>& forms = m_legacyForms[id];
        dxfLegacyForm(pEntity, forms);
        m_legacyHandles += forms.size();
        return;
    }
    if (dxfLegacyHasType(type))
        return;
    std::vector<DxfLegacyEntity>& forms = m_legacyForms[id];
    auto& counts = m_legacyCounts[type];
    if (dxfLegacyForm(pEntity, forms))
        ++counts.first;
    else
        ++counts.second;
    m_legacyHandles += forms.size();
}

const OdGeExtents3d* DxfFileWriter::extentsOf(const OdString& name) const
{
    const OdGeExtents3d* pExtents = nullptr;
    if (name.iCompare(L"$EXTMIN") == 0 || name.iCompare(L"$EXTMAX") == 0)
        pExtents = &m_modelExtents;
    else if (name.iCompare(L"$PEXTMIN") == 0 || name.iCompare(L"$PEXTMAX") == 0)
        pExtents = &m_paperExtents;
    if (pExtents == nullptr || !pExtents->isValidExtents())
        return nullptr;
    // Entities with coordinates beyond any number a file can give have no extents
    // worth writing; the stored values stay.
    const OdGePoint3d& low = pExtents->minPoint();
    const OdGePoint3d& high = pExtents->maxPoint();
    for (const double c : {low.x, low.y, low.z, high.x, high.y, high.z})
        if (!std::isfinite(c))
            return nullptr;
    return pExtents;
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
        // A drawing with entities has extents: the stored ones may be the empty
        // defaults (1e20 and -1e20) or older than the last edit.
        if (const OdGeExtents3d* pExtents = extentsOf(name))
        {
            const OdGePoint3d corner =
                name.right(3).iCompare(L"MIN") == 0 ? pExtents->minPoint() : pExtents->maxPoint();
            m_pText->writePoint(10, corner.x, corner.y, corner.z);
            continue;
        }
        for (const OdDbDxfItem& item : *pItems)
            writeItem(item.code() == 62 && item.kind() == OdDbDxfItem::kInteger
                          ? OdDbDxfItem(62, oddb::hvColorIndexForFile(item.integer()))
                          : item);
        if (!seedWritten && name.iCompare(L"$DWGCODEPAGE") == 0)
        {
            m_pText->writeRaw(9, "$HANDSEED");
            m_pText->writeHandle(5, m_nextHandle + m_legacyHandles);
            seedWritten = true;
        }
    }
    if (!seedWritten)
    {
        m_pText->writeRaw(9, "$HANDSEED");
        m_pText->writeHandle(5, m_nextHandle + m_legacyHandles);
    }
    m_pText->writeRaw(0, "ENDSEC");
}

void DxfFileWriter::writeClasses()
{
    // The section read from the file is written back as it was; the kinds the drawing
    // has gained since (or all of them, for a drawing made here) follow it.
    const OdDbDxfItems* kept = nullptr;
    for (const auto& [name, items] : m_pDb->dxfKeptSections())
        if (name == L"CLASSES")
            kept = &items;
    std::vector<OdString> known;
    if (kept != nullptr)
        for (size_t i = 0; i + 1 < kept->size(); ++i)
            if ((*kept)[i].code() == 0 && (*kept)[i + 1].code() == 1)
                known.push_back((*kept)[i + 1].text());
    const auto isKnown = [&known](const OdChar* dxfName)
    {
        return std::any_of(known.begin(), known.end(),
                           [dxfName](const OdString& name) { return name.iCompare(dxfName) == 0; });
    };
    std::vector<const ClassRecord*> added;
    for (const auto& record : kClassRecords)
    {
        const auto count = m_instances.find(OdString(record.dxfName));
        if (count != m_instances.end() && !isKnown(record.dxfName))
            added.push_back(&record);
    }
    if (kept == nullptr && added.empty())
        return;
    m_pText->writeRaw(0, "SECTION");
    m_pText->writeRaw(2, "CLASSES");
    if (kept != nullptr)
        for (const OdDbDxfItem& item : *kept)
            writeItem(item);
    for (const ClassRecord* record : added)
    {
        m_pText->writeRaw(0, "CLASS");
        m_pText->writeString(1, record->dxfName);
        m_pText->writeString(2, record->className);
        m_pText->writeString(3, record->application);
        m_pText->writeInt(90, record->proxyFlags);
        // The instance count came with the 2004 release.
        if (m_version >= 25)
            m_pText->writeInt(91, m_instances[OdString(record->dxfName)]);
        m_pText->writeInt(280, 0);
        m_pText->writeInt(281, record->entity ? 1 : 0);
    }
    m_pText->writeRaw(0, "ENDSEC");
}

void DxfFileWriter::writeKept()
{
    for (const auto& [name, items] : m_pDb->dxfKeptSections())
    {
        if (name == L"CLASSES" || (hasNewPreview() && name == L"THUMBNAILIMAGE"))
            continue;
        m_pText->writeRaw(0, "SECTION");
        m_pText->writeString(2, name);
        for (const OdDbDxfItem& item : items)
            writeItem(item);
        m_pText->writeRaw(0, "ENDSEC");
    }
}

void DxfFileWriter::writePreview()
{
    if (!hasNewPreview())
        return;
    // 127 bytes, 254 hexadecimal digits, a line.
    constexpr size_t kBytesPerLine = 127;
    static const char kDigits[] = "0123456789ABCDEF";
    m_pText->writeRaw(0, "SECTION");
    m_pText->writeRaw(2, "THUMBNAILIMAGE");
    m_pText->writeInt(90, OdInt64(m_preview.size()));
    for (size_t start = 0; start < m_preview.size(); start += kBytesPerLine)
    {
        const size_t end = std::min(m_preview.size(), start + kBytesPerLine);
        std::string hex;
        hex.reserve(2 * (end - start));
        for (size_t i = start; i < end; ++i)
        {
            hex.push_back(kDigits[m_preview[i] >> 4]);
            hex.push_back(kDigits[m_preview[i] & 0x0F]);
        }
        m_pText->writeRaw(310, hex.c_str());
    }
    m_pText->writeRaw(0, "ENDSEC");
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
    if (isLegacy())
    {
        OdDbObjectPtr pObject = id.openObject(OdDb::kForRead, true);
        if (OdDbPolyline* pLine = OdDbPolyline::cast(pObject.get()).get())
        {
            writeLegacyPolyline(pLine);
            return;
        }
        if (const auto forms = m_legacyForms.find(id); forms != m_legacyForms.end())
        {
            ++m_written;
            writeLegacyForms(forms->second);
            return;
        }
    }
    writeObject(id);
    const std::vector<OdDbObjectId>& children = childrenOf(id);
    if (children.empty())
        return;
    // Vertices or attributes in the order their owner lists them (the order read),
    // then the sequence end that closes them. Handles tell nothing of that order: a
    // program that edits a polyline gives the vertex it adds a handle past the others.
    const std::vector<OdDbObjectId>* pListed = nullptr;
    {
        OdDbObjectPtr pObject = id.openObject(OdDb::kForRead, true);
        if (const auto* pVertexOwner = dynamic_cast<const OdDbVertexOwner*>(pObject.get()))
            pListed = &pVertexOwner->vertexIds();
        else if (const auto* pReference = dynamic_cast<const OdDbBlockReference*>(pObject.get()))
            pListed = &pReference->attributeIds();
    }
    std::vector<OdDbStub*> written;
    if (pListed)
    {
        for (const OdDbObjectId& sub : *pListed)
        {
            if (sub.isNull() || sub.isErased())
                continue;
            OdDbObjectPtr pSub = sub.openObject(OdDb::kForRead, true);
            // Only what the file holds as this entity's own: a listed id owned elsewhere
            // is written with its owner.
            if (pSub.isNull() || pSub->ownerId() != id || !pSub->isKindOf(OdDbEntity::desc()) ||
                pSub->dxfTypeName() == L"SEQEND")
                continue;
            writeObject(sub);
            written.push_back(sub);
        }
        std::sort(written.begin(), written.end());
    }
    // Entities owned here and in no list follow in handle order.
    OdDbObjectId sequenceEnd;
    for (const OdDbObjectId& sub : children)
    {
        OdDbObjectPtr pSub = sub.openObject();
        if (!pSub->isKindOf(OdDbEntity::desc()))
            continue;
        if (pSub->dxfTypeName() == L"SEQEND")
            sequenceEnd = sub;
        else if (!std::binary_search(written.begin(), written.end(), static_cast<OdDbStub*>(sub)))
            writeObject(sub);
    }
    if (!sequenceEnd.isNull())
        writeObject(sequenceEnd);
}

void DxfFileWriter::writeLegacyPolyline(OdDbPolyline* pLine)
{
    const double elevation = pLine->elevation();
    const auto head = [this, pLine](const char* type, OdUInt64 handle)
    {
        m_pText->writeRaw(0, type);
        m_pText->writeHandle(5, handle);
        for (const OdDbDxfItem& item : pLine->items())
        {
            if (item.code() == 100 && item.text() == L"AcDbPolyline")
                break;
            if (sharedLegacyEntityCode(item.code()))
                writeItem(item);
        }
    };
    head("POLYLINE", OdUInt64(pLine->getDbHandle()));
    m_pText->writeInt(66, 1);
    m_pText->writePoint(10, 0.0, 0.0, elevation);
    if (pLine->thickness() != 0.0)
        m_pText->writeDouble(39, pLine->thickness());
    m_pText->writeInt(70, (pLine->isClosed() ? 1 : 0) | (pLine->hasPlinegen() ? 128 : 0));
    double width = 0.0;
    if (pLine->getConstantWidth(width) && width != 0.0)
    {
        m_pText->writeDouble(40, width);
        m_pText->writeDouble(41, width);
    }
    const OdGeVector3d normal = pLine->normal();
    if (normal.x != 0.0 || normal.y != 0.0 || normal.z != 1.0)
        m_pText->writePoint(210, normal.x, normal.y, normal.z);
    // Decoded once: vertex by vertex would decode them all for each one.
    for (const OdDbPolyline::Vertex& vertex : pLine->vertices())
    {
        head("VERTEX", m_nextHandle++);
        m_pText->writePoint(10, vertex.point.x, vertex.point.y, elevation);
        if (vertex.startWidth != 0.0 || vertex.endWidth != 0.0)
        {
            m_pText->writeDouble(40, vertex.startWidth);
            m_pText->writeDouble(41, vertex.endWidth);
        }
        if (vertex.bulge != 0.0)
            m_pText->writeDouble(42, vertex.bulge);
    }
    head("SEQEND", m_nextHandle++);
}

void DxfFileWriter::writeLegacyForms(const std::vector<DxfLegacyEntity>& forms)
{
    for (const DxfLegacyEntity& entity : forms)
    {
        m_pText->writeString(0, entity.type);
        m_pText->writeHandle(5, m_nextHandle++);
        for (const OdDbDxfItem& item : entity.items)
            writeItem(item);
    }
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

bool DxfFileWriter::isInPaperSpace(const OdDbObject* pObject) const
{
    // The BLOCK and ENDBLK that frame paper space's block are no entities drawn there.
    if (!pObject->isKindOf(OdDbEntity::desc()) || pObject->isKindOf(OdDbBlockBegin::desc()) ||
        pObject->isKindOf(OdDbBlockEnd::desc()))
        return false;
    const OdDbObjectId paperSpace = m_pDb->getPaperSpaceId();
    const OdDbObjectId owner = pObject->ownerId();
    if (owner.isNull() || paperSpace.isNull())
        return false;
    if (owner == paperSpace)
        return true;
    // An attribute, vertex or SEQEND goes with the entity it belongs to.
    OdDbObjectPtr pOwner = owner.openObject(OdDb::kForRead, true);
    return !pOwner.isNull() && pOwner->isKindOf(OdDbEntity::desc()) &&
           pOwner->ownerId() == paperSpace;
}

void DxfFileWriter::writeObject(const OdDbObjectId& id)
{
    OdDbObjectPtr pObject = id.openObject(OdDb::kForRead, true);
    if (pObject.isNull())
        return;
    ++m_written;
    if (m_pMeter && m_written >= m_nextStepAt)
        advanceMeter(m_written);
    const OdString type = pObject->dxfTypeName();
    m_pText->writeString(0, type);
    const OdDbDxfItems& items =
        !m_replacedId.isNull() && id == m_replacedId ? m_replacementItems : pObject->items();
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
    const int handleCode = type == L"DIMSTYLE" ? 105 : 5;
    // An entity of paper space that does not say so itself is flagged there (67 1)
    // after its entity marker, or first in the oldest format, which has no owners.
    bool paperFlagDue = isInPaperSpace(pObject.get()) &&
                        std::none_of(items.begin(), items.end(),
                                     [](const OdDbDxfItem& item) { return item.code() == 67; });
    if (paperFlagDue && isLegacy())
    {
        m_pText->writeRaw(67, "1");
        paperFlagDue = false;
    }
    bool inSubclass = false;
    for (size_t i = first; i < items.size(); ++i)
    {
        inSubclass = inSubclass || items[i].code() == 100;
        if (isLegacy() && droppedInLegacy(items[i].code()))
            continue;
        // The handle is the object's own, written above: a handle group the file gave
        // (empty, damaged or a second one) would give the object two, or an empty one.
        if (!inSubclass && items[i].code() == handleCode)
            continue;
        writeItem(items[i]);
        if (paperFlagDue && items[i].code() == 100)
        {
            m_pText->writeRaw(67, "1");
            paperFlagDue = false;
        }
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
    {
        const std::array<double, 3> c = item.coords();
        m_pText->writePoint(code, c[0], c[1], c[2], item.is2d() ? 2 : 3);
        break;
    }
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
