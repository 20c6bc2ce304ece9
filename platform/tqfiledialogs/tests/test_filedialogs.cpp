// File requests answered from the script: chosen names, cancel, codes passed
// through, and the dialogs' create/destroy bracket; without a script, the dialog a
// person sees, opened in the start folder.

#include <TqFileDialogs/StandInHooks.h>
#include <TqFileDialogs/TqFileDialogs.h>

#include <Tq/StandInHooks.h>

#include <StandIn/CallLog.h>
#include <StandIn/Reset.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Lines = std::vector<std::string>;
using standin::filedialogs::Answer;

// The answer queue and the last start folder are process-wide; without the reset, an answer left
// over from one test would be taken by the next.
class FileDialogs : public ::testing::Test
{
protected:
    void TearDown() override { standin::resetAll(); }

    // Asks with fixed arguments and varies only the kind. The caption is "Open" even for a save,
    // which is why the save test below expects that word in its log line.
    static int askOne(CTqUserIO::_FileNameRetVal& status, CTqString& name,
                      CTqUserIO::_FileNameType type = CTqUserIO::kFileOpen)
    {
        int filterIndex = 0;
        return CTqFileDialog::GetFileName(
            &status, &name, 0, type, CTqString("Open"), CTqString("dxf"), CTqString("DXF&*.dxf&&"),
            CTqString(""), &filterIndex, nullptr, CTqUserIO::kFileFlagsNone, nullptr);
    }
};

TEST_F(FileDialogs, CreateAndDestroyAreLogged)
{
    CTqFileDialog::Create();
    EXPECT_TRUE(standin::filedialogs::isCreated());
    CTqFileDialog::Destroy();
    EXPECT_FALSE(standin::filedialogs::isCreated());
    EXPECT_EQ(standin::CallLog::take("filedialogs"), (Lines{"Create", "Destroy"}));
}

TEST_F(FileDialogs, OneNameFollowsTheScript)
{
    // One row for each status. The last row carries a path with a code other than 5100: the path
    // appears in the log, but the caller's name must stay "keep".
    const struct
    {
        Answer answer;
        int code;
        CTqUserIO::_FileNameRetVal status;
        const char* name;
        const char* log;
    } cases[] = {
        {{5100, {"/d/a.dxf"}},
         5100,
         CTqUserIO::kFileNameGot,
         "/d/a.dxf",
         "GetFileName open \"Open\" -> 5100 /d/a.dxf"},
        {{-5002, {}},
         -5002,
         CTqUserIO::kFileNameCancelled,
         "keep",
         "GetFileName open \"Open\" -> -5002"},
        {{-5001, {"/ignored"}},
         -5001,
         CTqUserIO::kFileNameNone,
         "keep",
         "GetFileName open \"Open\" -> -5001 /ignored"},
    };
    for (const auto& c : cases)
    {
        // Each round pushes one answer and uses it up, and take empties the log, so every row can
        // expect exactly one line.
        standin::filedialogs::answers().push(c.answer);
        CTqUserIO::_FileNameRetVal status = CTqUserIO::kFileNameNone;
        CTqString name("keep");
        EXPECT_EQ(askOne(status, name), c.code);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(name.toQString().toStdString(), c.name);
        EXPECT_EQ(standin::CallLog::take("filedialogs"), Lines{c.log});
    }
}

TEST_F(FileDialogs, NoScriptedAnswerCancels)
{
    // Starts as kFileNameNone, so the kFileNameCancelled expected below can only have been written
    // by the call.
    CTqUserIO::_FileNameRetVal status = CTqUserIO::kFileNameNone;
    CTqString name("keep");
    // Nothing is queued and scripted mode is left on, so the request cancels at once without
    // opening a dialog.
    EXPECT_EQ(askOne(status, name, CTqUserIO::kFileSave), -5002);
    EXPECT_EQ(status, CTqUserIO::kFileNameCancelled);
    EXPECT_EQ(name.toQString(), QStringLiteral("keep"));
    EXPECT_EQ(standin::CallLog::take("filedialogs"),
              Lines{"GetFileName save \"Open\" -> cancelled"});
}

