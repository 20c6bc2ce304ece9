// A drawing with one entity of each kind, read from its DXF file and painted
// through the display device as the program shows it: ink where each entity lies,
// nothing where none does, hidden layers left out, colours by block and true
// colours, line-type gaps, filled areas and their holes.
#include "test_view_support.h"

#include <TqRenderBase/CTqDisplayContext.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDxfIO.h>
#include <OdDb/OdDbEllipse.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdRoot/OdMemoryStream.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace
{

constexpr int kPixelsPerUnit = 2;
constexpr int kImageWidth = 200 * kPixelsPerUnit;
constexpr int kImageHeight = 100 * kPixelsPerUnit;
const QColor kBlack(0, 0, 0);

enum class Look
{
    Ink,   // something drawn within two pixels
    Blank, // nothing drawn within one pixel
    Red,   // colour index 1 within one pixel
    Green  // true colour 0x00FF00 within one pixel
};

struct Spot
{
    const char* what;
    double x; // drawing units; the view shows 0..200 x 0..100
    double y;
    Look look;
};

// Places in every_entity.dxf and what the view shows there.
const Spot kSpots[] = {
    {"ellipse, end of its major axis", 18.0, 80.0, Look::Ink},
    {"ellipse, end of its minor axis", 10.0, 84.0, Look::Ink},
    {"ellipse, its empty centre", 10.0, 80.0, Look::Blank},
    {"spline, middle of its Bezier span", 30.0, 84.0, Look::Ink},
    {"spline, below the curve", 30.0, 76.0, Look::Blank},
    {"multi-line text, below its second line", 44.0, 77.0, Look::Blank},
    {"solid hatch, inside", 64.0, 74.0, Look::Ink},
    {"solid hatch, its hole", 70.0, 80.0, Look::Blank},
    {"pattern hatch, a pattern line", 90.0, 80.0, Look::Ink},
    {"pattern hatch, between pattern lines", 90.0, 78.0, Look::Blank},
    {"pattern hatch, a pattern line beyond the boundary", 100.0, 80.0, Look::Blank},
    {"solid, filled centre", 110.0, 80.0, Look::Ink},
    {"trace, filled centre", 130.0, 80.0, Look::Ink},
    {"3D face, visible top edge", 150.0, 88.0, Look::Ink},
    {"3D face, invisible bottom edge", 150.0, 72.0, Look::Blank},
    {"3D face, not filled", 150.0, 80.0, Look::Blank},
    {"wide polyline, inside its width", 170.0, 81.5, Look::Ink},
    {"wide polyline, beyond its width", 170.0, 84.0, Look::Blank},
    {"bulge, top of the half circle", 190.0, 82.0, Look::Ink},
    {"bulge, the other side", 190.0, 66.0, Look::Blank},
    {"dashed line, first dash", 4.0, 50.0, Look::Ink},
    {"dashed line, first gap", 8.0, 50.0, Look::Blank},
    {"dashed line, second dash", 12.0, 50.0, Look::Ink},
    {"point as an X, on a diagonal", 71.5, 51.5, Look::Ink},
    {"point as an X, between the diagonals", 70.0, 51.5, Look::Blank},
    {"construction line, far above its points", 80.0, 95.0, Look::Ink},
    {"construction line, far below its points", 80.0, 5.0, Look::Ink},
    {"ray, ahead of its base", 95.0, 5.0, Look::Ink},
    {"ray, behind its base", 95.0, 60.0, Look::Blank},
    {"block reference, by-block line in its colour", 105.0, 50.0, Look::Red},
    {"MINSERT, second column", 127.0, 42.0, Look::Ink},
    {"MINSERT, second row", 121.0, 48.0, Look::Ink},
    {"MINSERT, between the copies", 124.0, 45.0, Look::Blank},
    {"dimension, its block's line", 148.0, 45.0, Look::Ink},
    {"leader, its last segment", 175.0, 56.0, Look::Ink},
    {"block reference, attribute definition not shown", 194.0, 55.0, Look::Blank},
    {"layer off", 30.0, 20.0, Look::Blank},
    {"layer frozen", 100.0, 20.0, Look::Blank},
    {"true colour", 140.0, 20.0, Look::Green},
    {"heavy polyline, wide end", 195.0, 17.0, Look::Ink},
    {"heavy polyline, narrow start", 165.0, 17.0, Look::Blank},
    {"empty corner", 30.0, 35.0, Look::Blank},
    {"empty bottom", 150.0, 5.0, Look::Blank},
};

struct Box
{
    const char* what;
    double left;
    double bottom;
    double right;
    double top;
};

// Text is drawn somewhere inside its box.
const Box kTextBoxes[] = {
    {"multi-line text, first line", 42.0, 85.0, 46.8, 88.0},
    {"multi-line text, second line", 42.0, 80.0, 46.8, 83.0},
    {"attribute of a block reference", 188.0, 44.0, 189.6, 46.0},
};

class EveryEntity : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        drawing = OdDbDatabasePtr(new OdDbDatabase, kOdRxObjAttach);
        ASSERT_TRUE(viewtest::ReadDxfFile(drawing.get(),
                                          std::string(TQ_DRAWING_TEST_DATA) + "/every_entity.dxf"));
        device = viewtest::ShowOnDevice(&document, drawing.get(), kImageWidth, kImageHeight);
        LookAtAll();
    }

    void LookAtAll()
    {
        viewtest::LookDownAt(device->GetActiveView(), OdGePoint3d(100.0, 50.0, 0.0), 200.0, 100.0);
    }
    void TearDown() override
    {
        device.release();
        drawing.release();
        odUninitialize();
    }

    QImage Render() { return viewtest::RenderImage(device.get(), kImageWidth, kImageHeight); }

    static QPoint Pixel(double x, double y)
    {
        return QPoint(int(std::lround(x * kPixelsPerUnit)),
                      int(std::lround(kImageHeight - y * kPixelsPerUnit)));
    }

    // Whether a pixel within radius of p passes the test.
    template <class Test> static bool Near(const QImage& image, QPoint p, int radius, Test test)
    {
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
            {
                const QPoint q = p + QPoint(dx, dy);
                if (image.rect().contains(q) && test(image.pixelColor(q)))
                    return true;
            }
        return false;
    }

    static bool Shows(const QImage& image, const Spot& spot)
    {
        const QPoint p = Pixel(spot.x, spot.y);
        const auto ink = [](const QColor& c) { return c != kBlack; };
        switch (spot.look)
        {
        case Look::Ink:
            return Near(image, p, 2, ink);
        case Look::Blank:
            return !Near(image, p, 1, ink);
        case Look::Red:
            return Near(image, p, 1, [](const QColor& c) { return c == QColor(255, 0, 0); });
        case Look::Green:
            return Near(image, p, 1, [](const QColor& c) { return c == QColor(0, 255, 0); });
        }
        return false;
    }

    static bool InkInside(const QImage& image, const Box& box)
    {
        const QPoint topLeft = Pixel(box.left, box.top);
        const QPoint bottomRight = Pixel(box.right, box.bottom);
        for (int y = topLeft.y(); y <= bottomRight.y(); ++y)
            for (int x = topLeft.x(); x <= bottomRight.x(); ++x)
                if (image.rect().contains(x, y) && image.pixelColor(x, y) != kBlack)
                    return true;
        return false;
    }

    viewtest::Document document;
    OdDbDatabasePtr drawing;
    OdSmartPtr<CTqDisplayDeviceImpl> device;
};

} // namespace

