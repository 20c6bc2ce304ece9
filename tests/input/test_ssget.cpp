// The selection prompt: Enter and cancel, the direct modes, picks with PICKADD,
// Shift, PICKAUTO and PICKDRAG, windows, polygons and fences, the selection keywords
// (Undo, Previous, EGroup, Single, Remove) and answers handed in as lists.

#include "SelectionTestSupport.h"

#include "input/TqMainSelectionSet.h"
#include "input/TqUserIORecorder.h"

#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>
#include <TqRenderBase/CTqView.h>

#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbGroup.h>
#include <OdDb/OdDbLayerTableRecord.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>

#include <functional>
#include <set>
#include <string>

using namespace inputtest;

namespace
{
using Ids = std::set<OdDbStub*>;

class SSGet : public SelectionTest
{
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        set = OdSmartPtr<CTqSelectionSetImplPrivate>(
            new CTqSelectionSetImplPrivate(document.get(), false, true), kOdRxObjAttach);
        a = Line({0, 0, 0}, {10, 0, 0});
        b = Line({0, 20, 0}, {10, 20, 0});
        c = Line({0, 40, 0}, {10, 40, 0});
        services.host.setPICKBOX(3);
        services.host.setPICKADD(2);
        services.host.setPICKAUTO(1);
        services.host.setPICKDRAG(0);
        services.host.setPICKFIRST(false);
        services.host.setZVMULTISEL(0);
    }
    void TearDown() override
    {
        Shift(false);
        set.release();
        SelectionTest::TearDown();
    }

    int Select(int mode = CTqUserIO::kSelectInteractive, OdArray<OdGePoint3d>* points = nullptr,
               bool single = false, std::vector<CTqTracker*>* trackers = nullptr)
    {
        return IO()->DoSSGet(CTqUserIO::_SelectMode(mode), set.get(), 520703, CTqString(L""),
                             CTqString(L""), nullptr, points, single, 0, trackers);
    }
    // A step runs when its answer is asked for and gives that answer.
    void Then(std::function<OdResBufPtr()> step)
    {
        parser->Queue(std::move(step));
    }
    // Notes the members when the next answer is asked for, then gives it.
    void Record(const OdResBufPtr& answer)
    {
        Then(
            [this, answer]
            {
                seen.push_back(Members());
                return answer;
            });
    }
    Ids Members() const
    {
        Ids ids;
        for (const OdDbObjectId& id : set->GetIdArray())
            ids.insert(static_cast<OdDbStub*>(id));
        return ids;
    }
    Ids Of(std::initializer_list<OdDbObjectId> ids) const
    {
        Ids result;
        for (const OdDbObjectId& id : ids)
            result.insert(static_cast<OdDbStub*>(id));
        return result;
    }
    // Shift as the keyboard and the hit-test information report it.
    void Shift(bool held)
    {
        QKeyEvent key(held ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Shift,
                      held ? Qt::NoModifier : Qt::ShiftModifier);
        QObject receiver;
        QCoreApplication::sendEvent(&receiver, &key);
        IO()->GetHitTestInfoImpl().SetShiftPressed(held);
    }
    int Count(const char* message) const { return Written().count(QString::fromUtf8(message)); }
    // A 400 x 400 pixel view of the drawing from (-25, -15) to (35, 45): 20 pixels
    // for 3 units.
    CTqView* ShowArea()
    {
        // The hidden window lays itself out at its first paint: done first, so that its
        // layout cannot resize the view after the clicks have been placed.
        document->GetOverallWindow()->grab();
        document->GetOverallWindow()->resize(400, 400);
        document->GetTqDisplayDevice()->SizeViews(400, 400, false);
        CTqView* view = document->GetActiveTqView();
        view->SetView({5, 15, 1}, {5, 15, 0}, OdGeVector3d::kYAxis, 60, 60);
        return view;
    }
    OdDbObjectId Group(const wchar_t* name, std::initializer_list<OdDbObjectId> members)
    {
        OdDbDictionaryPtr groups = OdDbDictionary::cast(
            database->getGroupDictionaryId().openObject(OdDb::kForWrite).get());
        OdDbGroupPtr group = OdDbGroup::createObject();
        const OdDbObjectId id = groups->setAt(OdString(name), group.get());
        for (const OdDbObjectId& member : members)
            group->append(member);
        return id;
    }

    static OdResBufPtr Enter() { return Text(L""); }
    static OdResBufPtr Cancel() { return Code(-5002); }

