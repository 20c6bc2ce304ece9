// Batch runs end: a run started with -b whose script or drawing cannot be used says
// why and ends with a non-zero code; damaged drawings either open and are saved or
// end the run the same way; a script that ends while a command waits for input does
// not leave the run waiting.

#include "E2eSession.h"

#include "../../platform/oddb/tests/DxfDamage.h"

#include <QDir>

#include <set>
#include <string>

using namespace e2etest;

namespace
{

class BatchRun : public ProgramRun
{
protected:
    void writeBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Runs the program; the run must end by itself (the harness fails a run that
    // does not) and is expected to fail with the reason on standard error.
    void expectRefused(const QStringList& arguments, const char* reason)
    {
        EXPECT_FALSE(run(arguments));
        const std::string said = output();
        EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << said;
        EXPECT_NE(m_process.exitCode(), 0) << said;
        EXPECT_NE(said.find(reason), std::string::npos) << said;
    }

    // A drawing the program saves, as the base of damaged copies.
    std::string savedDrawing()
    {
        const QString saved = path(QStringLiteral("base.dxf"));
        writeScript(QStringLiteral("base.scr"),
                    {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("LINE"),
                     QStringLiteral("0,0"), QStringLiteral("10,0"), QString(),
                     QStringLiteral("CIRCLE"), QStringLiteral("5,5"), QStringLiteral("3"),
                     QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
        EXPECT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("base.scr"))})) << output();
        QFile file(saved);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }
};

TEST_F(BatchRun, AMissingScriptEndsTheRun)
{
    expectRefused({QStringLiteral("-b"), path(QStringLiteral("nowhere.scr"))},
                  "Cannot find script");
}

TEST_F(BatchRun, AScriptOfRandomBytesEndsTheRun)
{
    dxfdamage::Random random(5);
    QByteArray bytes;
    for (int i = 0; i < 400; ++i)
        bytes.append(char(random.next() & 0xFF));
    writeBytes(QStringLiteral("noise.scr"), bytes);
    expectRefused({QStringLiteral("-b"), path(QStringLiteral("noise.scr"))},
                  "is not a script file");
}

TEST_F(BatchRun, ADrawingThatCannotBeOpenedEndsTheRun)
{
    writeScript(QStringLiteral("quit.scr"), {QStringLiteral("QUIT")});
    writeBytes(QStringLiteral("empty.dxf"), QByteArray());
    writeBytes(QStringLiteral("text.dwg"), QByteArray("hello"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("folder.dxf"))));
    for (const char* name : {"empty.dxf", "text.dwg", "folder.dxf", "missing.dxf"})
    {
        SCOPED_TRACE(name);
        expectRefused({QStringLiteral("-b"), path(QStringLiteral("quit.scr")),
                       path(QString::fromLatin1(name))},
                      "The batch run ends");
    }
}

TEST_F(BatchRun, DamagedDrawingsOpenAndSaveOrEndTheRun)
{
    const std::string base = savedDrawing();
    ASSERT_FALSE(base.empty());
    const QString saved = path(QStringLiteral("saved.dxf"));
    writeScript(QStringLiteral("save.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("_SAVEAS"), saved,
                 QStringLiteral("QUIT")});
    // A handful of the kinds of damage, each in a run of its own.
    const std::set<std::string> kinds = {
        "truncate 0%",         "truncate 50%",           "numbers 1e308",
        "numbers nan",         "group codes changed #0", "section removed OBJECTS",
        "object types changed"};
    int index = 0;
    int opened = 0;
    int refused = 0;
    for (const dxfdamage::Copy& copy : dxfdamage::damagedCopies(base, 3))
    {
        if (kinds.count(copy.name) == 0)
            continue;
        SCOPED_TRACE(copy.name);
        const QString damaged = QStringLiteral("damaged%1.dxf").arg(++index);
        writeBytes(damaged, QByteArray::fromStdString(copy.bytes));
        QFile::remove(saved);
        if (run({QStringLiteral("-b"), path(QStringLiteral("save.scr")), path(damaged)}))
        {
            ++opened;
            ASSERT_TRUE(QFileInfo::exists(saved)) << output();
            // What the program saved reads back without recovery.
            Reader reader;
            EXPECT_NO_THROW(reader.shapes(saved));
        }
        else
        {
            ++refused;
            const std::string said = output();
            EXPECT_NE(m_process.exitCode(), 0) << said;
            EXPECT_NE(said.find("Cannot open drawing"), std::string::npos) << said;
        }
    }
    EXPECT_EQ(index, int(kinds.size()));
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(BatchRun, AScriptThatEndsInsideACommandStillEnds)
{
    // The inner script leaves LINE asking for its next point; its end cancels LINE,
    // and the outer script goes on to save and quit.
    const QString saved = path(QStringLiteral("after.dxf"));
    writeScript(QStringLiteral("inner.scr"),
                {QStringLiteral("LINE"), QStringLiteral("0,0"), QStringLiteral("10,0")});
    writeScript(QStringLiteral("outer.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("SCRIPT"),
                 path(QStringLiteral("inner.scr")), QStringLiteral("_SAVEAS"), saved,
                 QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("outer.scr"))})) << output();
    ASSERT_TRUE(QFileInfo::exists(saved)) << output();
    Reader reader;
    expectShapes(reader.shapes(saved), {{"line", {0, 0, 10, 0}}});
}

} // namespace
