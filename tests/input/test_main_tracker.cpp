// The default tracker of a document: what view events become (commands sent to
// the document, mouse actions, zooms) and the status-bar coordinates.

#include "PromptTestSupport.h"

#include "input/TqMainSelectionSet.h"
#include "input/TqMainTracker.h"
#include "api/KSXMouseReactor.h"
#include "ui/TqDragSessions.h"

#include <TqRenderBase/CTqDisplayDeviceImpl.h>

#include <Tq/CTqMainFrame.h>
#include <Tq/CTqStatusBar.h>

#include <TqCommandsBase/CTqMouseWheelAccumulator.h>
#include <TqRenderBase/CTqTrackerContext.h>
#include <TqRenderBase/CTqView.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbGroup.h>
#include <OdDb/OdDbHostAppServices.h>
#include <OdDb/OdDbLayerTable.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDrag>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QTimerEvent>
#include <QUrl>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <cmath>

using namespace inputtest;

namespace
{
// Records what the tracker sends and which mouse actions it asks for.
// Moves the entity onto the drawing's locked layer "Fixed", made when missing.
template <class Database> void putOnLockedLayer(const Database& database, const OdDbObjectId& id)
{
    // Opened for writing even when the layer is there already, since it may have to be added.
    // Later calls find "Fixed" and reuse it.
    OdDbLayerTablePtr table = database->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    if (table->getAt(OdString(L"Fixed")).isNull())
    {
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        // The name is set before the layer joins the table, because the table files its records by
        // name.
        layer->setName(OdString(L"Fixed"));
        layer->setIsLocked(true);
        table->add(layer.get());
    }
    // The temporary pointer lets go of the entity at the end of the statement, so the new layer is
    // in place when the caller goes on.
    OdDbEntityPtr(id.safeOpenObject(OdDb::kForWrite))->setLayer(OdString(L"Fixed"));
}

// Replaces the places where the tracker acts on the outside: sending commands, running mouse
// actions, showing the menu and running drags. A test then sees what the tracker decided, without
// the effects.
class RecordingTracker : public CTqMainTracker
{
public:
    // One send, put down in plain values while it happens. The toggle state has to be read at that
    // moment, because the tracker sets it back once the send is over.
    struct Sent
    {
        CTqDocument* document;
        QStringList chain;
        bool quiet;
        bool toggleDuringSend;
    };
    std::vector<Sent> sent;
    QStringList clicks;
    // While this is false, a right click that asks for the context menu gets none and ends in the
    // plain button action.
    bool menuShown = false;

protected:
    void Send(CTqDocument* document, const CTqSystemServices::CTqExpressionParserData& settings,
              OdResBufPtr chain) override
    {
        // A send counts as quiet only when three settings agree: system output suppressed, history
        // disabled and hidden commands allowed.
        Sent record{document,
                    {},
                    settings.m_bSuppressSystemOutput && settings.m_bDisableHistory &&
                        !settings.m_bHiddenCommandsNotAllowed,
                    false};
        // Texts are kept as they are, points become "(x,y)" without their z, and a token of
        // another kind becomes its type number. A cancel therefore reads "-5002".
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
        // A null document or one of another class fails the cast, and the toggle state then stays
        // false.
        if (auto* impl = dynamic_cast<CTqDocumentImpl*>(document))
            if (CTqMainSelectionSet* selection = impl->GetTqMainSelectionSet())
                record.toggleDuringSend = selection->IsToggleMode();
        sent.push_back(record);
    }
    bool ProcessMouseClick(int button, int clickType) override
    {
        // Written as button/modifiers. In the rows below the second number is 0 for a plain click,
        // 1 with Shift, 2 with Ctrl and 3 with both, so "3/1" is the middle button with Shift.
        clicks << QStringLiteral("%1/%2").arg(button).arg(clickType);
        return true;
    }
    bool DisplayContextMenu() override { return menuShown; }
    bool ProcessMiddleButtonDoubleClick() override
    {
        clicks << QStringLiteral("middle double");
        return middleActionRuns;
    }

public:
    // Says whether a customised action took the double-click. While it is false, the tracker goes
    // on to its zoom to fit.
    bool middleActionRuns = false;

public:
    // Drags are recorded, not run; a drag prepared while one runs is counted too.
    struct Drag
    {
        QString text;
        QList<QUrl> urls;
        QString token;
        QByteArray entities;
        QByteArray basePoint;
    };
    std::vector<Drag> drags;
    // Put in front of the file name as it stands, so it has to end with a slash.
    QString tempFolder;
    bool prepareAgainWhileDragging = false;

protected:
    void ExecuteDrag(QDrag* drag) override
    {
        // The QDrag owns this data and takes it along when it is deleted, so the parts a test
        // looks at are copied out here.
        const QMimeData* data = drag->mimeData();
        drags.push_back({data->text(), data->urls(), CTqDragSessions::TokenOf(data),
                         data->data(QStringLiteral("ENTITIES")),
                         data->data(QStringLiteral("BASE_POINT"))});
        // The first drag is still running at this point, which makes this the call that the
        // tracker has to ignore.
        if (prepareAgainWhileDragging)
            PrepareForDropGeom(OdGePoint3d(1, 1, 0));
    }
    CTqString TempFolder() const override { return CTqString(tempFolder); }
};

class StatusBar : public CTqStatusBar
{
public:
    QStringList coords;
    CTqString GetText(bool) const override { return CTqString(); }
    void SetText(const CTqString&, bool) override {}
    void RefreshCoords(const OdGePoint3d& point, bool relative, const OdGePoint3d* other) override
    {
        // Three decimals hide the rounding that the way from world to pixel and back brings in.
        const auto text = [](const OdGePoint3d& p)
        { return QString::number(p.x, 'f', 3) + "," + QString::number(p.y, 'f', 3); };
        // A base point shows only when the call is relative and hands one over; in the other cases
        // the text ends in "abs".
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
    // The interface is const but gives out a frame that can be changed. The services objects in
    // these tests are not const themselves, so writing through the pointer is defined.
    CTqMainFrame* GetMainFrame() const override { return const_cast<Frame*>(&frame); }
};

class MainTrackerTest : public PromptTest
{
protected:
    void SetUp() override
    {
        PromptTest::SetUp();
        // The accumulator is one object for the whole process, so part of a notch left by another
        // test would count towards this one.
        CTqMouseWheelAccumulator::instance().setAccumulatedDelta(0, 0);
        view = document->GetActiveTqView();
        ASSERT_NE(view, nullptr);
        // Looks straight down on a field 200 units high, which gives the zoom tests below fixed
        // numbers.
        view->SetView({0, 0, 1}, {0, 0, 0}, OdGeVector3d::kYAxis, 200, 200);
    }

