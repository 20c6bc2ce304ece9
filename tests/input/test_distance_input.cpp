// Distance, corner and zoom-scale input: typed and two-point distances with the
// input flags and ranges, the opposite corner of a frame, LASTPOINT around both, and
// the zoom-scale texts.

#include "PromptTestSupport.h"

#include <Tq/CTqKeywordArray.h>

#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqView.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbViewport.h>

#include <OdRoot/OdResBuf.h>

#include <algorithm>
#include <initializer_list>
#include <optional>

using namespace inputtest;

namespace
{

// Gives the tests access to the drawing's LASTPOINT, which relative input starts from and which
// the prompts change while they run.
class DistanceTest : public PromptTest
{
protected:
    OdGePoint3d LastPoint() const { return database->getLASTPOINT(); }
    void SetLastPoint(const OdGePoint3d& point) { database->setLASTPOINTImpl(point); }
};

// One prompt with its scripted answers and expected ending. Rows are filled by position, and empty
// braces for base or range mean that none is passed to GetDist.
struct DistanceCase
{
    const char* name;
    int flags;
    std::optional<OdGePoint3d> base; // the command's first point
    std::optional<CTqUserIO::CTqRange<double>> range;
    // The list does not own its elements. They live as long as the array of cases whose braces
    // created them, so a row should be used in place and not copied out of that array.
    std::initializer_list<OdResBufPtr> answers;
    int code;
    // Compared only when code is 5100; the rows with other endings carry 0 here.
    double distance;
    const char* message; // written before the accepted answer; null for none
};

TEST_F(DistanceTest, TypedAndTwoPointDistancesFollowFlagsAndRange)
{
    // Flag 2 refuses zero, flag 4 negatives, and flag 64 drops Z, so (0,0,0) to (0,0,5) measures
    // 0. After equal points the first is kept: (1,1) to (1,4) gives 3. A typed -5 turns into 5
    // after a picked first point but is refused from the command's base point. The range applies
    // to the first answer alone, so 12 passes at the second point despite the limits 1 and 10.
    const DistanceCase cases[] = {
        {"typed number", 0, {}, {}, {Text(L"12")}, 5100, 12, nullptr},
        {"two points", 0, {}, {}, {Point(0, 0), Point(3, 0)}, 5100, 3, nullptr},
        {"second point typed relative", 0, {}, {}, {Point(1, 1), Text(L"@0,4")}, 5100, 4, nullptr},
        {"Z ignored with flag 64", 64, {}, {}, {Point(0, 0, 0), Point(0, 0, 5)}, 5100, 0, nullptr},
        {"equal points refused with flag 2",
         2,
         {},
         {},
         {Point(1, 1), Point(1, 1), Point(1, 4)},
         5100,
         3,
         "\nValue must be nonzero."},
        {"zero refused with flag 2",
         2,
         {},
         {},
         {Text(L"0"), Text(L"2")},
         5100,
         2,
         "\nValue must be nonzero."},
        {"negative after a picked first point turns positive",
         4,
         {},
         {},
         {Point(0, 0), Text(L"-5")},
         5100,
         5,
         nullptr},
        {"negative refused from the command's base point",
         4,
         OdGePoint3d(0, 0, 0),
         {},
         {Text(L"-5"), Text(L"2")},
         5100,
         2,
         "\nValue must be positive."},
        {"from the command's base point",
         0,
         OdGePoint3d(1, 1, 0),
         {},
         {Point(4, 5)},
         5100,
         5,
         nullptr},
        {"out of range asks again",
         0,
         {},
         CTqUserIO::CTqRange<double>{1, 10},
         {Text(L"12"), Text(L"4")},
         5100,
         4,
         "\nRequires an number between 1 and 10."},
        {"range bounds in the general format",
         0,
         {},
         CTqUserIO::CTqRange<double>{1.2345678, 10},
         {Text(L"12"), Text(L"4")},
         5100,
         4,
         "\nRequires an number between 1.23457 and 10."},
        {"no range check at the second point",
         0,
         {},
         CTqUserIO::CTqRange<double>{1, 10},
         {Point(0, 0), Text(L"12")},
         5100,
         12,
         nullptr},
        {"text that is no distance",
         0,
         {},
         {},
         {Text(L"abc"), Text(L"2")},
         5100,
         2,
         "\nRequires valid numeric distance or two points."},
        {"text at the second point",
         0,
         {},
         {},
         {Point(0, 0), Text(L"abc"), Text(L"2")},
         5100,
         2,
         "\nRequires valid numeric distance or second point."},
        {"integer from the parser", 0, {}, {}, {OdResBuf::newRb(5003, 7)}, 5100, 7, nullptr},
        {"empty answer without default", 0, {}, {}, {Text(L"")}, -5005, 0, nullptr},
        {"cancel", 0, {}, {}, {Code(-5002)}, -5002, 0, nullptr},
        {"cancel at the second point", 0, {}, {}, {Point(0, 0), Code(-5002)}, -5002, 0, nullptr},
        {"error", 0, {}, {}, {Code(-5001)}, -5001, 0, nullptr},
    };
    for (const DistanceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Several rows expect the same message, so text left from an earlier row could satisfy the
        // check below.
        services.written.clear();
        // A point that no row uses, so a LASTPOINT left at a base or picked point is noticed.
        const OdGePoint3d before(9, 9, 0);
        SetLastPoint(before);
        // Set again for each row, before the prompt that is to obey the flags.
        IO()->Initget(c.flags);
        Answer(c.answers);
        double out = -1;
        // GetDist gets a pointer to this local copy because the row is const. The pair of zeros
        // merely fills the variable; without a range a null pointer is passed.
        CTqUserIO::CTqRange<double> range = c.range.value_or(CTqUserIO::CTqRange<double>{0, 0});
        const int code = IO()->GetDist(CTqString(L"Distance"), nullptr, c.base ? &*c.base : nullptr,
                                       &out, c.range ? &range : nullptr);
        EXPECT_EQ(code, c.code);
        if (c.code == 5100)
        {
            EXPECT_DOUBLE_EQ(out, c.distance);
        }
        if (c.message != nullptr)
            EXPECT_TRUE(WroteMessage(c.message)) << Written().toStdString();
        // Every ending puts LASTPOINT back and closes the prompt level.
        EXPECT_TRUE(LastPoint().isEqualTo(before));
        // One level remains when no prompt is running, so a higher count means that the prompt did
        // not close its own.
        EXPECT_EQ(IO()->GetInputContextCount(), 1);
        // A prompt that accepted an answer too early would leave scripted steps behind, even if
        // its result happened to fit.
        EXPECT_TRUE(parser->steps.empty());
    }
}

TEST_F(DistanceTest, DefaultAndKeywordAnswers)
{
    const double fallback = 2.5;
    double out = 0;
    // An empty answer takes the default and returns 5100. Without a default the same answer ends
    // with -5005, as the table above shows.
    Answer({Text(L"")});
    EXPECT_EQ(IO()->GetDist(CTqString(L"D"), &fallback, nullptr, &out), 5100);
    EXPECT_EQ(out, 2.5);

    CTqKeywordArray keywords;
    keywords.push_back({CTqString(L"_Diameter"), CTqString(L"Diameter")});
    IO()->Initget(0, keywords);
    // The single letter is enough to select the keyword.
    Answer({Text(L"D")});
    // The code is the same as for an empty answer without default, so the caller has to read
    // GetUserInput to tell the two apart. It holds the full word and not the typed "D".
    EXPECT_EQ(IO()->GetDist(CTqString(L"D"), nullptr, nullptr, &out), -5005);
    EXPECT_EQ(IO()->GetUserInput(), L"_Diameter");

    // With keywords the messages say so.
    IO()->Initget(0, keywords);
    Answer({Text(L"abc"), Text(L"1")});
    EXPECT_EQ(IO()->GetDist(CTqString(L"D"), nullptr, nullptr, &out), 5100);
    EXPECT_TRUE(
        WroteMessage("\nRequires valid numeric distance or two points, or option keyword."));
}

TEST_F(DistanceTest, CornerIsRelativeToTheFirstCornerWhichStaysLastPoint)
{
    const OdGePoint3d first(1, 1, 0);
    const OdGePoint3d before(9, 9, 0);
    OdGePoint3d out;

    SetLastPoint(before);
    // Counted from the first corner (1,1), which gives (3,4). From the earlier LASTPOINT (9,9) it
    // would be (11,12).
    Answer({Text(L"@2,3")});
    EXPECT_EQ(IO()->GetCorner(CTqString(L"C"), nullptr, &first, &out), 5100);
    EXPECT_TRUE(out.isEqualTo(OdGePoint3d(3, 4, 0)));
    // Success leaves the first corner in LASTPOINT, unlike GetDist, which restores the earlier
    // point on success too.
    EXPECT_TRUE(LastPoint().isEqualTo(first));

    SetLastPoint(before);
    // A picked point is absolute and is not offset by the first corner.
    Answer({Point(5, 6)});
    EXPECT_EQ(IO()->GetCorner(CTqString(L"C"), nullptr, &first, &out), 5100);
    EXPECT_TRUE(out.isEqualTo(OdGePoint3d(5, 6, 0)));

    // Other endings give LASTPOINT back; the frame tracker leaves the caller's list.
    std::vector<CTqTracker*> trackers;
    // Cancel, error and an empty answer. The check below demands merely that the code is not 5100,
    // since the clean-up is what matters here.
    for (const OdResBufPtr& answer : {Code(-5002), Code(-5001), Text(L"")})
    {
        SetLastPoint(before);
        Answer({answer});
        const int code = IO()->GetCorner(CTqString(L"C"), nullptr, &first, &out, nullptr,
                                         CTqString(), &trackers);
        EXPECT_NE(code, 5100);
        EXPECT_TRUE(LastPoint().isEqualTo(before));
        EXPECT_TRUE(trackers.empty());
        EXPECT_EQ(IO()->GetInputContextCount(), 1);
    }

    // An unreadable answer gives a message and the prompt asks again, so the second scripted
    // answer completes the call.
    Answer({Text(L"nonsense"), Point(2, 2)});
    EXPECT_EQ(IO()->GetCorner(CTqString(L"C"), nullptr, &first, &out), 5100);
    EXPECT_TRUE(WroteMessage("\nInvalid point."));
}

TEST_F(DistanceTest, CornerWithoutFirstCornerFailsAndClosesItsLevel)
{
    OdGePoint3d out;
    // No answer is queued: the missing first corner has to end the call before the user is asked,
    // and this early ending must restore the level count too.
    EXPECT_EQ(IO()->GetCorner(CTqString(L"C"), nullptr, nullptr, &out), -5001);
    EXPECT_EQ(IO()->GetInputContextCount(), 1);
}

// Without a view a number needs the suffix X or XP, in either case, and comes back as the factor.
// A suffix alone, a number after the X or another letter fails.
TEST_F(DistanceTest, ZoomScaleTexts)
{
    struct Case
    {
        const wchar_t* text;
        int code;
        double factor;
    };
    const Case cases[] = {
        {L"2X", 5100, 2},
        {L"0.5x", 5100, 0.5},
        {L"2XP", 5100, 2},
        {L"3xp", 5100, 3},
        {L"X2", -5001, 7},
        {L"2Y", -5001, 7},
        {L"", -5001, 7},
        // A plain number needs a view to measure against.
        {L"2", -5001, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CTqString(c.text).toQString().toStdString());
        // No valid text gives 7, so finding it afterwards proves that a failed call left the
        // variable alone.
        double factor = 7;
        EXPECT_EQ(IO()->GetZoomScale(&factor, CTqString(c.text), nullptr), c.code);
        EXPECT_EQ(factor, c.factor);
    }
    // The text is valid, so the refusal is due to the missing output pointer.
    EXPECT_EQ(IO()->GetZoomScale(nullptr, CTqString(L"2X"), nullptr), -5001);
}

TEST_F(DistanceTest, ZoomScaleXPScalesTheFloatingViewportWorkedIn)
{
    CTqDisplayDeviceImpl* device = CTqDisplayDeviceImpl::FromDocument(document.get());
    ASSERT_NE(device, nullptr);
    const OdDbObjectId floating =
        ShowSheetWithFloatingViewport(database.get(), device,
                                      [](OdDbViewport&, OdDbViewport& window)
                                      {
                                          // The viewport is 8 high on the sheet and shows 100
                                          // units. An XP scale of s asks for a view height of 8 /
                                          // s.
                                          window.setHeight(8);
                                          window.setViewHeight(100);
                                      });
    CTqView* view = device->GetActiveView();
    ASSERT_NE(view, nullptr);
    // Opens the viewport anew at each call, so the value is the one now stored in the drawing.
    auto viewHeight = [&]
    { return OdDbViewport::cast(floating.safeOpenObject().get())->viewHeight(); };

    // On the sheet itself "XP" reads as "X".
    database->setCVPORT(1);
    double factor = 0;
    // The factor is returned for the caller to apply, and the floating viewport keeps its 100.
    EXPECT_EQ(IO()->GetZoomScale(&factor, CTqString(L"2XP"), view), 5100);
    EXPECT_EQ(factor, 2);
    EXPECT_EQ(viewHeight(), 100);

    // From here on the work is done inside the floating viewport, and the next check confirms that
    // the view follows.
    database->setCVPORT(2);
    EXPECT_FALSE(view->IsPaperSpaceView());
    // The scale is applied to the viewport directly: 8 / 2 sets the view height to 4. The factor
    // returned is 1, which leaves the caller nothing more to scale.
    EXPECT_EQ(IO()->GetZoomScale(&factor, CTqString(L"2xp"), view), 5100);
    EXPECT_EQ(factor, 1);
    EXPECT_EQ(viewHeight(), 4);
    // A scale that cannot be a view height leaves the viewport alone.
    EXPECT_EQ(IO()->GetZoomScale(&factor, CTqString(L"-2XP"), view), 5100);
    // 8 / -2 would be a height of -4, so the viewport stays at 4 and the number is returned as
    // typed.
    EXPECT_EQ(factor, -2);
    EXPECT_EQ(viewHeight(), 4);
}

} // namespace

