// The API object's entity operations: objects read as lists and changed, made, erased
// and walked through entity names, over the object lists and the entity maker.

#include "api/KsxResBufInternal.h"
#include "api/TqKSXCache.h"
#include "api/TqObjectLists.h"
#include "api/TqAPIImpl.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqString.h>
#include <Tq/TqResultCodes.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLayout.h>
#include <OdRoot/OdWildcard.h>

#include <cwchar>
#include <cwctype>

namespace
{
// Turns drawing objects into linked lists of coded items and lists back into changes, with
// entities addressed by two-number names. Reading goes from a name to an object id, takes the
// object's list from the CAD library helpers, puts the -1 head in front and fits 67 and 410 to the
// layout. Changing and making run the other way through m_entityMaker; changing and erasing first
// pass the locked-layer test. Lists returned belong to the caller, and lists passed in stay the
// caller's. The ksx_ operations reset the error number first, so a code read afterwards belongs to
// that call.
constexpr int kApiEntitiesBadArgument = 2;
// An application name holding one of these characters is matched as a pattern in GetEntityW,
// others by plain comparison: ACAD is a plain name, AC* a pattern.
const wchar_t* const kApiEntitiesWildcards = L"[]*,@#~-.?`";

// Zeroes both halves, so a caller that ignores the result code does not go on with a stale name.
// Null is accepted because ksx_entlast calls this before it tests its argument.
void apiEntitiesNullName(unsigned long* name)
{
    if (name != nullptr)
        name[0] = name[1] = 0;
}

// The id of an entity name; null for a name that does not convert.
OdDbObjectId apiEntitiesId(const unsigned long* name, int* result = nullptr)
{
    OdDbObjectId id;
    const int converted = CTqAPI::GetObjectId(id, name);
    if (result != nullptr)
        *result = converted;
    // The id is dropped unless the conversion succeeded, so callers can test isNull alone; those
    // that must tell a bad name from a null id read result.
    return converted == tqres::kOk ? id : OdDbObjectId::kNull;
}

// Opens the object for a change. An entity on a locked layer can be read but not
// changed: the CAD library's "On locked layer", and it is not opened.
OdResult apiEntitiesOpenForChange(const OdDbObjectId& id, bool openErased, OdDbObjectPtr& object)
{
    object = id.openObject(OdDb::kForRead, openErased);
    if (object.isNull())
        return eWasErased;
    // Objects that are not entities have no layer and go straight to the open for writing.
    if (const auto* entity = dynamic_cast<const OdDbEntity*>(object.get()))
    {
        OdDbLayerTableRecordPtr layer =
            OdDbLayerTableRecord::cast(entity->layerId().openObject().get());
        if (!layer.isNull() && layer->isLocked())
        {
            // Reset, so that a refusal does not leave the caller holding the object opened for
            // reading.
            object = OdDbObjectPtr();
            return eResult95;
        }
    }
    object = id.openObject(OdDb::kForWrite, openErased);
    return object.isNull() ? eWasErased : eOk;
}

// Cuts the list at its first -3 item, releasing that item and what follows.
void apiEntitiesCutXData(CTqAPIImpl* api, ksx_resbufW* list)
{
    // The test looks one item ahead so that the chain can be ended at node; the head is never
    // removed. With -1, 0, 8, -3, 1001 the list ends at 8. A null list does nothing.
    for (ksx_resbufW* node = list; node != nullptr && node->rbnext != nullptr; node = node->rbnext)
        if (node->rbnext->restype == -3)
        {
            api->ksxi_resbuf_freeW(ksxi_node(node->rbnext));
            node->rbnext = nullptr;
            return;
        }
}

// The layout block an entity is drawn in: its owner, or for an attribute, vertex or
// SEQEND its owner's owner. Null for an entity of a block definition or no entity.
OdDbBlockTableRecordPtr apiEntitiesLayoutBlock(const OdDbObject* object)
{
    if (dynamic_cast<const OdDbEntity*>(object) == nullptr)
        return OdDbBlockTableRecordPtr();
    OdDbObjectPtr owner = object->ownerId().openObject(OdDb::kForRead, true);
    // A vertex is owned by its polyline, itself an entity, so one more step reaches the block. A
    // plain line is owned by the block directly and skips this.
    if (dynamic_cast<const OdDbEntity*>(owner.get()) != nullptr)
        owner = owner->ownerId().openObject(OdDb::kForRead, true);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(owner.get());
    return !block.isNull() && block->isLayout() ? block : OdDbBlockTableRecordPtr();
}

// The item of the code in the list; when the list has none, one made after the item
// given, else after the entity's common marker (or before its layer).
ksx_resbufW* apiEntitiesItem(CTqAPIImpl* api, ksx_resbufW* list, int code,
                             ksx_resbufW* after = nullptr)
{
    ksx_resbufW* marker = list;
    // The search stops at -3, so an item of the extended data is never taken for one of the
    // entity's own.
    for (ksx_resbufW* node = list; node != nullptr && node->restype != -3; node = node->rbnext)
    {
        if (node->restype == code)
            return node;
        if (node->restype == 100 && node->resval.rstring != nullptr &&
            std::wcscmp(node->resval.rstring, L"AcDbEntity") == 0)
            marker = node;
    }
    if (after == nullptr)
        after = marker;
    // Without an AcDbEntity marker the walk starts at the head and stops before code 8, before -3
    // or at the end: in -1, 0, 5, 8 the new item lands between 5 and 8. With a marker it goes
    // directly behind that.
    if (after == list)
        while (after->rbnext != nullptr && after->rbnext->restype != -3 &&
               after->rbnext->restype != 8)
            after = after->rbnext;
    ksx_resbufW* item = api->ksx_newrbW(code);
    if (item == nullptr)
        return nullptr;
    item->rbnext = after->rbnext;
    after->rbnext = item;
    return item;
}

// An entity of a layout says where it is drawn: 67 is 1 in paper space and 0 in model
// space, 410 names the layout, whatever the entity's own data say.
void apiEntitiesSpaceGroups(CTqAPIImpl* api, const OdDbObject* object, ksx_resbufW* list)
{
    if (list == nullptr)
        return;
    OdDbBlockTableRecordPtr block = apiEntitiesLayoutBlock(object);
    if (block.isNull())
        return;
    OdDbLayoutPtr layout = OdDbLayout::cast(block->getLayoutId().openObject().get());
    if (layout.isNull())
        return;
    OdDbDatabase* database = object->database();
    // A layout block other than the database's model space counts as paper; so does one whose
    // object has no database.
    const bool paper = database == nullptr || block->objectId() != database->getModelSpaceId();
    ksx_resbufW* space = apiEntitiesItem(api, list, 67);
    if (space == nullptr)
        return;
    space->resval.rint = short(paper ? 1 : 0);
    // A new 410 is placed directly behind 67; one already in the list is reused where it stands.
    ksx_resbufW* name = apiEntitiesItem(api, list, 410, space);
    if (name == nullptr)
        return;
    // The copy is made before the old text is freed, so a failed allocation leaves the item with
    // its former string.
    wchar_t* text = api->string_duplicateW(layout->getLayoutName().c_str());
    if (text == nullptr)
        return;
    api->ksx_strfreeW(name->resval.rstring);
    name->resval.rstring = text;
}

// The head item (-1) of the object's name followed by rest.
ksx_resbufW* apiEntitiesNamed(CTqAPIImpl* api, const OdDbObjectId& id, ksx_resbufW* rest)
{
    resbuf_iW* head = nullptr;
    ksx_name name = {};
    CTqAPI::GetADSName(id, name);
    // A list that failed earlier does not fail this one.
    G_ERROR = 0;
    if (api->WriteEnameW(-1, name, &head) != 0 || head == nullptr)
    {
        // This function owns rest from the call on: it is linked behind the head or freed here, so
        // callers must not touch it after a null return.
        api->ksxi_resbuf_freeW(ksxi_node(rest));
        return nullptr;
    }
    head->rb.rbnext = rest;
    return &head->rb;
}
} // namespace

