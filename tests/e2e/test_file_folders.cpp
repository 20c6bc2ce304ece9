// The program's folders as a user meets them: a file dialog remembers the folder of
// the file chosen in it, also at the next start, and an exception that no event
// handler expected ends in a recovery copy of the open drawing beside its file; a
// session writes no file onto another one or outside the folder it belongs in.

#include "E2eSession.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QThread>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace e2etest;

namespace
{

class FileFolders : public ProgramRun
{
protected:
    // A script line that writes the variable's value as a text at the height y.
    static QString textOf(const QString& variable, int y)
    {
        return QStringLiteral("(command \"TEXT\" \"0,%1\" \"1\" \"0\" (getvar \"%2\"))")
            .arg(y)
            .arg(variable);
    }

    static std::vector<std::string> texts(const std::vector<Shape>& shapes)
    {
        std::vector<std::string> found;
        for (const Shape& shape : shapes)
            found.push_back(shape.kind);
        return found;
    }
};

// With FILEDIA 1 the script's line answers the save dialog: the dialog's folder and
// the whole name become LASTOPENFOLDER and SAVENAME; the next start still has the
// folder.
TEST_F(FileFolders, SaveDialogRemembersItsFolderAcrossStarts)
{
    ASSERT_TRUE(QDir(m_scratch.path()).mkpath(QStringLiteral("plans")));
    const QString first = path(QStringLiteral("plans/first.dxf"));
    const QString second = path(QStringLiteral("second.dxf"));
    writeScript(QStringLiteral("save.scr"),
                {QStringLiteral("_SAVEAS"), first, textOf(QStringLiteral("LASTOPENFOLDER"), 0),
                 textOf(QStringLiteral("SAVENAME"), 5), QStringLiteral("FILEDIA"),
                 QStringLiteral("0"), QStringLiteral("_SAVEAS"), second, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("save.scr"))})) << output();
    ASSERT_TRUE(QFileInfo::exists(second)) << output();

    const std::string folder = (path(QStringLiteral("plans")) + QLatin1Char('/')).toStdString();
    Reader reader;
    EXPECT_EQ(texts(reader.shapes(second)),
              (std::vector<std::string>{"text:" + folder, "text:" + first.toStdString()}));

    // A name typed with FILEDIA 0 is no dialog's answer: the folder stays.
    const QString third = path(QStringLiteral("third.dxf"));
    writeScript(QStringLiteral("read.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"),
                 textOf(QStringLiteral("LASTOPENFOLDER"), 0), QStringLiteral("_SAVEAS"), third,
                 QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("read.scr"))})) << output();
    EXPECT_EQ(texts(reader.shapes(third)), (std::vector<std::string>{"text:" + folder}));
}

// A name typed without its extension at OPEN's prompt finds the drawing: first with the
// type open dialogs propose (OPENFILTERINDEX), then as DXF.
TEST_F(FileFolders, OpenFindsATypedNameWithoutItsExtension)
{
    const QString plan = path(QStringLiteral("plan.dxf"));
    writeScript(QStringLiteral("make.scr"),
                {QStringLiteral("LINE 0,0 10,5"), QString(), QStringLiteral("_SAVEAS"), plan,
                 QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("make.scr"))})) << output();
    ASSERT_TRUE(QFileInfo::exists(plan)) << output();

    Reader reader;
    // From a dialog the name comes back with the proposed type added (".dwg" at index 0).
    const struct
    {
        const char* filterIndex;
        const char* fileDialog;
        const char* typed;
    } cases[] = {{"0", "0", "plan"}, {"1", "0", "plan"}, {"0", "1", "plan.dwg"}};
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        const QString copy = path(QStringLiteral("copy%1.dxf").arg(++n));
        writeScript(QStringLiteral("open.scr"),
                    {QStringLiteral("FILEDIA"), QLatin1String(c.fileDialog),
                     QStringLiteral("OPENFILTERINDEX"), QLatin1String(c.filterIndex),
                     QStringLiteral("_OPEN"), path(QLatin1String(c.typed)),
                     QStringLiteral("FILEDIA"), QStringLiteral("0"),
                     QStringLiteral("_SAVEAS"), copy, QStringLiteral("QUIT")});
        ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("open.scr"))})) << output();
        expectShapes(reader.shapes(copy), {{"line", {0, 0, 10, 5}}});
    }
}

