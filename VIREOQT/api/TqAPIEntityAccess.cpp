// The API object's entity walk by position in the active layout, the display update
// and the entity test of one object, the nested pick without pick flag, and the narrow
// forms of the entity operations.

#include "api/KsxNarrowForward.h"
#include "documents/TqDatabaseImpl.h"

#include <Tq/TqResultCodes.h>

#include <TqRenderBase/CTqGsModelImpl.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbObjectIterator.h>

namespace
{
// Finds entities by position in the active layout's block, reports a changed object to the
// drawing's graphics model and tests whether a name stands for an entity. The state kept between
// calls is m_currentEntity, which ksx_entpos checks against the block and replaces when it no
// longer fits. The narrow forms hold no logic of their own and pass the work on, so behaviour is
// changed in the wide ones.
constexpr int kEntityAccessBadArgument = 2;

// Callers pass these numbers as pos, so they must keep their values; a number outside 0 to 4 makes
// ksx_entpos fail.
enum EntityAccessPos
{
    kEntityAccessFirst = 0,
    kEntityAccessLast = 1,
    kEntityAccessNext = 2,
    kEntityAccessPrevious = 3,
    kEntityAccessCurrent = 4,
};

} // namespace

// Moves an iterator to the held entity and goes on from there. With A, B, C in the block and B
// held, next gives C and previous gives A; with nothing held, A is taken first, so next gives B.
int CTqAPIImpl::ksx_entpos(int pos, unsigned long* name)
{
    ResetZVERRNO();
    if (name != nullptr)
        name[0] = name[1] = 0;
    OdDbDatabase* database = GetTqDatabase();
    if (database == nullptr || name == nullptr)
        return tqres::kFailed;
    OdDbObjectPtr opened = database->getActiveLayoutBTRId().openObject(OdDb::kForRead);
    OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::cast(opened.get());
    if (block.isNull())
        return tqres::kFailed;
    // Starts at the beginning, passes over erased entities and does not ask for sorted order.
    OdDbObjectIteratorPtr it = block->newIterator(true, true, false);
    if (it.isNull())
        return tqres::kFailed;
    if (!m_currentEntity.isNull() && (!it->seek(m_currentEntity) || it->done()))
    {
        // The entity held is not in the active layout's block (or is gone).
        m_currentEntity = OdDbObjectId::kNull;
        // The failed seek leaves no usable position, so the iterator goes back to the first
        // entity, which is then taken as the held one.
        it->start(true, true);
    }
    if (m_currentEntity.isNull())
        m_currentEntity = it->objectId();
    switch (pos)
    {
    case kEntityAccessFirst:
        it->start(true, true);
        break;
    case kEntityAccessLast:
        it->start(false, true);
        break;
    case kEntityAccessNext:
        it->step(true, true);
        break;
    case kEntityAccessPrevious:
        it->step(false, true);
        break;
    case kEntityAccessCurrent:
        break;
    default:
        return tqres::kFailed;
    }
    const OdDbObjectId found = it->objectId();
    // A null id at the position reached, as in an empty block, is a failure; name keeps the zeros
    // written at the start.
    if (found.isNull())
        return tqres::kFailed;
    CTqAPI::GetADSName(found, name);
    return tqres::kOk;
}

// Only a missing database or a name that does not convert fails. An object that cannot be opened
// or a drawing without a graphics model is passed over, and the result is still kOk.
int CTqAPIImpl::ksx_entupd(const unsigned long* name)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    OdDbObjectId id;
    if (CTqAPI::GetObjectId(id, name) != tqres::kOk)
        return tqres::kFailed;
    OdDbObjectPtr object = id.openObject(OdDb::kForRead);
    auto* drawing = dynamic_cast<CTqDatabaseImpl*>(GetTqDatabase());
    if (!object.isNull() && drawing != nullptr && drawing->GetTqGsModel() != nullptr)
        drawing->GetTqGsModel()->onModified(object.get(), nullptr, nullptr);
    return tqres::kOk;
}

// An erased entity passes, since the object is opened even when erased. A null name or an object
// that is not an entity sets the error number; a name that does not convert fails without setting
// it here.
int CTqAPIImpl::ksx_entcheck(const unsigned long* name)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    if (name == nullptr)
    {
        setERRNO(kEntityAccessBadArgument);
        return tqres::kFailed;
    }
    OdDbObjectId id;
    if (CTqAPI::GetObjectId(id, name) != tqres::kOk || id.isNull())
        return tqres::kFailed;
    OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
    if (OdDbEntity::cast(object.get()).isNull())
    {
        setERRNO(kEntityAccessBadArgument);
        return tqres::kFailed;
    }
    return tqres::kOk;
}

int CTqAPIImpl::ksx_nentselW(const wchar_t* prompt, unsigned long* name, double* point,
                             double (*matrix)[4], ksx_resbufW** containers)
{
    return ksx_nentselpW(prompt, name, point, 0, matrix, containers);
}

int CTqAPIImpl::ksx_nentselA(const char* prompt, unsigned long* name, double* point,
                             double (*matrix)[4], ksx_resbufA** containers)
{
    return ksx_nentselpA(prompt, name, point, 0, matrix, containers);
}

int CTqAPIImpl::ksx_hatch(const unsigned long*, unsigned long*)
{
    return 0;
}

// The wide list is handed straight to KsxTakeNarrow and no pointer to it is kept here.
ksx_resbufA* CTqAPIImpl::ksx_entgetA(const unsigned long* name, bool openErased)
{
    return KsxTakeNarrow(this, ksx_entgetW(name, openErased));
}

// Text is converted twice: apps on the way in by KsxForwardNarrow, the resulting list on the way
// out by KsxTakeNarrow.
ksx_resbufA* CTqAPIImpl::ksx_entgetxA(const unsigned long* name, const ksx_resbufA* apps,
                                      bool openErased)
{
    return KsxTakeNarrow(
        this, KsxForwardNarrow(this, &CTqAPIImpl::ksx_entgetxW, name, apps, openErased));
}

// The check of the -1 head and the undo handling are those of ksx_entmodW.
int CTqAPIImpl::ksx_entmodA(const ksx_resbufA* list)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_entmodW, list);
}

int CTqAPIImpl::ksx_entmakeA(const ksx_resbufA* list)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_entmakeW, list);
}

// name holds numbers, not text, so it goes through unconverted and is filled by the wide method.
int CTqAPIImpl::ksx_entmakexA(const ksx_resbufA* list, unsigned long* name)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_entmakexW, list, name);
}

int CTqAPIImpl::ksx_handentA(const char* handle, unsigned long* name)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_handentW, handle, name);
}
