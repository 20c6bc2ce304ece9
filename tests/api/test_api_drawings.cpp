// Drawings made, opened, saved, closed and listed through the API object, and the
// colour operations: indexes, colour values, desktop colours and the colour picker.

#include "ApiTestSupport.h"

#include "app/TqCustomEvent.h"

#include <cstdint>
#include <Tq/CTqFileData.h>
#include <Tq/CTqMainFrame.h>
#include <TqCommandsBase/CTqQtColorPicker.h>
#include <Tq/StandInHooks.h>

#include <OdDb/OdCmEntityColor.h>
#include <OdGi/OdColorRef.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <functional>

namespace
{
using apitest::DrawingApi;

// A main window that closes the documents its close events name, as the program's does.
class ApiDrawingsFrame : public QObject, public cadlibtest::MainFrame
{
public:
    // Set by the fixture before any event can arrive, and not owned here.
    CTqDocumentManager* manager = nullptr;
    // Counts the close events delivered, including one whose document is already gone.
    int closeEvents = 0;

    // Takes over the close events alone and passes the others on to QObject. The order matters
    // little except for the payload: it is a number on the heap that the receiver has to delete,
    // and it must be deleted as the std::uint64_t it was made as.
    bool event(QEvent* event) override
    {
        if (event->type() != CTqCustomEvent::kCloseDocument)
            return QObject::event(event);
        ++closeEvents;
        auto* close = static_cast<CTqCustomEvent*>(event);
        delete static_cast<std::uint64_t*>(close->GetPayload());
        // The document comes from the event, not from the manager's active one. A second event for
        // the same document therefore finds nothing to close, and does not close whichever
        // document became active in between.
        manager->CloseDocument(close->GetDocument());
        return true;
    }
};

class ApiDrawings : public DrawingApi
{
protected:
    // The base class comes first, since it sets up the drawing and the services that are then
    // given this fixture's main window and profiles.
    void SetUp() override
    {
        DrawingApi::SetUp();
        frame.manager = &manager;
        services.frame = &frame;
        profiles.UseNewProfile();
        services.profiles = &profiles;
    }
    void TearDown() override
    {
        // Close events still waiting are dropped before anything else, so none can reach the
        // window while the drawing is being taken down. The services then lose their pointers to
        // frame and profiles, which belong to this class and are destroyed before the members of
        // its base.
        QCoreApplication::removePostedEvents(&frame);
        services.frame = nullptr;
        services.profiles = nullptr;
        DrawingApi::TearDown();
    }

    // Goes from the document to its database and on to the file data, with a null result if either
    // cast fails. The tests use it on documents that must have a database, so most of them follow
    // the result without a check.
    CTqFileData* dataOf(CTqDocument* of) const
    {
        auto* impl = dynamic_cast<CTqDocumentImpl*>(of);
        auto* db = impl != nullptr ? dynamic_cast<CTqDatabase*>(impl->GetDatabase()) : nullptr;
        return db != nullptr ? db->GetFileData() : nullptr;
    }
    // A drawing file on disk that the file search finds under its bare name.
    QString findable(const QString& name)
    {
        // The content is written by writeDxf whatever the extension says, so plain.dwt below is a
        // drawing in DXF form. Entering the name in the services' table of found files lets the
        // tests pass the bare name.
        const QString file = writeDxf(name);
        services.found.insert(name, file);
        return file;
    }

