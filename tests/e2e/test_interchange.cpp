// Drawings the program saves are read by another program: ezdxf, an independent DXF
// reader (interchange/read_drawing.py), lists what it finds, and the listing must match
// what the CAD library reads back from the same file, with nothing for ezdxf's audit to
// repair. New drawings, edited ones, every release the program writes, and the DXF
// fixtures of the CAD library passed through the program.

#include "E2eSession.h"

#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbRasterImageDef.h>
#include <OdDb/OdDbViewportTable.h>
#include <OdDb/OdDbViewportTableRecord.h>
#include <OdRoot/OdCharMapper.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>

#include <cmath>
#include <cstring>

using namespace e2etest;

namespace
{

// What ezdxf found in a drawing; `problem` tells why there is no listing.
struct ForeignReading
{
    QJsonObject listing;
    std::string problem;
};

ForeignReading readWithEzdxf(const QString& fileName)
{
    QProcess reader;
    reader.start(QStringLiteral(TQ_PYTHON3), {QStringLiteral(TQ_INTERCHANGE_READER), fileName});
    if (!reader.waitForStarted(30000))
        return {{},
                "python3 (" TQ_PYTHON3 ") could not be started: install python3-ezdxf "
                "with tools/deps.sh"};
    if (!reader.waitForFinished(120000))
    {
        reader.kill();
        reader.waitForFinished();
        return {{}, "ezdxf did not finish reading " + fileName.toStdString()};
    }
    const QByteArray out = reader.readAllStandardOutput();
    const QByteArray err = reader.readAllStandardError();
    if (reader.exitStatus() != QProcess::NormalExit)
        return {{}, "the reader crashed on " + fileName.toStdString() + ": " + err.toStdString()};
    if (reader.exitCode() == 3)
        return {{},
                "python3-ezdxf is missing; tools/deps.sh installs it (" + err.toStdString() + ")"};
    if (reader.exitCode() != 0)
        return {{},
                "ezdxf could not read " + fileName.toStdString() + ": " + out.toStdString() +
                    err.toStdString()};
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(out, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return {{}, "the reader printed no listing: " + out.toStdString()};
    return {document.object(), {}};
}

// ezdxf's listings of several drawings read in one run, in the order given: an object
// with "error" for a drawing it refused. Empty, with a failure added, when the reader
// could not run.
QList<QJsonObject> readManyWithEzdxf(const QStringList& fileNames)
{
    QProcess reader;
    reader.start(QStringLiteral(TQ_PYTHON3), QStringList{QStringLiteral(TQ_INTERCHANGE_READER)}
                                                 << fileNames);
    if (!reader.waitForStarted(30000) || !reader.waitForFinished(300000))
    {
        reader.kill();
        reader.waitForFinished();
        ADD_FAILURE() << "ezdxf did not read the drawings";
        return {};
    }
    if (reader.exitCode() == 3)
    {
        ADD_FAILURE() << "python3-ezdxf is missing; tools/deps.sh installs it";
        return {};
    }
    QList<QJsonObject> listings;
    for (const QByteArray& line : reader.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            listings.append(QJsonDocument::fromJson(line).object());
    if (listings.size() != fileNames.size())
    {
        ADD_FAILURE() << "ezdxf listed " << listings.size() << " of " << fileNames.size()
                      << " drawings: " << reader.readAllStandardError().toStdString();
        return {};
    }
    return listings;
}

QJsonArray xyz(const OdGePoint3d& p)
{
    return {p.x, p.y, p.z};
}

QJsonArray xyz(const OdGeVector3d& v)
{
    return {v.x, v.y, v.z};
}

QString text(const OdString& value)
{
    return QString::fromStdWString(value.c_str());
}

// The key values of an entity as the CAD library holds them, named as the reader
// script names them; the kinds without keys are compared by type and layer.
QJsonObject ownEntity(OdDbEntity* entity)
{
    QJsonObject found{{QStringLiteral("type"), text(entity->dxfTypeName())},
                      {QStringLiteral("layer"), text(entity->layer())}};
    if (OdDbLinePtr line = OdDbLine::cast(entity); !line.isNull())
    {
        found[QStringLiteral("start")] = xyz(line->startPoint());
        found[QStringLiteral("end")] = xyz(line->endPoint());
    }
    else if (OdDbArcPtr arc = OdDbArc::cast(entity); !arc.isNull())
    {
        found[QStringLiteral("center")] = xyz(arc->center());
        found[QStringLiteral("radius")] = arc->radius();
        found[QStringLiteral("start_angle")] = arc->startAngle();
        found[QStringLiteral("end_angle")] = arc->endAngle();
    }
    else if (OdDbCirclePtr circle = OdDbCircle::cast(entity); !circle.isNull())
    {
        found[QStringLiteral("center")] = xyz(circle->center());
        found[QStringLiteral("radius")] = circle->radius();
    }
    else if (OdDbPolylinePtr polyline = OdDbPolyline::cast(entity); !polyline.isNull())
    {
        QJsonArray vertices;
        for (unsigned int i = 0; i < polyline->numVerts(); ++i)
        {
            OdGePoint2d point;
            polyline->getPointAt(i, point);
            double startWidth = 0;
            double endWidth = 0;
            polyline->getWidthsAt(i, startWidth, endWidth);
            vertices.append(
                QJsonArray{point.x, point.y, startWidth, endWidth, polyline->getBulgeAt(i)});
        }
        found[QStringLiteral("closed")] = polyline->isClosed();
        found[QStringLiteral("vertices")] = vertices;
    }
    else if (OdDbTextPtr label = OdDbText::cast(entity); !label.isNull())
    {
        found[QStringLiteral("insert")] = xyz(label->position());
        found[QStringLiteral("height")] = label->height();
        found[QStringLiteral("rotation")] = label->rotation();
        found[QStringLiteral("text")] = text(label->textString());
    }
    else if (OdDbRasterImagePtr image = OdDbRasterImage::cast(entity); !image.isNull())
    {
        OdGePoint3d origin;
        OdGeVector3d u;
        OdGeVector3d v;
        image->getOrientation(origin, u, v);
        found[QStringLiteral("insert")] = xyz(origin);
        found[QStringLiteral("u")] = xyz(u);
        found[QStringLiteral("v")] = xyz(v);
        OdDbRasterImageDefPtr definition =
            OdDbRasterImageDef::cast(image->imageDefId().openObject().get());
        if (!definition.isNull())
            found[QStringLiteral("file")] = text(definition->sourceFileName());
    }
    else if (OdDbBlockReferencePtr insert = OdDbBlockReference::cast(entity); !insert.isNull())
    {
        OdDbBlockTableRecordPtr block =
            OdDbBlockTableRecord::cast(insert->blockTableRecord().openObject().get());
        found[QStringLiteral("name")] = block.isNull() ? QString() : text(block->getName());
        found[QStringLiteral("insert")] = xyz(insert->position());
    }
    return found;
}

// The model-space entities of a drawing as the CAD library reads them.
class LibraryReader
{
public:
    LibraryReader()
    {
        odInitialize(nullptr);
        // The program brings its code pages as a module; here the library's test map
        // of code page 1251 decodes the one 8-bit fixture.
        OdCharMapper::initialize(OdString(TQ_ODDB_FIXTURES "/charmap_1251.bin"));
        m_services = OdRxObjectImpl<OdDbHostAppServices>::createObject();
    }
    ~LibraryReader()
    {
        m_services.release();
        OdCharMapper::initialize(OdString(L""));
        odUninitialize();
    }
    LibraryReader(const LibraryReader&) = delete;
    LibraryReader& operator=(const LibraryReader&) = delete;

    QJsonArray entities(const QString& fileName)
    {
        QJsonArray found;
        OdDbDatabasePtr database = m_services->readFile(OdString(fileName.toStdWString().c_str()));
        OdDbBlockTableRecordPtr space =
            OdDbBlockTableRecord::cast(database->getModelSpaceId().safeOpenObject().get());
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
        {
            // Attributes and sequence ends belong to the insert or polyline before them;
            // a reader that goes by the file's order never lists them on their own, even
            // where a file names model space as their owner.
            OdDbEntityPtr entity = it->entity();
            const OdString type = entity->dxfTypeName();
            if (type != L"ATTRIB" && type != L"SEQEND" && type != L"VERTEX")
                found.append(ownEntity(entity.get()));
        }
        return found;
    }

    // The active model-space viewport record the drawing was saved with.
    OdDbViewportTableRecordPtr activeViewport(const QString& fileName)
    {
        m_database = m_services->readFile(OdString(fileName.toStdWString().c_str()));
        OdDbViewportTablePtr table = OdDbViewportTable::cast(
            m_database->getViewportTableId().safeOpenObject().get());
        return OdDbViewportTableRecord::cast(
            table->getActiveViewportId().safeOpenObject().get());
    }

private:
    OdDbHostAppServicesPtr m_services;
    OdDbDatabasePtr m_database;
};

// Every key of `expected` has the same value in `actual`: texts and flags equal,
// numbers within the rounding of the reader's listing, arrays element by element.
void expectHolds(const QJsonValue& actual, const QJsonValue& expected, const std::string& where)
{
    switch (expected.type())
    {
    case QJsonValue::Object:
    {
        ASSERT_TRUE(actual.isObject()) << where;
        const QJsonObject want = expected.toObject();
        const QJsonObject have = actual.toObject();
        for (auto it = want.begin(); it != want.end(); ++it)
        {
            ASSERT_TRUE(have.contains(it.key())) << where << ": no " << it.key().toStdString();
            expectHolds(have.value(it.key()), it.value(), where + "." + it.key().toStdString());
        }
        break;
    }
    case QJsonValue::Array:
    {
        ASSERT_TRUE(actual.isArray()) << where;
        const QJsonArray want = expected.toArray();
        const QJsonArray have = actual.toArray();
        ASSERT_EQ(have.size(), want.size()) << where;
        for (qsizetype i = 0; i < want.size(); ++i)
            expectHolds(have.at(i), want.at(i), where + "[" + std::to_string(i) + "]");
        break;
    }
    case QJsonValue::Double:
        ASSERT_TRUE(actual.isDouble()) << where;
        EXPECT_NEAR(actual.toDouble(), expected.toDouble(), 1e-7) << where;
        break;
    default:
        EXPECT_EQ(actual.toVariant().toString().toStdString(),
                  expected.toVariant().toString().toStdString())
            << where;
        break;
    }
}

QJsonArray parsed(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).array();
}

// ezdxf reads the drawing, finds nothing to repair, and sees the entities that the
// CAD library reads from it; the listing is returned for further checks.
QJsonObject expectReadAlike(const QString& fileName)
{
    const ForeignReading foreign = readWithEzdxf(fileName);
    if (!foreign.problem.empty())
    {
        ADD_FAILURE() << foreign.problem;
        return {};
    }
    const QJsonObject& listing = foreign.listing;
    EXPECT_TRUE(listing.value(QStringLiteral("audit_errors")).toArray().isEmpty())
        << QJsonDocument(listing.value(QStringLiteral("audit_errors")).toArray())
               .toJson()
               .toStdString();
    LibraryReader library;
    expectHolds(listing.value(QStringLiteral("entities")), library.entities(fileName),
                QFileInfo(fileName).fileName().toStdString());
    return listing;
}

class Interchange : public ProgramRun
{
protected:
    // Runs the script lines in the program (on the drawing given, if any) after
    // FILEDIA 0, so that SAVEAS asks at the command line, and saves as `saved`.
    void runAndSave(const QStringList& lines, const QString& saved, const QString& drawing = {})
    {
        QStringList script{QStringLiteral("FILEDIA"), QStringLiteral("0")};
        script << lines << QStringLiteral("_SAVEAS") << saved << QStringLiteral("QUIT");
        writeScript(QStringLiteral("run.scr"), script);
        QStringList arguments{QStringLiteral("-b"), path(QStringLiteral("run.scr"))};
        if (!drawing.isEmpty())
            arguments << drawing;
        ASSERT_TRUE(run(arguments)) << output();
        ASSERT_TRUE(QFileInfo::exists(saved)) << output();
    }
};

// A new drawing with an entity of every kind the drawing commands make, edited by
// COPY, MOVE and ERASE.
TEST_F(Interchange, NewDrawingOfEveryDrawingCommandReadsElsewhere)
{
    const QString saved = path(QStringLiteral("every kind.dxf"));
    const QString picture = path(QStringLiteral("site.png"));
    writePicture(QStringLiteral("site.png"), Qt::darkGreen);
    // The arc through 0,0 5,5 10,0 is picked clockwise and so runs from 10,0 to 0,0.
    // COPY takes the circle (picked on its edge), MOVE the first line, ERASE the last.
    runAndSave({QStringLiteral("LINE"),
                QStringLiteral("0,0"),
                QStringLiteral("10,0"),
                QString(),
                QStringLiteral("CIRCLE"),
                QStringLiteral("5,5"),
                QStringLiteral("3"),
                QStringLiteral("ARC"),
                QStringLiteral("0,0"),
                QStringLiteral("5,5"),
                QStringLiteral("10,0"),
                QStringLiteral("PLINE"),
                QStringLiteral("0,10"),
                QStringLiteral("10,10"),
                QStringLiteral("10,20"),
                QStringLiteral("C"),
                QStringLiteral("TEXT"),
                QStringLiteral("0,30"),
                QStringLiteral("2.5"),
                QStringLiteral("0"),
                QStringLiteral("Sheet one"),
                QStringLiteral("_EDITIMAGE"),
                QStringLiteral("_Attach"),
                picture,
                QStringLiteral("40,0"),
                QStringLiteral("8"),
                QStringLiteral("0"),
                QStringLiteral("LINE"),
                QStringLiteral("50,50"),
                QStringLiteral("60,60"),
                QString(),
                QStringLiteral("COPY"),
                QStringLiteral("8,5"),
                QString(),
                QStringLiteral("0,0"),
                QStringLiteral("20,0"),
                QStringLiteral("MOVE"),
                QStringLiteral("5,0"),
                QString(),
                QStringLiteral("0,0"),
                QStringLiteral("0,-5"),
                QStringLiteral("ERASE"),
                QStringLiteral("55,55"),
                QString()},
               saved);
    if (HasFatalFailure())
        return;

    const QJsonObject listing = expectReadAlike(saved);
    EXPECT_EQ(listing.value(QStringLiteral("release")).toString(), QStringLiteral("AC1027"));
    EXPECT_EQ(listing.value(QStringLiteral("layouts")).toArray(),
              (QJsonArray{QStringLiteral("Layout1"), QStringLiteral("Model")}));
    expectHolds(listing.value(QStringLiteral("entities")), parsed(R"([
        {"type": "LINE", "layer": "0", "start": [0, -5, 0], "end": [10, -5, 0]},
        {"type": "CIRCLE", "layer": "0", "center": [5, 5, 0], "radius": 3},
        {"type": "ARC", "center": [5, 0, 0], "radius": 5, "start_angle": 0,
         "end_angle": 3.141592654},
        {"type": "LWPOLYLINE", "closed": true,
         "vertices": [[0, 10, 0, 0, 0], [10, 10, 0, 0, 0], [10, 20, 0, 0, 0]]},
        {"type": "TEXT", "insert": [0, 30, 0], "height": 2.5, "text": "Sheet one"},
        {"type": "IMAGE", "insert": [40, 0, 0], "u": [8, 0, 0], "v": [0, 4, 0]},
        {"type": "CIRCLE", "center": [25, 5, 0], "radius": 3}])"),
                "saved");
}

// The view the user zoomed to is the view the saved drawing keeps, for this program
// and for any other that opens it.
TEST_F(Interchange, SavedDrawingKeepsTheShownView)
{
    const QString saved = path(QStringLiteral("zoomed.dxf"));
    runAndSave({QStringLiteral("LINE"), QStringLiteral("0,0"), QStringLiteral("100,100"), QString(),
                QStringLiteral("ZOOM"), QStringLiteral("W"), QStringLiteral("10,10"),
                QStringLiteral("30,20")},
               saved);
    if (HasFatalFailure())
        return;
    LibraryReader library;
    const OdDbViewportTableRecordPtr active = library.activeViewport(saved);
    ASSERT_FALSE(active.isNull());
    EXPECT_NEAR(active->centerPoint().x + active->target().x, 20.0, 1e-6);
    EXPECT_NEAR(active->centerPoint().y + active->target().y, 15.0, 1e-6);
    // The window is whole on screen: at least its height, widened to the view's shape.
    EXPECT_GE(active->height(), 10.0 - 1e-6);
    EXPECT_GE(active->width(), 20.0 - 1e-6);
    EXPECT_LT(active->height(), 100.0);
    EXPECT_TRUE(active->viewDirection().isEqualTo(OdGeVector3d::kZAxis));
}

// Bulges and widths, which no drawing command makes, come from a drawing opened and
// moved as a whole; the saved polyline keeps them where ezdxf reads them.
TEST_F(Interchange, PolylineBulgesAndWidthsSurviveAnEdit)
{
    const QString drawing = path(QStringLiteral("arcs.dxf"));
    {
        QFile file(drawing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
                   "0\nSECTION\n2\nENTITIES\n"
                   "0\nLWPOLYLINE\n5\n100\n100\nAcDbEntity\n8\n0\n100\nAcDbPolyline\n"
                   "90\n3\n70\n0\n"
                   "10\n0\n20\n0\n40\n0.5\n41\n1\n42\n1\n"
                   "10\n10\n20\n0\n40\n1\n41\n0.25\n42\n-0.5\n"
                   "10\n20\n20\n5\n"
                   "0\nENDSEC\n0\nEOF\n");
    }
    const QString saved = path(QStringLiteral("arcs moved.dxf"));
    // The polyline is picked at its first vertex.
    runAndSave({QStringLiteral("MOVE"), QStringLiteral("0,0"), QString(), QStringLiteral("0,0"),
                QStringLiteral("5,5")},
               saved, drawing);
    if (HasFatalFailure())
        return;

    const QJsonObject listing = expectReadAlike(saved);
    EXPECT_EQ(listing.value(QStringLiteral("release")).toString(), QStringLiteral("AC1015"));
    expectHolds(listing.value(QStringLiteral("entities")), parsed(R"([
        {"type": "LWPOLYLINE", "closed": false, "vertices": [
            [5, 5, 0.5, 1, 1], [15, 5, 1, 0.25, -0.5], [25, 10, 0, 0, 0]]}])"),
                "saved");
}

