#include "test_view_support.h"

#include <TqRenderBase/CTqInputPointManagerImpl.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>
#include <TqRenderBase/CTqSelectionSetReactor.h>
#include <TqRenderBase/CTqTemporarySet.h>

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqGeomUtils.h>

#include <OdDb/OdDbBlockBegin.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbEllipse.h>
#include <OdDb/OdDbPolyline.h>
#include <OdDb/OdDbSolid.h>
#include <OdDb/OdDbText.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbGroup.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbViewport.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdStaticRxObject.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
// The document and its command context in one object, as the program's document is.
using Document = viewtest::IdleDocument;

// Records the notifications of a set as short words.
class SelectionSetsRecorder : public CTqSelectionSetReactor
{
public:
    std::vector<std::string> events;
    void SelectionStarted(CTqSelectionSet*) override { events.push_back("started"); }
    void SelectionEnded(CTqSelectionSet*) override { events.push_back("ended"); }
    void ObjectAppended(CTqSelectionSet*, const OdDbObjectId&) override
    {
        events.push_back("appended");
    }
    void ObjectRemoved(CTqSelectionSet*, const OdDbObjectId&) override
    {
        events.push_back("removed");
    }
};

using Ids = std::set<OdDbStub*>;

Ids IdsOf(const OdArray<OdDbObjectId>& ids)
{
    Ids out;
    for (const OdDbObjectId& id : ids)
        out.insert(static_cast<OdDbStub*>(id));
    return out;
}

OdArray<OdGePoint3d> Points(std::initializer_list<OdGePoint3d> list)
{
    OdArray<OdGePoint3d> points;
    for (const OdGePoint3d& p : list)
        points.append(p);
    return points;
}

class SelectionSets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        document.drawing = OdDbDatabase::createObject();
        document.drawing->initialize();
        set = OdSmartPtr<CTqSelectionSetImplPrivate>(
            new CTqSelectionSetImplPrivate(&document, false, true), kOdRxObjAttach);
    }
    void TearDown() override
    {
        CTqSelectionSetImpl::SetFilterCallback(nullptr);
        set.release();
        document.drawing.release();
        odUninitialize();
    }

    OdDbObjectId Line(const OdGePoint3d& from, const OdGePoint3d& to,
                      OdDbObjectId owner = OdDbObjectId())
    {
        return viewtest::AddLine(document.drawing.get(), from, to, owner);
    }
    OdDbObjectId Circle(const OdGePoint3d& center, double radius)
    {
        return viewtest::AddCircle(document.drawing.get(), center, radius);
    }
    OdDbObjectId Block(const wchar_t* name) { return viewtest::AddBlock(document.drawing.get(), name); }
    OdDbObjectId Insert(const OdDbObjectId& block, const OdGePoint3d& at,
                        OdDbObjectId owner = OdDbObjectId())
    {
        return viewtest::AddInsert(document.drawing.get(), block, at, owner);
    }
    OdDbObjectId Layer(const wchar_t* name, bool frozen, bool off, bool locked)
    {
        return viewtest::AddLayer(document.drawing.get(), name, off, frozen, locked);
    }
    static void PutOnLayer(const OdDbObjectId& entity, const OdDbObjectId& layer)
    {
        viewtest::PutOnLayer(entity, layer);
    }

    OdStaticRxObject<Document> document;
    OdSmartPtr<CTqSelectionSetImplPrivate> set;
};
} // namespace

// Three entities: a horizontal line, a circle and a slanted line; each method
// against the ids it must select.
TEST_F(SelectionSets, EachMethodSelectsWhatItsGeometryHolds)
{
    const OdDbObjectId line = Line({0, 0, 0}, {10, 0, 0});
    const OdDbObjectId circle = Circle({20, 0, 0}, 2);
    const OdDbObjectId slanted = Line({0, 10, 0}, {5, 15, 0});

    struct Case
    {
        const char* what;
        std::function<void(CTqSelectionSetImpl&)> select;
        Ids expected;
    };
    const std::vector<Case> cases = {
        {"pick on the line",
         [](auto& s) {
             s.SelectByPoint({5, 0.05, 0}, 0.1, nullptr, nullptr, false);
         },
         {line}},
        {"pick in the circle's middle misses it",
         [](auto& s) {
             s.SelectByPoint({20, 0, 0}, 0.5, nullptr, nullptr, false);
         },
         {}},
        {"pick on the circle",
         [](auto& s) {
             s.SelectByPoint({20, 2.2, 0}, 0.5, nullptr, nullptr, false);
         },
         {circle}},
        {"window holding the line only",
         [](auto& s) {
             s.SelectByWindow({-1, -1, 0}, {11, 1, 0}, nullptr, nullptr);
         },
         {line}},
        {"window cutting the circle",
         [](auto& s) {
             s.SelectByWindow({-1, -1, 0}, {21, 3, 0}, nullptr, nullptr);
         },
         {line}},
        {"crossing through the line",
         [](auto& s) {
             s.SelectByCrossingWindow({5, -1, 0}, {6, 1, 0}, nullptr, nullptr);
         },
         {line}},
        {"box left to right is a window",
         [](auto& s) {
             s.SelectByBox({5, -1, 0}, {21, 3, 0}, nullptr, nullptr);
         },
         {}},
        {"box right to left is a crossing",
         [](auto& s) {
             s.SelectByBox({21, 3, 0}, {5, -1, 0}, nullptr, nullptr);
         },
         {line, circle}},
        {"window polygon around the slanted line",
         [](auto& s) {
             s.SelectByPolygon(Points({{-1, 9, 0}, {6, 9, 0}, {6, 16, 0}, {-1, 16, 0}}), nullptr,
                               nullptr);
         },
         {slanted}},
        {"crossing polygon over two",
         [](auto& s) {
             s.SelectByCrossingPolygon(Points({{4, -1, 0}, {4, 12, 0}, {1, 12, 0}}), nullptr,
                                       nullptr);
         },
         {line, slanted}},
        {"polygon of two points selects nothing",
         [](auto& s) {
             s.SelectByPolygon(Points({{-100, -100, 0}, {100, 100, 0}}), nullptr, nullptr);
         },
         {}},
        {"fence across line and circle",
         [](auto& s) {
             s.SelectByFence(Points({{8, -1, 0}, {8, 1, 0}, {19, 1, 0}}), nullptr, nullptr);
         },
         {line, circle}},
        {"fence of one point selects nothing",
         [](auto& s) {
             s.SelectByFence(Points({{5, 0, 0}}), nullptr, nullptr);
         },
         {}},
        {"all", [](auto& s) { s.SelectAll(nullptr); }, {line, circle, slanted}},
        {"last", [](auto& s) { s.SelectLast(nullptr); }, {slanted}},
    };
    for (const Case& c : cases)
    {
        set->Clear();
        c.select(*set);
        EXPECT_EQ(IdsOf(set->GetIdArray()), c.expected) << c.what;
        EXPECT_EQ(set->GetFound(), int(c.expected.size())) << c.what;
    }
}

