// Entity lists a LISP program hands to entmake in a batch run, sequences refused at
// their end among them: each refused call answers nil and leaves the drawing as it
// was, U after one undoes the change before it, and the saved drawing is read by
// ezdxf, an independent DXF reader, with nothing for its audit to find. What the
// program then reads back: the entity walk, the groups of its lists, the extents.

#include "E2eSession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace e2etest;

namespace
{

// Lists what ezdxf reads from the drawing: its audit's findings, the blocks (but the
// layouts') with their entities, and the model space's entities; an INSERT with its
// block, its attributes' texts and whether it says attributes follow.
const char* const kSequencesLister = R"(import json, sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
def entity(e):
    found = {"type": e.dxftype()}
    if e.dxftype() == "INSERT":
        found["block"] = e.dxf.name
        found["follow"] = int(e.dxf.get("attribs_follow", 0))
        found["attributes"] = [a.dxf.text for a in e.attribs]
    return found
print(json.dumps({
    "audit": [str(x.message) for x in auditor.errors] + [str(x.message) for x in auditor.fixes],
    "blocks": {b.name: [entity(e) for e in b] for b in doc.blocks
               if not b.name.startswith("*")},
    "model": [entity(e) for e in doc.modelspace()],
}))
)";

class LispEntitySequences : public ProgramRun
{
protected:
    // ezdxf's listing of the drawing; empty, with a failure added, when it cannot read it.
    QJsonObject readWithEzdxf(const QString& fileName)
    {
        writeScript(QStringLiteral("list.py"), {QString::fromUtf8(kSequencesLister)});
        QProcess reader;
        reader.start(QStringLiteral(TQ_PYTHON3), {path(QStringLiteral("list.py")), fileName});
        if (!reader.waitForStarted(30000) || !reader.waitForFinished(120000))
        {
            reader.kill();
            reader.waitForFinished();
            ADD_FAILURE() << "ezdxf (" TQ_PYTHON3 ", python3-ezdxf) did not read " << fileName.toStdString();
            return {};
        }
        const QByteArray out = reader.readAllStandardOutput();
        if (reader.exitCode() != 0)
        {
            ADD_FAILURE() << "ezdxf could not read " << fileName.toStdString() << ": "
                          << out.toStdString() << reader.readAllStandardError().toStdString();
            return {};
        }
        return QJsonDocument::fromJson(out).object();
    }
};

// One entmake call whose answer the output shows as ACCEPTED-tag or REFUSED-tag.
QString answered(const char* tag, const char* list)
{
    return QStringLiteral("(princ (if (entmake '%1) \"\\nACCEPTED-%2\" \"\\nREFUSED-%2\"))")
        .arg(QLatin1String(list), QLatin1String(tag));
}

