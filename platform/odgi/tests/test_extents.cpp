#include "GiTestSupport.h"

#include <OdGe/OdGeEllipArc3d.h>
#include <OdGi/OdGiContext.h>
#include <OdGi/OdGiEllipticExtents.h>
#include <OdGi/OdGiFastExtCalc.h>
#include <OdGi/OdGiTextStyle.h>

#include <algorithm>
#include <cmath>
#include <string>

using gitest::GiTest;
using gitest::LambdaDrawable;

namespace
{
constexpr double kPi = 3.141592653589793;

struct ExtCase
{
    const char* name;
    std::function<void(OdGiWorldGeometry&)> draw;
    OdGePoint3d min;
    OdGePoint3d max;
};

OdGeExtents3d extentsOf(const std::function<void(OdGiWorldGeometry&)>& fn)
{
    LambdaDrawable drawable;
    drawable.drawFn = [&](OdGiWorldDraw* pWd)
    {
        fn(pWd->geometry());
        return true;
    };
    OdStaticRxObject<OdGiFastExtCalc> calc;
    calc.draw(&drawable);
    OdGeExtents3d ext;
    calc.getExtents(ext);
    return ext;
}

void expectBox(const OdGeExtents3d& ext, const OdGePoint3d& min, const OdGePoint3d& max,
               const std::string& what)
{
    ASSERT_TRUE(ext.isValidExtents()) << what;
    EXPECT_TRUE(ext.minPoint().isEqualTo(min, OdGeTol(1e-9)))
        << what << " min " << ext.minPoint().x << "," << ext.minPoint().y << ","
        << ext.minPoint().z;
    EXPECT_TRUE(ext.maxPoint().isEqualTo(max, OdGeTol(1e-9)))
        << what << " max " << ext.maxPoint().x << "," << ext.maxPoint().y << ","
        << ext.maxPoint().z;
}
} // namespace

// Each primitive's box: exact extremes of curves, synthetic text boxes, image corners.
TEST_F(GiTest, PrimitivesGiveTheirExactBoxes)
{
    const double h = std::sqrt(0.5);
    const ExtCase cases[] = {
        {"polyline",
         [](OdGiWorldGeometry& g)
         {
             const OdGePoint3d pts[] = {{1, 5, 0}, {-2, 3, 1}, {4, -1, 0}};
             g.polyline(3, pts);
         },
         {-2, -1, 0},
         {4, 5, 1}},
        {"circle in XY",
         [](OdGiWorldGeometry& g) { g.circle(OdGePoint3d(1, 2, 0), 3, OdGeVector3d::kZAxis); },
         {-2, -1, 0},
         {4, 5, 0}},
        {"circle facing X",
         [](OdGiWorldGeometry& g) { g.circle(OdGePoint3d(1, 0, 0), 2, OdGeVector3d::kXAxis); },
         {1, -2, -2},
         {1, 2, 2}},
        {"quarter arc counter-clockwise",
         [](OdGiWorldGeometry& g) {
             g.circularArc(OdGePoint3d::kOrigin, 1, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                           kPi / 2);
         },
         {0, 0, 0},
         {1, 1, 0}},
        {"quarter arc clockwise",
         [](OdGiWorldGeometry& g) {
             g.circularArc(OdGePoint3d::kOrigin, 1, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                           -kPi / 2);
         },
         {0, -1, 0},
         {1, 0, 0}},
        {"arc over the negative X extreme",
         [](OdGiWorldGeometry& g) {
             g.circularArc(OdGePoint3d::kOrigin, 1, OdGeVector3d::kZAxis, OdGeVector3d(-1, 1, 0),
                           kPi / 2);
         },
         {-1, -h, 0},
         {-h, h, 0}},
        {"arc sector adds the centre",
         [](OdGiWorldGeometry& g)
         {
             g.circularArc(OdGePoint3d(10, 10, 0), 1, OdGeVector3d::kZAxis, OdGeVector3d(1, 1, 0),
                           kPi / 2, kOdGiArcSector);
         },
         {10 - h, 10, 0},
         {10 + h, 11, 0}},
        {"upper half ellipse",
         [](OdGiWorldGeometry& g)
         {
             g.ellipArc(OdGeEllipArc3d(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis,
                                       OdGeVector3d::kYAxis, 2, 1, 0, kPi));
         },
         {-2, 0, 0},
         {2, 1, 0}},
        {"text: 0.8 x height x width per character, baseline to height",
         [](OdGiWorldGeometry& g)
         {
             g.text(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 2, 1.5, 0,
                    OdString(L"abc"));
         },
         {1, 1, 0},
         {1 + 3 * 0.8 * 2 * 1.5, 3, 0}},
        {"text along Y is turned",
         [](OdGiWorldGeometry& g)
         {
             g.text(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, 1, 1, 0,
                    OdString(L"ab"));
         },
         {-1, 0, 0},
         {0, 1.6, 0}},
        {"text leaning by its oblique angle",
         [](OdGiWorldGeometry& g)
         {
             g.text(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1, 1, kPi / 4,
                    OdString(L"a"));
         },
         {0, 0, 0},
         {1.8, 1, 0}},
        {"styled backward text runs to the left",
         [](OdGiWorldGeometry& g)
         {
             OdGiTextStyle style;
             style.setTextSize(1);
             style.setXScale(2);
             style.setBackward(true);
             g.text(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, L"abcd", -1,
                    false, &style);
         },
         {-6.4, 0, 0},
         {0, 1, 0}},
        {"styled text of a given length",
         [](OdGiWorldGeometry& g)
         {
             OdGiTextStyle style;
             style.setTextSize(1);
             g.text(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, L"abcd", 2,
                    false, &style);
         },
         {0, 0, 0},
         {1.6, 1, 0}},
        {"image corners",
         [](OdGiWorldGeometry& g)
         { g.image(nullptr, OdGePoint3d(1, 1, 0), OdGeVector3d(4, 0, 0), OdGeVector3d(0, 3, 1)); },
         {1, 1, 0},
         {5, 4, 1}},
    };
    for (const ExtCase& c : cases)
        expectBox(extentsOf(c.draw), c.min, c.max, c.name);
}