// Crossing windows, crossing polygons and fences take what a curve's own line runs
// through (its arcs, not their chords), and a filled solid's area; a curve that only
// surrounds them is not taken.
TEST_F(SelectionSets, CrossingsJudgeTheCurveNotItsExtents)
{
    OdDbDatabase* drawing = document.drawing.get();
    const OdDbObjectId circle = Circle({0, 0, 0}, 10);
    const OdDbObjectId arc = viewtest::AddNew<OdDbArc>(drawing,
                                                       [](OdDbArc& a)
                                                       {
                                                           a.setCenter({40, 0, 0});
                                                           a.setRadius(10);
                                                           a.setStartAngle(0);
                                                           a.setEndAngle(3.141592653589793);
                                                       });
    const OdDbObjectId ellipse =
        viewtest::AddNew<OdDbEllipse>(drawing,
                                      [](OdDbEllipse& e) {
                                          e.set({80, 0, 0}, OdGeVector3d::kZAxis, {20, 0, 0}, 0.5);
                                      });
    // Bulge 1 from (0, 40) to (10, 40): a half circle through (5, 35).
    const OdDbObjectId bulged = viewtest::AddNew<OdDbPolyline>(drawing,
                                                               [](OdDbPolyline& p)
                                                               {
                                                                   p.addVertexAt(0, {0, 40}, 1.0);
                                                                   p.addVertexAt(1, {10, 40});
                                                               });
    const OdDbObjectId border = viewtest::AddNew<OdDbPolyline>(drawing,
                                                               [](OdDbPolyline& p)
                                                               {
                                                                   p.addVertexAt(0, {100, -10});
                                                                   p.addVertexAt(1, {140, -10});
                                                                   p.addVertexAt(2, {140, 10});
                                                                   p.addVertexAt(3, {100, 10});
                                                                   p.setClosed(true);
                                                               });
    const OdDbObjectId inBorder = Line({118, 0, 0}, {122, 0, 0});
    const OdDbObjectId solid = viewtest::AddNew<OdDbSolid>(drawing,
                                                           [](OdDbSolid& q)
                                                           {
                                                               q.setPointAt(0, {0, 80, 0});
                                                               q.setPointAt(1, {10, 80, 0});
                                                               q.setPointAt(2, {0, 90, 0});
                                                               q.setPointAt(3, {10, 90, 0});
                                                           });
    const OdDbObjectId text = viewtest::AddNew<OdDbText>(drawing,
                                                         [](OdDbText& t)
                                                         {
                                                             t.setPosition({0, 120, 0});
                                                             t.setHeight(10);
                                                             t.setTextString(L"WIDE TEXT");
                                                         });
    auto crossing = [](OdGePoint3d a, OdGePoint3d b) {
        return [a, b](CTqSelectionSetImpl& s) { s.SelectByCrossingWindow(a, b, nullptr, nullptr); };
    };
    auto polygon = [](OdArray<OdGePoint3d> points)
    {
        return [points](CTqSelectionSetImpl& s)
        { s.SelectByCrossingPolygon(points, nullptr, nullptr); };
    };
    auto fence = [](OdArray<OdGePoint3d> points)
    { return [points](CTqSelectionSetImpl& s) { s.SelectByFence(points, nullptr, nullptr); }; };
    struct Case
    {
        const char* what;
        std::function<void(CTqSelectionSetImpl&)> select;
        Ids expected;
    };
    const std::vector<Case> cases = {
        {"crossing inside the circle", crossing({2, 2, 0}, {-2, -2, 0}), {}},
        {"crossing over the circle's line", crossing({11, 1, 0}, {9, -1, 0}), {circle}},
        {"crossing polygon inside the circle",
         polygon(Points({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}})),
         {}},
        {"crossing polygon over the circle's line",
         polygon(Points({{9, -1, 0}, {11, -1, 0}, {11, 1, 0}})),
         {circle}},
        {"fence inside the circle", fence(Points({{-1, 0, 0}, {1, 0, 0}})), {}},
        {"fence through the circle's line", fence(Points({{5, 0, 0}, {15, 0, 0}})), {circle}},
        {"crossing between an arc and its chord", crossing({41, 3, 0}, {39, 1, 0}), {}},
        {"fence over an arc's chord only", fence(Points({{35, -1, 0}, {35, 1, 0}})), {}},
        {"fence over the arc", fence(Points({{35, 5, 0}, {35, 10, 0}})), {arc}},
        {"crossing inside the ellipse", crossing({81, 1, 0}, {79, -1, 0}), {}},
        {"crossing over the ellipse's line", crossing({101, 1, 0}, {99, -1, 0}), {ellipse, border}},
        {"fence over a bulge's chord only", fence(Points({{2, 39, 0}, {2, 41, 0}})), {}},
        {"fence over the bulge's arc", fence(Points({{5, 34, 0}, {5, 36, 0}})), {bulged}},
        {"crossing around a line inside a border", crossing({123, 1, 0}, {117, -1, 0}), {inBorder}},
        {"crossing inside a filled solid", crossing({6, 86, 0}, {4, 84, 0}), {solid}},
        {"crossing polygon inside a filled solid",
         polygon(Points({{4, 84, 0}, {6, 84, 0}, {6, 86, 0}})),
         {solid}},
        {"fence inside a filled solid", fence(Points({{4, 85, 0}, {6, 85, 0}})), {solid}},
        {"crossing inside a text's box", crossing({21, 126, 0}, {19, 124, 0}), {text}},
    };
    for (const Case& c : cases)
    {
        set->Clear();
        c.select(*set);
        EXPECT_EQ(IdsOf(set->GetIdArray()), c.expected) << c.what;
    }
}