    ApiDrawingsFrame frame;
    documentstest::MemoryProfiles profiles;
};

TEST_F(ApiDrawings, NewDrawingsFromTemplates)
{
    const unsigned short before = manager.GetDocumentCount();
    // A template that cannot be found is an error here: a message goes to the command line and no
    // document is added. Replacing the active drawing treats it differently, as the next test
    // shows.
    EXPECT_EQ(api->ksx_qvxnewW(L"", L"nope.dwt"), -5001);
    EXPECT_TRUE(services.output.contains(QStringLiteral("\nTemplate \"nope.dwt\" cannot be loaded.")))
        << services.output.toStdString();
    EXPECT_EQ(manager.GetDocumentCount(), before);

    const QString templatePath = findable(QStringLiteral("plain.dwt"));
    ASSERT_EQ(api->ksx_qvxnewW(L"/tmp/made.dwg", L"plain.dwt"), 5100);
    EXPECT_EQ(manager.GetDocumentCount(), before + 1);
    // The variable keeps the full path the search found, not the bare name that was passed in.
    EXPECT_EQ(host.getZVTEMPLATE(), OdString(CTqString(templatePath)));
    // Indexes start at 0, so the count taken beforehand is the index of the first document added
    // since.
    CTqFileData* made = dataOf(manager.GetDocumentByIndex(before));
    ASSERT_NE(made, nullptr);
    // The path asked for becomes the drawing's name at once, but the type kNew tells that the
    // drawing has not come from a file.
    EXPECT_EQ(made->GetFileName().toQString(), QStringLiteral("/tmp/made.dwg"));
    EXPECT_EQ(made->GetFileType(), CTqFileData::kNew);

    ASSERT_EQ(api->ksx_qvxnewA(nullptr, nullptr), 5100) << "no template: a new empty drawing";
    EXPECT_EQ(manager.GetDocumentCount(), before + 2);
}

TEST_F(ApiDrawings, DrawingsReplacedInTheActiveDocument)
{
    OdDbDatabase* old = document->GetDatabase();
    // Switched off in the old drawing so that the check below can tell that the replacement takes
    // the setting over.
    odDbSetPSTYLEMODE(old, false);
    ASSERT_EQ(api->ksx_qvxrnewW(L"", L"missing.dwt"), 5100) << "a missing template gives an empty drawing";
    OdDbDatabase* replaced = document->GetDatabase();
    // The document stays and its database is exchanged: the pointer differs while the number of
    // documents remains 1.
    EXPECT_NE(replaced, old);
    EXPECT_FALSE(replaced->getPSTYLEMODE());
    EXPECT_EQ(dataOf(document)->GetFileType(), CTqFileData::kNew);
    // With an empty name passed in, the drawing gets a made-up one that begins with "Drawing".
    EXPECT_TRUE(dataOf(document)->GetFileName().toQString().startsWith(QStringLiteral("Drawing")));
    EXPECT_EQ(manager.GetDocumentCount(), 1);

    const QString file = findable(QStringLiteral("other.dxf"));
    // The second argument 1 opens the drawing read-only, and the file data records it.
    ASSERT_EQ(api->ksx_qvxropenA("other.dxf", 1), 5100);
    EXPECT_TRUE(dataOf(document)->IsReadOnly());
    // Compared as QFileInfo, so two spellings of the path to one file count as equal.
    EXPECT_EQ(QFileInfo(dataOf(document)->GetFileName().toQString()), QFileInfo(file));
    // A file that is not found is an error when opening, unlike the missing template above, and no
    // document is added or lost.
    EXPECT_EQ(api->ksx_qvxropenW(L"absent.dxf", 0), -5001);
    EXPECT_EQ(manager.GetDocumentCount(), 1);
}

TEST_F(ApiDrawings, AChangedDrawingIsReplacedOnlyWhenTheUserSaysSo)
{
    findable(QStringLiteral("replacement.dxf"));
    struct Case
    {
        // The answer the message box gets: 6 is Yes, 7 is No and 2 is Cancel, the usual Windows
        // button values. The result -5002 is kept for Cancel, so a caller can tell it from a save
        // that failed.
        int answer;
        int result;
        bool replaced;
    };
    // No gives the changes up; Cancel keeps the drawing; Yes saves first, and a new
    // drawing that has no file yet cannot be saved without a name: it stays.
    const Case cases[] = {{7, 5100, true}, {2, -5002, false}, {6, -5001, false}};
    // Both ways of replacing the drawing must ask the same question, so each answer is tried with
    // a new drawing and with an opened one.
    for (const bool open : {false, true})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::to_string(c.answer) + (open ? " open" : " new"));
            // Every case needs a fresh drawing without a file. The case before may have left its
            // changed drawing in place, after Cancel or the failed save, and that would raise the
            // question here too; the answer No lets it go.
            services.answers = {7};
            ASSERT_EQ(api->ksx_qvxrnewW(L"", L""), 5100);
            auto* changed = dynamic_cast<CTqDatabase*>(document->GetDatabase());
            // Any DBMOD other than 0 marks the drawing as changed, which is what makes the
            // replacement ask.
            changed->setDBMOD(1);
            // Drops what the fresh drawing above caused, so the count of boxes below covers only
            // the call under test. The answers are assigned and not appended for the same reason:
            // one left over from the reset cannot be used up here.
            services.events.clear();
            services.answers = {c.answer};
            const int result = open ? api->ksx_qvxropenW(L"replacement.dxf", 0)
                                    : api->ksx_qvxrnewW(L"", L"");
            EXPECT_EQ(result, c.result);
            // Only the addresses are compared. After No the document holds another database; after
            // Cancel or a failed save it still holds the changed one.
            EXPECT_EQ(document->GetDatabase() != changed, c.replaced);
            const QStringList boxes = services.events.filter(QStringLiteral("box:"));
            ASSERT_EQ(boxes.size(), 1) << services.events.join(QLatin1Char('\n')).toStdString();
            // 35 is 3 for the Yes, No and Cancel buttons plus 32 for the question icon, as in the
            // Windows message box flags.
            EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("|35"))) << "Yes, No and Cancel, a question";
        }
    services.answers.clear();
}

