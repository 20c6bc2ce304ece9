// Commands for add-ons from pairs of a type code and its value, the dialog mode of
// the next command, and commands disabled, enabled and named through the interface.

#include "LispBridgeTestSupport.h"

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdStaticRxObject.h>

#include <string>
#include <vector>

namespace
{
using lispbridgetest::describeList;

// A command whose global and local names differ.
class CommandTokensNamed : public OdEdCommand
{
public:
    const OdString groupName() const override { return OdString(L"TQTOKENS"); }
    const OdString globalName() const override { return OdString(L"TQGLOBALNAME"); }
    const OdString localName() const override { return OdString(L"TQLOCALNAME"); }
    void execute(OdEdCommandContext*) override {}
};

class CommandTokensTest : public lispbridgetest::LispBridgeFixture
{
protected:
    void SetUp() override
    {
        LispBridgeFixture::SetUp();
        odedRegCmds()->addCommand(&named);
    }
    void TearDown() override
    {
        odedRegCmds()->removeCmd(&named);
        LispBridgeFixture::TearDown();
    }

    OdStaticRxObject<CommandTokensNamed> named;
};

TEST_F(CommandTokensTest, PairsRunAsTheCommandsTokens)
{
    drawing->setELEVATION(2.5);
    const double from[3] = {1.0, 1.0, 9.0};
    const double to[3] = {4.0, 5.0, 9.0};
    EXPECT_EQ(api->ksx_commandW(5005, L"_LINE", 5002, from, 5002, to, 5005, L"", 0), 5100);
    std::vector<OdSmartPtr<OdDbLine>> made = lines();
    ASSERT_EQ(made.size(), 1u);
    // 2D points take the drawing's elevation; 3D points stay as given.
    EXPECT_EQ(made[0]->startPoint(), OdGePoint3d(1, 1, 2.5));
    EXPECT_EQ(made[0]->endPoint(), OdGePoint3d(4, 5, 2.5));

    EXPECT_EQ(api->ksx_commandA(5005, "_LINE", 5009, from, 5009, to, 5005, "", 0), 5100);
    made = lines();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->startPoint(), OdGePoint3d(1, 1, 9));
}

TEST_F(CommandTokensTest, RefusedPairsSendNothing)
{
    const std::wstring longText(256, L'x');
    const std::string longNarrow(256, 'x');
    drawing->setERRNO(3);
    EXPECT_EQ(api->ksx_commandW(0), 5000);
    EXPECT_EQ(drawing->getERRNO(), 0);
    EXPECT_EQ(api->ksx_commandA(0), 5000);
    EXPECT_EQ(api->ksx_commandW(5016, 5003, 1, 0), -5001) << "a list begin without its end";
    EXPECT_EQ(api->ksx_commandW(5005, L"_LINE", 5017, 0), -5001) << "a list end without its begin";
    EXPECT_EQ(api->ksx_commandW(5005, L"_LINE", 5011, 1, 0), -5001) << "a colour has no token";
    EXPECT_EQ(drawing->getERRNO(), 13);
    EXPECT_EQ(api->ksx_commandA(5005, "_LINE", 5011, 1, 0), -5001);
    EXPECT_EQ(drawing->getERRNO(), 13);
    EXPECT_EQ(api->ksx_commandW(5005, longText.c_str(), 0), -5001) << "longer than a token holds";
    EXPECT_EQ(api->ksx_commandA(5005, longNarrow.c_str(), 0), -5001);
    EXPECT_TRUE(lines().empty());
}

TEST_F(CommandTokensTest, DisabledCommandsAreNotFoundUntilEnabled)
{
    const double from[3] = {0.0, 0.0, 0.0};
    const double to[3] = {1.0, 0.0, 0.0};
    EXPECT_EQ(api->ksx_delcmdW(L"line"), 5100);
    services.output.clear();
    api->ksx_commandW(5005, L"_LINE", 5002, from, 5002, to, 5005, L"", 0);
    EXPECT_TRUE(services.output.contains(QStringLiteral("Unrecognized command")))
        << services.output.toStdString();
    EXPECT_TRUE(lines().empty());

    EXPECT_EQ(api->ksx_actcmdA("LINE"), 5100);
    EXPECT_EQ(api->ksx_commandW(5005, L"_LINE", 5002, from, 5002, to, 5005, L"", 0), 5100);
    EXPECT_EQ(lines().size(), 1u);

    // Local names count as well.
    EXPECT_EQ(api->ksx_delcmdA("tqlocalname"), 5100);
    EXPECT_TRUE(named.isUndefined());
    EXPECT_EQ(api->ksx_actcmdW(L"TQLOCALNAME"), 5100);
    EXPECT_FALSE(named.isUndefined());
    EXPECT_EQ(api->ksx_delcmdW(L"TQNOSUCHCOMMAND"), -5001);
    EXPECT_EQ(api->ksx_actcmdW(L""), -5001);
}

TEST_F(CommandTokensTest, NamesTranslateBetweenGlobalAndLocal)
{
    struct Case
    {
        const wchar_t* name;
        int result;
        const wchar_t* wide; // ksx_getcnameW
        const char* narrow;  // ksx_getcnameA: always the global name
    };
    const Case cases[] = {
        {L"TQGLOBALNAME", 5100, L"TQLOCALNAME", "TQGLOBALNAME"},
        {L"tqlocalname", 5100, L"TQGLOBALNAME", "TQGLOBALNAME"},
        {L"TQNOSUCHCOMMAND", -5001, nullptr, nullptr},
        {L"", -5001, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        const std::string label = CTqString(c.name).ansi_str();
        wchar_t* wide = reinterpret_cast<wchar_t*>(0x10);
        EXPECT_EQ(api->ksx_getcnameW(c.name, &wide), c.result) << label;
        if (c.wide != nullptr)
            EXPECT_STREQ(wide, c.wide) << label;
        else
            EXPECT_EQ(wide, nullptr) << label;
        api->ksx_strfreeW(wide);

        char* narrow = reinterpret_cast<char*>(0x10);
        EXPECT_EQ(api->ksx_getcnameA(label.c_str(), &narrow), c.result) << label;
        if (c.narrow != nullptr)
            EXPECT_STREQ(narrow, c.narrow) << label;
        else
            EXPECT_EQ(narrow, nullptr) << label;
        api->ksx_strfreeA(narrow);
    }
    // LISP asks the same way.
    ksx_resbufW* out = nullptr;
    ASSERT_EQ(
        api->ksx_invoke_lispW(L"(setq r (getcname \"tqlocalname\") n (getcname \"tqnone\"))", &out),
        5100);
    EXPECT_EQ(symbol(L"r"), (std::vector<std::string>{"5005:TQGLOBALNAME"}));
    EXPECT_EQ(symbol(L"n"), (std::vector<std::string>{"5019"}));
}

TEST_F(CommandTokensTest, DialogModeServesTheNextCommandOnly)
{
    EXPECT_EQ(api->ksx_initdialog(1), 5100);
    EXPECT_EQ(document->GetInitdia(), 1);
    const double from[3] = {0.0, 0.0, 0.0};
    const double to[3] = {1.0, 0.0, 0.0};
    EXPECT_EQ(api->ksx_commandW(5005, L"_LINE", 5002, from, 5002, to, 5005, L"", 0), 5100);
    EXPECT_EQ(document->GetInitdia(), 0);

    ASSERT_EQ(evaluate(L"(initdia)"), 5100);
    EXPECT_EQ(document->GetInitdia(), 1);

    CTqAPIImpl loose;
    EXPECT_EQ(loose.ksx_initdialog(1), 5100);
}

} // namespace