TEST_F(FileDialogs, SeveralNamesAndNullOutputs)
{
    standin::filedialogs::answers().push({5100, {"/d/a.dxf", "/d/b.dxf"}});
    // The old entry shows that the list is replaced and not extended: two names are expected
    // afterwards, not three.
    std::vector<CTqString> names{CTqString("old")};
    CTqUserIO::_FileNameRetVal status = CTqUserIO::kFileNameNone;
    EXPECT_EQ(CTqFileDialog::GetFileNames(&status, &names, 0, CTqUserIO::kFileOpen,
                                          CTqString("Pick"), CTqString(""), CTqString(""),
                                          CTqString(""), nullptr, nullptr,
                                          CTqUserIO::kFileFlagsNone, nullptr),
              5100);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1].toQString(), QStringLiteral("/d/b.dxf"));
    EXPECT_EQ(status, CTqUserIO::kFileNameGot);

    // Null outputs are tolerated: the answer is still consumed and its code returned.
    standin::filedialogs::answers().push({5100, {"/d/c.dxf"}});
    // 258 is the open kind 2 with the extra bit 256, and the log must still call it "open".
    EXPECT_EQ(
        CTqFileDialog::GetFileName(nullptr, nullptr, 0, static_cast<CTqUserIO::_FileNameType>(258),
                                   CTqString("Any"), CTqString(""), CTqString(""), CTqString(""),
                                   nullptr, nullptr, CTqUserIO::kFileFlagsNone, nullptr),
        5100);
    // An empty queue shows that the request took its answer although it had nowhere to write the
    // name.
    EXPECT_TRUE(standin::filedialogs::answers().isEmpty());
    // The log was not taken between the two requests, so both lines arrive here in call order,
    // with several paths joined by "|".
    EXPECT_EQ(standin::CallLog::take("filedialogs"),
              (Lines{"GetFileNames open \"Pick\" -> 5100 /d/a.dxf|/d/b.dxf",
                     "GetFileName open \"Any\" -> 5100 /d/c.dxf"}));
}

