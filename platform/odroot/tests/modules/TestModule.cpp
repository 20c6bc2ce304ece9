// A tiny module for the linker tests. One source, built several times:
// TEST_MODULE_LABEL names it in the call log; TEST_API_MINOR gives a wrong API
// version; TEST_NO_CREATE leaves out the module-object entry point.

#include <OdRoot/OdRxMacModule.h>

#include <StandIn/CallLog.h>

#include <string>

namespace
{
void note(const char* what)
{
    standin::CallLog::add("odroot", std::string("module: ") + TEST_MODULE_LABEL + " " + what);
}

class TestModule : public OdRxModule
{
public:
    ~TestModule() override { note("deleted"); }
    void initApp() override { note("initApp"); }
    void uninitApp() override { note("uninitApp"); }
};
} // namespace

#if defined(TEST_API_MINOR)
ODRX_MODULE_EXPORT OdRxModule* odrxCreateModuleObject(void* pSysData, const wchar_t* name)
{
    return OdRxMacModule<TestModule, TestModule>::createModule(pSysData, name);
}
ODRX_MODULE_EXPORT void odrxGetAPIVersion(int& nMajor, int& nMinor, int& nBuild, int& nRev)
{
    nMajor = 3;
    nMinor = TEST_API_MINOR;
    nBuild = 0;
    nRev = 0;
}
#elif defined(TEST_NO_CREATE)
ODRX_MODULE_EXPORT void odrxGetAPIVersion(int& nMajor, int& nMinor, int& nBuild, int& nRev)
{
    nMajor = 3;
    nMinor = 8;
    nBuild = 1;
    nRev = 0;
}
#else
ODRX_DEFINE_MODULE(TestModule)
#endif
