#pragma once
// -PAGESETUP: changes one value of the current layout's page setup at the command
// line (options Paper, Margins, Style and View) through the host's page-setup
// validator, so that the CAD library's checks apply. Registered by the command module.

#include "TqModuleCommand.h"

#include <OdRoot/OdResult.h>

class OdDbPlotSettings;
class OdDbPlotSettingsValidator2;

class CTqPageSetupCommand : public CTqModuleCommand
{
public:
    CTqPageSetupCommand();
    void execute(OdEdCommandContext* context) override;

private:
    // A number at the prompt; false when the user gave none (Enter).
    static bool AskNumber(CTqUserIO* io, const wchar_t* message, double& value);
    // Each asks for its value and hands it to the validator; the validator's result.
    static OdResult SetSize(CTqUserIO* io, OdDbPlotSettingsValidator2* validator,
                            OdDbPlotSettings* settings);
    static OdResult SetMargins(CTqUserIO* io, OdDbPlotSettingsValidator2* validator,
                               OdDbPlotSettings* settings);
    static OdResult SetStyle(CTqUserIO* io, OdDbPlotSettingsValidator2* validator,
                             OdDbPlotSettings* settings);
    static OdResult SetView(CTqUserIO* io, OdDbPlotSettingsValidator2* validator,
                            OdDbPlotSettings* settings);
};
