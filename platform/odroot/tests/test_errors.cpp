#include <OdRoot/OdAssert.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdRxSystemServices.h>
#include <OdRoot/OdStaticRxObject.h>
#include <OdRoot/TxErrorContext.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// Services whose messages show that the error asked them.
class MessageServices : public OdRxSystemServices
{
public:
    OdString formatMessage(unsigned int code, va_list* argList) override
    {
        OdString text;
        if (code == 478 && argList)
        {
            va_list copy;
            va_copy(copy, *argList);
            text.formatV(L"Variable <%ls>", copy);
            va_end(copy);
            return text;
        }
        text.format(L"message %u", code);
        return text;
    }
};

TEST(Errors, ResultNumbersAreThoseOfTheMessageTable)
{
    const std::pair<OdResult, int> numbers[] = {
        {eOk, 0},
        {eNotImplementedYet, 3},
        {eInvalidInput, 5},
        {eKeyNotFound, 26},
        {eInvalidIndex, 28},
        {eCantOpenFile, 48},
        {eNotThatKindOfClass, 63},
        {eInvalidResBuf, 68},
        {eWasErased, 88},
        {eIteratorDone, 129},
        {eNotInitializedYet, 254},
        {eCodepageNotFound, 298},
        {eExtendedError, 313},
        {eLastResult, 318},
    };
    for (const auto& [code, number] : numbers)
        EXPECT_EQ(int(code), number);
}

TEST(Errors, DescriptionsWithoutServices)
{
    EXPECT_EQ(OdError(eCantOpenFile).description(), OdString(L"Can't open file"));
    EXPECT_EQ(OdError(eNotThatKindOfClass).code(), eNotThatKindOfClass);
    const OdError own(OdString(L"error in getPoint()"));
    EXPECT_EQ(own.code(), eExtendedError);
    EXPECT_EQ(own.description(), OdString(L"error in getPoint()"));
    EXPECT_EQ(OdError_InvalidSysvarValue(OdString(L"OSMODE")).description(),
              OdString(L"Invalid input: System Variable \"OSMODE\""));
    EXPECT_EQ(OdError(OdResult(200)).description(), OdString(L"Error 200"));
}

TEST(Errors, DescriptionsComeFromTheServices)
{
    OdStaticRxObject<MessageServices> services;
    odInitialize(&services);
    EXPECT_EQ(OdError(eCantOpenFile).description(), OdString(L"message 48"));
    const OdError_InvalidSysvarValue invalid(OdString(L"LUNITS"));
    EXPECT_EQ(invalid.code(), eInvalidInput);
    EXPECT_EQ(invalid.sysvarName(), OdString(L"LUNITS"));
    EXPECT_EQ(invalid.description(), OdString(L"message 5: Variable <LUNITS>"));
    EXPECT_EQ(OdError_InvalidIndex().code(), eInvalidIndex);
    EXPECT_EQ(OdError_NotThatKindOfClass().code(), eNotThatKindOfClass);
    const OdError_CantOpenFile cant(OdString(L"/no/such.dxf"));
    EXPECT_EQ(cant.code(), eCantOpenFile);
    EXPECT_EQ(cant.description(), OdString(L"message 48: /no/such.dxf"));

    const OdError tx(TxErrorContext::createObject(2, OdString(L"TQCommands")));
    EXPECT_EQ(int(tx.code()), 447);
    EXPECT_EQ(tx.description(), OdString(L"message 447"));
    auto* context = static_cast<TxErrorContext*>(tx.context());
    EXPECT_EQ(context->kind(), 2);
    EXPECT_EQ(context->appName(), OdString(L"TQCommands"));
    odUninitialize();
    EXPECT_EQ(odSystemServices(), nullptr);
}

