/*
 * Clears out callbacks and reactors before the shared object holding their code is unmapped. Both
 * linker events end in RemoveHooksOf, which goes through the live wrappers with their drawings,
 * then the mouse hook, the command stack and the editor. IsInside decides each case by address, so
 * nothing has to record which add-on registered what.
 */
#include "api/KSXLibraryReactor.h"

#include "api/KSXMouseReactor.h"
#include "api/KSXWrapper.h"

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDatabaseReactor.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdDb/OdEditorImpl.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdRxModule.h>

#include <dlfcn.h>
#include <link.h>

void CKSXLibraryReactor::rxAppWillBeUnloaded(OdRxModule* module)
{
    if (module != nullptr)
        RemoveHooksOf(module->sysData());
}

void CKSXLibraryReactor::rxLibraryWillBeUnloaded(void* handle)
{
    RemoveHooksOf(handle);
}

// Asks the dynamic linker for the link_map of the handle and for that of the object containing the
// address, and compares the two pointers. A failed query counts as not inside, so the hook in
// question stays.
bool CKSXLibraryReactor::IsInside(const void* address, void* handle)
{
    if (address == nullptr || handle == nullptr)
        return false;
    link_map* library = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &library) != 0 || library == nullptr)
        return false;
    Dl_info info{};
    link_map* holder = nullptr;
    if (dladdr1(address, &info, reinterpret_cast<void**>(&holder), RTLD_DL_LINKMAP) == 0)
        return false;
    return holder == library;
}

void CKSXLibraryReactor::RemoveHooksOf(void* handle)
{
    if (handle == nullptr)
        return;
    // A reactor object's class, and with it the code its events would run, lives
    // where its virtual table does.
    const auto ofLibrary = [handle](const void* reactor)
    { return reactor != nullptr && IsInside(*static_cast<void* const*>(reactor), handle); };
    // The test and the handle go to the wrapper, which applies them to its own hooks; a wrapper
    // may have no drawing.
    for (CKSXWrapper* api : CKSXWrapper::GetLiveWrappers())
    {
        api->RemoveAddOnHooks(&CKSXLibraryReactor::IsInside, handle);
        if (OdDbDatabase* drawing = api->GetTqDatabase())
            for (OdDbDatabaseReactor* reactor : drawing->databaseReactors())
                if (ofLibrary(reactor))
                    drawing->removeReactor(reactor);
    }
    if (IsInside(reinterpret_cast<const void*>(CKSXMouseReactor::GetHook()), handle))
        CKSXMouseReactor::Set(nullptr, 0);
    const OdEdCommandStackPtr commands = odedRegCmds();
    if (!commands.isNull())
        for (const OdEdCommandStackReactorPtr& reactor : commands->reactors())
            if (ofLibrary(reactor.get()))
                commands->removeReactor(reactor.get());
    OdEditorImplPtr editor;
    try
    {
        editor = odedEditor();
    }
    catch (const OdError&)
    {
        // Leaving here skips nothing else because the editor is the last step; further removals
        // belong before it.
        return;
    }
    if (!editor.isNull())
        for (const OdRxEventReactorPtr& reactor : editor->eventReactors())
            if (ofLibrary(reactor.get()))
                editor->removeReactor(reactor.get());
}
