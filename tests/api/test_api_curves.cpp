// Curve questions by entity name: a circle, a line and an arc answer through their
// own curve operations; names of other entities, erased ones and bad arguments fail.

#include "ObjectListsTestSupport.h"

#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbText.h>

#include <array>
#include <cmath>
#include <numbers>

namespace
{
using apitest::nameOf;
// Both makers return an entity name as two unsigned longs. Tests pass its data() pointer, so the
// array must outlive the call that reads it.
class ApiCurvesTest : public objectliststest::ObjectListsDrawing
{
protected:
    using Name = std::array<unsigned long, 2>;
    // Radius 1 makes the expected area exactly pi.
    Name unitCircle()
    {
        OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
        circle->setRadius(1.0);
        return nameOf(append(circle.get()));
    }
    // The line runs from the origin along x for 10 units, so a distance along it equals the x
    // coordinate: distance 4 is the point (4, 0, 0).
    Name line() { return nameOf(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0))); }
};

TEST_F(ApiCurvesTest, CircleAreaClosednessAndPlanarity)
{
    const Name circle = unitCircle();
    double area = 0.0;
    EXPECT_EQ(api->ksx_curve_getarea(circle.data(), &area), 5100);
    EXPECT_NEAR(area, std::numbers::pi, 1e-9);
    // Starts at a value that is neither answer, so the 1 expected below must have been written by
    // the call.
    int flag = -1;
    EXPECT_EQ(api->ksx_curve_isclosed(circle.data(), &flag), 5100);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(api->ksx_curve_isplanar(circle.data(), &flag), 5100);
    EXPECT_EQ(flag, 1);
    const Name segment = line();
    // The flag still holds 1 from the circle, so reading 0 here shows that the call wrote its
    // answer for the open line.
    EXPECT_EQ(api->ksx_curve_isclosed(segment.data(), &flag), 5100);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(api->ksx_curve_isperiodic(segment.data(), &flag), 5100);
    EXPECT_EQ(flag, 0);
}

TEST_F(ApiCurvesTest, LineParametersPointsAndDistances)
{
    const Name segment = line();
    double start = -1.0, end = -1.0, value = -1.0;
    // Both parameters are asserted rather than expected, because start is fed into the next call
    // and a failure would make that check meaningless.
    ASSERT_EQ(api->ksx_curve_getstartparam(segment.data(), &start), 5100);
    ASSERT_EQ(api->ksx_curve_getendparam(segment.data(), &end), 5100);
    double point[3] = {9, 9, 9};
    EXPECT_EQ(api->ksx_curve_getpointatparam(segment.data(), start, point), 5100);
    EXPECT_NEAR(point[0], 0.0, 1e-9);
    EXPECT_EQ(api->ksx_curve_getstartpoint(segment.data(), point), 5100);
    EXPECT_NEAR(point[0], 0.0, 1e-9);
    EXPECT_EQ(api->ksx_curve_getendpoint(segment.data(), point), 5100);
    EXPECT_NEAR(point[0], 10.0, 1e-9);
    EXPECT_EQ(api->ksx_curve_getpointatdist(segment.data(), 4.0, point), 5100);
    EXPECT_NEAR(point[0], 4.0, 1e-9);
    const double at[3] = {4, 0, 0};
    EXPECT_EQ(api->ksx_curve_getdistatpoint(segment.data(), at, &value), 5100);
    EXPECT_NEAR(value, 4.0, 1e-9);
    // The parameter is taken from the curve and not compared with a fixed number, so the test does
    // not depend on how a line scales its parameter. It is turned into a distance, which must be
    // 4, and then reached again from distance 4.
    double param = 0.0;
    EXPECT_EQ(api->ksx_curve_getparamatpoint(segment.data(), at, &param), 5100);
    EXPECT_EQ(api->ksx_curve_getdistatparam(segment.data(), param, &value), 5100);
    EXPECT_NEAR(value, 4.0, 1e-9);
    EXPECT_EQ(api->ksx_curve_getparamatdist(segment.data(), 4.0, &value), 5100);
    EXPECT_NEAR(value, param, 1e-9);
    double vector[3] = {0, 0, 0};
    EXPECT_EQ(api->ksx_curve_getfirstderiv(segment.data(), param, vector), 5100);
    EXPECT_GT(vector[0], 0.0);
    EXPECT_NEAR(vector[1], 0.0, 1e-9);
    // Reuses the vector that has just held a positive x, so the zero expected next cannot be a
    // leftover from the first derivative.
    EXPECT_EQ(api->ksx_curve_getsecondderiv(segment.data(), param, vector), 5100);
    EXPECT_NEAR(vector[0], 0.0, 1e-9);
}

TEST_F(ApiCurvesTest, ClosestPointStopsAtTheEndUnlessExtended)
{
    const Name segment = line();
    // The point is 5 units past the end and 2 units off to the side. With the flag at 0 the answer
    // is held to the end point, x = 10; with 1 the line is carried on and the foot of the
    // perpendicular is (15, 0, 0).
    const double beyond[3] = {15, 2, 0};
    double point[3] = {0, 0, 0};
    EXPECT_EQ(api->ksx_curve_getclosestpointto(segment.data(), beyond, 0, point), 5100);
    EXPECT_NEAR(point[0], 10.0, 1e-9);
    EXPECT_EQ(api->ksx_curve_getclosestpointto(segment.data(), beyond, 1, point), 5100);
    EXPECT_NEAR(point[0], 15.0, 1e-9);
    EXPECT_NEAR(point[1], 0.0, 1e-9);
    // Seen from above, the projection of a point up in z lands on the line.
    const double above[3] = {3, 0, 7};
    // Following this direction from (3, 0, 7) meets the line at (3, 0, 0), which lies between its
    // ends, so the flag can stay 0.
    const double down[3] = {0, 0, -1};
    EXPECT_EQ(api->ksx_curve_getclosestpointtoprojection(segment.data(), above, down, 0, point), 5100);
    EXPECT_NEAR(point[0], 3.0, 1e-9);
    EXPECT_NEAR(point[2], 0.0, 1e-9);
}

