/*
 * Runs the hooks on one drawing object and, while they run, keeps its mode and id in members that
 * GetNext and Modify rely on. Get and Modify reach the drawing through an API object looked up
 * from the object's id, since that drawing need not be the active one. CallHook clears the shared
 * state on return, so Modify fails outside a hook.
 */
#include "api/KSXDatabaseReactor.h"

#include "api/TqAPIImpl.h"
#include "app/TqAccess.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>

namespace
{

// The API object of the open document whose drawing holds id: the active one, else
// the one the document manager finds.
CTqAPIImpl* databaseReactorApiOf(const OdDbObjectId& id)
{
    if (id.isNull())
        return nullptr;
    CTqAPIImpl* active = TQAPI();
    if (active != nullptr && active->GetTqDatabase() == id.database())
        return active;
    CTqDocumentManager* manager = TqDocumentManager();
    // The cast of a null pointer is null, so a missing manager, an unknown drawing and a document
    // of another class end alike.
    auto* document =
        dynamic_cast<CTqDocumentImpl*>(manager != nullptr ? manager->GetTqDocument(id.database()) : nullptr);
    return document != nullptr ? document->GetTqAPIImpl() : nullptr;
}
} // namespace

int CKSXDatabaseReactor::CallHook(int mode, const OdDbObjectId& object)
{
    if (m_inCall)
        return tqres::kOk;
    // Declared before the state is set; a nested call has returned above and leaves the outer
    // call's mode and object alone.
    struct Reset
    {
        CKSXDatabaseReactor& reactor;
        ~Reset()
        {
            reactor.m_mode = kNone;
            reactor.m_object = OdDbObjectId::kNull;
            reactor.m_inCall = false;
        }
    } reset{*this};
    m_inCall = true;
    m_mode = mode;
    m_object = object;
    return CKSXHookReactorT::CallHook(object);
}

int CKSXDatabaseReactor::GetNext(const OdDbObjectId& id, OdDbObjectId& next) const
{
    next = OdDbObjectId::kNull;
    if (!id.isNull() || m_object.isNull())
        return tqres::kFailed;
    next = m_object;
    return tqres::kOk;
}

ksx_resbufW* CKSXDatabaseReactor::Get(const OdDbObjectId& id, bool openErased) const
{
    CTqAPIImpl* api = databaseReactorApiOf(id);
    if (api == nullptr)
        return nullptr;
    unsigned long name[2] = {0, 0};
    CTqAPI::GetADSName(id, name);
    return api->ksx_entgetW(name, openErased);
}

int CKSXDatabaseReactor::Modify(const ksx_resbufW* list) const
{
    // The hooked object just selects the API object; what changes is up to the list.
    CTqAPIImpl* api = databaseReactorApiOf(m_object);
    return api != nullptr ? api->ksx_entmodW(list) : tqres::kFailed;
}
