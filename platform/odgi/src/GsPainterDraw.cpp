#include "GsPainterDraw.h"

#include <OdGi/OdGsQtDevice.h>

#include "GsDashPattern.h"
#include "GsGradientBrush.h"
#include "SyntheticText.h"

#include <OdGe/OdGeClipSegment.h>
#include <OdGe/OdGeEllipArc3d.h>
#include <OdGi/OdGiDrawable.h>
#include <OdGi/OdGiEllipticGeometry.h>
#include <OdGi/OdGiRasterImage.h>
#include <OdGi/OdGiTextStyle.h>

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPaintDevice>
#include <QPolygonF>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>

namespace
{
constexpr double kPainterDrawPi = 3.141592653589793;
constexpr double kPainterDrawTwoPi = 2.0 * kPainterDrawPi;
constexpr int kSegmentsPerTurn = 64;
// Fewest chords a whole turn is drawn with, however small on screen.
constexpr int kMinSegmentsPerTurn = 8;
constexpr double kPainterDrawMmPerInch = 25.4;
// Resolution of a paint device that reports none.
constexpr double kPainterDrawDefaultDpi = 96.0;
// How far past the device edges infinite lines reach, in device units.
constexpr double kMargin = 2.0;
} // namespace

class GsPainterGeometry : public odgi::EllipticWorldGeometry<GsPainterGeometry>
{
public:
    GsPainterGeometry(GsPainterDraw& draw, QPainter& painter, const OdGeMatrix3d& worldToDevice)
        : EllipticWorldGeometry(worldToDevice), m_draw(draw), m_painter(painter)
    {
    }

    QPointF toDevice(const OdGePoint3d& p) const
    {
        const OdGePoint3d d = m_transforms.back() * p;
        return QPointF(d.x, d.y);
    }

    // Device pixels per drawing unit of the current model transform.
    double pixelsPerUnit() const
    {
        const OdGeMatrix3d& m = m_transforms.back();
        const OdGeVector3d x = m * OdGeVector3d::kXAxis;
        const OdGeVector3d y = m * OdGeVector3d::kYAxis;
        return std::sqrt(std::fabs(x.x * y.y - x.y * y.x));
    }

    void strokePoints(const QPolygonF& points)
    {
        m_painter.setPen(m_draw.currentPen(pixelsPerUnit()));
        if (points.size() == 1)
            m_painter.drawPoint(points.front());
        else if (points.size() > 1)
            m_painter.drawPolyline(points);
    }

    void elliptic(const OdGePoint3d& center, const OdGeVector3d& u, const OdGeVector3d& v,
                  double start, double sweep)
    {
        // Without perspective the curve maps as a whole: its centre and axes once, and as
        // many chords as keep it within about a quarter pixel (a zoomed-out drawing of
        // many small circles needs few; at most the full count a turn).
        const OdGeMatrix3d& m = m_transforms.back();
        const bool affine = m.entry[3][0] == 0.0 && m.entry[3][1] == 0.0 &&
                            m.entry[3][2] == 0.0 && m.entry[3][3] == 1.0;
        const OdGePoint3d c = m * center;
        const OdGeVector3d du = m * u;
        const OdGeVector3d dv = m * v;
        const double radius = std::max(std::hypot(du.x, du.y), std::hypot(dv.x, dv.y));
        const double perTurn =
            affine ? std::clamp(std::ceil(kPainterDrawPi * std::sqrt(2.0 * radius)),
                                double(kMinSegmentsPerTurn), double(kSegmentsPerTurn))
                   : double(kSegmentsPerTurn);
        const int count = std::max(2, int(std::ceil(std::fabs(sweep) / kPainterDrawTwoPi * perTurn)));
        QPolygonF points;
        points.reserve(count + 1);
        // The chords' ends turn by one step each: one sine and cosine for the step
        // instead of one per point; the last end is taken exactly.
        const double stepCos = std::cos(sweep / count);
        const double stepSin = std::sin(sweep / count);
        double cosT = std::cos(start);
        double sinT = std::sin(start);
        for (int i = 0; i <= count; ++i)
        {
            if (i == count)
            {
                cosT = std::cos(start + sweep);
                sinT = std::sin(start + sweep);
            }
            points << (affine ? QPointF(c.x + du.x * cosT + dv.x * sinT, c.y + du.y * cosT + dv.y * sinT)
                              : toDevice(center + u * cosT + v * sinT));
            const double turnedCos = cosT * stepCos - sinT * stepSin;
            sinT = sinT * stepCos + cosT * stepSin;
            cosT = turnedCos;
        }
        strokePoints(points);
    }

