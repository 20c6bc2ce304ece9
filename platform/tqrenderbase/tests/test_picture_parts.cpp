// The display's picture drawn the quick way (entities off the view passed over,
// those smaller than a pixel as one pixel, a large drawing in parts between events)
// is the picture a person ends on: the same pixels as every entity walked and drawn
// by the graphics device in one go, and the same in the view widget as in an image.
#include "test_view_support.h"

#include "../src/DrawingWalk.h"

#include <TqRenderBase/CTqDisplayContext.h>

#include <OdDb/OdCmAcadPalette.h>
#include <OdDb/OdDbDxfIO.h>
#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbPolyline.h>
#include <OdDb/OdDbText.h>
#include <OdGi/OdGsQtDevice.h>
#include <OdRoot/OdMemoryStream.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QApplication>
#include <QImage>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{

using viewtest::ShownDrawing;

// Every entity of the shown model space walked and drawn by a plain graphics device
// with the display's camera: the picture before any shortcut.
QImage WholeWalk(OdDbDatabase* drawing, const CTqView& view, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    OdSmartPtr<OdGsQtDevice> gs(new OdRxObjectImpl<OdGsQtDevice>(), kOdRxObjAttach);
    OdGsDCRect rect;
    rect.right = width;
    rect.bottom = height;
    gs->onSize(rect);
    gs->setBackgroundColor(ODRGB(0, 0, 0));
    gs->setLogicalPalette(odcmAcadPalette(ODRGB(0, 0, 0)), 256);
    OdStaticRxObject<tqrenderbase::BlockDrawable> block;
    block.SetBlock(drawing->getModelSpaceId());
    OdGsViewPtr gsView = gs->createView();
    gsView->add(&block, nullptr);
    gs->addView(gsView.get());
    gsView->setView(view.GetPosition(), view.GetTarget(), view.GetUpVector(), view.GetFieldWidth(),
                    view.GetFieldHeight());
    gs->setPaintDevice(&image);
    gs->update();
    gs->setPaintDevice(nullptr);
    return image;
}

int DifferentPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

class PictureParts : public ShownDrawing
{
protected:
    // A field of entities of every size, some reaching past the views the tests use:
    // lines, circles, text whose glyphs pass its box, a block reference.
    void Fill()
    {
        for (int i = 0; i < 30; ++i)
            for (int j = 0; j < 12; ++j)
            {
                const OdGePoint3d at(i * 7.0 - 5.0, j * 9.0 - 4.0, 0.0);
                if ((i + j) % 3 == 0)
                    Line(at, at + OdGeVector3d(6.0, 5.0, 0.0));
                else if ((i + j) % 3 == 1)
                    Circle(at, 2.0 + (i % 4));
                else
                {
                    OdDbTextPtr text = OdDbText::createObject();
                    text->setPosition(at);
                    text->setHeight(3.0);
                    text->setTextString(OdString(L"Wgjy"));
                    Append(text.get());
                }
            }
        const OdDbObjectId block = Block(L"MARK");
        Line(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 4, 0), block);
        Insert(block, OdGePoint3d(50, 50, 0));
    }
};

} // namespace

