#pragma once
// The variable part of the application's host services: one value holder per
// application-wide and registry variable, and their getters and setters, expanded
// from the variable table. A setter refuses a value that fails the variable's rule
// with OdError_InvalidSysvarValue naming it; a registry setter also updates the CAD
// library's own field. CTqHostAppServicesImpl derives from it and overrides the
// accessors that the table marks computed or whose setters do more.

#include "TqSysVariable.h"

#include <OdRoot/OdStaticRxObject.h>

class CTqHostAppVariables : public CTqHostAppServices
{
public:
    CTqHostAppVariables();
    ~CTqHostAppVariables() override = default;

#define TQ_HOSTVAR_App(name, type)                                                                 \
    type get##name() const override;                                                               \
    void set##name(type value) override;
#define TQ_HOSTVAR_Registry(name, type)                                                            \
    type get##name() const override;                                                               \
    void set##name(OdRegVarArg<type> value) override;
#define TQ_HOSTVAR_Drawing(name, type)
#define TQ_HOSTVAR_TakenOver(name, type)
#define TQ_HOSTVAR_MenuName(name, type)
#define TQ_SYSVAR(id, name, type, kind, readOnly) TQ_HOSTVAR_##kind(name, type)
#include <Tq/TqSysVarDefs.def>
#undef TQ_SYSVAR
#undef TQ_HOSTVAR_App
#undef TQ_HOSTVAR_Registry

protected:
#define TQ_HOSTVAR_App(name, type, id) OdStaticRxObject<CTqSysVariable<id, type>> m_##name;
#define TQ_HOSTVAR_Registry(name, type, id) TQ_HOSTVAR_App(name, type, id)
#undef TQ_HOSTVAR_Drawing
#undef TQ_HOSTVAR_TakenOver
#undef TQ_HOSTVAR_MenuName
#define TQ_HOSTVAR_Drawing(name, type, id)
#define TQ_HOSTVAR_TakenOver(name, type, id)
#define TQ_HOSTVAR_MenuName(name, type, id)
#define TQ_SYSVAR(id, name, type, kind, readOnly) TQ_HOSTVAR_##kind(name, type, id)
#include <Tq/TqSysVarDefs.def>
#undef TQ_SYSVAR
#undef TQ_HOSTVAR_App
#undef TQ_HOSTVAR_Registry
#undef TQ_HOSTVAR_Drawing
#undef TQ_HOSTVAR_TakenOver
#undef TQ_HOSTVAR_MenuName
};
