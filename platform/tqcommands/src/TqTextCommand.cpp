#include "TqTextCommand.h"

#include <OdDb/OdDbDatabase.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>

#include <OdDb/OdDbText.h>
#include <OdGe/OdGePoint3d.h>

CTqTextCommand::CTqTextCommand() : CTqModuleCommand(L"TEXT", 0) {}

void CTqTextCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    OdDbDatabase* database = Database(context);

    OdGePoint3d position;
    io->Initget(0, CTqKeywordArray());
    if (!Accept(io->GetPoint(io->GetPrompt(CTqString(L"Specify start point of text")), nullptr,
                             nullptr, &position)))
        return;
    double height = database->getTEXTSIZE();
    io->Initget(2 | 4, CTqKeywordArray());
    if (!Accept(io->GetDist(io->GetPromptDist(CTqString(L"Specify height"), &height), &height,
                            &position, &height)))
        return;
    // The rotation is a direction: typed from ANGBASE in the ANGDIR sense, kept from the
    // X axis; Enter keeps the text along ANGBASE.
    double rotation = database->getANGBASE();
    io->Initget(0, CTqKeywordArray());
    if (!Accept(io->GetOrient(
            io->GetPromptAngle(CTqString(L"Specify rotation angle of text"), &rotation, true),
            &rotation, &position, &rotation)))
        return;
    CTqString text;
    io->Initget(0, CTqKeywordArray());
    // Enter on an empty text ends the command without a text.
    if (!Accept(
            io->GetString(true, io->GetPrompt(CTqString(L"Enter text")), CTqString(L""), &text)) ||
        text.empty())
        return;
    OdDbTextPtr entity = OdDbText::createObject();
    entity->setPosition(position);
    entity->setHeight(height);
    entity->setRotation(rotation);
    entity->setTextString(OdString(text));
    AppendEntity(database, entity.get());
    database->setTEXTSIZE(height);
}
