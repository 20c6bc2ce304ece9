#include "DrawingWalk.h"
#include "DrawingWalkWorkers.h"

#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbPolyline.h>

#include <OdDb/OdDbAttribute.h>
#include <OdDb/OdDbAttributeDefinition.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDimension.h>
#include <OdDb/OdDbLinetypeTableRecord.h>
#include <OdDb/OdDbMInsertBlock.h>
#include <OdDb/OdDbText.h>
#include <OdDb/GiFromDbTextStyle.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdGe/OdGeEllipArc3d.h>
#include <OdGi/OdGiEllipticGeometry.h>
#include <OdGi/OdGiSyntheticText.h>
#include <OdGi/OdGiSubEntityTraits.h>
#include <OdGi/OdGiTextStyle.h>
#include <OdGi/OdGiWorldDraw.h>
#include <OdGi/OdGiWorldGeometry.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdStaticRxObject.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <iterator>
#include <limits>

namespace tqrenderbase
{

namespace
{
constexpr double kTwoPi = 6.283185307179586;
constexpr int kSegmentsPerTurn = 64;
// Nested block references deeper than this are not drawn (a block that holds a
// reference to itself would never end).
constexpr int kMaxNesting = 32;
// What one entity may draw through nested blocks (entities and grid cells): blocks that
// insert one another many times over multiply beyond any drawing's size.
constexpr size_t kMaxNestedDrawn = size_t(1) << 18;
// Text boxes: each character advances this much of the height times the width
// factor, as the graphics device lays text out.
constexpr double kCharAdvance = 0.8;
// Colour index of entities by block outside any block reference.
constexpr OdInt16 kForegroundIndex = 7;
constexpr OdUInt16 kByBlockIndex = 0;
constexpr OdUInt16 kByLayerIndex = 256;

OdCmColor foregroundColor()
{
    OdCmColor color(OdCmEntityColor::kByACI);
    color.setColorIndex(kForegroundIndex);
    return color;
}

void applyColor(OdGiSubEntityTraits& traits, const OdCmColor& color)
{
    if (color.isByColor())
        traits.setTrueColor(color.rgb());
    else if (color.isByACI() && color.colorIndex() >= 1 && color.colorIndex() <= 255)
        traits.setColor(OdUInt16(color.colorIndex()));
    else
        traits.setColor(OdUInt16(kForegroundIndex));
}

// World drawing that keeps flattened polylines instead of painting.
class CollectingGeometry : public odgi::EllipticWorldGeometry<CollectingGeometry>
{
public:
    explicit CollectingGeometry(OdGiWorldDraw& draw) : m_draw(draw) {}

    WorldPolylines polylines;

    // With extents to widen the points go there and no polyline is kept: the extents of
    // a large drawing are then taken without a heap allocation per entity.
    void CollectExtentsInto(OdGeExtents3d* extents) { m_extents = extents; }
    // Text boxes then reach a height further each way (the place glyphs can ink), and
    // exact, when given, is widened as the extents are without that.
    void PadText(bool pad, OdGeExtents3d* exact = nullptr)
    {
        m_padText = pad;
        m_exact = exact;
    }
    // Whether a construction line or ray was met since last cleared.
    bool Unbounded() const { return m_unbounded; }
    // How many primitives came since last cleared.
    int Primitives() const { return m_primitives; }
    // The box of a text met at the top of the walk since last cleared, as the graphics
    // device lays it out; null when none.
    const OdGePoint3d* TextCorners() const { return m_textCornersValid ? m_textCorners : nullptr; }
    void Clear()
    {
        m_unbounded = false;
        m_primitives = 0;
        m_textCornersValid = false;
    }

    // Extents take the points where they are: no copy of them per primitive.
    void addPoints(const OdGePoint3d* points, size_t count)
    {
        ++m_primitives;
        const OdGeMatrix3d& transform = m_transforms.back();
        for (size_t i = 0; i < count; ++i)
        {
            const OdGePoint3d world = transform * points[i];
            m_extents->addPoint(world);
            if (m_exact != nullptr)
                m_exact->addPoint(world);
        }
    }

    void add(std::vector<OdGePoint3d> points)
    {
        if (m_extents != nullptr)
        {
            addPoints(points.data(), points.size());
            return;
        }
        ++m_primitives;
        for (OdGePoint3d& p : points)
            p = m_transforms.back() * p;
        if (!points.empty())
            polylines.push_back(std::move(points));
    }