// A block that inserts itself is drawn once, its references to itself adding nothing;
// blocks that insert one another many times over are drawn in bounded work. The
// drawing is shown, measured and picked from the same walk.
TEST_F(PictureParts, BlocksInsertingThemselvesOrEachOtherManyTimesAreDrawnOnce)
{
    const OdDbObjectId self = Block(L"SELF");
    Line(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 4, 0), self);
    for (int i = 0; i < 3; ++i)
        viewtest::AddInsert(drawing.get(), self, OdGePoint3d(100.0 * (i + 1), 0, 0), self);
    Insert(self, OdGePoint3d(10, 10, 0));
    OdGeExtents3d extents = tqrenderbase::BlockExtents(drawing->getModelSpaceId());
    ASSERT_TRUE(extents.isValidExtents());
    EXPECT_EQ(extents.minPoint(), OdGePoint3d(10, 10, 0));
    EXPECT_EQ(extents.maxPoint(), OdGePoint3d(14, 14, 0));

    // Thirteen levels of eight references each to the level below.
    OdDbObjectId below = Block(L"LEAF");
    Line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0), below);
    for (int level = 0; level < 12; ++level)
    {
        const OdDbObjectId block = Block(OdString(L"LEVEL") + OdString(std::to_wstring(level).c_str()));
        for (int i = 0; i < 8; ++i)
            viewtest::AddInsert(drawing.get(), below, OdGePoint3d(0, 0, 0), block);
        below = block;
    }
    Insert(below, OdGePoint3d(-20, -20, 0));
    extents = tqrenderbase::BlockExtents(drawing->getModelSpaceId());
    EXPECT_EQ(extents.minPoint(), OdGePoint3d(-20, -20, 0));
    EXPECT_EQ(extents.maxPoint(), OdGePoint3d(14, 14, 0));
    EXPECT_EQ(tqrenderbase::CollectBlock(drawing->getModelSpaceId()).size(), 2u);
    LookAt(OdGePoint3d(0, 0, 0), 60.0);
    EXPECT_FALSE(WholeWalk(drawing.get(), *View(), kWidth, kHeight).isNull());
}

// Views that cut the drawing anywhere, also through text and circles, show exactly
// what walking every entity shows.
TEST_F(PictureParts, EntitiesOffTheViewAreLeftOutWithoutChangingAPixel)
{
    Fill();
    const struct
    {
        double x, y, field;
    } views[] = {{100, 50, 200}, {37.5, 21.3, 60}, {180, 90, 35}, {-3, -2, 20}, {95, 47, 400},
                 {4, -0.5, 20}, {4, -0.8, 10}};
    for (const auto& v : views)
    {
        LookAt(OdGePoint3d(v.x, v.y, 0.0), v.field);
        EXPECT_EQ(DifferentPixels(Render(), WholeWalk(drawing.get(), *View(), kWidth, kHeight)), 0)
            << "view at " << v.x << ", " << v.y << " field " << v.field;
    }
}

TEST_F(PictureParts, EveryEntityOfTheSampleDrawingShowsAsTheWholeWalkShowsIt)
{
    device.release();
    drawing = OdDbDatabasePtr(new OdDbDatabase, kOdRxObjAttach);
    ASSERT_TRUE(viewtest::ReadDxfFile(drawing.get(),
                                      std::string(TQ_DRAWING_TEST_DATA) + "/every_entity.dxf"));
    device = viewtest::ShowOnDevice(&document, drawing.get(), kWidth, kHeight);
    for (const double field : {200.0, 90.0, 40.0})
        for (const OdGePoint3d& centre : {OdGePoint3d(100, 50, 0), OdGePoint3d(30, 80, 0),
                                          OdGePoint3d(160, 30, 0)})
        {
            LookAt(centre, field);
            EXPECT_EQ(DifferentPixels(Render(), WholeWalk(drawing.get(), *View(), kWidth, kHeight)),
                      0)
                << "view at " << centre.x << ", " << centre.y << " field " << field;
        }
}

// An entity smaller than a pixel is one pixel in its colour where it lies.
TEST_F(PictureParts, AnEntitySmallerThanAPixelIsOnePixelInItsColour)
{
    const OdDbObjectId red = Layer(L"RED", 1);
    PutOnLayer(Line(OdGePoint3d(10.0, 10.0, 0.0), OdGePoint3d(10.2, 10.1, 0.0)), red);
    const OdDbObjectId green = Line(OdGePoint3d(-30.0, 5.0, 0.0), OdGePoint3d(-29.9, 5.1, 0.0));
    SetColor(green, 3);
    // Ten units a pixel: the view spans -1000 .. 1000 by -500 .. 500.
    LookAt(OdGePoint3d(0, 0, 0), 2000.0);
    const QImage image = Render();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixelColor(x, y) != QColor(0, 0, 0) ? 1 : 0;
    EXPECT_EQ(inked, 2);
    EXPECT_EQ(image.pixelColor(101, 48), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(97, 49), QColor(0, 255, 0));
}

