// The password and graphics-card dialogs offered to the command modules: their
// forms, and the answers they give.

#include "app/TqDlgPassword.h"
#include "app/TqDlgSelectGLMode.h"
#include "app/TqPreviewDialogImp.h"

#include <Tq/StandInHooks.h>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace
{

// One expected place in a form. No column is kept, because expectRows wants each widget in column
// 0.
struct Cell
{
    const char* objectName;
    int row;
};

// Checks that each named child sits in the given row of the dialog's grid layout.
void expectRows(QDialog& dialog, std::initializer_list<Cell> cells)
{
    // The cast gives null for a missing layout or one of another kind. A failed ASSERT leaves this
    // helper only and the calling test goes on, so the tests look up and check their own widgets
    // again.
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->spacing(), 6);
    EXPECT_EQ(grid->contentsMargins(), QMargins(11, 11, 11, 11));
    for (const Cell& cell : cells)
    {
        auto* widget = dialog.findChild<QWidget*>(QString::fromLatin1(cell.objectName));
        ASSERT_NE(widget, nullptr) << cell.objectName;
        // findChild also finds nested widgets, but indexOf answers -1 for one that is not directly
        // in the grid. The position is then not filled in, and the starting row of -1 matches no
        // expected row.
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(widget), &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(row, cell.row) << cell.objectName;
        EXPECT_EQ(column, 0) << cell.objectName;
    }
}

TEST(DlgPassword, FormAsDesigned)
{
    CTqDlgPassword dialog(QStringLiteral("/data/plan.dwg"), nullptr);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("CTqDlgPasswordClass"));
    EXPECT_EQ(dialog.size(), QSize(285, 109));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Password"));
    expectRows(dialog,
               {{"label", 0}, {"label_drawingName", 1}, {"lePassword", 2}, {"buttonBox", 3}});

    auto* label = dialog.findChild<QLabel*>(QStringLiteral("label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Enter password to open drawing:"));
    auto* name = dialog.findChild<QLabel*>(QStringLiteral("label_drawingName"));
    ASSERT_NE(name, nullptr);
    // The path given to the constructor must appear unshortened, folder included. Word wrap is
    // checked with it, since a path can be wider than the 285-pixel form.
    EXPECT_EQ(name->text(), QStringLiteral("/data/plan.dwg"));
    EXPECT_TRUE(name->wordWrap());
    auto* password = dialog.findChild<QLineEdit*>(QStringLiteral("lePassword"));
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // An input mask would restrict what can be typed, so the field must have none.
    EXPECT_TRUE(password->inputMask().isEmpty());
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // findChild accepts derived classes too, so the class name is what shows which button box is
    // really there. QByteArray makes this a comparison of characters instead of addresses.
    EXPECT_EQ(buttons->metaObject()->className(), QByteArray("CTqQtDialogButtonBox"));
}

TEST(DlgPassword, AnswersTheTypedTextInCapitals)
{
    CTqDlgPassword dialog(QStringLiteral("plan.dwg"), nullptr);
    dialog.findChild<QLineEdit*>(QStringLiteral("lePassword"))
        ->setText(QStringLiteral("s3cret-Pw"));
    // Letters change and the digit and the hyphen stay. A caller therefore cannot tell which case
    // was typed.
    EXPECT_EQ(dialog.getPassword(), QStringLiteral("S3CRET-PW"));
}

TEST(DlgPassword, ButtonsAcceptAndReject)
{
    CTqDlgPassword dialog(QStringLiteral("plan.dwg"), nullptr);
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    // The dialog is shown and not run with exec(), so each click sets the result directly and the
    // test needs no event loop. Ok hides the dialog, which is why it is shown again before Cancel
    // is tried.
    dialog.show();
    buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    dialog.show();
    buttons->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(DlgSelectGLMode, FormAsDesigned)
{
    CTqDlgSelectGLMode dialog(nullptr);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("CTqDlgSelectGLModeClass"));
    EXPECT_EQ(dialog.size(), QSize(305, 164));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Graphic card settings"));
    // The rows jump from 2 to 4; the check on row 3 below makes sure that nothing fills the gap.
    expectRows(dialog, {{"label", 0},
                        {"rbOptimalSettings", 1},
                        {"rbExpertCards", 2},
                        {"label_2", 4},
                        {"buttonBox", 5}});
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->itemAtPosition(3, 0), nullptr) << "row 3 stays empty";

    struct Text
    {
        const char* objectName;
        const char* text;
    };
    // Adjacent literals join into one string, so the space at the end of the first part is needed
    // to keep the words apart.
    const Text texts[] = {
        {"label", "You have to select the proper settings for your graphic card to avoid "
                  "unexpected results that could appear using normal graphic cards."},
        {"label_2", "You can change these settings using Options command."},
    };
    for (const Text& t : texts)
    {
        auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(t.objectName));
        ASSERT_NE(label, nullptr) << t.objectName;
        EXPECT_EQ(label->text(), QString::fromLatin1(t.text));
        // The mask drops other alignment flags, so the label may carry more of them, but both left
        // and top must be set.
        EXPECT_EQ(label->alignment() & (Qt::AlignLeft | Qt::AlignTop),
                  Qt::AlignLeft | Qt::AlignTop);
    }
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("label"))->wordWrap());
    auto* optimal = dialog.findChild<QRadioButton*>(QStringLiteral("rbOptimalSettings"));
    auto* expert = dialog.findChild<QRadioButton*>(QStringLiteral("rbExpertCards"));
    ASSERT_NE(optimal, nullptr);
    ASSERT_NE(expert, nullptr);
    EXPECT_EQ(optimal->text(), QStringLiteral("Optimal settings (recommended)"));
    EXPECT_EQ(expert->text(), QStringLiteral("Expert settings (professional graphic cards)"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Ok);
}

TEST(DlgSelectGLMode, OptimalUntilExpertChosen)
{
    CTqDlgSelectGLMode dialog(nullptr);
    // A fresh dialog must already answer the recommended choice, so a user who just presses Ok
    // gets the optimal settings.
    EXPECT_TRUE(dialog.optimalSettings());
    // Radio buttons with the same parent exclude each other by default, so checking this one also
    // unchecks the optimal one.
    dialog.findChild<QRadioButton*>(QStringLiteral("rbExpertCards"))->setChecked(true);
    EXPECT_FALSE(dialog.optimalSettings());

    dialog.show();
    dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
        ->button(QDialogButtonBox::Ok)
        ->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace

namespace
{

// The plot preview tells the engine 1 only when the user asked to print.
TEST(PreviewDialog, AnswersPrintOrNotToTheEngine)
{
    // The prepared answers are stored under this name. It has to match the dialog that Run opens,
    // or Run would not see what the test pushes.
    const QString name = QStringLiteral("ctqdlgplotpreview");
    const CTqPreviewDialogImp preview;
    struct Case
    {
        int dialogResult;
        int engineAnswer;
    };
    // Dialog result 1 is passed on as 1, while 2 and 0 both become 2. An answer of 0 must
    // therefore not reach the engine unchanged.
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{0, 2}})
    {
        standin::kernel::dialogAnswers(name).push(c.dialogResult);
        EXPECT_EQ(preview.Run(nullptr), c.engineAnswer) << c.dialogResult;
    }
    // Closed without an answer.
    standin::kernel::dialogAnswers(name).clear();
    // With no answer waiting, the result must again be 2, so that closing the preview does not
    // start a print.
    EXPECT_EQ(preview.Run(nullptr), 2);
}

} // namespace
