#include "test_view_support.h"

#include <TqRenderBase/CTqDeviceReactor.h>
#include <TqRenderBase/CTqDisplayContext.h>
#include <TqRenderBase/CTqInputPointManagerImpl.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>
#include <TqRenderBase/CTqTrackerContext.h>

#include <Tq/CTqTracker.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWheelEvent>

#include <functional>
#include <string>
#include <vector>

namespace
{
using viewtest::ShownDrawing;

const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

// Whether any pixel within one pixel of (x, y) has the colour.
bool DisplayInkNear(const QImage& image, int x, int y, const QColor& color)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const QPoint p(x + dx, y + dy);
            if (image.rect().contains(p) && image.pixelColor(p) == color)
                return true;
        }
    return false;
}

bool AnyInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(0, 0, 0))
                return true;
    return false;
}

class Painted : public ShownDrawing
{
};

class DisplayRecorder : public CTqDeviceReactor
{
public:
    std::vector<std::string> events;
    void ViewCreated(CTqView*) override { events.push_back("created"); }
    void ViewAdded(CTqView*) override { events.push_back("added"); }
    void ViewRemoved(CTqView*) override { events.push_back("removed"); }
    void ViewDestroyed(CTqView*) override { events.push_back("destroyed"); }
    void RedrawStarted() override { events.push_back("redraw"); }
    void RedrawFinished() override { events.push_back("redrawn"); }
    void RegenStarted() override { events.push_back("regen"); }
    void RegenFinished() override { events.push_back("regenerated"); }
    void UpdateStarted() override { events.push_back("update"); }
    void UpdateFinished() override { events.push_back("updated"); }
};

// The default tracker of the tests: counts actions and paints.
class CountingTracker : public CTqTracker
{
public:
    int actions = 0;
    int updates = 0;
    mutable int draws = 0;
    OdGePoint2d lastPixel;
    // Run by each action: what the tracker does to the view.
    std::function<void()> act;
    CTqString GetName() const override { return CTqString(L"Counting"); }
    bool DoAction(const CTqHitTestInfo* hit) override
    {
        ++actions;
        lastPixel = hit->GetScreenPoint();
        if (act)
            act();
        return true;
    }
    void Update(CTqTrackerContext*, CTqHitTestInfo*) override { ++updates; }
    void DrawTracker(CTqTrackerContext* context, const CTqHitTestInfo*) const override
    {
        if (context->GetPainter() != nullptr)
            ++draws;
    }
};

class Pending : public CTqInputPointManagerImpl
{
public:
    using CTqInputPointManagerImpl::CTqInputPointManagerImpl;
    bool pending = false;
    bool IsPending() const override { return pending; }
};
} // namespace

// Lines and circles in the foreground colour (index 7) on black, where the view
// puts them: one unit per pixel around the origin.
TEST_F(Painted, LinesAndCirclesAppearWhereTheViewPutsThem)
{
    Line({-90, -30, 0}, {-10, -30, 0});
    Circle({50, 10, 0}, 20);
    LookAt({0, 0, 0});
    const QImage image = Render();
    EXPECT_TRUE(DisplayInkNear(image, 50, 80, kWhite)) << "line middle";
    EXPECT_TRUE(DisplayInkNear(image, 11, 80, kWhite)) << "line start";
    EXPECT_TRUE(DisplayInkNear(image, 150, 20, kWhite)) << "circle top";
    EXPECT_TRUE(DisplayInkNear(image, 170, 40, kWhite)) << "circle right";
    EXPECT_FALSE(DisplayInkNear(image, 150, 40, kWhite)) << "circle centre";
    EXPECT_FALSE(DisplayInkNear(image, 50, 20, kWhite)) << "empty space";
}

