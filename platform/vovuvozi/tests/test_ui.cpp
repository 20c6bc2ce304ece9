// Message boxes, dialogs and the desktop shims in scripted (non-blocking) mode.

#include <Tq/CTqDialog.h>
#include <Tq/CTqMessageBox.h>
#include <Tq/CTqUtilsMacNative.h>
#include <Tq/StandInHooks.h>

#include <StandIn/CallLog.h>
#include <StandIn/Reset.h>

#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{

// Runs message boxes, dialogs and window helpers without anyone at the screen. The fixture turns
// scripted mode on and clears the call log before each test, then resets the shared state so that
// answers left over cannot reach the next one. Tests push answers before calling exec or a static
// box, because the call takes its answer at once instead of waiting. They then check the returned
// button and, in places, the logged lines.
class ScriptedUi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        standin::kernel::setScriptedMode(true);
        standin::CallLog::clear();
    }
    void TearDown() override { standin::resetAll(); }
};

} // namespace

TEST_F(ScriptedUi, ScriptedModeIsOnWhenHeadless)
{
    // SetUp has forced the mode on, so the reset is needed to get back to the default, which
    // depends on the QT_QPA_PLATFORM variable.
    standin::resetAll();
    EXPECT_EQ(standin::kernel::isScriptedMode(), qgetenv("QT_QPA_PLATFORM") == "offscreen");
}

TEST_F(ScriptedUi, StaticBoxesTakeScriptedAnswersInOrderAndLog)
{
    // Answers are used first in, first out: No goes to the question and Yes to the warning.
    standin::kernel::messageBoxAnswers().push(QMessageBox::No);
    standin::kernel::messageBoxAnswers().push(QMessageBox::Yes);

    EXPECT_EQ(CTqMessageBox::question(nullptr, "Save", "Save changes?"), QMessageBox::No);
    EXPECT_EQ(CTqMessageBox::warning(nullptr, "W", "Sure?", QMessageBox::Yes | QMessageBox::No),
              QMessageBox::Yes);
    const std::vector<std::string> lines = standin::CallLog::take("kernel");
    // The log must hold one line per box before any is indexed. Each line ends with the numeric
    // value of the button pressed.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "messagebox Save: Save changes? -> " + std::to_string(int(QMessageBox::No)));
}

TEST_F(ScriptedUi, WithoutAnswerTheDefaultButtonIsPressed)
{
    EXPECT_EQ(CTqMessageBox::critical(nullptr, "Configuration path error", "Make writable"),
              QMessageBox::Ok);
    // A default button passed by the caller wins over the accepting one, so this gives No, while
    // the question below, which names no default, gives Yes.
    EXPECT_EQ(CTqMessageBox::question(nullptr, "Q", "?", QMessageBox::Yes | QMessageBox::No,
                                      QMessageBox::No),
              QMessageBox::No);
    EXPECT_EQ(CTqMessageBox::question(nullptr, "Q", "?"), QMessageBox::Yes);
    // The first accepting button stands for the default; then the escape button.
    CTqMessageBox okCancel(QMessageBox::Information, "T", "text",
                           QMessageBox::Ok | QMessageBox::Cancel);
    // Ok is an accepting button and is chosen before the escape button. The second box has neither
    // a default nor an accepting button, so its escape button, Close, is pressed.
    okCancel.setEscapeButton(QMessageBox::Cancel);
    EXPECT_EQ(okCancel.exec(), QMessageBox::Ok);
    CTqMessageBox rejectOnly(QMessageBox::Information, "T", "text",
                             QMessageBox::Cancel | QMessageBox::Close);
    rejectOnly.setEscapeButton(QMessageBox::Close);
    EXPECT_EQ(rejectOnly.exec(), QMessageBox::Close);
}

TEST_F(ScriptedUi, AnswerNotAmongTheButtonsFallsBackToTheDefault)
{
    // Retry is not offered by this box, so the scripted answer cannot be used and the default Ok
    // is returned.
    standin::kernel::messageBoxAnswers().push(QMessageBox::Retry);
    CTqMessageBox box(QMessageBox::Warning, "T", "text", QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
    EXPECT_EQ(box.exec(), QMessageBox::Ok);
}

TEST_F(ScriptedUi, CustomButtonsAreChosenByIndex)
{
    CTqMessageBox box;
    box.setWindowTitle("Macro");
    box.setText("Continue?");
    QPushButton* keep = box.addButton("Keep", QMessageBox::AcceptRole);
    QPushButton* drop = box.addButton("Drop", QMessageBox::RejectRole);
    // The index is looked up in buttons() rather than taken from the order of the addButton calls,
    // so the test holds for whatever order the box lists them in.
    const int dropIndex = box.buttons().indexOf(drop);
    standin::kernel::messageBoxAnswers().push(dropIndex);
    box.exec();
    // With custom buttons the choice is read from clickedButton(); the value exec() returns is not
    // checked.
    EXPECT_EQ(box.clickedButton(), drop);
    EXPECT_NE(box.clickedButton(), keep);
}

TEST_F(ScriptedUi, DialogAnswersAreKeyedByObjectName)
{
    // The answer can be queued before the dialog exists, because it is found by the object name
    // when exec() runs.
    standin::kernel::dialogAnswers("options").push(1);
    CTqDialog options(nullptr, true, 0x3000);
    options.setObjectName("options");
    options.setWindowTitle("Options");
    CTqDialog other;
    other.setObjectName("other");

    EXPECT_TRUE(options.isModal());
    EXPECT_TRUE(options.windowFlags().testFlag(Qt::WindowTitleHint));
    // Has no answer under its own name, so it is rejected and leaves the one for "options" unused.
    // As it runs first, the accepted dialog is the second line of the log.
    EXPECT_EQ(other.exec(), 0);
    EXPECT_EQ(options.exec(), 1);
    EXPECT_EQ(options.result(), 1);
    EXPECT_EQ(options.exec(), 0); // script exhausted: rejected
    EXPECT_EQ(CTqDialog::GetGroupName(), "dialog_data/");
    const std::vector<std::string> lines = standin::CallLog::take("kernel");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "dialog options \"Options\" -> 1");
}

TEST_F(ScriptedUi, HidingTheProcessShowsOnlyWhatItHid)
{
    QWidget shown;
    QWidget hidden;
    shown.show();
    // Only the first widget was visible at this point, so it alone may come back; the other was
    // never shown and must stay hidden.
    CTqUtilsMacNative::ShowHideThisProcess(false);
    EXPECT_FALSE(shown.isVisible());
    CTqUtilsMacNative::ShowHideThisProcess(true);
    EXPECT_TRUE(shown.isVisible());
    EXPECT_FALSE(hidden.isVisible());

    // A window whose level was never set reports 0, and so does a null pointer.
    EXPECT_EQ(CTqUtilsMacNative::GetWindowLevel(&shown), 0);
    CTqUtilsMacNative::SetWindowLevel(&shown, 22);
    EXPECT_EQ(CTqUtilsMacNative::GetWindowLevel(&shown), 22);
    EXPECT_EQ(CTqUtilsMacNative::GetWindowLevel(nullptr), 0);
}