// Hatches moved with their boundary: ezdxf finds the loops, the pattern line's base point
// and the seed point moved, and the associative hatch still linked to its boundary.
TEST_F(Interchange, MovedHatchesTakeTheirLoopsPatternAndSeedsAlong)
{
    const QString drawing = path(QStringLiteral("hatches.dxf"));
    {
        QFile file(drawing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
                   "0\nSECTION\n2\nENTITIES\n"
                   "0\nLWPOLYLINE\n5\n100\n102\n{ACAD_REACTORS\n330\n101\n102\n}\n"
                   "100\nAcDbEntity\n8\n0\n100\nAcDbPolyline\n90\n3\n70\n1\n"
                   "10\n0\n20\n0\n10\n10\n20\n0\n42\n0.5\n10\n10\n20\n10\n"
                   "0\nHATCH\n5\n101\n100\nAcDbEntity\n8\n0\n100\nAcDbHatch\n"
                   "10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n1\n2\nANSI31\n70\n0\n71\n1\n"
                   "91\n1\n92\n7\n72\n1\n73\n1\n93\n3\n10\n0\n20\n0\n42\n0\n"
                   "10\n10\n20\n0\n42\n0.5\n10\n10\n20\n10\n42\n0\n97\n1\n330\n100\n"
                   "75\n1\n76\n1\n52\n0\n41\n1\n77\n0\n78\n1\n"
                   "53\n45\n43\n0\n44\n0\n45\n-2.2\n46\n2.2\n79\n0\n98\n1\n10\n5\n20\n2\n"
                   "0\nHATCH\n5\n102\n100\nAcDbEntity\n8\n0\n100\nAcDbHatch\n"
                   "10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n1\n2\nSOLID\n70\n1\n71\n0\n"
                   "91\n1\n92\n1\n93\n2\n72\n1\n10\n20\n20\n0\n11\n24\n21\n0\n"
                   "72\n2\n10\n22\n20\n0\n40\n2\n50\n0\n51\n180\n73\n1\n97\n0\n"
                   "75\n1\n76\n1\n98\n1\n10\n22\n20\n1\n"
                   "0\nENDSEC\n0\nEOF\n");
    }
    const QString saved = path(QStringLiteral("hatches moved.dxf"));
    runAndSave({QStringLiteral("MOVE"), QStringLiteral("ALL"), QString(), QStringLiteral("0,0"),
                QStringLiteral("5,5")},
               saved, drawing);
    if (HasFatalFailure())
        return;
    expectReadAlike(saved);

    const QString lister = path(QStringLiteral("hatches.py"));
    {
        QFile file(lister);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write(R"(import json, sys
import ezdxf
def r(v):
    return [round(float(c), 9) for c in v]
found = []
for e in ezdxf.readfile(sys.argv[1]).modelspace():
    if e.dxftype() == "LWPOLYLINE":
        found.append({"type": "LWPOLYLINE", "points": [r(p[:2]) + [p[4]] for p in e.get_points()]})
        continue
    paths = []
    for p in e.paths:
        if hasattr(p, "vertices"):
            paths.append({"vertices": [r(v) for v in p.vertices],
                          "sources": p.source_boundary_objects})
        else:
            paths.append({"edges": [{"type": x.type.name,
                                     "points": r(x.center) if hasattr(x, "center") else r(x.start) + r(x.end)}
                                    for x in p.edges]})
    lines = [] if e.pattern is None else [[l.angle] + r(l.base_point) + r(l.offset) for l in e.pattern.lines]
    found.append({"type": "HATCH", "associative": e.dxf.associative, "paths": paths,
                  "pattern": lines, "seeds": [r(s) for s in e.seeds]})
print(json.dumps(found))
)");
    }
    QProcess reader;
    reader.start(QStringLiteral(TQ_PYTHON3), {lister, saved});
    ASSERT_TRUE(reader.waitForFinished(120000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QJsonDocument listing = QJsonDocument::fromJson(reader.readAllStandardOutput());
    expectHolds(listing.array(), parsed(R"([
        {"type": "LWPOLYLINE", "points": [[5, 5, 0], [15, 5, 0.5], [15, 15, 0]]},
        {"type": "HATCH", "associative": 1,
         "paths": [{"vertices": [[5, 5, 0], [15, 5, 0.5], [15, 15, 0]], "sources": ["100"]}],
         "pattern": [[45, 5, 5, -2.2, 2.2]], "seeds": [[10, 7]]},
        {"type": "HATCH", "associative": 0,
         "paths": [{"edges": [{"type": "LINE", "points": [25, 5, 29, 5]},
                              {"type": "ARC", "points": [27, 5]}]}],
         "pattern": [], "seeds": [[27, 6]]}])"),
                "moved");
}

// Each release the program writes: a drawing of that release, drawn into and saved,
// stays in its release and reads elsewhere. A file of only a header is the smallest
// drawing of a release; the program makes the rest of what a drawing holds. The
// polyline is a light-weight one from R13 on and the oldest release's POLYLINE before.
TEST_F(Interchange, EveryReleaseWrittenReadsElsewhere)
{
    const char* const releases[] = {"AC1009", "AC1012", "AC1014", "AC1015", "AC1018",
                                    "AC1021", "AC1024", "AC1027", "AC1032"};
    for (const char* release : releases)
    {
        SCOPED_TRACE(release);
        const QString drawing = path(QStringLiteral("start %1.dxf").arg(release));
        {
            QFile file(drawing);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
            file.write(QByteArray("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n") + release +
                       "\n0\nENDSEC\n0\nEOF\n");
        }
        const QString saved = path(QStringLiteral("saved %1.dxf").arg(release));
        runAndSave({QStringLiteral("LINE"),   QStringLiteral("0,0"),
                    QStringLiteral("10,0"),   QString(),
                    QStringLiteral("CIRCLE"), QStringLiteral("5,5"),
                    QStringLiteral("3"),      QStringLiteral("ARC"),
                    QStringLiteral("0,0"),    QStringLiteral("5,5"),
                    QStringLiteral("10,0"),   QStringLiteral("TEXT"),
                    QStringLiteral("0,30"),   QStringLiteral("2.5"),
                    QStringLiteral("0"),      QStringLiteral("Release"),
                    QStringLiteral("PLINE"),  QStringLiteral("0,10"),
                    QStringLiteral("10,10"),  QStringLiteral("10,20"),
                    QStringLiteral("C")},
                   saved, drawing);
        if (HasFatalFailure())
            return;
        const QJsonObject listing = expectReadAlike(saved);
        EXPECT_EQ(listing.value(QStringLiteral("release")).toString(), QLatin1String(release));
        expectHolds(listing.value(QStringLiteral("entities")), parsed(R"([
            {"type": "LINE", "start": [0, 0, 0], "end": [10, 0, 0]},
            {"type": "CIRCLE", "center": [5, 5, 0], "radius": 3},
            {"type": "ARC", "center": [5, 0, 0], "radius": 5},
            {"type": "TEXT", "insert": [0, 30, 0], "text": "Release"},
            {"closed": true,
             "vertices": [[0, 10, 0, 0, 0], [10, 10, 0, 0, 0], [10, 20, 0, 0, 0]]}])"),
                    "saved");
    }
}