// Colour by layer follows the layer; a layer that is off or frozen draws nothing.
TEST_F(Painted, LayersGiveColourAndVisibility)
{
    const struct
    {
        const wchar_t* name;
        OdInt16 color;
        bool off, frozen;
        bool visible;
        QColor expected;
    } cases[] = {
        {L"Red", 1, false, false, true, kRed},
        {L"Off", 1, true, false, false, kRed},
        {L"Frozen", 3, false, true, false, kGreen},
    };
    LookAt({0, 0, 0});
    for (const auto& c : cases)
    {
        const OdDbObjectId line = Line({-50, 0, 0}, {50, 0, 0});
        PutOnLayer(line, Layer(c.name, c.color, c.off, c.frozen));
        const QImage image = Render();
        EXPECT_EQ(DisplayInkNear(image, 100, 50, c.expected), c.visible)
            << CTqString(c.name).toQString().toStdString();
        OdDbEntity::cast(line.safeOpenObject(OdDb::kForWrite).get())->erase();
    }
}

// Block references draw their block moved to the insertion point; entities by
// block take the reference's colour. Points draw a dot.
TEST_F(Painted, BlockReferencesAndPointsAreDrawn)
{
    const OdDbObjectId block = Block(L"Mark");
    const OdDbObjectId inner = Line({0, 0, 0}, {20, 0, 0}, block);
    SetColor(inner, 0);
    const OdDbObjectId reference = Insert(block, {-60, 30, 0});
    SetColor(reference, 3);
    Point({60, -30, 0});
    LookAt({0, 0, 0});
    const QImage image = Render();
    EXPECT_TRUE(DisplayInkNear(image, 50, 20, kGreen)) << "block line at the insertion point";
    EXPECT_FALSE(DisplayInkNear(image, 110, 50, kGreen)) << "nothing at the block's own origin";
    EXPECT_TRUE(DisplayInkNear(image, 160, 80, kWhite)) << "point";
}

// An empty drawing paints background only.
TEST_F(Painted, AnEmptyDrawingPaintsBackground)
{
    EXPECT_FALSE(AnyInk(Render()));
}

TEST_F(ShownDrawing, PickingFindsTheNearestEntitiesWithinTheAperture)
{
    LookAt({0, 0, 0});
    const OdDbObjectId low = Line({-50, 0, 0}, {50, 0, 0});
    const OdDbObjectId high = Line({-50, 2, 0}, {50, 2, 0});
    const OdDbObjectId circle = Circle({60, 0, 0}, 10);
    // Pixel (100, 49) is world (0, 1): one unit from both lines, 3 from nothing else.
    EXPECT_EQ(device->PickAt({100, 47.5}, 3), (std::vector<OdDbObjectId>{high, low}));
    EXPECT_EQ(device->PickAt({100, 51}, 3), (std::vector<OdDbObjectId>{low, high}));
    EXPECT_TRUE(device->PickAt({100, 10}, 3).empty());
    // The circle's rim, not its inside.
    EXPECT_EQ(device->PickAt({170, 50}, 2), (std::vector<OdDbObjectId>{circle}));
    EXPECT_TRUE(device->PickAt({160, 50}, 2).empty());
}

TEST_F(ShownDrawing, PickingLeavesOutHiddenLayersAndLockedOnesWhenAsked)
{
    LookAt({0, 0, 0});
    const OdDbObjectId frozen = Line({-50, 0, 0}, {50, 0, 0});
    PutOnLayer(frozen, Layer(L"Frozen", 1, false, true));
    const OdDbObjectId locked = Line({-50, 1, 0}, {50, 1, 0});
    PutOnLayer(locked, Layer(L"Locked", 1, false, false, true));
    EXPECT_EQ(device->PickAt({100, 50}, 3), (std::vector<OdDbObjectId>{locked}));
    EXPECT_TRUE(device->PickAt({100, 50}, 3, true).empty());
}

TEST_F(ShownDrawing, WindowTakesWhatIsInsideCrossingWhatItTouches)
{
    LookAt({0, 0, 0});
    const OdDbObjectId inside = Line({-10, 0, 0}, {10, 0, 0});
    const OdDbObjectId across = Line({-10, 20, 0}, {90, 20, 0});
    Line({60, -40, 0}, {90, -40, 0});
    // Pixels 80..130 x 20..60 are world x -20..30, y -10..30.
    EXPECT_EQ(device->PickInRect({80, 20}, {130, 60}, false), (std::vector<OdDbObjectId>{inside}));
    EXPECT_EQ(device->PickInRect({130, 60}, {80, 20}, true),
              (std::vector<OdDbObjectId>{inside, across}));
}

