// Line-type dashes turned into the pen's dash pattern: lengths in pixels, runs of
// one kind merged, a leading gap turned into the pattern's offset, patterns too
// small to see drawn continuous.

#include "../src/GsDashPattern.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct DashCase
{
    const char* what;
    std::vector<double> dashes;
    double pixelsPerUnit;
    std::vector<qreal> pattern; // empty: continuous
    qreal offset;
};

const DashCase kCases[] = {
    {"dash and gap", {0.5, -0.25}, 20.0, {10.0, 5.0}, 0.0},
    {"dash, gap, dot, gap", {1.0, -0.5, 0.0, -0.5}, 10.0, {10.0, 5.0, 1.0, 5.0}, 0.0},
    {"starts with a gap", {-0.25, 0.5}, 20.0, {10.0, 5.0}, 10.0},
    {"ends as it starts: ends join", {0.5, -0.5, 0.25}, 20.0, {15.0, 10.0}, 5.0},
    {"two dashes in a row merge", {0.25, 0.25, -0.5}, 20.0, {10.0, 10.0}, 0.0},
    {"continuous line type", {}, 20.0, {}, 0.0},
    {"only dashes", {1.0, 2.0}, 20.0, {}, 0.0},
    {"only gaps", {-1.0, -2.0}, 20.0, {}, 0.0},
    {"smaller than a few pixels", {0.1, -0.05}, 10.0, {}, 0.0},
    {"no scale", {1.0, -1.0}, 0.0, {}, 0.0},
};

TEST(DashPattern, LinetypeDashesBecomePixelPatterns)
{
    for (const DashCase& c : kCases)
    {
        SCOPED_TRACE(c.what);
        const odgi::PixelDashes result = odgi::pixelDashes(c.dashes, c.pixelsPerUnit);
        ASSERT_EQ(result.pattern.size(), qsizetype(c.pattern.size()));
        for (size_t i = 0; i < c.pattern.size(); ++i)
            EXPECT_NEAR(result.pattern[qsizetype(i)], c.pattern[i], 1e-9) << i;
        EXPECT_NEAR(result.offset, c.offset, 1e-9);
    }
}

} // namespace
