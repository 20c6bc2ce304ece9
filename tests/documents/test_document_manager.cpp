// The document manager: new and open through "._DOCINIT", the chain it sends,
// recovery, closing and activation with their events, numbers and look-ups.

#include "DocumentsTestSupport.h"

#include "app/TqDocumentBridge.h"
#include "commands/TqCommandRoadBridge.h"
#include "commands/TqSendCommand.h"
#include "documents/TqDatabaseImpl.h"

#include <Tq/CTqCommand.h>
#include <Tq/CTqCommandContext.h>
#include <Tq/CTqExecutionContext.h>
#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqFileData.h>

#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <functional>

using namespace documentstest;

namespace
{
const QStringList kActivation0 = {"ToBeActivated:0", "Activated:0", "BecameCurrent:0"};

// Builds the events expected for a new document that takes over from the active one.
// newDocumentEvents(1, 0) gives CreateStarted:1, Attached:1, Created:1, ToBeDeactivated:0,
// ToBeActivated:1, Activated:1, BecameCurrent:1. With previous left at -1 nothing was active, and
// the deactivation is missing.
QStringList newDocumentEvents(int number, int previous = -1)
{
    const QString n = QString::number(number);
    QStringList events = {"CreateStarted:" + n, "Attached:" + n, "Created:" + n};
    if (previous >= 0)
        events << "ToBeDeactivated:" + QString::number(previous);
    events << "ToBeActivated:" + n << "Activated:" + n << "BecameCurrent:" + n;
    return events;
}

class ManagerTest : public DocInitFixture
{
protected:
    // Asks for a plain new document with no template and no name. A refused request comes back as
    // null, which the cast passes on, so callers check the result.
    CTqDocumentImpl* newDocument()
    {
        return dynamic_cast<CTqDocumentImpl*>(
            manager.NewDocument(CTqString(L""), 0UL, OdString(), CTqString(L"")));
    }
    // The document must not be null, because it is used right after the cast. The result is null
    // when no drawing is attached.
    CTqDatabaseImpl* drawingOf(CTqDocument* document)
    {
        return dynamic_cast<CTqDatabaseImpl*>(
            dynamic_cast<CTqDocumentImpl*>(document)->GetDatabase());
    }
};
} // namespace

TEST_F(ManagerTest, NewDocumentGoesThroughDocInitAndFiresEventsInOrder)
{
    CTqDocumentImpl* document = newDocument();
    ASSERT_NE(document, nullptr);
    // The drawing is attached before Created is fired, so a reactor can already use it there, and
    // activation comes last.
    EXPECT_EQ(reactor.events, newDocumentEvents(0));
    EXPECT_EQ(document->GetTqNumber(), 0);
    EXPECT_EQ(manager.GetActiveDocument(), document);
    CTqDatabaseImpl* drawing = drawingOf(document);
    ASSERT_NE(drawing, nullptr);
    // Filling the drawing must not count as a change by the user, or closing an untouched document
    // would ask to save it.
    EXPECT_EQ(drawing->getDBMOD(), 0);
    EXPECT_FALSE(drawing->getDWGTITLED());
    EXPECT_TRUE(drawing->GetFileData()->GetFileName().toQString().startsWith("Drawing"));
    EXPECT_EQ(drawing->GetFileData()->GetFileType(), CTqFileData::kNew);
}

// The command that fills a new document is the program's own: an empty input at the
// first prompt must not run it again, and the command history does not offer it.
TEST_F(ManagerTest, TheFillingCommandIsNeitherRepeatedNorRemembered)
{
    CTqDocumentImpl* document = newDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetLastCommandName(false), CTqString(L""));
    EXPECT_EQ(document->GetLastCommandName(true), CTqString(L""));
}