// A new profile gets the blank metric template with its other default files, in its
// template folder, and names it its start-up template, so that a new drawing can be
// made from it.
TEST_F(FileFolders, TheBlankMetricTemplateComesWithTheDefaultFiles)
{
    const QString out = path(QStringLiteral("found.dxf"));
    writeScript(QStringLiteral("template.scr"),
                {textOf(QStringLiteral("ZVTEMPLATE"), 0),
                 QStringLiteral("(command \"TEXT\" \"0,5\" \"1\" \"0\" (findfile (getvar "
                                "\"ZVTEMPLATE\")))"),
                 QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("_SAVEAS"), out,
                 QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("template.scr"))})) << output();
    Reader reader;
    const std::vector<std::string> found = texts(reader.shapes(out));
    ASSERT_EQ(found.size(), 2u) << output();
    EXPECT_EQ(found[0], "text:standardiso.dwt");
    const std::string ending = "/Template/standardiso.dwt";
    EXPECT_TRUE(found[1].size() > ending.size() &&
                found[1].compare(found[1].size() - ending.size(), ending.size(), ending) == 0)
        << found[1];
}

class EmergencySave : public ProgramRun
{
protected:
    void SetUp() override
    {
        ProgramRun::SetUp();
        ASSERT_TRUE(QDir(m_scratch.path()).mkpath(QStringLiteral("work")));
        writeScript(QStringLiteral("work/plan.dxf"), dxfEntitiesToEnd(dxfLine()));
    }

    // Starts the program on the drawing; once it is shown an event handler throws,
    // and the main window is closed.
    bool throwInside()
    {
        return runProbed(QStringLiteral("throw;wait;wait;close"),
                         {path(QStringLiteral("work/plan.dxf"))});
    }

    QString recoveryName(const QString& marker) const
    {
        return path(QStringLiteral("work/plan%1%2.dxf")
                        .arg(marker, QDate::currentDate().toString(Qt::ISODate)));
    }
};

// Headless, the question's default (Yes) answers: the drawing is saved under the
// first free recovery name beside its file, and the program goes on to its end.
TEST_F(EmergencySave, AnUnexpectedExceptionLeavesARecoveryCopyBesideTheDrawing)
{
    QFile taken(recoveryName(QStringLiteral("_recover_")));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();

    EXPECT_TRUE(throwInside()) << output();
    const QString recovery = recoveryName(QStringLiteral("_recover_0_"));
    ASSERT_TRUE(QFileInfo::exists(recovery)) << output();
    EXPECT_EQ(QFileInfo(taken.fileName()).size(), 0);
    Reader reader;
    expectShapes(reader.shapes(recovery), {{"line", {0, 0, 10, 5}}});
}

