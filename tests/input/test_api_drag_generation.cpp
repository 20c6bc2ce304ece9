// Dragging a selection set for add-ons: the point prompt with the drag tracker, the
// scan function run on every pointer movement, the outcome codes, and what the
// tracker draws.

#include "SelectionTestSupport.h"

#include "api/TqKSXDragGenTracker.h"
#include "api/TqAPIImpl.h"

#include <TqRenderBase/CTqHitTestInfoImpl.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>
#include <TqRenderBase/CTqTrackerContext.h>
#include <TqRenderBase/CTqView.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <string>
#include <vector>

using namespace inputtest;

namespace
{

// What the scan function was handed, and what it answers: the codes in turn (the
// last one repeated) and, when set, a translation.
struct DragGenTestScan
{
    std::vector<OdGePoint3d> points;
    std::vector<int> answers{5100};
    OdGeVector3d offset;
    std::size_t calls = 0;
};
DragGenTestScan* s_dragGenTestScan = nullptr;

int dragGenTestScanFunction(double* point, double (*matrix)[4])
{
    DragGenTestScan& scan = *s_dragGenTestScan;
    scan.points.emplace_back(point[0], point[1], point[2]);
    matrix[0][3] += scan.offset.x;
    matrix[1][3] += scan.offset.y;
    const int answer = scan.answers[std::min(scan.calls, scan.answers.size() - 1)];
    ++scan.calls;
    return answer;
}

class ApiDragGeneration : public SelectionTest
{
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        s_dragGenTestScan = &scan;
        view = document->GetActiveTqView();
        ASSERT_NE(view, nullptr);
        view->SetView({0, 0, 1}, {0, 0, 0}, OdGeVector3d::kYAxis, 200, 200);
        const OdDbObjectId line = Line({-20, 0, 0}, {20, 0, 0});
        unsigned long entity[2];
        CTqAPI::GetADSName(line, entity);
        ASSERT_EQ(Api()->ksx_ssadd(entity, nullptr, set), 5100);
    }
    void TearDown() override
    {
        s_dragGenTestScan = nullptr;
        services.host.setDRAGMODE(2);
        SelectionTest::TearDown();
    }
    CTqAPIImpl* Api() { return document->GetTqAPIImpl(); }

    // Once the prompt waits: moves the pointer to each point (every tracker on display
    // is updated), keeps the names of the trackers on display, then gives the answer.
    void AnswerAfterMoves(std::vector<OdGePoint3d> moves, const OdResBufPtr& answer)
    {
        Later(
            [this, moves, answer]
            {
                for (const OdGePoint3d& point : moves)
                {
                    IO()->SetPrimaryPoint(point, false);
                    CTqTrackerContext context(view, nullptr, IO(), point);
                    for (CTqTracker* tracker : IO()->GetTrackers())
                        tracker->Update(&context, &IO()->GetHitTestInfoImpl());
                }
                for (CTqTracker* tracker : IO()->GetTrackers())
                    shown.push_back(tracker->GetName().toQString().toStdString());
                cursorDisabled = IO()->GetHitTestInfo().GetCursorDisableCount() > 0;
                parser->Deliver([answer] { return answer; });
            });
    }
    int Drag(int cursor = 0)
    {
        return Api()->ksx_draggenW(set, L"Where: ", cursor, dragGenTestScanFunction, picked);
    }

    CTqView* view = nullptr;
    unsigned long set[2] = {0, 0};
    double picked[3] = {0, 0, 0};
    DragGenTestScan scan;
    std::vector<std::string> shown;
    bool cursorDisabled = false;
};

TEST_F(ApiDragGeneration, APickEndsTheDragWithThePickedPoint)
{
    AnswerAfterMoves({{1, 1, 0}, {2, 3, 0}}, Point(5, 6));
    EXPECT_EQ(Drag(), 5100);
    EXPECT_EQ(OdGePoint3d(picked[0], picked[1], picked[2]), OdGePoint3d(5, 6, 0));
    // The prompt's own events update the trackers too: the moves are among the points.
    const auto move = std::find(scan.points.begin(), scan.points.end(), OdGePoint3d(1, 1, 0));
    ASSERT_NE(move, scan.points.end());
    ASSERT_NE(move + 1, scan.points.end());
    EXPECT_EQ(*(move + 1), OdGePoint3d(2, 3, 0));
    EXPECT_NE(std::find(shown.begin(), shown.end(), "CTqKSXDragGenTracker"), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "CTqPickboxCursor"), shown.end());
    EXPECT_FALSE(cursorDisabled);
    // The trackers leave with the prompt.
    for (CTqTracker* tracker : IO()->GetTrackers())
        EXPECT_NE(tracker->GetName(), CTqString(L"CTqKSXDragGenTracker"));
}

