// System variables set from outside, end to end: values typed at the command line that
// a variable does not take are refused with what it takes and never reach the saved
// drawing (read by ezdxf), angles are typed in the drawing's angle units, LISP's setvar
// of a refused value is a LISP error, a profile value that cannot be read keeps the
// default and is named once, and a profile switch naming no profile is named.

#include "E2eSession.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

using namespace e2etest;

namespace
{

// The header values ezdxf reads from the drawing, by name without "$".
const char* const kHeaderLister = R"(import json, sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
print(json.dumps({name: doc.header.get("$" + name) for name in sys.argv[2:]}))
)";

class VariableRanges : public ProgramRun
{
protected:
    QJsonObject headerWithEzdxf(const QString& fileName, const QStringList& names)
    {
        writeScript(QStringLiteral("header.py"), {QString::fromUtf8(kHeaderLister)});
        QProcess reader;
        reader.start(QStringLiteral(TQ_PYTHON3), QStringList{path(QStringLiteral("header.py")), fileName} + names);
        if (!reader.waitForStarted(30000) || !reader.waitForFinished(120000) || reader.exitCode() != 0)
        {
            reader.kill();
            reader.waitForFinished();
            ADD_FAILURE() << "ezdxf (" TQ_PYTHON3 ", python3-ezdxf) did not read " << fileName.toStdString()
                          << ": " << reader.readAllStandardError().toStdString();
            return {};
        }
        return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    }

    // The profile file a first run made.
    QString profileFile()
    {
        QString found;
        for (QDirIterator it(path(QStringLiteral("config")), {QStringLiteral("profile.xml")},
                             QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();)
            found = it.next();
        return found;
    }
};

// Each value typed at a variable's prompt that the variable does not take is refused
// with a message that names what it takes; the variable keeps its value, and the saved
// drawing holds values its readers understand.
TEST_F(VariableRanges, RefusedValuesAreNamedAndNeverSaved)
{
    const QString saved = path(QStringLiteral("ranges.dxf"));
    const struct
    {
        const char* name;
        const char* typed;
        const char* message;
    } cases[] = {
        {"LUNITS", "99999", "Requires an integer between 1 and 5."},
        {"ENDCAPS", "99999", "Requires an integer between 0 and 3."},
        {"INSUNITS", "99", "Requires an integer between 0 and 24."},
        {"PDMODE", "-5", "Requires 0, 1, 2, 3, 4, 32,"},
        {"LUPREC", "99", "Requires an integer between 0 and 8."},
        {"LTSCALE", "-1", "Requires a real greater than 0."},
        {"TEXTSIZE", "0", "Requires a real greater than 0."},
        {"CHAMFERA", "-1", "Requires a real of at least 0."},
        {"ORTHOMODE", "5", "Requires 0 or 1 only."},
        {"CVPORT", "-7", "Requires an integer between 1 and 32767."},
        {"CIRCLERAD", "-1", "Requires a real of at least 0."},
        {"HPSCALE", "-2", "Requires a real of at least 0."},
        {"CMDECHO", "-3", "Requires 0 or 1 only."},
    };
    // A refused value fails SETVAR: the script stops there and says why.
    for (const auto& c : cases)
    {
        writeScript(QStringLiteral("ranges.scr"),
                    {QStringLiteral("FILEDIA"), QStringLiteral("0"), QString::fromLatin1(c.name),
                     QString::fromLatin1(c.typed), QStringLiteral("QUIT")});
        EXPECT_FALSE(run({QStringLiteral("-b"), path(QStringLiteral("ranges.scr"))}))
            << c.name << " in\n" << output();
        const QString said = QString::fromStdString(output());
        EXPECT_TRUE(said.contains(QStringLiteral("%1 does not take the value %2. %3")
                                      .arg(QString::fromLatin1(c.name), QString::fromLatin1(c.typed),
                                           QString::fromLatin1(c.message))))
            << c.name << " in\n" << said.toStdString();
    }

    // The same values given by LISP are errors the script goes past; the drawing it saves
    // holds none of them.
    QStringList script{QStringLiteral("FILEDIA"), QStringLiteral("0")};
    for (const auto& c : cases)
        script << QStringLiteral("(setvar \"%1\" %2)")
                      .arg(QString::fromLatin1(c.name), QString::fromLatin1(c.typed));
    script << QStringLiteral("_SAVEAS") << saved << QStringLiteral("QUIT");
    writeScript(QStringLiteral("ranges.scr"), script);
    run({QStringLiteral("-b"), path(QStringLiteral("ranges.scr"))});
    ASSERT_TRUE(QFileInfo::exists(saved)) << output();

    const QJsonObject header = headerWithEzdxf(
        saved, {"LUNITS", "ENDCAPS", "INSUNITS", "PDMODE", "LUPREC", "LTSCALE", "TEXTSIZE",
                "CHAMFERA", "ORTHOMODE"});
    ASSERT_FALSE(header.isEmpty());
    const auto within = [&](const char* name, double low, double high)
    {
        const double value = header.value(QString::fromLatin1(name)).toDouble(-1e9);
        EXPECT_TRUE(value >= low && value <= high) << name << " = " << value;
    };
    within("LUNITS", 1, 5);
    within("ENDCAPS", 0, 3);
    within("INSUNITS", 0, 24);
    within("PDMODE", 0, 4);
    within("LUPREC", 0, 8);
    within("LTSCALE", 1e-9, 1e9);
    within("TEXTSIZE", 1e-9, 1e9);
    within("CHAMFERA", 0, 1e9);
    within("ORTHOMODE", 0, 0);
}

// An angle typed for ANGBASE is read in degrees: a polar point then runs from the new
// base. HPANG takes 45 degrees; LISP's setvar and getvar keep speaking radians.
TEST_F(VariableRanges, AnglesAreTypedInTheDrawingsAngleUnits)
{
    const QString saved = path(QStringLiteral("angles.dxf"));
    writeScript(QStringLiteral("angles.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("ANGBASE"),
                 QStringLiteral("30"), QStringLiteral("LINE"), QStringLiteral("0,0"),
                 QStringLiteral("@10<0"), QStringLiteral(""), QStringLiteral("HPANG"),
                 QStringLiteral("45"),
                 QStringLiteral("(setq a (strcat (rtos (getvar \"HPANG\") 2 4) \",\" "
                                "(rtos (getvar \"ANGBASE\") 2 4)))"),
                 QStringLiteral("(setvar \"SNAPANG\" 0.5)"),
                 QStringLiteral("(setq a (strcat a \",\" (rtos (getvar \"SNAPANG\") 2 4)))"),
                 QStringLiteral("ANGBASE"), QStringLiteral("0"),
                 QStringLiteral("(command \"TEXT\" \"20,0\" \"1\" \"0\" a)"),
                 QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("angles.scr"))})) << output();
    EXPECT_EQ(QString::fromStdString(output()).indexOf(QStringLiteral("does not take")), -1)
        << output();
    Reader reader;
    expectShapes(reader.shapes(saved),
                 {{"line", {0, 0, 10 * std::cos(M_PI / 6), 10 * std::sin(M_PI / 6)}},
                  {"text:0.7854,0.5236,0.5000", {20, 0, 1}}});
}

