// The screen operations of the C-level interface: snap-mode strings, temporary vectors,
// status texts, the text screen and the progress meter, text and object extents,
// entity snaps, redraw, the drag mode and the empty operations.

#include "SelectionTestSupport.h"

#include "api/TqBagFilerImpl.h"
#include "api/TqAPIImpl.h"
#include "documents/TqDatabaseImpl.h"

#include <Tq/CTqMainFrame.h>
#include <Tq/CTqStatusBar.h>
#include <Tq/TqRegistrations.h>
#include <Tq/ksx_resbuf.h>
#include <TqRenderBase/CTqGsModelImpl.h>
#include <TqRenderBase/CTqView.h>

#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbText.h>
#include <OdGe/OdGeExtents3d.h>

#include <QStringList>

#include <string>
#include <variant>
#include <vector>

using namespace inputtest;

namespace
{

// Stands in for the real status bar and records what reaches it. The meter calls go into one list
// of strings, so a single comparison checks their order and their values together.
class ApiGraphicsStatusBar : public CTqStatusBar
{
public:
    CTqString text = CTqString(L"old status");
    QStringList meter;
    CTqString GetText(bool) const override { return text; }
    void SetText(const CTqString& value, bool) override { text = value; }
    void StartProgressor(const CTqString& label) override { meter << "start " + label.toQString(); }
    // QString::number writes 40.0 as "40", so the log reads "at 40" without decimals.
    void MeterProgress(double percent) override { meter << "at " + QString::number(percent); }
    void StopProgressor() override { meter << "stop"; }
};

// A main frame without any window: it keeps a flag for the text window and counts the calls, so a
// test can tell a request that was passed on from one that was skipped.
class ApiGraphicsFrame : public CTqMainFrame
{
public:
    ApiGraphicsStatusBar bar;
    bool textWindow = false;
    int shows = 0;
    int clears = 0;
    CTqStatusBar* GetStatusBar() override { return &bar; }
    QWidget* GetStatusBarWidget() override { return nullptr; }
    bool IsTextWindowVisible() const override { return textWindow; }
    void ShowTextWindow(bool show) override
    {
        textWindow = show;
        // Counts hiding as well as showing, since both come through this method with a different
        // argument.
        ++shows;
    }
    void ClearCommandWindow() override { ++clears; }
};

// Services whose main frame is the recording one above. The getter is const but hands out a
// changeable frame, hence the cast; the fixture holds this object as a non-const member, so
// writing through the pointer is well defined.
class ApiGraphicsServices : public Services
{
public:
    ApiGraphicsFrame frame;
    CTqMainFrame* GetMainFrame() const override { return const_cast<ApiGraphicsFrame*>(&frame); }
};

// Runs each test with framed as the system services in place of the base fixture's own. The two
// objects have separate hosts, so tests here set system variables through framed.host, not
// services.host.
class ApiGraphics : public SelectionTest
{
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        // The list filer classes, as the services object registers them at start.
        CTqBagFiler::rxInit();
        CTqBagFilerImpl::rxInit();
        // This services object has its own document manager, which knows nothing of the document
        // the base class opened. It is told before it is installed, so it never serves without an
        // active document.
        framed.manager.active = document.get();
        SetTqSystemServices(&framed);
        view = document->GetActiveTqView();
        ASSERT_NE(view, nullptr);
        view->SetView({0, 0, 1}, {0, 0, 0}, OdGeVector3d::kYAxis, 200, 200);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse. The base services go back first, because framed is a member of
        // the fixture and the global pointer must not outlast it, and because the base class then
        // closes down under the services it started with. The filer classes are unregistered last,
        // the derived one before its base.
        SetTqSystemServices(&services);
        SelectionTest::TearDown();
        CTqBagFilerImpl::rxUninit();
        CTqBagFiler::rxUninit();
    }
    CTqAPIImpl* Api() { return document->GetTqAPIImpl(); }
    // The drawing's ERRNO variable, which separates a refused request (72 in the snap tests) from
    // one that merely found nothing (0).
    int Errno() const { return database->getERRNO(); }