TEST_F(LispEntitySequences, RefusedSequencesChangeNothingAndTheDrawingReadsElsewhere)
{
    const QString saved = path(QStringLiteral("sequences.dxf"));
    const QStringList script = {
        QStringLiteral("FILEDIA"),
        QStringLiteral("0"),
        QStringLiteral("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 10.0 0.0 0.0)))"),
        // Block B of two lines, then redefined with one line and an ENDBLK refused.
        QStringLiteral("(entmake '((0 . \"BLOCK\") (2 . \"B\") (10 0.0 0.0 0.0) (70 . 0)))"),
        QStringLiteral("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))"),
        QStringLiteral("(entmake '((0 . \"LINE\") (10 0.0 1.0 0.0) (11 1.0 1.0 0.0)))"),
        answered("B", "((0 . \"ENDBLK\"))"),
        QStringLiteral("(entmake '((0 . \"BLOCK\") (2 . \"B\") (10 0.0 0.0 0.0) (70 . 0)))"),
        QStringLiteral("(entmake '((0 . \"LINE\") (10 0.0 2.0 0.0) (11 1.0 2.0 0.0)))"),
        answered("B-AGAIN", "((0 . \"ENDBLK\") (62 . 300))"),
        // C with a BLOCK list refused at ENDBLK, D with a refused member.
        QStringLiteral("(entmake '((0 . \"BLOCK\") (2 . \"C\") (10 0.0 0.0 0.0) (70 . 0) (62 . 300)))"),
        QStringLiteral("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))"),
        answered("C", "((0 . \"ENDBLK\"))"),
        QStringLiteral("(entmake '((0 . \"BLOCK\") (2 . \"D\") (10 0.0 0.0 0.0) (70 . 0)))"),
        QStringLiteral("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0) (62 . 300)))"),
        answered("D", "((0 . \"ENDBLK\"))"),
        // A 2D polyline with a 3D polyline's vertex among its vertices.
        QStringLiteral("(entmake '((0 . \"POLYLINE\") (66 . 1) (70 . 0)))"),
        QStringLiteral("(entmake '((0 . \"VERTEX\") (10 0.0 0.0 0.0)))"),
        QStringLiteral("(entmake '((0 . \"VERTEX\") (70 . 32) (10 5.0 5.0 0.0)))"),
        QStringLiteral("(entmake '((0 . \"VERTEX\") (10 9.0 9.0 0.0)))"),
        answered("POLYLINE", "((0 . \"SEQEND\"))"),
        // An insert whose attribute is refused (nothing of it stays), then one whose
        // attribute is taken.
        QStringLiteral("(entmake '((0 . \"INSERT\") (2 . \"B\") (10 20.0 0.0 0.0) (66 . 1)))"),
        QStringLiteral("(entmake '((0 . \"ATTRIB\") (10 20.0 0.0 0.0) (40 . 1.0) (1 . \"bad\") "
                       "(2 . \"T\") (62 . 300)))"),
        answered("ATTRIB", "((0 . \"SEQEND\"))"),
        QStringLiteral("(entmake '((0 . \"INSERT\") (2 . \"B\") (10 30.0 0.0 0.0) (66 . 1)))"),
        QStringLiteral("(entmake '((0 . \"ATTRIB\") (10 30.0 0.0 0.0) (40 . 1.0) (1 . \"one\") "
                       "(2 . \"T\")))"),
        answered("SEQEND", "((0 . \"SEQEND\"))"),
        // Block H holds an insert with an attribute.
        QStringLiteral("(entmake '((0 . \"BLOCK\") (2 . \"H\") (10 0.0 0.0 0.0) (70 . 0)))"),
        QStringLiteral("(entmake '((0 . \"INSERT\") (2 . \"B\") (10 0.0 0.0 0.0) (66 . 1)))"),
        QStringLiteral("(entmake '((0 . \"ATTRIB\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"v\") "
                       "(2 . \"T\")))"),
        QStringLiteral("(entmake '((0 . \"SEQEND\")))"),
        answered("H", "((0 . \"ENDBLK\"))"),
        // An insert left without SEQEND: the next line ends it.
        QStringLiteral("(entmake '((0 . \"INSERT\") (2 . \"B\") (10 40.0 0.0 0.0) (66 . 1)))"),
        QStringLiteral("(entmake '((0 . \"LINE\") (10 0.0 5.0 0.0) (11 10.0 5.0 0.0)))"),
        // A refused line, then U: it undoes the line before, not the refusal.
        answered("LINE", "((0 . \"LINE\") (10 0.0 9.0 0.0) (11 10.0 9.0 0.0) (62 . 300))"),
        QStringLiteral("U"),
        QStringLiteral("_SAVEAS"),
        saved,
        QStringLiteral("QUIT"),
    };
    writeScript(QStringLiteral("sequences.scr"), script);
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("sequences.scr"))})) << output();
    ASSERT_TRUE(QFileInfo::exists(saved)) << output();
    const QString shown = QString::fromStdString(output());
    for (const char* tag : {"ACCEPTED-B", "REFUSED-B-AGAIN", "REFUSED-C", "REFUSED-D",
                            "REFUSED-POLYLINE", "REFUSED-ATTRIB", "ACCEPTED-SEQEND",
                            "ACCEPTED-H", "REFUSED-LINE"})
        EXPECT_TRUE(shown.contains(QLatin1String(tag))) << tag << "\n" << shown.toStdString();

    const QJsonObject listing = readWithEzdxf(saved);
    EXPECT_EQ(listing.value(QStringLiteral("audit")).toArray(), QJsonArray());
    const QJsonObject line{{QStringLiteral("type"), QStringLiteral("LINE")}};
    const auto insert = [](int follow, const QJsonArray& attributes)
    {
        return QJsonObject{{QStringLiteral("type"), QStringLiteral("INSERT")},
                           {QStringLiteral("block"), QStringLiteral("B")},
                           {QStringLiteral("follow"), follow},
                           {QStringLiteral("attributes"), attributes}};
    };
    const QJsonObject blocks = listing.value(QStringLiteral("blocks")).toObject();
    EXPECT_EQ(blocks.keys(), (QStringList{QStringLiteral("B"), QStringLiteral("H")}));
    EXPECT_EQ(blocks.value(QStringLiteral("B")).toArray(), (QJsonArray{line, line}));
    EXPECT_EQ(blocks.value(QStringLiteral("H")).toArray(),
              (QJsonArray{insert(1, QJsonArray{QStringLiteral("v")})}));
    EXPECT_EQ(listing.value(QStringLiteral("model")).toArray(),
              (QJsonArray{line, insert(1, QJsonArray{QStringLiteral("one")}), insert(0, {})}))
        << QJsonDocument(listing).toJson().toStdString();
}