    void elliptic(const OdGePoint3d& center, const OdGeVector3d& u, const OdGeVector3d& v,
                  double start, double sweep)
    {
        ++m_primitives;
        if (m_extents != nullptr)
        {
            if (m_exact == nullptr)
            {
                odgi::addEllipticExtents(*m_extents, m_transforms.back(), center, u, v, start,
                                         sweep);
                return;
            }
            OdGeExtents3d curve;
            odgi::addEllipticExtents(curve, m_transforms.back(), center, u, v, start, sweep);
            m_extents->addExt(curve);
            m_exact->addExt(curve);
            return;
        }
        const int count = std::max(2, int(std::ceil(std::fabs(sweep) / kTwoPi * kSegmentsPerTurn)));
        std::vector<OdGePoint3d> points;
        points.reserve(count + 1);
        for (int i = 0; i <= count; ++i)
        {
            const double t = start + sweep * i / count;
            points.push_back(center + u * std::cos(t) + v * std::sin(t));
        }
        add(std::move(points));
    }

    void polyline(OdInt32 count, const OdGePoint3d* vertices, const OdGeVector3d*,
                  OdGsMarker) override
    {
        if (m_extents != nullptr)
            addPoints(vertices, size_t(std::max<OdInt32>(count, 0)));
        else
            add(std::vector<OdGePoint3d>(vertices, vertices + std::max<OdInt32>(count, 0)));
    }

    void polygon(OdInt32 count, const OdGePoint3d* vertices) override
    {
        // Closing it again adds no point to extents.
        if (m_extents != nullptr)
        {
            addPoints(vertices, size_t(std::max<OdInt32>(count, 0)));
            return;
        }
        std::vector<OdGePoint3d> points(vertices, vertices + std::max<OdInt32>(count, 0));
        const bool filled =
            !points.empty() && m_draw.subEntityTraits().fillType() == kOdGiFillAlways;
        if (!points.empty())
            points.push_back(points.front());
        add(std::move(points));
        if (!filled)
            return;
        if (!m_fillGroupOpen || fills.empty())
            fills.emplace_back();
        fills.back().push_back(polylines.back());
    }

    // The loops of one call fill one area together (holes inside outer loops).
    void polypolygon(OdUInt32 loops, const OdInt32* counts, const OdGePoint3d* vertices) override
    {
        if (m_extents == nullptr && m_draw.subEntityTraits().fillType() == kOdGiFillAlways)
            fills.emplace_back();
        m_fillGroupOpen = true;
        for (OdUInt32 i = 0; i < loops; ++i)
        {
            polygon(counts[i], vertices);
            vertices += std::max<OdInt32>(counts[i], 0);
        }
        m_fillGroupOpen = false;
    }

    std::vector<WorldPolylines> fills;

    // The text's box, as the graphics device fills it.
    void textBox(const OdGePoint3d& position, const OdGeVector3d& normal,
                 const OdGeVector3d& direction, double height, double widthFactor, int length)
    {
        if (length <= 0 || height <= 0.0)
            return;
        const OdGeVector3d n = normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal();
        OdGeVector3d x = direction - n * direction.dotProduct(n);
        if (x.isZeroLength())
            x = OdGeMatrix3d::planeToWorld(n) * OdGeVector3d::kXAxis;
        x = x.normal();
        const OdGeVector3d y = n.crossProduct(x).normal();
        const double width =
            kCharAdvance * height * (widthFactor > 0.0 ? widthFactor : 1.0) * length;
        if (m_padText && m_extents != nullptr)
        {
            const OdGeVector3d px = x * height;
            const OdGeVector3d py = y * height;
            OdGeExtents3d* exact = m_exact;
            m_exact = nullptr;
            const OdGePoint3d padded[] = {position - px - py, position + x * width + px - py,
                                          position + x * width + px + py * 2.0,
                                          position - px + py * 2.0};
            addPoints(padded, 4);
            m_exact = exact;
            if (m_exact != nullptr)
                for (const OdGePoint3d& p : {position, position + x * width,
                                             position + x * width + y * height,
                                             position + y * height})
                    m_exact->addPoint(m_transforms.back() * p);
            return;
        }
        const OdGePoint3d outline[] = {position, position + x * width,
                                       position + x * width + y * height,
                                       position + y * height, position};
        if (m_extents != nullptr)
        {
            addPoints(outline, 5);
            return;
        }
        add(std::vector<OdGePoint3d>(std::begin(outline), std::end(outline)));
        // The box stands for the glyphs: its whole area is the text's.
        fills.push_back({polylines.back()});
    }

