// LISP as the programs written for other CAD programs use it, run from scripts: entity
// names and selection sets handed to commands, comparisons of any atoms, variables named
// by symbols, the drawing's dimension variables through a save and an open, errors of a
// loaded file, every kind of argument the listed functions take, and entity lists read,
// changed and selected as the common language gives them.

#include "E2eSession.h"

#include <QProcess>
#include <QRegularExpression>

using namespace e2etest;

namespace
{

class SharedLispPrograms : public ProgramRun
{
protected:
    // Each expression's value as prin1 writes it, an error as the text "error: MESSAGE",
    // from a batch run of the setup lines and then the expressions, on the drawing when
    // one is named. Empty when the run failed.
    std::vector<std::string> valuesOf(const QStringList& setup, const std::vector<QString>& expressions,
                                      const QString& drawing = QString(), const QStringList& finish = {})
    {
        const QString results = path(QStringLiteral("values.txt"));
        QFile::remove(results);
        QStringList lines = {QStringLiteral("FILEDIA"), QStringLiteral("0")};
        lines << setup;
        lines << QStringLiteral("(defun value-of (r) (if (vl-catch-all-error-p r)"
                                " (strcat \"error: \" (vl-catch-all-error-message r)) r))")
              << QStringLiteral("(setq out (open \"%1\" \"w\"))").arg(results);
        for (const QString& expression : expressions)
            lines << QStringLiteral("(progn (prin1 (value-of (vl-catch-all-apply '(lambda () %1) nil)) out)"
                                    " (princ \"\\n\" out))")
                         .arg(expression);
        lines << QStringLiteral("(close out)") << finish << QStringLiteral("QUIT") << QStringLiteral("Y");
        writeScript(QStringLiteral("values.scr"), lines);
        QStringList arguments = {QStringLiteral("-b"), path(QStringLiteral("values.scr"))};
        if (!drawing.isEmpty())
            arguments << drawing;
        const bool succeeded = run(arguments);
        if (succeeded != (m_exitCode == 0) || m_process.exitCode() != m_exitCode)
        {
            ADD_FAILURE() << output();
            return {};
        }
        QFile written(results);
        if (!written.open(QIODevice::ReadOnly))
            return {};
        std::vector<std::string> values;
        for (const QString& line : QString::fromUtf8(written.readAll()).split(QLatin1Char('\n')))
            values.push_back(line.toStdString());
        values.pop_back();
        return values;
    }

    using Cases = std::vector<std::pair<QString, std::string>>;

    // Runs the cases' expressions after setup and compares each value.
    void expectValues(const QStringList& setup, const Cases& cases, const QString& drawing = QString(),
                      const QStringList& finish = {})
    {
        std::vector<QString> expressions;
        for (const auto& c : cases)
            expressions.push_back(c.first);
        const std::vector<std::string> values = valuesOf(setup, expressions, drawing, finish);
        ASSERT_EQ(values.size(), cases.size());
        for (std::size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(values[i], cases[i].second) << cases[i].first.toStdString();
    }

    // The code the runs are to end with: 1 where a line of the script fails.
    int m_exitCode = 0;
};

TEST_F(SharedLispPrograms, CommandsTakeEntityNamesAndSelectionSets)
{
    const QString saved = path(QStringLiteral("handed.dxf"));
    writeScript(QStringLiteral("handed.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("CIRCLE"), QStringLiteral("0,0"),
                 QStringLiteral("1"), QStringLiteral("LINE"), QStringLiteral("10,0"), QStringLiteral("12,0"),
                 QString(),
                 // The last entity at a selection prompt, then a set of one and the
                 // set of every circle, in command and command-s alike (ERASE by its own
                 // name: its global name here is DELETE).
                 QStringLiteral("(command \"_MOVE\" (entlast) \"\" \"0,0\" \"5,5\")"),
                 QStringLiteral("CIRCLE"), QStringLiteral("20,20"), QStringLiteral("2"),
                 QStringLiteral("(command \"ERASE\" (ssadd (entlast)) \"\")"),
                 QStringLiteral("(command-s \"_COPY\" (ssget \"X\" '((0 . \"CIRCLE\"))) \"\" \"0,0\" \"0,10\")"),
                 // Mixed with typed answers at the same prompt.
                 QStringLiteral("(command \"_MOVE\" (entlast) \"L\" \"\" \"0,0\" \"1,0\")"),
                 // What entsel gives, the entity and its pick point, picks the entity.
                 QStringLiteral("CIRCLE"), QStringLiteral("30,30"), QStringLiteral("1"),
                 QStringLiteral("(command \"ERASE\" (list (entlast) '(31.0 30.0 0.0)) \"\")"),
                 // An entity name answers the entity pick of TEXTEDIT.
                 QStringLiteral("TEXT"), QStringLiteral("0,-5"), QStringLiteral("1"), QStringLiteral("0"),
                 QStringLiteral("Hello"), QStringLiteral("(command \"_TEXTEDIT\" (entlast) \"Bye\")"),
                 QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("handed.scr"))})) << output();
    Reader reader;
    expectShapes(reader.shapes(saved), {{"circle", {0, 0, 1}},
                                        {"line", {15, 5, 17, 5}},
                                        {"circle", {1, 10, 1}},
                                        {"text:Bye", {0, -5, 1}}});
}