// What a LISP program reads back from the drawing it makes, and from the same drawing
// saved and opened again: the walk through an INSERT's attributes and a POLYLINE's
// vertices, the groups of an INSERT made without them, a local named like the
// argument, the extents as entities come and go, a nested pick of a plain line.
TEST_F(LispEntitySequences, ProgramsReadBackTheWalkTheGroupsAndTheExtents)
{
    const QString saved = path(QStringLiteral("walked.dxf"));
    // One line of output per question: "\nTAG=" and the answer.
    const auto shows = [](const char* tag, const char* expression)
    {
        return QStringLiteral("(princ (strcat \"\\n%1=\" (vl-prin1-to-string %2)))")
            .arg(QLatin1String(tag), QLatin1String(expression));
    };
    const QString walk = QStringLiteral(
        "(setq e (entnext) r \"\")(while e (setq r (strcat r (cdr (assoc 0 (entget e))) \" \") e (entnext e)))");
    const char* extents = "(list (getvar \"EXTMIN\") (getvar \"EXTMAX\"))";
    const QStringList script = {
        QStringLiteral("FILEDIA"),
        QStringLiteral("0"),
        QStringLiteral("(entmake '((0 . \"BLOCK\") (2 . \"TAG\") (70 . 2) (10 0.0 0.0 0.0)))"),
        QStringLiteral("(entmake '((0 . \"ATTDEF\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"\") (3 . \"P\") "
                       "(2 . \"T1\") (70 . 0)))"),
        QStringLiteral("(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 2.0)))"),
        QStringLiteral("(entmake '((0 . \"ENDBLK\")))"),
        shows("EMPTY", "(getvar \"EXTMAX\")"),
        QStringLiteral("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 10.0 10.0 0.0)))"),
        shows("LINE", extents),
        QStringLiteral("(entmake '((0 . \"INSERT\") (2 . \"TAG\") (10 50.0 20.0 0.0) (66 . 1)))"),
        QStringLiteral("(setq ins (entlast))"),
        QStringLiteral("(entmake '((0 . \"ATTRIB\") (10 50.0 20.0 0.0) (40 . 1.0) (1 . \"A\") (2 . \"T1\")))"),
        QStringLiteral("(entmake '((0 . \"ATTRIB\") (10 50.0 21.0 0.0) (40 . 1.0) (1 . \"B\") (2 . \"T2\")))"),
        QStringLiteral("(entmake '((0 . \"SEQEND\")))"),
        QStringLiteral("(entmake '((0 . \"POLYLINE\") (66 . 1) (70 . 0) (10 0.0 0.0 0.0)))"),
        QStringLiteral("(entmake '((0 . \"VERTEX\") (10 0.0 -10.0 0.0)))"),
        QStringLiteral("(entmake '((0 . \"VERTEX\") (10 5.0 -10.0 0.0)))"),
        QStringLiteral("(entmake '((0 . \"SEQEND\")))"),
        shows("GROWN", extents),
        walk,
        shows("WALK", "r"),
        shows("GROUPS", "(mapcar '(lambda (g) (cdr (assoc g (entget ins)))) '(41 42 43 50 210))"),
        shows("TRANS", "(trans '(1.0 2.0 0.0) 0 (cdr (assoc 210 (entget ins))))"),
        QStringLiteral("(defun t1 (s / s) s)"),
        shows("LOCAL", "(t1 \"x\")"),
        QStringLiteral("(entdel ins)"),
        shows("ERASED", "(getvar \"EXTMAX\")"),
        QStringLiteral("(entdel ins)"),
        shows("RESTORED", "(getvar \"EXTMAX\")"),
        QStringLiteral("ZOOM"),
        QStringLiteral("E"),
        QStringLiteral("(setq picked (nentsel))"),
        QStringLiteral("5,5"),
        shows("PICK", "(list (length picked) (cdr (assoc 0 (entget (car picked)))) (cadr picked))"),
        QStringLiteral("(entmake '((0 . \"CIRCLE\") (10 100.0 0.0 0.0) (40 . 1.0)))"),
        shows("CIRCLE", "(getvar \"EXTMAX\")"),
        QStringLiteral("U"),
        shows("UNDONE", "(getvar \"EXTMAX\")"),
        QStringLiteral("_SAVEAS"),
        saved,
        QStringLiteral("QUIT"),
    };
    writeScript(QStringLiteral("walk.scr"), script);
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("walk.scr"))})) << output();
    const QString shown = QString::fromStdString(output());
    const char* const walked = "\"LINE INSERT ATTRIB ATTRIB SEQEND POLYLINE VERTEX VERTEX SEQEND \"";
    const std::pair<const char*, const char*> answers[] = {
        {"EMPTY", "(-1.0e+20 -1.0e+20 -1.0e+20)"},
        {"LINE", "((0.0 0.0 0.0) (10.0 10.0 0.0))"},
        {"GROWN", "((0.0 -10.0 0.0) (52.0 22.0 0.0))"},
        {"WALK", walked},
        {"GROUPS", "(1.0 1.0 1.0 0.0 (0.0 0.0 1.0))"},
        {"TRANS", "(1.0 2.0 0.0)"},
        {"LOCAL", "\"x\""},
        {"ERASED", "(10.0 10.0 0.0)"},
        {"RESTORED", "(52.0 22.0 0.0)"},
        {"PICK", "(2 \"LINE\" (5.0 5.0 0.0))"},
        {"CIRCLE", "(101.0 22.0 0.0)"},
        {"UNDONE", "(52.0 22.0 0.0)"},
    };
    for (const auto& [tag, answer] : answers)
        EXPECT_TRUE(shown.contains(QStringLiteral("\n%1=%2\n").arg(QLatin1String(tag), QLatin1String(answer))))
            << tag << " should be " << answer << "\n" << shown.toStdString();

    // Opened again: the same walk, and the extents the file keeps.
    writeScript(QStringLiteral("again.scr"), {walk, shows("WALK", "r"), shows("KEPT", extents)});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("again.scr")), saved})) << output();
    const QString again = QString::fromStdString(output());
    EXPECT_TRUE(again.contains(QStringLiteral("\nWALK=%1\n").arg(QLatin1String(walked)))) << again.toStdString();
    EXPECT_TRUE(again.contains(QStringLiteral("\nKEPT=((0.0 -10.0 0.0) (52.0 22.0 0.0))\n")))
        << again.toStdString();
}

