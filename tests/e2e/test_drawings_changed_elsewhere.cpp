// Two programs on one drawing, or another program writing a drawing while it is open:
// the later run is told at the open that the drawing is held elsewhere; a batch run never
// saves over a file written since the drawing was read (it says so, keeps its work in a
// recovery copy and ends with code 1)
// and a person is asked first, while SAVEAS to a new name still saves the work.

#include "E2eSession.h"

#include <QDate>
#include <QDirIterator>

#include <string>
#include <thread>

using namespace e2etest;

namespace
{

class SharedDrawingRun : public ProgramRun
{
protected:
    // The text of a file, its lines ending in "\n" whatever the writer ended them with.
    QByteArray textOf(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly | QIODevice::Text) ? file.readAll() : QByteArray();
    }

    // Starts the program on the arguments as run() does, without waiting for its end.
    void start(QProcess& process, const QStringList& arguments)
    {
        launch(process, arguments);
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // A script line that makes the named file in the scratch folder, to say where the
    // run is, and one that waits for it, to be told when to go on.
    QString signal(const char* name) const
    {
        return QStringLiteral("(close (open \"%1\" \"w\"))").arg(path(QString::fromLatin1(name)));
    }
    QString waitFor(const char* name) const
    {
        return QStringLiteral("(while (not (findfile \"%1\")) nil)")
            .arg(path(QString::fromLatin1(name)));
    }

    static int count(const QByteArray& drawing, const char* kind)
    {
        return int(drawing.count(QByteArray("\n") + kind + "\n"));
    }
};

// A opens the drawing and draws; B opens it too and draws; A saves and ends; B saves.
TEST_F(SharedDrawingRun, TheLaterOfTwoRunsOnOneDrawingIsToldAndDoesNotReplaceTheEarliersWork)
{
    writeEmptyDrawing(QStringLiteral("d.dxf"));
    writeScript(QStringLiteral("a.scr"),
                {QStringLiteral("CIRCLE"), QStringLiteral("10,10"), QStringLiteral("3"),
                 signal("a-ready"), waitFor("b-ready"), QStringLiteral("QSAVE"),
                 QStringLiteral("QUIT")});
    writeScript(QStringLiteral("b.scr"),
                {QStringLiteral("CIRCLE"), QStringLiteral("50,50"), QStringLiteral("7"),
                 signal("b-ready"), waitFor("a-done"), QStringLiteral("QSAVE"),
                 QStringLiteral("QUIT")});
    QProcess a;
    start(a, {QStringLiteral("-b"), path(QStringLiteral("a.scr")), path(QStringLiteral("d.dxf"))});
    ASSERT_TRUE(waitForFile(path(QStringLiteral("a-ready")), 20000));
    start(m_process,
          {QStringLiteral("-b"), path(QStringLiteral("b.scr")), path(QStringLiteral("d.dxf"))});
    ASSERT_TRUE(a.waitForFinished(30000));
    const std::string aSaid = (a.readAllStandardOutput() + a.readAllStandardError()).toStdString();
    EXPECT_EQ(a.exitStatus(), QProcess::NormalExit) << aSaid;
    EXPECT_EQ(a.exitCode(), 0) << aSaid;
    writeScript(QStringLiteral("a-done"), {});
    ASSERT_TRUE(m_process.waitForFinished(30000)) << output();
    const std::string bSaid = output();
    EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << bSaid;
    EXPECT_EQ(m_process.exitCode(), 1) << bSaid;
    EXPECT_NE(bSaid.find("is open for editing in another session or by another user"),
              std::string::npos)
        << bSaid;
    EXPECT_NE(bSaid.find("saving it under this name is refused"), std::string::npos) << bSaid;
    EXPECT_NE(bSaid.find("was changed by another program"), std::string::npos) << bSaid;
    // A's circle, and A's only.
    const QByteArray saved = textOf(QStringLiteral("d.dxf"));
    EXPECT_EQ(count(saved, "CIRCLE"), 1) << aSaid << saved.toStdString();
    EXPECT_TRUE(saved.contains(" 10\n10\n")) << saved.toStdString();
    EXPECT_FALSE(saved.contains(" 10\n50\n")) << saved.toStdString();
}

// Another program writes the drawing's file while the run has the drawing open.
TEST_F(SharedDrawingRun, AScriptDoesNotSaveOverAFileWrittenSinceItWasRead)
{
    struct Case
    {
        const char* name;
        const char* meanwhile; // LISP run as the other program; "%D" the drawing, "%O" other.dxf
        const char* save;      // the save the script then makes; "%N" a new name
        int exitCode;
        int circlesInDrawing;  // in d.dxf afterwards; -1: the other program's file, unchanged
        int circlesInNew;      // in new.dxf afterwards; -1: none made
    };
    const Case cases[] = {
        {"rewritten in place, then QSAVE",
         "(progn (setq f (open \"%D\" \"w\")) (foreach l (list \"0\" \"SECTION\" \"2\" \"ENTITIES\" "
         "\"0\" \"LINE\" \"8\" \"0\" \"10\" \"1\" \"20\" \"1\" \"11\" \"2\" \"21\" \"2\" \"0\" "
         "\"ENDSEC\" \"0\" \"EOF\") (write-line l f)) (close f))",
         "_QSAVE", 1, -1, -1},
        {"replaced by another file, then QSAVE",
         "(progn (vl-file-delete \"%D\") (vl-file-rename \"%O\" \"%D\"))", "_QSAVE", 1, -1, -1},
        {"replaced by another file, then SAVEAS under its own name",
         "(progn (vl-file-delete \"%D\") (vl-file-rename \"%O\" \"%D\"))",
         "_SAVEAS\n%D", 1, -1, -1},
        {"replaced by another file, then SAVEAS to a new name",
         "(progn (vl-file-delete \"%D\") (vl-file-rename \"%O\" \"%D\"))", "_SAVEAS\n%N", 0, -1, 2},
        {"only read meanwhile, then QSAVE",
         "(progn (setq f (open \"%D\" \"r\")) (read-line f) (close f))", "_QSAVE", 0, 2, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        writeEmptyDrawing(QStringLiteral("d.dxf"));
        writeScript(QStringLiteral("other.dxf"), dxfEntitiesToEnd(dxfLine()));
        QFile::remove(path(QStringLiteral("new.dxf")));
        const auto filled = [&](const char* text)
        {
            return QString::fromUtf8(text)
                .replace(QStringLiteral("%D"), path(QStringLiteral("d.dxf")))
                .replace(QStringLiteral("%O"), path(QStringLiteral("other.dxf")))
                .replace(QStringLiteral("%N"), path(QStringLiteral("new.dxf")));
        };
        // The drawing is saved once by the run itself first: its own save is no other
        // program's.
        writeScript(QStringLiteral("s.scr"),
                    QStringList{QStringLiteral("FILEDIA"), QStringLiteral("0"),
                                QStringLiteral("CIRCLE"), QStringLiteral("10,10"),
                                QStringLiteral("3"), QStringLiteral("_QSAVE"),
                                QStringLiteral("CIRCLE"), QStringLiteral("20,20"),
                                QStringLiteral("4"), filled(c.meanwhile)} +
                        filled(c.save).split(QLatin1Char('\n')) + QStringList{QStringLiteral("QUIT"),
                                                                             QStringLiteral("Y")});
        run({QStringLiteral("-b"), path(QStringLiteral("s.scr")), path(QStringLiteral("d.dxf"))});
        const std::string said = output();
        EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << said;
        EXPECT_EQ(m_process.exitCode(), c.exitCode) << said;
        const QByteArray drawing = textOf(QStringLiteral("d.dxf"));
        if (c.circlesInDrawing < 0)
        {
            EXPECT_EQ(count(drawing, "CIRCLE"), 0) << said;
            EXPECT_EQ(count(drawing, "LINE"), 1) << said;
        }
        else
            EXPECT_EQ(count(drawing, "CIRCLE"), c.circlesInDrawing) << said;
        if (c.circlesInNew < 0)
            EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("new.dxf"))));
        else
            EXPECT_EQ(count(textOf(QStringLiteral("new.dxf")), "CIRCLE"), c.circlesInNew) << said;
        if (c.exitCode != 0 && c.circlesInNew < 0)
            EXPECT_NE(said.find("was changed by another program"), std::string::npos) << said;
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("QUIT"))));
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("QUIT.dxf"))));
        // The run that stops keeps its work in the recovery copy, and names it.
        const QString recovery = QStringLiteral("d_recover_") +
                                 QDate::currentDate().toString(Qt::ISODate) +
                                 QStringLiteral(".dxf");
        if (c.exitCode != 0)
        {
            EXPECT_EQ(count(textOf(recovery), "CIRCLE"), 2) << said;
            EXPECT_NE(said.find("were saved in " + path(recovery).toStdString()), std::string::npos)
                << said;
        }
        else
            EXPECT_FALSE(QFileInfo::exists(path(recovery)));
        QFile::remove(path(recovery));
    }
}

