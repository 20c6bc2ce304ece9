// LISP prompts end to end: a script's LISP expressions ask for numbers, points and
// keywords, and the script's next lines answer them.

#include "E2eSession.h"

using namespace e2etest;

namespace
{

class LispPromptsRun : public ProgramRun
{
};

TEST_F(LispPromptsRun, ScriptLinesAnswerTheLispPrompts)
{
    const QString saved = path(QStringLiteral("prompts.dxf"));
    writeScript(QStringLiteral("prompts.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"),
                 QStringLiteral("(setq r (getint \"Radius: \"))"), QStringLiteral("3"),
                 QStringLiteral("(setq p (getpoint \"Centre: \"))"), QStringLiteral("5,6"),
                 QStringLiteral("(initget \"Big Small\")"),
                 QStringLiteral("(setq k (getkword \"Size [Big/Small]: \"))"), QStringLiteral("s"),
                 QStringLiteral("(setq d (getdist '(0 0) \"Length: \"))"), QStringLiteral("3,4"),
                 QStringLiteral("(command \"CIRCLE\" p r)"),
                 QStringLiteral("(if (= k \"Small\") (command \"LINE\" \"0,0\" (list d 0) \"\"))"),
                 QStringLiteral("(if (wcmatch \"WALL-1\" \"WALL*\") (command \"CIRCLE\" \"20,20\" 1))"),
                 QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("prompts.scr"))})) << output();
    ASSERT_TRUE(QFileInfo::exists(saved)) << output();

    Reader reader;
    expectShapes(reader.shapes(saved),
                 {{"circle", {5, 6, 3}}, {"line", {0, 0, 5, 0}}, {"circle", {20, 20, 1}}});
}

// A LISP expression at a command's prompt answers it with its value, as typed
// coordinates would; a pause in a script is answered by the script's next line.
TEST_F(LispPromptsRun, LispValuesAndPausesAnswerACommandsPrompts)
{
    const QString saved = path(QStringLiteral("values.dxf"));
    writeScript(QStringLiteral("values.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"),
                 QStringLiteral("(setq p (list 1.0 2.0))"),
                 QStringLiteral("_LINE"), QStringLiteral("(list 3.0 4.0)"), QStringLiteral("10,10"),
                 QStringLiteral(""),
                 QStringLiteral("_CIRCLE"), QStringLiteral("!p"), QStringLiteral("(+ 2 3)"),
                 QStringLiteral("_LINE"), QStringLiteral("0,0"), QStringLiteral("\\"),
                 QStringLiteral("7,7"), QStringLiteral(""),
                 QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("values.scr"))})) << output();
    ASSERT_TRUE(QFileInfo::exists(saved)) << output();

    Reader reader;
    expectShapes(reader.shapes(saved),
                 {{"line", {3, 4, 10, 10}}, {"circle", {1, 2, 5}}, {"line", {0, 0, 7, 7}}});
}

// The tag and the printed value of a LISP expression, on a line of the output.
QString shows(const char* tag, const char* expression)
{
    return QStringLiteral("(princ (strcat \"\\n%1=\" (vl-prin1-to-string %2)))")
        .arg(QLatin1String(tag), QLatin1String(expression));
}

// Objects selected before a program asks for one object stay selected for the next
// command; entsel and nentsel ask, and the script's point answers them.
TEST_F(LispPromptsRun, PicksOfOneObjectAskWhenObjectsAreSelected)
{
    writeScript(QStringLiteral("picks.scr"),
                {QStringLiteral("(command \"_LINE\" '(0 0) '(10 0) \"\")"),
                 QStringLiteral("(command \"_LINE\" '(0 5) '(10 5) \"\")"),
                 QStringLiteral("(sssetfirst nil (ssget \"_X\" '((0 . \"LINE\"))))"),
                 QStringLiteral("(setq p (entsel))"), QStringLiteral("5,5"),
                 shows("ENTSEL", "(list (cdr (assoc 10 (entget (car p)))) (cadr p))"),
                 shows("SELECTED", "(sslength (cadr (ssgetfirst)))"),
                 QStringLiteral("(setq q (nentsel))"), QStringLiteral("5,0"),
                 shows("NENTSEL", "(cdr (assoc 10 (entget (car q))))"), QStringLiteral("FILEDIA"),
                 QStringLiteral("0"), QStringLiteral("_SAVEAS"), path(QStringLiteral("picks.dxf")),
                 QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("picks.scr"))})) << output();
    const QString shown = QString::fromStdString(output());
    for (const char* answer : {"\nENTSEL=((0.0 5.0 0.0) (5.0 5.0 0.0))\n", "\nSELECTED=2\n",
                               "\nNENTSEL=(0.0 0.0 0.0)\n"})
        EXPECT_TRUE(shown.contains(QLatin1String(answer))) << answer << shown.toStdString();
    EXPECT_FALSE(shown.contains(QLatin1String("Unrecognized command"))) << shown.toStdString();
}