TEST_F(SelectionSets, PickOneTakesTheNearestAndPickAllTakesEveryHit)
{
    const OdDbObjectId far = Line({0, 0.3, 0}, {10, 0.3, 0});
    const OdDbObjectId near = Line({0, 0.1, 0}, {10, 0.1, 0});
    EXPECT_TRUE(set->SelectByPoint({5, 0, 0}, 0.5, nullptr, nullptr, true));
    EXPECT_EQ(IdsOf(set->GetIdArray()), (Ids{near}));
    set->Clear();
    EXPECT_TRUE(set->SelectByPoint({5, 0, 0}, 0.5, nullptr, nullptr, false));
    EXPECT_EQ(IdsOf(set->GetIdArray()), (Ids{near, far}));
    set->Clear();
    EXPECT_FALSE(set->SelectByPoint({5, 5, 0}, 0.5, nullptr, nullptr, true));
    EXPECT_TRUE(set->IsEmpty());
}

// On a sheet, a floating viewport is picked by its frame, not by the model it shows
// inside: a double-click there goes into the viewport.
TEST_F(SelectionSets, AViewportIsPickedByItsFrame)
{
    OdDbDatabase* drawing = document.drawing.get();
    OdDbObjectId layout;
    OdDbObjectId floating;
    {
        OdDbObjectPtr block = drawing->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
        auto* paper = static_cast<OdDbBlockTableRecord*>(block.get());
        layout = paper->getLayoutId();
        OdDbViewportPtr sheet = OdDbViewport::createObject();
        paper->appendOdDbEntity(sheet.get());
        OdDbViewportPtr window = OdDbViewport::createObject();
        window->setCenterPoint({50, 50, 0});
        window->setWidth(40);
        window->setHeight(20);
        window->setOn();
        floating = paper->appendOdDbEntity(window.get());
    }
    drawing->setCurrentLayout(layout);
    const struct
    {
        const char* where;
        OdGePoint3d point;
        bool picked;
    } cases[] = {
        {"on the left edge", {30.2, 50, 0}, true},
        {"just outside the top edge", {50, 60.3, 0}, true},
        {"inside, near the bottom edge", {50, 40.4, 0}, true},
        {"inside, in the middle", {50, 50, 0}, false},
        {"inside, away from the edges", {35, 45, 0}, false},
        {"outside", {20, 50, 0}, false},
    };
    for (const auto& c : cases)
    {
        set->Clear();
        set->SelectByPoint(c.point, 0.5, nullptr, nullptr, true);
        EXPECT_EQ(IdsOf(set->GetIdArray()).count(static_cast<OdDbStub*>(floating)) == 1, c.picked)
            << c.where;
    }

    // On a layer that is off its frame is hidden and not picked, while the model it
    // shows still is, through it; on a frozen layer it shows and gives nothing. The
    // viewport looks at model point (0, 0) at one model unit a sheet unit.
    const OdDbObjectId shown = Line({-5, 0, 0}, {5, 0, 0});
    {
        OdDbViewportPtr window = OdDbViewport::cast(floating.safeOpenObject(OdDb::kForWrite).get());
        window->setViewCenter({0, 0});
        window->setViewHeight(20);
    }
    const struct
    {
        const char* name;
        OdDbObjectId layer;
        bool framePicked;
        bool modelPicked;
    } layers[] = {
        {"layer on", drawing->getLayerZeroId(), true, true},
        {"layer off", Layer(L"ViewportsOff", false, true, false), false, true},
        {"layer frozen", Layer(L"ViewportsFrozen", true, false, false), false, false},
    };
    for (const auto& c : layers)
    {
        OdDbEntity::cast(floating.safeOpenObject(OdDb::kForWrite).get())->setLayer(c.layer);
        set->Clear();
        set->SelectByPoint({30.2, 50, 0}, 0.5, nullptr, nullptr, true);
        EXPECT_EQ(IdsOf(set->GetIdArray()).count(static_cast<OdDbStub*>(floating)) == 1,
                  c.framePicked)
            << c.name;
        set->Clear();
        set->SelectByPoint({50, 50, 0}, 0.5, nullptr, nullptr, true);
        bool throughViewport = false;
        for (const auto& inside : set->GetPaperSpaceSelections())
            throughViewport = throughViewport || ss_impl(inside.get())->IsMember(shown);
        EXPECT_EQ(throughViewport, c.modelPicked) << c.name;
    }
}