TEST_F(ApiDrawings, OpenNeedsAReadableFile)
{
    const unsigned short before = manager.GetDocumentCount();
    EXPECT_EQ(api->ksx_qvxopenW(L"absent.dxf", 0), -5001);
    findable(QStringLiteral("open.dxf"));
    // Opening this way adds a document, where ksx_qvxropenA exchanges the drawing in the active
    // one.
    EXPECT_EQ(api->ksx_qvxopenA("open.dxf", 1), 5100);
    EXPECT_EQ(manager.GetDocumentCount(), before + 1);
}

TEST_F(ApiDrawings, SavingRefusesReadOnlyDrawings)
{
    const QString file = findable(QStringLiteral("locked.dxf"));
    ASSERT_EQ(api->ksx_qvxropenW(L"locked.dxf", 1), 5100);
    EXPECT_EQ(api->ksx_qvxsave(), -5001);
    // Saving under the drawing's own path is refused as well, so the read-only state cannot be got
    // round by naming the file.
    EXPECT_EQ(api->ksx_qvxsaveasW(file.toStdWString().c_str()), -5001);
    // The argument 1 makes closing depend on saving. As the save is refused the close fails too,
    // and no event may be sent to the main window.
    EXPECT_EQ(api->ksx_qvxclose(1), -5001);
    // Delivers whatever is waiting for the window. Without this the count would be 0 even if an
    // event had been posted.
    QCoreApplication::sendPostedEvents(&frame);
    EXPECT_EQ(frame.closeEvents, 0) << "the document stays open";
    EXPECT_EQ(manager.GetDocumentCount(), 1);
}

TEST_F(ApiDrawings, SaveWritesTheFileAndClearsDbmod)
{
    const QString file = findable(QStringLiteral("saved.dxf"));
    ASSERT_EQ(api->ksx_qvxropenW(L"saved.dxf", 0), 5100);
    dataOf(document)->SetFileType(CTqFileData::kDXF);
    // Emptied after the drawing was loaded, so any size above 0 can come only from the save.
    QFile::resize(file, 0);
    // The setting decides whether the previous file is kept: with it off no saved.bak appears, and
    // the same save with it on leaves one. The order counts, since a backup made first would still
    // be lying there.
    host.setISAVEBAK(false);
    ASSERT_EQ(api->ksx_qvxsave(), 5100);
    EXPECT_GT(QFileInfo(file).size(), 0) << "the drawing is written";
    EXPECT_EQ(dynamic_cast<CTqDatabase*>(document->GetDatabase())->getDBMOD(), 0);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("saved.bak"))));
    host.setISAVEBAK(true);
    ASSERT_EQ(api->ksx_qvxsave(), 5100);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("saved.bak")))) << "the backup lies beside the drawing";
}