CTqAPIImpl::CTqAPIImpl() = default;

CTqAPIImpl::~CTqAPIImpl()
{
    CTqKSXCache::ForgetApi(this);
    FreeUnits();
}

// A null document detaches the object and empties the selection sets; a switch from one document
// to another leaves the sets alone.
void CTqAPIImpl::SetDatabase(CTqDocumentImpl* document)
{
    m_document = document;
    if (document == nullptr)
        m_selectionSets.Clear();
    if (OdDbDatabase* database = GetTqDatabase())
        m_tableUtils.SetDatabase(database);
}

// Takes the text of the code 0 item in upper case, so that line and LINE compare equal. On failure
// name is empty: a missing item gives GetResBuf's code, an item without text kFailed.
int CTqAPIImpl::GetDXFName(ksx_resbufW* list, CTqString& name)
{
    name = CTqString(L"");
    ksx_resbufW* item = nullptr;
    const int found = CTqAPI::GetResBuf(list, 0, item);
    if (found != tqres::kOk)
        return found;
    if (item->resval.rstring == nullptr)
        return tqres::kFailed;
    std::wstring text(item->resval.rstring);
    for (wchar_t& c : text)
        c = wchar_t(std::towupper(c));
    name = CTqString(text.c_str());
    return tqres::kOk;
}

