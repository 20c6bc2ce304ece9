#include "GeoShapeStrokes.h"

#include "GeoHatchFill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace oddbgeo
{

namespace
{
// Sub-shapes deeper than this are not drawn (a shape that calls itself would never end).
constexpr int kShapeMaxNesting = 8;
// Positions a shape may push before the stack is full.
constexpr size_t kShapeStackDepth = 16;
constexpr double kShapeOctant = std::numbers::pi / 4.0;
// Arc points per octant.
constexpr int kShapeArcSteps = 8;

// The sixteen vector directions of a length-and-direction byte.
constexpr std::array<std::array<double, 2>, 16> kShapeDirections = {{{1, 0},
                                                                      {1, 0.5},
                                                                      {1, 1},
                                                                      {0.5, 1},
                                                                      {0, 1},
                                                                      {-0.5, 1},
                                                                      {-1, 1},
                                                                      {-1, 0.5},
                                                                      {-1, 0},
                                                                      {-1, -0.5},
                                                                      {-1, -1},
                                                                      {-0.5, -1},
                                                                      {0, -1},
                                                                      {0.5, -1},
                                                                      {1, -1},
                                                                      {1, -0.5}}};

class ShapeStrokeReader
{
public:
    explicit ShapeStrokeReader(
        const std::function<const std::vector<OdUInt8>*(OdUInt16)>& definitionOf)
        : m_definitionOf(definitionOf)
    {
    }

    std::vector<ShapeStroke> Run(OdUInt16 code)
    {
        Shape(code, 0);
        EndStroke();
        return std::move(m_strokes);
    }

private:
    void Shape(OdUInt16 code, int depth)
    {
        const std::vector<OdUInt8>* bytes = m_definitionOf ? m_definitionOf(code) : nullptr;
        if (bytes == nullptr || depth > kShapeMaxNesting)
            return;
        m_penDown = true;
        size_t at = 0;
        while (at < bytes->size())
        {
            const OdUInt8 b = (*bytes)[at];
            if (b == 0)
                return;
            if (b == 14)
            {
                // Vertical text only: shapes are drawn horizontally.
                at = Skip(*bytes, at + 1);
                continue;
            }
            if (!Command(*bytes, at, depth))
                return;
        }
    }

    // Runs the command at at and moves past it; false when its bytes run out.
    bool Command(const std::vector<OdUInt8>& bytes, size_t& at, int depth)
    {
        const auto byteAt = [&](size_t i, OdUInt8& out)
        {
            if (i >= bytes.size())
                return false;
            out = bytes[i];
            return true;
        };
        const auto signedAt = [&](size_t i, double& out)
        {
            OdUInt8 raw = 0;
            if (!byteAt(i, raw))
                return false;
            out = double(static_cast<signed char>(raw));
            return true;
        };
        const OdUInt8 b = bytes[at];
        if ((b >> 4) != 0)
        {
            const auto& d = kShapeDirections[b & 0x0F];
            MoveBy(d[0] * (b >> 4), d[1] * (b >> 4));
            ++at;
            return true;
        }
        OdUInt8 value = 0;
        switch (b)
        {
        case 1:
            m_penDown = true;
            ++at;
            return true;
        case 2:
            m_penDown = false;
            EndStroke();
            ++at;
            return true;
        case 3:
        case 4:
            if (!byteAt(at + 1, value))
                return false;
            if (value != 0)
                m_scale = b == 3 ? m_scale / value : m_scale * value;
            at += 2;
            return true;
        case 5:
            if (m_stack.size() < kShapeStackDepth)
                m_stack.push_back(m_at);
            ++at;
            return true;
        case 6:
            if (!m_stack.empty())
            {
                EndStroke();
                m_at = m_stack.back();
                m_stack.pop_back();
            }
            ++at;
            return true;
        case 7:
        {
            if (!byteAt(at + 1, value))
                return false;
            const bool pen = m_penDown;
            Shape(value, depth + 1);
            m_penDown = pen;
            at += 2;
            return true;
        }
        case 8:
        {
            double dx = 0.0;
            double dy = 0.0;
            if (!signedAt(at + 1, dx) || !signedAt(at + 2, dy))
                return false;
            MoveBy(dx, dy);
            at += 3;
            return true;
        }
        case 9:
            return DisplacementRun(at, false, signedAt);
        case 10:
        {
            OdUInt8 radius = 0;
            OdUInt8 octants = 0;
            if (!byteAt(at + 1, radius) || !byteAt(at + 2, octants))
                return false;
            OctantArc(radius, octants, 0, 0);
            at += 3;
            return true;
        }
        case 11:
        {
            std::array<OdUInt8, 5> args{};
            for (size_t i = 0; i < args.size(); ++i)
                if (!byteAt(at + 1 + i, args[i]))
                    return false;
            OctantArc(args[2] * 256 + args[3], args[4], args[0], args[1]);
            at += 6;
            return true;
        }
        case 12:
        {
            double dx = 0.0;
            double dy = 0.0;
            double bulge = 0.0;
            if (!signedAt(at + 1, dx) || !signedAt(at + 2, dy) || !signedAt(at + 3, bulge))
                return false;
            BulgeArc(dx, dy, bulge);
            at += 4;
            return true;
        }
        case 13:
            return DisplacementRun(at, true, signedAt);
        default:
            // Codes 15 and unknown ones carry no arguments here.
            ++at;
            return true;
        }
    }

    // Runs the displacements after the command byte at at (each with a bulge when
    // withBulge) up to the (0,0) pair that ends them, and moves past it; false when
    // the bytes run out.
    template <class SignedAt> bool DisplacementRun(size_t& at, bool withBulge, SignedAt signedAt)
    {
        for (at += 1;;)
        {
            double dx = 0.0;
            double dy = 0.0;
            if (!signedAt(at, dx) || !signedAt(at + 1, dy))
                return false;
            if (dx == 0.0 && dy == 0.0)
            {
                at += 2;
                return true;
            }
            if (!withBulge)
            {
                MoveBy(dx, dy);
                at += 2;
                continue;
            }
            double bulge = 0.0;
            if (!signedAt(at + 2, bulge))
                return false;
            BulgeArc(dx, dy, bulge);
            at += 3;
        }
    }

    // The index after the command at at.
    static size_t Skip(const std::vector<OdUInt8>& bytes, size_t at)
    {
        if (at >= bytes.size())
            return at;
        const OdUInt8 b = bytes[at];
        if ((b >> 4) != 0)
            return at + 1;
        switch (b)
        {
        case 3:
        case 4:
        case 7:
            return at + 2;
        case 8:
        case 10:
            return at + 3;
        case 11:
            return at + 6;
        case 12:
            return at + 4;
        case 9:
        case 13:
            for (++at; at + 1 < bytes.size(); at += b == 9 ? 2 : 3)
                if (bytes[at] == 0 && bytes[at + 1] == 0)
                    return at + 2;
            return bytes.size();
        default:
            return at + 1;
        }
    }

    void MoveBy(double dx, double dy)
    {
        const OdGePoint2d to(m_at.x + dx * m_scale, m_at.y + dy * m_scale);
        LineTo(to);
    }

    void LineTo(const OdGePoint2d& to)
    {
        if (m_penDown)
        {
            if (m_stroke.empty())
                m_stroke.push_back(m_at);
            m_stroke.push_back(to);
        }
        m_at = to;
    }

    void EndStroke()
    {
        if (m_stroke.size() > 1)
            m_strokes.push_back(std::move(m_stroke));
        m_stroke.clear();
    }

    // octants: bit 7 clockwise, bits 4-6 the start octant, bits 0-2 the octants it spans
    // (0 for all eight); the offsets move the start and end by 1/256 of an octant.
    void OctantArc(double radius, OdUInt8 octants, OdUInt8 startOffset, OdUInt8 endOffset)
    {
        const double r = radius * m_scale;
        const double sign = (octants & 0x80) != 0 ? -1.0 : 1.0;
        const int first = (octants >> 4) & 0x07;
        const int count = (octants & 0x07) == 0 ? 8 : (octants & 0x07);
        const double start = (first + sign * startOffset / 256.0) * kShapeOctant;
        double end = (first + sign * count) * kShapeOctant;
        if (endOffset != 0)
            end = (first + sign * (count - 1) + sign * endOffset / 256.0) * kShapeOctant;
        if (r <= 0.0)
            return;
        const OdGePoint2d center(m_at.x - r * std::cos(start), m_at.y - r * std::sin(start));
        const int steps = std::max(1, int(std::ceil(std::fabs(end - start) / kShapeOctant * kShapeArcSteps)));
        for (int i = 1; i <= steps; ++i)
        {
            const double t = start + (end - start) * i / steps;
            LineTo(OdGePoint2d(center.x + r * std::cos(t), center.y + r * std::sin(t)));
        }
    }

    // bulge: -127 .. 127 for a half circle clockwise .. counter-clockwise.
    void BulgeArc(double dx, double dy, double bulge)
    {
        const OdGePoint2d to(m_at.x + dx * m_scale, m_at.y + dy * m_scale);
        if (!m_penDown)
        {
            m_at = to;
            return;
        }
        Loop2d points{m_at};
        appendBulgeArc(points, m_at, to, bulge / 127.0);
        for (size_t i = 1; i < points.size(); ++i)
            LineTo(points[i]);
        m_at = to;
    }

    const std::function<const std::vector<OdUInt8>*(OdUInt16)>& m_definitionOf;
    std::vector<ShapeStroke> m_strokes;
    ShapeStroke m_stroke;
    OdGePoint2d m_at;
    double m_scale = 1.0;
    bool m_penDown = true;
    std::vector<OdGePoint2d> m_stack;
};
} // namespace

std::vector<ShapeStroke> shapeStrokes(
    OdUInt16 code, const std::function<const std::vector<OdUInt8>*(OdUInt16)>& definitionOf)
{
    return ShapeStrokeReader(definitionOf).Run(code);
}

} // namespace oddbgeo