    // The hit-test information after a mouse event at a widget pixel.
    const CTqHitTestInfo* Mouse(QEvent::Type type, Qt::MouseButton button,
                                Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                                QPointF at = QPointF(10, 20))
    {
        // Qt reports in buttons() what is still held after the event, so a release passes none
        // there while it names its button as the cause.
        QMouseEvent event(type, at, at, button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton
                                                             : Qt::MouseButtons(button),
                          modifiers);
        // Sending the event through the input fills the hit-test information that DoAction reads.
        // The returned pointer is to the input's own object, so the next event overwrites it.
        IO()->UpdateTrackers(&event);
        return &IO()->GetHitTestInfo();
    }

    CTqView* view = nullptr;
    RecordingTracker tracker;
};
} // namespace

TEST_F(MainTrackerTest, ALeftPressSelectsAtTheCursorsWorldPoint)
{
    // Taken from the same pixel that Mouse uses when none is given, and before the press can
    // change anything.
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
    // The toggle state belongs to the document's selection, not to the click. Left on, it would
    // make the next plain pick toggle as well.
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
    // Blocked presses still count as handled. Of the presses in this test, only the last one, with
    // no active document, is turned down.
    IO()->GetHitTestInfoImpl().SetBlocks(true, false, false);
    EXPECT_TRUE(tracker.DoAction(Mouse(QEvent::MouseButtonPress, Qt::LeftButton)));
    // Cleared so that the missing active document is the one reason left for the last press to
    // fail.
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
        // 1 turns a plain middle press into a quiet pan command. With 0, or with a modifier held,
        // the same press becomes a mouse action of button 3.
        short mbuttonpan;
        // Decides what a plain right release does in these rows: 16 sends a line end, 32 leaves
        // the event unhandled, and 0 ends in the action "2/0".
        short shortcutmenu;
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool handled;
        QStringList chain;
        // Compared only in rows that send something. The pan and the zoom are quiet, while the
        // line end of the right button is an ordinary send.
        bool quiet;
        QStringList clicks;
    } cases[] = {
        {1,
         0,
         QEvent::MouseButtonPress,
         Qt::MiddleButton,
         Qt::NoModifier,
         true,
         {"'._PAN_INTERNAL"},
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
         {"'._ZOOM", "_FIT"},
         true,
         {"middle double"}},
        {1,
         16,
         QEvent::MouseButtonRelease,
         Qt::RightButton,
         Qt::NoModifier,
         true,
         {"\n"},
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
        // A tracker remembers a right press it has used, in order to ignore the release after it.
        // A new one for each row keeps that memory out of the next.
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

// A group's middle double-click action replaces the zoom to fit.
TEST_F(MainTrackerTest, ACustomisedMiddleDoubleClickSendsNoZoom)
{
    tracker.middleActionRuns = true;
    EXPECT_TRUE(tracker.DoAction(Mouse(QEvent::MouseButtonDblClick, Qt::MiddleButton)));
    // The action is still asked first, and its yes is what stops the zoom command.
    EXPECT_EQ(tracker.clicks, QStringList({"middle double"}));
    EXPECT_TRUE(tracker.sent.empty());
}

// A right press with a modifier runs its action; the release that follows does
// nothing more.
TEST_F(MainTrackerTest, AConsumedRightPressSilencesItsRelease)
{
    services.host.setSHORTCUTMENU(0);
    tracker.DoAction(Mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::ShiftModifier));
    tracker.DoAction(Mouse(QEvent::MouseButtonRelease, Qt::RightButton));
    EXPECT_EQ(tracker.clicks, QStringList({"2/1"}));
    // The silence lasts for one release. This second one has no used press before it and acts as a
    // plain right click.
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
    // Drops what the set-up wrote, so that the text checked below comes from the Escape.
    services.written.clear();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    IO()->UpdateTrackers(&escape);
    // The tracker is not the document's default one in this test, so the event only fills the hit
    // information and the test calls DoAction itself.
    EXPECT_TRUE(tracker.DoAction(&IO()->GetHitTestInfo()));
    EXPECT_TRUE(document->GetTqMainSelectionSet()->IsEmpty());
    EXPECT_TRUE(Written().contains("Cancel"));
    EXPECT_TRUE(Written().endsWith("\n"));
}

// The main selection shows: its objects highlighted while HIGHLIGHT is 1 and their grips
// while GRIPS is 1 and no more than GRIPOBJLIMIT objects are selected; the grip under the
// cursor is the current one, and a press there stretches at it.
TEST_F(MainTrackerTest, TheMainSelectionShowsHighlightedWithGripsThatAPressTakes)
{
    // Adds a line to model space and returns its id. The pointers go out of scope on return, so
    // neither the line nor the space is still open when the selection uses them.
    const auto addLine = [&](const OdGePoint3d& from, const OdGePoint3d& to)
    {
        const OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(from);
        line->setEndPoint(to);
        OdDbObjectPtr space = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        return static_cast<OdDbBlockTableRecord*>(space.get())->appendOdDbEntity(line.get());
    };
    const OdDbObjectId first = addLine({0, 0, 0}, {50, 0, 0});
    const OdDbObjectId second = addLine({0, 30, 0}, {20, 30, 0});
    CTqDisplayDeviceImpl* device = document->GetTqDisplayDevice();
    ASSERT_NE(device, nullptr);
    CTqMainSelectionSet* selection = document->GetTqMainSelectionSet();
    EXPECT_FALSE(device->IsShownHighlighted(first));
    EXPECT_TRUE(device->GetGrips().empty());

    selection->Append(first, false);
    EXPECT_TRUE(device->IsShownHighlighted(first));
    EXPECT_FALSE(device->IsShownHighlighted(second));
    // This is a copy, and its screen positions are used again further down. They hold there
    // because the loop is followed by a return to this same selection and view.
    const std::vector<CTqDisplayDeviceImpl::Grip> grips = device->GetGrips();
    ASSERT_EQ(grips.size(), 3u); // start, middle, end
    EXPECT_TRUE(grips[2].point.isEqualTo(OdGePoint3d(50, 0, 0)));

    struct Case
    {
        const char* name;
        short highlight;
        short gripsOn;
        // With both lines selected, two objects exceed a limit of 1 and the grips go. A limit of 0
        // lifts the bound, and two lines with three grips give 6.
        short limit;
        bool both;
        bool highlighted;
        size_t grips;
    } cases[] = {
        {"highlight off keeps the grips", 0, 1, 100, false, false, 3},
        {"grips off keeps the highlight", 1, 0, 100, false, true, 0},
        {"more objects than the limit show no grips", 1, 1, 1, true, true, 0},
        {"a limit of 0 shows every grip", 1, 1, 0, true, true, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        services.host.setHIGHLIGHT(c.highlight);
        services.host.setGRIPS(c.gripsOn);
        services.host.setGRIPOBJLIMIT(c.limit);
        // Sets the second line's membership outright in each row instead of relying on the row
        // before. In the first two rows there is nothing to remove.
        if (c.both)
            selection->Append(second, false);
        else
            selection->Remove(second);
        EXPECT_EQ(device->IsShownHighlighted(first), c.highlighted);
        EXPECT_EQ(device->GetGrips().size(), c.grips);
    }
    // Brings back the state in which the grips were copied, one highlighted line with its grips,
    // before it is painted and pointed at.
    services.host.setHIGHLIGHT(1);
    services.host.setGRIPS(1);
    services.host.setGRIPOBJLIMIT(100);
    selection->Remove(second);

    // The painted grips are squares of the grip colour around the grip points.
    QImage image(device->Width(), device->Height(), QImage::Format_RGB32);
    {
        // The painter ends with this block, so the drawing is finished before pixels are read from
        // the image.
        QPainter painter(&image);
        device->Paint(painter);
    }
    const ODCOLORREF cold = device->PaletteColor(services.host.getGRIPCOLOR());
    // Two pixels off the centre both ways is still inside the square but clear of the line that
    // ends there, so the colour can only be the grip's.
    const QPoint at(int(std::lround(grips[2].screen.x)) + 2, int(std::lround(grips[2].screen.y)) + 2);
    EXPECT_EQ(image.pixelColor(at), QColor(ODGETRED(cold), ODGETGREEN(cold), ODGETBLUE(cold)));

    // Over the end grip it is current, and a press stretches there; away from it none is.
    const QPointF onGrip(grips[2].screen.x + 1, grips[2].screen.y - 1);
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoModifier, onGrip);
    // Stops the test here when no grip was found, because the next checks read through the
    // pointer.
    ASSERT_NE(IO()->GetGripPoint(), nullptr);
    EXPECT_EQ(IO()->GetGripPoint()->id, first);
    EXPECT_TRUE(IO()->GetGripPoint()->point.isEqualTo(OdGePoint3d(50, 0, 0)));
    tracker.DoAction(Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::NoModifier, onGrip));
    ASSERT_EQ(tracker.sent.size(), 1u);
    // The command gets the grip's own point (50,0), not the world point of the cursor, which lay a
    // pixel beside it.
    EXPECT_EQ(tracker.sent[0].chain, QStringList({"._SNAPGRIP ", "(50,0)"}));
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier, onGrip);
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoModifier,
          QPointF(grips[2].screen.x + 20, grips[2].screen.y + 20));
    EXPECT_EQ(IO()->GetGripPoint(), nullptr);

    // Emptied, the selection shows nothing.
    selection->Clear();
    EXPECT_FALSE(device->IsShownHighlighted(first));
    EXPECT_TRUE(device->GetGrips().empty());
}

