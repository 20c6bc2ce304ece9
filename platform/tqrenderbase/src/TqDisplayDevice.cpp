#include <TqRenderBase/CTqDeviceReactor.h>
#include <TqRenderBase/CTqDisplayContext.h>
#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqInputPointManagerImpl.h>
#include <TqRenderBase/CTqTrackerContext.h>
#include <TqRenderBase/CTqView.h>

#include "DrawingWalk.h"
#include "DrawingWalkWorkers.h"
#include "GridPicture.h"
#include "ViewportModelView.h"

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqTracker.h>
#include <Tq/TqRegistrations.h>
#include <TqRenderBase/CTqSelectionSetImpl.h>
#include <TqRenderBase/TqViewportNumbers.h>

#include <OdDb/OdCmAcadPalette.h>
#include <OdDb/OdDbDatabase.h>
#include <OdGe/OdGeClipSegment.h>
#include <OdDb/OdDbDatabaseReactor.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/GiFromDbTextStyle.h>
#include <OdDb/OdDbHostAppServices.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbViewport.h>
#include <OdDb/TqDbExtension.h>
#include <OdGi/OdGsQtDevice.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdStaticRxObject.h>

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>

namespace
{
// Viewport numbers the views report (CVPORT): the model view and paper space.
constexpr int kModelViewport = 2;
constexpr int kPaperViewport = 1;

std::map<const CTqDocument*, CTqDisplayDeviceImpl*>& devices()
{
    static std::map<const CTqDocument*, CTqDisplayDeviceImpl*> registry;
    return registry;
}

// Distance from p to the segment a-b, in the plane.
double segmentDistance(const OdGePoint2d& p, const OdGePoint2d& a, const OdGePoint2d& b)
{
    const OdGeVector2d ab = b - a;
    const double length2 = ab.x * ab.x + ab.y * ab.y;
    double t = length2 > 0.0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const OdGePoint2d nearest(a.x + ab.x * t, a.y + ab.y * t);
    return p.distanceTo(nearest);
}

// Longest a part of a picture draws before the events waiting are let through: a
// large drawing is drawn in parts, so that typing and the wheel never wait long.
constexpr double kDefaultDrawSliceMs = 40.0;
// Entities drawn between looks at the clock.
constexpr int kEntitiesPerClockLook = 64;
// Entities indexed at once when a whole block is indexed: opened here, measured by the
// workers.
constexpr size_t kIndexStretch = 16384;
// Indexed entities placed at once (off the view, a dot, drawn) ahead of the drawing,
// shared out among the workers in parts of at least kPlacedPerPart.
constexpr size_t kPlacedAhead = 65536;
constexpr size_t kPlacedPerPart = 8192;

// Where the times of finished pictures go, one line each, when the environment names
// a file: how long a person waited for each picture, for the benchmarks.
const QString& pictureTimesFile()
{
    static const QString path = qEnvironmentVariable("VIREOQT_PAINT_TIMES");
    return path;
}

// Whether segment a-b meets the axis-aligned rectangle [low, high].
bool segmentMeetsRect(OdGePoint2d a, OdGePoint2d b, const OdGePoint2d& low, const OdGePoint2d& high)
{
    double t0 = 0.0;
    double t1 = 1.0;
    return odgeClipSegment(a, b - a, low, high, t0, t1);
}

// The paper of a sheet, in its own units: the layout's limits, or else its paper size
// (millimetres) from the origin. False for model space and a layout with neither.
bool SheetPaper(const OdDbObjectId& blockId, OdGePoint2d& low, OdGePoint2d& high)
{
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
    if (block.isNull() || !block->isLayout())
        return false;
    OdDbLayoutPtr layout = OdDbLayout::cast(block->getLayoutId().openObject().get());
    if (layout.isNull() || layout->modelType())
        return false;
    low = layout->getLimMin();
    high = layout->getLimMax();
    if (high.x > low.x && high.y > low.y && std::isfinite(high.x - low.x) &&
        std::isfinite(high.y - low.y))
        return true;
    double width = 0.0;
    double height = 0.0;
    layout->getPlotPaperSize(width, height);
    if (!(width > 0.0 && height > 0.0 && std::isfinite(width) && std::isfinite(height)))
        return false;
    low = OdGePoint2d(0.0, 0.0);
    high = OdGePoint2d(width, height);
    return true;
}

// A sheet's paper on the background: its edge with a shadow under its lower right, so
// that an empty sheet still shows where it lies.
void PaintPaper(QPainter& painter, const OdGePoint2d& low, const OdGePoint2d& high,
                const OdGeMatrix3d& worldToDevice, const QColor& background, const QColor& ink)
{
    const OdGePoint3d a = worldToDevice * OdGePoint3d(low.x, low.y, 0.0);
    const OdGePoint3d b = worldToDevice * OdGePoint3d(high.x, high.y, 0.0);
    const QRectF paper(QPointF(std::min(a.x, b.x), std::min(a.y, b.y)),
                       QPointF(std::max(a.x, b.x), std::max(a.y, b.y)));
    if (!paper.isValid() || paper.width() > 1e7 || paper.height() > 1e7)
        return;
    const auto mix = [&background, &ink](double share)
    {
        return QColor::fromRgbF(
            float(background.redF() + (ink.redF() - background.redF()) * share),
            float(background.greenF() + (ink.greenF() - background.greenF()) * share),
            float(background.blueF() + (ink.blueF() - background.blueF()) * share));
    };
    painter.save();
    painter.fillRect(paper.translated(4.0, 4.0), mix(0.2));
    painter.fillRect(paper, background);
    painter.setPen(QPen(mix(0.6), 0.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(paper);
    painter.restore();
}

} // namespace

struct CTqDisplayDeviceImpl::Data
{
    // The drawing's changes make the cached picture stale.
    class ModelWatch : public OdDbDatabaseReactor
    {
    public:
        explicit ModelWatch(Data& data) : m_data(data) {}
        void objectAppended(const OdDbDatabase*, const OdDbObject*) override { m_data.Stale(); }
        void objectUnAppended(const OdDbDatabase*, const OdDbObject*) override { m_data.Stale(); }
        void objectReAppended(const OdDbDatabase*, const OdDbObject*) override { m_data.Stale(); }
        void objectModified(const OdDbDatabase*, const OdDbObject*) override { m_data.Stale(); }
        void objectErased(const OdDbDatabase*, const OdDbObject*, bool) override { m_data.Stale(); }
        // Header variables such as LTSCALE, PDMODE and PDSIZE change how entities look.
        void headerSysVarChanged(const OdDbDatabase*, const OdString&) override { m_data.Stale(); }
        void goodbye(const OdDbDatabase*) override { m_data.database = nullptr; }

    private:
        Data& m_data;
    };

    CTqDocument* document = nullptr;
    OdDbDatabase* database = nullptr;
    QPointer<QWidget> widget;
    std::vector<CTqDeviceReactor*> reactors;
    OdSmartPtr<OdGsQtDevice> gs;
    OdStaticRxObject<tqrenderbase::BlockDrawable> drawable;
    std::unique_ptr<CTqView> view;
    // Stand-ins for the floating viewports of a shown layout, by viewport number:
    // they answer which viewport lies under a pixel and share the layout's camera.
    std::map<int, std::unique_ptr<CTqView>> viewportViews;
    OdDbObjectId layout;
    // Layouts already zoomed to their extents once.
    std::set<OdDbStub*> fitted;
    // The camera each layout had when it was last left: it comes back with the layout.
    struct Camera
    {
        OdGePoint3d position;
        OdGePoint3d target;
        OdGeVector3d up;
        double width = 0.0;
        double height = 0.0;
        bool perspective = false;
    };
    std::map<OdDbStub*, Camera> cameras;
    std::set<OdDbStub*> highlighted;
    // Members of the document's highlighting selection sets, as of the sets' revision
    // and the HIGHLIGHT value they were taken with.
    std::set<OdDbStub*> selected;
    unsigned selectedRevision = 0;
    bool selectedTaken = false;
    bool selectedShown = false;
    bool IsHighlighted(OdDbStub* id) const
    {
        return highlighted.count(id) != 0 || selected.count(id) != 0;
    }
    // The finished picture of the shown view and the world-to-device mapping it was
    // drawn with (a preview of the next picture while that is drawn in parts).
    QImage cache;
    bool cacheValid = false;
    // What a picture depends on besides the drawing and the background.
    struct Look
    {
        OdGeMatrix3d worldToDevice;
        bool weightsShown = false;
        int weightDefault = 0;
        double weightScale = 1.0;
        // The grid under the entities (pictures of the screen only).
        tqrenderbase::GridLook grid;
    };
    Look cacheLook;

    // A picture being drawn, perhaps in parts.
    struct Picture
    {
        Look look;
        QImage image;
        std::unique_ptr<QPainter> painter;
        std::unique_ptr<OdGsQtDeviceDrawing> drawing;
        tqrenderbase::LayerCache layers;
        bool affine = false;
        // The view's rectangle in device pixels, widened by what line weights reach.
        double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
        // Pixels wholly inside the view, where a dot may go.
        QRect inner;
        int innerLeft = 0, innerRight = -1, innerTop = 0, innerBottom = -1;
        // The first two rows of the world-to-device matrix and their magnitudes, where
        // every indexed box is placed.
        double row[2][4] = {};
        double reachOf[2][3] = {};
        // No view: the picture is its background.
        bool empty = false;
        // Entities smaller than a pixel become one pixel in their colour (not with line
        // weights shown: a wide pen makes a dot wider).
        bool dots = true;
        uchar* bits = nullptr;
        qsizetype stride = 0;
        const ODCOLORREF* palette = nullptr;
        ODCOLORREF foreground = ODRGB(255, 255, 255);
        size_t next = 0;
        // The first of the index's text boxes not yet passed.
        size_t nextTextBox = 0;
        // Where the entities of the index from placedFrom on go, placed ahead.
        struct Placed
        {
            int px = 0;
            int py = 0;
            int how = 0;
        };
        std::vector<Placed> placed;
        size_t placedFrom = 0;
        // For the times: the work and its longest part.
        double busyMs = 0.0;
        double longestMs = 0.0;
        int parts = 0;
        size_t drawn = 0;
        size_t dotted = 0;
        // The floating viewports of a layout, whose model space is drawn before the
        // sheet's own entities, each inside its frame.
        struct ViewportFill
        {
            OdGeMatrix3d modelToDevice;
            // The frame on the device, as a clip, and the box around it.
            QPainterPath frame;
            QRectF box;
            std::vector<OdDbStub*> frozenLayers;
        };
        std::vector<ViewportFill> viewports;
        size_t nextViewport = 0;
        // The walk of model space for the viewport being drawn.
        std::unique_ptr<tqrenderbase::BlockIndexer> viewportWalk;
        std::unique_ptr<OdGsQtDeviceDrawing> viewportDrawing;
    };
    std::unique_ptr<Picture> picture;
    // The shown entities in drawing order with their boxes, built while first drawn
    // and kept until the drawing changes.
    // Grown in blocks: a large index is never copied to grow, nor held twice meanwhile.
    std::deque<tqrenderbase::IndexedEntity> index;
    // The index's plain texts with the world corners of the box each is drawn in, in
    // index order: a text too small to read is filled without being opened.
    struct TextBox
    {
        size_t position = 0;
        OdGePoint3d corners[4];
    };
    std::deque<TextBox> textBoxes;
    bool indexComplete = false;
    OdGeExtents3d indexExtents;
    std::unique_ptr<tqrenderbase::BlockIndexer> indexer;
    double sliceMs = kDefaultDrawSliceMs;
    // Workers of this device alone, when a number of threads was asked for.
    std::unique_ptr<tqrenderbase::DrawingWorkers> ownWorkers;

    tqrenderbase::DrawingWorkers& Workers()
    {
        return ownWorkers ? *ownWorkers : tqrenderbase::DrawingWorkers::Shared();
    }
    // Carries the next part of a picture from the event loop; gone with the device.
    QObject pacer;
    bool partQueued = false;
    // From the first change that made the picture stale to the finished one shown.
    QElapsedTimer requested;
    bool justFinished = false;
    double finishedBusyMs = 0.0;
    double finishedLongestMs = 0.0;
    int finishedParts = 0;
    size_t finishedDrawn = 0;
    size_t finishedDotted = 0;
    // The shown entities' world polylines, for highlighting and picking between
    // changes of the drawing (view changes keep them).
    std::vector<tqrenderbase::ShownEntity> shown;
    bool shownValid = false;
    OdGeExtents3d extents;
    OdDbStub* extentsBlock = nullptr;
    bool extentsValid = false;
    bool state = false;
    ODCOLORREF background = ODRGB(0, 0, 0);
    OdStaticRxObject<ModelWatch> watch{*this};

    void Stale()
    {
        ForgetIndex();
        shownValid = false;
        extentsValid = false;
        if (widget)
            widget->update();
    }

    // The picture must be drawn again (the view, the size or the look changed).
    void Invalidate()
    {
        if (cacheValid || !requested.isValid())
            requested.start();
        cacheValid = false;
        picture.reset();
    }

    // The drawing changed: its entities are indexed again as they are drawn.
    void ForgetIndex()
    {
        Invalidate();
        highlightedValid = false;
        index.clear();
        index.shrink_to_fit();
        textBoxes.clear();
        textBoxes.shrink_to_fit();
        indexComplete = false;
        indexExtents = OdGeExtents3d();
        indexer.reset();
    }

    // The highlighted entities of the shown block with their outlines, kept until the
    // drawing or the highlighted set changes. Made from the highlighted and selected
    // sets alone: a few entities a person selected cost a few openings, however large
    // the drawing and whether or not it is indexed yet.
    std::vector<tqrenderbase::ShownEntity> highlightedShown;
    bool highlightedValid = false;

    const std::vector<tqrenderbase::ShownEntity>& HighlightedShown()
    {
        if (highlightedValid)
            return highlightedShown;
        highlightedShown.clear();
        if ((!highlighted.empty() || !selected.empty()) && view)
        {
            const OdDbObjectId block = view->GetBlockId();
            // In the order they were made, which is the drawing's as a rule: where two
            // overlap, the same one lies on top each time.
            std::vector<std::pair<OdDbHandle, OdDbEntityPtr>> entities;
            auto take = [&](OdDbStub* stub)
            {
                OdDbEntityPtr entity = OdDbEntity::cast(OdDbObjectId(stub).openObject().get());
                if (!entity.isNull() && entity->ownerId() == block)
                    entities.emplace_back(entity->objectId().getHandle(), entity);
            };
            for (OdDbStub* stub : highlighted)
                take(stub);
            for (OdDbStub* stub : selected)
                if (highlighted.count(stub) == 0)
                    take(stub);
            std::sort(entities.begin(), entities.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            const OdDbTextStyleWalkScope textStyles;
            tqrenderbase::LayerCache layers;
            for (const auto& [handle, entity] : entities)
            {
                tqrenderbase::EntityDrawable drawable(entity.get(), layers,
                                                      tqrenderbase::Inherited());
                if (!drawable.IsShown())
                    continue;
                tqrenderbase::ShownEntity shownEntity;
                shownEntity.id = entity->objectId();
                shownEntity.locked = drawable.IsOnLockedLayer();
                shownEntity.polylines = tqrenderbase::CollectPolylines(&drawable);
                if (!shownEntity.polylines.empty())
                    highlightedShown.push_back(std::move(shownEntity));
            }
        }
        highlightedValid = true;
        return highlightedShown;
    }

    const std::vector<tqrenderbase::ShownEntity>& Shown()
    {
        if (!shownValid)
        {
            shown = view ? tqrenderbase::CollectBlock(view->GetBlockId())
                         : std::vector<tqrenderbase::ShownEntity>();
            shownValid = true;
        }
        return shown;
    }

    // Line weights follow the drawing's LWDISPLAY; unset weights are drawn in the
    // host's LWDEFAULT. Model space shows them narrowed by LWDISPSCALE; a layout shows
    // them at their size on the sheet.
    void ShowLineWeights()
    {
        int defaultWeight = int(OdDb::kLnWt025);
        double scale = 1.0;
        if (database != nullptr)
            if (const auto* host = dynamic_cast<OdDbHostAppServices*>(database->appServices()))
            {
                defaultWeight = int(host->getLWDEFAULT());
                if (view == nullptr || view->GetBlockId() == database->getModelSpaceId())
                    scale = host->getLWDISPSCALE();
            }
        weightsShown = database != nullptr && database->getLWDISPLAY();
        weightDefault = defaultWeight;
        weightScale = scale;
        gs->setLineWeightDisplay(weightsShown, defaultWeight, scale);
    }

    bool weightsShown = false;
    int weightDefault = 0;
    double weightScale = 1.0;

    OdGeMatrix3d WorldToDevice() const
    {
        return view ? view->GetGsView()->worldToDeviceMatrix() : OdGeMatrix3d();
    }

    bool SameLook(const Look& look, const OdGeMatrix3d& worldToDevice) const
    {
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                if (look.worldToDevice.entry[row][column] != worldToDevice.entry[row][column])
                    return false;
        return look.weightsShown == weightsShown && look.weightDefault == weightDefault &&
               look.weightScale == weightScale &&
               look.grid == tqrenderbase::CurrentGrid(database, view.get());
    }

    // A new picture of the shown view as the device is now set up, onto target, or,
    // with none, onto an image of the device's size that becomes the cache.
    std::unique_ptr<Picture> StartPicture(QImage* target)
    {
        ShowLineWeights();
        auto p = std::make_unique<Picture>();
        // The grid is a help on screen, not part of an image made of the drawing.
        if (target == nullptr)
        {
            p->image = QImage(QSize(std::max(Width(), 1), std::max(Height(), 1)),
                              QImage::Format_RGB32);
            target = &p->image;
            p->look.grid = tqrenderbase::CurrentGrid(database, view.get());
        }
        p->look.worldToDevice = WorldToDevice();
        p->look.weightsShown = weightsShown;
        p->look.weightDefault = weightDefault;
        p->look.weightScale = weightScale;
        const QImage::Format format = target->format();
        if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
            format == QImage::Format_ARGB32_Premultiplied)
        {
            // Taken before the painter opens the image: it writes to the same pixels.
            p->bits = target->bits();
            p->stride = target->bytesPerLine();
        }
        p->painter = std::make_unique<QPainter>(target);
        const ODCOLORREF bg = background;
        p->painter->fillRect(QRect(0, 0, target->width(), target->height()),
                             QColor(ODGETRED(bg), ODGETGREEN(bg), ODGETBLUE(bg)));
        int count = 0;
        p->palette = gs->getLogicalPalette(count);
        if (count != 256)
            p->palette = nullptr;
        p->foreground = gs->foregroundColor();
        if (!view)
        {
            p->empty = true;
            return p;
        }
        const OdGeMatrix3d screen = view->GetGsView()->screenMatrix();
        const OdGePoint3d a = screen * OdGePoint3d(-1.0, -1.0, 0.0);
        const OdGePoint3d b = screen * OdGePoint3d(1.0, 1.0, 0.0);
        const QRectF clip(QPointF(std::min(a.x, b.x), std::min(a.y, b.y)),
                          QPointF(std::max(a.x, b.x), std::max(a.y, b.y)));
        p->painter->setClipRect(clip);
        const ODCOLORREF ink = p->foreground;
        if (OdGePoint2d low, high; database != nullptr && SheetPaper(view->GetBlockId(), low, high))
            PaintPaper(*p->painter, low, high, p->look.worldToDevice,
                       QColor(ODGETRED(bg), ODGETGREEN(bg), ODGETBLUE(bg)),
                       QColor(ODGETRED(ink), ODGETGREEN(ink), ODGETBLUE(ink)));
        tqrenderbase::PaintGrid(*p->painter, p->look.grid, p->look.worldToDevice, target->width(),
                                target->height(),
                                QColor(ODGETRED(bg), ODGETGREEN(bg), ODGETBLUE(bg)),
                                QColor(ODGETRED(ink), ODGETGREEN(ink), ODGETBLUE(ink)));
        p->drawing = std::make_unique<OdGsQtDeviceDrawing>(*gs, *p->painter, p->look.worldToDevice);
        FindViewportFills(*p, clip);
        const OdGeMatrix3d& m = p->look.worldToDevice;
        p->affine = m.entry[3][0] == 0.0 && m.entry[3][1] == 0.0 && m.entry[3][2] == 0.0 &&
                    m.entry[3][3] == 1.0;
        // Ink can reach a little past an entity's box: a pen's end, a glyph's edge.
        const double reach = p->drawing->lineWeightReach() + 2.0;
        p->left = clip.left() - reach;
        p->top = clip.top() - reach;
        p->right = clip.right() + reach;
        p->bottom = clip.bottom() + reach;
        p->dots = !weightsShown;
        const int left = int(std::ceil(clip.left()));
        const int top = int(std::ceil(clip.top()));
        const int right = std::min(int(std::floor(clip.right())), target->width());
        const int bottom = std::min(int(std::floor(clip.bottom())), target->height());
        p->inner = QRect(QPoint(std::max(left, 0), std::max(top, 0)),
                         QPoint(right - 1, bottom - 1));
        // As QRect::contains reads it.
        p->innerLeft = std::min(p->inner.left(), p->inner.right());
        p->innerRight = std::max(p->inner.left(), p->inner.right());
        if (p->inner.right() >= p->inner.left() - 1)
        {
            p->innerLeft = p->inner.left();
            p->innerRight = p->inner.right();
        }
        p->innerTop = std::min(p->inner.top(), p->inner.bottom());
        p->innerBottom = std::max(p->inner.top(), p->inner.bottom());
        if (p->inner.bottom() >= p->inner.top() - 1)
        {
            p->innerTop = p->inner.top();
            p->innerBottom = p->inner.bottom();
        }
        for (int r = 0; r < 2; ++r)
        {
            for (int c = 0; c < 4; ++c)
                p->row[r][c] = m.entry[r][c];
            for (int c = 0; c < 3; ++c)
                p->reachOf[r][c] = std::fabs(m.entry[r][c]);
        }
        return p;
    }

    // The floating viewports of the shown layout that show model space: on, on a layer
    // that is not frozen (one that is only off hides the frame alone), with a view, and
    // with a frame that reaches into the view.
    void FindViewportFills(Picture& p, const QRectF& viewClip)
    {
        if (database == nullptr || !view || view->GetBlockId() == database->getModelSpaceId())
            return;
        OdDbBlockTableRecordPtr block =
            OdDbBlockTableRecord::cast(view->GetBlockId().openObject().get());
        if (block.isNull())
            return;
        const OdGeMatrix3d& sheetToDevice = p.look.worldToDevice;
        TqForEachNumberedViewport(
            *block,
            [&](OdDbViewport& viewport, const OdDbObjectId&, int number)
            {
                if (number <= kPaperViewport || !viewport.isOn())
                    return false;
                const tqrenderbase::EntityDrawable drawable(&viewport, p.layers,
                                                            tqrenderbase::Inherited());
                const ViewportModelView shown(viewport);
                if (drawable.IsOnFrozenLayer() || !shown.IsValid())
                    return false;
                const OdGePoint2d& low = shown.FrameLow();
                const OdGePoint2d& high = shown.FrameHigh();
                QPolygonF corners;
                for (const OdGePoint2d& corner : {low, OdGePoint2d(high.x, low.y), high,
                                                  OdGePoint2d(low.x, high.y)})
                {
                    const OdGePoint3d device =
                        sheetToDevice * OdGePoint3d(corner.x, corner.y, 0.0);
                    corners << QPointF(device.x, device.y);
                }
                Picture::ViewportFill fill;
                fill.box = corners.boundingRect() & viewClip;
                if (fill.box.isEmpty())
                    return false;
                fill.frame.addPolygon(corners);
                fill.frame.closeSubpath();
                fill.modelToDevice = sheetToDevice * shown.ModelToSheet();
                OdDbObjectIdArray frozen;
                viewport.getFrozenLayerList(frozen);
                for (const OdDbObjectId& layer : frozen)
                    fill.frozenLayers.push_back(layer);
                p.viewports.push_back(std::move(fill));
                return false;
            });
    }

    // Whether an entity of model space, by its box, can draw inside the viewport's frame.
    static bool MeetsFrame(const Picture::ViewportFill& fill,
                           const tqrenderbase::IndexedEntity& item)
    {
        if ((item.flags & tqrenderbase::IndexedEntity::kUnbounded) != 0)
            return true;
        const OdGeMatrix3d& m = fill.modelToDevice;
        if (m.entry[3][0] != 0.0 || m.entry[3][1] != 0.0 || m.entry[3][2] != 0.0)
            return true;
        double reach[2] = {0.0, 0.0};
        double at[2] = {0.0, 0.0};
        for (int r = 0; r < 2; ++r)
        {
            at[r] = m.entry[r][3];
            for (int c = 0; c < 3; ++c)
            {
                const double centre = (double(item.low[c]) + double(item.high[c])) / 2.0;
                const double half = (double(item.high[c]) - double(item.low[c])) / 2.0;
                at[r] += m.entry[r][c] * centre;
                reach[r] += std::fabs(m.entry[r][c]) * half;
            }
        }
        // Ink can reach a little past an entity's box: a pen's end, a glyph's edge.
        const double margin = 2.0;
        return at[0] + reach[0] + margin >= fill.box.left() &&
               at[0] - reach[0] - margin <= fill.box.right() &&
               at[1] + reach[1] + margin >= fill.box.top() &&
               at[1] - reach[1] - margin <= fill.box.bottom();
    }

    // The next entity of model space inside the viewport being drawn, or the end of
    // that viewport: its frame clips the painter from its first entity to its end.
    void DrawViewportPart(Picture& p)
    {
        Picture::ViewportFill& fill = p.viewports[p.nextViewport];
        if (database == nullptr)
        {
            p.nextViewport = p.viewports.size();
            return;
        }
        if (!p.viewportWalk)
        {
            p.viewportWalk = std::make_unique<tqrenderbase::BlockIndexer>(database->getModelSpaceId());
            for (OdDbStub* layer : fill.frozenLayers)
                p.viewportWalk->Layers().Freeze(layer);
            p.painter->save();
            p.painter->setClipPath(fill.frame, Qt::IntersectClip);
            p.viewportDrawing =
                std::make_unique<OdGsQtDeviceDrawing>(*gs, *p.painter, fill.modelToDevice);
        }
        tqrenderbase::IndexedEntity item;
        OdDbEntityPtr entity;
        if (p.viewportWalk->Next(item, entity))
        {
            if (MeetsFrame(fill, item))
            {
                tqrenderbase::EntityDrawable drawable(entity.get(), p.viewportWalk->Layers(),
                                                      tqrenderbase::Inherited());
                p.viewportDrawing->draw(&drawable);
                ++p.drawn;
            }
            return;
        }
        p.viewportDrawing.reset();
        p.viewportWalk.reset();
        p.painter->restore();
        ++p.nextViewport;
    }

    // The colour an indexed entity is drawn in, as the graphics device picks its pen.
    static QRgb DrawnRgb(const Picture& p, const tqrenderbase::IndexedEntity& item)
    {
        using tqrenderbase::IndexedEntity;
        ODCOLORREF c = p.foreground;
        if ((item.flags & IndexedEntity::kTrueColour) != 0)
            c = ODRGB(OdUInt8(item.colour >> 16), OdUInt8(item.colour >> 8), OdUInt8(item.colour));
        else if (p.palette != nullptr && item.colour >= 1 && item.colour <= 255)
            c = p.palette[item.colour];
        return qRgb(ODGETRED(c), ODGETGREEN(c), ODGETBLUE(c));
    }

    // The world corners of the text box kept for the entity at position, if any; the
    // picture's positions only grow.
    const OdGePoint3d* TextBoxAt(Picture& p, size_t position) const
    {
        while (p.nextTextBox < textBoxes.size() && textBoxes[p.nextTextBox].position < position)
            ++p.nextTextBox;
        if (p.nextTextBox < textBoxes.size() && textBoxes[p.nextTextBox].position == position)
            return textBoxes[p.nextTextBox].corners;
        return nullptr;
    }

    // Appends the entity the indexer gave last, with its text box if it has one.
    void AddToIndex(const tqrenderbase::IndexedEntity& item)
    {
        index.push_back(item);
        if (const OdGePoint3d* corners = indexer->TextCorners())
        {
            TextBox& box = textBoxes.emplace_back();
            box.position = index.size() - 1;
            std::copy(corners, corners + 4, box.corners);
        }
    }

    enum Placement
    {
        kOffView,
        kDot,
        kDrawn
    };

    // Where an indexed entity goes in the picture: nowhere when its box lies off the
    // view, one pixel (px, py) when the box is smaller than a pixel, else it is drawn.
    // Reads only the picture's set-up and the item: it may run on any thread.
    static Placement Place(const Picture& p, const tqrenderbase::IndexedEntity& item, int& px,
                           int& py)
    {
        using tqrenderbase::IndexedEntity;
        if (!p.affine || (item.flags & IndexedEntity::kUnbounded) != 0)
            return kDrawn;
        double centre[3];
        double half[3];
        for (int i = 0; i < 3; ++i)
        {
            centre[i] = (double(item.low[i]) + double(item.high[i])) / 2.0;
            half[i] = (double(item.high[i]) - double(item.low[i])) / 2.0;
        }
        const double x = p.row[0][0] * centre[0] + p.row[0][1] * centre[1] +
                         p.row[0][2] * centre[2] + p.row[0][3];
        const double y = p.row[1][0] * centre[0] + p.row[1][1] * centre[1] +
                         p.row[1][2] * centre[2] + p.row[1][3];
        const double hx =
            p.reachOf[0][0] * half[0] + p.reachOf[0][1] * half[1] + p.reachOf[0][2] * half[2];
        const double hy =
            p.reachOf[1][0] * half[0] + p.reachOf[1][1] * half[1] + p.reachOf[1][2] * half[2];
        if (x + hx < p.left || x - hx > p.right || y + hy < p.top || y - hy > p.bottom)
            return kOffView;
        if (p.dots && hx < 0.5 && hy < 0.5)
        {
            px = int(std::floor(x));
            py = int(std::floor(y));
            if (px >= p.innerLeft && px <= p.innerRight && py >= p.innerTop && py <= p.innerBottom)
                return kDot;
        }
        return kDrawn;
    }

    void PutDot(Picture& p, const tqrenderbase::IndexedEntity& item, int px, int py)
    {
        const QRgb rgb = DrawnRgb(p, item);
        if (p.bits != nullptr)
            reinterpret_cast<QRgb*>(p.bits + p.stride * py)[px] = rgb;
        else
        {
            p.painter->setPen(QColor(rgb));
            p.painter->drawPoint(px, py);
        }
        ++p.dotted;
    }

    // One entity of the picture: left out when its box lies off the view, one pixel in
    // its colour when the box is smaller than a pixel, a text too small to read its box
    // filled, otherwise drawn as it is.
    void DrawIndexed(Picture& p, const tqrenderbase::IndexedEntity& item, OdDbEntity* entity,
                     tqrenderbase::LayerCache& layers, const OdGePoint3d* textCorners)
    {
        int px = 0;
        int py = 0;
        switch (Place(p, item, px, py))
        {
        case kOffView:
            return;
        case kDot:
            PutDot(p, item, px, py);
            return;
        case kDrawn:
            break;
        }
        DrawPlaced(p, item, entity, layers, textCorners);
    }

    // An entity that is drawn, not a dot.
    void DrawPlaced(Picture& p, const tqrenderbase::IndexedEntity& item, OdDbEntity* entity,
                    tqrenderbase::LayerCache& layers, const OdGePoint3d* textCorners)
    {
        if (textCorners != nullptr)
        {
            // The same box the graphics device would fill for it.
            const OdGeMatrix3d& m = p.look.worldToDevice;
            QPointF device[4];
            for (int i = 0; i < 4; ++i)
            {
                const OdGePoint3d d = m * textCorners[i];
                device[i] = QPointF(d.x, d.y);
            }
            if (odgi::fillUnreadableText(*p.painter, device, QColor(DrawnRgb(p, item))))
            {
                ++p.drawn;
                return;
            }
        }
        OdDbEntityPtr opened;
        if (entity == nullptr)
        {
            opened = OdDbEntity::cast(OdDbObjectId(item.id).openObject().get());
            entity = opened.get();
            if (entity == nullptr)
                return;
        }
        tqrenderbase::EntityDrawable drawable(entity, layers, tqrenderbase::Inherited());
        p.drawing->draw(&drawable);
        ++p.drawn;
    }

    void EndIndex()
    {
        indexExtents = indexer ? indexer->Extents() : OdGeExtents3d();
        indexComplete = true;
        indexer.reset();
    }

    // Indexes the rest of the shown block without drawing.
    void CompleteIndex()
    {
        if (!view)
            return;
        if (!indexer && !indexComplete)
            indexer = std::make_unique<tqrenderbase::BlockIndexer>(view->GetBlockId());
        // The walk runs to its end without an event between: text styles are read once.
        const OdDbTextStyleWalkScope textStyles;
        tqrenderbase::DrawingWorkers& workers = Workers();
        if (workers.Threads() == 1)
        {
            // One thread measures each entity as it opens it, while it is at hand.
            tqrenderbase::IndexedEntity item;
            OdDbEntityPtr entity;
            while (!indexComplete)
            {
                if (indexer->Next(item, entity))
                    AddToIndex(item);
                else
                    EndIndex();
            }
            return;
        }
        std::vector<tqrenderbase::IndexedEntity> items;
        std::vector<tqrenderbase::BlockIndexer::TextBox> texts;
        while (!indexComplete)
        {
            indexer->NextStretch(kIndexStretch, workers, items, texts);
            const size_t base = index.size();
            index.insert(index.end(), items.begin(), items.end());
            for (const tqrenderbase::BlockIndexer::TextBox& text : texts)
            {
                TextBox& box = textBoxes.emplace_back();
                box.position = base + text.position;
                std::copy(text.corners, text.corners + 4, box.corners);
            }
            if (items.empty())
                EndIndex();
        }
    }

    // Places the next stretch of indexed entities from p.next on, its parts on the
    // workers: placing reads the index and the picture's set-up alone.
    void PlaceAhead(Picture& p)
    {
        const size_t from = p.next;
        const size_t count = std::min(kPlacedAhead, index.size() - from);
        p.placedFrom = from;
        p.placed.resize(count);
        tqrenderbase::DrawingWorkers& workers = Workers();
        const int parts = int(std::max<size_t>(
            1, std::min<size_t>(size_t(workers.Threads()), count / kPlacedPerPart)));
        const Picture& picture = p;
        Picture::Placed* placed = p.placed.data();
        workers.Run(parts,
                    [&](int part)
                    {
                        const size_t begin = count * size_t(part) / size_t(parts);
                        const size_t end = count * size_t(part + 1) / size_t(parts);
                        auto item = index.cbegin() + std::ptrdiff_t(from + begin);
                        for (size_t i = begin; i < end; ++i, ++item)
                        {
                            Picture::Placed& at = placed[i];
                            at.how = Place(picture, *item, at.px, at.py);
                        }
                    });
    }

    // Draws the picture on, indexing the shown entities as it first meets them; with
    // sliced, only for a slice of time. True when the picture is finished.
    bool DrawPart(Picture& p, bool sliced)
    {
        QElapsedTimer clock;
        clock.start();
        int sinceLook = 0;
        bool finished = p.empty;
        // One part runs without an event between: its texts read each style once.
        const OdDbTextStyleWalkScope textStyles;
        // One thread places each entity as it draws it: placing ahead would only add a pass.
        const bool placeAhead = Workers().Threads() > 1;
        while (!finished)
        {
            if (p.nextViewport < p.viewports.size())
                DrawViewportPart(p);
            else if (p.next < index.size() && !placeAhead)
            {
                const size_t position = p.next++;
                DrawIndexed(p, index[position], nullptr, p.layers, TextBoxAt(p, position));
            }
            else if (p.next < index.size())
            {
                if (p.next - p.placedFrom >= p.placed.size())
                    PlaceAhead(p);
                const Picture::Placed& at = p.placed[p.next - p.placedFrom];
                const size_t position = p.next++;
                if (at.how == kDot)
                    PutDot(p, index[position], at.px, at.py);
                else if (at.how == kDrawn)
                    DrawPlaced(p, index[position], nullptr, p.layers, TextBoxAt(p, position));
            }
            else if (!indexComplete)
            {
                if (!indexer)
                    indexer = std::make_unique<tqrenderbase::BlockIndexer>(view->GetBlockId());
                tqrenderbase::IndexedEntity item;
                OdDbEntityPtr entity;
                if (indexer->Next(item, entity))
                {
                    AddToIndex(item);
                    p.next = index.size();
                    DrawIndexed(p, item, entity.get(), indexer->Layers(),
                                TextBoxAt(p, index.size() - 1));
                }
                else
                    EndIndex();
            }
            else
                finished = true;
            if (sliced && !finished && ++sinceLook == kEntitiesPerClockLook)
            {
                sinceLook = 0;
                if (double(clock.nsecsElapsed()) / 1.0e6 >= sliceMs)
                    break;
            }
        }
        const double ms = double(clock.nsecsElapsed()) / 1.0e6;
        p.busyMs += ms;
        p.longestMs = std::max(p.longestMs, ms);
        ++p.parts;
        if (finished)
        {
            p.drawing.reset();
            p.painter.reset();
        }
        return finished;
    }

    // The finished picture becomes the one shown.
    void FinishPicture()
    {
        Picture& p = *picture;
        cache = std::move(p.image);
        cacheLook = p.look;
        cacheValid = true;
        justFinished = true;
        finishedBusyMs = p.busyMs;
        finishedLongestMs = p.longestMs;
        finishedParts = p.parts;
        finishedDrawn = p.drawn;
        finishedDotted = p.dotted;
        picture.reset();
    }

    // The next part of the picture is drawn once the events waiting have been seen.
    void QueuePart()
    {
        if (partQueued)
            return;
        partQueued = true;
        QTimer::singleShot(0, &pacer,
                           [this]
                           {
                               partQueued = false;
                               if (!picture)
                                   return;
                               if (picture->image.size() != QSize(Width(), Height()) ||
                                   !SameLook(picture->look, WorldToDevice()))
                               {
                                   // The paint starts the picture of the new view.
                                   picture.reset();
                                   if (widget)
                                       widget->update();
                                   return;
                               }
                               if (DrawPart(*picture, true))
                               {
                                   FinishPicture();
                                   if (widget)
                                       widget->update();
                               }
                               else
                               {
                                   // Before any finished picture the parts show as drawn.
                                   if (cache.isNull() && widget)
                                       widget->update();
                                   QueuePart();
                               }
                           });
    }

    // While a picture is drawn in parts: the last finished one moved to where the new
    // view puts it, or, before any, the parts drawn so far.
    void PaintPreview(QPainter& painter, const OdGeMatrix3d& worldToDevice)
    {
        const ODCOLORREF bg = background;
        const QColor backgroundColour(ODGETRED(bg), ODGETGREEN(bg), ODGETBLUE(bg));
        if (!cache.isNull())
        {
            OdGeMatrix3d inverse;
            const OdGeMatrix3d& old = cacheLook.worldToDevice;
            if (old.inverse(inverse, 1.0e-12))
            {
                const OdGeMatrix3d move = worldToDevice * inverse;
                painter.fillRect(QRect(0, 0, Width(), Height()), backgroundColour);
                painter.save();
                painter.setTransform(QTransform(move.entry[0][0], move.entry[1][0],
                                                move.entry[0][1], move.entry[1][1],
                                                move.entry[0][3], move.entry[1][3]));
                painter.drawImage(QPoint(0, 0), cache);
                painter.restore();
                return;
            }
        }
        if (picture)
            painter.drawImage(QPoint(0, 0), picture->image);
        else
            painter.fillRect(QRect(0, 0, Width(), Height()), backgroundColour);
    }

    // How long the person waited for the picture just shown, when asked to tell.
    void ReportPicture(const QSize& size)
    {
        justFinished = false;
        const double waited = requested.isValid() ? double(requested.nsecsElapsed()) / 1.0e6 : 0.0;
        requested.invalidate();
        const QString& path = pictureTimesFile();
        if (path.isEmpty())
            return;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            return;
        file.write(QStringLiteral("picture %1 ms, drawing %2 ms, longest part %3 ms, %4 parts, "
                                  "%5 entities drawn, %6 as dots, %7x%8\n")
                       .arg(waited, 0, 'f', 2)
                       .arg(finishedBusyMs, 0, 'f', 2)
                       .arg(finishedLongestMs, 0, 'f', 2)
                       .arg(finishedParts)
                       .arg(qulonglong(finishedDrawn))
                       .arg(qulonglong(finishedDotted))
                       .arg(size.width())
                       .arg(size.height())
                       .toUtf8());
    }

    int Width() const
    {
        OdGsDCRect rect;
        gs->getSize(rect);
        return int(rect.right - rect.left);
    }
    int Height() const
    {
        OdGsDCRect rect;
        gs->getSize(rect);
        return int(rect.bottom - rect.top);
    }

    template <class Call> void Tell(Call&& call)
    {
        const std::vector<CTqDeviceReactor*> copy = reactors;
        for (CTqDeviceReactor* reactor : copy)
            call(reactor);
    }

    CTqInputPointManagerImpl* Manager() const
    {
        for (CTqDeviceReactor* reactor : reactors)
            if (auto* manager = dynamic_cast<CTqInputPointManagerImpl*>(reactor))
                return manager;
        return nullptr;
    }
};

OdSmartPtr<CTqDisplayDeviceImpl> CTqDisplayDeviceImpl::Create(CTqDocument* document,
                                                              OdDbDatabase* database)
{
    return OdSmartPtr<CTqDisplayDeviceImpl>(
        new OdRxObjectImpl<CTqDisplayDeviceImpl>(document, database), kOdRxObjAttach);
}

CTqDisplayDeviceImpl::CTqDisplayDeviceImpl(CTqDocument* document, OdDbDatabase* database)
    : m_data(std::make_unique<Data>())
{
    m_data->document = document;
    m_data->database = database;
    m_data->gs = OdSmartPtr<OdGsQtDevice>(new OdRxObjectImpl<OdGsQtDevice>(), kOdRxObjAttach);
    m_data->gs->setBackgroundColor(m_data->background);
    m_data->gs->setLogicalPalette(odcmAcadPalette(m_data->background), 256);
    if (document != nullptr)
        devices()[document] = this;
    if (database != nullptr)
        database->addReactor(&m_data->watch);
}

CTqDisplayDeviceImpl::~CTqDisplayDeviceImpl()
{
    SetDisplayContext(nullptr);
    Detach();
    if (m_data->database != nullptr)
        m_data->database->removeReactor(&m_data->watch);
    auto& registry = devices();
    const auto found = registry.find(m_data->document);
    if (found != registry.end() && found->second == this)
        registry.erase(found);
}

CTqDocument* CTqDisplayDeviceImpl::GetDocument() const
{
    return m_data->document;
}

OdDbDatabase* CTqDisplayDeviceImpl::GetDatabase() const
{
    return m_data->database;
}

CTqDisplayDeviceImpl* CTqDisplayDeviceImpl::FromDocument(const CTqDocument* document)
{
    const auto& registry = devices();
    const auto found = registry.find(document);
    return found != registry.end() ? found->second : nullptr;
}

void CTqDisplayDeviceImpl::SetDisplayContext(QWidget* widget)
{
    if (auto* old = qobject_cast<CTqDisplayContext*>(m_data->widget.data()))
        if (old->GetDisplayDevice() == this)
            old->SetDisplayDevice(nullptr);
    m_data->widget = widget;
    if (auto* context = qobject_cast<CTqDisplayContext*>(widget))
        context->SetDisplayDevice(this);
    if (widget != nullptr)
        widget->update();
}

QWidget* CTqDisplayDeviceImpl::GetDisplayContext() const
{
    return m_data->widget.data();
}

void CTqDisplayDeviceImpl::AddReactor(CTqDeviceReactor* reactor)
{
    auto& reactors = m_data->reactors;
    if (reactor != nullptr &&
        std::find(reactors.begin(), reactors.end(), reactor) == reactors.end())
        reactors.push_back(reactor);
}

void CTqDisplayDeviceImpl::RemoveReactor(CTqDeviceReactor* reactor)
{
    auto& reactors = m_data->reactors;
    reactors.erase(std::remove(reactors.begin(), reactors.end(), reactor), reactors.end());
}

void CTqDisplayDeviceImpl::SetDeviceRect(const QPoint& corner1, const QPoint& corner2)
{
    OdGsDCRect rect;
    rect.left = std::min(corner1.x(), corner2.x());
    rect.right = std::max(corner1.x(), corner2.x());
    rect.top = std::min(corner1.y(), corner2.y());
    rect.bottom = std::max(corner1.y(), corner2.y());
    m_data->gs->onSize(rect);
    if (m_data->view)
        m_data->view->OnResize();
    m_data->Invalidate();
}

int CTqDisplayDeviceImpl::Width() const
{
    OdGsDCRect rect;
    m_data->gs->getSize(rect);
    return int(rect.right - rect.left);
}

int CTqDisplayDeviceImpl::Height() const
{
    OdGsDCRect rect;
    m_data->gs->getSize(rect);
    return int(rect.bottom - rect.top);
}

void CTqDisplayDeviceImpl::ShowLayout(const OdDbObjectId& layoutId)
{
    OdDbDatabase* database = m_data->database;
    if (database == nullptr)
        return;
    OdDbObjectId shown = layoutId;
    OdDbObjectPtr object = shown.openObject();
    OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(object.get());
    if (layout.isNull())
    {
        shown = database->currentLayoutId();
        object = shown.openObject();
        layout = OdDbLayout::cast(object.get());
    }
    const OdDbObjectId blockId =
        layout.isNull() ? database->getModelSpaceId() : layout->getBlockTableRecordId();
    const bool paper = blockId != database->getModelSpaceId();
    Detach();

    // The view names the viewport it shows: the active one in model space, the overall
    // paper viewport of a layout.
    OdGsClientViewInfo info;
    info.viewportId = paper ? kPaperViewport : kModelViewport;
    OdDbObjectId viewport;
    if (paper && !layout.isNull())
    {
        viewport = layout->overallVportId();
        if (viewport.isNull())
            viewport = layout->activeViewportId();
    }
    if (viewport.isNull())
        viewport = database->activeViewportId();
    info.viewportObjectId = viewport;
    OdGsViewPtr gsView = m_data->gs->createView(&info);
    m_data->drawable.SetBlock(blockId);
    gsView->add(&m_data->drawable, nullptr);
    m_data->gs->addView(gsView.get());
    m_data->view = std::make_unique<CTqView>(this, gsView, blockId, paper,
                                             paper ? kPaperViewport : kModelViewport);
    m_data->layout = shown;
    CTqView* view = m_data->view.get();
    m_data->Tell([view](CTqDeviceReactor* r) { r->ViewCreated(view); });
    m_data->Tell([view](CTqDeviceReactor* r) { r->ViewAdded(view); });
    // Until it is fitted, a view shows the drawing's limits.
    const OdGePoint2d low = paper ? database->getPLIMMIN() : database->getLIMMIN();
    const OdGePoint2d high = paper ? database->getPLIMMAX() : database->getLIMMAX();
    const OdGePoint3d center((low.x + high.x) / 2.0, (low.y + high.y) / 2.0, 0.0);
    const auto kept = m_data->cameras.find(static_cast<OdDbStub*>(shown));
    if (kept != m_data->cameras.end())
    {
        const Data::Camera& camera = kept->second;
        view->SetView(camera.position, camera.target, camera.up, camera.width, camera.height,
                      camera.perspective);
        return;
    }
    view->SetView(center + OdGeVector3d::kZAxis, center, OdGeVector3d::kYAxis,
                  std::fabs(high.x - low.x), std::fabs(high.y - low.y));
}

OdDbObjectId CTqDisplayDeviceImpl::GetShownLayout() const
{
    return m_data->layout;
}

void CTqDisplayDeviceImpl::OnLayoutShown(bool firstShowing)
{
    if (!m_data->view || !firstShowing)
        return;
    if (m_data->fitted.insert(static_cast<OdDbStub*>(m_data->layout)).second)
        m_data->view->ZoomExtents();
}

void CTqDisplayDeviceImpl::SizeViews(int width, int height, bool fitNew)
{
    SetDeviceRect(QPoint(0, std::max(height, 0)), QPoint(std::max(width, 0), 0));
    if (fitNew)
        OnLayoutShown(true);
    Update();
}

void CTqDisplayDeviceImpl::Detach()
{
    if (!m_data->view)
        return;
    CTqView* view = m_data->view.get();
    if (!m_data->layout.isNull() && view->GetFieldWidth() > 0.0 && view->GetFieldHeight() > 0.0)
        m_data->cameras[static_cast<OdDbStub*>(m_data->layout)] =
            Data::Camera{view->GetPosition(),   view->GetTarget(),      view->GetUpVector(),
                         view->GetFieldWidth(), view->GetFieldHeight(), view->IsPerspective()};
    m_data->Tell([view](CTqDeviceReactor* r) { r->ViewRemoved(view); });
    m_data->Tell([view](CTqDeviceReactor* r) { r->ViewDestroyed(view); });
    m_data->gs->eraseView(view->GetGsView());
    m_data->viewportViews.clear();
    m_data->view.reset();
    m_data->ForgetIndex();
    m_data->shownValid = false;
    m_data->extentsValid = false;
}

void CTqDisplayDeviceImpl::Update()
{
    m_data->Tell([](CTqDeviceReactor* r) { r->UpdateStarted(); });
    // The picture stays while it shows the current state: a change of the drawing
    // drops it as it happens, and the paint compares the view, the size and the line
    // weights it was drawn with.
    if (m_data->widget)
        m_data->widget->update();
    m_data->Tell([](CTqDeviceReactor* r) { r->UpdateFinished(); });
}

void CTqDisplayDeviceImpl::RebuildModel()
{
    m_data->Tell([](CTqDeviceReactor* r) { r->RegenStarted(); });
    m_data->ForgetIndex();
    m_data->shownValid = false;
    m_data->extentsValid = false;
    if (m_data->widget)
        m_data->widget->update();
    m_data->Tell([](CTqDeviceReactor* r) { r->RegenFinished(); });
}

void CTqDisplayDeviceImpl::Redraw()
{
    m_data->Tell([](CTqDeviceReactor* r) { r->RedrawStarted(); });
    m_data->Invalidate();
    // A redraw wipes the interface's temporary vectors.
    if (CTqInputPointManagerImpl* manager = m_data->Manager())
        manager->ClearGrVecsVectors();
    if (m_data->widget)
        m_data->widget->update();
    m_data->Tell([](CTqDeviceReactor* r) { r->RedrawFinished(); });
}

void CTqDisplayDeviceImpl::Regenerate(int)
{
    RebuildModel();
}

void CTqDisplayDeviceImpl::InvalidateExtents()
{
    m_data->ForgetIndex();
    m_data->shownValid = false;
    m_data->extentsValid = false;
}

OdGeExtents3d CTqDisplayDeviceImpl::BlockWorldExtents(const OdDbObjectId& blockId)
{
    OdDbStub* block = blockId;
    // The shown block's extents come with its index: fitting a view to a drawing just
    // opened walks it once for both.
    if (m_data->view && m_data->view->GetBlockId() == blockId)
    {
        m_data->CompleteIndex();
        return m_data->indexExtents;
    }
    if (!m_data->extentsValid || m_data->extentsBlock != block)
    {
        m_data->extents = tqrenderbase::BlockExtents(blockId);
        m_data->extentsBlock = block;
        m_data->extentsValid = true;
    }
    return m_data->extents;
}

void CTqDisplayDeviceImpl::OnPostCommand()
{
    Update();
}

CTqView* CTqDisplayDeviceImpl::GetActiveView()
{
    return m_data->view.get();
}

const CTqView* CTqDisplayDeviceImpl::GetActiveView() const
{
    return m_data->view.get();
}

int CTqDisplayDeviceImpl::NumViews() const
{
    return m_data->view ? 1 : 0;
}

CTqView* CTqDisplayDeviceImpl::ViewAt(int index) const
{
    return index == 0 ? m_data->view.get() : nullptr;
}

CTqView* CTqDisplayDeviceImpl::ViewAtScreenPoint(const OdGePoint2d& screen) const
{
    CTqView* view = m_data->view.get();
    if (view == nullptr || !view->IsInside(screen))
        return nullptr;
    const int floating = FloatingViewportAt(screen);
    if (floating == 0 || floating == view->GetViewportNumber())
        return view;
    std::unique_ptr<CTqView>& viewportView = m_data->viewportViews[floating];
    if (!viewportView)
        viewportView = std::make_unique<CTqView>(const_cast<CTqDisplayDeviceImpl*>(this),
                                                 OdGsViewPtr(view->GetGsView()),
                                                 m_data->database->getModelSpaceId(), false,
                                                 floating);
    return viewportView.get();
}

int CTqDisplayDeviceImpl::FloatingViewportAt(const OdGePoint2d& screen) const
{
    CTqView* view = m_data->view.get();
    if (view == nullptr || m_data->database == nullptr || m_data->database->getTILEMODE() ||
        view->GetBlockId() == m_data->database->getModelSpaceId())
        return 0;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(view->GetBlockId().openObject().get());
    if (block.isNull())
        return 0;
    const OdGePoint3d sheet = view->ScreenToWorld(screen);
    // The last one drawn lies on top; one on a frozen layer shows nothing to go into.
    int found = 0;
    tqrenderbase::LayerCache layers;
    TqForEachNumberedViewport(*block, [&](OdDbViewport& viewport, const OdDbObjectId&, int number) {
        if (number <= kPaperViewport || !viewport.isOn() ||
            tqrenderbase::EntityDrawable(&viewport, layers, tqrenderbase::Inherited()).IsOnFrozenLayer())
            return false;
        const OdGePoint3d centre = viewport.centerPoint();
        if (std::fabs(sheet.x - centre.x) <= viewport.width() / 2.0 &&
            std::fabs(sheet.y - centre.y) <= viewport.height() / 2.0)
            found = number;
        return false;
    });
    return found;
}

void CTqDisplayDeviceImpl::RenderToImage(QImage& image)
{
    if (image.isNull())
        return;
    OdGsDCRect saved;
    m_data->gs->getSize(saved);
    CTqView* view = m_data->view.get();
    const double fieldWidth = view != nullptr ? view->GetFieldWidth() : 0.0;
    const double fieldHeight = view != nullptr ? view->GetFieldHeight() : 0.0;
    OdGsDCRect rect;
    rect.right = image.width();
    rect.bottom = image.height();
    m_data->gs->onSize(rect);
    if (view != nullptr)
        view->GetGsView()->setView(view->GetPosition(), view->GetTarget(), view->GetUpVector(),
                                   fieldHeight * image.width() / image.height(), fieldHeight);
    {
        std::unique_ptr<Data::Picture> picture = m_data->StartPicture(&image);
        m_data->DrawPart(*picture, false);
    }
    m_data->gs->onSize(saved);
    if (view != nullptr)
        view->GetGsView()->setView(view->GetPosition(), view->GetTarget(), view->GetUpVector(),
                                   fieldWidth, fieldHeight);
}

void CTqDisplayDeviceImpl::SetDrawSlice(double milliseconds)
{
    m_data->sliceMs = std::max(milliseconds, 0.0);
}

void CTqDisplayDeviceImpl::SetDrawThreads(int threads)
{
    m_data->ownWorkers =
        threads > 0 ? std::make_unique<tqrenderbase::DrawingWorkers>(threads) : nullptr;
}

void CTqDisplayDeviceImpl::Paint(QPainter& painter)
{
    const int width = Width();
    const int height = Height();
    if (width <= 0 || height <= 0)
        return;
    Data& data = *m_data;
    data.ShowLineWeights();
    const QSize size(width, height);
    const OdGeMatrix3d now = data.WorldToDevice();
    // A view that moved, a new size or other line weights make another picture.
    if (data.cacheValid && (data.cache.size() != size || !data.SameLook(data.cacheLook, now)))
        data.Invalidate();
    if (!data.cacheValid)
    {
        if (data.picture && (data.picture->image.size() != size ||
                             !data.SameLook(data.picture->look, now)))
            data.picture.reset();
        if (!data.picture)
            data.picture = data.StartPicture(nullptr);
        if (data.DrawPart(*data.picture, true))
            data.FinishPicture();
        else
            data.QueuePart();
    }
    if (data.cacheValid)
        painter.drawImage(QPoint(0, 0), data.cache);
    else
        data.PaintPreview(painter, now);
    if (data.justFinished)
        data.ReportPicture(size);
    PaintHighlighted(painter);
    PaintGrips(painter);

    CTqInputPointManagerImpl* manager = m_data->Manager();
    if (manager == nullptr)
        return;
    PaintGrVecs(painter, *manager);
    CTqTrackerContext context(m_data->view.get(), &painter, manager, manager->GetRubberLinePoint());
    std::vector<CTqTracker*> trackers = manager->GetTrackers();
    if (trackers.empty() && manager->GetDefaultTracker() != nullptr)
        trackers.push_back(manager->GetDefaultTracker());
    const CTqHitTestInfo& hit = manager->GetHitTestInfo();
    for (CTqTracker* tracker : trackers)
        tracker->DrawTracker(&context, &hit);
    for (CTqTracker* tracker : trackers)
        tracker->DrawDDTracker(&context, &hit);
}

void CTqDisplayDeviceImpl::SetHighlighted(const OdDbObjectId& id, bool highlighted)
{
    OdDbStub* stub = id;
    const bool changed =
        highlighted ? m_data->highlighted.insert(stub).second : m_data->highlighted.erase(stub) > 0;
    if (changed)
        m_data->highlightedValid = false;
    if (changed && m_data->widget)
        m_data->widget->update();
}

bool CTqDisplayDeviceImpl::IsHighlighted(const OdDbObjectId& id) const
{
    return m_data->highlighted.count(static_cast<OdDbStub*>(id)) > 0;
}

bool CTqDisplayDeviceImpl::IsShownHighlighted(const OdDbObjectId& id)
{
    TakeSelectedMembers();
    return m_data->IsHighlighted(static_cast<OdDbStub*>(id));
}

void CTqDisplayDeviceImpl::TakeSelectedMembers()
{
    Data& data = *m_data;
    const unsigned revision = CTqSelectionSetImpl::HighlightRevision();
    CTqSystemServices* services = GetTqSystemServices();
    CTqHostAppServices* host = services != nullptr ? services->GetHostAppServices() : nullptr;
    const bool shown = host == nullptr || host->getHIGHLIGHT() != 0;
    if (data.selectedTaken && revision == data.selectedRevision && shown == data.selectedShown)
        return;
    data.selectedTaken = true;
    data.selectedRevision = revision;
    data.selectedShown = shown;
    data.selected.clear();
    if (shown)
        for (const OdDbObjectId& id : CTqSelectionSetImpl::HighlightedMembers(data.document))
            data.selected.insert(static_cast<OdDbStub*>(id));
    data.highlightedValid = false;
}

// The interface's temporary vectors of the shown view, in their palette colours.
void CTqDisplayDeviceImpl::PaintGrVecs(QPainter& painter, const CTqInputPointManagerImpl& manager)
{
    const CTqView* view = m_data->view.get();
    if (view == nullptr || manager.GetGrVecsVectors().empty())
        return;
    painter.save();
    for (const CTqInputPointManagerImpl::GrVecsVector& vector : manager.GetGrVecsVectors())
    {
        if (vector.view != view)
            continue;
        const ODCOLORREF rgb = PaletteColor(vector.colour);
        QPen pen(QColor(ODGETRED(rgb), ODGETGREEN(rgb), ODGETBLUE(rgb)));
        pen.setWidth(0);
        pen.setStyle(vector.highlight != 0 ? Qt::DashLine : Qt::SolidLine);
        painter.setPen(pen);
        const OdGePoint2d from = view->WorldToScreen(vector.from);
        const OdGePoint2d to = view->WorldToScreen(vector.to);
        painter.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
    }
    painter.restore();
}

// Highlighted entities of the shown layout, dashed in the background's contrast.
void CTqDisplayDeviceImpl::PaintHighlighted(QPainter& painter)
{
    const CTqView* view = m_data->view.get();
    TakeSelectedMembers();
    if (view == nullptr || (m_data->highlighted.empty() && m_data->selected.empty()))
        return;
    const ODCOLORREF bg = m_data->background;
    const QColor background(ODGETRED(bg), ODGETGREEN(bg), ODGETBLUE(bg));
    const bool dark = ODGETRED(bg) < 128 && ODGETGREEN(bg) < 128 && ODGETBLUE(bg) < 128;
    // The solid picture underneath is covered first, so that the dashes show.
    QPen cover(background);
    cover.setWidth(0);
    QPen dashes(dark ? QColor(255, 255, 255) : QColor(0, 0, 0));
    dashes.setStyle(Qt::DashLine);
    dashes.setWidth(0);
    painter.save();
    for (const tqrenderbase::ShownEntity& entity : m_data->HighlightedShown())
    {
        for (const auto& polyline : entity.polylines)
        {
            QPolygonF points;
            for (const OdGePoint3d& p : polyline)
            {
                const OdGePoint2d screen = view->WorldToScreen(p);
                points << QPointF(screen.x, screen.y);
            }
            painter.setPen(cover);
            painter.drawPolyline(points);
            painter.setPen(dashes);
            painter.drawPolyline(points);
        }
    }
    painter.restore();
}

void CTqDisplayDeviceImpl::PaintOutlines(QPainter& painter, const std::vector<OdDbObjectId>& ids,
                                         const OdGeMatrix3d& transform) const
{
    const CTqView* view = m_data->view.get();
    if (view == nullptr)
        return;
    const ODCOLORREF bg = m_data->background;
    const bool dark = ODGETRED(bg) < 128 && ODGETGREEN(bg) < 128 && ODGETBLUE(bg) < 128;
    QPen dashes(dark ? QColor(255, 255, 255) : QColor(0, 0, 0));
    dashes.setStyle(Qt::DashLine);
    dashes.setWidth(0);
    painter.save();
    painter.setPen(dashes);
    tqrenderbase::LayerCache layers;
    for (const OdDbObjectId& id : ids)
    {
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
        if (entity.isNull())
            continue;
        tqrenderbase::EntityDrawable drawable(entity.get(), layers, tqrenderbase::Inherited());
        for (const auto& polyline : tqrenderbase::CollectPolylines(&drawable))
        {
            QPolygonF points;
            for (const OdGePoint3d& p : polyline)
            {
                const OdGePoint2d screen = view->WorldToScreen(transform * p);
                points << QPointF(screen.x, screen.y);
            }
            painter.drawPolyline(points);
        }
    }
    painter.restore();
}

void CTqDisplayDeviceImpl::SetBackgroundColor(ODCOLORREF color)
{
    m_data->background = color;
    m_data->gs->setBackgroundColor(color);
    m_data->gs->setLogicalPalette(odcmAcadPalette(color), 256);
    m_data->Invalidate();
    if (m_data->widget)
        m_data->widget->update();
}

ODCOLORREF CTqDisplayDeviceImpl::GetBackgroundColor() const
{
    return m_data->background;
}

ODCOLORREF CTqDisplayDeviceImpl::PaletteColor(int index) const
{
    int count = 0;
    const ODCOLORREF* palette = m_data->gs->getLogicalPalette(count);
    if (palette == nullptr || index < 0 || index >= count)
        return ODRGB(0, 0, 0);
    return palette[index];
}

bool CTqDisplayDeviceImpl::GetStateFlag() const
{
    return m_data->state;
}

void CTqDisplayDeviceImpl::SetStateFlag(bool state)
{
    m_data->state = state;
}

std::vector<OdDbObjectId> CTqDisplayDeviceImpl::PickAt(const OdGePoint2d& screen, double aperture,
                                                       bool skipLocked) const
{
    std::vector<std::pair<double, OdDbObjectId>> hits;
    const CTqView* view = m_data->view.get();
    if (view == nullptr)
        return {};
    for (const tqrenderbase::ShownEntity& entity : m_data->Shown())
    {
        if (skipLocked && entity.locked)
            continue;
        double nearest = -1.0;
        for (const auto& polyline : entity.polylines)
        {
            std::vector<OdGePoint2d> points;
            for (const OdGePoint3d& p : polyline)
                points.push_back(view->WorldToScreen(p));
            if (points.size() == 1)
                points.push_back(points.front());
            for (size_t i = 1; i < points.size(); ++i)
            {
                const double d = segmentDistance(screen, points[i - 1], points[i]);
                if (nearest < 0.0 || d < nearest)
                    nearest = d;
            }
        }
        if (nearest >= 0.0 && nearest <= aperture)
            hits.emplace_back(nearest, entity.id);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<OdDbObjectId> ids;
    for (const auto& hit : hits)
        ids.push_back(hit.second);
    return ids;
}

bool CTqDisplayDeviceImpl::SnapCandidates(const OdDbObjectId& blockId, const OdGePoint3d& at,
                                          double reach, std::vector<OdDbObjectId>& ids) const
{
    ids.clear();
    const Data& data = *m_data;
    if (!data.view || data.database == nullptr || !data.indexComplete ||
        data.view->GetBlockId() != blockId || GetTqDbExtension() != nullptr)
        return false;
    using tqrenderbase::IndexedEntity;
    // Boxes and extents are worked out along different paths: a little more room keeps
    // every entity whose extents come within reach, whatever their last digits.
    const double limit =
        reach + 1.0e-9 * (std::fabs(reach) + std::fabs(at.x) + std::fabs(at.y));
    const double limitSquared = limit * limit;
    for (const IndexedEntity& item : data.index)
    {
        if ((item.flags & IndexedEntity::kHoldsExtents) != 0 &&
            (item.flags & IndexedEntity::kUnbounded) == 0)
        {
            const double dx =
                std::max({double(item.low[0]) - at.x, 0.0, at.x - double(item.high[0])});
            if (!(dx <= limit))
                continue;
            const double dy =
                std::max({double(item.low[1]) - at.y, 0.0, at.y - double(item.high[1])});
            if (!(dy <= limit) || !(dx * dx + dy * dy <= limitSquared))
                continue;
        }
        ids.emplace_back(item.id);
    }
    return true;
}

std::vector<OdDbObjectId> CTqDisplayDeviceImpl::PickInRect(const OdGePoint2d& corner1,
                                                           const OdGePoint2d& corner2,
                                                           bool crossing, bool skipLocked) const
{
    std::vector<OdDbObjectId> ids;
    const CTqView* view = m_data->view.get();
    if (view == nullptr)
        return ids;
    const OdGePoint2d low(std::min(corner1.x, corner2.x), std::min(corner1.y, corner2.y));
    const OdGePoint2d high(std::max(corner1.x, corner2.x), std::max(corner1.y, corner2.y));
    const auto inside = [&](const OdGePoint2d& p)
    { return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y; };
    for (const tqrenderbase::ShownEntity& entity : m_data->Shown())
    {
        if (skipLocked && entity.locked)
            continue;
        bool allInside = true;
        bool touches = false;
        for (const auto& polyline : entity.polylines)
        {
            std::vector<OdGePoint2d> points;
            for (const OdGePoint3d& p : polyline)
                points.push_back(view->WorldToScreen(p));
            for (size_t i = 0; i < points.size(); ++i)
            {
                allInside = allInside && inside(points[i]);
                const OdGePoint2d& from = points[i == 0 ? 0 : i - 1];
                touches = touches || segmentMeetsRect(from, points[i], low, high);
            }
        }
        if (crossing ? touches : allInside)
            ids.push_back(entity.id);
    }
    return ids;
}

bool CTqDisplayDeviceImpl::HandInput(QEvent* event)
{
    CTqInputPointManagerImpl* manager = m_data->Manager();
    if (manager == nullptr || event == nullptr)
        return false;
    manager->InitializeHitTestInfo(m_data->view.get(), event);
    manager->UpdateTrackers(event);
    // Trackers draw over the drawing: the cached image stays.
    if (m_data->widget)
        m_data->widget->update();
    return manager->GetHitTestInfo().IsKeyboardInputTaken();
}