TEST_F(SharedLispPrograms, AnErrorThatEndsALoadIsOnStandardError)
{
    const QString program = path(QStringLiteral("halts.lsp"));
    writeScript(QStringLiteral("halts.lsp"),
                {QStringLiteral("(setq before 1)"),
                 QStringLiteral("(setq caught (vl-catch-all-apply 'nosuchfunction (list \"x\")))"),
                 QStringLiteral("(setq after-catch 2)"), QStringLiteral("(undefinedhere 1)"),
                 QStringLiteral("(setq never 3)")});
    // The caught error lets the file go on; the one that is not ends it, and a batch run
    // says so on standard error while the script goes on (a LISP error does not stop it),
    // then ends with code 1.
    m_exitCode = 1;
    expectValues({QStringLiteral("(load \"%1\")").arg(program)},
                 {{QStringLiteral("(list before after-catch never)"), "(1 2 nil)"},
                  {QStringLiteral("(vl-catch-all-error-message caught)"),
                   "\"no function definition: NOSUCHFUNCTION\""}});
    EXPECT_NE(output().find("; error: no function definition: UNDEFINEDHERE"), std::string::npos)
        << output();
}

TEST_F(SharedLispPrograms, DimensionVariablesAnswerWithinTheirRangesAndSurviveTheDrawing)
{
    const QString saved = path(QStringLiteral("dimensions.dxf"));
    expectValues(
        {},
        {
            {QStringLiteral("(getvar \"DIMZIN\")"), "0"},
            {QStringLiteral("(setvar \"DIMZIN\" 8)"), "8"},
            {QStringLiteral("(setvar 'dimdec 2)"), "2"},
            {QStringLiteral("(setvar \"DIMTXT\" 0.25)"), "0.25"},
            {QStringLiteral("(setvar \"DIMDSEP\" \",\")"), "\",\""},
            {QStringLiteral("(setvar \"DIMBLK\" \"_DOT\")"), "\"_DOT\""},
            {QStringLiteral("(setvar \"DIMCLRD\" 1)"), "1"},
            {QStringLiteral("(setvar \"DIMLWD\" 25)"), "25"},
            {QStringLiteral("(setvar \"DIMTOL\" 1)"), "1"},
            {QStringLiteral("(setvar \"DIMPOST\" \"<> mm\")"), "\"<> mm\""},
            {QStringLiteral("(setvar \"DIMJOGANG\" (/ pi 4))"), "0.785398"},
            // Values outside a variable's range, or of no use to it, are refused.
            {QStringLiteral("(setvar \"DIMZIN\" 16)"), "\"error: variable setting rejected: \\\"DIMZIN\\\" 16\""},
            {QStringLiteral("(setvar \"DIMDEC\" 9)"), "\"error: variable setting rejected: \\\"DIMDEC\\\" 9\""},
            {QStringLiteral("(setvar \"DIMTXT\" 0.0)"), "\"error: variable setting rejected: \\\"DIMTXT\\\" 0.0\""},
            {QStringLiteral("(setvar \"DIMCLRD\" 300)"), "\"error: variable setting rejected: \\\"DIMCLRD\\\" 300\""},
            {QStringLiteral("(setvar \"DIMLWD\" 17)"), "\"error: variable setting rejected: \\\"DIMLWD\\\" 17\""},
            {QStringLiteral("(setvar \"DIMTOL\" 2)"), "\"error: variable setting rejected: \\\"DIMTOL\\\" 2\""},
            {QStringLiteral("(setvar \"DIMDSEP\" \"..\")"), "\"error: variable setting rejected: \\\"DIMDSEP\\\" \\\"..\\\"\""},
            {QStringLiteral("(setvar \"DIMTXSTY\" \"NoSuchStyle\")"),
             "\"error: variable setting rejected: \\\"DIMTXSTY\\\" \\\"NoSuchStyle\\\"\""},
            {QStringLiteral("(getvar \"DIMZIN\")"), "8"},
            // rtos follows DIMZIN: trailing zeros go with 8, zero inches with its low bits 0.
            {QStringLiteral("(rtos 2.5 2 4)"), "\"2.5\""},
            {QStringLiteral("(rtos 24.0 4 2)"), "\"2'\""},
            {QStringLiteral("(rtos 6.0 4 2)"), "\"6\\\"\""},
            {QStringLiteral("(progn (setvar \"DIMZIN\" 1) (rtos 6.0 4 2))"), "\"0'-6\\\"\""},
            {QStringLiteral("(progn (setvar \"DIMZIN\" 3) (rtos 24.0 4 2))"), "\"2'-0\\\"\""},
            {QStringLiteral("(progn (setvar \"DIMZIN\" 12) (rtos 0.5 2 3))"), "\".5\""},
            // angtos follows it too, in its decimal forms; the unit letter stays.
            {QStringLiteral("(angtos (/ pi 2) 0 6)"), "\"90\""},
            {QStringLiteral("(angtos pi 2 4)"), "\"200g\""},
            {QStringLiteral("(angtos (/ pi 4) 3 6)"), "\".785398r\""},
            {QStringLiteral("(angtos (/ pi 2) 1 4)"), "\"90d0'0\\\"\""},
            {QStringLiteral("(progn (setvar \"DIMZIN\" 0) (angtos (/ pi 2) 0 3))"), "\"90.000\""},
            {QStringLiteral("(setvar \"DIMZIN\" 12)"), "12"},
            {QStringLiteral("(progn (command \"_SAVEAS\" \"%1\") (getvar \"DIMZIN\"))").arg(saved), "12"},
        });

    // Opened again, the drawing has them all.
    expectValues({},
                 {
                     {QStringLiteral("(getvar \"DIMZIN\")"), "12"},
                     {QStringLiteral("(getvar \"DIMDEC\")"), "2"},
                     {QStringLiteral("(getvar \"DIMTXT\")"), "0.25"},
                     {QStringLiteral("(getvar \"DIMDSEP\")"), "\",\""},
                     {QStringLiteral("(getvar \"DIMBLK\")"), "\"_DOT\""},
                     {QStringLiteral("(getvar \"DIMCLRD\")"), "1"},
                     {QStringLiteral("(getvar \"DIMLWD\")"), "25"},
                     {QStringLiteral("(getvar \"DIMTOL\")"), "1"},
                     {QStringLiteral("(getvar \"DIMPOST\")"), "\"<> mm\""},
                 },
                 saved);
}

