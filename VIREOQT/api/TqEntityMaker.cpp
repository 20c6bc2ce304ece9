#include "api/TqEntityMaker.h"

#include "api/KSXTableUtils.h"
#include "api/KsxResBufInternal.h"
#include "api/TqObjectLists.h"
#include "api/TqAPIImpl.h"
#include "input/TqUserIOImpl.h"

#include <Tq/CTqUtils.h>
#include <Tq/TqResultCodes.h>

#include <OdDb/OdDb2LineAngularDimension.h>
#include <OdDb/OdDb2dPolyline.h>
#include <OdDb/OdDb2dVertex.h>
#include <OdDb/OdDb3PointAngularDimension.h>
#include <OdDb/OdDb3dPolyline.h>
#include <OdDb/OdDb3dPolylineVertex.h>
#include <OdDb/OdDbAlignedDimension.h>
#include <OdDb/OdDbAttribute.h>
#include <OdDb/OdDbBlockBegin.h>
#include <OdDb/OdDbBlockEnd.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTable.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDiametricDimension.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbFaceRecord.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLeader.h>
#include <OdDb/OdDbMline.h>
#include <OdDb/OdDbRasterImage.h>
#include <OdDb/OdDbRasterImageDef.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbMInsertBlock.h>
#include <OdDb/OdDbMText.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbOrdinateDimension.h>
#include <OdDb/OdDbPolyFaceMesh.h>
#include <OdDb/OdDbPolyFaceMeshVertex.h>
#include <OdDb/OdDbPolygonMesh.h>
#include <OdDb/OdDbPolygonMeshVertex.h>
#include <OdDb/OdDbProxyEntity.h>
#include <OdDb/OdDbProxyObject.h>
#include <OdDb/OdDbRadialDimension.h>
#include <OdDb/OdDbRotatedDimension.h>
#include <OdDb/OdDbSequenceEnd.h>
#include <OdDb/OdDbTable.h>
#include <OdDb/OdDbTableStyle.h>
#include <OdDb/OdDbText.h>
#include <OdDb/OdDbVertexOwner.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdRxDictionary.h>

#include <cmath>
#include <cwchar>
#include <set>
#include <utility>

