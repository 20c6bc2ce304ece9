// The default tracker of a document: what view events become (commands sent to
// the document, mouse actions, zooms) and the status-bar coordinates.

#include "PromptTestSupport.h"

#include "input/TqMainSelectionSet.h"
#include "input/TqMainTracker.h"

#include <Tq/CTqMainFrame.h>
#include <Tq/CTqStatusBar.h>

#include <TqCommandsBase/CTqMouseWheelAccumulator.h>
#include <TqRenderBase/CTqTrackerContext.h>
#include <TqRenderBase/CTqView.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLine.h>

#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <cmath>

using namespace inputtest;

namespace
{
// Records what the tracker sends and which mouse actions it asks for.
class RecordingTracker : public CTqMainTracker
{
public:
    struct Sent
    {
        CTqDocument* document;
        QStringList chain;
        bool quiet;
        bool toggleDuringSend;
    };
    std::vector<Sent> sent;
    QStringList clicks;
    bool menuShown = false;

protected:
    void Send(CTqDocument* document, const CTqSystemServices::CTqExpressionParserData& settings,
              OdResBufPtr chain) override
    {
        Sent record{document,
                    {},
                    settings.m_bSuppressSystemOutput && settings.m_bDisableHistory &&
                        !settings.m_bHiddenCommandsNotAllowed,
                    false};
        for (OdResBufPtr rb = chain; !rb.isNull(); rb = rb->next())
        {
            if (rb->restype() == 5005)
                record.chain << CTqString(rb->getString()).toQString();
            else if (rb->restype() == 5009)
            {
                const OdGePoint3d p = rb->getPoint3d();
                record.chain << QStringLiteral("(%1,%2)").arg(p.x).arg(p.y);
            }
            else
                record.chain << QString::number(rb->restype());
        }
        if (auto* impl = dynamic_cast<CTqDocumentImpl*>(document))
            if (CTqMainSelectionSet* selection = impl->GetTqMainSelectionSet())
                record.toggleDuringSend = selection->IsToggleMode();
        sent.push_back(record);
    }
    bool ProcessMouseClick(int button, int clickType) override
    {
        clicks << QStringLiteral("%1/%2").arg(button).arg(clickType);
        return true;
    }
    bool DisplayContextMenu() override { return menuShown; }
};

class StatusBar : public CTqStatusBar
{
public:
    QStringList coords;
    CTqString GetText(bool) const override { return CTqString(); }
    void SetText(const CTqString&, bool) override {}
    void RefreshCoords(const OdGePoint3d& point, bool relative, const OdGePoint3d* other) override
    {
        const auto text = [](const OdGePoint3d& p)
        { return QString::number(p.x, 'f', 3) + "," + QString::number(p.y, 'f', 3); };
        coords << text(point) + " " +
                      (relative && other != nullptr ? "to " + text(*other) : QString("abs"));
    }
};

class Frame : public CTqMainFrame
{
public:
    StatusBar bar;
    CTqStatusBar* GetStatusBar() override { return &bar; }
    QWidget* GetStatusBarWidget() override { return nullptr; }
};

class FramedServices : public Services
{
public:
    Frame frame;
    CTqMainFrame* GetMainFrame() const override { return const_cast<Frame*>(&frame); }
};

class MainTrackerTest : public PromptTest
{
protected:
    void SetUp() override
    {
        PromptTest::SetUp();
        CTqMouseWheelAccumulator::instance().setAccumulatedDelta(0, 0);
        view = document->GetActiveTqView();
        ASSERT_NE(view, nullptr);
        view->SetView({0, 0, 1}, {0, 0, 0}, OdGeVector3d::kYAxis, 200, 200);
    }

    // The hit-test information after a mouse event at a widget pixel.
    const CTqHitTestInfo* Mouse(QEvent::Type type, Qt::MouseButton button,
                                Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                                QPointF at = QPointF(10, 20))
    {
        QMouseEvent event(type, at, at, button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton
                                                             : Qt::MouseButtons(button),
                          modifiers);
        IO()->UpdateTrackers(&event);
        return &IO()->GetHitTestInfo();
    }