// setvar of a value the variable refuses is a LISP error, whatever kind of variable it
// is; the script goes on, and the variable keeps its value.
TEST_F(VariableRanges, LispSetvarOfARefusedValueIsAnError)
{
    const QString saved = path(QStringLiteral("setvar.dxf"));
    writeScript(QStringLiteral("setvar.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"),
                 QStringLiteral("(setvar \"CIRCLERAD\" 2.5)"),
                 QStringLiteral("(setvar \"CIRCLERAD\" -1)"),
                 QStringLiteral("(setvar \"LUNITS\" 99999)"),
                 QStringLiteral("(setvar \"FILEDIA\" 5)"),
                 QStringLiteral("(command \"TEXT\" \"0,0\" \"1\" \"0\" (strcat (rtos (getvar "
                                "\"CIRCLERAD\") 2 2) \",\" (itoa (getvar \"LUNITS\")) \",\" "
                                "(itoa (getvar \"FILEDIA\"))))"),
                 QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    // A LISP error in a script's line lets the script go on and ends the run with 1.
    EXPECT_FALSE(run({QStringLiteral("-b"), path(QStringLiteral("setvar.scr"))}));
    EXPECT_EQ(m_process.exitCode(), 1);
    const QString said = QString::fromStdString(output());
    for (const char* rejected : {"\"CIRCLERAD\" -1", "\"LUNITS\" 99999", "\"FILEDIA\" 5"})
        EXPECT_TRUE(said.contains(QStringLiteral("variable setting rejected: ") +
                                  QString::fromLatin1(rejected)))
            << rejected << " in\n" << said.toStdString();
    Reader reader;
    expectShapes(reader.shapes(saved), {{"text:2.50,2,0", {0, 0, 1}}});
}

// A profile value that does not read as its variable's type keeps the default, and the
// run says so; the next run, after the profile was saved with the default, says nothing.
TEST_F(VariableRanges, AnUnreadableProfileValueKeepsTheDefaultAndIsNamedOnce)
{
    writeScript(QStringLiteral("quit.scr"), {QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("quit.scr"))})) << output();
    const QString file = profileFile();
    ASSERT_FALSE(file.isEmpty());
    QFile profile(file);
    ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
    QString settings = QString::fromUtf8(profile.readAll());
    profile.close();
    const QString osmode = QStringLiteral("<setting name=\"osmode\" type=\"short\" value=\"37\"/>");
    ASSERT_TRUE(settings.contains(osmode)) << settings.toStdString();
    settings.replace(osmode, QStringLiteral("<setting name=\"osmode\" type=\"QString\" value=\"abc\"/>"));
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    profile.write(settings.toUtf8());
    profile.close();

    const QString saved = path(QStringLiteral("osmode.dxf"));
    writeScript(QStringLiteral("osmode.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"),
                 QStringLiteral("(command \"TEXT\" \"0,0\" \"1\" \"0\" (itoa (getvar \"OSMODE\")))"),
                 QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("osmode.scr"))})) << output();
    const QString said = QString::fromStdString(output());
    EXPECT_EQ(said.count(QStringLiteral("OSMODE (\"abc\")")), 1) << said.toStdString();
    Reader reader;
    expectShapes(reader.shapes(saved), {{"text:37", {0, 0, 1}}});

    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("quit.scr"))})) << output();
    EXPECT_FALSE(QString::fromStdString(output()).contains(QStringLiteral("OSMODE"))) << output();
}

// A profile named on the command line that does not exist is said on standard error;
// the run goes on in the profile it would have used.
TEST_F(VariableRanges, AnUnknownProfileSwitchIsNamed)
{
    writeScript(QStringLiteral("quit.scr"), {QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-p"), QStringLiteral("Nowhere"), QStringLiteral("-b"),
                     path(QStringLiteral("quit.scr"))}))
        << output();
    EXPECT_TRUE(QString::fromStdString(output()).contains(
        QStringLiteral("There is no profile \"Nowhere\"; the profile \"")))
        << output();
}

} // namespace
