// The C-level interface's own input: the raw read (grread) and the general input
// that tells what kind of answer came, with their trackers and entry points.

#include "PromptTestSupport.h"

#include "api/TqAPIImpl.h"
#include "input/TqKSXGrReadTracker.h"
#include "input/TqKSXInputTracker.h"

#include <TqRenderBase/CTqHitTestInfoImpl.h>
#include <TqRenderBase/CTqTrackerContext.h>

#include <QKeyEvent>
#include <QMouseEvent>

#include <string>
#include <variant>
#include <vector>

using namespace inputtest;

namespace
{

// One record of an answer chain, as the test compares it.
using KsxInputRecordValue = std::variant<int, double, std::wstring, OdGePoint3d>;
// The type decides which alternative is filled: an int for 5003, a double for 5001, text for 5005
// and a point for 5009.
struct KsxInputRecord
{
    short type;
    KsxInputRecordValue value;
};

// Copies a linked answer chain into plain values, so that it can still be compared after the chain
// is freed. The caller keeps ownership of the nodes, and a null chain gives an empty vector.
std::vector<KsxInputRecord> ksxInputRecords(const ksx_resbufW* list)
{
    std::vector<KsxInputRecord> records;
    for (const ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
    {
        switch (node->restype)
        {
        case 5003:
            records.push_back({node->restype, int(node->resval.rint)});
            break;
        case 5001:
            records.push_back({node->restype, node->resval.rreal});
            break;
        case 5005:
            // A null string is recorded as empty text, because a std::wstring cannot be built from
            // a null pointer.
            records.push_back(
                {node->restype,
                 std::wstring(node->resval.rstring != nullptr ? node->resval.rstring : L"")});
            break;
        case 5009:
            records.push_back(
                {node->restype, OdGePoint3d(node->resval.rpoint[0], node->resval.rpoint[1],
                                            node->resval.rpoint[2])});
            break;
        default:
            // A type without its own case keeps its number with the value 0. This is how an
            // unanswered node shows up as {5000, 0} in the raw-read tests.
            records.push_back({node->restype, 0});
            break;
        }
    }
    return records;
}

bool operator==(const KsxInputRecord& a, const KsxInputRecord& b)
{
    // Comparing variants also compares which alternative they hold, so the int 2 does not equal
    // the double 2.0.
    return a.type == b.type && a.value == b.value;
}

// GoogleTest finds this function through the record's own namespace and uses it to print both
// sides of a failed comparison.
void PrintTo(const KsxInputRecord& record, std::ostream* out)
{
    *out << "(" << record.type << " ";
    std::visit(
        [out](const auto& value)
        {
            using T = std::decay_t<decltype(value)>;
            // Wide text cannot go into a narrow stream as it is, so it is converted through
            // QString first. Points are written by their coordinates, and numbers fall through to
            // the plain case.
            if constexpr (std::is_same_v<T, std::wstring>)
                *out << '"' << QString::fromStdWString(value).toStdString() << '"';
            else if constexpr (std::is_same_v<T, OdGePoint3d>)
                *out << value.x << "," << value.y << "," << value.z;
            else
                *out << value;
        },
        record.value);
    *out << ")";
}

class KsxInput : public PromptTest
{
protected:
    CTqAPIImpl* Api() { return document->GetTqAPIImpl(); }

    std::vector<KsxInputRecord> Input(const wchar_t* prompt = L"Input: ", int flags = 0)
    {
        // The caller owns the returned chain. Its values are copied out before ksx_relrbW frees
        // it, since the records must not point into freed nodes.
        ksx_resbufW* list = IO()->GetInputKSX(prompt, flags);
        std::vector<KsxInputRecord> records = ksxInputRecords(list);
        Api()->ksx_relrbW(list);
        return records;
    }

    // A raw read; the record's text is freed here.
    int Read(int& type, KsxInputRecord& record, bool track = false)
    {
        ksx_resbufW node{};
        // 5000 marks the node as unanswered, and the failing rows below expect it to be so still
        // after the call.
        node.restype = 5000;
        const int result = IO()->GetGrReadKSX(0, &type, &node, track);
        record = ksxInputRecords(&node).front();
        // The node itself lives on the stack, so its text is the one thing to free, and it holds
        // text only when the type is 5005. The record was copied before this.
        if (node.restype == 5005)
            Api()->ksx_free(node.resval.rstring);
        return result;
    }
};

// Collects the tokens a raw-read tracker would hand to the waiting request.
class KsxInputTokenTracker : public CTqKSXGrReadTracker
{
public:
    using CTqKSXGrReadTracker::CTqKSXGrReadTracker;
    // Keeping the tokens here instead of passing them to a document lets a test run the tracker by
    // itself.
    std::vector<OdResBufPtr> sent;

protected:
    void SendToken(CTqDocument*, const OdResBufPtr& token) override { sent.push_back(token); }
};

} // namespace

TEST_F(KsxInput, GeneralInputTellsTheKindOfAnswer)
{
    // Typing "L" picks the keyword by the capital letter of "Left". The chain then carries the
    // text as typed and the global name "_Left", not the local one.
    std::vector<CTqString> globals{CTqString(L"_Left")};
    std::vector<CTqString> locals{CTqString(L"Left")};
    const OdGePoint3d picked(1, 2, 3);
    struct Case
    {
        const char* what;
        OdResBufPtr answer;
        std::vector<KsxInputRecord> expected;
    };
    // The first record tells the kind of answer: 2 for a number, 4 for a point, 8 for other text,
    // 512 for a keyword. Cancel and nil share a lone 1, and an error gives a lone 0. A picked
    // point has empty text where a typed one keeps "4,5", and "abc  " loses its trailing blanks.
    const std::vector<Case> cases{
        {"number", Text(L"3.5"), {{5003, 2}, {5001, 3.5}, {5005, L"3.5"}, {5003, 2}}},
        {"Enter", Text(L""), {{5003, 8}, {5005, L""}, {5003, 2}}},
        {"text", Text(L"abc  "), {{5003, 8}, {5005, L"abc"}, {5003, 2}}},
        {"keyword",
         Text(L"L"),
         {{5003, 512}, {5005, L"L"}, {5005, L"_Left"}, {5003, 1}, {5003, 2}}},
        {"picked point",
         Point(1, 2, 3),
         {{5003, 4}, {5009, picked}, {5009, picked}, {5005, L""}, {5003, 3}}},
        {"typed point",
         Text(L"4,5"),
         {{5003, 4},
          {5009, OdGePoint3d(4, 5, 0)},
          {5009, OdGePoint3d(4, 5, 0)},
          {5005, L"4,5"},
          {5003, 3}}},
        {"cancel", Code(-5002), {{5003, 1}}},
        {"nil", Code(5019), {{5003, 1}}},
        {"error", Code(-5001), {{5003, 0}}},
    };
    for (const Case& c : cases)
    {
        // Set again before each request, so that each row has the keywords whatever the one before
        // did to them.
        IO()->Initget(0, globals, locals);
        Answer({c.answer});
        EXPECT_EQ(Input(), c.expected) << c.what;
        EXPECT_EQ(IO()->GetInputContextCount(), 1) << c.what;
    }
    // The last row was the error answer, and even that leaves ERRNO at 0. The missing record in a
    // later test is what sets it.
    EXPECT_EQ(database->getERRNO(), 0);
    // A queued answer shows the prompt it answers.
    EXPECT_TRUE(Written().contains(QStringLiteral("Input: ")));
}

TEST_F(KsxInput, PointsOutsideTheLimitsAreAskedAgain)
{
    database->setLIMCHECK(true);
    Answer({Point(50, 50), Text(L"60,60"), Point(1, 1)});
    const std::vector<KsxInputRecord> expected{{5003, 4},
                                               {5009, OdGePoint3d(1, 1, 0)},
                                               {5009, OdGePoint3d(1, 1, 0)},
                                               {5005, L""},
                                               {5003, 3}};
    EXPECT_EQ(Input(), expected);
    // Both refused points count, the picked (50,50) and the typed "60,60"; (1,1) then answers the
    // same request.
    EXPECT_EQ(Written().count(QStringLiteral("Outside drawing boundaries")), 2)
        << Written().toStdString();

    // The raw read keeps to the same limits: (50,50) is passed over and (2,3) comes back.
    int type = 0;
    KsxInputRecord record;
    Answer({Point(50, 50), Point(2, 3)});
    EXPECT_EQ(Read(type, record), 5100);
    EXPECT_EQ(type, 3);
    EXPECT_EQ(record, (KsxInputRecord{5009, OdGePoint3d(2, 3, 0)}));
    database->setLIMCHECK(false);
}

TEST_F(KsxInput, RawReadAnswersPointsTextsAndEndings)
{
    struct Case
    {
        const char* what;
        OdResBufPtr answer;
        int result;
        int type;
        KsxInputRecord record;
    };
    // The type is 3 for a point and 2 for text, and it stays 0 when the read fails. A nil token
    // gives the code of a cancel, -5002, while an error keeps its own -5001.
    const std::vector<Case> cases{
        {"pick", Point(1, 2, 3), 5100, 3, {5009, OdGePoint3d(1, 2, 3)}},
        {"typed point", Text(L"4,5"), 5100, 3, {5009, OdGePoint3d(4, 5, 0)}},
        {"typed text", Text(L"abc \n"), 5100, 2, {5005, L"abc"}},
        {"cancel", Code(-5002), -5002, 0, {5000, 0}},
        {"nil", Code(5019), -5002, 0, {5000, 0}},
        {"error", Code(-5001), -5001, 0, {5000, 0}},
    };
    for (const Case& c : cases)
    {
        int type = 0;
        KsxInputRecord record;
        Answer({c.answer});
        EXPECT_EQ(Read(type, record), c.result) << c.what;
        EXPECT_EQ(type, c.type) << c.what;
        EXPECT_EQ(record, c.record) << c.what;
        EXPECT_EQ(IO()->GetInputContextCount(), 1) << c.what;
    }
}

TEST_F(KsxInput, RawReadWithoutARecordFailsWithErrno52)
{
    int type = 0;
    EXPECT_EQ(IO()->GetGrReadKSX(0, &type, nullptr, false), -5001);
    EXPECT_EQ(database->getERRNO(), 52);
    ksx_resbufW node{};
    // A missing type pointer fails just as a missing record does, and neither call leaves its
    // prompt level open.
    EXPECT_EQ(IO()->GetGrReadKSX(0, nullptr, &node, false), -5001);
    EXPECT_EQ(IO()->GetInputContextCount(), 1);
}

// A key or a movement seen by the read's tracker answers with the event's own value,
// whatever the token became on its way.
TEST_F(KsxInput, RawReadAnswersTheKeyOrMovementItsTrackerSaw)
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // This has to run while the read waits. The trackers see the key first, and the token
    // delivered after it ends the wait. The token holds the text "a", yet the record is expected
    // to hold the key's integer value.
    Later(
        [&]
        {
            IO()->UpdateTrackers(&key);
            parser->Deliver([] { return OdResBuf::newRb(5005, OdString(L"a")); });
        });
    int type = 0;
    KsxInputRecord record;
    EXPECT_EQ(Read(type, record), 5100);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(record, (KsxInputRecord{5003, int(L'a')}));