    CTqView* view = nullptr;
    RecordingTracker tracker;
};
} // namespace

TEST_F(MainTrackerTest, ALeftPressSelectsAtTheCursorsWorldPoint)
{
    const OdGePoint3d world = view->ScreenToWorld({10, 20});
    EXPECT_TRUE(tracker.DoAction(Mouse(QEvent::MouseButtonPress, Qt::LeftButton)));
    ASSERT_EQ(tracker.sent.size(), 1u);
    EXPECT_EQ(tracker.sent[0].document, document.get());
    EXPECT_EQ(tracker.sent[0].chain,
              QStringList({"._MAINSELECT ", QStringLiteral("(%1,%2)").arg(world.x).arg(world.y)}));
    EXPECT_FALSE(tracker.sent[0].toggleDuringSend);

    // Shift toggles the picked objects for that one pick.
    tracker.DoAction(Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::ShiftModifier));
    ASSERT_EQ(tracker.sent.size(), 2u);
    EXPECT_TRUE(tracker.sent[1].toggleDuringSend);
    EXPECT_FALSE(document->GetTqMainSelectionSet()->IsToggleMode());
}

TEST_F(MainTrackerTest, LeftPressesThatSelectNothing)
{
    // With Ctrl held: handled, nothing sent.
    EXPECT_TRUE(
        tracker.DoAction(Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::ControlModifier)));
    // Block C: the main selection does not follow clicks.
    IO()->GetHitTestInfoImpl().SetBlocks(false, false, true);
    EXPECT_TRUE(tracker.DoAction(Mouse(QEvent::MouseButtonPress, Qt::LeftButton)));
    IO()->GetHitTestInfoImpl().SetBlocks(true, false, false);
    EXPECT_TRUE(tracker.DoAction(Mouse(QEvent::MouseButtonPress, Qt::LeftButton)));
    IO()->GetHitTestInfoImpl().SetBlocks(false, false, false);
    // Another document is active: not handled.
    services.manager.active = nullptr;
    EXPECT_FALSE(tracker.DoAction(Mouse(QEvent::MouseButtonPress, Qt::LeftButton)));
    EXPECT_TRUE(tracker.sent.empty());
}

TEST_F(MainTrackerTest, MiddleAndRightButtonsFollowTheirVariables)
{
    const struct
    {
        short mbuttonpan;
        short shortcutmenu;
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool handled;
        QStringList chain;
        bool quiet;
        QStringList clicks;
    } cases[] = {
        {1,
         0,
         QEvent::MouseButtonPress,
         Qt::MiddleButton,
         Qt::NoModifier,
         true,
         {"'._PAN_INTERNAL", "5000"},
         true,
         {}},
        {0,
         0,
         QEvent::MouseButtonPress,
         Qt::MiddleButton,
         Qt::NoModifier,
         true,
         {},
         false,
         {"3/0"}},
        {1,
         0,
         QEvent::MouseButtonPress,
         Qt::MiddleButton,
         Qt::ShiftModifier,
         true,
         {},
         false,
         {"3/1"}},
        {1,
         0,
         QEvent::MouseButtonPress,
         Qt::MiddleButton,
         Qt::ControlModifier | Qt::ShiftModifier,
         true,
         {},
         false,
         {"3/3"}},
        {1,
         0,
         QEvent::MouseButtonDblClick,
         Qt::MiddleButton,
         Qt::NoModifier,
         true,
         {"'._ZOOM", "_FIT", "5000"},
         true,
         {}},
        {1,
         16,
         QEvent::MouseButtonRelease,
         Qt::RightButton,
         Qt::NoModifier,
         true,
         {"\n", "5000"},
         false,
         {}},
        {1, 32, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoModifier, false, {}, false, {}},
        {1,
         0,
         QEvent::MouseButtonRelease,
         Qt::RightButton,
         Qt::NoModifier,
         true,
         {},
         false,
         {"2/0"}},
        {1,
         0,
         QEvent::MouseButtonPress,
         Qt::RightButton,
         Qt::ControlModifier,
         true,
         {},
         false,
         {"2/2"}},
    };
    for (const auto& c : cases)
    {
        services.host.setMBUTTONPAN(c.mbuttonpan);
        services.host.setSHORTCUTMENU(c.shortcutmenu);
        RecordingTracker fresh;
        EXPECT_EQ(fresh.DoAction(Mouse(c.type, c.button, c.modifiers)), c.handled)
            << c.clicks.join(',').toStdString();
        if (c.chain.isEmpty())
            EXPECT_TRUE(fresh.sent.empty()) << c.clicks.join(',').toStdString();
        else
        {
            ASSERT_EQ(fresh.sent.size(), 1u);
            EXPECT_EQ(fresh.sent[0].chain, c.chain);
            EXPECT_EQ(fresh.sent[0].quiet, c.quiet);
        }
        EXPECT_EQ(fresh.clicks, c.clicks);
    }
}

