// Expands TQ_HOSTVAR_<kind>(id, name, type) once per row of the variable table.
// The includer defines the five kind macros first; they are undefined again here,
// so the header can be included any number of times (no include guard on purpose).

#define TQ_SYSVAR(id, name, type, kind, readOnly) TQ_HOSTVAR_##kind(id, name, type)
#include <Tq/TqSysVarDefs.def>
#undef TQ_SYSVAR
#undef TQ_HOSTVAR_App
#undef TQ_HOSTVAR_Registry
#undef TQ_HOSTVAR_Drawing
#undef TQ_HOSTVAR_TakenOver
#undef TQ_HOSTVAR_MenuName
