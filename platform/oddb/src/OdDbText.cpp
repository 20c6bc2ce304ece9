/*
 * Implements single-line text whose properties live as coded items, with points held in the plane
 * of the text's normal and angles held in degrees, while callers see world points and radians. The
 * vertical mode is kept apart from the other fields, in a second section under the same marker or
 * wherever a derived class places it. For alignments other than the default, adjustAlignment
 * derives the position, or the size and angle, from the alignment point. Width is estimated from
 * the character count, and that estimate feeds alignment and extents, while drawing uses the same
 * advance for shape font strokes.
 */
#include <OdDb/OdDbText.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/GiFromDbTextStyle.h>
#include <OdDb/OdDbTextStyleTableRecord.h>
#include <OdGi/OdGiTextStyle.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbSymbolTableRecord.h>

#include "DxfTextReader.h"
#include "GeoEntityUtil.h"
#include "GeoShapeFonts.h"
#include "GiDrawUtil.h"
#include "TextStyleLooks.h"

#include <OdDb/OdShxFont.h>

#include <memory>
#include <string>
#include <vector>

ODDB_DEFINE_MEMBERS(OdDbText, OdDbEntity, L"TEXT")

using namespace oddbgeo;

namespace
{
const OdDbFieldDef kTextThickness{OdDbText::kMarker, 39, 0.0};
const OdDbFieldDef kTextPosition{OdDbText::kMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kTextHeight{OdDbText::kMarker, 40, 0.2};
const OdDbFieldDef kString{OdDbText::kMarker, 1, L""};
const OdDbFieldDef kTextEntityRotation{OdDbText::kMarker, 50, 0.0};
const OdDbFieldDef kTextWidth{OdDbText::kMarker, 41, 1.0};
const OdDbFieldDef kTextOblique{OdDbText::kMarker, 51, 0.0};
const OdDbFieldDef kTextStyle{OdDbText::kMarker, 7, L"Standard"};
const OdDbFieldDef kGeneration{OdDbText::kMarker, 71, 0};
const OdDbFieldDef kHorizontal{OdDbText::kMarker, 72, 0};
const OdDbFieldDef kAlignment{OdDbText::kMarker, 11, 0.0, 0.0, 0.0};
const OdDbFieldDef kTextNormal{OdDbText::kMarker, 210, 0.0, 0.0, 1.0};
const OdDbFieldTable s_textFields(OdDbText::kMarker,
                              {kTextThickness, kTextPosition, kTextHeight, kString, kTextEntityRotation, kTextWidth, kTextOblique,
                               kTextStyle, kGeneration, kHorizontal, kAlignment, kTextNormal});

// Bits of the generation field, tested and changed one at a time so that the other bits survive.
constexpr int kMirrorX = 2;
constexpr int kMirrorY = 4;
// Width of one character cell as a share of the text height, before the width factor.
constexpr double kAdvance = 0.8;

bool isTextMarker(const OdDbDxfItem& item)
{
    return item.code() == 100 && item.text() == OdDbText::kMarker;
}

// Index range of the second "AcDbText" section; false when there is none.
bool secondSection(const OdDbDxfItems& items, size_t& begin, size_t& end)
{
    // Counts markers in stored order. With markers at 3 and 9 and ten items in all, begin and end
    // are both 10: the section exists but is empty, which still returns true.
    int seen = 0;
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (isTextMarker(items[i]) && ++seen == 2)
        {
            begin = i + 1;
            end = begin;
            while (end < items.size() && items[end].code() != 100)
                ++end;
            return true;
        }
    }
    return false;
}

// Every character counts as one equal cell, so this is an estimate and not a glyph measurement.
// Five characters of height 0.2 and width factor 1 give 5 * 0.8 * 0.2 = 0.8.
double textWidth(const OdDbText& text)
{
    return static_cast<double>(text.textString().getLength()) * kAdvance * text.height() *
           text.widthFactor();
}

} // namespace

OdDbText::OdDbText()
{
    appendSubclassMarker(kMarker);
    // The alignment section repeats the marker; it shares the first one's text.
    if (!items().empty())
        itemsForUpdate().push_back(items().back());
}

OdGePoint3d OdDbText::position() const
{
    return ocsToWcs(normal(), fieldPoint(kTextPosition));
}

