#include "TqUndeleteCommand.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqRecentlyErased.h>
#include <Tq/CTqUserIO.h>

#include <OdDb/OdDbObject.h>

#include <QString>

CTqUndeleteCommand::CTqUndeleteCommand() : CTqModuleCommand(L"UNDELETE", 0) {}

void CTqUndeleteCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    CTqDatabase* drawing = Drawing(context);
    const CTqRecentlyErased* erased = drawing->GetRecentlyErased();
    // A copy: the list is emptied when this command ends, and unerasing must not
    // depend on it meanwhile.
    const OdArray<OdDbObjectId> ids =
        erased != nullptr ? erased->GetObjects() : OdArray<OdDbObjectId>();
    int restored = 0;
    for (unsigned int i = 0; i < ids.size(); ++i)
    {
        // An object erased, brought back and erased again is listed twice; one that
        // an undo already restored or that left the drawing is skipped.
        if (ids[i].isNull() || ids[i].database() != drawing || !ids[i].isErased())
            continue;
        OdDbObjectPtr object = ids[i].openObject(OdDb::kForWrite, true);
        if (object.isNull() || object->erase(false) != eOk)
            continue;
        ++restored;
    }
    if (restored == 0)
        io->Write(CTqString(L"\nNothing to undelete."));
    else
        io->Write(CTqString(QStringLiteral("\n%1 object(s) restored.").arg(restored)));
}
