// A batch run that ends with changes not saved, whatever stopped it, keeps them: the
// changed drawing's recovery copy is written beside it and named, the drawing's own file
// stays as it was, and the run ends with code 1 saying why. RECOVER's stop names the
// command as typed and the cause, as OPEN's does.

#include "E2eSession.h"

#include <QDate>
#include <QDir>

#include <string>

using namespace e2etest;

namespace
{

class EarlyEnd : public ProgramRun
{
protected:
    QByteArray bytesOf(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static int circles(const QByteArray& drawing)
    {
        return int(QByteArray(drawing).replace("\r", "").count("\nCIRCLE\n"));
    }

    QString recoveryName() const
    {
        return QStringLiteral("plan_recover_") + QDate::currentDate().toString(Qt::ISODate) +
               QStringLiteral(".dxf");
    }

    void writeBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(EarlyEnd, ABatchRunThatStopsWithChangesKeepsThemInARecoveryCopy)
{
    struct Case
    {
        const char* label;
        QStringList lines;
        const char* said;
    };
    const Case cases[] = {
        {"OPEN of a missing drawing",
         {QStringLiteral("OPEN"), QStringLiteral("%DIR%/missing.dxf")}, "OPEN failed"},
        {"RECOVER of a binary drawing",
         {QStringLiteral("RECOVER"), QStringLiteral("%DIR%/binary.dxf")}, "RECOVER failed"},
        {"NEW of a missing template",
         {QStringLiteral("NEW"), QStringLiteral("%DIR%/missing.dwt")}, "NEW failed"},
        {"a nested script that is missing",
         {QStringLiteral("SCRIPT"), QStringLiteral("%DIR%/nowhere.scr")}, "SCRIPT failed"},
        {"an unknown command", {QStringLiteral("NOSUCHCOMMAND")}, "Unrecognized command"},
        {"the end of the script", {}, "without saving the changes to plan.dxf"},
    };
    // The binary form's sentinel, then group code 0 and SECTION as it writes them.
    static const char binary[] = "AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION\0";
    writeBytes(QStringLiteral("binary.dxf"), QByteArray(binary, sizeof binary - 1));
    writeEmptyDrawing(QStringLiteral("plan.dxf"));
    const QByteArray drawing = bytesOf(QStringLiteral("plan.dxf"));
    const QString recovery = path(recoveryName());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        QFile::remove(recovery);
        QStringList lines = {QStringLiteral("FILEDIA"), QStringLiteral("0"),
                             QStringLiteral("CIRCLE"), QStringLiteral("10,10"), QStringLiteral("3")};
        for (const QString& line : c.lines)
            lines << QString(line).replace(QStringLiteral("%DIR%"), m_scratch.path());
        // What comes after a stop never runs: no second circle, no save.
        if (!c.lines.isEmpty())
            lines << QStringLiteral("CIRCLE") << QStringLiteral("20,20") << QStringLiteral("3")
                  << QStringLiteral("_QSAVE");
        writeScript(QStringLiteral("stop.scr"), lines);
        EXPECT_FALSE(
            run({QStringLiteral("-b"), path(QStringLiteral("stop.scr")), path(QStringLiteral("plan.dxf"))}));
        const std::string said = output();
        EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << said;
        EXPECT_EQ(m_process.exitCode(), 1) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_NE(said.find("were saved in " + QDir::toNativeSeparators(recovery).toStdString()),
                  std::string::npos)
            << said;
        EXPECT_EQ(circles(bytesOf(recoveryName())), 1) << said;
        EXPECT_EQ(bytesOf(QStringLiteral("plan.dxf")), drawing);
    }
    // A run that saved its work, or changed nothing, leaves no copy.
    QFile::remove(recovery);
    writeScript(QStringLiteral("fine.scr"), {QStringLiteral("NOSUCHCOMMAND")});
    EXPECT_FALSE(
        run({QStringLiteral("-b"), path(QStringLiteral("fine.scr")), path(QStringLiteral("plan.dxf"))}));
    EXPECT_FALSE(QFileInfo::exists(recovery)) << output();
}

// RECOVER stopped in a script names itself as typed, never the command underneath, and
// why the file could not be recovered.
TEST_F(EarlyEnd, RecoversStopNamesRecoverAndTheCause)
{
    static const char binary[] = "AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION\0";
    writeBytes(QStringLiteral("binary.dxf"), QByteArray(binary, sizeof binary - 1));
    ASSERT_TRUE(QDir(m_scratch.path()).mkdir(QStringLiteral("folder.dxf")));
    struct Case
    {
        const char* file;
        const char* cause;
    };
    const Case cases[] = {{"binary.dxf", "Unable to recover file. Error Unknown Dxf file format: binary"},
                          {"missing.dxf", "Cannot find the file"},
                          {"folder.dxf", "is a folder"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        writeScript(QStringLiteral("recover.scr"),
                    {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("RECOVER"),
                     path(QString::fromLatin1(c.file)), QStringLiteral("QUIT")});
        EXPECT_FALSE(run({QStringLiteral("-b"), path(QStringLiteral("recover.scr"))}));
        const std::string said = output();
        EXPECT_EQ(m_process.exitCode(), 1) << said;
        EXPECT_NE(said.find("The script stopped: RECOVER failed"), std::string::npos) << said;
        EXPECT_EQ(said.find("ROPEN"), std::string::npos) << said;
        EXPECT_NE(said.find(c.cause), std::string::npos) << said;
    }
}

} // namespace
