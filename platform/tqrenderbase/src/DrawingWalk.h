#pragma once
// Walking the entities of a block as the display shows them: layer colours, line
// types, line weights and layers that are off or frozen, colours, line types and
// line weights by block and layer "0" inside block references; block references (with their attributes, in grids
// for MINSERT) and dimensions (through their anonymous blocks) drawn by the walk. The same walk
// paints (through the graphics device) and collects world polylines for extents
// and picking.

#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGeExtents3d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGi/OdGiDrawableImpl.h>

#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbObjectIterator.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class OdDbEntity;
class OdGiWorldDraw;

namespace tqrenderbase
{

class DrawingWorkers;

struct LayerLook
{
    bool hidden = false; // off or frozen
    bool frozen = false; // frozen in the drawing (a viewport on it shows nothing)
    bool locked = false;
    OdCmColor color;
    OdDbStub* linetype = nullptr;
    int lineWeight = -3; // hundredths of a millimetre; -3 the default weight
};

// Layer and line type records read once per walk.
class LayerCache
{
public:
    const LayerLook& Get(OdDbStub* layer);
    // Hides the layer for this walk alone, as a viewport that freezes it shows it.
    void Freeze(OdDbStub* layer);
    // The entity's layer record, looked up once per layer name in a walk.
    OdDbStub* LayerOf(const OdDbEntity& entity, const OdString& name);
    // The line type's dashes in drawing units (empty for continuous ones).
    const std::vector<double>& Dashes(OdDbStub* linetype);

    // What the walk draws differently, by the entity's run-time class: asked once per
    // class, not with casts for every entity.
    enum Kind : unsigned
    {
        kPlain = 0,
        kAttribute = 1,
        kDimension = 2,
        kReference = 4
    };
    unsigned KindOf(const OdDbEntity& entity);

private:
    std::vector<std::pair<const OdRxClass*, unsigned>> m_kinds;
    std::map<OdDbStub*, LayerLook> m_looks;
    std::map<OdString, OdDbStub*> m_layerIds;
    std::map<OdDbStub*, std::vector<double>> m_dashes;
};

// The blocks a walk is inside of, from an entity drawn at the top down, and how much
// it drew inside them: a block is not drawn inside itself, and what one entity draws
// through nested blocks is bounded, however the blocks multiply one another.
struct NestedWalk
{
    std::vector<OdDbStub*> blocks;
    size_t drawn = 0;
};

// What an entity inside a block reference inherits from that reference.
struct Inherited
{
    bool inBlock = false;
    OdCmColor color;           // the reference's colour as drawn
    OdDbStub* layer = nullptr; // the reference's layer
    OdDbStub* linetype = nullptr; // the reference's line type as drawn
    int lineWeight = -3;          // the reference's line weight as drawn
    int depth = 0;             // nesting, to stop self-referencing blocks
    NestedWalk* walk = nullptr; // the walk of the entity drawn at the top (null: this one)
};

// One entity as displayed; made on the stack during a walk.
class EntityDrawable : public OdGiDrawableImpl<>
{
public:
    EntityDrawable(const OdDbEntity* entity, LayerCache& layers, const Inherited& inherited);

    void addRef() override {}
    void release() override {}
    OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const override;
    bool subWorldDraw(OdGiWorldDraw* wd) const override;

    // Whether the entity shows at all (its effective layer is on and thawed).
    bool IsShown() const;
    // Whether its effective layer is frozen in the drawing: a viewport on a layer that
    // is only off keeps showing its view without its frame.
    bool IsOnFrozenLayer() const;
    bool IsOnLockedLayer() const;
    // The colour it is drawn in (by layer and by block resolved).
    OdCmColor DrawnColor() const { return EffectiveColor(); }
    const OdDbEntity* Entity() const { return m_entity; }

private:
    OdDbStub* EffectiveLayer() const;
    OdCmColor EffectiveColor() const;
    OdDbStub* EffectiveLinetype() const;
    int EffectiveLineWeight() const;
    // Draws a block's entities under transform, inheriting from this entity.
    void DrawBlock(OdGiWorldDraw* wd, const OdDbObjectId& blockId,
                   const OdGeMatrix3d& transform, NestedWalk& walk) const;

