// The CAD library's user input over a document's prompts: values, defaults and
// empty answers, keyword indices, cancel and failure exceptions, file paths, colours,
// selections, the last point and the pick-first set left to the drawing, and the
// wrapped trackers.

#include "SelectionTestSupport.h"

#include "input/TqDDPointTracker.h"
#include "input/TqDDUserTracker.h"
#include "input/TqMainSelectionSet.h"

#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbSelectionSet.h>
#include <OdDb/OdDbUserIO.h>
#include <OdDb/OdEdCancel.h>
#include <OdDb/OdEdKeyword.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdStaticRxObject.h>

#include <functional>
#include <set>

using namespace inputtest;

namespace
{

// The file dialog reports what it was asked for.
class UserIoAdapterDialogServices : public Services
{
public:
    int calls = 0;
    CTqUserIO::_FileNameType type = CTqUserIO::kFileUndefined;
    CTqString caption;
    CTqString filter;
    int FileDialog(CTqUserIO::_FileNameRetVal*, CTqString* name, int,
                   CTqUserIO::_FileNameType kind, const CTqString& dialogCaption,
                   const CTqString&, const CTqString& dialogFilter, const CTqString&, int*,
                   CTqString*, CTqUserIO::_FileNameFlags, OdCodePageId**) override
    {
        // The count lets a test tell a name picked in the dialog from one typed at the prompt.
        ++calls;
        type = kind;
        caption = dialogCaption;
        filter = dialogFilter;
        *name = CTqString(L"/picked/file.dxf");
        return 5100;
    }
};

// Runs the CAD library's input calls against scripted answers. Answer queues the replies, the call
// under test uses them up in order, and Raised turns whatever was thrown into text that can be
// compared.
class AdapterTest : public SelectionTest
{
protected:
    OdDbUserIO* UserIO() { return IO()->GetDbUserIO(); }
    // The exception a call raised: "cancel", "keyword N TEXT", "error TEXT" or "".
    static std::string Raised(const std::function<void()>& call)
    {
        // Handlers are tried from top to bottom, so the two specific types come before the general
        // OdError. An exception of another type is not caught here and fails the test.
        try
        {
            call();
        }
        catch (const OdEdCancel&)
        {
            return "cancel";
        }
        catch (const OdEdKeyword& keyword)
        {
            return "keyword " + std::to_string(keyword.keywordIndex()) + " " +
                   CTqString(keyword.keyword()).toQString().toStdString();
        }
        catch (const OdError& error)
        {
            return "error " + CTqString(error.description()).toQString().toStdString();
        }
        return "";
    }
};

// Keeps what a wrapper forwards to it. addDrawables returns its running total, so the value that
// comes back through a wrapper also proves that the call arrived.
class PointRecorder : public OdEdPointTracker
{
public:
    std::vector<OdGePoint3d> values;
    int added = 0;
    int removed = 0;
    void setValue(const OdGePoint3d& value) override { values.push_back(value); }
    int addDrawables(OdGsView*) override { return ++added; }
    void removeDrawables(OdGsView*) override { ++removed; }
};

} // namespace

TEST_F(AdapterTest, ValuesComeBackAndEmptyAnswersGiveTheDefault)
{
    // One answer per request: the first is returned as typed, the second is empty and gives way to
    // the default, the third is empty with no default to fall back on.
    Answer({Text(L"hello"), Text(L""), Text(L"")});
    EXPECT_EQ(UserIO()->getString(L"Name"), OdString(L"hello"));
    EXPECT_EQ(UserIO()->getString(L"Name", 0, L"dflt"), OdString(L"dflt"));
    // The inner check runs inside the lambda, while the outer one compares Raised's result with
    // the empty string, meaning nothing was thrown.
    EXPECT_EQ(Raised([&] { EXPECT_EQ(UserIO()->getString(L"Name"), OdString(L"")); }), "")
        << "no default: an empty text, no exception";

    Answer({Text(L"2.5"), Text(L"7"), Text(L"3"), Text(L"")});
    EXPECT_DOUBLE_EQ(UserIO()->getReal(L"Real"), 2.5);
    EXPECT_EQ(UserIO()->getInt(L"Int"), 7);
    EXPECT_DOUBLE_EQ(UserIO()->getDist(L"Dist"), 3.0);
    EXPECT_DOUBLE_EQ(UserIO()->getReal(L"Real", 0, 4.5), 4.5);

    Answer({Point(4, 5)});
    EXPECT_EQ(UserIO()->getPoint(L"Point"), OdGePoint3d(4, 5, 0));
    EXPECT_EQ(IO()->GetInputContextCount(), 1) << "every call closed its prompt level";
}