// The angles a program reads from entities that commands made and a file held, and
// those it gives to entmake and entmod, are radians; the saved drawing holds degrees
// where a drawing file does, as ezdxf reads them.
TEST_F(LispEntitySequences, ProgramsGiveAndReadAnglesInRadians)
{
    const QString saved = path(QStringLiteral("angles.dxf"));
    const auto shows = [](const char* tag, const char* expression)
    {
        return QStringLiteral("(princ (strcat \"\\n%1=\" (vl-prin1-to-string %2)))")
            .arg(QLatin1String(tag), QLatin1String(expression));
    };
    const QStringList script = {
        QStringLiteral("FILEDIA"),
        QStringLiteral("0"),
        QStringLiteral("(command \"_TEXT\" '(0 0) 2 45 \"A\")"),
        shows("TEXT", "(cdr (assoc 50 (entget (entlast))))"),
        QStringLiteral("(command \"_ARC\" '(10 0) '(0 10) '(-10 0))"),
        shows("ARC", "(mapcar '(lambda (g) (cdr (assoc g (entget (entlast))))) '(50 51))"),
        QStringLiteral("(entmake (list '(0 . \"TEXT\") '(10 5 5 0) '(40 . 2.0) '(1 . \"B\") (cons 50 (/ pi 4))))"),
        QStringLiteral("(entmake (list '(0 . \"ARC\") '(10 0 0 0) '(40 . 5.0) '(50 . 0.0) (cons 51 (/ pi 2))))"),
        QStringLiteral("(entmake (list '(0 . \"ARC\") '(10 0 0 0) '(40 . 6.0) '(50 . 0.0) '(51 . 1.0)))"),
        QStringLiteral("(setq e (entget (entlast)))"),
        QStringLiteral("(entmod (subst (cons 51 pi) (assoc 51 e) e))"),
        QStringLiteral("(entmake (list '(0 . \"MTEXT\") '(100 . \"AcDbEntity\") '(100 . \"AcDbMText\") "
                       "'(10 5 5 0) '(40 . 2.0) '(1 . \"M\") (cons 50 (/ pi 2))))"),
        QStringLiteral("_SAVEAS"),
        saved,
        QStringLiteral("QUIT"),
    };
    writeScript(QStringLiteral("angles.scr"), script);
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("angles.scr"))})) << output();
    const QString shown = QString::fromStdString(output());
    EXPECT_TRUE(shown.contains(QStringLiteral("\nTEXT=0.785398\n"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\nARC=(0.0 3.14159)\n"))) << shown.toStdString();

    writeScript(QStringLiteral("angles.py"),
                {QStringLiteral("import json, sys, ezdxf"),
                 QStringLiteral("doc = ezdxf.readfile(sys.argv[1])"),
                 QStringLiteral("names = ('rotation', 'start_angle', 'end_angle')"),
                 QStringLiteral("print(json.dumps([[e.dxftype()] + [round(e.dxf.get(n), 6) for n in names"
                                " if e.dxf.is_supported(n)] for e in doc.modelspace()]))")});
    QProcess reader;
    reader.start(QStringLiteral(TQ_PYTHON3), {path(QStringLiteral("angles.py")), saved});
    ASSERT_TRUE(reader.waitForFinished(120000));
    const QByteArray listing = reader.readAllStandardOutput();
    ASSERT_EQ(reader.exitCode(), 0) << listing.toStdString() << reader.readAllStandardError().toStdString();
    const QJsonArray expected = {
        QJsonArray{QStringLiteral("TEXT"), 45.0},
        QJsonArray{QStringLiteral("ARC"), 0.0, 180.0},
        QJsonArray{QStringLiteral("TEXT"), 45.0},
        QJsonArray{QStringLiteral("ARC"), 0.0, 90.0},
        QJsonArray{QStringLiteral("ARC"), 0.0, 180.0},
        QJsonArray{QStringLiteral("MTEXT"), 1.570796},
    };
    EXPECT_EQ(QJsonDocument::fromJson(listing).array(), expected) << listing.toStdString();

    // Read from the file again, the lists carry the same radians.
    writeScript(QStringLiteral("again.scr"),
                {QStringLiteral("(setq e (entnext) r nil)"),
                 QStringLiteral("(while e (setq r (cons (mapcar '(lambda (g) (cdr (assoc g (entget e)))) "
                                "'(50 51)) r) e (entnext e)))"),
                 shows("READ", "(reverse r)")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("again.scr")), saved})) << output();
    const QString again = QString::fromStdString(output());
    EXPECT_TRUE(again.contains(QStringLiteral(
        "\nREAD=((0.785398 0.0) (0.0 3.14159) (0.785398 0.0) (0.0 1.5708) (0.0 3.14159) (1.5708 nil))\n")))
        << again.toStdString();
}

// A layer tool's reading of layers that -LAYER made and froze, and the layer of
// entities made and changed by lists that name none, in the program and in the file.
TEST_F(LispEntitySequences, LayerListsAndEntityLayersAreAlwaysThere)
{
    const QString saved = path(QStringLiteral("layers.dxf"));
    const auto shows = [](const char* tag, const char* expression)
    {
        return QStringLiteral("(princ (strcat \"\\n%1=\" (vl-prin1-to-string %2)))")
            .arg(QLatin1String(tag), QLatin1String(expression));
    };
    const char* layerGroups =
        "(mapcar '(lambda (g) (assoc g (entget (tblobjname \"LAYER\" \"MUROS\")))) '(70 62 6))";
    const QStringList script = {
        QStringLiteral("FILEDIA"),
        QStringLiteral("0"),
        QStringLiteral("(command \"_.-LAYER\" \"_N\" \"MUROS\" \"\")"),
        shows("MADE", layerGroups),
        QStringLiteral("(command \"_.-LAYER\" \"_F\" \"MUROS\" \"\")"),
        shows("FROZEN", layerGroups),
        QStringLiteral("(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") "
                       "(90 . 2) (70 . 0) (10 0.0 0.0) (10 4.0 3.0)))"),
        shows("POLYLINE", "(assoc 8 (entget (entlast)))"),
        QStringLiteral("(setq e (entget (entlast)))"),
        QStringLiteral("(entmod (vl-remove (assoc 8 e) e))"),
        shows("CHANGED", "(assoc 8 (entget (entlast)))"),
        QStringLiteral("_SAVEAS"),
        saved,
        QStringLiteral("QUIT"),
    };
    writeScript(QStringLiteral("layers.scr"), script);
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("layers.scr"))})) << output();
    const QString shown = QString::fromStdString(output());
    for (const char* answer : {"\nMADE=((70 . 0) (62 . 7) (6 . \"Continuous\"))\n",
                               "\nFROZEN=((70 . 1) (62 . 7) (6 . \"Continuous\"))\n",
                               "\nPOLYLINE=(8 . \"0\")\n", "\nCHANGED=(8 . \"0\")\n"})
        EXPECT_TRUE(shown.contains(QLatin1String(answer))) << answer << shown.toStdString();

    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const qsizetype polyline = lines.indexOf(QStringLiteral("LWPOLYLINE"));
    ASSERT_GT(polyline, 0);
    const qsizetype marker = lines.indexOf(QStringLiteral("AcDbPolyline"), polyline);
    const QStringList head = lines.mid(polyline, marker - polyline);
    const qsizetype layer = head.indexOf(QStringLiteral("  8"));
    ASSERT_GT(layer, 0) << head.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(head.value(layer + 1), QStringLiteral("0"));
}