    OdSmartPtr<CTqSelectionSetImplPrivate> set;
    OdDbObjectId a, b, c;
    std::vector<Ids> seen;
};

TEST_F(SSGet, EnterEndsWithNoneOrDoneAndCancelEmptiesTheSet)
{
    const struct
    {
        std::vector<OdResBufPtr> answers;
        bool prefilled;
        int result;
        std::vector<OdDbObjectId> members;
    } cases[] = {
        {{Enter()}, false, 5000, {}},
        {{Point(5, 0), Enter()}, false, 5100, {a}},
        {{Point(5, 0), Point(5, 20), Enter()}, false, 5100, {a, b}},
        {{Enter()}, true, 5100, {c}},
        {{Point(5, 0), Cancel()}, true, -5002, {}},
    };
    for (const auto& entry : cases)
    {
        set->Clear();
        if (entry.prefilled)
            set->Append(c, false);
        set->SetRemoveFlags(7);
        for (const OdResBufPtr& answer : entry.answers)
            Answer({answer});
        EXPECT_EQ(Select(), entry.result);
        Ids expected;
        for (const OdDbObjectId& id : entry.members)
            expected.insert(static_cast<OdDbStub*>(id));
        EXPECT_EQ(Members(), expected) << entry.result;
        EXPECT_EQ(set->GetRemoveFlags(), 7) << "the set's own remove flags come back";
        EXPECT_EQ(IO()->GetInputContextCount(), 1);
        EXPECT_TRUE(parser->steps.empty());
        // The Shift tracker is taken off; the drawing's last-point tracker stays.
        EXPECT_EQ(IO()->GetTrackers(),
                  std::vector<CTqTracker*>{document->GetLastPointTracker()});
    }
}

TEST_F(SSGet, PickFirstObjectsAreTakenAtOnceAndTheMainSetEmptied)
{
    CTqSelectionSetImpl* main = document->GetTqMainSelectionSet();
    ASSERT_NE(main, nullptr);
    services.host.setPICKFIRST(true);
    main->Append(b, false);
    Answer({Cancel()}); // taken only if the prompt waited
    EXPECT_EQ(Select(), 5100);
    EXPECT_EQ(Members(), Of({b}));
    EXPECT_TRUE(main->IsEmpty());
    EXPECT_EQ(parser->steps.size(), 1u) << "no answer was asked for";
    parser->steps.clear();
    parser->ClearBuffer();

    // Without PICKFIRST the main set is emptied and the prompt asks.
    set->Clear();
    services.host.setPICKFIRST(false);
    main->Append(b, false);
    Answer({Enter()});
    EXPECT_EQ(Select(), 5000);
    EXPECT_TRUE(main->IsEmpty());
    EXPECT_TRUE(Members().empty());
}

// A command that changes objects takes from the pick-first set only what it may
// change: objects on a locked layer are left out and counted.
TEST_F(SSGet, PickFirstObjectsOnALockedLayerAreLeftOutOfAChangingSelection)
{
    OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::createObject();
    layer->setName(L"LOCKED");
    layer->setIsLocked(true);
    OdDbObjectPtr table = database->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId locked = static_cast<OdDbSymbolTable*>(table.get())->add(layer.get());
    table = OdDbObjectPtr();
    OdDbEntity::cast(b.safeOpenObject(OdDb::kForWrite).get())->setLayer(locked);
    CTqSelectionSetImpl* main = document->GetTqMainSelectionSet();
    ASSERT_NE(main, nullptr);
    services.host.setPICKFIRST(true);
    main->Append(b, false);
    main->Append(c, false);
    EXPECT_EQ(IO()->DoSSGet(CTqUserIO::kSelectInteractive, set.get(), 520703, CTqString(L""),
                            CTqString(L""), nullptr, nullptr, false, 1, nullptr),
              5100);
    EXPECT_EQ(Members(), Of({c}));
    EXPECT_EQ(Count("\n2 found, 1 total\n1 was on a locked layer."), 1) << Written().toStdString();
}