    // A chain of colour numbers (5003) and points (5009); the caller releases it.
    ksx_resbufW* Vectors(const std::vector<std::variant<int, OdGePoint3d>>& items)
    {
        // Head stays on the first node while tail follows the newest one, so the chain keeps the
        // order of the items. {1, a, b} becomes 5003, 5009, 5009; no items give a null head.
        ksx_resbufW* head = nullptr;
        ksx_resbufW* tail = nullptr;
        for (const auto& item : items)
        {
            ksx_resbufW* node = Api()->ksx_newrbW(std::holds_alternative<int>(item) ? 5003 : 5009);
            if (std::holds_alternative<int>(item))
                node->resval.rint = short(std::get<int>(item));
            else
            {
                const OdGePoint3d& p = std::get<OdGePoint3d>(item);
                node->resval.rpoint[0] = p.x;
                node->resval.rpoint[1] = p.y;
                node->resval.rpoint[2] = p.z;
            }
            (head == nullptr ? head : tail->rbnext) = node;
            tail = node;
        }
        return head;
    }
    // One entry per vector drawn, in drawing order, so comparing the result checks the number of
    // vectors as well as their colours.
    std::vector<int> Colours() const
    {
        std::vector<int> colours;
        for (const auto& vector : document->GetTqUserIOImpl()->GetGrVecsVectors())
            colours.push_back(vector.colour);
        return colours;
    }
    OdDbObjectId Circle(const OdGePoint3d& centre, double radius)
    {
        OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setCenter(centre);
        circle->setRadius(radius);
        return AppendTo(database->getModelSpaceId(), circle.get());
    }
    // Turns an object id into the two-number name that the C-level calls take.
    void Name(const OdDbObjectId& id, unsigned long name[2]) { CTqAPI::GetADSName(id, name); }

    ApiGraphicsServices framed;
    CTqView* view = nullptr;
};

TEST_F(ApiGraphics, SnapModeStringsReadIntoBits)
{
    // Each accepted word adds its bit: "cen,qua" is 4 + 16 = 20 and "per,tan,nea" is 128 + 256 +
    // 512 = 896. The word "none" overrides its neighbours, so "end,none,mid" gives 4096 alone. One
    // bad word spoils the whole string: "mid,bogus" fails with 0 bits, not with the 2 of "mid".
    struct
    {
        const wchar_t* mode;
        int result;
        int bits;
    } const cases[] = {
        {L"end,mid", 5100, 3},       {L"_END", 5100, 1},           {L"endpoint", 5100, 1},
        {L"end,from", 5100, 2048},   {L"end,none,mid", 5100, 4096}, {L"end mid", -5001, 0},
        {L"", 5100, 0},              {L"   cen,qua", 5100, 20},    {L"nxt", 5100, 512},
        {L"_nex", 5100, 512},        {L"appint", 5100, 1024},      {L"pnt,int", 5100, 40},
        {L"per,tan,nea", 5100, 896}, {L"mid,bogus", -5001, 0},     {L"end,", -5001, 0},
    };
    for (const auto& c : cases)
    {
        // Starts at a value no case expects, so a failing call that left the output untouched
        // would be noticed: failures must write 0.
        int bits = -1;
        EXPECT_EQ(Api()->ksx_getsnapmodeW(c.mode, &bits), c.result) << QString::fromWCharArray(c.mode).toStdString();
        EXPECT_EQ(bits, c.bits) << QString::fromWCharArray(c.mode).toStdString();
    }
    int bits = 0;
    EXPECT_EQ(Api()->ksx_getsnapmodeW(nullptr, &bits), -5001);
    EXPECT_EQ(Api()->ksx_getsnapmodeW(L"end", nullptr), -5001);
    // The narrow form reads the same words: 4 for "cen" plus 64 for "ins" make 68.
    EXPECT_EQ(Api()->ksx_getsnapmodeA("cen,ins", &bits), 5100);
    EXPECT_EQ(bits, 68);
}