    void polyline(OdInt32 numVertices, const OdGePoint3d* vertexList, const OdGeVector3d*,
                  OdGsMarker) override
    {
        QPolygonF points;
        for (OdInt32 i = 0; i < numVertices; ++i)
            points << toDevice(vertexList[i]);
        strokePoints(points);
    }

    void polygon(OdInt32 numVertices, const OdGePoint3d* vertexList) override
    {
        QPolygonF points;
        for (OdInt32 i = 0; i < numVertices; ++i)
            points << toDevice(vertexList[i]);
        QPainterPath path;
        path.addPolygon(points);
        path.closeSubpath();
        fillAndOutline(path);
    }

    void polypolygon(OdUInt32 numLoops, const OdInt32* numVertices,
                     const OdGePoint3d* vertexList) override
    {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        for (OdUInt32 i = 0; i < numLoops; ++i)
        {
            QPolygonF points;
            for (OdInt32 k = 0; k < numVertices[i]; ++k)
                points << toDevice(vertexList[k]);
            vertexList += std::max<OdInt32>(numVertices[i], 0);
            path.addPolygon(points);
            path.closeSubpath();
        }
        fillAndOutline(path);
    }

    // Filled areas are filled without a pen (the outline would carry the line type),
    // then outlined, so that areas thinner than a pixel still show.
    void fillAndOutline(const QPainterPath& path)
    {
        const QPen pen = m_draw.currentPen(pixelsPerUnit());
        const OdGiSubEntityTraits& traits = m_draw.subEntityTraits();
        if (traits.fillType() == kOdGiFillAlways && traits.gradientFill() != nullptr)
        {
            // A gradient is its own edge: no outline in the entity's colour.
            const OdGiGradientFill& fill = *traits.gradientFill();
            const OdGePoint3d origin = OdGePoint3d::kOrigin;
            const QPointF direction =
                toDevice(origin + OdGeVector3d(std::cos(fill.angle), std::sin(fill.angle), 0.0)) -
                toDevice(origin);
            m_painter.setPen(Qt::NoPen);
            m_painter.setBrush(odgi::gradientBrush(fill, path.boundingRect(), direction));
            m_painter.drawPath(path);
            m_painter.setBrush(Qt::NoBrush);
            return;
        }
        if (traits.fillType() == kOdGiFillAlways)
        {
            m_painter.setPen(Qt::NoPen);
            m_painter.setBrush(pen.color());
            m_painter.drawPath(path);
        }
        m_painter.setBrush(Qt::NoBrush);
        m_painter.setPen(pen);
        m_painter.drawPath(path);
    }

