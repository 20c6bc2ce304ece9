#include <OdDb/OdDbMline.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbLinetypeTable.h>
#include <OdDb/OdDbLinetypeTableRecord.h>
#include <OdGi/OdGiWorldDraw.h>
#include <OdGi/OdGiWorldGeometry.h>

#include "GeoEntityUtil.h"
#include "GeoItemTransform.h"
#include "GiDrawUtil.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <vector>

ODDB_DEFINE_MEMBERS(OdDbMline, OdDbEntity, L"MLINE")

namespace
{
const OdChar* const kMlineMarker = OdDbMline::kMarker;
const OdDbFieldDef kMlineStyle{kMlineMarker, 340, 0};
const OdDbFieldDef kScale{kMlineMarker, 40, 1.0};
const OdDbFieldDef kMlineCount{kMlineMarker, 72, 0};
const OdDbFieldTable s_mlineFields(kMlineMarker, {{kMlineMarker, 2, L"STANDARD"},
                                                  kMlineStyle,
                                                  kScale,
                                                  {kMlineMarker, 70, 0},
                                                  {kMlineMarker, 71, 0},
                                                  kMlineCount,
                                                  {kMlineMarker, 10, 0.0, 0.0, 0.0},
                                                  {kMlineMarker, 210, 0.0, 0.0, 1.0}});
} // namespace

OdDbMline::OdDbMline()
{
    appendSubclassMarker(kMlineMarker);
}

OdDbObjectId OdDbMline::style() const
{
    return fieldId(kMlineStyle);
}

void OdDbMline::setStyle(const OdDbObjectId& styleId)
{
    setFieldId(kMlineStyle, styleId);
}

double OdDbMline::scale() const
{
    return fieldReal(kScale);
}

void OdDbMline::setScale(double scale)
{
    setFieldReal(kScale, scale);
}

int OdDbMline::numVertices() const
{
    int count = 0;
    while (findField(kMlineMarker, 11, count) != nullptr)
        ++count;
    return count;
}

OdGePoint3d OdDbMline::vertexAt(int index) const
{
    const OdDbDxfItem* item = index >= 0 ? findField(kMlineMarker, 11, index) : nullptr;
    if (item == nullptr)
        throw OdError(eInvalidIndex);
    return item->point();
}

OdResult OdDbMline::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdGeExtents3d();
    const int count = numVertices();
    for (int i = 0; i < count; ++i)
        extents.addPoint(vertexAt(i));
    return extents.isValidExtents() ? eOk : eInvalidExtents;
}

OdResult OdDbMline::transformBy(const OdGeMatrix3d& xform)
{
    using oddbgeo::ItemMotion;
    double scale = 1.0;
    if (!oddbgeo::uniformScale(xform, scale))
        return eInvalidInput;
    size_t begin = 0;
    size_t end = 0;
    if (!sectionRange(kMlineMarker, begin, end))
        return eOk;
    assertWriteEnabled();
    OdDbDxfItems& items = itemsForUpdate();
    // The element and fill parameters are distances along each vertex's miter: with the
    // miter turned and the distances scaled the lines land where the transform puts them.
    for (size_t i = begin; i < end; ++i)
    {
        ItemMotion motion = ItemMotion::kKeep;
        switch (items[i].code())
        {
        case 10:
        case 11:
            motion = ItemMotion::kPoint;
            break;
        case 12:
        case 13:
        case 210:
            motion = ItemMotion::kDirection;
            break;
        case 40:
        case 41:
        case 42:
            motion = ItemMotion::kLength;
            break;
        default:
            break;
        }
        oddbgeo::transformItem(items, i, motion, xform, scale);
    }
    return eOk;
}