void OdDbText::setPosition(const OdGePoint3d& position)
{
    // The conversion uses the normal held at this moment, so code that changes both must write the
    // normal first, as transformBy does.
    setFieldPoint(kTextPosition, wcsToOcs(normal(), position));
}

OdGePoint3d OdDbText::alignmentPoint() const
{
    // Without a stored alignment point the text position stands in for it, where the field's
    // default would give the origin.
    if (findField(kMarker, 11) == nullptr)
        return position();
    return ocsToWcs(normal(), fieldPoint(kAlignment));
}

void OdDbText::setAlignmentPoint(const OdGePoint3d& alignment)
{
    setFieldPoint(kAlignment, wcsToOcs(normal(), alignment));
}

bool OdDbText::isDefaultAlignment() const
{
    return horizontalMode() == OdDb::kTextLeft && verticalMode() == OdDb::kTextBase;
}

OdString OdDbText::textString() const
{
    return fieldString(kString);
}

void OdDbText::setTextString(const OdString& text)
{
    // A character typed as its escape (\U+2713) is the character, as a file read holds
    // it: the text shows it at once, not only once saved and opened again.
    setFieldString(kString, dxfDecodeCharacterEscapes(text));
}

double OdDbText::height() const
{
    return fieldReal(kTextHeight);
}

void OdDbText::setHeight(double height)
{
    // The height must stay positive, since adjustAlignment divides by it for fitted text.
    if (height <= 0.0)
        throw OdError(eInvalidInput);
    setFieldReal(kTextHeight, height);
}

double OdDbText::rotation() const
{
    return toRadians(fieldReal(kTextEntityRotation));
}

void OdDbText::setRotation(double rotation)
{
    // Stored in degrees after being brought to a normalized angle; rotation() turns a stored 90
    // back into pi/2.
    setFieldReal(kTextEntityRotation, toDegrees(normalizedAngle(rotation)));
}

double OdDbText::widthFactor() const
{
    return fieldReal(kTextWidth);
}

void OdDbText::setWidthFactor(double factor)
{
    // A zero factor would give the text no width and make adjustAlignment divide by zero for
    // aligned text.
    if (factor <= 0.0)
        throw OdError(eInvalidInput);
    setFieldReal(kTextWidth, factor);
}

double OdDbText::oblique() const
{
    return toRadians(fieldReal(kTextOblique));
}

void OdDbText::setOblique(double oblique)
{
    setFieldReal(kTextOblique, toDegrees(oblique));
}

OdString OdDbText::textStyleName() const
{
    return fieldString(kTextStyle);
}

void OdDbText::setTextStyleName(const OdString& name)
{
    setFieldString(kTextStyle, name);
}

OdDbObjectId OdDbText::textStyle() const
{
    OdDbDatabase* pDb = database();
    if (pDb == nullptr)
        return OdDbObjectId::kNull;
    // Only the style name is stored, so the id is searched for on each call. A table that does not
    // open as a symbol table gives a null id.
    OdDbObjectPtr table = pDb->getTextStyleTableId().openObject();
    const OdDbSymbolTable* pTable = dynamic_cast<const OdDbSymbolTable*>(table.get());
    return pTable != nullptr ? pTable->getAt(textStyleName()) : OdDbObjectId::kNull;
}

void OdDbText::setTextStyle(const OdDbObjectId& styleId)
{
    OdDbObjectPtr record = styleId.openObject();
    const OdDbSymbolTableRecord* pRecord = dynamic_cast<const OdDbSymbolTableRecord*>(record.get());
    if (pRecord == nullptr)
        throw OdError(eInvalidInput);
    setTextStyleName(pRecord->getName());
}

bool OdDbText::isMirroredInX() const
{
    return (fieldInt(kGeneration) & kMirrorX) != 0;
}

void OdDbText::mirrorInX(bool mirror)
{
    const OdInt64 flags = fieldInt(kGeneration);
    // Sets or clears this bit alone: flags 6 with mirror false become 4, leaving the mirror in Y
    // in force.
    setFieldInt(kGeneration, mirror ? (flags | kMirrorX) : (flags & ~OdInt64(kMirrorX)));
}

bool OdDbText::isMirroredInY() const
{
    return (fieldInt(kGeneration) & kMirrorY) != 0;
}

void OdDbText::mirrorInY(bool mirror)
{
    const OdInt64 flags = fieldInt(kGeneration);
    setFieldInt(kGeneration, mirror ? (flags | kMirrorY) : (flags & ~OdInt64(kMirrorY)));
}

