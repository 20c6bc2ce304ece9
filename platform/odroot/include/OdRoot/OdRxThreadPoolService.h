#pragma once
// Service of the "ThreadPool" module. That module is not built here, so loading it
// always fails; the class exists so that callers can ask for it.

#include <OdRoot/OdRxModule.h>

class OdRxThreadPoolService : public OdRxModule
{
    ODRX_DECLARE_MEMBERS(OdRxThreadPoolService);
};

using OdRxThreadPoolServicePtr = OdSmartPtr<OdRxThreadPoolService>;