// A sheet's own viewport is its window: no selection a person makes takes it, while
// the floating viewport on it and what lies there are taken as before; a program's
// set of the whole drawing holds it, and a command that changes objects leaves it out
// and says so.
TEST_F(SelectionSets, TheSheetsOwnViewportIsNoObjectOnIt)
{
    OdDbDatabase* drawing = document.drawing.get();
    OdDbObjectId layout;
    OdDbObjectId sheet;
    OdDbObjectId floating;
    {
        OdDbObjectPtr block = drawing->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
        auto* paper = static_cast<OdDbBlockTableRecord*>(block.get());
        layout = paper->getLayoutId();
        OdDbViewportPtr own = OdDbViewport::createObject();
        own->setCenterPoint({100, 100, 0});
        own->setWidth(300);
        own->setHeight(200);
        own->setOn();
        sheet = paper->appendOdDbEntity(own.get());
        OdDbViewportPtr window = OdDbViewport::createObject();
        window->setCenterPoint({100, 100, 0});
        window->setWidth(40);
        window->setHeight(20);
        window->setOn();
        floating = paper->appendOdDbEntity(window.get());
    }
    drawing->setCurrentLayout(layout);
    const OdDbObjectId line = Line({60, 150, 0}, {140, 150, 0}, drawing->getPaperSpaceId());
    const OdDbStub* own = static_cast<OdDbStub*>(sheet);
    const struct
    {
        const char* how;
        std::function<void()> select;
        Ids expected;
    } cases[] = {
        {"all", [&] { set->SelectAll(nullptr); }, Ids{floating, line}},
        {"a window around the paper",
         [&] { set->SelectByWindow({-100, -100, 0}, {300, 300, 0}, nullptr, nullptr); },
         Ids{floating, line}},
        {"a crossing window over the paper's edge",
         [&] { set->SelectByCrossingWindow({-60, 40, 0}, {90, 160, 0}, nullptr, nullptr); },
         Ids{floating, line}},
        {"a fence across the paper's edge",
         [&]
         { set->SelectByFence(Points({{-80, 100, 0}, {100, 100, 0}}), nullptr, nullptr); },
         Ids{floating}},
        {"a pick on the paper's edge",
         [&] { set->SelectByPoint({-50, 100, 0}, 0.5, nullptr, nullptr, true); }, Ids{}},
        {"a polygon around the paper",
         [&]
         {
             set->SelectByPolygon(
                 Points({{-100, -100, 0}, {300, -100, 0}, {300, 300, 0}, {-100, 300, 0}}),
                 nullptr, nullptr);
         },
         Ids{floating, line}},
    };
    for (const auto& c : cases)
    {
        set->Clear();
        c.select();
        EXPECT_EQ(IdsOf(set->GetIdArray()), c.expected) << c.how;
        EXPECT_EQ(set->GetResultsText().toQString().contains(
                      QString("\n%1 found").arg(c.expected.size())),
                  true)
            << c.how << ": " << set->GetResultsText().toQString().toStdString();
    }

    // The whole drawing, as a program asks for it, holds it ...
    set->Clear();
    set->SetEveryLayer(true);
    set->SelectAll(nullptr);
    set->SetEveryLayer(false);
    EXPECT_EQ(IdsOf(set->GetIdArray()).count(const_cast<OdDbStub*>(own)), 1u);
    // ... and a command that only reads keeps it, while one that changes objects
    // leaves it out and says so.
    set->Remove(0, nullptr, false);
    EXPECT_EQ(IdsOf(set->GetIdArray()).count(const_cast<OdDbStub*>(own)), 1u);
    set->Remove(1, nullptr, false);
    EXPECT_EQ(IdsOf(set->GetIdArray()), (Ids{floating, line}));
    EXPECT_TRUE(set->GetResultsText().toQString().endsWith(
        "\n1 was a sheet's own viewport, which stays as it is."))
        << set->GetResultsText().toQString().toStdString();

    // Its grips are not offered, the floating viewport's are.
    OdGePoint3dArray grips;
    OdDbEntity::cast(sheet.safeOpenObject().get())->getGripPoints(grips);
    EXPECT_TRUE(grips.isEmpty());
    OdDbEntity::cast(floating.safeOpenObject().get())->getGripPoints(grips);
    EXPECT_EQ(grips.size(), 4u);
}

