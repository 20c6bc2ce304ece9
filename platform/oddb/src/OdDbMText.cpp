#include <OdDb/OdDbMText.h>

#include <OdDb/OdShxFont.h>
#include <OdGi/OdGiSubEntityTraits.h>
#include <OdGi/OdGiTextStyle.h>
#include <OdGi/OdGiWorldDraw.h>
#include <OdGi/OdGiWorldGeometry.h>

#include "GeoEntityUtil.h"
#include "GeoShapeFonts.h"
#include "MTextLayout.h"

#include <algorithm>
#include <cwctype>

ODDB_DEFINE_MEMBERS(OdDbMText, OdDbEntity, L"MTEXT")

using namespace oddbgeo;

namespace
{
const OdChar* const kMTextMarker = OdDbMText::kMarker;
const OdDbFieldDef kLocation{kMTextMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kMTextHeight{kMTextMarker, 40, 1.0};
const OdDbFieldDef kMTextWidth{kMTextMarker, 41, 0.0};
const OdDbFieldDef kAttachment{kMTextMarker, 71, 1};
const OdDbFieldDef kMTextText{kMTextMarker, 1, L""};
const OdDbFieldDef kMTextNormal{kMTextMarker, 210, 0.0, 0.0, 1.0};
const OdDbFieldDef kMTextDirection{kMTextMarker, 11, 1.0, 0.0, 0.0};
const OdDbFieldDef kMTextRotation{kMTextMarker, 50, 0.0};
const OdDbFieldDef kSpacing{kMTextMarker, 44, 1.0};
const OdDbFieldTable s_mTextFields(kMTextMarker, {kLocation, kMTextHeight, kMTextWidth, kAttachment, kMTextText});

constexpr int kChunkLength = 250;
// Where the under-, over- and strike-lines run, in text heights above the baseline.
constexpr double kUnderline = -0.2;
constexpr double kOverline = 1.2;
constexpr double kStrike = 0.5;
// The parts of a stack: top and bottom baselines, and the bar, in text heights.
constexpr double kStackTop = 0.55;
constexpr double kStackBar = 0.5;

// The text's axes in the world.
struct Frame
{
    OdGePoint3d origin;
    OdGeVector3d x;
    OdGeVector3d y;
    OdGeVector3d normal;

    OdGePoint3d at(double u, double v) const { return origin + x * u + y * v; }
};

// The TrueType face of a font change: the typeface, or the name of a TrueType
// file without its folder and extension; empty for none.
OdString mtextTypeface(const MTextFormat& format)
{
    if (!format.typeface.empty())
        return OdString(format.typeface.c_str(), int(format.typeface.size()));
    std::wstring file = format.fontFile;
    const size_t slash = file.find_last_of(L"/\\");
    if (slash != std::wstring::npos)
        file = file.substr(slash + 1);
    const size_t dot = file.rfind(L'.');
    if (dot == std::wstring::npos)
        return OdString();
    std::wstring extension = file.substr(dot);
    for (wchar_t& c : extension)
        c = wchar_t(std::towlower(c));
    if (extension != L".ttf" && extension != L".ttc" && extension != L".otf")
        return OdString();
    const std::wstring face = file.substr(0, dot);
    return OdString(face.c_str(), int(face.size()));
}

Frame frameOf(const OdDbMText& text)
{
    Frame frame;
    frame.origin = text.location();
    frame.normal = text.normal();
    frame.x = text.direction();
    frame.y = frame.normal.crossProduct(frame.x).normal();
    return frame;
}

std::vector<MTextSpan> spansOf(const OdDbMText& text, std::vector<MTextParagraph>& paragraphs)
{
    const OdString contents = text.contents();
    paragraphs = parseMText(std::wstring(contents.c_str(), size_t(contents.getLength())),
                            text.textHeight());
    return layoutMText(paragraphs, text.textHeight(), text.width(), int(text.attachment()),
                       text.lineSpacingFactor());
}
} // namespace

OdDbMText::OdDbMText()
{
    appendSubclassMarker(kMTextMarker);
}

OdGePoint3d OdDbMText::location() const
{
    return fieldPoint(kLocation);
}

OdResult OdDbMText::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker, const OdGePoint3d&,
                                   const OdGePoint3d&, const OdGeMatrix3d&,
                                   OdGePoint3dArray& snapPoints) const
{
    if (osnapMode == OdDb::kOsModeIns)
        snapPoints.append(location());
    return eOk;
}

void OdDbMText::setLocation(const OdGePoint3d& location)
{
    setFieldPoint(kLocation, location);
}

OdGeVector3d OdDbMText::normal() const
{
    return safeNormal(fieldVector(kMTextNormal));
}