OdDb::TextHorzMode OdDbText::horizontalMode() const
{
    return static_cast<OdDb::TextHorzMode>(fieldInt(kHorizontal));
}

void OdDbText::setHorizontalMode(OdDb::TextHorzMode mode)
{
    setFieldInt(kHorizontal, mode);
}

// Looks in three places in turn: the section named by verticalModeMarker() if there is one, then
// the second text section, then the first. A value found nowhere counts as 0. setVerticalMode must
// write where this search looks first, or the old value would still be returned.
OdDb::TextVertMode OdDbText::verticalMode() const
{
    const int code = verticalModeCode();
    if (const OdChar* marker = verticalModeMarker())
    {
        const OdDbDxfItem* item = findField(marker, code);
        return static_cast<OdDb::TextVertMode>(item != nullptr ? item->integer() : 0);
    }
    size_t begin = 0;
    size_t end = 0;
    const OdDbDxfItems& all = items();
    if (secondSection(all, begin, end))
    {
        for (size_t i = begin; i < end; ++i)
        {
            if (all[i].code() == code)
                return static_cast<OdDb::TextVertMode>(all[i].integer());
        }
    }
    // Files without subclass markers keep it with the other fields.
    const OdDbDxfItem* item = findField(kMarker, code);
    return static_cast<OdDb::TextVertMode>(item != nullptr ? item->integer() : 0);
}

void OdDbText::setVerticalMode(OdDb::TextVertMode mode)
{
    const int code = verticalModeCode();
    if (const OdChar* marker = verticalModeMarker())
    {
        const OdDbFieldDef field{marker, code, 0};
        setFieldInt(field, mode);
        return;
    }
    assertWriteEnabled();
    OdDbDxfItems& all = itemsForUpdate();
    size_t begin = 0;
    size_t end = 0;
    if (!secondSection(all, begin, end))
    {
        // A value already kept in the first section is replaced there. Opening a second section
        // beside it would leave two values that could disagree.
        if (findField(kMarker, code) != nullptr)
        {
            putField(kMarker, OdDbDxfItem(code, OdInt64(mode)));
            return;
        }
        // The marker has to go in before the value, because secondSection only covers items that
        // follow the second marker.
        all.push_back(OdDbDxfItem(100, OdString(kMarker)));
        all.push_back(OdDbDxfItem(code, OdInt64(mode)));
        return;
    }
    for (size_t i = begin; i < end; ++i)
    {
        if (all[i].code() == code)
        {
            all.set(i, OdDbDxfItem(code, OdInt64(mode)));
            return;
        }
    }
    // Index end is either the next marker or the end of the list, so the value becomes the last
    // item of the second section.
    all.insert(all.begin() + static_cast<std::ptrdiff_t>(end), OdDbDxfItem(code, OdInt64(mode)));
}

ODDBGEO_DEFINE_THICKNESS_NORMAL(OdDbText, kTextThickness, kTextNormal)

void OdDbText::adjustAlignment(OdDbDatabase*)
{
    // With default alignment the position itself is authoritative and there is nothing to derive.
    if (isDefaultAlignment())
        return;
    const OdGePoint3d a = fieldPoint(kAlignment);
    const OdGePoint3d p = fieldPoint(kTextPosition);
    const double chars = static_cast<double>(textString().getLength());
    const OdDb::TextHorzMode horizontal = horizontalMode();
    // Here the position and the alignment point are the two ends of the baseline, so the text is
    // turned and sized to fill it. For five characters over a length of 4, align with width factor
    // 1 sets the height to 4 / (5 * 0.8) = 1, while fit with height 0.5 keeps that height and sets
    // the width factor to 4 / (5 * 0.8 * 0.5) = 2.
    if (horizontal == OdDb::kTextAlign || horizontal == OdDb::kTextFit)
    {
        const OdGeVector3d baseline(a.x - p.x, a.y - p.y, 0.0);
        const double length = baseline.length();
        // An empty string would divide by zero, and a zero length would hand the setters a zero
        // that they reject by throwing.
        if (chars == 0.0 || length == 0.0)
            return;
        setRotation(std::atan2(baseline.y, baseline.x));
        if (horizontal == OdDb::kTextAlign)
            setHeight(length / (chars * kAdvance * widthFactor()));
        else
            setWidthFactor(length / (chars * kAdvance * height()));
        return;
    }
    const double w = textWidth(*this);
    const double h = height();
    // dx and dy run along the text's own axes, from the alignment point back to the start of the
    // baseline. Middle mode centres both ways whatever the vertical mode is.
    double dx = 0.0;
    if (horizontal == OdDb::kTextCenter || horizontal == OdDb::kTextMid)
        dx = -w / 2.0;
    else if (horizontal == OdDb::kTextRight)
        dx = -w;
    double dy = 0.0;
    if (horizontal == OdDb::kTextMid || verticalMode() == OdDb::kTextVertMid)
        dy = -h / 2.0;
    else if (verticalMode() == OdDb::kTextTop)
        dy = -h;
    const double r = rotation();
    // Turns the offset by the rotation before adding it. Right-aligned text of width 4 at 90
    // degrees has dx = -4 and dy = 0, so it starts 4 below the alignment point. Both points are in
    // plane coordinates, so no conversion is needed.
    setFieldPoint(kTextPosition, OdGePoint3d(a.x + dx * std::cos(r) - dy * std::sin(r),
                                         a.y + dx * std::sin(r) + dy * std::cos(r), a.z));
}