TEST_F(EveryEntity, EachEntityShowsWhereItLiesAndNothingElseDoes)
{
    const QImage image = Render();
    for (const Spot& spot : kSpots)
        EXPECT_TRUE(Shows(image, spot)) << spot.what << " at " << spot.x << ", " << spot.y;
    for (const Box& box : kTextBoxes)
        EXPECT_TRUE(InkInside(image, box)) << box.what;
}

// Turning the hidden layers on and thawing them brings their lines back.
TEST_F(EveryEntity, LayersOnAndThawedShowTheirEntities)
{
    for (const OdChar* name : {L"OFFL", L"FROZ"})
    {
        OdDbObjectId id = drawing->tableRecordId(drawing->getLayerTableId(), name);
        OdSmartPtr<OdDbLayerTableRecord> layer =
            OdDbLayerTableRecord::cast(id.openObject(OdDb::kForWrite).get());
        ASSERT_FALSE(layer.isNull()) << OdAnsiString(OdString(name)).c_str();
        layer->setIsOff(false);
        layer->setIsFrozen(false);
    }
    const QImage image = Render();
    EXPECT_TRUE(Shows(image, {"layer turned on", 30.0, 20.0, Look::Ink}));
    EXPECT_TRUE(Shows(image, {"layer thawed", 100.0, 20.0, Look::Ink}));
}

