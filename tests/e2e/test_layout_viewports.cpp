// A layout's floating viewports as a person meets them in the program: the model space
// inside each frame is drawn, clipped to the frame and without the layers the viewport
// freezes; working in a viewport, ZOOM and PAN change its view, which is saved.

#include "E2eSession.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstdlib>

using namespace e2etest;

namespace
{

// A grid of 80 lines on layer 0 in model space, and on Layout1 one viewport (centre
// 150,100 on the sheet, 200 x 150) looking at 50,50 with a view height of 110.
QString gridDrawingText()
{
    QFile file(QFileInfo(QStringLiteral(TQ_INTERCHANGE_READER))
                   .dir()
                   .filePath(QStringLiteral("fixtures/grid_in_viewport.dxf")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What the picture of the drawing shows: the box around everything drawn (the frame's,
// when all inside is clipped to it), and how much is drawn inside it away from its edges.
struct Picture
{
    QRect inked;
    int inside = 0;
};

Picture readPicture(const QImage& image)
{
    Picture picture;
    // The background is the colour most pixels have.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
        {
            most = it.value();
            background = it.key();
        }
    // The sheet's paper, its edge and shadow, is drawn in greys between the background
    // and the ink; what the drawing holds is drawn in its own colours (white here).
    const auto inked = [&image, background](int x, int y)
    {
        const QRgb p = image.pixel(x, y);
        return std::max({std::abs(qRed(p) - qRed(background)),
                         std::abs(qGreen(p) - qGreen(background)),
                         std::abs(qBlue(p) - qBlue(background))}) > 200;
    };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (inked(x, y))
                picture.inked |= QRect(x, y, 1, 1);
    const QRect& box = picture.inked;
    for (int y = box.top() + 4; y <= box.bottom() - 4; ++y)
        for (int x = box.left() + 4; x <= box.right() - 4; ++x)
            picture.inside += inked(x, y);
    return picture;
}

class LayoutViewports : public ProgramRun
{
protected:
    void SetUp() override
    {
        ProgramRun::SetUp();
        grid = gridDrawingText();
        ASSERT_FALSE(grid.isEmpty());
    }

    // The drawing's text with one group pair of its viewport replaced.
    QString withViewport(const QString& from, const QString& to) const
    {
        const int at = grid.indexOf(QStringLiteral("AcDbViewport"));
        QString text = grid;
        const int found = text.indexOf(from, at);
        if (at < 0 || found < 0)
            return QString();
        return text.replace(found, from.size(), to);
    }

    // The drawing with its viewport on layer Defpoints, that layer given the flags and
    // colour (a negative colour is a layer that is off).
    QString withViewportLayer(int flags, int colour) const
    {
        QString text = grid;
        const QString on = QStringLiteral("  8\nVIEWPORTS\n100\nAcDbViewport\n");
        const QString layer = QStringLiteral("  2\nDefpoints\n 70\n0\n 62\n7\n");
        if (!text.contains(on) || !text.contains(layer))
            return QString();
        text.replace(on, QStringLiteral("  8\nDefpoints\n100\nAcDbViewport\n"));
        return text.replace(layer, QStringLiteral("  2\nDefpoints\n 70\n%1\n 62\n%2\n").arg(flags).arg(colour));
    }

    void writeDrawing(const QString& name, const QString& text) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    // The view centre and view height of the saved drawing's floating viewport, as an
    // independent DXF reader (ezdxf) reads them; empty when it cannot.
    std::vector<double> savedView(const QString& name) const
    {
        QProcess reader;
        reader.start(QStringLiteral(TQ_PYTHON3),
                     {QStringLiteral("-c"),
                      QStringLiteral("import ezdxf, sys\n"
                                     "d = ezdxf.readfile(sys.argv[1])\n"
                                     "for layout in d.layouts:\n"
                                     "    for v in layout.query('VIEWPORT'):\n"
                                     "        if v.dxf.id == 2:\n"
                                     "            c = v.dxf.view_center_point\n"
                                     "            print(c[0], c[1], v.dxf.view_height)\n"),
                      path(name)});
        std::vector<double> view;
        if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
            return view;
        for (const QString& number :
             QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            view.push_back(number.trimmed().toDouble());
        return view;
    }

    QString grid;
};

} // namespace

// On the layout's tab the grid is drawn inside the frame, clipped to it: zoomed in,
// the grid still stops at the frame; with its layer frozen in the viewport, the frame
// is empty; a viewport on a frozen layer, or turned off, shows nothing at all.
TEST_F(LayoutViewports, TheModelSpaceInsideTheFrameIsDrawnAndClipped)
{
    const struct
    {
        const char* name;
        QString text;
        bool gridShown;
        bool frameShown = true;
    } cases[] = {
        {"as saved", grid, true},
        {"zoomed in past the frame", withViewport(QStringLiteral("\n 45\n110.0\n"),
                                                  QStringLiteral("\n 45\n30.0\n")),
         true},
        // Layer 0, handle 27, frozen in the viewport.
        {"grid layer frozen in the viewport",
         withViewport(QStringLiteral("\n 69\n2\n"), QStringLiteral("\n 69\n2\n331\n27\n")), false},
        {"viewport on a frozen layer", withViewportLayer(1, 7), false, false},
        {"viewport turned off by its flags",
         withViewport(QStringLiteral("\n 90\n0\n"), QStringLiteral("\n 90\n131072\n")), false, false},
    };
    QRect frame;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.text.isEmpty());
        writeDrawing(QStringLiteral("grid.dxf"), c.text);
        const QString shot = path(QStringLiteral("shot.png"));
        QFile::remove(shot);
        QFile::remove(probeReportPath());
        ASSERT_TRUE(runProbed(QStringLiteral("wait;grab:CTqDisplayContext:") + shot + QStringLiteral(";close"),
                              {path(QStringLiteral("grid.dxf"))}))
            << output();
        ASSERT_TRUE(probeReport().contains(QStringLiteral("grab CTqDisplayContext: saved")))
            << probeReport().toStdString();
        const Picture picture = readPicture(QImage(shot));
        // The first picture shows the whole grid inside the frame: its box is the frame's.
        if (frame.isNull())
            frame = picture.inked;
        if (c.frameShown)
            EXPECT_EQ(picture.inked, frame) << "everything drawn lies inside the frame";
        else
            EXPECT_TRUE(picture.inked.isNull()) << "nothing drawn";
        if (c.gridShown)
            EXPECT_GT(picture.inside, 500) << "the grid's lines inside the frame";
        else
            EXPECT_EQ(picture.inside, 0);
    }
}

// A viewport on a layer that is off keeps showing model space without its frame, as a
// sheet whose frames are hidden so shows it; picked where its frame would be, it is not
// found, while its frame on a layer that is on is.
TEST_F(LayoutViewports, AViewportOnALayerThatIsOffShowsItsViewWithoutItsFrame)
{
    const struct
    {
        const char* name;
        QString text;
        bool frameShown;
    } cases[] = {
        {"viewport's layer on", withViewportLayer(0, 7), true},
        {"viewport's layer off", withViewportLayer(0, -7), false},
    };
    QRect frame;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.text.isEmpty());
        writeDrawing(QStringLiteral("grid.dxf"), c.text);
        const QString shot = path(QStringLiteral("shot.png"));
        QFile::remove(shot);
        QFile::remove(probeReportPath());
        ASSERT_TRUE(runProbed(QStringLiteral("wait;grab:CTqDisplayContext:") + shot + QStringLiteral(";close"),
                              {path(QStringLiteral("grid.dxf"))}))
            << output();
        const Picture picture = readPicture(QImage(shot));
        EXPECT_GT(picture.inside, 500) << "the grid's lines inside the frame";
        if (c.frameShown)
            frame = picture.inked;
        else
        {
            // The grid stops short of the frame's sides: with no frame, less is inked.
            ASSERT_FALSE(frame.isNull());
            EXPECT_TRUE(frame.contains(picture.inked));
            EXPECT_LT(picture.inked.width(), frame.width() - 10);
        }

        // On the sheet, a crossing window over the frame's left side (x 50 on the sheet).
        writeScript(QStringLiteral("pick.scr"),
                    {QStringLiteral("SHEETMODE"),
                     QStringLiteral("(setq s (ssget \"_C\" '(49 99) '(51 101)))"),
                     QStringLiteral("(princ (strcat \"\\nPICKED=\" (if s (cdr (assoc 0 (entget (ssname s 0)))) \"none\") \"\\n\"))"),
                     QStringLiteral("QUIT")});
        ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("pick.scr")), path(QStringLiteral("grid.dxf"))}));
        const QString shown = QString::fromStdString(output());
        EXPECT_TRUE(shown.contains(c.frameShown ? QStringLiteral("PICKED=VIEWPORT") : QStringLiteral("PICKED=none")))
            << shown.toStdString();
    }
}