    void drawText(const OdGePoint3d& position, const OdGeVector3d& normal,
                  const OdGeVector3d& direction, const odgi::SyntheticTextBox& box,
                  const OdChar*, int, const OdGiTextStyle*)
    {
        KeepTextCorners(position, normal, direction, box);
        textBox(position, normal, direction, box.height, box.widthFactor, box.length);
    }

    // Infinite geometry has no extents; its defining points stand for it.
    void xline(const OdGePoint3d& first, const OdGePoint3d& second) override
    {
        m_unbounded = true;
        add({first, second});
    }
    void ray(const OdGePoint3d& base, const OdGePoint3d& through) override
    {
        m_unbounded = true;
        add({base, through});
    }

    void image(const OdGiRasterImage*, const OdGePoint3d& origin, const OdGeVector3d& u,
               const OdGeVector3d& v) override
    {
        add({origin, origin + u, origin + u + v, origin + v, origin});
    }

    void draw(const OdGiDrawable* drawable) override
    {
        if (drawable == nullptr)
            return;
        // Colours and line types do not move a point: extents skip them.
        if (m_extents == nullptr)
            drawable->subSetAttributes(&m_draw.subEntityTraits());
        drawable->subWorldDraw(&m_draw);
    }

private:
    OdGiWorldDraw& m_draw;
    OdGeExtents3d* m_extents = nullptr;
    bool m_padText = false;
    OdGeExtents3d* m_exact = nullptr;
    bool m_fillGroupOpen = false;
    bool m_unbounded = false;
    int m_primitives = 0;
    OdGePoint3d m_textCorners[4];
    bool m_textCornersValid = false;

    void KeepTextCorners(const OdGePoint3d& position, const OdGeVector3d& normal,
                         const OdGeVector3d& direction, const odgi::SyntheticTextBox& box)
    {
        if (m_transforms.size() == 1)
            m_textCornersValid =
                odgi::syntheticTextCorners(position, normal, direction, box, m_textCorners);
    }
};

class CollectingDraw : public OdGiWorldDraw
{
public:
    CollectingDraw() : m_geometry(*this) {}

    OdGiGeometry* rawGeometry() const override { return &m_geometry; }
    OdGiSubEntityTraits& subEntityTraits() const override { return m_traits; }
    OdGiContext* context() const override { return nullptr; }
    OdGiRegenType regenType() const override { return kOdGiForExtents; }
    bool regenAbort() const override { return false; }
    bool isDragging() const override { return false; }
    OdGiWorldGeometry& geometry() const override { return m_geometry; }

    WorldPolylines Take() { return std::move(m_geometry.polylines); }
    std::vector<WorldPolylines> TakeFills() { return std::move(m_geometry.fills); }
    void CollectExtentsInto(OdGeExtents3d* extents) { m_geometry.CollectExtentsInto(extents); }
    CollectingGeometry& Collector() { return m_geometry; }

private:
    mutable OdStaticRxObject<OdGiSubEntityTraits> m_traits;
    mutable OdStaticRxObject<CollectingGeometry> m_geometry;
};

// Entities of a block in order, opened for reading; unreadable ones are skipped.
template <class Visit> void forEachEntity(const OdDbObjectId& blockId, Visit&& visit)
{
    OdDbObjectPtr object = blockId.openObject();
    OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::cast(object.get());
    if (block.isNull())
        return;
    for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done();
         it->step(true, true))
    {
        OdDbEntityPtr entity = it->entity();
        if (!entity.isNull())
            visit(it->objectId(), entity.get());
    }
}
} // namespace

OdDbStub* LayerCache::LayerOf(const OdDbEntity& entity, const OdString& name)
{
    const auto found = m_layerIds.find(name);
    if (found != m_layerIds.end())
        return found->second;
    OdDbStub* id = entity.layerId();
    m_layerIds.emplace(name, id);
    return id;
}

