/*
 * Shows a modal colour picker preset to CECOLOR and writes the variable back only when the user
 * accepts a different colour.
 */
#include "TqColorCommand.h"

#include <Tq/CTqJWAPIHelper.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbDatabase.h>

#include <QDialog>

#include <memory>

CTqColorCommand::CTqColorCommand() : CTqModuleCommand(L"COLOR", 0) {}

void CTqColorCommand::execute(OdEdCommandContext* context)
{
    CTqJWAPIHelper* helper = GetJWAPIHelper();
    OdDbDatabase* database = Database(context);
    if (helper == nullptr || database == nullptr)
        return;
    // ByLayer and ByBlock are offered, and so are true colours.
    const std::unique_ptr<QDialog> picker(helper->CreateColorPicker(true, false));
    if (!picker)
        return;
    helper->setColorPickerColor(picker.get(), database->getCECOLOR());
    if (picker->exec() != QDialog::Accepted)
        return;
    // Starts from the current value, so if the helper leaves the colour alone the comparison below
    // finds no change and nothing is written.
    OdCmColor color = database->getCECOLOR();
    helper->getColorPickerColor(picker.get(), color);
    if (color != database->getCECOLOR())
        database->setCECOLOR(color);
}
