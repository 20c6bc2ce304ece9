/*
 * Replaces one entity by simpler ones that R12 DXF can hold, appended to the caller's list.
 * dxfLegacyForm picks a branch by class or type name and hands the work to a LegacyWriter, which
 * copies the same head groups into each entity it adds. Curves are sampled into points and go out
 * as polylines, leaders become lines with an arrow, and multi-line text is laid out and split into
 * single texts. A viewport is rebuilt group by group, with its view in extended data. The order of
 * the writer calls is the order of the entities in the list.
 */
#include "DxfLegacyForms.h"

#include "DxfViewportXData.h"
#include "GeoEntityUtil.h"
#include "MTextLayout.h"

#include <OdDb/OdDbCurve.h>
#include <OdDb/OdDbEllipse.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbLeader.h>
#include <OdDb/OdDbMText.h>
#include <OdDb/OdDbSpline.h>

#include <algorithm>
#include <cmath>

using namespace oddbgeo;

namespace
{

// Types the writer below produces (POLYLINE, VERTEX, SEQEND, SOLID, TEXT, INSERT, VIEWPORT) are in
// this list too, so a form holds no type that dxfLegacyHasType denies.
const OdChar* const kLegacyTypes[] = {
    L"LINE",  L"POINT",  L"CIRCLE", L"ARC",    L"TRACE",  L"SOLID",     L"TEXT",
    L"SHAPE", L"INSERT", L"ATTDEF", L"ATTRIB", L"POLYLINE", L"VERTEX", L"SEQEND",
    L"3DFACE", L"VIEWPORT", L"DIMENSION", L"BLOCK", L"ENDBLK",
};

// Points along a curve: enough that the polyline keeps to the curve at drawing scale.
constexpr int kSplineSamplesPerControlPoint = 8;
// A floor for short splines: 3 control points would give 24 samples and are raised to 32, while 10
// give 80.
constexpr int kCurveSamplesLeast = 32;
// One sample for each 5 degrees of parameter.
constexpr int kEllipseSamplesPerTurn = 72;

// The groups of the entity head that the oldest format has: line type, layer,
// colour, paper space.
OdDbDxfItems legacyHead(const OdDbEntity* pEntity)
{
    OdDbDxfItems head;
    // Starts true so that groups ahead of the first subclass marker count; an entity without
    // markers is scanned in full.
    bool entitySection = true;
    for (const OdDbDxfItem& item : pEntity->items())
    {
        if (item.code() == 100)
        {
            // Judged anew at each marker, so that the same codes under another subclass are not
            // taken for head groups.
            entitySection = item.text() == L"AcDbEntity";
            continue;
        }
        if (!entitySection)
            continue;
        const int code = item.code();
        if (code == 6 || code == 8 || code == 62 || code == 67)
            head.push_back(item);
    }
    return head;
}

// Built as an aggregate, so head and out are given in the order they are declared. The list
// belongs to the caller and has to outlive the writer.
struct LegacyWriter
{
    OdDbDxfItems head;
    std::vector<DxfLegacyEntity>& out;

    // The reference points into the vector and holds only until the next add, which may move the
    // elements: finish one entity before adding the following one. The head is copied, so groups
    // pushed later stay with their own entity.
    DxfLegacyEntity& add(const OdChar* type)
    {
        out.push_back(DxfLegacyEntity{OdString(type), head});
        return out.back();
    }

    void polyline3d(const std::vector<OdGePoint3d>& points, bool closed)
    {
        // A single point makes no line, and then not even the SEQEND is written.
        if (points.size() < 2)
            return;
        DxfLegacyEntity& line = add(L"POLYLINE");
        // 66 announces that vertices follow. The zero point after it is a dummy the format
        // expects, as the places are in the vertices.
        line.items.push_back(OdDbDxfItem(66, 1));
        line.items.push_back(OdDbDxfItem(10, 0.0, 0.0, 0.0));
        // 8 marks a 3D polyline and 1 a closed one, so a closed curve gets 9 and an open one 8.
        line.items.push_back(OdDbDxfItem(70, 8 | (closed ? 1 : 0)));
        for (const OdGePoint3d& p : points)
        {
            DxfLegacyEntity& vertex = add(L"VERTEX");
            vertex.items.push_back(OdDbDxfItem(10, p.x, p.y, p.z));
            // 32 marks a vertex of a 3D polyline and has to agree with the 8 in the header.
            vertex.items.push_back(OdDbDxfItem(70, 32));
        }
        // Ends the vertex list announced by 66; without it a reader would take what follows as
        // part of the polyline.
        add(L"SEQEND");
    }