namespace
{
// A number without suffix is relative to the scale at which the limits just fit the view, so the
// expected factor is that scale times the number.
TEST_F(DistanceTest, APlainZoomScaleFitsLimitsAndContentsIntoTheView)
{
    CTqDisplayDeviceImpl* device = CTqDisplayDeviceImpl::FromDocument(document.get());
    ASSERT_NE(device, nullptr);
    CTqView* view = device->GetActiveView();
    ASSERT_NE(view, nullptr);
    // A field without extent would make the fit scale zero, and the comparisons below would prove
    // nothing.
    ASSERT_GT(view->GetFieldWidth(), 0);
    ASSERT_GT(view->GetFieldHeight(), 0);
    database->setLIMMIN(OdGePoint2d(0, 0));
    database->setLIMMAX(OdGePoint2d(40, 20));
    // Both directions have to fit, so the smaller ratio counts. A field of 100 by 40 gives 2.5 and
    // 2, hence 2, and the text "2" then yields 4.
    const double fitLimits = std::min(view->GetFieldWidth() / 40, view->GetFieldHeight() / 20);

    double factor = 0;
    ASSERT_EQ(IO()->GetZoomScale(&factor, CTqString(L"2"), view), 5100);
    EXPECT_NEAR(factor, 2 * fitLimits, 1e-9);
    ASSERT_EQ(IO()->GetZoomScale(&factor, CTqString(L"0.5"), view), 5100);
    EXPECT_NEAR(factor, 0.5 * fitLimits, 1e-9);
    // A suffix other than X is no scale, with or without a view.
    EXPECT_EQ(IO()->GetZoomScale(&factor, CTqString(L"2Y"), view), -5001);

    // Contents beyond the limits widen what must fit.
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    // Twice the width of the limits and no height, so only the horizontal ratio changes, from
    // width / 40 to width / 80.
    line->setEndPoint(OdGePoint3d(80, 0, 0));
    OdDbObjectPtr block = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    static_cast<OdDbBlockTableRecord*>(block.get())->appendOdDbEntity(line.get());
    ASSERT_EQ(IO()->GetZoomScale(&factor, CTqString(L"2"), view), 5100);
    // The result is bounded and not fixed to one value: below the scale for the limits alone, but
    // no smaller than the scale for 80 by 20. The strict drop needs a field less than four times
    // as wide as high; beyond that the height would decide in both cases.
    EXPECT_LT(factor, 2 * fitLimits);
    EXPECT_GE(factor, 2 * std::min(view->GetFieldWidth() / 80, view->GetFieldHeight() / 20) - 1e-9);
}
} // namespace