// A set or an entity name given at the prompt of a command that changes objects (as a
// program does) leaves out what is on a locked layer and says so, as a pick does.
TEST_F(SSGet, GivenSetsAndNamesLeaveOutObjectsOnALockedLayerOfAChangingSelection)
{
    OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::createObject();
    layer->setName(L"LOCKED");
    layer->setIsLocked(true);
    OdDbObjectPtr table = database->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId locked = static_cast<OdDbSymbolTable*>(table.get())->add(layer.get());
    table = OdDbObjectPtr();
    OdDbEntity::cast(b.safeOpenObject(OdDb::kForWrite).get())->setLayer(locked);
    OdSmartPtr<CTqSelectionSetImplPrivate> given(
        new CTqSelectionSetImplPrivate(document.get(), false, false), kOdRxObjAttach);
    given->Append(b, false);
    given->Append(c, false);
    const auto asSet = [&]
    {
        OdResBufPtr answer = OdResBuf::newRb(5007);
        answer->setRxObject(given.get());
        return answer;
    };
    const auto asName = [&]
    {
        OdResBufPtr answer = OdResBuf::newRb(5006);
        answer->setObjectId(b);
        return answer;
    };
    const struct
    {
        const char* what;
        std::function<OdResBufPtr()> answer;
        int removeFlags;
        Ids kept;
        const char* said;
    } rows[] = {
        {"a set, changing", asSet, 1, Of({c}), "\n2 found, 1 total\n1 was on a locked layer."},
        {"a name, changing", asName, 1, Ids{}, "\n1 found, 0 total\n1 was on a locked layer."},
        {"a set, not changing", asSet, 0, Of({b, c}), "\n2 found, 2 total"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        set->Clear();
        services.written.clear();
        Answer({row.answer(), Enter()});
        IO()->DoSSGet(CTqUserIO::kSelectInteractive, set.get(), 520703, CTqString(L""),
                      CTqString(L""), nullptr, nullptr, false, row.removeFlags, nullptr);
        EXPECT_EQ(Members(), row.kept);
        EXPECT_EQ(Count(row.said), 1) << Written().toStdString();
    }
}

TEST_F(SSGet, UndoStepsBackThroughThePicksUntilNothingIsLeft)
{
    Answer({Point(5, 0), Point(5, 20), Text(L"U")});
    Record(Text(L"U"));
    Record(Text(L"U"));
    Record(Enter());
    EXPECT_EQ(Select(), 5000);
    EXPECT_EQ(seen, (std::vector<Ids>{Of({a}), Ids(), Ids()}));
    EXPECT_EQ(Count("\nAll selections have been undone."), 1);
    // Each step back tells the total it leaves.
    EXPECT_EQ(Count("\n1 total"), 1) << Written().toStdString();
    EXPECT_EQ(Count("\n0 total"), 1) << Written().toStdString();
}

// A number is no selection: it is refused as a word that is no option is, and picks
// nothing where a distance along the rubber line would have put a point.
TEST_F(SSGet, ANumberIsAnInvalidSelection)
{
    for (const OdResBufPtr& number : {Text(L"3"), Text(L"0"), Text(L"12.5"), Real(3)})
    {
        set->Clear();
        services.written.clear();
        Answer({number, Enter()});
        EXPECT_EQ(Select(), 5000);
        EXPECT_TRUE(Members().empty());
        EXPECT_EQ(Count("Invalid selection"), 1) << Written().toStdString();
        EXPECT_TRUE(parser->steps.empty());
    }
    // Typed coordinates are a point still.
    set->Clear();
    Answer({Text(L"5,0"), Enter()});
    EXPECT_EQ(Select(), 5100);
    EXPECT_EQ(Members(), Of({a}));
}

TEST_F(SSGet, DirectModesSelectFromTheGivenPoints)
{
    using Points = std::vector<OdGePoint3d>;
    const struct
    {
        int mode;
        Points points;
        int result;
        std::vector<OdDbObjectId> members;
    } cases[] = {
        {CTqUserIO::kSelectBox, {{-1, -1, 0}, {11, 1, 0}, {11, 30, 0}}, -5001, {}},
        {CTqUserIO::kSelectSinglePoint, {{5, 0, 0}, {5, 20, 0}}, -5001, {}},
        {CTqUserIO::kSelectSinglePoint, {{5, 0, 0}}, 5100, {a}},
        {CTqUserIO::kSelectBox, {{-1, -1, 0}, {11, 1, 0}}, 5100, {a}},
        {CTqUserIO::kSelectWindow, {{-1, -1, 0}, {11, 21, 0}}, 5100, {a, b}},
        {CTqUserIO::kSelectCrossing, {{5, -1, 0}, {6, 21, 0}}, 5100, {a, b}},
        {CTqUserIO::kSelectWindow, {{100, 100, 0}, {200, 200, 0}}, -5001, {}},
        {CTqUserIO::kSelectWindowPolygon,
         {{-1, -1, 0}, {11, -1, 0}, {11, 1, 0}, {-1, 1, 0}},
         5100,
         {a}},
        {CTqUserIO::kSelectCrossingPolygon, {{5, -1, 0}, {6, -1, 0}, {6, 21, 0}}, 5100, {a, b}},
        {CTqUserIO::kSelectFence, {{5, -5, 0}, {5, 25, 0}}, 5100, {a, b}},
        {CTqUserIO::kSelectAll, {}, 5100, {a, b, c}},
        {CTqUserIO::kSelectLast, {}, 5100, {c}},
        {CTqUserIO::kSelectNothing, {}, -5001, {}},
        {CTqUserIO::kSelectImplied, {}, -5001, {}},
        {CTqUserIO::kSelectNone, {}, -5002, {}},
        {13, {}, -5002, {}},
    };
    for (const auto& entry : cases)
    {
        set->Clear();
        OdArray<OdGePoint3d> points;
        for (const OdGePoint3d& point : entry.points)
            points.push_back(point);
        EXPECT_EQ(Select(entry.mode, &points), entry.result) << entry.mode;
        Ids expected;
        for (const OdDbObjectId& id : entry.members)
            expected.insert(static_cast<OdDbStub*>(id));
        EXPECT_EQ(Members(), expected) << entry.mode;
        EXPECT_EQ(IO()->GetInputContextCount(), 1);
    }
}

TEST_F(SSGet, OneGivenCornerAsksOnlyForTheOppositeCorner)
{
    for (int mode : {CTqUserIO::kSelectWindow, CTqUserIO::kSelectCrossing, CTqUserIO::kSelectBox})
    {
        set->Clear();
        OdArray<OdGePoint3d> points;
        points.push_back(OdGePoint3d(-1, -1, 0));
        Answer({Point(11, 1)});
        EXPECT_EQ(Select(mode, &points), 5100) << mode;
        EXPECT_EQ(Members(), Of({a})) << mode;
        EXPECT_TRUE(parser->steps.empty()) << mode;
    }
}

TEST_F(SSGet, NothingBesidesTheModeKeepsTheSet)
{
    set->Append(b, false);
    EXPECT_EQ(Select(CTqUserIO::kSelectNothing), 5100);
    EXPECT_EQ(Members(), Of({b}));
}

TEST_F(SSGet, PickAddZeroReplacesAndShiftTogglesThePick)
{
    services.host.setPICKADD(0);
    Answer({Point(5, 0)});
    Record(Point(5, 20));
    Then(
        [this]
        {
            seen.push_back(Members());
            Shift(true);
            return Point(5, 0);
        });
    Record(Point(5, 20));
    Then(
        [this]
        {
            seen.push_back(Members());
            Shift(false);
            return Enter();
        });
    EXPECT_EQ(Select(), 5100);
    EXPECT_EQ(seen, (std::vector<Ids>{Of({a}), Of({b}), Of({a, b}), Of({a})}));
}

// With PICKADD 0 every way of selecting replaces what was selected before, as a pick
// does; with Shift held it adds to it.
TEST_F(SSGet, PickAddZeroMakesEveryWayOfSelectingReplaceTheSet)
{
    services.host.setPICKADD(0);
    Group(L"Solo", {c});
    const struct
    {
        const char* way;
        std::vector<OdResBufPtr> answers;
        Ids selected;
        bool shift;
    } cases[] = {
        {"window", {Text(L"W"), Point(-1, -1), Point(11, 1)}, Of({a}), false},
        {"crossing", {Text(L"C"), Point(5, -1), Point(6, 1)}, Of({a}), false},
        {"box", {Text(L"BOX"), Point(-1, -1), Point(11, 1)}, Of({a}), false},
        {"implied window", {Point(-1, -1), Point(11, 1)}, Of({a}), false},
        {"window polygon",
         {Text(L"WP"), Point(-1, -1), Point(11, -1), Point(11, 1), Point(-1, 1), Enter()},
         Of({a}),
         false},
        {"crossing polygon",
         {Text(L"CP"), Point(5, -1), Point(6, -1), Point(6, 1), Enter()},
         Of({a}),
         false},
        {"fence", {Text(L"F"), Point(5, -5), Point(5, 5), Enter()}, Of({a}), false},
        {"last", {Text(L"L")}, Of({c}), false},
        {"all", {Text(L"ALL")}, Of({a, b, c}), false},
        {"previous", {Text(L"P")}, Of({a}), false},
        {"group", {Text(L"EG"), Text(L"Solo")}, Of({c}), false},
        {"window with Shift", {Text(L"W"), Point(-1, -1), Point(11, 1)}, Of({a, b}), true},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.way);
        set->Clear();
        OdArray<OdDbObjectId> previous;
        previous.append(a);
        IO()->SetPreviousSelectionSet(previous);
        Answer({Point(5, 20)});
        if (entry.shift)
            Then(
                [this]
                {
                    Shift(true);
                    return Text(L"W");
                });
        for (std::size_t i = entry.shift ? 1 : 0; i < entry.answers.size(); ++i)
            Answer({entry.answers[i]});
        Then(
            [this]
            {
                Shift(false);
                return Enter();
            });
        EXPECT_EQ(Select(), 5100);
        EXPECT_EQ(Members(), entry.selected);
        EXPECT_TRUE(parser->steps.empty());
    }
}

