#include <Tq/CTqUtils.h>

#include <OdDb/OdDbDatabase.h>

bool CTqUtils::IsModelModeActive(const OdDbDatabase* database)
{
    if (!database)
        return true;
    // CVPORT 1 is the paper-space viewport itself; any other one works in model space.
    return database->getTILEMODE() || database->getCVPORT() != 1;
}
