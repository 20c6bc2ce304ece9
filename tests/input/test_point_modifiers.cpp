#include "PromptTestSupport.h"
#include "SelectionTestSupport.h"

#include <TqRenderBase/CTqGetPointModifier.h>

#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqView.h>

#include <Tq/CTqGeomUtils.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>
#include <functional>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbMText.h>
#include <OdDb/OdDbPoint.h>
#include <OdDb/OdDbRotatedDimension.h>
#include <OdDb/OdDbText.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbViewport.h>
#include <OdGe/OdGeExtents3d.h>
#include <OdRoot/OdError.h>

using namespace inputtest;

namespace
{
class PointModifierTest : public PromptTest
{
protected:
    void SetUp() override
    {
        PromptTest::SetUp();
        CTqGetPointModifier::s_Stack.clear();
    }

    void Line(const OdGePoint3d& from, const OdGePoint3d& to)
    {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(from);
        line->setEndPoint(to);
        OdDbObjectPtr block = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        static_cast<OdDbBlockTableRecord*>(block.get())->appendOdDbEntity(line.get());
    }

    // An answer made when the prompt takes it (after the ones queued before).
    void AnswerWith(std::function<OdResBufPtr()> answer)
    {
        parser->Queue(std::move(answer));
    }

    // The document's window and view and the drawing point under the pixel the
    // view tests press at (5, 6).
    struct ViewPick
    {
        QWidget* widget = nullptr;
        CTqView* view = nullptr;
        OdGePoint3d picked;
    };
    void PickInView(ViewPick& pick)
    {
        pick.widget = document->GetOverallWindow();
        pick.view = document->GetActiveTqView();
        ASSERT_NE(pick.widget, nullptr);
        ASSERT_NE(pick.view, nullptr);
        pick.picked = pick.view->ScreenToWorld(OdGePoint2d(5, 6));
    }
    // Presses at the picked pixel once the next prompt waits.
    static void PressWhenAsked(QWidget* widget)
    {
        Later([widget] { Later([widget] { Click(widget, QEvent::MouseButtonPress, 5, 6); }); });
    }

    // One point prompt without a base point; its code, the point in result.
    int Ask(OdGePoint3d& result)
    {
        return IO()->GetPoint(CTqString(L"Point"), nullptr, nullptr, &result);
    }
};

void pointModifiersExpectNear(const OdGePoint3d& actual, const OdGePoint3d& expected)
{
    EXPECT_NEAR(actual.distanceTo(expected), 0.0, 1e-9)
        << "(" << actual.x << "," << actual.y << "," << actual.z << ")";
}
} // namespace

TEST_F(PointModifierTest, FiltersTakeTheirCoordinatesFromTheFirstPointAndTheRestFromTheNext)
{
    const struct
    {
        std::vector<OdResBufPtr> answers;
        OdGePoint3d expected;
        const char* secondPrompt;
    } cases[] = {
        {{Text(L".x"), Point(1, 2, 3), Point(4, 5, 6)}, OdGePoint3d(1, 5, 6), "(need YZ) "},
        {{Text(L".xy"), Point(1, 2, 3), Text(L"5")}, OdGePoint3d(1, 2, 5), "(need Z) "},
        {{Text(L"_.yz"), Point(1, 2, 3), Point(4, 5, 6)}, OdGePoint3d(4, 2, 3), "(need X) "},
        {{Text(L".xyz"), Point(1, 2, 3)}, OdGePoint3d(1, 2, 3), nullptr},
        // A filter typed at the first prompt of a filter switches it.
        {{Text(L".x"), Text(L".y"), Point(1, 2, 3), Point(4, 5, 6)}, OdGePoint3d(4, 2, 6),
         "(need XZ) "},
    };
    for (const auto& entry : cases)
    {
        services.written.clear();
        for (const OdResBufPtr& answer : entry.answers)
            Answer({answer});
        OdGePoint3d result;
        ASSERT_EQ(Ask(result), 5100);
        pointModifiersExpectNear(result, entry.expected);
        EXPECT_TRUE(WroteMessage("\nof "));
        if (entry.secondPrompt != nullptr)
            EXPECT_TRUE(WroteMessage(entry.secondPrompt)) << entry.secondPrompt;
        EXPECT_TRUE(CTqGetPointModifier::s_Stack.empty());
    }
}

