// Start and stop, the gate and the scripted graphics-driver verdict.

#include <TqRenderBase/TqRenderBase.h>
#include <TqRenderBase/StandInHooks.h>

#include <StandIn/CallLog.h>
#include <StandIn/Reset.h>

#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Lines = std::vector<std::string>;

class RenderBase : public ::testing::Test
{
protected:
    void TearDown() override { standin::resetAll(); }
};

TEST_F(RenderBase, StartAndStopAreLogged)
{
    EXPECT_FALSE(standin::renderbase::isInitialized());
    InitializeTqRenderBase();
    EXPECT_TRUE(standin::renderbase::isInitialized());
    UninitializeTqRenderBase();
    EXPECT_FALSE(standin::renderbase::isInitialized());
    EXPECT_EQ(standin::CallLog::take("renderbase"),
              (Lines{"InitializeTqRenderBase", "UninitializeTqRenderBase"}));
}

TEST_F(RenderBase, NewestLiveGateAnswers)
{
    EXPECT_EQ(GetTqRenderBaseGate(), nullptr);
    CTqRenderBaseGateImpl first;
    EXPECT_EQ(GetTqRenderBaseGate(), &first);
    {
        CTqRenderBaseGateImpl second;
        EXPECT_EQ(GetTqRenderBaseGate(), &second);
        standin::resetAll(); // a gate outlives test resets
        EXPECT_EQ(GetTqRenderBaseGate(), &second);
    }
    EXPECT_EQ(GetTqRenderBaseGate(), &first);
    OdSmartPtr<CTqSelectionSet> set(first.CreateSelectionSet(nullptr, false, true),
                                     kOdRxObjAttach);
    ASSERT_FALSE(set.isNull());
    EXPECT_EQ(set->numRefs(), 1);
    EXPECT_TRUE(ss_impl(set.get())->IsEmpty());
}

TEST_F(RenderBase, DriverIsFineByDefault)
{
    CTqDriverBlacklist blacklist;
    EXPECT_FALSE(blacklist.IsDriverBlackListed());
    EXPECT_EQ(blacklist.DriverFlags(), 0);
    EXPECT_TRUE(blacklist.GetBlackListedDriverInfo().isEmpty());
    EXPECT_FALSE(blacklist.IsBackBufferProblem());
    EXPECT_FALSE(blacklist.IsIntelProblem());
    EXPECT_FALSE(blacklist.IsIntelAtomProblem());
}

TEST_F(RenderBase, ScriptedBlacklistedDriver)
{
    standin::renderbase::DriverVerdict& verdict = standin::renderbase::driver();
    verdict.blacklisted = true;
    verdict.flags = -1;
    verdict.info = QStringLiteral("Mesa 7.0");
    verdict.backBufferProblem = true;
    verdict.intelAtomProblem = true;

    CTqDriverBlacklist blacklist;
    EXPECT_TRUE(blacklist.IsDriverBlackListed());
    EXPECT_EQ(blacklist.DriverFlags(), -1);
    EXPECT_EQ(blacklist.GetBlackListedDriverInfo(), QStringLiteral("Mesa 7.0"));
    EXPECT_TRUE(blacklist.IsBackBufferProblem());
    EXPECT_FALSE(blacklist.IsIntelProblem());
    EXPECT_TRUE(blacklist.IsIntelAtomProblem());

    standin::resetAll();
    EXPECT_FALSE(CTqDriverBlacklist().IsDriverBlackListed());
}

TEST_F(RenderBase, GraphicsInformationFileCallsOnlyLog)
{
    CTqDriverBlacklist blacklist;
    blacklist.WriteGLInfoFile(true);
    EXPECT_TRUE(CTqDriverBlacklist::WaitForGLInfoFileReady(10000, false));
    EXPECT_EQ(standin::CallLog::take("renderbase"),
              (Lines{"WriteGLInfoFile true", "WaitForGLInfoFileReady 10000 false"}));
}

} // namespace