// Drawn a few entities at a time between events, the widget ends on the picture that
// an image of the same view gets in one go, also after the view moved meanwhile.
TEST_F(PictureParts, APictureDrawnInPartsEndsOnTheWholePicture)
{
    Fill();
    std::unique_ptr<CTqDisplayContext> widget(
        CTqDisplayContext::CreateDisplayContext(nullptr, &document, CTqDisplayContext::kDefault));
    widget->resize(kWidth, kHeight);
    device->SetDisplayContext(widget.get());
    widget->show();
    QApplication::processEvents();
    device->SetDrawSlice(0.0);
    for (const double field : {200.0, 70.0})
    {
        LookAt(OdGePoint3d(60.0, 40.0, 0.0), field);
        const QImage whole = Render();
        // The first part only: a few entities, not yet the picture.
        EXPECT_GT(DifferentPixels(widget->grab().toImage(), whole), 0) << "field " << field;
        QImage shown;
        for (int i = 0; i < 1000 && DifferentPixels(shown, whole) != 0; ++i)
        {
            QApplication::processEvents();
            shown = widget->grab().toImage();
        }
        EXPECT_EQ(DifferentPixels(shown, whole), 0) << "field " << field;
    }
    device->SetDisplayContext(nullptr);
}

// Text lower than two pixels is drawn as its box, filled in the text's colour.
TEST_F(PictureParts, TextTooSmallToReadIsItsFilledBox)
{
    OdDbTextPtr text = OdDbText::createObject();
    text->setPosition(OdGePoint3d(10.0, 10.0, 0.0));
    text->setHeight(1.5);
    text->setTextString(OdString(L"MMMMM"));
    SetColor(Append(text.get()), 1);
    // One unit a pixel around the origin: the box runs 10 .. 16 by 10 .. 11.5.
    LookAt(OdGePoint3d(0, 0, 0));
    const QImage image = Render();
    for (int x = 11; x <= 15; ++x)
        EXPECT_EQ(image.pixelColor(100 + x, 50 - 11), QColor(255, 0, 0)) << "x " << x;
    EXPECT_EQ(image.pixelColor(100 + 18, 50 - 11), QColor(0, 0, 0));
}

namespace
{

// A field large enough that its index is measured and its pictures placed by several
// threads at once: every kind of entity, overlapping in many colours (a wrong order
// shows), texts small enough to be filled boxes, one raised by a thickness, and a block
// reference.
class SharedPictures : public PictureParts
{
protected:
    void FillLarge()
    {
        for (int i = 0; i < 150; ++i)
            for (int j = 0; j < 120; ++j)
            {
                const OdGePoint3d at(i * 3.0, j * 3.0, 0.0);
                OdDbObjectId id;
                switch ((i + 2 * j) % 5)
                {
                case 0:
                    id = Line(at, at + OdGeVector3d(4.0, 2.5, 0.0));
                    break;
                case 1:
                    id = Circle(at, 1.0 + (i % 3));
                    break;
                case 2:
                {
                    OdDbArcPtr arc = OdDbArc::createObject();
                    arc->setCenter(at);
                    arc->setRadius(2.0);
                    arc->setStartAngle(0.3 * (j % 7));
                    arc->setEndAngle(0.3 * (j % 7) + 2.5);
                    id = Append(arc.get());
                    break;
                }
                case 3:
                {
                    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
                    polyline->addVertexAt(0, OdGePoint2d(at.x, at.y), 0.5);
                    polyline->addVertexAt(1, OdGePoint2d(at.x + 3.0, at.y));
                    polyline->addVertexAt(2, OdGePoint2d(at.x + 3.0, at.y + 3.5));
                    id = Append(polyline.get());
                    break;
                }
                default:
                {
                    OdDbTextPtr text = OdDbText::createObject();
                    text->setPosition(at);
                    text->setHeight(i == 7 && j == 3 ? 4.0 : 1.0);
                    if (i == 9)
                        text->setThickness(2.0);
                    text->setTextString(OdString(L"T") + OdString(std::to_wstring(i * j).c_str()));
                    id = Append(text.get());
                    break;
                }
                }
                SetColor(id, OdUInt16(1 + (i * 7 + j * 3) % 254));
            }
        const OdDbObjectId block = Block(L"MARK");
        Line(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 4, 0), block);
        Circle(OdGePoint3d(2, 2, 0), 1.5);
        Insert(block, OdGePoint3d(50, 50, 0));
    }