// A refused variable value says what the variable takes, in the library's own sentences
// (the message table's for bounded ranges), and keeps the limits for callers that show
// them in other units.
TEST(Errors, RefusalsNameWhatTheVariableTakes)
{
    const struct
    {
        const char* name;
        OdSysVarLimits limits;
        const wchar_t* requirement;
        double inside;
        double outside;
    } cases[] = {
        {"integers", OdSysVarLimits::integers(1, 5), L"Requires an integer between 1 and 5.", 5, 6},
        {"on or off", OdSysVarLimits::integers(0, 1), L"Requires 0 or 1 only.", 1, 2},
        {"no upper bound", OdSysVarLimits::integers(1, HUGE_VAL),
         L"Requires an integer of at least 1.", 32767, 0},
        {"not a whole number", OdSysVarLimits::integers(0, 8),
         L"Requires an integer between 0 and 8.", 8, 2.5},
        {"reals", OdSysVarLimits::reals(0.25, 4), L"Requires a real between 0.25 and 4.", 0.25, 4.5},
        {"zero or more", OdSysVarLimits::reals(0, HUGE_VAL), L"Requires a real of at least 0.", 0, -1e-9},
        {"more than zero", OdSysVarLimits::reals(0, HUGE_VAL, false),
         L"Requires a real greater than 0.", 1e-9, 0},
        {"no number", OdSysVarLimits::reals(0, HUGE_VAL), L"Requires a real of at least 0.", 1,
         std::nan("")},
        {"two values", OdSysVarLimits::oneOf({5, 6}), L"Requires 5 or 6.", 6, 7},
        {"a few values", OdSysVarLimits::oneOf({5, 6, 8}), L"Requires 5, 6 or 8.", 8, 7},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const OdError_InvalidSysvarValue error(OdString(L"LUNITS"), c.limits);
        EXPECT_EQ(error.code(), eInvalidInput);
        EXPECT_EQ(error.description(), OdString(L"Invalid input: System Variable \"LUNITS\""));
        EXPECT_EQ(error.limits().requirement(), OdString(c.requirement));
        EXPECT_TRUE(error.limits().accepts(c.inside));
        EXPECT_FALSE(error.limits().accepts(c.outside));
    }
    EXPECT_EQ(OdSysVarLimits::existingFolder().requirement(),
              OdString(L"Requires the path of an existing folder."));
    EXPECT_TRUE(OdError_InvalidSysvarValue(OdString(L"CTAB")).limits().requirement().isEmpty());

    // With services, the bounded sentences are the services' messages.
    OdStaticRxObject<MessageServices> services;
    odInitialize(&services);
    EXPECT_EQ(OdSysVarLimits::integers(1, 5).requirement(), OdString(L"message 807"));
    EXPECT_EQ(OdSysVarLimits::integers(0, 1).requirement(), OdString(L"message 809"));
    EXPECT_EQ(OdSysVarLimits::reals(0, 1).requirement(), OdString(L"message 808"));
    odUninitialize();
}

TEST(Errors, CopiesShareTheContext)
{
    OdError first(eKeyNotFound);
    const OdError second = first;
    EXPECT_EQ(first.context(), second.context());
    EXPECT_EQ(second.code(), eKeyNotFound);
}

std::string g_asserted;

void recordAssert(const char* expression, const char*, int)
{
    g_asserted = expression;
}

TEST(Errors, AssertHandlerIsReplacedAndReturned)
{
    const OdAssertFuncPtr original = odGetAssertFunc();
    EXPECT_NE(original, nullptr) << "a default handler is installed";
    EXPECT_EQ(odSetAssertFunc(&recordAssert), original);
    EXPECT_EQ(odGetAssertFunc(), &recordAssert);
    const int two = 2;
    OD_ASSERT(two == 3);
    EXPECT_EQ(g_asserted, "two == 3");
    g_asserted.clear();
    OD_ASSERT(two == 2);
    EXPECT_TRUE(g_asserted.empty());
    EXPECT_EQ(odSetAssertFunc(nullptr), &recordAssert);
    OD_ASSERT(two == 3);
    EXPECT_TRUE(g_asserted.empty()) << "no handler ignores assertions";
    odSetAssertFunc(original);
}
} // namespace
