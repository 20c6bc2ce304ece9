// Where QSAVE and SAVEAS write in a batch run: SAVEAS asks about the file it would
// replace, which is the ".dxf" name the drawing is written under rather than the
// name typed; a drawing named by a symbolic link is saved where the link leads and
// the link stays; the file replaced gives the new one its permissions. The answer
// to the question comes from the script, or is its default (No) when the script ends.

#include "E2eSession.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>

#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace e2etest;

namespace
{

using Files = std::vector<std::pair<const char*, const char*>>;

struct SaveTargetCase
{
    const char* name;
    const char* drawing; // where the drawing the run starts on lies
    int drawingMode;     // its permission bits; 0: as the test makes files
    const char* opened;  // the name the run is given for it (may be a link)
    Files others;        // other files and their text
    Files links;         // symbolic links and where they point
    QStringList script;  // after a new line is drawn; "%DIR%" is the scratch folder
    int exitCode;
    const char* said;    // on standard error; empty: nothing asked
    const char* notSaid; // never on standard error; empty: nothing asked
    const char* savedIn; // the regular file holding the drawing with the new line; null: none
    const char* backup;  // holding what lay in savedIn before; null: no backup made
    int savedMode;       // permission bits of savedIn afterwards; 0: not looked at
};

void PrintTo(const SaveTargetCase& c, std::ostream* os)
{
    *os << c.name;
}

QStringList lines(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

int modeOf(const QString& file)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

const char* const kAnother = "another drawing";

// clang-format off
const SaveTargetCase kSaveTargetCases[] = {
    {"a typed suffix that gives way to .dxf asks about the .dxf file, answered No",
     "drawing.dxf", 0, "drawing.dxf", {{"plan.dxf", kAnother}}, {},
     lines({"_SAVEAS", "%DIR%/plan.v2", "N", "QUIT", "N"}),
     0, "plan.dxf already exists", "plan.v2 already exists", nullptr, nullptr, 0},
    {"a typed suffix that gives way to .dxf asks about the .dxf file, answered Yes",
     "drawing.dxf", 0, "drawing.dxf", {{"plan.dxf", kAnother}}, {},
     lines({"_SAVEAS", "%DIR%/plan.v2", "Y", "QUIT"}),
     0, "plan.dxf already exists", "", "plan.dxf", "plan.bak", 0},
    {"a drawing-format name asks about the .dxf file, left to its default",
     "drawing.dxf", 0, "drawing.dxf", {{"plan.dxf", kAnother}}, {},
     lines({"_SAVEAS", "%DIR%/plan.dwg"}),
     1, "plan.dxf already exists", "", nullptr, nullptr, 0},
    {"a name without a suffix asks about the .dxf file",
     "drawing.dxf", 0, "drawing.dxf", {{"plan.dxf", kAnother}}, {},
     lines({"_SAVEAS", "%DIR%/plan", "Y", "QUIT"}),
     0, "plan.dxf already exists", "", "plan.dxf", "plan.bak", 0},
    {"the file of the typed name is neither asked about nor replaced",
     "drawing.dxf", 0, "drawing.dxf", {{"plan.v2", kAnother}}, {},
     lines({"_SAVEAS", "%DIR%/plan.v2", "QUIT"}),
     0, "saved as DXF in", "already exists", "plan.dxf", nullptr, 0},
    {"the save reports the name it wrote",
     "drawing.dxf", 0, "drawing.dxf", {{"plan.dxf", kAnother}}, {},
     lines({"_SAVEAS", "%DIR%/plan.v2", "Y", "QUIT"}),
     0, "saved as DXF in %DIR%/plan.dxf", "", "plan.dxf", "plan.bak", 0},
    {"SAVEAS onto a link to another drawing writes that drawing",
     "drawing.dxf", 0, "drawing.dxf", {{"real/other.dxf", kAnother}},
     {{"link.dxf", "real/other.dxf"}},
     lines({"_SAVEAS", "%DIR%/link.dxf", "Y", "QUIT"}),
     0, "link.dxf already exists", "", "real/other.dxf", "real/other.bak", 0},
    {"SAVEAS onto a link to the drawing itself asks nothing",
     "drawing.dxf", 0, "drawing.dxf", {}, {{"link.dxf", "drawing.dxf"}},
     lines({"_SAVEAS", "%DIR%/link.dxf", "QUIT"}),
     0, "", "already exists", "drawing.dxf", "drawing.bak", 0},
    {"QSAVE of a drawing opened through a link",
     "real/d.dxf", 0, "link.dxf", {}, {{"link.dxf", "real/d.dxf"}},
     lines({"_QSAVE", "QUIT"}),
     0, "", "could not be", "real/d.dxf", "real/d.bak", 0},
    {"QSAVE of a drawing opened through a chain of links",
     "real/d.dxf", 0, "a.dxf", {}, {{"a.dxf", "b.dxf"}, {"b.dxf", "%DIR%/real/d.dxf"}},
     lines({"_QSAVE", "QUIT"}),
     0, "", "could not be", "real/d.dxf", "real/d.bak", 0},
    {"QSAVE of a private drawing",
     "d.dxf", 0600, "d.dxf", {}, {},
     lines({"_QSAVE", "QUIT"}),
     0, "", "could not be", "d.dxf", "d.bak", 0600},
    {"QSAVE of a private drawing opened through a link",
     "real/d.dxf", 0600, "link.dxf", {}, {{"link.dxf", "real/d.dxf"}},
     lines({"_QSAVE", "QUIT"}),
     0, "", "could not be", "real/d.dxf", "real/d.bak", 0600},
    {"QUIT saving a drawing its group may read, opened through a link",
     "real/d.dxf", 0640, "link.dxf", {}, {{"link.dxf", "real/d.dxf"}},
     lines({"QUIT", "Y"}),
     0, "", "could not be", "real/d.dxf", "real/d.bak", 0640},
};
// clang-format on

class SaveTargets : public ProgramRun, public ::testing::WithParamInterface<SaveTargetCase>
{
protected:
    QByteArray bytesOf(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every file in the drawings' folders (the scratch folder and real/) whose name
    // ends in the suffix, relative to the scratch folder, joined by blanks; the
    // program's own settings folders are not looked into.
    std::string filesEndingIn(const QString& suffix) const
    {
        QStringList found;
        for (const QString& folder : {QString(), QStringLiteral("real")})
        {
            const QDir dir(path(folder));
            for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
                if (name.endsWith(suffix))
                    found << QDir(m_scratch.path()).relativeFilePath(dir.filePath(name));
        }
        return found.join(QLatin1Char(' ')).toStdString();
    }
};

TEST_P(SaveTargets, WritesWhereTheNameLeadsAndAsksAboutIt)
{
    const SaveTargetCase& c = GetParam();
    const auto withDir = [this](const char* text)
    { return QString::fromUtf8(text).replace(QStringLiteral("%DIR%"), m_scratch.path()); };
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("real"))));
    writeScript(QString::fromUtf8(c.drawing), dxfEntitiesToEnd(dxfLine()));
    if (c.drawingMode != 0)
    {
        ASSERT_EQ(::chmod(QFile::encodeName(path(QString::fromUtf8(c.drawing))).constData(),
                          mode_t(c.drawingMode)),
                  0);
    }
    for (const auto& [name, text] : c.others)
        writeScript(QString::fromUtf8(name), {QString::fromUtf8(text)});
    for (const auto& [link, pointsTo] : c.links)
        ASSERT_EQ(::symlink(QFile::encodeName(withDir(pointsTo)).constData(),
                            QFile::encodeName(path(QString::fromUtf8(link))).constData()),
                  0);
    QMap<QString, QByteArray> before;
    // The files themselves: a link reads as what it leads to.
    QDirIterator all(m_scratch.path(), QDir::Files | QDir::NoSymLinks,
                     QDirIterator::Subdirectories);
    while (all.hasNext())
    {
        const QString file = QDir(m_scratch.path()).relativeFilePath(all.next());
        before.insert(file, bytesOf(file));
    }