// The CAD library's own DXF fixtures, opened by the program and saved unchanged: ezdxf
// reads the saved file as it read the original, entity for entity, with the same
// layouts and blocks.
TEST_F(Interchange, FixturesPassThroughTheProgramUnchanged)
{
    const QStringList fixtures =
        QDir(QStringLiteral(TQ_ODDB_FIXTURES))
            .entryList({QStringLiteral("r*.dxf")}, QDir::Files, QDir::Name);
    ASSERT_GE(fixtures.size(), 8);
    for (const QString& name : fixtures)
    {
        SCOPED_TRACE(name.toStdString());
        const QString original = path(name);
        ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(TQ_ODDB_FIXTURES)).filePath(name), original));
        const QString saved = path(QStringLiteral("saved ") + name);
        runAndSave({}, saved, original);
        if (HasFatalFailure())
            return;
        const ForeignReading before = readWithEzdxf(original);
        ASSERT_TRUE(before.problem.empty()) << before.problem;
        const QJsonObject after = expectReadAlike(saved);
        for (const QLatin1String key : {QLatin1String("release"), QLatin1String("layouts"),
                                        QLatin1String("blocks"), QLatin1String("entities")})
            expectHolds(after.value(key), before.listing.value(key), key.data());
    }
}

// Texts with line ends, tabs, carets and a character beyond U+FFFF, made through LISP
// in a drawing of an 8-bit release and of a UTF-8 one: the saved file keeps each value
// on its line, ezdxf reads it with nothing to repair and finds the texts the program
// made, and the program opens it again with the same texts. A real that is infinite is
// refused by setvar and entmake, and the drawing still saves and opens.
TEST_F(Interchange, TextsWithLineEndsCaretsAndAstralCharactersSurviveASave)
{
    for (const char* release : {"AC1015", "AC1032"})
    {
        SCOPED_TRACE(release);
        const QString drawing = path(QStringLiteral("texts %1.dxf").arg(release));
        {
            QFile file(drawing);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
            file.write(QByteArray("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n") + release +
                       "\n0\nENDSEC\n0\nEOF\n");
        }
        const QString saved = path(QStringLiteral("texts saved %1.dxf").arg(release));
        runAndSave(
            {QStringLiteral(R"((setvar "USERS1" "a\nb^c"))"),
             QStringLiteral(R"((entmake '((0 . "TEXT") (10 0 0 0) (40 . 1.0) (1 . "first\nsecond"))))"),
             QStringLiteral(R"((entmake (list '(0 . "TEXT") '(10 0 5 0) '(40 . 1.0) (cons 1 (strcat "X" (chr 128512) "Y")))))"),
             QStringLiteral(R"((entmake '((0 . "TEXT") (10 0 10 0) (40 . 1.0) (1 . "x^2\t^J\r"))))"),
             QStringLiteral(R"((princ (strcat "[made " (if (entmake (list '(0 . "TEXT") '(10 0 0 0) (cons 40 (* 1e308 10.0)) '(1 . "never"))) "yes" "no") "]")))"),
             QStringLiteral(R"((setvar "USERR1" 2.5))"),
             // Refused, as a caught error: an error left to the script fails the run.
             QStringLiteral(R"((vl-catch-all-apply 'setvar (list "USERR1" (* 1e308 10.0))))"),
             QStringLiteral(R"((princ (strcat "[R1 " (rtos (getvar "USERR1") 2 2) "]")))")},
            saved, drawing);
        if (HasFatalFailure())
            return;
        const QString said = QString::fromStdString(output());
        EXPECT_TRUE(said.contains(QStringLiteral("[made no]"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("[R1 2.50]"))) << said.toStdString();
        const QJsonObject listing = expectReadAlike(saved);
        EXPECT_EQ(listing.value(QStringLiteral("release")).toString(), QLatin1String(release));
        const QJsonArray entities = listing.value(QStringLiteral("entities")).toArray();
        ASSERT_EQ(entities.size(), 3);
        EXPECT_EQ(entities.at(0).toObject().value(QStringLiteral("text")).toString(),
                  QStringLiteral("first\nsecond"));
        EXPECT_EQ(entities.at(1).toObject().value(QStringLiteral("text")).toString(),
                  QStringLiteral("X\U0001F600Y"));
        EXPECT_EQ(entities.at(2).toObject().value(QStringLiteral("text")).toString(),
                  QStringLiteral("x^2\t^J\r"));
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.contains("\r\nfirst^Jsecond\r\n"));
        EXPECT_TRUE(bytes.contains("\r\nx^ 2^I^ J^M\r\n"));
        EXPECT_TRUE(bytes.contains("\r\na^Jb^ c\r\n"));
        EXPECT_TRUE(bytes.contains(QByteArray(release) == "AC1015" ? QByteArray("X\\U+D83D\\U+DE00Y")
                                                                   : QByteArray("X\xF0\x9F\x98\x80Y")));
        EXPECT_FALSE(bytes.contains("inf\r\n"));

        // Opened again, the program holds the texts it saved.
        const QString again = path(QStringLiteral("texts again %1.dxf").arg(release));
        runAndSave({QStringLiteral(R"((princ (strcat "[S1 " (getvar "USERS1") "]")))"),
                    QStringLiteral(R"((princ (strcat "[T1 " (cdr (assoc 1 (entget (entnext)))) "]")))"),
                    QStringLiteral(R"((princ (strcat "[T2 " (cdr (assoc 1 (entget (entnext (entnext))))) "]")))"),
                    QStringLiteral(R"((princ (strcat "[T3 " (cdr (assoc 1 (entget (entlast)))) "]")))")},
                   again, saved);
        if (HasFatalFailure())
            return;
        const QString reread = QString::fromStdString(output());
        EXPECT_TRUE(reread.contains(QStringLiteral("[S1 a\nb^c]"))) << reread.toStdString();
        EXPECT_TRUE(reread.contains(QStringLiteral("[T1 first\nsecond]"))) << reread.toStdString();
        EXPECT_TRUE(reread.contains(QStringLiteral("[T2 X\U0001F600Y]"))) << reread.toStdString();
        EXPECT_TRUE(reread.contains(QStringLiteral("[T3 x^2\t^J"))) << reread.toStdString();
    }
}

// Drawings from other programs' habits, opened and saved by the program: the
// fixtures beside the reader script.
QString habitFixture(const char* name)
{
    return QFileInfo(QStringLiteral(TQ_INTERCHANGE_READER))
        .dir()
        .filePath(QStringLiteral("fixtures/") + QLatin1String(name));
}

// The handle groups (5) of a saved file's objects: none may be empty or given twice.
QStringList savedHandles(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QList<QByteArray> lines = file.readAll().split('\n');
    QStringList handles;
    bool entities = false;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
    {
        const QByteArray code = lines[i].trimmed();
        const QByteArray value = lines[i + 1].trimmed();
        if (code == "2" && (value == "ENTITIES" || value == "BLOCKS" || value == "OBJECTS"))
            entities = true;
        if (entities && code == "5")
            handles << QString::fromLatin1(value);
    }
    return handles;
}

// Coordinates given as 10, 11, 20, 21 and empty handle groups: the saved drawing gives
// each point whole, in the order the format gives, every object a handle of its own,
// and the header the extents of what the drawing holds.
TEST_F(Interchange, OldCoordinateOrderAndEmptyHandlesAreSavedSoOthersReadThem)
{
    const QString drawing = path(QStringLiteral("old order.dxf"));
    ASSERT_TRUE(QFile::copy(habitFixture("old_point_order.dxf"), drawing));
    // Another reader refuses the drawing as it came.
    ASSERT_FALSE(readWithEzdxf(drawing).problem.empty());
    const QString saved = path(QStringLiteral("old order saved.dxf"));
    runAndSave({}, saved, drawing);
    if (HasFatalFailure())
        return;

    const QJsonObject listing = expectReadAlike(saved);
    expectHolds(listing.value(QStringLiteral("entities")), parsed(R"([
        {"type": "LINE", "layer": "0", "start": [1, 2, 0], "end": [4, 6, 0]},
        {"type": "CIRCLE", "layer": "0", "center": [-3, -1, 0], "radius": 2},
        {"type": "LINE", "layer": "Walls", "start": [20, 0, 0], "end": [30, 8, 0]}])"),
                "saved");
    expectHolds(listing.value(QStringLiteral("extents")), parsed("[[-5, -3, 0], [30, 8, 0]]"),
                "extents");
    const QStringList handles = savedHandles(saved);
    ASSERT_FALSE(handles.isEmpty());
    EXPECT_FALSE(handles.contains(QString())) << handles.join(' ').toStdString();
    EXPECT_EQ(QSet<QString>(handles.begin(), handles.end()).size(), handles.size())
        << handles.join(' ').toStdString();
}

// Paper-space layouts whose block record is missing from its table, whose entry is
// missing from the layout dictionary, or whose links to each other name nothing: the
// saved drawing keeps every layout with its viewports and entities, and no viewport
// lands in model space.
TEST_F(Interchange, LayoutsWhoseRecordsDisagreeKeepTheirViewportsAndEntities)
{
    const QString intact = path(QStringLiteral("layouts.dxf"));
    ASSERT_TRUE(QFile::copy(habitFixture("layouts.dxf"), intact));
    const QString intactSaved = path(QStringLiteral("layouts saved.dxf"));
    runAndSave({}, intactSaved, intact);
    if (HasFatalFailure())
        return;
    const QJsonObject expected = expectReadAlike(intactSaved);
    expectHolds(expected.value(QStringLiteral("layouts")),
                parsed(R"(["Layout1", "Model", "Sheet2"])"), "intact layouts");
    ASSERT_TRUE(expected.value(QStringLiteral("paper")).toObject().contains(QStringLiteral("Sheet2")));

    for (const char* damaged : {"layout_record_missing.dxf", "layout_entry_missing.dxf",
                                "layout_block_lost.dxf", "layout_links_lost.dxf"})
    {
        SCOPED_TRACE(damaged);
        const QString drawing = path(QLatin1String(damaged));
        ASSERT_TRUE(QFile::copy(habitFixture(damaged), drawing));
        const QString saved = path(QStringLiteral("saved ") + QLatin1String(damaged));
        runAndSave({}, saved, drawing);
        if (HasFatalFailure())
            return;
        const QJsonObject listing = expectReadAlike(saved);
        for (const QLatin1String key :
             {QLatin1String("layouts"), QLatin1String("paper"), QLatin1String("entities")})
            expectHolds(listing.value(key), expected.value(key), key.data());
        for (const QJsonValue& entity : listing.value(QStringLiteral("entities")).toArray())
            EXPECT_NE(entity.toObject().value(QStringLiteral("type")).toString(),
                      QStringLiteral("VIEWPORT"));
    }
}

