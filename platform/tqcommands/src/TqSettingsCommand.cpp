#include "TqSettingsCommand.h"

#include "TqSettingsDialog.h"
#include "TqVariableText.h"

#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqNetworkAccessManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/CTqUserIO.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdEdCancel.h>

#include <QApplication>
#include <QString>
#include <QStringList>

std::vector<CTqSettingsPage> CTqSettingsCommand::OptionsPages()
{
    return {
        {L"Display", {L"CURSORSIZE", L"LWDISPLAY"}},
        {L"Open and Save", {L"SAVETIME", L"ISAVEBAK", L"FILEDIA"}},
        {L"Drafting", {L"APERTURE", L"DYNMODE"}},
        {L"Selection", {L"PICKBOX", L"PICKFIRST", L"PICKADD", L"GRIPSIZE", L"SELECTIONPREVIEW"}},
    };
}

// In the order of the page index the status bar sends: snap, grid, polar tracking,
// entity snap, entity tracking.
std::vector<CTqSettingsPage> CTqSettingsCommand::DraftingPages()
{
    return {
        {L"Snap", {L"SNAPMODE", L"SNAPUNIT", L"SNAPANG"}},
        {L"Grid", {L"GRIDMODE", L"GRIDUNIT"}},
        {L"Polar Tracking", {L"POLARMODE", L"POLARANG", L"POLARDIST"}},
        {L"Entity Snap", {L"OSMODE", L"APERTURE"}},
        {L"Entity Tracking", {L"TRACKPATH", L"ORTHOMODE"}},
    };
}

std::vector<CTqSettingsPage> CTqSettingsCommand::LineweightPages()
{
    return {{L"Lineweight", {L"CELWEIGHT", L"LWDEFAULT", L"LWDISPLAY", L"LWUNITS"}}};
}

CTqSettingsCommand::CTqSettingsCommand(const wchar_t* name, const wchar_t* title,
                                       std::vector<CTqSettingsPage> pages, bool asksPage,
                                       bool proxySettings)
    : CTqModuleCommand(name, kTransparent | kNoUndoAtStart), m_title(title),
      m_pages(std::move(pages)), m_asksPage(asksPage), m_proxySettings(proxySettings)
{
}

void CTqSettingsCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    OdDbDatabase* database = Database(context);
    int page = -1;
    if (m_asksPage)
    {
        const int first = 0;
        CTqUserIO::CTqRange<int> range{0, static_cast<int>(m_pages.size()) - 1};
        io->Initget(0, CTqKeywordArray());
        page = first;
        const int code = io->GetInt(io->GetPromptInt(CTqString(L"Enter page to open"), &first),
                                    &first, &page, &range);
        if (code != kOk && code != kNone && code != kKeyword)
            Accept(code);
        if (code != kOk || page < range.minimum || page > range.maximum)
            page = first;
    }
    if (UseDialog(context))
    {
        CTqSettingsDialog dialog(m_title, m_pages, database, page, QApplication::activeWindow());
        if (m_proxySettings)
            dialog.AddAction(QStringLiteral("Proxy server settings..."),
                             []
                             {
                                 CTqSystemServices* services = GetTqSystemServices();
                                 if (CTqNetworkAccessManager* network =
                                         services != nullptr
                                             ? services->GetTqNetworkAccessManager()
                                             : nullptr)
                                     network->showDialog();
                             });
        if (dialog.exec() != QDialog::Accepted)
            return;
        for (const CTqString& refused : dialog.Apply())
            io->Write(CTqString(L"\n") + refused);
        return;
    }
    AskAtCommandLine(io, database, page);
}

void CTqSettingsCommand::AskAtCommandLine(CTqUserIO* io, OdDbDatabase* database, int page) const
{
    // The settings of the page asked for (all pages when none was) that this drawing
    // knows, each once.
    std::vector<CTqString> names;
    for (int i = 0; i < static_cast<int>(m_pages.size()); ++i)
    {
        if (page >= 0 && i != page)
            continue;
        for (const wchar_t* variable : m_pages[i].variables)
        {
            const CTqString name(variable);
            if (CTqVariableText::Read(database, name).isNull())
                continue;
            bool listed = false;
            for (const CTqString& known : names)
                listed = listed || known == name;
            if (!listed)
                names.push_back(name);
        }
    }
    if (names.empty())
    {
        io->Write(CTqString(L"\nThis drawing has none of these settings."));
        return;
    }
    QStringList shownNames;
    CTqKeywordArray keywords;
    for (const CTqString& name : names)
    {
        keywords.push_back({CTqString(L"_") + name, name});
        shownNames << name.toQString();
    }
    const CTqString question(
        QStringLiteral("Enter setting to change [%1]").arg(shownNames.join(QLatin1Char('/'))));
    for (;;)
    {
        io->Initget(0, keywords);
        CTqString answer;
        const int code = io->GetKeyword(io->GetPrompt(question), CTqString(L""), &answer);
        if (code == kKeyword)
            answer = Keyword(io);
        else if (!Accept(code))
            return;
        answer.trim();
        answer.trimLeft(L"_");
        if (answer.empty())
            return;
        const CTqString* chosen = nullptr;
        for (const CTqString& name : names)
            if (name.equalNoCase(answer))
                chosen = &name;
        if (chosen == nullptr)
        {
            io->Write(CTqString(QStringLiteral("\nUnknown setting: %1.").arg(answer.toQString())));
            continue;
        }
        const OdResBufPtr current = CTqVariableText::Read(database, *chosen);
        const CTqString shown = CTqVariableText::Show(database, *chosen, current);
        if (CTqVariableText::IsReadOnly(*chosen))
        {
            io->Write(CTqString(QStringLiteral("\n%1 = %2 (read only)")
                                    .arg(chosen->toQString(), shown.toQString())));
            continue;
        }
        io->Initget(0, CTqKeywordArray());
        CTqString typed;
        const CTqString prompt = io->GetPromptString(
            CTqString(QStringLiteral("Enter new value for %1").arg(chosen->toQString())), &shown);
        if (!Accept(io->GetString(CTqVariableText::IsText(current), prompt, shown, &typed)))
            continue;
        if (typed == shown)
            continue;
        const CTqString refused = CTqVariableText::Apply(database, *chosen, typed);
        if (!refused.empty())
            io->Write(CTqString(L"\n") + refused);
    }
}