TEST_F(PointModifierTest, MiddleOfTwoPointsAndFromABasePoint)
{
    Answer({Text(L"mtp"), Point(0, 0, 0), Point(10, 4, 2)});
    OdGePoint3d result;
    ASSERT_EQ(Ask(result), 5100);
    pointModifiersExpectNear(result, OdGePoint3d(5, 2, 1));

    Answer({Text(L"_m2p"), Point(-2, 0, 0), Point(2, 6, 0)});
    ASSERT_EQ(Ask(result), 5100);
    pointModifiersExpectNear(result, OdGePoint3d(0, 3, 0));

    // The offset is relative to the base point, which is LASTPOINT while it waits.
    Answer({Text(L"fro"), Text(L"10,10"), Text(L"@5,0")});
    ASSERT_EQ(Ask(result), 5100);
    pointModifiersExpectNear(result, OdGePoint3d(15, 10, 0));
    EXPECT_TRUE(WroteMessage("Base point"));
    EXPECT_TRUE(WroteMessage("(Offset)"));
    EXPECT_EQ(IO()->GetBasePoint(), nullptr);
}

TEST_F(PointModifierTest, EndpointSnapFindsTheEndNearThePickOrSaysSoAndAsksAgain)
{
    Line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    Answer({Text(L"end"), Text(L"9.95,0.05")});
    OdGePoint3d result;
    ASSERT_EQ(Ask(result), 5100);
    pointModifiersExpectNear(result, OdGePoint3d(10, 0, 0));

    services.written.clear();
    Answer({Text(L"end"), Point(5, 5), Point(3, 3)});
    ASSERT_EQ(Ask(result), 5100);
    pointModifiersExpectNear(result, OdGePoint3d(3, 3, 0));
    EXPECT_TRUE(WroteMessage("\n\nNo End point found for specified point."));
    EXPECT_TRUE(WroteMessage("\nInvalid point."));

    Answer({Text(L"mid"), Point(5.05, 0.02)});
    ASSERT_EQ(Ask(result), 5100);
    pointModifiersExpectNear(result, OdGePoint3d(5, 0, 0));

    // NONe takes the point as it is, next to an end.
    Answer({Text(L"non"), Point(9.95, 0.05)});
    ASSERT_EQ(Ask(result), 5100);
    pointModifiersExpectNear(result, OdGePoint3d(9.95, 0.05, 0));
}

TEST_F(PointModifierTest, IntersectionSnapExtendsTwoLinesThatDoNotMeet)
{
    Line(OdGePoint3d(0, 0, 0), OdGePoint3d(5, 0, 0));
    Line(OdGePoint3d(8, 2, 0), OdGePoint3d(8, 8, 0));
    Line(OdGePoint3d(0, 6, 0), OdGePoint3d(5, 6, 0));
    Answer({Text(L"int"), Point(2, 0), Point(8, 5)});
    OdGePoint3d result;
    ASSERT_EQ(Ask(result), 5100);
    pointModifiersExpectNear(result, OdGePoint3d(8, 0, 0));
    EXPECT_TRUE(WroteMessage("and "));

    // Parallel lines have no intersection: the waiting prompt asks again.
    services.written.clear();
    Answer({Text(L"int"), Point(2, 0), Point(2, 6), Point(7, 7)});
    ASSERT_EQ(Ask(result), 5100);
    pointModifiersExpectNear(result, OdGePoint3d(7, 7, 0));
    EXPECT_TRUE(WroteMessage("No Intersection found for specified point."));

    // Nothing under the first pick: no second prompt.
    services.written.clear();
    Answer({Text(L"int"), Point(3, 3), Point(8, 8)});
    ASSERT_EQ(Ask(result), 5100);
    pointModifiersExpectNear(result, OdGePoint3d(8, 8, 0));
    EXPECT_FALSE(WroteMessage("and "));
}

TEST_F(PointModifierTest, TwoLinesMeetingUnderTheFirstPickGiveTheirIntersectionAtOnce)
{
    Line(OdGePoint3d(0, 0, 0), OdGePoint3d(6, 6, 0));
    Line(OdGePoint3d(0, 6, 0), OdGePoint3d(6, 0, 0));
    Answer({Text(L"int"), Point(3.05, 2.95)});
    OdGePoint3d result;
    ASSERT_EQ(Ask(result), 5100);
    pointModifiersExpectNear(result, OdGePoint3d(3, 3, 0));
    EXPECT_FALSE(WroteMessage("and "));
}