// A drawing of release 13 keeps its viewport's view in the viewport's application data:
// the grid is drawn inside the frame as in the later form, and a save keeps the view in
// the groups other readers take it from.
TEST_F(LayoutViewports, AnR13ViewportShowsTheViewOfItsApplicationData)
{
    QFile fixture(QFileInfo(QStringLiteral(TQ_INTERCHANGE_READER))
                      .dir()
                      .filePath(QStringLiteral("fixtures/grid_in_viewport_r13.dxf")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    writeDrawing(QStringLiteral("grid.dxf"), QString::fromUtf8(fixture.readAll()));
    const QString shot = path(QStringLiteral("shot.png"));
    ASSERT_TRUE(runProbed(QStringLiteral("wait;grab:CTqDisplayContext:") + shot + QStringLiteral(";close"),
                          {path(QStringLiteral("grid.dxf"))}))
        << output();
    EXPECT_GT(readPicture(QImage(shot)).inside, 500) << "the grid's lines inside the frame";

    writeScript(QStringLiteral("save.scr"), {QStringLiteral("FILEDIA"), QStringLiteral("0"),
                                             QStringLiteral("_SAVEAS"), path(QStringLiteral("saved.dxf")),
                                             QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("save.scr")), path(QStringLiteral("grid.dxf"))}))
        << output();
    const std::vector<double> view = savedView(QStringLiteral("saved.dxf"));
    ASSERT_EQ(view.size(), 3u);
    EXPECT_NEAR(view[0], 50.0, 1e-9);
    EXPECT_NEAR(view[1], 50.0, 1e-9);
    EXPECT_NEAR(view[2], 110.0, 1e-9);
}