TEST_F(SSGet, PickAutoZeroStartsNoWindowOnAMiss)
{
    services.host.setPICKAUTO(0);
    Answer({Point(-1, -1), Point(11, 1), Enter()});
    EXPECT_EQ(Select(), 5000) << "the second point is a pick of its own, not a corner";
    EXPECT_TRUE(Members().empty());

    services.host.setPICKAUTO(1);
    Answer({Point(-1, -1), Point(11, 1), Enter()});
    EXPECT_EQ(Select(), 5100);
    EXPECT_EQ(Members(), Of({a})) << "a miss opens a window to the next point";
}

// The press that gives the first corner starts the window; with PICKDRAG 1 its release
// gives the opposite corner, with PICKDRAG 0 the release is no answer and the next point
// is the corner.
TEST_F(SSGet, PickDragTakesTheOppositeCornerOnRelease)
{
    QWidget* widget = document->GetOverallWindow();
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(document->GetActiveTqView(), nullptr);
    const CTqView* view = ShowArea();
    // The clicks land where the view shows these drawing points.
    const OdGePoint2d pressAt = view->WorldToScreen(OdGePoint3d(-1, -1, 0));
    const OdGePoint2d releaseAt = view->WorldToScreen(OdGePoint3d(11, 1, 0));
    ASSERT_TRUE(view->IsInside(pressAt) && view->IsInside(releaseAt));
    const auto asked = [this](const char* text)
    { return IO()->GetActivePrompt().toQString().contains(QString::fromUtf8(text)); };
    for (int pickDrag : {0, 1})
    {
        services.host.setPICKDRAG(pickDrag);
        set->Clear();
        std::vector<std::string> answered;
        // The corner prompt takes (11, 21) when the release gave none; Enter ends.
        const auto answer = [&]
        {
            if (!asked("opposite corner"))
            {
                answered.push_back("enter");
                return Enter();
            }
            answered.push_back("corner");
            Then([] { return Enter(); });
            return Point(11, 21);
        };
        std::function<void()> release = [&]
        {
            // The release comes once the opposite corner is asked, as it would after
            // the press's answer had been taken.
            if (!asked("opposite corner"))
            {
                Later(release);
                return;
            }
            Click(widget, QEvent::MouseButtonRelease, int(releaseAt.x), int(releaseAt.y));
            parser->Deliver(answer);
        };
        Answer({Text(L"W")});
        Later(
            [&]
            {
                Click(widget, QEvent::MouseButtonPress, int(pressAt.x), int(pressAt.y));
                Later(release);
            });
        EXPECT_EQ(Select(), 5100) << pickDrag;
        // The release corner takes in only the first line, (11, 21) both.
        EXPECT_EQ(Members(), pickDrag == 1 ? Of({a}) : Of({a, b})) << pickDrag;
        EXPECT_EQ(answered, pickDrag == 1 ? std::vector<std::string>{"enter"}
                                          : std::vector<std::string>{"corner"})
            << pickDrag;
        EXPECT_TRUE(parser->steps.empty()) << pickDrag;
    }
}

