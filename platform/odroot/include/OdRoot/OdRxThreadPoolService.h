#pragma once
// Service of the "ThreadPool" module (platform/threadpool builds it as ThreadPool.tx): what the
// program asks of the pool it loads for multi-threaded regeneration.

#include <OdRoot/OdRxModule.h>

class OdRxThreadPoolService : public OdRxModule
{
    ODRX_DECLARE_MEMBERS(OdRxThreadPoolService);

public:
    // Starts the pool's workers; the program calls it once after each load.
    virtual void startup() = 0;
};

using OdRxThreadPoolServicePtr = OdSmartPtr<OdRxThreadPoolService>;