    // The string laid out in the font (the style's typeface, else a sans font),
    // mapped so that its advance and ascent fill the synthetic box (baseline start,
    // baseline end, top start).
    void drawText(const OdGePoint3d& position, const OdGeVector3d& normal,
                  const OdGeVector3d& direction, const odgi::SyntheticTextBox& box,
                  const OdChar* msg, int length, const OdGiTextStyle* pTextStyle)
    {
        OdGePoint3d corners[4];
        if (!odgi::syntheticTextCorners(position, normal, direction, box, corners))
            return;
        {
            const QPointF device[4] = {toDevice(corners[0]), toDevice(corners[1]),
                                       toDevice(corners[2]), toDevice(corners[3])};
            if (odgi::fillUnreadableText(m_painter, device, m_draw.currentPen().color()))
                return;
        }
        // The font only for text that is laid out: most text of a large drawing is
        // filled boxes.
        QFont font(QStringLiteral("Sans Serif"));
        if (pTextStyle != nullptr && pTextStyle->isTtfFont())
        {
            OdString typeface;
            bool bold = false;
            bool italic = false;
            int charset = 0;
            int pitchAndFamily = 0;
            pTextStyle->font(typeface, bold, italic, charset, pitchAndFamily);
            font.setFamily(QString::fromWCharArray(typeface.c_str(), typeface.getLength()));
            font.setBold(bold);
            font.setItalic(italic);
        }
        const QString text = QString::fromWCharArray(msg, length);
        font.setPixelSize(100);
        // Laid out once, for its advance and for painting: measuring and then drawing
        // the string would shape it twice.
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        if (!line.isValid())
            return;
        const double advance = line.horizontalAdvance();
        // The height is the style's font's ascent: a character drawn from a fallback font
        // (CJK in a Latin face) may raise the line's ascent, which would shrink the
        // whole string.
        const double ascent = QFontMetricsF(font).ascent();
        if (advance <= 0.0 || ascent <= 0.0)
            return;
        const QPointF p0 = toDevice(corners[0]);
        const QPointF p1 = toDevice(corners[1]);
        const QPointF p3 = toDevice(corners[3]);
        const QTransform map((p1.x() - p0.x()) / advance, (p1.y() - p0.y()) / advance,
                             -(p3.x() - p0.x()) / ascent, -(p3.y() - p0.y()) / ascent, p0.x(),
                             p0.y());
        m_painter.save();
        m_painter.setTransform(map, true);
        m_painter.setPen(m_draw.currentPen().color());
        // The line's top is drawn at the point given: the baseline goes to the origin.
        layout.draw(&m_painter, QPointF(0.0, -line.ascent()));
        m_painter.restore();
    }

    void farLine(const OdGePoint3d& from, const OdGePoint3d& through, bool bothWays)
    {
        const QPointF a = toDevice(from);
        const QPointF d = toDevice(through) - a;
        if (std::hypot(d.x(), d.y()) == 0.0 || m_painter.device() == nullptr)
            return;
        const QRectF device(-kMargin, -kMargin, m_painter.device()->width() + 2.0 * kMargin,
                            m_painter.device()->height() + 2.0 * kMargin);
        double t0 = bothWays ? -std::numeric_limits<double>::infinity() : 0.0;
        double t1 = std::numeric_limits<double>::infinity();
        if (!odgeClipSegment(OdGePoint2d(a.x(), a.y()), OdGeVector2d(d.x(), d.y()),
                             OdGePoint2d(device.left(), device.top()),
                             OdGePoint2d(device.right(), device.bottom()), t0, t1))
            return;
        strokePoints(QPolygonF() << a + d * t0 << a + d * t1);
    }

    void xline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint) override
    {
        farLine(firstPoint, secondPoint, true);
    }

    void ray(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) override
    {
        farLine(basePoint, throughPoint, false);
    }

    void image(const OdGiRasterImage* pImage, const OdGePoint3d& origin, const OdGeVector3d& u,
               const OdGeVector3d& v) override
    {
        if (pImage == nullptr || pImage->image().isNull())
            return;
        const QImage& img = pImage->image();
        const QPointF o = toDevice(origin);
        const QPointF pu = toDevice(origin + u) - o;
        const QPointF pv = toDevice(origin + v) - o;
        // Image rows run from the top: its row 0 lies at origin + v.
        const QTransform map(pu.x() / img.width(), pu.y() / img.width(), -pv.x() / img.height(),
                             -pv.y() / img.height(), o.x() + pv.x(), o.y() + pv.y());
        m_painter.save();
        m_painter.setTransform(map, true);
        m_painter.drawImage(QPointF(0.0, 0.0), img);
        m_painter.restore();
    }

    // Model to world: the bottom transform is the world-to-device one.
    OdGeMatrix3d getModelToWorldTransform() const override
    {
        return m_transforms.front().inverse() * m_transforms.back();
    }

    void draw(const OdGiDrawable* pDrawable) override
    {
        if (pDrawable == nullptr)
            return;
        pDrawable->subSetAttributes(&m_draw.subEntityTraits());
        pDrawable->subWorldDraw(&m_draw);
    }

private:
    GsPainterDraw& m_draw;
    QPainter& m_painter;
    // Model to device; the bottom entry is world to device.
};