// The window's frame is painted over the drawing while its opposite corner is asked.
TEST_F(SSGet, TheWindowFrameIsPaintedOnTheView)
{
    QWidget* widget = document->GetOverallWindow();
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(document->GetActiveTqView(), nullptr);
    const CTqView* view = ShowArea();
    const OdGePoint2d first = view->WorldToScreen(OdGePoint3d(-5, -5, 0));
    const OdGePoint2d cursor = view->WorldToScreen(OdGePoint3d(15, 30, 0));
    const auto ink = [](const QImage& image, double x, double y)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const QPoint p(int(x) + dx, int(y) + dy);
                if (image.rect().contains(p) && image.pixelColor(p) == QColor(Qt::white))
                    return true;
            }
        return false;
    };
    // Frame corners and edge middles; the lines of the drawing lie elsewhere.
    const std::vector<std::pair<double, double>> frame = {
        {first.x, first.y},
        {cursor.x, cursor.y},
        {first.x, cursor.y},
        {cursor.x, first.y},
        {(first.x + cursor.x) / 2, cursor.y},
        {first.x, (first.y + cursor.y) / 2},
    };
    QImage during;
    QImage after;
    Answer({Text(L"W")});
    Then(
        [&]
        {
            Later(
                [&]
                {
                    QMouseEvent move(QEvent::MouseMove, QPointF(cursor.x, cursor.y),
                                     widget->mapToGlobal(QPointF(cursor.x, cursor.y)),
                                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(widget, &move);
                    during = widget->grab().toImage();
                    Click(widget, QEvent::MouseButtonPress, int(cursor.x), int(cursor.y));
                    parser->Deliver(
                        [&]
                        {
                            after = widget->grab().toImage();
                            return Text(L"");
                        });
                });
            return Point(-5, -5);
        });
    EXPECT_EQ(Select(), 5100);
    ASSERT_FALSE(during.isNull());
    for (const auto& [x, y] : frame)
        EXPECT_TRUE(ink(during, x, y)) << x << "," << y;
    EXPECT_FALSE(ink(after, (first.x + cursor.x) / 2, cursor.y)) << "the frame left with its wait";
}