TEST_F(SharedLispPrograms, ArgumentsOfEveryKindAsTheLanguageTakesThem)
{
    // A circle, a line and a light polyline (e), all three in ss.
    const QStringList setup = {QStringLiteral("CIRCLE"), QStringLiteral("0,0"), QStringLiteral("1"),
                               QStringLiteral("LINE"), QStringLiteral("10,0"), QStringLiteral("12,0"), QString(),
                               QStringLiteral("PLINE"), QStringLiteral("0,0"), QStringLiteral("5,0"),
                               QStringLiteral("5,5"), QString(), QStringLiteral("(setq e (entlast) ss (ssget \"X\"))")};
    expectValues(
        setup,
        {
            // A symbol or a string.
            {QStringLiteral("(getvar 'clayer)"), "\"0\""},
            {QStringLiteral("(getvar \"clayer\")"), "\"0\""},
            {QStringLiteral("(setvar 'cmdecho 0)"), "0"},
            {QStringLiteral("(getvar 1)"), "\"error: bad argument type: (or stringp symbolp): 1\""},
            {QStringLiteral("(menugroup \"vireoqt\")"), "\"VIREOQT\""},
            {QStringLiteral("(menugroup \"NoSuchGroup\")"), "nil"},
            {QStringLiteral("(menucmd \"m=$(+,1,2)\")"), "\"3\""},
            {QStringLiteral("(menucmd \"M=$(+,1,2)\")"), "\"3\""},
            // Atoms of every kind compared.
            {QStringLiteral("(list (= nil nil) (/= nil nil) (= 'a 'a) (= 'a 'b) (= 1 1.0) (= \"a\" \"a\") (= 1 \"1\"))"),
             "(T nil T nil T T nil)"},
            {QStringLiteral("(list (= e (entlast)) (= ss ss) (/= e (ssname ss 0)) (= e 1))"), "(T T T nil)"},
            {QStringLiteral("(progn (setq x '(1 2) n 0) (while (/= x nil) (setq x (cdr x) n (1+ n))) n)"), "2"},
            // An integer or a real.
            {QStringLiteral("(rtos 2 2 2)"), "\"2.00\""},
            {QStringLiteral("(polar '(0 0) 0 1)"), "(1.0 0.0)"},
            {QStringLiteral("(distance '(0 0) '(3 4))"), "5.0"},
            {QStringLiteral("(list (expt 2 3) (expt 2 3.0) (sqrt 4) (max 1 2.0) (fix 2.7) (float 2) (rem 7 2.0))"),
             "(8 8.0 2.0 2.0 2 2.0 1.0)"},
            {QStringLiteral("(type (ssname ss 0.0))"), "ENAME"},
            {QStringLiteral("(ssname ss -1)"), "nil"},
            {QStringLiteral("(itoa 2.5)"), "\"error: bad argument type: fixnump: 2.5\""},
            // Nil.
            {QStringLiteral("(list (length nil) (apply '+ nil) (mapcar '1+ nil) (strcat) (assoc 1 nil) (vl-sort nil '<))"),
             "(0 0 nil \"\" nil nil)"},
            {QStringLiteral("(entget nil)"), "\"error: bad argument type: lentityp: nil\""},
            {QStringLiteral("(sslength nil)"), "\"error: bad argument type: lselsetp: nil\""},
            {QStringLiteral("(ssname nil 0)"), "\"error: bad argument type: lselsetp: nil\""},
            {QStringLiteral("(tblsearch \"LAYER\" nil)"), "\"error: bad argument type: stringp: nil\""},
            // An entity name or a selection set.
            {QStringLiteral("(list (type e) (type ss) (sslength ss) (sslength (ssadd e)) (sslength (ssadd)))"),
             "(ENAME PICKSET 3 1 0)"},
            {QStringLiteral("(list (eq (ssname ss 0) (ssname ss 0)) (eq (ssmemb e ss) e))"), "(T T)"},
            {QStringLiteral("(trans '(1 2 0) e 0)"), "(1.0 2.0 0.0)"},
            {QStringLiteral("(list (length (boundingbox e)) (length (boundingbox ss)))"), "(2 2)"},
            {QStringLiteral("(wcmatch (vl-catch-all-error-message (vl-catch-all-apply 'sslength (list e)))"
                            " \"bad argument type: lselsetp: <Entity name: *>\")"),
             "T"},
            {QStringLiteral("(wcmatch (vl-catch-all-error-message (vl-catch-all-apply 'entget (list ss)))"
                            " \"bad argument type: lentityp: <Selection set: *>\")"),
             "T"},
            // A light polyline's vertices are 2D points, ready for polar and distance.
            {QStringLiteral("(cdr (assoc 10 (entget e)))"), "(0.0 0.0)"},
            {QStringLiteral("(distance (cdr (assoc 10 (entget e))) (polar (cdr (assoc 10 (entget e))) 0 5))"), "5.0"},
            // Layer 0 as every layer record is.
            {QStringLiteral("(mapcar '(lambda (c) (cdr (assoc c (entget (tblobjname \"LAYER\" \"0\"))))) '(70 62 6))"),
             "(0 7 \"Continuous\")"},
            {QStringLiteral("(mapcar '(lambda (c) (cdr (assoc c (tblsearch \"LAYER\" \"0\")))) '(70 62 6))"),
             "(0 7 \"Continuous\")"},
        });
}

