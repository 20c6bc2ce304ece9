#include "TqPageSetupCommand.h"

#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbHostAppServices.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbPlotSettingsValidator2.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdRoot/OdError.h>

#include <QString>

#include <cmath>

namespace
{
using PageSetupStep = OdResult (*)(CTqUserIO*, OdDbPlotSettingsValidator2*, OdDbPlotSettings*);

struct PageSetupOption
{
    const wchar_t* keyword;
    PageSetupStep step;
};

// The largest paper side taken, in millimetres (100 m): a longer roll is no page.
constexpr double kPageSetupLargestPaper = 100000.0;
constexpr double kPageSetupDefaultWidth = 297.0;
constexpr double kPageSetupDefaultHeight = 210.0;

// Why margins cannot be those of a paper width x height; empty when they can.
QString pageSetupMarginsRefusal(const double margins[4], double width, double height)
{
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(margins[i]) || margins[i] < 0.0)
            return QStringLiteral("a margin is a number of millimetres, 0 or more");
    if (width > 0.0 && margins[0] + margins[2] >= width)
        return QStringLiteral("the left and right margins (%1 mm) leave nothing of the paper's "
                              "width of %2 mm")
            .arg(margins[0] + margins[2])
            .arg(width);
    if (height > 0.0 && margins[1] + margins[3] >= height)
        return QStringLiteral("the bottom and top margins (%1 mm) leave nothing of the paper's "
                              "height of %2 mm")
            .arg(margins[1] + margins[3])
            .arg(height);
    return QString();
}

// Writes the refusal and answers false; true when there is none.
bool pageSetupTaken(CTqUserIO* io, const QString& refusal)
{
    if (refusal.isEmpty())
        return true;
    io->Write(CTqString(QStringLiteral("\nThe page setup is unchanged: %1.").arg(refusal))
                  .EncodeHTML());
    return false;
}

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
    for (const double side : {width, height})
        if (!std::isfinite(side) || side <= 0.0 || side > kPageSetupLargestPaper)
        {
            pageSetupTaken(io, QStringLiteral("a paper side is more than 0 and at most %1 mm")
                                   .arg(kPageSetupLargestPaper, 0, 'f', 0));
            return eOk;
        }
    double margins[4] = {0, 0, 0, 0};
    settings->getPlotPaperMargins(margins[0], margins[1], margins[2], margins[3]);
    if (!pageSetupTaken(io, pageSetupMarginsRefusal(margins, width, height)))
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
    double width = 0;
    double height = 0;
    settings->getPlotPaperSize(width, height);
    // A page without a paper of its own is shown on A4 across.
    if (!(width > 0.0 && height > 0.0))
    {
        width = kPageSetupDefaultWidth;
        height = kPageSetupDefaultHeight;
    }
    if (!pageSetupTaken(io, pageSetupMarginsRefusal(margins, width, height)))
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
    // The page names its table by file name, found where plot-style tables are kept.
    if (!name.empty())
    {
        OdDbDatabase* database = settings->database();
        CTqSystemServices* services = GetTqSystemServices();
        OdDbBaseHostAppServices* host = database != nullptr ? database->appServices() : nullptr;
        const CTqString found =
            services != nullptr ? services->FindFile(name, false, database, 0)
            : host != nullptr   ? CTqString(host->findFile(OdString(name), database))
                                : CTqString();
        if (found.empty())
        {
            pageSetupTaken(io, QStringLiteral("no plot-style table file %1 is found")
                                   .arg(name.toQString()));
            return eOk;
        }
    }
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
    if (!AskKeyword(io, io->GetPrompt(CTqString(L"Enter an option [Paper/Margins/Style/View]")),
                    CTqString(L""), chosen))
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