OdResult OdDbText::transformBy(const OdGeMatrix3d& xform)
{
    double scale = 1.0;
    // Text has one height and no way to hold uneven scaling, so such a matrix is refused before
    // anything changes.
    if (!uniformScale(xform, scale))
        return eInvalidInput;
    assertWriteEnabled();
    const OdGeVector3d oldNormal = normal();
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(oldNormal);
    const OdGeVector3d dir =
        toWorld * OdGeVector3d(std::cos(rotation()), std::sin(rotation()), 0.0);
    // Noted before any write, so that text without an alignment point is not given one. The points
    // and direction are also read now, because the getters convert through the normal that is
    // replaced below.
    const bool hasAlignment = findField(kMarker, 11) != nullptr;
    OdGePoint3d p = position();
    OdGePoint3d a = alignmentPoint();
    const OdGeVector3d newNormal = (xform * oldNormal).normal();
    const OdGeVector3d newDir = OdGeMatrix3d::worldToPlane(newNormal) * (xform * dir);
    // Checks whether the plane's x and y axes, once transformed, still turn the same way about the
    // new normal. Mirroring x with normal (0, 0, 1) gives axes (-1, 0, 0) and (0, 1, 0), whose
    // cross product is (0, 0, -1), so the dot product is -1 and the text is mirrored. The
    // direction then turns to 180 degrees, and flipping the mirror in Y brings the upward side
    // back to +y.
    const OdGeVector3d x = ocsXAxis(oldNormal);
    const bool mirrored =
        (xform * x).crossProduct(xform * oldNormal.crossProduct(x)).dotProduct(newNormal) < 0.0;
    // From here on the setters convert world points with the new normal, so this write must come
    // before them.
    setFieldVector(kTextNormal, newNormal);
    setPosition(p.transformBy(xform));
    if (hasAlignment)
        setAlignmentPoint(a.transformBy(xform));
    setRotation(std::atan2(newDir.y, newDir.x));
    setFieldReal(kTextHeight, height() * scale);
    if (mirrored)
        mirrorInY(!isMirroredInY());
    return eOk;
}

OdResult OdDbText::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdGeExtents3d();
    const double w = textWidth(*this);
    const double h = height();
    const double shear = std::tan(oblique());
    const double sx = isMirroredInX() ? -1.0 : 1.0;
    const double sy = isMirroredInY() ? -1.0 : 1.0;
    const double r = rotation();
    const OdGePoint3d origin = fieldPoint(kTextPosition);
    const OdGeVector3d n = normal();
    const double corners[4][2] = {{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}};
    for (const auto& c : corners)
    {
        // Each corner is slanted, then mirrored, then rotated about the position. With width 4,
        // height 1 and a 45 degree slant the top corners lie at x = 1 and 5, or at -1 and -5 when
        // mirrored in X.
        const double x = sx * (c[0] + c[1] * shear);
        const double y = sy * c[1];
        extents.addPoint(
            ocsToWcs(n, OdGePoint3d(origin.x + x * std::cos(r) - y * std::sin(r),
                                    origin.y + x * std::sin(r) + y * std::cos(r), origin.z)));
    }
    addThickness(extents, thickness(), n);
    return eOk;
}

