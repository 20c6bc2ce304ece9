// Command aliases as a person types them: the short names of the shipped alias file run
// their commands (also transparently at another command's prompt), a person's own alias
// file in the profile's alias folder adds to them, and a name that is neither a command
// nor an alias is still refused and stops a script.

#include "E2eSession.h"

#include <QDir>
#include <QDirIterator>
#include <QDomDocument>

using namespace e2etest;

namespace
{

class AliasRun : public ProgramRun
{
protected:
    // The records of the shipped alias file: alias and command.
    static std::vector<std::pair<QString, QString>> shippedAliases()
    {
        QFile file(QFileInfo(QStringLiteral(VIREOQT_EXECUTABLE)).absolutePath() +
                   QStringLiteral("/../Default Files/Alias/aliases.xml"));
        std::vector<std::pair<QString, QString>> records;
        QDomDocument document;
        if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
            return records;
        for (QDomElement record = document.documentElement().firstChildElement(QStringLiteral("record"));
             !record.isNull(); record = record.nextSiblingElement(QStringLiteral("record")))
            records.emplace_back(record.attribute(QStringLiteral("alias")),
                                 record.attribute(QStringLiteral("command")));
        return records;
    }

    // The per-user folder the profile reads its aliases from, once a run has made it.
    QString userAliasFolder() const
    {
        QDirIterator it(path(QStringLiteral("config")), {QStringLiteral("aliases.xml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        return it.hasNext() ? QFileInfo(it.next()).absolutePath() : QString();
    }
};

TEST_F(AliasRun, ShortNamesRunTheirCommandsAlsoTransparently)
{
    const QString saved = path(QStringLiteral("drawn.dxf"));
    // L draws a line, 'Z zooms at its prompt and the line goes on; C draws a circle; lower
    // case is the same name.
    writeScript(QStringLiteral("aliases.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("L"),
                 QStringLiteral("0,0"), QStringLiteral("'Z"), QStringLiteral("E"),
                 QStringLiteral("10,0"), QString(), QStringLiteral("c"), QStringLiteral("5,5"),
                 QStringLiteral("2"), QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("aliases.scr"))})) << output();
    const std::string said = output();
    EXPECT_EQ(said.find("Unrecognized command"), std::string::npos) << said;
    Reader reader;
    expectShapes(reader.shapes(saved), {{"line", {0, 0, 10, 0}}, {"circle", {5, 5, 2}}});
}

TEST_F(AliasRun, EveryShippedAliasNamesACommandAndHidesNoCommandOrVariable)
{
    const auto records = shippedAliases();
    ASSERT_GE(records.size(), 10u);
    // Each alias is checked in the program itself: its command exists, and the alias is
    // neither a command nor a variable of its own that it would hide.
    const QString report = path(QStringLiteral("aliases.txt"));
    QStringList lines{QStringLiteral("(setq out (open \"%1\" \"w\"))").arg(report)};
    for (const auto& [alias, command] : records)
        lines << QStringLiteral("(write-line (strcat \"%1 \" (if (getcname \"%2\") \"command\" "
                                "\"missing\") (if (getcname \"%1\") \" taken\" \"\") "
                                "(if (getvar \"%1\") \" variable\" \"\")) out)")
                     .arg(alias, command);
    lines << QStringLiteral("(close out)") << QStringLiteral("QUIT");
    writeScript(QStringLiteral("check.scr"), lines);
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("check.scr"))})) << output();
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList seen = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(seen.size(), int(records.size()));
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(seen[int(i)], records[i].first + QStringLiteral(" command"))
            << records[i].second.toStdString();
}

TEST_F(AliasRun, APersonsOwnAliasFileAddsToTheShippedOne)
{
    writeScript(QStringLiteral("first.scr"), {QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("first.scr"))})) << output();
    const QString folder = userAliasFolder();
    ASSERT_FALSE(folder.isEmpty()) << "the shipped alias file is copied into the user's folder";
    {
        QFile own(QDir(folder).filePath(QStringLiteral("mine.xml")));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("<aliases><record alias=\"rnd\" command=\"circle\"/></aliases>\n");
    }

    const QString saved = path(QStringLiteral("mine.dxf"));
    writeScript(QStringLiteral("mine.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("RND"),
                 QStringLiteral("1,1"), QStringLiteral("3"), QStringLiteral("PL"),
                 QStringLiteral("0,0"), QStringLiteral("4,0"), QStringLiteral("4,4"), QString(),
                 QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("mine.scr"))})) << output();
    Reader reader;
    expectShapes(reader.shapes(saved), {{"circle", {1, 1, 3}}, {"polyline", {3}}});
}

TEST_F(AliasRun, ANameThatIsNoAliasIsStillRefused)
{
    writeScript(QStringLiteral("unknown.scr"),
                {QStringLiteral("LQ"), QStringLiteral("QUIT")});
    EXPECT_FALSE(run({QStringLiteral("-b"), path(QStringLiteral("unknown.scr"))}));
    const std::string said = output();
    EXPECT_EQ(m_process.exitCode(), 1) << said;
    EXPECT_NE(said.find("Unrecognized command LQ."), std::string::npos) << said;
}

} // namespace