// A person at the screen gets a dialog in the start folder with the request's
// filters; closing it cancels, choosing a file answers it.
TEST_F(FileDialogs, WithoutScriptAPersonChoosesInTheStartFolder)
{
    QTemporaryDir start;
    ASSERT_TRUE(start.isValid());
    // The file has to exist on disk, because an open dialog accepts only existing files.
    QFile existing(QDir(start.path()).filePath(QStringLiteral("plan.dxf")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // Must come before the requests: in scripted mode an empty queue cancels without showing a
    // dialog.
    standin::kernel::setScriptedMode(false);

    QString shownFolder;
    QStringList shownFilters;
    // GetFileName blocks while its dialog is open, so the reaction has to be queued before the
    // request. The zero timer fires once the dialog's event loop runs. Each call arms one
    // reaction, so it is needed before every ask.
    auto answerDialog = [&](bool choose)
    {
        // choose is captured by value because the parameter is gone by the time the timer fires;
        // the other variables live until the test ends.
        QTimer::singleShot(0,
                           [&, choose]
                           {
                               auto* dialog =
                                   qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                               ASSERT_NE(dialog, nullptr);
                               // Folder and filters are copied here because the dialog is a local
                               // of the request and no longer exists when ask returns.
                               shownFolder = dialog->directory().absolutePath();
                               shownFilters = dialog->nameFilters();
                               if (!choose)
                               {
                                   dialog->reject();
                                   return;
                               }
                               dialog->selectFile(existing.fileName());
                               // QFileDialog declares accept as protected. Through the QDialog
                               // base it is public, and the virtual call still runs the file
                               // dialog's own version.
                               static_cast<QDialog*>(dialog)->accept();
                           });
    };
    // Passes two filter pairs, the second with two patterns, and the temporary folder as the start
    // folder.
    auto ask = [&](CTqString& name)
    {
        CTqUserIO::_FileNameRetVal status = CTqUserIO::kFileNameNone;
        return CTqFileDialog::GetFileName(
            &status, &name, 0, CTqUserIO::kFileOpen, CTqString("Open"), CTqString("dxf"),
            CTqString("DXF&*.dxf&Drawing&*.dxf;*.dwg&&"), CTqString(start.path()), nullptr, nullptr,
            CTqUserIO::kFileFlagsNone, nullptr);
    };

    CTqString name("keep");
    // Cancelling goes first, while the name still holds "keep", so an unwanted write would show.
    answerDialog(false);
    EXPECT_EQ(ask(name), -5002);
    EXPECT_EQ(name.toQString(), QStringLiteral("keep"));
    EXPECT_EQ(shownFolder, QDir(start.path()).absolutePath());
    // The ";" between the patterns has become a space, and the empty pair closing the filter adds
    // no third entry.
    EXPECT_EQ(shownFilters, (QStringList{QStringLiteral("DXF (*.dxf)"),
                                         QStringLiteral("Drawing (*.dxf *.dwg)")}));

    answerDialog(true);
    EXPECT_EQ(ask(name), 5100);
    EXPECT_EQ(name.toQString(), existing.fileName());
    EXPECT_EQ(standin::filedialogs::lastStartFolder(), start.path());
    // Both requests were answered by the dialog, so the cancel appears as -5002 and not as the
    // word "cancelled" of a headless run.
    EXPECT_EQ(standin::CallLog::take("filedialogs"),
              (Lines{"GetFileName open \"Open\" -> -5002",
                     "GetFileName open \"Open\" -> 5100 " + existing.fileName().toStdString()}));
}

// A save dialog started on a drawing's path proposes its name in its folder, and a
// filter whose description shows its patterns is offered with that text only.
TEST_F(FileDialogs, ASaveDialogProposesTheNameAndShowsEachFilterOnce)
{
    QTemporaryDir start;
    ASSERT_TRUE(start.isValid());
    // With the mode off and no answer queued, the request opens a real dialog, which the timer
    // below inspects and closes.
    standin::kernel::setScriptedMode(false);
    QString shownFolder;
    QStringList shownFilters;
    QStringList proposed;
    // Queued before the request for the same reason as above: GetFileName does not return until
    // the dialog has been closed.
    QTimer::singleShot(0,
                       [&]
                       {
                           auto* dialog =
                               qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                           ASSERT_NE(dialog, nullptr);
                           shownFolder = dialog->directory().absolutePath();
                           shownFilters = dialog->nameFilters();
                           // Read before reject, while the dialog is still open; nothing has been
                           // typed, so this is the name the dialog proposes by itself.
                           proposed = dialog->selectedFiles();
                           dialog->reject();
                       });
    CTqUserIO::_FileNameRetVal status = CTqUserIO::kFileNameNone;
    CTqString name;
    // The start folder is given as a full file path: Qt opens its folder and proposes its last
    // part as the name. The file need not exist for a save. The filter lacks the closing "&&" and
    // still splits into two full pairs.
    EXPECT_EQ(CTqFileDialog::GetFileName(
                  &status, &name, 0, CTqUserIO::kFileSave, CTqString("Save Drawing As"),
                  CTqString("dxf"), CTqString("DXF drawing (*.dxf)&*.dxf&Drawing (*.dwg)&*.dwg"),
                  CTqString(QDir(start.path()).filePath(QStringLiteral("Drawing1.dxf"))), nullptr,
                  nullptr, CTqUserIO::kFileFlagsNone, nullptr),
              -5002);
    EXPECT_EQ(shownFolder, QDir(start.path()).absolutePath());
    // Both descriptions end in their patterns in brackets, so they are used as they stand; adding
    // the patterns again would give "Drawing (*.dwg) (*.dwg)".
    EXPECT_EQ(shownFilters, (QStringList{QStringLiteral("DXF drawing (*.dxf)"),
                                         QStringLiteral("Drawing (*.dwg)")}));
    ASSERT_EQ(proposed.size(), 1);
    // Only the last part is compared, since the folder has been checked separately above.
    EXPECT_EQ(QFileInfo(proposed.first()).fileName(), QStringLiteral("Drawing1.dxf"));
}

} // namespace