    // A text on one line at a world point, written in the plane of normal.
    void text(const OdString& value, const OdGePoint3d& at, const OdGeVector3d& direction,
              const OdGeVector3d& normal, double height, double widthFactor, const OdString& style)
    {
        // Written as a negation so that a NaN height is refused along with zero and negative ones.
        if (value.isEmpty() || !(height > 0.0))
            return;
        const OdGeVector3d n = safeNormal(normal);
        // TEXT keeps its insertion point in the coordinates of its own plane, so the point is
        // converted with the same normal that goes out as 210.
        const OdGePoint3d ocs = wcsToOcs(n, at);
        const OdGeVector3d x = ocsXAxis(n);
        const OdGeVector3d y = n.crossProduct(x);
        // The angle from the plane's x axis towards its y axis. With axes (1, 0, 0) and (0, 1, 0),
        // a direction of (0, 1, 0) gives atan2(1, 0), written as 90 degrees. A part of direction
        // along the normal drops out of both products.
        const double rotation = std::atan2(direction.dotProduct(y), direction.dotProduct(x));
        DxfLegacyEntity& text = add(L"TEXT");
        text.items.push_back(OdDbDxfItem(10, ocs.x, ocs.y, ocs.z));
        text.items.push_back(OdDbDxfItem(40, height));
        text.items.push_back(OdDbDxfItem(1, value));
        // From here on, groups are left out when their value is what a reader assumes anyway.
        if (rotation != 0.0)
            text.items.push_back(OdDbDxfItem(50, normalizedAngle(rotation) * 180.0 / kPi));
        if (widthFactor > 0.0 && widthFactor != 1.0)
            text.items.push_back(OdDbDxfItem(41, widthFactor));
        if (!style.isEmpty())
            text.items.push_back(OdDbDxfItem(7, style));
        if (!n.isEqualTo(OdGeVector3d::kZAxis))
            text.items.push_back(OdDbDxfItem(210, n.x, n.y, n.z));
    }

    // Multi-line text laid out as it is drawn: each span of a line a text of its own.
    void mtext(const OdString& contents, const OdGePoint3d& origin, const OdGeVector3d& direction,
               const OdGeVector3d& normal, double height, double width, int attachment,
               double spacing, const OdString& style)
    {
        const OdGeVector3d n = safeNormal(normal);
        // Takes out the part along the normal so that the line of text lies in the plane. A
        // direction parallel to the normal leaves a zero vector, which cannot be normalised; the
        // plane's own x axis then stands in.
        OdGeVector3d x = direction - n * direction.dotProduct(n);
        x = x.isZeroLength() ? ocsXAxis(n) : x.normal();
        const OdGeVector3d y = n.crossProduct(x).normal();
        const std::vector<MTextParagraph> paragraphs =
            parseMText(std::wstring(contents.c_str(), size_t(contents.getLength())), height);
        for (const MTextSpan& span : layoutMText(paragraphs, height, width, attachment, spacing))
        {
            // Without a run there is no format to take height and width factor from.
            if (span.run == nullptr)
                continue;
            std::wstring words = span.text;
            // A stacked run is written from its two parts with a slash, so 1 over 2 becomes 1/2 on
            // one line.
            if (span.run->stacked)
                words = span.run->top + std::wstring(1, L'/') + span.run->bottom;
            // Span offsets run along the text's own axes: x 3 and baseline -2 in an unrotated text
            // at (10, 10) give (13, 8).
            const OdGePoint3d at = origin + x * span.x + y * span.baseline;
            // Height and width factor are taken per run, since formatting inside the text can
            // change them, while the style is one for all spans.
            text(OdString(words.c_str(), int(words.size())), at, x, n, span.run->format.height,
                 span.run->format.widthFactor, style);
        }
    }

