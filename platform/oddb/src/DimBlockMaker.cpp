/*
 * Works out how a dimension looks on paper and stores that drawing as a block the dimension refers
 * to. The work runs in two halves: pictureOf picks the geometry routine for the kind of dimension
 * and fills a Picture of plain strokes, arcs, arrows and a label, then entitiesOf turns that
 * Picture into database entities. DimBlockMaker::make runs both halves, asks newBlock for a
 * numbered block and links it to the dimension last. DimBlockMaker::measure runs just the first
 * half and hands back the measured value, so number and drawing come from the same calculation.
 * Both halves read their sizes from the same dimension style record.
 */
#include "DimBlockMaker.h"

#include <OdDb/OdDb2LineAngularDimension.h>
#include <OdDb/OdDb3PointAngularDimension.h>
#include <OdDb/OdDbAlignedDimension.h>
#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbBlockBegin.h>
#include <OdDb/OdDbBlockEnd.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDiametricDimension.h>
#include <OdDb/OdDbDimStyleTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbOrdinateDimension.h>
#include <OdDb/OdDbRadialDimension.h>
#include <OdDb/OdDbRotatedDimension.h>
#include <OdDb/OdDbSolid.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbText.h>
#include <OdDb/OdDbTextStyleTableRecord.h>
#include <OdGe/OdGeScale3d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr double kPi = 3.14159265358979323846;
// Below this a length or an angle counts as zero, so no direction is taken from it.
constexpr double kTiny = 1e-10;
// This and the next constant are bits of the integer that flagsOf reads from group 70.
constexpr OdInt64 kMeasuresX = 64;
constexpr OdInt64 kUserTextPosition = 128;
// A closed filled arrow is a third as wide as it is long.
constexpr double kArrowHalfWidth = 1.0 / 6.0;
// Width of one character of the text for the gap it leaves in the line, in text heights.
constexpr double kCharacterWidth = 0.8;

// What the picture of a dimension is made of, in world coordinates.
struct Stroke
{
    OdGePoint3d from;
    OdGePoint3d to;
    // Chooses the extension line's colour and weight from the style instead of the dimension
    // line's.
    bool extension;
};

struct ArcStroke
{
    OdGePoint3d center;
    double radius;
    // Radians, counterclockwise from start to end. The end may exceed a full turn when the arc
    // crosses the zero direction, which keeps start below end; entitiesOf folds both back when it
    // makes the entity.
    double start;
    double end;
};

struct Arrow
{
    OdGePoint3d tip;
    // Unit vector pointing away from the measured span; the body of the arrow lies behind the tip,
    // against this vector.
    OdGeVector3d outward;
    // Tells the two ends apart for styles that give each end its own arrow block.
    bool second;
};

struct Label
{
    // The centre of the text, not its insertion corner: entitiesOf aligns the text centre and
    // middle on it.
    OdGePoint3d middle;
    double rotation;
    OdString text;
};

struct Picture
{
    std::vector<Stroke> strokes;
    std::vector<ArcStroke> arcs;
    std::vector<Arrow> arrows;
    // Stays empty when the text is suppressed, and then no text entity is made.
    std::optional<Label> label;
    // A length, or radians for an angular dimension, before the style's factor and rounding are
    // applied.
    double measured = 0.0;
};

// The style's sizes, scaled as drawn.
struct Sizes
{
    double arrow;
    double tick;
    double offset;
    double extension;
    double lineExtension;
    double gap;
    double text;
};

// A text style of a fixed height gives the text its height, whatever the dimension
// style says.
Sizes sizesOf(const OdDbDimStyleTableRecord& style)
{
    // A scale of zero or less would collapse or flip the sizes, so it counts as 1.
    const double scale = style.dimscale() > 0.0 ? style.dimscale() : 1.0;
    const OdDbTextStyleTableRecordPtr textStyle =
        OdDbTextStyleTableRecord::cast(style.dimtxsty().openObject().get());
    // A text size of 0 in the text style means the height is not fixed, and the dimension style's
    // own height, scaled, is used. A fixed height is taken unscaled.
    const double fixed = textStyle.isNull() ? 0.0 : textStyle->textSize();
    // The values are matched to the fields of Sizes by position, so a change of order there must
    // be made here too. The gap may be stored negative; just its magnitude matters for spacing.
    return {style.dimasz() * scale,
            style.dimtsz() * scale,
            style.dimexo() * scale,
            style.dimexe() * scale,
            style.dimdle() * scale,
            std::fabs(style.dimgap()) * scale,
            fixed > 0.0 ? fixed : style.dimtxt() * scale};
}

// Exact along the axes: a dimension at a right angle keeps its points on the grid.
double snapped(double value)
{
    // The cosine of a quarter turn comes out near 6e-17 rather than 0, which would push points
    // slightly off the axis.
    if (std::fabs(value) < 1e-15)
        return 0.0;
    if (std::fabs(std::fabs(value) - 1.0) < 1e-15)
        return std::copysign(1.0, value);
    return value;
}

OdGeVector3d direction(double angle)
{
    return {snapped(std::cos(angle)), snapped(std::sin(angle)), 0.0};
}

double angleOf(const OdGeVector3d& v)
{
    // Gives -pi to pi in the XY plane; z plays no part. Callers that need 0 to 2 pi pass the
    // result through normalized.
    return std::atan2(v.y, v.x);
}

double normalized(double angle)
{
    // fmod keeps the sign of its argument, so a negative remainder is lifted by a full turn: -90
    // degrees becomes 270.
    angle = std::fmod(angle, 2 * kPi);
    return angle < 0 ? angle + 2 * kPi : angle;
}

