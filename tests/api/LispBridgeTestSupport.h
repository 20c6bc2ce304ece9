#pragma once
// Shared set-up of the LISP-bridge tests: one new, active drawing whose document has
// the real LISP engine, and helpers that evaluate through the interface object and
// describe interface lists node by node.

#include "ApiTestSupport.h"
#include "../app/FakeLispEngine.h"

#include <TqLISP/TqLISPEntry.h>

#include <string>
#include <vector>

namespace lispbridgetest
{

// A node as "TYPE" or "TYPE:VALUE" ("5003:4", "5005:a", "5009:1,2,3").
inline std::string describeNode(const ksx_resbufW& node)
{
    const std::string type = std::to_string(node.restype);
    const double* p = node.resval.rpoint;
    auto number = [](double value)
    {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        return text;
    };
    switch (node.restype)
    {
    case 5001:
        return type + ":" + number(node.resval.rreal);
    case 5002:
    case 5009:
        return type + ":" + number(p[0]) + "," + number(p[1]) + "," + number(p[2]);
    case 5003:
        return type + ":" + std::to_string(node.resval.rint);
    case 5010:
        return type + ":" + std::to_string(node.resval.rlong);
    case 5005:
        return type + ":" +
               CTqString(node.resval.rstring != nullptr ? node.resval.rstring : L"").ansi_str();
    default:
        return type;
    }
}

inline std::vector<std::string> describeList(const ksx_resbufW* list)
{
    std::vector<std::string> nodes;
    for (; list != nullptr; list = list->rbnext)
        nodes.push_back(describeNode(*list));
    return nodes;
}

class LispBridgeFixture : public apitest::DrawingApi
{
protected:
    void SetUp() override
    {
        engines.engine = CreateTqLISP();
        services.lispModule = &engines;
        DrawingApi::SetUp();
        ASSERT_NE(document->GetTqLISP(), nullptr);
    }
    void TearDown() override
    {
        DrawingApi::TearDown();
        services.lispModule = nullptr;
        DeleteTqLISP(engines.engine);
    }

    // Evaluates text for an add-on; its result code.
    int evaluate(const wchar_t* text)
    {
        ksx_resbufW* out = nullptr;
        const int status = api->ksx_invoke_lispW(text, &out);
        api->ksx_relrbW(out);
        return status;
    }
    // The value of a LISP symbol as an interface list, node by node.
    std::vector<std::string> symbol(const wchar_t* name)
    {
        ksx_resbufW* value = nullptr;
        EXPECT_EQ(api->ksx_getsymW(name, &value), 5100);
        const std::vector<std::string> nodes = describeList(value);
        api->ksx_relrbW(value);
        return nodes;
    }

    fakelisp::EngineModule engines;
};

} // namespace lispbridgetest