// Closing a modified drawing as a person does (the window's close button sends the
// chain below, the main window's sends "_EXIT") asks in a Yes/No/Cancel box, which
// nothing in the chain answers: Cancel keeps the drawing open and unsaved, No closes it
// without saving.
TEST_F(ManagerTest, ClosingAModifiedDrawingAsksInAYesNoCancelBox)
{
    CTqDocumentImpl* document = newDocument();
    ASSERT_NE(document, nullptr);
    const QString name = drawingOf(document)->GetFileData()->GetFileName().toQString();
    // Marks the drawing modified, lines up one answer and sends the close command, then returns
    // the boxes that were shown. Each call starts with an empty event log, so boxes from an
    // earlier close do not count.
    const auto close = [&](const wchar_t* command, int answer)
    {
        drawingOf(document)->setDBMOD(1);
        services.events.clear();
        services.answers = {answer};
        TqSendCommand(true, document, nullptr, -5002, -5002, 5005, command, 5000);
        // The close may be waiting for the event loop, so it gets its turn before the log is read.
        QCoreApplication::processEvents();
        QStringList boxes;
        for (const QString& event : services.events)
            if (event.startsWith(QLatin1String("box:")))
                boxes << event.section(QLatin1Char('|'), 1);
        return boxes;
    };
    const QStringList asked{QStringLiteral("Save changes to %1?|35").arg(name)};
    // After answer 2 the document is still there for the next call, so 2 acts as Cancel here;
    // answer 7 further down lets it go, as No does.
    EXPECT_EQ(close(L"_QUIT", 2), asked);
    EXPECT_EQ(close(L"_CLOSE", 2), asked);
    // An assertion that stops the test, since the lines below use the document and would reach a
    // freed one if it had closed.
    ASSERT_EQ(manager.GetDocumentCount(), 1);
    EXPECT_EQ(drawingOf(document)->getDBMOD(), 1);
    EXPECT_EQ(close(L"_CLOSE", 7), asked);
    EXPECT_EQ(manager.GetDocumentCount(), 0);
}

namespace
{
// A command whose run the test chooses.
class BodyCommand : public OdEdCommand
{
public:
    // Must be set before the command is run: execute calls it unchecked, and an empty
    // std::function throws.
    std::function<void()> body;
    const OdString groupName() const override { return L"M10CLOSES"; }
    const OdString globalName() const override { return L"CLOSESOON"; }
    void execute(OdEdCommandContext*) override { body(); }
};

// Lets the event loop run until done answers true or a few seconds have passed.
bool processEventsUntil(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    // The condition is tested before any events are handled, so a state already reached costs no
    // wait. Each round handles events for at most about 50 ms, and no new round starts after 5000
    // ms.
    while (!done() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Asked once more, so a condition met in the last round still counts.
    return done();
}
} // namespace

// A close asked for while something runs in the document (CLOSE itself, a LISP
// evaluation or a script that ran it) waits until nothing does: freed at once, the
// document would be pulled from under them.
TEST_F(ManagerTest, ACloseAskedWhileTheDocumentRunsWaitsUntilItIsAtRest)
{
    struct Case
    {
        const char* name;
        int asks;          // closes asked inside the command
        bool eventsInside; // the posted events are delivered inside the command too
        bool destroyFirst; // every document goes by other means before the close's turn
    };
    const Case cases[] = {
        {"one close", 1, false, false},
        {"two closes", 2, false, false},
        {"the close's event arrives while the command runs", 1, true, false},
        {"the document goes by other means first", 1, false, true},
    };
    OdStaticRxObject<BodyCommand> command;
    // The command stack gets the address of a local, so the group is removed again before the test
    // ends.
    odedRegCmds()->addCommand(&command);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTqDocumentImpl* document = newDocument();
        ASSERT_NE(document, nullptr);
        bool openInside = false;
        // The body runs inside the command and notes whether the document is still open and
        // reported as running after the closes were asked for. openInside lives outside so that it
        // can be checked once the command has returned.
        command.body = [&]
        {
            for (int i = 0; i < c.asks; ++i)
                manager.CloseDocument(document);
            // Delivers the close's own event while the command is still on the stack. The close
            // must then put itself off again and not act on a running document.
            if (c.eventsInside)
                QCoreApplication::sendPostedEvents();
            openInside =
                manager.GetDocumentCount() == 1 && CTqDocumentManagerImpl::IsRunning(document);
        };
        // Drops the events of making the document, so that only those of its closing are counted.
        reactor.events.clear();
        TqSendCommand(true, document, nullptr, 5005, L"CLOSESOON", 5000);
        EXPECT_TRUE(openInside);
        // The command has returned but the event loop has not run since, so the close is still
        // waiting.
        ASSERT_EQ(manager.GetDocumentCount(), 1);
        EXPECT_FALSE(CTqDocumentManagerImpl::IsRunning(document));
        // Takes the documents away while the close is still queued. Its turn comes later with a
        // document that no longer exists, and it must notice that without touching it.
        if (c.destroyFirst)
            manager.Destroy();
        EXPECT_TRUE(processEventsUntil([&] { return manager.GetDocumentCount() == 0; }));
        // Closed once, and a close of a document that went meanwhile does nothing.
        QCoreApplication::processEvents();
        // Matched by the start of the text, because the event goes on with the drawing's name
        // after the number. A count of 2 would mean that the second request also closed something.
        const auto destroyed =
            std::count_if(reactor.events.begin(), reactor.events.end(),
                          [](const QString& event) { return event.startsWith("Destroyed:"); });
        EXPECT_EQ(destroyed, 1) << reactor.events.join(' ').toStdString();
    }
    odedRegCmds()->removeGroup(L"M10CLOSES");
}