namespace
{
constexpr int kEntityMakerLibraryError126 = 126;
constexpr int kEntityMakerErrno = 33;

// The value of the list's first item of code; fallback when there is none.
int entityMakerFirstInt(const ksx_resbufW* list, int code, int fallback)
{
    for (const ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
        if (node->restype == code)
            return node->resval.rint;
    return fallback;
}

// An entity that names a layer the drawing does not have gets that layer, made with
// the defaults, as drawing on a new layer does; a name no layer may have is refused.
void entityMakerEnsureLayer(OdDbObject* object)
{
    auto* entity = dynamic_cast<OdDbEntity*>(object);
    OdDbDatabase* database = object->database();
    if (entity == nullptr || database == nullptr)
        return;
    const OdString name = entity->layer();
    if (name.isEmpty())
        return;
    OdDbSymbolTablePtr layers =
        OdDbSymbolTable::cast(database->getLayerTableId().openObject(OdDb::kForRead).get());
    if (layers.isNull() || !layers->getAt(name).isNull())
        return;
    if (!CTqUtils::IsValidBlockName(CTqString(name.c_str())))
        throw OdError(eInvalidInput);
    layers->upgradeOpen();
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    layers->add(layer.get());
}

bool entityMakerHasRecord(const OdDbObjectId& tableId, const OdString& name)
{
    OdDbSymbolTablePtr table =
        OdDbSymbolTable::cast(tableId.openObject(OdDb::kForRead).get());
    return !table.isNull() && !table->getAt(name).isNull();
}

// Whether a real or a point of the list is infinite or no number.
bool entityMakerNotFinite(const ksx_resbufW& node)
{
    switch (ksxi_value_kind(node.restype))
    {
    case tqres::kRtReal:
    case tqres::kRtAngle:
    case tqres::kRtOrient:
        return !std::isfinite(node.resval.rreal);
    case tqres::kRtPoint2d:
        return !std::isfinite(node.resval.rpoint[0]) || !std::isfinite(node.resval.rpoint[1]);
    case tqres::kRtPoint3d:
        return !std::isfinite(node.resval.rpoint[0]) || !std::isfinite(node.resval.rpoint[1]) ||
               !std::isfinite(node.resval.rpoint[2]);
    default:
        return false;
    }
}

// Whether the list holds a value that no drawing may hold for the object: a colour
// outside 0 (by block) to 256 (by layer), an empty layer name, a line type, a text
// style of a text or an application of extended data the drawing does not define,
// extended data before the 1001 item naming its application, for a change a handle
// other than the object's own, or a real that is infinite or no number (no file could
// hold it). Such a list is refused as a whole.
bool entityMakerRefuses(const ksx_resbufW* list, const OdDbObject* object, bool change)
{
    OdDbDatabase* database = object->database();
    const bool entity = dynamic_cast<const OdDbEntity*>(object) != nullptr;
    bool applicationNamed = false;
    for (const ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
    {
        if (entityMakerNotFinite(*node))
            return true;
        // Extended data belongs to the application a 1001 item names: data before any
        // such item has no owner and would be lost.
        if (node->restype == 1001)
            applicationNamed = true;
        else if (node->restype > 1001 && node->restype <= 1071 && !applicationNamed)
            return true;
        else if (node->restype == 1000 && !applicationNamed)
            return true;
        // Read only for the codes of text below.
        const auto textOf = [](const ksx_resbufW* item)
        { return item->resval.rstring == nullptr ? OdString() : OdString(item->resval.rstring); };
        switch (node->restype)
        {
        case 62:
            if (entity && (node->resval.rint < 0 || node->resval.rint > 256))
                return true;
            break;
        case 8:
            if (entity && textOf(node).isEmpty())
                return true;
            break;
        case 6:
            if (entity && database != nullptr &&
                !entityMakerHasRecord(database->getLinetypeTableId(), textOf(node)))
                return true;
            break;
        case 7:
            if (database != nullptr &&
                (object->isKindOf(OdDbText::desc()) || object->isKindOf(OdDbMText::desc())) &&
                !entityMakerHasRecord(database->getTextStyleTableId(), textOf(node)))
                return true;
            break;
        case 1001:
            if (database != nullptr &&
                !entityMakerHasRecord(database->getRegAppTableId(), textOf(node)))
                return true;
            break;
        case 5:
            if (change && object->isDBRO())
            {
                const OdString text = textOf(node);
                const std::wstring handle = text.isEmpty() ? std::wstring() : text.c_str();
                wchar_t* end = nullptr;
                const unsigned long long value = std::wcstoull(handle.c_str(), &end, 16);
                if (handle.empty() || *end != L'\0' ||
                    OdUInt64(value) != OdUInt64(object->objectId().getHandle()))
                    return true;
            }
            break;
        default:
            break;
        }
    }
    return false;
}

// The text of the object's group of marker and code; empty without one.
OdString entityMakerFieldText(const OdDbObject* object, const OdChar* marker, int code)
{
    const OdDbDxfItem* item = object->findField(marker, code);
    return item != nullptr && item->kind() == OdDbDxfItem::kString ? item->text() : OdString();
}

// Whether block (or a block it inserts, at any depth) inserts target.
bool entityMakerBlockInserts(const OdDbObjectId& block, const OdDbObjectId& target,
                             std::set<OdDbObjectId>& visited)
{
    if (block == target)
        return true;
    if (block.isNull() || !visited.insert(block).second)
        return false;
    OdDbObjectPtr opened = block.openObject();
    const auto* record = dynamic_cast<const OdDbBlockTableRecord*>(opened.get());
    if (record == nullptr)
        return false;
    for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step())
    {
        OdDbObjectPtr member = it->objectId().openObject();
        const auto* insert = dynamic_cast<const OdDbBlockReference*>(member.get());
        if (insert != nullptr &&
            entityMakerBlockInserts(insert->blockTableRecord(), target, visited))
            return true;
    }
    return false;
}

// Whether id names a live object the check accepts.
template <class Kind>
bool entityMakerLiveOf(const OdDbObjectId& id)
{
    if (id.isNull() || id.isErased())
        return false;
    OdDbObjectPtr object = id.openObject();
    return dynamic_cast<const Kind*>(object.get()) != nullptr;
}

// The references of the object that lead nowhere: a block that is not defined or that
// would insert itself, a dimension style, a multiline style or a line type the drawing
// does not have, an image definition or a table style that is none, an annotation
// that is erased. Each
// is its group code and what it names, so that a change that leaves one as it was (a
// drawing from elsewhere that already held it) is told from one that makes it.
std::set<std::pair<int, OdString>> entityMakerDanglingReferences(const OdDbObject* object)
{
    std::set<std::pair<int, OdString>> dangling;
    OdDbDatabase* database = object->database();
    if (database == nullptr)
        return dangling;
    const auto idText = [](const OdDbObjectId& id)
    { return id.isNull() ? OdString() : id.getHandle().ascii(); };
    if (const auto* insert = dynamic_cast<const OdDbBlockReference*>(object))
    {
        const OdString name = insert->blockName();
        const OdDbObjectId block = insert->blockTableRecord();
        OdDbObjectPtr record = block.openObject();
        const auto* definition = dynamic_cast<const OdDbBlockTableRecord*>(record.get());
        std::set<OdDbObjectId> visited;
        if (definition == nullptr || definition->isLayout() ||
            entityMakerBlockInserts(block, object->ownerId(), visited))
            dangling.emplace(2, name);
    }
    if (const auto* dimension = dynamic_cast<const OdDbDimension*>(object))
    {
        if (dimension->dimensionStyle().isNull())
            dangling.emplace(3, dimension->dimensionStyleName());
    }
    if (object->isKindOf(OdDbLeader::desc()))
    {
        const OdString style = entityMakerFieldText(object, OdDbLeader::kMarker, 3);
        if (!entityMakerHasRecord(database->getDimStyleTableId(), style))
            dangling.emplace(3, style);
        const OdDbDxfItem* annotation = object->findField(OdDbLeader::kMarker, 340);
        const OdDbObjectId annotationId(annotation != nullptr ? annotation->id() : nullptr);
        if (!annotationId.isNull() && !entityMakerLiveOf<OdDbEntity>(annotationId))
            dangling.emplace(340, idText(annotationId));
    }
    if (object->isKindOf(OdDbMline::desc()))
    {
        const OdString style = entityMakerFieldText(object, OdDbMline::kMarker, 2);
        OdDbDictionaryPtr root =
            OdDbDictionary::cast(database->getNamedObjectsDictionaryId().openObject().get());
        OdDbDictionaryPtr styles =
            root.isNull() ? OdDbDictionaryPtr()
                          : OdDbDictionary::cast(root->getAt(L"ACAD_MLINESTYLE", OdDb::kForRead).get());
        // Every drawing answers to the standard style, held in its dictionary or not.
        const bool standard = style.iCompare(L"STANDARD") == 0;
        if (!standard && (styles.isNull() || style.isEmpty() || styles->getAt(style).isNull()))
            dangling.emplace(2, style);
    }
    if (const auto* table = dynamic_cast<const OdDbTable*>(object))
    {
        const OdDbObjectId style = table->tableStyle();
        if (!style.isNull() && !entityMakerLiveOf<OdDbTableStyle>(style))
            dangling.emplace(342, idText(style));
    }
    if (const auto* image = dynamic_cast<const OdDbRasterImage*>(object))
    {
        const OdDbObjectId definition = image->imageDefId();
        if (!definition.isNull() && !entityMakerLiveOf<OdDbRasterImageDef>(definition))
            dangling.emplace(340, idText(definition));
    }
    if (object->isKindOf(OdDbLayerTableRecord::desc()))
    {
        const OdString linetype = entityMakerFieldText(object, OdDbLayerTableRecord::kMarker, 6);
        if (!linetype.isEmpty() && !entityMakerHasRecord(database->getLinetypeTableId(), linetype))
            dangling.emplace(6, linetype);
    }
    return dangling;
}

// Unlinks and releases the list's first item of code.
void entityMakerRemove(CTqAPIImpl* api, ksx_resbufW*& list, int code)
{
    ksx_resbufW** link = &list;
    while (*link != nullptr && (*link)->restype != code)
        link = &(*link)->rbnext;
    if (*link == nullptr)
        return;
    ksx_resbufW* node = *link;
    *link = node->rbnext;
    node->rbnext = nullptr;
    api->ksxi_resbuf_freeW(ksxi_node(node));
}

// The list from its first item that is not an entity's space (67) or layout (410),
// with the later such items taken out: where an entity is drawn is its owner's to
// say, and a list read back and handed in again must not leave them among the data
// of the entity's own class. Leading items stay linked for the list's owner to free.
ksx_resbufW* entityMakerWithoutSpaceGroups(CTqAPIImpl* api, ksx_resbufW* list)
{
    const auto isSpaceGroup = [](const ksx_resbufW* node)
    { return node->restype == 67 || node->restype == 410; };
    while (list != nullptr && isSpaceGroup(list))
        list = list->rbnext;
    for (ksx_resbufW* node = list;
         node != nullptr && node->rbnext != nullptr && node->rbnext->restype != -3;)
    {
        ksx_resbufW* next = node->rbnext;
        if (!isSpaceGroup(next))
        {
            node = next;
            continue;
        }
        node->rbnext = next->rbnext;
        next->rbnext = nullptr;
        api->ksxi_resbuf_freeW(ksxi_node(next));
    }
    return list;
}

// The polyline class by the low byte of the POLYLINE list's group 70.
OdDbEntityPtr entityMakerNewPolyline(int flags)
{
    if (flags & 0x40)
        return OdDbPolyFaceMesh::createObject();
    if (flags & 0x10)
        return OdDbPolygonMesh::createObject();
    if (flags & 0x08)
        return OdDb3dPolyline::createObject();
    return OdDb2dPolyline::createObject();
}

// The vertex class by the low byte of the VERTEX list's group 70.
OdDbEntityPtr entityMakerNewVertex(int flags)
{
    if ((flags & 0x80) && (flags & 0x40))
        return OdDbPolyFaceMeshVertex::createObject();
    if (flags & 0x80)
        return OdDbFaceRecord::createObject();
    if (flags & 0x40)
        return OdDbPolygonMeshVertex::createObject();
    if (flags & 0x20)
        return OdDb3dPolylineVertex::createObject();
    return OdDb2dVertex::createObject();
}

// Appends the vertex to the polyline when it is of the polyline's kind; false when not.
bool entityMakerAppendVertex(OdDbEntity* polyline, OdDbEntity* vertex)
{
    if (auto* poly2d = dynamic_cast<OdDb2dPolyline*>(polyline))
    {
        auto* v = dynamic_cast<OdDb2dVertex*>(vertex);
        return v != nullptr && !poly2d->appendVertex(v).isNull();
    }
    if (auto* poly3d = dynamic_cast<OdDb3dPolyline*>(polyline))
    {
        auto* v = dynamic_cast<OdDb3dPolylineVertex*>(vertex);
        return v != nullptr && !poly3d->appendVertex(v).isNull();
    }
    if (auto* faces = dynamic_cast<OdDbPolyFaceMesh*>(polyline))
    {
        if (auto* corner = dynamic_cast<OdDbPolyFaceMeshVertex*>(vertex))
            return !faces->appendVertex(corner).isNull();
        if (auto* face = dynamic_cast<OdDbFaceRecord*>(vertex))
            return !faces->appendFaceRecord(face).isNull();
        return false;
    }
    if (auto* mesh = dynamic_cast<OdDbPolygonMesh*>(polyline))
    {
        auto* v = dynamic_cast<OdDbPolygonMeshVertex*>(vertex);
        return v != nullptr && !mesh->appendVertex(v).isNull();
    }
    return false;
}

// Sets the insert's "attributes follow" flag (66) when it differs; the flag of a
// multiple insert lies under its own marker.
void entityMakerSetAttributesFollow(OdDbBlockReference* insert, bool follow)
{
    const OdChar* marker = insert->isKindOf(OdDbMInsertBlock::desc()) ? OdDbMInsertBlock::kMarker
                                                                      : OdDbBlockReference::kMarker;
    const OdDbFieldDef flag(marker, 66, 0);
    if ((insert->fieldInt(flag) != 0) != follow)
        insert->setFieldInt(flag, follow ? 1 : 0);
}

void entityMakerErase(const OdDbObjectId& id)
{
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    if (!object.isNull())
        object->erase(true);
}

// Dimension classes by the low four bits of group 70.
OdDbEntityPtr entityMakerNewDimension(int type)
{
    switch (type)
    {
    case 0:
        return OdDbRotatedDimension::createObject();
    case 1:
        return OdDbAlignedDimension::createObject();
    case 2:
        return OdDb2LineAngularDimension::createObject();
    case 3:
        return OdDbDiametricDimension::createObject();
    case 4:
        return OdDbRadialDimension::createObject();
    case 5:
        return OdDb3PointAngularDimension::createObject();
    case 6:
        return OdDbOrdinateDimension::createObject();
    default:
        return OdDbEntityPtr();
    }
}
} // namespace

// ---- collected lists ----

CTqEntityMaker::CTqBlockEntity::CTqBlockEntity(const CTqBlockEntity& other)
    : m_api(other.m_api), m_type(other.m_type)
{
    *this = other;
}

CTqEntityMaker::CTqBlockEntity&
CTqEntityMaker::CTqBlockEntity::operator=(const CTqBlockEntity& other)
{
    if (this == &other)
        return *this;
    Release();
    m_api = other.m_api;
    m_type = other.m_type;
    SetList(other.m_list);
    for (const ksx_resbufW* sub : other.m_subLists)
        AddSubList(sub);
    return *this;
}

CTqEntityMaker::CTqBlockEntity::~CTqBlockEntity()
{
    Release();
}

void CTqEntityMaker::CTqBlockEntity::Release()
{
    if (m_list != nullptr)
        m_api->ksxi_resbuf_freeW(ksxi_node(m_list));
    m_list = nullptr;
    for (ksx_resbufW* sub : m_subLists)
        m_api->ksxi_resbuf_freeW(ksxi_node(sub));
    m_subLists.clear();
}

bool CTqEntityMaker::CTqBlockEntity::SetList(const ksx_resbufW* list)
{
    ksx_resbufW* copy = nullptr;
    if (list != nullptr && m_api->ksx_copyresbufW(list, &copy) != tqres::kOk)
        return false;
    if (m_list != nullptr)
        m_api->ksxi_resbuf_freeW(ksxi_node(m_list));
    m_list = copy;
    return true;
}

bool CTqEntityMaker::CTqBlockEntity::AddSubList(const ksx_resbufW* list)
{
    ksx_resbufW* copy = nullptr;
    if (list == nullptr || m_api->ksx_copyresbufW(list, &copy) != tqres::kOk)
        return false;
    m_subLists.push_back(copy);
    return true;
}

// ---- the maker ----

const CTqEntityMaker::MakeTransition CTqEntityMaker::s_transitions[] = {
    {0, kMakeEntity, &CTqEntityMaker::StepEntity, 0},
    {0, kMakeDimension, &CTqEntityMaker::StepDimension, 0},
    {0, kMakePolyline, &CTqEntityMaker::StepPolylineBegin, kInPolyline},
    {0, kMakeInsert, &CTqEntityMaker::StepInsertBegin, kInInsert},
    {0, kMakeBlock, &CTqEntityMaker::StepBlockBegin, kInBlock},
    {kInPolyline, kMakeVertex, &CTqEntityMaker::StepVertex, kInPolyline},
    {kInPolyline, kMakeSeqEnd, &CTqEntityMaker::StepPolylineEnd, 0},
    {kInBlock | kInPolyline, kMakeVertex, &CTqEntityMaker::StepVertex, kInBlock | kInPolyline},
    {kInBlock | kInPolyline, kMakeSeqEnd, &CTqEntityMaker::StepBlockPolylineEnd, kInBlock},
    {kInInsert, kMakeAttrib, &CTqEntityMaker::StepAttrib, kInInsert},
    {kInInsert, kMakeSeqEnd, &CTqEntityMaker::StepInsertEnd, 0},
    {kInBlock | kInInsert, kMakeAttrib, &CTqEntityMaker::StepAttrib, kInBlock | kInInsert},
    {kInBlock | kInInsert, kMakeSeqEnd, &CTqEntityMaker::StepBlockInsertEnd, kInBlock},
    {kInBlock, kMakeEntity, &CTqEntityMaker::StepBlockEntity, kInBlock},
    {kInBlock, kMakeDimension, &CTqEntityMaker::StepBlockDimension, kInBlock},
    {kInBlock, kMakePolyline, &CTqEntityMaker::StepBlockPolylineBegin, kInBlock | kInPolyline},
    {kInBlock, kMakeInsert, &CTqEntityMaker::StepBlockInsertBegin, kInBlock | kInInsert},
    {kInBlock, kMakeEndBlk, &CTqEntityMaker::StepBlockEnd, 0},
};

CTqEntityMaker::CTqEntityMaker(CTqAPIImpl* api)
    : m_api(api), m_names{{L"DIMENSION", kMakeDimension}, {L"VERTEX", kMakeVertex},
                          {L"ATTRIB", kMakeAttrib},       {L"SEQEND", kMakeSeqEnd},
                          {L"ENDBLK", kMakeEndBlk},       {L"POLYLINE", kMakePolyline},
                          {L"INSERT", kMakeInsert},       {L"BLOCK", kMakeBlock}}
{
}

CTqEntityMaker::~CTqEntityMaker()
{
    DropSequences();
}

void CTqEntityMaker::ReleaseAttribLists()
{
    for (ksx_resbufW* list : m_attribLists)
        m_api->ksxi_resbuf_freeW(ksxi_node(list));
    m_attribLists.clear();
}

void CTqEntityMaker::DropSequences()
{
    m_pendingBlock = OdSmartPtr<OdDbBlockTableRecord>();
    if (m_blockHeader != nullptr)
        m_api->ksxi_resbuf_freeW(ksxi_node(m_blockHeader));
    m_blockHeader = nullptr;
    m_blockEntities.clear();
    m_pendingPolyline.reset();
    m_pendingBlockPolyline.reset();
    m_pendingBlockInsert.reset();
    m_pendingInsert = OdDbObjectId::kNull;
    ReleaseAttribLists();
}

int CTqEntityMaker::GetMakeModeW(const ksx_resbufW* list, int& kind)
{
    kind = kMakeNone;
    if (list == nullptr)
        return tqres::kFailed;
    CTqString name;
    const int found = m_api->GetDXFName(const_cast<ksx_resbufW*>(list), name);
    if (found != tqres::kOk)
        return found;
    const OdString typeName(name.wide_str());
    const auto named = m_names.find(typeName);
    OdDbObjectId table;
    if (named != m_names.end())
        kind = named->second;
    else if (m_api->GetTableUtils().GetTableByName(typeName, table) == tqres::kOk)
        kind = kMakeTableRecord;
    else
        kind = kMakeEntity;
    return tqres::kOk;
}

int CTqEntityMaker::SetMakeMode(int kind)
{
    if (kind == kMakeNone)
        return tqres::kFailed;
    const bool undoOpen = m_api->IsUndoStarted();
    int state = m_makeMode & (kInPolyline | kInInsert | kInBlock);
    if ((state & kInInsert) && kind != kMakeAttrib && kind != kMakeSeqEnd)
    {
        EndInsertImplicitly();
        state &= ~kInInsert;
    }
    int result = tqres::kFailed;
    int next = 0;
    for (const MakeTransition& row : s_transitions)
    {
        if (row.state != state || row.kind != kind)
            continue;
        result = RunStep(row.step);
        next = row.next;
        break;
    }
    if (result == tqres::kOk)
        m_makeMode = kind | next;
    else
    {
        m_makeMode = kMakeEntity;
        // A complex entity that fails leaves nothing of it: the insert that its
        // attributes or SEQEND were refused for goes too.
        if ((state & kInInsert) && !(state & kInBlock) && result != kBlockDone)
            EraseUnrecorded(m_pendingInsert);
        DropSequences();
        // The refused step changed nothing, so the undo record it opened would make
        // U undo nothing: it goes again. A completed block definition is no refusal.
        if (result != kBlockDone && !undoOpen && m_api->IsUndoStarted())
            m_api->DropUndo();
    }
    return result;
}

void CTqEntityMaker::EraseUnrecorded(const OdDbObjectId& id)
{
    OdDbDatabase* database = m_api->GetTqDatabase();
    if (id.isNull() || id.isErased() || database == nullptr)
        return;
    // Not a change of its own for U: undoing the step that made the entity takes it
    // away as well, so U after the refusal goes back to before the sequence.
    const bool wasDisabled = database->isUndoRecordingDisabled();
    database->disableUndoRecording(true);
    try
    {
        OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
        if (!object.isNull())
            object->erase(true);
    }
    catch (const OdError&)
    {
    }
    database->disableUndoRecording(wasDisabled);
}

int CTqEntityMaker::RunStep(MakeStep step)
{
    OdDbDatabase* database = m_api->GetTqDatabase();
    if (database != nullptr)
        database->startTransaction();
    int result = tqres::kFailed;
    try
    {
        result = (this->*step)();
    }
    catch (const OdError&)
    {
        result = tqres::kFailed;
    }
    catch (...)
    {
        if (database != nullptr)
            database->abortTransaction();
        throw;
    }
    if (database != nullptr)
    {
        if (result == tqres::kOk || result == kBlockDone)
            database->endTransaction();
        else
            database->abortTransaction();
    }
    return result;
}

// The insert made for the sequence is a plain one until SEQEND gives it attributes, so
// an INSERT ended by another list leaves nothing to mend in the drawing.
void CTqEntityMaker::EndInsertImplicitly()
{
    if (m_makeMode & kInBlock)
    {
        StepBlockInsertEnd();
        return;
    }
    m_pendingInsert = OdDbObjectId::kNull;
    ReleaseAttribLists();
}

int CTqEntityMaker::CheckTypeName(const ksx_resbufW* list)
{
    CTqString name;
    return m_api->GetDXFName(const_cast<ksx_resbufW*>(list), name);
}

OdDbObjectId CTqEntityMaker::CurrentSpace() const
{
    OdDbDatabase* database = m_api->GetTqDatabase();
    if (database == nullptr)
        return OdDbObjectId::kNull;
    OdDbObjectPtr layout = database->currentLayoutId().openObject();
    if (const auto* current = dynamic_cast<const OdDbLayout*>(layout.get()))
        return current->getBlockTableRecordId();
    return database->getModelSpaceId();
}

OdDbObjectId CTqEntityMaker::SpaceOf(const ksx_resbufW* list) const
{
    OdDbDatabase* database = m_api->GetTqDatabase();
    if (database == nullptr)
        return OdDbObjectId::kNull;
    const ksx_resbufW* space = nullptr;
    const ksx_resbufW* layoutName = nullptr;
    for (const ksx_resbufW* node = list; node != nullptr && node->restype != -3;
         node = node->rbnext)
    {
        if (node->restype == 67 && space == nullptr)
            space = node;
        else if (node->restype == 410 && layoutName == nullptr && node->resval.rstring != nullptr)
            layoutName = node;
    }
    // A layout name that names no layout leaves the choice to 67.
    if (layoutName != nullptr)
    {
        OdDbDictionaryPtr layouts =
            OdDbDictionary::cast(database->getLayoutDictionaryId(false).openObject().get());
        OdDbLayoutPtr layout =
            layouts.isNull()
                ? OdDbLayoutPtr()
                : OdDbLayout::cast(
                      layouts->getAt(OdString(layoutName->resval.rstring), OdDb::kForRead).get());
        if (!layout.isNull() && !layout->getBlockTableRecordId().isNull())
            return layout->getBlockTableRecordId();
    }
    if (space == nullptr)
        return CurrentSpace();
    if (space->resval.rint == 0)
        return database->getModelSpaceId();
    const OdDbObjectId current = CurrentSpace();
    return current != database->getModelSpaceId() ? current : database->getPaperSpaceId();
}

ksx_resbufW* CTqEntityMaker::CopyWithoutType(const ksx_resbufW* list) const
{
    ksx_resbufW* copy = nullptr;
    if (list == nullptr || m_api->ksx_copyresbufW(list, &copy) != tqres::kOk)
        return nullptr;
    entityMakerRemove(m_api, copy, 0);
    return copy;
}

int CTqEntityMaker::WriteList(const ksx_resbufW* list, OdDbObject* object, bool merge)
{
    ksx_resbufW* copy = CopyWithoutType(list);
    if (copy == nullptr && list != nullptr && list->rbnext != nullptr)
        return tqres::kFailed;
    const int result = ModifyEntityW(copy, object, merge);
    if (copy != nullptr)
        m_api->ksxi_resbuf_freeW(ksxi_node(copy));
    return result;
}

int CTqEntityMaker::ModifyEntityW(ksx_resbufW* list, OdDbObject* object, bool merge)
{
    if (object == nullptr)
        return tqres::kFailed;
    OdDbDatabase* database = object->database();
    if (database != nullptr)
        database->startTransaction();
    try
    {
        const bool resident = object->isDBRO();
        const OdDbObjectId owner = resident ? object->ownerId() : OdDbObjectId::kNull;
        if (dynamic_cast<const OdDbEntity*>(object) != nullptr)
            list = entityMakerWithoutSpaceGroups(m_api, list);
        if (entityMakerRefuses(list, object, merge))
            throw OdError(eInvalidInput);
        const std::set<std::pair<int, OdString>> danglingBefore =
            resident ? entityMakerDanglingReferences(object) : std::set<std::pair<int, OdString>>();
        oddbEntModEx(object, list, merge);
        // A reference the list makes must lead somewhere; one the object already held
        // and the list leaves as it was stays.
        if (resident)
            for (const auto& reference : entityMakerDanglingReferences(object))
                if (danglingBefore.count(reference) == 0)
                    throw OdError(eInvalidInput);
        // The list cannot move the object to another owner.
        if (resident)
            object->setOwnerId(owner);
        entityMakerEnsureLayer(object);
    }
    catch (const OdError& error)
    {

        if (database != nullptr)
            database->abortTransaction();
        if (error.code() == kEntityMakerLibraryError126)
            m_api->setERRNO(kEntityMakerErrno);
        return tqres::kFailed;
    }
    catch (...)
    {
        if (database != nullptr)
            database->abortTransaction();
        throw;
    }
    if (database != nullptr)
        database->endTransaction();
    return tqres::kOk;
}

int CTqEntityMaker::GetRxClassByDXFName(const OdString& name, OdRxClass*& rxClass)
{
    rxClass = nullptr;
    const auto known = m_classes.find(name);
    if (known != m_classes.end())
    {
        rxClass = known->second;
        return rxClass != nullptr ? tqres::kOk : tqres::kFailed;
    }
    static const std::pair<const wchar_t*, OdRxClass* (*)()> s_fixed[] = {
        {L"ACAD_ZOMBIE_ENTITY", &OdDbProxyEntity::desc},
        {L"ACAD_ZOMBIE_OBJECT", &OdDbProxyObject::desc},
        {L"3DLINE", &OdDbLine::desc},
        {L"ATTBLOCKREF", &OdDbBlockReference::desc},
        {L"References", &OdDbBlockReference::desc},
        {L"BLOCKREF", &OdDbBlockReference::desc},
    };
    for (const auto& [fixedName, descOf] : s_fixed)
        if (name == OdString(fixedName))
        {
            rxClass = descOf();
            m_classes[name] = rxClass;
            return rxClass != nullptr ? tqres::kOk : tqres::kFailed;
        }
    OdRxDictionaryIteratorPtr it = odrxClassDictionary()->newIterator(OdRx::kDictSorted);
    for (; !it.isNull() && !it->done(); it->next())
    {
        OdRxClass* candidate = dynamic_cast<OdRxClass*>(it->object().get());
        if (candidate != nullptr && !candidate->dxfName().isEmpty() && candidate->dxfName() == name)
        {
            rxClass = candidate;
            break;
        }
    }
    m_classes[name] = rxClass;
    return rxClass != nullptr ? tqres::kOk : tqres::kFailed;
}

int CTqEntityMaker::MakeEntityW(const ksx_resbufW* list, const OdDbObjectId& owner,
                                OdDbObjectPtr& object, OdDbObjectId& id)
{
    CTqString typeName;
    const int named = m_api->GetDXFName(const_cast<ksx_resbufW*>(list), typeName);
    if (named != tqres::kOk)
        return named;
    OdRxClass* rxClass = nullptr;
    if (GetRxClassByDXFName(OdString(typeName.wide_str()), rxClass) != tqres::kOk)
        return tqres::kFailed;
    object = OdDbObject::cast(odrxCreateObject(rxClass->name()).get());
    OdDbDatabase* database = m_api->GetTqDatabase();
    if (object.isNull() || database == nullptr)
        return tqres::kFailed;
    {
        OdDbObjectPtr ownerObject = owner.openObject(OdDb::kForWrite);
        auto* block = dynamic_cast<OdDbBlockTableRecord*>(ownerObject.get());
        auto* entity = dynamic_cast<OdDbEntity*>(object.get());
        if (entity != nullptr && block != nullptr)
        {
            entity->setDatabaseDefaults(block->database());
            id = block->appendOdDbEntity(entity);
        }
        else
            id = database->addOdDbObject(object.get(), OdDbObjectId::kNull);
    }
    const int written = WriteList(list, object.get(), false);
    // A list the object refused leaves no half-made object in the drawing.
    if (written != tqres::kOk && !object->isErased())
        object->erase(true);
    return written;
}

int CTqEntityMaker::MakeDimensionW(const ksx_resbufW* list, const OdDbObjectId& owner,
                                   OdDbObjectId& id)
{
    CTqString typeName;
    const int named = m_api->GetDXFName(const_cast<ksx_resbufW*>(list), typeName);
    if (named != tqres::kOk)
        return named;
    if (OdString(typeName.wide_str()) != OdString(L"DIMENSION"))
        return tqres::kFailed;
    OdDbEntityPtr dimension = entityMakerNewDimension(entityMakerFirstInt(list, 70, 0) & 0x0F);
    OdDbDatabase* database = m_api->GetTqDatabase();
    if (dimension.isNull() || database == nullptr)
        return tqres::kFailed;
    OdDbObjectPtr ownerObject =
        (owner.isNull() ? CurrentSpace() : owner).openObject(OdDb::kForWrite);
    auto* block = dynamic_cast<OdDbBlockTableRecord*>(ownerObject.get());
    if (block == nullptr)
        return tqres::kFailed;
    dimension->setDatabaseDefaults(database);
    const OdDbObjectId made = block->appendOdDbEntity(dimension.get());
    ownerObject = OdDbObjectPtr();
    if (WriteList(list, dimension.get(), false) != tqres::kOk)
    {
        dimension->erase(true);
        return tqres::kFailed;
    }
    static_cast<OdDbDimension*>(dimension.get())->setDimBlockId(OdDbObjectId::kNull, true);
    id = made;
    return tqres::kOk;
}

// ---- single entities ----

int CTqEntityMaker::StepEntity()
{
    m_api->StartUndo();
    OdDbObjectPtr object;
    OdDbObjectId id;
    const int result = MakeEntityW(m_makeList, SpaceOf(m_makeList), object, id);
    if (result == tqres::kOk)
        m_madeObject = id;
    return result;
}

int CTqEntityMaker::StepDimension()
{
    m_api->StartUndo();
    OdDbObjectId id;
    const int result = MakeDimensionW(m_makeList, SpaceOf(m_makeList), id);
    if (result == tqres::kOk)
        m_madeObject = id;
    return result;
}

// ---- POLYLINE sequences ----

int CTqEntityMaker::StepPolylineBegin()
{
    const int named = CheckTypeName(m_makeList);
    if (named != tqres::kOk)
        return named;
    m_pendingPolyline.emplace(m_api, CTqBlockEntity::kPolyline);
    return m_pendingPolyline->SetList(m_makeList) ? tqres::kOk : tqres::kFailed;
}

int CTqEntityMaker::StepVertex()
{
    const int named = CheckTypeName(m_makeList);
    if (named != tqres::kOk)
        return named;
    std::optional<CTqBlockEntity>& polyline =
        (m_makeMode & kInBlock) ? m_pendingBlockPolyline : m_pendingPolyline;
    if (!polyline)
        return tqres::kFailed;
    return polyline->AddSubList(m_makeList) ? tqres::kOk : tqres::kFailed;
}

int CTqEntityMaker::StepPolylineEnd()
{
    m_api->StartUndo();
    if (!m_pendingPolyline)
        return tqres::kFailed;
    OdDbObjectId id;
    const int result = BuildPolyline(*m_pendingPolyline, SpaceOf(m_pendingPolyline->GetList()), id);
    m_pendingPolyline.reset();
    if (result == tqres::kOk)
        m_madeObject = id;
    return result;
}

int CTqEntityMaker::BuildPolyline(const CTqBlockEntity& source, const OdDbObjectId& owner,
                                  OdDbObjectId& id)
{
    OdDbDatabase* database = m_api->GetTqDatabase();
    if (database == nullptr || source.GetSubLists().empty())
        return tqres::kFailed;
    OdDbEntityPtr polyline =
        entityMakerNewPolyline(entityMakerFirstInt(source.GetList(), 70, 0) & 0xFF);
    polyline->setDatabaseDefaults(database);
    std::vector<OdDbEntityPtr> vertices;
    for (const ksx_resbufW* list : source.GetSubLists())
    {
        OdDbEntityPtr vertex = entityMakerNewVertex(entityMakerFirstInt(list, 70, 0) & 0xFF);
        vertex->setDatabaseDefaults(database);
        vertices.push_back(vertex);
    }
    {
        OdDbObjectPtr ownerObject = owner.openObject(OdDb::kForWrite);
        auto* block = dynamic_cast<OdDbBlockTableRecord*>(ownerObject.get());
        if (block == nullptr)
            return tqres::kFailed;
        id = block->appendOdDbEntity(polyline.get());
    }
    // A vertex of another kind than the polyline's refuses the polyline, as any
    // other list it cannot take; each list is written into its own vertex.
    bool ok = true;
    for (std::size_t index = 0; ok && index < vertices.size(); ++index)
        ok = entityMakerAppendVertex(polyline.get(), vertices[index].get());
    ok = ok && WriteList(source.GetList(), polyline.get(), false) == tqres::kOk;
    for (std::size_t index = 0; ok && index < vertices.size(); ++index)
        ok = WriteList(source.GetSubLists()[index], vertices[index].get(), false) == tqres::kOk;
    vertices.clear();
    if (!ok)
    {
        polyline->erase(true);
        return tqres::kFailed;
    }
    // The SEQEND closes the vertices, in the drawing as in a saved file: the entity
    // walk visits it before the next entity.
    if (auto* vertexOwner = dynamic_cast<OdDbVertexOwner*>(polyline.get()))
    {
        OdSmartPtr<OdDbSequenceEnd> seqEnd = OdDbSequenceEnd::createObject();
        seqEnd->setPropertiesFrom(polyline.get());
        vertexOwner->setSequenceEndId(database->addOdDbObject(seqEnd.get(), id));
    }
    return tqres::kOk;
}

// ---- INSERT sequences ----

int CTqEntityMaker::NewInsert(const ksx_resbufW* list, OdSmartPtr<OdDbBlockReference>& insert) const
{
    bool named = false;
    bool multiple = false;
    for (const ksx_resbufW* node = list != nullptr ? list->rbnext : nullptr; node != nullptr;
         node = node->rbnext)
    {
        if (node->restype == 70 || node->restype == 71)
        {
            multiple = node->resval.rint >= 2;
            break;
        }
        if (node->restype == 2)
            named = true;
    }
    if (!named)
        return tqres::kFailed;
    if (multiple)
        insert = OdDbMInsertBlock::createObject();
    else
        insert = OdDbBlockReference::createObject();
    insert->setDatabaseDefaults(m_api->GetTqDatabase());
    return tqres::kOk;
}

int CTqEntityMaker::StepInsertBegin()
{
    m_api->StartUndo();
    m_pendingInsert = OdDbObjectId::kNull;
    ReleaseAttribLists();
    OdSmartPtr<OdDbBlockReference> insert;
    if (NewInsert(m_makeList, insert) != tqres::kOk)
        return tqres::kFailed;
    OdDbObjectId id;
    {
        OdDbObjectPtr space = SpaceOf(m_makeList).openObject(OdDb::kForWrite);
        auto* block = dynamic_cast<OdDbBlockTableRecord*>(space.get());
        if (block == nullptr)
            return tqres::kFailed;
        id = block->appendOdDbEntity(insert.get());
    }
    m_pendingInsert = id;
    if (WriteList(m_makeList, insert.get(), false) != tqres::kOk)
    {
        insert->erase(true);
        m_pendingInsert = OdDbObjectId::kNull;
        return tqres::kFailed;
    }
    // Attributes follow only once SEQEND closes them: an insert that says so without a
    // SEQEND after it is no valid drawing, whatever ends the sequence.
    entityMakerSetAttributesFollow(insert.get(), false);
    m_madeObject = id;
    return tqres::kOk;
}

int CTqEntityMaker::StepAttrib()
{
    if (m_makeMode & kInBlock)
    {
        if (!m_pendingBlockInsert)
            return tqres::kFailed;
        return m_pendingBlockInsert->AddSubList(m_makeList) ? tqres::kOk : tqres::kFailed;
    }
    ksx_resbufW* copy = nullptr;
    if (m_makeList == nullptr || m_api->ksx_copyresbufW(m_makeList, &copy) != tqres::kOk)
        return tqres::kFailed;
    m_attribLists.push_back(copy);
    return tqres::kOk;
}

int CTqEntityMaker::FinishInsert(OdDbBlockReference* insert,
                                 const std::vector<ksx_resbufW*>& lists,
                                 const ksx_resbufW* seqEndList)
{
    for (const ksx_resbufW* list : lists)
    {
        OdSmartPtr<OdDbAttribute> attribute = OdDbAttribute::createObject();
        attribute->setDatabaseDefaults(insert->database());
        insert->appendAttribute(attribute.get());
        if (WriteList(list, attribute.get(), false) != tqres::kOk)
            return tqres::kFailed;
    }
    const bool closed = !lists.empty() || seqEndList != nullptr;
    entityMakerSetAttributesFollow(insert, closed);
    if (!closed)
        return tqres::kOk;
    OdDbObjectId seqEndId = insert->sequenceEndId();
    if (seqEndId.isNull() || seqEndId.isErased())
    {
        OdSmartPtr<OdDbSequenceEnd> seqEnd = OdDbSequenceEnd::createObject();
        seqEnd->setPropertiesFrom(insert);
        seqEndId = insert->database()->addOdDbObject(seqEnd.get(), insert->objectId());
        insert->setSequenceEndId(seqEndId);
    }
    if (seqEndList == nullptr)
        return tqres::kOk;
    OdDbObjectPtr seqEnd = seqEndId.openObject(OdDb::kForWrite);
    return WriteList(seqEndList, seqEnd.get(), false);
}

int CTqEntityMaker::StepInsertEnd()
{
    if (m_pendingInsert.isNull())
        return tqres::kFailed;
    m_api->StartUndo();
    OdSmartPtr<OdDbBlockReference> insert =
        OdDbBlockReference::cast(m_pendingInsert.openObject(OdDb::kForWrite).get());
    if (insert.isNull() || m_makeList == nullptr)
        return tqres::kFailed;
    if (FinishInsert(insert.get(), m_attribLists, m_makeList) != tqres::kOk)
        return tqres::kFailed;
    m_madeObject = m_pendingInsert;
    m_pendingInsert = OdDbObjectId::kNull;
    ReleaseAttribLists();
    return tqres::kOk;
}

// ---- BLOCK definitions ----

int CTqEntityMaker::StepBlockBegin()
{
    ksx_resbufW* header = nullptr;
    if (m_makeList == nullptr || m_api->ksx_copyresbufW(m_makeList, &header) != tqres::kOk)
        return tqres::kFailed;
    const int named = CheckTypeName(header);
    if (named != tqres::kOk)
    {
        m_api->ksxi_resbuf_freeW(ksxi_node(header));
        return named;
    }
    entityMakerRemove(m_api, header, 0);
    DropSequences();
    CTqString blockName;
    const int found = m_api->GetBlockName(header, blockName);
    if (found != tqres::kOk)
    {
        m_api->ksxi_resbuf_freeW(ksxi_node(header));
        return found;
    }
    m_pendingBlock = OdDbBlockTableRecord::createObject();
    m_pendingBlock->setName(OdString(blockName.wide_str()));
    entityMakerRemove(m_api, header, 2);
    m_blockHeader = header;
    return tqres::kOk;
}

int CTqEntityMaker::StepBlockEntity()
{
    CTqBlockEntity entity(m_api, CTqBlockEntity::kEntity);
    if (!entity.SetList(m_makeList))
        return tqres::kFailed;
    m_blockEntities.push_back(entity);
    return tqres::kOk;
}

int CTqEntityMaker::StepBlockDimension()
{
    CTqBlockEntity entity(m_api, CTqBlockEntity::kDimension);
    if (!entity.SetList(m_makeList))
        return tqres::kFailed;
    m_blockEntities.push_back(entity);
    return tqres::kOk;
}

int CTqEntityMaker::StepBlockPolylineBegin()
{
    const int named = CheckTypeName(m_makeList);
    if (named != tqres::kOk)
        return named;
    m_pendingBlockPolyline.emplace(m_api, CTqBlockEntity::kPolyline);
    return m_pendingBlockPolyline->SetList(m_makeList) ? tqres::kOk : tqres::kFailed;
}

int CTqEntityMaker::StepBlockPolylineEnd()
{
    if (m_pendingBlockPolyline)
        m_blockEntities.push_back(*m_pendingBlockPolyline);
    m_pendingBlockPolyline.reset();
    return tqres::kOk;
}

int CTqEntityMaker::StepBlockInsertBegin()
{
    m_pendingBlockInsert.emplace(m_api, CTqBlockEntity::kInsert);
    return m_pendingBlockInsert->SetList(m_makeList) ? tqres::kOk : tqres::kFailed;
}

int CTqEntityMaker::StepBlockInsertEnd()
{
    if (m_pendingBlockInsert)
        m_blockEntities.push_back(*m_pendingBlockInsert);
    m_pendingBlockInsert.reset();
    return tqres::kOk;
}

// Runs inside the step's transaction: a refused list anywhere in the definition (the
// BLOCK list, a member, the ENDBLK list) leaves the drawing as it was, the record of a
// new name included and the members of a redefined block kept.
int CTqEntityMaker::StepBlockEnd()
{
    m_api->StartUndo();
    ksx_resbufW* endList = nullptr;
    if (m_makeList == nullptr || m_api->ksx_copyresbufW(m_makeList, &endList) != tqres::kOk)
        return tqres::kFailed;
    struct EndListGuard
    {
        CTqAPIImpl* api;
        ksx_resbufW*& list;
        ~EndListGuard()
        {
            if (list != nullptr)
                api->ksxi_resbuf_freeW(ksxi_node(list));
        }
    } endListGuard{m_api, endList};
    const int named = CheckTypeName(endList);
    if (named != tqres::kOk)
        return named;
    entityMakerRemove(m_api, endList, 0);
    OdDbDatabase* database = m_api->GetTqDatabase();
    if (m_pendingBlock.isNull() || database == nullptr)
        return tqres::kFailed;

    const OdString name = m_pendingBlock->getName();
    OdDbObjectId target;
    std::vector<OdDbObjectId> former;
    bool merge = false;
    {
        OdDbObjectPtr tableObject = database->getBlockTableId().openObject(OdDb::kForWrite);
        auto* table = dynamic_cast<OdDbSymbolTable*>(tableObject.get());
        if (table == nullptr)
            return tqres::kFailed;
        target = table->getAt(name, false);
        if (!target.isNull())
        {
            OdDbObjectPtr existing = target.openObject();
            if (auto* block = dynamic_cast<OdDbBlockTableRecord*>(existing.get()))
                for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done();
                     it->step())
                    former.push_back(it->objectId());
            merge = true;
        }
        else
        {
            target = table->add(m_pendingBlock.get());
            // A record new to the drawing gets the BLOCK and ENDBLK entities the lists
            // are written into.
            if (m_pendingBlock->blockBeginId().isNull())
                m_pendingBlock->setBlockBeginId(
                    database->addOdDbObject(OdDbBlockBegin::createObject().get(), target));
            if (m_pendingBlock->blockEndId().isNull())
                m_pendingBlock->setBlockEndId(
                    database->addOdDbObject(OdDbBlockEnd::createObject().get(), target));
        }
    }
    m_pendingBlock = OdSmartPtr<OdDbBlockTableRecord>();