TEST_F(SSGet, PreviousWithoutAPreviousSetChangesNothing)
{
    Answer({Point(5, 0), Text(L"P")});
    Record(Text(L"U"));
    Record(Enter());
    EXPECT_EQ(Select(), 5000);
    EXPECT_EQ(seen, (std::vector<Ids>{Of({a}), Ids()}))
        << "Undo goes back past the pick: Previous pushed no step";
    EXPECT_EQ(Count("\nNo previous selection set."), 1);
}

TEST_F(SSGet, PreviousGivesTheLastSelectionThatSelectedSomething)
{
    Answer({Point(5, 20), Enter()});
    ASSERT_EQ(Select(), 5100);
    set->Clear();
    Answer({Enter()});
    ASSERT_EQ(Select(), 5000) << "an empty selection leaves the previous set alone";
    Answer({Text(L"P"), Enter()});
    EXPECT_EQ(Select(), 5100);
    EXPECT_EQ(Members(), Of({b}));
    EXPECT_EQ(Count("\nNo previous selection set."), 0);
}

TEST_F(SSGet, EGroupListsSelectsAndRefusesUnknownNames)
{
    Group(L"Pair", {a, b});
    Group(L"Solo", {c});
    Answer({Text(L"EG"), Text(L"?"), Text(L"nope"), Text(L"Pair"), Enter()});
    EXPECT_EQ(Select(), 5100);
    EXPECT_EQ(Members(), Of({a, b}));
    EXPECT_TRUE(services.written.end() !=
                std::find(services.written.begin(), services.written.end(), QStringLiteral("\nPair")));
    EXPECT_TRUE(services.written.end() !=
                std::find(services.written.begin(), services.written.end(), QStringLiteral("\nSolo")));
    EXPECT_EQ(Count("\nInvalid EGroup name."), 1);

    set->Clear();
    Answer({Text(L"EG"), Text(L"*"), Enter()});
    EXPECT_EQ(Select(), 5100);
    EXPECT_EQ(Members(), Of({a, b, c}));

    set->Clear();
    Answer({Text(L"EG"), Enter(), Enter()});
    EXPECT_EQ(Select(), 5000) << "an empty name ends the group question";
}

TEST_F(SSGet, ACancelledOppositeCornerAbandonsOnlyThatWindow)
{
    for (const wchar_t* keyword : {L"W", L"C", L"BOX"})
    {
        set->Clear();
        Answer({Text(keyword), Point(-1, -1), Cancel(), Point(5, 20), Enter()});
        EXPECT_EQ(Select(), 5100) << CTqString(keyword).ansi_str();
        EXPECT_EQ(Members(), Of({b})) << CTqString(keyword).ansi_str();
        EXPECT_TRUE(parser->steps.empty());
    }
}

TEST_F(SSGet, ACommandKeywordEndsThePromptWithItsText)
{
    IO()->Initget(0, std::vector<CTqString>{CTqString(L"_eXit")},
                  std::vector<CTqString>{CTqString(L"eXit")});
    Answer({Point(5, 0), Text(L"x")});
    EXPECT_EQ(Select(), -5005);
    EXPECT_EQ(IO()->GetUserInput(), L"_eXit");
    EXPECT_EQ(Members(), Of({a}));
}