TEST_F(ManagerTest, SecondNewDocumentDeactivatesTheFirst)
{
    newDocument();
    reactor.events.clear();
    CTqDocumentImpl* second = newDocument();
    ASSERT_NE(second, nullptr);
    // The second document gets number 1, and the first is told of its deactivation only after the
    // second has been created.
    EXPECT_EQ(reactor.events, newDocumentEvents(1, 0));
    EXPECT_EQ(manager.GetDocumentCount(), 2);
}

TEST_F(ManagerTest, ReattachingFiresDetachedThenAttachedAndLeavesDrawingUnmodified)
{
    CTqDocumentImpl* document = newDocument();
    ASSERT_NE(document, nullptr);
    reactor.events.clear();
    OdDbDatabasePtr other = host.createDatabase(true);
    // Set to 3 so that the 0 below shows that the attach cleared the mark.
    dynamic_cast<CTqDatabase*>(other.get())->setDBMOD(3);
    document->AttachDatabase(other);
    // Just the drawing changes: the document stays the same and stays active, so there is no
    // creation or activation event.
    EXPECT_EQ(reactor.events, QStringList({"Detached:0", "Attached:0"}));
    EXPECT_EQ(dynamic_cast<CTqDatabase*>(other.get())->getDBMOD(), 0);
}

TEST_F(ManagerTest, NewDocumentWithNameAndUnloadableTemplateFallsBackToFreshDrawing)
{
    // The template was never written. The document must still be made, with a fresh drawing that
    // carries the wanted name.
    CTqDocument* document = manager.NewDocument(CTqString(path("missing.dwt")), 0UL, OdString(),
                                                CTqString(L"Plan.dxf"));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(drawingOf(document)->GetFileData()->GetFileName(), CTqString(L"Plan.dxf"));
}

TEST_F(ManagerTest, OpenReadsRealDxfAndPreOpenGetsCodePageZero)
{
    const QString file = writeDxf(QStringLiteral("plan.dxf"));
    CTqDocument* document = manager.OpenDocument(CTqString(file), nullptr, 0UL, OdString());
    ASSERT_NE(document, nullptr);
    // PreOpen is fired after the document is started and before a drawing is attached. The open
    // passed no code page, and the event shows 0 where one would be named.
    EXPECT_EQ(reactor.events,
              QStringList({"CreateStarted:0", "PreOpen:0|0|0", "Attached:0", "Created:0",
                           "ToBeActivated:0", "Activated:0", "BecameCurrent:0"}));
    EXPECT_EQ(drawingOf(document)->getDBMOD(), 0);
    EXPECT_EQ(drawingOf(document)->GetFileData()->GetFileName(), CTqString(file));
}

TEST_F(ManagerTest, GetDocumentByFileNameIgnoresCase)
{
    const QString file = writeDxf(QStringLiteral("Plan.dxf"));
    CTqDocument* document = manager.OpenDocument(CTqString(file), nullptr, 0UL, OdString());
    ASSERT_NE(document, nullptr);
    QString other = file;
    // Changes just the case of the file's own name; the folder stays as it is, so the test does
    // not depend on how the folder is spelled.
    other.replace(QStringLiteral("Plan.dxf"), QStringLiteral("PLAN.DXF"));
    EXPECT_EQ(manager.GetDocumentByFileName(CTqString(other)), document);
    EXPECT_EQ(manager.GetDocumentByFileName(CTqString(path("other.dxf"))), nullptr);

    // The same file named another way is the same drawing: through "..", or a link.
    QDir(QFileInfo(file).path()).mkpath(QStringLiteral("sub"));
    // The path goes down into sub and back up, which the file system can follow only because the
    // folder was made above.
    const QString dotted = QFileInfo(file).path() + QStringLiteral("/sub/../Plan.dxf");
    EXPECT_EQ(manager.GetDocumentByFileName(CTqString(dotted)), document);
    const QString link = QFileInfo(file).path() + QStringLiteral("/link.dxf");
    // Without the link, the look-up below would fail for a reason that has nothing to do with the
    // manager.
    ASSERT_TRUE(QFile::link(file, link));
    EXPECT_EQ(manager.GetDocumentByFileName(CTqString(link)), document);
}

TEST_F(ManagerTest, FailedOpenCancelsAndClosesTheNewDocument)
{
    CTqDocument* document =
        manager.OpenDocument(CTqString(path("missing.dxf")), nullptr, 0UL, OdString());
    EXPECT_EQ(document, nullptr);
    EXPECT_EQ(manager.GetDocumentCount(), 0);
    // The document is started before the file is tried, so a failed read has to undo it: the
    // creation is cancelled and the document destroyed. It never got a drawing or became active,
    // so there is no Detached and no activation, and no name follows the last bar.
    EXPECT_EQ(reactor.events, QStringList({"CreateStarted:0", "PreOpen:0|0|0", "CreateCanceled:0",
                                           "ToBeDestroyed:0", "Destroyed:0|"}));
}

