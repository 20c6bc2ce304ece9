// The parser settings the default command context sends a definition's command with:
// MENUECHO's bit 2 silences the output, and only deselecting may run hidden commands.

#include "UiTestSupport.h"

#include "customization/TqUIContextImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"

namespace
{

class DefaultCommandContext : public MainWindowFixture
{
};

TEST_F(DefaultCommandContext, MenuEchoAndTheDeselectIdChooseTheSettings)
{
    struct Case
    {
        short menuEcho;
        const wchar_t* id;
        bool quiet;
        bool hiddenRefused;
    };
    const Case cases[] = {
        {0, L"ID_LINE", false, true},       {2, L"ID_LINE", true, true},
        {3, L"ID_LINE", true, true},        {1, L"ID_LINE", false, true},
        {0, L"ID_DESELECTALL", false, false}, {2, L"ID_DESELECTALL", true, false},
        {0, L"ID_DeselectAll", false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.menuEcho << ' ' << CTqString(c.id).toQString().toStdString());
        m_services.host.setMENUECHO(c.menuEcho);
        const CTqUIItemDefinitionImpl definition{CTqString(c.id)};
        const CTqSystemServices::CTqExpressionParserData settings =
            CTqUIContextImpl::ParserSettings(definition);
        EXPECT_EQ(settings.m_bSuppressSystemOutput, c.quiet);
        EXPECT_EQ(settings.m_bSuppressCommandOutput, c.quiet);
        EXPECT_EQ(settings.m_bHiddenCommandsNotAllowed, c.hiddenRefused);
        EXPECT_FALSE(settings.m_bIgnoreWhiteSpace);
        EXPECT_FALSE(settings.m_bCommandParser);
    }
    m_services.host.setMENUECHO(0);
}

} // namespace
