// The custom events, the application event filter and the nested input loops.

#include "ApplicationTestSupport.h"

#include "app/TqApplication.h"
#include "app/TqCustomEvent.h"
#include "app/TqEventFilter.h"
#include "app/TqModalEventLoop.h"

#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace
{

class EventFilterTest : public ApplicationFixture
{
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        m_services.documents.documents = {testDocument(0), testDocument(1)};
        m_services.documents.active = testDocument(0);
    }

    CTqEventFilter& filter() { return GetApp()->GetTqEventFilter(); }

    // Calls the filter directly, with no event loop between. The result is the filter's verdict:
    // true means consumed, false means the receiver would still get the event.
    bool filterCustom(int type, CTqDocument* document)
    {
        CTqCustomEvent event(type, document);
        return filter().eventFilter(&m_receiver, &event);
    }

    QObject m_receiver;
};

TEST_F(EventFilterTest, InputPendingWithoutLoopIsNotConsumed)
{
    // With no loop registered the event is passed on, but its document's tracker is still told,
    // under the event's own number 1264.
    EXPECT_FALSE(filterCustom(CTqCustomEvent::kInputPending, testDocument(1)));
    ASSERT_EQ(m_bridge.trackerEvents.size(), 1u);
    EXPECT_EQ(m_bridge.trackerEvents[0].first, testDocument(1));
    EXPECT_EQ(m_bridge.trackerEvents[0].second, 1264);
    EXPECT_TRUE(m_bridge.tokensTaken.empty());
}

TEST_F(EventFilterTest, InputPendingGoesToTheInnermostLoopOfItsDocument)
{
    CTqModalEventLoop outerOfFirst(testDocument(0));
    CTqModalEventLoop second(testDocument(1));
    // Registered last, so it is the innermost loop for the first document although an older one
    // waits for the same document.
    CTqModalEventLoop innerOfFirst(testDocument(0));
    ASSERT_EQ(filter().GetLoops().size(), 3);

    // The newest loop waits for the first document; the second document's event
    // must still reach the second document's loop.
    EXPECT_TRUE(filterCustom(CTqCustomEvent::kInputPending, testDocument(1)));
    EXPECT_TRUE(filterCustom(CTqCustomEvent::kInputPending, testDocument(0)));
    // One token per event: two loops wait for the first document, yet it appears only once.
    EXPECT_EQ(m_bridge.tokensTaken, (std::vector<CTqDocument*>{testDocument(1), testDocument(0)}));
}

TEST_F(EventFilterTest, InputPendingForDocumentWithoutLoopIsConsumed)
{
    CTqModalEventLoop loop(testDocument(0));
    // Compare the case with no loop at all: once any loop is registered, input for a document
    // nobody waits for is swallowed and no token is taken.
    EXPECT_TRUE(filterCustom(CTqCustomEvent::kInputPending, testDocument(1)));
    EXPECT_TRUE(m_bridge.tokensTaken.empty());
}

TEST_F(EventFilterTest, LoopsLeaveTheListWhenDestroyed)
{
    {
        CTqModalEventLoop first(testDocument(0));
        auto second = std::make_unique<CTqModalEventLoop>(testDocument(1));
        // Destroying the newer loop must remove that entry alone and leave the older one in the
        // list.
        second.reset();
        ASSERT_EQ(filter().GetLoops().size(), 1);
        EXPECT_EQ(filter().GetLoops().front(), &first);
    }
    EXPECT_TRUE(filter().GetLoops().isEmpty());
}

TEST_F(EventFilterTest, LoopEndsWhenTheTokenGaveAResult)
{
    // The other tests call the filter by hand; here the event goes through sendEvent, so the
    // filter must be installed to see it.
    GetApp()->installEventFilter(&filter());
    m_bridge.tokenGivesResult = true;
    CTqModalEventLoop loop(testDocument(1));
    QWidget mainWindow;
    // A zero timer fires only once exec is running, so the event finds an active loop to end.
    QTimer::singleShot(0,
                       [&]
                       {
                           CTqCustomEvent event(CTqCustomEvent::kInputPending, testDocument(1));
                           QCoreApplication::sendEvent(&mainWindow, &event);
                       });
    // A loop that missed the event would never return; the guard ends it.
    QTimer::singleShot(5000, &loop, [&] { loop.exit(1); });
    // The guard exits with 1, so 0 shows that the token's result ended the loop.
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_EQ(m_bridge.tokensTaken, std::vector<CTqDocument*>{testDocument(1)});
}

TEST_F(EventFilterTest, ExitSendsCancelCancelExitToTheActiveDocument)
{
    // The event carries the second document; the command goes to the active one.
    EXPECT_TRUE(filterCustom(CTqCustomEvent::kExit, testDocument(1)));
    ASSERT_EQ(m_bridge.sent.size(), 1u);
    EXPECT_TRUE(m_bridge.sent[0].commandParser);
    EXPECT_EQ(m_bridge.sent[0].document, testDocument(0));
    // EXIT is sent with this flag set, whereas posted expressions are sent without it.
    EXPECT_TRUE(m_bridge.sent[0].hiddenCommandsNotAllowed);
    EXPECT_EQ(m_bridge.sent[0].chain, "-5002 -5002 5005:_EXIT");
}

TEST_F(EventFilterTest, ExitWithEveryDrawingClosedEndsTheProgramAtOnce)
{
    // Both have to be emptied: a missing active document alone does not end the program, as the
    // next test shows.
    m_services.documents.documents.clear();
    m_services.documents.active = nullptr;
    EXPECT_TRUE(filterCustom(CTqCustomEvent::kExit, nullptr));
    EXPECT_TRUE(m_bridge.sent.empty()) << "no command line to send EXIT to";
    EXPECT_EQ(m_services.exits, std::vector<int>{0});
}

