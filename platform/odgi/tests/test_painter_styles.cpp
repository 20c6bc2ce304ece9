// What the QPainter device makes of line weights and gradient fills: widths from
// millimetres at the image's resolution only while their display is on, dashes of
// wide lines, and where each kind of gradient puts its two colours.

#include "GiTestSupport.h"

#include <OdGi/OdGiGradientFill.h>
#include <OdGi/OdGiSubEntityTraits.h>
#include <OdGi/OdGs.h>
#include <OdGi/OdGsQtDevice.h>

#include <QImage>

#include <array>
#include <cmath>
#include <numbers>

namespace
{
constexpr double kPainterStylesPi = std::numbers::pi;
// 96 dots per inch, as a screen without its own resolution.
constexpr int kPainterStylesDotsPerMeter = 3780;

class PainterStylesDrawableBase : public gitest::LambdaDrawableBase
{
public:
    int lineWeight = -3;
    OdUInt32 subSetAttributes(OdGiDrawableTraits* pTraits) const override
    {
        auto* traits = static_cast<OdGiSubEntityTraits*>(pTraits);
        traits->setColor(1);
        traits->setLineWeight(lineWeight);
        return kDrawableIsAnEntity;
    }
};
using PainterStylesDrawable = OdStaticRxObject<PainterStylesDrawableBase>;

class PainterStyles : public gitest::QtDeviceFixture
{
protected:
    void SetUp() override
    {
        QtDeviceFixture::SetUp();
        // 100 x 100 pixels show the 10 x 10 field around the origin.
        image = QImage(100, 100, QImage::Format_RGB32);
        image.setDotsPerMeterX(kPainterStylesDotsPerMeter);
        image.setDotsPerMeterY(kPainterStylesDotsPerMeter);
        view = viewOnImage(image);
    }
    void TearDown() override
    {
        view.release();
        QtDeviceFixture::TearDown();
    }

    // Red pixels down one column.
    int redInColumn(int x) const
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            count += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
        return count;
    }

    OdGsViewPtr view;
    QImage image;
};

struct PainterStylesWeightCase
{
    const char* what;
    bool display;
    int weight;        // hundredths of a millimetre
    int defaultWeight; // for negative weights
    int thinnest;      // pixels across the line
    int thickest;
};

struct PainterStylesGradientCase
{
    const char* what;
    OdGiGradientFill::Kind kind;
    double angle;
    // Device pixels where colour 1 (red) and colour 2 (blue) prevail.
    QPoint first;
    QPoint second;
};

// Red against blue: whether the pixel leans to colour 1.
bool painterStylesLeansRed(const QImage& image, QPoint p)
{
    const QColor c = image.pixelColor(p);
    return c.red() > c.blue() + 64;
}

bool painterStylesLeansBlue(const QImage& image, QPoint p)
{
    const QColor c = image.pixelColor(p);
    return c.blue() > c.red() + 64;
}
} // namespace

// 2 mm at 96 dots per inch is 7.6 pixels; 0.13 mm is less than one and stays thin.
TEST_F(PainterStyles, LinesTakeTheirWeightOnlyWhileWeightsAreShown)
{
    const PainterStylesWeightCase cases[] = {
        {"display off", false, 200, 25, 1, 1},
        {"2 mm", true, 200, 25, 7, 9},
        {"1 mm", true, 100, 25, 3, 5},
        {"thinner than a pixel", true, 13, 25, 1, 1},
        {"zero", true, 0, 25, 1, 1},
        {"default weight, thin", true, -3, 25, 1, 1},
        {"default weight, 2 mm", true, -3, 200, 7, 9},
        {"by layer left unresolved takes the default", true, -1, 100, 3, 5},
    };
    PainterStylesDrawable line;
    line.drawFn = [](OdGiWorldDraw* pWd)
    {
        const OdGePoint3d points[] = {{-4, 0, 0}, {4, 0, 0}};
        pWd->geometry().polyline(2, points);
        return true;
    };
    view->add(&line, nullptr);
    for (const PainterStylesWeightCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        line.lineWeight = c.weight;
        device->setLineWeightDisplay(c.display, c.defaultWeight);
        EXPECT_EQ(device->lineWeightDisplay(), c.display);
        device->update();
        const int across = redInColumn(50);
        EXPECT_GE(across, c.thinnest);
        EXPECT_LE(across, c.thickest);
    }
}

