#include "TqPageSetupCommand.h"

#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbHostAppServices.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbPlotSettingsValidator2.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdRoot/OdError.h>

namespace
{
using PageSetupStep = OdResult (*)(CTqUserIO*, OdDbPlotSettingsValidator2*, OdDbPlotSettings*);

struct PageSetupOption
{
    const wchar_t* keyword;
    PageSetupStep step;
};

} // namespace

CTqPageSetupCommand::CTqPageSetupCommand() : CTqModuleCommand(L"-PAGESETUP", 0) {}

bool CTqPageSetupCommand::AskNumber(CTqUserIO* io, const wchar_t* message, double& value)
{
    io->Initget(0, CTqKeywordArray());
    return Accept(io->GetDouble(io->GetPrompt(CTqString(message)), nullptr, &value));
}

OdResult CTqPageSetupCommand::SetSize(CTqUserIO* io, OdDbPlotSettingsValidator2* validator,
                                      OdDbPlotSettings* settings)
{
    double width = 0;
    double height = 0;
    if (!AskNumber(io, L"Enter paper width", width) ||
        !AskNumber(io, L"Enter paper height", height))
        return eOk;
    return validator->setPlotPaperSize(settings, width, height);
}

OdResult CTqPageSetupCommand::SetMargins(CTqUserIO* io, OdDbPlotSettingsValidator2* validator,
                                         OdDbPlotSettings* settings)
{
    double margins[4] = {0, 0, 0, 0};
    const wchar_t* const prompts[4] = {L"Enter left margin", L"Enter bottom margin",
                                       L"Enter right margin", L"Enter top margin"};
    for (int i = 0; i < 4; ++i)
        if (!AskNumber(io, prompts[i], margins[i]))
            return eOk;
    return validator->setMargins(settings, margins[0], margins[1], margins[2], margins[3]);
}

OdResult CTqPageSetupCommand::SetStyle(CTqUserIO* io, OdDbPlotSettingsValidator2* validator,
                                       OdDbPlotSettings* settings)
{
    CTqString name;
    io->Initget(0, CTqKeywordArray());
    const int code = io->GetString(
        false, io->GetPrompt(CTqString(L"Enter plot style table name or . for none")),
        CTqString(L""), &name);
    if (!Accept(code))
        return eOk;
    if (name == CTqString(L"."))
        name = CTqString(L"");
    return validator->setStyleSheet(settings, OdString(name));
}

OdResult CTqPageSetupCommand::SetView(CTqUserIO* io, OdDbPlotSettingsValidator2* validator,
                                      OdDbPlotSettings* settings)
{
    CTqString name;
    io->Initget(0, CTqKeywordArray());
    if (!Accept(io->GetString(true, io->GetPrompt(CTqString(L"Enter view name to plot")),
                              CTqString(L""), &name)))
        return eOk;
    const OdDbSymbolTablePtr views =
        OdDbSymbolTable::cast(settings->database()->getViewTableId().openObject().get());
    const OdDbObjectId view = views.isNull() ? OdDbObjectId() : views->getAt(OdString(name));
    if (view.isNull())
        return eKeyNotFound;
    return validator->setPlotViewId(settings, view);
}

void CTqPageSetupCommand::execute(OdEdCommandContext* context)
{
    static const PageSetupOption options[] = {{L"Paper", &CTqPageSetupCommand::SetSize},
                                              {L"Margins", &CTqPageSetupCommand::SetMargins},
                                              {L"Style", &CTqPageSetupCommand::SetStyle},
                                              {L"View", &CTqPageSetupCommand::SetView}};
    CTqUserIO* io = UserIO(context);
    OdDbDatabase* database = Database(context);
    OdDbHostAppServices* host = database->appServices() != nullptr
                                    ? dynamic_cast<OdDbHostAppServices*>(database->appServices())
                                    : nullptr;
    const OdSmartPtr<OdDbPlotSettingsValidator2> validator = OdDbPlotSettingsValidator2::cast(
        host != nullptr ? host->plotSettingsValidator() : nullptr);
    const OdDbLayoutPtr layout =
        OdDbLayout::cast(database->currentLayoutId().openObject(OdDb::kForWrite).get());
    if (validator.isNull() || layout.isNull())
    {
        io->Write(CTqString(L"\nThis drawing has no page setup to change."));
        return;
    }
    CTqKeywordArray keywords;
    for (const PageSetupOption& option : options)
        keywords.push_back({CTqString(L"_") + CTqString(option.keyword), CTqString(option.keyword)});
    io->Initget(1, keywords);
    CTqString chosen;
    if (!AskKeyword(io, io->GetPrompt(CTqString(L"Enter an option")), CTqString(L""), chosen))
        return;
    for (const PageSetupOption& option : options)
    {
        if (!chosen.equalNoCase(CTqString(option.keyword)))
            continue;
        const OdResult result = option.step(io, validator.get(), layout.get());
        if (result != eOk)
            io->Write(CTqString(L"\n") + CTqString(OdError(result).description()));
        return;
    }
    io->Write(CTqString(L"\nUnknown page setup option."));
}
