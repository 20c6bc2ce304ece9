// Run-time class members of the action-record interfaces. The macro manager
// registers them at its start, the base CTqActionRecord first.

#include <Tq/CTqCustomAction.h>
#include <Tq/CTqObjectAdded.h>
#include <Tq/CTqObjectModified.h>
#include <Tq/CTqPropertyChanged.h>
#include <Tq/CTqSysVarChanged.h>
#include <Tq/CTqUserCommand.h>
#include <Tq/CTqUserInteraction.h>
#include <Tq/CTqUserSelection.h>

#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdString.h>

ODRX_NO_CONS_DEFINE_MEMBERS(CTqActionRecord, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(CTqUserCommand, CTqActionRecord)
ODRX_NO_CONS_DEFINE_MEMBERS(CTqUserInteraction, CTqActionRecord)
ODRX_NO_CONS_DEFINE_MEMBERS(CTqUserSelection, CTqActionRecord)
ODRX_NO_CONS_DEFINE_MEMBERS(CTqPropertyChanged, CTqActionRecord)
ODRX_NO_CONS_DEFINE_MEMBERS(CTqObjectAdded, CTqActionRecord)
ODRX_NO_CONS_DEFINE_MEMBERS(CTqObjectModified, CTqActionRecord)
ODRX_NO_CONS_DEFINE_MEMBERS(CTqSysVarChanged, CTqActionRecord)
ODRX_NO_CONS_DEFINE_MEMBERS(CTqCustomAction, CTqActionRecord)
