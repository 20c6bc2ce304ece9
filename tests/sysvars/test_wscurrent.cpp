// WSCURRENT names the UI manager's current workspace: setting it picks a registered
// workspace by name, ignoring case, and refuses a name no workspace has.

#include "SysVarTestSupport.h"

#include "customization/TqUIImpl.h"
#include "customization/TqUIWorkspaceImpl.h"

using namespace sysvartest;

namespace
{

class WorkspaceVariable : public SysVarFixture
{
protected:
    void SetUp() override
    {
        SysVarFixture::SetUp();
        CTqVariableImpl::Initialize();
        GetTqUIImpl()->ClearWorkspaces();
        for (const wchar_t* name : {L"Drafting", L"Modeling"})
            ASSERT_TRUE(GetTqUIImpl()->AddWorkspace(
                GetTqUIImpl()->CreateWorkspace(CTqString(name), CTqString())));
    }
    void TearDown() override
    {
        GetTqUIImpl()->ClearWorkspaces();
        SysVarFixture::TearDown();
    }

    bool Set(const wchar_t* value)
    {
        try
        {
            db->setSysVar(OdString(L"WSCURRENT"),
                          OdResBuf::newRb(OdResBuf::kRtString, OdString(value)).get());
            return true;
        }
        catch (const OdError_InvalidSysvarValue&)
        {
            return false;
        }
    }
    std::string Current() const { return narrow(host.getWSCURRENT()); }
};

} // namespace

TEST_F(WorkspaceVariable, PicksAWorkspaceByNameIgnoringCaseAndRefusesUnknownNames)
{
    EXPECT_EQ(Current(), "");
    EXPECT_TRUE(Set(L"modeling"));
    EXPECT_EQ(Current(), "Modeling");
    // The current one again changes nothing.
    EXPECT_TRUE(Set(L"MODELING"));
    EXPECT_EQ(Current(), "Modeling");
    EXPECT_FALSE(Set(L"Annotate"));
    EXPECT_EQ(Current(), "Modeling");
    EXPECT_TRUE(Set(L"Drafting"));
    EXPECT_EQ(Current(), "Drafting");
}