TEST_F(ManagerTest, ModesOutsideTheKnownSetDoNothing)
{
    // A record's address passed as an integer is never read as a record.
    CTqDocRequest request;
    // An address in the plain integer argument is just one more unknown mode; records are passed
    // through the overload that takes a CTqDocRequest.
    const auto address = reinterpret_cast<unsigned long>(&request);
    for (unsigned long mode : {4UL, 31UL, 33UL, 43UL, 44UL, 99UL, address})
    {
        SCOPED_TRACE(mode);
        EXPECT_EQ(manager.OpenDocument(CTqString(L"x.dxf"), nullptr, mode, OdString()), nullptr);
    }
    // The two calls know different modes: 2 and 3 are refused here, while OpenDocument accepts
    // both in other tests.
    for (unsigned long mode : {2UL, 3UL, 43UL, 44UL, address})
    {
        SCOPED_TRACE(mode);
        EXPECT_EQ(manager.NewDocument(CTqString(L""), mode, OdString(), CTqString(L"")), nullptr);
    }
    // Callbacks without a document of the manager do nothing either.
    request.mode = CTqDocRequest::kOpenCallback;
    EXPECT_EQ(manager.OpenDocument(CTqString(L"x.dxf"), nullptr, request, OdString()), nullptr);
    request.mode = CTqDocRequest::kNewCallback;
    EXPECT_EQ(manager.NewDocument(CTqString(L""), request, OdString(), CTqString(L"")), nullptr);
    // The requests are turned down before a document is started, so not even CreateStarted is
    // fired.
    EXPECT_TRUE(reactor.events.isEmpty());
    EXPECT_EQ(manager.GetDocumentCount(), 0);
}

TEST_F(ManagerTest, RecoveryOfBakFileStartingWithAC1015IsReadAsDwgAndReportsFailure)
{
    // With this set, recovery writes a report beside the drawing; it is set back at the end so
    // that the change does not outlast the test.
    host.setAUDITCTL(1);
    // The ending .bak does not tell the format, so the first bytes decide: AC1015 sends the file
    // to the DWG reader, which then finds no drawing in it.
    const QString file =
        writeBytes(QStringLiteral("x.bak"), QByteArray("AC1015 not really a drawing"));
    CTqDocument* document = manager.OpenDocument(CTqString(file), nullptr, 1UL, OdString());
    EXPECT_EQ(document, nullptr);
    EXPECT_TRUE(services.events.contains(
        QStringLiteral("box:Recover Drawing|Unable to recover drawing file|0")));
    // The report is written even though the recovery failed.
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("x.adt"))));
    EXPECT_EQ(manager.GetDocumentCount(), 0);
    host.setAUDITCTL(0);
}

TEST_F(ManagerTest, RecoveryOfDxfFileAttachesTheDrawing)
{
    const QString dxf = writeDxf(QStringLiteral("plan.dxf"));
    // The copy has an ending that names no format, so the DXF type found below must come from the
    // contents.
    QFile::copy(dxf, path(QStringLiteral("plan.sav")));
    CTqDocument* document =
        manager.OpenDocument(CTqString(path(QStringLiteral("plan.sav"))), nullptr, 3UL, OdString());
    ASSERT_NE(document, nullptr);
    const CTqFileData* data = drawingOf(document)->GetFileData();
    EXPECT_EQ(data->GetFileType(), CTqFileData::kDXF);
    // The recovered drawing is marked read-only.
    EXPECT_TRUE(data->IsReadOnly());
    // No report this time, because AUDITCTL was not switched on.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("plan.adt"))));
    EXPECT_TRUE(services.events.contains(
        QStringLiteral("line:Drawing %1 was recovered: 0 errors found, 0 fixed.")
            .arg(path(QStringLiteral("plan.sav")))));
}

TEST_F(ManagerTest, RecoveryOfUnknownFormatIsReportedNotSilent)
{
    // Plain words match none of the known formats. The user must still be told, with the same box
    // as for a drawing that cannot be read.
    const QString file = writeBytes(QStringLiteral("notes.txt"), QByteArray("hello world"));
    EXPECT_EQ(manager.OpenDocument(CTqString(file), nullptr, 1UL, OdString()), nullptr);
    EXPECT_TRUE(services.events.contains(
        QStringLiteral("box:Recover Drawing|Unable to recover drawing file|0")));
}

struct GuessCase
{
    const char* bytes;
    const char* format; // "" when nothing is recognised
};