// Working in the viewport (the drawing opens so; MODELMODE keeps it so), ZOOM and PAN change the viewport's view and the
// saved drawing keeps it; on the paper they leave it alone.
TEST_F(LayoutViewports, ZoomAndPanInTheViewportAreSavedWithIt)
{
    writeDrawing(QStringLiteral("grid.dxf"), grid);
    const struct
    {
        const char* name;
        QStringList steps;
        std::vector<double> view;
    } cases[] = {
        {"zoom in the viewport", {QStringLiteral("MODELMODE"), QStringLiteral("ZOOM"), QStringLiteral("2X")},
         {50, 50, 55}},
        // 15 sheet units across are 11 model units at 110 model units to 150.
        {"pan in the viewport",
         {QStringLiteral("MODELMODE"), QStringLiteral("PAN"), QStringLiteral("0,0"), QStringLiteral("15,0")},
         {39, 50, 110}},
        {"zoom on the paper", {QStringLiteral("SHEETMODE"), QStringLiteral("ZOOM"), QStringLiteral("2X")},
         {50, 50, 110}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString saved = QStringLiteral("saved.dxf");
        QFile::remove(path(saved));
        writeScript(QStringLiteral("view.scr"),
                    QStringList{QStringLiteral("FILEDIA"), QStringLiteral("0")} + c.steps +
                        QStringList{QStringLiteral("_SAVEAS"), path(saved),
                                    QStringLiteral("QUIT")});
        ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("view.scr")), path(QStringLiteral("grid.dxf"))}))
            << output();
        const std::vector<double> view = savedView(saved);
        ASSERT_EQ(view.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(view[i], c.view[i], 1e-6) << i;
    }
}

