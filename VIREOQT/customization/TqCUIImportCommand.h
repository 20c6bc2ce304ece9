#pragma once
// The command "CUIIMPORT": asks for a CUI file and brings its menu groups and workspaces
// in through the UI manager (LoadCUIFile), or a zipped CUI package in as a group of its
// own (LoadResourceFile); either is kept as group files listed with the partial files.
// Each group brought in is told as MENULOAD tells it, and its pull-down menus and the
// tool bars its file shows join the current workspace; a workspace of the file can be made
// current with WSCURRENT. The services
// object adds it when the CAD library starts (Create) and takes it off at its stop
// (Destroy).

#include "commands/TqBuiltInCommand.h"

class CTqCUIImportCommand : public CTqBuiltInCommand
{
public:
    static void Create();
    static void Destroy();

    void execute(OdEdCommandContext* context) override;

protected:
    CTqCUIImportCommand() : CTqBuiltInCommand(L"_CUIIMPORT", L"CUIIMPORT", kNoUndoAtStart) {}
};