unsigned LayerCache::KindOf(const OdDbEntity& entity)
{
    const OdRxClass* type = entity.isA();
    for (const auto& known : m_kinds)
        if (known.first == type)
            return known.second;
    unsigned kind = kPlain;
    if (dynamic_cast<const OdDbAttribute*>(&entity) != nullptr)
        kind |= kAttribute;
    if (dynamic_cast<const OdDbDimension*>(&entity) != nullptr)
        kind |= kDimension;
    if (dynamic_cast<const OdDbBlockReference*>(&entity) != nullptr)
        kind |= kReference;
    m_kinds.emplace_back(type, kind);
    return kind;
}

const LayerLook& LayerCache::Get(OdDbStub* layer)
{
    const auto found = m_looks.find(layer);
    if (found != m_looks.end())
        return found->second;
    LayerLook look;
    look.color = foregroundColor();
    OdDbObjectPtr object = OdDbObjectId(layer).openObject();
    OdSmartPtr<OdDbLayerTableRecord> record = OdDbLayerTableRecord::cast(object.get());
    if (!record.isNull())
    {
        look.frozen = record->isFrozen();
        look.hidden = record->isOff() || look.frozen;
        look.locked = record->isLocked();
        look.color = record->color();
        look.linetype = record->linetypeObjectId();
        look.lineWeight = int(record->lineWeight());
    }
    return m_looks.emplace(layer, look).first->second;
}

void LayerCache::Freeze(OdDbStub* layer)
{
    Get(layer);
    m_looks[layer].hidden = true;
}

const std::vector<double>& LayerCache::Dashes(OdDbStub* linetype)
{
    const auto found = m_dashes.find(linetype);
    if (found != m_dashes.end())
        return found->second;
    std::vector<double> dashes;
    OdDbObjectPtr object = OdDbObjectId(linetype).openObject();
    OdSmartPtr<OdDbLinetypeTableRecord> record = OdDbLinetypeTableRecord::cast(object.get());
    if (!record.isNull())
        for (int i = 0; i < record->numDashes(); ++i)
            dashes.push_back(record->dashLengthAt(i));
    return m_dashes.emplace(linetype, std::move(dashes)).first->second;
}

EntityDrawable::EntityDrawable(const OdDbEntity* entity, LayerCache& layers,
                               const Inherited& inherited)
    : m_entity(entity), m_layers(layers), m_inherited(inherited)
{
}

// Inside a block reference, entities on layer "0" take the reference's layer.
OdDbStub* EntityDrawable::EffectiveLayer() const
{
    if (m_layerKnown)
        return m_layer;
    const OdString name = m_entity->layer();
    m_layer = (m_inherited.inBlock && name == L"0") ? m_inherited.layer
                                                     : m_layers.LayerOf(*m_entity, name);
    m_layerKnown = true;
    return m_layer;
}

OdCmColor EntityDrawable::EffectiveColor() const
{
    const OdCmColor own = m_entity->color();
    if (own.isByLayer() || (own.isByACI() && own.colorIndex() == OdInt16(kByLayerIndex)))
    {
        const OdCmColor layerColor = m_layers.Get(EffectiveLayer()).color;
        OdCmColor shown = layerColor;
        if (shown.isByACI() && shown.colorIndex() < 0)
            shown.setColorIndex(OdInt16(-shown.colorIndex()));
        return shown;
    }
    if (own.isByBlock() || (own.isByACI() && own.colorIndex() == OdInt16(kByBlockIndex)))
        return m_inherited.inBlock ? m_inherited.color : foregroundColor();
    return own;
}

// "ByLayer" takes the effective layer's line type, "ByBlock" the reference's.
OdDbStub* EntityDrawable::EffectiveLinetype() const
{
    const OdString name = m_entity->linetype();
    if (name.isEmpty() || name.iCompare(L"ByLayer") == 0)
        return m_layers.Get(EffectiveLayer()).linetype;
    if (name.iCompare(L"ByBlock") == 0)
        return m_inherited.inBlock ? m_inherited.linetype : nullptr;
    return m_entity->linetypeId();
}