    // The views the pictures are compared in: the whole field, where most entities are
    // dots and texts filled boxes, and closer ones.
    static constexpr struct
    {
        double x, y, field;
    } kViews[] = {{225, 180, 500}, {100, 60, 200}, {300, 250, 60}, {40, 300, 25}};

    // With the index built again and each view's picture drawn by that many threads:
    // the extents the index found and the pictures.
    std::vector<QImage> Pictures(int threads, OdGeExtents3d& extents)
    {
        device->SetDrawThreads(threads);
        device->InvalidateExtents();
        extents = device->BlockWorldExtents(drawing->getModelSpaceId());
        std::vector<QImage> pictures;
        for (const auto& v : kViews)
        {
            LookAt(OdGePoint3d(v.x, v.y, 0.0), v.field);
            pictures.push_back(Render());
        }
        return pictures;
    }
};

} // namespace

TEST_F(SharedPictures, PicturesDrawnByThreadsAreThePicturesOfOneThread)
{
    FillLarge();
    OdGeExtents3d oneExtents;
    const std::vector<QImage> one = Pictures(1, oneExtents);
    ASSERT_TRUE(oneExtents.isValidExtents());
    for (const int threads : {2, 4, 7})
    {
        OdGeExtents3d extents;
        const std::vector<QImage> shared = Pictures(threads, extents);
        EXPECT_EQ(extents.minPoint(), oneExtents.minPoint()) << threads << " threads";
        EXPECT_EQ(extents.maxPoint(), oneExtents.maxPoint()) << threads << " threads";
        for (size_t i = 0; i < one.size(); ++i)
            EXPECT_EQ(DifferentPixels(shared[i], one[i]), 0)
                << threads << " threads, view " << i;
    }
}

// Texts filled as boxes from the index and the overlaps: as every entity walked and
// drawn shows them (in the views where no entity is smaller than a pixel: the walk
// rasterises those, the display puts a dot).
TEST_F(SharedPictures, PicturesOfALargeDrawingAreTheWholeWalk)
{
    FillLarge();
    OdGeExtents3d extents;
    const std::vector<QImage> shared = Pictures(4, extents);
    for (size_t view = 1; view < std::size(kViews); ++view)
    {
        const auto& v = kViews[view];
        LookAt(OdGePoint3d(v.x, v.y, 0.0), v.field);
        EXPECT_EQ(DifferentPixels(shared[view], WholeWalk(drawing.get(), *View(), kWidth, kHeight)),
                  0)
            << "view " << view;
    }
}

// Zoomed to its extents, a large drawing is fitted alike whether its index was built
// by one thread or by several, and the same as without the display's index.
TEST_F(SharedPictures, ExtentsOfTheIndexAreTheDrawingsExtents)
{
    FillLarge();
    const OdGeExtents3d walked = tqrenderbase::BlockExtents(drawing->getModelSpaceId());
    for (const int threads : {1, 3})
    {
        OdGeExtents3d extents;
        Pictures(threads, extents);
        EXPECT_EQ(extents.minPoint(), walked.minPoint()) << threads << " threads";
        EXPECT_EQ(extents.maxPoint(), walked.maxPoint()) << threads << " threads";
    }
}