// Each entity of a saved DXF file's entities section: its type and the values of its
// colour groups (62), in file order.
std::vector<std::string> colourGroupsOf(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    std::vector<std::string> found;
    bool inEntities = false;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
    {
        const int code = lines[i].trimmed().toInt();
        const QString value = lines[i + 1].trimmed();
        if (code == 2 && (value == QLatin1String("ENTITIES")))
            inEntities = true;
        else if (code == 0 && value == QLatin1String("ENDSEC"))
            inEntities = false;
        else if (inEntities && code == 0)
            found.push_back(value.toStdString());
        else if (inEntities && code == 62 && !found.empty())
            found.back() += " " + value.toStdString();
    }
    return found;
}

TEST_F(SharedLispPrograms, EntityListsAsTheCommonLispGivesThem)
{
    // A circle, a light polyline, a line and a text, all by layer, and a line on each of an
    // off, a frozen and a locked layer.
    const QString saved = path(QStringLiteral("lists.dxf"));
    const QString layer = QStringLiteral("(entmake '((0 . \"LAYER\") (100 . \"AcDbSymbolTableRecord\") "
                                         "(100 . \"AcDbLayerTableRecord\") (2 . \"%1\") (70 . %2) (62 . %3) "
                                         "(6 . \"Continuous\")))");
    const QString lineOn = QStringLiteral("(entmake '((0 . \"LINE\") (8 . \"%1\") (10 20.0 0.0 0.0) (11 21.0 1.0 0.0)))");
    const QStringList setup = {
        layer.arg(QStringLiteral("OFFL"), QStringLiteral("0"), QStringLiteral("-7")),
        layer.arg(QStringLiteral("FRZ"), QStringLiteral("1"), QStringLiteral("7")),
        layer.arg(QStringLiteral("LCK"), QStringLiteral("4"), QStringLiteral("7")),
        QStringLiteral("CIRCLE"), QStringLiteral("0,0"), QStringLiteral("1"),
        QStringLiteral("(setq c (entlast))"),
        QStringLiteral("PLINE"), QStringLiteral("0,0"), QStringLiteral("5,0"), QStringLiteral("5,5"), QString(),
        QStringLiteral("(setq p (entlast))"),
        QStringLiteral("LINE"), QStringLiteral("10,0"), QStringLiteral("12,0"), QString(),
        QStringLiteral("(setq l (entlast))"),
        QStringLiteral("(command \"TEXT\" \"0,5\" \"1\" \"0\" \"note\")"),
        QStringLiteral("(setq t1 (entlast) all (list c p l t1))"),
        lineOn.arg(QStringLiteral("OFFL")), lineOn.arg(QStringLiteral("FRZ")), lineOn.arg(QStringLiteral("LCK")),
        QStringLiteral("(defun groups (e code) (length (vl-remove-if-not '(lambda (g) (= (car g) code)) (entget e))))"),
    };
    expectValues(
        setup,
        {
            // eq of equal strings, as programs test an entity's type.
            {QStringLiteral("(list (eq \"TEXT\" \"TEXT\") (eq (cdr (assoc 0 (entget t1))) \"TEXT\") "
                            "(eq \"INSERT\" (cdr (assoc 0 (entget c)))) (eq 1 1.0) (eq '(1) '(1)))"),
             "(T T nil nil nil)"},
            // The common groups at their defaults are left out; those always given stay.
            {QStringLiteral("(mapcar '(lambda (e) (mapcar '(lambda (g) (assoc g (entget e))) '(6 62 370 48 60))) all)"),
             "((nil nil nil nil nil) (nil nil nil nil nil) (nil nil nil nil nil) (nil nil nil nil nil))"},
            {QStringLiteral("(list (assoc 8 (entget c)) (assoc 210 (entget c)) (assoc 40 (entget c)))"),
             "((8 . \"0\") (210 0.0 0.0 1.0) (40 . 1.0))"},
            {QStringLiteral("(ssget \"X\" '((62 . 4)))"), "nil"},
            // A colour appended to the list read is the entity's, once, for every kind.
            {QStringLiteral("(mapcar '(lambda (e) (entmod (append (entget e) '((62 . 4)))) "
                            "(list (cdr (assoc 62 (entget e))) (groups e 62))) all)"),
             "((4 1) (4 1) (4 1) (4 1))"},
            {QStringLiteral("(sslength (ssget \"X\" '((62 . 4))))"), "4"},
            // Given twice, the later wins.
            {QStringLiteral("(mapcar '(lambda (e) (entmod (append (entget e) '((62 . 1) (62 . 3)))) "
                            "(list (cdr (assoc 62 (entget e))) (groups e 62))) (list c p))"),
             "((3 1) (3 1))"},
            {QStringLiteral("(progn (entmod (append (entget c) '((40 . 2.0) (40 . 2.5)))) "
                            "(list (cdr (assoc 40 (entget c))) (groups c 40)))"),
             "(2.5 1)"},
            {QStringLiteral("(progn (entmod (append (entget l) '((8 . \"OFFL\") (8 . \"0\")))) (cdr (assoc 8 (entget l))))"),
             "\"0\""},
            // Back to by layer, the group is gone again; an own line type is there.
            {QStringLiteral("(progn (entmod (subst '(62 . 256) (assoc 62 (entget l)) (entget l))) (assoc 62 (entget l)))"),
             "nil"},
            {QStringLiteral("(progn (entmod (append (entget l) '((6 . \"Continuous\")))) (cdr (assoc 6 (entget l))))"),
             "\"Continuous\""},
            {QStringLiteral("(progn (entmod (append (entget p) '((370 . 50)))) (list (cdr (assoc 370 (entget p))) (groups p 370)))"),
             "(50 1)"},
            // "X" is the whole drawing: off, frozen and locked layers too.
            {QStringLiteral("(sslength (ssget \"X\" '((8 . \"OFFL,FRZ,LCK\"))))"), "3"},
            {QStringLiteral("(sslength (ssget \"X\"))"), "7"},
            {QStringLiteral("(sslength (ssget \"X\" '((0 . \"LINE\") (8 . \"OFFL\"))))"), "1"},
            // A 2D and a 3D line meet in the XY plane.
            {QStringLiteral("(inters '(0.0 0.0) '(10.0 0.0) '(5 -5 1) '(5 5 2))"), "(5.0 0.0)"},
        },
        QString(), {QStringLiteral("_SAVEAS"), saved});
    // The file holds what the lists say, one colour group each.
    EXPECT_EQ(colourGroupsOf(saved), (std::vector<std::string>{"CIRCLE 3", "LWPOLYLINE 3", "LINE 256", "TEXT 4",
                                                               "LINE 256", "LINE 256", "LINE 256"}));
}

