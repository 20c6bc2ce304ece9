#pragma once
// What the LISP engine's tests share: an interface object that keeps what the engine
// shows on the command line, and a test that starts one engine on a host and ends it.

#include "LispTestKernel.h"

#include <TqLISP/CTqLISPKernel.h>
#include <TqLISP/TqLISP.h>

#include <Tq/CTqAPI.h>
#include <Tq/CTqString.h>

#include <OdRoot/OdInitialize.h>

#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

// Keeps every prompt and formatted print in output, as the command line would show it.
class PrintingApi : public CTqAPI
{
public:
    std::wstring output;

    int ksx_promptW(const wchar_t* text) override
    {
        output += text;
        return 5100;
    }
    int ksx_printfW(const wchar_t* format, va_list arguments) override
    {
        CTqString text;
        text.vformat(format, arguments);
        return ksx_promptW(text.wide_str());
    }
    int ksx_printfW(const wchar_t* format, ...) override
    {
        va_list arguments;
        va_start(arguments, format);
        const int result = ksx_printfW(format, arguments);
        va_end(arguments);
        return result;
    }
};

// One engine attached to a host that hands out the test's interface object.
template <class Api, class Kernel = LispTestKernel>
class LispEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        engine = CreateTqLISP();
        engine->Attach(&kernel);
    }
    void TearDown() override
    {
        DeleteTqLISP(engine);
        checkAfterEngine();
        odUninitialize();
        standin::resetAll();
    }
    // What a test checks once its engine is gone (what it left unreleased).
    virtual void checkAfterEngine() {}

    // Evaluates text as typed (the value echoed) into result; the command-line output.
    std::wstring evaluate(const std::wstring& text, int expectedStatus, OdSmartPtr<OdResBuf>& result)
    {
        api.output.clear();
        EXPECT_EQ(engine->Evaluate(CTqString(text), result, false), expectedStatus) << text;
        return api.output;
    }

    Api api;
    Kernel kernel{&api};
    CTqLISP* engine = nullptr;
};
