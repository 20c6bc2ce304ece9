// Run-time class members of the kernel's reactor bases.

#include <Tq/CTqDocumentManagerReactor.h>
#include <Tq/CTqEditorReactor.h>
#include <Tq/CTqLayoutManagerReactor.h>

#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdString.h>

ODRX_NO_CONS_DEFINE_MEMBERS(CTqDocumentManagerReactor, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(CTqEditorReactor, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(CTqLayoutManagerReactor, OdDbLayoutManagerReactor)