TEST_F(SSGet, PolygonsAndFencesTakeVerticesUntilEnter)
{
    const struct
    {
        const wchar_t* keyword;
        std::vector<OdResBufPtr> vertices;
        std::vector<OdDbObjectId> members;
    } cases[] = {
        // The undone vertex would have crossed the third line.
        {L"F", {Point(5, -5), Point(5, 45), Text(L"U"), Point(5, 25)}, {a, b}},
        {L"WP", {Point(-1, -1), Point(11, -1), Point(11, 21), Point(-1, 21)}, {a, b}},
        {L"CP", {Point(5, -1), Point(6, -1), Point(6, 21)}, {a, b}},
        // Every vertex undone: the contour starts again.
        {L"CP", {Point(50, 50), Text(L"U"), Point(5, -1), Point(6, -1), Point(6, 1)}, {a}},
        {L"WP", {Point(-1, -1), Cancel()}, {}},
    };
    for (const auto& entry : cases)
    {
        set->Clear();
        Answer({Text(entry.keyword)});
        for (const OdResBufPtr& vertex : entry.vertices)
            Answer({vertex});
        if (code(entry.vertices.back()) != -5002)
            Answer({Enter()});
        Answer({Enter()});
        Ids expected;
        for (const OdDbObjectId& id : entry.members)
            expected.insert(static_cast<OdDbStub*>(id));
        EXPECT_EQ(Select(), expected.empty() ? 5000 : 5100) << CTqString(entry.keyword).ansi_str();
        EXPECT_EQ(Members(), expected) << CTqString(entry.keyword).ansi_str();
        EXPECT_TRUE(parser->steps.empty());
    }
}

TEST_F(SSGet, SingleModeEndsAfterTheFirstSelection)
{
    Answer({Point(5, 0)});
    EXPECT_EQ(Select(CTqUserIO::kSelectInteractive, nullptr, true), 5100);
    EXPECT_EQ(Members(), Of({a}));

    set->Clear();
    Answer({Text(L"SI"), Point(5, 20)});
    EXPECT_EQ(Select(), 5100);
    EXPECT_EQ(Members(), Of({b}));
    EXPECT_TRUE(parser->steps.empty());
}

TEST_F(SSGet, RemoveAndAddSwitchWhatAPickDoes)
{
    Answer({Point(5, 0), Point(5, 20), Text(L"R"), Point(5, 0), Text(L"A"), Point(5, 40),
            Enter()});
    EXPECT_EQ(Select(), 5100);
    EXPECT_EQ(Members(), Of({b, c}));
}

TEST_F(SSGet, AListOfAnEntityNameAndAPointFillsTheSetAndThePoints)
{
    OdResBufPtr list = OdResBuf::newRb(5016);
    OdResBufPtr name = OdResBuf::newRb(5006);
    name->setObjectId(b);
    OdResBufPtr point = OdResBuf::newRb(5009, OdGePoint3d(1, 2, 3));
    OdResBufPtr end = OdResBuf::newRb(5017);
    list->setNext(name.get());
    name->setNext(point.get());
    point->setNext(end.get());
    Answer({list, Enter()});
    OdArray<OdGePoint3d> points;
    EXPECT_EQ(Select(CTqUserIO::kSelectInteractive, &points), 5100);
    EXPECT_EQ(Members(), Of({b}));
    ASSERT_FALSE(points.isEmpty());
    EXPECT_EQ(points.last(), OdGePoint3d(1, 2, 3));
}

TEST_F(SSGet, CursorsAndTheShiftTrackerAreListedOnlyWhileAsking)
{
    std::vector<CTqTracker*> trackers;
    std::vector<std::string> names;
    auto note = [&]
    {
        std::string line;
        for (CTqTracker* tracker : trackers)
            line += CTqString(tracker->GetName()).ansi_str() + std::string(" ");
        for (CTqTracker* tracker : IO()->GetTrackers())
            line += CTqString(tracker->GetName()).ansi_str() + std::string(" ");
        names.push_back(line);
    };
    Then(
        [&]
        {
            note();
            return Text(L"W");
        });
    Then(
        [&]
        {
            note();
            return Point(-1, -1);
        });
    Answer({Point(11, 1), Enter()});
    EXPECT_EQ(Select(CTqUserIO::kSelectInteractive, nullptr, false, &trackers), 5100);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "CTqPickboxCursor CTqShiftTracker CTqLastPointTracker ",
                         "CTqBigCrossCursor CTqShiftTracker CTqLastPointTracker "}));
    EXPECT_TRUE(trackers.empty());
    EXPECT_EQ(IO()->GetTrackers(), std::vector<CTqTracker*>{document->GetLastPointTracker()});
}