TEST_F(GiTest, InfiniteAndEmptyGeometryAddsNothing)
{
    const std::function<void(OdGiWorldGeometry&)> cases[] = {
        [](OdGiWorldGeometry& g) { g.xline(OdGePoint3d::kOrigin, OdGePoint3d(1, 1, 0)); },
        [](OdGiWorldGeometry& g) { g.ray(OdGePoint3d::kOrigin, OdGePoint3d(1, 1, 0)); },
        [](OdGiWorldGeometry& g) {
            g.text(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1, 1, 0,
                   OdString());
        },
        [](OdGiWorldGeometry& g) { g.polyline(0, nullptr); },
    };
    for (const auto& draw : cases)
        EXPECT_FALSE(extentsOf(draw).isValidExtents());
}

TEST_F(GiTest, ModelTransformsNestAndAnUnbalancedPopIsHarmless)
{
    const OdGeExtents3d ext = extentsOf(
        [](OdGiWorldGeometry& g)
        {
            OdGeMatrix3d move;
            move.setToTranslation(OdGeVector3d(10, 0, 0));
            OdGeMatrix3d scale;
            scale.setToScaling(2.0);
            g.pushModelTransform(move);
            g.pushModelTransform(scale);
            const OdGePoint3d pts[] = {{0, 0, 0}, {1, 1, 0}};
            g.polyline(2, pts); // (10,0)-(12,2)
            g.popModelTransform();
            g.popModelTransform();
            g.popModelTransform();
            const OdGePoint3d back[] = {{-1, -1, 0}};
            g.polyline(1, back);
        });
    expectBox(ext, OdGePoint3d(-1, -1, 0), OdGePoint3d(12, 2, 0), "nested transforms");
}

TEST_F(GiTest, AScaledCircleIsMeasuredAsTheEllipseItBecomes)
{
    const OdGeExtents3d ext = extentsOf(
        [](OdGiWorldGeometry& g)
        {
            OdGeMatrix3d stretch;
            stretch.setToScaling(OdGeScale3d(3, 1, 1));
            g.pushModelTransform(stretch);
            g.circle(OdGePoint3d::kOrigin, 1, OdGeVector3d::kZAxis);
        });
    expectBox(ext, OdGePoint3d(-3, -1, 0), OdGePoint3d(3, 1, 0), "stretched circle");
}

TEST_F(GiTest, NestedDrawablesAddUnderTheCurrentTransform)
{
    LambdaDrawable inner;
    inner.drawFn = [](OdGiWorldDraw* pWd)
    {
        pWd->geometry().circle(OdGePoint3d::kOrigin, 1, OdGeVector3d::kZAxis);
        return true;
    };
    LambdaDrawable outer;
    outer.drawFn = [&](OdGiWorldDraw* pWd)
    {
        OdGeMatrix3d move;
        move.setToTranslation(OdGeVector3d(5, 5, 0));
        pWd->geometry().pushModelTransform(move);
        pWd->geometry().draw(&inner);
        pWd->geometry().draw(nullptr);
        pWd->geometry().popModelTransform();
        return true;
    };
    OdStaticRxObject<OdGiFastExtCalc> calc;
    calc.draw(&outer);
    OdGeExtents3d ext;
    calc.getExtents(ext);
    expectBox(ext, OdGePoint3d(4, 4, 0), OdGePoint3d(6, 6, 0), "nested");
}