// On the sheet, a double-click inside the viewport goes into it: the wheel then zooms
// the view inside the frame, and the saved drawing keeps that view.
TEST_F(LayoutViewports, ADoubleClickGoesIntoTheViewportAndTheWheelZoomsIt)
{
    // Looking at an empty part of model space: the click meets nothing drawn.
    writeDrawing(QStringLiteral("grid.dxf"), withViewport(QStringLiteral("\n 12\n50.0\n 22\n50.0\n"),
                                                          QStringLiteral("\n 12\n500.0\n 22\n500.0\n")));
    const QString saved = path(QStringLiteral("saved.dxf"));
    const QStringList steps = {
        QStringLiteral("type:SHEETMODE"), QStringLiteral("wait"),
        QStringLiteral("dclick:CTqDisplayContext:"), QStringLiteral("wait"),
        QStringLiteral("wheel:CTqDisplayContext::2"), QStringLiteral("wait"),
        QStringLiteral("type:FILEDIA"), QStringLiteral("type:0"), QStringLiteral("type:_SAVEAS"),
        QStringLiteral("type:") + saved, QStringLiteral("wait"), QStringLiteral("type:QUIT")};
    ASSERT_TRUE(runProbed(steps.join(QLatin1Char(';')), {path(QStringLiteral("grid.dxf"))})) << output();
    const std::vector<double> view = savedView(QStringLiteral("saved.dxf"));
    ASSERT_EQ(view.size(), 3u) << probeReport().toStdString();
    EXPECT_LT(view[2], 110.0) << "the wheel zoomed into the viewport";
    EXPECT_GT(view[2], 10.0);
}