// A LISP input function typed at a command's prompt offers the keywords of its own
// initget only, not the command's; once the expression has run, the command's prompt
// has its keywords back.
TEST_F(LispPromptsRun, LispInputAtACommandsPromptTakesOnlyItsOwnKeywords)
{
    const QString saved = path(QStringLiteral("own.dxf"));
    writeScript(QStringLiteral("own.scr"),
                {QStringLiteral("_CIRCLE"), QStringLiteral("0,0"),
                 QStringLiteral("(setq r (getdist \"Radius: \"))"), QStringLiteral("D"),
                 QStringLiteral("4"), shows("R", "r"),
                 QStringLiteral("_LINE"), QStringLiteral("0,10"), QStringLiteral("10,10"),
                 QStringLiteral(""), QStringLiteral("_ERASE"),
                 QStringLiteral("(progn (setq k (getkword \"Key: \")) \"L\")"),
                 QStringLiteral("W"), QStringLiteral(""), QStringLiteral(""), shows("K", "k"),
                 QStringLiteral("_CIRCLE"), QStringLiteral("20,0"),
                 QStringLiteral("(progn (initget \"Twice\") (setq z (getreal \"Z: \")) \"D\")"),
                 QStringLiteral("D"), QStringLiteral("t"), QStringLiteral("6"), shows("Z", "z"),
                 QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("_SAVEAS"), saved,
                 QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("own.scr"))})) << output();
    ASSERT_TRUE(QFileInfo::exists(saved)) << output();
    const QString shown = QString::fromStdString(output());
    for (const char* answer : {"\nR=4.0\n", "\nK=nil\n", "\nZ=\"Twice\"\n",
                               "Invalid option keyword."})
        EXPECT_TRUE(shown.contains(QLatin1String(answer))) << answer << shown.toStdString();
    EXPECT_FALSE(shown.contains(QLatin1String("_Diameter\"")) || shown.contains(QLatin1String("_Window")))
        << shown.toStdString();

    Reader reader;
    // The line went with Last; the second circle took its diameter.
    expectShapes(reader.shapes(saved), {{"circle", {0, 0, 4}}, {"circle", {20, 0, 3}}});
}

// What programs read from getint with keywords that are numbers, and from getangle and
// getorient with the zero direction turned.
TEST_F(LispPromptsRun, NumbersAnswerAsNumbersAndAnglesFromTheBase)
{
    writeScript(QStringLiteral("numbers.scr"),
                {QStringLiteral("(initget 1 \"4 5 7 0 C\")"), QStringLiteral("(setq a (getint))"),
                 QStringLiteral("5"), shows("INT", "(list a (= a 5))"),
                 QStringLiteral("(initget 1 \"4 5 7 0 C\")"), QStringLiteral("(setq a (getint))"),
                 QStringLiteral("c"), shows("WORD", "a"),
                 QStringLiteral("(initget \"4 5\")"), QStringLiteral("(setq a (getkword))"),
                 QStringLiteral("4"), shows("KWORD", "a"),
                 QStringLiteral("(setvar \"ANGBASE\" (/ pi 2))"),
                 QStringLiteral("(setq a (getangle))"), QStringLiteral("90"),
                 QStringLiteral("(setq o (getorient))"), QStringLiteral("90"),
                 shows("TURNED", "(list (rtos a 2 5) (rtos o 2 5))"),
                 QStringLiteral("(setvar \"ANGBASE\" 0)"),
                 QStringLiteral("(setq a (getangle))"), QStringLiteral("90"),
                 QStringLiteral("(setq o (getorient))"), QStringLiteral("90"),
                 shows("PLAIN", "(list (rtos a 2 5) (rtos o 2 5))"), QStringLiteral("FILEDIA"),
                 QStringLiteral("0"), QStringLiteral("_SAVEAS"), path(QStringLiteral("numbers.dxf")),
                 QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("numbers.scr"))})) << output();
    const QString shown = QString::fromStdString(output());
    for (const char* answer :
         {"\nINT=(5 T)\n", "\nWORD=\"C\"\n", "\nKWORD=\"4\"\n",
          "\nTURNED=(\"1.57080\" \"3.14159\")\n", "\nPLAIN=(\"1.57080\" \"1.57080\")\n"})
        EXPECT_TRUE(shown.contains(QLatin1String(answer))) << answer << shown.toStdString();
}

} // namespace