GsPainterDraw::GsPainterDraw(QPainter& painter, const OdGeMatrix3d& worldToDevice,
                             const ODCOLORREF* palette, ODCOLORREF foreground)
    : m_pGeometry(
          std::make_unique<OdStaticRxObject<GsPainterGeometry>>(*this, painter, worldToDevice)),
      m_palette(palette), m_foreground(foreground), m_painter(painter)
{
}

GsPainterDraw::~GsPainterDraw() = default;

OdGiGeometry* GsPainterDraw::rawGeometry() const
{
    return m_pGeometry.get();
}

OdGiWorldGeometry& GsPainterDraw::geometry() const
{
    return *m_pGeometry;
}

// Shaping glyphs a pixel or two high costs more than the rest of a drawing and shows
// nothing legible.
bool odgi::fillUnreadableText(QPainter& painter, const QPointF corners[4], const QColor& colour)
{
    if (std::hypot(corners[3].x() - corners[0].x(), corners[3].y() - corners[0].y()) >=
        odgi::kUnreadableTextPixels)
        return false;
    QPolygonF outline;
    outline.reserve(4);
    for (int i = 0; i < 4; ++i)
        outline << corners[i];
    painter.setPen(colour);
    painter.setBrush(colour);
    painter.drawPolygon(outline);
    painter.setBrush(Qt::NoBrush);
    return true;
}

void GsPainterDraw::drawDrawable(const OdGiDrawable* pDrawable, bool highlighted)
{
    if (pDrawable == nullptr)
        return;
    m_highlighted = highlighted;
    m_traits.resetTraits();
    pDrawable->subSetAttributes(&m_traits);
    pDrawable->subWorldDraw(this);
}

void GsPainterDraw::setLineWeights(bool shown, int defaultWeight, double scale)
{
    m_showLineWeights = shown;
    m_defaultLineWeight = defaultWeight;
    m_lineWeightScale = scale;
}

// The pen width in pixels of the current line weight; 0 (a one-pixel line) when
// weights are not shown or the weight is a pixel or less.
double GsPainterDraw::lineWeightPixels() const
{
    if (!m_showLineWeights)
        return 0.0;
    const int weight = m_traits.lineWeight() < 0 ? m_defaultLineWeight : m_traits.lineWeight();
    const QPaintDevice* device = m_painter.device();
    const double dpi = device != nullptr && device->logicalDpiX() > 0 ? device->logicalDpiX()
                                                                       : kPainterDrawDefaultDpi;
    const double pixels = weight / 100.0 / kPainterDrawMmPerInch * dpi * m_lineWeightScale;
    return pixels > 1.0 ? pixels : 0.0;
}

// By-layer and by-block colours (0, 256) are drawn in the foreground colour.
QPen GsPainterDraw::currentPen(double pixelsPerUnit) const
{
    ODCOLORREF c = m_foreground;
    if (m_traits.hasTrueColor())
    {
        const OdUInt32 rgb = m_traits.trueColor();
        c = ODRGB(OdUInt8(rgb >> 16), OdUInt8(rgb >> 8), OdUInt8(rgb));
    }
    else if (m_palette != nullptr && m_traits.color() >= 1 && m_traits.color() <= 255)
        c = m_palette[m_traits.color()];
    QPen pen(QColor(ODGETRED(c), ODGETGREEN(c), ODGETBLUE(c)));
    const double width = lineWeightPixels();
    pen.setWidthF(width);
    if (width > 0.0)
    {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    if (m_highlighted)
    {
        pen.setStyle(Qt::DashLine);
        return pen;
    }
    odgi::PixelDashes dashes = odgi::pixelDashes(m_traits.lineTypeDashes(), pixelsPerUnit);
    if (!dashes.pattern.isEmpty())
    {
        // Qt measures dashes in pen widths.
        const double unit = std::max(width, 1.0);
        for (qreal& length : dashes.pattern)
            length /= unit;
        pen.setDashPattern(dashes.pattern);
        pen.setDashOffset(dashes.offset / unit);
        // Round ends would close the gaps of a wide dashed line.
        pen.setCapStyle(Qt::FlatCap);
    }
    return pen;
}