// Works as GetDXFName does, but on code 2 and with the letter case kept.
int CTqAPIImpl::GetBlockName(ksx_resbufW* list, CTqString& name)
{
    name = CTqString(L"");
    ksx_resbufW* item = nullptr;
    const int found = CTqAPI::GetResBuf(list, 2, item);
    if (found != tqres::kOk)
        return found;
    if (item->resval.rstring == nullptr)
        return tqres::kFailed;
    name = CTqString(item->resval.rstring);
    return tqres::kOk;
}

// Returns the list without extended data. A name that does not convert gives null with no error
// number set here, unlike in ksx_entgetxW.
ksx_resbufW* CTqAPIImpl::ksx_entgetW(const unsigned long* name, bool openErased)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return nullptr;
    const OdDbObjectId id = apiEntitiesId(name);
    if (id.isNull())
        return nullptr;
    ksx_resbufW* rest = oddbEntGetEx(id, this, openErased);
    if (rest == nullptr)
        return nullptr;
    // The result can be null; both helpers called on it below accept a null list, so no test
    // stands between them.
    ksx_resbufW* list = apiEntitiesNamed(this, id, rest);
    apiEntitiesCutXData(this, list);
    OdDbObjectPtr object = id.openObject(OdDb::kForRead, openErased);
    apiEntitiesSpaceGroups(this, object.get(), list);
    return list;
}

// Builds the list from an open object and filters its extended data by application. Null apps
// leaves that data as it came; an apps list with no text in it removes all of it. On failure *out
// is null.
int CTqAPIImpl::GetEntityW(const OdDbObject* object, const ksx_resbufW* apps, bool withDefaults,
                           ksx_resbufW** out)
{
    ResetZVERRNO();
    *out = nullptr;
    if (object == nullptr)
        return tqres::kFailed;
    ksx_resbufW* rest = nullptr;
    if (withDefaults)
    {
        // The cached list is handed out itself; the caller gets a copy of its own.
        if (ksx_resbufW* cached = oddbEntGetExWithDefaults(object, this))
            if (ksx_copyresbufW(cached, &rest) != tqres::kOk)
                rest = nullptr;
    }
    else
        rest = oddbEntGetEx(object, this);
    if (rest == nullptr)
        return tqres::kFailed;
    ksx_resbufW* list = apiEntitiesNamed(this, object->objectId(), rest);
    if (list == nullptr)
        return tqres::kFailed;
    apiEntitiesSpaceGroups(this, object, list);
    *out = list;
    if (apps == nullptr)
        return tqres::kOk;

    std::vector<OdString> names;
    std::vector<OdString> patterns;
    for (const ksx_resbufW* app = apps; app != nullptr; app = app->rbnext)
    {
        if (app->resval.rstring == nullptr)
            continue;
        const std::wstring text(app->resval.rstring);
        (text.find_first_of(kApiEntitiesWildcards) == std::wstring::npos ? names : patterns)
            .push_back(OdString(text.c_str()));
    }
    // Stops on the item before -3, or on the last item when there is no extended data and so
    // nothing to filter.
    ksx_resbufW* marker = list;
    while (marker->rbnext != nullptr && marker->rbnext->restype != -3)
        marker = marker->rbnext;
    if (marker->rbnext == nullptr)
        return tqres::kOk;
    // Kept so that the -3 item can be unlinked if no section survives.
    ksx_resbufW* beforeMarker = marker;
    marker = marker->rbnext;
    std::vector<std::pair<OdString, ksx_resbufW*>> sections;
    // Splits what follows the marker by application. The loop below frees or links a section as a
    // whole, so it depends on each one being a chain of its own that ends in null.
    GetXData(marker->rbnext, sections);
    ksx_resbufW* tail = marker;
    // The marker is cut from the old chain and the kept sections are appended to it again. With
    // data of ACAD and OTHER and apps naming ACAD, OTHER is freed and the list ends with -3 and
    // ACAD's items.
    tail->rbnext = nullptr;
    for (auto& [app, section] : sections)
    {
        bool keep = false;
        // Both tests ignore letter case, and one match is enough to keep the section.
        for (const OdString& plain : names)
            keep = keep || app.iCompare(plain.c_str()) == 0;
        for (const OdString& pattern : patterns)
            keep = keep || odutWcMatchNoCase(app, pattern);
        if (!keep)
        {
            ksxi_resbuf_freeW(ksxi_node(section));
            continue;
        }
        tail->rbnext = section;
        while (tail->rbnext != nullptr)
            tail = tail->rbnext;
    }
    // A -3 with nothing behind it would announce data that is not there, so the empty marker is
    // unlinked and freed.
    if (marker->rbnext == nullptr)
    {
        beforeMarker->rbnext = nullptr;
        ksxi_resbuf_freeW(ksxi_node(marker));
    }
    return tqres::kOk;
}