// By layer takes the effective layer's weight, by block the reference's; what
// stays negative is drawn in the default weight.
int EntityDrawable::EffectiveLineWeight() const
{
    const int own = int(m_entity->lineWeight());
    if (own == int(OdDb::kLnWtByLayer))
        return m_layers.Get(EffectiveLayer()).lineWeight;
    if (own == int(OdDb::kLnWtByBlock))
        return m_inherited.inBlock ? m_inherited.lineWeight : int(OdDb::kLnWtByLwDefault);
    return own;
}

bool EntityDrawable::IsShown() const
{
    return !m_layers.Get(EffectiveLayer()).hidden;
}

bool EntityDrawable::IsOnFrozenLayer() const
{
    return m_layers.Get(EffectiveLayer()).frozen;
}

bool EntityDrawable::IsOnLockedLayer() const
{
    return m_layers.Get(EffectiveLayer()).locked;
}

OdUInt32 EntityDrawable::subSetAttributes(OdGiDrawableTraits* traits) const
{
    // Every trait the entity sets itself (colour, layer, line type, weight) is set here
    // as drawn: its own call would only look its line type up by name for nothing.
    if (traits == nullptr || !traits->isKindOf(OdGiSubEntityTraits::desc()))
        return m_entity->subSetAttributes(traits);
    const OdUInt32 flags = OdGiDrawable::kDrawableIsAnEntity;
    {
        auto* subTraits = static_cast<OdGiSubEntityTraits*>(traits);
        subTraits->setLayer(EffectiveLayer());
        applyColor(*subTraits, EffectiveColor());
        OdDbStub* linetype = EffectiveLinetype();
        subTraits->setLineType(linetype);
        subTraits->setLineWeight(EffectiveLineWeight());
        const std::vector<double>& pattern = m_layers.Dashes(linetype);
        if (pattern.empty())
            subTraits->setLineTypeDashes(pattern);
        else
        {
            // Scaled only for a dashed line type: most entities are continuous.
            std::vector<double> dashes = pattern;
            const OdDbDatabase* database = m_entity->database();
            const double scale =
                m_entity->linetypeScale() * (database != nullptr ? database->getLTSCALE() : 1.0);
            for (double& dash : dashes)
                dash *= scale;
            subTraits->setLineTypeDashes(dashes);
        }
    }
    return flags;
}

void EntityDrawable::DrawBlock(OdGiWorldDraw* wd, const OdDbObjectId& blockId,
                               const OdGeMatrix3d& transform, NestedWalk& walk) const
{
    // A block reached again through its own references is not drawn inside itself.
    // Each try counts, so that a grid of such references ends as well.
    OdDbStub* const block = blockId;
    if (walk.drawn >= kMaxNestedDrawn)
        return;
    ++walk.drawn;
    if (block == nullptr ||
        std::find(walk.blocks.begin(), walk.blocks.end(), block) != walk.blocks.end())
        return;
    walk.blocks.push_back(block);
    Inherited inner;
    inner.inBlock = true;
    inner.color = EffectiveColor();
    inner.layer = EffectiveLayer();
    inner.linetype = EffectiveLinetype();
    inner.lineWeight = EffectiveLineWeight();
    inner.depth = m_inherited.depth + 1;
    inner.walk = &walk;
    wd->geometry().pushModelTransform(transform);
    forEachEntity(blockId,
                  [&](const OdDbObjectId&, OdDbEntity* entity)
                  {
                      if (walk.drawn >= kMaxNestedDrawn)
                          return;
                      ++walk.drawn;
                      // Attribute definitions stand for the references' attributes;
                      // only constant ones show their text in every reference.
                      const auto* definition = dynamic_cast<OdDbAttributeDefinition*>(entity);
                      if (definition != nullptr &&
                          (!definition->isConstant() || definition->isInvisible()))
                          return;
                      EntityDrawable nested(entity, m_layers, inner);
                      wd->geometry().draw(&nested);
                  });
    wd->geometry().popModelTransform();
    walk.blocks.pop_back();
}

