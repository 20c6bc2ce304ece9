#pragma once
// SHEET_CONTROL: the sheet operations the layout tabs send: activate, create, delete,
// rename, reorder and copy a layout of the drawing, each option followed by its
// names (and a position). Registered by the command module.

#include "TqModuleCommand.h"

#include <OdDb/OdDbObjectId.h>

#include <vector>

class CTqUserIO;

class CTqSheetControlCommand : public CTqModuleCommand
{
public:
    CTqSheetControlCommand();
    void execute(OdEdCommandContext* context) override;

    // The sheets (paper-space layouts) of a drawing in tab order, equal orders in
    // name order.
    static std::vector<OdDbObjectId> SheetsInTabOrder(OdDbDatabase* database);
    // Gives sheet the position-th place (1-based, clamped) among the sheets and numbers
    // all sheets' tab orders 1, 2, ... in their new order.
    static void PlaceSheet(OdDbDatabase* database, const OdDbObjectId& sheet, int position);

private:
    // A name at the prompt; false on Enter, cancel raises OdEdCancel.
    static bool AskName(CTqUserIO* io, const wchar_t* prompt, CTqString& name);
    // Writes why name cannot be a new sheet name (keeping: the sheet being renamed)
    // and answers true; false when it can.
    static bool NameRefused(CTqUserIO* io, OdDbDatabase* database, const CTqString& name,
                            const OdDbObjectId& keeping = OdDbObjectId());
};
