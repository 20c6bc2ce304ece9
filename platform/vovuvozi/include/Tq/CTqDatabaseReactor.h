#pragma once
// Reactor of a per-drawing database: the CAD library's generic header-variable
// events plus a will-change and a changed member for every per-drawing and
// taken-over variable (generated from TqSysVarDefs.def). Program parts derive from
// it and attach to a CTqDatabase; the variable setters call the members.

#include <Tq/TqExport.h>

#include <OdDb/OdDbDatabaseReactor.h>

class VOVUVOZI_EXPORT CTqDatabaseReactor : public OdDbDatabaseReactor
{
public:
    ~CTqDatabaseReactor() override = default;

#define TQ_SYSVAR_Drawing(name)                                                                    \
    virtual void headerSysVar_##name##_WillChange(const OdDbDatabase*) {}                          \
    virtual void headerSysVar_##name##_Changed(const OdDbDatabase*) {}
#define TQ_SYSVAR_TakenOver(name) TQ_SYSVAR_Drawing(name)
#define TQ_SYSVAR_MenuName(name)
#define TQ_SYSVAR_App(name)
#define TQ_SYSVAR_Registry(name)
#define TQ_SYSVAR(id, name, type, kind, readOnly) TQ_SYSVAR_##kind(name)
#include <Tq/TqSysVarDefs.def>
#undef TQ_SYSVAR
#undef TQ_SYSVAR_Drawing
#undef TQ_SYSVAR_TakenOver
#undef TQ_SYSVAR_MenuName
#undef TQ_SYSVAR_App
#undef TQ_SYSVAR_Registry
};