// A right press with a modifier runs its action; the release that follows does
// nothing more.
TEST_F(MainTrackerTest, AConsumedRightPressSilencesItsRelease)
{
    services.host.setSHORTCUTMENU(0);
    tracker.DoAction(Mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::ShiftModifier));
    tracker.DoAction(Mouse(QEvent::MouseButtonRelease, Qt::RightButton));
    EXPECT_EQ(tracker.clicks, QStringList({"2/1"}));
    tracker.DoAction(Mouse(QEvent::MouseButtonRelease, Qt::RightButton));
    EXPECT_EQ(tracker.clicks, QStringList({"2/1", "2/0"}));
}

TEST_F(MainTrackerTest, EscapeWithoutACommandEmptiesTheMainSelection)
{
    const OdDbLinePtr line = OdDbLine::createObject();
    OdDbObjectPtr space = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id =
        static_cast<OdDbBlockTableRecord*>(space.get())->appendOdDbEntity(line.get());
    document->GetTqMainSelectionSet()->Append(id, false);
    services.written.clear();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    IO()->UpdateTrackers(&escape);
    EXPECT_TRUE(tracker.DoAction(&IO()->GetHitTestInfo()));
    EXPECT_TRUE(document->GetTqMainSelectionSet()->IsEmpty());
    EXPECT_TRUE(Written().contains("Cancel"));
    EXPECT_TRUE(Written().endsWith("\n"));
}