TEST_F(GiTest, ExtentsAccumulateOverDrawsUntilReset)
{
    LambdaDrawable a;
    a.drawFn = [](OdGiWorldDraw* pWd)
    {
        const OdGePoint3d p[] = {{0, 0, 0}};
        pWd->geometry().polyline(1, p);
        return true;
    };
    LambdaDrawable b;
    b.drawFn = [](OdGiWorldDraw* pWd)
    {
        const OdGePoint3d p[] = {{3, 4, 5}};
        pWd->geometry().polyline(1, p);
        // Incomplete world drawing: what was drawn still counts.
        return false;
    };
    OdStaticRxObject<OdGiFastExtCalc> calc;
    EXPECT_EQ(calc.context(), nullptr);
    calc.draw(&a);
    calc.draw(&b);
    calc.draw(nullptr);
    OdGeExtents3d ext;
    calc.getExtents(ext);
    expectBox(ext, OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 5), "two drawables");
    calc.resetExtents();
    calc.getExtents(ext);
    EXPECT_FALSE(ext.isValidExtents());
}

TEST_F(GiTest, TheDrawableSeesTheCalculatorsContextAndExtentsRegen)
{
    class Context : public OdGiContext
    {
    public:
        OdRxObject* database() const override { return nullptr; }
        OdGiDrawablePtr openDrawable(OdDbStub*) override { return OdGiDrawablePtr(); }
    };
    OdStaticRxObject<Context> context;
    OdGiContext* seen = nullptr;
    OdGiRegenType regen = kOdGiStandardDisplay;
    LambdaDrawable d;
    d.drawFn = [&](OdGiWorldDraw* pWd)
    {
        seen = pWd->context();
        regen = pWd->regenType();
        return true;
    };
    OdStaticRxObject<OdGiFastExtCalc> calc;
    calc.setContext(&context);
    calc.draw(&d);
    EXPECT_EQ(seen, static_cast<OdGiContext*>(&context));
    EXPECT_EQ(regen, kOdGiForExtents);
}

// A circle's axes are its plane's axes, exactly, whichever way it faces.
TEST(CircleAxes, AreThePlanesAxesScaledByTheRadius)
{
    const struct
    {
        const char* what;
        OdGeVector3d normal;
        double radius;
    } cases[] = {
        {"world plane", OdGeVector3d(0.0, 0.0, 1.0), 2.5},
        {"world plane, negative radius", OdGeVector3d(0.0, 0.0, 1.0), -3.0},
        {"facing down", OdGeVector3d(0.0, 0.0, -1.0), 2.5},
        {"nearly the world plane", OdGeVector3d(1e-9, 0.0, 1.0), 2.5},
        {"a longer z axis", OdGeVector3d(0.0, 0.0, 4.0), 2.5},
        {"tilted", OdGeVector3d(1.0, 2.0, 3.0), 0.75},
        {"upright", OdGeVector3d(1.0, 0.0, 0.0), 1.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(c.normal);
        OdGeVector3d u;
        OdGeVector3d v;
        odgi::circleAxes(c.normal, c.radius, u, v);
        const OdGeVector3d wantU = (toWorld * OdGeVector3d::kXAxis) * c.radius;
        const OdGeVector3d wantV = (toWorld * OdGeVector3d::kYAxis) * c.radius;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(u[i], wantU[i]) << "u " << i;
            EXPECT_EQ(v[i], wantV[i]) << "v " << i;
        }
    }
}

namespace
{
// The box of many points along the curve: the exact box lies within a hair of it.
OdGeExtents3d sampledEllipticBox(const OdGeMatrix3d& toWorld, const OdGePoint3d& center,
                                 const OdGeVector3d& u, const OdGeVector3d& v, double start,
                                 double sweep)
{
    OdGeExtents3d box;
    constexpr int kSamples = 20000;
    const double turn = std::min(std::fabs(sweep), 2.0 * kPi) * (sweep < 0.0 ? -1.0 : 1.0);
    for (int i = 0; i <= kSamples; ++i)
    {
        const double t = start + turn * i / kSamples;
        box.addPoint(toWorld * (center + u * std::cos(t) + v * std::sin(t)));
    }
    return box;
}
} // namespace

