#pragma once
// Hears from the CAD library's dynamic linker that a module or an engine library is
// about to go away, and takes out every hook and reactor whose code lies in it: the
// database and selection hooks of every document, the extended selection hook, a
// lent dialog engine, the process-wide mouse hook, and the reactors on the drawings,
// the command stack and the editor. An add-on that does not clean up
// after itself then leaves nothing behind that the next drawing event would call.
// The services object registers one with the linker while the CAD library runs.

#include <OdRoot/OdRxDLinkerReactor.h>

class CKSXLibraryReactor : public OdRxDLinkerReactor
{
public:
    void rxAppWillBeUnloaded(OdRxModule* module) override;
    void rxLibraryWillBeUnloaded(void* handle) override;

    // Removes the hooks whose code lies in the shared object of the handle (a dlopen
    // handle); a null handle removes nothing.
    static void RemoveHooksOf(void* handle);
    // Whether address lies in the shared object of the handle.
    static bool IsInside(const void* address, void* handle);
};
