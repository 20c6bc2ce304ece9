#pragma once
// The command road with the real LISP engine as the services object's LISP module, and
// a fixture that also registers the interface's filer classes, through which entmake
// and entmod read entity lists, as the services object does at the CAD library's start.

#include "../app/FakeLispEngine.h"
#include "CommandRoadTestSupport.h"

#include "api/TqBagFilerImpl.h"

#include <TqLISP/TqLISPEntry.h>

namespace commandroad
{

// Services whose LISP module hands out the real engine of the engine library.
class RealLispServices : public RecordingServices
{
public:
    RealLispServices()
    {
        module.engine = CreateTqLISP();
        lispModule = &module;
    }
    ~RealLispServices() override { DeleteTqLISP(module.engine); }
    fakelisp::EngineModule module;
};

using RealLispTest = CommandRoadTestWith<RealLispServices>;

class RealLispFilerTest : public RealLispTest
{
protected:
    void SetUp() override
    {
        RealLispTest::SetUp();
        CTqBagFiler::rxInit();
        CTqBagFilerImpl::rxInit();
    }
    void TearDown() override
    {
        RealLispTest::TearDown();
        CTqBagFilerImpl::rxUninit();
        CTqBagFiler::rxUninit();
    }
    // What the evaluation wrote to the command line.
    QString output(const wchar_t* expression)
    {
        services.lines.clear();
        send(expression);
        return services.Shown();
    }
};

} // namespace commandroad
