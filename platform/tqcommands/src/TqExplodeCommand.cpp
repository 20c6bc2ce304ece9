#include "TqExplodeCommand.h"

#include <Tq/CTqUserIO.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbEntity.h>

#include <QString>

CTqExplodeCommand::CTqExplodeCommand() : CTqModuleCommand(L"EXPLODE", kKeepPickfirst) {}

void CTqExplodeCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    const OdArray<OdDbObjectId> chosen = SelectObjects(context, kForChanging);
    int refused = 0;
    for (unsigned int i = 0; i < chosen.size(); ++i)
    {
        OdDbEntityPtr entity = OdDbEntity::cast(chosen[i].openObject(OdDb::kForWrite).get());
        OdRxObjectPtrArray parts;
        if (entity.isNull() || entity->explode(parts) != eOk || parts.isEmpty())
        {
            ++refused;
            continue;
        }
        OdDbBlockTableRecordPtr space =
            OdDbBlockTableRecord::cast(entity->ownerId().openObject(OdDb::kForWrite).get());
        if (space.isNull())
        {
            ++refused;
            continue;
        }
        for (unsigned int k = 0; k < parts.size(); ++k)
        {
            OdDbEntityPtr part = OdDbEntity::cast(parts[k].get());
            if (part.isNull())
                continue;
            part->setPropertiesFrom(entity.get());
            space->appendOdDbEntity(part.get());
        }
        entity->erase();
    }
    if (refused == 1)
        io->Write(CTqString(L"\n1 object cannot be exploded."));
    else if (refused > 1)
        io->Write(CTqString(QString::asprintf("\n%d objects cannot be exploded.", refused)));
}