// The drawing's file goes while the run has it open: deleted, its folder removed, or its
// folder removed and made again empty (a share unmounted under its mount point). QSAVE
// says the file is gone; where the folder is there it saves anew and names where, else
// the run ends with code 1 and the work in a recovery copy that it names.
TEST_F(SharedDrawingRun, AScriptSavingADrawingWhoseFileWentSaysSo)
{
    struct Case
    {
        const char* name;
        bool removeFolder;
        bool makeFolderAgain;
        int exitCode;
    };
    const Case cases[] = {{"the file deleted", false, false, 0},
                          {"the folder removed", true, false, 1},
                          {"the folder removed and made again empty", true, true, 0}};
    const QString share = path(QStringLiteral("share"));
    const QString drawingFile = share + QStringLiteral("/d.dxf");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QDir(share).removeRecursively();
        QFile::remove(path(QStringLiteral("ready")));
        QFile::remove(path(QStringLiteral("go")));
        ASSERT_TRUE(QDir(m_scratch.path()).mkdir(QStringLiteral("share")));
        writeEmptyDrawing(QStringLiteral("share/d.dxf"));
        writeScript(QStringLiteral("s.scr"), {QStringLiteral("CIRCLE"), QStringLiteral("10,10"),
                                              QStringLiteral("3"), signal("ready"), waitFor("go"),
                                              QStringLiteral("_QSAVE"), QStringLiteral("QUIT")});
        start(m_process, {QStringLiteral("-b"), path(QStringLiteral("s.scr")), drawingFile});
        ASSERT_TRUE(waitForFile(path(QStringLiteral("ready")), 20000)) << output();
        if (c.removeFolder)
            ASSERT_TRUE(QDir(share).removeRecursively());
        else
            ASSERT_TRUE(QFile::remove(drawingFile));
        if (c.makeFolderAgain)
            ASSERT_TRUE(QDir(m_scratch.path()).mkdir(QStringLiteral("share")));
        writeScript(QStringLiteral("go"), {});
        ASSERT_TRUE(m_process.waitForFinished(30000)) << output();
        const std::string said = output();
        EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << said;
        EXPECT_EQ(m_process.exitCode(), c.exitCode) << said;
        EXPECT_NE(said.find(drawingFile.toStdString() + " is no longer there"), std::string::npos)
            << said;
        if (c.exitCode == 0)
        {
            EXPECT_NE(said.find("The drawing is saved anew in " + drawingFile.toStdString()),
                      std::string::npos)
                << said;
            EXPECT_EQ(count(textOf(QStringLiteral("share/d.dxf")), "CIRCLE"), 1) << said;
        }
        else
        {
            EXPECT_FALSE(QFileInfo::exists(share));
            QStringList copies;
            QDirIterator it(m_scratch.path(), {QStringLiteral("d_recover_*")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                copies << it.next();
            ASSERT_EQ(copies.size(), 1) << said;
            EXPECT_NE(said.find("were saved in " + copies.first().toStdString()), std::string::npos)
                << said;
            QFile copy(copies.first());
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly | QIODevice::Text));
            EXPECT_EQ(count(copy.readAll(), "CIRCLE"), 1);
            copy.remove();
        }
    }
}