TEST_F(ShownDrawing, ListenersHearViewsAndUpdatesInOrder)
{
    DisplayRecorder recorder;
    device->AddReactor(&recorder);
    device->AddReactor(&recorder);
    device->Update();
    device->ShowLayout(drawing->currentLayoutId());
    device->RebuildModel();
    device->Redraw();
    device->RemoveReactor(&recorder);
    device->Update();
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"update", "updated", "removed", "destroyed", "created",
                                        "added", "update", "updated", "regen", "regenerated",
                                        "redraw", "redrawn"}));
}

// Going to another layout and back brings back the view each layout was left with,
// not its limits or its extents.
TEST_F(ShownDrawing, EachLayoutComesBackWithTheViewItWasLeftWith)
{
    Circle({500, 400, 0}, 20);
    const OdDbObjectId model = drawing->findLayoutNamed(OdString(L"Model"));
    const OdDbObjectId sheet = drawing->findLayoutNamed(OdString(L"Layout1"));
    ASSERT_FALSE(model.isNull());
    ASSERT_FALSE(sheet.isNull());
    auto show = [this](const OdDbObjectId& layout)
    {
        device->ShowLayout(layout);
        device->OnLayoutShown(true);
        return View();
    };
    show(model);
    LookAt({500, 400, 0}, 60);
    show(sheet);
    LookAt({5, 7, 0}, 20);
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        CTqView* view = show(model);
        EXPECT_EQ(view->GetTarget(), OdGePoint3d(500, 400, 0));
        EXPECT_DOUBLE_EQ(view->GetFieldWidth(), 60.0);
        view = show(sheet);
        EXPECT_EQ(view->GetTarget(), OdGePoint3d(5, 7, 0));
        EXPECT_DOUBLE_EQ(view->GetFieldWidth(), 20.0);
    }
}

TEST_F(ShownDrawing, TheDocumentFindsItsDeviceWhileItLives)
{
    EXPECT_EQ(CTqDisplayDeviceImpl::FromDocument(&document), device.get());
    device.release();
    EXPECT_EQ(CTqDisplayDeviceImpl::FromDocument(&document), nullptr);
}

// The view widget paints the drawing and the trackers, and hands its input to the
// input-point manager listed with the device.
TEST_F(ShownDrawing, TheViewWidgetPaintsAndPassesInputOn)
{
    Line({-50, 0, 0}, {50, 0, 0});
    std::unique_ptr<CTqDisplayContext> widget(
        CTqDisplayContext::CreateDisplayContext(nullptr, &document, CTqDisplayContext::kDefault));
    EXPECT_EQ(widget->GetOverallWindow(), widget.get());
    widget->resize(kWidth, kHeight);
    device->SetDisplayContext(widget.get());
    EXPECT_EQ(widget->GetDisplayDevice(), device.get());
    LookAt({0, 0, 0});

    Pending manager(&document);
    CountingTracker tracker;
    manager.SetDefaultTracker(&tracker);
    device->AddReactor(&manager);

    const QImage image = widget->grab().toImage();
    EXPECT_TRUE(DisplayInkNear(image, 100, 50, kWhite));
    EXPECT_GT(tracker.draws, 0);

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(120, 40), QPointF(120, 40), Qt::LeftButton,
                      Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(widget.get(), &press);
    EXPECT_EQ(tracker.actions, 1);
    EXPECT_EQ(tracker.lastPixel, OdGePoint2d(120, 40));
    EXPECT_TRUE(manager.GetHitTestInfo().IsButtonPressed(CTqHitTestInfo::kLeft));
    EXPECT_TRUE(manager.GetHitTestInfo().IsShiftPressed());
    EXPECT_EQ(manager.GetRubberLinePoint(), OdGePoint3d(20, 10, 0));

    // While a prompt waits, clicks are the prompt's; wheel turns stay the tracker's.
    manager.pending = true;
    QApplication::sendEvent(widget.get(), &press);
    EXPECT_EQ(tracker.actions, 1);
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget.get(), &wheel);
    EXPECT_EQ(tracker.actions, 2);
    EXPECT_EQ(manager.GetHitTestInfo().GetWheelDelta(), 120);
    EXPECT_GE(tracker.updates, 3);

    device->RemoveReactor(&manager);
    device.release();
    EXPECT_EQ(widget->GetDisplayDevice(), nullptr);
}

