// GoogleTest main of every test executable: installs standin::Environment and
// returns the stand-ins to their start state after each test.

#include <StandIn/Environment.h>
#include <StandIn/Reset.h>

#include <gtest/gtest.h>

namespace
{

class ResetListener : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo&) override { standin::resetAll(); }
};

} // namespace

int main(int argc, char** argv)
{
    auto* environment = new standin::Environment(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(environment);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
    return RUN_ALL_TESTS();
}