// The groups programs read of each kind, as the DXF reference lists them, zeros and
// defaults included: a light polyline's vertices as 10/40/41/42 each, a text's alignment
// point and vertical alignment, a multi-line text's style, direction and actual size, a
// 2D vertex's widths, bulge and flags, a dimension's measurement. The list read goes back
// through entmod unchanged, selection filters find the groups, and ezdxf reads the saved
// drawing. Masked bit filters and the dimension styles' table answer as well.
TEST_F(LispEntitySequences, ListsCarryTheGroupsTheReferenceGives)
{
    const QString saved = path(QStringLiteral("groups.dxf"));
    const auto shows = [](const char* tag, const char* expression)
    {
        return QStringLiteral("(princ (strcat \"\\n%1=\" (vl-prin1-to-string %2)))")
            .arg(QLatin1String(tag), QLatin1String(expression));
    };
    // Back through entmod, the list reads the same groups with the same values.
    const char* sameBack = "(progn (setq l (entget %1)) (list (and (entmod l) T) (same-groups l (entget %1))))";
    const auto same = [&](const char* tag, const char* name)
    { return shows(tag, QString::fromLatin1(sameBack).arg(QLatin1String(name)).toLatin1().constData()); };
    const char* groupsOf = "(defun groups (e codes) (vl-remove-if-not '(lambda (g) (member (car g) codes)) (entget e)))";
    const char* sameGroups =
        "(defun same-groups (a b) (and (= (length a) (length b)) (vl-every '(lambda (g) (member g b)) a)))";
    const QStringList script = {
        QStringLiteral("FILEDIA"),
        QStringLiteral("0"),
        QString::fromLatin1(groupsOf),
        QString::fromLatin1(sameGroups),
        QStringLiteral("(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 3) "
                       "(70 . 1) (10 0.0 0.0) (10 10.0 0.0) (42 . 0.5) (10 10.0 5.0) (40 . 1.0) (41 . 2.0)))"),
        QStringLiteral("(setq lw (entlast))"),
        shows("LW", "(groups lw '(10 40 41 42 91))"),
        same("LWBACK", "lw"),
        // "&=" asks for every bit of the mask, "&" for any.
        shows("MASKED", "(mapcar '(lambda (f) (if (setq s (ssget \"_X\" (list '(0 . \"LWPOLYLINE\") f "
                        "'(70 . 129)))) (sslength s) 0)) '((-4 . \"&=\") (-4 . \"&\")))"),
        shows("DIMSTYLE", "(list (cdr (assoc 2 (tblsearch \"DIMSTYLE\" \"Standard\"))) "
                          "(cdr (assoc 2 (tblnext \"DIMSTYLE\" T))))"),
        QStringLiteral("(command \"TEXT\" \"0,5\" \"1\" \"0\" \"note\")"),
        QStringLiteral("(setq tx (entlast))"),
        shows("TEXT", "(groups tx '(11 72 73))"),
        shows("TEXTAT", "(progn (setq e (entget tx)) (if (and (= 0 (cdr (assoc 72 e))) (= 0 (cdr (assoc 73 e)))) "
                        "(cdr (assoc 10 e)) (cdr (assoc 11 e))))"),
        same("TEXTBACK", "tx"),
        QStringLiteral("(entmake '((0 . \"BLOCK\") (2 . \"TAGS\") (70 . 2) (10 0.0 0.0 0.0)))"),
        QStringLiteral("(entmake '((0 . \"ATTDEF\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"\") (3 . \"P\") "
                       "(2 . \"T1\") (70 . 0)))"),
        QStringLiteral("(entmake '((0 . \"ENDBLK\")))"),
        QStringLiteral("(setq ad (cdr (assoc -2 (tblsearch \"BLOCK\" \"TAGS\"))))"),
        QStringLiteral("(entmake '((0 . \"INSERT\") (2 . \"TAGS\") (10 50.0 20.0 0.0) (66 . 1)))"),
        QStringLiteral("(entmake '((0 . \"ATTRIB\") (10 50.0 20.0 0.0) (40 . 1.0) (1 . \"A\") (2 . \"T1\")))"),
        QStringLiteral("(entmake '((0 . \"SEQEND\")))"),
        QStringLiteral("(setq at (entnext (entlast)))"),
        shows("ATTRIB", "(groups at '(11 73 74))"),
        same("ATTRIBBACK", "at"),
        shows("ATTDEF", "(groups ad '(11 73 74))"),
        same("ATTDEFBACK", "ad"),
        QStringLiteral("(entmake '((0 . \"MTEXT\") (100 . \"AcDbEntity\") (100 . \"AcDbMText\") (10 0.0 0.0 0.0) "
                       "(40 . 2.0) (1 . \"abc\")))"),
        QStringLiteral("(setq mt (entlast))"),
        shows("MTEXT", "(groups mt '(7 11 42 43 50 72 73 44))"),
        same("MTEXTBACK", "mt"),
        shows("BYSTYLE", "(sslength (ssget \"_X\" '((0 . \"MTEXT\") (7 . \"Standard\"))))"),
        QStringLiteral("(setq e (entget mt))"),
        QStringLiteral("(entmod (subst (cons 50 (/ pi 2)) (assoc 50 e) e))"),
        shows("TURNED", "(list (equal (cdr (assoc 11 (entget mt))) '(0.0 1.0 0.0) 1e-9) (cdr (assoc 50 (entget mt))))"),
        QStringLiteral("(entmake '((0 . \"POLYLINE\") (66 . 1) (70 . 0) (10 0.0 0.0 0.0)))"),
        QStringLiteral("(entmake '((0 . \"VERTEX\") (10 0.0 -10.0 0.0)))"),
        QStringLiteral("(entmake '((0 . \"VERTEX\") (10 5.0 -10.0 0.0) (42 . 1.0)))"),
        QStringLiteral("(entmake '((0 . \"SEQEND\")))"),
        QStringLiteral("(setq vx (entnext (entlast)))"),
        shows("VERTEX", "(groups vx '(10 40 41 42 70))"),
        same("VERTEXBACK", "vx"),
        QStringLiteral("(entmake '((0 . \"DIMENSION\") (100 . \"AcDbEntity\") (100 . \"AcDbDimension\") "
                       "(10 0.0 20.0 0.0) (11 5.0 20.0 0.0) (70 . 33) (100 . \"AcDbAlignedDimension\") "
                       "(13 0.0 15.0 0.0) (14 8.0 15.0 0.0)))"),
        QStringLiteral("(setq dm (entlast))"),
        shows("DIMENSION", "(assoc 42 (entget dm))"),
        same("DIMENSIONBACK", "dm"),
        // Made by a list, the dimension has no block to draw it: not a drawing to save.
        QStringLiteral("(entdel dm)"),
        QStringLiteral("_SAVEAS"),
        saved,
        QStringLiteral("QUIT"),
    };
    writeScript(QStringLiteral("groups.scr"), script);
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("groups.scr"))})) << output();
    const QString shown = QString::fromStdString(output());
    const std::pair<const char*, const char*> answers[] = {
        {"LW", "((10 0.0 0.0) (40 . 0.0) (41 . 0.0) (42 . 0.0) (10 10.0 0.0) (40 . 0.0) (41 . 0.0) (42 . 0.5) "
               "(10 10.0 5.0) (40 . 1.0) (41 . 2.0) (42 . 0.0))"},
        {"MASKED", "(0 1)"},
        {"DIMSTYLE", "(\"Standard\" \"Standard\")"},
        {"TEXT", "((72 . 0) (11 0.0 0.0 0.0) (73 . 0))"},
        {"TEXTAT", "(0.0 5.0 0.0)"},
        {"ATTRIB", "((11 0.0 0.0 0.0) (73 . 0) (74 . 0))"},
        {"ATTDEF", "((11 0.0 0.0 0.0) (73 . 0) (74 . 0))"},
        {"MTEXT", "((7 . \"Standard\") (72 . 1) (11 1.0 0.0 0.0) (42 . 4.8) (43 . 2.0) (50 . 0.0) (73 . 1) (44 . 1.0))"},
        {"BYSTYLE", "1"},
        {"TURNED", "(T 1.5708)"},
        {"VERTEX", "((10 0.0 -10.0 0.0) (40 . 0.0) (41 . 0.0) (42 . 0.0) (70 . 0))"},
        {"DIMENSION", "(42 . 8.0)"},
    };
    for (const auto& [tag, answer] : answers)
        EXPECT_TRUE(shown.contains(QStringLiteral("\n%1=%2\n").arg(QLatin1String(tag), QLatin1String(answer))))
            << tag << " should be " << answer << "\n" << shown.toStdString();
    for (const char* tag : {"LWBACK", "TEXTBACK", "ATTRIBBACK", "ATTDEFBACK", "MTEXTBACK", "VERTEXBACK", "DIMENSIONBACK"})
        EXPECT_TRUE(shown.contains(QStringLiteral("\n%1=(T T)\n").arg(QLatin1String(tag))))
            << tag << "\n" << shown.toStdString();

    // ezdxf reads the vertices, widths and bulges the lists gave back.
    writeScript(QStringLiteral("groups.py"),
                {QStringLiteral("import json, sys, ezdxf"),
                 QStringLiteral("doc = ezdxf.readfile(sys.argv[1])"),
                 QStringLiteral("auditor = doc.audit()"),
                 QStringLiteral("lw = doc.modelspace().query('LWPOLYLINE')[0]"),
                 QStringLiteral("print(json.dumps({'audit': len(auditor.errors) + len(auditor.fixes), "
                                "'closed': lw.closed, 'points': [list(p) for p in lw.get_points('xyseb')], "
                                "'types': [e.dxftype() for e in doc.modelspace()]}))")});
    QProcess reader;
    reader.start(QStringLiteral(TQ_PYTHON3), {path(QStringLiteral("groups.py")), saved});
    ASSERT_TRUE(reader.waitForFinished(120000));
    const QByteArray listing = reader.readAllStandardOutput();
    ASSERT_EQ(reader.exitCode(), 0) << listing.toStdString() << reader.readAllStandardError().toStdString();
    const QJsonObject read = QJsonDocument::fromJson(listing).object();
    EXPECT_EQ(read.value(QStringLiteral("audit")).toInt(), 0) << listing.toStdString();
    EXPECT_TRUE(read.value(QStringLiteral("closed")).toBool());
    const QJsonArray points = {QJsonArray{0.0, 0.0, 0.0, 0.0, 0.0}, QJsonArray{10.0, 0.0, 0.0, 0.0, 0.5},
                               QJsonArray{10.0, 5.0, 1.0, 2.0, 0.0}};
    EXPECT_EQ(read.value(QStringLiteral("points")).toArray(), points) << listing.toStdString();
    const QJsonArray types = {QStringLiteral("LWPOLYLINE"), QStringLiteral("TEXT"), QStringLiteral("INSERT"),
                              QStringLiteral("MTEXT"), QStringLiteral("POLYLINE")};
    EXPECT_EQ(read.value(QStringLiteral("types")).toArray(), types) << listing.toStdString();
}