OdResult OdDbText::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    gripPoints.append(position());
    // The second grip appears only where the alignment point governs the text; points are added to
    // what the caller's array holds.
    if (!isDefaultAlignment())
        gripPoints.append(alignmentPoint());
    return eOk;
}

OdResult OdDbText::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker, const OdGePoint3d&,
                                  const OdGePoint3d&, const OdGeMatrix3d&,
                                  OdGePoint3dArray& snapPoints) const
{
    // Insertion snap offers the point that governs placement. Other modes add nothing and still
    // succeed.
    if (osnapMode == OdDb::kOsModeIns)
        snapPoints.append(isDefaultAlignment() ? position() : alignmentPoint());
    return eOk;
}

OdResult OdDbText::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    planarity = OdDb::kPlanar;
    plane.set(position(), normal());
    return eOk;
}

bool OdDbText::subWorldDraw(OdGiWorldDraw* pWd) const
{
    // The returned reference may be to this local, so it must live as long as look is used.
    oddb::internal::TextStyleLook scratch;
    oddb::internal::TextStyleLook& look =
        oddb::internal::textStyleLook(*this, scratch);
    // The entity's own size and generation flags override the style's: set on the kept
    // look each time, they never reach another text.
    OdGiTextStyle& style = look.style;
    style.setTextSize(height());
    style.setXScale(widthFactor());
    style.setObliquingAngle(oblique());
    style.setBackward(isMirroredInX());
    style.setUpsideDown(isMirroredInY());
    const OdGeVector3d n = normal();
    const OdGeVector3d x = ocsXAxis(n);
    const double turn = rotation();
    // The normal crossed with the plane's x axis is its y axis, so this is the text direction in
    // world space.
    const OdGeVector3d direction = x * std::cos(turn) + n.crossProduct(x) * std::sin(turn);
    const OdGePoint3d origin = ocsToWcs(n, fieldPoint(kTextPosition));
    const OdString text = textString();
    // A style with a shape font draws the font's own character strokes, in the same
    // cells the text is measured in. A font that cannot be read, or that holds none of
    // the text's characters (a placeholder font), leaves the text to a face of the
    // windowing system rather than draw nothing at all.
    const std::shared_ptr<OdShxFont>& font = look.font;
    bool drawsAny = false;
    // Stops at the first character the font can draw. Codes above 0xFFFF are skipped, as the cast
    // to 16 bits would turn them into other characters.
    for (int i = 0; font != nullptr && !drawsAny && i < text.getLength(); ++i)
        drawsAny = OdUInt32(text[i]) <= 0xFFFF && font->shapeBytes(OdUInt16(text[i])) != nullptr;
    if (drawsAny)
    {
        const std::vector<ShapeStroke> strokes =
            shapeTextStrokes(*font, std::wstring(text.c_str(), size_t(text.getLength())),
                             height(), widthFactor(), oblique(),
                             kAdvance * height() * widthFactor());
        // Strokes come in flat text coordinates, so mirroring is done by reversing the world axes
        // they are laid along. Both axes start from the unmirrored direction, which keeps the two
        // flips independent. The fallback below passes the flags in the style instead.
        const OdGeVector3d across = isMirroredInX() ? -direction : direction;
        const OdGeVector3d up = isMirroredInY() ? -n.crossProduct(direction)
                                                : n.crossProduct(direction);
        std::vector<std::vector<OdGePoint3d>> world;
        world.reserve(strokes.size());
        for (const ShapeStroke& stroke : strokes)
        {
            std::vector<OdGePoint3d>& points = world.emplace_back();
            points.reserve(stroke.size());
            for (const OdGePoint2d& p : stroke)
                points.push_back(origin + across * p.x + up * p.y);
        }
        oddbgi::drawWithThickness(pWd, thickness(), n,
                                  [&](OdGiWorldGeometry& g)
                                  {
                                      for (const std::vector<OdGePoint3d>& points : world)
                                          if (points.size() > 1)
                                              g.polyline(OdInt32(points.size()), points.data(),
                                                         nullptr, -1);
                                  });
        return true;
    }
    oddbgi::drawWithThickness(
        pWd, thickness(), n,
        [&](OdGiWorldGeometry& g)
        { g.text(origin, n, direction, text.c_str(), text.getLength(), false, &style); });
    return true;
}