namespace
{

// Style flags, and the MLINE's own flags for a closed line and suppressed caps.
enum MlineStyleFlag : OdInt64
{
    kStyleFill = 1,
    kStyleMiters = 2,
    kStyleStartLine = 16,
    kStyleStartInnerArcs = 32,
    kStyleStartRound = 64,
    kStyleEndLine = 256,
    kStyleEndInnerArcs = 512,
    kStyleEndRound = 1024,
};
constexpr OdInt64 kMlineClosed = 2;
constexpr OdInt64 kMlineNoStartCaps = 4;
constexpr OdInt64 kMlineNoEndCaps = 8;
constexpr int kByBlockIndex = 0;
constexpr int kByLayerIndex = 256;

struct StyleElement
{
    double offset = 0.0;
    int colorIndex = kByLayerIndex;
    OdString linetype;
};

struct MlineStyleData
{
    OdInt64 flags = 0;
    int fillColorIndex = kByLayerIndex;
    std::vector<StyleElement> elements;
};

// One vertex as stored: the element parameters are final distances (scale and
// justification applied when the line was made).
struct MlineVertexData
{
    OdGePoint3d at;
    OdGeVector3d direction;
    OdGeVector3d miter;
    std::vector<std::vector<double>> elements;
};

// A count, flag or colour, whichever way the file wrote it; nonsense reads as 0.
int itemInt(const OdDbDxfItem& item)
{
    if (item.kind() == OdDbDxfItem::kReal)
    {
        const double value = item.real();
        return std::isfinite(value) && std::fabs(value) < 1e9 ? int(value) : 0;
    }
    const OdInt64 value = item.integer();
    return value > -1000000000 && value < 1000000000 ? int(value) : 0;
}

// The style's items in order: the fill colour comes before the element count, each
// element's colour and line type after its offset.
bool readStyle(const OdDbObjectId& styleId, MlineStyleData& style)
{
    if (styleId.isNull())
        return false;
    OdDbObjectPtr object = styleId.openObject();
    size_t begin = 0;
    size_t end = 0;
    if (object.isNull() || !object->sectionRange(L"AcDbMlineStyle", begin, end))
        return false;
    const OdDbDxfItems& items = object->items();
    bool inElements = false;
    for (size_t i = begin; i < end; ++i)
    {
        const OdDbDxfItem& item = items[i];
        switch (item.code())
        {
        case 70:
            if (!inElements)
                style.flags = itemInt(item);
            break;
        case 71:
            inElements = true;
            break;
        case 49:
            inElements = true;
            style.elements.push_back(StyleElement{item.real(), kByLayerIndex, OdString()});
            break;
        case 62:
            if (!inElements)
                style.fillColorIndex = itemInt(item);
            else if (!style.elements.empty())
                style.elements.back().colorIndex = itemInt(item);
            break;
        case 6:
            if (!style.elements.empty())
                style.elements.back().linetype = item.text();
            break;
        default:
            break;
        }
    }
    return true;
}

std::vector<MlineVertexData> readVertices(const OdDbMline& mline)
{
    std::vector<MlineVertexData> vertices;
    size_t begin = 0;
    size_t end = 0;
    if (!mline.sectionRange(OdDbMline::kMarker, begin, end))
        return vertices;
    const OdDbDxfItems& items = mline.items();
    int elementParams = 0; // 41s still owed to the current element
    for (size_t i = begin; i < end; ++i)
    {
        const OdDbDxfItem& item = items[i];
        const int code = item.code();
        if (code == 11)
        {
            vertices.push_back(MlineVertexData{item.point(), OdGeVector3d(), OdGeVector3d(), {}});
            elementParams = 0;
            continue;
        }
        if (vertices.empty())
            continue;
        MlineVertexData& vertex = vertices.back();
        if (code == 12)
            vertex.direction = item.vector();
        else if (code == 13)
            vertex.miter = item.vector();
        else if (code == 74)
        {
            vertex.elements.emplace_back();
            elementParams = std::max(0, itemInt(item));
        }
        else if (code == 41 && elementParams > 0 && !vertex.elements.empty())
        {
            vertex.elements.back().push_back(item.real());
            --elementParams;
        }
    }
    return vertices;
}

// The elements' offsets where the data holds none: the style's (or two at +0.5 and
// -0.5) times the scale, moved so that the justification's line runs through the
// vertices.
std::vector<double> fallbackOffsets(const MlineStyleData& style, bool hasStyle, double scale,
                                    OdInt64 justification)
{
    std::vector<double> offsets;
    if (hasStyle && !style.elements.empty())
        for (const StyleElement& element : style.elements)
            offsets.push_back(element.offset);
    else
        offsets = {0.5, -0.5};
    const auto [low, high] = std::minmax_element(offsets.begin(), offsets.end());
    const double shift = justification == 0 ? -*high : justification == 2 ? -*low : 0.0;
    for (double& offset : offsets)
        offset = (offset + shift) * scale;
    return offsets;
}

// Draws with the element's colour and line type; by layer and by block follow the
// entity, as does a line type the drawing does not hold.
class ElementTraits
{
public:
    ElementTraits(OdGiWorldDraw* pWd, const OdDbMline& mline)
        : m_traits(pWd->subEntityTraits()), m_mline(mline), m_colorIndex(m_traits.color()),
          m_hasTrueColor(m_traits.hasTrueColor()), m_trueColor(m_traits.trueColor()),
          m_lineType(m_traits.lineType()), m_dashes(m_traits.lineTypeDashes())
    {
    }
    ~ElementTraits() { restore(); }
    ElementTraits(const ElementTraits&) = delete;
    ElementTraits& operator=(const ElementTraits&) = delete;