// "All" takes the current space; a program's selection of the whole drawing takes
// model space and paper space whichever of them is current, off layers included.
TEST_F(SelectionSets, TheWholeDrawingIsEveryLayout)
{
    OdDbDatabase* drawing = document.drawing.get();
    const OdDbObjectId model = Line({0, 0, 0}, {10, 0, 0});
    const OdDbObjectId paper = Line({0, 5, 0}, {10, 5, 0}, drawing->getPaperSpaceId());
    PutOnLayer(paper, Layer(L"O", false, true, false));
    set->SelectAll(nullptr);
    EXPECT_EQ(IdsOf(set->GetIdArray()), (Ids{model}));
    set->Clear();
    set->SetEveryLayer(true);
    set->SelectAll(nullptr);
    set->SetEveryLayer(false);
    EXPECT_EQ(IdsOf(set->GetIdArray()), (Ids{model, paper}));
}

TEST_F(SelectionSets, RemoveAndToggleModesTakeObjectsOutAndReportThem)
{
    const OdDbObjectId a = Line({0, 0, 0}, {10, 0, 0});
    const OdDbObjectId b = Line({0, 5, 0}, {10, 5, 0});
    set->SelectAll(nullptr);
    EXPECT_EQ(set->GetResultsText(), CTqString(L"\n2 found, 2 total"));

    set->SetRemoveMode(true);
    EXPECT_TRUE(set->SelectByPoint({5, 0, 0}, 0.1, nullptr, nullptr, true));
    EXPECT_EQ(IdsOf(set->GetIdArray()), (Ids{b}));
    EXPECT_EQ(IdsOf(set->GetRemoveInfo()), (Ids{a}));
    EXPECT_EQ(set->GetResultsText(), CTqString(L"\n1 found, 1 removed, 1 total"));
    // Removing what is not a member finds it but takes nothing out.
    set->SelectByPoint({5, 0, 0}, 0.1, nullptr, nullptr, true);
    EXPECT_EQ(set->GetFound(), 1);
    EXPECT_TRUE(set->GetRemoveInfo().isEmpty());

    set->SetRemoveMode(false);
    set->SetToggleMode(true);
    set->SelectAll(nullptr);
    EXPECT_EQ(IdsOf(set->GetIdArray()), (Ids{a}));
    EXPECT_EQ(IdsOf(set->GetRemoveInfo()), (Ids{b}));

    // A set handed over whole, as the pick-first set is at a prompt, is what was found.
    OdArray<OdDbObjectId> both;
    both.append(a);
    both.append(b);
    set->SetIdArray_obsolete(both, true, false);
    EXPECT_EQ(set->GetResultsText(), CTqString(L"\n2 found, 2 total"));
}

TEST_F(SelectionSets, LayersDecideWhatMayBeSelected)
{
    const OdDbObjectId frozen = Line({0, 0, 0}, {1, 0, 0});
    const OdDbObjectId off = Line({0, 1, 0}, {1, 1, 0});
    const OdDbObjectId locked = Line({0, 2, 0}, {1, 2, 0});
    const OdDbObjectId plain = Line({0, 3, 0}, {1, 3, 0});
    PutOnLayer(frozen, Layer(L"F", true, false, false));
    PutOnLayer(off, Layer(L"O", false, true, false));
    PutOnLayer(locked, Layer(L"L", false, false, true));

    // All takes what is on layers that are off, not what is on frozen ones.
    set->SelectAll(nullptr);
    EXPECT_EQ(IdsOf(set->GetIdArray()), (Ids{off, locked, plain}));
    // Remove flag 1 rejects locked layers, both when selecting and afterwards.
    set->Remove(1, nullptr, true);
    EXPECT_EQ(IdsOf(set->GetIdArray()), (Ids{off, plain}));
    set->Clear();
    set->SetRemoveFlags(1);
    set->SelectByWindow({-1, -1, 0}, {2, 4, 0}, nullptr, nullptr);
    EXPECT_EQ(IdsOf(set->GetIdArray()), (Ids{plain}));
    // What was left out for its locked layer was found, and the report says so.
    EXPECT_EQ(set->GetFound(), 2);
    EXPECT_EQ(set->GetLockedLeftOut(), 1);
    EXPECT_EQ(set->GetResultsText(), CTqString(L"\n2 found, 1 total\n1 was on a locked layer."));

    // Every way of selecting leaves them out: a pick, all, last and a crossing.
    const OdDbObjectId lockedToo = Line({0, 2.5, 0}, {1, 2.5, 0});
    PutOnLayer(lockedToo, Layer(L"L2", false, false, true));
    const struct
    {
        const char* what;
        std::function<void(CTqSelectionSetImpl&)> select;
        Ids kept;
        int lockedLeftOut;
    } cases[] = {
        {"pick",
         [](auto& s) {
             s.SelectByPoint({0.5, 2, 0}, 0.1, nullptr, nullptr, true);
         },
         {},
         1},
        {"all", [](auto& s) { s.SelectAll(nullptr); }, {off, plain}, 2},
        {"last", [](auto& s) { s.SelectLast(nullptr); }, {}, 1},
        {"crossing",
         [](auto& s) {
             s.SelectByCrossingWindow({2, 2.7, 0}, {0.5, 1.8, 0}, nullptr, nullptr);
         },
         {},
         2},
    };
    for (const auto& c : cases)
    {
        set->Clear();
        c.select(*set);
        EXPECT_EQ(IdsOf(set->GetIdArray()), c.kept) << c.what;
        EXPECT_EQ(set->GetLockedLeftOut(), c.lockedLeftOut) << c.what;
    }
    EXPECT_EQ(set->GetResultsText(), CTqString(L"\n2 found, 0 total\n2 were on a locked layer."));
    // Without the flag (listing, at the command prompt) they are selected.
    set->SetRemoveFlags(0);
    set->SelectAll(nullptr);
    EXPECT_EQ(IdsOf(set->GetIdArray()), (Ids{off, locked, lockedToo, plain}));
    EXPECT_EQ(set->GetLockedLeftOut(), 0);
    // The whole drawing, as a program may ask for it, takes the frozen one too.
    set->Clear();
    set->SetEveryLayer(true);
    set->SelectAll(nullptr);
    set->SetEveryLayer(false);
    EXPECT_EQ(IdsOf(set->GetIdArray()), (Ids{frozen, off, locked, lockedToo, plain}));
}

