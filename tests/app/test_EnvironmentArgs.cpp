// Cutting the "VireoArgs" text into an argument vector.

#include "app/TqEnvironmentArgs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct EnvCase
{
    const char* label;
    const char* text;
    std::vector<std::string> arguments; // after the program name
};

std::vector<std::string> argumentsOf(const char* text)
{
    int argc = 0;
    char** argv = nullptr;
    TqEnvironmentArgs::getArgumentsByEnv(text, "/opt/vireoqt/bin/VIREOQT", argc, argv);
    std::vector<std::string> result;
    EXPECT_NE(argv, nullptr);
    if (!argv || argc < 1)
        return result;
    EXPECT_STREQ(argv[0], "/opt/vireoqt/bin/VIREOQT");
    EXPECT_EQ(argv[argc], nullptr);
    for (int i = 1; i < argc; ++i)
        result.emplace_back(argv[i]);
    return result;
}

class EnvironmentArgsTable : public ::testing::TestWithParam<EnvCase>
{
};

TEST_P(EnvironmentArgsTable, SplitsLikeTheShellRules)
{
    const EnvCase& c = GetParam();
    EXPECT_EQ(argumentsOf(c.text), c.arguments) << "text: [" << c.text << "]";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnvironmentArgsTable,
    ::testing::Values(
        EnvCase{"QuotedProfile", "-p \"my profile\" x.dwg", {"-p", "my profile", "x.dwg"}},
        EnvCase{"EscapedQuote", "a\\\"b", {"a\"b"}},
        EnvCase{"EscapedBlankAndBackslash", "a\\ b c\\\\d", {"a b", "c\\d"}},
        EnvCase{"TwoQuotesGiveTwoEmpty", "\"\"", {"", ""}},
        EnvCase{"EmptyTextGivesOneEmpty", "", {""}},
        // A trailing blank or closing quote leaves an empty last argument, which as a
        // plain argument replaces the drawing by the empty text.
        EnvCase{"TrailingBlank", "x.dwg ", {"x.dwg", ""}},
        EnvCase{"TrailingClosingQuote", "-p \"x\"", {"-p", "x", ""}},
        EnvCase{"LeadingAndRepeatedBlanks", "   a    b", {"a", "b"}},
        EnvCase{"QuoteInsideWordJoins", "ab\"c d\"e", {"abc d", "e"}},
        EnvCase{"UnclosedQuoteRunsToEnd", "\"a b", {"a b"}},
        EnvCase{"Utf8Untouched", "\xc3\xa4.dwg", {"\xc3\xa4.dwg"}}),
    [](const ::testing::TestParamInfo<EnvCase>& info) { return std::string(info.param.label); });

TEST(EnvironmentArgs, CountIsArgumentsPlusProgram)
{
    int argc = 0;
    char** argv = nullptr;
    TqEnvironmentArgs::getArgumentsByEnv("-nologo a.dwg", "prog", argc, argv);
    ASSERT_EQ(argc, 3);
    EXPECT_STREQ(argv[1], "-nologo");
    EXPECT_STREQ(argv[2], "a.dwg");
}

} // namespace