TEST_F(PointModifierTest, AModifierRefusedAtItsOwnPromptMakesThatPromptAskAgain)
{
    Line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    // A snap at a snap's prompt.
    Answer({Text(L"end"), Text(L"mid"), Point(9.95, 0.05)});
    OdGePoint3d result;
    ASSERT_EQ(Ask(result), 5100);
    pointModifiersExpectNear(result, OdGePoint3d(10, 0, 0));

    // A temporary tracking point offers its point for tracking and asks again; the
    // point it offered serves that request only.
    Answer({Text(L"tt"), Point(1, 1)});
    std::vector<CTqInputPointManagerImpl::OtrackBasePoint> offered;
    AnswerWith(
        [&]
        {
            offered = IO()->GetOtrackBasePoints();
            return Point(3, 3);
        });
    ASSERT_EQ(Ask(result), 5100);
    pointModifiersExpectNear(result, OdGePoint3d(3, 3, 0));
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.back().point.GetPoint(), OdGePoint3d(1, 1, 0));
    EXPECT_TRUE(offered.back().placed);
    for (const auto& base : IO()->GetOtrackBasePoints())
        EXPECT_FALSE(base.placed);
}

TEST_F(PointModifierTest, ATemporaryTrackingPointTypedAtItsOwnPromptFailsThePointRequest)
{
    Answer({Text(L"tt"), Text(L"tt"), Point(1, 1)});
    OdGePoint3d result(7, 7, 7);
    EXPECT_EQ(Ask(result), -5001);
    EXPECT_EQ(result, OdGePoint3d(7, 7, 7));
    EXPECT_TRUE(CTqGetPointModifier::s_Stack.empty());
    // Told once, at the prompt where it was typed.
    EXPECT_EQ(Written().count(QStringLiteral("*Error*")), 1) << Written().toStdString();
}

TEST_F(PointModifierTest, TrackingEndsAtItsLastPointOnEnter)
{
    Answer({Text(L"tk"), Point(1, 1), Point(5, 1), Point(5, 4), Text(L"")});
    OdGePoint3d result;
    ASSERT_EQ(Ask(result), 5100);
    pointModifiersExpectNear(result, OdGePoint3d(5, 4, 0));
    EXPECT_TRUE(WroteMessage("First temporary point"));
    EXPECT_TRUE(WroteMessage("Next point (Press ENTER to end inferencing) "));
}

TEST_F(PointModifierTest, AKeywordAtAModifiersPromptAnswersTheCommandsPrompt)
{
    for (const wchar_t* modifier : {L"end", L".x", L"int"})
    {
        IO()->Initget(0, {CTqString(L"_Close")}, {CTqString(L"Close")});
        Answer({Text(modifier), Text(L"c")});
        OdGePoint3d result;
        EXPECT_EQ(Ask(result), -5005) << CTqString(modifier).ansi_str();
        EXPECT_EQ(IO()->GetUserInput(), L"_Close");
    }
}

TEST_F(PointModifierTest, CancelOrFailureAtAModifiersPromptRestoresThePromptsSettings)
{
    for (const wchar_t* modifier : {L"end", L"int", L".x", L"fro", L"mtp", L"tk", L"tt"})
        for (const OdResBufPtr& ending : {Code(-5002), Code(-5001)})
        {
            IO()->BeginInput();
            IO()->Initget(1, {CTqString(L"_Close")}, {CTqString(L"Close")});
            IO()->SetCurrentOSMODE(4);
            IO()->EnableOsnapCalculation(false);
            IO()->EnableOtrackCalculation(true);
            Answer({ending});
            NamedTracker tracker(L"CTqUserIOTracker");
            const OdResBufPtr answer = IO()->ProcessKeywords(CTqString(modifier), &tracker,
                                                             nullptr, true);
            const std::string name = CTqString(modifier).ansi_str();
            EXPECT_EQ(code(answer), ending->restype()) << name;
            EXPECT_TRUE(CTqGetPointModifier::s_Stack.empty()) << name;
            EXPECT_EQ(CTqGetPointModifier::GetType(), nullptr) << name;
            EXPECT_EQ(IO()->GetInitGetFlags(), 1) << name;
            EXPECT_EQ(IO()->GetActiveGlobalKeywords(), std::vector<CTqString>{CTqString(L"_Close")})
                << name;
            EXPECT_EQ(IO()->GetCurrentOSMODE(), 4) << name;
            EXPECT_FALSE(IO()->IsOsnapCalculationEnabled()) << name;
            EXPECT_TRUE(IO()->IsOtrackCalculationEnabled()) << name;
            IO()->EndInput();
        }
}

