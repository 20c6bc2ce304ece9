#pragma once
// Test doubles of the LISP engine library: an engine that records what the program
// asks of it and answers evaluations as a test decides, and a LISP module that hands
// out a test's engine instead of opening the library. A test puts the module in its
// services object (FakeSystemServices::lispModule) before a document attaches its
// first drawing; the document's kernel then takes the module's engine.

#include "app/TqLISPModule.h"

#include <Tq/CTqString.h>

#include <TqLISP/CTqLISP.h>
#include <TqLISP/CTqLISPKernel.h>

#include <OdRoot/OdResBuf.h>

#include <functional>
#include <string>
#include <vector>

namespace fakelisp
{

class RecordingEngine : public CTqLISP
{
public:
    // status and result of an evaluation; by default 0 and no value.
    std::function<int(const CTqString&, OdResBufPtr&, bool)> evaluate;
    // "attach", "startup", "shutdown", "eval:<text>", and "released" when the module
    // took it back.
    std::vector<std::string> calls;
    std::vector<bool> resultWanted;
    CTqLISPKernel* kernel = nullptr;

    int LoadLisp(const CTqString&) override { return 0; }
    void Attach(CTqLISPKernel* attached) override
    {
        kernel = attached;
        calls.push_back("attach");
    }
    void RunStartup() override { calls.push_back("startup"); }
    void Shutdown() override { calls.push_back("shutdown"); }
    CTqString GetFunctionName() override { return CTqString(L""); }
    int Evaluate(const CTqString& expression, OdResBufPtr& result, bool wanted) override
    {
        calls.push_back("eval:" + expression.ansi_str());
        resultWanted.push_back(wanted);
        return evaluate ? evaluate(expression, result, wanted) : 0;
    }
    void GetLoadedLispApps(std::vector<CTqString>&) override {}
};

// Hands out engine (null: no engine, as when the library is missing); the test owns
// the engines, so a release is only recorded.
class EngineModule : public CTqLISPModule
{
public:
    CTqLISP* engine = nullptr;
    int created = 0;
    std::vector<CTqLISP*> released;

    CTqLISP* CreateTqLISP() override
    {
        ++created;
        return engine;
    }
    void ReleaseTqLISP(CTqLISP* gone) override
    {
        released.push_back(gone);
        if (auto* recording = dynamic_cast<RecordingEngine*>(gone))
            recording->calls.push_back("released");
    }
};

} // namespace fakelisp
