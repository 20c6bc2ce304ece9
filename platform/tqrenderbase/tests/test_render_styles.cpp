// Drawing styles as the display device paints them: line weights from the entity,
// its layer or its block reference while LWDISPLAY is on, gradient hatches, SHAPE
// entities drawn from the shape file beside the drawing, and multi-line text in the
// fonts its codes name.
#include "test_view_support.h"

#include <OdDb/OdDbDxfIO.h>
#include <OdDb/OdDbHostAppServices.h>
#include <OdRoot/OdMemoryStream.h>

#include <QImage>
#include <QString>

#include <fstream>
#include <iterator>
#include <string>

namespace
{

constexpr int kRenderStylesPixelsPerUnit = 2;
constexpr int kRenderStylesWidth = 200 * kRenderStylesPixelsPerUnit;
constexpr int kRenderStylesHeight = 100 * kRenderStylesPixelsPerUnit;
// 96 dots per inch.
constexpr int kRenderStylesDotsPerMeter = 3780;

std::string renderStylesFixture()
{
    return std::string(TQ_DRAWING_TEST_DATA) + "/view_styles.dxf";
}

QPoint renderStylesPixel(double x, double y)
{
    return QPoint(int(std::lround(x * kRenderStylesPixelsPerUnit)),
                  int(std::lround(kRenderStylesHeight - y * kRenderStylesPixelsPerUnit)));
}

bool renderStylesInk(const QImage& image, double x, double y)
{
    return image.pixelColor(renderStylesPixel(x, y)) != QColor(0, 0, 0);
}

// Drawn pixels up and down through the point, counting it.
int renderStylesThickness(const QImage& image, double x, double y)
{
    const QPoint p = renderStylesPixel(x, y);
    const auto ink = [&](int row)
    { return image.rect().contains(p.x(), row) && image.pixelColor(p.x(), row) != QColor(0, 0, 0); };
    if (!ink(p.y()))
        return 0;
    int count = 1;
    for (int row = p.y() - 1; ink(row); --row)
        ++count;
    for (int row = p.y() + 1; ink(row); ++row)
        ++count;
    return count;
}

bool renderStylesInkInside(const QImage& image, double left, double bottom, double right, double top)
{
    const QPoint topLeft = renderStylesPixel(left, top);
    const QPoint bottomRight = renderStylesPixel(right, bottom);
    for (int y = topLeft.y(); y <= bottomRight.y(); ++y)
        for (int x = topLeft.x(); x <= bottomRight.x(); ++x)
            if (image.pixelColor(x, y) != QColor(0, 0, 0))
                return true;
    return false;
}

class RenderStyles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        // Model space at full lineweight scale shows weights at their size.
        host.setLWDISPSCALE(1.0);
        drawing = OdDbDatabasePtr(new OdDbDatabase, kOdRxObjAttach);
        drawing->setAppServices(&host);
        ASSERT_TRUE(viewtest::ReadDxfFile(drawing.get(), renderStylesFixture()));
        // The shape files lie beside the drawing.
        drawing->setFilename(
            OdString(QString::fromStdString(renderStylesFixture()).toStdWString().c_str()));
        device = viewtest::ShowOnDevice(&document, drawing.get(), kRenderStylesWidth,
                                        kRenderStylesHeight);
        viewtest::LookDownAt(device->GetActiveView(), OdGePoint3d(100.0, 50.0, 0.0), 200.0, 100.0);
    }
    void TearDown() override
    {
        device.release();
        drawing.release();
        odUninitialize();
    }

    QImage Render()
    {
        QImage image(kRenderStylesWidth, kRenderStylesHeight, QImage::Format_RGB32);
        image.setDotsPerMeterX(kRenderStylesDotsPerMeter);
        image.setDotsPerMeterY(kRenderStylesDotsPerMeter);
        device->RenderToImage(image);
        return image;
    }

    OdStaticRxObject<OdDbHostAppServices> host;
    viewtest::Document document;
    OdDbDatabasePtr drawing;
    OdSmartPtr<CTqDisplayDeviceImpl> device;
};

struct RenderStylesWeightCase
{
    const char* what;
    double y;     // of the line
    int thinnest; // pixels across it while weights are shown
    int thickest;
};

// The fixture's lines: 2 mm by layer, 1 mm of their own, and the default weight
// (0.25 mm, under a pixel).
const RenderStylesWeightCase kRenderStylesWeights[] = {
    {"2 mm from the layer", 90.0, 7, 9},
    {"1 mm of its own", 80.0, 3, 5},
    {"default weight", 70.0, 1, 1},
};

} // namespace

TEST_F(RenderStyles, LineWeightsShowWhileTheDrawingDisplaysThem)
{
    ASSERT_TRUE(drawing->getLWDISPLAY());
    QImage image = Render();
    for (const RenderStylesWeightCase& c : kRenderStylesWeights)
    {
        const int across = renderStylesThickness(image, 35.0, c.y);
        EXPECT_GE(across, c.thinnest) << c.what;
        EXPECT_LE(across, c.thickest) << c.what;
    }
    drawing->setLWDISPLAY(false);
    image = Render();
    for (const RenderStylesWeightCase& c : kRenderStylesWeights)
        EXPECT_EQ(renderStylesThickness(image, 35.0, c.y), 1) << c.what;
}

// The host's default weight draws the lines that have none.
TEST_F(RenderStyles, TheDefaultWeightComesFromTheHost)
{
    host.setLWDEFAULT(OdDb::kLnWt200);
    const int across = renderStylesThickness(Render(), 35.0, 70.0);
    EXPECT_GE(across, 7);
    EXPECT_LE(across, 9);
}