TEST_F(ApiCurvesTest, ArcPointAtStartParameterIsItsStartPoint)
{
    OdSmartPtr<OdDbArc> arc = OdDbArc::createObject();
    arc->setRadius(2.0);
    arc->setStartAngle(0.0);
    // Angles are in radians, so this is a quarter circle that begins on the x axis at distance 2
    // from the centre.
    arc->setEndAngle(std::numbers::pi / 2);
    const Name name = nameOf(append(arc.get()));
    double start = 0.0;
    ASSERT_EQ(api->ksx_curve_getstartparam(name.data(), &start), 5100);
    double atParam[3] = {}, startPoint[3] = {};
    EXPECT_EQ(api->ksx_curve_getpointatparam(name.data(), start, atParam), 5100);
    EXPECT_EQ(api->ksx_curve_getstartpoint(name.data(), startPoint), 5100);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(atParam[i], startPoint[i], 1e-9);
    // Two arrays left at their initial zeros would also agree with each other; checking x against
    // the radius rules that out.
    EXPECT_NEAR(startPoint[0], 2.0, 1e-9);
}

// Every member with the given name and valid result places.
std::vector<int> apiCurvesEveryMember(CTqAPIImpl& api, const unsigned long* name)
{
    // The result places are shared by the calls and overwritten as they go. Just the return codes
    // are handed back, so no stored value matters here.
    double value = 0.0, point[3] = {}, in[3] = {1, 1, 0}, direction[3] = {0, 0, 1};
    int flag = 0;
    // A braced list is evaluated from left to right, so a position in the result identifies the
    // call. Callers compare against a vector of 18 codes, and adding a call here means changing
    // that count in both tests.
    return {api.ksx_curve_getarea(name, &value),
            api.ksx_curve_getclosestpointto(name, in, 1, point),
            api.ksx_curve_getclosestpointtoprojection(name, in, direction, 0, point),
            api.ksx_curve_getdistatparam(name, 0.0, &value),
            api.ksx_curve_getdistatpoint(name, in, &value),
            api.ksx_curve_getendparam(name, &value),
            api.ksx_curve_getendpoint(name, point),
            api.ksx_curve_getstartparam(name, &value),
            api.ksx_curve_getstartpoint(name, point),
            api.ksx_curve_getparamatdist(name, 0.0, &value),
            api.ksx_curve_getpointatdist(name, 0.0, point),
            api.ksx_curve_getpointatparam(name, 0.0, point),
            api.ksx_curve_getparamatpoint(name, in, &value),
            api.ksx_curve_getfirstderiv(name, 0.0, point),
            api.ksx_curve_getsecondderiv(name, 0.0, point),
            api.ksx_curve_isclosed(name, &flag),
            api.ksx_curve_isperiodic(name, &flag),
            api.ksx_curve_isplanar(name, &flag)};
}

TEST_F(ApiCurvesTest, NamesThatAreNoOpenCurveFailEverywhereAndLeaveErrnoZero)
{
    // The text is live in the drawing and its name is genuine, so the failure must come from its
    // not being a curve.
    OdSmartPtr<OdDbText> text = OdDbText::createObject();
    text->setTextString(L"x");
    const Name textName = nameOf(append(text.get()));
    const OdDbObjectId erasedId = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    // The temporary pointer is released at the end of this statement, so the line is no longer
    // held open for writing when the calls look it up by name.
    erasedId.safeOpenObject(OdDb::kForWrite)->erase();
    const Name erased = nameOf(erasedId);
    // Built from two plain numbers instead of from an entity, for the case of a name that nothing
    // handed out.
    const Name forged = {0x1234UL, 0x5678UL};
    // Parentheses matter: they give 18 copies of -5001, where braces would give a vector of just
    // the two numbers 18 and -5001.
    const std::vector<int> failedEverywhere(18, -5001);
    for (const Name& name : {textName, erased, forged})
    {
        EXPECT_EQ(apiCurvesEveryMember(*api, name.data()), failedEverywhere);
        EXPECT_EQ(drawing->getERRNO(), 0);
    }
    EXPECT_EQ(apiCurvesEveryMember(*api, nullptr), failedEverywhere);
}

TEST_F(ApiCurvesTest, NullResultPlacesFail)
{
    // A valid circle is used so that the missing result place is the only reason the area call can
    // fail.
    const Name circle = unitCircle();
    const double in[3] = {0, 0, 0};
    EXPECT_EQ(api->ksx_curve_getarea(circle.data(), nullptr), -5001);
    EXPECT_EQ(api->ksx_curve_getclosestpointto(circle.data(), in, 0, nullptr), -5001);
    EXPECT_EQ(api->ksx_curve_getclosestpointto(circle.data(), nullptr, 0, nullptr), -5001);
    EXPECT_EQ(api->ksx_curve_isclosed(circle.data(), nullptr), -5001);
    EXPECT_EQ(api->ksx_curve_getstartpoint(circle.data(), nullptr), -5001);
}

TEST(ApiCurvesLoose, WithoutDrawingEveryMemberFails)
{
    // Built directly, without the fixture, so no drawing has been given to it.
    CTqAPIImpl api;
    const unsigned long name[2] = {0, 0};
    EXPECT_EQ(apiCurvesEveryMember(api, name), std::vector<int>(18, -5001));
}
} // namespace
