// The empty tracker and the image-sizing tracker.

#include "PromptTestSupport.h"
#include <Tq/CTqEmptyTracker.h>
#include <Tq/CTqUserImageTracker.h>

#include <TqRenderBase/CTqTrackerContext.h>
#include <TqRenderBase/CTqView.h>

#include <gtest/gtest.h>

#include <memory>

using namespace inputtest;

namespace
{

class OtherTrackersTest : public PromptTest
{
protected:
    void SetUp() override
    {
        PromptTest::SetUp();
        view = document->GetActiveTqView();
        ASSERT_NE(view, nullptr);
        view->SetView({0, 0, 1}, {0, 0, 0}, OdGeVector3d::kYAxis, 200, 200);
        ASSERT_GT(view->GetPixelSize(), 0.0);
    }

    // Sizes the tracker's image for a rectangle given in screen pixels from the
    // origin; half a pixel more keeps rounding of the world size off the boundary.
    void SizeInPixels(CTqUserImageTracker& tracker, double width, double height)
    {
        const double pixel = view->GetPixelSize();
        const double w = width + (width < 0 ? -0.5 : 0.5);
        const double h = height + (height < 0 ? -0.5 : 0.5);
        tracker.SetRectangle({0, 0, 0}, {w * pixel, h * pixel, 0});
        CTqTrackerContext context(view, nullptr, IO(), OdGePoint3d::kOrigin);
        tracker.CalculateImageSize(&context);
    }

    CTqView* view = nullptr;
};

} // namespace

TEST(OtherTrackersEmpty, DoesNothingAndLeavesTheBaseAnswers)
{
    CTqEmptyTracker tracker;
    CTqTracker& base = tracker;
    tracker.Update(nullptr, nullptr);
    tracker.DrawTracker(nullptr, nullptr);
    EXPECT_FALSE(base.DoAction(nullptr));
    EXPECT_FALSE(base.CheckRegenAbort(nullptr));
    EXPECT_FALSE(base.IsEager());
    EXPECT_FALSE(base.GetName().empty());
}

TEST_F(OtherTrackersTest, ImageSizeFollowsTheRectangleOnScreen)
{
    const struct
    {
        double width, height; // pixels on screen
        int expectedWidth, expectedHeight;
    } cases[] = {
        {120, 60, 120, 60},    {120, 5, -1, -1},    {5, 120, -1, -1},
        {10, 10, 10, 10},      {9, 40, -1, -1},     {3000, 20, 2048, 20},
        {20, 5000, 20, 2048},  {-120, -60, 120, 60}, {0, 60, -1, -1},
    };
    // One tracker for all cases: a size from an earlier case must not survive.
    CTqUserImageTracker tracker(document.get());
    EXPECT_EQ(tracker.GetImageWidth(), -1);
    EXPECT_EQ(tracker.GetImageHeight(), -1);
    for (const auto& c : cases)
    {
        SizeInPixels(tracker, c.width, c.height);
        EXPECT_EQ(tracker.GetImageWidth(), c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(tracker.GetImageHeight(), c.expectedHeight) << c.width << "x" << c.height;
    }
}

TEST_F(OtherTrackersTest, OnlyAnAxisAlignedViewSizesTheImage)
{
    const struct
    {
        OdGePoint3d position;
        OdGeVector3d up;
        bool sized;
    } cases[] = {
        {{0, 0, 1}, OdGeVector3d::kYAxis, true},
        {{0, 0, -1}, OdGeVector3d::kYAxis, true},     // seen from below: mirrored
        {{0, 0, 1}, OdGeVector3d(1, 1, 0), false},    // turned about the viewing direction
        {{0, -1, 1}, OdGeVector3d::kZAxis, false},    // tilted
        {{1, 0, 0}, OdGeVector3d::kZAxis, false},     // edge-on
    };
    CTqUserImageTracker tracker(document.get());
    for (const auto& c : cases)
    {
        view->SetView(c.position, {0, 0, 0}, c.up, 200, 200);
        SizeInPixels(tracker, 120, 60);
        EXPECT_EQ(tracker.GetImageWidth(), c.sized ? 120 : -1) << c.position.x << c.position.y;
        EXPECT_EQ(tracker.GetImageHeight(), c.sized ? 60 : -1) << c.position.x << c.position.y;
    }
}

TEST_F(OtherTrackersTest, NoViewLeavesTheSizeUnknown)
{
    CTqUserImageTracker tracker(document.get());
    SizeInPixels(tracker, 120, 60);
    ASSERT_EQ(tracker.GetImageWidth(), 120);
    CTqTrackerContext noView(nullptr, nullptr, IO(), OdGePoint3d::kOrigin);
    tracker.CalculateImageSize(&noView);
    EXPECT_EQ(tracker.GetImageWidth(), -1);
    EXPECT_EQ(tracker.GetImageHeight(), -1);
}

TEST_F(OtherTrackersTest, OnlyTheTrackersOwnDocumentIsForgotten)
{
    std::unique_ptr<CTqDocumentImpl> other = MakeDocument(2);
    CTqUserImageTracker tracker(document.get());
    // Delivered as the document manager does: through the reactor.
    CTqDocumentManagerReactor& reactor = tracker;
    int surface = 0;
    tracker.SetDocumentHandle(&surface);
    reactor.DocumentToBeDestroyed(other.get());
    EXPECT_EQ(tracker.GetDocument(), document.get());
    EXPECT_EQ(tracker.GetDocumentHandle(), &surface);
    reactor.DocumentToBeDestroyed(document.get());
    EXPECT_EQ(tracker.GetDocument(), nullptr);
    EXPECT_EQ(tracker.GetDocumentHandle(), nullptr);
}