// Line-type dashes follow LTSCALE: at a scale of 2 the first gap starts past the
// place where the first dash ended at scale 1.
TEST_F(EveryEntity, LinetypeScaleStretchesTheDashes)
{
    drawing->setLTSCALE(2.0);
    const QImage image = Render();
    EXPECT_TRUE(Shows(image, {"dash at scale 2", 8.0, 50.0, Look::Ink}));
    EXPECT_TRUE(Shows(image, {"gap at scale 2", 14.0, 50.0, Look::Blank}));
}

// The view paints the drawing once into its picture and keeps it: a change the
// drawing does not report, and mouse moves, leave the picture as it was; a change
// it reports (a header variable here) paints it anew.
TEST_F(EveryEntity, ThePaintedPictureIsKeptUntilTheDrawingChanges)
{
    std::unique_ptr<CTqDisplayContext> widget(
        CTqDisplayContext::CreateDisplayContext(nullptr, &document, CTqDisplayContext::kDefault));
    widget->resize(kImageWidth, kImageHeight);
    device->SetDisplayContext(widget.get());
    // Shown, so that painting it does not resize it again (which repaints all).
    widget->show();
    QApplication::processEvents();
    LookAtAll();
    const Spot ellipse{"ellipse where it was", 18.0, 80.0, Look::Ink};
    const Spot moved{"ellipse where it went", 18.0, 30.0, Look::Ink};
    ASSERT_TRUE(Shows(widget->grab().toImage(), ellipse));

    // Moved behind the drawing's back: its items change, no event is fired.
    OdDbObjectPtr space = drawing->getModelSpaceId().openObject();
    OdDbObjectIteratorPtr it = OdDbBlockTableRecord::cast(space.get())->newIterator();
    OdDbEntityPtr first = it->entity();
    ASSERT_TRUE(first->isKindOf(OdDbEllipse::desc()));
    OdDbDxfItems& items = first->itemsForUpdate();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].code() == 10)
            items.set(i, OdDbDxfItem(10, OdGePoint3d(10.0, 30.0, 0.0)));

    QImage image = widget->grab().toImage();
    EXPECT_TRUE(Shows(image, ellipse));
    EXPECT_FALSE(Shows(image, moved));
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), QPointF(30, 30), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget.get(), &move);
    image = widget->grab().toImage();
    EXPECT_TRUE(Shows(image, ellipse));

    drawing->setPDMODE(0);
    image = widget->grab().toImage();
    EXPECT_FALSE(Shows(image, ellipse));
    EXPECT_TRUE(Shows(image, moved));
    EXPECT_TRUE(Shows(image, {"point as a dot now", 71.5, 51.5, Look::Blank}));
    device->SetDisplayContext(nullptr);
}
