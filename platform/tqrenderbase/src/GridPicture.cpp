#include "GridPicture.h"

#include <TqRenderBase/CTqView.h>

#include <Tq/CTqHostAppServices.h>

#include <OdDb/OdDbDatabase.h>
#include <OdRoot/OdResBuf.h>

#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tqrenderbase
{

namespace
{
// GRIDDISPLAY bits.
constexpr int kBeyondLimits = 1;
constexpr int kAdaptive = 2;
// Their defaults, and GRIDMAJOR's, for a drawing without the program's host services.
constexpr int kDefaultGridDisplay = kBeyondLimits | kAdaptive;
constexpr int kDefaultGridMajor = 3;
// More lines than this in one direction are never drawn, whatever the view.
constexpr double kMostLines = 4096.0;
// 2^52: beyond it a double holds no fraction; no grid is drawn that far out.
constexpr double kFarthest = 4503599627370496.0;
// A spacing must span this many steps of a double where the grid lies: its lines then
// keep their places to within a small part of the spacing.
constexpr double kStepsPerSpacing = 64.0;

OdResBufPtr gridSysVar(const OdDbDatabase* database, const wchar_t* name)
{
    try
    {
        return database->getSysVar(OdString(name));
    }
    catch (...)
    {
        return OdResBufPtr();
    }
}

OdGePoint2d gridPoint(const OdDbDatabase* database, const wchar_t* name)
{
    const OdResBufPtr value = gridSysVar(database, name);
    return value.isNull() ? OdGePoint2d() : value->getPoint2d();
}

QColor blend(const QColor& from, const QColor& to, double share)
{
    return QColor(int(from.red() + (to.red() - from.red()) * share),
                  int(from.green() + (to.green() - from.green()) * share),
                  int(from.blue() + (to.blue() - from.blue()) * share));
}

// The device rows of a parallel view: device x and y of a world point.
struct DeviceRows
{
    double row[2][4];
    double X(const OdGePoint3d& p) const
    {
        return row[0][0] * p.x + row[0][1] * p.y + row[0][2] * p.z + row[0][3];
    }
    double Y(const OdGePoint3d& p) const
    {
        return row[1][0] * p.x + row[1][1] * p.y + row[1][2] * p.z + row[1][3];
    }
};
} // namespace

bool GridLook::operator==(const GridLook& other) const
{
    if (!shown || !other.shown)
        return shown == other.shown;
    return origin == other.origin && xAxis == other.xAxis && yAxis == other.yAxis &&
           spacing == other.spacing && base == other.base && major == other.major &&
           beyondLimits == other.beyondLimits && adaptive == other.adaptive &&
           limitsLow == other.limitsLow && limitsHigh == other.limitsHigh;
}

GridLook CurrentGrid(const OdDbDatabase* database, const CTqView* view)
{
    GridLook grid;
    if (database == nullptr || view == nullptr || view->IsPerspective())
        return grid;
    const OdResBufPtr mode = gridSysVar(database, L"GRIDMODE");
    if (mode.isNull() || mode->getInt16() == 0)
        return grid;
    grid.spacing = gridPoint(database, L"GRIDUNIT");
    // A zero grid component follows the snap spacing.
    const OdGePoint2d snap = gridPoint(database, L"SNAPUNIT");
    if (grid.spacing.x == 0)
        grid.spacing.x = snap.x;
    if (grid.spacing.y == 0)
        grid.spacing.y = snap.y;
    grid.spacing.x = std::fabs(grid.spacing.x);
    grid.spacing.y = std::fabs(grid.spacing.y);
    if (!(grid.spacing.x > 0) || !(grid.spacing.y > 0))
        return grid;
    grid.base = gridPoint(database, L"SNAPBASE");

    const bool model = view->GetBlockId() == database->getModelSpaceId();
    grid.origin = model ? database->getUCSORG() : database->getPUCSORG();
    grid.xAxis = model ? database->getUCSXDIR() : database->getPUCSXDIR();
    grid.yAxis = model ? database->getUCSYDIR() : database->getPUCSYDIR();
    if (grid.xAxis.isZeroLength() || grid.yAxis.isZeroLength() ||
        grid.xAxis.crossProduct(grid.yAxis).isZeroLength())
    {
        grid.xAxis = OdGeVector3d::kXAxis;
        grid.yAxis = OdGeVector3d::kYAxis;
    }
    grid.xAxis.normalize();
    grid.yAxis.normalize();
    grid.limitsLow = model ? database->getLIMMIN() : database->getPLIMMIN();
    grid.limitsHigh = model ? database->getLIMMAX() : database->getPLIMMAX();

    int display = kDefaultGridDisplay;
    int major = kDefaultGridMajor;
    if (const auto* host = dynamic_cast<const CTqHostAppServices*>(database->appServices()))
    {
        display = host->getGRIDDISPLAY();
        major = host->getGRIDMAJOR();
    }
    grid.beyondLimits = (display & kBeyondLimits) != 0;
    grid.adaptive = (display & kAdaptive) != 0;
    grid.major = std::max(major, 1);
    grid.shown = true;
    return grid;
}

void PaintGrid(QPainter& painter, const GridLook& grid, const OdGeMatrix3d& worldToDevice,
               int width, int height, const QColor& background, const QColor& foreground)
{
    if (!grid.shown || width <= 0 || height <= 0)
        return;
    const OdGeMatrix3d& m = worldToDevice;
    // A parallel view only: the grid plane maps to the screen by a linear map.
    if (m.entry[3][0] != 0.0 || m.entry[3][1] != 0.0 || m.entry[3][2] != 0.0 ||
        m.entry[3][3] != 1.0)
        return;
    DeviceRows rows;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            rows.row[r][c] = m.entry[r][c];
    // Device position = o + u * a + v * b for the grid point (u, v).
    const double ox = rows.X(grid.origin);
    const double oy = rows.Y(grid.origin);
    const OdGePoint3d unitU = grid.origin + grid.xAxis;
    const OdGePoint3d unitV = grid.origin + grid.yAxis;
    const double ax = rows.X(unitU) - ox;
    const double ay = rows.Y(unitU) - oy;
    const double bx = rows.X(unitV) - ox;
    const double by = rows.Y(unitV) - oy;
    const double determinant = ax * by - ay * bx;
    // Seen edge-on (or nearly) the grid is no help.
    if (std::fabs(determinant) < 1.0e-9 * std::hypot(ax, ay) * std::hypot(bx, by) ||
        determinant == 0.0)
        return;

    // How far apart the lines stand on screen, and the spacing they are drawn at.
    double stepU = grid.spacing.x;
    double stepV = grid.spacing.y;
    auto apart = [&] { return std::min(stepU * std::hypot(ax, ay), stepV * std::hypot(bx, by)); };
    if (apart() < kGridMinimumSpacing && !grid.adaptive)
        return;
    const double thinning = grid.major > 1 ? double(grid.major) : 2.0;
    while (grid.adaptive && apart() < kGridThinnedSpacing)
    {
        stepU *= thinning;
        stepV *= thinning;
        if (!std::isfinite(stepU) || !std::isfinite(stepV))
            return;
    }

    // The grid coordinates the screen's corners show.
    double lowU = 0.0, highU = 0.0, lowV = 0.0, highV = 0.0;
    const double corners[4][2] = {{0.0, 0.0}, {double(width), 0.0}, {0.0, double(height)},
                                  {double(width), double(height)}};
    for (int i = 0; i < 4; ++i)
    {
        const double dx = corners[i][0] - ox;
        const double dy = corners[i][1] - oy;
        const double u = (dx * by - dy * bx) / determinant;
        const double v = (ax * dy - ay * dx) / determinant;
        lowU = i == 0 ? u : std::min(lowU, u);
        highU = i == 0 ? u : std::max(highU, u);
        lowV = i == 0 ? v : std::min(lowV, v);
        highV = i == 0 ? v : std::max(highV, v);
    }
    if (!grid.beyondLimits)
    {
        lowU = std::max(lowU, std::min(grid.limitsLow.x, grid.limitsHigh.x));
        highU = std::min(highU, std::max(grid.limitsLow.x, grid.limitsHigh.x));
        lowV = std::max(lowV, std::min(grid.limitsLow.y, grid.limitsHigh.y));
        highV = std::min(highV, std::max(grid.limitsLow.y, grid.limitsHigh.y));
        if (lowU > highU || lowV > highV)
            return;
    }
    // Far from the origin doubles hold too few digits for the lines: past 2^52 not even
    // halves, and where a spacing is only a few steps of a double the lines run together
    // or jump about. No grid is drawn there.
    const double reach = std::max({std::fabs(grid.origin.x), std::fabs(grid.origin.y),
                                   std::fabs(grid.origin.z)}) +
                         std::max(std::fabs(lowU), std::fabs(highU)) +
                         std::max(std::fabs(lowV), std::fabs(highV));
    if (!(reach <= kFarthest))
        return;
    const double resolution = std::nextafter(reach, HUGE_VAL) - reach;
    if (!(std::min(stepU, stepV) >= kStepsPerSpacing * resolution))
        return;
    const double firstU = std::ceil((lowU - grid.base.x) / stepU);
    const double lastU = std::floor((highU - grid.base.x) / stepU);
    const double firstV = std::ceil((lowV - grid.base.y) / stepV);
    const double lastV = std::floor((highV - grid.base.y) / stepV);
    if (!(lastU - firstU < kMostLines) || !(lastV - firstV < kMostLines) ||
        !(std::max({std::fabs(firstU), std::fabs(lastU), std::fabs(firstV), std::fabs(lastV)}) <=
          kFarthest))
        return;
    // Counted in integers: a double index stops growing once it is large.
    const int linesU = int(lastU - firstU) + 1;
    const int linesV = int(lastV - firstV) + 1;

    const QPointF o(ox, oy);
    const QPointF a(ax, ay);
    const QPointF b(bx, by);
    auto at = [&](double u, double v) { return o + a * u + b * v; };
    // A line is a major one every GRIDMAJOR lines from the base.
    auto isMajor = [&](double index)
    { return grid.major > 1 && std::fmod(std::fabs(index), double(grid.major)) == 0.0; };
    std::vector<QLineF> minor;
    std::vector<QLineF> major;
    for (int line = 0; line < linesU; ++line)
    {
        const double i = firstU + line;
        const double u = grid.base.x + i * stepU;
        (isMajor(i) ? major : minor).emplace_back(at(u, lowV), at(u, highV));
    }
    for (int line = 0; line < linesV; ++line)
    {
        const double j = firstV + line;
        const double v = grid.base.y + j * stepV;
        (isMajor(j) ? major : minor).emplace_back(at(lowU, v), at(highU, v));
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(blend(background, foreground, 0.2));
    pen.setWidth(0);
    painter.setPen(pen);
    painter.drawLines(minor.data(), int(minor.size()));
    pen.setColor(blend(background, foreground, 0.38));
    painter.setPen(pen);
    painter.drawLines(major.data(), int(major.size()));
    painter.restore();
}

} // namespace tqrenderbase