TEST(EllipticExtents, MatchTheCurvesOwnPointsForEverySweep)
{
    OdGeMatrix3d turned;
    turned.setToRotation(0.7, OdGeVector3d(1.0, 2.0, 3.0).normal());
    OdGeMatrix3d scaled;
    scaled.setToScaling(2.5);
    const OdGeMatrix3d tilted = turned * scaled;
    struct Case
    {
        const char* what;
        OdGeMatrix3d toWorld;
        OdGeVector3d u;
        OdGeVector3d v;
        double start;
        double sweep;
    };
    const OdGeVector3d x = OdGeVector3d::kXAxis * 3.0;
    const OdGeVector3d y = OdGeVector3d::kYAxis * 3.0;
    const Case cases[] = {
        {"whole circle", OdGeMatrix3d(), x, y, 0.0, 2.0 * kPi},
        {"more than a turn", OdGeMatrix3d(), x, y, 1.0, 9.0},
        {"quarter from a turning point", OdGeMatrix3d(), x, y, 0.0, kPi / 2.0},
        {"half turn", OdGeMatrix3d(), x, y, 0.3, kPi},
        {"half turn ending on turning points", OdGeMatrix3d(), x, y, kPi / 2.0, kPi},
        {"short arc across a turning point", OdGeMatrix3d(), x, y, -0.1, 0.2},
        {"short arc opposite a turning point", OdGeMatrix3d(), x, y, kPi - 0.05, 0.02},
        {"nearly a turn", OdGeMatrix3d(), x, y, 0.4, 2.0 * kPi - 1e-3},
        {"clockwise sweep", OdGeMatrix3d(), x, y, 1.0, -2.5},
        {"zero sweep", OdGeMatrix3d(), x, y, 1.0, 0.0},
        {"zero sweep on the far side", OdGeMatrix3d(), x, y, kPi, 0.0},
        {"large start angle", OdGeMatrix3d(), x, y, 40.0, 1.3},
        {"tilted ellipse arc", tilted, OdGeVector3d(4.0, 1.0, 0.5), OdGeVector3d(-0.3, 1.5, 2.0),
         2.0, 4.0},
        {"tilted whole ellipse", tilted, OdGeVector3d(4.0, 1.0, 0.5),
         OdGeVector3d(-0.3, 1.5, 2.0), 0.0, 2.0 * kPi},
        {"flat in one axis", OdGeMatrix3d(), OdGeVector3d(2.0, 0.0, 0.0),
         OdGeVector3d(0.0, 0.0, 1.0), 0.5, 3.5},
    };
    const OdGePoint3d center(10.0, -4.0, 2.0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        OdGeExtents3d box;
        odgi::addEllipticExtents(box, c.toWorld, center, c.u, c.v, c.start, c.sweep);
        const OdGeExtents3d want = sampledEllipticBox(c.toWorld, center, c.u, c.v, c.start, c.sweep);
        ASSERT_TRUE(box.isValidExtents());
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(box.minPoint()[i], want.minPoint()[i], 1e-6) << "min " << i;
            EXPECT_NEAR(box.maxPoint()[i], want.maxPoint()[i], 1e-6) << "max " << i;
            EXPECT_LE(box.minPoint()[i], want.minPoint()[i] + 1e-12) << "min " << i;
            EXPECT_GE(box.maxPoint()[i], want.maxPoint()[i] - 1e-12) << "max " << i;
        }
    }
}

TEST(EllipticExtents, RandomArcsHoldAllTheirPointsAndNoMore)
{
    unsigned state = 12345u;
    const auto next = [&state]()
    {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    };
    for (int n = 0; n < 300; ++n)
    {
        const OdGeVector3d u(next() * 8.0 - 4.0, next() * 8.0 - 4.0, next() * 2.0 - 1.0);
        const OdGeVector3d v(next() * 8.0 - 4.0, next() * 8.0 - 4.0, next() * 2.0 - 1.0);
        const double start = next() * 20.0 - 10.0;
        const double sweep = next() * 14.0 - 7.0;
        const OdGePoint3d center(next() * 100.0, next() * 100.0, 0.0);
        OdGeExtents3d box;
        odgi::addEllipticExtents(box, OdGeMatrix3d(), center, u, v, start, sweep);
        const OdGeExtents3d want = sampledEllipticBox(OdGeMatrix3d(), center, u, v, start, sweep);
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_NEAR(box.minPoint()[i], want.minPoint()[i], 1e-6) << n << " min " << i;
            ASSERT_NEAR(box.maxPoint()[i], want.maxPoint()[i], 1e-6) << n << " max " << i;
        }
    }
}
