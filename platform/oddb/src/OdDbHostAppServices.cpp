/*
 * Default host services: requests for the layout manager and plot settings validator are forwarded
 * to library functions, audit lines go to the call log, and registry variables are plain members
 * behind generated accessors.
 */
#include <OdDb/OdDbHostAppServices.h>

#include <OdDb/OdDbLayoutManager.h>
#include <OdDb/OdDbPlotSettingsValidator.h>

#include <OdRoot/OdAnsiString.h>

#include <StandIn/CallLog.h>

OdDbHostAppServices::OdDbHostAppServices() = default;
OdDbHostAppServices::~OdDbHostAppServices() = default;

OdString OdDbHostAppServices::getAlternateFontName() const
{
    return getFONTALT();
}

OdDbLayoutManager* OdDbHostAppServices::layoutManager()
{
    return oddbLayoutManager();
}

OdDbPlotSettingsValidator* OdDbHostAppServices::plotSettingsValidator()
{
    return oddbPlotSettingsValidator();
}

void OdDbHostAppServices::auditPrintReport(OdAuditInfo*, const OdString& line, int)
{
    // The temporary OdAnsiString lives until the full expression ends, so its c_str() stays valid
    // while the text is appended.
    standin::CallLog::add("oddb", std::string("audit report: ") + OdAnsiString(line).c_str());
}

// Expanded once per entry of the included list, so a new entry needs a matching m_ member. The
// setter stores the value without a range check; id and startValue are not used in this expansion.
#define ODDB_REGVAR(id, name, type, startValue)                                                    \
    type OdDbHostAppServices::get##name() const                                                    \
    {                                                                                              \
        return m_##name;                                                                           \
    }                                                                                              \
    void OdDbHostAppServices::set##name(OdRegVarArg<type> value)                                   \
    {                                                                                              \
        m_##name = value;                                                                          \
    }
#include <OdDb/OdDbRegVarDefs.def>
#undef ODDB_REGVAR