// A multiline, a wipeout and a multileader from another program go where MOVE takes
// them, and COPY copies them there, in the saved drawing as another reader sees it; a
// solid, whose modeller data cannot be moved here, stays, is not copied, and the
// command says so.
TEST_F(Interchange, KeptKindsMovedOrCopiedSaveWhereTheyWent)
{
    const QString drawing = path(QStringLiteral("kept kinds.dxf"));
    ASSERT_TRUE(QFile::copy(habitFixture("kept_kinds.dxf"), drawing));
    const QString saved = path(QStringLiteral("kept kinds moved.dxf"));
    runAndSave({QStringLiteral("MOVE"), QStringLiteral("ALL"), QString(), QStringLiteral("0,0"),
                QStringLiteral("1000,500")},
               saved, drawing);
    if (HasFatalFailure())
        return;
    EXPECT_NE(output().find("1 object(s) could not be moved."), std::string::npos) << output();
    const QJsonObject listing = expectReadAlike(saved);
    expectHolds(listing.value(QStringLiteral("entities")), parsed(R"([
        {"type": "MLINE", "vertices": [[1000, 500, 0], [1010, 500, 0], [1010, 510, 0]]},
        {"type": "WIPEOUT", "insert": [1020, 500, 0], "u": [10, 0, 0], "v": [0, 10, 0]},
        {"type": "MULTILEADER", "base_point": [1048, 509.25, 0], "text_insert": [1050, 510, 0],
         "leader_vertices": [[1040, 500, 0]], "landing_points": [[1040, 509.25, 0]]},
        {"type": "3DSOLID"}])"),
                "saved");

    // COPY adds a moved copy of each kind that follows, and none of the solid.
    const QString copied = path(QStringLiteral("kept kinds copied.dxf"));
    runAndSave({QStringLiteral("COPY"), QStringLiteral("ALL"), QString(), QStringLiteral("0,0"),
                QStringLiteral("0,100")},
               copied, drawing);
    if (HasFatalFailure())
        return;
    EXPECT_NE(output().find("1 object(s) could not be copied."), std::string::npos) << output();
    expectHolds(expectReadAlike(copied).value(QStringLiteral("entities")), parsed(R"([
        {"type": "MLINE", "vertices": [[0, 0, 0], [10, 0, 0], [10, 10, 0]]},
        {"type": "WIPEOUT", "insert": [20, 0, 0]},
        {"type": "MULTILEADER", "base_point": [48, 9.25, 0]},
        {"type": "3DSOLID"},
        {"type": "MLINE", "vertices": [[0, 100, 0], [10, 100, 0], [10, 110, 0]]},
        {"type": "WIPEOUT", "insert": [20, 100, 0], "u": [10, 0, 0], "v": [0, 10, 0]},
        {"type": "MULTILEADER", "base_point": [48, 109.25, 0], "text_insert": [50, 110, 0],
         "leader_vertices": [[40, 100, 0]], "landing_points": [[40, 109.25, 0]]}])"),
                "copied");
}

// A drawing that names R12 as its release is saved as R12: each entity of a kind R12
// lacks is written in a form it has (a spline or ellipse as a 3D polyline, a leader
// as its lines and arrow, multi-line text as texts, a table as the insert of its
// block), or left out where there is none, and the save says which.
TEST_F(Interchange, EveryEntityKindSavedAsR12ReadsElsewhere)
{
    const QString drawing = path(QStringLiteral("every kind.dxf"));
    {
        QFile fixture(habitFixture("every_kind_unversioned.dxf"));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        QByteArray text = fixture.readAll();
        const QByteArray header = "  2\nHEADER\n";
        ASSERT_TRUE(text.contains(header));
        text.replace(header, header + "  9\n$ACADVER\n  1\nAC1009\n");
        QFile file(drawing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    const QString saved = path(QStringLiteral("every kind R12.dxf"));
    runAndSave({}, saved, drawing);
    if (HasFatalFailure())
        return;
    const QString said = QString::fromStdString(output());
    const QJsonObject listing = expectReadAlike(saved);
    EXPECT_EQ(listing.value(QStringLiteral("release")).toString(), QStringLiteral("AC1009"));
    static const QSet<QString> kR12Kinds{
        QStringLiteral("LINE"),   QStringLiteral("POINT"),    QStringLiteral("CIRCLE"),
        QStringLiteral("ARC"),    QStringLiteral("TRACE"),    QStringLiteral("SOLID"),
        QStringLiteral("TEXT"),   QStringLiteral("SHAPE"),    QStringLiteral("INSERT"),
        QStringLiteral("ATTDEF"), QStringLiteral("POLYLINE"), QStringLiteral("3DFACE"),
        QStringLiteral("VIEWPORT"), QStringLiteral("DIMENSION")};
    QMap<QString, int> kinds;
    for (const QJsonValue& entity : listing.value(QStringLiteral("entities")).toArray())
        ++kinds[entity.toObject().value(QStringLiteral("type")).toString()];
    for (auto it = kinds.begin(); it != kinds.end(); ++it)
        EXPECT_TRUE(kR12Kinds.contains(it.key())) << it.key().toStdString();
    // The polylines drawn (2D and 3D), the three curves, the leader and the
    // multileader's line; the texts: the drawing's, two lines of the multi-line text and
    // the multileader's; the two solids drawn and the two arrows.
    // Beyond the drawing's own polylines (2D, 3D, face and mesh, and the light one),
    // text and solids, the forms of the curves, texts and arrows.
    EXPECT_GT(kinds.value(QStringLiteral("POLYLINE")), 5);
    EXPECT_GT(kinds.value(QStringLiteral("TEXT")), 1);
    EXPECT_GT(kinds.value(QStringLiteral("SOLID")), 1);
    for (const char* note : {"1 SPLINE written as the R12 entities that draw them",
                             "2 ELLIPSE written as the R12 entities that draw them",
                             "1 MULTILEADER written as the R12 entities that draw them",
                             "1 IMAGE left out: R12 has no entity of this kind",
                             "1 HATCH left out: R12 has no entity of this kind"})
        EXPECT_TRUE(said.contains(QLatin1String(note))) << note << "\n" << said.toStdString();
}

// A drawing whose header names no release but whose records carry subclass markers,
// as simple writers leave them, is of a later release than R12: it is saved in the
// release drawings are written in, with its ellipses, splines and multileaders as
// they are, and nothing is said of R12.
TEST_F(Interchange, AnUnversionedDrawingOfLaterEntitiesKeepsThem)
{
    const QString drawing = path(QStringLiteral("every kind.dxf"));
    ASSERT_TRUE(QFile::copy(habitFixture("every_kind_unversioned.dxf"), drawing));
    const QString saved = path(QStringLiteral("every kind saved.dxf"));
    runAndSave({}, saved, drawing);
    if (HasFatalFailure())
        return;
    const QString said = QString::fromStdString(output());
    EXPECT_FALSE(said.contains(QStringLiteral("R12"))) << said.toStdString();
    const QJsonObject listing = expectReadAlike(saved);
    EXPECT_EQ(listing.value(QStringLiteral("release")).toString(), QStringLiteral("AC1027"));
    QMap<QString, int> kinds;
    for (const QJsonValue& entity : listing.value(QStringLiteral("entities")).toArray())
        ++kinds[entity.toObject().value(QStringLiteral("type")).toString()];
    EXPECT_EQ(kinds.value(QStringLiteral("ELLIPSE")), 2);
    for (const char* kind : {"SPLINE", "MULTILEADER", "MTEXT", "HATCH", "IMAGE", "LEADER"})
        EXPECT_EQ(kinds.value(QLatin1String(kind)), 1) << kind;
}

// The values of the first entity of a kind in a saved file's entities section, as
// text, by group code (the first of each code).
QMap<int, QString> savedEntityValues(const QString& fileName, const QByteArray& kind)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QList<QByteArray> lines = file.readAll().split('\n');
    QMap<int, QString> values;
    bool entities = false;
    bool inside = false;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
    {
        const int code = lines[i].trimmed().toInt();
        const QByteArray value = lines[i + 1].trimmed();
        if (code == 2 && value == "ENTITIES")
            entities = true;
        if (!entities)
            continue;
        if (code == 0 && inside)
            break;
        if (code == 0)
            inside = value == kind;
        else if (inside && !values.contains(code))
            values.insert(code, QString::fromLatin1(value));
    }
    return values;
}

// A drawing opened and saved without a change keeps every coordinate to the last bit,
// those that need sixteen or seventeen digits too, each written as briefly as it reads.
TEST_F(Interchange, CoordinatesOfEveryDigitSurviveASaveExactly)
{
    const QMap<int, QString> line{{10, QStringLiteral("270.72434999999996")},
                                  {20, QStringLiteral("0.30000000000000004")},
                                  {30, QStringLiteral("-273.15")},
                                  {11, QStringLiteral("12345678901234568")},
                                  {21, QStringLiteral("1.2345678901234568e+20")},
                                  {31, QStringLiteral("5e-324")}};
    const QMap<int, QString> circle{{10, QStringLiteral("0.1")},
                                    {20, QStringLiteral("100000")},
                                    {40, QStringLiteral("2.0000000000000004")}};
    QStringList entities = dxf({{0, "LINE"}, {8, "0"}});
    for (auto it = line.begin(); it != line.end(); ++it)
        entities << QString::number(it.key()) << it.value();
    entities << dxf({{0, "CIRCLE"}, {8, "0"}});
    for (auto it = circle.begin(); it != circle.end(); ++it)
        entities << QString::number(it.key()) << it.value();
    writeScript(QStringLiteral("plate.dxf"), dxfEntitiesToEnd(entities));
    const QString saved = path(QStringLiteral("plate saved.dxf"));
    runAndSave({}, saved, path(QStringLiteral("plate.dxf")));
    if (HasFatalFailure())
        return;
    expectReadAlike(saved);
    for (const auto& [kind, expected] : {std::pair{QByteArray("LINE"), line},
                                         std::pair{QByteArray("CIRCLE"), circle}})
    {
        const QMap<int, QString> written = savedEntityValues(saved, kind);
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_EQ(written.value(it.key()), it.value()) << kind.toStdString() << " " << it.key();
    }
}

// Dimensions of every kind as dxflib writes them, without the block that draws them or
// naming one the drawing lacks: after opening, each is drawn from its kind, points and
// style, and picked by what is drawn; saved, each names a block of its own that ezdxf
// finds, drawn with lines and arrows (an arc for an angle) and showing the measured value
// or the dimension's own text. A dimension that has its block keeps it.
TEST_F(Interchange, DimensionsWithoutTheirBlockAreDrawnAndSavedWithOne)
{
    const auto dimension = [](const char* type, std::initializer_list<std::pair<int, const char*>> own,
                              const char* text = "<>")
    {
        QStringList lines = dxf({{0, "DIMENSION"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbDimension"},
                                 {1, text}, {70, type}});
        for (const auto& [code, value] : own)
            lines << QString::number(code) << QString::fromUtf8(value);
        return lines;
    };
    const struct
    {
        QStringList entity;
        const char* text;
        const char* kind;
    } cases[] = {
        {dimension("32", {{10, "0"}, {20, "-20"}, {100, "AcDbAlignedDimension"}, {13, "0"}, {23, "0"},
                          {14, "100"}, {24, "0"}, {50, "0"}, {100, "AcDbRotatedDimension"}}),
         "100.0000", "SOLID"},
        {dimension("33", {{10, "-8"}, {20, "6"}, {100, "AcDbAlignedDimension"}, {13, "0"}, {23, "0"},
                          {14, "30"}, {24, "40"}}),
         "50.0000", "SOLID"},
        {dimension("34", {{10, "0"}, {20, "10"}, {100, "AcDb2LineAngularDimension"}, {13, "0"}, {23, "0"},
                          {14, "10"}, {24, "0"}, {15, "0"}, {25, "0"}, {16, "5"}, {26, "5"}}),
         "90%%d", "ARC"},
        {dimension("35", {{10, "5"}, {20, "0"}, {100, "AcDbDiametricDimension"}, {15, "-5"}, {25, "0"}}),
         "%%c10.0000", "SOLID"},
        {dimension("36", {{10, "0"}, {20, "0"}, {100, "AcDbRadialDimension"}, {15, "3"}, {25, "4"}}),
         "R5.0000", "SOLID"},
        {dimension("37", {{10, "7"}, {20, "7"}, {100, "AcDb3PointAngularDimension"}, {13, "10"}, {23, "0"},
                          {14, "0"}, {24, "-10"}, {15, "0"}, {25, "0"}}),
         "270%%d", "ARC"},
        {dimension("102", {{10, "0"}, {20, "0"}, {100, "AcDbOrdinateDimension"}, {13, "25"}, {23, "10"},
                           {14, "25"}, {24, "20"}}),
         "25.0000", "LINE"},
        {dimension("32", {{2, "*D7"}, {10, "0"}, {20, "-40"}, {100, "AcDbAlignedDimension"}, {13, "0"},
                          {23, "0"}, {14, "60"}, {24, "0"}, {50, "0"}, {100, "AcDbRotatedDimension"}},
                   "about <> mm"),
         "about 60.0000 mm", "SOLID"},
    };
    QStringList entities;
    for (const auto& c : cases)
        entities << c.entity;
    // One that has its block.
    entities << dimension("32", {{2, "*D3"}, {10, "0"}, {20, "-60"}, {100, "AcDbAlignedDimension"},
                                 {13, "0"}, {23, "0"}, {14, "10"}, {24, "0"}, {50, "0"},
                                 {100, "AcDbRotatedDimension"}});
    writeScript(QStringLiteral("dimensions.dxf"),
                dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}, {0, "ENDSEC"},
                     {0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {8, "0"}, {2, "*D3"}, {70, "1"},
                     {10, "0"}, {20, "0"}, {3, "*D3"}, {0, "LINE"}, {8, "0"}, {10, "1"}, {20, "2"},
                     {11, "3"}, {21, "4"}, {0, "ENDBLK"}, {0, "ENDSEC"}}) +
                    dxfEntitiesToEnd(entities));
    const QString saved = path(QStringLiteral("dimensions saved.dxf"));
    // The first dimension is picked on its line, where it is drawn, erased and brought back.
    runAndSave({QStringLiteral("ZOOM"), QStringLiteral("E"), QStringLiteral("_ERASE"),
                QStringLiteral("50,-20"), QString(), QStringLiteral("_U")},
               saved, path(QStringLiteral("dimensions.dxf")));
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(QString::fromStdString(output()).contains(QStringLiteral("1 found")))
        << output();
    const QJsonArray found = expectReadAlike(saved).value(QStringLiteral("dimensions")).toArray();
    ASSERT_EQ(found.size(), qsizetype(std::size(cases)) + 1);
    QSet<QString> blocks;
    for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i)
    {
        const QJsonObject block = found[i].toObject();
        SCOPED_TRACE(testing::Message() << "dimension " << i << ": "
                                        << QJsonDocument(block).toJson().toStdString());
        EXPECT_TRUE(block.value(QStringLiteral("found")).toBool());
        EXPECT_TRUE(block.value(QStringLiteral("block")).toString().startsWith(QStringLiteral("*D")));
        blocks << block.value(QStringLiteral("block")).toString();
        EXPECT_EQ(block.value(QStringLiteral("texts")).toArray(),
                  QJsonArray{QString::fromUtf8(cases[i].text)});
        EXPECT_TRUE(block.value(QStringLiteral("kinds")).toArray().contains(QLatin1String(cases[i].kind)));
    }
    EXPECT_EQ(blocks.size(), qsizetype(std::size(cases)));
    EXPECT_FALSE(blocks.contains(QStringLiteral("*D3")));
    const QJsonObject kept = found.last().toObject();
    EXPECT_EQ(kept.value(QStringLiteral("block")).toString(), QStringLiteral("*D3"));
    EXPECT_EQ(kept.value(QStringLiteral("kinds")).toArray(), QJsonArray{QStringLiteral("LINE")});
}

