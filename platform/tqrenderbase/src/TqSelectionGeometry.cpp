// The selection operations of CTqSelectionSetImpl: which entities of the drawing's
// current space lie under a pick, inside a window or polygon, on a fence; the last,
// previous and group sets. Tests run on the drawing's XY plane.

#include <TqRenderBase/CTqSelectionSetImpl.h>

#include <Tq/CTqDocument.h>
#include <Tq/CTqGeomUtils.h>
#include <Tq/CTqUserIO.h>

#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include "DrawingWalk.h"

#include <OdDb/OdDbAttribute.h>
#include <OdDb/OdDbAttributeDefinition.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbCurve.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/GiFromDbTextStyle.h>
#include <OdDb/OdDbGroup.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbViewport.h>
#include <OdGe/OdGeExtents3d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace
{
// Deeper block nesting than this is not entered (cyclic or broken drawings).
const int s_maxNesting = 16;
// Entities one pick may measure in nested blocks: blocks that insert one another many
// times over multiply beyond any drawing's size.
const size_t s_maxPickedInBlocks = size_t(1) << 18;

// The blocks a pick is inside of, from the space picked in down, and how many
// entities it measured in them: a block is not entered inside itself.
struct PickNesting
{
    std::vector<OdDbStub*> blocks;
    size_t measured = 0;
};

struct Box
{
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Contains(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    double Area() const { return (x1 - x0) * (y1 - y0); }
    OdGePoint3d Corner(int i) const
    {
        return OdGePoint3d(i == 1 || i == 2 ? x1 : x0, i >= 2 ? y1 : y0, 0.0);
    }
};

Box BoxOf(const OdGePoint3d& a, const OdGePoint3d& b)
{
    return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool EntityBox(const OdDbEntity* entity, const OdGeMatrix3d* xform, Box& box)
{
    OdGeExtents3d extents;
    if (entity->getGeomExtents(extents) != eOk || !extents.isValidExtents())
        return false;
    if (xform != nullptr)
        extents.transformBy(*xform);
    box = BoxOf(extents.minPoint(), extents.maxPoint());
    return true;
}

double Distance2d(const OdGePoint3d& a, const OdGePoint3d& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

double DistanceToBox(const OdGePoint3d& p, const Box& box)
{
    const double dx = std::max({box.x0 - p.x, 0.0, p.x - box.x1});
    const double dy = std::max({box.y0 - p.y, 0.0, p.y - box.y1});
    return std::hypot(dx, dy);
}

// A point inside the box measures to its nearest edge.
double DistanceToBoxEdge(const OdGePoint3d& p, const Box& box)
{
    if (!box.Contains(p.x, p.y))
        return DistanceToBox(p, box);
    return std::min({p.x - box.x0, box.x1 - p.x, p.y - box.y0, box.y1 - p.y});
}

double Cross(const OdGePoint3d& o, const OdGePoint3d& a, const OdGePoint3d& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool OnSegment(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& p)
{
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool SegmentsIntersect(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                       const OdGePoint3d& d)
{
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) ||
           (d3 == 0 && OnSegment(a, b, c)) || (d4 == 0 && OnSegment(a, b, d));
}

bool SegmentTouchesBox(const OdGePoint3d& a, const OdGePoint3d& b, const Box& box)
{
    if (box.Contains(a.x, a.y) || box.Contains(b.x, b.y))
        return true;
    for (int i = 0; i < 4; ++i)
        if (SegmentsIntersect(a, b, box.Corner(i), box.Corner((i + 1) % 4)))
            return true;
    return false;
}

template <class Points> bool PointInPolygon(const OdGePoint3d& p, const Points& polygon)
{
    bool inside = false;
    const size_t n = polygon.size();
    if (n == 0)
        return false;
    for (size_t i = 0, j = n - 1; i < n; j = i++)
    {
        const OdGePoint3d& a = polygon[i];
        const OdGePoint3d& b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool PolygonEdgeCrossesBox(const OdArray<OdGePoint3d>& polygon, const Box& box)
{
    const unsigned n = polygon.size();
    for (unsigned i = 0; i < n; ++i)
        for (int k = 0; k < 4; ++k)
            if (SegmentsIntersect(polygon[i], polygon[(i + 1) % n], box.Corner(k),
                                  box.Corner((k + 1) % 4)))
                return true;
    return false;
}

bool BoxInsidePolygon(const Box& box, const OdArray<OdGePoint3d>& polygon)
{
    for (int k = 0; k < 4; ++k)
        if (!PointInPolygon(box.Corner(k), polygon))
            return false;
    return !PolygonEdgeCrossesBox(polygon, box);
}

bool BoxCrossesPolygon(const Box& box, const OdArray<OdGePoint3d>& polygon)
{
    for (int k = 0; k < 4; ++k)
        if (PointInPolygon(box.Corner(k), polygon))
            return true;
    for (const OdGePoint3d& p : polygon)
        if (box.Contains(p.x, p.y))
            return true;
    return PolygonEdgeCrossesBox(polygon, box);
}

// The curves of an entity as drawn and the areas it fills, for the crossing
// selections: they judge what an entity's lines and fills touch, not its extents.
class DrawnShape
{
public:
    DrawnShape(const OdDbEntity* entity, tqrenderbase::LayerCache& layers)
    {
        const OdDbTextStyleWalkScope textStyles;
        tqrenderbase::EntityDrawable drawable(entity, layers, tqrenderbase::Inherited());
        m_shape = tqrenderbase::CollectShape(&drawable);
    }

    bool IsEmpty() const { return m_shape.polylines.empty() && m_shape.fills.empty(); }

    // Whether a segment of its lines satisfies the test (a lone point is a segment to
    // itself).
    template <class SegmentTest> bool AnySegment(SegmentTest test) const
    {
        for (const std::vector<OdGePoint3d>& polyline : m_shape.polylines)
        {
            if (polyline.size() == 1 && test(polyline[0], polyline[0]))
                return true;
            for (size_t i = 0; i + 1 < polyline.size(); ++i)
                if (test(polyline[i], polyline[i + 1]))
                    return true;
        }
        return false;
    }

    bool FillContains(const OdGePoint3d& point) const
    {
        for (const tqrenderbase::WorldPolylines& fill : m_shape.fills)
        {
            bool inside = false;
            for (const std::vector<OdGePoint3d>& loop : fill)
                inside ^= PointInPolygon(point, loop);
            if (inside)
                return true;
        }
        return false;
    }

private:
    tqrenderbase::WorldShape m_shape;
};

bool SegmentCrossesPolygon(const OdGePoint3d& a, const OdGePoint3d& b,
                           const OdArray<OdGePoint3d>& polygon)
{
    if (PointInPolygon(a, polygon) || PointInPolygon(b, polygon))
        return true;
    const unsigned n = polygon.size();
    for (unsigned i = 0; i < n; ++i)
        if (SegmentsIntersect(a, b, polygon[i], polygon[(i + 1) % n]))
            return true;
    return false;
}

bool ShapeCrossesBox(const DrawnShape& shape, const Box& window)
{
    if (shape.AnySegment([&](const OdGePoint3d& a, const OdGePoint3d& b)
                         { return SegmentTouchesBox(a, b, window); }))
        return true;
    for (int k = 0; k < 4; ++k)
        if (shape.FillContains(window.Corner(k)))
            return true;
    return false;
}

bool ShapeCrossesPolygon(const DrawnShape& shape, const OdArray<OdGePoint3d>& polygon)
{
    if (shape.AnySegment([&](const OdGePoint3d& a, const OdGePoint3d& b)
                         { return SegmentCrossesPolygon(a, b, polygon); }))
        return true;
    for (const OdGePoint3d& p : polygon)
        if (shape.FillContains(p))
            return true;
    return false;
}

bool ShapeCrossesFence(const DrawnShape& shape, const OdArray<OdGePoint3d>& fence)
{
    if (shape.AnySegment(
            [&](const OdGePoint3d& a, const OdGePoint3d& b)
            {
                for (unsigned i = 0; i + 1 < fence.size(); ++i)
                    if (SegmentsIntersect(a, b, fence[i], fence[i + 1]))
                        return true;
                return false;
            }))
        return true;
    for (const OdGePoint3d& p : fence)
        if (shape.FillContains(p))
            return true;
    return false;
}

bool IsSelectableLayer(const OdDbEntity* entity)
{
    OdDbLayerTableRecordPtr layer =
        OdDbLayerTableRecord::cast(entity->layerId().openObject().get());
    return layer.isNull() || !(layer->isFrozen() || layer->isOff());
}

// A viewport on a frozen layer shows nothing of model space; one on a layer that is
// only off still shows it.
bool IsOnFrozenLayer(const OdDbEntity* entity)
{
    OdDbLayerTableRecordPtr layer =
        OdDbLayerTableRecord::cast(entity->layerId().openObject().get());
    return !layer.isNull() && layer->isFrozen();
}

// The nearest part of an entity to a pick: the distance, the size of what was hit
// (smaller wins a tie) and the path to it (the entity first).
struct Pick
{
    double distance = std::numeric_limits<double>::infinity();
    double area = std::numeric_limits<double>::infinity();
    OdArray<OdDbObjectId> path;

    bool Beats(const Pick& other) const
    {
        return distance < other.distance || (distance == other.distance && area < other.area);
    }
};

// Curves measure to their nearest point; block references to their nearest entity;
// viewports to their frames; other entities to their extents.
bool PickEntity(const OdDbEntity* entity, const OdDbObjectId& id, const OdGeMatrix3d& xform,
                const OdGePoint3d& point, PickNesting& nesting, Pick& pick)
{
    const OdDbBlockReference* reference = dynamic_cast<const OdDbBlockReference*>(entity);
    // A reference's box goes through its nested blocks as the pick does: it is taken
    // only when no entity inside was picked.
    Box box;
    bool hasBox = reference == nullptr && EntityBox(entity, &xform, box);
    if (reference != nullptr)
    {
        if (nesting.blocks.empty())
            nesting.blocks.push_back(entity->ownerId());
        const OdDbObjectId blockId = reference->blockTableRecord();
        OdDbStub* const block = blockId;
        Pick best;
        if (int(nesting.blocks.size()) <= s_maxNesting && block != nullptr &&
            std::find(nesting.blocks.begin(), nesting.blocks.end(), block) ==
                nesting.blocks.end())
        {
            const OdGeMatrix3d inner = xform * reference->blockTransform();
            OdDbBlockTableRecordPtr record =
                OdDbBlockTableRecord::cast(blockId.openObject().get());
            nesting.blocks.push_back(block);
            if (!record.isNull())
                for (OdDbObjectIteratorPtr it = record->newIterator();
                     !it->done() && nesting.measured < s_maxPickedInBlocks; it->step())
                {
                    ++nesting.measured;
                    OdDbEntityPtr child = it->entity();
                    // A definition shows no text of its own, only a constant visible one.
                    const auto* definition =
                        dynamic_cast<const OdDbAttributeDefinition*>(child.get());
                    if (definition != nullptr &&
                        (!definition->isConstant() || definition->isInvisible()))
                        continue;
                    Pick candidate;
                    if (!child.isNull() &&
                        PickEntity(child.get(), it->objectId(), inner, point, nesting,
                                   candidate) &&
                        candidate.Beats(best))
                        best = candidate;
                }
            nesting.blocks.pop_back();
            if (!best.path.isEmpty())
                best.path.insertAt(0, id);
        }
        // The reference's attributes lie where the reference itself lies, not in its
        // block: a pick on their text takes the reference; a nested pick the attribute,
        // seen through the references around this one only.
        for (const OdDbObjectId& attributeId : reference->attributeIds())
        {
            OdDbAttributePtr attribute = OdDbAttribute::cast(attributeId.openObject().get());
            if (attribute.isNull() || attribute->isInvisible() ||
                attribute->visibility() != OdDb::kVisible)
                continue;
            Box text;
            if (!EntityBox(attribute.get(), &xform, text))
                continue;
            Pick candidate;
            candidate.distance = DistanceToBox(point, text);
            candidate.area = text.Area();
            candidate.path.append(attributeId);
            if (candidate.Beats(best))
                best = candidate;
        }
        if (!best.path.isEmpty())
        {
            pick = best;
            return true;
        }
        hasBox = EntityBox(entity, &xform, box);
    }
    else if (const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(entity))
    {
        OdGePoint3d closest;
        if (curve->getClosestPointTo(xform.inverse() * point, closest) == eOk)
        {
            pick.distance = Distance2d(xform * closest, point);
            pick.area = hasBox ? box.Area() : 0.0;
            pick.path = OdArray<OdDbObjectId>();
            pick.path.append(id);
            return true;
        }
    }
    if (!hasBox)
        return false;
    // A viewport is picked by its frame: inside it lies the model it shows, and a
    // double-click there goes into it.
    pick.distance = dynamic_cast<const OdDbViewport*>(entity) != nullptr
                        ? DistanceToBoxEdge(point, box)
                        : DistanceToBox(point, box);
    pick.area = box.Area();
    pick.path = OdArray<OdDbObjectId>();
    pick.path.append(id);
    return true;
}

bool WindowTest(const Box& window, const Box& box)
{
    return window.Contains(box.x0, box.y0) && window.Contains(box.x1, box.y1);
}

bool CrossingTest(const Box& window, const Box& box)
{
    return box.x0 <= window.x1 && box.x1 >= window.x0 && box.y0 <= window.y1 && box.y1 >= window.y0;
}
// A candidate test on the entity's extents: entities without extents never match.
template <class BoxTest> auto ByExtents(BoxTest test)
{
    return
        [test](const OdDbEntity* entity, const OdDbObjectId&, CTqSelectionSetImpl::SelectionData&)
    {
        Box box;
        return EntityBox(entity, nullptr, box) && test(box);
    };
}

// A crossing test: the extents first, which leave most entities out cheaply, then the
// entity's drawn shape; an entity that draws nothing is judged by its extents. The
// layers are read once for the whole selection.
template <class BoxTest, class ShapeTest> auto ByShape(BoxTest boxTest, ShapeTest shapeTest)
{
    auto layers = std::make_shared<tqrenderbase::LayerCache>();
    return [boxTest, shapeTest, layers](const OdDbEntity* entity, const OdDbObjectId&,
                                        CTqSelectionSetImpl::SelectionData&)
    {
        Box box;
        if (!EntityBox(entity, nullptr, box) || !boxTest(box))
            return false;
        const DrawnShape shape(entity, *layers);
        return shape.IsEmpty() || shapeTest(shape);
    };
}

} // namespace

template <class Test>
CTqSelectionSetImpl::Candidates CTqSelectionSetImpl::Collect(const ksx_resbufW* filter,
                                                             Test test) const
{
    Candidates matched;
    OdDbDatabase* database = GetDatabase();
    if (database == nullptr)
        return matched;
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(database->getActiveLayoutBTRId().openObject().get());
    if (space.isNull())
        return matched;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    {
        OdDbEntityPtr entity = it->entity();
        const OdDbObjectId id = it->objectId();
        if (entity.isNull() || !IsSelectableLayer(entity.get()))
            continue;
        SelectionData data;
        data.path.append(id);
        if (test(entity.get(), id, data) && Accepts(id, filter))
            matched.emplace_back(id, data);
    }
    return matched;
}

void CTqSelectionSetImpl::Apply(int method, const Candidates& matched,
                                const OdArray<OdGePoint3d>* points, CTqView* view)
{
    const bool opened = !IsSelectionStarted();
    if (opened)
        OnSelectionStarted(false, method, points, view);
    m_removeInfo.clear();
    m_found = int(matched.size());
    m_lockedLeftOut = 0;
    m_sheetWindowsLeftOut = 0;
    // Objects on locked layers count as found but stay out of a selection made for
    // changing objects.
    const bool leaveLockedOut = (m_removeFlags & 1) != 0;
    for (const auto& [id, data] : matched)
    {
        // A sheet's own viewport is its window, not an object on it: only a program's
        // set of the whole drawing takes it.
        if (!m_everyLayer && IsSheetWindow(id))
        {
            --m_found;
            continue;
        }
        if (m_removeMode || (m_toggleMode && IsMember(id)))
        {
            if (RemoveEntry(id, true))
                m_removeInfo.append(id);
        }
        else if (leaveLockedOut && IsOnLockedLayer(id))
            ++m_lockedLeftOut;
        else
            AddEntry(id, data, true);
    }
    if (opened)
        OnSelectionEnded(false);
}

bool CTqSelectionSetImpl::SelectByPoint(const OdGePoint3d& point, double aperture, CTqView* view,
                                        const ksx_resbufW* filter, bool pickOne)
{
    aperture = std::fabs(aperture);
    Candidates hits;
    Pick best;
    OdDbObjectId bestId;
    Collect(filter,
            [&](const OdDbEntity* entity, const OdDbObjectId& id, SelectionData& data)
            {
                Pick pick;
                PickNesting nesting;
                if (!PickEntity(entity, id, OdGeMatrix3d::kIdentity, point, nesting, pick) ||
                    pick.distance > aperture)
                    return false;
                // Top-level pick unless nested selection asks for the innermost entity.
                OdArray<OdDbObjectId> path;
                if (m_nestedEntSelect)
                    path = pick.path;
                else
                    path.append(id);
                const OdDbObjectId picked = path[path.size() - 1];
                if (!Accepts(picked, filter))
                    return false;
                SelectionData hit;
                hit.path = path;
                hits.emplace_back(picked, hit);
                if (pick.Beats(best))
                {
                    best = pick;
                    bestId = picked;
                }
                return false;
            });
    if (pickOne && hits.size() > 1)
    {
        Candidates one;
        for (const auto& hit : hits)
            if (hit.first == bestId)
            {
                one.push_back(hit);
                break;
            }
        hits.swap(one);
    }
    OdArray<OdGePoint3d> points;
    points.append(point);
    Apply(kMethodPoint, hits, &points, view);
    SelectThroughViewports(point, aperture);
    return !hits.empty();
}

void CTqSelectionSetImpl::SelectThroughViewports(const OdGePoint3d& point, double aperture)
{
    OdDbDatabase* database = GetDatabase();
    if (database == nullptr || database->getTILEMODE())
        return;
    const OdDbObjectId spaceId = database->getActiveLayoutBTRId();
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(spaceId.openObject().get());
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::cast(database->getModelSpaceId().openObject().get());
    if (space.isNull() || model.isNull() || spaceId == database->getModelSpaceId())
        return;
    m_paperSpaceSelections.clear();
    bool sheet = true; // the first viewport of a layout is the sheet itself
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    {
        OdDbEntityPtr entity = it->entity();
        OdDbViewportPtr viewport = OdDbViewport::cast(entity.get());
        if (viewport.isNull())
            continue;
        if (std::exchange(sheet, false) || !viewport->isOn() || IsOnFrozenLayer(viewport.get()))
            continue;
        const OdGePoint3d center = viewport->centerPoint();
        if (std::fabs(point.x - center.x) > viewport->width() / 2 ||
            std::fabs(point.y - center.y) > viewport->height() / 2)
            continue;
        const OdGeMatrix3d sheetToModel = CTqGeomUtils::GetViewportTransform(viewport.get()).inverse();
        const OdGePoint3d inModel = sheetToModel * OdGePoint3d(point.x, point.y, 0.0);
        const double scale = (sheetToModel * OdGeVector3d::kXAxis).length();
        OdSmartPtr<CTqSelectionSetImplPrivate> inside(
            new CTqSelectionSetImplPrivate(m_document, false, true), kOdRxObjAttach);
        inside->m_paperSpaceViewport = it->objectId();
        for (OdDbObjectIteratorPtr m = model->newIterator(); !m->done(); m->step())
        {
            OdDbEntityPtr candidate = m->entity();
            Pick pick;
            PickNesting nesting;
            if (candidate.isNull() || !IsSelectableLayer(candidate.get()) ||
                !PickEntity(candidate.get(), m->objectId(), OdGeMatrix3d::kIdentity, inModel,
                            nesting, pick) ||
                pick.distance > aperture * scale)
                continue;
            inside->Append(m->objectId(), false);
        }
        if (!inside->IsEmpty())
            AddPaperSpaceSelection(inside.get());
    }
}

bool CTqSelectionSetImpl::SelectByBox(const OdGePoint3d& first, const OdGePoint3d& second,
                                      CTqView* view, const ksx_resbufW* filter)
{
    if (second.x >= first.x)
        return SelectByWindow(first, second, view, filter);
    return SelectByCrossingWindow(first, second, view, filter);
}

bool CTqSelectionSetImpl::SelectByWindow(const OdGePoint3d& first, const OdGePoint3d& second,
                                         CTqView* view, const ksx_resbufW* filter)
{
    const Box window = BoxOf(first, second);
    const Candidates matched =
        Collect(filter, ByExtents([&](const Box& box) { return WindowTest(window, box); }));
    OdArray<OdGePoint3d> points;
    points.append(first);
    points.append(second);
    Apply(kMethodWindow, matched, &points, view);
    return true;
}

bool CTqSelectionSetImpl::SelectByCrossingWindow(const OdGePoint3d& first,
                                                 const OdGePoint3d& second, CTqView* view,
                                                 const ksx_resbufW* filter)
{
    const Box window = BoxOf(first, second);
    const Candidates matched = Collect(
        filter, ByShape([&](const Box& box) { return CrossingTest(window, box); },
                        [&](const DrawnShape& shape) { return ShapeCrossesBox(shape, window); }));
    OdArray<OdGePoint3d> points;
    points.append(first);
    points.append(second);
    Apply(kMethodCrossing, matched, &points, view);
    return true;
}

bool CTqSelectionSetImpl::SelectByPolygon(const OdArray<OdGePoint3d>& points, CTqView* view,
                                          const ksx_resbufW* filter)
{
    Candidates matched;
    if (points.size() >= 3)
        matched = Collect(filter,
                          ByExtents([&](const Box& box) { return BoxInsidePolygon(box, points); }));
    Apply(kMethodPolygon, matched, &points, view);
    return true;
}

bool CTqSelectionSetImpl::SelectByCrossingPolygon(const OdArray<OdGePoint3d>& points, CTqView* view,
                                                  const ksx_resbufW* filter)
{
    Candidates matched;
    if (points.size() >= 3)
        matched =
            Collect(filter, ByShape([&](const Box& box) { return BoxCrossesPolygon(box, points); },
                                    [&](const DrawnShape& shape)
                                    { return ShapeCrossesPolygon(shape, points); }));
    Apply(kMethodCrossingPolygon, matched, &points, view);
    return true;
}

bool CTqSelectionSetImpl::SelectByFence(const OdArray<OdGePoint3d>& points, CTqView* view,
                                        const ksx_resbufW* filter)
{
    Candidates matched;
    if (points.size() >= 2)
        matched = Collect(filter, ByShape(
                                      [&](const Box& box)
                                      {
                                          for (unsigned i = 0; i + 1 < points.size(); ++i)
                                              if (SegmentTouchesBox(points[i], points[i + 1], box))
                                                  return true;
                                          return false;
                                      },
                                      [&](const DrawnShape& shape)
                                      { return ShapeCrossesFence(shape, points); }));
    Apply(kMethodFence, matched, &points, view);
    return true;
}

bool CTqSelectionSetImpl::SelectAll(const ksx_resbufW* filter)
{
    // Every layer ("X") is the whole drawing: model space and every layout, whichever is
    // current. All is what a person can bring back into view in the current space:
    // layers that are off count, frozen ones do not.
    Candidates matched;
    OdDbDatabase* database = GetDatabase();
    std::vector<OdDbObjectId> spaces;
    if (database != nullptr)
        spaces = m_everyLayer ? oddbLayoutBlockIds(database)
                              : std::vector<OdDbObjectId>{database->getActiveLayoutBTRId()};
    for (const OdDbObjectId& spaceId : spaces)
    {
        OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(spaceId.openObject().get());
        for (OdDbObjectIteratorPtr it = space.isNull() ? OdDbObjectIteratorPtr() : space->newIterator();
             !it.isNull() && !it->done(); it->step())
        {
            const OdDbObjectId id = it->objectId();
            OdDbEntityPtr entity = it->entity();
            if (entity.isNull() || (!m_everyLayer && IsOnFrozenLayer(entity.get())) ||
                !Accepts(id, filter))
                continue;
            SelectionData data;
            data.path.append(id);
            matched.emplace_back(id, data);
        }
    }
    Apply(kMethodAll, matched, nullptr, nullptr);
    return true;
}

bool CTqSelectionSetImpl::SelectLast(CTqDocument*)
{
    OdDbDatabase* database = GetDatabase();
    OdDbBlockTableRecordPtr space =
        database == nullptr
            ? OdDbBlockTableRecordPtr()
            : OdDbBlockTableRecord::cast(database->getActiveLayoutBTRId().openObject().get());
    Candidates matched;
    if (!space.isNull())
    {
        OdDbObjectIteratorPtr it = space->newIterator(false);
        if (!it->done())
        {
            const OdDbObjectId id = it->objectId();
            SelectionData data;
            data.path.append(id);
            matched.emplace_back(id, data);
        }
    }
    if (matched.empty())
    {
        m_found = 0;
        m_lockedLeftOut = 0;
        m_removeInfo.clear();
        return false;
    }
    Apply(kMethodLast, matched, nullptr, nullptr);
    return true;
}

bool CTqSelectionSetImpl::SelectPrevious(CTqDocument* document, const ksx_resbufW* filter)
{
    if (document == nullptr)
        document = m_document;
    CTqUserIO* io = document != nullptr ? document->GetTqUserIO() : nullptr;
    if (io == nullptr || io->GetPreviousSelectionSet().isEmpty())
        return false;
    Candidates matched;
    for (const OdDbObjectId& id : io->GetPreviousSelectionSet())
    {
        if (id.isNull() || id.isErased() || !Accepts(id, filter))
            continue;
        SelectionData data;
        data.path.append(id);
        matched.emplace_back(id, data);
    }
    Apply(kMethodPrevious, matched, nullptr, nullptr);
    return true;
}

bool CTqSelectionSetImpl::SelectGroup(const OdDbObjectId& groupId, const ksx_resbufW* filter)
{
    OdDbGroupPtr group = OdDbGroup::cast(groupId.openObject().get());
    if (group.isNull())
        return false;
    Candidates matched;
    for (const OdDbObjectId& id : group->allEntityIds())
    {
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
        if (entity.isNull() || !IsSelectableLayer(entity.get()) || !Accepts(id, filter))
            continue;
        SelectionData data;
        data.path.append(id);
        matched.emplace_back(id, data);
    }
    Apply(kMethodGroup, matched, nullptr, nullptr);
    return true;
}