// A drawing read from a file whose entities leave the default groups out: the lists
// give them all the same, and a program that reads a polyline's vertices as groups of
// 10, 40, 41 and 42 rebuilds it with every vertex.
TEST_F(LispEntitySequences, ListsOfEntitiesReadFromAFileCarryTheSameGroups)
{
    const QString drawing = path(QStringLiteral("read.dxf"));
    writeScript(QStringLiteral("read.dxf"),
                dxfEntitiesToEnd(dxf({{0, "TEXT"}, {8, "0"}, {10, "1.0"}, {20, "2.0"}, {30, "0.0"}, {40, "2.5"},
                                      {1, "hello"},
                                      {0, "LWPOLYLINE"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbPolyline"},
                                      {90, "3"}, {70, "0"}, {10, "0.0"}, {20, "0.0"}, {10, "4.0"}, {20, "0.0"},
                                      {42, "1.0"}, {10, "4.0"}, {20, "3.0"}})));
    const auto shows = [](const char* tag, const char* expression)
    {
        return QStringLiteral("(princ (strcat \"\\n%1=\" (vl-prin1-to-string %2)))")
            .arg(QLatin1String(tag), QLatin1String(expression));
    };
    // As vertex tools read them: after each 10 come its 40, 41 and 42.
    const char* vertices = "(defun vertices (e / l r) (setq l (entget e)) "
                           "(while (setq l (member (assoc 10 l) l)) "
                           "(setq r (cons (list (cdar l) (cdadr l) (cdaddr l) (cdr (cadddr l))) r) l (cdr l))) "
                           "(reverse r))";
    const QStringList script = {
        QString::fromLatin1(vertices),
        QStringLiteral("(setq tx (entnext) lw (entnext tx))"),
        shows("TEXT", "(mapcar '(lambda (g) (assoc g (entget tx))) '(11 72 73))"),
        shows("VERTICES", "(vertices lw)"),
        // Rebuilt from what was read, as such a tool does.
        QStringLiteral("(entmake (append '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") "
                       "(90 . 3) (70 . 0)) (apply 'append (mapcar '(lambda (v) (list (cons 10 (car v)) "
                       "(cons 40 (cadr v)) (cons 41 (caddr v)) (cons 42 (cadddr v)))) (vertices lw)))))"),
        shows("REBUILT", "(list (cdr (assoc 90 (entget (entlast)))) (equal (vertices (entlast)) (vertices lw)))"),
        QStringLiteral("QUIT"),
        QStringLiteral("N"),
    };
    writeScript(QStringLiteral("read.scr"), script);
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("read.scr")), drawing})) << output();
    const QString shown = QString::fromStdString(output());
    const std::pair<const char*, const char*> answers[] = {
        {"TEXT", "((11 0.0 0.0 0.0) (72 . 0) (73 . 0))"},
        {"VERTICES", "(((0.0 0.0) 0.0 0.0 0.0) ((4.0 0.0) 0.0 0.0 1.0) ((4.0 3.0) 0.0 0.0 0.0))"},
        {"REBUILT", "(3 T)"},
    };
    for (const auto& [tag, answer] : answers)
        EXPECT_TRUE(shown.contains(QStringLiteral("\n%1=%2\n").arg(QLatin1String(tag), QLatin1String(answer))))
            << tag << " should be " << answer << "\n" << shown.toStdString();
}

} // namespace