bool EntityDrawable::subWorldDraw(OdGiWorldDraw* wd) const
{
    if (!IsShown())
        return true;
    // Most entities draw themselves: their class is looked up once, not cast each time.
    const unsigned kind = m_layers.KindOf(*m_entity);
    if (kind == LayerCache::kPlain)
        return m_entity->subWorldDraw(wd);
    if ((kind & LayerCache::kAttribute) != 0)
        if (const auto* attribute = dynamic_cast<const OdDbAttribute*>(m_entity))
            if (attribute->isInvisible())
                return true;
    const bool nestable = m_inherited.depth < kMaxNesting;
    NestedWalk top;
    NestedWalk& walk = m_inherited.walk != nullptr ? *m_inherited.walk : top;
    // An entity drawn at the top lies in the block drawn (a space): it is inside that
    // block already.
    if (m_inherited.walk == nullptr)
        top.blocks.push_back(m_entity->ownerId());
    // A dimension is drawn by its block, which lies in world coordinates.
    if ((kind & LayerCache::kDimension) != 0)
        if (const auto* dimension = dynamic_cast<const OdDbDimension*>(m_entity))
        {
            if (nestable)
                DrawBlock(wd, dimension->dimBlockId(), OdGeMatrix3d(), walk);
            return true;
        }
    const auto* reference = (kind & LayerCache::kReference) != 0
                                ? dynamic_cast<const OdDbBlockReference*>(m_entity)
                                : nullptr;
    if (reference == nullptr)
        return m_entity->subWorldDraw(wd);
    if (!nestable)
        return true;
    const OdGeMatrix3d placed = reference->blockTransform();
    if (const auto* grid = dynamic_cast<const OdDbMInsertBlock*>(m_entity))
    {
        // Copies step along the reference's rotated axes, unscaled.
        OdGeMatrix3d turn;
        turn.setToRotation(grid->rotation(), OdGeVector3d::kZAxis);
        const OdGeMatrix3d axes = OdGeMatrix3d::planeToWorld(grid->normal()) * turn;
        for (int row = 0; row < std::max<int>(grid->rows(), 1) && walk.drawn < kMaxNestedDrawn;
             ++row)
            for (int column = 0;
                 column < std::max<int>(grid->columns(), 1) && walk.drawn < kMaxNestedDrawn;
                 ++column)
            {
                OdGeMatrix3d step;
                step.setToTranslation(axes * OdGeVector3d(column * grid->columnSpacing(),
                                                          row * grid->rowSpacing(), 0.0));
                DrawBlock(wd, reference->blockTableRecord(), step * placed, walk);
            }
    }
    else
        DrawBlock(wd, reference->blockTableRecord(), placed, walk);
    // Attributes are placed in world coordinates and belong to the reference.
    for (const OdDbObjectId& id : reference->attributeIds())
    {
        OdDbObjectPtr object = id.openObject();
        OdDbEntityPtr attribute = OdDbEntity::cast(object.get());
        if (attribute.isNull())
            continue;
        EntityDrawable nested(attribute.get(), m_layers, m_inherited);
        wd->geometry().draw(&nested);
    }
    return true;
}

bool BlockDrawable::subWorldDraw(OdGiWorldDraw* wd) const
{
    const OdDbTextStyleWalkScope textStyles;
    LayerCache layers;
    forEachEntity(m_blockId,
                  [&](const OdDbObjectId&, OdDbEntity* entity)
                  {
                      EntityDrawable shown(entity, layers, Inherited());
                      wd->geometry().draw(&shown);
                  });
    return true;
}

WorldPolylines CollectPolylines(const OdGiDrawable* drawable)
{
    OdStaticRxObject<CollectingDraw> draw;
    draw.geometry().draw(drawable);
    return draw.Take();
}

WorldShape CollectShape(const OdGiDrawable* drawable)
{
    OdStaticRxObject<CollectingDraw> draw;
    draw.geometry().draw(drawable);
    WorldShape shape;
    shape.polylines = draw.Take();
    shape.fills = draw.TakeFills();
    return shape;
}

std::vector<ShownEntity> CollectBlock(const OdDbObjectId& blockId)
{
    std::vector<ShownEntity> shown;
    const OdDbTextStyleWalkScope textStyles;
    LayerCache layers;
    forEachEntity(blockId,
                  [&](const OdDbObjectId& id, OdDbEntity* entity)
                  {
                      EntityDrawable drawable(entity, layers, Inherited());
                      if (!drawable.IsShown())
                          return;
                      ShownEntity item;
                      item.id = id;
                      item.locked = drawable.IsOnLockedLayer();
                      item.polylines = CollectPolylines(&drawable);
                      if (!item.polylines.empty())
                          shown.push_back(std::move(item));
                  });
    return shown;
}