// At the display a person is asked before the drawing goes where its file was; the box's
// Yes (the answer a run without a person takes) saves it there and says so.
TEST_F(SharedDrawingRun, APersonIsAskedBeforeADrawingWhoseFileWentIsSavedThere)
{
    writeEmptyDrawing(QStringLiteral("d.dxf"));
    const QString drawingFile = path(QStringLiteral("d.dxf"));
    EXPECT_TRUE(
        runProbed(QStringLiteral("type:CIRCLE;type:10,10;type:3;type:(vl-file-delete \"%1\");"
                                 "type:QSAVE;wait;report;type:QUIT")
                      .arg(drawingFile),
                  {drawingFile}))
        << output();
    const QString report = probeReport();
    EXPECT_TRUE(
        report.contains(QStringLiteral("The drawing is saved anew in %1.").arg(drawingFile)))
        << report.toStdString();
    EXPECT_EQ(count(textOf(QStringLiteral("d.dxf")), "CIRCLE"), 1);
}

// When the drawing's folder itself is gone, the box offers what can work: its default
// saves the drawing under another name, asked for at once.
TEST_F(SharedDrawingRun, APersonWhoseDrawingsFolderWentIsOfferedAnotherName)
{
    ASSERT_TRUE(QDir(m_scratch.path()).mkdir(QStringLiteral("share")));
    writeEmptyDrawing(QStringLiteral("share/d.dxf"));
    const QString drawingFile = path(QStringLiteral("share/d.dxf"));
    const QString elsewhere = path(QStringLiteral("elsewhere.dxf"));
    const QString share = path(QStringLiteral("share"));
    // The folder goes from outside while the drawing is open, as an unmounted share does.
    std::thread remover(
        [this, share]
        {
            if (waitForFile(path(QStringLiteral("ready")), 60000))
                QDir(share).removeRecursively();
        });
    EXPECT_TRUE(runProbed(QStringLiteral("type:FILEDIA;type:0;type:CIRCLE;type:10,10;type:3;"
                                         "type:%1;type:%2;type:QSAVE;wait;type:%3;wait;report;"
                                         "type:QUIT")
                              .arg(signal("ready"),
                                   QStringLiteral("(while (vl-file-directory-p \"%1\") nil)")
                                       .arg(share),
                                   elsewhere),
                          {drawingFile}))
        << output();
    writeScript(QStringLiteral("ready"), {});
    remover.join();
    const QString report = probeReport();
    EXPECT_TRUE(report.contains(QStringLiteral("Save drawing as"))) << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("could not be saved"))) << report.toStdString();
    EXPECT_EQ(count(textOf(QStringLiteral("elsewhere.dxf")), "CIRCLE"), 1) << report.toStdString();
}

