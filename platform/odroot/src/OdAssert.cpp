#include <OdRoot/OdAssert.h>

#include <StandIn/Reset.h>

#include <QtGlobal>

#include <atomic>

namespace
{
// Until the program installs its own, assertions are reported on the Qt log.
void defaultAssert(const char* expression, const char* fileName, int lineNo)
{
    qWarning("Assertion failed: %s (%s:%d)", expression, fileName, lineNo);
}

std::atomic<OdAssertFuncPtr> s_assertFunc{&defaultAssert};

const bool s_assertResetRegistered = standin::registerReset([] { s_assertFunc = &defaultAssert; });
} // namespace

OdAssertFuncPtr odSetAssertFunc(OdAssertFuncPtr fn)
{
    return s_assertFunc.exchange(fn);
}

OdAssertFuncPtr odGetAssertFunc()
{
    return s_assertFunc.load();
}

void odAssert(const char* expression, const char* fileName, int lineNo)
{
    if (OdAssertFuncPtr fn = s_assertFunc.load())
        fn(expression, fileName, lineNo);
}
