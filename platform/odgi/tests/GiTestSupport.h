#pragma once
// A started library per test and a drawable whose drawing is a lambda.

#include <OdGi/OdGiDrawableImpl.h>
#include <OdGi/OdGiWorldDraw.h>
#include <OdGi/OdGs.h>
#include <OdGi/OdGsQtDevice.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdStaticRxObject.h>

#include <QImage>

#include <gtest/gtest.h>

#include <array>

#include <functional>

namespace gitest
{

class GiTest : public ::testing::Test
{
protected:
    void SetUp() override { odInitialize(nullptr); }
    void TearDown() override { odUninitialize(); }
};

class LambdaDrawableBase : public OdGiDrawableImpl<>
{
public:
    std::function<bool(OdGiWorldDraw*)> drawFn;
    bool subWorldDraw(OdGiWorldDraw* pWd) const override { return drawFn ? drawFn(pWd) : true; }
};

using LambdaDrawable = OdStaticRxObject<LambdaDrawableBase>;

// A Qt device whose palette has red at 1 and black elsewhere.
class QtDeviceFixture : public GiTest
{
protected:
    void SetUp() override
    {
        GiTest::SetUp();
        odgsInitialize();
        device = OdGsQtDevice::createObject();
        std::array<ODCOLORREF, 256> palette;
        palette.fill(ODRGB(0, 0, 0));
        palette[1] = ODRGB(255, 0, 0);
        device->setLogicalPalette(palette.data(), 256);
    }
    void TearDown() override
    {
        device.release();
        GiTest::TearDown();
    }

    // Paints on the image, sized 100 x 100 pixels, through one new view of the 10 x 10
    // field around the origin.
    OdGsViewPtr viewOnImage(QImage& image)
    {
        device->setPaintDevice(&image);
        OdGsDCRect rect;
        rect.right = 100;
        rect.bottom = 100;
        device->onSize(rect);
        OdGsViewPtr view = device->createView();
        view->setView(OdGePoint3d(0, 0, 1), OdGePoint3d::kOrigin, OdGeVector3d::kYAxis, 10, 10);
        device->addView(view);
        return view;
    }

    OdGsQtDevicePtr device;
};

} // namespace gitest