TEST_F(ApiDragGeneration, AScanFunctionThatFailsLastCancelsTheDrag)
{
    // A failure before the last movement is forgiven.
    scan.answers = {-5001, 5100};
    AnswerAfterMoves({{1, 0, 0}, {2, 0, 0}}, Point(2, 0));
    EXPECT_EQ(Drag(), 5100);

    scan = DragGenTestScan();
    scan.answers = {5100, -5001};
    AnswerAfterMoves({{1, 0, 0}, {2, 0, 0}}, Point(2, 0));
    EXPECT_EQ(Drag(), -5002);
    EXPECT_EQ(OdGePoint3d(picked[0], picked[1], picked[2]), OdGePoint3d(2, 0, 0));
}

TEST_F(ApiDragGeneration, TypedWordsAnswerKeywordOrOtherWord)
{
    struct
    {
        const wchar_t* typed;
        int expected;
    } const cases[] = {{L"Base", -5005}, {L"b", -5005}, {L"whatever", 5005}};
    for (const auto& c : cases)
    {
        // Bit 128 lets any text through the point prompt.
        ASSERT_EQ(Api()->ksx_initgetW(128, L"Base"), 5100);
        AnswerAfterMoves({}, Text(c.typed));
        EXPECT_EQ(Drag(), c.expected) << QString::fromWCharArray(c.typed).toStdString();
    }
}

TEST_F(ApiDragGeneration, CursorKindsAndOtherOutcomes)
{
    AnswerAfterMoves({{1, 1, 0}}, Point(1, 1));
    EXPECT_EQ(Drag(2), 5100);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "CTqPickboxCursor"), shown.end());

    shown.clear();
    AnswerAfterMoves({{1, 1, 0}}, Point(1, 1));
    EXPECT_EQ(Drag(1), 5100);
    EXPECT_TRUE(cursorDisabled);
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "CTqPickboxCursor"), shown.end());

    AnswerAfterMoves({}, Code(-5002));
    EXPECT_EQ(Drag(), -5002);

    // An empty answer counts as a failure.
    AnswerAfterMoves({}, Text(L""));
    EXPECT_EQ(Drag(), -5001);

    // A name that is not a set of this object: nothing is shown.
    const std::size_t calls = scan.calls;
    const unsigned long unknown[2] = {1, 2};
    EXPECT_EQ(Api()->ksx_draggenW(unknown, L"Where: ", 0, dragGenTestScanFunction, picked), -5001);
    EXPECT_EQ(scan.calls, calls);
}

class ApiDragGenerationDrawing : public ApiDragGeneration
{
protected:
    // Updates a tracker at a point and paints it into a white picture; the number of
    // pixels it painted.
    int Painted(CTqKSXDragGenTracker& tracker, const OdGePoint3d& at)
    {
        IO()->GetHitTestInfoImpl().SetDocument(document.get());
        IO()->SetPrimaryPoint(at, false);
        CTqTrackerContext moving(view, nullptr, IO(), at);
        tracker.Update(&moving, &IO()->GetHitTestInfoImpl());
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setPen(Qt::black);
            CTqTrackerContext context(view, &painter, IO(), at);
            tracker.DrawDDTracker(&context, &IO()->GetHitTestInfo());
        }
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
        return count;
    }
    CTqSelectionSet* Set()
    {
        CTqSelectionSet* found = const_cast<CKSXSelectionSets*>(Api()->GetKSXSelectionSets())->GetSS(set);
        EXPECT_NE(found, nullptr);
        return found;
    }
};

TEST_F(ApiDragGenerationDrawing, DragModeBelowTwoDrawsNothingButStillScans)
{
    CTqKSXDragGenTracker tracker(Set(), dragGenTestScanFunction);
    for (short mode : {0, 1})
    {
        services.host.setDRAGMODE(mode);
        EXPECT_EQ(Painted(tracker, {1, 1, 0}), 0) << mode;
    }
    EXPECT_EQ(scan.calls, 2u);
    services.host.setDRAGMODE(2);
    EXPECT_GT(Painted(tracker, {1, 1, 0}), 0);
}

TEST_F(ApiDragGenerationDrawing, TheSetIsDrawnUnderTheScanFunctionsMatrix)
{
    CTqKSXDragGenTracker tracker(Set(), dragGenTestScanFunction);
    EXPECT_EQ(tracker.subSetAttributes(nullptr), 2u);
    EXPECT_EQ(tracker.GetScanFunctionResult(), 5000);
    scan.offset = OdGeVector3d(0, 30, 0);
    EXPECT_GT(Painted(tracker, {4, 5, 0}), 0);
    EXPECT_EQ(tracker.GetLastPoint(), OdGePoint3d(4, 5, 0));
    EXPECT_EQ(tracker.GetMatrix().entry[1][3], 30.0);
    EXPECT_EQ(tracker.GetScanFunctionResult(), 5100);
}

} // namespace