TEST_F(SelectionSets, NestedPickFindsTheInnermostEntityAndItsContainers)
{
    // Block A holds a line; block B holds A at (5, 0); model space holds B at (100, 50).
    const OdDbObjectId blockA = Block(L"A");
    const OdDbObjectId line = Line({0, 0, 0}, {2, 0, 0}, blockA);
    const OdDbObjectId blockB = Block(L"B");
    const OdDbObjectId inner = Insert(blockA, {5, 0, 0}, blockB);
    const OdDbObjectId outer = Insert(blockB, {100, 50, 0});

    EXPECT_TRUE(set->SelectByPoint({106, 50, 0}, 0.1, nullptr, nullptr, true));
    EXPECT_EQ(IdsOf(set->GetIdArray()), (Ids{outer})) << "without nesting the reference is picked";

    set->Clear();
    set->SetNestedEntSelect(true);
    EXPECT_TRUE(set->SelectByPoint({106, 50, 0}, 0.1, nullptr, nullptr, true));
    ASSERT_EQ(set->GetLength(), 1);
    EXPECT_EQ(set->GetId(0), line);
    const auto* data = set->GetEntityData(line);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->size(), 1u);
    const OdArray<OdDbObjectId>& path = (*data)[0].path;
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[0], outer);
    EXPECT_EQ(path[1], inner);
    EXPECT_EQ(path[2], line);
    const OdGePoint3d end = CTqGeomUtils::GetTransform(path) * OdGePoint3d(2, 0, 0);
    EXPECT_NEAR(end.x, 107, 1e-9);
    EXPECT_NEAR(end.y, 50, 1e-9);

    // A miss inside the reference's box picks nothing.
    set->Clear();
    EXPECT_FALSE(set->SelectByPoint({106, 52, 0}, 0.1, nullptr, nullptr, true));
}

TEST_F(SelectionSets, EveryOperationIsOneSelectionForTheReactors)
{
    const OdDbObjectId a = Line({0, 0, 0}, {10, 0, 0});
    const OdDbObjectId b = Line({0, 5, 0}, {10, 5, 0});
    SelectionSetsRecorder recorder;
    set->AddReactor(&recorder);
    set->SelectAll(nullptr);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"started", "appended", "appended", "ended"}));

    // Inside an open selection operations open none of their own.
    recorder.events.clear();
    set->OnSelectionStarted(false, CTqSelectionSetImpl::kMethodAppend, nullptr, nullptr);
    set->SetToggleMode(true);
    set->SelectByPoint({5, 0, 0}, 0.1, nullptr, nullptr, true);
    EXPECT_TRUE(set->IsSelectionStarted());
    set->OnSelectionEnded(false);
    EXPECT_FALSE(set->IsSelectionStarted());
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"started", "removed", "ended"}));

    // Replacing the content reports who left and who joined, once each.
    recorder.events.clear();
    OdArray<OdDbObjectId> ids;
    ids.append(a);
    ids.append(a);
    set->SetIdArray_obsolete(ids, true, true);
    EXPECT_EQ(set->GetLength(), 1);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"started", "removed", "appended", "ended"}));

    // Without notify nothing is told; Append adds without opening a selection.
    recorder.events.clear();
    set->SetIdArray_obsolete(OdArray<OdDbObjectId>(), false, true);
    EXPECT_TRUE(set->Append(b, true));
    EXPECT_FALSE(set->Append(b, true));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"appended"}));
    set->RemoveReactor(&recorder);
    set->Clear();
    EXPECT_EQ(recorder.events.size(), 1u);
}

