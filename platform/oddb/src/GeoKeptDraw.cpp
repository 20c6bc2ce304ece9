#include "GeoKeptDraw.h"

#include "GeoEntityUtil.h"
#include "GeoKeptKinds.h"
#include "GeoNurbs.h"
#include "GiDrawUtil.h"

#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLinetypeTableRecord.h>
#include <OdDb/OdDbMText.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdGi/OdGiDrawableImpl.h>
#include <OdGi/OdGiSubEntityTraits.h>

#include <cmath>
#include <optional>
#include <vector>

namespace oddbgeo
{
namespace
{

// Like a LEADER's: an arrow as long as its size and a third of that wide.
constexpr double kArrowWidthShare = 1.0 / 3.0;
constexpr int kSplineSamplesPerSpan = 16;
// A block drawn as an arrowhead or as content: more than this many entities, or any
// nested reference, and it is not drawn here.
constexpr int kMaxBlockEntities = 1000;
// A block drawn here may hold multileaders that draw blocks in turn (even their own
// block): nesting stops at this depth.
constexpr int kMaxNesting = 8;

struct MLeaderLeader
{
    std::optional<OdGePoint3d> landing;
    std::optional<OdGeVector3d> doglegDirection;
    std::optional<double> doglegLength;
    std::vector<std::vector<OdGePoint3d>> lines;
};

struct MLeaderData
{
    bool contextRead = false;
    // The context's own values, as far as they were read.
    std::optional<double> arrowSize;
    bool hasText = false;
    bool hasBlock = false;
    std::optional<OdString> text;
    std::optional<OdGeVector3d> textNormal;
    std::optional<OdGePoint3d> textLocation;
    std::optional<OdGeVector3d> textDirection;
    std::optional<double> textRotation;
    std::optional<double> textHeight;
    std::optional<double> textWidth;
    std::optional<double> lineSpacing;
    std::optional<OdInt64> textAttachment;
    OdDbStub* block = nullptr;
    std::optional<OdGeVector3d> blockNormal;
    std::optional<OdGePoint3d> blockPosition;
    std::optional<OdGeVector3d> blockScale;
    std::optional<double> blockRotation;
    std::optional<OdGeVector3d> planeX;
    std::optional<OdGeVector3d> planeY;
    std::vector<MLeaderLeader> leaders;
    // The entity's own values.
    std::optional<OdInt64> leaderType;
    std::optional<OdInt64> leaderColor;
    OdDbStub* leaderLinetype = nullptr;
    std::optional<OdInt64> leaderLineWeight;
    std::optional<bool> landingOn;
    std::optional<bool> doglegOn;
    std::optional<double> ownArrowSize;
    OdDbStub* arrowBlock = nullptr;
    std::optional<OdInt64> textColor;
};

bool isPoint(const OdDbDxfItem& item)
{
    return item.kind() == OdDbDxfItem::kPoint;
}

bool isNumber(const OdDbDxfItem& item)
{
    return item.kind() == OdDbDxfItem::kReal || item.kind() == OdDbDxfItem::kInteger;
}

bool finite(const OdGePoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

template <class T> void take(std::optional<T>& into, const OdDbDxfItem& item);

template <> void take(std::optional<OdGePoint3d>& into, const OdDbDxfItem& item)
{
    if (isPoint(item) && finite(item.point()))
        into = item.point();
}

template <> void take(std::optional<OdGeVector3d>& into, const OdDbDxfItem& item)
{
    if (isPoint(item) && finite(item.point()))
        into = item.vector();
}

template <> void take(std::optional<double>& into, const OdDbDxfItem& item)
{
    if (isNumber(item) && std::isfinite(item.real()))
        into = item.real();
}

template <> void take(std::optional<OdInt64>& into, const OdDbDxfItem& item)
{
    if (item.kind() == OdDbDxfItem::kInteger)
        into = item.integer();
}

void takeFlag(std::optional<bool>& into, const OdDbDxfItem& item)
{
    if (item.kind() == OdDbDxfItem::kInteger)
        into = item.integer() != 0;
}

// Reads the section as the transform walks it: the same code means a different
// value in the entity's own part, the context, a leader and a leader line. A part
// left open keeps what was read before the section ended.
MLeaderData readMLeader(const OdDbEntity& entity)
{
    MLeaderData data;
    size_t begin = 0;
    size_t end = 0;
    if (!entity.sectionRange(L"AcDbMLeader", begin, end))
        return data;
    const OdDbDxfItems& items = entity.items();
    const auto opened = [&data](MLeaderPart part)
    {
        if (part == MLeaderPart::kContext)
            data.contextRead = true;
        else if (part == MLeaderPart::kLeader)
            data.leaders.emplace_back();
        else if (part == MLeaderPart::kLeaderLine)
            data.leaders.back().lines.emplace_back();
    };
    const auto visit = [&](size_t i, MLeaderPart part)
    {
        const OdDbDxfItem& item = items[i];
        const int code = item.code();
        switch (part)
        {
        case MLeaderPart::kOwn:
            switch (code)
            {
            case 170:
                take(data.leaderType, item);
                break;
            case 91:
                take(data.leaderColor, item);
                break;
            case 341:
                data.leaderLinetype = item.id();
                break;
            case 171:
                take(data.leaderLineWeight, item);
                break;
            case 290:
                takeFlag(data.landingOn, item);
                break;
            case 291:
                takeFlag(data.doglegOn, item);
                break;
            case 42:
                take(data.ownArrowSize, item);
                break;
            case 342:
                data.arrowBlock = item.id();
                break;
            case 92:
                take(data.textColor, item);
                break;
            default:
                break;
            }
            break;
        case MLeaderPart::kContext:
            switch (code)
            {
            case 140:
                take(data.arrowSize, item);
                break;
            case 290:
                data.hasText = item.kind() == OdDbDxfItem::kInteger && item.integer() != 0;
                break;
            case 296:
                data.hasBlock = item.kind() == OdDbDxfItem::kInteger && item.integer() != 0;
                break;
            case 304:
                if (item.kind() == OdDbDxfItem::kString)
                    data.text = item.text();
                break;
            case 11:
                take(data.textNormal, item);
                break;
            case 12:
                take(data.textLocation, item);
                break;
            case 13:
                take(data.textDirection, item);
                break;
            case 42:
                take(data.textRotation, item);
                break;
            case 41:
                take(data.textHeight, item);
                break;
            case 43:
                take(data.textWidth, item);
                break;
            case 45:
                take(data.lineSpacing, item);
                break;
            case 171:
                take(data.textAttachment, item);
                break;
            case 341:
                data.block = item.id();
                break;
            case 14:
                take(data.blockNormal, item);
                break;
            case 15:
                take(data.blockPosition, item);
                break;
            case 16:
                take(data.blockScale, item);
                break;
            case 46:
                take(data.blockRotation, item);
                break;
            case 111:
                take(data.planeX, item);
                break;
            case 112:
                take(data.planeY, item);
                break;
            default:
                break;
            }
            break;
        case MLeaderPart::kLeader:
        {
            MLeaderLeader& leader = data.leaders.back();
            if (code == 10)
                take(leader.landing, item);
            else if (code == 11)
                take(leader.doglegDirection, item);
            else if (code == 40)
                take(leader.doglegLength, item);
            break;
        }
        case MLeaderPart::kLeaderLine:
            if (code == 10 && isPoint(item) && finite(item.point()))
                data.leaders.back().lines.back().push_back(item.point());
            break;
        }
    };
    walkMLeaderSection(items, begin, end, opened, visit);
    return data;
}

// What the traits held before a part changed them, put back through the setters (a
// vectorizer may follow them).
class SavedTraits
{
public:
    explicit SavedTraits(OdGiSubEntityTraits& traits)
        : m_traits(traits), m_color(traits.color()), m_hasTrueColor(traits.hasTrueColor()),
          m_trueColor(traits.trueColor()), m_layer(traits.layer()), m_lineType(traits.lineType()),
          m_lineWeight(traits.lineWeight()), m_fillType(traits.fillType()),
          m_dashes(traits.lineTypeDashes())
    {
    }
    SavedTraits(const SavedTraits&) = delete;
    SavedTraits& operator=(const SavedTraits&) = delete;
    ~SavedTraits() { restore(); }
    void restore() const
    {
        applyColor(m_traits);
        m_traits.setLayer(m_layer);
        applyLinetype(m_traits);
        applyLineWeight(m_traits);
        m_traits.setFillType(m_fillType);
    }
    void applyColor(OdGiSubEntityTraits& traits) const
    {
        traits.setColor(m_color);
        if (m_hasTrueColor)
            traits.setTrueColor(m_trueColor);
    }
    void applyLinetype(OdGiSubEntityTraits& traits) const
    {
        traits.setLineType(m_lineType);
        traits.setLineTypeDashes(m_dashes);
    }
    void applyLineWeight(OdGiSubEntityTraits& traits) const { traits.setLineWeight(m_lineWeight); }

private:
    OdGiSubEntityTraits& m_traits;
    OdUInt16 m_color;
    bool m_hasTrueColor;
    OdUInt32 m_trueColor;
    OdDbStub* m_layer;
    OdDbStub* m_lineType;
    int m_lineWeight;
    OdGiFillType m_fillType;
    std::vector<double> m_dashes;
};

// A colour stored as its packed value (method in the top byte). By layer and by block
// take what the entity is drawn with already, except an entity of its own colour
// whose part is by layer: that part takes the layer's.
void applyColor(const OdDbEntity& entity, OdGiSubEntityTraits& traits, OdInt64 packed)
{
    OdCmColor color;
    color.setColor(OdUInt32(packed));
    if (color.isByLayer() && !entity.color().isByLayer())
    {
        OdDbObjectPtr object = entity.layerId().openObject();
        const auto* layer = OdDbLayerTableRecord::cast(object.get()).get();
        if (layer == nullptr)
            return;
        color = layer->color();
    }
    if (color.isByColor())
        traits.setTrueColor(color.rgb());
    else if (color.isByACI() && color.colorIndex() >= 1 && color.colorIndex() <= 255)
        traits.setColor(OdUInt16(color.colorIndex()));
}

// The leader lines' own line type, when it is one with dashes.
void applyLinetype(const OdDbEntity& entity, OdGiSubEntityTraits& traits, OdDbStub* linetypeId)
{
    if (linetypeId == nullptr)
        return;
    OdDbObjectPtr object = OdDbObjectId(linetypeId).openObject();
    const auto* record = OdDbLinetypeTableRecord::cast(object.get()).get();
    if (record == nullptr)
        return;
    const OdString name = record->getName();
    if (name.iCompare(L"ByLayer") == 0 || name.iCompare(L"ByBlock") == 0)
        return;
    std::vector<double> dashes;
    const OdDbDatabase* database = entity.database();
    const double scale =
        entity.linetypeScale() * (database != nullptr ? database->getLTSCALE() : 1.0);
    for (int i = 0; i < record->numDashes(); ++i)
        dashes.push_back(record->dashLengthAt(i) * scale);
    traits.setLineType(linetypeId);
    traits.setLineTypeDashes(dashes);
}

// The entities of a block fit to be drawn here: none nested, not too many. Empty
// when it is not.
std::vector<OdDbEntityPtr> simpleBlockEntities(OdDbStub* blockId, OdGePoint3d& origin)
{
    std::vector<OdDbEntityPtr> entities;
    if (blockId == nullptr)
        return entities;
    OdDbObjectPtr object = OdDbObjectId(blockId).openObject();
    const auto* block = OdDbBlockTableRecord::cast(object.get()).get();
    if (block == nullptr)
        return entities;
    origin = block->origin();
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    {
        OdDbEntityPtr entity = it->entity();
        if (entity.isNull())
            continue;
        if (entity->isKindOf(OdDbBlockReference::desc()) ||
            int(entities.size()) >= kMaxBlockEntities)
            return {};
        entities.push_back(entity);
    }
    return entities;
}

// An entity of a block drawn here: what it has by block (colour, line type, line
// weight) it takes from the part it belongs to, as in a reference to the block.
class BlockPart : public OdGiDrawableImpl<>
{
public:
    BlockPart(const OdDbEntity& entity, const SavedTraits& inherited)
        : m_entity(entity), m_inherited(inherited)
    {
    }
    void addRef() override {}
    void release() override {}
    OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const override
    {
        const OdUInt32 flags = m_entity.subSetAttributes(traits);
        if (traits == nullptr || !traits->isKindOf(OdGiSubEntityTraits::desc()))
            return flags;
        auto* subTraits = static_cast<OdGiSubEntityTraits*>(traits);
        if (m_entity.color().isByBlock())
            m_inherited.applyColor(*subTraits);
        if (m_entity.linetype().iCompare(L"ByBlock") == 0)
            m_inherited.applyLinetype(*subTraits);
        if (m_entity.lineWeight() == OdDb::kLnWtByBlock)
            m_inherited.applyLineWeight(*subTraits);
        return flags;
    }
    bool subWorldDraw(OdGiWorldDraw* pWd) const override { return m_entity.subWorldDraw(pWd); }

private:
    const OdDbEntity& m_entity;
    const SavedTraits& m_inherited;
};

// Draws the block's entities placed by placement (block origin already taken off).
// The drawing each entity does sets the traits as its own: they are put back after.
void drawBlockEntities(OdGiWorldDraw* pWd, const std::vector<OdDbEntityPtr>& entities,
                       const OdGeMatrix3d& placement)
{
    SavedTraits saved(pWd->subEntityTraits());
    pWd->geometry().pushModelTransform(placement);
    for (const OdDbEntityPtr& entity : entities)
    {
        const BlockPart part(*entity, saved);
        pWd->geometry().draw(&part);
        saved.restore();
    }
    pWd->geometry().popModelTransform();
}

void drawArrow(const MLeaderData& data, OdGiWorldDraw* pWd, const OdGePoint3d& tip,
               const OdGePoint3d& next, double size, const OdGeVector3d& normal)
{
    const OdGeVector3d along = next - tip;
    if (along.isZeroLength() || !(size > 0.0) || !std::isfinite(size))
        return;
    const OdGeVector3d u = along.normal();
    if (data.arrowBlock != nullptr)
    {
        OdGePoint3d origin;
        const std::vector<OdDbEntityPtr> entities = simpleBlockEntities(data.arrowBlock, origin);
        if (!entities.empty())
        {
            // An arrowhead block points along its x axis, tip at its origin, one unit long.
            const OdGeVector3d x = -u;
            const OdGeVector3d y = normal.crossProduct(x).normal();
            OdGeMatrix3d placement;
            placement.setCoordSystem(tip, x * size, y * size, normal * size);
            placement.postMultBy(OdGeMatrix3d().setToTranslation(-origin.asVector()));
            drawBlockEntities(pWd, entities, placement);
            return;
        }
    }
    const OdGeVector3d side = normal.crossProduct(u).normal() * (size * kArrowWidthShare / 2.0);
    const OdGePoint3d base = tip + u * size;
    const OdGePoint3d arrow[3] = {tip, base + side, base - side};
    oddbgi::drawFilled(pWd, [&](OdGiWorldGeometry& g) { g.polygon(3, arrow); });
}

void drawLeaders(const OdDbEntity& entity, const MLeaderData& data, OdGiWorldDraw* pWd)
{
    if (data.leaderType.value_or(1) == 0) // invisible leaders
        return;
    const bool splined = data.leaderType.value_or(1) == 2;
    OdGeVector3d normal = OdGeVector3d::kZAxis;
    if (data.planeX && data.planeY)
    {
        const OdGeVector3d n = data.planeX->crossProduct(*data.planeY);
        if (!n.isZeroLength())
            normal = n.normal();
    }
    const double arrowSize =
        data.arrowSize && *data.arrowSize > 0.0 ? *data.arrowSize : data.ownArrowSize.value_or(0.0);
    const bool landingOn = data.landingOn.value_or(true);
    const bool doglegOn = data.doglegOn.value_or(true);

    OdGiSubEntityTraits& traits = pWd->subEntityTraits();
    SavedTraits saved(traits);
    if (data.leaderColor)
        applyColor(entity, traits, *data.leaderColor);
    applyLinetype(entity, traits, data.leaderLinetype);
    if (data.leaderLineWeight && *data.leaderLineWeight >= 0)
        traits.setLineWeight(int(*data.leaderLineWeight));
    OdGiWorldGeometry& geometry = pWd->geometry();
    for (const MLeaderLeader& leader : data.leaders)
    {
        for (const std::vector<OdGePoint3d>& line : leader.lines)
        {
            if (line.empty())
                continue;
            std::vector<OdGePoint3d> points = line;
            if (landingOn && leader.landing && !leader.landing->isEqualTo(points.back()))
                points.push_back(*leader.landing);
            if (points.size() < 2)
                continue;
            const std::vector<OdGePoint3d> path =
                splined && points.size() > 2 ? fitPointCurve(points, false, kSplineSamplesPerSpan)
                                             : points;
            if (path.size() < 2)
                continue;
            geometry.polyline(OdInt32(path.size()), path.data(), nullptr, -1);
            drawArrow(data, pWd, path[0], path[1], arrowSize, normal);
        }
        if (landingOn && doglegOn && leader.landing && leader.doglegDirection &&
            leader.doglegLength && *leader.doglegLength > 0.0 &&
            !leader.doglegDirection->isZeroLength())
        {
            const OdGePoint3d ends[2] = {*leader.landing,
                                         *leader.landing + leader.doglegDirection->normal() *
                                                               *leader.doglegLength};
            geometry.polyline(2, ends, nullptr, -1);
        }
    }
}

void drawText(const OdDbEntity& entity, const MLeaderData& data, OdGiWorldDraw* pWd)
{
    if (!data.text || !data.textLocation || data.text->isEmpty())
        return;
    const double height = data.textHeight.value_or(0.0);
    if (!(height > 0.0))
        return;
    // A text of its own, never added to the drawing, laid out as any MTEXT is.
    OdDbMTextPtr mtext = OdDbMText::createObject();
    const OdGeVector3d normal = data.textNormal && !data.textNormal->isZeroLength()
                                    ? data.textNormal->normal()
                                    : OdGeVector3d::kZAxis;
    mtext->putField(OdDbMText::kMarker, OdDbDxfItem(210, normal.x, normal.y, normal.z));
    mtext->setLocation(*data.textLocation);
    mtext->setTextHeight(height);
    if (data.textWidth && *data.textWidth > 0.0)
        mtext->setWidth(*data.textWidth);
    const OdInt64 attachment = data.textAttachment.value_or(OdDbMText::kTopLeft);
    mtext->setAttachment(attachment >= 1 && attachment <= 9 ? OdDbMText::AttachmentPoint(attachment)
                                                            : OdDbMText::kTopLeft);
    if (data.lineSpacing && *data.lineSpacing > 0.0)
        mtext->putField(OdDbMText::kMarker, OdDbDxfItem(44, *data.lineSpacing));
    OdGeVector3d direction;
    if (data.textDirection && !data.textDirection->isZeroLength() &&
        !data.textDirection->isParallelTo(normal))
        direction = *data.textDirection;
    else
    {
        // No direction: the rotation turns the plane's x axis about the normal.
        const OdGeMatrix3d plane = OdGeMatrix3d::planeToWorld(normal);
        direction = OdGeMatrix3d().setToRotation(data.textRotation.value_or(0.0), normal) *
                    (plane * OdGeVector3d::kXAxis);
    }
    direction = direction.normal();
    mtext->putField(OdDbMText::kMarker, OdDbDxfItem(11, direction.x, direction.y, direction.z));
    mtext->setContents(*data.text);

    OdGiSubEntityTraits& traits = pWd->subEntityTraits();
    SavedTraits saved(traits);
    if (data.textColor)
        applyColor(entity, traits, *data.textColor);
    mtext->subWorldDraw(pWd);
}

void drawBlock(const MLeaderData& data, OdGiWorldDraw* pWd)
{
    if (data.block == nullptr || !data.blockPosition)
        return;
    OdGePoint3d origin;
    const std::vector<OdDbEntityPtr> entities = simpleBlockEntities(data.block, origin);
    if (entities.empty())
        return;
    const OdGeVector3d scale = data.blockScale.value_or(OdGeVector3d(1.0, 1.0, 1.0));
    if (scale.x == 0.0 || scale.y == 0.0 || scale.z == 0.0)
        return;
    const OdGeVector3d normal = data.blockNormal && !data.blockNormal->isZeroLength()
                                    ? data.blockNormal->normal()
                                    : OdGeVector3d::kZAxis;
    // As an INSERT places its block: moved to the position, in the plane of the
    // normal, turned, scaled, the block's origin at the position.
    OdGeMatrix3d placement = OdGeMatrix3d().setToTranslation(data.blockPosition->asVector());
    placement.postMultBy(OdGeMatrix3d::planeToWorld(normal));
    placement.postMultBy(
        OdGeMatrix3d().setToRotation(data.blockRotation.value_or(0.0), OdGeVector3d::kZAxis));
    placement.postMultBy(OdGeMatrix3d().setToScaling(OdGeScale3d(scale.x, scale.y, scale.z)));
    placement.postMultBy(OdGeMatrix3d().setToTranslation(-origin.asVector()));
    drawBlockEntities(pWd, entities, placement);
}

void drawMLeader(const OdDbEntity& entity, OdGiWorldDraw* pWd)
{
    thread_local int depth = 0;
    if (depth >= kMaxNesting)
        return;
    struct Nested
    {
        Nested() { ++depth; }
        ~Nested() { --depth; }
    } nested;
    const MLeaderData data = readMLeader(entity);
    if (!data.contextRead)
        return;
    drawLeaders(entity, data, pWd);
    if (data.hasText || (!data.hasBlock && data.text))
        drawText(entity, data, pWd);
    if (data.hasBlock || (!data.hasText && data.block != nullptr))
        drawBlock(data, pWd);
}

// An OLE frame's content belongs to another program: the frame is drawn, its corners
// upper left (10) and lower right (11).
void drawOleFrame(const OdDbEntity& entity, OdGiWorldDraw* pWd)
{
    const OdDbDxfItem* upperLeft = entity.findField(L"AcDbOle2Frame", 10);
    const OdDbDxfItem* lowerRight = entity.findField(L"AcDbOle2Frame", 11);
    if (upperLeft == nullptr || lowerRight == nullptr || upperLeft->kind() != OdDbDxfItem::kPoint ||
        lowerRight->kind() != OdDbDxfItem::kPoint)
        return;
    const OdGePoint3d a = upperLeft->point();
    const OdGePoint3d b = lowerRight->point();
    const OdGePoint3d frame[5] = {a, OdGePoint3d(b.x, a.y, a.z), OdGePoint3d(b.x, b.y, a.z),
                                  OdGePoint3d(a.x, b.y, a.z), a};
    pWd->geometry().polyline(5, frame, nullptr, -1);
}

} // namespace

void drawKeptKind(const OdDbEntity& entity, OdGiWorldDraw* pWd)
{
    if (pWd == nullptr)
        return;
    const OdString name = entity.dxfTypeName();
    const bool oleFrame = name.iCompare(L"OLE2FRAME") == 0;
    if (!oleFrame && name.iCompare(L"MULTILEADER") != 0 && name.iCompare(L"MLEADER") != 0)
        return;
    try
    {
        if (oleFrame)
            drawOleFrame(entity, pWd);
        else
            drawMLeader(entity, pWd);
    }
    catch (...)
    {
        // A drawing is never stopped by one entity's data.
    }
}

} // namespace oddbgeo