// While a prompt waits, the middle button stays the view's (a pan, or its own action),
// unless a raw read took the press as its answer; a view moved under the still cursor
// moves the prompt's point with it.
TEST_F(ShownDrawing, AtAPromptTheMiddleButtonStaysTheViewsAndThePointFollowsTheView)
{
    std::unique_ptr<CTqDisplayContext> widget(
        CTqDisplayContext::CreateDisplayContext(nullptr, &document, CTqDisplayContext::kDefault));
    widget->resize(kWidth, kHeight);
    device->SetDisplayContext(widget.get());
    LookAt({0, 0, 0});
    Pending manager(&document);
    manager.pending = true;
    CountingTracker main;
    manager.SetDefaultTracker(&main);
    device->AddReactor(&manager);
    // A raw read of the input that takes every button press it sees.
    struct RawRead : CTqTracker
    {
        bool armed = false;
        CTqString GetName() const override { return CTqString(L"RawRead"); }
        void Update(CTqTrackerContext*, CTqHitTestInfo* hit) override
        {
            if (armed && hit->IsPointerButton())
                hit->TakePointerButton();
        }
    } raw;
    manager.AddTracker(&raw, true);

    struct Case
    {
        QEvent::Type type;
        Qt::MouseButton button;
        bool rawArmed;
        int actions;
    };
    const Case cases[] = {
        {QEvent::MouseButtonPress, Qt::MiddleButton, false, 1},
        {QEvent::MouseButtonRelease, Qt::MiddleButton, false, 1},
        {QEvent::MouseButtonDblClick, Qt::MiddleButton, false, 1},
        {QEvent::MouseButtonPress, Qt::LeftButton, false, 0},
        {QEvent::MouseButtonPress, Qt::MiddleButton, true, 0},
    };
    for (const Case& c : cases)
    {
        raw.armed = c.rawArmed;
        const int before = main.actions;
        QMouseEvent event(c.type, QPointF(120, 40), QPointF(120, 40), c.button,
                          c.type == QEvent::MouseButtonRelease ? Qt::NoButton : c.button,
                          Qt::NoModifier);
        QApplication::sendEvent(widget.get(), &event);
        EXPECT_EQ(main.actions - before, c.actions) << int(c.type) << "/" << int(c.button);
    }
    raw.armed = false;

    // The press moves the view 30 units to the left: the pixel then shows (-10, 10).
    EXPECT_EQ(manager.GetRubberLinePoint(), OdGePoint3d(20, 10, 0));
    main.act = [this] { View()->Pan(OdGeVector3d(-30, 0, 0)); };
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(120, 40), QPointF(120, 40),
                      Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(widget.get(), &press);
    EXPECT_EQ(manager.GetRubberLinePoint(), OdGePoint3d(-10, 10, 0));
    EXPECT_EQ(manager.GetPrimaryPoint(), OdGePoint3d(-10, 10, 0));

    manager.RemoveTracker(&raw);
    device->RemoveReactor(&manager);
    device.release();
}