// Only letters and digits are compared, and their case does not matter: in "  \x01-ac1032" the
// blanks, the control character and the dash drop out, leaving ac1032, a DWG. The two DWF texts
// differ, once the punctuation is gone, just by the word trace, and that is enough for the earlier
// DXF test to match.
TEST_F(ManagerTest, GuessFormatJudgesLettersAndDigitsOfTheFirstBytes)
{
    const GuessCase cases[] = {
        {"AC1015", "dwg"},
        {"  \x01-ac1032", "dwg"},
        {"0\nSECTION\n2\nHEADER\n9\n$ACADVER", "dxf"},
        {"DWF V06.00 ... trace", "dxf"}, // the DXF test comes before the DWF one
        {"(DWF V06.00)", "dwf"},
        {"QVXD header", "qvx"},
        {"hello", ""},
        {"", ""},
    };
    for (const GuessCase& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        const QString file = writeBytes(QStringLiteral("guess.bin"), QByteArray(c.bytes));
        // Starts with a text that is no format, so an empty result shows that the function clears
        // it when nothing is recognised.
        QString format = QStringLiteral("old");
        // The expected answer is true exactly when the case names a format.
        EXPECT_EQ(CTqDocumentManagerImpl::guessFormat(file, format), *c.format != '\0');
        EXPECT_EQ(format, QLatin1String(c.format));
    }
    QString format;
    // A file that does not exist gives false and no exception.
    EXPECT_FALSE(CTqDocumentManagerImpl::guessFormat(path("none.bin"), format));
    // Only the first 100 bytes count.
    const QString late = writeBytes(QStringLiteral("late.bin"), QByteArray(100, ' ') + "AC1015");
    EXPECT_FALSE(CTqDocumentManagerImpl::guessFormat(late, format));
}

namespace
{
// Writes no file; it notes the path it was asked to save to and reports success.
class HistoryBridge : public CTqCommandRoadBridge
{
public:
    QStringList saved;
    bool SaveHistory(CTqDocument*, const CTqString& path) override
    {
        saved << path.toQString();
        return true;
    }
};
} // namespace

TEST_F(ManagerTest, ClosingActiveOfThreeActivatesTheLastAndSavesHistory)
{
    HistoryBridge bridge;
    // The bridge is shared by the whole program, so the earlier one is kept and put back at the
    // end.
    CTqDocumentBridge* previousBridge = GetTqDocumentBridge();
    SetTqDocumentBridge(&bridge);
    // The history goes to the profile's log folder. LOGFILEPATH refuses (throws for)
    // a folder that does not exist, so the folder is made first.
    ASSERT_TRUE(QDir().mkpath(path("logs")));
    MemoryProfiles profiles;
    profiles.UseNewProfile()->GetSystemFiles()->SetLogFilePath(CTqString(path("logs")));
    services.profiles = &profiles;
    CTqDocumentImpl* first = newDocument();
    newDocument();
    newDocument();
    ASSERT_EQ(manager.GetDocumentCount(), 3);
    // The third document became active when it was made, so the first is activated by hand to be
    // the one that closes while active.
    manager.SetActiveDocument(first);
    reactor.events.clear();

    manager.CloseDocument(first);
    // The active document is deactivated before its destruction begins, while it still has its
    // drawing.
    EXPECT_EQ(reactor.events.mid(0, 3),
              QStringList({"ToBeDeactivated:0", "ToBeDestroyed:0", "Detached:0"}));
    // Four events for the closing and three for the activation that follows.
    ASSERT_EQ(reactor.events.size(), 7);
    EXPECT_TRUE(reactor.events[3].startsWith("Destroyed:0|Drawing"));
    // Document 2, the last in the list, becomes active, and not document 1, the neighbour of the
    // closed one.
    EXPECT_EQ(reactor.events.mid(4),
              QStringList({"ToBeActivated:2", "Activated:2", "BecameCurrent:2"}));
    EXPECT_EQ(manager.GetActiveDocument()->GetTqNumber(), 2);
    ASSERT_EQ(bridge.saved.size(), 1);
    EXPECT_EQ(bridge.saved.first(), QDir::toNativeSeparators(path("logs/history.txt")));
    // The two remaining documents close here, while the bridge and the profiles still exist; both
    // are locals of this test.
    manager.Destroy();
    services.profiles = nullptr;
    SetTqDocumentBridge(previousBridge);
}

