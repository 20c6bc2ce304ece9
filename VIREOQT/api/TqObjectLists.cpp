#include "api/TqObjectLists.h"

#include "api/KsxResBufInternal.h"
#include "api/TqBagFilerImpl.h"
#include "api/TqKSXCache.h"
#include "api/TqAPIImpl.h"

#include <Tq/CTqObjectCache.h>
#include <Tq/Win32_StdLib.h>

#include <OdDb/OdDb2dPolyline.h>
#include <OdDb/OdDb2dVertex.h>
#include <OdDb/OdDb3dPolyline.h>
#include <OdDb/OdDb3dPolylineVertex.h>
#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbAttribute.h>
#include <OdDb/OdDbAttributeDefinition.h>
#include <OdDb/OdDbBlockBegin.h>
#include <OdDb/OdDbBlockEnd.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbDimension.h>
#include <OdDb/OdDbFace.h>
#include <OdDb/OdDbFaceRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbMInsertBlock.h>
#include <OdDb/OdDbMText.h>
#include <OdDb/OdDbPoint.h>
#include <OdDb/OdDbPolyFaceMesh.h>
#include <OdDb/OdDbPolyFaceMeshVertex.h>
#include <OdDb/OdDbPolygonMesh.h>
#include <OdDb/OdDbPolygonMeshVertex.h>
#include <OdDb/OdDbSequenceEnd.h>
#include <OdDb/OdDbShape.h>
#include <OdDb/OdDbSolid.h>
#include <OdDb/OdDbText.h>
#include <OdDb/OdDbTrace.h>
#include <OdDb/OdDbViewport.h>
#include <OdDb/OdDbXrecord.h>
#include <OdRoot/OdDxfCode.h>
#include <OdRoot/OdError.h>

#include <set>

