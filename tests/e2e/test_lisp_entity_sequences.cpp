// Entity lists a LISP program hands to entmake in a batch run, sequences refused at
// their end among them: each refused call answers nil and leaves the drawing as it
// was, U after one undoes the change before it, and the saved drawing is read by
// ezdxf, an independent DXF reader, with nothing for its audit to find.

#include "E2eSession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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
        // An insert whose attribute is refused, then one whose attribute is taken.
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
              (QJsonArray{line, insert(0, {}), insert(1, QJsonArray{QStringLiteral("one")}),
                          insert(0, {})}))
        << QJsonDocument(listing).toJson().toStdString();
}

} // namespace