// An object that cannot be opened gives null without an error number. The result of GetEntityW
// needs no test, because list stays null whenever it fails.
ksx_resbufW* CTqAPIImpl::ksx_entgetxW(const unsigned long* name, const ksx_resbufW* apps,
                                      bool openErased)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return nullptr;
    int converted = 0;
    const OdDbObjectId id = apiEntitiesId(name, &converted);
    if (converted != tqres::kOk)
    {
        setERRNO(kApiEntitiesBadArgument);
        return nullptr;
    }
    OdDbObjectPtr object = id.openObject(OdDb::kForRead, openErased);
    if (object.isNull())
        return nullptr;
    ksx_resbufW* list = nullptr;
    GetEntityW(object.get(), apps, false, &list);
    return list;
}

// Applies a list to the object named by its head, which must be a -1 item. ModifyEntityW gets a
// copy of the items behind the head, so the caller's list is not changed.
int CTqAPIImpl::ksx_entmodW(const ksx_resbufW* list)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    if (list == nullptr || list->restype != -1)
    {
        setERRNO(kApiEntitiesBadArgument);
        return tqres::kFailed;
    }
    int converted = 0;
    const OdDbObjectId id = apiEntitiesId(list->resval.rlname, &converted);
    if (converted != tqres::kOk)
    {
        setERRNO(kApiEntitiesBadArgument);
        return converted;
    }
    OdDbObjectPtr object;
    if (apiEntitiesOpenForChange(id, false, object) != eOk)
        return tqres::kFailed;
    ksx_resbufW* copy = nullptr;
    // A list of the head alone leaves copy null, and ModifyEntityW is then called with null.
    if (list->rbnext != nullptr && ksx_copyresbufW(list->rbnext, &copy) != tqres::kOk)
        return tqres::kFailed;
    // Noted before StartUndo, because DropUndo may discard only a record this call opened. If one
    // was already open, it stays even when the change fails.
    const bool undoOpen = IsUndoStarted();
    StartUndo();
    const int result = m_entityMaker.ModifyEntityW(copy, object.get(), true);
    if (copy != nullptr)
        ksxi_resbuf_freeW(ksxi_node(copy));
    // The refused change was rolled back: its undo record would make U undo nothing.
    if (result != tqres::kOk && !undoOpen && IsUndoStarted())
        DropUndo();
    return result;
}

// The name of the new entity is dropped with the local buffer; callers that need it use
// ksx_entmakexW.
int CTqAPIImpl::ksx_entmakeW(const ksx_resbufW* list)
{
    ksx_name name = {};
    return ksx_entmakexW(list, name);
}

