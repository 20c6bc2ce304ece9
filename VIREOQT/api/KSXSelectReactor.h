#pragma once
// The selection hooks add-ons register on one API object: called for every object an
// add-on adds to a named set, each may refuse it; and the extended selection hook,
// which outside code runs on a set of its choosing. The API object owns the reactor;
// ksx_ssadd calls it. A hook that adds objects itself does not run the hooks again.

#include "api/KSXHookReactorT.h"

class CTqSelectionSet;

class CKSXSelectReactor
    : public CKSXHookReactorT<int (*)(const unsigned long* name, const ksx_resbufW* unused)>
{
public:
    using Hook = int (*)(const unsigned long* name, const ksx_resbufW* unused);
    using ExHookProc = int (*)(unsigned long* name);

    // The hooks for the object; a call from inside a hook gives 5100 at once.
    int CallHook(const OdDbObjectId& id);
    // The extended hook on the extended set: 5100 when there is nothing to run, else
    // the procedure's answer. Re-entered: ERRNO 95 in the active drawing and -5001.
    // An error of the procedure shows "Error in HOOK-function." and gives -5001 (a
    // CAD-library error) or passes on (any other); the in-call flag is reset either way.
    int CallHookEx();

    ExHookProc GetExHookProc() const { return m_exHookProc; }
    void SetExHookProc(ExHookProc procedure) { m_exHookProc = procedure; }
    CTqSelectionSet* GetExSelectionSet() const { return m_exSelectionSet; }
    void SetExSelectionSet(CTqSelectionSet* set) { m_exSelectionSet = set; }
    bool IsInCall() const { return m_inCall; }

private:
    ExHookProc m_exHookProc = nullptr;
    CTqSelectionSet* m_exSelectionSet = nullptr;
    bool m_inCall = false;
};