// A press on a grip that only objects on a locked layer have starts no stretch; one that a
// plain object shares stretches that one. Either way the command line says why the
// locked ones stay, once.
TEST_F(MainTrackerTest, AGripOfAnObjectOnALockedLayerSaysWhyItStays)
{
    const auto addLine = [&](const OdGePoint3d& from, const OdGePoint3d& to)
    {
        const OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(from);
        line->setEndPoint(to);
        OdDbObjectPtr space = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        return static_cast<OdDbBlockTableRecord*>(space.get())->appendOdDbEntity(line.get());
    };
    const OdDbObjectId locked = addLine({0, 0, 0}, {50, 0, 0});
    // Starts where the locked line ends, so at (50,0) each of the two has a grip of its own.
    const OdDbObjectId plain = addLine({50, 0, 0}, {50, 20, 0});
    putOnLockedLayer(database, locked);
    CTqDisplayDeviceImpl* device = document->GetTqDisplayDevice();
    CTqMainSelectionSet* selection = document->GetTqMainSelectionSet();
    const struct
    {
        const char* name;
        bool shared;
        size_t stretches;
    } cases[] = {
        {"the grip is the locked line's alone", false, 0},
        {"a plain line shares the grip", true, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each row builds the selection anew, because the press in the row before took the locked
        // line out of it.
        selection->Clear();
        selection->Append(locked, false);
        if (c.shared)
            selection->Append(plain, false);
        tracker.sent.clear();
        services.written.clear();
        QPointF onGrip;
        // When the plain line is selected too, there are two grips at this place. Asking for the
        // locked line's id gives the screen position of the grip that must not stretch by itself.
        for (const CTqDisplayDeviceImpl::Grip& grip : device->GetGrips())
            if (grip.id == locked && grip.point.isEqualTo(OdGePoint3d(50, 0, 0)))
                onGrip = QPointF(grip.screen.x, grip.screen.y);
        Mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoModifier, onGrip);
        ASSERT_NE(IO()->GetGripPoint(), nullptr);
        tracker.DoAction(Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::NoModifier, onGrip));
        Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier, onGrip);
        EXPECT_EQ(tracker.sent.size(), c.stretches);
        // The 1 in the message counts the objects left behind. The message is looked for after the
        // press and the release, so a repeat on either would fail here.
        EXPECT_EQ(Written().count(QStringLiteral("\n1 was on a locked layer.")), 1)
            << Written().toStdString();
        // In both rows the press drops the locked line from the selection, also when the plain
        // line is stretched.
        EXPECT_FALSE(selection->IsMember(locked));
    }
}

