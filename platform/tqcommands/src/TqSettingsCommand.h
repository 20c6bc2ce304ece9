#pragma once
// The settings commands OPTIONS, DRAFTINGOPTIONS, "+DRAFTINGOPTIONS" (which first
// takes the page to open, as the status bar's "Settings..." entries send it) and
// LINEWEIGHT (the status bar's LWT settings): pages
// of system variables shown in a small dialog, or, with FILEDIA 0 or in a script,
// asked at the command line one setting at a time until Enter. Transparent.
// Registered by the command module with its pages.

#include "TqModuleCommand.h"
#include "TqSettingsPage.h"

#include <vector>

class CTqSettingsCommand : public CTqModuleCommand
{
public:
    // asksPage: the command first asks for the index of the page to open;
    // proxySettings: the dialog offers the proxy server settings.
    CTqSettingsCommand(const wchar_t* name, const wchar_t* title,
                       std::vector<CTqSettingsPage> pages, bool asksPage,
                       bool proxySettings = false);
    void execute(OdEdCommandContext* context) override;

    // The pages of OPTIONS, DRAFTINGOPTIONS and LINEWEIGHT.
    static std::vector<CTqSettingsPage> OptionsPages();
    static std::vector<CTqSettingsPage> DraftingPages();
    static std::vector<CTqSettingsPage> LineweightPages();

private:
    void AskAtCommandLine(CTqUserIO* io, OdDbDatabase* database, int page) const;

    CTqString m_title;
    std::vector<CTqSettingsPage> m_pages;
    bool m_asksPage;
    bool m_proxySettings;
};