namespace
{
constexpr int kObjectListsVersion16 = 16;
constexpr int kObjectListsVersion21 = 21;

// Unlinks every binary chunk (310-319) from the chain and releases it.
ksx_resbufW* objectListsDropChunks(ksx_resbufW* list, CTqAPIImpl* api)
{
    ksx_resbufW* head = list;
    ksx_resbufW* previous = nullptr;
    for (ksx_resbufW* node = list; node != nullptr;)
    {
        ksx_resbufW* next = node->rbnext;
        if (node->restype >= 310 && node->restype <= 319)
        {
            (previous == nullptr ? head : previous->rbnext) = next;
            node->rbnext = nullptr;
            api->ksxi_resbuf_freeW(ksxi_node(node));
        }
        else
            previous = node;
        node = next;
    }
    return head;
}

// A SEQEND's list names the entity whose attributes or vertices it closes (-2), after
// its own groups and before any extended data.
void objectListsAddHeader(const OdDbObject* object, ksx_resbufW* list, CTqAPIImpl* api)
{
    if (list == nullptr || !object->isKindOf(OdDbSequenceEnd::desc()) || object->ownerId().isNull())
        return;
    ksx_resbufW* header = api->ksx_newrbW(-2);
    if (header == nullptr)
        return;
    CTqAPI::GetADSName(object->ownerId(), header->resval.rlname);
    ksx_resbufW* last = list;
    while (last->rbnext != nullptr && last->rbnext->restype != -3)
        last = last->rbnext;
    header->rbnext = last->rbnext;
    last->rbnext = header;
}

// The DXF output of the object as a new chain, from its type item on.
ksx_resbufW* objectListsWrite(const OdDbObject* object, CTqAPIImpl* api, bool withDefaults)
{
    CTqBagFilerImplPtr filer = CTqBagFilerImpl::createObject();
    filer->init(object->database(), OdDb::DwgVersion(31), nullptr);
    filer->setIncludesDefaultValues(withDefaults);
    object->dxfOut(filer.get());
    ksx_resbufW* list = objectListsDropChunks(filer->getResBuf(), api);
    // A bag filer's output leads with the entity name; callers put their own in front.
    if (list != nullptr && list->restype == -1)
    {
        ksx_resbufW* name = list;
        list = list->rbnext;
        name->rbnext = nullptr;
        api->ksxi_resbuf_freeW(ksxi_node(name));
    }
    objectListsAddHeader(object, list, api);
    return list;
}

ksx_resbufW* objectListsGet(const OdDbObject* object, CTqAPIImpl* api, bool withDefaults)
{
    if (object == nullptr || api == nullptr)
        return nullptr;
    CTqKSXCache* cache = fxCreateCache<CTqKSXCache>(object);
    if (cache != nullptr)
    {
        if (withDefaults)
        {
            if (ksx_resbufW* cached = cache->GetEntgetWithDefaults())
                return cached;
        }
        else if (ksx_resbufW* copy = cache->GetEntget())
            return copy;
    }
    ksx_resbufW* list = objectListsWrite(object, api, withDefaults);
    if (cache == nullptr || list == nullptr)
        return list;
    const bool stored = withDefaults ? cache->SetEntgetWithDefaults(object, list, api)
                                     : cache->SetEntget(object, list, api);
    if (!stored)
    {
        CTqObjectCache::Reset(object);
        return list;
    }
    if (withDefaults)
        return list;
    // The caller never gets the cached items themselves.
    ksx_resbufW* copy = nullptr;
    return api->ksx_copyresbufW(list, &copy) == 5100 ? copy : nullptr;
}

// Splits every point item (below 1000) into its x item and new y (code + 10) and z
// (code + 20) items right after it, as releases before R13 wrote them.
void objectListsSplitPoints(ksx_resbufW* list, CTqAPIImpl* api)
{
    for (ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
    {
        const int code = node->restype;
        if (code >= 1000 || OdDxfCode::_getType(code) != OdDxfCode::Point)
            continue;
        ksx_resbufW* y = api->ksx_newrbW(code + 10);
        ksx_resbufW* z = api->ksx_newrbW(code + 20);
        if (y == nullptr || z == nullptr)
        {
            api->ksxi_resbuf_freeW(ksxi_node(y));
            api->ksxi_resbuf_freeW(ksxi_node(z));
            throw OdError(eInvalidInput);
        }
        y->resval.rreal = node->resval.rpoint[1];
        z->resval.rreal = node->resval.rpoint[2];
        node->resval.rpoint[1] = 0.0;
        node->resval.rpoint[2] = 0.0;
        z->rbnext = node->rbnext;
        y->rbnext = z;
        node->rbnext = y;
        node = z;
    }
}

// Asked afresh each time: class descriptors are made again when the library restarts.
std::set<const OdRxClass*> objectListsLegacyClasses()
{
    return {
        OdDbText::desc(),
        OdDbAttribute::desc(),
        OdDbAttributeDefinition::desc(),
        OdDbBlockBegin::desc(),
        OdDbBlockEnd::desc(),
        OdDbSequenceEnd::desc(),
        OdDbBlockReference::desc(),
        OdDbMInsertBlock::desc(),
        OdDb2dVertex::desc(),
        OdDb3dPolylineVertex::desc(),
        OdDbPolygonMeshVertex::desc(),
        OdDbPolyFaceMeshVertex::desc(),
        OdDbFaceRecord::desc(),
        OdDb2dPolyline::desc(),
        OdDb3dPolyline::desc(),
        OdDbArc::desc(),
        OdDbCircle::desc(),
        OdDbLine::desc(),
        OdDbPoint::desc(),
        OdDbFace::desc(),
        OdDbPolyFaceMesh::desc(),
        OdDbPolygonMesh::desc(),
        OdDbTrace::desc(),
        OdDbSolid::desc(),
        OdDbShape::desc(),
        OdDbViewport::desc(),
    };
}

// What a multi-line text stored of its direction before a list changed it.
struct ObjectListsStoredDirection
{
    bool direction = false; // 11
    bool rotation = false;  // 50
};

ObjectListsStoredDirection objectListsStoredDirection(const OdDbObject* object)
{
    ObjectListsStoredDirection stored;
    if (object->isKindOf(OdDbMText::desc()))
    {
        stored.direction = object->findField(OdDbMText::kMarker, 11) != nullptr;
        stored.rotation = object->findField(OdDbMText::kMarker, 50) != nullptr;
    }
    return stored;
}

// A multi-line text's actual width and height (42, 43) and a dimension's measurement (42)
// follow from the rest of the entity: kept from a list they would go stale at its next
// change. A multi-line text's direction comes as 11 or as 50: given both, the later holds;
// when they say the same (a list read and given back), the text keeps the form it had.
void objectListsDropDerived(OdDbObject* object, const ObjectListsStoredDirection& before)
{
    if (object->isKindOf(OdDbDimension::desc()))
        object->removeField(OdDbDimension::kMarker, 42);
    auto* text = dynamic_cast<OdDbMText*>(object);
    if (text == nullptr)
        return;
    text->removeField(OdDbMText::kMarker, 42);
    text->removeField(OdDbMText::kMarker, 43);
    size_t begin = 0;
    size_t end = 0;
    if (!text->sectionRange(OdDbMText::kMarker, begin, end))
        return;
    OdDbDxfItems& items = text->itemsForUpdate();
    constexpr size_t kNone = size_t(-1);
    size_t direction = kNone;
    size_t rotation = kNone;
    // The first of each ahead of the columns (75 on): a column's height is a 50 too.
    for (size_t i = begin; i < end && items[i].code() != 75 && items[i].code() != 101; ++i)
    {
        if (items[i].code() == 11 && direction == kNone)
            direction = i;
        else if (items[i].code() == 50 && rotation == kNone)
            rotation = i;
    }
    if (direction == kNone || rotation == kNone)
        return;
    // The text reads its direction from 11 while it holds one.
    const OdGeVector3d byDirection = text->direction();
    const OdDbDxfItem directionItem = items[direction];
    items.erase(items.begin() + long(direction));
    const OdGeVector3d byRotation = text->direction();
    items.insert(items.begin() + long(direction), directionItem);
    size_t dropped = std::min(direction, rotation);
    if (byDirection.isEqualTo(byRotation, OdGeTol(1e-9)))
    {
        if (before.direction && before.rotation)
            return;
        if (before.direction != before.rotation)
            dropped = before.direction ? rotation : direction;
    }
    items.erase(items.begin() + long(dropped));
}

bool objectListsSameName(const OdString& a, const OdString& b)
{
    return CWin32_StdLib::_wcsicmp(a.c_str(), b.c_str()) == 0;
}
} // namespace

ksx_resbufW* oddbEntGetEx(const OdDbObject* object, CTqAPIImpl* api)
{
    return objectListsGet(object, api, false);
}

ksx_resbufW* oddbEntGetEx(const OdDbObjectId& id, CTqAPIImpl* api, bool openErased)
{
    OdDbObjectPtr object = id.openObject(OdDb::kForRead, openErased);
    return object.isNull() ? nullptr : oddbEntGetEx(object.get(), api);
}

ksx_resbufW* oddbEntGetExWithDefaults(const OdDbObject* object, CTqAPIImpl* api)
{
    return objectListsGet(object, api, true);
}

int oddbEntModEx(OdDbObject* object, ksx_resbufW* list, bool merge)
{
    if (merge)
        MergeXData(object, list);
    CTqAPIImpl* api = TQAPIIMPL();
    OdDb::DwgVersion version = OdDb::DwgVersion(kObjectListsVersion16);
    if (HasSubclassMarkers(list) && !IsLegacyClass(object->isA()))
        version = OdDb::DwgVersion(31);
    else if (object->isKindOf(OdDbXrecord::desc()) && api != nullptr && list != nullptr)
    {
        // The marker goes after a leading type item: in front of it the type item
        // would end the object before its data were read.
        ksx_resbufW* marker = api->ksx_newrbW(100);
        if (marker == nullptr)
            throw OdError(eInvalidInput);
        marker->resval.rstring = api->string_duplicateW(L"AcDbXrecord");
        ksx_resbufW* after = list != nullptr && list->restype == 0 ? list : nullptr;
        if (after != nullptr)
        {
            marker->rbnext = after->rbnext;
            after->rbnext = marker;
        }
        else
        {
            // The caller's chain starts with its own first item: the marker goes after
            // that item's value is moved into it, so the caller's head stays the head.
            std::swap(marker->restype, list->restype);
            std::swap(marker->resval, list->resval);
            marker->rbnext = list->rbnext;
            list->rbnext = marker;
        }
        version = OdDb::DwgVersion(kObjectListsVersion21);
    }
    else
        version = OdDb::DwgVersion(kObjectListsVersion16);
    if (version < 17 && api != nullptr)
        objectListsSplitPoints(list, api);

    const ObjectListsStoredDirection storedDirection = objectListsStoredDirection(object);
    CTqBagFilerImplPtr filer = CTqBagFilerImpl::createObject();
    filer->init(object->database(), version, list);
    if (filer->atEndOfObject() && filer->currentGroupCode() == 0)
        filer->nextItem();
    const OdResult result = object->dxfIn(filer.get());
    if (result != eOk)
        throw OdError(result);
    // A text given with a character escape (\U+2713) holds the character, as a text
    // typed or read from a file does.
    if (OdDbText* text = OdDbText::cast(object).get())
    {
        const OdString given = text->textString();
        if (given.find(L'\\') >= 0)
            text->setTextString(given);
    }
    objectListsDropDerived(object, storedDirection);
    // A list that leaves out the radius or gives one of zero or less would put a circle or
    // arc into the drawing that no reader accepts.
    const OdDbCircle* circle = OdDbCircle::cast(object).get();
    const OdDbArc* arc = OdDbArc::cast(object).get();
    if ((circle != nullptr && !(circle->radius() > 0.0)) || (arc != nullptr && !(arc->radius() > 0.0)))
        throw OdError(eInvalidInput);
    return 0;
}

int oddbEntModEx(const OdDbObjectId& id, ksx_resbufW* list, bool merge)
{
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    if (object.isNull())
        return 4;
    return oddbEntModEx(object.get(), list, merge);
}

void GetXData(ksx_resbufW* list, std::vector<std::pair<OdString, ksx_resbufW*>>& sections)
{
    ksx_resbufW* previous = nullptr;
    for (ksx_resbufW* node = list; node != nullptr;)
    {
        ksx_resbufW* next = node->rbnext;
        if (node->restype == 1001)
        {
            sections.emplace_back(
                OdString(node->resval.rstring != nullptr ? node->resval.rstring : L""), node);
            if (previous != nullptr)
                previous->rbnext = nullptr;
        }
        previous = node;
        node = next;
    }
}

void MergeXData(const OdDbObject* object, ksx_resbufW* list)
{
    CTqAPIImpl* api = TQAPIIMPL();
    if (object == nullptr || list == nullptr || api == nullptr)
        return;
    OdResBufPtr data = object->xData();
    if (data.isNull())
        return;
    ksx_resbufW* oldChain = nullptr;
    if (api->GetResBufKSXW(data, &oldChain, true, false) != 5100)
        return;
    std::vector<std::pair<OdString, ksx_resbufW*>> oldSections;
    GetXData(oldChain, oldSections);
    // Items ahead of the first section (none from the library's own chain) are dropped.
    if (oldChain != nullptr && oldChain->restype != 1001)
    {
        ksx_resbufW* lead = oldChain;
        while (lead != nullptr && lead->rbnext != nullptr && lead->rbnext->restype != 1001)
            lead = lead->rbnext;
        if (lead != nullptr)
            lead->rbnext = nullptr;
        api->ksxi_resbuf_freeW(ksxi_node(oldChain));
    }

    ksx_resbufW* marker = nullptr;
    ksx_resbufW* last = nullptr;
    for (ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
    {
        last = node;
        if (node->restype == -3 && marker == nullptr)
            marker = node;
    }
    std::vector<std::pair<OdString, ksx_resbufW*>> newSections;
    if (marker != nullptr)
        GetXData(marker->rbnext, newSections);
    if (oldSections.empty() && newSections.empty())
        return;
    if (marker == nullptr)
    {
        marker = api->ksx_newrbW(-3);
        if (marker == nullptr)
        {
            for (auto& section : oldSections)
                api->ksxi_resbuf_freeW(ksxi_node(section.second));
            throw OdError(eInvalidInput);
        }
        last->rbnext = marker;
    }
    ksx_resbufW* tail = marker;
    const auto link = [&tail](ksx_resbufW* section)
    {
        tail->rbnext = section;
        while (tail->rbnext != nullptr)
            tail = tail->rbnext;
    };
    marker->rbnext = nullptr;
    for (auto& section : newSections)
        link(section.second);
    for (auto& section : oldSections)
    {
        bool named = false;
        for (const auto& mine : newSections)
            named = named || objectListsSameName(mine.first, section.first);
        if (named)
            api->ksxi_resbuf_freeW(ksxi_node(section.second));
        else
            link(section.second);
    }
}

bool HasSubclassMarkers(const ksx_resbufW* list)
{
    for (const ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
        if (node->restype == 100)
            return true;
    return false;
}

bool IsLegacyClass(const OdRxClass* rxClass)
{
    return rxClass != nullptr && objectListsLegacyClasses().count(rxClass) != 0;
}

void ksxi_addrefW(ksx_resbufW* list)
{
    for (ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
        ++ksxi_node(node)->holders;
}

void ksxi_releaseW(ksx_resbufW* list)
{
    for (ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
        if (ksxi_node(node)->holders != 0)
            --ksxi_node(node)->holders;
}
