// The QPainter device: view matrices, the views list, and what update() paints.

#include "GiTestSupport.h"

#include <algorithm>
#include <OdGi/OdGiSubEntityTraits.h>
#include <OdGi/OdGs.h>
#include <OdGi/OdGsModel.h>
#include <OdGi/OdGsQtDevice.h>
#include <OdGi/OdGiTextStyle.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRawFont>
#include <QImage>

#include <array>

namespace
{
// A drawable in colour index 1 (red in the test palette) drawing through a lambda.
class RedDrawableBase : public gitest::LambdaDrawableBase
{
public:
    OdUInt32 subSetAttributes(OdGiDrawableTraits* pTraits) const override
    {
        static_cast<OdGiSubEntityTraits*>(pTraits)->setColor(1);
        return kDrawableIsAnEntity;
    }
};
using RedDrawable = OdStaticRxObject<RedDrawableBase>;

class HighlightModelBase : public OdGsModel
{
public:
    OdUInt32 flags = 0;
    void onModified(OdGiDrawable*, OdGiDrawable*) override {}
    void onErased(OdGiDrawable*, OdGiDrawable*) override {}
    void invalidate() override {}
    void setDrawableFlags(OdGiDrawable*, OdUInt32 setFlags, OdUInt32 clearFlags) override
    {
        flags = (flags | setFlags) & ~clearFlags;
    }
    OdUInt32 drawableFlags(const OdGiDrawable*) const override { return flags; }
};
using HighlightModel = OdStaticRxObject<HighlightModelBase>;

class QtDeviceTest : public gitest::QtDeviceFixture
{
protected:
    void SetUp() override
    {
        QtDeviceFixture::SetUp();
        line.drawFn = [](OdGiWorldDraw* pWd)
        {
            const OdGePoint3d points[] = {{-4, 0, 0}, {4, 0, 0}};
            pWd->geometry().polyline(2, points);
            return true;
        };
    }

    // A 100 x 100 image device with one view of the 10 x 10 field around the origin.
    OdGsView* imageView()
    {
        image = QImage(100, 100, QImage::Format_RGB32);
        return viewOnImage(image).get();
    }

    bool isRed(int x, int y) const { return image.pixel(x, y) == qRgb(255, 0, 0); }
    int redInRow(int y) const
    {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += isRed(x, y) ? 1 : 0;
        return count;
    }

    QImage image;
    RedDrawable line;
};

OdGePoint3d deviceOf(const OdGsView* pView, const OdGePoint3d& world)
{
    return pView->worldToDeviceMatrix() * world;
}

bool near(const OdGePoint3d& p, double x, double y)
{
    return p.isEqualTo(OdGePoint3d(x, y, p.z), OdGeTol(1e-9));
}
} // namespace

// The field fills the viewport, y grows down on the device; zoom narrows the field,
// dolly moves camera and target in eye coordinates.
TEST_F(QtDeviceTest, ViewMatricesMapTheFieldToTheViewport)
{
    OdGsDCRect rect;
    rect.right = 200;
    rect.bottom = 100;
    device->onSize(rect);
    OdGsViewPtr view = device->createView();
    view->setView(OdGePoint3d(5, 5, 10), OdGePoint3d(5, 5, 0), OdGeVector3d::kYAxis, 20, 10);
    EXPECT_TRUE(near(deviceOf(view, OdGePoint3d(5, 5, 0)), 100, 50));
    EXPECT_TRUE(near(deviceOf(view, OdGePoint3d(15, 10, 0)), 200, 0));
    EXPECT_TRUE(near(deviceOf(view, OdGePoint3d(-5, 0, 0)), 0, 100));

    view->setViewport(OdGePoint2d(0.5, 0), OdGePoint2d(1, 1));
    EXPECT_TRUE(near(deviceOf(view, OdGePoint3d(5, 5, 0)), 150, 50));
    view->setViewport(OdGePoint2d(0, 0), OdGePoint2d(1, 1));

    view->zoom(2);
    EXPECT_DOUBLE_EQ(view->fieldWidth(), 10);
    EXPECT_TRUE(near(deviceOf(view, OdGePoint3d(10, 5, 0)), 200, 50));
    view->dolly(OdGeVector3d(1, 0, 0));
    EXPECT_TRUE(view->target().isEqualTo(OdGePoint3d(6, 5, 0)));
    EXPECT_TRUE(near(deviceOf(view, OdGePoint3d(6, 5, 0)), 100, 50));

    // Looking down the Y axis with Z up: world Z is device up.
    view->setView(OdGePoint3d(0, -10, 0), OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 20, 10);
    EXPECT_TRUE(near(deviceOf(view, OdGePoint3d(10, 0, 5)), 200, 0));
}

TEST_F(QtDeviceTest, KeepsItsViewsInOrder)
{
    OdGsClientViewInfo info;
    info.viewportId = 4;
    OdGsViewPtr first = device->createView();
    OdGsViewPtr second = device->createView(&info);
    device->addView(first);
    device->addView(second);
    ASSERT_EQ(device->numViews(), 2);
    EXPECT_EQ(device->viewAt(1), second.get());
    EXPECT_EQ(device->viewAt(2), nullptr);
    EXPECT_EQ(first->device(), static_cast<OdGsDevice*>(device.get()));

    OdGsClientViewInfo read;
    device->viewAt(0)->clientViewInfo(read);
    EXPECT_EQ(read.viewportId, -1);
    EXPECT_EQ(read.viewportObjectId, nullptr);
    device->viewAt(1)->clientViewInfo(read);
    EXPECT_EQ(read.viewportId, 4);

    EXPECT_TRUE(device->eraseView(first));
    EXPECT_FALSE(device->eraseView(first));
    EXPECT_EQ(device->numViews(), 1);
    device->update(); // no paint device: nothing to do
}