// LWDISPSCALE narrows the weights model space shows: the 2 mm line (7.6 pixels at
// full scale) is 4.2 at the start value 0.55 and under a pixel at 0.1; a layout
// shows the weights at their size on the sheet whatever the scale.
TEST_F(RenderStyles, ModelSpaceShowsWeightsAtTheDisplayScale)
{
    const struct
    {
        double scale;
        int thinnest;
        int thickest;
    } cases[] = {{1.0, 7, 9}, {0.55, 3, 5}, {0.1, 1, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scale);
        host.setLWDISPSCALE(c.scale);
        const int across = renderStylesThickness(Render(), 35.0, 90.0);
        EXPECT_GE(across, c.thinnest);
        EXPECT_LE(across, c.thickest);
    }

    OdDbObjectId paperLayout;
    {
        OdDbObjectPtr block = drawing->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
        auto* paper = static_cast<OdDbBlockTableRecord*>(block.get());
        paperLayout = paper->getLayoutId();
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(OdGePoint3d(10, 50, 0));
        line->setEndPoint(OdGePoint3d(60, 50, 0));
        line->setLineWeight(OdDb::kLnWt200);
        paper->appendOdDbEntity(line.get());
    }
    device->ShowLayout(paperLayout);
    viewtest::LookDownAt(device->GetActiveView(), OdGePoint3d(100.0, 50.0, 0.0), 200.0, 100.0);
    const int onTheSheet = renderStylesThickness(Render(), 35.0, 50.0);
    EXPECT_GE(onTheSheet, 7);
    EXPECT_LE(onTheSheet, 9);
}

// Inside a block reference, a line by block takes the reference's weight, and a
// line by layer on layer "0" the reference's layer's weight.
TEST_F(RenderStyles, BlockReferencesHandTheirWeightsDown)
{
    const OdDbObjectId block = [&]
    {
        OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
        record->setName(L"WEIGHTS");
        OdDbObjectPtr table = drawing->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        return static_cast<OdDbSymbolTable*>(table.get())->add(record.get());
    }();
    OdDbObjectPtr blockObject = block.safeOpenObject(OdDb::kForWrite);
    auto* record = static_cast<OdDbBlockTableRecord*>(blockObject.get());
    const auto addLine = [&](double y, OdDb::LineWeight weight)
    {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(OdGePoint3d(0, y, 0));
        line->setEndPoint(OdGePoint3d(20, y, 0));
        line->setLineWeight(weight);
        line->setLayer(drawing->tableRecordId(drawing->getLayerTableId(), L"0"));
        record->appendOdDbEntity(line.get());
    };
    addLine(0.0, OdDb::kLnWtByBlock);
    addLine(-10.0, OdDb::kLnWtByLayer);
    blockObject.release();
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block);
    reference->setPosition(OdGePoint3d(100, 40, 0));
    reference->setLineWeight(OdDb::kLnWt100);
    reference->setLayer(drawing->tableRecordId(drawing->getLayerTableId(), L"HEAVY"));
    OdDbObjectPtr space = drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    static_cast<OdDbBlockTableRecord*>(space.get())->appendOdDbEntity(reference.get());
    space.release();

    const QImage image = Render();
    const int byBlock = renderStylesThickness(image, 110.0, 40.0);
    EXPECT_GE(byBlock, 3);
    EXPECT_LE(byBlock, 5);
    const int byLayer = renderStylesThickness(image, 110.0, 30.0);
    EXPECT_GE(byLayer, 7);
    EXPECT_LE(byLayer, 9);
}

// Red runs to blue from left to right; the one-colour sphere is lightest in its
// centre and bluest in its corners.
TEST_F(RenderStyles, GradientHatchesAreShaded)
{
    const QImage image = Render();
    const QColor left = image.pixelColor(renderStylesPixel(81.0, 70.0));
    const QColor right = image.pixelColor(renderStylesPixel(109.0, 70.0));
    EXPECT_GT(left.red(), left.blue() + 100);
    EXPECT_GT(right.blue(), right.red() + 100);
    EXPECT_TRUE(renderStylesInk(image, 95.0, 70.0));
    const QColor centre = image.pixelColor(renderStylesPixel(135.0, 70.0));
    const QColor corner = image.pixelColor(renderStylesPixel(121.0, 56.0));
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(corner.red(), 60);
    EXPECT_GT(corner.blue(), 200);
    EXPECT_FALSE(renderStylesInk(image, 115.0, 70.0)); // between the two
}

// BOX is 2 x 1 units at size 10: a 20 x 10 outline from (160, 60).
TEST_F(RenderStyles, ShapesAreDrawnFromTheirShapeFile)
{
    const QImage image = Render();
    EXPECT_TRUE(renderStylesInk(image, 170.0, 60.0));
    EXPECT_TRUE(renderStylesInk(image, 180.0, 65.0));
    EXPECT_TRUE(renderStylesInk(image, 170.0, 70.0));
    EXPECT_TRUE(renderStylesInk(image, 160.0, 65.0));
    EXPECT_FALSE(renderStylesInkInside(image, 161.0, 61.0, 179.0, 69.0));
    // The shape no file holds.
    EXPECT_FALSE(renderStylesInkInside(image, 155.0, 80.0, 185.0, 95.0));
}

// "\Ftqfont;A" draws the font's A, a bar along the top of its 5 high cell and
// nothing beneath; the text in a TrueType face shows in its box.
TEST_F(RenderStyles, MultiLineTextDrawsInTheFontsItsCodesName)
{
    const QImage image = Render();
    EXPECT_TRUE(renderStylesInk(image, 12.0, 40.0));
    EXPECT_FALSE(renderStylesInkInside(image, 10.5, 35.0, 14.0, 39.0));
    EXPECT_TRUE(renderStylesInkInside(image, 30.0, 35.0, 50.0, 40.0));
}