    QStringList script = lines({"FILEDIA", "0", "LINE", "20,20", "30,30", ""});
    for (const QString& line : c.script)
        script << QString(line).replace(QStringLiteral("%DIR%"), m_scratch.path());
    writeScript(QStringLiteral("job.scr"), script);
    run({QStringLiteral("-b"), path(QStringLiteral("job.scr")), path(QString::fromUtf8(c.opened))});

    const std::string said = m_process.readAllStandardError().toStdString();
    EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << said;
    EXPECT_EQ(m_process.exitCode(), c.exitCode) << said;
    if (*c.said != '\0')
    {
        EXPECT_NE(said.find(withDir(c.said).toStdString()), std::string::npos) << said;
    }
    if (*c.notSaid != '\0')
    {
        EXPECT_EQ(said.find(c.notSaid), std::string::npos) << said;
    }

    // Every link is still the link it was.
    for (const auto& [link, pointsTo] : c.links)
    {
        const QString name = path(QString::fromUtf8(link));
        QString where = withDir(pointsTo);
        if (QDir::isRelativePath(where))
            where = path(where);
        EXPECT_TRUE(QFileInfo(name).isSymLink()) << link;
        EXPECT_EQ(QDir::cleanPath(QFile::symLinkTarget(name)), QDir::cleanPath(where)) << link;
    }
    // Only the file saved in changed, and only its backup is new.
    const QString savedIn = c.savedIn != nullptr ? QString::fromUtf8(c.savedIn) : QString();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
    {
        if (it.key() != savedIn && !it.key().endsWith(QStringLiteral(".scr")))
        {
            EXPECT_EQ(bytesOf(it.key()), it.value()) << it.key().toStdString();
        }
    }
    EXPECT_EQ(filesEndingIn(QStringLiteral(".tmp")), "") << said;
    const std::string backups = filesEndingIn(QStringLiteral(".bak"));
    if (c.backup == nullptr)
    {
        EXPECT_EQ(backups, "") << said;
    }
    else
    {
        EXPECT_EQ(backups, c.backup) << said;
        EXPECT_EQ(bytesOf(QString::fromUtf8(c.backup)), before.value(savedIn)) << said;
    }
    if (c.savedIn == nullptr)
        return;
    const QFileInfo saved(path(savedIn));
    ASSERT_TRUE(saved.isFile() && !saved.isSymLink()) << said;
    if (c.savedMode != 0)
    {
        EXPECT_EQ(modeOf(saved.filePath()), c.savedMode);
    }
    Reader reader;
    expectShapes(reader.shapes(saved.filePath()),
                 {{"line", {0, 0, 10, 5}}, {"line", {20, 20, 30, 30}}});
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveTargets, ::testing::ValuesIn(kSaveTargetCases),
                         [](const ::testing::TestParamInfo<SaveTargetCase>& info)
                         {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return std::to_string(info.index) + "_" + name;
                         });

} // namespace
