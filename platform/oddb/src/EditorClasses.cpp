// Run-time members of the editor, command-stack and user-input classes, and the
// start hook that puts the default editor under "OdEditor" and "OdRxEvent".

#include <OdDb/OdDbClassRegistry.h>
#include <OdDb/OdDbUserIO.h>
#include <OdDb/OdEdCommandContext.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdDb/OdEdPointDefTracker.h>
#include <OdDb/OdEditorImpl.h>

#include <OdRoot/OdInitHooks.h>
#include <OdRoot/OdRxDictionary.h>

#include "CommandStackImpl.h"

ODDB_NO_CONS_DEFINE_MEMBERS(OdRxEventReactor, OdRxObject)
ODDB_NO_CONS_DEFINE_MEMBERS(OdEditorReactor, OdRxEventReactor)
ODDB_NO_CONS_DEFINE_MEMBERS(OdEditor, OdRxObject)
ODDB_NO_CONS_DEFINE_MEMBERS(OdEdCommand, OdRxObject)
ODDB_NO_CONS_DEFINE_MEMBERS(OdEdCommandStackReactor, OdRxObject)
ODDB_NO_CONS_DEFINE_MEMBERS(OdEdCommandStack, OdRxObject)
ODDB_NO_CONS_DEFINE_MEMBERS(OdEdCommandContext, OdRxObject)
ODDB_NO_CONS_DEFINE_MEMBERS(OdEdUserIO, OdRxObject)
ODDB_NO_CONS_DEFINE_MEMBERS(OdDbUserIO, OdEdUserIO)
ODDB_NO_CONS_DEFINE_MEMBERS(OdEdInputTracker, OdRxObject)
ODDB_NO_CONS_DEFINE_MEMBERS(OdEdPointTracker, OdEdInputTracker)
ODDB_NO_CONS_DEFINE_MEMBERS(OdEdPointDefTracker, OdEdPointTracker)

OdRxObjectPtr OdEditorImpl::pseudoConstructor()
{
    return OdRxObjectPtr(RXIMPL_CONSTR(OdEditorImpl));
}
ODRX_DEFINE_MEMBERS2(OdEditorImpl, OdEditor, OdEditorImpl::pseudoConstructor, 0, 0, 0,
                     OdString(L"OdEditorImpl"), OdString::kEmpty, OdString::kEmpty, 0)
static const OdDbClassRegistration s_odDbReg_OdEditorImpl(&OdEditorImpl::rxInit,
                                                          &OdEditorImpl::rxUninit, &OdEditor::desc,
                                                          &OdEditorImpl::desc);

namespace
{
void startEditor()
{
    OdRxObjectPtr editor = RXIMPL_CONSTR(OdEditorImpl);
    odrxSysRegistry()->putAt(OdString(L"OdEditor"), editor);
    odrxSysRegistry()->putAt(OdString(L"OdRxEvent"), editor);
}

void stopEditor()
{
    odrxSysRegistry()->remove(OdString(L"OdRxEvent"));
    odrxSysRegistry()->remove(OdString(L"OdEditor"));
    static_cast<CommandStackImpl*>(odedRegCmds().get())->clear();
}

const bool s_hookRegistered = (odrxAddInitHook(&startEditor, &stopEditor), true);
} // namespace