    // A closed filled arrow whose tip is at tip, pointing away from from.
    void arrow(const OdGePoint3d& tip, const OdGePoint3d& from, double size)
    {
        OdGeVector3d along = tip - from;
        if (along.isZeroLength() || !(size > 0.0))
            return;
        along = along.normal();
        // The width of the arrow lies in the world XY plane. A line parallel to z has no side
        // direction there and gets no arrow.
        const OdGeVector3d side = OdGeVector3d::kZAxis.crossProduct(along);
        if (side.isZeroLength())
            return;
        const OdGePoint3d back = tip - along * size;
        // The half width is a sixth of the length: size 6 puts the base 6 behind the tip, with a
        // corner 1 to either side.
        const OdGeVector3d half = side.normal() * (size / 6.0);
        DxfLegacyEntity& solid = add(L"SOLID");
        // SOLID takes four corners; giving the tip twice makes it a triangle.
        solid.items.push_back(OdDbDxfItem(10, tip.x, tip.y, tip.z));
        solid.items.push_back(OdDbDxfItem(11, tip.x, tip.y, tip.z));
        const OdGePoint3d left = back + half;
        const OdGePoint3d right = back - half;
        solid.items.push_back(OdDbDxfItem(12, left.x, left.y, left.z));
        solid.items.push_back(OdDbDxfItem(13, right.x, right.y, right.z));
    }
};

// Points along the curve from its start to its end parameter.
bool curvePoints(const OdDbCurve* pCurve, int samples, std::vector<OdGePoint3d>& points,
                 bool& closed)
{
    double start = 0.0;
    double end = 0.0;
    // Refuses ends that are not finite and an empty range before any point is stored.
    if (pCurve->getStartParam(start) != eOk || pCurve->getEndParam(end) != eOk ||
        !std::isfinite(start) || !std::isfinite(end) || !(end > start))
        return false;
    closed = pCurve->isClosed();
    // A closed polyline returns to its first point by itself.
    const int last = closed ? samples - 1 : samples;
    // samples counts intervals, not points. From 0 to 10 with 5 samples, an open curve is read at
    // 0, 2, 4, 6, 8 and 10, a closed one only up to 8.
    for (int i = 0; i <= last; ++i)
    {
        OdGePoint3d p;
        // points may already hold some samples at this stage, so the callers use them only after
        // true.
        if (pCurve->getPointAtParam(start + (end - start) * i / samples, p) != eOk)
            return false;
        points.push_back(p);
    }
    return points.size() >= 2;
}

OdString fieldText(const OdDbEntity* pEntity, const OdChar* marker, int code)
{
    // An absent group gives an empty string, which the callers treat as not set: text then writes
    // no style, and a table no insert.
    const OdDbDxfItem* item = pEntity->findField(marker, code);
    return item ? item->text() : OdString();
}

// A multileader, a kind this library knows only by its groups: its context data holds
// the text and, leader by leader, the lines with their last point and dogleg.
void multileader(const OdDbEntity* pEntity, LegacyWriter& writer)
{
    // The last point and the dogleg are shared by the lines of a leader. hasLast tells a missing
    // point from one at the origin.
    struct Leader
    {
        bool hasLast = false;
        OdGePoint3d last;
        OdGeVector3d dogleg;
        double doglegLength = 0.0;
        std::vector<std::vector<OdGePoint3d>> lines;
    };
    std::vector<Leader> leaders;
    OdString contents;
    bool hasText = true;
    OdGePoint3d textAt;
    OdGeVector3d textDirection = OdGeVector3d::kXAxis;
    OdGeVector3d textNormal = OdGeVector3d::kZAxis;
    double textHeight = 0.0;
    double arrowSize = 0.0;
    // The level decides what a code means: 10 is the leader's last point at level 2 but a line
    // vertex at 3, and 11 is the text normal at 1 but the dogleg at 2. Level 2 is entered only
    // with a leader in the list and level 3 only with a line in that leader, which is what makes
    // the calls of back() below valid.
    int depth = 0; // 1 context, 2 leader, 3 leader line
    for (const OdDbDxfItem& item : pEntity->items())
    {
        const int code = item.code();
        const OdString& value = item.text();
        // Opening and closing marks are tested ahead of values because 304 serves for both: with
        // LEADER_LINE{ it opens a line, otherwise it is the text contents at level 1. A closing
        // mark changes the level only where it belongs.
        if (code == 300 && value == L"CONTEXT_DATA{")
            depth = 1;
        else if (code == 302 && value == L"LEADER{")
        {
            depth = 2;
            leaders.emplace_back();
        }
        else if (code == 304 && value == L"LEADER_LINE{" && !leaders.empty())
        {
            depth = 3;
            leaders.back().lines.emplace_back();
        }
        else if (code == 305 && depth == 3)
            depth = 2;
        else if (code == 303 && depth == 2)
            depth = 1;
        else if (code == 301 && depth == 1)
            depth = 0;
        else if (depth == 1)
        {
            if (code == 304)
                contents = value;
            else if (code == 290)
                hasText = item.integer() != 0;
            else if (code == 12)
                textAt = item.point();
            else if (code == 13)
                textDirection = item.vector();
            else if (code == 11)
                textNormal = item.vector();
            else if (code == 41)
                textHeight = item.real();
            else if (code == 140)
                arrowSize = item.real();
        }
        else if (depth == 2)
        {
            Leader& leader = leaders.back();
            if (code == 10)
            {
                leader.hasLast = true;
                leader.last = item.point();
            }
            else if (code == 11)
                leader.dogleg = item.vector();
            else if (code == 40)
                leader.doglegLength = item.real();
        }
        else if (depth == 3 && code == 10)
            leaders.back().lines.back().push_back(item.point());
    }
    for (const Leader& leader : leaders)
        for (std::vector<OdGePoint3d> line : leader.lines)
        {
            // line is a copy, so the shared end can be appended to each line. With last point (10,
            // 5), dogleg (1, 0) and length 2, it ends in (10, 5) and (12, 5).
            if (leader.hasLast)
            {
                line.push_back(leader.last);
                if (!leader.dogleg.isZeroLength() && leader.doglegLength > 0.0)
                    line.push_back(leader.last + leader.dogleg.normal() * leader.doglegLength);
            }
            writer.polyline3d(line, false);
            // The tip is the first point. The second may be the last point appended above, so the
            // arrow has to come after that step. With neither an arrow size nor a text height,
            // arrow gets 0 and writes nothing.
            if (line.size() >= 2)
                writer.arrow(line[0], line[1], arrowSize > 0.0 ? arrowSize : textHeight);
        }
    // A height that is not positive is replaced by 1, as text drops anything without a positive
    // height. Attachment 1 is top left, and the empty style keeps group 7 out.
    if (hasText && !contents.isEmpty())
        writer.mtext(contents, textAt, textDirection, textNormal,
                     textHeight > 0.0 ? textHeight : 1.0, 0.0, 1, 1.0, OdString());
}

// A paper-space viewport as the oldest format gives it: its frame, and its view in
// the application data "ACAD" under "MVIEW", in the order the format fixes.
void legacyViewport(const OdDbEntity* pEntity, LegacyWriter& writer)
{
    const OdChar* const marker = L"AcDbViewport";
    // These three lambdas check the kind as well as the code, so a group stored as another kind
    // yields the fallback instead of being read as the wrong type.
    const auto real = [pEntity, marker](int code, double fallback)
    {
        const OdDbDxfItem* item = pEntity->findField(marker, code);
        return item != nullptr && item->kind() == OdDbDxfItem::kReal ? item->real() : fallback;
    };
    const auto point = [pEntity, marker](int code, const OdGePoint3d& fallback)
    {
        const OdDbDxfItem* item = pEntity->findField(marker, code);
        return item != nullptr && item->kind() == OdDbDxfItem::kPoint ? item->point() : fallback;
    };
    const auto integer = [pEntity, marker](int code, OdInt64 fallback)
    {
        const OdDbDxfItem* item = pEntity->findField(marker, code);
        return item != nullptr && item->kind() == OdDbDxfItem::kInteger ? item->integer()
                                                                        : fallback;
    };
    // This reference stays valid to the end, as nothing more is added to the list here.
    DxfLegacyEntity& viewport = writer.add(L"VIEWPORT");
    // A viewport is on paper, also when the flag stands among its own groups (as an R12
    // file read gives it) or nowhere: without it other readers put it in model space.
    if (std::none_of(viewport.items.begin(), viewport.items.end(),
                     [](const OdDbDxfItem& item) { return item.code() == 67; }))
        viewport.items.push_back(OdDbDxfItem(67, OdInt64(1)));
    const OdGePoint3d center = point(10, OdGePoint3d());
    viewport.items.push_back(OdDbDxfItem(10, center.x, center.y, center.z));
    viewport.items.push_back(OdDbDxfItem(40, real(40, 0.0)));
    viewport.items.push_back(OdDbDxfItem(41, real(41, 0.0)));
    viewport.items.push_back(OdDbDxfItem(68, integer(68, 1)));
    viewport.items.push_back(OdDbDxfItem(69, integer(69, 2)));
    const OdGePoint3d target = point(17, OdGePoint3d());
    const OdGePoint3d direction = point(16, OdGePoint3d(0.0, 0.0, 1.0));
    const OdGePoint3d viewCenter = point(12, OdGePoint3d());
    const OdGePoint3d snapBase = point(13, OdGePoint3d());
    const OdGePoint3d snapSpacing = point(14, OdGePoint3d(10.0, 10.0, 0.0));
    const OdGePoint3d gridSpacing = point(15, OdGePoint3d(10.0, 10.0, 0.0));
    // One read from an R12 or R13 file keeps its own data, with the view it has now;
    // data cut short of the view is made anew.
    const OdDbDxfItem view[] = {
        OdDbDxfItem(1010, target.x, target.y, target.z),
        OdDbDxfItem(1010, direction.x, direction.y, direction.z),
        OdDbDxfItem(1040, real(51, 0.0)), OdDbDxfItem(1040, real(45, 1.0)),
        OdDbDxfItem(1040, viewCenter.x), OdDbDxfItem(1040, viewCenter.y),
        OdDbDxfItem(1040, real(42, 50.0)), OdDbDxfItem(1040, real(43, 0.0)),
        OdDbDxfItem(1040, real(44, 0.0))};
    const OdDbDxfItems& own = pEntity->xDataItems();
    // The view is taken to begin one item after start.
    const size_t start = dxfMviewStart(own);
    const auto viewInPlace = [&]
    {
        // Compares only codes, in order and within bounds; the values may differ, as they are
        // about to be replaced.
        for (size_t i = 0; i < std::size(view); ++i)
            if (start + 1 + i >= own.size() || own[start + 1 + i].code() != view[i].code())
                return false;
        return true;
    };
    // The test for size_t(-1) has to come first: start + 1 would wrap to 0 and the view would be
    // sought at the front of the data.
    if (start != size_t(-1) && viewInPlace())
    {
        // Changes a copy, so the entity stays as it is. Items before and after the view go out
        // unchanged.
        OdDbDxfItems data = own;
        for (size_t i = 0; i < std::size(view); ++i)
            data.set(start + 1 + i, view[i]);
        for (const OdDbDxfItem& item : data)
            viewport.items.push_back(item);
        return;
    }
    const OdInt64 flags = integer(90, 0);
    // Turns one bit of group 90 into the 0 or 1 of a 1070 item: with flags 0x8200, the bits 0x200
    // and 0x8000 give 1 and 0x800 gives 0.
    const auto flag = [flags](OdInt64 bit) { return OdInt64((flags & bit) != 0 ? 1 : 0); };
    OdDbDxfItems& x = viewport.items;
    // The codes repeat, so only its position tells what an item is: leaving one out would shift
    // the rest, and absent values are therefore written with their fallback.
    x.push_back(OdDbDxfItem(1001, L"ACAD"));
    x.push_back(OdDbDxfItem(1000, L"MVIEW"));
    x.push_back(OdDbDxfItem(1002, L"{"));
    x.push_back(OdDbDxfItem(1070, OdInt64(16)));
    // The items from here to group 44 match the view array above. Change both together, or kept
    // data and new data would differ.
    x.push_back(OdDbDxfItem(1010, target.x, target.y, target.z));
    x.push_back(OdDbDxfItem(1010, direction.x, direction.y, direction.z));
    x.push_back(OdDbDxfItem(1040, real(51, 0.0)));
    x.push_back(OdDbDxfItem(1040, real(45, 1.0)));
    x.push_back(OdDbDxfItem(1040, viewCenter.x));
    x.push_back(OdDbDxfItem(1040, viewCenter.y));
    x.push_back(OdDbDxfItem(1040, real(42, 50.0)));
    x.push_back(OdDbDxfItem(1040, real(43, 0.0)));
    x.push_back(OdDbDxfItem(1040, real(44, 0.0)));
    x.push_back(OdDbDxfItem(1070, integer(281, 0)));
    x.push_back(OdDbDxfItem(1070, integer(72, 100)));
    x.push_back(OdDbDxfItem(1070, flag(0x200)));
    x.push_back(OdDbDxfItem(1070, integer(74, 0)));
    x.push_back(OdDbDxfItem(1070, flag(0x8000)));
    x.push_back(OdDbDxfItem(1070, flag(0x10000)));
    x.push_back(OdDbDxfItem(1070, flag(0x20000)));
    x.push_back(OdDbDxfItem(1070, OdInt64(0)));
    x.push_back(OdDbDxfItem(1040, real(50, 0.0)));
    x.push_back(OdDbDxfItem(1040, snapBase.x));
    x.push_back(OdDbDxfItem(1040, snapBase.y));
    x.push_back(OdDbDxfItem(1040, snapSpacing.x));
    x.push_back(OdDbDxfItem(1040, snapSpacing.y));
    x.push_back(OdDbDxfItem(1040, gridSpacing.x));
    x.push_back(OdDbDxfItem(1040, gridSpacing.y));
    x.push_back(OdDbDxfItem(1070, flag(0x800)));
    x.push_back(OdDbDxfItem(1002, L"{"));
    x.push_back(OdDbDxfItem(1002, L"}"));
    x.push_back(OdDbDxfItem(1002, L"}"));
}

} // namespace

