#pragma once
// The command "MENULOAD": asks for a legacy menu, icon-menu or palette file and loads it as a
// customisation group of its own through the UI manager (LoadResourceFile), which keeps it
// as a group file beside the menu file and lists it with the main customisation file's
// partial files; its pull-down menus and the tool bars its file shows join the current
// workspace and the interface is rebuilt. The services object adds it when the CAD
// library starts (Create) and takes it off at its stop (Destroy).

#include "commands/TqBuiltInCommand.h"

#include <QStringList>

class CTqUIGroupImpl;

class CTqMenuLoadCommand : public CTqBuiltInCommand
{
public:
    static void Create();
    static void Destroy();

    // Whether the file is one the legacy readers take: "mnu", "mns", "mni" or "mnp".
    static bool IsLegacyMenuFile(const QString& path);
    // Whether the file is a customization file that CUIIMPORT reads: "cui" or "cuix".
    static bool IsCustomizationFile(const QString& path);
    // What a group loaded from file holds, as the command line tells it.
    static QString LoadedReport(const CTqUIGroupImpl* group, const QString& file);
    // Why groups of file were not read: they are loaded already; and how to read them
    // again.
    static QString AlreadyLoadedReport(const QStringList& groups, const QString& file);

    void execute(OdEdCommandContext* context) override;

protected:
    CTqMenuLoadCommand() : CTqBuiltInCommand(L"_MENULOAD", L"MENULOAD", kNoUndoAtStart) {}
};