TEST_F(ApiDrawings, SaveAsOntoExistingFiles)
{
    // Saving under a new name needs a file that is already there; a path that names none fails.
    EXPECT_EQ(api->ksx_qvxsaveasW(path(QStringLiteral("new.dxf")).toStdWString().c_str()), -5001)
        << "a path that does not exist yet";
    // Its three bytes are the measure for the check below: a size above 3 shows that the drawing
    // took their place. The extension is in capitals to show that DXF is recognised in any case.
    const QString upper = writeBytes(QStringLiteral("upper.DXF"), "old");
    ASSERT_EQ(api->ksx_qvxsaveasA(upper.toLocal8Bit().constData()), 5100);
    EXPECT_GT(QFileInfo(upper).size(), 3);
    EXPECT_EQ(dataOf(document)->GetFileType(), CTqFileData::kDXF);
    // The document takes the new name over, so a later plain save would go to this file.
    EXPECT_EQ(QFileInfo(dataOf(document)->GetFileName().toQString()), QFileInfo(upper));

    // Another extension gets one of its own appended; the named file stays as it was.
    const QString text = writeBytes(QStringLiteral("notes.txt"), "keep");
    ASSERT_EQ(api->ksx_qvxsaveasW(text.toStdWString().c_str()), 5100);
    QFile kept(text);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep"));
    // The drawing is written to notes.txt followed by a full stop and an extension, and the
    // document takes that longer name.
    EXPECT_TRUE(dataOf(document)->GetFileName().toQString().startsWith(text + QLatin1Char('.')));

    // The older format cannot be written: no success is reported for it.
    const QString older = writeBytes(QStringLiteral("old.qvx"), "qvx");
    EXPECT_EQ(api->ksx_qvxsaveasW(older.toStdWString().c_str()), -5001);
}

TEST_F(ApiDrawings, CloseGoesThroughTheMainWindowOnce)
{
    // The new drawing becomes the active document, so it is the one the two close calls are about.
    ASSERT_EQ(api->ksx_qvxnewW(L"", L""), 5100);
    CTqDocument* second = manager.GetActiveDocument();
    ASSERT_NE(second, document);
    ASSERT_EQ(manager.GetDocumentCount(), 2);
    // The call only posts an event and reports success at once. Asked twice before the event loop
    // runs, it posts two events for the same document.
    EXPECT_EQ(api->ksx_qvxclose(0), 5100);
    EXPECT_EQ(api->ksx_qvxclose(0), 5100);
    EXPECT_EQ(manager.GetDocumentCount(), 2) << "closing waits for the event";
    // Both events are delivered here, in order. The first closes the new document; the second
    // names the same one and must not take the fixture's document with it, which the last check
    // confirms.
    QCoreApplication::sendPostedEvents(&frame);
    EXPECT_EQ(frame.closeEvents, 2);
    EXPECT_EQ(manager.GetDocumentCount(), 1) << "the second event finds the document gone";
    EXPECT_EQ(manager.GetDocumentByIndex(0), document);
}