// Object snap is off while objects are picked and windows framed, on for polygon and
// fence vertices, and the view has it back as it was however the prompt ends.
TEST_F(SSGet, SnapIsOffForPicksAndWindowsAndComesBackAfterThePrompt)
{
    bool atPick = true;
    bool atCorner = true;
    bool atVertex = false;
    auto snap = [this] { return IO()->IsOsnapCalculationEnabled(); };
    Then(
        [&]
        {
            atPick = snap();
            return Text(L"W");
        });
    Answer({Point(-1, -1)});
    Then(
        [&]
        {
            atCorner = snap();
            return Point(11, 1);
        });
    Answer({Text(L"F"), Point(5, -5)});
    Then(
        [&]
        {
            atVertex = snap();
            return Point(5, 45);
        });
    Answer({Enter(), Enter()});
    EXPECT_EQ(Select(), 5100);
    EXPECT_FALSE(atPick);
    EXPECT_FALSE(atCorner);
    EXPECT_TRUE(atVertex);
    EXPECT_TRUE(snap());

    const struct
    {
        const char* what;
        std::vector<OdResBufPtr> answers;
        bool before;
    } cases[] = {
        {"a pick then Enter", {Point(5, 0), Enter()}, true},
        {"a window's corner cancelled", {Text(L"C"), Point(-1, -1), Cancel(), Enter()}, true},
        {"the prompt cancelled", {Point(5, 0), Cancel()}, true},
        {"a fence vertex cancelled", {Text(L"F"), Point(5, -5), Cancel(), Enter()}, true},
        {"snap off before stays off",
         {Text(L"F"), Point(5, -5), Point(5, 5), Enter(), Enter()},
         false},
    };
    for (const auto& c : cases)
    {
        set->Clear();
        IO()->EnableOsnapCalculation(c.before);
        for (const OdResBufPtr& answer : c.answers)
            Answer({answer});
        Select();
        EXPECT_EQ(snap(), c.before) << c.what;
        EXPECT_TRUE(parser->steps.empty()) << c.what;
    }
    IO()->EnableOsnapCalculation(true);
}

TEST_F(SSGet, NestedSelectionRestoresTheSetsNestedSwitch)
{
    OdArray<OdGePoint3d> points;
    points.push_back(OdGePoint3d(5, 0, 0));
    EXPECT_EQ(Select(CTqUserIO::kSelectSinglePoint | CTqUserIO::kSelectNested, &points), 5100);
    EXPECT_FALSE(set->GetNestedEntSelect());
    EXPECT_EQ(Members(), Of({a}));
}

} // namespace

TEST_F(SSGet, EachStepIsReportedToARecordingWithItsMethodAndPoints)
{
    class StepRecorder : public CTqUserIORecorder
    {
    public:
        bool recording = true;
        QStringList steps;
        bool IsRecording() const override { return recording; }
        bool IsPlaying() const override { return false; }
        void SetPrimaryInteractionResult(int) override {}
        void AbortPlaying() override {}
        void OnSelection(CTqSelectionSet*, CTqUserSelection::SelectionMethod method,
                         const OdArray<OdGePoint3d>& points, OdDbObjectId) override
        {
            QStringList text{QString::number(int(method))};
            for (const OdGePoint3d& p : points)
                text << QStringLiteral("%1,%2").arg(p.x).arg(p.y);
            steps << text.join(QLatin1Char(' '));
        }
    };
    StepRecorder recorder;
    IO()->SetActionRecorder(&recorder);
    Answer({Point(5, 0), Text(L"W"), Point(-1, -1), Point(11, 21), Text(L"_ALL"), Enter()});
    EXPECT_EQ(Select(), 5100);
    EXPECT_EQ(recorder.steps.join(QLatin1Char('|')).toStdString(), "0 5,0|2 -1,-1 11,21|7");

    // Nothing is reported while no recording runs.
    recorder.recording = false;
    recorder.steps.clear();
    set->Clear();
    Answer({Point(5, 0), Enter()});
    EXPECT_EQ(Select(), 5100);
    EXPECT_TRUE(recorder.steps.isEmpty());
    IO()->SetActionRecorder(nullptr);
}