// Dimensions moved and copied: each picture goes with its dimension, a copy's in a block
// of its own, and what ezdxf draws from the saved blocks is where the dimensions are. The
// drawing has dimensions whose blocks the program draws and one that brings its own.
TEST_F(Interchange, MovedAndCopiedDimensionsTakeTheirPicturesAlong)
{
    const auto dimension = [](const char* type, std::initializer_list<std::pair<int, const char*>> own)
    {
        QStringList lines = dxf({{0, "DIMENSION"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbDimension"},
                                 {70, type}});
        for (const auto& [code, value] : own)
            lines << QString::number(code) << QString::fromUtf8(value);
        return lines;
    };
    QStringList entities;
    entities << dimension("32", {{10, "0"}, {20, "-20"}, {100, "AcDbAlignedDimension"}, {13, "0"},
                                 {23, "0"}, {14, "40"}, {24, "0"}, {50, "0"},
                                 {100, "AcDbRotatedDimension"}})
             << dimension("34", {{10, "0"}, {20, "10"}, {100, "AcDb2LineAngularDimension"}, {13, "0"},
                                 {23, "0"}, {14, "10"}, {24, "0"}, {15, "0"}, {25, "0"}, {16, "5"},
                                 {26, "5"}})
             << dimension("36", {{10, "20"}, {20, "20"}, {100, "AcDbRadialDimension"}, {15, "23"},
                                 {25, "24"}})
             << dimension("32", {{2, "*D3"}, {10, "0"}, {20, "-60"}, {100, "AcDbAlignedDimension"},
                                 {13, "0"}, {23, "0"}, {14, "10"}, {24, "0"}, {50, "0"},
                                 {100, "AcDbRotatedDimension"}});
    writeScript(QStringLiteral("dimensions.dxf"),
                dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}, {0, "ENDSEC"},
                     {0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {8, "0"}, {2, "*D3"}, {70, "1"},
                     {10, "0"}, {20, "0"}, {3, "*D3"}, {0, "LINE"}, {8, "0"}, {10, "1"}, {20, "-62"},
                     {11, "9"}, {21, "-58"}, {0, "ENDBLK"}, {0, "ENDSEC"}}) +
                    dxfEntitiesToEnd(entities));
    const QString before = path(QStringLiteral("dimensions as opened.dxf"));
    runAndSave({}, before, path(QStringLiteral("dimensions.dxf")));
    if (HasFatalFailure())
        return;
    // COPY all of them up by 500, then MOVE the originals.
    const QString saved = path(QStringLiteral("dimensions moved.dxf"));
    runAndSave({QStringLiteral("(setq originals (ssget \"_X\"))"),
                QStringLiteral("(command \"_COPY\" originals \"\" \"0,0\" \"0,500\")"),
                QStringLiteral("(command \"_MOVE\" originals \"\" \"0,0\" \"1000,1000\")")},
               saved, path(QStringLiteral("dimensions.dxf")));
    if (HasFatalFailure())
        return;

    const QJsonArray opened = expectReadAlike(before).value(QStringLiteral("dimensions")).toArray();
    const QJsonArray found = expectReadAlike(saved).value(QStringLiteral("dimensions")).toArray();
    ASSERT_EQ(opened.size(), 4);
    ASSERT_EQ(found.size(), 2 * opened.size());
    const auto shifted = [](const QJsonArray& corners, double dx, double dy)
    {
        QJsonArray moved;
        for (const QJsonValue& corner : corners)
        {
            const QJsonArray p = corner.toArray();
            moved.append(QJsonArray{p[0].toDouble() + dx, p[1].toDouble() + dy, p[2].toDouble()});
        }
        return moved;
    };
    QSet<QString> blocks;
    for (qsizetype i = 0; i < found.size(); ++i)
    {
        const QJsonObject was = opened[i % opened.size()].toObject();
        const QJsonObject now = found[i].toObject();
        SCOPED_TRACE(testing::Message() << "dimension " << i << ": "
                                        << QJsonDocument(now).toJson().toStdString());
        EXPECT_TRUE(now.value(QStringLiteral("found")).toBool());
        blocks << now.value(QStringLiteral("block")).toString();
        const QJsonArray corners = was.value(QStringLiteral("corners")).toArray();
        ASSERT_EQ(corners.size(), 2);
        // The originals come first in the drawing, their copies after them.
        const QJsonArray expected = i < opened.size() ? shifted(corners, 1000, 1000)
                                                      : shifted(corners, 0, 500);
        expectHolds(now.value(QStringLiteral("corners")), expected, "corners");
    }
    EXPECT_EQ(blocks.size(), found.size());
}

// Polylines, meshes and a reference with attributes copied through LISP: each copy
// is saved with its own vertices, face record, attributes and SEQEND, where it went,
// and ezdxf reads the drawing with nothing to repair. Undoing the copy leaves the
// drawing as it was.
TEST_F(Interchange, CopiedPolylinesMeshesAndAttributesKeepTheirParts)
{
    const QString drawing = path(QStringLiteral("complex.dxf"));
    ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(TQ_ODDB_FIXTURES)).filePath(QStringLiteral("complex_parts.dxf")),
                            drawing));
    const QString lister = path(QStringLiteral("parts.py"));
    {
        QFile file(lister);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write(R"(import json, sys
import ezdxf
def r(v):
    return [round(float(c), 9) for c in v]
found = []
for e in ezdxf.readfile(sys.argv[1]).modelspace():
    if e.dxftype() == "POLYLINE":
        # A 2D polyline's vertices lie at its elevation, whatever their own Z says.
        flat = e.get_mode() == "AcDb2dPolyline"
        found.append({"mode": e.get_mode(), "elevation": round(float(e.dxf.elevation[2]), 9),
                      "vertices": [r(v.dxf.location)[:2] if flat else r(v.dxf.location)
                                   for v in e.vertices if not v.is_face_record],
                      "faces": [[v.dxf.get(k) for k in ("vtx0", "vtx1", "vtx2")]
                                for v in e.vertices if v.is_face_record]})
    elif e.dxftype() == "INSERT":
        found.append({"insert": r(e.dxf.insert),
                      "attribs": [[a.dxf.tag, a.dxf.text] + r(a.dxf.insert) for a in e.attribs]})
print(json.dumps(found))
)");
    }
    const auto listParts = [&lister](const QString& fileName)
    {
        QProcess reader;
        reader.start(QStringLiteral(TQ_PYTHON3), {lister, fileName});
        EXPECT_TRUE(reader.waitForFinished(120000));
        EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
    };
    const char* original = R"([
        {"mode": "AcDb2dPolyline", "elevation": 2, "vertices": [[0, 0], [10, 0], [10, 10]],
         "faces": []},
        {"mode": "AcDb3dPolyline", "vertices": [[20, 0, 0], [30, 0, 5], [30, 10, 0]], "faces": []},
        {"mode": "AcDbPolyFaceMesh", "vertices": [[40, 0, 0], [50, 0, 0], [50, 10, 0]],
         "faces": [[1, 2, 3]]},
        {"mode": "AcDbPolygonMesh", "vertices": [[60, 0, 0], [60, 10, 0], [70, 0, 0], [70, 10, 1]],
         "faces": []},
        {"insert": [80, 0, 0], "attribs": [["TAG", "one", 80, 0, 0], ["TWO", "two", 80, -2, 0]]}])";
    const QString copied = path(QStringLiteral("complex copied.dxf"));
    runAndSave({QStringLiteral(R"((command "_COPY" (ssget "_X") "" "0,0" "0,500"))")}, copied,
               drawing);
    if (HasFatalFailure())
        return;
    expectReadAlike(copied);
    QJsonArray both = parsed(original);
    for (const QJsonValue& value : parsed(R"([
        {"mode": "AcDb2dPolyline", "elevation": 2, "vertices": [[0, 500], [10, 500], [10, 510]],
         "faces": []},
        {"mode": "AcDb3dPolyline", "vertices": [[20, 500, 0], [30, 500, 5], [30, 510, 0]],
         "faces": []},
        {"mode": "AcDbPolyFaceMesh", "vertices": [[40, 500, 0], [50, 500, 0], [50, 510, 0]],
         "faces": [[1, 2, 3]]},
        {"mode": "AcDbPolygonMesh",
         "vertices": [[60, 500, 0], [60, 510, 0], [70, 500, 0], [70, 510, 1]], "faces": []},
        {"insert": [80, 500, 0],
         "attribs": [["TAG", "one", 80, 500, 0], ["TWO", "two", 80, 498, 0]]}])"))
        both.append(value);
    expectHolds(listParts(copied), both, "copied");

    const QString undone = path(QStringLiteral("complex undone.dxf"));
    runAndSave({QStringLiteral("COPY"), QStringLiteral("ALL"), QString(), QStringLiteral("0,0"),
                QStringLiteral("0,500"), QStringLiteral("U")},
               undone, drawing);
    if (HasFatalFailure())
        return;
    expectReadAlike(undone);
    expectHolds(listParts(undone), parsed(original), "undone");
}

// A drawing as dxflib writes it: its blocks name no block record and its root
// dictionary no owner. Saved, it keeps that root dictionary as its only one, and
// ezdxf's audit finds nothing to repair.
TEST_F(Interchange, ARootDictionaryWithoutAnOwnerStaysTheOnlyRoot)
{
    const QString drawing = path(QStringLiteral("dxflib.dxf"));
    {
        QFile file(drawing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "999\ndxflib 2.0.4.8\n0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n"
            "9\n$HANDSEED\n5\nFFFF\n0\nENDSEC\n"
            "0\nSECTION\n2\nTABLES\n"
            "0\nTABLE\n2\nBLOCK_RECORD\n5\n1\n100\nAcDbSymbolTable\n70\n1\n"
            "0\nBLOCK_RECORD\n5\n1F\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
            "2\n*Model_Space\n"
            "0\nBLOCK_RECORD\n5\n1E\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
            "2\n*Paper_Space\n"
            "0\nENDTAB\n0\nENDSEC\n"
            "0\nSECTION\n2\nBLOCKS\n"
            "0\nBLOCK\n5\n20\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockBegin\n2\n*Model_Space\n"
            "70\n0\n10\n0\n20\n0\n30\n0\n3\n*Model_Space\n"
            "0\nENDBLK\n5\n21\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockEnd\n"
            "0\nBLOCK\n5\n1C\n100\nAcDbEntity\n67\n1\n8\n0\n100\nAcDbBlockBegin\n"
            "2\n*Paper_Space\n70\n0\n10\n0\n20\n0\n30\n0\n3\n*Paper_Space\n"
            "0\nENDBLK\n5\n1D\n100\nAcDbEntity\n67\n1\n8\n0\n100\nAcDbBlockEnd\n"
            "0\nENDSEC\n"
            "0\nSECTION\n2\nENTITIES\n"
            "0\nLINE\n5\n30\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n"
            "10\n0\n20\n0\n30\n0\n11\n10\n21\n5\n31\n0\n0\nENDSEC\n"
            "0\nSECTION\n2\nOBJECTS\n"
            "0\nDICTIONARY\n5\nC\n100\nAcDbDictionary\n280\n0\n281\n1\n"
            "3\nACAD_GROUP\n350\nD\n"
            "0\nDICTIONARY\n5\nD\n100\nAcDbDictionary\n280\n0\n281\n1\n"
            "0\nENDSEC\n0\nEOF\n");
    }
    const QString saved = path(QStringLiteral("dxflib saved.dxf"));
    runAndSave({}, saved, drawing);
    if (HasFatalFailure())
        return;
    const QJsonObject listing = expectReadAlike(saved);
    expectHolds(listing.value(QStringLiteral("entities")),
                parsed(R"([{"type": "LINE", "start": [0, 0, 0], "end": [10, 5, 0]}])"), "saved");
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QByteArray bytes = file.readAll();
    const QByteArray objects = bytes.mid(bytes.indexOf("OBJECTS\n"));
    EXPECT_TRUE(objects.startsWith("OBJECTS\n  0\nDICTIONARY\n  5\nC\n")) << objects.left(200).toStdString();
    EXPECT_EQ(objects.count("DICTIONARY\n  5\nFFFF\n"), 0);
}

// Drawings as other programs write them, opened and saved unchanged: a text style
// record that names the layer table as its owner (libdxfrw), a polyline whose second
// vertex has the highest handle (a program that edited it), a root dictionary that
// names an owner. ezdxf reads in each saved drawing what it reads in the original: every
// text style with its font, the vertices in their order, every root dictionary entry.
TEST_F(Interchange, DrawingsOfOtherWritersKeepTheirStylesVertexOrderAndRootEntries)
{
    const struct
    {
        const char* fixture;
        const char* holds;
    } cases[] = {
        {"style_owner.dxf", R"({"styles": {"Standard": "txt", "iso3098": "iso3098"},
                               "entities": [{"type": "MTEXT", "style": "iso3098"}]})"},
        {"vertex_order.dxf", R"({"entities": [{"type": "POLYLINE", "vertices":
                                [[0, 0, 0, 0, 0], [0, 10, 0, 0, 0], [20, 10, 0, 0, 0],
                                 [20, 0, 0, 0, 0]]}]})"},
        {"root_owner.dxf", "{}"},
    };
    QStringList originals;
    QStringList savedFiles;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fixture);
        const QString drawing = path(QLatin1String(c.fixture));
        ASSERT_TRUE(QFile::copy(habitFixture(c.fixture), drawing));
        const QString saved = path(QStringLiteral("saved ") + QLatin1String(c.fixture));
        runAndSave({}, saved, drawing);
        if (HasFatalFailure())
            return;
        originals << drawing;
        savedFiles << saved;
    }
    const QList<QJsonObject> before = readManyWithEzdxf(originals);
    const QList<QJsonObject> after = readManyWithEzdxf(savedFiles);
    ASSERT_EQ(before.size(), qsizetype(std::size(cases)));
    ASSERT_EQ(after.size(), qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].fixture);
        const QJsonObject expected = QJsonDocument::fromJson(QByteArray(cases[i].holds)).object();
        expectHolds(before[i], expected, "original");
        expectHolds(after[i], expected, "saved");
        EXPECT_TRUE(after[i].value(QStringLiteral("audit_errors")).toArray().isEmpty())
            << QJsonDocument(after[i].value(QStringLiteral("audit_errors")).toArray())
                   .toJson()
                   .toStdString();
        expectHolds(after[i].value(QStringLiteral("styles")),
                    before[i].value(QStringLiteral("styles")), "styles");
        expectHolds(after[i].value(QStringLiteral("entities")),
                    before[i].value(QStringLiteral("entities")), "entities");
        // The save may add standard entries; it loses none.
        const QJsonArray root = after[i].value(QStringLiteral("root")).toArray();
        for (const QJsonValue& name : before[i].value(QStringLiteral("root")).toArray())
            EXPECT_TRUE(root.contains(name)) << name.toString().toStdString();
    }
}

// Drawings of other producers, opened and saved unchanged: a release-12 drawing without
// a code page whose layer is named in Shift-JIS, block references that announce
// attributes they lack, multi-line texts whose character codes run across two chunks,
// and entities of which only some name their space. Every byte of a name or a text is
// written back as it came, no SEQEND stands alone, the codes are read, and the
// entities keep their drawing order: ezdxf reads in each saved drawing what it reads in
// the original.
TEST_F(Interchange, DrawingsOfOtherProducersKeepTheirNamesCodesAndDrawingOrder)
{
    const struct
    {
        const char* fixture;
        // LISP lines run before the save, and what they print.
        QStringList lines;
        QString says;
        // Bytes the saved file holds (each as often as given) and bytes it lacks.
        std::vector<std::pair<QByteArray, int>> holds;
        std::vector<QByteArray> lacks;
    } cases[] = {
        {"name_in_other_code_page.dxf",
         {QStringLiteral("(princ (if (tblobjname \"LAYER\" (cdr (assoc 8 (entget (entnext))))) "
                         "\"[layer found]\" \"[layer missing]\"))")},
         QStringLiteral("[layer found]"),
         {{QByteArray("\nPlan_\x8A\xEE\x8F\x80\x90\xFC\r\n"), 3},
          {QByteArray("\n\x93\xFA\x96\x7B\r\n"), 1}},
         {QByteArray("Plan_?"), QByteArray("Plan_\x8A\xEE?")}},
        {"insert_announcing_attributes.dxf", {}, {}, {}, {QByteArray("SEQEND")}},
        {"mtext_code_across_chunks.dxf",
         {QStringLiteral("(princ (strcat \"[\" (cdr (assoc 1 (entget (entnext)))) \"]\"))")},
         QStringLiteral("[\u79FB\u52A8]"),
         {{QByteArray("\xBA\xE1\xCF\xF2"), 1},
          {QByteArray("\xD2\xC6\xB6\xAF"), 1},
          {QByteArray("\xD6\xD0" "B"), 1}},
         {QByteArray("\\M+"), QByteArray("\\U+")}},
        {"draw_order_owners.dxf", {}, {}, {}, {}},
    };
    QStringList originals;
    QStringList savedFiles;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fixture);
        const QString drawing = path(QLatin1String(c.fixture));
        ASSERT_TRUE(QFile::copy(habitFixture(c.fixture), drawing));
        const QString saved = path(QStringLiteral("saved ") + QLatin1String(c.fixture));
        runAndSave(c.lines, saved, drawing);
        if (HasFatalFailure())
            return;
        const QString said = QString::fromStdString(output());
        EXPECT_TRUE(said.contains(c.says)) << output();
        EXPECT_FALSE(said.contains(QLatin1String("; error"))) << output();
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        for (const auto& [held, times] : c.holds)
            EXPECT_EQ(bytes.count(held), times) << held.toStdString();
        for (const QByteArray& lacked : c.lacks)
            EXPECT_FALSE(bytes.contains(lacked)) << lacked.toStdString();
        originals << drawing;
        savedFiles << saved;
    }
    const QList<QJsonObject> before = readManyWithEzdxf(originals);
    const QList<QJsonObject> after = readManyWithEzdxf(savedFiles);
    ASSERT_EQ(before.size(), qsizetype(std::size(cases)));
    ASSERT_EQ(after.size(), qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].fixture);
        ASSERT_FALSE(before[i].value(QStringLiteral("entities")).toArray().isEmpty());
        EXPECT_EQ(after[i].value(QStringLiteral("entities")),
                  before[i].value(QStringLiteral("entities")));
        EXPECT_TRUE(after[i].value(QStringLiteral("audit_errors")).toArray().isEmpty())
            << QJsonDocument(after[i].value(QStringLiteral("audit_errors")).toArray())
                   .toJson()
                   .toStdString();
    }
}

// Damaged drawings, each opened by the program (recovered where a plain read refuses
// it) and saved: what is kept is written in the form its kind has, or left out, and
// ezdxf reads every saved file as it is.
TEST_F(Interchange, RecoveredDrawingsAreSavedAsValidDxf)
{
    const QByteArray sound =
        "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$INSBASE\n10\n0\n20\n0\n30\n0\n"
        "9\n$LTSCALE\n40\n1\n0\nENDSEC\n"
        "0\nSECTION\n2\nTABLES\n"
        "0\nTABLE\n2\nLTYPE\n5\n5\n100\nAcDbSymbolTable\n70\n1\n"
        "0\nLTYPE\n5\n14\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n2\nDASHED\n"
        "70\n0\n3\nDashed\n72\n65\n73\n2\n40\n1.0\n49\n0.5\n74\n0\n49\n-0.5\n74\n0\n"
        "0\nENDTAB\n"
        "0\nTABLE\n2\nLAYER\n5\n2\n100\nAcDbSymbolTable\n70\n1\n"
        "0\nLAYER\n5\n10\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\nWalls\n"
        "70\n0\n62\n1\n6\nDASHED\n"
        "0\nENDTAB\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nLINE\n5\n100\n100\nAcDbEntity\n8\nWalls\n100\nAcDbLine\n"
        "10\n0\n20\n0\n30\n0\n11\n10\n21\n5\n31\n0\n"
        "0\nPOLYLINE\n5\n101\n100\nAcDbEntity\n8\n0\n100\nAcDb2dPolyline\n66\n1\n"
        "10\n0\n20\n0\n30\n0\n70\n0\n"
        "0\nVERTEX\n5\n102\n100\nAcDbEntity\n8\n0\n100\nAcDbVertex\n100\nAcDb2dVertex\n"
        "10\n0\n20\n0\n30\n0\n"
        "0\nVERTEX\n5\n103\n100\nAcDbEntity\n8\n0\n100\nAcDbVertex\n100\nAcDb2dVertex\n"
        "10\n5\n20\n5\n30\n0\n"
        "0\nSEQEND\n5\n104\n100\nAcDbEntity\n8\n0\n"
        "0\nHATCH\n5\n105\n100\nAcDbEntity\n8\n0\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n"
        "210\n0\n220\n0\n230\n1\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n2\n72\n0\n73\n1\n93\n3\n"
        "10\n0\n20\n0\n10\n4\n20\n0\n10\n4\n20\n4\n97\n0\n75\n0\n76\n1\n98\n0\n"
        "0\nENDSEC\n0\nEOF\n";
    const struct
    {
        const char* name;
        QByteArray from;
        QByteArray to;
    } cases[] = {
        {"a point with x only", "11\n10\n21\n5\n", "11\n10\n"},
        {"a header point with x only", "$INSBASE\n10\n0\n20\n0\n30\n0\n", "$INSBASE\n10\n0\n"},
        {"a header variable with two values", "$LTSCALE\n40\n1\n", "$LTSCALE\n40\n1\n70\n4\n"},
        {"a record without a name", "2\nWalls\n", "3\nWalls\n"},
        {"a handle that is no number", "LINE\n5\n100\n", "LINE\n5\ninf\n"},
        {"a reference that is no number", "SEQEND\n5\n104\n", "SEQEND\n5\n104\n330\n\x02\n"},
        {"a line type of header variables", "0\nENDTAB\n0\nTABLE\n2\nLAYER\n",
         "0\nLTYPE\n5\n15\n9\n$ACADVER\n1\nAC1015\n9\n$LTSCALE\n40\n1\n"
         "0\nENDTAB\n0\nTABLE\n2\nLAYER\n"},
        {"an unknown entity among the vertices", "VERTEX\n5\n103\n", "WOBBLE\n5\n103\n"},
        {"a vertex sequence without its end", "0\nSEQEND\n5\n104\n100\nAcDbEntity\n8\n0\n", ""},
        {"a hatch loop count too high", "91\n1\n92\n", "91\n3\n92\n"},
        {"a hatch without its loop count", "91\n1\n92\n", "92\n"},
        {"a hatch edge of no kind", "92\n2\n72\n0\n73\n1\n93\n3\n10\n0\n20\n0\n10\n4\n20\n0\n"
                                    "10\n4\n20\n4\n",
         "92\n1\n93\n1\n72\n9\n10\n0\n20\n0\n11\n4\n21\n0\n"},
        {"a line's marker under another group code", "100\nAcDbLine\n", "3\nAcDbLine\n"},
        {"a line's marker lost", "100\nAcDbLine\n", ""},
        {"a line without any marker", "100\nAcDbEntity\n8\nWalls\n100\nAcDbLine\n", "8\nWalls\n"},
        {"a table without any marker", "0\nSECTION\n2\nTABLES\n",
         "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nAPPID\n70\n1\n0\nAPPID\n2\nMINE\n70\n0\n"
         "0\nENDTAB\n"},
        {"a table among the entities", "0\nSECTION\n2\nENTITIES\n",
         "0\nSECTION\n2\nENTITIES\n0\nTABLE\n2\nAPPID\n5\n9\n70\n1\n0\nAPPID\n5\n12\n"
         "100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n2\nMINE\n70\n0\n0\nENDTAB\n"},
        {"a table's name under another group code", "TABLE\n2\nLAYER\n", "TABLE\n3\nLAYER\n"},
        {"a style of a kind unknown here with a value that is none", "0\nENDSEC\n0\nEOF\n",
         "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n0\nVISUALSTYLE\n5\nFFF0\n100\nAcDbVisualStyle\n"
         "2\nMine\n70\n1\n291\nX\n0\nENDSEC\n0\nEOF\n"},
    };
    QStringList savedFiles;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        QByteArray text = sound;
        ASSERT_TRUE(text.contains(c.from));
        text.replace(c.from, c.to);
        const QString drawing = path(QStringLiteral("damaged %1.dxf").arg(savedFiles.size()));
        QFile file(drawing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        const QString saved = path(QStringLiteral("saved %1.dxf").arg(savedFiles.size()));
        runAndSave({}, saved, drawing);
        if (HasFatalFailure())
            return;
        savedFiles << saved;
    }
    const QList<QJsonObject> listings = readManyWithEzdxf(savedFiles);
    for (qsizetype i = 0; i < listings.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_FALSE(listings[i].contains(QStringLiteral("error")))
            << listings[i].value(QStringLiteral("error")).toString().toStdString();
        EXPECT_TRUE(listings[i].value(QStringLiteral("audit_errors")).toArray().isEmpty())
            << QJsonDocument(listings[i].value(QStringLiteral("audit_errors")).toArray())
                   .toJson()
                   .toStdString();
    }
}

