// Tool-bar controls: they live in the CAD library's heap, the editing buttons record
// their action, the property boxes keep their variable and "varies" text, and the group
// handler answers from the pick-first set unless a test overrides it.

#include <TqCommandsBase/CTqComponentControl.h>
#include <TqCommandsBase/CTqGroupHandler.h>
#include <TqCommandsBase/CTqQtStandardColorComboBox.h>
#include <TqCommandsBase/CTqUndoRedoControl.h>
#include <TqCommandsBase/StandInHooks.h>

#include <OdRoot/StandInAllocHooks.h>
#include <StandIn/CallLog.h>
#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <memory>
#include <new>

namespace
{

class ToolbarControls : public ::testing::Test
{
protected:
    void SetUp() override { standin::CallLog::clear(); }
    void TearDown() override { standin::resetAll(); }
};

} // namespace

TEST_F(ToolbarControls, AControlThatGetsNoMemoryThrows)
{
    standin::odroot::failNextAlloc(1);
    EXPECT_THROW(new CTqUndoRedoControl(nullptr, nullptr, false), std::bad_alloc);
    std::unique_ptr<CTqUndoRedoControl> made(new CTqUndoRedoControl(nullptr, nullptr, true));
    EXPECT_TRUE(made->IsRedo());
    EXPECT_EQ(made->text(), QStringLiteral("Redo"));
    // Without a drawing triggering sends nothing.
    made->trigger();
}

TEST_F(ToolbarControls, EditingButtonsRecordTheirAction)
{
    std::unique_ptr<CTqComponentControl> save(
        new CTqComponentControl(nullptr, nullptr, CTqComponentControl::kSave));
    save->trigger();
    EXPECT_EQ(standin::CallLog::take("commandsbase"),
              std::vector<std::string>({"component control 4"}));
}

TEST_F(ToolbarControls, PropertyBoxesKeepTheirVariableAndVariesText)
{
    std::unique_ptr<CTqQtStandardColorComboBox> colour(
        new CTqQtStandardColorComboBox(nullptr, nullptr, true));
    EXPECT_EQ(colour->GetVariable().toQString(), QStringLiteral("CECOLOR"));
    EXPECT_EQ(colour->itemText(0), QStringLiteral("ByLayer"));
    colour->SetVARIESString(CTqString(L"*VARIES*"));
    EXPECT_EQ(colour->GetVARIESString().toQString(), QStringLiteral("*VARIES*"));
    // Without a drawing a choice sets nothing.
    emit colour->activated(1);
}

TEST_F(ToolbarControls, TheGroupHandlerAnswersFromThePickFirstSetOrTheHooks)
{
    // No drawing: nothing picked, no group member.
    EXPECT_FALSE(CTqGroupHandler::canGroup());
    EXPECT_FALSE(CTqGroupHandler::canUngroup());
    standin::commandsbase::groupAnswers().canGroup = true;
    standin::commandsbase::groupAnswers().canUngroup = true;
    EXPECT_TRUE(CTqGroupHandler::canGroup());
    EXPECT_TRUE(CTqGroupHandler::canUngroup());
    standin::resetAll();
    EXPECT_FALSE(CTqGroupHandler::canGroup());
}