TEST_F(EventFilterTest, ExitWithADrawingOpenButNoneActiveStillAsksThroughEXIT)
{
    // The list still holds two documents, and that is what keeps the filter from exiting directly.
    m_services.documents.active = nullptr;
    EXPECT_TRUE(filterCustom(CTqCustomEvent::kExit, nullptr));
    EXPECT_TRUE(m_services.exits.empty()) << "open drawings are offered for saving first";
}

TEST_F(EventFilterTest, PostedExpressionsRunOneAtATimeInOrder)
{
    QEvent run(QEvent::Type(CTqCustomEvent::kRunPostedExpression));
    EXPECT_TRUE(filter().eventFilter(&m_receiver, &run));
    EXPECT_TRUE(m_bridge.sent.empty()) << "nothing posted, nothing sent";

    // True tells the caller that the queue was empty and an event is needed; the second call
    // returns false because one is already due.
    EXPECT_TRUE(GetApp()->AddPostedExpr(OdResBuf::newRb(5005, OdString(L"_LINE"))));
    EXPECT_FALSE(GetApp()->AddPostedExpr(OdResBuf::newRb(5005, OdString(L"_CIRCLE"))));
    // Each event takes just one expression, the oldest, so two expressions need two runs.
    EXPECT_TRUE(filter().eventFilter(&m_receiver, &run));
    EXPECT_TRUE(filter().eventFilter(&m_receiver, &run));
    ASSERT_EQ(m_bridge.sent.size(), 2u);
    EXPECT_EQ(m_bridge.sent[0].chain, "5005:_LINE");
    EXPECT_EQ(m_bridge.sent[1].chain, "5005:_CIRCLE");
    EXPECT_FALSE(m_bridge.sent[0].hiddenCommandsNotAllowed);
    EXPECT_EQ(m_bridge.sent[0].document, testDocument(0));
    EXPECT_TRUE(GetApp()->GetPostedExpr().isNull());
}

TEST_F(EventFilterTest, TrackerEventsReachOnlyOpenValidDocuments)
{
    struct Case
    {
        int type;
        CTqDocument* document;
        bool reaches;
    };
    // The second document stays in the open list but is marked invalid, so being listed is not
    // enough to be reached.
    m_bridge.invalid = {testDocument(1)};
    const Case cases[] = {
        {1257, testDocument(0), true},  {1260, testDocument(0), true},
        {1263, testDocument(0), true},  {1265, testDocument(0), true},
        {1266, testDocument(0), true},  {1270, testDocument(0), true},
        {1257, testDocument(1), false}, // being taken down
        {1257, testDocument(5), false}, // no longer open
        {1257, nullptr, false},
    };
    for (const Case& c : cases)
    {
        m_bridge.trackerEvents.clear();
        // The event is consumed in every case, even when no tracker is told.
        EXPECT_TRUE(filterCustom(c.type, c.document)) << c.type;
        EXPECT_EQ(m_bridge.trackerEvents.size(), c.reaches ? 1u : 0u) << c.type;
    }
}

TEST_F(EventFilterTest, PlainEventsOfTheRangeCarryNoDocument)
{
    CTqModalEventLoop loop(testDocument(0));
    // A plain 1264 goes to the active document's loop; its number alone must not
    // make the filter read a document out of it.
    QEvent plain(QEvent::Type(CTqCustomEvent::kInputPending));
    // The number matches kInputPending but the object is a bare QEvent, so the filter has to check
    // the event's class before reading a document from it. The active document's loop takes the
    // token and no tracker is told.
    EXPECT_TRUE(filter().eventFilter(&m_receiver, &plain));
    EXPECT_TRUE(m_bridge.trackerEvents.empty());
    EXPECT_EQ(m_bridge.tokensTaken, std::vector<CTqDocument*>{testDocument(0)});
}

TEST_F(EventFilterTest, OrdinaryEventsPassWithoutLoops)
{
    QEvent show(QEvent::Show);
    EXPECT_FALSE(filter().eventFilter(&m_receiver, &show));
    CTqModalEventLoop loop(testDocument(0));
    EXPECT_FALSE(filter().eventFilter(&m_receiver, &show)) << "the loop passes it on";
}

TEST_F(EventFilterTest, MousePressWithOpenPopupIsNotReplayed)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    // popup returns at once, unlike exec, so the menu is still open when the press is filtered.
    menu.popup(QPoint(10, 10));
    ASSERT_EQ(QApplication::activePopupWidget(), &menu);
    EXPECT_FALSE(menu.testAttribute(Qt::WA_NoMouseReplay));

    QWidget below;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    filter().eventFilter(&below, &press);
    // Qt can replay the press that closes a popup to the widget beneath it; this attribute on the
    // popup prevents that, so one click does not both close the menu and act below.
    EXPECT_TRUE(menu.testAttribute(Qt::WA_NoMouseReplay));
    menu.close();
}

TEST(CustomEvent, CarriesDocumentAndPayloadWithoutOwningIt)
{
    auto* payload = new QString(QStringLiteral("/d/a.dwg"));
    {
        CTqCustomEvent event(1278, testDocument(2), payload);
        EXPECT_EQ(int(event.type()), 1278);
        EXPECT_EQ(event.GetDocument(), testDocument(2));
        EXPECT_EQ(event.GetPayload(), payload);
    }
    // The event is already destroyed here. Had it owned the payload, this read would touch freed
    // memory and the delete below would free it twice.
    EXPECT_EQ(*payload, QStringLiteral("/d/a.dwg")) << "the handler frees it, not the event";
    delete payload;
}

} // namespace