// Wheel notches zoom about the cursor: the point under it stays put.
TEST_F(MainTrackerTest, TheWheelZoomsAboutTheCursor)
{
    services.host.setZOOMFACTOR(60);
    services.host.setZOOMWHEEL(0);
    // Away from the middle of the view, so that a zoom about the centre instead of the cursor
    // would move the world point under it.
    const QPointF at(30, 150);
    const OdGePoint3d before = view->ScreenToWorld({at.x(), at.y()});
    QWheelEvent wheel(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    IO()->UpdateTrackers(&wheel);
    EXPECT_TRUE(tracker.DoAction(&IO()->GetHitTestInfo()));
    // A delta of 120 is one notch and zooms by 1.25, so the field shrinks from 200 to 160 units.
    EXPECT_NEAR(view->GetFieldHeight(), 200 / 1.25, 1e-9);
    const OdGePoint3d after = view->ScreenToWorld({at.x(), at.y()});
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
}

TEST(MainTrackerFactors, WheelNotchesAccumulateAndFollowZoomwheel)
{
    const struct
    {
        // Each full 120 multiplies by 1.25: 240 gives 1.25 x 1.25 = 1.5625, and -120 gives 1 /
        // 1.25 = 0.8. A lone 60 is less than a notch and changes nothing. ZOOMWHEEL 1 turns the
        // direction round.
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
        // The rows share the one accumulator, so the 80 left by {100, 100} would otherwise count
        // in the row after it.
        CTqMouseWheelAccumulator::instance().setAccumulatedDelta(0, 0);
        double factor = 0;
        // Each turn overwrites the factor and the last one is compared. For {60, 60} the first
        // turn gives 1.0 and only the second completes the notch for 1.25.
        for (int delta : c.deltas)
            factor = CTqMainTracker::WheelZoomFactor(delta, 60, c.zoomWheel);
        EXPECT_NEAR(factor, c.factor, 1e-12) << c.deltas.front() << " x" << c.deltas.size();
    }
    EXPECT_EQ(CTqMouseWheelAccumulator::instance().getAccumulatedDelta(0, 0), 0);
    CTqMouseWheelAccumulator::instance().setAccumulatedDelta(0, 0);
    CTqMainTracker::WheelZoomFactor(200, 60, 0);
    // 200 less one notch of 120 leaves 80 for the next turn.
    EXPECT_EQ(CTqMouseWheelAccumulator::instance().getAccumulatedDelta(0, 0), 80);
    CTqMouseWheelAccumulator::instance().setAccumulatedDelta(0, 0);
}

TEST(MainTrackerFactors, GestureMagnificationScalesByZoomfactor)
{
    // The four values fit 1 + (magnification - 1) x ZOOMFACTOR / 300. At 60 a doubling becomes 1 +
    // 1 x 0.2 = 1.2 and a halving 1 - 0.5 x 0.2 = 0.9; at 300 the gesture passes through
    // unchanged.
    EXPECT_NEAR(CTqMainTracker::GestureZoomFactor(1.0, 60), 1.0, 1e-12);
    EXPECT_NEAR(CTqMainTracker::GestureZoomFactor(2.0, 60), 1.2, 1e-12);
    EXPECT_NEAR(CTqMainTracker::GestureZoomFactor(0.5, 60), 0.9, 1e-12);
    EXPECT_NEAR(CTqMainTracker::GestureZoomFactor(2.0, 300), 2.0, 1e-12);
}

// COORDS 0 shows the cursor only while the left button is held, 1 always, and 2
// relative to the base point when a prompt set one.
TEST_F(MainTrackerTest, CoordinatesFollowTheCursorAsCoordsSays)
{
    // The tracker finds the status bar through the global services, so ones with a main frame take
    // over here. They are a local object and have to be replaced again before the test returns.
    FramedServices framed;
    SetTqSystemServices(&framed);
    const struct
    {
        // With 1 the position stays absolute although a base point is set, and with 2 it falls
        // back to absolute when there is none.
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
        // Null also clears the base point of an earlier row, so each row states its own.
        IO()->SetBasePoint(c.withBase ? &base : nullptr);
        // Worked out backwards from world (10,20), so the expected text does not depend on the
        // size of the widget.
        const QPointF pixel = [&]
        {
            const OdGePoint2d p = view->WorldToScreen({10, 20, 0});
            return QPointF(p.x, p.y);
        }();
        // A movement has no button as its cause. The held one is told by the second button
        // argument, which is the state that COORDS 0 depends on.
        QMouseEvent move(QEvent::MouseMove, pixel, pixel, Qt::NoButton,
                         c.held ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        IO()->UpdateTrackers(&move);
        CTqTrackerContext context(view, nullptr, IO(), IO()->GetRubberLinePoint());
        // The tracker is not the default one here, so its Update is called by hand after the event
        // has set the cursor and the buttons.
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
    // The first file exists by the time of the second call, because the function creates the file
    // and does not just think up a name.
    EXPECT_NE(first, second);
    for (const QString& file : {first, second})
    {
        const QFileInfo info(file);
        EXPECT_TRUE(info.exists());
        EXPECT_EQ(info.size(), 0);
        EXPECT_EQ(info.fileName().size(), 10); // six characters and ".dwg"
        EXPECT_TRUE(info.fileName().endsWith(".dwg"));
    }
    // A folder that does not exist gives an empty name, which the caller has to test for.
    EXPECT_TRUE(CTqMainTracker::tqGetTempFileName(CTqString(L"/nonexistent-folder/")).empty());
}

namespace
{
int hookCalls = 0;
int CountingHook(int, const double*, const double*)
{
    ++hookCalls;
    return 5100;
}

// The main tracker of the drag tests is the document's default tracker, so that the
// events handed to the input-point manager reach it (and only it).
class DragTest : public MainTrackerTest
{
protected:
    void SetUp() override
    {
        MainTrackerTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        tracker.tempFolder = folder.path() + QStringLiteral("/");
        // The tracker is a member and dies with the fixture, so the former default is kept here
        // and put back in TearDown.
        previous = IO()->GetDefaultTracker();
        IO()->SetDefaultTracker(&tracker);
        line = Line({0, 0, 0}, {10, 0, 0});
    }
    void TearDown() override
    {
        IO()->SetDefaultTracker(previous);
        // Sessions are kept outside the tracker and are reached by static calls, so one that a
        // test left open would still be there for the next.
        CTqDragSessions::EndAll();
        MainTrackerTest::TearDown();
    }
    OdDbObjectId Line(const OdGePoint3d& from, const OdGePoint3d& to)
    {
        OdDbLinePtr entity = OdDbLine::createObject();
        entity->setStartPoint(from);
        entity->setEndPoint(to);
        OdDbObjectPtr space = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        return static_cast<OdDbBlockTableRecord*>(space.get())->appendOdDbEntity(entity.get());
    }
    // A held left button: the press, then the continuous-event timer's tick.
    void HoldLeft()
    {
        Mouse(QEvent::MouseButtonPress, Qt::LeftButton);
        // A tick made by hand saves waiting for the real timer. The press has to come first, so
        // that the left button counts as held when the tick arrives.
        QTimerEvent tick(0);
        IO()->UpdateTrackers(&tick);
    }

    // The folder is deleted together with its files when the fixture goes, so the drawing copies
    // need no clean-up.
    QTemporaryDir folder;
    CTqTracker* previous = nullptr;
    OdDbObjectId line;
};

// Counts the ticks of the continuous-event timer that reach the default tracker.
class TickCounter : public CTqTracker
{
public:
    int leftTicks = 0;
    int rightTicks = 0;
    CTqString GetName() const override { return CTqString(L"TickCounter"); }
    bool DoAction(const CTqHitTestInfo* hit) override
    {
        // A tick counts for the button held at that moment. Other events are accepted without
        // being counted.
        if (hit->IsTimerTick())
        {
            leftTicks += hit->IsButtonHeld(CTqHitTestInfo::kLeft) ? 1 : 0;
            rightTicks += hit->IsButtonHeld(CTqHitTestInfo::kRight) ? 1 : 0;
        }
        return true;
    }
};

void RunEventsFor(int milliseconds)
{
    // Timers fire only while an event loop runs, so the wait spins one of its own; a plain sleep
    // would deliver no tick.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
} // namespace

TEST_F(MainTrackerTest, TheAddOnMouseHookTakesItsButtons)
{
    CKSXMouseReactor reactor;
    // The static pointer refers to a local object, so it has to be cleared before the test ends.
    // The test does this halfway, to see the buttons go back to the tracker.
    CKSXMouseReactor::s_pKSXMouseReactor = &reactor;
    // The middle button is left out of the mask, which is why its press below still pans.
    CKSXMouseReactor::Set(&CountingHook, CTqMainTracker::kHookLeft | CTqMainTracker::kHookRight);
    services.host.setPICKFIRST(false);
    services.host.setMBUTTONPAN(1);
    tracker.DoAction(Mouse(QEvent::MouseButtonPress, Qt::LeftButton));
    tracker.DoAction(Mouse(QEvent::MouseButtonPress, Qt::MiddleButton));
    tracker.DoAction(Mouse(QEvent::MouseButtonRelease, Qt::RightButton));
    // With PICKFIRST on a left press selects as usual.
    services.host.setPICKFIRST(true);
    tracker.DoAction(Mouse(QEvent::MouseButtonPress, Qt::LeftButton));
    CKSXMouseReactor::s_pKSXMouseReactor = nullptr;
    // Without the hook's reactor the buttons are the tracker's again.
    services.host.setPICKFIRST(false);
    tracker.DoAction(Mouse(QEvent::MouseButtonPress, Qt::LeftButton));

    // Sums up each send as its first text and the length of its chain, command included:
    // "._MAINSELECT 2" is the command and its point, and the pan is a chain of 1.
    QStringList first;
    for (const auto& sent : tracker.sent)
        first << sent.chain.value(0) + QString::number(sent.chain.size());
    // In order of the events: left hooked, middle panned, right hooked, left with PICKFIRST on,
    // and left after the reactor is gone.
    EXPECT_EQ(first, QStringList({"._MOUSEHOOK 4", "'._PAN_INTERNAL1", "._MOUSEHOOK 4",
                                  "._MAINSELECT 2", "._MAINSELECT 2"}));
}

TEST_F(DragTest, AHeldLeftButtonDragsTheMainSelection)
{
    document->GetTqMainSelectionSet()->Append(line, false);
    HoldLeft();
    ASSERT_EQ(tracker.drags.size(), 1u);
    const RecordingTracker::Drag& drag = tracker.drags[0];
    EXPECT_EQ(drag.text, QStringLiteral("._DROPGEOMETRY"));
    ASSERT_EQ(drag.urls.size(), 1);
    const QString file = drag.urls[0].toLocalFile();
    EXPECT_TRUE(file.startsWith(folder.path()));
    EXPECT_FALSE(drag.token.isEmpty()) << "the drag is registered under its token";
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("LINE")) << "the copy holds the dragged line";

    // A data stream carries no field names, so the values have to be read in the order they were
    // written: an int count, then a QVariant for each object.
    QDataStream entities(drag.entities);
    int count = 0;
    QVariant handle;
    entities >> count >> handle;
    EXPECT_EQ(count, 1);
    // An object id means something only inside the running process. A handle is saved with the
    // drawing, so a receiver can look the object up by it.
    EXPECT_EQ(handle.toULongLong(), quint64(OdUInt64(line.getHandle())))
        << "objects travel as handles";
    QDataStream base(drag.basePoint);
    // The base point starts with the number of its coordinates, 3, followed by that many doubles.
    int three = 0;
    double x = 0, y = 0, z = 0;
    base >> three >> x >> y >> z;
    // No event has come since the held press, so this is still the position at which the drag
    // began.
    const OdGePoint3d cursor = IO()->GetRubberLinePoint();
    EXPECT_EQ(three, 3);
    EXPECT_EQ(OdGePoint3d(x, y, z), cursor);
    EXPECT_EQ(tracker.GetDraggedIds(), std::vector<OdDbObjectId>{line});
    EXPECT_EQ(tracker.GetDragBasePoint(), cursor);

    // The release lets go of the preview.
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_TRUE(tracker.GetDraggedIds().empty());
}

// Objects on a locked layer stay out of a drag of the selection, which says so once.
TEST_F(DragTest, ObjectsOnALockedLayerStayOutOfTheDragWhichSaysSo)
{
    const OdDbObjectId locked = Line({0, 5, 0}, {10, 5, 0});
    putOnLockedLayer(database, locked);
    document->GetTqMainSelectionSet()->Append(line, false);
    // The selection takes the locked line like the other one, so it is the drag that has to leave
    // it out.
    document->GetTqMainSelectionSet()->Append(locked, false);
    services.written.clear();
    HoldLeft();
    ASSERT_EQ(tracker.drags.size(), 1u);
    // The list holds what really moves: two objects were selected and one is left.
    EXPECT_EQ(tracker.GetDraggedIds(), std::vector<OdDbObjectId>{line});
    EXPECT_EQ(Written().count(QStringLiteral("\n1 was on a locked layer.")), 1)
        << Written().toStdString();
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton);
}

TEST_F(DragTest, TheDraggedCopiesKeepTheirGroups)
{
    // Shares a group with the dragged line but is not selected, so the copied group has to come
    // out smaller than the original.
    const OdDbObjectId partner = Line({0, 5, 0}, {10, 5, 0});
    const OdDbObjectId other = Line({0, 9, 0}, {10, 9, 0});
    {
        // The surrounding block lets go of the dictionary and the groups, so they are no longer
        // open for writing when the drag copies the line.
        OdDbDictionaryPtr groups = OdDbDictionary::cast(
            database->getGroupDictionaryId().openObject(OdDb::kForWrite).get());
        for (const auto& [name, members] :
             std::vector<std::pair<const wchar_t*, std::vector<OdDbObjectId>>>{
                 {L"Pair", {line, partner}}, {L"Elsewhere", {other}}})
        {
            OdDbGroupPtr group = OdDbGroup::createObject();
            // The group joins the dictionary first, so that it belongs to the drawing before
            // members are added to it.
            groups->setAt(OdString(name), group.get());
            for (const OdDbObjectId& member : members)
                group->append(member);
        }
    }
    document->GetTqMainSelectionSet()->Append(line, false);
    HoldLeft();
    ASSERT_EQ(tracker.drags.size(), 1u);

    // The copy is opened through host services of its own. They are declared before the database,
    // and so they outlive it.
    OdSmartPtr<OdDbHostAppServices> reader =
        OdRxObjectImpl<OdDbHostAppServices>::createObject();
    OdDbDatabasePtr copy =
        reader->readFile(OdString(CTqString(tracker.drags[0].urls.value(0).toLocalFile())));
    ASSERT_FALSE(copy.isNull());
    // The false asks for the dictionary without making one, so a copy that came without groups
    // would fail on the null check.
    OdDbDictionaryPtr groups =
        OdDbDictionary::cast(copy->getGroupDictionaryId(false).openObject().get());
    ASSERT_FALSE(groups.isNull());
    OdDbGroupPtr pair = OdDbGroup::cast(groups->getAt(OdString(L"Pair"), OdDb::kForRead).get());
    ASSERT_FALSE(pair.isNull()) << "the group of the dragged line comes along";
    const OdDbObjectIdArray members = pair->allEntityIds();
    ASSERT_EQ(members.size(), 1u) << "with the dragged copy only";
    // Starting from a null id gives the first entity of the drawing, which in this copy is the
    // dragged line.
    EXPECT_EQ(members[0], oddbEntNext(OdDbObjectId(), copy.get()));
    EXPECT_FALSE(groups->has(OdString(L"Elsewhere")));

    // The listener was there for the copy only: later copies join no group.
    OdDbObjectIdArray ids;
    ids.append(line);
    OdDbDatabasePtr later = database->wblock(ids, OdGePoint3d());
    // Here the dictionary is asked for without the false, so a drawing without one gets it made
    // and the lookup has something to work on.
    EXPECT_FALSE(OdDbDictionary::cast(later->getGroupDictionaryId().openObject().get())
                     ->has(OdString(L"Pair")));
}

TEST_F(DragTest, NoDragWithoutObjectsUnderBlockAOrWhilePreparing)
{
    HoldLeft();
    EXPECT_TRUE(tracker.drags.empty()) << "empty main selection";

    document->GetTqMainSelectionSet()->Append(line, false);
    IO()->GetHitTestInfoImpl().SetBlocks(true, false, false);
    HoldLeft();
    EXPECT_TRUE(tracker.drags.empty()) << "block A";
    // Cleared so that the single drag counted below cannot be put down to the block.
    IO()->GetHitTestInfoImpl().SetBlocks(false, false, false);

    tracker.prepareAgainWhileDragging = true;
    HoldLeft();
    // The one drag is the outer one. With no guard, the drag and its preparation would keep
    // calling each other without end.
    EXPECT_EQ(tracker.drags.size(), 1u) << "a second preparation while one runs does nothing";
}

TEST_F(DragTest, AFolderThatTakesNoFileStopsTheDrag)
{
    document->GetTqMainSelectionSet()->Append(line, false);
    // This subfolder was not created, so no temporary file can be made in it.
    tracker.tempFolder = folder.path() + QStringLiteral("/missing/");
    services.written.clear();
    HoldLeft();
    EXPECT_TRUE(tracker.drags.empty());
    EXPECT_TRUE(WroteMessage("Unable to create temporary file."));
}

TEST_F(DragTest, ThePreviewFollowsTheCursorOverTheSourceDrawingOnly)
{
    view->SetView({0, 0, 1}, {0, 0, 0}, OdGeVector3d::kYAxis, 200, 200);
    document->GetTqMainSelectionSet()->Append(line, false);
    // With (0,0,0) as the base, the preview is moved by exactly the cursor's position.
    tracker.PrepareForDropGeom(OdGePoint3d(0, 0, 0));
    ASSERT_EQ(tracker.GetDraggedIds().size(), 1u);

    const auto paint = [&](bool dragging)
    {
        CTqHitTestInfoImpl& hit = IO()->GetHitTestInfoImpl();
        hit.SetDragDropData(dragging);
        hit.SetCursor(OdGePoint3d(20, 30, 0));
        const QRect rect = view->GetScreenRect();
        QImage image(rect.size(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels. With a black ground, a pixel of another colour must
        // come from the tracker.
        image.fill(Qt::black);
        QPainter painter(&image);
        CTqTrackerContext context(view, &painter, IO(), IO()->GetRubberLinePoint());
        // Draws the tracker's preview and nothing else of the view, so the original line cannot
        // leave ink in the picture.
        tracker.DrawDDTracker(&context, &hit);
        // Ended by hand, because the image is returned while the painter is still in scope and
        // must not be in use by then.
        painter.end();
        return image;
    };
    // The line from (0,0) to (10,0), moved by (20, 30): its middle at (25, 30).
    const auto inkAt = [&](const QImage& image, const OdGePoint3d& world)
    {
        const OdGePoint2d p = view->WorldToScreen(world);
        // Searches five by three pixels around the point, since rounding can put a thin line a
        // pixel beside it. The rectangle test keeps pixelColor inside the image.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
            {
                const QPoint q(int(p.x) + dx, int(p.y) + dy);
                if (image.rect().contains(q) && image.pixelColor(q) != QColor(Qt::black))
                    return true;
            }
        return false;
    };
    const QImage dragging = paint(true);
    // Ink at one of two places on the moved line is enough, so a gap in the drawn line at the
    // other does no harm.
    EXPECT_TRUE(inkAt(dragging, {21, 30, 0}) || inkAt(dragging, {25, 30, 0}));
    EXPECT_FALSE(inkAt(dragging, {5, 0, 0})) << "not at the original place";
    // The line is still held as dragged here. Without drag data over the view, nothing of it is
    // drawn.
    EXPECT_FALSE(inkAt(paint(false), {25, 30, 0})) << "no drag over the view";
    // The hit information belongs to the document's input, so the mark set by the test is taken
    // off again.
    IO()->GetHitTestInfoImpl().SetDragDropData(false);
}

TEST_F(MainTrackerTest, AHeldButtonGivesOneTickOfTheContinuousTimer)
{
    TickCounter counter;
    CTqTracker* previous = IO()->GetDefaultTracker();
    IO()->SetDefaultTracker(&counter);

    Mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_TRUE(IO()->IsContinuousEventTimerActive());
    // Waits three times the delay although one tick is expected, so that a timer that went on
    // repeating would be caught.
    RunEventsFor(CTqInputPointManagerImpl::kContinuousEventDelay * 3);
    EXPECT_EQ(counter.leftTicks, 1) << "one tick per held click";
    EXPECT_FALSE(IO()->IsContinuousEventTimerActive());
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton);

    // A quick click gives none.
    Mouse(QEvent::MouseButtonPress, Qt::RightButton);
    // The release comes before the delay is over and stops the timer, and the wait after it shows
    // that no late tick arrives.
    Mouse(QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_FALSE(IO()->IsContinuousEventTimerActive());
    RunEventsFor(CTqInputPointManagerImpl::kContinuousEventDelay * 2);
    EXPECT_EQ(counter.rightTicks, 0);
    // The counter is a local object, so the input must not keep it as its default tracker.
    IO()->SetDefaultTracker(previous);

    // A Shift+right press runs its action and stops the timer: no held click follows.
    services.host.setSHORTCUTMENU(16);
    // The press through Mouse has already started the timer by the time DoAction runs; it is the
    // Shift action that stops it.
    tracker.DoAction(Mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::ShiftModifier));
    EXPECT_FALSE(IO()->IsContinuousEventTimerActive());
    Mouse(QEvent::MouseButtonRelease, Qt::RightButton);
}

namespace
{

// A tracker that answers every key itself, as a raw key read does.
class KeyTaker : public CTqTracker
{
public:
    CTqString GetName() const override { return CTqString(L"KeyTaker"); }
    void Update(CTqTrackerContext*, CTqHitTestInfo* hit) override
    {
        // The mark set here is what keeps an Escape from being sent on as a cancel while this
        // tracker is in use.
        if (hit != nullptr && hit->IsKeyboardInput())
            hit->TakeKeyboardInput();
    }
};

// Escape pressed in the view while a prompt waits cancels as the command line's Escape
// does: one cancel to the document. A key a tracker answered itself is no cancel, and
// other keys send nothing.
TEST_F(MainTrackerTest, EscapeInTheViewWhileAPromptWaitsSendsOneCancel)
{
    IO()->SetDefaultTracker(&tracker);
    QWidget* widget = document->GetOverallWindow();
    ASSERT_NE(widget, nullptr);
    KeyTaker taker;
    const struct
    {
        Qt::Key key;
        bool taken;
        // The recorded chains of the whole wait: "-5002" is one cancel token, and an empty list
        // means that nothing was sent.
        QStringList sent;
    } cases[] = {
        {Qt::Key_Escape, false, {"-5002"}},
        {Qt::Key_Escape, true, {}},
        {Qt::Key_Space, false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.key << " taken " << c.taken);
        tracker.sent.clear();
        Later(
            [&]
            {
                // Put off a second time from inside the first call, so the key arrives a step
                // later, when GetPoint is already waiting.
                Later(
                    [&]
                    {
                        QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier);
                        QCoreApplication::sendEvent(widget, &key);
                        // The recorder takes the cancel without passing it on, so the prompt is
                        // still open and this click answers it. That is why even the Escape row
                        // ends with 5100.
                        Click(widget, QEvent::MouseButtonPress, 10, 20);
                    });
            });
        std::vector<CTqTracker*> extras{&taker};
        OdGePoint3d result;
        EXPECT_EQ(IO()->GetPoint(CTqString(L"Next"), nullptr, nullptr, &result, nullptr,
                                 CTqString(), false, c.taken ? &extras : nullptr),
                  5100);
        // All chains are joined into one list, so a second cancel would make it longer and fail
        // the comparison.
        QStringList sent;
        for (const auto& record : tracker.sent)
            sent << record.chain;
        EXPECT_EQ(sent, c.sent);
        if (!tracker.sent.empty())
            EXPECT_EQ(tracker.sent[0].document, document.get());
    }
    IO()->SetDefaultTracker(nullptr);
}

TEST_F(MainTrackerTest, WhileAPromptWaitsOnlyTheRightButtonReachesTheDefaultTracker)
{
    IO()->SetDefaultTracker(&tracker);
    services.host.setSHORTCUTMENU(0);
    // While the point is asked for, a left press picks nothing and a right click asks
    // for the prompt's context menu, which shows none: the plain button-2 action.
    parser->steps.push_back(
        [this]
        {
            Mouse(QEvent::MouseButtonPress, Qt::LeftButton);
            Mouse(QEvent::MouseButtonRelease, Qt::LeftButton);
            Mouse(QEvent::MouseButtonPress, Qt::RightButton);
            Mouse(QEvent::MouseButtonRelease, Qt::RightButton);
            // The step runs while the prompt waits, and the point it returns is the answer that
            // ends the request after the four mouse events.
            return Point(1, 2);
        });
    parser->SetBuffer(Text(L"x"));
    OdGePoint3d result;
    EXPECT_EQ(IO()->GetPoint(CTqString(L"Next"), nullptr, nullptr, &result), 5100);
    EXPECT_TRUE(tracker.sent.empty());
    EXPECT_EQ(tracker.clicks, QStringList{"2/0"});
    // The tracker belongs to the fixture, so the input gives it up before the fixture goes.
    IO()->SetDefaultTracker(nullptr);
}

} // namespace