// Text along a direction reads from left to right or from bottom to top.
double readable(double angle)
{
    angle = normalized(angle);
    // The small tolerance keeps a vertical direction at 90 degrees despite rounding, and turns 270
    // into 90. Other examples: 180 becomes 0, 135 becomes -45, and 350 stays as it is because it
    // already reads left to right.
    if (angle > kPi / 2 + 1e-9 && angle <= 3 * kPi / 2 + 1e-9)
        angle -= kPi;
    return angle;
}

// A number with the decimals given, the zeros that the suppression bits name left out
// (leading: 4 for distances, 1 for angles; trailing: 8 and 2) and the decimal separator.
OdString decimalText(double value, int decimals, bool noLeading, bool noTrailing, OdChar separator)
{
    decimals = std::clamp(decimals, 0, 8);
    // Large enough for the longest double in fixed notation, about 309 digits, plus sign, point
    // and 8 decimals.
    char text[400];
    std::snprintf(text, sizeof(text), "%.*f", decimals, value);
    std::string s = text;
    // A small negative value can round to "-0.00"; the sign goes when no other digit is left.
    if (s.find_first_not_of("-0.") == std::string::npos && s.front() == '-')
        s.erase(0, 1);
    const size_t point = s.find('.');
    if (noTrailing && point != std::string::npos)
    {
        // The loop stops at the point at the latest, so zeros of the whole part survive: "2.500"
        // becomes "2.5", and "30.00" becomes "30." and then "30".
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    const size_t zero = s.front() == '-' ? 1 : 0;
    // Needs a digit after the point, so "0.50" becomes ".50" and "-0.5" becomes "-.5", while a
    // bare "0" is kept.
    if (noLeading && s.size() > zero + 2 && s.compare(zero, 2, "0.") == 0)
        s.erase(zero, 1);
    OdString out;
    // The separator goes in last because the searches above look for a plain point.
    for (char c : s)
        out += c == '.' ? separator : OdChar(c);
    return out;
}

double rounded(double value, double step)
{
    // Rounds to the nearest multiple of the step: 3.3 with step 0.25 is 13.2 steps, so 13 of them,
    // 3.25. A step of zero or less leaves the value alone.
    return step > 0.0 ? std::round(value / step) * step : value;
}

OdChar separatorOf(const OdDbDimStyleTableRecord& style)
{
    // The style holds the separator as a character code; zero or less means none is set.
    return style.dimdsep() > 0 ? OdChar(style.dimdsep()) : OdChar(L'.');
}

// Inches to the nearest 1/2^decimals, the fraction reduced: "4", "1/2", "4 1/2".
OdString fractionText(double inches, int decimals)
{
    // Expects a value that is not negative; callers pass a magnitude. With 4 decimals the
    // denominator is 16, so 4.5 inches are 72 units: 72 / 16 gives the whole 4, and the remaining
    // 8/16 is halved down to 1/2, giving "4 1/2".
    const long long denominator = 1LL << std::clamp(decimals, 0, 8);
    const long long units = std::llround(inches * double(denominator));
    long long part = units % denominator;
    long long below = denominator;
    // The test for zero matters: a zero part is even for ever and the loop would not end.
    while (part != 0 && part % 2 == 0)
    {
        part /= 2;
        below /= 2;
    }
    OdString text;
    if (part == 0)
        text.format(L"%lld", units / denominator);
    else if (units < denominator)
        text.format(L"%lld/%lld", part, below);
    else
        text.format(L"%lld %lld/%lld", units / denominator, part, below);
    return text;
}

// Feet and inches as engineering (decimal inches) and architectural (fractional inches)
// units write them; the two low bits of DIMZIN keep or leave out zero feet and inches.
OdString feetAndInchesText(const OdDbDimStyleTableRecord& style, double inches, bool fractional)
{
    const int decimals = style.dimdec();
    // The length is rounded to the precision shown before it is split into feet and inches.
    // Otherwise 23.999 inches at two decimals would read 1'-12.00" instead of rolling over to two
    // feet.
    const double step = fractional ? 1.0 / double(1LL << std::clamp(decimals, 0, 8))
                                   : std::pow(10.0, -std::clamp(decimals, 0, 8));
    const double whole = std::round(inches / step) * step;
    // The small addition keeps a quotient just under a whole number from losing a foot; the
    // maximum below then stops the rest from going slightly negative.
    const double feet = std::floor(whole / 12.0 + 1e-9);
    const double rest = std::max(0.0, whole - feet * 12.0);
    const int zin = style.dimzin() & 3;
    // The low bits of DIMZIN give four cases: 0 drops zero feet and zero inches, 1 keeps both, 2
    // keeps zero feet only, 3 keeps zero inches only. So 48 inches read 4' with 0 and 4'-0" with
    // 1.
    const bool showFeet = feet != 0.0 || zin == 1 || zin == 2;
    // Inches also appear when the feet are left out, so a zero length still shows 0" rather than
    // nothing.
    const bool showInches = rest != 0.0 || zin == 1 || zin == 3 || !showFeet;
    OdString text;
    if (showFeet)
        text.format(L"%.0f'", feet);
    if (showFeet && showInches)
        text += L"-";
    // Decimal inches keep their leading zero whatever the style's leading-zero bit says; trailing
    // zeros follow bit 8.
    if (showInches)
        text += (fractional ? fractionText(rest, decimals)
                            : decimalText(rest, decimals, false, (style.dimzin() & 8) != 0,
                                          separatorOf(style))) +
                L"\"";
    return text;
}

// A number in the style's unit format: scientific, decimal, engineering, architectural
// or fractional.
OdString unitText(const OdDbDimStyleTableRecord& style, double value)
{
    const int zin = style.dimzin();
    // Scientific, feet-and-inches and fractional formats work on the magnitude and get their sign
    // at the end. The decimal format takes the signed value and returns directly, since
    // decimalText deals with the sign itself.
    const double size = std::fabs(value);
    OdString text;
    switch (style.dimlunit())
    {
    case 1:
    {
        char scientific[64];
        std::snprintf(scientific, sizeof(scientific), "%.*E", std::clamp(int(style.dimdec()), 0, 8),
                      size);
        text = OdString(scientific);
        text.replace(L'.', separatorOf(style));
        break;
    }
    case 3:
        text = feetAndInchesText(style, size, false);
        break;
    case 4:
        text = feetAndInchesText(style, size, true);
        break;
    case 5:
        text = fractionText(size, style.dimdec());
        break;
    default:
        return decimalText(value, style.dimdec(), (zin & 4) != 0, (zin & 8) != 0,
                           separatorOf(style));
    }
    // A minus goes in front only if a digit other than zero is shown: -0.01 in quarters rounds to
    // "0" and stays unsigned.
    bool nonZero = false;
    for (int i = 0; i < text.getLength(); ++i)
        nonZero = nonZero || (text[i] >= L'1' && text[i] <= L'9');
    return value < 0.0 && nonZero ? OdString(L"-") + text : text;
}

// A distance as the style writes it, with its prefix and the style's DIMPOST around it.
OdString distanceText(const OdDbDimStyleTableRecord& style, double distance, const OdChar* prefix)
{
    // The factor comes before the rounding, so the step applies to the number the reader sees:
    // 12.7 with factor 2 and step 0.5 is 25.4, shown as 25.5.
    const double value = rounded(distance * style.dimlfac(), style.dimrnd());
    // The prefix is joined to the number before DIMPOST is applied, so a radius or diameter sign
    // stays next to its digits.
    const OdString number = OdString(prefix) + unitText(style, value);
    OdString post = style.dimpost();
    // With a marker the number takes its place, so "<> mm" puts the unit behind it; without one
    // the whole of DIMPOST is a suffix.
    if (post.find(L"<>") >= 0)
    {
        post.replace(L"<>", number.c_str());
        return post;
    }
    return number + post;
}

// An angle (radians) as the style writes it: degrees, grads or radians.
OdString angleText(const OdDbDimStyleTableRecord& style, double angle)
{
    // A negative DIMADEC means that angles use the precision of distances.
    const int decimals = style.dimadec() >= 0 ? style.dimadec() : style.dimdec();
    const int zin = style.dimazin();
    const struct
    {
        double perRadian;
        // Indexed by DIMAUNIT, clamped to the table. Formats 0 and 1 both come out as decimal
        // degrees. A right angle gives 90 with the degree code, 100g in grads, or 1.57r in radians
        // at two decimals.
        const OdChar* unit;
    } units[] = {{180.0 / kPi, L"%%d"}, {180.0 / kPi, L"%%d"}, {200.0 / kPi, L"g"}, {1.0, L"r"}};
    const auto& unit = units[std::clamp(int(style.dimaunit()), 0, 3)];
    return decimalText(angle * unit.perRadian, decimals, (zin & 1) != 0, (zin & 2) != 0,
                       separatorOf(style)) +
           unit.unit;
}

// The text shown: the measured value, the dimension's own text, or that text with the
// value in place of "<>"; a single space shows none.
OdString shownText(const OdString& own, const OdString& measured)
{
    // Own text without the marker replaces the measured value altogether, while "2x <>" with a
    // measured "R5" gives "2x R5".
    if (own.isEmpty())
        return measured;
    if (own == L" ")
        return OdString();
    OdString text = own;
    text.replace(L"<>", measured.c_str());
    return text;
}

// An estimate from the character count, not from the font. A "%%" code with its letter draws one
// symbol and counts once: "%%c20" at height 2.5 is 3 characters, 3 * 2.5 * 0.8 = 6.
double textLength(const OdString& text, double height)
{
    int characters = 0;
    for (int i = 0; i < text.getLength(); ++i)
    {
        if (text[i] == L'%' && i + 2 < text.getLength() && text[i + 1] == L'%')
            i += 2;
        ++characters;
    }
    return characters * height * kCharacterWidth;
}

// A dimension without the field yields 0: no text position set by the user, and an ordinate that
// measures Y.
OdInt64 flagsOf(const OdDbDimension& dimension)
{
    const OdDbDxfItem* flags = dimension.findField(OdDbDimension::kMarker, 70);
    return flags != nullptr ? flags->integer() : 0;
}

// What this point means depends on the kind of dimension: a point on the dimension line, the end
// of the second line, a point on the arc, a centre, one end of a diameter, or the ordinate origin.
// A missing field gives the default point.
OdGePoint3d definitionPoint(const OdDbDimension& dimension)
{
    const OdDbDxfItem* point = dimension.findField(OdDbDimension::kMarker, 10);
    return point != nullptr ? point->point() : OdGePoint3d();
}

// How much of a line along `along` the label covers, with a gap on either side.
double coveredLength(const Label& label, const OdGeVector3d& along, double height, double gap)
{
    // Projects the text's box onto the line. Text 6 long and 2.5 high with gap 1 covers 6 + 2 = 8
    // of a line it runs along, but 2.5 + 2 = 4.5 of a line it stands across, as level text on a
    // vertical line does.
    const OdGeVector3d reading = direction(label.rotation);
    const OdGeVector3d up = direction(label.rotation + kPi / 2);
    return std::fabs(along.dotProduct(reading)) * textLength(label.text, height) +
           std::fabs(along.dotProduct(up)) * height + 2 * gap;
}

// The label of a straight dimension line from a to b: over its middle along it (or
// level where the style keeps text horizontal), above it when the style says so, else
// in a gap cut into the line; at the dimension's text point where the user put it.
void placeLabel(Picture& picture, const OdDbDimension& dimension,
                const OdDbDimStyleTableRecord& style, const Sizes& sizes, const OdGePoint3d& a,
                const OdGePoint3d& b, const OdString& text)
{
    // No text means no label, and the dimension line stays in one piece.
    if (text.isEmpty())
        return;
    const OdGeVector3d along = (b - a).normal();
    Label label{a + (b - a) * 0.5, style.dimtih() ? 0.0 : readable(angleOf(along)), text};
    // A position chosen by the user wins over the style's placement, and the line is then not cut.
    if ((flagsOf(dimension) & kUserTextPosition) != 0)
    {
        label.middle = dimension.textPosition();
    }
    else if (style.dimtad() != 0)
    {
        // The label point is the text's centre, so half the height is added to the gap: gap 1 and
        // height 2.5 lift it by 2.25 from the line.
        label.middle =
            label.middle + direction(label.rotation + kPi / 2) * (sizes.gap + sizes.text / 2);
    }
    else if (along.length() > 0.5 && !picture.strokes.empty())
    {
        // The last stroke is the dimension line: it parts around the text.
        const double half = coveredLength(label, along, sizes.text, sizes.gap) / 2;
        // A reference into the vector: push_back may move the strokes, so the line must be
        // shortened before the second half is added and not touched afterwards.
        Stroke& line = picture.strokes.back();
        const double length = line.from.distanceTo(line.to);
        // Text too long for the line leaves it whole. Otherwise, for a line from 0 to 20 with 8
        // covered around 10, the halves run from 0 to 6 and from 14 to 20.
        if (half * 2 < length)
        {
            const OdGeVector3d lineAlong = (line.to - line.from).normal();
            const OdGePoint3d end = line.to;
            line.to = label.middle - lineAlong * half;
            picture.strokes.push_back({label.middle + lineAlong * half, end, false});
        }
    }
    picture.label = label;
}

// An extension line from a point of the object out to where the dimension line crosses
// it: it starts the offset away from the object and runs the extension past the line.
void addExtension(Picture& picture, const Sizes& sizes, const OdGePoint3d& origin,
                  const OdGePoint3d& foot)
{
    const OdGeVector3d toFoot = foot - origin;
    const double length = toFoot.length();
    // When the object point already lies on the dimension line there is no direction to draw in.
    if (length < kTiny)
        return;
    const OdGeVector3d u = toFoot / length;
    // Skipped when the offset would start the line at or past its end. With a foot 10 away, offset
    // 0.5 and extension 1, the line runs from 0.5 to 11.
    if (sizes.offset < length + sizes.extension)
        picture.strokes.push_back({origin + u * sizes.offset, foot + u * sizes.extension, true});
}

// Serves both rotated and aligned dimensions. A given rotation fixes the direction of measurement;
// without one it follows the two points, and falls back to the X axis when they coincide.
bool linearPicture(Picture& picture, const OdDbDimension& dimension,
                   const OdDbDimStyleTableRecord& style, const Sizes& sizes,
                   const OdGePoint3d& first, const OdGePoint3d& second,
                   std::optional<double> rotation)
{
    const OdGePoint3d onLine = definitionPoint(dimension);
    OdGeVector3d along = rotation ? direction(*rotation) : (second - first).normal();
    if (along.length() < 0.5)
        along = direction(0.0);
    // Projects each measured point onto the line through the definition point, which gives the
    // places where the extension lines meet the dimension line.
    const OdGePoint3d a = onLine + along * (first - onLine).dotProduct(along);
    const OdGePoint3d b = onLine + along * (second - onLine).dotProduct(along);
    if (!style.dimse1())
        addExtension(picture, sizes, first, a);
    if (!style.dimse2())
        addExtension(picture, sizes, second, b);
    const OdGeVector3d ab = (b - a).normal();
    // The dimension line runs on past the extension lines only for styles that end it with ticks.
    const double past = sizes.tick > 0.0 ? sizes.lineExtension : 0.0;
    // Must be the last stroke added before placeLabel, which cuts the last stroke to make room for
    // the text.
    picture.strokes.push_back({a - ab * past, b + ab * past, false});
    // Feet that coincide leave no outward direction, so no arrows are added.
    if (a.distanceTo(b) > kTiny)
    {
        picture.arrows.push_back({a, -ab, false});
        picture.arrows.push_back({b, ab, true});
    }
    // Measured along the dimension's direction: points (0,0) and (30,40) give 30 with rotation 0
    // but 50 when aligned.
    const double measured = std::fabs((second - first).dotProduct(along));
    picture.measured = measured;
    placeLabel(picture, dimension, style, sizes, a, b,
               shownText(dimension.dimensionText(), distanceText(style, measured, L"")));
    return true;
}

// The sector between two of the rays from the centre, ccw from `start` to `end`, that
// holds the arc point: the rays of the two lines, both ways for lines, one way for points.
bool sectorHolding(const std::vector<double>& rays, double at, double& start, double& end)
{
    // Once folded into one turn and sorted, neighbouring rays bound the sectors, and the last
    // sector closes on the first ray plus a full turn.
    std::vector<double> sorted;
    for (double ray : rays)
        sorted.push_back(normalized(ray));
    std::sort(sorted.begin(), sorted.end());
    at = normalized(at);
    for (size_t i = 0; i < sorted.size(); ++i)
    {
        const double from = sorted[i];
        const double to = i + 1 < sorted.size() ? sorted[i + 1] : sorted[0] + 2 * kPi;
        // Rays that coincide enclose nothing and must not win over a real sector.
        if (to - from < kTiny)
            continue;
        // An angle below the sector's start is tried one turn later, which finds sectors across
        // zero. With rays at 30 and 330 degrees and a point at 10, the second sector runs from 330
        // to 390 and holds 370.
        const double t = at >= from ? at : at + 2 * kPi;
        if (t <= to)
        {
            start = from;
            end = to;
            return true;
        }
    }
    return false;
}

// The extension line along a ray of the arc's sector, from the part of the object on
// the ray (between near and far from the centre) to the arc.
void addRadialExtension(Picture& picture, const Sizes& sizes, const OdGePoint3d& center, double ray,
                        double nearest, double farthest, double radius)
{
    // Nothing is drawn where the arc meets the object or comes within the offset of it. For an
    // object from 10 to 20 on the ray, offset 1 and extension 2, radius 30 gives a line from 21 to
    // 32, radius 5 one from 9 in to 3, and radius 15 none.
    const OdGeVector3d u = direction(ray);
    if (radius > farthest + sizes.offset)
        picture.strokes.push_back({center + u * (farthest + sizes.offset),
                                   center + u * (radius + sizes.extension), true});
    else if (radius < nearest - sizes.offset)
        picture.strokes.push_back(
            {center + u * (nearest - sizes.offset), center + u * (radius - sizes.extension), true});
}

// The part of a segment on a ray from the centre: its distances along the ray.
void extentOnRay(const OdGePoint3d& center, double ray, const OdGePoint3d& p, const OdGePoint3d& q,
                 double& nearest, double& farthest)
{
    const OdGeVector3d u = direction(ray);
    // Signed distances along the ray; what lies behind the centre is clamped to 0, so a segment
    // from -5 to 8 counts as 0 to 8.
    const double s = (p - center).dotProduct(u);
    const double t = (q - center).dotProduct(u);
    nearest = std::max(0.0, std::min(s, t));
    farthest = std::max(0.0, std::max(s, t));
}

// Shared by both angular kinds. With `lines` set, each row of `segments` holds the two ends of a
// line; otherwise its first point alone is read. Returns false if the arc has no radius or a ray
// has no direction.
bool angularPicture(Picture& picture, const OdDbDimension& dimension,
                    const OdDbDimStyleTableRecord& style, const Sizes& sizes,
                    const OdGePoint3d& center, const OdGePoint3d segments[2][2], bool lines,
                    const OdGePoint3d& arcPoint)
{
    const double radius = arcPoint.distanceTo(center);
    if (radius < kTiny)
        return false;
    std::vector<double> rays;
    double rayOf[2];
    for (int i = 0; i < 2; ++i)
    {
        const OdGeVector3d v = lines ? segments[i][1] - segments[i][0] : segments[i][0] - center;
        if (v.length() < kTiny)
            return false;
        rayOf[i] = angleOf(v);
        rays.push_back(rayOf[i]);
        // A line reaches both ways from the vertex, so four sectors can be measured. Lines at 0
        // and 60 degrees give rays at 0, 60, 180 and 240, and an arc point at 100 picks the sector
        // from 60 to 180. Three-point dimensions have two rays, so their angle may exceed 180.
        if (lines)
            rays.push_back(rayOf[i] + kPi);
    }
    double start = 0.0;
    double end = 0.0;
    if (!sectorHolding(rays, angleOf(arcPoint - center), start, end))
        return false;
    for (double ray : {start, end})
    {
        // The segment on this ray: the one whose direction is the ray's, either way.
        const int i =
            std::fabs(std::sin(ray - rayOf[0])) < std::fabs(std::sin(ray - rayOf[1])) ? 0 : 1;
        double nearest = 0.0;
        double farthest = 0.0;
        extentOnRay(center, ray, segments[i][0], lines ? segments[i][1] : segments[i][0], nearest,
                    farthest);
        addRadialExtension(picture, sizes, center, ray, nearest, farthest, radius);
    }
    picture.arcs.push_back({center, radius, start, end});
    // Arrows follow the tangent of the arc: a quarter turn back at its start and a quarter turn on
    // at its end, so both point out of the sector.
    picture.arrows.push_back(
        {center + direction(start) * radius, direction(start - kPi / 2), false});
    picture.arrows.push_back({center + direction(end) * radius, direction(end + kPi / 2), true});
    picture.measured = end - start;
    const OdString text = shownText(dimension.dimensionText(), angleText(style, end - start));
    if (text.isEmpty())
        return true;
    // The plain mean lies inside the sector because sectorHolding returns an end above the start,
    // even across zero: 330 and 390 give 360.
    const double middle = (start + end) / 2;
    Label label{center + direction(middle) * radius,
                style.dimtih() ? 0.0 : readable(middle - kPi / 2), text};
    if ((flagsOf(dimension) & kUserTextPosition) != 0)
        label.middle = dimension.textPosition();
    else if (style.dimtad() != 0)
        label.middle = center + direction(middle) * (radius + sizes.gap + sizes.text / 2);
    else
    {
        // The arc parts around the text.
        const double half =
            coveredLength(label, direction(middle + kPi / 2), sizes.text, sizes.gap) / 2 / radius;
        // Dividing by the radius made the covered length an angle: 8 units at radius 20 are 0.4
        // radians, 0.2 to each side. Text wider than the arc leaves it whole.
        if (half * 2 < end - start)
        {
            // The first part is shortened while it is still the last arc in the list; the second
            // is added after that.
            picture.arcs.back().end = middle - half;
            picture.arcs.push_back({center, radius, middle + half, end});
        }
    }
    picture.label = label;
    return true;
}

// A radius or diameter: the line across from `from` to the point on the curve, an arrow
// at the curve (at both ends for a diameter), the text over it or where the user put it
// with a line out to it.
bool chordPicture(Picture& picture, const OdDbDimension& dimension,
                  const OdDbDimStyleTableRecord& style, const Sizes& sizes, const OdGePoint3d& from,
                  const OdGePoint3d& onCurve, bool diameter)
{
    const double measured = from.distanceTo(onCurve);
    if (measured < kTiny)
        return false;
    picture.measured = measured;
    const OdGeVector3d out = (onCurve - from).normal();
    // The only stroke so far, so placeLabel can cut it when it puts the text in the line.
    picture.strokes.push_back({from, onCurve, false});
    if (diameter)
        picture.arrows.push_back({from, -out, false});
    picture.arrows.push_back({onCurve, out, true});
    const OdString text = shownText(dimension.dimensionText(),
                                    distanceText(style, measured, diameter ? L"%%c" : L"R"));
    if ((flagsOf(dimension) & kUserTextPosition) != 0 && !text.isEmpty())
    {
        const OdGePoint3d at = dimension.textPosition();
        const OdGePoint3d center = diameter ? from + (onCurve - from) * 0.5 : from;
        // Text outside the circle gets a line out to it; inside, the chord is enough. For a
        // diameter of 20, text 15 from the centre gets one and text 8 away does not.
        if (at.distanceTo(center) > measured / (diameter ? 2 : 1))
        {
            // A radius has one end on the curve; for a diameter the end nearer to the text is
            // taken.
            const OdGePoint3d near =
                at.distanceTo(onCurve) <= at.distanceTo(from) || !diameter ? onCurve : from;
            picture.strokes.push_back({near, at, false});
        }
        picture.label = Label{at, style.dimtih() ? 0.0 : readable(angleOf(out)), text};
        return true;
    }
    placeLabel(picture, dimension, style, sizes, from, onCurve, text);
    return true;
}

bool ordinatePicture(Picture& picture, const OdDbOrdinateDimension& dimension,
                     const OdDbDimStyleTableRecord& style, const Sizes& sizes)
{
    const OdGePoint3d origin = definitionPoint(dimension);
    const OdGePoint3d feature = dimension.definingPoint();
    const OdGePoint3d leaderEnd = dimension.leaderEndPoint();
    const bool measuresX = (flagsOf(dimension) & kMeasuresX) != 0;
    // The distance from the origin along one axis: origin (2,1) and feature (12,5) give 10 for X
    // and 4 for Y.
    const double measured = std::fabs(measuresX ? feature.x - origin.x : feature.y - origin.y);
    picture.measured = measured;
    const OdGeVector3d toEnd = leaderEnd - feature;
    if (toEnd.length() < kTiny)
        return false;
    const OdGeVector3d u = toEnd.normal();
    // An offset longer than the leader leaves the line out but still places the text.
    if (sizes.offset < toEnd.length())
        picture.strokes.push_back({feature + u * sizes.offset, leaderEnd, true});
    const OdString text = shownText(dimension.dimensionText(), distanceText(style, measured, L""));
    if (text.isEmpty())
        return true;
    Label label{leaderEnd, readable(angleOf(u)), text};
    if ((flagsOf(dimension) & kUserTextPosition) != 0)
        label.middle = dimension.textPosition();
    else
        label.middle = leaderEnd + u * (sizes.gap + textLength(text, sizes.text) / 2);
    picture.label = label;
    return true;
}

// Returns false for a kind of dimension not handled here, as well as for geometry that cannot be
// drawn. The caller must then ignore what the Picture holds.
bool pictureOf(Picture& picture, const OdDbDimension& dimension,
               const OdDbDimStyleTableRecord& style)
{
    const Sizes sizes = sizesOf(style);
    if (const auto* rotated = dynamic_cast<const OdDbRotatedDimension*>(&dimension))
        return linearPicture(picture, dimension, style, sizes, rotated->xLine1Point(),
                             rotated->xLine2Point(), rotated->rotation());
    if (const auto* aligned = dynamic_cast<const OdDbAlignedDimension*>(&dimension))
        return linearPicture(picture, dimension, style, sizes, aligned->xLine1Point(),
                             aligned->xLine2Point(), std::nullopt);
    if (const auto* angular = dynamic_cast<const OdDb2LineAngularDimension*>(&dimension))
    {
        // The second line's end is stored as the definition point, not with the other line points.
        const OdGePoint3d segments[2][2] = {{angular->xLine1Start(), angular->xLine1End()},
                                            {angular->xLine2Start(), definitionPoint(dimension)}};
        // The vertex is where the two lines meet.
        const OdGeVector3d d1 = segments[0][1] - segments[0][0];
        const OdGeVector3d d2 = segments[1][1] - segments[1][0];
        // The cross product grows with both lengths, so the limit for parallel lines is scaled by
        // them.
        const double cross = d1.x * d2.y - d1.y * d2.x;
        if (std::fabs(cross) < kTiny * std::max(1.0, d1.length() * d2.length()))
            return false;
        const OdGeVector3d w = segments[1][0] - segments[0][0];
        // Position of the vertex along the first line, as a fraction of its length, possibly
        // outside 0 to 1. For (0,0)-(10,0) and (5,-5)-(5,5) the cross product is 100 and t is 50 /
        // 100, so the lines meet at (5,0).
        const double t = (w.x * d2.y - w.y * d2.x) / cross;
        return angularPicture(picture, dimension, style, sizes, segments[0][0] + d1 * t, segments,
                              true, angular->arcPoint());
    }
    if (const auto* angular = dynamic_cast<const OdDb3PointAngularDimension*>(&dimension))
    {
        const OdGePoint3d segments[2][2] = {{angular->xLine1Point(), angular->xLine1Point()},
                                            {angular->xLine2Point(), angular->xLine2Point()}};
        return angularPicture(picture, dimension, style, sizes, angular->centerPoint(), segments,
                              false, definitionPoint(dimension));
    }
    if (const auto* diametric = dynamic_cast<const OdDbDiametricDimension*>(&dimension))
        return chordPicture(picture, dimension, style, sizes, definitionPoint(dimension),
                            diametric->chordPoint(), true);
    if (const auto* radial = dynamic_cast<const OdDbRadialDimension*>(&dimension))
        return chordPicture(picture, dimension, style, sizes, definitionPoint(dimension),
                            radial->chordPoint(), false);
    if (const auto* ordinate = dynamic_cast<const OdDbOrdinateDimension*>(&dimension))
        return ordinatePicture(picture, *ordinate, style, sizes);
    return false;
}

// The style the dimension names, else the drawing's Standard style, else the variables'
// own defaults.
OdDbDimStyleTableRecordPtr styleOf(OdDbDatabase* pDb, const OdDbDimension& dimension)
{
    // The database must not be null, since it is used as soon as the dimension's own style cannot
    // be opened; both callers check it first. The result is a usable style even for a drawing
    // without a Standard one.
    OdDbDimStyleTableRecordPtr style =
        OdDbDimStyleTableRecord::cast(dimension.dimensionStyle().openObject().get());
    if (style.isNull())
    {
        OdDbSymbolTablePtr table =
            OdDbSymbolTable::cast(pDb->getDimStyleTableId().openObject().get());
        if (!table.isNull())
            style = OdDbDimStyleTableRecord::cast(table->getAt(L"Standard").openObject().get());
    }
    return style.isNull() ? OdDbDimStyleTableRecord::createObject() : style;
}

// The arrow block of one end of the dimension line (null: the closed filled arrow).
OdDbObjectId arrowBlock(const OdDbDimStyleTableRecord& style, bool second)
{
    // DIMSAH decides whether the ends have separate blocks; without it one block serves both.
    const OdDbObjectId id = !style.dimsah() ? style.dimblk()
                            : second        ? style.dimblk2()
                                            : style.dimblk1();
    // An id that opens to nothing counts as no block, so the end still gets the filled arrow.
    return id.openObject().isNull() ? OdDbObjectId::kNull : id;
}

// Entities in a block on layer 0 take the layer of what shows the block, and ByBlock does the same
// for the linetype. Colour and weight come from the caller.
void setLook(OdDbEntity* pEntity, const OdCmColor& color, OdDb::LineWeight weight)
{
    pEntity->setLayer(L"0", false);
    pEntity->setColor(color, false);
    pEntity->setLinetype(L"ByBlock", false);
    pEntity->setLineWeight(weight, false);
}

std::vector<OdDbEntityPtr> entitiesOf(OdDbDatabase* pDb, const Picture& picture,
                                      const OdDbDimStyleTableRecord& style)
{
    // Computed again from the style, so pass the same style the picture was built with or the gaps
    // will not fit the text and arrows.
    const Sizes sizes = sizesOf(style);
    std::vector<OdDbEntityPtr> entities;
    const auto line = [&](const OdGePoint3d& from, const OdGePoint3d& to, bool extension)
    {
        OdDbLinePtr pLine = OdDbLine::createObject();
        pLine->setStartPoint(from);
        pLine->setEndPoint(to);
        setLook(pLine.get(), extension ? style.dimclre() : style.dimclrd(),
                extension ? style.dimlwe() : style.dimlwd());
        entities.push_back(pLine);
    };
    for (const Stroke& stroke : picture.strokes)
        line(stroke.from, stroke.to, stroke.extension);
    for (const ArcStroke& arc : picture.arcs)
    {
        OdDbArcPtr pArc = OdDbArc::createObject();
        pArc->setCenter(arc.center);
        pArc->setRadius(arc.radius);
        pArc->setStartAngle(normalized(arc.start));
        pArc->setEndAngle(normalized(arc.end));
        setLook(pArc.get(), style.dimclrd(), style.dimlwd());
        entities.push_back(pArc);
    }
    for (const Arrow& arrow : picture.arrows)
    {
        // The outward vector turned a quarter turn to the left.
        const OdGeVector3d side(-arrow.outward.y, arrow.outward.x, 0.0);
        // A tick size above zero takes precedence over arrow size and arrow blocks.
        if (sizes.tick > 0.0)
        {
            // An oblique stroke across the end.
            const OdGeVector3d slant = (arrow.outward + side) * (sizes.tick / 2);
            // With tick 2 and outward along X the stroke runs from (-1,-1) to (1,1) about the tip,
            // at 45 degrees to the dimension line.
            line(arrow.tip - slant, arrow.tip + slant, false);
            continue;
        }
        if (sizes.arrow <= 0.0)
            continue;
        const OdDbObjectId block = arrowBlock(style, arrow.second);
        if (!block.isNull())
        {
            OdDbBlockReferencePtr pInsert = OdDbBlockReference::createObject();
            pInsert->setBlockTableRecord(block);
            pInsert->setPosition(arrow.tip);
            // The arrow size is used directly as the scale, so a block is expected to be drawn at
            // unit size, with its tip at the base point and pointing along X.
            pInsert->setScaleFactors(OdGeScale3d(sizes.arrow, sizes.arrow, sizes.arrow));
            pInsert->setRotation(normalized(angleOf(arrow.outward)));
            setLook(pInsert.get(), style.dimclrd(), style.dimlwd());
            entities.push_back(pInsert);
            continue;
        }
        const OdGePoint3d base = arrow.tip - arrow.outward * sizes.arrow;
        OdDbSolidPtr pSolid = OdDbSolid::createObject();
        pSolid->setPointAt(0, arrow.tip);
        pSolid->setPointAt(1, base + side * (sizes.arrow * kArrowHalfWidth));
        pSolid->setPointAt(2, base - side * (sizes.arrow * kArrowHalfWidth));
        // The last two corners are the same point, which makes the four-cornered solid a triangle.
        // At size 3 its base lies 3 behind the tip and reaches 0.5 to either side.
        pSolid->setPointAt(3, base - side * (sizes.arrow * kArrowHalfWidth));
        setLook(pSolid.get(), style.dimclrd(), style.dimlwd());
        entities.push_back(pSolid);
    }
    if (picture.label && sizes.text > 0.0)
    {
        OdDbTextPtr pText = OdDbText::createObject();
        pText->setTextString(picture.label->text);
        pText->setHeight(sizes.text);
        pText->setRotation(picture.label->rotation);
        if (!style.dimtxsty().openObject().isNull())
            pText->setTextStyle(style.dimtxsty());
        pText->setHorizontalMode(OdDb::kTextCenter);
        pText->setVerticalMode(OdDb::kTextVertMid);
        pText->setPosition(picture.label->middle);
        pText->setAlignmentPoint(picture.label->middle);
        setLook(pText.get(), style.dimclrt(), OdDb::kLnWtByBlock);
        // Comes after the string, height, style and alignment are set, as the adjusted position
        // depends on them.
        pText->adjustAlignment(pDb);
        entities.push_back(pText);
    }
    return entities;
}

} // namespace