// A highlighted entity is drawn dashed: along it, ink and gaps alternate.
TEST_F(ShownDrawing, HighlightedEntitiesAreDashed)
{
    const OdDbObjectId line = Line({-50, 0, 0}, {50, 0, 0});
    std::unique_ptr<CTqDisplayContext> widget(
        CTqDisplayContext::CreateDisplayContext(nullptr, &document, CTqDisplayContext::kDefault));
    widget->resize(kWidth, kHeight);
    device->SetDisplayContext(widget.get());
    LookAt({0, 0, 0});
    const auto gapsAlongTheLine = [&]
    {
        const QImage image = widget->grab().toImage();
        int gaps = 0;
        for (int x = 55; x < 145; ++x)
        {
            bool ink = false;
            for (int y = 49; y <= 51; ++y)
                ink = ink || image.pixelColor(x, y) == kWhite;
            gaps += ink ? 0 : 1;
        }
        return gaps;
    };
    EXPECT_EQ(gapsAlongTheLine(), 0);
    device->SetHighlighted(line, true);
    EXPECT_TRUE(device->IsHighlighted(line));
    EXPECT_GT(gapsAlongTheLine(), 10);
    device->SetHighlighted(line, false);
    EXPECT_EQ(gapsAlongTheLine(), 0);

    // The members of the document's sets with highlighting on are drawn dashed as long
    // as they are members, their set highlights and lives.
    auto* set = new CTqSelectionSetImplPrivate(&document, false, true);
    set->Append(line, false);
    EXPECT_EQ(gapsAlongTheLine(), 0);
    set->SetHighlightEnabled(true);
    EXPECT_TRUE(device->IsShownHighlighted(line));
    EXPECT_FALSE(device->IsHighlighted(line));
    EXPECT_GT(gapsAlongTheLine(), 10);
    set->Clear();
    EXPECT_EQ(gapsAlongTheLine(), 0);
    set->Append(line, false);
    EXPECT_GT(gapsAlongTheLine(), 10);
    set->SetHighlightEnabled(false);
    EXPECT_FALSE(device->IsShownHighlighted(line));
    set->SetHighlightEnabled(true);
    EXPECT_TRUE(device->IsShownHighlighted(line));
    set->release();
    EXPECT_FALSE(device->IsShownHighlighted(line));
    EXPECT_EQ(gapsAlongTheLine(), 0);
}

// Highlighting follows the drawing: right after a change an entity is dashed where it
// now lies, and nothing shows for one erased, on a frozen layer or in a block the
// layout does not show, whatever the highlighted set holds.
TEST_F(ShownDrawing, HighlightedEntitiesFollowTheDrawingAndItsLayers)
{
    std::unique_ptr<CTqDisplayContext> widget(
        CTqDisplayContext::CreateDisplayContext(nullptr, &document, CTqDisplayContext::kDefault));
    widget->resize(kWidth, kHeight);
    device->SetDisplayContext(widget.get());
    LookAt({0, 0, 0});
    const OdDbObjectId frozen = Layer(L"FROZEN", 7, false, true);
    const OdDbObjectId definition = Block(L"UNUSED");
    const OdDbObjectId inBlock = Line({-50, 20, 0}, {50, 20, 0}, definition);
    const OdDbObjectId onFrozen = Line({-50, -20, 0}, {50, -20, 0});
    PutOnLayer(onFrozen, frozen);
    const OdDbObjectId moved = Line({-50, 10, 0}, {50, 10, 0});
    const OdDbObjectId erased = Line({-50, -10, 0}, {50, -10, 0});
    for (const OdDbObjectId& id : {inBlock, onFrozen, moved, erased})
        device->SetHighlighted(id, true);

    // Pixels with ink and without along the row of drawing y, across the lines' middle.
    struct Row
    {
        int ink = 0;
        int gaps = 0;
    };
    const auto row = [&](int y)
    {
        const QImage image = widget->grab().toImage();
        Row found;
        for (int x = 55; x < 145; ++x)
            (image.pixelColor(x, 50 - y) != QColor(0, 0, 0) ? found.ink : found.gaps) += 1;
        return found;
    };
    const auto dashed = [&](int y)
    {
        const Row found = row(y);
        return found.ink > 10 && found.gaps > 10;
    };
    EXPECT_TRUE(dashed(10));
    EXPECT_TRUE(dashed(-10));
    EXPECT_EQ(row(20).ink, 0);
    EXPECT_EQ(row(-20).ink, 0);

    OdDbEntity::cast(erased.safeOpenObject(OdDb::kForWrite).get())->erase();
    EXPECT_EQ(row(-10).ink, 0);
    {
        OdDbLinePtr line = OdDbLine::cast(moved.safeOpenObject(OdDb::kForWrite).get());
        line->setStartPoint({-50, 30, 0});
        line->setEndPoint({50, 30, 0});
    }
    EXPECT_TRUE(dashed(30));
    EXPECT_EQ(row(10).ink, 0);
    device.release();
}