TEST_F(AdapterTest, PromptsReachTheCommandLineAsHtml)
{
    Answer({Text(L"x")});
    UserIO()->getString(L"a < b & c");
    // The characters < and & are escaped on the way out, so they show as typed instead of being
    // read as markup.
    EXPECT_TRUE(Written().contains(QStringLiteral("a &lt; b &amp; c"))) << Written().toStdString();
}

TEST_F(AdapterTest, KeywordsGiveTheirPositionInTheCallersList)
{
    // Local words, then the global ones after "_".
    const OdString keywords(L"Eins Zwei Drei _One Two Three");
    // Positions count from zero within the local words, so the second word gives 1.
    Answer({Text(L"Zwei")});
    EXPECT_EQ(UserIO()->getKeyword(L"Which", keywords), 1);

    // A default at a valid position answers an empty input; one past the end is none.
    Answer({Text(L"")});
    // With three keywords the valid defaults are 0 to 2. So 2 is returned for an empty input,
    // while 3 below is ignored and gives -1.
    EXPECT_EQ(UserIO()->getKeyword(L"Which", keywords, 2), 2);
    Answer({Text(L"")});
    EXPECT_EQ(UserIO()->getKeyword(L"Which", keywords, 3), -1);

    // These calls return a value of their own type, so a keyword cannot be their result; it
    // reaches the caller as an exception instead. One table runs the same check on each.
    const struct
    {
        const char* call;
        std::function<void(OdDbUserIO*)> run;
    } calls[] = {
        {"getReal", [&](OdDbUserIO* io) { io->getReal(L"R", 0, 0.0, keywords); }},
        {"getInt", [&](OdDbUserIO* io) { io->getInt(L"I", 0, 0, keywords); }},
        {"getString", [&](OdDbUserIO* io) { io->getString(L"S", 0, L"", keywords); }},
        {"getPoint", [&](OdDbUserIO* io) { io->getPoint(L"P", 0, nullptr, keywords); }},
        {"getAngle", [&](OdDbUserIO* io) { io->getAngle(L"A", 0, 0.0, keywords); }},
    };
    for (const auto& c : calls)
    {
        Answer({Text(L"Drei")});
        // The local word Drei was typed, but the exception carries the global word with a leading
        // underscore, together with the zero-based position 2.
        EXPECT_EQ(Raised([&] { c.run(UserIO()); }), "keyword 2 _Three") << c.call;
    }
}

TEST_F(AdapterTest, CancelAndFailuresBecomeExceptions)
{
    // Pairs each call with the error text expected from it, which names the call that failed.
    const struct
    {
        const char* call;
        std::function<void(OdDbUserIO*)> run;
        const char* failure;
    } calls[] = {
        {"getString", [](OdDbUserIO* io) { io->getString(L"S"); }, "error in getString()"},
        {"getReal", [](OdDbUserIO* io) { io->getReal(L"R"); }, "error in getReal()"},
        {"getInt", [](OdDbUserIO* io) { io->getInt(L"I"); }, "error in getInt()"},
        {"getDist", [](OdDbUserIO* io) { io->getDist(L"D"); }, "error in getDist()"},
        {"getAngle", [](OdDbUserIO* io) { io->getAngle(L"A"); }, "error in getAngle()"},
        {"getPoint", [](OdDbUserIO* io) { io->getPoint(L"P"); }, "error in getPoint()"},
        {"getKeyword", [](OdDbUserIO* io) { io->getKeyword(L"K", L"Yes No"); },
         "error in getKeyword()"},
    };
    for (const auto& c : calls)
    {
        // The two codes must stay distinct: -5002 becomes the cancel exception, -5001 an OdError
        // with the call's own text.
        Answer({Code(-5002)});
        EXPECT_EQ(Raised([&] { c.run(UserIO()); }), "cancel") << c.call;
        Answer({Code(-5001)});
        EXPECT_EQ(Raised([&] { c.run(UserIO()); }), std::string("error ") + c.failure) << c.call;
        // The level opened by the call must be closed even when it leaves by an exception;
        // otherwise each failure would leave one more level on the stack for the next call.
        EXPECT_EQ(IO()->GetInputContextCount(), 1) << c.call;
    }
}