TEST_F(ManagerTest, ClosingTheOnlyOrAnInactiveDocumentFiresNoActivation)
{
    CTqDocumentImpl* first = newDocument();
    CTqDocumentImpl* second = newDocument();
    reactor.events.clear();
    manager.CloseDocument(first);
    EXPECT_EQ(reactor.events.mid(0, 2), QStringList({"ToBeDestroyed:0", "Detached:0"}));
    // An inactive document gives three events: ToBeDestroyed, Detached and the final Destroyed.
    // The active one below gives one more, its deactivation.
    EXPECT_EQ(reactor.events.size(), 3);
    reactor.events.clear();
    manager.CloseDocument(second);
    EXPECT_EQ(reactor.events.mid(0, 3),
              QStringList({"ToBeDeactivated:1", "ToBeDestroyed:1", "Detached:1"}));
    EXPECT_EQ(reactor.events.size(), 4);
    // With no document left, there is no active one either, and the manager must not keep the
    // pointer to the closed document.
    EXPECT_EQ(manager.GetActiveDocument(), nullptr);
}

TEST_F(ManagerTest, ActivatingTheActiveOrAnUnknownDocumentFiresNothing)
{
    CTqDocumentImpl* first = newDocument();
    CTqDocumentImpl* second = newDocument();
    reactor.events.clear();
    // The call returns the document that was active before it, so asking for the active one gives
    // that document back.
    EXPECT_EQ(manager.SetActiveDocumentImpl(second), second);
    // This document is not in the manager's list, so the request changes nothing and the second
    // stays active.
    CTqDocumentImpl stranger(7);
    EXPECT_EQ(manager.SetActiveDocumentImpl(&stranger), second);
    EXPECT_TRUE(reactor.events.isEmpty());

    EXPECT_EQ(manager.SetActiveDocumentImpl(first), second);
    EXPECT_EQ(reactor.events, QStringList({"ToBeDeactivated:1", "ToBeActivated:0", "Activated:0",
                                           "BecameCurrent:0"}));
    reactor.events.clear();
    // The same request by window: the first document is active already, so nothing is fired.
    EXPECT_EQ(manager.SetActiveDocumentImpl(first->GetDocumentWindow()), first);
    EXPECT_TRUE(reactor.events.isEmpty());
    // Returns the first, which was active until now, while the second takes its place.
    EXPECT_EQ(manager.SetActiveDocumentImpl(second->GetDocumentWindow()), first);
    EXPECT_EQ(manager.GetActiveDocument(), second);
}

TEST_F(ManagerTest, FreeNumbersAndLookUps)
{
    EXPECT_EQ(manager.GetFreeTqNumber(), 0);
    CTqDocumentImpl* a = newDocument();
    CTqDocumentImpl* b = newDocument();
    // Renumbered to 1 and 2 so that there is a gap at the bottom, which the next new document must
    // fill.
    a->SetTqNumber(1);
    b->SetTqNumber(2);
    EXPECT_EQ(manager.GetFreeTqNumber(), 0);
    CTqDocumentImpl* c = newDocument();
    ASSERT_EQ(c->GetTqNumber(), 0);
    b->SetTqNumber(3);
    // The numbers in use are now 1, 3 and 0, so the lowest free one is 2, a gap in the middle.
    EXPECT_EQ(manager.GetFreeTqNumber(), 2);

    // The index is the place in the list, not the number: a has number 1 but stands first.
    EXPECT_EQ(manager.GetDocumentByIndex(0), a);
    EXPECT_EQ(manager.GetDocumentByIndex(3), nullptr);
    EXPECT_EQ(manager.GetDocumentByTqNumber(3), b);
    EXPECT_EQ(manager.GetDocumentByTqNumber(9), nullptr);
    EXPECT_EQ(manager.GetTqDocument(c->GetDatabase()), c);
    EXPECT_EQ(manager.GetTqDocument(nullptr), nullptr);
}

// --- the chain sent to "._DOCINIT" ----------------------------------------------

namespace
{
// Records the chain it receives instead of filling the document.
class RecordingDocInit : public OdEdCommand
{
public:
    QStringList items;
    const OdString groupName() const override { return L"M10TESTS"; }
    const OdString globalName() const override { return L"DOCINIT"; }
    // Hidden, so it runs only when the sender has allowed hidden commands for the moment; a later
    // test checks that this permission ends.
    OdInt32 flags() const override { return CTqCommand::kHidden; }
    // Takes the chain from the parser of the running command, one item at a time, and notes each
    // as its type and value, such as "5005 /d/a b.dxf" or "5010 -1". The end mark has no value and
    // is noted as "5000".
    void execute(OdEdCommandContext*) override
    {
        CTqExpressionParser* parser =
            CTqExecutionContext::GetActiveTqExecutionContext()->GetTqExpressionParser();
        OdResBufPtr item;
        while (parser->GetToken(item))
        {
            const int type = item->restype();
            items << (type == OdResBuf::kRtString ? QStringLiteral("%1 %2").arg(type).arg(
                                                        CTqString(item->getString()).toQString())
                      : type == OdResBuf::kRtNone
                          ? QStringLiteral("5000")
                          : QStringLiteral("%1 %2").arg(type).arg(item->getInt32()));
            // Stops at the end mark, so that no input after the chain is taken.
            if (type == OdResBuf::kRtNone)
                break;
        }
    }
};

// Built on the plain fixture and not on DocInitFixture, so that the recording command is the one
// the manager reaches under the name DOCINIT.
class ChainTest : public DocumentsFixture
{
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        odedRegCmds()->addCommand(&command);
    }
    void TearDown() override
    {
        // The group goes before the base fixture is taken down and before the command object, a
        // member of this class, is destroyed.
        odedRegCmds()->removeGroup(L"M10TESTS");
        DocumentsFixture::TearDown();
    }
    OdStaticRxObject<RecordingDocInit> command;
};
} // namespace

