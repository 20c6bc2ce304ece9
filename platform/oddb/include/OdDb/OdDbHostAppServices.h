#pragma once
// Host services of the drawing database: the base services plus the layout
// manager, the plot-settings validator, the audit report and the registry variables
// (OdDbRegVarDefs.def: a virtual getter/setter pair and a field each). The program's
// CTqHostAppServicesImpl derives from it.

#include <OdDb/OdDbBaseHostAppServices.h>

#include <type_traits>

class OdAuditInfo;
class OdDbLayoutManager;
class OdDbPlotSettingsValidator;

// Argument type of a registry setter: numbers and enumerations by value, the rest
// by reference.
template <class T> using OdRegVarArg = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

class OdDbHostAppServices : public OdDbBaseHostAppServices
{
    ODRX_DECLARE_MEMBERS(OdDbHostAppServices);

public:
    OdDbHostAppServices();
    ~OdDbHostAppServices() override;

    // The value of FONTALT.
    OdString getAlternateFontName() const override;

    virtual OdDbLayoutManager* layoutManager();
    virtual OdDbPlotSettingsValidator* plotSettingsValidator();
    // Logs the line ("oddb" call log).
    virtual void auditPrintReport(OdAuditInfo* pAuditInfo, const OdString& line, int printDest);

    // Registry variables; each setter writes only its own field.
#define ODDB_REGVAR(id, name, type, startValue)                                                    \
    virtual type get##name() const;                                                                \
    virtual void set##name(OdRegVarArg<type> value);
#include <OdDb/OdDbRegVarDefs.def>
#undef ODDB_REGVAR

private:
#define ODDB_REGVAR(id, name, type, startValue) type m_##name = startValue;
#include <OdDb/OdDbRegVarDefs.def>
#undef ODDB_REGVAR
};

using OdDbHostAppServicesPtr = OdSmartPtr<OdDbHostAppServices>;