    ksx_resbufW* nameItem = m_api->ksx_newrbW(2);
    if (nameItem == nullptr)
        return tqres::kFailed;
    nameItem->resval.rstring = m_api->string_duplicateW(name.c_str());
    nameItem->rbnext = m_blockHeader;
    m_blockHeader = nameItem;
    {
        OdDbObjectPtr blockObject = target.openObject(OdDb::kForWrite);
        auto* block = dynamic_cast<OdDbBlockTableRecord*>(blockObject.get());
        if (block == nullptr)
            return tqres::kFailed;
        OdDbObjectPtr begin = block->openBlockBegin(OdDb::kForWrite);
        if (ModifyEntityW(m_blockHeader, begin.get(), merge) != tqres::kOk)
            return tqres::kFailed;
    }

    // Every member must be made: a definition that lost one would answer as complete.
    for (const CTqBlockEntity& entity : m_blockEntities)
    {
        OdDbObjectId made;
        int result = tqres::kFailed;
        switch (entity.GetType())
        {
        case CTqBlockEntity::kEntity:
        {
            OdDbObjectPtr object;
            result = MakeEntityW(entity.GetList(), target, object, made);
            break;
        }
        case CTqBlockEntity::kDimension:
            result = MakeDimensionW(entity.GetList(), target, made);
            break;
        case CTqBlockEntity::kPolyline:
            result = BuildPolyline(entity, target, made);
            break;
        case CTqBlockEntity::kInsert:
        {
            OdSmartPtr<OdDbBlockReference> insert;
            if (NewInsert(entity.GetList(), insert) != tqres::kOk)
                break;
            OdDbObjectPtr blockObject = target.openObject(OdDb::kForWrite);
            auto* block = dynamic_cast<OdDbBlockTableRecord*>(blockObject.get());
            if (block == nullptr)
                break;
            made = block->appendOdDbEntity(insert.get());
            blockObject = OdDbObjectPtr();
            if (WriteList(entity.GetList(), insert.get(), false) != tqres::kOk)
                break;
            result = FinishInsert(insert.get(), entity.GetSubLists(), nullptr);
            break;
        }
        }
        if (result != tqres::kOk)
            return tqres::kFailed;
    }

    {
        OdDbObjectPtr blockObject = target.openObject(OdDb::kForWrite);
        auto* block = dynamic_cast<OdDbBlockTableRecord*>(blockObject.get());
        if (block == nullptr)
            return tqres::kFailed;
        OdDbObjectPtr end = block->openBlockEnd(OdDb::kForWrite);
        if (WriteList(endList, end.get(), false) != tqres::kOk)
            return tqres::kFailed;
    }
    for (const OdDbObjectId& id : former)
        entityMakerErase(id);

    if (auto* userIO = dynamic_cast<CTqUserIOImpl*>(m_api->GetUserIO()))
        userIO->SetUserInput(CTqString(name.c_str()));
    DropSequences();
    m_madeObject = target;
    return kBlockDone;
}