namespace
{
QString interchangeFixture(const char* name)
{
    return QFileInfo(QStringLiteral(TQ_INTERCHANGE_READER))
        .dir()
        .filePath(QStringLiteral("fixtures/") + QLatin1String(name));
}
} // namespace

// The common idiom of programs written for other CAD programs: read an entity's list,
// let something else change the entity, then write the list back with one group
// changed. Through every kind a drawing from elsewhere holds, sub-entities too, the
// groups the list leaves out keep the values given in between; the drawing saved
// then reads in ezdxf with nothing for its audit to find.
TEST_F(LispEntitySequences, ListsWrittenBackKeepWhatTheyLeaveOut)
{
    const QString drawing = path(QStringLiteral("every kind.dxf"));
    ASSERT_TRUE(QFile::copy(interchangeFixture("every_kind_unversioned.dxf"), drawing));
    QFile::setPermissions(drawing, QFile::ReadOwner | QFile::WriteOwner);
    const QString saved = path(QStringLiteral("written back.dxf"));
    const QStringList script = {
        QStringLiteral("FILEDIA"),
        QStringLiteral("0"),
        // A group of the list is the list's value; one it leaves out keeps the new one.
        QStringLiteral("(defun kept (g v) (equal (assoc g n) (if (assoc g ed) (assoc g ed) (cons g v))))"),
        QStringLiteral("(setq e (entnext) lost nil checked 0)"),
        QStringLiteral("(while e"),
        QStringLiteral("  (setq ed (entget e))"),
        QStringLiteral("  (if (entmod (append ed '((62 . 1) (370 . 40) (48 . 2.0))))"),
        QStringLiteral("    (progn"),
        QStringLiteral("      (setq checked (1+ checked))"),
        QStringLiteral("      (entmod (subst '(8 . \"LX\") (assoc 8 ed) ed))"),
        QStringLiteral("      (setq n (entget e))"),
        QStringLiteral("      (if (not (and (kept 62 1) (kept 370 40) (kept 48 2.0)"),
        QStringLiteral("                    (equal (assoc 8 n) '(8 . \"LX\"))))"),
        QStringLiteral("        (setq lost (cons (cdr (assoc 0 n)) lost)))))"),
        QStringLiteral("  (setq e (entnext e)))"),
        QStringLiteral("(princ (strcat \"\\nLOST=\" (vl-prin1-to-string lost) \"\\nCHECKED=\" (itoa checked)))"),
        QStringLiteral("_SAVEAS"),
        saved,
        QStringLiteral("QUIT"),
    };
    writeScript(QStringLiteral("written-back.scr"), script);
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("written-back.scr")), drawing}))
        << output();
    const QString shown = QString::fromStdString(output());
    EXPECT_TRUE(shown.contains(QStringLiteral("LOST=nil"))) << shown.toStdString();
    const QRegularExpressionMatch checked =
        QRegularExpression(QStringLiteral("CHECKED=(\\d+)")).match(shown);
    ASSERT_TRUE(checked.hasMatch()) << shown.toStdString();
    EXPECT_GE(checked.captured(1).toInt(), 40) << shown.toStdString();
    ASSERT_TRUE(QFileInfo::exists(saved)) << shown.toStdString();
    EXPECT_EQ(readWithEzdxf(saved).value(QStringLiteral("audit")).toArray(), QJsonArray());
}