TEST_F(AdapterTest, FilePathsFollowFiledia)
{
    UserIoAdapterDialogServices dialogs;
    // The replacement services have a manager of their own, so the fixture's documents and active
    // document are copied over for the calls to find them.
    dialogs.manager.documents = services.manager.documents;
    dialogs.manager.active = services.manager.active;
    SetTqSystemServices(&dialogs);
    dialogs.host.setFILEDIA(true);
    // The second argument picks the kind of dialog: 1 asks for a save dialog here, 0 for an open
    // dialog further down.
    EXPECT_EQ(UserIO()->getFilePath(L"Save", 1, L"Save drawing", L"dxf", L"a.dxf",
                                    L"Drawing|*.dxf"),
              OdString(L"/picked/file.dxf"));
    EXPECT_EQ(dialogs.calls, 1);
    EXPECT_EQ(dialogs.type, CTqUserIO::kFileSave);
    EXPECT_EQ(dialogs.caption, L"Save drawing");
    // The caller separates description and pattern with a bar, and the dialog receives them
    // separated by an ampersand.
    EXPECT_EQ(dialogs.filter, L"Drawing&*.dxf");
    UserIO()->getFilePath(L"Open", 0, L"Open", L"dxf", L"", L"Drawing|*.dxf");
    EXPECT_EQ(dialogs.type, CTqUserIO::kFileOpen);

    // FILEDIA 0: the name is typed.
    dialogs.host.setFILEDIA(false);
    Answer({Text(L"/typed/name.dxf")});
    EXPECT_EQ(UserIO()->getFilePath(L"Open", 0, L"Open", L"dxf", L"", L"Drawing|*.dxf"),
              OdString(L"/typed/name.dxf"));
    // Still 2, from the save and open requests above: the typed name did not go through the
    // dialog.
    EXPECT_EQ(dialogs.calls, 2);
    // The dialog services are a local object, so the fixture's own are put back before it is
    // destroyed.
    SetTqSystemServices(&services);
}

TEST_F(AdapterTest, ColoursAreTypedOrAnsweredAtOnce)
{
    // Four answers serve three calls, because the second call uses up both 300 and 5.
    Answer({Text(L"bylayer"), Text(L"300"), Text(L"5"), Text(L"10,20,30")});
    EXPECT_TRUE(UserIO()->getCmColor(L"Colour")->isByLayer());
    const OdSharedPtr<OdCmColor> index = UserIO()->getCmColor(L"Colour");
    EXPECT_EQ(index->colorIndex(), 5) << "300 is refused and asked again";
    EXPECT_TRUE(WroteMessage("\nInvalid color."));
    // The caller is the only owner of the returned colour; the adapter keeps no share in it.
    EXPECT_EQ(index.use_count(), 1);
    const OdSharedPtr<OdCmColor> rgb = UserIO()->getCmColor(L"Colour");
    // Red is in the highest of the three bytes: 10, 20, 30 are 0A, 14, 1E in hexadecimal, giving
    // 0A141E.
    EXPECT_EQ(rgb->rgb(), 0x0A141Eu);
    Answer({Code(-5002)});
    EXPECT_EQ(Raised([&] { UserIO()->getCmColor(L"Colour"); }), "cancel");

    // getColor asks nothing.
    const std::size_t written = services.written.size();
    EXPECT_EQ(UserIO()->getColor(L"Colour"), OdCmColor());
    EXPECT_EQ(services.written.size(), written);
}