// What ezdxf, an independent DXF reader, finds in each layout of the drawing and in
// the block named: "Model: LINE CIRCLE|Layout1: TEXT|BK: LINE CIRCLE".
std::string layoutContentsOf(const QString& fileName, const QString& block)
{
    QProcess reader;
    reader.start(
        QStringLiteral(TQ_PYTHON3),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, ezdxf\n"
                        "doc = ezdxf.readfile(sys.argv[1])\n"
                        "parts = [n + ': ' + ' '.join(e.dxftype() for e in doc.layouts.get(n)"
                        " if e.dxftype() != 'VIEWPORT') for n in doc.layouts.names_in_taborder()]\n"
                        "if sys.argv[2] in doc.blocks:\n"
                        "    parts.append(sys.argv[2] + ': ' + ' '.join(e.dxftype() for e in "
                        "doc.blocks[sys.argv[2]]))\n"
                        "print('|'.join(parts))\n"),
         fileName, block});
    if (!reader.waitForFinished(120000) || reader.exitCode() != 0)
        return "ezdxf failed: " + reader.readAllStandardError().toStdString();
    return reader.readAllStandardOutput().trimmed().toStdString();
}

// A title-block updater run from Model: the entities it makes go to the space their
// lists name, every list says where its entity is, and the "X" selection and the
// entity walk cover model space and every layout; entlast is the entity made last,
// wherever it went. Window selections and commands still work in the current space.
TEST_F(SharedLispPrograms, PaperSpaceEntitiesAreMadeFoundAndWalkedFromAnyLayout)
{
    const QString saved = path(QStringLiteral("spaces.dxf"));
    const QStringList setup = {
        QStringLiteral("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 10.0 0.0 0.0)))"),
        QStringLiteral("(setq ml (entlast))"),
        QStringLiteral("(entmake '((0 . \"CIRCLE\") (10 5.0 5.0 0.0) (40 . 1.0)))"),
        QStringLiteral("(entmake '((0 . \"LINE\") (67 . 1) (410 . \"Layout1\") (10 0.0 0.0 0.0) "
                       "(11 5.0 5.0 0.0)))"),
        QStringLiteral("(setq pl (entlast))"),
        QStringLiteral(
            "(entmake '((0 . \"TEXT\") (67 . 1) (10 1.0 1.0 0.0) (40 . 1.0) (1 . \"TITLE\")))"),
        QStringLiteral("(defun types (e / r) (while e (setq r (cons (cdr (assoc 0 (entget e))) r) "
                       "e (entnext e))) (reverse r))"),
        QStringLiteral("(defun spaces (e) (mapcar '(lambda (g) (assoc g (entget e))) '(67 410)))"),
        QStringLiteral("ZOOM"),
        QStringLiteral("E"),
    };
    expectValues(
        setup,
        {
            {QStringLiteral("(list (spaces ml) (spaces pl))"),
             "(((67 . 0) (410 . \"Model\")) ((67 . 1) (410 . \"Layout1\")))"},
            {QStringLiteral("(cdr (assoc 0 (entget (entlast))))"), "\"TEXT\""},
            {QStringLiteral("(spaces (entlast))"), "((67 . 1) (410 . \"Layout1\"))"},
            {QStringLiteral("(mapcar '(lambda (f) (if (setq s (ssget \"_X\" f)) (sslength s) 0)) "
                            "'(((67 . 0)) ((67 . 1)) ((410 . \"Layout1\")) ((410 . \"Model\")) ((0 "
                            ". \"LINE\"))))"),
             "(2 2 2 2 2)"},
            {QStringLiteral("(types (entnext))"), "(\"LINE\" \"CIRCLE\" \"LINE\" \"TEXT\")"},
            // A window over both lines from Model picks what Model shows.
            {QStringLiteral("(sslength (ssget \"_C\" '(-1.0 -1.0) '(11.0 11.0)))"), "2"},
            // From the layout: what is made there is entlast, and entmod changes it.
            {QStringLiteral("(setvar \"CTAB\" \"Layout1\")"), "\"Layout1\""},
            {QStringLiteral(
                 "(progn (entmake '((0 . \"CIRCLE\") (10 50.0 50.0 0.0) (40 . 2.0))) "
                 "(setq e (entget (entlast))) (entmod (subst '(40 . 7.0) (assoc 40 e) e)) "
                 "(list (cdr (assoc 0 (entget (entlast)))) (cdr (assoc 40 (entget (entlast)))) "
                 "(spaces (entlast))))"),
             "(\"CIRCLE\" 7.0 ((67 . 1) (410 . \"Layout1\")))"},
            {QStringLiteral("(cdr (assoc 40 (entget (ssname (ssget \"_X\" '((0 . \"CIRCLE\") (67 . "
                            "0))) 0))))"),
             "1.0"},
            {QStringLiteral("(progn (entmake '((0 . \"POINT\") (410 . \"Model\") (10 3.0 3.0 "
                            "0.0))) (spaces (entlast)))"),
             "((67 . 0) (410 . \"Model\"))"},
            // The layout made its viewport when it first became current.
            {QStringLiteral("(types (entnext))"),
             "(\"LINE\" \"CIRCLE\" \"POINT\" \"LINE\" \"TEXT\" \"VIEWPORT\" \"CIRCLE\")"},
            {QStringLiteral("(setvar \"CTAB\" \"Model\")"), "\"Model\""},
            // A command in Model given the whole drawing's lines leaves the layout's.
            {QStringLiteral("(progn (command \"_.ERASE\" (ssget \"_X\" '((0 . \"LINE\"))) \"\") "
                            "(spaces (ssname (ssget \"_X\" '((0 . \"LINE\"))) 0)))"),
             "((67 . 1) (410 . \"Layout1\"))"},
        },
        QString(), {QStringLiteral("_SAVEAS"), saved});
    EXPECT_EQ(layoutContentsOf(saved, QString()), "Model: CIRCLE POINT|Layout1: LINE TEXT CIRCLE");
}