TEST_F(ApiGraphics, VectorListsDrawPairsInTheirColours)
{
    const OdGePoint3d a(0, 0, 0), b(1, 0, 0), c(1, 1, 0), d(0, 1, 0);
    // A colour holds until the next colour node: a-b and c-d are drawn in 1, then a-c in 3. The
    // points are taken two by two and not as a connected line, so nothing runs from b to c.
    ksx_resbufW* list = Vectors({1, a, b, c, d, 3, a, c});
    EXPECT_EQ(Api()->ksx_grvecsW(list, nullptr), 5100);
    // The list is released before the vectors are looked at, so what was drawn must not depend on
    // the caller's nodes.
    Api()->ksx_relrbW(list);
    EXPECT_EQ(Colours(), (std::vector<int>{1, 1, 3}));
    const auto& drawn = IO()->GetGrVecsVectors();
    EXPECT_EQ(drawn[1].from, c);
    EXPECT_EQ(drawn[1].to, d);
    EXPECT_EQ(drawn[2].view, view);

    // A pair waits for its second point; a point left alone is dropped.
    IO()->ClearGrVecsVectors();
    list = Vectors({a, b, c});
    EXPECT_EQ(Api()->ksx_grvecsW(list, nullptr), 5100);
    Api()->ksx_relrbW(list);
    // Without a colour node the vector a-b gets colour 7; c has no partner and adds nothing.
    EXPECT_EQ(Colours(), (std::vector<int>{7}));

    // A node of another kind ends the list with a failure; what was drawn stays.
    IO()->ClearGrVecsVectors();
    list = Vectors({2, a, b, a});
    // Three steps from the head (2, a, b, a) reach the last point. The pair a-b is already
    // complete by then, so one vector of colour 2 remains in spite of the failure.
    list->rbnext->rbnext->rbnext->restype = 5001;
    EXPECT_EQ(Api()->ksx_grvecsW(list, nullptr), -5001);
    Api()->ksx_relrbW(list);
    EXPECT_EQ(Colours(), (std::vector<int>{2}));

    // The caller's matrix moves the points (rows, translation in the last column).
    IO()->ClearGrVecsVectors();
    // The last column adds (5, 6, 0): a goes from (0, 0, 0) to (5, 6, 0) and b from (1, 0, 0) to
    // (6, 6, 0).
    double move[4][4] = {{1, 0, 0, 5}, {0, 1, 0, 6}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    list = Vectors({a, b});
    EXPECT_EQ(Api()->ksx_grvecsW(list, move), 5100);
    Api()->ksx_relrbW(list);
    ASSERT_EQ(IO()->GetGrVecsVectors().size(), 1u);
    EXPECT_EQ(IO()->GetGrVecsVectors()[0].from, OdGePoint3d(5, 6, 0));
    EXPECT_EQ(IO()->GetGrVecsVectors()[0].to, OdGePoint3d(6, 6, 0));
}

TEST_F(ApiGraphics, OneVectorIsDrawnUntilTheDisplayRedraws)
{
    framed.host.setDEVOPTIONS(0);
    const double from[3] = {1, 2, 0};
    // A null second point stands for the origin, as the end of the vector shows below.
    EXPECT_EQ(Api()->ksx_grdraw(from, nullptr, 5, 1), 5100);
    ASSERT_EQ(IO()->GetGrVecsVectors().size(), 1u);
    const auto& vector = IO()->GetGrVecsVectors()[0];
    EXPECT_EQ(vector.from, OdGePoint3d(1, 2, 0));
    EXPECT_EQ(vector.to, OdGePoint3d(0, 0, 0));
    EXPECT_EQ(vector.colour, 5);
    EXPECT_EQ(vector.highlight, 1);

    // DEVOPTIONS bit 1 holds the redraw back.
    framed.host.setDEVOPTIONS(1);
    // The call answers 5100 even when the redraw is held back; only the vector still being there
    // tells the difference.
    EXPECT_EQ(Api()->ksx_redraw(nullptr, 0), 5100);
    EXPECT_EQ(IO()->GetGrVecsVectors().size(), 1u);
    // A redraw without a name, whatever the mode, redraws the whole display.
    framed.host.setDEVOPTIONS(0);
    EXPECT_EQ(Api()->ksx_redraw(nullptr, 3), 5100);
    EXPECT_TRUE(IO()->GetGrVecsVectors().empty());
}

// The steps run on one entity and build on each other, so their order matters. Mode 2 sets bit 1,
// mode 3 adds bit 2 (together 3), mode 1 takes bit 1 away (2 is left) and mode 4 takes bit 2 away.
// Mode 9 changes nothing and still succeeds.
TEST_F(ApiGraphics, RedrawModesGiveAnEntityItsDisplayState)
{
    const OdDbObjectId line = Line({0, 0, 0}, {4, 0, 0});
    unsigned long name[2];
    Name(line, name);
    CTqGsModelImpl* model = database->GetTqGsModel();
    ASSERT_NE(model, nullptr);
    struct
    {
        int mode;
        unsigned flags;
    } const steps[] = {{2, 1}, {3, 3}, {1, 2}, {4, 0}, {9, 0}};
    for (const auto& step : steps)
    {
        EXPECT_EQ(Api()->ksx_redraw(name, step.mode), 5100);
        EXPECT_EQ(model->GetEntityFlags(line), step.flags) << step.mode;
    }
}

TEST_F(ApiGraphics, StatusTextsAndModeMacro)
{
    framed.host.setMODEMACRO(OdString(L"$(getvar,clayer)"));
    // The box number picks the target: -2 is the status text and -1 the MODEMACRO variable. With 3
    // the text goes nowhere, the call answers 5019 and the status text stays "Working".
    const int statusBox = -2;
    const int macroBox = -1;
    const int otherBox = 3;
    EXPECT_EQ(Api()->ksx_grtextW(L"Working", &statusBox, 0), 5100);
    EXPECT_EQ(framed.frame.bar.text, CTqString(L"Working"));
    EXPECT_EQ(Api()->ksx_grtextW(L"Mine", &macroBox, 0), 5100);
    EXPECT_EQ(framed.host.getMODEMACRO(), OdString(L"Mine"));
    EXPECT_EQ(Api()->ksx_grtextW(L"Lost", &otherBox, 0), 5019);
    EXPECT_EQ(framed.frame.bar.text, CTqString(L"Working"));

    // No box clears both and answers nil's type code.
    EXPECT_EQ(Api()->ksx_grtextW(L"ignored", nullptr, 0), 5019);
    EXPECT_EQ(framed.frame.bar.text, CTqString(L""));
    EXPECT_EQ(framed.host.getMODEMACRO(), OdString());
    EXPECT_EQ(Api()->ksx_grtextA("Narrow", &statusBox, 0), 5100);
    EXPECT_EQ(framed.frame.bar.text, CTqString(L"Narrow"));
}

TEST_F(ApiGraphics, TextScreenSwitchesAndTheProgressMeter)
{
    ApiGraphicsFrame& frame = framed.frame;
    // The graphics screen succeeds whether or not it had a text window to hide.
    EXPECT_EQ(Api()->ksx_graphscr(), 5100);
    // No text window was visible, so the frame was not asked to hide one.
    EXPECT_EQ(frame.shows, 0);
    EXPECT_EQ(Api()->ksx_textscr(), 5100);
    EXPECT_TRUE(frame.textWindow);
    EXPECT_EQ(Api()->ksx_textpage(), 5100);
    // The text page call finds the window already visible and does not show it again: the count
    // stays at 1 until the graphics screen hides it and makes it 2.
    EXPECT_EQ(frame.shows, 1);
    EXPECT_EQ(Api()->ksx_graphscr(), 5100);
    EXPECT_FALSE(frame.textWindow);
    EXPECT_EQ(frame.shows, 2);
    EXPECT_EQ(Api()->ksx_cleartextscr(), 5100);
    EXPECT_EQ(frame.clears, 1);

    EXPECT_EQ(Api()->ksx_activate_progress_barA("Loading", 100), 5100);
    EXPECT_EQ(Api()->ksx_set_progress_state(40), 5100);
    EXPECT_EQ(Api()->ksx_hide_progress_bar(), 5100);
    // Comparing the whole log catches a meter call that is missing, doubled or out of order.
    EXPECT_EQ(frame.bar.meter, QStringList({"start Loading", "at 40", "stop"}));
}

TEST_F(ApiGraphics, TextBoxMeasuresATextAtTheOriginInTheDrawingsTextSize)
{
    // The list passed below holds only the string, so its height must come from the drawing. The
    // reference text is given the same 2.5, which makes its extents the expected box.
    database->setTEXTSIZE(2.5);
    OdDbTextPtr reference = OdDbText::createObject();
    reference->setDatabaseDefaults(database.get());
    reference->setHeight(2.5);
    reference->setTextString(OdString(L"Hello"));
    OdGeExtents3d expected;
    ASSERT_EQ(reference->getGeomExtents(expected), eOk);

    ksx_resbufW* list = Api()->ksx_buildlistW(1, L"Hello", 0);
    // Filled with 9 so that outputs the call never wrote would not pass for a measured box.
    double low[3] = {9, 9, 9};
    double high[3] = {9, 9, 9};
    EXPECT_EQ(Api()->ksx_textboxW(list, low, high), 5100);
    Api()->ksx_relrbW(list);
    EXPECT_NEAR(low[0], expected.minPoint().x, 1e-9);
    EXPECT_NEAR(low[1], expected.minPoint().y, 1e-9);
    EXPECT_NEAR(high[0], expected.maxPoint().x, 1e-9);
    EXPECT_NEAR(high[1], expected.maxPoint().y, 1e-9);
    // Guards against a box without width, which could otherwise match a reference that is just as
    // empty.
    EXPECT_GT(high[0], low[0]);

    // The list of a placed text measures the same text at the origin, its name,
    // owner and handle set aside.
    OdDbTextPtr placed = OdDbText::createObject();
    placed->setDatabaseDefaults(database.get());
    placed->setHeight(2.5);
    placed->setPosition(OdGePoint3d(50, 60, 0));
    // The placed text is both moved and turned, so a box measured where it stands would differ
    // from the first one in position and in shape.
    placed->setRotation(1.0);
    placed->setTextString(OdString(L"Hello"));
    unsigned long name[2];
    Name(AppendTo(database->getModelSpaceId(), placed.get()), name);
    ksx_resbufW* entity = Api()->ksx_entgetW(name, false);
    ASSERT_NE(entity, nullptr);
    double low2[3], high2[3];
    EXPECT_EQ(Api()->ksx_textboxW(entity, low2, high2), 5100);
    Api()->ksx_relrbW(entity);
    EXPECT_NEAR(low2[0], low[0], 1e-9);
    EXPECT_NEAR(high2[1], high[1], 1e-9);
}

TEST_F(ApiGraphics, BoundingBoxOfEntitiesSetsAndTheDrawing)
{
    // The two lines overlap in neither direction on their lower left, so each supplies part of the
    // joint box: x from -2 (second) to 4 (first), y from 2 (first) to 7 (second).
    const OdDbObjectId first = Line({1, 2, 0}, {4, 3, 0});
    const OdDbObjectId second = Line({-2, 5, 0}, {0, 7, 0});
    unsigned long name[2];
    Name(first, name);
    double min[3], max[3];
    EXPECT_EQ(Api()->ksx_boundingbox(name, min, max), 5100);
    EXPECT_EQ(OdGePoint3d(min[0], min[1], min[2]), OdGePoint3d(1, 2, 0));
    EXPECT_EQ(OdGePoint3d(max[0], max[1], max[2]), OdGePoint3d(4, 3, 0));

    // A set stands for its members.
    unsigned long set[2] = {0, 0};
    ASSERT_EQ(Api()->ksx_ssadd(name, nullptr, set), 5100);
    unsigned long other[2];
    Name(second, other);
    // The set is input and output at once: the second line joins the set that the first call
    // created from a null set.
    ASSERT_EQ(Api()->ksx_ssadd(other, set, set), 5100);
    EXPECT_EQ(Api()->ksx_boundingbox(set, min, max), 5100);
    EXPECT_EQ(OdGePoint3d(min[0], min[1], min[2]), OdGePoint3d(-2, 2, 0));
    EXPECT_EQ(OdGePoint3d(max[0], max[1], max[2]), OdGePoint3d(4, 7, 0));

    // Without a name: the drawing's extents of the current space, as they follow
    // the entities drawn, or as given outright until the drawing changes again.
    EXPECT_EQ(Api()->ksx_boundingbox(nullptr, min, max), 5100);
    EXPECT_EQ(OdGePoint3d(min[0], min[1], min[2]), OdGePoint3d(-2, 2, 0));
    EXPECT_EQ(OdGePoint3d(max[0], max[1], max[2]), OdGePoint3d(4, 7, 0));
    database->setEXTMIN(OdGePoint3d(-1, -1, 0));
    database->setEXTMAX(OdGePoint3d(10, 10, 0));
    // The paper space extents differ from the model space ones, so the results show which pair was
    // read: (10, 10) in model space, (297, 210) once Layout1 is current.
    database->setPEXTMIN(OdGePoint3d(0, 0, 0));
    database->setPEXTMAX(OdGePoint3d(297, 210, 0));
    EXPECT_EQ(Api()->ksx_boundingbox(nullptr, min, max), 5100);
    EXPECT_EQ(OdGePoint3d(max[0], max[1], max[2]), OdGePoint3d(10, 10, 0));
    database->setCurrentLayout(OdString(L"Layout1"));
    EXPECT_EQ(Api()->ksx_boundingbox(nullptr, min, max), 5100);
    EXPECT_EQ(OdGePoint3d(min[0], min[1], min[2]), OdGePoint3d(0, 0, 0));
    EXPECT_EQ(OdGePoint3d(max[0], max[1], max[2]), OdGePoint3d(297, 210, 0));
}

TEST_F(ApiGraphics, BoundingBoxFailsWithoutExtents)
{
    const OdDbObjectId line = Line({1, 2, 0}, {4, 3, 0});
    unsigned long name[2];
    Name(line, name);
    unsigned long set[2] = {0, 0};
    ASSERT_EQ(Api()->ksx_ssadd(name, nullptr, set), 5100);
    // The member is erased: the set has nothing with extents left.
    EXPECT_EQ(Api()->ksx_entdel(name), 5100);
    double min[3], max[3];
    EXPECT_EQ(Api()->ksx_boundingbox(set, min, max), -5001);
    // Numbers made up here, given out neither for an entity nor for a set; such a name must end in
    // a failure code.
    const unsigned long forged[2] = {12345, 678};
    EXPECT_EQ(Api()->ksx_boundingbox(forged, min, max), -5001);
}

TEST_F(ApiGraphics, EntitySnapTriesTheModesInTurn)
{
    // The circle's rim passes through (15, 0), so the first point below lies next to the rim and
    // almost 5 units from the centre. The pointer has to be near the entity, not near the snap
    // point itself.
    Circle({20, 0, 0}, 5);
    Line({0, 0, 0}, {10, 0, 0});
    // Near the circle: its centre comes first.
    const double nearCircle[3] = {15.05, 0.02, 0};
    double snapped[3] = {0, 0, 0};
    EXPECT_EQ(Api()->ksx_osnapW(nearCircle, L"cen,end", snapped), 5100);
    EXPECT_EQ(OdGePoint3d(snapped[0], snapped[1], snapped[2]), OdGePoint3d(20, 0, 0));
    // Near the line's end there is no centre: the end point answers.
    const double nearEnd[3] = {9.9, 0.05, 0};
    EXPECT_EQ(Api()->ksx_osnapW(nearEnd, L"cen,end", snapped), 5100);
    EXPECT_EQ(OdGePoint3d(snapped[0], snapped[1], snapped[2]), OdGePoint3d(10, 0, 0));
    // The midpoint answers although it is 4.9 units away, again because the line is under the
    // pointer.
    EXPECT_EQ(Api()->ksx_osnapA(nearEnd, "mid", snapped), 5100);
    EXPECT_EQ(OdGePoint3d(snapped[0], snapped[1], snapped[2]), OdGePoint3d(5, 0, 0));
    // Nothing under the aperture: no snap, no error.
    const double empty[3] = {60, 60, 0};
    EXPECT_EQ(Api()->ksx_osnapW(empty, L"end", snapped), -5001);
    // Finding nothing is not an error, unlike the refused modes in the next test, which set ERRNO
    // to 72.
    EXPECT_EQ(Errno(), 0);
}

TEST_F(ApiGraphics, EntitySnapRefusesModesItCannotSnapTo)
{
    const double point[3] = {0, 0, 0};
    double snapped[3];
    // "from" is a word the mode reader accepts, with bit 2048, yet there is nothing on an entity
    // to snap to with it, so it is refused like an unreadable string.
    for (const wchar_t* mode : {L"bogus", L"end mid", L"from", L""})
    {
        EXPECT_EQ(Api()->ksx_osnapW(point, mode, snapped), -5001);
        EXPECT_EQ(Errno(), 72) << QString::fromWCharArray(mode).toStdString();
    }
    // A mode string far longer than any real one must be refused in the same orderly way.
    const std::wstring longMode(3000, L'e');
    EXPECT_EQ(Api()->ksx_osnapW(point, longMode.c_str(), snapped), -5001);
    EXPECT_EQ(Errno(), 72);

    // An interface object made on its own, not taken from a document, has no drawing to snap in
    // and must fail.
    CTqAPIImpl loose;
    EXPECT_EQ(loose.ksx_osnapW(point, L"end", snapped), -5001);
}

TEST_F(ApiGraphics, DragModeAndPointerPosition)
{
    const OdGePoint3d a(1, 2, 0), b(3, 4, 0);
    // Three points, read back by an index from 0: index 1 is b. They are read after the list is
    // released, so the drag mode must keep its own copies.
    ksx_resbufW* points = Vectors({a, b, OdGePoint3d(9, 9, 0)});
    EXPECT_EQ(Api()->ksx_init_dragmodeW(2, points), 5100);
    Api()->ksx_relrbW(points);
    EXPECT_EQ(IO()->GetDragMode(), 2);
    ASSERT_NE(IO()->GetDragModePoint(1), nullptr);
    EXPECT_EQ(*IO()->GetDragModePoint(1), b);
    EXPECT_EQ(Api()->ksx_exit_dragmode(), 5100);
    // -1 means that no drag mode is on, and the points go together with the mode.
    EXPECT_EQ(IO()->GetDragMode(), -1);
    EXPECT_EQ(IO()->GetDragModePoint(0), nullptr);

    // A colour node where points are expected refuses the whole call, and the mode stays at -1
    // rather than becoming 1.
    points = Vectors({4});
    EXPECT_EQ(Api()->ksx_init_dragmodeW(1, points), -5001);
    Api()->ksx_relrbW(points);
    EXPECT_EQ(IO()->GetDragMode(), -1);

    IO()->SetPrimaryPoint(OdGePoint3d(7, 8, 0), false);
    double at[3] = {0, 0, 0};
    EXPECT_EQ(Api()->ksx_getcurr_mousepos(at), 5100);
    EXPECT_EQ(OdGePoint3d(at[0], at[1], at[2]), OdGePoint3d(7, 8, 0));
}

TEST_F(ApiGraphics, EmptyOperationsAnswerFailure)
{
    CTqAPIImpl* api = Api();
    // Both list pointers start as null, and the wide one is checked at the end: these operations
    // fail without building a list. ERRNO must stay 0 as well.
    ksx_resbufW* wide = nullptr;
    ksx_resbufA* narrow = nullptr;
    const double point[3] = {0, 0, 0};
    const unsigned long name[2] = {0, 0};
    EXPECT_EQ(api->ksx_capture_grread(), -5001);
    EXPECT_EQ(api->ksx_release_grread(), -5001);
    EXPECT_EQ(api->ksx_grclear(), -5001);
    EXPECT_EQ(api->ksx_appinters(name, name, &wide), -5001);
    EXPECT_EQ(api->ksx_vportsW(&wide), -5001);
    EXPECT_EQ(api->ksx_vportsA(&narrow), -5001);
    EXPECT_EQ(api->ksx_pcontour(point, &wide), -5001);
    EXPECT_EQ(api->ksx_wmfoutW(L"out.wmf", name), -5001);
    EXPECT_EQ(api->ksx_wmfoutA("out.wmf", name), -5001);
    EXPECT_EQ(wide, nullptr);
    EXPECT_EQ(Errno(), 0);
}

TEST_F(ApiGraphics, NarrowRawReadAndGeneralInput)
{
    int type = 0;
    ksx_resbufA node{};
    Answer({Point(4, 5)});
    EXPECT_EQ(Api()->ksx_grreadA(0, &type, &node), 5100);
    EXPECT_EQ(type, 3);
    EXPECT_EQ(node.restype, 5009);
    EXPECT_EQ(OdGePoint3d(node.resval.rpoint[0], node.resval.rpoint[1], node.resval.rpoint[2]),
              OdGePoint3d(4, 5, 0));
    // No answer is queued for this call, so the missing result node has to be refused without
    // waiting for input.
    EXPECT_EQ(Api()->ksx_grreadA(0, &type, nullptr), -5001);

    Answer({Text(L"word")});
    ksx_resbufA* list = nullptr;
    EXPECT_EQ(Api()->ksx_inputA("Anything: ", &list), 5100);
    ASSERT_NE(list, nullptr);
    // The text may come with other nodes, so the whole list is searched for a 5005 node holding
    // the word rather than relying on its place.
    bool hasText = false;
    for (const ksx_resbufA* item = list; item != nullptr; item = item->rbnext)
        hasText = hasText || (item->restype == 5005 && std::string(item->resval.rstring) == "word");
    EXPECT_TRUE(hasText);
    Api()->ksx_relrbA(list);
    EXPECT_EQ(Api()->ksx_inputA("Anything: ", nullptr), -5001);
}
} // namespace