OdGeVector3d OdDbMText::direction() const
{
    const OdGeVector3d n = normal();
    if (findField(kMTextMarker, 11) != nullptr)
    {
        const OdGeVector3d stored = fieldVector(kMTextDirection);
        const OdGeVector3d inPlane = stored - n * stored.dotProduct(n);
        if (!inPlane.isZeroLength())
            return inPlane.normal();
    }
    const OdGeVector3d x = ocsXAxis(n);
    const double rotation = fieldReal(kMTextRotation);
    return x * std::cos(rotation) + n.crossProduct(x) * std::sin(rotation);
}

double OdDbMText::textHeight() const
{
    const double height = fieldReal(kMTextHeight);
    return height > 0.0 ? height : 1.0;
}

void OdDbMText::setTextHeight(double height)
{
    if (!(height > 0.0))
        throw OdError(eInvalidInput);
    setFieldReal(kMTextHeight, height);
}

double OdDbMText::width() const
{
    return fieldReal(kMTextWidth);
}

void OdDbMText::setWidth(double width)
{
    setFieldReal(kMTextWidth, std::max(width, 0.0));
}

OdDbMText::AttachmentPoint OdDbMText::attachment() const
{
    const OdInt64 value = fieldInt(kAttachment);
    return value >= 1 && value <= 9 ? AttachmentPoint(value) : kTopLeft;
}

void OdDbMText::setAttachment(AttachmentPoint attachment)
{
    setFieldInt(kAttachment, attachment);
}

double OdDbMText::lineSpacingFactor() const
{
    const double factor = fieldReal(kSpacing);
    return factor > 0.0 ? factor : 1.0;
}

namespace
{
// The span of the laid-out text along its x axis (across: false) or its y axis.
double mtextActualSize(const OdDbMText& text, bool along)
{
    std::vector<MTextParagraph> paragraphs;
    double low = 0.0;
    double high = 0.0;
    bool any = false;
    for (const MTextSpan& span : spansOf(text, paragraphs))
    {
        const double from = along ? span.x : span.baseline;
        const double to = along ? span.x + span.width : span.baseline + span.run->format.height;
        low = any ? std::min(low, from) : from;
        high = any ? std::max(high, to) : to;
        any = true;
    }
    return high - low;
}
} // namespace

double OdDbMText::actualWidth() const
{
    return mtextActualSize(*this, true);
}

double OdDbMText::actualHeight() const
{
    return mtextActualSize(*this, false);
}

OdString OdDbMText::contents() const
{
    OdString text;
    for (int i = 0;; ++i)
    {
        const OdDbDxfItem* chunk = findField(kMTextMarker, 3, i);
        if (chunk == nullptr)
            break;
        text += chunk->text();
    }
    return text + fieldString(kMTextText);
}

void OdDbMText::setContents(const OdString& text)
{
    assertWriteEnabled();
    size_t begin = 0;
    size_t end = 0;
    if (!sectionRange(kMTextMarker, begin, end))
    {
        appendSubclassMarker(kMTextMarker);
        sectionRange(kMTextMarker, begin, end);
    }
    // The chunks go where the first of them was, else at the end of the section.
    OdDbDxfItems& all = itemsForUpdate();
    constexpr size_t kNone = size_t(-1);
    size_t at = kNone;
    OdDbDxfItems kept;
    for (size_t i = 0; i < all.size(); ++i)
    {
        if (i == end && at == kNone)
            at = kept.size();
        const bool chunk = i >= begin && i < end && (all[i].code() == 3 || all[i].code() == 1);
        if (chunk)
        {
            if (at == kNone)
                at = kept.size();
            continue;
        }
        kept.push_back(all[i]);
    }
    if (at == kNone)
        at = kept.size();
    OdDbDxfItems chunks;
    const int length = text.getLength();
    int start = 0;
    for (; length - start > kChunkLength; start += kChunkLength)
        chunks.emplace_back(3, OdString(text.c_str() + start, kChunkLength));
    chunks.emplace_back(1, OdString(text.c_str() + start, length - start));
    kept.insert(kept.begin() + std::ptrdiff_t(at), chunks.begin(), chunks.end());
    all.swap(kept);
}

OdResult OdDbMText::transformBy(const OdGeMatrix3d& xform)
{
    double scale = 1.0;
    if (!uniformScale(xform, scale))
        return eInvalidInput;
    assertWriteEnabled();
    const OdGeVector3d x = xform * direction();
    const OdGeVector3d n = xform * normal();
    setFieldPoint(kLocation, xform * location());
    setFieldVector(kMTextDirection, x.normal());
    // The direction now holds the rotation: a rotation kept beside it would contradict it.
    // Only the text's own 50, ahead of its columns (75 on), whose heights are 50s too.
    size_t begin = 0;
    size_t end = 0;
    if (sectionRange(kMTextMarker, begin, end))
    {
        OdDbDxfItems& all = itemsForUpdate();
        for (size_t i = begin; i < end && all[i].code() != 75 && all[i].code() != 101; ++i)
            if (all[i].code() == 50)
            {
                all.erase(all.begin() + std::ptrdiff_t(i));
                break;
            }
    }
    setFieldVector(kMTextNormal, n.normal());
    setFieldReal(kMTextHeight, textHeight() * scale);
    if (width() > 0.0)
        setFieldReal(kMTextWidth, width() * scale);
    return eOk;
}