// m_entityMaker carries the state of the call: list and entity are set before the mode is worked
// out and cleared at the end, so no pointer to the caller's list is kept. Once past the database
// test, name stays zero unless the making succeeds.
int CTqAPIImpl::ksx_entmakexW(const ksx_resbufW* list, unsigned long* name)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    m_entityMaker.SetMakeResBufW(list);
    m_entityMaker.SetMakeEntity(OdDbObjectId::kNull);
    apiEntitiesNullName(name);
    int kind = 0;
    int result = m_entityMaker.GetMakeModeW(list, kind);
    // A table record goes to ksx_tblmakeW, other kinds to SetMakeMode. If the kind could not be
    // found, both are skipped and that code is returned.
    if (result == tqres::kOk)
        result = kind == CTqEntityMaker::kMakeTableRecord ? ksx_tblmakeW(list)
                                                          : m_entityMaker.SetMakeMode(kind);
    m_entityMaker.SetMakeResBufW(nullptr);
    // The name has to be read here, before the entity is reset below.
    if (result == tqres::kOk && name != nullptr)
        CTqAPI::GetADSName(m_entityMaker.GetMakeEntity(), name);
    m_entityMaker.SetMakeEntity(OdDbObjectId::kNull);
    return result;
}

// Toggles the erased state: one call erases the object, the next brings it back, which is why
// erased objects are opened too. A locked layer refuses both directions.
int CTqAPIImpl::ksx_entdel(const unsigned long* name)
{
    ResetZVERRNO();
    OdDbDatabase* database = GetTqDatabase();
    if (database == nullptr)
        return tqres::kFailed;
    const OdDbObjectId id = apiEntitiesId(name);
    OdDbObjectPtr object;
    if (apiEntitiesOpenForChange(id, true, object) != eOk)
        return tqres::kFailed;
    OdDbObjectPtr layout = database->currentLayoutId().openObject();
    // The overall viewport of the current layout is refused. The test comes before StartUndo, so a
    // refusal opens no undo record.
    if (const auto* current = dynamic_cast<const OdDbLayout*>(layout.get()))
        if (current->overallVportId() == id)
            return tqres::kFailed;
    StartUndo();
    return object->erase(!object->isErased()) == eOk ? tqres::kOk : tqres::kFailed;
}

// The name is converted to an id before next is written, so one buffer can serve as both in a
// loop. When no further entity is found, next keeps its old value.
int CTqAPIImpl::ksx_entnext(const unsigned long* name, unsigned long* next)
{
    ResetZVERRNO();
    OdDbDatabase* database = GetTqDatabase();
    if (database == nullptr || next == nullptr)
        return tqres::kFailed;
    OdDbObjectId id;
    const int converted = CTqAPI::GetObjectId(id, name);
    if (converted != tqres::kOk)
        return converted;
    const OdDbObjectId found = oddbEntNext(id, database);
    if (found.isNull())
        return tqres::kFailed;
    CTqAPI::GetADSName(found, next);
    return tqres::kOk;
}

// Unlike in ksx_entnext, a failure leaves a null name behind, since name is zeroed before the
// tests.
int CTqAPIImpl::ksx_entlast(unsigned long* name)
{
    ResetZVERRNO();
    apiEntitiesNullName(name);
    OdDbDatabase* database = GetTqDatabase();
    if (database == nullptr || name == nullptr)
        return tqres::kFailed;
    const OdDbObjectId found = oddbEntLast(database);
    if (found.isNull())
        return tqres::kFailed;
    CTqAPI::GetADSName(found, name);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_handentW(const wchar_t* handle, unsigned long* name)
{
    ResetZVERRNO();
    // The handle is looked up in this object's own drawing: a name from another
    // document's drawing would name the wrong object.
    OdDbDatabase* database = GetTqDatabase();
    if (database == nullptr || handle == nullptr || name == nullptr)
        return tqres::kFailed;
    // The false argument keeps the lookup from creating an id for an unknown handle. Such a handle
    // fails at the open below, as does an erased object, and name is then left unchanged.
    const OdDbObjectId id = database->getOdDbObjectId(OdDbHandle(handle), false, 0);
    OdDbObjectPtr object = id.openObject(OdDb::kForRead);
    if (object.isNull())
        return tqres::kFailed;
    CTqAPI::GetADSName(id, name);
    return tqres::kOk;
}