// Circles take as many chords as their size on screen needs: a large one stays on
// its curve everywhere (within a pixel), a tiny one is still drawn.
TEST_F(PainterStyles, CirclesFollowTheirCurveAtAnySize)
{
    // Red pixels within one pixel of (x, y).
    const auto redNear = [this](double x, double y)
    {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
            {
                const QPoint p(int(std::lround(x)) + dx, int(std::lround(y)) + dy);
                if (image.rect().contains(p) && image.pixel(p) == qRgb(255, 0, 0))
                    return true;
            }
        return false;
    };
    double radius = 4.5;
    PainterStylesDrawable circle;
    circle.drawFn = [&radius](OdGiWorldDraw* pWd)
    {
        pWd->geometry().circle(OdGePoint3d::kOrigin, radius, OdGeVector3d::kZAxis);
        return true;
    };
    view->add(&circle, nullptr);
    image.fill(Qt::black);
    device->update();
    // 45 pixels across the radius; chord midpoints are where a coarse polygon leaves the curve.
    for (int step = 0; step < 64; ++step)
    {
        const double t = kPainterStylesPi * step / 32.0 + kPainterStylesPi / 64.0;
        SCOPED_TRACE(step);
        EXPECT_TRUE(redNear(50.0 + 45.0 * std::cos(t), 50.0 - 45.0 * std::sin(t)));
    }
    radius = 0.2;
    image.fill(Qt::black);
    device->invalidate();
    device->update();
    EXPECT_TRUE(redNear(52.0, 50.0));
    EXPECT_FALSE(redNear(50.0 + 45.0 / std::sqrt(2.0), 50.0 - 45.0 / std::sqrt(2.0)));
}

// The display scale narrows the weights: 2 mm is 7.6 pixels at full scale, 3.8 at
// half and under a pixel at a tenth; a change of scale alone repaints.
TEST_F(PainterStyles, TheDisplayScaleNarrowsLineWeights)
{
    PainterStylesDrawable line;
    line.lineWeight = 200;
    line.drawFn = [](OdGiWorldDraw* pWd)
    {
        const OdGePoint3d points[] = {{-4, 0, 0}, {4, 0, 0}};
        pWd->geometry().polyline(2, points);
        return true;
    };
    view->add(&line, nullptr);
    const struct
    {
        double scale;
        int thinnest;
        int thickest;
    } cases[] = {{1.0, 7, 9}, {0.5, 3, 5}, {0.1, 1, 1}, {1.0, 7, 9}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scale);
        device->setLineWeightDisplay(true, 25, c.scale);
        EXPECT_FALSE(device->isValid());
        device->update();
        const int across = redInColumn(50);
        EXPECT_GE(across, c.thinnest);
        EXPECT_LE(across, c.thickest);
    }
}

// A 2 mm dashed line keeps its gaps: dashes of one unit (10 pixels) stay ten
// pixels long instead of ten pen widths.
TEST_F(PainterStyles, WideDashedLinesKeepTheirGaps)
{
    PainterStylesDrawable line;
    line.lineWeight = 200;
    line.drawFn = [](OdGiWorldDraw* pWd)
    {
        pWd->subEntityTraits().setLineTypeDashes({1.0, -1.0});
        const OdGePoint3d points[] = {{-4, 0, 0}, {4, 0, 0}};
        pWd->geometry().polyline(2, points);
        return true;
    };
    view->add(&line, nullptr);
    device->setLineWeightDisplay(true);
    device->update();
    int red = 0;
    for (int x = 10; x < 90; ++x)
        red += image.pixel(x, 50) == qRgb(255, 0, 0) ? 1 : 0;
    EXPECT_GE(red, 30);
    EXPECT_LE(red, 50);
    EXPECT_GE(redInColumn(15), 7); // inside the first dash, as wide as its weight
    EXPECT_EQ(redInColumn(25), 0); // inside the first gap
}