TEST_F(ApiDrawings, OpenDrawingsAndTheActiveOne)
{
    ASSERT_EQ(api->ksx_qvxnewW(L"/tmp/two.dwg", L""), 5100);
    ksx_resbufW* names = nullptr;
    ASSERT_EQ(api->ksx_qvxnamesW(&names), 5100);
    // Each open drawing gives two nodes, its number (5003) and then its path (5005), so two
    // drawings make four.
    EXPECT_EQ(apitest::typesOf(names), (std::vector<int>{5003, 5005, 5003, 5005}));
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->resval.rint, document->GetTqNumber());
    // Three steps from the head is the fourth node, the path of the second drawing.
    EXPECT_EQ(apitest::textOf(names->rbnext->rbnext->rbnext), L"/tmp/two.dwg");
    // The list belongs to the caller, who gives it back in the form it was made: a wide list to
    // ksx_relrbW, a narrow one to ksx_relrbA.
    api->ksx_relrbW(names);

    ksx_resbufA* active = nullptr;
    ASSERT_EQ(api->ksx_getactivedocumentA(&active), 5100);
    ASSERT_NE(active, nullptr);
    api->ksx_relrbA(active);
    ksx_resbufW* activeW = nullptr;
    ASSERT_EQ(api->ksx_getactivedocumentW(&activeW), 5100);
    // The list for the active drawing has the same order, number and then path, so the path is the
    // second node.
    EXPECT_EQ(apitest::textOf(activeW->rbnext), L"/tmp/two.dwg");
    api->ksx_relrbW(activeW);
    EXPECT_EQ(api->ksx_getactivedocumentW(nullptr), -5001);

    // Drawings without a path are left out: nothing to list is no error.
    for (unsigned short i = 0; i < manager.GetDocumentCount(); ++i)
        dataOf(manager.GetDocumentByIndex(i))->SetFileName(CTqString(L""));
    // An address that is never followed. It must come back as null, which shows that the call
    // clears the caller's pointer even when it has nothing to list.
    ksx_resbufA* none = reinterpret_cast<ksx_resbufA*>(0x10);
    EXPECT_EQ(api->ksx_qvxnamesA(&none), 5100);
    EXPECT_EQ(none, nullptr);
}

TEST_F(ApiDrawings, EmptyOperations)
{
    // These operations do nothing and say so: the result is -5001 even where the arguments look
    // usable, as with the two names or the colour.
    EXPECT_EQ(api->ksx_qvxclosevport(0), -5001);
    EXPECT_EQ(api->ksx_setqvxinfoW(nullptr), -5001);
    EXPECT_EQ(api->ksx_setqvxinfoA(nullptr), -5001);
    EXPECT_EQ(api->ksx_getpreviewbitmapW(L"a", L"b"), -5001);
    EXPECT_EQ(api->ksx_getpreviewbitmapA("a", "b"), -5001);
    EXPECT_EQ(api->ksx_setcolorref(1, 0), -5001);
}

TEST_F(ApiDrawings, ColourIndexesAndValues)
{
    // Red stands in the highest of the three bytes: index 1 is 255 * 65536 = 16711680, and index
    // 5, blue, is 255. ksx_getcolorref below gives its value in the order of ODRGB instead.
    EXPECT_EQ(api->ksx_getrgb(1), 16711680UL);
    EXPECT_EQ(api->ksx_getrgb(5), 255UL);
    EXPECT_EQ(api->ksx_getrgb(7), 0xFFFFFFUL);

    int index = -1;
    EXPECT_EQ(api->ksx_getdesktopcolor(1, &index), 5100);
    EXPECT_EQ(index, 7);
    // 6 lies just past the last kind of desktop colour accepted here, which is 5; the setter below
    // refuses it too.
    EXPECT_EQ(api->ksx_getdesktopcolor(6, &index), -5001);
    EXPECT_EQ(api->ksx_getdesktopcolor(0, nullptr), -5001);
    struct Case
    {
        int kind;
        int index;
        int expected;
    };
    // The index may run from 0 to 256: -1 and 257 are refused, and 256 is accepted further down.
    // The valid rows come last, so kind 0 ends with 5 and kind 2 with 3, the values read back
    // after the loop.
    const Case cases[] = {{0, 257, -5001}, {0, -1, -5001}, {6, 1, -5001}, {5, 3, 5100}, {2, 3, 5100}, {0, 5, 5100}};
    for (const Case& c : cases)
        EXPECT_EQ(api->ksx_setdesktopcolor(c.kind, c.index), c.expected) << c.kind << "," << c.index;
    EXPECT_EQ(api->ksx_getdesktopcolor(2, &index), 5100);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(api->ksx_getdesktopcolor(0, &index), 5100);
    EXPECT_EQ(index, 5);

    unsigned long value = 0;
    ASSERT_EQ(api->ksx_getcolorref(0, &value), 5100);
    // Kind 0 holds index 5 since the loop above, and index 5 is blue.
    EXPECT_EQ(value, ODRGB(0, 0, 255)) << "the model background set above";
    EXPECT_EQ(api->ksx_setdesktopcolor(0, 256), 5100);
    ASSERT_EQ(api->ksx_getcolorref(0, &value), 5100);
    EXPECT_EQ(value, OdCmEntityColor::lookUpRGB(0)) << "256 stores the colour of index 0";
    EXPECT_EQ(api->ksx_getcolorref(-1, &value), -5001);
    EXPECT_EQ(api->ksx_getcolorref(1, nullptr), -5001);
}