// Wheel notches zoom about the cursor: the point under it stays put.
TEST_F(MainTrackerTest, TheWheelZoomsAboutTheCursor)
{
    services.host.setZOOMFACTOR(60);
    services.host.setZOOMWHEEL(0);
    const QPointF at(30, 150);
    const OdGePoint3d before = view->ScreenToWorld({at.x(), at.y()});
    QWheelEvent wheel(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    IO()->UpdateTrackers(&wheel);
    EXPECT_TRUE(tracker.DoAction(&IO()->GetHitTestInfo()));
    EXPECT_NEAR(view->GetFieldHeight(), 200 / 1.25, 1e-9);
    const OdGePoint3d after = view->ScreenToWorld({at.x(), at.y()});
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
}

TEST(MainTrackerFactors, WheelNotchesAccumulateAndFollowZoomwheel)
{
    const struct
    {
        std::vector<int> deltas;
        short zoomWheel;
        double factor; // of the last turn
    } cases[] = {
        {{120}, 0, 1.25},    {{-120}, 0, 0.8},      {{240}, 0, 1.5625}, {{60}, 0, 1.0},
        {{60, 60}, 0, 1.25}, {{100, 100}, 0, 1.25}, // 200: one notch, 80 left over
        {{120}, 1, 0.8},
    };
    for (const auto& c : cases)
    {
        CTqMouseWheelAccumulator::instance().setAccumulatedDelta(0, 0);
        double factor = 0;
        for (int delta : c.deltas)
            factor = CTqMainTracker::WheelZoomFactor(delta, 60, c.zoomWheel);
        EXPECT_NEAR(factor, c.factor, 1e-12) << c.deltas.front() << " x" << c.deltas.size();
    }
    EXPECT_EQ(CTqMouseWheelAccumulator::instance().getAccumulatedDelta(0, 0), 0);
    CTqMouseWheelAccumulator::instance().setAccumulatedDelta(0, 0);
    CTqMainTracker::WheelZoomFactor(200, 60, 0);
    EXPECT_EQ(CTqMouseWheelAccumulator::instance().getAccumulatedDelta(0, 0), 80);
    CTqMouseWheelAccumulator::instance().setAccumulatedDelta(0, 0);
}

TEST(MainTrackerFactors, GestureMagnificationScalesByZoomfactor)
{
    EXPECT_NEAR(CTqMainTracker::GestureZoomFactor(1.0, 60), 1.0, 1e-12);
    EXPECT_NEAR(CTqMainTracker::GestureZoomFactor(2.0, 60), 1.2, 1e-12);
    EXPECT_NEAR(CTqMainTracker::GestureZoomFactor(0.5, 60), 0.9, 1e-12);
    EXPECT_NEAR(CTqMainTracker::GestureZoomFactor(2.0, 300), 2.0, 1e-12);
}

// COORDS 0 shows the cursor only while the left button is held, 1 always, and 2
// relative to the base point when a prompt set one.
TEST_F(MainTrackerTest, CoordinatesFollowTheCursorAsCoordsSays)
{
    FramedServices framed;
    SetTqSystemServices(&framed);
    const struct
    {
        short coords;
        bool held;
        bool withBase;
        QStringList expected;
    } cases[] = {
        {0, false, false, {}},
        {0, true, false, {"10.000,20.000 abs"}},
        {1, false, true, {"10.000,20.000 abs"}},
        {2, false, false, {"10.000,20.000 abs"}},
        {2, false, true, {"1.000,2.000 to 10.000,20.000"}},
    };
    view->SetView({100, 100, 1}, {100, 100, 0}, OdGeVector3d::kYAxis, 200, 200);
    for (const auto& c : cases)
    {
        framed.host.setCOORDS(c.coords);
        framed.frame.bar.coords.clear();
        const OdGePoint3d base(1, 2, 0);
        IO()->SetBasePoint(c.withBase ? &base : nullptr);
        const QPointF pixel = [&]
        {
            const OdGePoint2d p = view->WorldToScreen({10, 20, 0});
            return QPointF(p.x, p.y);
        }();
        QMouseEvent move(QEvent::MouseMove, pixel, pixel, Qt::NoButton,
                         c.held ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        IO()->UpdateTrackers(&move);
        CTqTrackerContext context(view, nullptr, IO(), IO()->GetRubberLinePoint());
        tracker.Update(&context, &IO()->GetHitTestInfoImpl());
        EXPECT_EQ(framed.frame.bar.coords, c.expected) << c.coords << c.held << c.withBase;
    }
    IO()->SetBasePoint(nullptr);
    SetTqSystemServices(&services);
}

TEST(MainTrackerFiles, TempFilesAreNewEmptyAndKept)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const CTqString prefix(folder.path() + QStringLiteral("/"));
    const QString first = CTqMainTracker::tqGetTempFileName(prefix).toQString();
    const QString second = CTqMainTracker::tqGetTempFileName(prefix).toQString();
    EXPECT_NE(first, second);
    for (const QString& file : {first, second})
    {
        const QFileInfo info(file);
        EXPECT_TRUE(info.exists());
        EXPECT_EQ(info.size(), 0);
        EXPECT_EQ(info.fileName().size(), 10); // six characters and ".dwg"
        EXPECT_TRUE(info.fileName().endsWith(".dwg"));
    }
    EXPECT_TRUE(CTqMainTracker::tqGetTempFileName(CTqString(L"/nonexistent-folder/")).empty());
}