TEST_F(PointModifierTest, AnErrorThrownInsideAModifierLeavesTheStackEmpty)
{
    parser->steps.push_back([]() -> OdResBufPtr { throw OdError(eInvalidInput); });
    Answer({});
    parser->SetBuffer(OdResBuf::newRb(5005, OdString(L"x")));
    IO()->BeginInput();
    IO()->Initget(8);
    NamedTracker tracker(L"CTqUserIOTracker");
    EXPECT_THROW(IO()->ProcessKeywords(CTqString(L".x"), &tracker, nullptr, true), OdError);
    EXPECT_TRUE(CTqGetPointModifier::s_Stack.empty());
    EXPECT_EQ(IO()->GetInitGetFlags(), 8);
    IO()->EndInput();
}

TEST_F(PointModifierTest, SnapNamesNeedTheUnderscoreAndOneMatch)
{
    NamedTracker tracker(L"CTqUserIOTracker");
    CTqGetPointModifier modifier(IO(), &tracker, nullptr);
    const struct
    {
        const wchar_t* name;
        int code;
        int mode;
    } cases[] = {
        {L"_END", 5100, CTqOsnapPoint::kEndpoint},
        {L"_endpoint", 5100, CTqOsnapPoint::kEndpoint},
        {L"_INT", 5100, CTqOsnapPoint::kIntersection},
        {L"_APP", 5100, CTqOsnapPoint::kApparentIntersection},
        {L"_NON", 5100, CTqOsnapPoint::kNone},
        {L"_PAR", 5100, CTqOsnapPoint::kParallel},
        {L"_E", -5001, 0},   // ENDpoint and EXTension
        {L"_N", -5001, 0},   // NODe, NEArest, NONe
        {L"END", -5001, 0},  // no underscore
        {L"_ENDS", -5001, 0},
        {L"", -5001, 0},
    };
    for (const auto& entry : cases)
    {
        CTqOsnapPoint::OsnapMode mode = CTqOsnapPoint::kNone;
        EXPECT_EQ(modifier.GetOsnapMode(CTqString(entry.name), mode), entry.code)
            << CTqString(entry.name).ansi_str();
        if (entry.code == 5100)
            EXPECT_EQ(mode, entry.mode) << CTqString(entry.name).ansi_str();
    }
    const struct
    {
        int mode;
        const wchar_t* name;
    } names[] = {{0, L"None"},        {1, L"End point"},           {3, L"Center point"},
                 {6, L"Intersection"}, {12, L"Virtual intersection"}, {11, L"ESnaps"},
                 {15, L"ESnaps"}};
    for (const auto& entry : names)
        EXPECT_EQ(modifier.ConvertToString(CTqOsnapPoint::OsnapMode(entry.mode)), entry.name);
}

TEST_F(PointModifierTest, RunningSnapsMovePicksInTheViewOntoEntities)
{
    ViewPick pick;
    ASSERT_NO_FATAL_FAILURE(PickInView(pick));
    const OdGePoint3d& picked = pick.picked;
    const OdGePoint3d end = picked + OdGeVector3d(0.05, 0.05, 0);
    Line(end - OdGeVector3d(5, 0, 0), end);

    const struct
    {
        const char* name;
        short osmode;
        std::vector<OdResBufPtr> typed; // before the press
        OdGePoint3d expected;
    } cases[] = {
        {"running endpoint snap", 1, {}, end},
        {"no running snaps", 0, {}, picked},
        {"running snaps suppressed", 1 | 16384, {}, picked},
        {"override without running snaps", 0, {Text(L"end")}, end},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        services.host.setOSMODE(entry.osmode);
        for (const OdResBufPtr& answer : entry.typed)
            Answer({answer});
        PressWhenAsked(pick.widget);
        OdGePoint3d result;
        ASSERT_EQ(Ask(result), 5100);
        pointModifiersExpectNear(result, entry.expected);
    }
    services.host.setOSMODE(0);
}

TEST_F(PointModifierTest, ModifiersServeDistanceAndCornerPromptsToo)
{
    Answer({Text(L"mtp"), Point(0, 0), Point(6, 0), Point(3, 4)});
    double distance = 0;
    ASSERT_EQ(IO()->GetDist(CTqString(L"Distance"), nullptr, nullptr, &distance), 5100);
    EXPECT_DOUBLE_EQ(distance, 4);

    const OdGePoint3d first(1, 1, 0);
    Answer({Text(L"fro"), Point(10, 10), Text(L"@5,0")});
    OdGePoint3d corner;
    ASSERT_EQ(IO()->GetCorner(CTqString(L"Corner"), nullptr, &first, &corner), 5100);
    pointModifiersExpectNear(corner, OdGePoint3d(15, 10, 0));
}