TEST_F(SelectionSets, TemporarySetMergesEntriesWithTheirPaths)
{
    const OdDbObjectId a = Line({0, 0, 0}, {10, 0, 0});
    const OdDbObjectId b = Line({0, 5, 0}, {10, 5, 0});
    CTqTemporarySet temporary(set.get());
    temporary.AddEntity(a, nullptr, 1);
    OdArray<OdDbObjectId> path;
    path.append(b);
    path.append(a);
    OdArray<OdGsMarker> markers;
    markers.append(7);
    temporary.AddEntity(path, &markers, 2);
    temporary.AddEntity(OdArray<OdDbObjectId>(), nullptr, 0);
    ASSERT_EQ(temporary.GetEntries().size(), 2u);
    set->MergeImpl(temporary);
    EXPECT_EQ(set->GetLength(), 1);
    EXPECT_EQ(set->GetTotal(), 2);
    const auto* data = set->GetEntityData(a);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->size(), 2u);
    EXPECT_EQ((*data)[1].path.size(), 2u);
    EXPECT_EQ((*data)[1].markers.size(), 1u);
    EXPECT_EQ((*data)[1].flags, 2);
    EXPECT_EQ(set->GetEntityData(b), nullptr);
}

TEST_F(SelectionSets, GroupsFiltersAndPrevious)
{
    const OdDbObjectId a = Line({0, 0, 0}, {10, 0, 0});
    const OdDbObjectId b = Line({0, 5, 0}, {10, 5, 0});
    Line({0, 9, 0}, {10, 9, 0});
    OdDbDictionaryPtr groups = OdDbDictionary::cast(
        document.drawing->getGroupDictionaryId().openObject(OdDb::kForWrite).get());
    OdDbGroupPtr group = OdDbGroup::createObject();
    const OdDbObjectId groupId = groups->setAt(OdString(L"Pair"), group.get());
    group->append(a);
    group->append(b);
    EXPECT_TRUE(set->SelectGroup(groupId, nullptr));
    EXPECT_EQ(IdsOf(set->GetIdArray()), (Ids{a, b}));
    EXPECT_FALSE(set->SelectGroup(a, nullptr)) << "a line is no group";

    // The filter callback sees the filter list; object filters apply until cleared.
    static OdDbObjectId s_only;
    s_only = b;
    CTqSelectionSetImpl::SetFilterCallback([](const ksx_resbufW*, const OdDbObjectId& id)
                                           { return id == s_only; });
    set->Clear();
    const auto* anyFilter = reinterpret_cast<const ksx_resbufW*>(&s_only);
    set->SelectAll(anyFilter);
    EXPECT_EQ(IdsOf(set->GetIdArray()), (Ids{b}));
    set->Clear();
    set->AddObjectFilter([a](const OdDbObjectId& id) { return id == a; });
    set->SelectAll(nullptr);
    EXPECT_EQ(IdsOf(set->GetIdArray()), (Ids{a}));
    set->ClearObjectFilters();
    set->SelectAll(nullptr);
    EXPECT_EQ(set->GetLength(), 3);

    // Without a user input there is no previous set.
    EXPECT_FALSE(set->SelectPrevious(&document, nullptr));
    EXPECT_EQ(set->GetLength(), 3);
}

TEST_F(SelectionSets, SetsWithoutDrawingSelectNothingAndLastFails)
{
    OdSmartPtr<CTqSelectionSetImplPrivate> loose(new CTqSelectionSetImplPrivate, kOdRxObjAttach);
    EXPECT_FALSE(loose->SelectLast(nullptr));
    EXPECT_FALSE(loose->SelectByPoint({0, 0, 0}, 1, nullptr, nullptr, true));
    EXPECT_TRUE(loose->SelectAll(nullptr));
    EXPECT_TRUE(loose->IsEmpty());
    EXPECT_FALSE(set->SelectLast(nullptr)) << "the drawing is empty";
    EXPECT_EQ(loose->GetId(0), OdDbObjectId());
    EXPECT_EQ(loose->GetId(-1), OdDbObjectId());
}

TEST(SelectionSetLife, LastReleaseDeletesTheSet)
{
    static int s_deleted = 0;
    class Counted : public CTqSelectionSetImplPrivate
    {
    public:
        ~Counted() override { ++s_deleted; }
    };
    {
        OdSmartPtr<CTqSelectionSet> outer(new Counted, kOdRxObjAttach);
        {
            OdSmartPtr<CTqSelectionSet> second = outer;
            EXPECT_EQ(outer->numRefs(), 2);
        }
        EXPECT_EQ(outer->numRefs(), 1);
        EXPECT_NE(ss_impl(outer.get()), nullptr);
    }
    EXPECT_EQ(s_deleted, 1);
    EXPECT_EQ(ss_impl(static_cast<CTqSelectionSet*>(nullptr)), nullptr);
}