    void apply(int colorIndex, const OdString& linetype)
    {
        restore();
        if (colorIndex != kByBlockIndex && colorIndex != kByLayerIndex && colorIndex > 0 &&
            colorIndex < kByLayerIndex)
            m_traits.setColor(OdUInt16(colorIndex));
        if (linetype.isEmpty() || linetype.iCompare(L"BYLAYER") == 0 ||
            linetype.iCompare(L"BYBLOCK") == 0)
            return;
        const OdDbDatabase* database = m_mline.database();
        if (database == nullptr)
            return;
        OdDbLinetypeTablePtr table =
            OdDbLinetypeTable::cast(database->getLinetypeTableId().openObject().get());
        if (table.isNull())
            return;
        const OdDbObjectId id = table->getAt(linetype);
        OdDbLinetypeTableRecordPtr record =
            id.isNull() ? OdDbLinetypeTableRecordPtr()
                        : OdDbLinetypeTableRecord::cast(id.openObject().get());
        if (record.isNull())
            return;
        std::vector<double> dashes;
        const double scale = m_mline.linetypeScale() * database->getLTSCALE();
        for (int i = 0; i < record->numDashes(); ++i)
            dashes.push_back(record->dashLengthAt(i) * scale);
        m_traits.setLineType(id);
        m_traits.setLineTypeDashes(dashes);
    }

    void restore()
    {
        if (m_hasTrueColor)
            m_traits.setTrueColor(m_trueColor);
        else
            m_traits.setColor(m_colorIndex);
        m_traits.setLineType(m_lineType);
        m_traits.setLineTypeDashes(m_dashes);
    }

private:
    OdGiSubEntityTraits& m_traits;
    const OdDbMline& m_mline;
    OdUInt16 m_colorIndex;
    bool m_hasTrueColor;
    OdUInt32 m_trueColor;
    OdDbStub* m_lineType;
    std::vector<double> m_dashes;
};

constexpr double kMlineTol = 1e-12;

// The runs of one element along its segments: the parameters after the first are
// where dashes start and end along the segment from the element's start point; an
// unpaired last start runs to the segment's end. A dash that carries on at the next
// segment's start continues the run, so that line types flow through the vertices.
std::vector<std::vector<OdGePoint3d>> elementRuns(const std::vector<OdGePoint3d>& points,
                                                  const std::vector<std::vector<double>>& breaks)
{
    std::vector<std::vector<OdGePoint3d>> runs;
    bool open = false; // the last run reaches the current segment's start
    for (size_t i = 0; i + 1 < points.size(); ++i)
    {
        const OdGePoint3d& from = points[i];
        const OdGePoint3d& to = points[i + 1];
        const double length = from.distanceTo(to);
        const OdGeVector3d along = length > kMlineTol ? (to - from) / length : OdGeVector3d();
        const std::vector<double>& b = breaks[i];
        std::vector<std::pair<double, double>> dashes;
        if (b.empty())
            dashes.emplace_back(0.0, length);
        for (size_t k = 0; k < b.size(); k += 2)
        {
            const double start = std::clamp(b[k], 0.0, length);
            const double stop = k + 1 < b.size() ? std::clamp(b[k + 1], 0.0, length) : length;
            if (stop > start)
                dashes.emplace_back(start, stop);
        }
        bool reachesEnd = false;
        for (const auto& [start, stop] : dashes)
        {
            if (!(open && start <= kMlineTol))
                runs.push_back({from + along * start});
            runs.back().push_back(stop >= length ? to : from + along * stop);
            open = false;
            reachesEnd = stop >= length;
        }
        open = reachesEnd;
    }
    return runs;
}

} // namespace