// A block walker reads a definition from its BLOCK entity on: tblobjname names that
// entity, entnext goes through the definition's entities and ends after its last,
// in the drawing that made the block and in the file it was saved to.
TEST_F(SharedLispPrograms, BlockDefinitionsAreWalkedFromTheirBlockEntity)
{
    const QString saved = path(QStringLiteral("blocks.dxf"));
    const QStringList walker = {
        QStringLiteral("(defun walk (e / r) (while (setq e (entnext e)) (setq r (cons (cdr (assoc "
                       "0 (entget e))) r))) (reverse r))"),
    };
    QStringList setup = walker;
    setup << QStringLiteral("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))")
          << QStringLiteral("(entmake '((0 . \"BLOCK\") (2 . \"BK\") (70 . 0) (10 0.0 0.0 0.0)))")
          << QStringLiteral("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0)))")
          << QStringLiteral("(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0)))")
          << QStringLiteral("(entmake '((0 . \"ENDBLK\")))");
    const std::pair<QString, std::string> read[] = {
        {QStringLiteral("(walk (tblobjname \"BLOCK\" \"BK\"))"), "(\"LINE\" \"CIRCLE\")"},
        {QStringLiteral(
             "(cdr (assoc 0 (entget (entnext (cdr (assoc -2 (tblsearch \"BLOCK\" \"BK\")))))))"),
         "\"CIRCLE\""},
        {QStringLiteral("(mapcar '(lambda (g) (cdr (assoc g (entget (tblobjname \"BLOCK\" "
                        "\"BK\"))))) '(0 2 70 10))"),
         "(\"BLOCK\" \"BK\" 0 (0.0 0.0 0.0))"},
        {QStringLiteral("(walk nil)"), "(\"LINE\")"},
        {QStringLiteral(
             "(list (tblobjname \"BLOCK\" \"NONE\") (walk (tblobjname \"block\" \"bk\")))"),
         "(nil (\"LINE\" \"CIRCLE\"))"},
    };
    const Cases cases(std::begin(read), std::end(read));
    expectValues(setup, cases, QString(), {QStringLiteral("_SAVEAS"), saved});
    EXPECT_EQ(layoutContentsOf(saved, QStringLiteral("BK")),
              "Model: LINE|Layout1: |BK: LINE CIRCLE");
    // Opened from the file, the same.
    expectValues(walker, cases, saved);
}

// For each polyline of the file's entities: its count group and its number of vertices,
// in the order the file gives them ("90 before" when the count comes first).
std::vector<std::string> polylineCountsOf(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    std::vector<std::string> found;
    bool inPolyline = false;
    int vertices = 0;
    QString count;
    const auto finish = [&]()
    {
        if (inPolyline)
            found.push_back(count.toStdString() + " " + std::to_string(vertices));
    };
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
    {
        const int code = lines[i].trimmed().toInt();
        const QString value = lines[i + 1].trimmed();
        if (code == 0)
        {
            finish();
            inPolyline = value == QLatin1String("LWPOLYLINE");
            vertices = 0;
            count = QStringLiteral("none");
        }
        else if (inPolyline && code == 90)
            count = vertices == 0 ? value + QStringLiteral(" before") : value + QStringLiteral(" after");
        else if (inPolyline && code == 10)
            ++vertices;
    }
    return found;
}