DimBlockMaker::DimBlockMaker(OdDbDatabase* pDb) : m_pDb(pDb) {}

// Adds an empty anonymous block with its begin and end records and returns its id, or a null id
// when the block table cannot be opened. The database pointer is used unchecked; make tests it
// before calling.
OdDbObjectId DimBlockMaker::newBlock()
{
    OdDbSymbolTablePtr table =
        OdDbSymbolTable::cast(m_pDb->getBlockTableId().openObject(OdDb::kForWrite).get());
    if (table.isNull())
        return OdDbObjectId::kNull;
    // A negative number means the drawing has not been scanned. The scan then runs once, and later
    // blocks just count on.
    if (m_lastNumber < 0)
    {
        // Past the highest number of the drawing's dimension blocks.
        m_lastNumber = 0;
        for (const OdDbObjectId& id : table->recordIds())
        {
            OdDbObjectPtr record = id.openObject();
            const auto* pRecord = dynamic_cast<const OdDbSymbolTableRecord*>(record.get());
            const OdString name = pRecord != nullptr ? pRecord->getName() : OdString();
            // The prefix is matched without regard to case. A name whose remainder is not a number
            // parses as 0 and changes nothing; "*D12" makes the next candidate "*D13".
            if (name.getLength() > 2 && name.left(2).iCompare(L"*D") == 0)
                m_lastNumber =
                    std::max(m_lastNumber, int(std::wcstol(name.c_str() + 2, nullptr, 10)));
        }
    }
    OdString name;
    // The table is asked as well, in case a block with that name was added after the scan.
    do
        name.format(L"*D%d", ++m_lastNumber);
    while (table->has(name));
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    // The block goes into the table first because its id is needed as the owner of the begin and
    // end records.
    const OdDbObjectId blockId = table->add(block.get());
    OdDbBlockBeginPtr begin = OdDbBlockBegin::createObject();
    begin->setFieldString(OdDbFieldDef(OdDbBlockBegin::kMarker, 2, L""), name);
    // In DXF, bit 1 of group 70 marks a block as anonymous; groups 2 and 3 both carry the block's
    // name.
    begin->setFieldInt(OdDbFieldDef(OdDbBlockBegin::kMarker, 70, 0), 1);
    begin->setFieldPoint(OdDbFieldDef(OdDbBlockBegin::kMarker, 10, 0.0), OdGePoint3d());
    begin->setFieldString(OdDbFieldDef(OdDbBlockBegin::kMarker, 3, L""), name);
    block->setBlockBeginId(m_pDb->addOdDbObject(begin.get(), blockId));
    block->setBlockEndId(m_pDb->addOdDbObject(OdDbBlockEnd::createObject().get(), blockId));
    return blockId;
}

