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

#define TQ_SYSVAR_Drawing(name, type)                                                             \
    virtual void headerSysVar_##name##_WillChange(const OdDbDatabase*) {}                          \
    virtual void headerSysVar_##name##_Changed(const OdDbDatabase*) {}
#define TQ_SYSVAR_TakenOver(name, type) TQ_SYSVAR_Drawing(name, type)
#define TQ_SYSVAR_MenuName(name, type)
#define TQ_SYSVAR_App(name, type)
#define TQ_SYSVAR_Registry(name, type)
#include <Tq/TqSysVarsByKind.def>
};