OdGeExtents3d BlockExtents(const OdDbObjectId& blockId)
{
    OdGeExtents3d extents;
    OdStaticRxObject<CollectingDraw> draw;
    draw.CollectExtentsInto(&extents);
    const OdDbTextStyleWalkScope textStyles;
    LayerCache layers;
    forEachEntity(blockId,
                  [&](const OdDbObjectId&, OdDbEntity* entity)
                  {
                      EntityDrawable drawable(entity, layers, Inherited());
                      if (drawable.IsShown())
                          draw.geometry().draw(&drawable);
                  });
    return extents;
}

class BlockIndexer::Measure
{
public:
    OdStaticRxObject<CollectingDraw> draw;
    OdGeExtents3d exact;
};

namespace
{
float floatBelow(double value)
{
    const float f = float(value);
    return double(f) <= value ? f : std::nextafter(f, -std::numeric_limits<float>::infinity());
}

float floatAbove(double value)
{
    const float f = float(value);
    return double(f) >= value ? f : std::nextafter(f, std::numeric_limits<float>::infinity());
}
} // namespace

BlockIndexer::BlockIndexer(const OdDbObjectId& blockId) : m_measure(std::make_unique<Measure>())
{
    m_measure->draw.Collector().PadText(true, &m_measure->exact);
    OdDbObjectPtr object = blockId.openObject();
    OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::cast(object.get());
    if (!block.isNull())
        m_iterator = block->newIterator(true, true);
}

BlockIndexer::~BlockIndexer() = default;

const OdGeExtents3d& BlockIndexer::Extents() const
{
    return m_measure->exact;
}

namespace
{
// The entity's box from its extents, rounded outwards to floats; unbounded without one.
void setBox(IndexedEntity& item, const OdGeExtents3d& extents, bool unbounded)
{
    if (unbounded || !extents.isValidExtents())
        item.flags |= IndexedEntity::kUnbounded;
    else
        for (int i = 0; i < 3; ++i)
        {
            item.low[i] = floatBelow(extents.minPoint()[i]);
            item.high[i] = floatAbove(extents.maxPoint()[i]);
        }
}

// The colour its traits get when drawn (applyColor of the drawn colour).
void setColour(IndexedEntity& item, const OdCmColor& colour)
{
    if (colour.isByColor())
    {
        item.colour = colour.rgb() & 0xFFFFFFu;
        item.flags |= IndexedEntity::kTrueColour;
    }
    else if (colour.isByACI() && colour.colorIndex() >= 1 && colour.colorIndex() <= 255)
        item.colour = OdUInt32(colour.colorIndex());
    else
        item.colour = OdUInt32(kForegroundIndex);
}

// Entities whose drawing reads their own data alone (no other record, no cache of the
// library): they can be measured on any thread while this one keeps them open.
bool measuredAnywhere(const OdDbEntity& entity)
{
    const OdRxClass* type = entity.isA();
    return type == OdDbLine::desc() || type == OdDbCircle::desc() || type == OdDbArc::desc() ||
           type == OdDbPolyline::desc();
}

// Whether the box drawn for the entity holds its geometric extents: its drawing is its
// own curve (extruded by its thickness as the extents are), nothing narrower. Reads
// the entity's own data alone.
bool drawnBoxHoldsExtents(const OdDbEntity& entity)
{
    const OdRxClass* type = entity.isA();
    if (type == OdDbLine::desc() || type == OdDbCircle::desc() || type == OdDbArc::desc())
        return true;
    // Wide segments are drawn as flattened bands, which may fall short of the curve.
    return type == OdDbPolyline::desc() && !static_cast<const OdDbPolyline&>(entity).hasWidth();
}

// Entities measured together on one thread: fewer are not worth handing out.
constexpr size_t kEntitiesPerPart = 512;
} // namespace

