#pragma once
// The kernel's interface of the application's host services: the CAD library's
// host services (with their registry variables) plus a getter and a setter for
// each of the program's own application-wide variables (generated from
// TqSysVarDefs.def). The program's CTqHostAppServicesImpl implements it; the
// variable dictionary's entries reach it through the services object. A setter
// raises OdError_InvalidSysvarValue with the variable's name for a refused value.

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

#include <OdDb/OdDbHostAppServices.h>
#include <OdGe/OdGePoint2d.h>
#include <OdRoot/OdString.h>

class VOVUVOZI_EXPORT CTqHostAppServices : public OdDbHostAppServices
{
public:
    ~CTqHostAppServices() override = default;

#define TQ_SYSVAR_App(name, type)                                                                  \
    virtual type get##name() const = 0;                                                            \
    virtual void set##name(type value) = 0;
#define TQ_SYSVAR_Drawing(name, type)
#define TQ_SYSVAR_TakenOver(name, type)
#define TQ_SYSVAR_MenuName(name, type)
#define TQ_SYSVAR_Registry(name, type)
#include <Tq/TqSysVarsByKind.def>

    // Variable-name mapping: the raw name of a name, the name a variable is stored
    // under in a profile, and the variable an alias stands for.
    virtual CTqString getRawName(const CTqString& name) = 0;
    virtual CTqString getJwName(const CTqString& name) = 0;
    virtual CTqString translateAlias(const CTqString& name) = 0;

    // The font substitution recorded for name (or, with probe, what the library's own
    // font search answers for it, unrecorded); false when there is none.
    virtual bool getMappedFont(const CTqString& name, CTqString& mapped, bool probe)
    {
        (void)name;
        (void)mapped;
        (void)probe;
        return false;
    }
};