// VIEWPORT is also in kLegacyTypes, so dxfLegacyHasType alone would suggest that the entity can be
// written as it stands; this has to be asked as well.
bool dxfLegacyViewportNeedsForm(const OdDbEntity* pEntity)
{
    // Also one read from an R12 file: its view is read into the groups of later
    // releases, which the oldest format lacks, and may have changed since.
    return pEntity->dxfTypeName().iCompare(L"VIEWPORT") == 0;
}

bool dxfLegacyHasType(const OdString& type)
{
    return std::any_of(std::begin(kLegacyTypes), std::end(kLegacyTypes),
                       [&type](const OdChar* known) { return type.iCompare(known) == 0; });
}

// Appends to out without clearing it. True means that the kind is handled here, not that something
// was added: a curve that cannot be sampled, or a table without block name or position, gives true
// and leaves the list as it was.
bool dxfLegacyForm(const OdDbEntity* pEntity, std::vector<DxfLegacyEntity>& out)
{
    LegacyWriter writer{legacyHead(pEntity), out};
    const OdString type = pEntity->dxfTypeName();
    if (const OdDbSpline* pSpline = OdDbSpline::cast(pEntity).get())
    {
        std::vector<OdGePoint3d> points;
        bool closed = false;
        const int samples = std::max(kCurveSamplesLeast, kSplineSamplesPerControlPoint *
                                                             pSpline->numControlPoints());
        if (curvePoints(pSpline, samples, points, closed))
            writer.polyline3d(points, closed);
    }
    else if (const OdDbEllipse* pEllipse = OdDbEllipse::cast(pEntity).get())
    {
        std::vector<OdGePoint3d> points;
        bool closed = false;
        double start = 0.0;
        double end = 0.0;
        // The range only sets the number of samples here; curvePoints reads both ends again and
        // refuses the curve when a call fails.
        pEllipse->getStartParam(start);
        pEllipse->getEndParam(end);
        // A quarter turn gives about 18 samples; an arc of 20 degrees would give about 4 and is
        // raised to 8.
        const int samples = std::max(8, int(std::ceil(kEllipseSamplesPerTurn *
                                                      std::fabs(end - start) / (2.0 * kPi))));
        if (curvePoints(pEllipse, samples, points, closed))
            writer.polyline3d(points, closed);
    }
    else if (const OdDbLeader* pLeader = OdDbLeader::cast(pEntity).get())
    {
        const std::vector<OdGePoint3d> points = pLeader->vertices();
        writer.polyline3d(points, false);
        // A leader starts at its arrow, so the first vertex is the tip and the second gives the
        // direction.
        if (pLeader->hasArrowHead() && points.size() >= 2)
            writer.arrow(points[0], points[1], pLeader->arrowSize());
    }
    else if (const OdDbMText* pText = OdDbMText::cast(pEntity).get())
        writer.mtext(pText->contents(), pText->location(), pText->direction(), pText->normal(),
                     pText->textHeight(), pText->width(), int(pText->attachment()),
                     pText->lineSpacingFactor(), fieldText(pEntity, OdDbMText::kMarker, 7));
    else if (type.iCompare(L"VIEWPORT") == 0)
        legacyViewport(pEntity, writer);
    else if (type.iCompare(L"MULTILEADER") == 0 || type.iCompare(L"MLEADER") == 0)
        multileader(pEntity, writer);
    else if (type.iCompare(L"ACAD_TABLE") == 0)
    {
        // A table is drawn by its anonymous block, which the format has.
        const OdString block = fieldText(pEntity, L"AcDbBlockReference", 2);
        const OdDbDxfItem* at = pEntity->findField(L"AcDbBlockReference", 10);
        if (!block.isEmpty() && at != nullptr)
        {
            DxfLegacyEntity& insert = writer.add(L"INSERT");
            insert.items.push_back(OdDbDxfItem(2, block));
            const OdGePoint3d p = at->point();
            insert.items.push_back(OdDbDxfItem(10, p.x, p.y, p.z));
        }
    }
    else
        return false;
    return true;
}