bool BlockIndexer::MeasureHere(EntityDrawable& drawable, IndexedEntity& item, OdGePoint3d corners[4])
{
    OdGeExtents3d extents;
    CollectingGeometry& collector = m_measure->draw.Collector();
    collector.Clear();
    m_measure->draw.CollectExtentsInto(&extents);
    m_measure->draw.geometry().draw(&drawable);
    setBox(item, extents, collector.Unbounded());
    if (drawnBoxHoldsExtents(*drawable.Entity()))
        item.flags |= IndexedEntity::kHoldsExtents;
    // A plain text draws one box: kept, so that the display can fill it while it is
    // too small to read without opening the text again.
    const OdGePoint3d* text = collector.TextCorners();
    if (collector.Primitives() != 1 || text == nullptr || drawable.Entity()->isA() != OdDbText::desc())
        return false;
    std::copy(text, text + 4, corners);
    return true;
}

bool BlockIndexer::Next(IndexedEntity& item, OdDbEntityPtr& entity)
{
    // Costs nothing inside a caller's own scope, which keeps the styles across calls.
    const OdDbTextStyleWalkScope textStyles;
    for (; !m_iterator.isNull() && !m_iterator->done(); m_iterator->step(true, true))
    {
        entity = m_iterator->entity();
        if (entity.isNull())
            continue;
        EntityDrawable drawable(entity.get(), m_layers, Inherited());
        if (!drawable.IsShown())
            continue;
        item = IndexedEntity();
        item.id = m_iterator->objectId();
        m_textCorners = MeasureHere(drawable, item, m_lastCorners) ? m_lastCorners : nullptr;
        setColour(item, drawable.DrawnColor());
        m_iterator->step(true, true);
        return true;
    }
    m_textCorners = nullptr;
    entity.release();
    return false;
}

void BlockIndexer::NextStretch(size_t count, DrawingWorkers& workers,
                               std::vector<IndexedEntity>& items, std::vector<TextBox>& texts)
{
    items.clear();
    texts.clear();
    m_textCorners = nullptr;
    const OdDbTextStyleWalkScope textStyles;
    // Held open here until measured.
    std::vector<std::pair<OdDbEntityPtr, size_t>> anywhere;
    for (; items.size() < count && !m_iterator.isNull() && !m_iterator->done();
         m_iterator->step(true, true))
    {
        OdDbEntityPtr entity = m_iterator->entity();
        if (entity.isNull())
            continue;
        EntityDrawable drawable(entity.get(), m_layers, Inherited());
        if (!drawable.IsShown())
            continue;
        IndexedEntity& item = items.emplace_back();
        item.id = m_iterator->objectId();
        setColour(item, drawable.DrawnColor());
        if (measuredAnywhere(*entity))
            anywhere.emplace_back(std::move(entity), items.size() - 1);
        else
        {
            TextBox box;
            if (MeasureHere(drawable, item, box.corners))
            {
                box.position = items.size() - 1;
                texts.push_back(box);
            }
        }
    }
    if (anywhere.empty())
        return;
    const int parts = int(std::min<size_t>(size_t(workers.Threads()),
                                           (anywhere.size() + kEntitiesPerPart - 1) /
                                               kEntitiesPerPart));
    while (m_partMeasures.size() < size_t(parts))
    {
        m_partMeasures.push_back(std::make_unique<Measure>());
        Measure& added = *m_partMeasures.back();
        added.draw.Collector().PadText(true, &added.exact);
    }
    workers.Run(parts,
                [&](int part)
                {
                    Measure& measure = *m_partMeasures[size_t(part)];
                    CollectingGeometry& collector = measure.draw.Collector();
                    const size_t begin = anywhere.size() * size_t(part) / size_t(parts);
                    const size_t end = anywhere.size() * size_t(part + 1) / size_t(parts);
                    for (size_t i = begin; i < end; ++i)
                    {
                        // Drawn as the walk draws a shown entity of a plain class.
                        OdGeExtents3d extents;
                        collector.Clear();
                        measure.draw.CollectExtentsInto(&extents);
                        anywhere[i].first->subWorldDraw(&measure.draw);
                        IndexedEntity& item = items[anywhere[i].second];
                        setBox(item, extents, collector.Unbounded());
                        if (drawnBoxHoldsExtents(*anywhere[i].first))
                            item.flags |= IndexedEntity::kHoldsExtents;
                    }
                });
    for (int part = 0; part < parts; ++part)
    {
        OdGeExtents3d& exact = m_partMeasures[size_t(part)]->exact;
        if (exact.isValidExtents())
            m_measure->exact.addExt(exact);
        exact = OdGeExtents3d();
    }
}

} // namespace tqrenderbase