TEST_F(QtDeviceTest, PaintsDrawablesInPaletteColours)
{
    OdGsView* view = imageView();
    view->add(&line, nullptr);
    device->setBackgroundColor(ODRGB(0, 0, 40));
    EXPECT_FALSE(device->isValid());
    device->update();
    EXPECT_TRUE(device->isValid());
    EXPECT_TRUE(view->isValid());
    EXPECT_TRUE(isRed(50, 50));
    EXPECT_TRUE(isRed(15, 50));
    EXPECT_FALSE(isRed(5, 50)); // the line ends at x -4 (device 10)
    EXPECT_EQ(image.pixel(50, 20), qRgb(0, 0, 40));

    EXPECT_TRUE(view->erase(&line));
    device->update();
    EXPECT_EQ(redInRow(50), 0);
}

TEST_F(QtDeviceTest, ViewsAreClippedToTheirViewport)
{
    OdGsView* view = imageView();
    view->add(&line, nullptr);
    view->setViewport(OdGePoint2d(0, 0), OdGePoint2d(0.5, 1));
    view->zoom(0.5); // field 20 wide on 50 pixels: the line spans device 10 .. 40
    device->update();
    EXPECT_TRUE(isRed(25, 50));
    EXPECT_FALSE(isRed(45, 50));

    // An infinite line is cut at the viewport's edge (world y 5 of the 20 high field
    // is device row 25).
    RedDrawable xline;
    xline.drawFn = [](OdGiWorldDraw* pWd)
    {
        pWd->geometry().xline(OdGePoint3d(0, 5, 0), OdGePoint3d(1, 5, 0));
        return true;
    };
    view->add(&xline, nullptr);
    device->update();
    EXPECT_TRUE(isRed(0, 25));
    EXPECT_TRUE(isRed(49, 25));
    EXPECT_FALSE(isRed(60, 25));
}

TEST_F(QtDeviceTest, HighlightedDrawablesAreDashed)
{
    OdGsView* view = imageView();
    HighlightModel model;
    view->add(&line, &model);
    device->update();
    const int solid = redInRow(50);
    EXPECT_GE(solid, 79);
    model.setDrawableFlags(&line, 2, 0);
    device->update();
    const int dashed = redInRow(50);
    EXPECT_GT(dashed, 0);
    EXPECT_LT(dashed, solid);
}

// Text is painted inside its synthetic box and nowhere else.
TEST_F(QtDeviceTest, TextStaysInsideItsBox)
{
    OdGsView* view = imageView();
    RedDrawable text;
    text.drawFn = [](OdGiWorldDraw* pWd)
    {
        // Box: x -4 .. 2.4, y -2 .. 2, device x 10 .. 74, y 30 .. 70.
        pWd->geometry().text(OdGePoint3d(-4, -2, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 4,
                             1, 0, OdString(L"HH"));
        return true;
    };
    view->add(&text, nullptr);
    device->update();
    int inside = 0;
    int outside = 0;
    int left = 100;
    int right = -1;
    for (int y = 0; y < 100; ++y)
    {
        for (int x = 0; x < 100; ++x)
        {
            if (image.pixel(x, y) == qRgb(0, 0, 0))
                continue;
            const bool inBox = x >= 8 && x <= 76 && y >= 28 && y <= 72;
            (inBox ? inside : outside) += 1;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
    // The string's advance spans the box: only the letters' side bearings stay free.
    EXPECT_LE(left, 18);
    EXPECT_GE(right, 66);
}

// A character the style's font lacks is drawn from another font; the string keeps the
// height of the style's font whatever that fallback's ascent is. The style's face is
// one whose ascent is well below the CJK fallback's, so a string measured by the
// tallest font of the line would come out visibly smaller.
TEST_F(QtDeviceTest, TextKeepsItsHeightWithCharactersOfAFallbackFont)
{
    const QString face = QStringLiteral("DejaVu Math TeX Gyre");
    const QChar han(0x4e2d);
    QFont primary(face);
    primary.setPixelSize(100);
    const QStringList cjk = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    if (!QFontDatabase::hasFamily(face) || cjk.isEmpty() ||
        QRawFont::fromFont(primary).supportsCharacter(han))
        GTEST_SKIP() << "the fonts this needs are not installed";
    QFont fallback(cjk.first());
    fallback.setPixelSize(100);
    ASSERT_GT(QFontMetricsF(fallback).ascent(), 1.1 * QFontMetricsF(primary).ascent());

    OdGiTextStyle style;
    style.setFont(OdString(face.toStdWString().c_str()), false, false, 0, 0);
    style.setTextSize(4);
    // The top of the ink of the first letter, which fills the box's left quarter.
    const auto firstLetterTop = [this, &style](const wchar_t* text)
    {
        OdGsView* view = imageView();
        RedDrawable drawable;
        drawable.drawFn = [text, &style](OdGiWorldDraw* pWd)
        {
            pWd->geometry().text(OdGePoint3d(-4, -2, 0), OdGeVector3d::kZAxis,
                                 OdGeVector3d::kXAxis, text, -1, true, &style);
            return true;
        };
        view->add(&drawable, nullptr);
        device->update();
        view->eraseAll();
        device->eraseView(view);
        for (int y = 0; y < 100; ++y)
            for (int x = 8; x < 26; ++x)
                if (image.pixel(x, y) != qRgb(0, 0, 0))
                    return y;
        return -1;
    };
    const int latin = firstLetterTop(L"HH");
    const int mixed = firstLetterTop(L"H\x4e2d");
    ASSERT_GT(latin, 0);
    EXPECT_NEAR(mixed, latin, 1);
}