TEST_F(ChainTest, OpenSendsTheChainItemByItemAndClosesADocumentLeftWithoutDrawing)
{
    // The path has a blank in it to show that it travels as a single item and is not split.
    EXPECT_EQ(manager.OpenDocument(CTqString(L"/d/a b.dxf"), nullptr, 1UL, OdString(L"pw")),
              nullptr);
    // The password never travels in the chain, which logs and histories may keep.
    EXPECT_EQ(command.items, QStringList({"5003 41", "5010 -1", "5010 0", "5010 -1", "5010 1",
                                          "5005 ", "5005 ", "5005 /d/a b.dxf", "5000"}));
    // The command reported success but filled nothing: the document does not stay.
    EXPECT_EQ(manager.GetDocumentCount(), 0);
    // The document never got a drawing, so it goes without being attached, created or activated.
    EXPECT_EQ(reactor.events, QStringList({"CreateStarted:0", "ToBeDestroyed:0", "Destroyed:0|"}));
}

TEST_F(ChainTest, OpenWithCodePageAndNewChains)
{
    OdCodePageId page = CP_ANSI_1252;
    manager.OpenDocument(CTqString(L"f.dxf"), &page, 2UL, OdString());
    // Compares just the two items that differ from the chain above: a given code page replaces the
    // -1, and the mode is 2.
    EXPECT_EQ(command.items.mid(3, 2),
              QStringList({QStringLiteral("5010 %1").arg(int(CP_ANSI_1252)), "5010 2"}));
    command.items.clear();
    manager.NewDocument(CTqString(L"t.dwt"), 1UL, OdString(L"txt"), CTqString(L"N.dxf"));
    // A new document uses another first value, 42, and puts the wanted name before the template.
    EXPECT_EQ(command.items, QStringList({"5003 42", "5010 -1", "5010 0", "5010 -1", "5010 1",
                                          "5005 txt", "5005 N.dxf", "5005 t.dwt", "5000"}));
    command.items.clear();
    CTqDocRequest request;
    request.mode = CTqDocRequest::kOpenPassOn;
    request.extra = 5;
    manager.OpenDocument(CTqString(L""), nullptr, request, OdString());
    // The request's extra value 5 becomes the third item. This mode sends no code page, mode or
    // password place, and the empty file name is left out altogether.
    EXPECT_EQ(command.items, QStringList({"5003 32", "5010 -1", "5010 5", "5000"}));
}

namespace
{
// Does nothing with tokens; it serves just as a holder of input that was not used yet.
class IdleParser : public CTqExpressionParser
{
public:
    using CTqExpressionParser::CTqExpressionParser;
    void ProcessToken(const OdResBufPtr&, OdResBufPtr&) override {}
};
} // namespace

TEST_F(ChainTest, PendingInputMovesToTheNewDocumentAndHiddenCommandsAreRefusedAgainAfterwards)
{
    IdleParser parser(nullptr, OdResBufPtr());
    // Stands for input typed ahead in the old place: LINE is still waiting when the new document
    // is opened.
    parser.SetBuffer(OdResBuf::newRb(OdResBuf::kRtString, OdString(L"LINE")));
    CTqExpressionParser::SetStaticExpressionParser(&parser);
    CTqDocRequest request;
    request.mode = CTqDocRequest::kOpenPassOn;
    manager.OpenDocument(CTqString(L"x.dxf"), nullptr, request, OdString());
    // The static pointer refers to a local, so it is cleared before the parser goes out of scope.
    CTqExpressionParser::SetStaticExpressionParser(nullptr);

    // LINE is placed after the request's own items and before the end mark, so it follows the file
    // name in the new document.
    EXPECT_EQ(command.items,
              QStringList({"5003 32", "5010 -1", "5010 0", "5005 x.dxf", "5005 LINE", "5000"}));
    // The input was moved, not copied; if it stayed here as well, it would run twice.
    EXPECT_TRUE(parser.GetBuffer().isNull());
    // The permission to run a hidden command holds only for the chain the manager sends, and is
    // withdrawn afterwards.
    EXPECT_FALSE(parser.IsHiddenCommandAllowed());
}