    const OdDbEntity* m_entity;
    LayerCache& m_layers;
    Inherited m_inherited;
    // The effective layer, asked for by colour, line type, weight and visibility.
    mutable OdDbStub* m_layer = nullptr;
    mutable bool m_layerKnown = false;
};

// All entities of one block (model space, a layout's block), in order.
class BlockDrawable : public OdGiDrawableImpl<>
{
public:
    void addRef() override {}
    void release() override {}
    void SetBlock(const OdDbObjectId& blockId) { m_blockId = blockId; }
    const OdDbObjectId& GetBlock() const { return m_blockId; }
    bool subWorldDraw(OdGiWorldDraw* wd) const override;

private:
    OdDbObjectId m_blockId;
};

// The world polylines (curves and text boxes flattened) of one drawable; a closed
// outline repeats its first point.
using WorldPolylines = std::vector<std::vector<OdGePoint3d>>;
WorldPolylines CollectPolylines(const OdGiDrawable* drawable);

// The world polylines of one drawable and, apart, the areas it fills: each area is the
// loops of one fill, a point lying in it when an odd number of its loops surround it.
struct WorldShape
{
    WorldPolylines polylines;
    std::vector<WorldPolylines> fills;
};
WorldShape CollectShape(const OdGiDrawable* drawable);

// One shown entity of a block with its flattened geometry.
struct ShownEntity
{
    OdDbObjectId id;
    bool locked = false;
    WorldPolylines polylines;
};
std::vector<ShownEntity> CollectBlock(const OdDbObjectId& blockId);

// Extents of the shown entities of a block; invalid when none.
OdGeExtents3d BlockExtents(const OdDbObjectId& blockId);

// One shown entity of a block as the display keeps it between paints: where it can
// draw (its world box, rounded outwards to floats; text boxes widened by their height
// for the glyphs that overhang them) and the colour it is drawn in, for an entity
// smaller than a pixel.
// Packed: a million entities keep 36 bytes each.
#pragma pack(push, 4)
struct IndexedEntity
{
    enum Flags : OdUInt32
    {
        kTrueColour = 1, // colour is 0xRRGGBB, else a colour index
        kUnbounded = 2,  // construction lines and rays reach past any box
        // The box holds the entity's own geometric extents as well (a line, circle, arc
        // or polyline without widths draws just its curve): object snaps may pass over
        // it by its box. Other entities can draw less than their extents (frozen parts
        // of a block, invisible attributes) or more.
        kHoldsExtents = 4
    };
    OdDbStub* id = nullptr;
    float low[3] = {0.0f, 0.0f, 0.0f};
    float high[3] = {0.0f, 0.0f, 0.0f};
    OdUInt32 colour : 24 = 7;
    OdUInt32 flags : 8 = 0;
};
#pragma pack(pop)

// Goes through the shown entities of a block in drawing order, one at a time, so that
// a large block can be indexed in parts between events; each entity comes opened,
// to be drawn with the same layer records.
class BlockIndexer
{
public:
    explicit BlockIndexer(const OdDbObjectId& blockId);
    ~BlockIndexer();
    // The next shown entity (those on layers that are off or frozen are passed over);
    // false at the end of the block.
    bool Next(IndexedEntity& item, OdDbEntityPtr& entity);
    LayerCache& Layers() { return m_layers; }
    // The extents of the entities gone through so far, as BlockExtents takes them.
    const OdGeExtents3d& Extents() const;
    // When the entity Next gave last is a text drawn as one line in its box: the box's
    // world corners (baseline start, baseline end, top end, top start); else null.
    const OdGePoint3d* TextCorners() const { return m_textCorners; }

    // A text of a stretch drawn as one line in its box, by its place in the stretch.
    struct TextBox
    {
        size_t position = 0;
        OdGePoint3d corners[4];
    };
    // The next shown entities, at most count, as Next gives them one by one: the
    // entities are opened and their layers read on this thread; lines, circles, arcs
    // and polylines, whose drawing reads nothing but their own data, are measured by
    // the workers meanwhile. Empty at the end of the block.
    void NextStretch(size_t count, DrawingWorkers& workers, std::vector<IndexedEntity>& items,
                     std::vector<TextBox>& texts);

private:
    class Measure;
    OdDbObjectIteratorPtr m_iterator;
    LayerCache m_layers;
    std::unique_ptr<Measure> m_measure;
    // One for each part of a stretch measured at once.
    std::vector<std::unique_ptr<Measure>> m_partMeasures;
    const OdGePoint3d* m_textCorners = nullptr;
    OdGePoint3d m_lastCorners[4];

    // Measures one shown entity on this thread into item's box (its colour apart);
    // true when it is a text drawn as one box, its corners then in corners.
    bool MeasureHere(EntityDrawable& drawable, IndexedEntity& item, OdGePoint3d corners[4]);
};

} // namespace tqrenderbase