// A private drawing (0600) in a folder the user may not write, changed, then an
// exception: the copy goes to the automatic-save folder, as private as the drawing, and
// the drawing keeps its name and file.
TEST_F(EmergencySave, ACopyThatTheDrawingsFolderRefusesGoesToTheAutomaticSaveFolder)
{
    const QString work = path(QStringLiteral("work"));
    const QString drawingFile = work + QStringLiteral("/plan.dxf");
    ASSERT_EQ(::chmod(QFile::encodeName(drawingFile).constData(), 0600), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(work).constData(), 0555), 0);
    // The drawing is the ordinary user's, its folder is not.
    runAsOrdinaryUserOwning({drawingFile});
    QFile original(drawingFile);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();

    // The drawing stays changed: the run is ended once the probe has looked at it.
    qputenv("LD_PRELOAD", E2E_WINDOW_PROBE);
    qputenv("VIREOQT_PROBE_REPORT", probeReportPath().toLocal8Bit());
    qputenv("VIREOQT_PROBE_STEPS", "type:CIRCLE;type:1,1;type:2;throw;wait;wait;report");
    launch(m_process, {drawingFile});
    qunsetenv("LD_PRELOAD");
    qunsetenv("VIREOQT_PROBE_REPORT");
    qunsetenv("VIREOQT_PROBE_STEPS");
    QElapsedTimer waited;
    waited.start();
    while (!probeReport().contains(QStringLiteral("end of report")) && waited.elapsed() < 30000)
        QThread::msleep(100);
    m_process.kill();
    m_process.waitForFinished(10000);
    ::chmod(QFile::encodeName(work).constData(), 0755);

    QStringList copies;
    QDirIterator it(m_scratch.path(), {QStringLiteral("plan_recover_*")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        copies << it.next();
    ASSERT_EQ(copies.size(), 1) << output();
    const QFileInfo copy(copies.first());
    EXPECT_EQ(copy.dir().dirName(), QStringLiteral("Autosave"));
    struct stat status = {};
    ASSERT_EQ(::stat(QFile::encodeName(copy.filePath()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    Reader reader;
    expectShapes(reader.shapes(copy.filePath()), {{"line", {0, 0, 10, 5}}, {"circle", {1, 1, 2}}});
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before);
    // The window still shows the drawing under its own name.
    EXPECT_TRUE(probeReport().contains(QStringLiteral("[plan.dxf"))) << probeReport().toStdString();
}

// Files a person owns survive a session: a customisation file loaded by a name with
// dots is written back to itself, not onto the file its name up to the first dot names;
// macro files that name a path or the same macro twice leave every file as it was and
// write nothing outside the actions folder.
TEST_F(FileFolders, ASessionWritesNoFileOntoAnothersOrOutsideItsFolder)
{
    ASSERT_TRUE(QDir(m_scratch.path()).mkpath(QStringLiteral("cui")));
    ASSERT_TRUE(QDir(m_scratch.path()).mkpath(QStringLiteral("a/b/actions")));
    const auto write = [this](const QString& name, const QByteArray& text)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    const auto read = [this](const QString& name)
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray company("<?xml version=\"1.0\"?>\n<ui><partial_file_list/>"
                             "<group name=\"COMPANY\" id=\"{C0}\"/></ui>\n");
    write(QStringLiteral("cui/company.xml"), company);
    write(QStringLiteral("cui/company.tools.xml"),
          "<?xml version=\"1.0\"?>\n<ui><partial_file_list/><group name=\"TOOLS\" id=\"{T0}\">"
          "<toolbars><toolbar UID=\"TB_T\" name=\"Company tools\" definition_ref=\"\" "
          "type=\"0\"/></toolbars></group></ui>\n");
    const QByteArray foo("<?xml version=\"1.0\"?>\n<macro name=\"Foo\">"
                         "<action type=\"command\" name=\"CIRCLE\"/></macro>\n");
    write(QStringLiteral("a/b/actions/a.am"),
          "<?xml version=\"1.0\"?>\n<macro name=\"Foo\">"
          "<action type=\"command\" name=\"LINE\"/></macro>\n");
    write(QStringLiteral("a/b/actions/Foo.am"), foo);
    write(QStringLiteral("a/b/actions/evil.am"),
          "<?xml version=\"1.0\"?>\n<macro name=\"../../../x\"/>\n");

    // The first run names the actions folder; the second reads it and ends.
    writeScript(QStringLiteral("folder.scr"),
                {QStringLiteral("ACTPATH"), path(QStringLiteral("a/b/actions")), QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("folder.scr"))})) << output();
    writeScript(QStringLiteral("load.scr"),
                {QStringLiteral("(palload \"%1\")").arg(path(QStringLiteral("cui/company.tools.xml"))),
                 QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("load.scr"))})) << output();

    EXPECT_EQ(read(QStringLiteral("cui/company.xml")), company);
    EXPECT_TRUE(read(QStringLiteral("cui/company.tools.xml")).contains("Company tools"));
    EXPECT_EQ(read(QStringLiteral("a/b/actions/Foo.am")), foo);
    EXPECT_TRUE(read(QStringLiteral("a/b/actions/a.am")).contains("LINE"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("x.am"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("a/x.am"))));
    EXPECT_EQ(QDir(path(QStringLiteral("a/b/actions"))).entryList(QDir::Files, QDir::Name),
              (QStringList{"Foo.am", "a.am", "evil.am"}));
}

} // namespace