namespace
{
// Records the password each read is given.
class PasswordHost : public CTqHostAppServicesImpl
{
public:
    QStringList passwords;
    using CTqHostAppServicesImpl::readFile;
    // Notes the password and then reads as usual. Overriding this form alone would hide the base
    // class's other readFile forms, hence the using-declaration above.
    OdDbDatabasePtr readFile(OdStreamBuf* stream, bool allowCPConversion, bool partialLoad,
                             const OdString& password) override
    {
        passwords << CTqString(password).toQString();
        return CTqHostAppServicesImpl::readFile(stream, allowCPConversion, partialLoad, password);
    }
};
} // namespace

TEST_F(ManagerTest, PasswordReachesTheReadOutsideTheChainAndIsForgotten)
{
    const QString file = writeDxf(QStringLiteral("locked.dxf"));
    OdStaticRxObject<PasswordHost> reader;
    // Reads now go through the recording host; the real one is put back below.
    services.host = &reader;
    EXPECT_NE(manager.OpenDocument(CTqString(file), nullptr, 0UL, OdString(L"secret")), nullptr);
    // The same file again, this time with no password: an empty entry in the list shows that
    // "secret" was not kept from the first open.
    EXPECT_NE(manager.OpenDocument(CTqString(file), nullptr, 2UL, OdString()), nullptr);
    // The documents are closed while the recording host is still in place, since their drawings
    // were read through it.
    manager.Destroy();
    services.host = &host;
    EXPECT_EQ(reader.passwords, QStringList({"secret", ""}));
}

TEST_F(ManagerTest, CreatedManagerOwnsTheDocumentClassForItsLife)
{
    // The fixture's own manager was not made by Create(), so the document class is not registered
    // yet.
    ASSERT_EQ(CTqDocumentImpl::desc(), nullptr);
    {
        std::unique_ptr<CTqDocumentManagerImpl> owned = CTqDocumentManagerImpl::Create();
        EXPECT_NE(CTqDocumentImpl::desc(), nullptr);
        // The filling command finds the manager through the services, so they must point to the
        // one under test while it makes a document.
        services.manager = owned.get();
        CTqDocument* document = owned->NewDocument(CTqString(L""), 0UL, OdString(), CTqString(L""));
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(dynamic_cast<CTqDocumentImpl*>(document)->isA(), CTqDocumentImpl::desc());
        // Put back before the owned manager is destroyed at the end of this scope, so that the
        // services never point to a freed one.
        services.manager = &manager;
        // Left open: the manager lets it go without events.
    }
    EXPECT_EQ(CTqDocumentImpl::desc(), nullptr);
    // Now the class is registered by hand first. The manager below must accept that, and when it
    // goes, at the end of its own statement, it must leave in place a class that it did not
    // register.
    CTqDocumentImpl::rxInit();
    EXPECT_EQ(CTqDocumentManagerImpl::Create().get() != nullptr, true);
    EXPECT_NE(CTqDocumentImpl::desc(), nullptr);
    CTqDocumentImpl::rxUninit();
}

TEST_F(ManagerTest, ApplicationWideChangesAreUndoneWithTheActiveDrawing)
{
    std::unique_ptr<CTqDocumentManagerImpl> owned = CTqDocumentManagerImpl::Create();
    services.manager = owned.get();
    auto* document = dynamic_cast<CTqDocumentImpl*>(
        owned->NewDocument(CTqString(L""), 0UL, OdString(), CTqString(L"")));
    ASSERT_NE(document, nullptr);
    // The change made below is recorded with the active drawing, so this document has to be the
    // active one.
    ASSERT_EQ(ACTIVE_DOCUMENTIMPL(), document);
    OdDbDatabase* db = document->GetDatabase();
    const short before = host.getAPERTURE();
    // Marks the point that undo goes back to.
    db->startUndoRecord();
    // Picks a value that differs from the present one in either case: 12 normally, 13 if it is 12
    // already. Setting the same value would leave nothing to undo, and the test would pass without
    // proving anything.
    host.setAPERTURE(short(before == 12 ? 13 : 12));
    db->undo();
    // The aperture belongs to the application and not to the drawing, yet undoing in the drawing
    // brings it back: from 10, say, to 12 and back to 10.
    EXPECT_EQ(host.getAPERTURE(), before);
    // The services go back to the fixture's manager before the owned one is destroyed at the end
    // of the test.
    services.manager = &manager;
}
