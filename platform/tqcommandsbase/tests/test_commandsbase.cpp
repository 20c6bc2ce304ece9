// Validators, the update manager and the dialog button box.

#include <TqCommandsBase/TqCommandsBase.h>
#include <TqCommandsBase/StandInHooks.h>

#include <OdRoot/OdResBuf.h>

#include <StandIn/CallLog.h>
#include <StandIn/Reset.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Lines = std::vector<std::string>;

// The reset after each test removes the validator and any scripted rule, so each test starts
// without them.
class CommandsBase : public ::testing::Test
{
protected:
    void TearDown() override { standin::resetAll(); }
};

TEST_F(CommandsBase, ValidateDirPathAcceptsExistingFoldersOnly)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString folder = scratch.path();
    // An existing path that is not a folder is the case that tells a folder check from a mere
    // existence check.
    QFile file(folder + QStringLiteral("/plain.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const struct
    {
        QString path;
        bool expected;
    } cases[] = {
        {folder, true},
        {folder + QStringLiteral("/"), true},
        {folder + QStringLiteral("/plain.txt"), false},
        {folder + QStringLiteral("/missing"), false},
        {QString(), true}, // the working directory
        {QStringLiteral("."), true},
    };
    for (const auto& c : cases)
    {
        const OdString path = CTqString(c.path);
        EXPECT_EQ(CTqValidator<OdString>(path).ValidateDirPath(), c.expected)
            << c.path.toStdString();
    }
}

// Creating is idempotent: a second call keeps the first validator, so pointers already handed out
// stay current until it is destroyed.
TEST_F(CommandsBase, SetVarValidatorLivesBetweenCreateAndDestroy)
{
    EXPECT_EQ(CTqSetVarValidator::GetValidator(), nullptr);
    CTqSetVarValidator::CreateValidator();
    CTqSetVarValidator* validator = CTqSetVarValidator::GetValidator();
    ASSERT_NE(validator, nullptr);
    CTqSetVarValidator::CreateValidator();
    EXPECT_EQ(CTqSetVarValidator::GetValidator(), validator);

    const OdResBufPtr value = OdResBuf::newRb(5003, 1);
    // With no rule scripted a value is accepted, and so is a null buffer.
    EXPECT_TRUE(validator->IsValid(CTqString(L"ORTHOMODE"), value.get(), nullptr));
    EXPECT_TRUE(validator->IsValid(CTqString(L"ORTHOMODE"), nullptr, nullptr));

    CTqSetVarValidator::DestroyValidator();
    EXPECT_EQ(CTqSetVarValidator::GetValidator(), nullptr);
}

TEST_F(CommandsBase, ScriptedRuleRefusesValues)
{
    // The rule compares names without regard to case, which is why the lower-case name is refused
    // below.
    standin::commandsbase::setVarRule() = [](const CTqString& name, const OdResBuf*, OdDbDatabase*)
    { return !name.equalNoCase(CTqString(L"SNAPANG")); };
    CTqSetVarValidator::CreateValidator();
    const CTqSetVarValidator* validator = CTqSetVarValidator::GetValidator();
    EXPECT_FALSE(validator->IsValid(CTqString(L"snapang"), nullptr, nullptr));
    EXPECT_TRUE(validator->IsValid(CTqString(L"GRIDMODE"), nullptr, nullptr));

    // The reset drops both the validator and the rule. The pointer fetched earlier must not be
    // used after this, and a newly created validator accepts the refused name again.
    standin::resetAll();
    EXPECT_EQ(CTqSetVarValidator::GetValidator(), nullptr);
    CTqSetVarValidator::CreateValidator();
    EXPECT_TRUE(
        CTqSetVarValidator::GetValidator()->IsValid(CTqString(L"SNAPANG"), nullptr, nullptr));
}

TEST_F(CommandsBase, UpdateManagerOnlyRecords)
{
    CTqAutoUpdateManager* manager = GetTqAutoUpdateManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(GetTqAutoUpdateManager(), manager);
    manager->StartAppCast(-1);

    // Qt takes ownership of a posted event, so it has to come from the heap. Sending the posted
    // events delivers it at once, without a running event loop.
    QCoreApplication::postEvent(manager, new QEvent(static_cast<QEvent::Type>(1269)));
    QCoreApplication::sendPostedEvents(manager);

    // A sent event is delivered synchronously and stays with the caller, so it can live on the
    // stack. The return value shows that the manager handled it.
    QEvent shown(static_cast<QEvent::Type>(1269));
    EXPECT_TRUE(QCoreApplication::sendEvent(manager, &shown));
    QEvent other(static_cast<QEvent::Type>(1270)); // not the update manager's
    QCoreApplication::sendEvent(manager, &other);

    // The two lines for 1269 are the posted and the sent event, in that order. Event 1270 must
    // leave no line.
    EXPECT_EQ(
        standin::CallLog::take("commandsbase"),
        (Lines{"StartAppCast -1", "update manager: event 1269", "update manager: event 1269"}));
}

TEST_F(CommandsBase, ButtonBoxDrivesItsDialog)
{
    QDialog dialog;
    // The dialog is the parent and deletes the box, so the raw pointer needs no delete.
    auto* box = new CTqQtDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                         Qt::Vertical, &dialog);
    box->setObjectName(QStringLiteral("buttonBox"));
    // The box only emits signals; these connections are what let its buttons close the dialog.
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    // The box must be found both through its Qt base class and through its own type with the
    // object name.
    EXPECT_EQ(dialog.findChild<QDialogButtonBox*>(), box);
    EXPECT_EQ(dialog.findChild<CTqQtDialogButtonBox*>(QStringLiteral("buttonBox")), box);
    EXPECT_EQ(box->orientation(), Qt::Vertical);

    // A click emits its signals synchronously, so the result can be read on the next line. The
    // second click then overwrites the first result, with the dialog never shown.
    box->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    box->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace
