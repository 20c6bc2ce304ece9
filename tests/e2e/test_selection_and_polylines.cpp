// Object selection and polylines end to end: every selection keyword typed at
// "Select objects" of ERASE in a script, on a drawing made beforehand, and PLINE with
// its Arc, Line, Close, Undo and Width options; the saved drawing holds what they
// left.

#include "E2eSession.h"

#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbGroup.h>
#include <OdRoot/OdWrFileBuf.h>

#include <cmath>

using namespace e2etest;

namespace
{

// The CAD library as another program would use it to make the drawing the runs open.
class Writer
{
public:
    Writer()
    {
        odInitialize(nullptr);
        m_services = OdRxObjectImpl<OdDbHostAppServices>::createObject();
    }
    ~Writer()
    {
        m_services.release();
        odUninitialize();
    }

    // Two lines, one above the other, a circle to their right, and the group "PAIR"
    // holding the two lines.
    void writeFixture(const QString& fileName)
    {
        OdDbDatabasePtr database = m_services->createDatabase(true);
        OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(
            database->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
        auto line = [&](double x1, double y1, double x2, double y2)
        {
            OdDbLinePtr entity = OdDbLine::createObject();
            entity->setDatabaseDefaults(database.get());
            entity->setStartPoint(OdGePoint3d(x1, y1, 0));
            entity->setEndPoint(OdGePoint3d(x2, y2, 0));
            return space->appendOdDbEntity(entity.get());
        };
        const OdDbObjectId lower = line(0, 0, 10, 0);
        const OdDbObjectId upper = line(0, 20, 10, 20);
        OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setDatabaseDefaults(database.get());
        circle->setCenter(OdGePoint3d(30, 10, 0));
        circle->setRadius(3);
        space->appendOdDbEntity(circle.get());

        OdDbDictionaryPtr groups = OdDbDictionary::cast(
            database->getGroupDictionaryId(true).safeOpenObject(OdDb::kForWrite).get());
        OdDbGroupPtr group = OdDbGroup::createObject();
        groups->setAt(OdString(L"PAIR"), group.get());
        group->append(lower);
        group->append(upper);

        OdSmartPtr<OdWrFileBuf> out =
            OdWrFileBuf::createObject(OdString(fileName.toStdWString().c_str()));
        database->writeFile(out.get(), OdDb::kDxf, OdDb::kDHL_1027);
        out->close();
    }

private:
    OdDbHostAppServicesPtr m_services;
};

// One polyline vertex as saved: the point, the bulge and the widths of its segment.
struct SavedVertex
{
    double x, y, bulge, startWidth, endWidth;
};

struct SavedPolyline
{
    bool closed = false;
    std::vector<SavedVertex> vertices;
};

std::vector<SavedPolyline> savedPolylines(const QString& fileName)
{
    odInitialize(nullptr);
    std::vector<SavedPolyline> found;
    {
        OdDbHostAppServicesPtr services = OdRxObjectImpl<OdDbHostAppServices>::createObject();
        OdDbDatabasePtr database =
            services->readFile(OdString(fileName.toStdWString().c_str()));
        OdDbBlockTableRecordPtr space =
            OdDbBlockTableRecord::cast(database->getModelSpaceId().safeOpenObject().get());
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
        {
            OdDbPolylinePtr polyline = OdDbPolyline::cast(it->entity().get());
            if (polyline.isNull())
                continue;
            SavedPolyline saved;
            saved.closed = polyline->isClosed();
            for (unsigned int i = 0; i < polyline->numVerts(); ++i)
            {
                OdGePoint2d point;
                polyline->getPointAt(i, point);
                double start = 0;
                double end = 0;
                polyline->getWidthsAt(i, start, end);
                saved.vertices.push_back({point.x, point.y, polyline->getBulgeAt(i), start, end});
            }
            found.push_back(saved);
        }
    }
    odUninitialize();
    return found;
}

class SelectionAndPolylines : public ProgramRun
{
};

const Shape s_lower{"line", {0, 0, 10, 0}};
const Shape s_upper{"line", {0, 20, 10, 20}};
const Shape s_circle{"circle", {30, 10, 3}};

TEST_F(SelectionAndPolylines, EverySelectionKeywordSelectsAtSelectObjects)
{
    const QString fixture = path(QStringLiteral("fixture.dxf"));
    Writer().writeFixture(fixture);

    struct Case
    {
        const char* name;
        // What is typed at "Select objects" and the prompts that follow, before the
        // Enter that ends the selection.
        QStringList before;
        QStringList typed;
        std::vector<Shape> left;
    };
    const Case cases[] = {
        {"ALL", {}, {"ALL"}, {}},
        {"_ALL with its underscore", {}, {"_ALL"}, {}},
        {"Window", {}, {"W", "-1,-1", "11,21"}, {s_circle}},
        {"Crossing", {}, {"C", "5,-1", "6,21"}, {s_circle}},
        {"BOX left to right is a window", {}, {"BOX", "-1,-1", "11,1"}, {s_upper, s_circle}},
        {"BOX right to left is a crossing", {}, {"BOX", "6,21", "5,-1"}, {s_circle}},
        {"Fence", {}, {"F", "5,-5", "5,25", ""}, {s_circle}},
        {"CRossline", {}, {"CR", "5,-5", "5,25", ""}, {s_circle}},
        {"WPolygon", {}, {"WP", "-1,-1", "11,-1", "11,21", "-1,21", ""}, {s_circle}},
        {"CPolygon", {}, {"CP", "5,-1", "6,-1", "6,21", ""}, {s_circle}},
        {"Last", {}, {"L"}, {s_lower, s_upper}},
        {"Previous",
         {"MOVE", "30,13", "", "0,0", "0,0"},
         {"P"},
         {s_lower, s_upper}},
        {"EGroup", {}, {"EG", "PAIR"}, {s_circle}},
        {"Remove and Add", {}, {"ALL", "R", "5,0", "A", "30,13"}, {s_lower}},
        {"Undo", {}, {"ALL", "U", "5,20"}, {s_lower, s_circle}},
        {"Multiple", {}, {"M", "5,0"}, {s_upper, s_circle}},
        {"AUto", {}, {"AU", "5,20"}, {s_lower, s_circle}},
        {"SIngle", {}, {"SI", "30,13"}, {s_lower, s_upper}},
        {"a number is no selection", {}, {"3"}, {s_lower, s_upper, s_circle}},
        {"a pick after a number", {}, {"0", "5,20"}, {s_lower, s_circle}},
        {"Window replaces a pick with PICKADD 0",
         {"PICKADD", "0"},
         {"5,20", "W", "-1,-1", "11,1"},
         {s_upper, s_circle}},
        {"Last replaces a pick with PICKADD 0", {"PICKADD", "0"}, {"5,20", "L"}, {s_lower, s_upper}},
    };
    int number = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString saved = path(QStringLiteral("erased%1.dxf").arg(++number));
        QStringList lines{QStringLiteral("FILEDIA"), QStringLiteral("0")};
        lines << c.before << QStringLiteral("ERASE") << c.typed;
        // SIngle ends the selection by itself.
        if (QString(c.name) != QStringLiteral("SIngle"))
            lines << QString();
        lines << QStringLiteral("_SAVEAS") << saved << QStringLiteral("QUIT");
        writeScript(QStringLiteral("select.scr"), lines);
        ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("select.scr")), fixture}))
            << output();
        ASSERT_TRUE(QFileInfo::exists(saved)) << output();
        Reader reader;
        expectShapes(reader.shapes(saved), c.left);
    }
}

TEST_F(SelectionAndPolylines, PlineArcsLinesWidthsUndoAndCloseAreSaved)
{
    const double quarter = std::tan(M_PI / 8); // the bulge of a quarter circle
    struct Case
    {
        const char* name;
        QStringList typed;
        bool closed;
        std::vector<SavedVertex> vertices;
    };
    const Case cases[] = {
        // From (0,0) east to (10,0), then a half circle up to (10,10) turning left,
        // then straight on west to (0,10).
        {"arc then line",
         {"0,0", "10,0", "A", "10,10", "L", "0,10", ""},
         false,
         {{0, 0, 0, 0, 0}, {10, 0, 1, 0, 0}, {10, 10, 0, 0, 0}, {0, 10, 0, 0, 0}}},
        // An arc as the first segment leaves eastwards: a quarter circle to (10,10).
        {"first segment an arc", {"0,0", "A", "10,10", ""}, false,
         {{0, 0, quarter, 0, 0}, {10, 10, 0, 0, 0}}},
        // Close in arc mode closes with an arc tangent to the last segment: from
        // (10,10), heading north, three quarters of a circle back to the start.
        {"close with an arc", {"0,0", "10,0", "10,10", "A", "C"}, true,
         {{0, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, {10, 10, std::tan(3 * M_PI / 8), 0, 0}}},
        {"close with a line", {"0,0", "10,0", "10,10", "C"}, true,
         {{0, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, {10, 10, 0, 0, 0}}},
        // A tapered segment; the next one keeps the ending width.
        {"width", {"0,0", "W", "2", "1", "10,0", "20,0", ""}, false,
         {{0, 0, 0, 2, 1}, {10, 0, 0, 1, 1}, {20, 0, 0, 1, 1}}},
        // Undo takes back the arc segment; the line that follows starts where the
        // straight one ended.
        {"undo an arc", {"0,0", "10,0", "A", "10,10", "U", "L", "20,0", ""}, false,
         {{0, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, {20, 0, 0, 0, 0}}},
    };
    int number = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString saved = path(QStringLiteral("pline%1.dxf").arg(++number));
        QStringList lines{QStringLiteral("FILEDIA"), QStringLiteral("0"),
                          QStringLiteral("PLINE")};
        lines << c.typed << QStringLiteral("_SAVEAS") << saved << QStringLiteral("QUIT");
        writeScript(QStringLiteral("pline.scr"), lines);
        ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("pline.scr"))})) << output();
        const std::vector<SavedPolyline> polylines = savedPolylines(saved);
        ASSERT_EQ(polylines.size(), 1u) << output();
        EXPECT_EQ(polylines[0].closed, c.closed);
        ASSERT_EQ(polylines[0].vertices.size(), c.vertices.size());
        for (std::size_t i = 0; i < c.vertices.size(); ++i)
        {
            SCOPED_TRACE(i);
            const SavedVertex& got = polylines[0].vertices[i];
            const SavedVertex& want = c.vertices[i];
            EXPECT_NEAR(got.x, want.x, 1e-9);
            EXPECT_NEAR(got.y, want.y, 1e-9);
            EXPECT_NEAR(got.bulge, want.bulge, 1e-9);
            EXPECT_NEAR(got.startWidth, want.startWidth, 1e-9);
            EXPECT_NEAR(got.endWidth, want.endWidth, 1e-9);
        }
    }
}

} // namespace