namespace
{

// A typed angle and the same number passed by command give one geometry: a text's
// rotation is a direction, typed from ANGBASE in the ANGDIR sense; getangle answers
// counter-clockwise from ANGBASE, getorient from the X axis.
TEST_F(LispPromptsRun, AnglesTypedOrPassedFollowTheBaseAndTheSense)
{
    const struct
    {
        const char* base;
        const char* clockwise;
        const char* angle;
        const char* rotation;
        const char* getangle;
    } cases[] = {
        {"0", "1", "45", "5.49779", "5.49779"},
        {"(/ pi 2)", "0", "0", "1.57080", "0.00000"},
        {"(/ pi 2)", "1", "135", "5.49779", "3.92699"},
        {"0", "1", "90", "4.71239", "4.71239"},
        {"0", "0", "30", "0.52360", "0.52360"},
    };
    QStringList lines;
    QStringList expected;
    int n = 0;
    for (const auto& c : cases)
    {
        const QString tag = QString::number(++n);
        lines << QStringLiteral("(setvar \"ANGBASE\" %1)").arg(QLatin1String(c.base))
              << QStringLiteral("(setvar \"ANGDIR\" %1)").arg(QLatin1String(c.clockwise))
              << QStringLiteral("(command \"_TEXT\" '(0 0) 2 %1 \"P\")").arg(QLatin1String(c.angle))
              << shows(qPrintable(QStringLiteral("PASSED") + tag),
                       "(rtos (cdr (assoc 50 (entget (entlast)))) 2 5)")
              << QStringLiteral("(command \"_TEXT\" '(0 0) 2 \"%1\" \"S\")").arg(QLatin1String(c.angle))
              << shows(qPrintable(QStringLiteral("TEXT") + tag),
                       "(rtos (cdr (assoc 50 (entget (entlast)))) 2 5)")
              << QStringLiteral("_TEXT") << QStringLiteral("0,0") << QStringLiteral("2")
              << QLatin1String(c.angle) << QStringLiteral("T")
              << shows(qPrintable(QStringLiteral("TYPED") + tag),
                       "(rtos (cdr (assoc 50 (entget (entlast)))) 2 5)")
              << QStringLiteral("(setq a (getangle))") << QLatin1String(c.angle)
              << QStringLiteral("(setq o (getorient))") << QLatin1String(c.angle)
              << shows(qPrintable(QStringLiteral("PROMPTS") + tag), "(list (rtos a 2 5) (rtos o 2 5))");
        for (const char* what : {"PASSED", "TEXT", "TYPED"})
            expected << QStringLiteral("\n%1%2=\"%3\"\n").arg(QLatin1String(what), tag,
                                                              QLatin1String(c.rotation));
        expected << QStringLiteral("\nPROMPTS%1=(\"%2\" \"%3\")\n")
                        .arg(tag, QLatin1String(c.getangle), QLatin1String(c.rotation));
    }
    lines << QStringLiteral("QUIT") << QStringLiteral("Y");
    writeScript(QStringLiteral("angles.scr"), lines);
    run({QStringLiteral("-b"), path(QStringLiteral("angles.scr"))});
    const QString shown = QString::fromStdString(output());
    for (const QString& answer : expected)
        EXPECT_TRUE(shown.contains(answer)) << answer.toStdString() << shown.toStdString();
}

// An answer longer than any buffer comes to the program whole, at getstring, at
// getkword taking any input, and as the input a point prompt takes instead of a point.
TEST_F(LispPromptsRun, LongAnswersComeWhole)
{
    const QString longText = QString(5000, QLatin1Char('x')) + QStringLiteral("yz");
    writeScript(QStringLiteral("long.scr"),
                {QStringLiteral("(setq s (getstring T \"S: \"))"), longText,
                 shows("STRING", "(list (strlen s) (substr s 4999))"),
                 QStringLiteral("(initget 128 \"Yes No\")"), QStringLiteral("(setq k (getkword))"),
                 longText, shows("KWORD", "(list (strlen k) (substr k 4999))"),
                 QStringLiteral("(initget 128)"), QStringLiteral("(setq p (getpoint))"), longText,
                 shows("POINT", "(list (strlen p) (substr p 4999))"), QStringLiteral("QUIT"),
                 QStringLiteral("Y")});
    run({QStringLiteral("-b"), path(QStringLiteral("long.scr"))});
    const QString shown = QString::fromStdString(output());
    for (const char* answer : {"\nSTRING=(5002 \"xxyz\")\n", "\nKWORD=(5002 \"xxyz\")\n",
                               "\nPOINT=(5002 \"xxyz\")\n"})
        EXPECT_TRUE(shown.contains(QLatin1String(answer))) << answer << shown.left(3000).toStdString();
}

} // namespace
