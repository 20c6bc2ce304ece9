// The thread-pool module object: the service itself, made by the linker through
// odrxCreateModuleObject. Starting it only writes "startup" to the call log.

#include <OdRoot/OdRxMacModule.h>
#include <OdRoot/OdRxThreadPoolService.h>

#include <StandIn/CallLog.h>

namespace
{
class ThreadPoolModule : public OdRxThreadPoolService
{
public:
    void initApp() override {}
    void uninitApp() override {}
    void startup() override { standin::CallLog::add("threadpool", "startup"); }
};
} // namespace

ODRX_DEFINE_MODULE(ThreadPoolModule)