// Drawings of the recovery's regressions whose damage took a table head's name into
// extended data, or a visual style's group 291 under another code: opened (recovered,
// as a plain read refuses them) and saved, ezdxf reads them with nothing to repair, and
// every table keeps the records the damage did not touch.
TEST_F(Interchange, RecoveredDrawingsWithoutATableNameOrAStylesGroupReadElsewhere)
{
    const QDir regressions(QStringLiteral(TQ_FUZZ_REGRESSIONS "/dxf_recover"));
    QStringList savedFiles;
    for (const char* name :
         {"table-name-in-extended-data.dxf", "visual-style-without-group-291.dxf"})
    {
        SCOPED_TRACE(name);
        const QString drawing = path(QLatin1String(name));
        ASSERT_TRUE(QFile::copy(regressions.filePath(QLatin1String(name)), drawing));
        const QString saved = path(QStringLiteral("saved ") + QLatin1String(name));
        runAndSave({}, saved, drawing);
        if (HasFatalFailure())
            return;
        EXPECT_NE(output().find("was recovered"), std::string::npos) << output();
        savedFiles << saved;
    }
    const QList<QJsonObject> listings = readManyWithEzdxf(savedFiles);
    ASSERT_EQ(listings.size(), savedFiles.size());
    for (const QJsonObject& listing : listings)
    {
        EXPECT_FALSE(listing.contains(QStringLiteral("error")))
            << listing.value(QStringLiteral("error")).toString().toStdString();
        EXPECT_TRUE(listing.value(QStringLiteral("audit_errors")).toArray().isEmpty());
        EXPECT_TRUE(listing.value(QStringLiteral("styles"))
                        .toObject()
                        .contains(QStringLiteral("LiberationSans")));
    }
}

// Drawings whose lines were lost or added, cut inside an object, with the last handle
// there is, without handles for their tables or with dimension styles before R13: the
// program opens each (recovering the damaged ones) and saves it, and ezdxf reads every
// saved file with what lay after the damage.
TEST_F(Interchange, DrawingsReadOnAfterDamageAndOddHandlesAreSavedSoOthersReadThem)
{
    QFile fixture(QStringLiteral(TQ_ODDB_FIXTURES "/r2018_mixed.dxf"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray end = "  0\nENDSEC\n  0\nEOF";
    const QByteArray style =
        "  0\nVISUALSTYLE\n  5\nFFF0\n100\nAcDbVisualStyle\n  2\nMine\n 70\n1\n291\n0\n";
    QByteArray sound = fixture.readAll();
    ASSERT_TRUE(sound.contains(end));
    sound.replace(end, style + end);
    const auto changed = [](QByteArray text, const QByteArray& from, const QByteArray& to)
    {
        EXPECT_TRUE(text.contains(from)) << from.toStdString();
        return text.replace(text.indexOf(from), from.size(), to);
    };
    const QByteArray lineWithout =
        "  0\nLINE\n  8\n0\n 10\n1\n 20\n1\n 30\n0\n 11\n2\n 21\n0\n 31\n0\n";
    const QByteArray linesOneToThree =
        "  0\nSECTION\n  2\nENTITIES\n"
        "  0\nLINE\n  5\n1\n  8\nWalls\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n0\n 31\n0\n"
        "  0\nLINE\n  5\n2\n  8\nDoors\n 10\n0\n 20\n1\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n"
        "  0\nLINE\n  5\n3\n  8\n0\n 10\n0\n 20\n2\n 30\n0\n 11\n1\n 21\n2\n 31\n0\n"
        "  0\nENDSEC\n  0\nEOF\n";
    const struct
    {
        const char* name;
        QByteArray text;
        int entities;
        const char* dimblk;
    } cases[] = {
        {"a table's name lost", changed(sound, "TABLE\n  2\nVPORT\n", "TABLE\nVPORT\n"), 13, "{}"},
        {"a block table's name lost",
         changed(sound, "TABLE\n  2\nBLOCK_RECORD\n", "TABLE\nBLOCK_RECORD\n"), 13, "{}"},
        {"a table's end lost",
         changed(sound, "  0\nENDTAB\n  0\nTABLE\n  2\nLAYER\n",
                 "ENDTAB\n  0\nTABLE\n  2\nLAYER\n"),
         13, "{}"},
        // The spline keeps its kind's part and loses its points, and ezdxf's audit
        // drops a spline without points.
        {"a line added among a spline's groups",
         changed(sound, "AcDbEntity\n  8\n0\n100\nAcDbSpline\n",
                 "AcDbEntity\n  8\nstray\n0\n100\nAcDbSpline\n"),
         12, "{}"},
        {"a style left with its handle alone",
         changed(sound, "FFF0\n100\nAcDbVisualStyle\n", "FFF0\nAcDbVisualStyle\n"), 13, "{}"},
        {"a style cut inside its part", changed(sound, "  2\nMine\n", "Mine\n"), 13, "{}"},
        {"the sound drawing with its style", sound, 13, "{}"},
        {"the drawing cut after a style's handle",
         sound.left(sound.indexOf(style) + qsizetype(std::strlen("  0\nVISUALSTYLE\n  5\nFFF0\n"))),
         13, "{}"},
        {"an entity of the last handle, then one without",
         "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  5\nFFFFFFFFFFFFFFFF\n  8\n0\n 10\n0\n 20\n0\n"
         " 30\n0\n 11\n1\n 21\n1\n 31\n0\n" +
             lineWithout + "  0\nENDSEC\n  0\nEOF\n",
         2, "{}"},
        {"tables without handles before lines of handles 1 to 3",
         "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n2\n"
         "  0\nLAYER\n  2\nWalls\n 70\n0\n 62\n3\n  6\nCONTINUOUS\n"
         "  0\nLAYER\n  2\nDoors\n 70\n0\n 62\n5\n  6\nCONTINUOUS\n  0\nENDTAB\n  0\nENDSEC\n" +
             linesOneToThree,
         3, "{}"},
        {"dimension styles of R12",
         "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
         "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nDIMSTYLE\n  5\nA\n 70\n2\n"
         "  0\nDIMSTYLE\n105\n1A\n  2\nARCH\n 70\n0\n  3\n\n  4\n\n  5\n_ARCHTICK\n 40\n1.0\n"
         "  0\nDIMSTYLE\n105\n1B\n  2\nZERO\n 70\n0\n  5\n0A\n 40\n1.0\n"
         "  0\nENDTAB\n  0\nENDSEC\n" +
             linesOneToThree,
         3, R"({"ARCH": "_ARCHTICK", "ZERO": "0A"})"},
    };
    QStringList savedFiles;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString drawing = path(QStringLiteral("odd %1.dxf").arg(savedFiles.size()));
        QFile file(drawing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text);
        file.close();
        const QString saved = path(QStringLiteral("odd saved %1.dxf").arg(savedFiles.size()));
        runAndSave({}, saved, drawing);
        if (HasFatalFailure())
            return;
        savedFiles << saved;
    }
    const QList<QJsonObject> listings = readManyWithEzdxf(savedFiles);
    for (qsizetype i = 0; i < listings.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_FALSE(listings[i].contains(QStringLiteral("error")))
            << listings[i].value(QStringLiteral("error")).toString().toStdString();
        EXPECT_TRUE(listings[i].value(QStringLiteral("audit_errors")).toArray().isEmpty())
            << QJsonDocument(listings[i].value(QStringLiteral("audit_errors")).toArray())
                   .toJson()
                   .toStdString();
        EXPECT_EQ(listings[i].value(QStringLiteral("entities")).toArray().size(),
                  cases[i].entities);
        const QJsonObject dimblk = listings[i].value(QStringLiteral("dimblk")).toObject();
        const QJsonObject expected = QJsonDocument::fromJson(QByteArray(cases[i].dimblk)).object();
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_EQ(dimblk.value(it.key()).toString().toStdString(),
                      it.value().toString().toStdString())
                << it.key().toStdString();
    }
}

// Sheets whose records need recovery keep the names they were found with, also when
// the block-record table lost its head and with it every block's record (made again,
// one model layout beside them); a second paper space without a layout record is
// named in the sequence of sheets.
TEST_F(Interchange, RecoveredLayoutsKeepTheirNames)
{
    const struct
    {
        const char* fixture;
        const char* layouts;
        const char* paperWithLine;
    } cases[] = {
        {"layout_names_lost.dxf", R"(["ISO A4 Size", "Letter Size", "Model"])", "Letter Size"},
        {"paper_space_without_layout.dxf", R"(["ISO A4 Size", "Layout2", "Model"])", "Layout2"},
        {"block_records_lost.dxf", R"(["ISO A4 Size", "Letter Size", "Model"])", "Letter Size"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fixture);
        const QString drawing = path(QLatin1String(c.fixture));
        ASSERT_TRUE(QFile::copy(habitFixture(c.fixture), drawing));
        const QString saved = path(QStringLiteral("saved ") + QLatin1String(c.fixture));
        runAndSave({}, saved, drawing);
        if (HasFatalFailure())
            return;
        const QJsonObject listing = expectReadAlike(saved);
        expectHolds(listing.value(QStringLiteral("layouts")), parsed(c.layouts), "layouts");
        EXPECT_EQ(listing.value(QStringLiteral("paper"))
                      .toObject()
                      .value(QLatin1String(c.paperWithLine))
                      .toArray(),
                  (QJsonArray{QStringLiteral("LINE")}));
    }
}


// Escapes read with upper-case or lower-case digits are written back as other programs
// write them, with upper-case digits: a drawing opened and saved unchanged keeps its
// texts as they were.
TEST_F(Interchange, UnicodeEscapesAreWrittenWithUpperCaseDigits)
{
    const QString drawing = path(QStringLiteral("escapes.dxf"));
    {
        QFile file(drawing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1252\n"
                   "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                   "0\nTEXT\n5\n100\n100\nAcDbEntity\n8\n0\n100\nAcDbText\n10\n0\n20\n0\n30\n0\n"
                   "40\n1\n1\nA \\U+76F4 B \\U+76f4 C \\U+FF21\n100\nAcDbText\n"
                   "0\nENDSEC\n0\nEOF\n");
    }
    const QString saved = path(QStringLiteral("escapes saved.dxf"));
    runAndSave({}, saved, drawing);
    if (HasFatalFailure())
        return;
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("A \\U+76F4 B \\U+76F4 C \\U+FF21\r\n")) << bytes.toStdString();
    EXPECT_FALSE(bytes.contains("\\U+76f4"));
    EXPECT_FALSE(bytes.contains("\\U+ff21"));
}