TEST_F(SharedLispPrograms, ListsThatAddOrDropVerticesOrNameMissingStyles)
{
    // Polyline tools add a vertex by appending its group, or drop one by removing it,
    // and leave the count as it was; a text's style must be one the drawing has, as
    // for a line type.
    const QString saved = path(QStringLiteral("vertices.dxf"));
    const QStringList setup = {
        QStringLiteral("PLINE"), QStringLiteral("0,0"), QStringLiteral("5,0"), QStringLiteral("5,5"), QString(),
        QStringLiteral("(setq p (entlast))"),
        QStringLiteral("PLINE"), QStringLiteral("20,0"), QStringLiteral("25,0"), QStringLiteral("25,5"),
        QStringLiteral("20,5"), QString(),
        QStringLiteral("(setq q (entlast))"),
        QStringLiteral("(command \"TEXT\" \"0,10\" \"1\" \"0\" \"note\")"),
        QStringLiteral("(setq t1 (entlast))"),
        QStringLiteral("(defun vertices (e) (length (vl-remove-if-not '(lambda (g) (= (car g) 10)) (entget e))))"),
    };
    expectValues(
        setup,
        {
            {QStringLiteral("(progn (entmod (append (entget p) '((10 9.0 9.0)))) (list (cdr (assoc 90 (entget p))) (vertices p)))"),
             "(4 4)"},
            {QStringLiteral("(progn (entmod (vl-remove (assoc 10 (entget q)) (entget q))) (list (cdr (assoc 90 (entget q))) (vertices q)))"),
             "(3 3)"},
            {QStringLiteral("(progn (entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") "
                            "(70 . 0) (10 0.0 20.0) (10 1.0 21.0))) (cdr (assoc 90 (entget (entlast)))))"),
             "2"},
            {QStringLiteral("(vlax-curve-getDistAtParam p (vlax-curve-getEndParam p))"), "15.6569"},
            {QStringLiteral("(entmake '((0 . \"TEXT\") (7 . \"NOSTYLE\") (10 0 0 0) (40 . 1.0) (1 . \"x\")))"), "nil"},
            {QStringLiteral("(entmake '((0 . \"MTEXT\") (100 . \"AcDbEntity\") (100 . \"AcDbMText\") (7 . \"NOSTYLE\") "
                            "(10 0 0 0) (40 . 1.0) (1 . \"x\")))"),
             "nil"},
            {QStringLiteral("(list (entmod (subst '(7 . \"NOSTYLE\") (assoc 7 (entget t1)) (entget t1))) (cdr (assoc 7 (entget t1))))"),
             "(nil \"Standard\")"},
            {QStringLiteral("(cdr (assoc 7 (entmake '((0 . \"TEXT\") (7 . \"standard\") (10 0 0 0) (40 . 1.0) (1 . \"y\")))))"),
             "\"standard\""},
        },
        QString(), {QStringLiteral("_SAVEAS"), saved});
    EXPECT_EQ(polylineCountsOf(saved), (std::vector<std::string>{"4 before 4", "3 before 3", "2 before 2"}));
}