// At the display the person is asked, No being the default: No keeps the other
// program's file, and SAVEAS to a new name still saves the work; Yes replaces it.
TEST_F(SharedDrawingRun, APersonIsAskedBeforeAFileWrittenSinceItWasReadIsReplaced)
{
    struct Case
    {
        const char* answer;
        bool replaced;
    };
    for (const Case& c : {Case{"N", false}, Case{"Y", true}})
    {
        SCOPED_TRACE(c.answer);
        writeEmptyDrawing(QStringLiteral("d.dxf"));
        QFile::remove(path(QStringLiteral("new.dxf")));
        QFile::remove(probeReportPath());
        const QStringList steps = {
            QStringLiteral("type:FILEDIA"), QStringLiteral("type:0"),
            QStringLiteral("type:CIRCLE"), QStringLiteral("type:10,10"), QStringLiteral("type:3"),
            QStringLiteral("type:(progn (setq f (open \"%1\" \"a\")) (write-line \"999\" f) "
                           "(close f))")
                .arg(path(QStringLiteral("d.dxf"))),
            QStringLiteral("type:QSAVE"), QStringLiteral("wait"), QStringLiteral("report"),
            QStringLiteral("type:") + QString::fromLatin1(c.answer), QStringLiteral("wait"),
            QStringLiteral("report"), QStringLiteral("type:_SAVEAS"),
            QStringLiteral("type:") + path(QStringLiteral("new.dxf")), QStringLiteral("type:QUIT")};
        EXPECT_TRUE(runProbed(steps.join(QLatin1Char(';')), {path(QStringLiteral("d.dxf"))}))
            << output();
        const QString report = probeReport();
        EXPECT_TRUE(report.contains(QLatin1String("was changed by another program since this "
                                                  "drawing was read or saved. Replace it")))
            << report.toStdString();
        const QByteArray drawing = textOf(QStringLiteral("d.dxf"));
        EXPECT_EQ(count(drawing, "CIRCLE"), c.replaced ? 1 : 0) << report.toStdString();
        EXPECT_EQ(drawing.endsWith("999\n"), !c.replaced);
        if (!c.replaced)
            EXPECT_TRUE(report.contains(QLatin1String("was not replaced"))) << report.toStdString();
        EXPECT_EQ(count(textOf(QStringLiteral("new.dxf")), "CIRCLE"), 1);
    }
}

} // namespace
