// When the grid is too dense to show: spacing against the view's pixel size.

#include <TqCommandsBase/CTqGridTracker.h>

#include <OdGe/OdGePoint2d.h>

#include <gtest/gtest.h>

TEST(GridTracker, DenseWhenLinesStandCloserThanTwoPixels)
{
    struct Case
    {
        double x;
        double y;
        double pixelSize;
        bool dense;
    };
    const Case cases[] = {
        {10, 10, 1, false},                         // 10 pixels apart
        {10, 10, 5, false},                         // exactly 2 pixels
        {10, 10, 6, true},                          // under 2 pixels
        {10, 0.5, 0.1, false},                      // the closer direction decides: 5 pixels
        {10, 0.5, 0.3, true},  {-10, 10, 1, false}, // the sign of a spacing does not matter
        {10, 10, 0, false}, // an empty view shows nothing, so nothing is too dense
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTqGridTracker::IsGridTooDense(OdGePoint2d(c.x, c.y), c.pixelSize), c.dense)
            << c.x << "," << c.y << " @ " << c.pixelSize;
    EXPECT_FALSE(CTqGridTracker::IsGridTooDense(nullptr));
}