// A list written into an object changes what it gives and nothing else: a partial
// list with its section markers keeps the colour, line weight, elevation, width and
// normal given before; of a group given twice the later wins; a layer record written
// back from a list without its line weight and plot flag keeps both.
TEST_F(LispEntitySequences, GroupsAListLeavesOutKeepTheirValues)
{
    const auto shows = [](const char* tag, const char* expression)
    {
        return QStringLiteral("(princ (strcat \"\\n%1=\" (vl-prin1-to-string %2)))")
            .arg(QLatin1String(tag), QLatin1String(expression));
    };
    const QStringList script = {
        QStringLiteral("(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") "
                       "(90 . 2) (70 . 0) (10 0.0 0.0) (10 5.0 0.0)))"),
        QStringLiteral("(setq e (entlast) ed (entget e))"),
        QStringLiteral("(entmod (append ed '((370 . 40) (62 . 1) (48 . 2.0))))"),
        QStringLiteral("(entmod (subst '(8 . \"LX\") (assoc 8 ed) ed))"),
        shows("IDIOM", "(mapcar '(lambda (g) (cdr (assoc g (entget e)))) '(8 62 370 48))"),
        QStringLiteral("(entmod (append (entget e) '((38 . 2.0) (43 . 0.5) (210 0.0 0.0 -1.0))))"),
        QStringLiteral("(entmod (list (cons -1 e) '(100 . \"AcDbEntity\") '(8 . \"LY\") '(100 . \"AcDbPolyline\") "
                       "'(90 . 2) '(70 . 1) '(10 0.0 0.0) '(10 7.0 0.0)))"),
        shows("PARTIAL", "(mapcar '(lambda (g) (cdr (assoc g (entget e)))) '(8 62 370 48 38 43 210 70))"),
        shows("VERTEX", "(cdr (assoc 10 (reverse (entget e))))"),
        QStringLiteral("(entmod (append (entget e) '((39 . 3.0) (62 . 5) (8 . \"LZ\") (43 . 0.25))))"),
        shows("LATER", "(mapcar '(lambda (g) (cdr (assoc g (entget e)))) '(39 62 8 43))"),
        QStringLiteral("(entmake '((0 . \"LAYER\") (100 . \"AcDbSymbolTableRecord\") (100 . \"AcDbLayerTableRecord\") "
                       "(2 . \"L1\") (70 . 0) (62 . 3) (6 . \"Continuous\") (370 . 50) (290 . 0)))"),
        QStringLiteral("(setq l (tblobjname \"LAYER\" \"L1\"))"),
        QStringLiteral("(entmod (list (cons -1 l) '(0 . \"LAYER\") '(100 . \"AcDbSymbolTableRecord\") "
                       "'(100 . \"AcDbLayerTableRecord\") '(2 . \"L1\") '(70 . 0) '(62 . 4) '(6 . \"Continuous\")))"),
        shows("LAYER", "(mapcar '(lambda (g) (cdr (assoc g (entget l)))) '(62 370 290))"),
    };
    writeScript(QStringLiteral("kept.scr"), script);
    run({QStringLiteral("-b"), path(QStringLiteral("kept.scr"))});
    const QString shown = QString::fromStdString(output());
    for (const char* expected :
         {"IDIOM=(\"LX\" 1 40 2.0)", "PARTIAL=(\"LY\" 1 40 2.0 2.0 0.5 (0.0 0.0 -1.0) 1)",
          "VERTEX=(7.0 0.0)", "LATER=(3.0 5 \"LZ\" 0.25)", "LAYER=(4 50 0)"})
        EXPECT_TRUE(shown.contains(QLatin1String(expected))) << expected << "\n" << shown.toStdString();
}