TEST_F(PointModifierTest, PerpendicularTangentExtensionParallelAndApparentSnapsAtTypedPoints)
{
    Line(OdGePoint3d(0, 0, 0), OdGePoint3d(5, 0, 0));
    Line(OdGePoint3d(8, 2, 0), OdGePoint3d(8, 8, 0));
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(20, 0, 0));
    circle->setRadius(5);
    OdDbObjectPtr block = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    static_cast<OdDbBlockTableRecord*>(block.get())->appendOdDbEntity(circle.get());
    const double tangentY = std::sqrt(75.0) / 2.0;

    const struct
    {
        const char* name;
        OdGePoint3d base; // the rubber line's start
        std::vector<OdResBufPtr> answers;
        OdGePoint3d expected;
    } cases[] = {
        {"perpendicular foot on a line", {3, 6, 0}, {Text(L"per"), Point(1, 0.05)}, {3, 0, 0}},
        {"perpendicular to a circle", {40, 0, 0}, {Text(L"per"), Point(25, 0.05)}, {25, 0, 0}},
        {"tangent to a circle", {30, 0, 0}, {Text(L"tan"), Point(22.5, 4.3)}, {22.5, tangentY, 0}},
        {"extension past a line's end", {0, 9, 0}, {Text(L"ext"), Point(6.5, 0.05)}, {6.5, 0, 0}},
        {"parallel through the base", {0, 10, 0}, {Text(L"par"), Point(7, 10.05)}, {7, 10, 0}},
        {"apparent intersection of extended lines", {0, 9, 0},
         {Text(L"app"), Point(2, 0), Point(8, 5)}, {8, 0, 0}},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        services.written.clear();
        for (const OdResBufPtr& answer : entry.answers)
            Answer({answer});
        OdGePoint3d result;
        ASSERT_EQ(IO()->GetPoint(CTqString(L"Next point"), nullptr, &entry.base, &result), 5100);
        pointModifiersExpectNear(result, entry.expected);
        EXPECT_FALSE(WroteMessage("found for specified point."));
    }

    // Off any path the snap says so and the prompt asks again.
    services.written.clear();
    Answer({Text(L"ext"), Point(3, 4), Point(1, 1)});
    const OdGePoint3d base(0, 9, 0);
    OdGePoint3d result;
    ASSERT_EQ(IO()->GetPoint(CTqString(L"Next point"), nullptr, &base, &result), 5100);
    pointModifiersExpectNear(result, OdGePoint3d(1, 1, 0));
    EXPECT_TRUE(WroteMessage("No Extension found for specified point."));
}

TEST_F(PointModifierTest, ATemporaryTrackingPointGuidesAPickAlongItsAxes)
{
    ViewPick pick;
    ASSERT_NO_FATAL_FAILURE(PickInView(pick));
    services.host.setOSMODE(0);
    const OdGePoint3d& picked = pick.picked;
    // The temporary point sits a little off the pick's vertical, well away along Y.
    const double off = IO()->GetOsnapApertureInDrawing() / 4.0;
    const OdGePoint3d placed(picked.x + off, picked.y + 50 * off, 0);
    Answer({Text(L"tt"), Point(placed.x, placed.y)});
    PressWhenAsked(pick.widget);
    OdGePoint3d result;
    ASSERT_EQ(Ask(result), 5100);
    pointModifiersExpectNear(result, OdGePoint3d(placed.x, picked.y, 0));
}

TEST_F(PointModifierTest, IntersectionSnapOnASheetReachesModelSpaceThroughAViewport)
{
    Line(OdGePoint3d(0, 0, 0), OdGePoint3d(5, 0, 0));
    Line(OdGePoint3d(8, 2, 0), OdGePoint3d(8, 8, 0));
    CTqDisplayDeviceImpl* device = CTqDisplayDeviceImpl::FromDocument(document.get());
    ASSERT_NE(device, nullptr);
    const OdDbObjectId floating =
        ShowSheetWithFloatingViewport(database.get(), device,
                                      [](OdDbViewport& sheet, OdDbViewport& window)
                                      {
                                          sheet.setCenterPoint(OdGePoint3d(100, 100, 0));
                                          sheet.setWidth(400);
                                          sheet.setHeight(400);
                                          window.setCenterPoint(OdGePoint3d(50, 50, 0));
                                          window.setWidth(40);
                                          window.setHeight(40);
                                          window.setViewCenter(OdGePoint2d(4, 4));
                                          window.setViewHeight(20);
                                          window.setOn();
                                      });
    database->setCVPORT(1);
    ASSERT_FALSE(database->getTILEMODE());

    OdArray<OdDbObjectId> through;
    through.append(floating);
    through.append(database->getModelSpaceId()); // any last id: only the viewport counts
    const OdGeMatrix3d modelToSheet = CTqGeomUtils::GetTransform(through);
    // The viewport places model space elsewhere on the sheet.
    ASSERT_FALSE((modelToSheet * OdGePoint3d(8, 0, 0)).isEqualTo(OdGePoint3d(8, 0, 0)));
    const OdGePoint3d first = modelToSheet * OdGePoint3d(2, 0, 0);
    const OdGePoint3d second = modelToSheet * OdGePoint3d(8, 5, 0);
    Answer({Text(L"int"), Point(first.x, first.y), Point(second.x, second.y)});
    OdGePoint3d result;
    ASSERT_EQ(Ask(result), 5100);
    pointModifiersExpectNear(result, modelToSheet * OdGePoint3d(8, 0, 0));
    EXPECT_TRUE(WroteMessage("and "));
}