// Answers the colour picker once it shows: asked again until it does, since on a busy
// machine the first turn of the event loop can come before the dialog is modal.
void apiDrawingsAnswerPicker(const std::function<void(CTqQtColorPicker&)>& answer)
{
    // Has to be called before the API call that opens the picker, because that call does not
    // return until the dialog is closed. The timer then fires inside the dialog's own event loop.
    // The answer is copied into the lambda, so the function passed in need not live that long.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        // The cast gives null both when no dialog is modal yet and when it is some other one;
        // either way the timer simply tries again 5 ms later.
        auto* picker = qobject_cast<CTqQtColorPicker*>(QApplication::activeModalWidget());
        if (picker == nullptr)
            return;
        // Stopped before the answer runs, so the same picker is not answered twice. The timer is
        // deleted later and not here, since this code is running from its own signal.
        poll->stop();
        poll->deleteLater();
        answer(*picker);
    });
    poll->start();
}

TEST_F(ApiDrawings, ColourPicker)
{
    // The picker is answered through its widgets, so it must really show.
    const bool scripted = standin::kernel::isScriptedMode();
    standin::kernel::setScriptedMode(false);
    // Puts the mode back on every way out, including an ASSERT that leaves the test early, so that
    // later tests find it as it was.
    struct RestoreScripted
    {
        bool on;
        ~RestoreScripted() { standin::kernel::setScriptedMode(on); }
    } restoreScripted{scripted};
    int index = 30;
    int out = -1;
    apiDrawingsAnswerPicker([](CTqQtColorPicker& picker) {
        // The dialog opens on the index the caller passed in, 30, and the one chosen in it, 142,
        // comes back through the last argument.
        EXPECT_EQ(picker.indexBox()->value(), 30);
        EXPECT_FALSE(picker.writesForeground());
        EXPECT_FALSE(picker.byLayerButton()->isEnabled()) << "flag 0 offers no logical colours";
        picker.indexBox()->setValue(142);
        picker.accept();
    });
    ASSERT_EQ(api->ksx_getcolorindex(0, &index, 0, &out), 5100);
    EXPECT_EQ(out, 142);

    // A click on the button ends the dialog by itself, without an accept. By layer comes back as
    // 256 and by block as 0, the ends of the index range; flag 1 is what enables the buttons.
    apiDrawingsAnswerPicker([](CTqQtColorPicker& picker) { picker.byLayerButton()->click(); });
    ASSERT_EQ(api->ksx_getcolorindex(0, &index, 1, &out), 5100);
    EXPECT_EQ(out, 256);
    apiDrawingsAnswerPicker([](CTqQtColorPicker& picker) { picker.byBlockButton()->click(); });
    ASSERT_EQ(api->ksx_getcolorindex(0, &index, 1, &out), 5100);
    EXPECT_EQ(out, 0);

    // A mark to show that a dismissed dialog leaves the caller's value alone: 9 is still there
    // afterwards.
    out = 9;
    apiDrawingsAnswerPicker([](CTqQtColorPicker& picker) { picker.reject(); });
    EXPECT_EQ(api->ksx_getcolorindex(0, &index, 1, &out), -5001);
    EXPECT_EQ(out, 9);
    // No answer is prepared for this call, so it must fail before the picker is opened; otherwise
    // the test would wait in the dialog.
    EXPECT_EQ(api->ksx_getcolorindex(0, &index, 1, nullptr), -5001);
}

} // namespace
