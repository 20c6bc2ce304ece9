#pragma once
// PURGE: removes the layers, linetypes, text styles, dimension styles and blocks
// that nothing in the drawing uses; the CAD library decides what is unused and the
// program keeps what it must (its protected objects). Registered by the command module.

#include "TqModuleCommand.h"

#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdArray.h>

class CTqPurgeCommand : public CTqModuleCommand
{
public:
    CTqPurgeCommand();
    void execute(OdEdCommandContext* context) override;

private:
    // The records PURGE may remove, before the CAD library takes out those in use:
    // all but the current ones, the standard ones, layout, anonymous and external
    // reference blocks and what external references bring.
    static OdDbObjectIdArray Candidates(OdDbDatabase* database);
};