// In the viewport, a double-click there again keeps the view and leaves no selection
// window waiting (its first click began one); a double-click on the sheet outside the
// frame goes back to the paper and selects nothing.
TEST_F(LayoutViewports, ADoubleClickOnTheSheetLeavesTheViewportAndNoWindowStaysOpen)
{
    writeDrawing(QStringLiteral("grid.dxf"), withViewport(QStringLiteral("\n 12\n50.0\n 22\n50.0\n"),
                                                          QStringLiteral("\n 12\n500.0\n 22\n500.0\n")));
    const QStringList steps = {
        QStringLiteral("type:SHEETMODE"), QStringLiteral("wait"),
        QStringLiteral("dclick:CTqDisplayContext:"), QStringLiteral("wait"),
        QStringLiteral("dclick:CTqDisplayContext:"), QStringLiteral("wait"),
        QStringLiteral("type:(list (getvar \"CVPORT\") (getvar \"CMDACTIVE\"))"),
        QStringLiteral("dclick:CTqDisplayContext:2,2"), QStringLiteral("wait"),
        QStringLiteral("type:(list (getvar \"CVPORT\") (getvar \"CMDACTIVE\") (ssgetfirst))"),
        QStringLiteral("report"), QStringLiteral("type:QUIT"), QStringLiteral("type:_Y")};
    ASSERT_TRUE(runProbed(steps.join(QLatin1Char(';')), {path(QStringLiteral("grid.dxf"))})) << output();
    const QString report = probeReport();
    EXPECT_TRUE(report.contains(QStringLiteral("\ncommand (2 0)\n"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("\ncommand (1 0 (nil nil))\n"))) << report.toStdString();
}

namespace
{
// The viewports of the saved drawing's sheets as an independent reader (ezdxf) reads
// them: "number centre-x centre-y" for each, one a line.
QStringList savedViewports(const QString& file)
{
    QProcess reader;
    reader.start(QStringLiteral(TQ_PYTHON3),
                 {QStringLiteral("-c"),
                  QStringLiteral("import ezdxf, sys\n"
                                 "d = ezdxf.readfile(sys.argv[1])\n"
                                 "for layout in d.layouts:\n"
                                 "    for v in layout.query('VIEWPORT'):\n"
                                 "        print(v.dxf.id, round(v.dxf.center[0], 6), round(v.dxf.center[1], 6))\n"),
                  file});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return {QStringLiteral("unreadable")};
    return QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
} // namespace

// The sheet lacks its own viewport in the file: reading makes it, over the sheet's
// limits. No selection a person makes takes it, and a command given it by a program
// leaves it as it is and says so; the floating viewport is selected and erased as
// before.
TEST_F(LayoutViewports, TheSheetsOwnViewportIsNeitherSelectedNorChanged)
{
    writeDrawing(QStringLiteral("grid.dxf"), grid);
    const QString plain = path(QStringLiteral("plain.dxf"));
    writeScript(QStringLiteral("plain.scr"), {QStringLiteral("FILEDIA"), QStringLiteral("0"),
                                              QStringLiteral("_SAVEAS"), plain, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("plain.scr")), path(QStringLiteral("grid.dxf"))}))
        << output();
    const QStringList read = savedViewports(plain);
    ASSERT_EQ(read.size(), 2) << read.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(read[0].startsWith(QStringLiteral("1 "))) << "the sheet's own, made first";
    EXPECT_TRUE(read[1].startsWith(QStringLiteral("2 "))) << "the floating one, as it was";

    const QString saved = path(QStringLiteral("saved.dxf"));
    writeScript(QStringLiteral("erase.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("SHEETMODE"),
                 QStringLiteral("(command \"_.MOVE\" (ssget \"X\") \"\" \"0,0\" \"10,10\")"),
                 QStringLiteral("(command \"_.CHPROP\" \"_ALL\" \"\" \"_C\" \"1\" \"\")"),
                 QStringLiteral("ERASE"), QStringLiteral("ALL"), QStringLiteral(""),
                 QStringLiteral("_SAVEAS"), saved, QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("erase.scr")), path(QStringLiteral("grid.dxf"))}))
        << output();
    const QString shown = QString::fromStdString(output());
    EXPECT_TRUE(shown.contains(QStringLiteral("1 was a sheet's own viewport, which stays as it is.")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\n1 found"))) << shown.toStdString();
    EXPECT_EQ(savedViewports(saved), QStringList{read[0]}) << "the sheet's own, where it was";
}

// A sheet with nothing on it still shows its paper: an edge in a grey between the
// background and the ink, with its shadow.
TEST_F(LayoutViewports, AnEmptySheetShowsItsPaper)
{
    // The floating viewport turned off and on a frozen layer: nothing on the sheet draws.
    writeDrawing(QStringLiteral("grid.dxf"), withViewportLayer(1, 7));
    const QString shot = path(QStringLiteral("shot.png"));
    // Zoomed out on the sheet, so that the whole paper is in view.
    ASSERT_TRUE(runProbed(QStringLiteral("type:SHEETMODE;type:ZOOM;type:0.3x;wait;grab:CTqDisplayContext:") +
                              shot + QStringLiteral(";close"),
                          {path(QStringLiteral("grid.dxf"))}))
        << output();
    const QImage image(shot);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(readPicture(image).inked.isNull()) << "nothing of the drawing is drawn";
    const QRgb background = image.pixel(0, 0);
    QRect paper;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                paper |= QRect(x, y, 1, 1);
    EXPECT_GT(paper.width(), image.width() / 4) << "the paper's edge is drawn";
    EXPECT_GT(paper.height(), image.height() / 4) << "the paper's edge is drawn";
}