TEST_F(PointModifierTest, TheInnermostModifierIsVisibleWhileItsPromptWaits)
{
    std::vector<std::pair<int, int>> seen;
    // An answer that notes the active modifier's type and mode when it is taken.
    auto noting = [&](OdResBufPtr answer)
    {
        return [&seen, answer]
        {
            const CTqGetPointModifier::_Type* type = CTqGetPointModifier::GetType();
            const CTqGetPointModifier::_Mode* mode = CTqGetPointModifier::GetMode();
            seen.emplace_back(type != nullptr ? int(*type) : -1, mode != nullptr ? int(*mode) : -1);
            return answer;
        };
    };
    AnswerWith(noting(Text(L".xy")));
    AnswerWith(noting(Point(1, 2, 3)));
    AnswerWith(noting(Text(L"mtp")));
    AnswerWith(noting(Point(0, 0, 0)));
    AnswerWith(noting(Point(4, 4, 4)));
    OdGePoint3d result;
    ASSERT_EQ(Ask(result), 5100);
    pointModifiersExpectNear(result, OdGePoint3d(1, 2, 2));
    // None at the prompt itself; the filter with X and Y; the middle of two points
    // nested in it, innermost; none once all have ended.
    const std::vector<std::pair<int, int>> expected{
        {-1, -1}, {1, 768}, {1, 768}, {3, 0}, {3, 0}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(CTqGetPointModifier::GetType(), nullptr);
    EXPECT_EQ(CTqGetPointModifier::GetMode(), nullptr);
}

TEST_F(PointModifierTest, RunningPerpendicularAndApparentSnapsServeAPickInTheView)
{
    ViewPick pick;
    ASSERT_NO_FATAL_FAILURE(PickInView(pick));
    const OdGePoint3d& picked = pick.picked;
    const double off = IO()->GetOsnapApertureInDrawing() / 4.0;
    // A line just below the pick, and one crossing it just left of the pick, lifted.
    Line(picked + OdGeVector3d(-50 * off, -off, 0), picked + OdGeVector3d(50 * off, -off, 0));
    Line(picked + OdGeVector3d(-off, -50 * off, 7), picked + OdGeVector3d(-off, 50 * off, 7));

    const OdGePoint3d base = picked + OdGeVector3d(10 * off, 30 * off, 0);
    const struct
    {
        const char* name;
        short osmode;
        OdGePoint3d expected;
    } cases[] = {
        {"perpendicular from the rubber line's start", 128, picked + OdGeVector3d(10 * off, -off, 0)},
        {"apparent intersection of lines apart in Z", 2048, picked + OdGeVector3d(-off, -off, 0)},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        services.host.setOSMODE(entry.osmode);
        PressWhenAsked(pick.widget);
        OdGePoint3d result;
        ASSERT_EQ(IO()->GetPoint(CTqString(L"Next point"), nullptr, &base, &result), 5100);
        pointModifiersExpectNear(result, entry.expected);
    }
    services.host.setOSMODE(0);
}

TEST_F(PointModifierTest, AnEndTheCursorPassedGuidesAPickAlongItsExtension)
{
    ViewPick pick;
    ASSERT_NO_FATAL_FAILURE(PickInView(pick));
    QWidget* widget = pick.widget;
    const OdGePoint3d end = pick.picked;
    const OdGePoint3d past = pick.view->ScreenToWorld(OdGePoint2d(25, 7));
    Line(end - OdGeVector3d(past.x - end.x, 0, 0) * 5, end);
    auto move = [widget](int x, int y)
    {
        const QPointF local(x, y);
        QMouseEvent event(QEvent::MouseMove, local, widget->mapToGlobal(local), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    };
    const struct
    {
        const char* name;
        bool passOverEnd;
        short osmode;
        OdGePoint3d expected;
    } cases[] = {
        {"acquired end", true, 1 | 4096, OdGePoint3d(past.x, end.y, 0)},
        {"no end passed", false, 1 | 4096, past},
        {"no extension snap", true, 1, past},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        services.host.setOSMODE(entry.osmode);
        Later(
            [&]
            {
                if (entry.passOverEnd)
                    move(5, 6);
                Later(
                    [&]
                    {
                        move(25, 7);
                        Click(widget, QEvent::MouseButtonPress, 25, 7);
                    });
            });
        OdGePoint3d result;
        ASSERT_EQ(Ask(result), 5100);
        pointModifiersExpectNear(result, entry.expected);
    }
    services.host.setOSMODE(0);
}

// Object tracking: an end snap point the cursor rests on (the timer's acquisition) is
// acquired, and a pick near the horizontal through it lands on that horizontal.
TEST_F(PointModifierTest, AnEndTheCursorRestedOnGuidesAPickAlongItsHorizontal)
{
    ViewPick pick;
    ASSERT_NO_FATAL_FAILURE(PickInView(pick));
    QWidget* widget = pick.widget;
    const OdGePoint3d end = pick.picked;
    const OdGePoint3d aside = pick.view->ScreenToWorld(OdGePoint2d(25, 7));
    // Upright, so that no snap of it lies near the point picked beside its end.
    Line(end + OdGeVector3d(0, 10 * std::fabs(aside.x - end.x), 0), end);
    auto move = [widget](int x, int y)
    {
        const QPointF local(x, y);
        QMouseEvent event(QEvent::MouseMove, local, widget->mapToGlobal(local), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    };
    const struct
    {
        const char* name;
        short dynasnap;
        bool rest;
        bool pending;
        OdGePoint3d expected;
    } cases[] = {
        {"rested on the end", 16, true, true, OdGePoint3d(aside.x, end.y, 0)},
        {"passed over the end", 16, false, true, aside},
        {"object tracking off", 0, true, false, aside},
    };
    services.host.setOSMODE(1);
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        services.host.setDYNASNAP(entry.dynasnap);
        bool waited = false;
        Later(
            [&]
            {
                move(5, 6);
                waited = IO()->IsOtrackAcquisitionPending();
                if (entry.rest)
                    IO()->AcquireOtrackPointUnderCursor();
                // Moved on at once: no timer runs in between.
                move(25, 7);
                Later([&] { Click(widget, QEvent::MouseButtonPress, 25, 7); });
            });
        OdGePoint3d result;
        ASSERT_EQ(Ask(result), 5100);
        EXPECT_EQ(waited, entry.pending);
        pointModifiersExpectNear(result, entry.expected);
        // The answered point lets go of what was acquired for it.
        EXPECT_TRUE(IO()->GetOtrackHoveredPoints().empty());
    }
    services.host.setOSMODE(0);
    services.host.setDYNASNAP(0);
}

namespace
{
class SnapOfObjectTest : public inputtest::SelectionTest
{
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        CTqGetPointModifier::s_Stack.clear();
    }
    OdDbObjectId Add(OdDbEntity* entity) { return AppendTo(database->getModelSpaceId(), entity); }
    static OdResBufPtr Cancel() { return Code(-5002); }
    // The middle of an entity's extents.
    static OdGePoint3d Centre(const OdDbObjectId& id)
    {
        OdGeExtents3d box;
        EXPECT_EQ(OdDbEntity::cast(id.safeOpenObject().get())->getGeomExtents(box), eOk);
        return box.minPoint() + (box.maxPoint() - box.minPoint()) / 2.0;
    }
};
} // namespace

// A snap takes the object under the pick and gives its point of that kind nearest the
// pick, however far from the pick that point lies; several snaps given together take
// the nearest point any of them finds.
TEST_F(SnapOfObjectTest, ASnapTakesTheObjectUnderThePickWhereverItsPointLies)
{
    Line({0, 0, 0}, {10, 0, 0});
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(30, 0, 0));
    circle->setRadius(5);
    Add(circle.get());
    OdDbTextPtr text = OdDbText::createObject();
    text->setPosition(OdGePoint3d(50, 0, 0));
    text->setHeight(1);
    text->setTextString(OdString(L"Hello world"));
    const OdGePoint3d onText = Centre(Add(text.get()));
    OdDbMTextPtr note = OdDbMText::createObject();
    note->setLocation(OdGePoint3d(50, 10, 0));
    note->setTextHeight(1);
    note->setContents(OdString(L"Hello world"));
    const OdGePoint3d onNote = Centre(Add(note.get()));
    const OdDbObjectId block = Block(L"Square");
    Line({0, 0, 0}, {4, 4, 0}, block);
    Insert(block, {70, 0, 0});
    // A dimension drawn by its block, its definition points off the drawn line.
    const OdDbObjectId picture = Block(L"*D1");
    Line({0, 20, 0}, {10, 20, 0}, picture);
    OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
    dimension->setXLine1Point(OdGePoint3d(0, 18, 0));
    dimension->setXLine2Point(OdGePoint3d(10, 18, 0));
    dimension->setTextPosition(OdGePoint3d(5, 22, 0));
    dimension->setDimBlockId(picture, true);
    Add(dimension.get());
    OdDbPointPtr node = OdDbPoint::createObject();
    node->setPosition(OdGePoint3d(90, 0, 0));
    Add(node.get());

    const struct
    {
        const wchar_t* snap;
        OdGePoint3d pick;
        OdGePoint3d expected;
    } cases[] = {
        {L"_end", {7, 0, 0}, {10, 0, 0}},
        {L"end", {2, 0, 0}, {0, 0, 0}},
        {L"_mid", {9, 0, 0}, {5, 0, 0}},
        {L"_qua", {30 + 5 * std::cos(0.3), 5 * std::sin(0.3), 0}, {35, 0, 0}},
        {L"_qua", {30 + 5 * std::cos(1.4), 5 * std::sin(1.4), 0}, {30, 5, 0}},
        {L"_cen", {25, 0, 0}, {30, 0, 0}},
        {L"_ins", onText, {50, 0, 0}},
        {L"_ins", onNote, {50, 10, 0}},
        {L"_ins", {73, 3, 0}, {70, 0, 0}},
        {L"_nod", {1, 20, 0}, {0, 18, 0}},
        {L"_nod", {4, 20, 0}, {5, 22, 0}},
        {L"_nod", {9, 20, 0}, {10, 18, 0}},
        {L"_nod", {90, 0, 0}, {90, 0, 0}},
        // Several at once: the nearest point of them all.
        {L"_end,_mid", {7, 0, 0}, {5, 0, 0}},
        {L"_end,_mid", {8, 0, 0}, {10, 0, 0}},
        {L"end,cen", {35, 0, 0}, {30, 0, 0}},
        {L"_cen,_qua", {34, 3, 0}, {35, 0, 0}},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(CTqString(entry.snap).ansi_str() + std::string(" at ") +
                     std::to_string(entry.pick.x) + "," + std::to_string(entry.pick.y));
        services.written.clear();
        // A snap that finds nothing asks again: the cancel queued after the pick ends
        // that prompt instead of leaving it waiting.
        Answer({Text(entry.snap), Point(entry.pick.x, entry.pick.y), Cancel()});
        OdGePoint3d result;
        EXPECT_EQ(IO()->GetPoint(CTqString(L"Point"), nullptr, nullptr, &result), 5100)
            << Written().toStdString();
        pointModifiersExpectNear(result, entry.expected);
        EXPECT_FALSE(WroteMessage("found for specified point")) << Written().toStdString();
        EXPECT_EQ(parser->steps.size(), 1u);
        parser->steps.clear();
    }

    // Away from every object nothing is found, for several snaps as for one; a list
    // with a word that names no snap is no snap at all.
    services.written.clear();
    Answer({Text(L"_end,_cen"), Point(20, 40), Point(1, 1)});
    OdGePoint3d result;
    ASSERT_EQ(IO()->GetPoint(CTqString(L"Point"), nullptr, nullptr, &result), 5100);
    pointModifiersExpectNear(result, OdGePoint3d(1, 1, 0));
    EXPECT_TRUE(WroteMessage("\n\nNo ESnaps found for specified point.")) << Written().toStdString();
    services.written.clear();
    Answer({Text(L"_end,_bogus"), Point(1, 1)});
    ASSERT_EQ(IO()->GetPoint(CTqString(L"Point"), nullptr, nullptr, &result), 5100);
    pointModifiersExpectNear(result, OdGePoint3d(1, 1, 0));
    EXPECT_TRUE(WroteMessage("\nInvalid point.")) << Written().toStdString();
}