bool OdDbMline::subWorldDraw(OdGiWorldDraw* pWd) const
{
    try
    {
        const std::vector<MlineVertexData> vertices = readVertices(*this);
        if (vertices.size() < 2)
            return true;
        MlineStyleData style;
        const bool hasStyle = readStyle(this->style(), style);
        const OdDbDxfItem* flagsItem = findField(kMlineMarker, 71);
        const OdInt64 flags = flagsItem != nullptr ? itemInt(*flagsItem) : 0;
        const OdDbDxfItem* justificationItem = findField(kMlineMarker, 70);
        const OdInt64 justification =
            justificationItem != nullptr ? itemInt(*justificationItem) : 0;
        const bool closed = (flags & kMlineClosed) != 0;

        // As many elements as the style, the line's own count or its data say.
        size_t elementCount = hasStyle ? style.elements.size() : 0;
        if (const OdDbDxfItem* countItem = findField(kMlineMarker, 73))
            elementCount = std::max(elementCount, size_t(std::clamp(itemInt(*countItem), 0, 1024)));
        for (const MlineVertexData& vertex : vertices)
            elementCount = std::max(elementCount, vertex.elements.size());
        const std::vector<double> fallback =
            fallbackOffsets(style, hasStyle, scale(), justification);
        if (elementCount == 0)
            elementCount = fallback.size();

        // Each element's point at each vertex, and the breaks of the segment that
        // starts there.
        const size_t n = vertices.size();
        std::vector<std::vector<OdGePoint3d>> points(elementCount);
        std::vector<std::vector<double>> offsetsAt(n, std::vector<double>(elementCount, 0.0));
        std::vector<std::vector<std::vector<double>>> breaks(elementCount);
        for (size_t v = 0; v < n; ++v)
        {
            const MlineVertexData& vertex = vertices[v];
            const OdGeVector3d miter =
                vertex.miter.isZeroLength() ? OdGeVector3d() : vertex.miter.normal();
            for (size_t e = 0; e < elementCount; ++e)
            {
                double offset = e < fallback.size() ? fallback[e] : 0.0;
                std::vector<double> segmentBreaks;
                if (e < vertex.elements.size() && !vertex.elements[e].empty())
                {
                    offset = vertex.elements[e].front();
                    segmentBreaks.assign(vertex.elements[e].begin() + 1, vertex.elements[e].end());
                }
                offsetsAt[v][e] = offset;
                points[e].push_back(vertex.at + miter * offset);
                breaks[e].push_back(segmentBreaks);
            }
        }
        if (closed)
            for (size_t e = 0; e < elementCount; ++e)
                points[e].push_back(points[e].front());
        else
            for (auto& elementBreaks : breaks)
                elementBreaks.pop_back();

        // The outermost elements by offset bound the fill, the caps and the miters.
        std::vector<size_t> order(elementCount);
        std::iota(order.begin(), order.end(), size_t(0));
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return offsetsAt[0][a] < offsetsAt[0][b]; });
        const size_t bottom = order.front();
        const size_t top = order.back();

        ElementTraits traits(pWd, *this);
        auto elementColor = [&](size_t e) {
            return hasStyle && e < style.elements.size() ? style.elements[e].colorIndex
                                                         : kByLayerIndex;
        };
        auto elementLinetype = [&](size_t e)
        { return hasStyle && e < style.elements.size() ? style.elements[e].linetype : OdString(); };
        OdGiWorldGeometry& geometry = pWd->geometry();

        if (hasStyle && (style.flags & kStyleFill) != 0 && elementCount >= 2)
        {
            traits.apply(style.fillColorIndex, OdString());
            if (closed)
            {
                // The ring between the outermost elements.
                std::vector<OdGePoint3d> rings(points[bottom].begin(), points[bottom].end() - 1);
                rings.insert(rings.end(), points[top].begin(), points[top].end() - 1);
                const OdInt32 counts[2] = {OdInt32(n), OdInt32(n)};
                oddbgi::drawFilled(pWd, [&](OdGiWorldGeometry& g)
                                   { g.polypolygon(2, counts, rings.data()); });
            }
            else
            {
                std::vector<OdGePoint3d> outline(points[bottom].begin(), points[bottom].end());
                outline.insert(outline.end(), points[top].rbegin(), points[top].rend());
                oddbgi::drawFilled(pWd, [&](OdGiWorldGeometry& g)
                                   { g.polygon(OdInt32(outline.size()), outline.data()); });
            }
        }

        for (size_t e = 0; e < elementCount; ++e)
        {
            traits.apply(elementColor(e), elementLinetype(e));
            for (const std::vector<OdGePoint3d>& run : elementRuns(points[e], breaks[e]))
                if (run.size() >= 2)
                    geometry.polyline(OdInt32(run.size()), run.data(), nullptr, -1);
        }

        // A line across the elements at vertex v, each half in its outer element's
        // colour.
        auto across = [&](size_t v)
        {
            const OdGePoint3d low = points[bottom][v];
            const OdGePoint3d high = points[top][v];
            const OdGePoint3d middle = low + (high - low) / 2.0;
            const OdGePoint3d lower[2] = {low, middle};
            const OdGePoint3d upper[2] = {middle, high};
            traits.apply(elementColor(bottom), elementLinetype(bottom));
            geometry.polyline(2, lower, nullptr, -1);
            traits.apply(elementColor(top), elementLinetype(top));
            geometry.polyline(2, upper, nullptr, -1);
        };
        // A half circle from element a to element b at vertex v, bulging outwards.
        auto arc = [&](size_t v, size_t a, size_t b, const OdGeVector3d& outwards)
        {
            const OdGePoint3d from = points[a][v];
            const OdGePoint3d to = points[b][v];
            const OdGePoint3d centre = from + (to - from) / 2.0;
            const OdGeVector3d start = from - centre;
            const OdGeVector3d axis = start.crossProduct(outwards);
            if (start.length() <= kMlineTol || axis.isZeroLength())
                return;
            traits.apply(elementColor(a), elementLinetype(a));
            geometry.circularArc(centre, start.length(), axis.normal(), start, std::numbers::pi);
        };

        if (hasStyle && elementCount >= 2)
        {
            if ((style.flags & kStyleMiters) != 0)
                for (size_t v = closed ? 0 : 1; v + 1 < n || (closed && v < n); ++v)
                    across(v);
            if (!closed)
            {
                // Outwards: against the first segment, along the last.
                const OdGeVector3d backwards = vertices[0].direction.isZeroLength()
                                                   ? points[bottom][0] - points[bottom][1]
                                                   : -vertices[0].direction;
                const OdGeVector3d forwards = vertices[n - 2].direction.isZeroLength()
                                                  ? points[bottom][n - 1] - points[bottom][n - 2]
                                                  : vertices[n - 2].direction;
                auto caps = [&](size_t v, OdInt64 line, OdInt64 round, OdInt64 inner,
                                const OdGeVector3d& outwards)
                {
                    if ((style.flags & line) != 0)
                        across(v);
                    if ((style.flags & round) != 0)
                        arc(v, top, bottom, outwards);
                    if ((style.flags & inner) != 0)
                        for (size_t i = 1, j = elementCount - 2; i < j; ++i, --j)
                            arc(v, order[j], order[i], outwards);
                };
                if ((flags & kMlineNoStartCaps) == 0)
                    caps(0, kStyleStartLine, kStyleStartRound, kStyleStartInnerArcs, backwards);
                if ((flags & kMlineNoEndCaps) == 0)
                    caps(n - 1, kStyleEndLine, kStyleEndRound, kStyleEndInnerArcs, forwards);
            }
        }
    }
    catch (...)
    {
        // A drawing never fails on data it cannot follow: what was drawn stays.
    }
    return true;
}
