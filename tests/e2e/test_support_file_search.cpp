// Support files are found through the profile: a script placed only in the user's
// Support folder runs from "-b name.scr" started in another folder, also when the
// name is given in another letter case.

#include "E2eSession.h"

#include <QDir>
#include <QDirIterator>

using namespace e2etest;

namespace
{

class SupportFileSearch : public ProgramRun
{
protected:
    // The per-user Support folder that a first run made.
    QString supportFolder() const
    {
        QDirIterator it(path(QStringLiteral("config")), {QStringLiteral("Support")}, QDir::Dirs,
                        QDirIterator::Subdirectories);
        return it.hasNext() ? it.next() : QString();
    }
};

TEST_F(SupportFileSearch, ScriptInTheSupportFolderRunsByItsBareName)
{
    writeScript(QStringLiteral("quit.scr"), {QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("quit.scr"))})) << output();
    const QString support = supportFolder();
    ASSERT_FALSE(support.isEmpty());

    const QString saved = path(QStringLiteral("from-support.dxf"));
    QFile script(QDir(support).filePath(QStringLiteral("drawline.scr")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Text));
    script.write(
        QStringLiteral("FILEDIA\n0\nLINE\n0,0\n10,0\n\n_SAVEAS\n%1\nQUIT\n").arg(saved).toUtf8());
    script.close();
    ASSERT_FALSE(QFile::exists(path(QStringLiteral("drawline.scr"))));

    for (const char* name : {"drawline.scr", "DrawLine.SCR"})
    {
        SCOPED_TRACE(name);
        QFile::remove(saved);
        ASSERT_TRUE(run({QStringLiteral("-b"), QString::fromLatin1(name)})) << output();
        Reader reader;
        const std::vector<Shape> shapes = reader.shapes(saved);
        ASSERT_EQ(shapes.size(), 1u);
        EXPECT_EQ(shapes[0].kind, "line");
    }
}

} // namespace
