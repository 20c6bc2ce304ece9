#include "TqEraseCommand.h"

#include <OdDb/OdDbObject.h>

CTqEraseCommand::CTqEraseCommand() : CTqModuleCommand(L"ERASE", L"DELETE", kKeepPickfirst) {}

void CTqEraseCommand::execute(OdEdCommandContext* context)
{
    const OdArray<OdDbObjectId> chosen = SelectObjects(context, kForChanging);
    for (unsigned int i = 0; i < chosen.size(); ++i)
        chosen[i].safeOpenObject(OdDb::kForWrite)->erase();
}