TEST_F(AdapterTest, SelectGivesTheChosenObjectsOrRaises)
{
    const OdDbObjectId a = Line({0, 0, 0}, {10, 0, 0});
    Line({0, 40, 0}, {10, 40, 0});
    // The point (5, 0) lies on the first line, which runs from x 0 to 10 at y 0, while the second
    // line is 40 units away. The empty text then ends the selection.
    Answer({Point(5, 0), Text(L"")});
    OdSelectionSetPtr chosen = UserIO()->select(L"Select");
    ASSERT_FALSE(chosen.isNull());
    EXPECT_EQ(chosen->numEntities(), 1u);
    EXPECT_TRUE(chosen->isMember(static_cast<OdDbStub*>(a)));

    Answer({Text(L"")});
    chosen = UserIO()->select(L"Select");
    ASSERT_FALSE(chosen.isNull()) << "nothing chosen is an empty set";
    EXPECT_EQ(chosen->numEntities(), 0u);

    Answer({Code(-5002)});
    // Cancel differs from choosing nothing: an empty answer returns an empty set, a cancel raises
    // and returns no set.
    EXPECT_EQ(Raised([&] { UserIO()->select(L"Select"); }), "cancel");
    EXPECT_EQ(IO()->GetInputContextCount(), 1);
}

// The drawing keeps its own last point and pick-first set: the CAD library's user
// input answers the origin and no set, and what it is given changes neither.
TEST_F(AdapterTest, LastPointAndPickFirstAreLeftToTheDrawing)
{
    // Differs from both the origin and the point passed in below, so each check can tell which of
    // the three came back.
    const OdGePoint3d drawn(9, 9, 0);
    database->setLASTPOINTImpl(drawn);
    UserIO()->setLASTPOINT(OdGePoint3d(3, 4, 0));
    EXPECT_EQ(UserIO()->getLASTPOINT(), OdGePoint3d());
    EXPECT_EQ(database->getLASTPOINT(), drawn);

    const OdDbObjectId a = Line({0, 0, 0}, {10, 0, 0});
    CTqMainSelectionSet* main = document->GetTqMainSelectionSet();
    ASSERT_NE(main, nullptr);
    main->Append(a, true);
    // A new set with nothing in it: if setPickfirst passed it on to the document, the line
    // appended above would no longer be a member of the main set.
    OdDbSelectionSetPtr given = OdDbSelectionSet::createObject(database.get());
    UserIO()->setPickfirst(given.get());
    EXPECT_TRUE(main->IsMember(a));
    EXPECT_TRUE(UserIO()->pickfirst().isNull());
    EXPECT_TRUE(UserIO()->createRubberBand(OdGePoint3d()).isNull());
    EXPECT_TRUE(UserIO()->createRectFrame(OdGePoint3d()).isNull());
}

// The command context hands the CAD library's commands the user input object itself,
// which the document owns: counting references on it changes nothing.
TEST_F(AdapterTest, TheDocumentsUserInputIsTheUserInputObject)
{
    EXPECT_EQ(document->userIO(), static_cast<OdEdUserIO*>(IO()));
    OdDbUserIO* io = UserIO();
    io->addRef();
    io->release();
    // One addRef against two releases would take an ordinary counted object from 1 to 0 and
    // destroy it. Here the count stays at 1, so an unbalanced release by a command cannot delete
    // the document's object.
    io->release();
    EXPECT_EQ(io->numRefs(), 1);
}

TEST_F(AdapterTest, WrappedTrackersForwardWhatTheyAreGiven)
{
    // Declared before the wrappers that point to it, so it is destroyed after them. The static
    // object template lets these counted types live on the stack.
    OdStaticRxObject<PointRecorder> recorder;
    OdStaticRxObject<CTqDDPointTracker> point(&recorder);
    point.setValue(OdGePoint3d(1, 2, 3));
    EXPECT_EQ(point.addDrawables(nullptr), 1);
    point.removeDrawables(nullptr);
    OdStaticRxObject<CTqDDUserTracker> text(&recorder);
    text.setValue(OdGePoint3d(7, 7, 7));
    // The same recorder stands behind both wrappers, so its total goes on from 1 to 2.
    EXPECT_EQ(text.addDrawables(nullptr), 2);
    EXPECT_EQ(recorder.values, std::vector<OdGePoint3d>{OdGePoint3d(1, 2, 3)})
        << "a text tracker has no point value";
    // Only the point wrapper was asked to remove its drawables, so one call is expected although
    // drawables were added twice.
    EXPECT_EQ(recorder.removed, 1);

    // A wrapper around no tracker is allowed: it ignores the value and reports 0 drawables.
    OdStaticRxObject<CTqDDPointTracker> none(nullptr);
    none.setValue(OdGePoint3d(1, 1, 1));
    EXPECT_EQ(none.addDrawables(nullptr), 0);
}