    QMouseEvent move(QEvent::MouseMove, QPointF(7, 8), QPointF(7, 8), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    Later(
        [&]
        {
            IO()->UpdateTrackers(&move);
            parser->Deliver([] { return OdResBuf::newRb(5009, OdGePoint3d(7, 8, 0)); });
        });
    EXPECT_EQ(Read(type, record, true), 5100);
    EXPECT_EQ(type, 5);
    // The answer is the point the input has for the cursor, not the (7,8,0) that the token
    // carried. The event gave those numbers as pixels, which the view maps to other coordinates.
    EXPECT_EQ(record, (KsxInputRecord{5009, IO()->GetRubberLinePoint()}));
}

TEST_F(KsxInput, RawReadTrackerReportsOneEventPerWait)
{
    auto mouse = [](QEvent::Type type, Qt::MouseButton button)
    {
        return QMouseEvent(type, QPointF(3, 4), QPointF(3, 4), button,
                           type == QEvent::MouseMove ? Qt::NoButton : Qt::MouseButtons(button),
                           Qt::NoModifier);
    };
    const OdGePoint3d at(3, 4, 0);
    // No view, painter or input is given, so the point of a mouse token can come from the context
    // alone.
    CTqTrackerContext context(nullptr, nullptr, nullptr, at);
    struct Case
    {
        const char* what;
        QEvent::Type type;
        Qt::MouseButton button;
        bool track;
        int tokens;
        bool moved;
    };
    // Presses answer with or without tracking. The release here sends nothing, and a movement
    // counts only while tracking; it is also what sets the moved mark.
    for (const Case& c :
         {Case{"left press", QEvent::MouseButtonPress, Qt::LeftButton, false, 1, false},
          Case{"right press", QEvent::MouseButtonPress, Qt::RightButton, false, 1, false},
          Case{"middle press", QEvent::MouseButtonPress, Qt::MiddleButton, true, 1, false},
          Case{"release, not tracking", QEvent::MouseButtonRelease, Qt::LeftButton, false, 0,
               false},
          Case{"move, not tracking", QEvent::MouseMove, Qt::NoButton, false, 0, false},
          Case{"move, tracking", QEvent::MouseMove, Qt::NoButton, true, 1, true}})
    {
        // A new tracker for each case, because one that has reported an event stays silent for the
        // rest of its wait.
        KsxInputTokenTracker tracker(0, c.track, nullptr);
        CTqHitTestInfoImpl info;
        QMouseEvent event = mouse(c.type, c.button);
        info.FromEvent(&event);
        // The same event twice: one wait reports at most one.
        tracker.Update(&context, &info);
        tracker.Update(&context, &info);
        ASSERT_EQ(int(tracker.sent.size()), c.tokens) << c.what;
        EXPECT_EQ(tracker.IsMoved(), c.moved) << c.what;
        // A press it answers with is its own: the view does not pan or pick on it too.
        EXPECT_EQ(info.IsPointerButtonTaken(), c.type == QEvent::MouseButtonPress) << c.what;
        if (c.tokens == 1)
        {
            EXPECT_EQ(tracker.sent[0]->restype(), 5009) << c.what;
            EXPECT_EQ(tracker.sent[0]->getPoint3d(), at) << c.what;
        }
    }

    // A key is taken from the command line and sent as its text.
    int cursor = 7;
    KsxInputTokenTracker keyTracker(4, false, &cursor);
    EXPECT_EQ(keyTracker.GetCursorType(), 7);
    CTqHitTestInfoImpl info;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    info.FromEvent(&key);
    keyTracker.Update(&context, &info);
    ASSERT_EQ(keyTracker.sent.size(), 1u);
    // The token still carries the key as text. IsKey is what tells it apart from typed text.
    EXPECT_EQ(CTqString(keyTracker.sent[0]->getString()), CTqString(L"q"));
    EXPECT_TRUE(keyTracker.IsKey());
    EXPECT_TRUE(info.IsKeyboardInputTaken());

    // General input hands typed keys on to the command line unless flag 32 is set.
    for (int flags : {0, 32})
    {
        info.FromEvent(&key);
        // The input is marked as taken beforehand, so the check sees the tracker's own decision:
        // with flags 0 it has to give the key back, with 32 it leaves the mark alone.
        info.TakeKeyboardInput();
        CTqKSXInputTracker input(flags);
        input.Update(&context, &info);
        EXPECT_EQ(info.IsKeyboardInputTaken(), flags == 32) << flags;
    }
}

TEST_F(KsxInput, EntryPointsUseTheActiveDocument)
{
    int type = 0;
    ksx_resbufW node{};
    Answer({Point(1, 1)});
    EXPECT_EQ(Api()->ksx_grreadW(0, &type, &node, false), 5100);
    EXPECT_EQ(type, 3);

    Answer({Text(L"2")});
    ksx_resbufW* list = Api()->ksx_inputW(L"N: ", 0);
    ASSERT_NE(list, nullptr);
    // This 2 is the kind of answer, a number, from the head of the chain. The typed value follows
    // in the next record and happens to be 2 as well.
    EXPECT_EQ(list->resval.rint, 2);
    Api()->ksx_relrbW(list);

    services.manager.active = nullptr;
    EXPECT_EQ(Api()->ksx_grreadW(0, &type, &node, false), -5001);
    EXPECT_EQ(Api()->ksx_inputW(L"N: ", 0), nullptr);
    // Put back so that the tear-down finds the services as the set-up left them.
    services.manager.active = document.get();
}