TEST_F(SharedLispPrograms, RenamedLayersAndBlocksKeepWhatNamesThem)
{
    // Layer tools rename a layer by changing the name in its list, or with tblren; the
    // entities on it, the current layer, the block references and the texts of a style
    // go along, a name taken already or layer "0" stays as it was.
    const QString saved = path(QStringLiteral("renamed.dxf"));
    const QStringList setup = {
        QStringLiteral("(entmake '((0 . \"LAYER\") (100 . \"AcDbSymbolTableRecord\") (100 . \"AcDbLayerTableRecord\") "
                       "(2 . \"WALLS\") (70 . 0) (62 . 1)))"),
        QStringLiteral("(entmake '((0 . \"BLOCK\") (2 . \"TB\") (70 . 0) (10 0.0 0.0 0.0)))"),
        QStringLiteral("(entmake '((0 . \"LINE\") (8 . \"WALLS\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))"),
        QStringLiteral("(entmake '((0 . \"ENDBLK\")))"),
        QStringLiteral("(entmake '((0 . \"INSERT\") (8 . \"WALLS\") (2 . \"TB\") (10 5.0 5.0 0.0)))"),
        QStringLiteral("(setq i (entlast))"),
        QStringLiteral("(entmake '((0 . \"CIRCLE\") (8 . \"WALLS\") (10 0.0 0.0 0.0) (40 . 1.0)))"),
        QStringLiteral("(setq c (entlast) l (tblobjname \"LAYER\" \"WALLS\") zero (tblobjname \"LAYER\" \"0\"))"),
        QStringLiteral("(setvar \"CLAYER\" \"WALLS\")"),
        QStringLiteral("(defun named (e n) (entmod (subst (cons 2 n) (assoc 2 (entget e)) (entget e))))"),
        QStringLiteral("(entmake '((0 . \"STYLE\") (100 . \"AcDbSymbolTableRecord\") "
                       "(100 . \"AcDbTextStyleTableRecord\") (2 . \"NOTES\") (70 . 0) (40 . 0.0) (41 . 1.0) (3 . \"txt\")))"),
        QStringLiteral("(entmake '((0 . \"TEXT\") (7 . \"NOTES\") (10 0 0 0) (40 . 1.0) (1 . \"x\")))"),
        QStringLiteral("(setq tx (entlast))"),
    };
    expectValues(
        setup,
        {
            {QStringLiteral("(progn (named l \"PARTITIONS\") (list (cdr (assoc 8 (entget c))) (getvar \"CLAYER\") "
                            "(sslength (ssget \"X\" '((8 . \"PARTITIONS\")))) (tblsearch \"LAYER\" \"WALLS\")))"),
             "(\"PARTITIONS\" \"PARTITIONS\" 3 nil)"},
            {QStringLiteral("(list (tblren \"LAYER\" \"PARTITIONS\" \"STUDS\") (cdr (assoc 8 (entget c))) (getvar \"CLAYER\"))"),
             "(T \"STUDS\" \"STUDS\")"},
            {QStringLiteral("(list (named l \"0\") (cdr (assoc 2 (entget l))) (cdr (assoc 8 (entget c))))"),
             "(nil \"STUDS\" \"STUDS\")"},
            {QStringLiteral("(list (named zero \"ZERO\") (tblren \"LAYER\" \"0\" \"ZERO\") (cdr (assoc 2 (entget zero))))"),
             "(nil nil \"0\")"},
            {QStringLiteral("(list (tblren \"BLOCK\" \"TB\" \"TITLE\") (cdr (assoc 2 (entget i))))"),
             "(T \"TITLE\")"},
            {QStringLiteral("(progn (named (tblobjname \"BLOCK\" \"TITLE\") \"FRAME\") (cdr (assoc 2 (entget i))))"),
             "\"FRAME\""},
            {QStringLiteral("(list (tblren \"STYLE\" \"NOTES\" \"LABELS\") (cdr (assoc 7 (entget tx))))"),
             "(T \"LABELS\")"},
            {QStringLiteral("(progn (named (tblobjname \"STYLE\" \"LABELS\") \"TAGS\") (cdr (assoc 7 (entget tx))))"),
             "\"TAGS\""},
        },
        QString(), {QStringLiteral("_SAVEAS"), saved});
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        lines << line.trimmed();
    for (const char* gone : {"WALLS", "PARTITIONS", "TB", "TITLE", "NOTES", "LABELS"})
        EXPECT_FALSE(lines.contains(QString::fromLatin1(gone))) << gone << " is still named in the file";
    EXPECT_TRUE(lines.contains(QStringLiteral("STUDS")));
    EXPECT_TRUE(lines.contains(QStringLiteral("FRAME")));
    EXPECT_TRUE(lines.contains(QStringLiteral("TAGS")));
}

TEST_F(SharedLispPrograms, FileNamePartsJoinBackIntoTheSameName)
{
    // Programs take a file name apart and put it together again to name the file they
    // write beside it, or test the extension; the name must come out the same.
    const QStringList setup = {
        QStringLiteral("(defun rejoin (f) (strcat (vl-filename-base f) (vl-filename-extension f)))"),
    };
    expectValues(setup, {
                            {QStringLiteral("(vl-filename-extension \"/plans/house.dwg\")"), "\".dwg\""},
                            {QStringLiteral("(vl-filename-extension \"/plans.v1/house\")"), "nil"},
                            {QStringLiteral("(= (strcase (vl-filename-extension \"c:\\\\p\\\\A.Dxf\")) \".DXF\")"), "T"},
                            {QStringLiteral("(rejoin \"/plans/house.rev2.dwg\")"), "\"house.rev2.dwg\""},
                            {QStringLiteral("(rejoin \"c:\\\\plans\\\\data.tar.gz\")"), "\"data.tar.gz\""},
                            {QStringLiteral("(vl-filename-base \"/plans/house.dwg\")"), "\"house\""},
                            {QStringLiteral("(vl-filename-directory \"/plans/house.dwg\")"), "\"/plans\""},
                            // A bare name has no folder: the program picks one for it.
                            {QStringLiteral("(vl-filename-directory \"house.csv\")"), "\"\""},
                        });
}

TEST_F(SharedLispPrograms, EveryVariableOfTheDrawingHeaderAnswers)
{
    // The header of a drawing the program saves names the variables a drawing carries;
    // each answers getvar (the handle seed is the file's own, no variable).
    const QString saved = path(QStringLiteral("header.dxf"));
    writeScript(QStringLiteral("header.scr"), {QStringLiteral("FILEDIA"), QStringLiteral("0"),
                                               QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("header.scr"))})) << output();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QString header = text.left(text.indexOf(QStringLiteral("ENDSEC")));
    std::vector<QString> expressions;
    std::vector<QString> names;
    static const QRegularExpression name(QStringLiteral("\\n\\s*9\\r?\\n\\$(\\w+)"));
    for (auto match = name.globalMatch(header); match.hasNext();)
    {
        const QString variable = match.next().captured(1);
        if (variable == QStringLiteral("HANDSEED"))
            continue;
        names.push_back(variable);
        expressions.push_back(QStringLiteral("(null (getvar \"%1\"))").arg(variable));
    }
    ASSERT_GT(names.size(), 200u);
    const std::vector<std::string> values = valuesOf({}, expressions);
    ASSERT_EQ(values.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(values[i], "nil") << names[i].toStdString() << " has no value";
}

} // namespace