// Returns true once the dimension refers to a new, filled block. Each successful call makes a new
// block; one the dimension referred to before is not removed here.
bool DimBlockMaker::make(OdDbDimension* pDimension)
{
    if (pDimension == nullptr || m_pDb == nullptr)
        return false;
    const OdDbDimStyleTableRecordPtr style = styleOf(m_pDb, *pDimension);
    Picture picture;
    if (!pictureOf(picture, *pDimension, *style))
        return false;
    // Entities are built before the block is created, so a dimension that cannot be drawn leaves
    // no empty block behind and uses up no number.
    const std::vector<OdDbEntityPtr> entities = entitiesOf(m_pDb, picture, *style);
    if (entities.empty())
        return false;
    const OdDbObjectId blockId = newBlock();
    if (blockId.isNull())
        return false;
    OdDbBlockTableRecordPtr block =
        OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite).get());
    for (const OdDbEntityPtr& entity : entities)
        block->appendOdDbEntity(entity.get());
    // Linked last, when the block already holds its entities.
    pDimension->setDimBlockId(blockId, true);
    return true;
}

// Leaves `value` untouched when it returns false. It creates no block, and works for a dimension
// outside a database by using a default style.
bool DimBlockMaker::measure(const OdDbDimension& dimension, double& value)
{
    OdDbDatabase* pDb = dimension.database();
    const OdDbDimStyleTableRecordPtr style =
        pDb != nullptr ? styleOf(pDb, dimension) : OdDbDimStyleTableRecord::createObject();
    Picture picture;
    if (!pictureOf(picture, dimension, *style))
        return false;
    value = picture.measured;
    return true;
}