// The square -4 .. 4 fills device pixels 10 .. 90; y grows downwards on the device.
TEST_F(PainterStyles, GradientKindsPlaceTheirColours)
{
    const PainterStylesGradientCase cases[] = {
        {"linear, left to right", OdGiGradientFill::kLinear, 0.0, {12, 50}, {88, 50}},
        {"linear, turned upwards", OdGiGradientFill::kLinear, kPainterStylesPi / 2, {50, 88}, {50, 12}},
        {"cylinder", OdGiGradientFill::kCylinder, 0.0, {12, 50}, {50, 50}},
        {"inverted cylinder", OdGiGradientFill::kInvCylinder, 0.0, {50, 50}, {12, 50}},
        {"spherical", OdGiGradientFill::kSpherical, 0.0, {12, 12}, {50, 50}},
        {"inverted spherical", OdGiGradientFill::kInvSpherical, 0.0, {50, 50}, {12, 12}},
        {"hemispherical", OdGiGradientFill::kHemispherical, 0.0, {88, 12}, {12, 50}},
        {"inverted hemispherical", OdGiGradientFill::kInvHemispherical, 0.0, {12, 50}, {88, 12}},
        {"curved", OdGiGradientFill::kCurved, 0.0, {12, 50}, {88, 50}},
        {"inverted curved", OdGiGradientFill::kInvCurved, 0.0, {88, 50}, {12, 50}},
    };
    OdGiGradientFill fill;
    fill.color1 = 0xFF0000;
    fill.color2 = 0x0000FF;
    PainterStylesDrawable square;
    square.drawFn = [&fill](OdGiWorldDraw* pWd)
    {
        const OdGePoint3d corners[] = {{-4, -4, 0}, {4, -4, 0}, {4, 4, 0}, {-4, 4, 0}};
        pWd->subEntityTraits().setFillType(kOdGiFillAlways);
        pWd->subEntityTraits().setGradientFill(&fill);
        pWd->geometry().polygon(4, corners);
        return true;
    };
    view->add(&square, nullptr);
    for (const PainterStylesGradientCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        fill.kind = c.kind;
        fill.angle = c.angle;
        device->update();
        EXPECT_TRUE(painterStylesLeansRed(image, c.first));
        EXPECT_TRUE(painterStylesLeansBlue(image, c.second));
        EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 0)); // outside the square
    }
}

// Without a gradient the same traits fill in the entity's colour again: the
// gradient does not outlive the drawable that set it.
TEST_F(PainterStyles, AGradientLastsForItsDrawableOnly)
{
    OdGiGradientFill fill;
    fill.color1 = 0x00FF00;
    fill.color2 = 0x00FF00;
    PainterStylesDrawable shaded;
    shaded.drawFn = [&fill](OdGiWorldDraw* pWd)
    {
        const OdGePoint3d corners[] = {{-4, 0, 0}, {-1, 0, 0}, {-1, 3, 0}, {-4, 3, 0}};
        pWd->subEntityTraits().setFillType(kOdGiFillAlways);
        pWd->subEntityTraits().setGradientFill(&fill);
        pWd->geometry().polygon(4, corners);
        return true;
    };
    PainterStylesDrawable plain;
    plain.drawFn = [](OdGiWorldDraw* pWd)
    {
        const OdGePoint3d corners[] = {{1, 0, 0}, {4, 0, 0}, {4, 3, 0}, {1, 3, 0}};
        pWd->subEntityTraits().setFillType(kOdGiFillAlways);
        pWd->geometry().polygon(4, corners);
        return true;
    };
    view->add(&shaded, nullptr);
    view->add(&plain, nullptr);
    device->update();
    EXPECT_EQ(image.pixel(25, 35), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(75, 35), qRgb(255, 0, 0));
}

TEST(PainterStylesNames, GradientNamesGiveTheirKinds)
{
    struct NameCase
    {
        const wchar_t* name;
        bool known;
        OdGiGradientFill::Kind kind;
    };
    const NameCase cases[] = {
        {L"LINEAR", true, OdGiGradientFill::kLinear},
        {L"invcylinder", true, OdGiGradientFill::kInvCylinder},
        {L"GR_SPHERICAL", true, OdGiGradientFill::kSpherical},
        {L" InvHemispherical ", true, OdGiGradientFill::kInvHemispherical},
        {L"CURVED", true, OdGiGradientFill::kCurved},
        {L"DIAGONAL", false, OdGiGradientFill::kLinear},
        {L"GR_", false, OdGiGradientFill::kLinear},
        {L"", false, OdGiGradientFill::kLinear},
    };
    for (const NameCase& c : cases)
    {
        OdGiGradientFill::Kind kind = OdGiGradientFill::kLinear;
        EXPECT_EQ(OdGiGradientFill::kindFromName(OdString(c.name), kind), c.known)
            << OdString(c.name).c_str();
        EXPECT_EQ(kind, c.kind);
    }
}