TEST_F(SelectionSets, GripPointGoesWithItsObject)
{
    const OdDbObjectId a = Line({0, 0, 0}, {10, 0, 0});
    CTqInputPointManagerImpl manager(&document);
    EXPECT_EQ(manager.GetGripPoint(), nullptr);
    const CTqInputPointManagerImpl::GripPoint grip{a, OdGePoint3d(10, 0, 0)};
    manager.SetGripPoint(&grip);
    ASSERT_NE(manager.GetGripPoint(), nullptr);
    EXPECT_EQ(manager.GetGripPoint()->id, a);
    manager.UpdateOnMainSelectionChanged();
    ASSERT_NE(manager.GetGripPoint(), nullptr);
    a.safeOpenObject(OdDb::kForWrite)->erase(true);
    manager.UpdateOnMainSelectionChanged();
    EXPECT_EQ(manager.GetGripPoint(), nullptr);
    manager.SetGripPoint(&grip);
    manager.SetGripPoint(nullptr);
    EXPECT_EQ(manager.GetGripPoint(), nullptr);
}

TEST_F(SelectionSets, ErasedMembersLeaveOnGripRefreshAndOnRemove)
{
    const OdDbObjectId a = Line({0, 0, 0}, {10, 0, 0});
    const OdDbObjectId b = Line({0, 5, 0}, {10, 5, 0});
    set->SelectAll(nullptr);
    SelectionSetsRecorder recorder;
    set->AddReactor(&recorder);
    a.safeOpenObject(OdDb::kForWrite)->erase(true);
    set->UpdateGrips(false);
    EXPECT_EQ(IdsOf(set->GetIdArray()), (Ids{b}));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"removed"}));

    set->Append(a, true);
    set->Remove(16, nullptr, false);
    EXPECT_EQ(IdsOf(set->GetIdArray()), (Ids{b}));
    set->RemoveReactor(&recorder);
}

// A changed member or layer: members that can no longer be selected leave (reported),
// the rest stay; ids that are not members and layers without members change nothing.
TEST_F(SelectionSets, ChangedMembersAndLayersKeepOnlySelectableMembers)
{
    const OdDbObjectId layer = Layer(L"L", false, false, false);
    const OdDbObjectId other = Layer(L"M", false, false, false);
    const OdDbObjectId onLayer = Line({0, 0, 0}, {10, 0, 0});
    const OdDbObjectId onOther = Line({0, 5, 0}, {10, 5, 0});
    const OdDbObjectId outside = Line({0, 9, 0}, {10, 9, 0});
    PutOnLayer(onLayer, layer);
    PutOnLayer(onOther, other);
    set->Append(onLayer, true);
    set->Append(onOther, true);
    SelectionSetsRecorder recorder;
    set->AddReactor(&recorder);

    set->Update(onLayer);
    set->LayerModified(layer);
    EXPECT_EQ(IdsOf(set->GetIdArray()), (Ids{onLayer, onOther}));

    OdDbLayerTableRecord::cast(layer.safeOpenObject(OdDb::kForWrite).get())->setIsFrozen(true);
    OdDbLayerTableRecord::cast(other.safeOpenObject(OdDb::kForWrite).get())->setIsOff(true);
    set->LayerModified(layer);
    EXPECT_EQ(IdsOf(set->GetIdArray()), (Ids{onOther}));
    set->Update(outside);
    EXPECT_EQ(IdsOf(set->GetIdArray()), (Ids{onOther}));
    set->Update(onOther);
    EXPECT_TRUE(set->IsEmpty());
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"removed", "removed"}));
    set->RemoveReactor(&recorder);
}

// Members keep their order and their own data whichever members leave: one from the
// middle, erased ones in a batch, and all of them.
TEST_F(SelectionSets, MembersStayInOrderWithTheirDataAsOthersLeave)
{
    using Ordered = std::vector<OdDbStub*>;
    const auto inOrder = [](const OdArray<OdDbObjectId>& ids)
    {
        Ordered out;
        for (const OdDbObjectId& id : ids)
            out.push_back(id);
        return out;
    };
    std::vector<OdDbObjectId> lines;
    for (int i = 0; i < 6; ++i)
        lines.push_back(Line({0, double(i), 0}, {10, double(i), 0}));
    set->SelectAll(nullptr);
    ASSERT_EQ(inOrder(set->GetIdArray()), (Ordered{lines[0], lines[1], lines[2], lines[3],
                                                  lines[4], lines[5]}));

    EXPECT_TRUE(set->Remove(lines[1]));
    EXPECT_FALSE(set->Remove(lines[1]));
    lines[3].safeOpenObject(OdDb::kForWrite)->erase(true);
    lines[5].safeOpenObject(OdDb::kForWrite)->erase(true);
    set->UpdateGrips(false);
    const std::vector<OdDbObjectId> left{lines[0], lines[2], lines[4]};
    EXPECT_EQ(inOrder(set->GetIdArray()), (Ordered{left[0], left[1], left[2]}));
    for (size_t i = 0; i < left.size(); ++i)
    {
        EXPECT_EQ(set->GetId(int(i)), left[i]);
        EXPECT_TRUE(set->IsMember(left[i]));
        EXPECT_NE(set->GetEntityData(left[i]), nullptr);
    }
    for (const OdDbObjectId& gone : {lines[1], lines[3], lines[5]})
    {
        EXPECT_FALSE(set->IsMember(gone));
        EXPECT_EQ(set->GetEntityData(gone), nullptr);
    }
    EXPECT_TRUE(set->Append(lines[1], true));
    EXPECT_EQ(set->GetId(3), lines[1]) << "a member back comes last";

    set->Clear();
    EXPECT_EQ(set->GetLength(), 0);
    EXPECT_FALSE(set->IsMember(lines[0]));
}