OdResult OdDbMText::getGeomExtents(OdGeExtents3d& extents) const
{
    std::vector<MTextParagraph> paragraphs;
    const Frame frame = frameOf(*this);
    extents = OdGeExtents3d();
    for (const MTextSpan& span : spansOf(*this, paragraphs))
    {
        extents.addPoint(frame.at(span.x, span.baseline));
        extents.addPoint(
            frame.at(span.x + span.width, span.baseline + span.run->format.height));
    }
    return extents.isValidExtents() ? eOk : eInvalidExtents;
}

// Each span in its format's height, width factor, oblique, colour and font; colours
// by layer or block in the contents keep the entity's. A font file that is a shape
// font draws its character shapes; a TrueType file or typeface draws in that face.
bool OdDbMText::subWorldDraw(OdGiWorldDraw* pWd) const
{
    std::vector<MTextParagraph> paragraphs;
    const std::vector<MTextSpan> spans = spansOf(*this, paragraphs);
    const Frame frame = frameOf(*this);
    OdGiWorldGeometry& geometry = pWd->geometry();
    OdGiSubEntityTraits& traits = pWd->subEntityTraits();
    const OdUInt16 ownIndex = traits.color();
    const bool ownHasRgb = traits.hasTrueColor();
    const OdUInt32 ownRgb = traits.trueColor();
    const auto line = [&](double u0, double u1, double v)
    {
        const OdGePoint3d ends[2] = {frame.at(u0, v), frame.at(u1, v)};
        geometry.polyline(2, ends, nullptr, -1);
    };
    const auto text = [&](double u, double v, const MTextFormat& format, double height,
                          const std::wstring& words)
    {
        if (words.find_first_not_of(L" \u00A0") == std::wstring::npos)
            return;
        if (!format.fontFile.empty())
            if (const auto font = shapeFontNamed(database(), format.fontFile))
            {
                MTextFormat sized = format;
                sized.height = height;
                for (const ShapeStroke& stroke :
                     shapeTextStrokes(*font, words, height, format.widthFactor, format.oblique,
                                      mtextAdvance(sized)))
                {
                    std::vector<OdGePoint3d> points;
                    for (const OdGePoint2d& p : stroke)
                        points.push_back(frame.at(u + p.x, v + p.y));
                    geometry.polyline(OdInt32(points.size()), points.data(), nullptr, -1);
                }
                return;
            }
        const OdString typeface = mtextTypeface(format);
        if (typeface.isEmpty())
        {
            geometry.text(frame.at(u, v), frame.normal, frame.x, height, format.widthFactor,
                          format.oblique, OdString(words.c_str(), int(words.size())));
            return;
        }
        OdGiTextStyle style;
        style.setTextSize(height);
        style.setXScale(format.widthFactor);
        style.setObliquingAngle(format.oblique);
        style.setFont(typeface, format.bold, format.italic, 0, 0);
        geometry.text(frame.at(u, v), frame.normal, frame.x, words.c_str(), OdInt32(words.size()),
                      false, &style);
    };
    for (const MTextSpan& span : spans)
    {
        const MTextFormat& format = span.run->format;
        if (format.hasRgb)
            traits.setTrueColor(format.rgb);
        else if (format.colorIndex >= 1 && format.colorIndex <= 255)
            traits.setColor(OdUInt16(format.colorIndex));
        const double h = format.height;
        if (span.run->stacked)
        {
            const MTextRun& run = *span.run;
            const double small = mtextStackHeight(format);
            MTextFormat part = format;
            part.height = small;
            const double advance = mtextAdvance(part);
            const double topWidth = double(run.top.size()) * advance;
            const double bottomWidth = double(run.bottom.size()) * advance;
            text(span.x + (span.width - topWidth) / 2.0, span.baseline + kStackTop * h, format,
                 small, run.top);
            text(span.x + (span.width - bottomWidth) / 2.0, span.baseline, format, small,
                 run.bottom);
            if (run.stackKind == L'/' || run.stackKind == L'#')
                line(span.x, span.x + span.width, span.baseline + kStackBar * h);
        }
        else
            text(span.x, span.baseline, format, h, span.text);
        if (format.underline)
            line(span.x, span.x + span.width, span.baseline + kUnderline * h);
        if (format.overline)
            line(span.x, span.x + span.width, span.baseline + kOverline * h);
        if (format.strike)
            line(span.x, span.x + span.width, span.baseline + kStrike * h);
        if (ownHasRgb)
            traits.setTrueColor(ownRgb);
        else
            traits.setColor(ownIndex);
    }
    return true;
}
