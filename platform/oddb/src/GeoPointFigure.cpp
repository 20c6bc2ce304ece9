#include "GeoPointFigure.h"

#include <cmath>
#include <numbers>

namespace oddbgeo
{

namespace
{
constexpr int kCircleSegments = 32;
constexpr int kCircleBit = 32;
constexpr int kSquareBit = 64;
} // namespace

std::vector<std::vector<OdGePoint2d>> pointFigure(int pdmode, double size)
{
    std::vector<std::vector<OdGePoint2d>> lines;
    const double h = size / 2.0;
    if (!(h > 0.0))
        return lines;
    switch (pdmode & 7)
    {
    case 2:
        lines.push_back({{-h, 0.0}, {h, 0.0}});
        lines.push_back({{0.0, -h}, {0.0, h}});
        break;
    case 3:
        lines.push_back({{-h, -h}, {h, h}});
        lines.push_back({{-h, h}, {h, -h}});
        break;
    case 4:
        lines.push_back({{0.0, 0.0}, {0.0, h}});
        break;
    default:
        break;
    }
    if (pdmode & kCircleBit)
    {
        std::vector<OdGePoint2d> circle;
        for (int i = 0; i <= kCircleSegments; ++i)
        {
            const double t = 2.0 * std::numbers::pi * i / kCircleSegments;
            circle.emplace_back(h * std::cos(t), h * std::sin(t));
        }
        lines.push_back(std::move(circle));
    }
    if (pdmode & kSquareBit)
        lines.push_back({{-h, -h}, {h, -h}, {h, h}, {-h, h}, {-h, -h}});
    return lines;
}

} // namespace oddbgeo