// Characters a release of an 8-bit code page cannot hold come as \U+XXXX: the program
// reads them as the characters, in a text, a multi-line text, an attribute and a layer
// name, answers them so to LISP, and writes them back as escapes for that release.
TEST_F(Interchange, UnicodeEscapesAreReadAsCharactersAndWrittenBackAsEscapes)
{
    const QString drawing = path(QStringLiteral("unicode.dxf"));
    ASSERT_TRUE(QFile::copy(habitFixture("unicode_escapes.dxf"), drawing));
    const QString saved = path(QStringLiteral("unicode saved.dxf"));
    runAndSave({QStringLiteral("(princ (strcat \"[\" (cdr (assoc 1 (entget (entnext)))) \"]\"))"),
                QStringLiteral("(princ (strcat \"[\" (cdr (assoc 8 (entget (entnext)))) \"]\"))")},
               saved, drawing);
    if (HasFatalFailure())
        return;
    const QString said = QString::fromStdString(output());
    EXPECT_TRUE(said.contains(QStringLiteral("[Gr\u00fc\u00dfe \u2713]"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("[Ebene \u2713]"))) << said.toStdString();
    // ezdxf reads it (its audit takes a backslash in a layer name for a fault, even in
    // the escapes it writes itself), and the texts mean what they meant.
    const ForeignReading foreign = readWithEzdxf(saved);
    ASSERT_TRUE(foreign.problem.empty()) << foreign.problem;
    EXPECT_EQ(foreign.listing.value(QStringLiteral("release")).toString(), QStringLiteral("AC1015"));
    const QJsonArray entities = foreign.listing.value(QStringLiteral("entities")).toArray();
    ASSERT_FALSE(entities.isEmpty());
    EXPECT_EQ(entities.at(0).toObject().value(QStringLiteral("text")).toString(),
              QStringLiteral("Gr\u00fc\u00dfe \u2713"));
    EXPECT_EQ(entities.at(0).toObject().value(QStringLiteral("layer")).toString(),
              QStringLiteral("Ebene \u2713"));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("Gr\xFC\xDF" "e \\U+2713"));
    EXPECT_TRUE(bytes.contains("Ma\xDF \\U+2713"));
    EXPECT_TRUE(bytes.contains("\\U+2713 ok"));
    EXPECT_FALSE(bytes.contains("\\\\U+"));
}

} // namespace

// Damaged drawings whose recovery gave handles the file named again, and drawings whose
// blocks insert themselves or one another many times over: each opens, zooms to its
// extents and is saved in a batch run, and ezdxf reads every saved file.
TEST_F(Interchange, DrawingsWithHandlesGivenTwiceOrBlocksThatMultiplyOpenZoomAndSave)
{
    QStringList drawings;
    const QDir regressions(QStringLiteral(TQ_FUZZ_REGRESSIONS "/dxf_recover"));
    for (const QString& name :
         regressions.entryList({QStringLiteral("handle-given-way-*.dxf"),
                                QStringLiteral("nested-blocks-multiply-*.dxf")},
                               QDir::Files, QDir::Name))
        drawings << regressions.filePath(name);
    ASSERT_EQ(drawings.size(), 7);
    // A block that inserts itself three times, and thirteen levels of blocks each
    // inserting the next eight times.
    QStringList made;
    const auto add = [&made](std::initializer_list<std::pair<int, QString>> pairs)
    {
        for (const auto& [code, value] : pairs)
            made << QString::number(code) << value;
    };
    const auto block = [&add](const QString& name)
    {
        add({{0, QStringLiteral("BLOCK")}, {8, QStringLiteral("0")}, {2, name},
             {70, QStringLiteral("0")}, {10, QStringLiteral("0")}, {20, QStringLiteral("0")},
             {30, QStringLiteral("0")}});
    };
    const auto insert = [&add](const QString& name, double x)
    {
        add({{0, QStringLiteral("INSERT")}, {8, QStringLiteral("0")}, {2, name},
             {10, QString::number(x)}, {20, QString::number(x)}, {30, QStringLiteral("0")}});
    };
    const auto line = [&add](double length)
    {
        add({{0, QStringLiteral("LINE")}, {8, QStringLiteral("0")}, {10, QStringLiteral("0")},
             {20, QStringLiteral("0")}, {11, QString::number(length)},
             {21, QString::number(length)}});
    };
    const auto endBlock = [&add]()
    { add({{0, QStringLiteral("ENDBLK")}, {8, QStringLiteral("0")}}); };
    add({{0, QStringLiteral("SECTION")}, {2, QStringLiteral("BLOCKS")}});
    block(QStringLiteral("SELF"));
    line(4);
    for (int i = 1; i <= 3; ++i)
        insert(QStringLiteral("SELF"), 100 * i);
    endBlock();
    block(QStringLiteral("L0"));
    line(1);
    endBlock();
    for (int level = 1; level <= 12; ++level)
    {
        block(QStringLiteral("L%1").arg(level));
        for (int i = 0; i < 8; ++i)
            insert(QStringLiteral("L%1").arg(level - 1), 0);
        endBlock();
    }
    add({{0, QStringLiteral("ENDSEC")}, {0, QStringLiteral("SECTION")},
         {2, QStringLiteral("ENTITIES")}});
    insert(QStringLiteral("SELF"), 10);
    insert(QStringLiteral("L12"), -20);
    add({{0, QStringLiteral("ENDSEC")}, {0, QStringLiteral("EOF")}});
    writeScript(QStringLiteral("multiplying.dxf"), made);
    drawings << path(QStringLiteral("multiplying.dxf"));
    QStringList savedFiles;
    for (const QString& drawing : drawings)
    {
        SCOPED_TRACE(drawing.toStdString());
        const QString saved = path(QStringLiteral("saved %1.dxf").arg(savedFiles.size()));
        runAndSave({QStringLiteral("ZOOM"), QStringLiteral("E")}, saved, drawing);
        if (HasFatalFailure())
            return;
        savedFiles << saved;
    }
    QProcess reader;
    reader.start(QStringLiteral(TQ_PYTHON3),
                 QStringList{QStringLiteral("-c"),
                             QStringLiteral("import sys, ezdxf\n"
                                            "for name in sys.argv[1:]:\n"
                                            "    ezdxf.readfile(name)\n"
                                            "print('read', len(sys.argv) - 1)\n")}
                     << savedFiles);
    ASSERT_TRUE(reader.waitForFinished(300000));
    EXPECT_EQ(reader.readAllStandardOutput().trimmed().toStdString(),
              "read " + std::to_string(savedFiles.size()))
        << reader.readAllStandardError().toStdString();
}

// A drawing written as dxflib writes it, with each entity's layer, colour, line type and
// weight after its own subclass marker, or ahead of it where the common marker is left
// out: the program takes them as the entity's own (entget and the drawing agree), and
// the saved drawing holds them where ezdxf reads them, whether or not the header names
// the release.
TEST_F(Interchange, EntityGroupsAfterTheSubclassMarkerAreTheEntitysOwn)
{
    const QStringList tables = dxf(
        {{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LTYPE"}, {5, "5"},
         {100, "AcDbSymbolTable"}, {70, "1"}, {0, "LTYPE"}, {5, "17"},
         {100, "AcDbSymbolTableRecord"}, {100, "AcDbLinetypeTableRecord"}, {2, "DASHDOT"},
         {70, "0"}, {3, "Dash dot"}, {72, "65"}, {73, "4"}, {40, "1.4"}, {49, "1.0"}, {74, "0"},
         {49, "-0.2"}, {74, "0"}, {49, "0.0"}, {74, "0"}, {49, "-0.2"}, {74, "0"}, {0, "ENDTAB"},
         {0, "ENDSEC"}});
    const QStringList entities = dxfEntitiesToEnd(dxf(
        {{0, "LINE"}, {5, "100"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbLine"}, {8, "0"},
         {62, "2"}, {370, "-1"}, {48, "1.0"}, {6, "BYLAYER"}, {10, "0"}, {20, "0"}, {30, "0"},
         {11, "0"}, {21, "10"}, {31, "0"}, {0, "LINE"}, {5, "101"}, {100, "AcDbEntity"},
         {8, "0"}, {100, "AcDbLine"}, {8, "0"}, {62, "256"}, {370, "-1"}, {48, "1.0"},
         {6, "DASHDOT"}, {10, "-5"}, {20, "5"}, {30, "0"}, {11, "5"}, {21, "5"}, {31, "0"},
         {0, "LINE"}, {5, "102"}, {8, "axis"}, {62, "3"}, {100, "AcDbLine"}, {10, "-5"},
         {20, "8"}, {30, "0"}, {11, "5"}, {21, "8"}, {31, "0"}, {6, "DASHDOT"}}));
    const struct
    {
        const char* name;
        QStringList header;
    } cases[] = {
        {"release named", dxf({{999, "dxflib 2.0.4.8"}, {0, "SECTION"}, {2, "HEADER"},
                               {9, "$ACADVER"}, {1, "AC1015"}, {9, "$HANDSEED"}, {5, "FFFF"},
                               {0, "ENDSEC"}})},
        {"no release", dxf({{999, "dxflib 2.0.4.8"}, {0, "SECTION"}, {2, "HEADER"},
                            {9, "$HANDSEED"}, {5, "FFFF"}, {0, "ENDSEC"}})},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString drawing = path(QStringLiteral("dxflib.dxf"));
        writeScript(QStringLiteral("dxflib.dxf"), c.header + tables + entities);
        const QString saved = path(QStringLiteral("saved %1.dxf").arg(QLatin1String(c.name)));
        const QString values = path(QStringLiteral("values.txt"));
        QFile::remove(values);
        runAndSave({QStringLiteral("(setq out (open \"%1\" \"w\"))").arg(values),
                    QStringLiteral("(prin1 (list (assoc 62 (entget (handent \"100\"))) "
                                   "(assoc 6 (entget (handent \"101\"))) "
                                   "(assoc 62 (entget (handent \"102\")))) out)"),
                    QStringLiteral("(close out)")},
                   saved, drawing);
        if (HasFatalFailure())
            return;
        QFile file(values);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << output();
        EXPECT_EQ(file.readAll().trimmed().toStdString(),
                  "((62 . 2) (6 . \"DASHDOT\") (62 . 3))");
        QProcess reader;
        reader.start(
            QStringLiteral(TQ_PYTHON3),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, ezdxf\n"
                            "lines = ezdxf.readfile(sys.argv[1]).modelspace().query('LINE')\n"
                            "print(' '.join('%d:%s' % (e.dxf.color, e.dxf.linetype)"
                            " for e in lines))\n"),
             saved});
        ASSERT_TRUE(reader.waitForFinished(120000));
        EXPECT_EQ(reader.readAllStandardOutput().trimmed().toStdString(),
                  "2:BYLAYER 256:DASHDOT 3:DASHDOT")
            << reader.readAllStandardError().toStdString();
        // ezdxf also takes groups ahead of the common marker; the program and stricter
        // readers take them only in the common part, where each line holds its own.
        QFile written(saved);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly | QIODevice::Text));
        const QList<QByteArray> lines = written.readAll().split('\n');
        QStringList commonParts;
        bool inLine = false;
        bool inCommon = false;
        for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
        {
            const QString code = QString::fromLatin1(lines[i].trimmed());
            const QString value = QString::fromLatin1(lines[i + 1].trimmed());
            if (code == QLatin1String("0"))
            {
                inLine = value == QLatin1String("LINE");
                if (inLine)
                    commonParts << QStringLiteral(" ");
                inCommon = false;
            }
            else if (inLine && code == QLatin1String("100"))
                inCommon = value == QLatin1String("AcDbEntity");
            else if (inCommon)
                commonParts.last() += code + u' ' + value + u' ';
        }
        ASSERT_EQ(commonParts.size(), 3) << commonParts.join(u'|').toStdString();
        EXPECT_TRUE(commonParts[0].contains(QLatin1String(" 62 2 ")))
            << commonParts[0].toStdString();
        EXPECT_TRUE(commonParts[1].contains(QLatin1String(" 6 DASHDOT ")))
            << commonParts[1].toStdString();
        for (const char* group : {" 8 axis ", " 62 3 ", " 6 DASHDOT "})
            EXPECT_TRUE(commonParts[2].contains(QLatin1String(group)))
                << group << commonParts[2].toStdString();
    }
}
