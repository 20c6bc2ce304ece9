// Character classes, numbers as text in the drawing's units, planar geometry and
// points between coordinate systems, called on the API object as add-ons call them.

#include "ApiTestSupport.h"

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbLine.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

namespace
{
using apitest::DrawingApi;
using apitest::LooseApi;

constexpr double kConversionsTestPi = std::numbers::pi;

ksx_resbufW conversionsCode(short code)
{
    ksx_resbufW rb{};
    rb.restype = 5003;
    rb.resval.rint = code;
    return rb;
}

ksx_resbufW conversionsExtrusion(double x, double y, double z)
{
    ksx_resbufW rb{};
    rb.restype = 5009;
    rb.resval.rpoint[0] = x;
    rb.resval.rpoint[1] = y;
    rb.resval.rpoint[2] = z;
    return rb;
}

void conversionsExpectPoint(const double* actual, double x, double y, double z, const char* what)
{
    EXPECT_NEAR(actual[0], x, 1e-9) << what;
    EXPECT_NEAR(actual[1], y, 1e-9) << what;
    EXPECT_NEAR(actual[2], z, 1e-9) << what;
}

TEST_F(LooseApi, CharacterClassesFollowTheNarrowAndWideTables)
{
    std::setlocale(LC_ALL, "C.UTF-8");
    struct Case
    {
        int (CTqAPIImpl::*test)(int);
        int character;
        bool expected;
        const char* what;
    };
    const Case cases[] = {
        {&CTqAPIImpl::ksx_isdigit, '7', true, "ASCII digit"},
        {&CTqAPIImpl::ksx_isdigit, 0x0663, false, "Arabic-Indic digit is outside the byte range"},
        {&CTqAPIImpl::ksx_isxdigit, 'f', true, "hex digit"},
        {&CTqAPIImpl::ksx_isxdigit, 0xFF10, false, "full-width digit"},
        {&CTqAPIImpl::ksx_isalpha, 'q', true, "Latin letter"},
        {&CTqAPIImpl::ksx_isalpha, 0x03B1, true, "Greek alpha from the wide table"},
        {&CTqAPIImpl::ksx_isalpha, '3', false, "digit is no letter"},
        {&CTqAPIImpl::ksx_isalpha, -5, false, "negative values belong to no class"},
        {&CTqAPIImpl::ksx_isupper, 0x0391, true, "Greek capital alpha"},
        {&CTqAPIImpl::ksx_islower, 'a', true, "lower-case letter"},
        {&CTqAPIImpl::ksx_isspace, '\t', true, "tab"},
        {&CTqAPIImpl::ksx_ispunct, ';', true, "semicolon"},
        {&CTqAPIImpl::ksx_isalnum, '_', false, "underscore"},
        {&CTqAPIImpl::ksx_isprint, ' ', true, "blank prints"},
        {&CTqAPIImpl::ksx_isgraph, ' ', false, "blank is not graphic"},
        {&CTqAPIImpl::ksx_iscntrl, 0x07, true, "bell"},
    };
    for (const Case& c : cases)
        EXPECT_EQ((api.*c.test)(c.character) != 0, c.expected) << c.what;

    EXPECT_EQ(api.ksx_toupper('a'), 'A');
    EXPECT_EQ(api.ksx_tolower('Q'), 'q');
    EXPECT_EQ(api.ksx_toupper(0x03B1), 0x0391);
    // The mapping is cut to a signed 16-bit value.
    EXPECT_EQ(api.ksx_toupper(0x1F600), static_cast<short>(0xF600));
}

TEST(ApiConversionsGeometry, AnglesInThePlane)
{
    CTqAPIImpl api;
    struct Case
    {
        double q[3];
        double expected;
        const char* what;
    };
    const double origin[3] = {0, 0, 0};
    const Case cases[] = {
        {{0, 0, 5}, 0.0, "points differing only in z"},
        {{-1, 1e-11, 0}, kConversionsTestPi, "almost on the negative x axis"},
        {{1e-11, -1, 0}, 1.5 * kConversionsTestPi, "almost on the negative y axis"},
        {{1e-11, 1, 0}, 0.5 * kConversionsTestPi, "almost on the positive y axis"},
        {{-1, -1, 0}, 1.25 * kConversionsTestPi, "third quadrant comes back positive"},
        {{1, 1, 0}, 0.25 * kConversionsTestPi, "first quadrant"},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(api.ksx_angle(origin, c.q), c.expected, 1e-12) << c.what;
}

TEST(ApiConversionsGeometry, DistanceAndPolar)
{
    CTqAPIImpl api;
    const double p[3] = {1, 2, 3};
    const double q[3] = {4, 6, 15};
    EXPECT_DOUBLE_EQ(api.ksx_distance(p, q), 13.0);
    double out[3] = {};
    api.ksx_polar(p, kConversionsTestPi / 2, 2.0, out);
    conversionsExpectPoint(out, 1, 4, 3, "polar keeps z");
}

TEST(ApiConversionsGeometry, Intersections)
{
    CTqAPIImpl api;
    struct Case
    {
        double p1[3], p2[3], p3[3], p4[3];
        int segments;
        int expected;
        double answer[3];
        const char* what;
    };
    const Case cases[] = {
        {{0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, 1, 5100, {1, 1, 0}, "crossing segments"},
        {{0, 0, 0}, {1, 0, 0}, {3, -1, 0}, {3, 1, 0}, 1, -5001, {}, "segments apart"},
        {{0, 0, 0}, {1, 0, 0}, {3, -1, 0}, {3, 1, 0}, 0, 5100, {3, 0, 0}, "infinite lines meet"},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, 0, -5001, {}, "parallel lines"},
        {{0, 0, 0}, {4, 0, 0}, {2, 0, 0}, {6, 0, 0}, 1, -5001, {}, "collinear overlapping segments"},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {1, 1, 1}, 0, -5001, {}, "skew lines"},
        {{1, 0, 0}, {1, 0, 0}, {0, 0, 0}, {4, 0, 0}, 1, 5100, {1, 0, 0}, "first a point on the segment"},
        {{0, 0, 0}, {4, 0, 0}, {3, 0, 0}, {3, 0, 0}, 1, 5100, {3, 0, 0}, "second a point on the segment"},
        {{6, 0, 0}, {6, 0, 0}, {0, 0, 0}, {4, 0, 0}, 1, -5001, {}, "a point beyond the segment"},
        {{2, 0, 0}, {2, 0, 0}, {0, 0, 0}, {4, 0, 0}, 0, 5100, {2, 0, 0}, "a point on the segment, flag off"},
        {{6, 0, 0}, {6, 0, 0}, {0, 0, 0}, {4, 0, 0}, 0, -5001, {}, "a point measures to the segment even with the flag off"},
        {{6, 1, 0}, {6, 1, 0}, {0, 0, 0}, {4, 0, 0}, 0, -5001, {}, "a point off the line"},
        {{2, 2, 0}, {2, 2, 0}, {2, 2, 0}, {2, 2, 0}, 1, 5100, {2, 2, 0}, "two equal points"},
        {{2, 2, 0}, {2, 2, 0}, {2, 3, 0}, {2, 3, 0}, 1, -5001, {}, "two different points"},
    };
    for (const Case& c : cases)
    {
        double out[3] = {-7, -7, -7};
        EXPECT_EQ(api.ksx_inters(c.p1, c.p2, c.p3, c.p4, c.segments, out), c.expected) << c.what;
        if (c.expected == 5100)
            conversionsExpectPoint(out, c.answer[0], c.answer[1], c.answer[2], c.what);
        else
            conversionsExpectPoint(out, -7, -7, -7, "a failure writes nothing");
    }
}

TEST_F(LooseApi, NumbersAsTextNeedADrawing)
{
    wchar_t text[16] = L"untouched";
    double value = 9.0;
    EXPECT_EQ(api.ksx_rtosW(1.5, 2, 2, text, 16), -5001);
    EXPECT_EQ(api.ksx_angtosW(1.5, 0, 2, text, 16), -5001);
    EXPECT_EQ(std::wstring(text), L"untouched");
    EXPECT_EQ(api.ksx_distofW(L"2.5", 2, &value), -5001);
    EXPECT_EQ(api.ksx_angtofW(L"90", 0, &value), -5001);
    EXPECT_EQ(api.ksx_atofW(L"2", &value), -5001);
    const double point[3] = {1, 2, 3};
    ksx_resbufW world = conversionsCode(0);
    ksx_resbufW user = conversionsCode(1);
    double out[3] = {5, 5, 5};
    EXPECT_EQ(api.ksx_transW(point, &world, &user, 0, out), -5001);
    conversionsExpectPoint(out, 0, 0, 0, "the output is zeroed");
}

using ApiConversions = DrawingApi;

TEST_F(ApiConversions, NumbersToTextAndBack)
{
    wchar_t text[32] = {};
    ASSERT_EQ(api->ksx_rtosW(123.4567, 2, 3, text, 32), 5100);
    EXPECT_EQ(std::wstring(text), L"123.457");
    // Cut without an error: three characters and the terminator.
    wchar_t small[4] = {L'x', L'x', L'x', L'x'};
    EXPECT_EQ(api->ksx_rtosW(123.4567, 2, 3, small, 4), 5100);
    EXPECT_EQ(std::wstring(small), L"123");
    char narrow[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(api->ksx_rtosA(123.4567, 2, 3, narrow, 4), 5100);
    EXPECT_STREQ(narrow, "123");
    wchar_t none[1] = {L'x'};
    EXPECT_EQ(api->ksx_rtosW(1.0, 2, 3, none, 0), -5001) << "no room for a terminator: a failure";
    EXPECT_EQ(none[0], L'x') << "no room for a terminator: nothing is written";

    ASSERT_EQ(api->ksx_angtosW(kConversionsTestPi / 2, 0, 2, text, 32), 5100);
    EXPECT_EQ(std::wstring(text), L"90.00");
    char angle[32] = {};
    ASSERT_EQ(api->ksx_angtosA(kConversionsTestPi, 0, 0, angle, 32), 5100);
    EXPECT_STREQ(angle, "180");

    double value = 0.0;
    ASSERT_EQ(api->ksx_distofW(L"2.5", 2, &value), 5100);
    EXPECT_DOUBLE_EQ(value, 2.5);
    ASSERT_EQ(api->ksx_distofA("1'6\"", 2, &value), 5100);
    EXPECT_DOUBLE_EQ(value, 18.0);
    ASSERT_EQ(api->ksx_angtofW(L"90", 0, &value), 5100);
    EXPECT_NEAR(value, kConversionsTestPi / 2, 1e-12);
    ASSERT_EQ(api->ksx_angtofA("180", 0, &value), 5100);
    EXPECT_NEAR(value, kConversionsTestPi, 1e-12);
    ASSERT_EQ(api->ksx_atofW(L"-3.25", &value), 5100);
    EXPECT_DOUBLE_EQ(value, -3.25);
    ASSERT_EQ(api->ksx_atofA("4", &value), 5100);
    EXPECT_DOUBLE_EQ(value, 4.0);

    value = 11.0;
    EXPECT_EQ(api->ksx_distofW(L"abc", 2, &value), -5001);
    EXPECT_EQ(api->ksx_atofW(L"no number", &value), -5001) << "a text that is no number is refused";
    EXPECT_DOUBLE_EQ(value, 11.0);
}

TEST_F(ApiConversions, CodesBetweenWorldAndUser)
{
    odDbSetUCSORG(drawing, OdGePoint3d(10, 20, 0));
    odDbSetUCSXDIR(drawing, OdGeVector3d(0, 1, 0));
    odDbSetUCSYDIR(drawing, OdGeVector3d(-1, 0, 0));
    const double point[3] = {10, 21, 0};
    ksx_resbufW world = conversionsCode(0);
    ksx_resbufW user = conversionsCode(1);
    double out[3] = {};
    ASSERT_EQ(api->ksx_transW(point, &world, &user, 0, out), 5100);
    conversionsExpectPoint(out, 1, 0, 0, "world to user");
    const double back[3] = {1, 0, 0};
    ASSERT_EQ(api->ksx_transW(back, &user, &world, 0, out), 5100);
    conversionsExpectPoint(out, 10, 21, 0, "user to world");

    // A displacement turns but does not move.
    const double step[3] = {0, 1, 0};
    ASSERT_EQ(api->ksx_transW(step, &world, &user, 1, out), 5100);
    conversionsExpectPoint(out, 1, 0, 0, "displacement into the user system");
    const double userStep[3] = {1, 0, 0};
    ASSERT_EQ(api->ksx_transW(userStep, &user, &world, 1, out), 5100);
    conversionsExpectPoint(out, 0, 1, 0, "displacement out of the user system");

    ASSERT_EQ(api->ksx_transW(point, &user, &user, 0, out), 5100);
    conversionsExpectPoint(out, 10, 21, 0, "equal codes leave the point");
    // The narrow form converts its lists and gives the same answer.
    ksx_resbufA* worldA = api->ksx_buildlistA(5003, 0, 0);
    ksx_resbufA* userA = api->ksx_buildlistA(5003, 1, 0);
    ASSERT_EQ(api->ksx_transA(point, worldA, userA, 0, out), 5100);
    conversionsExpectPoint(out, 1, 0, 0, "narrow form");
    api->ksx_relrbA(worldA);
    api->ksx_relrbA(userA);
}

TEST_F(ApiConversions, RefusedSystemsLeaveTheOutputZero)
{
    const double point[3] = {1, 2, 3};
    ksx_resbufW world = conversionsCode(0);
    ksx_resbufW paper = conversionsCode(3);
    ksx_resbufW display = conversionsCode(2);
    ksx_resbufW outside = conversionsCode(7);
    ksx_resbufW text{};
    text.restype = 5005;
    ksx_resbufW zero = conversionsExtrusion(0, 0, 0);
    struct Case
    {
        const ksx_resbufW* from;
        const ksx_resbufW* to;
        const char* what;
    };
    const Case cases[] = {
        {&paper, &world, "paper display to world"},
        {&display, &paper, "display to paper while the model layout is active"},
        {&world, &outside, "code outside 0 to 3"},
        {&text, &world, "a text is no system"},
        {&world, nullptr, "no target"},
        {&world, &zero, "extrusion of zero length"},
        {&zero, &world, "extrusion of zero length as source"},
    };
    for (const Case& c : cases)
    {
        double out[3] = {8, 8, 8};
        EXPECT_EQ(api->ksx_transW(point, c.from, c.to, 0, out), -5001) << c.what;
        conversionsExpectPoint(out, 0, 0, 0, c.what);
    }
    double out[3] = {};
    EXPECT_EQ(api->ksx_transW(nullptr, &world, &world, 0, out), -5001) << "no point";
}

TEST_F(ApiConversions, PaperDisplayNeedsAViewportToWorkThrough)
{
    drawing->setCurrentLayout(OdString(L"Layout1"));
    ASSERT_FALSE(drawing->getTILEMODE());
    const double point[3] = {1, 2, 3};
    ksx_resbufW display = conversionsCode(2);
    ksx_resbufW paper = conversionsCode(3);
    double out[3] = {4, 4, 4};
    EXPECT_EQ(api->ksx_transW(point, &paper, &display, 0, out), -5001) << "a layout without floating viewports";
    conversionsExpectPoint(out, 0, 0, 0, "refused");
    ksx_resbufW world = conversionsCode(0);
    ASSERT_EQ(api->ksx_transW(point, &world, &paper, 0, out), 5100);
    conversionsExpectPoint(out, 1, 2, 3, "world to paper display leaves the point");
}

TEST_F(ApiConversions, ObjectSystems)
{
    OdDbBlockTableRecordPtr space = drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(1, 1, 1));
    space->appendOdDbEntity(line);
    OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
    circle->setNormal(OdGeVector3d(1, 0, 0));
    circle->setRadius(1.0);
    space->appendOdDbEntity(circle);

    const double point[3] = {1, 2, 3};
    ksx_resbufW world = conversionsCode(0);
    double out[3] = {};

    ksx_resbufW lineName{};
    lineName.restype = 5006;
    CTqAPI::GetADSName(line->objectId(), lineName.resval.rlname);
    ASSERT_EQ(api->ksx_transW(point, &world, &lineName, 0, out), 5100);
    conversionsExpectPoint(out, 1, 2, 3, "a line lies in the world system");

    // The object system of the normal (1,0,0): its x axis is world y, its y axis world z.
    ksx_resbufW circleName{};
    circleName.restype = 5006;
    CTqAPI::GetADSName(circle->objectId(), circleName.resval.rlname);
    ksx_resbufW sideways = conversionsExtrusion(5, 0, 0);
    double byName[3] = {};
    double byExtrusion[3] = {};
    ASSERT_EQ(api->ksx_transW(point, &world, &circleName, 0, byName), 5100);
    ASSERT_EQ(api->ksx_transW(point, &world, &sideways, 0, byExtrusion), 5100);
    conversionsExpectPoint(byName, byExtrusion[0], byExtrusion[1], byExtrusion[2], "name and extrusion agree");
    conversionsExpectPoint(byExtrusion, 2, 3, 1, "world to the object system");
    ASSERT_EQ(api->ksx_transW(byExtrusion, &sideways, &world, 0, out), 5100);
    conversionsExpectPoint(out, 1, 2, 3, "and back");
    ASSERT_EQ(api->ksx_transW(byExtrusion, &sideways, &lineName, 0, out), 5100);
    conversionsExpectPoint(out, 1, 2, 3, "object system to object system");

    // A block definition has no object system: ERRNO 2 tells why.
    ksx_resbufW blockName{};
    blockName.restype = 5006;
    CTqAPI::GetADSName(drawing->getModelSpaceId(), blockName.resval.rlname);
    EXPECT_EQ(api->ksx_transW(point, &world, &blockName, 0, out), -5001);
    EXPECT_EQ(drawing->getERRNO(), 2);
    conversionsExpectPoint(out, 0, 0, 0, "block definition");

    // A stale name: the entity lookup fails.
    ksx_resbufW forged{};
    forged.restype = 5006;
    forged.resval.rlname[0] = 12345;
    forged.resval.rlname[1] = 67890;
    EXPECT_EQ(api->ksx_transW(point, &world, &forged, 0, out), -5001);
    conversionsExpectPoint(out, 0, 0, 0, "forged name");
}

} // namespace
